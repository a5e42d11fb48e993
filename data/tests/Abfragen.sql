Select * from System
Select * From Einstellungenspeziell
Select Anbau.Lnummer, Anbau.Codierung1, Anbau.Codierung2, Anbau.Codierung3, Anbau.Codierung4, Anbau.Codierung5, Anbau.Codierung6 from Kulturen INNER JOIN Anbau ON Kulturen.Lnummer = Anbau.Kultur where aktiv <> 0
Select * from Kulturen where aktiv = -1
Select * from Sorten where aktiv = -1
Select * from Saatstufen where aktiv = -1
Select * from Entwicklungsstadien where nummer = 0 order by lnummer
Select * from Ausgleichszahlungen where aktiv = -1
Select * from Maschinen where aktiv = -1
Select * from Arbeitskräfte where aktiv = -1
Select * from Einheiten where aktiv = -1
Select * from Lagerstellen where aktiv = -1
Select * from Dünger where aktiv = -1
Select * from Erntegüter where aktiv = -1
Select * from Ernterückstände where aktiv = -1
Select * from Nebenleistungen where aktiv = -1
Select * from Feldstücke where aktiv = -1
Select * from Pflanzenschutzmittel where aktiv = -1
Select * from artikel where aktiv = -1
Select * from Qualitätskriterien where aktiv = -1
SELECT Maßnahmen.Nummer as MNr, Maßnahmen.Jahr as MJahr FROM Anbau INNER JOIN Maßnahmen ON Anbau.Lnummer = Maßnahmen.Anbau Where (((anbau.lnummer) = [Maßnahmen].[anbau]) And ((anbau.feldstück) <> [Maßnahmen].[feldstück])) Or (((anbau.Teil) <> [Maßnahmen].[Teil])) order by Maßnahmen.Nummer
Select * from Kulturen
Select * from EinstellungenAllgemein
Select * from Lagerbuchungen
Select * from Düngerplandetails
Select * from Düngerplan
Select * from Maßnahmenarten
Select * from Allgemein
Select * from Anbau
Select * from Kulturen where aktiv <> 0 or lnummer = 1 order by nummer
Select * from Sorten where aktiv = -1 or (aktiv > 0 and (Kultur1 = 1 or Kultur2 = 1 or Kultur3 = 1 or Kultur4 = 1 or Kultur5 = 1))or lnummer = 1 order by nummer
Select * from Entwicklungsstadien where aktiv = 1 and Gruppe = 1 order by nummer
Select * from Ausgleichszahlungen where aktiv <> 0 or lnummer = 1 order by nummer
Select * from Fruchtfolgen where aktiv <> 0 order by nummer
Select * from Maßnahmenarten where aktiv <> 0 or lnummer = 1 order by nummer
Select * from Feldstücke where aktiv <> 0 or lnummer = 1 order by nummer
Select Jahr from Anbau where variante = 0 group by Jahr order by Jahr
Select * from OEKLGruppen order by nummer
Select * from OEKLWerte where Gruppe = 1
Select * From Eigentümer where aktiv = -1 and nummer = 0
Select * from Dünger
Select * from Pflanzenschutzmittel
Select * from Sorten
Select * from OEKLGruppen
Select * from OEKLWerte
Select * from Lagerstellen order by nummer desc
Select * from Arbeitskräfte order by nummer desc
Select * from OEKLWerte where Gruppe = 1 order by Bezeichnung
Select * from Maschinen where aktiv <> 0 or lnummer = 1 order by nummer
Select * from Arbeitskräfte where aktiv <> 0 or lnummer = 1 order by nummer
Select * from Maschinen where aktiv <> 0 order by nummer
Select * from Arbeitskräfte where aktiv <> 0 order by nummer
Select * from Maschinen order by nummer desc
Select * from Arbeitskräfte where aktiv <> 0 or lnummer = 1
select * from Anbau where feldstück = 1
select * from Maßnahmen where feldstück = 1
Select * from Fruchtfolgen where aktiv <> 0 or lnummer =1 order by nummer
Select * from Grundstücke where aktiv <> 0 and Feldstück =1
Select * from Eigentümer where aktiv >= 0 or lnummer = 1 order by nummer
select * from Grundstücke where Feldstück = 1
Select * from Feldstücke order by lnummer
Select * from Grundstücke
Select * from Eigentümer where aktiv <> 0 order by nummer
Select * from Feldstücke order by nummer desc
Select * from Fruchtfolgen where aktiv <> 0 or lnummer = 1
Select * from Eigentümer where aktiv <> 0 or lnummer = 1 order by nummer
Select * from Nebenleistungen where aktiv <> 0 or lnummer = 1 order by nummer
Select * from Artikel where aktiv <> 0 or lnummer = 1 order by nummer
Select * from Nebenleistungen where aktiv <> 0 order by nummer
Select * from Artikel where aktiv <> 0 order by nummer
Select * from Eigentümer order by nummer desc
Select * from Nebenleistungen where aktiv <> 0 or lnummer = 1
Select * from Erntegüter where aktiv <> 0 order by nummer
Select * from Ernterückstände where aktiv <> 0 order by nummer
Select * from Entwicklungsstadiengruppen where aktiv <> 0 order by nummer
Select * from Ausgleichszahlungen where aktiv <> 0 order by nummer
Select * from Kulturen order by nummer desc
Select * from Einheiten where aktiv <> 0 order by nummer
Select * from Ausgleichszahlungen where aktiv <> 0 or lnummer = 1
Select * from Erntegüter where aktiv <> 0 or lnummer = 1
Select * from Ernterückstände where aktiv <> 0 or lnummer = 1
Select * from Entwicklungsstadiengruppen where aktiv <> 0 or lnummer = 1
select Codierung1 from Anbau where Jahr = 2015
Select * from Sorten where (aktiv <> 0 and (Kultur1 = 1 or Kultur2 = 1 or Kultur3 = 1 or Kultur4 = 1 or Kultur5 = 1)) or lnummer = 1 order by nummer
Select * from Kulturen where lnummer = 1
Select * from Anbau where Feldstück = 1 and Jahr = 2015 and Variante = 1
Select * from Maßnahmen where Anbau = 1
Select * from Erntegüter where lnummer = 1
select * from Einheiten where lnummer = 1
Select * from Ernterückstände where lnummer = 1
Select * from Entwicklungsstadien where (aktiv = 1 and Gruppe = 1) order by nummer
Select * from Anbau order by Jahr
select Codierung1 from Anbau where Jahr = 2015 Group BY Codierung1 order by Codierung1
select * from Kulturen where Nutzungsart = 1
select Sum(Anbau.Teilfläche) AS Summe from Kulturen INNER JOIN Anbau ON Kulturen.lnummer = Anbau.Kultur and Anbau.Frucht=1 and Kulturen.Nutzungsart=0
select Anbau.Kulturbezeichnung, Anbau.Kultur, Sum(Anbau.Teilfläche) AS Summe from Kulturen INNER JOIN Anbau ON Kulturen.lnummer = Anbau.Kultur and Anbau.Frucht=1 and Kulturen.Nutzungsart=0 GROUP BY Anbau.Kulturbezeichnung, Anbau.Kultur order by Anbau.Kulturbezeichnung
Select  Sum(Teilfläche) AS flaeche, Count(Teilfläche) as Anzahl  from Anbau where 1=1 and Jahr = 2015 and Variante = 0
Select * from Kulturen where nummer = 1
select count(Anbau.Teilfläche) AS Anzahl from Anbau where 1=1 and Anbau.Jahr = 2015 and Anbau.Variante = 0 and Anbau.Frucht=1 and Anbau.Kultur = 2
select * from Anbau where lnummer = 1
Select * from Anbau where Variante = 0 order by Jahr
select * from Anbau where Feldstücknummer = 1 and Jahr = 2015 and Variante = 1 order by teil
Select * from Maßnahmen
select * from Anbau where 1=1 and Jahr = 2015 and Variante = 0 and Feldstückbezeichnung LIKE 'haus*' and Frucht<>3  and Feldstück = 2
select * from Anbau where Feldstücknummer = 1 and Jahr = 2015 and Variante = 1 and Teil <> 1
Select * from Feldstücke where aktiv > 0 order by nummer
Select Feldstück, Feldstücknummer, Feldstückbezeichnung from Anbau where Jahr = 2015 and Variante = 1 Group by Feldstück, Feldstücknummer, Feldstückbezeichnung order by Feldstückbezeichnung
Select Jahr,Variante from Anbau group by Jahr,Variante order by Jahr
Select * from Fruchtfolgen where aktiv <> 0
Select * from Anbau where Jahr = 2015 and Variante = 1
Select * from Maßnahmen where Anbau in ( 1)
Select * from Feldstücke where aktiv > 0
select * from anbau where Jahr = 2015 and Variante = 1 and Feldstück = 1 and Teil = 1
select * from anbau where Jahr = 2015 and Variante = 1 and Feldstück = 1
Select * from Fruchtfolgen where lnummer = 1
Select * from Feldstücke where lnummer = 1
Select * from Maßnahmen order by Jahr
SELECT Maßnahmen.Maßnahmenart, Maßnahmenarten.Nummer, Maßnahmenarten.Bezeichnung FROM Maßnahmenarten INNER JOIN Maßnahmen ON Maßnahmenarten.Lnummer = Maßnahmen.Maßnahmenart
SELECT Kultur, Kulturnummer, Kulturbezeichnung FROM Maßnahmen where Jahr = 2015 and Maßnahmenart = 1
SELECT Feldstück, Feldstücknummer, Feldstückbezeichnung, Teil FROM Maßnahmen where Jahr = 2015
Select * from Maßnahmenarten where lnummer = 1
Select * from Entwicklungsstadien where Gruppe = 1 and Nummer = 1
Select * from Maßnahmen where nummer = 1
Select * from Anbau where Jahr = 2015
Select * from Maßnahmen where Nummer = 1 order by lnummer
Select * from Maßnahmenmaschinen where Maßnahme = 1 order by lnummer
Select * from Maßnahmenarbeitskräfte where Maßnahme = 1 order by lnummer
Select * from Maßnahmensaatgut where Maßnahme = 1 order by lnummer
Select * from Saatstufen where aktiv <> 0 or lnummer = 1 order by nummer
Select Jahr from Anbau group by Jahr order by Jahr
Select * from Feldstücke where aktiv = 1 or lnummer = 1 order by nummer
Select Teil from Anbau where Feldstück = 1 and Jahr = 2015 group by Teil
Select Kultur,Kulturnummer,Kulturbezeichnung,Sorte,Sortenummer,Sortebezeichnung from Anbau where (Jahr = 2015 and Variante = 0) or (kultur = 1 and sorte = 1 ) group by Kultur,Kulturnummer,Kulturbezeichnung,Sorte,Sortenummer, Sortebezeichnung order by Kulturnummer
select * from entwicklungsstadien where gruppe = 1
Select * from Lagerstellen where aktiv <> 0 or lnummer = 1 order by nummer
Select * from Maßnahmenmaschinen
Select * from Maßnahmenarbeitskräfte
Select * from Maßnahmensaatgut
Select * from Maßnahmendünger
select * from Dünger where lnummer = 1
Select * from Maßnahmenpflschm
Select * from Maßnahmenartikel
Select * from Maßnahmenerntegüter
Select * from Maßnahmenernterückstände
Select * from Maßnahmennebenleistungen
Select * from Maßnahmenausgleichszahlungen
Select * from Maßnahmenarbeitskräfte where Maßnahme = 1
Select * from Maßnahmenmaschinen where Maßnahme = 1
Select * from Maßnahmensaatgut where Maßnahme = 1
Select * from Maßnahmendünger where Maßnahme = 1
Select * from Maßnahmenpflschm where Maßnahme = 1
Select * from Maßnahmenartikel where Maßnahme = 1
Select * from Maßnahmenerntegüter where Maßnahme = 1
Select * from Maßnahmenernterückstände where Maßnahme = 1
Select * from Maßnahmennebenleistungen where Maßnahme = 1
Select * from Maßnahmenausgleichszahlungen where Maßnahme = 1
Select * from Lagerbuchungen where Maßnahme = 1
Select * from Maßnahmen where lnummer = 1
Select * from Feldstücke where aktiv <> 0 order by nummer
Select Teil from Anbau where Feldstück = 1 group by Teil
Select * from Kulturen where aktiv <> 0 order by nummer
select * from entwicklungsstadien where nummer = 0
Select * from Maßnahmen order by nummer
@find lnummer = 3
=> Nummer: 2
@find lnummer = 99
=> nomatch
Select * from Maßnahmenarten where aktiv <> 0 order by Nummer
Select * from Bonituren where Aktiv = -1
Select * from Bonituren
Select * from Anbau where Variante = 0 and jahr = 2015 and Feldstück = 1 and Teil = 1 and aktuell = 1 order by Feldstück
Select * from Anbau where Jahr = 2015 and Feldstück = 1 and Variante = 0 order by Teil
Select Feldstück from Anbau where Jahr = 2015 and Feldstück = 1 and Variante = 0 group by Feldstück order by Feldstück
Select Kultur,Kulturnummer,Kulturbezeichnung,Sorte,Sortenummer,Sortebezeichnung from Anbau where Jahr = 2015 and Variante = 0 and Feldstück = 1 and kultur = 1 and sorte = 1 group by Kultur,Kulturnummer,Kulturbezeichnung,Sorte,Sortenummer, Sortebezeichnung order by Kulturnummer
Select Kultur,Kulturnummer,Kulturbezeichnung,Sorte,Sortenummer,Sortebezeichnung from Anbau where Jahr = 2015 and Variante = 0 and Feldstück = 1 group by Kultur,Kulturnummer,Kulturbezeichnung,Sorte,Sortenummer, Sortebezeichnung order by Kulturnummer
Select * from Maschinen where lnummer = 1
Select * from Arbeitskräfte where lnummer = 1
Select Feldstück from Anbau where Jahr = 2015 and Variante = 0 group by Feldstück order by Feldstück
Select * from Feldstücke where lnummer in (1) order by nummer
Select Teil from Anbau where Feldstück = 1 and Jahr = 2015 and Teil = 1 group by Teil
Select * from Anbau where Jahr = 2015 and feldstück = 1 and variante = 0 and frucht = 1
Select * from Saatstufen where aktiv <> 0
Select Kultur,Kulturnummer,Kulturbezeichnung,Sorte,Sortenummer,Sortebezeichnung from Anbau where Jahr = 2015 and Feldstück = 1 and Variante = 0 group by Kultur,Kulturnummer,Kulturbezeichnung,Sorte,Sortenummer, Sortebezeichnung order by Kulturnummer
Select * from Anbau where Kultur = 1 and Jahr = 2015 and Feldstück = 1 and Variante = 0 order by Kulturnummer
Select Kultur from Anbau where Variante = 0 and Jahr = 2015 group by Kultur order by Kultur
Select Nutzungsart from Kulturen where lnummer in ( 1) group by Nutzungsart order by Nutzungsart
Select lnummer from Kulturen where Nutzungsart in ( 1) order by Nummer
SELECT Kultur, kulturnummer, kulturbezeichnung FROM Anbau where Variante = 0and Jahr = 2015 and kultur in ( 1) GROUP BY kultur, kulturnummer, kulturbezeichnung order by kulturnummer
SELECT Sorte, Sortenummer, Sortebezeichnung FROM Anbau where Variante = 0and Jahr = 2015 and Kultur in (1) GROUP BY Sorte, Sortenummer, Sortebezeichnung order by Sortenummer
SELECT Codierung1 FROM Anbau where Variante = 0and Jahr = 2015 and Kultur in (1) and sorte in (1) GROUP By codierung1 order by codierung1
SELECT Feldstück, Feldstücknummer, Feldstückbezeichnung, Teil FROM Anbau where Variante = 0and Jahr = 2015 and Kultur in (1) and sorte in (1) GROUP BY Feldstück, Feldstücknummer, Feldstückbezeichnung, Teil order by Feldstücknummer
SELECT * FROM Anbau where Variante = 0and Jahr in (2015) and Feldstück in (1) and Kultur in (1) and sorte in (1) order by feldstücknummer,teil
Select * from Qualitätskriterien where aktiv <> 0 or lnummer = 1 order by nummer
Select * from Qualitätskriterien where lnummer = 1
Select * from Bonituren where aktiv <> 0 or lnummer = 1 order by nummer
Select * from Maßnahmen where anbau = 1 order by datum
Select * from Anbau where Jahr = 2015 and feldstück = 1 and teil = 1 and variante = 0
Select * from Bodengehaltsklassen where nummer = 1
Select * from Lagerstellen where lnummer = 1
SELECT * FROM [Anbau]
Select Sum(Anbau.Teilfläche) as SummeGesamtflaeche, Sum(Anbau.Teilflächeqm) as SummeGesamtflaecheqm from Kulturen INNER JOIN Anbau ON Kulturen.Lnummer = Anbau.Kultur where aktiv <> 0
Select Sum(Anbau.Teilfläche) as SummeTeilflaeche, Sum(Anbau.Teilflächeqm) as SummeTeilflaecheqm from Kulturen INNER JOIN Anbau ON Kulturen.Lnummer = Anbau.Kultur where aktiv <> 0 and Kulturen.Nutzungsart = 1 and Anbau.Frucht = 1
Select Datum from Maßnahmen order by Datum
Select Kultur from Anbau where Variante = 0and Jahr in (2015) group by Kultur order by Kultur
SELECT Kultur, kulturnummer, kulturbezeichnung FROM Anbau where Variante = 0and Jahr in (2015) and kultur in ( 1) GROUP BY kultur, kulturnummer, kulturbezeichnung order by kulturnummer
SELECT Sorte, Sortenummer, Sortebezeichnung FROM Anbau where Variante = 0and Jahr in (2015) and Kultur in (1) GROUP BY Sorte, Sortenummer, Sortebezeichnung order by Sortenummer
SELECT Codierung1,Codierung2,Codierung3,Codierung4,Codierung5,Codierung6 FROM Anbau where Variante = 0and Jahr in (2015) and Kultur in (1) and sorte in (1) GROUP By codierung1,Codierung2,Codierung3,Codierung4,Codierung5,Codierung6 order by codierung1
SELECT Feldstück, Feldstücknummer, Feldstückbezeichnung, Teil FROM Anbau where Variante = 0and Jahr in (2015) and Kultur in (1) and sorte in (1) GROUP BY Feldstück, Feldstücknummer, Feldstückbezeichnung, Teil order by Feldstücknummer
Select * from Maßnahmen where Anbau = 1 and Datum >= '20150410' and Datum <= '20150410' order by Datum,Maßnahmenartbezeichnung
Select * from Entwicklungsstadiengruppen where lnummer = 1
Select * from Sorten where lnummer = 1
Select * from Saatstufen where lnummer = 1
Select * from Pflanzenschutzmittel where lnummer = 1
Select * from Artikel where lnummer = 1
Select * from Nebenleistungen where lnummer = 1
Select * from Ausgleichszahlungen where lnummer = 1
Select * from Bonituren where lnummer = 1
Select * from Einheiten where aktiv <> 0 or lnummer = 1 order by nummer
Select * from Dünger order by nummer desc
Select * from Tierarten order by nummer desc
Select * from Pflanzenschutzmittel where aktiv <> 0 order by nummer
Select * from Pflanzenschutzmittel where aktiv <> 0 or lnummer = 1
Select * from Kulturen where aktiv = 1 or aktiv = -1 or lnummer = 1 order by nummer
Select * from Saatstufen where aktiv = 1 or aktiv = -1 or lnummer = 1 order by nummer
Select * from Kulturen where aktiv = 1 or aktiv = -1 order by nummer
Select * from Saatstufen where aktiv = 1 or aktiv = -1 order by nummer
Select * from sorten order by nummer desc
Select * from Einheiten where aktiv <> 0 or lnummer = 1
Select * from Kulturen where aktiv = 1 or aktiv = -1 or lnummer = 1
Select * from Saatstufen where aktiv = 1 or aktiv = -1 or lnummer = 1
Select * from Artikel order by nummer desc
Select * from Pflanzenschutzmittel where aktiv <> 0 or lnummer = 1 order by nummer
Select * from Pflanzenschutzmittel order by nummer desc
Select * from Qualitätskriterien where aktiv <> 0 order by nummer
Select * from Erntegüter order by nummer desc
Select * from Ausgleichszahlungen order by nummer desc
Select * from Nebenleistungen order by nummer desc
Select * from Ernterückstände order by nummer desc
Select * from Einheiten order by nummer desc
Select * from Saatstufen order by nummer desc
Select * from Qualitätskriterien order by nummer desc
Select * from Bonituren order by nummer desc
Select * from Fruchtfolgen order by nummer desc
Select * from Bonituren where aktiv <> 0 order by nummer
Select * from Bonituren where aktiv <> 0 or lnummer = 1
Select * from Massnahmenarten order by nummer desc
Select * from Feldstücke
Select * from Dünger where nummer = 0
Select distinct Düngerplandetails.Anbau, Anbau.* from Anbau INNER JOIN Düngerplandetails ON Anbau.Lnummer = Düngerplandetails.Anbau where düngerplandetails.düngerplan= 1 order by anbau.feldstücknummer, anbau.teil
Select * from Düngerplandetails where Düngerplan = 1 and anbau = 1 order by lnummer
Select * from Dünger where art = 1 and aktiv = 1 order by nummer
Select * from Lagerbuchungen order by Nummer
@find nummer = 2
=> Menge: 200
Select * from Lagerstellen where aktiv = 1 order by nummer
Select * from Lagerbuchungen where Lager = 1
Select * from Lagerbuchungen where nummer = 1
Select * from Lagerstellen where aktiv <> 0 order by Nummer
Select * from Lagerstellen where aktiv <> 0 or lnummer = 1
Select * from Kulturen where aktiv <> 0 or lnummer = 1
Select * from Dünger where Nummer = 1
Select * from Lagerbuchungen where Lager in ( 1,1) order by datum
Select * from Düngerplan order by nummer
Select * from Düngerplandetails where Düngerplan = 1
Select * from Düngerplandetails order by Düngerplan
Select * from Düngerplan order by lnummer
Select * from Düngerplandetails where Düngerplan = 1 order by Anbau,Nummer
Select * from Düngerplandetails where Dünger = 1 and Jahr = 2015 and Düngerplan = 1
Select * from Tierarten order by nummer
Select * from Dünger order by nummer
Select DISTINCT Codierung from Vieh
Select DISTINCT Codierung from DTrans
Select * from Dünger where aktiv <> 0 order by nummer
Select * from dünger where aktiv <> 0 or lnummer = 1 order by nummer
Select * FROM Dünger where aktiv>0 order by nummer
Select * FROM Einheiten where lnummer = 1 order by nummer
Select * from Dünger where ( art <> 0 and aktiv <> 0 ) or aktiv = -1 or lnummer = 1 order by nummer
Select * from Tierarten where aktiv <> 0 or lnummer = 1 order by nummer
Select * from Tierarten where aktiv <> 0 order by nummer
Select * from Dünger where art <> 0 and aktiv <> 0 order by nummer
Select * from Vieh order by nummer
Select * from Dünger where ( art <> 0 and aktiv <> 0 ) or lnummer = 1 order by nummer
Select * from Dünger where ( art = 0 and aktiv <> 0 ) or aktiv = -1 or lnummer = 1 order by nummer
Select * from Dünger where art = 0 and aktiv <> 0 order by nummer
Select * from Dünger where ( art <> 0 and aktiv <> 0 ) or aktiv = -1 order by nummer
Select * from Dtrans where art = 2 and jahr = 2015 order by nummer
Select * from Dtrans where art = 1 and jahr = 2015
Select * from Dtrans
Select * from Dünger where ( art = 0 and aktiv <> 0 ) or lnummer = 1 order by nummer
Select * from SaatPlandetails order by SaatPlan
Select * from SaatPlan order by nummer
Select * from Sorten where nummer = 0
Select * from Vieh where jahr = 2015
select * from Dünger where aktiv = 1 order by nummer
Select * from PSMplandetails where PSMplan = 1
Select * from Pflanzenschutzmittel where nummer = 0
Select * from PSMPlan order by nummer
Select distinct PSMplandetails.Anbau, Anbau.* from Anbau INNER JOIN PSMplandetails ON Anbau.Lnummer = PSMplandetails.Anbau where PSMplandetails.PSMplan= 1 order by anbau.feldstücknummer, anbau.teil
Select * from PSMplandetails where PSMplan = 1 and anbau = 1 order by lnummer
Select * from PSMplan order by lnummer
Select * from PSMplandetails order by PSMplan
Select * FROM Pflanzenschutzmittel where aktiv>0 order by nummer
SELECT * FROM Anbau where Variante = 0
Select * from PSMplandetails where PSMplan = 1 order by Anbau,Nummer
Select * from PSMplandetails where Pflanzenschutzmittel = 1 and Jahr = 2015 and PSMplan = 1
Select * from Saatplandetails where Saatplan = 1
Select * from Sorten where aktiv <> 0 order by nummer
Select * from Saatstufen where aktiv <> 0 order by nummer
Select * FROM Sorten where aktiv>0 order by nummer
Select * FROM Saatstufen where aktiv<>0 order by nummer
Select distinct SaatPlandetails.Anbau, Anbau.* from Anbau INNER JOIN SaatPlandetails ON Anbau.Lnummer = SaatPlandetails.Anbau where SaatPlandetails.SaatPlan= 1 order by anbau.feldstücknummer, anbau.teil
Select * from SaatPlandetails where SaatPlan = 1 and anbau = 1 order by lnummer
Select * from Sorten where ( aktiv <> 0 and ( kultur1 = 1 or kultur2 = 1 or kultur3 = 1 or kultur4 = 1 or kultur5 = 1)) or lnummer = 1 order by nummer
Select * from Saatstufen where ( aktiv <> 0 and ( lnummer = 1 or lnummer = 1 or lnummer = 1 or lnummer = 1 or lnummer = 1)) or lnummer = 1 order by nummer
Select * from Saatstufen where aktiv <> 0 and kurzbezeichnung LIKE 'Weizen*' order by nummer
Select * from SaatPlan order by lnummer
Select * from Saatplandetails where Saatplan = 1 order by Anbau,Nummer
Select * from Sorten where aktiv <>0 order by nummer
Select * from Saatstufen where aktiv <>0 order by nummer
Select * from Saatplandetails where Saatgut = 1 and Saatstufe = 1 and Jahr = 2015 and Saatplan = 1
Select * from Anbau where Jahr = 2015 and Variante = 0 and Feldstück = 1
Select * from Düngerplan where Jahr = 2015
Select * from Dünger where art = 0 and n <> 0 order by nummer
Select * from Kulturen order by nummer
Select * from Bodengehaltsklassen where Nummer = 2
Select * from Bodengehaltsklassen where Nummer = 4
Select * from Dünger where art > 0 and p <> 0 order by nummer
Select * from Maßnahmendünger where Dünger = 1
Select * from Dünger where art = 0 and p <> 0 order by nummer
Select * from Anbau where jahr = 2015 and variante = 0 and düngerplanung = 1 and kulturlaufnummer = 1 and feldstück =1
select * from Kulturen where dwürdig = 0 order by nummer
Select DISTINCT Codierung1 from Anbau
Select * from Anbau where Feldstück = 1 and Teil = 1 and Jahr = 2015
Select * from Maßnahmen where Anbau = 1 and Datum >= '20150410' and Datum <= '20150410' order by Maßnahmenartbezeichnung
Select * from Maßnahmen where Anbau = 1 and Datum >= '20150410' and Datum <= '20150410'
Select * from Maßnahmen where Anbau in(1) and Maßnahmen.Datum >= '20150410' and Maßnahmen.Datum <= '20150410'
SELECT * FROM Anbau where Variante = 0and Jahr in (2015) and Feldstück in (1) and Kultur = 1 and Sorte in (1) order by Jahr,feldstücknummer,teil
SELECT * FROM Anbau where Variante = 0and Jahr in (2015) and Feldstück in (1) and Kultur in (1) and Sorte = 1 order by Jahr,feldstücknummer,teil
Select * from Maßnahmen where Anbau in(1)
Select * from Kulturen where lnummer in (1) order by nummer
Select * from Maßnahmen where Anbau in(1) order by datum
Select * from Kulturen where bezeichnung = 'Weizen'
Select * from Anbau where Jahr = 2015 and variante = 0
Select * from Maschinen order by nummer
Select * from Maßnahmenmaschinen where Maschine = 1
Select * from Arbeitskräfte order by nummer
Select * from Maßnahmenarbeitskräfte where Arbeitskraft = 1
Select * from Anbau where Jahr = 2015 and variante = 0 order by Feldstück,Teil
Select * from Maßnahmen where jahr = 2015 order by Feldstück,Teil,Datum
Select * from Maßnahmen where jahr = 2015 order by Feldstück,Teil,Anbau
SELECT * FROM Maschinen where aktiv = 1 order by Nummer
SELECT * FROM Arbeitskräfte where aktiv = 1 order by Nummer
SELECT * FROM Sorten where aktiv = 1 order by Nummer
SELECT * FROM Pflanzenschutzmittel where aktiv = 1 order by Nummer
SELECT * FROM Artikel where aktiv = 1 order by Nummer
SELECT * FROM Erntegüter where aktiv = 1 order by Nummer
SELECT * FROM Ernterückstände where aktiv = 1 order by Nummer
SELECT * FROM Nebenleistungen where aktiv = 1 order by Nummer
SELECT * FROM Ausgleichszahlungen where aktiv = 1 order by Nummer
Select * from Maßnahmen where lnummer = 1 and Anbau in (1,1) and Datum >= '20150410' and Datum <= '20150410'
Select * from Maßnahmensaatgut where Saatgut = 1
Select * from Maßnahmenpflschm where Pflschm = 1
Select * from Maßnahmenartikel where Artikel = 1
Select * from Maßnahmenerntegüter where Erntegut = 1
Select * from Maßnahmenernterückstände where Ernterückstand = 1
Select * from Maßnahmennebenleistungen where Nebenleistung = 1
Select * from Maßnahmenausgleichszahlungen where Ausgleichszahlung = 1
SELECT * FROM Kulturen where aktiv = 1 order by Nummer
Select * from Maschinen order by lnummer

-- the cropping-plan list, its totals and overviews with the list's filters
select * from Anbau where 1=1 and Jahr = 2015 and Variante = 0 and Kultur in (2,3) and Prämienstatus = 0 and Codierung1 = 'A' and Feldstückbezeichnung LIKE 'h*' and Kulturbezeichnung LIKE 'winter*' and Frucht<>3  order by Feldstücknummer, Teil
select * from Anbau where 1=1 and Variante = 0 and Frucht<>2  order by Jahr desc, Feldstücknummer
select Sum(Anbau.Teilfläche) AS Summe from Kulturen INNER JOIN Anbau ON Kulturen.lnummer = Anbau.Kultur where 1=1 and Anbau.Jahr = 2015 and Anbau.Variante = 0 and Anbau.Prämienstatus = 0 and Anbau.Codierung1 = 'A' and Anbau.Frucht=1 and Kulturen.Nutzungsart=0
select Anbau.Kulturbezeichnung, Anbau.Kultur, Sum(Anbau.Teilfläche) AS Summe from Kulturen INNER JOIN Anbau ON Kulturen.lnummer = Anbau.Kultur where 1=1 and Anbau.Jahr = 2015 and Anbau.Variante = 0 and Anbau.Frucht<>3  and Anbau.Frucht=1 and Kulturen.Nutzungsart=1 GROUP BY Anbau.Kulturbezeichnung, Anbau.Kultur order by Anbau.Kulturbezeichnung
-- the record sheets by field and by crop, and a plot's records per year
SELECT Anbau.Feldstücknummer, Anbau.Feldstückbezeichnung, Anbau.Teilfläche, Anbau.Teil, Anbau.Frucht FROM Kulturen INNER JOIN Anbau ON Kulturen.Lnummer = Anbau.Kultur Where ( Anbau.Variante = 0 and Anbau.Jahr in (2015,2016))  Group BY Anbau.Feldstücknummer, Anbau.Feldstückbezeichnung, Anbau.Teilfläche, Anbau.Teilflächeqm, Anbau.Teil, Anbau.Frucht ORDER BY Anbau.Feldstücknummer, Anbau.Teil
SELECT Kulturen.Nutzungsart, Anbau.Frucht, Anbau.Jahr, Anbau.Kultur, Anbau.Kulturnummer, Anbau.Kulturbezeichnung, Anbau.Sorte, Anbau.Sortenummer, Anbau.Sortebezeichnung, Anbau.Codierung1, Anbau.Feldstücknummer, anbau.Feldstückbezeichnung, Anbau.Teilfläche, Anbau.Teilflächeqm, Anbau.Teil FROM Kulturen INNER JOIN Anbau ON Kulturen.Lnummer = Anbau.Kultur Where ( Anbau.Variante = 0 and Anbau.Jahr in (2015))  ORDER BY Kulturen.Nutzungsart, Anbau.Frucht, anbau.kulturnummer, anbau.Feldstücknummer, anbau.Teil
Select Anbau.Jahr, Anbau.Kulturnummer, Anbau.Kulturbezeichnung,Anbau.Sortenummer,Anbau.Sortebezeichnung,Anbau.Codierung1, Kulturen.Kurzbezeichnung FROM Kulturen INNER JOIN Anbau ON Kulturen.Lnummer = Anbau.Kultur where (( Anbau.Variante = 0 and Anbau.Jahr in (2015,2016)) ) and Anbau.Frucht = 1 and Feldstücknummer = 1 and Teil = 1 and Teilfläche = 1.5 order by Jahr
-- the stock lists
SELECT Lagerstellen.Lnummer, Lagerstellen.Bezeichnung FROM Lagerstellen INNER JOIN Lagerbuchungen ON Lagerstellen.Lnummer = Lagerbuchungen.Lager where aktiv > 0 group by Lagerstellen.Bezeichnung,Lagerstellen.Lnummer order by Lagerstellen.Bezeichnung
SELECT Lagerstellen.Nummer, Lagerstellen.Bezeichnung, Lagerbuchungen.Datum, Lagerbuchungen.Artikelbezeichnung, Lagerbuchungen.Lager, Lagerstellen.Anmerkung, Lagerstellen.Aktiv, Lagerbuchungen.ZuAb, Lagerbuchungen.Text, Lagerbuchungen.Art, Lagerbuchungen.Artikel, Lagerbuchungen.ArtikelNummer , Lagerbuchungen.Menge, Lagerbuchungen.Betrag, Lagerbuchungen.Kz, Lagerbuchungen.Maßnahme, Lagerbuchungen.Preis FROM Lagerstellen INNER JOIN Lagerbuchungen ON Lagerstellen.Lnummer = Lagerbuchungen.Lager where Lagerbuchungen.Lager in (2) and Lagerbuchungen.Datum <= '20151231' order by Lagerstellen.Bezeichnung, Lagerbuchungen.Art, Lagerbuchungen.Artikelbezeichnung, Lagerstellen.Bezeichnung
SELECT Lagerstellen.Nummer, Lagerstellen.Bezeichnung, Lagerbuchungen.Datum, Lagerbuchungen.Artikelbezeichnung, Lagerbuchungen.Lager, Lagerstellen.Anmerkung, Lagerstellen.Aktiv, Lagerbuchungen.ZuAb, Lagerbuchungen.Text, Lagerbuchungen.Art, Lagerbuchungen.Artikel, Lagerbuchungen.ArtikelNummer , Lagerbuchungen.Menge, Lagerbuchungen.Betrag, Lagerbuchungen.Kz, Lagerbuchungen.Maßnahme, Lagerbuchungen.Preis FROM Lagerstellen INNER JOIN Lagerbuchungen ON Lagerstellen.Lnummer = Lagerbuchungen.Lager where Lagerbuchungen.Lager in (2) and Lagerbuchungen.Datum >= '20150101' and Lagerbuchungen.Datum <= '20150405' order by Lagerstellen.Bezeichnung, Lagerbuchungen.Datum, Lagerbuchungen.Artikelbezeichnung, Lagerstellen.Bezeichnung
-- a measure's input lines, by table
Select * from Maßnahmenmaschinen where Maßnahme = 1
Select * from Maßnahmendünger where Maßnahme = 1 order by lnummer
Select * FROM Dünger where aktiv>0 order by nummer
-- the master-data lists, by their filter entries
SELECT * FROM Einheiten where aktiv = 1 order by Nummer, Bezeichnung
SELECT * FROM Einheiten where aktiv = 0 order by Nummer, Bezeichnung
SELECT * FROM Einheiten where aktiv <> -1 order by Nummer, Bezeichnung
SELECT * FROM Maßnahmenarten where aktiv = 1 order by Nummer, Bezeichnung
SELECT * FROM Maßnahmenarten where aktiv = 0 order by Nummer, Bezeichnung
SELECT * FROM Maßnahmenarten where aktiv <> -1 order by Nummer, Bezeichnung
SELECT * FROM Bonituren where aktiv = 1 order by Nummer, Bezeichnung
SELECT * FROM Bonituren where aktiv = 0 order by Nummer, Bezeichnung
SELECT * FROM Bonituren where aktiv <> -1 order by Nummer, Bezeichnung
SELECT * FROM Fruchtfolgen where aktiv = 1 order by Nummer, Bezeichnung
SELECT * FROM Fruchtfolgen where aktiv = 0 order by Nummer, Bezeichnung
SELECT * FROM Fruchtfolgen where aktiv <> -1 order by Nummer, Bezeichnung
SELECT * FROM Saatstufen where aktiv = 1 order by Nummer, Bezeichnung
SELECT * FROM Saatstufen where aktiv = 0 order by Nummer, Bezeichnung
SELECT * FROM Saatstufen where aktiv <> -1 order by Nummer, Bezeichnung
SELECT * FROM Kulturen where aktiv = 1 order by Nummer, Bezeichnung
SELECT * FROM Kulturen where aktiv = 0 order by Nummer, Bezeichnung
SELECT * FROM Kulturen where aktiv <> -1 order by Nummer, Bezeichnung
SELECT * FROM Erntegüter where aktiv = 1 order by Nummer, Bezeichnung
SELECT * FROM Erntegüter where aktiv = 0 order by Nummer, Bezeichnung
SELECT * FROM Erntegüter where aktiv <> -1 order by Nummer, Bezeichnung
SELECT * FROM Ernterückstände where aktiv = 1 order by Nummer, Bezeichnung
SELECT * FROM Ernterückstände where aktiv = 0 order by Nummer, Bezeichnung
SELECT * FROM Ernterückstände where aktiv <> -1 order by Nummer, Bezeichnung
SELECT * FROM Nebenleistungen where aktiv = 1 order by Nummer, Bezeichnung
SELECT * FROM Nebenleistungen where aktiv = 0 order by Nummer, Bezeichnung
SELECT * FROM Nebenleistungen where aktiv <> -1 order by Nummer, Bezeichnung
SELECT * FROM Ausgleichszahlungen where aktiv = 1 order by Nummer, Bezeichnung
SELECT * FROM Ausgleichszahlungen where aktiv = 0 order by Nummer, Bezeichnung
SELECT * FROM Ausgleichszahlungen where aktiv <> -1 order by Nummer, Bezeichnung
SELECT * FROM Sorten where aktiv = 1 order by Nummer, Bezeichnung
SELECT * FROM Sorten where aktiv = 0 order by Nummer, Bezeichnung
SELECT * FROM Sorten where aktiv <> -1 order by Nummer, Bezeichnung
SELECT * FROM Dünger where aktiv = 1 order by Nummer, Bezeichnung
SELECT * FROM Dünger where aktiv = 0 order by Nummer, Bezeichnung
SELECT * FROM Dünger where aktiv <> -1 order by Nummer, Bezeichnung
SELECT * FROM Pflanzenschutzmittel where aktiv = 1 order by Nummer, Bezeichnung
SELECT * FROM Pflanzenschutzmittel where aktiv = 0 order by Nummer, Bezeichnung
SELECT * FROM Pflanzenschutzmittel where aktiv <> -1 order by Nummer, Bezeichnung
SELECT * FROM Artikel where aktiv = 1 order by Nummer, Bezeichnung
SELECT * FROM Artikel where aktiv = 0 order by Nummer, Bezeichnung
SELECT * FROM Artikel where aktiv <> -1 order by Nummer, Bezeichnung
SELECT * FROM Feldstücke where aktiv = 1 order by Nummer, Bezeichnung
SELECT * FROM Feldstücke where aktiv = 0 order by Nummer, Bezeichnung
SELECT * FROM Feldstücke where aktiv <> -1 order by Nummer, Bezeichnung
SELECT Entwicklungsstadiengruppen.Nummer,Entwicklungsstadiengruppen.Bezeichnung,Entwicklungsstadien.Nummer, Entwicklungsstadien.Bezeichnung,Entwicklungsstadien.Aktiv,Entwicklungsstadiengruppen.Aktiv FROM Entwicklungsstadiengruppen INNER JOIN Entwicklungsstadien ON Entwicklungsstadiengruppen.Lnummer = Entwicklungsstadien.Gruppe where Entwicklungsstadien.aktiv = 1  and Entwicklungsstadiengruppen.Aktiv <> -1 order by Entwicklungsstadiengruppen.Nummer, Entwicklungsstadiengruppen.Bezeichnung,Entwicklungsstadien.Nummer
SELECT Feldstücke.*, Grundstücke.* FROM Feldstücke INNER JOIN Grundstücke ON Feldstücke.Lnummer = Grundstücke.Feldstück where Feldstücke.aktiv = 1 order by Feldstücke.Nummer, Feldstücke.Bezeichnung,Grundstücke.Nummer
SELECT Feldstücke.*, Grundstücke.*,Eigentümer.* FROM Feldstücke INNER JOIN (Eigentümer INNER JOIN Grundstücke ON Eigentümer.Lnummer = Grundstücke.Eigentümer) ON Feldstücke.Lnummer = Grundstücke.Feldstück where Feldstücke.aktiv = 1 order by Eigentümer.Nummer,Feldstücke.Nummer, Feldstücke.Bezeichnung,Grundstücke.Nummer
SELECT Entwicklungsstadiengruppen.Nummer,Entwicklungsstadiengruppen.Bezeichnung,Entwicklungsstadien.Nummer, Entwicklungsstadien.Bezeichnung,Entwicklungsstadien.Aktiv,Entwicklungsstadiengruppen.Aktiv FROM Entwicklungsstadiengruppen INNER JOIN Entwicklungsstadien ON Entwicklungsstadiengruppen.Lnummer = Entwicklungsstadien.Gruppe where Entwicklungsstadien.aktiv = 0  and Entwicklungsstadiengruppen.Aktiv <> -1 order by Entwicklungsstadiengruppen.Nummer, Entwicklungsstadiengruppen.Bezeichnung,Entwicklungsstadien.Nummer
SELECT Feldstücke.*, Grundstücke.* FROM Feldstücke INNER JOIN Grundstücke ON Feldstücke.Lnummer = Grundstücke.Feldstück where Feldstücke.aktiv = 0 order by Feldstücke.Nummer, Feldstücke.Bezeichnung,Grundstücke.Nummer
SELECT Feldstücke.*, Grundstücke.*,Eigentümer.* FROM Feldstücke INNER JOIN (Eigentümer INNER JOIN Grundstücke ON Eigentümer.Lnummer = Grundstücke.Eigentümer) ON Feldstücke.Lnummer = Grundstücke.Feldstück where Feldstücke.aktiv = 0 order by Eigentümer.Nummer,Feldstücke.Nummer, Feldstücke.Bezeichnung,Grundstücke.Nummer
SELECT Entwicklungsstadiengruppen.Nummer,Entwicklungsstadiengruppen.Bezeichnung,Entwicklungsstadien.Nummer, Entwicklungsstadien.Bezeichnung,Entwicklungsstadien.Aktiv,Entwicklungsstadiengruppen.Aktiv FROM Entwicklungsstadiengruppen INNER JOIN Entwicklungsstadien ON Entwicklungsstadiengruppen.Lnummer = Entwicklungsstadien.Gruppe where Entwicklungsstadien.aktiv <> -1  and Entwicklungsstadiengruppen.Aktiv <> -1 order by Entwicklungsstadiengruppen.Nummer, Entwicklungsstadiengruppen.Bezeichnung,Entwicklungsstadien.Nummer
SELECT Feldstücke.*, Grundstücke.* FROM Feldstücke INNER JOIN Grundstücke ON Feldstücke.Lnummer = Grundstücke.Feldstück where Feldstücke.aktiv <> -1 order by Feldstücke.Nummer, Feldstücke.Bezeichnung,Grundstücke.Nummer
SELECT Feldstücke.*, Grundstücke.*,Eigentümer.* FROM Feldstücke INNER JOIN (Eigentümer INNER JOIN Grundstücke ON Eigentümer.Lnummer = Grundstücke.Eigentümer) ON Feldstücke.Lnummer = Grundstücke.Feldstück where Feldstücke.aktiv <> -1 order by Eigentümer.Nummer,Feldstücke.Nummer, Feldstücke.Bezeichnung,Grundstücke.Nummer
select * from Ernterückstände where lnummer = 1
select * from Entwicklungsstadiengruppen where lnummer = 1
SELECT Lnummer, Feldstücknummer FROM Anbau where Variante = 0 and Frucht = 1 and Codierung1 = 'A' and Jahr in (2015) and Feldstück in ( 2,3)  and Kultur in (2,4) and sorte in (1,3) order by Feldstücknummer
SELECT * FROM Anbau Where lnummer in ( 1,2,3) ORDER BY Jahr,Feldstücknummer,Teil,Sortenummer
-- typed search texts (quotes doubled) and the input lines of measures in a period
Select * from Lagerstellen where aktiv <> 0 and bezeichnung like 'hal*' order by nummer
Select * from Artikel where aktiv <> 0 and bezeichnung like 'o''b*' order by nummer
Select * from Saatstufen where aktiv <> 0 and kurzbezeichnung LIKE 'z''*' order by nummer
Select * from Maßnahmen INNER JOIN Maßnahmendünger ON Maßnahmen.Lnummer = Maßnahmendünger.Maßnahme where Maßnahme in (1,2) and Maßnahmen.Datum >= '20150101' and Maßnahmen.Datum <= '20151231' order by Maßnahmen.Datum
Select * from Maßnahmen INNER JOIN Maßnahmenpflschm ON Maßnahmen.Lnummer = Maßnahmenpflschm.Maßnahme where Maßnahme in (1) and Maßnahmen.Datum >= '20150101' and Maßnahmen.Datum <= '20151231' order by Maßnahmen.Datum, Maßnahmen.Nummer
Select * from Maßnahmen INNER JOIN Maßnahmensaatgut ON Maßnahmen.Lnummer = Maßnahmensaatgut.Maßnahme where Maßnahme in (1,3) and Maßnahmen.Datum >= '20150101' and Maßnahmen.Datum <= '20151231' order by Maßnahmen.Datum
select * from Massnahmenarten where aktiv <> 0 order by nummer
-- a sample, with the rows the classic engine returned on this farm
Select Teil from Anbau where Feldstück = 2 and Jahr = 2015 group by Teil
=> Teil: 1;2
Select Kultur,Kulturnummer,Kulturbezeichnung,Sorte,Sortenummer,Sortebezeichnung from Anbau where Jahr = 2015 and Variante = 0 and Feldstück = 3 group by Kultur,Kulturnummer,Kulturbezeichnung,Sorte,Sortenummer, Sortebezeichnung order by Kulturnummer
=> kulturbezeichnung: wintergerste;Körnermais
Select Jahr,Variante from Anbau group by Jahr,Variante order by Jahr
=> rows 3
Select * from Maßnahmen where Anbau in ( 1)
=> rows 2
SELECT Maßnahmen.Maßnahmenart, Maßnahmenarten.Nummer, Maßnahmenarten.Bezeichnung FROM Maßnahmenarten INNER JOIN Maßnahmen ON Maßnahmenarten.Lnummer = Maßnahmen.Maßnahmenart
=> rows 4
Select * from Kulturen where nummer = 1
=> bezeichnung: Winterweizen
select * from Anbau where Feldstücknummer = 1 and Jahr = 2015 and Variante = 1 order by teil
=> rows 0
Select * from Maßnahmen where Anbau = 1 and Datum >= '20150410' and Datum <= '20150410' order by Datum,Maßnahmenartbezeichnung
=> Nummer: 1
Select Jahr from Anbau where variante = 0 group by Jahr order by Jahr
=> Jahr: 2015;2016
select Sum(Anbau.Teilfläche) AS Summe from Kulturen INNER JOIN Anbau ON Kulturen.lnummer = Anbau.Kultur where 1=1 and Anbau.Jahr = 2015 and Anbau.Variante = 0 and Anbau.Prämienstatus = 0 and Anbau.Codierung1 = 'a' and Anbau.Frucht=1 and Kulturen.Nutzungsart=0
=> Summe: 1,5
select Sum(Anbau.Teilfläche) AS Summe from Kulturen INNER JOIN Anbau ON Kulturen.lnummer = Anbau.Kultur where 1=1 and Anbau.Jahr = 2016 and Anbau.Variante = 0 and Anbau.Feldstücknummer = 3 and Anbau.Frucht=1 and Kulturen.Nutzungsart=0
=> Summe: 0,3
select Anbau.Kulturbezeichnung, Anbau.Kultur, Sum(Anbau.Teilfläche) AS Summe from Kulturen INNER JOIN Anbau ON Kulturen.lnummer = Anbau.Kultur where 1=1 and Anbau.Jahr = 2015 and Anbau.Variante = 0 and Anbau.Frucht=1 and Kulturen.Nutzungsart=0 GROUP BY Anbau.Kulturbezeichnung, Anbau.Kultur order by Anbau.Kulturbezeichnung
=> Kulturbezeichnung: wintergerste;Winterweizen
=> Summe: 1;1,5
Select  Sum(Teilfläche) AS flaeche, Count(Teilfläche) as Anzahl  from Anbau where 1=1 and Jahr = 2015 and Variante = 0
=> flaeche: 9,5
=> Anzahl: 4
select count(Anbau.Teilfläche) AS Anzahl from Anbau where 1=1 and Anbau.Jahr = 2015 and Anbau.Variante = 0 and Anbau.Frucht=1 and Anbau.Kultur = 3
=> Anzahl: 1
SELECT Kultur, kulturnummer, kulturbezeichnung FROM Anbau where Variante = 0and  Jahr = 2015 and kultur in ( 2,3,4) GROUP BY kultur, kulturnummer, kulturbezeichnung order by kulturnummer
=> kulturbezeichnung: Winterweizen;wintergerste;Körnermais
Select Nutzungsart from Kulturen where lnummer in ( 2,3,4) group by Nutzungsart order by Nutzungsart
=> Nutzungsart: 0;1
Select * from Kulturen where aktiv <> 0 or lnummer = 1 order by nummer
=> rows 4
@find lnummer = 3
=> bezeichnung: wintergerste
@find nummer = 9
=> nomatch
@find bezeichnung = 'KÖRNERMAIS'
=> nummer: 3
Select * from Kulturen where aktiv <> 0 and bezeichnung like 'WINTER*' order by nummer
=> bezeichnung: Winterweizen;wintergerste
SELECT * FROM Anbau where Variante = 0and Jahr in (2015,2016) and Feldstück in (2,4) and Kultur in (2,3) and sorte in (1,2) order by feldstücknummer,teil
=> Lnummer: 1;2;7;8
SELECT * FROM Anbau where Variante = 0and Jahr in (2016) and Feldstück in (2,4) and Kultur = 2 and Sorte in (1) order by Jahr,feldstücknummer,teil desc
=> Teil: 2;1
=> teilfläche: 0,2;0,1
select * from Anbau where 1=1 and Jahr = 2015 and Variante = 0 and Feldstückbezeichnung LIKE 'haus*' and Frucht<>3  and Feldstück = 2 order by Teil
=> Lnummer: 1;2
Select * from Maßnahmen where Anbau = 1 and Datum >= '20150401' and Datum <= '20150430' order by Datum,Maßnahmenartbezeichnung
=> Nummer: 1
SELECT Maßnahmen.Nummer as MNr, Maßnahmen.Jahr as MJahr FROM Anbau INNER JOIN Maßnahmen ON Anbau.Lnummer = Maßnahmen.Anbau Where (((anbau.lnummer) = [Maßnahmen].[anbau]) And ((anbau.feldstück) <> [Maßnahmen].[feldstück])) Or (((anbau.Teil) <> [Maßnahmen].[Teil])) order by Maßnahmen.Nummer
=> MNr: 1
=> MJahr: 2015
Select distinct Düngerplandetails.Anbau, Anbau.* from Anbau INNER JOIN Düngerplandetails ON Anbau.Lnummer = Düngerplandetails.Anbau where düngerplandetails.düngerplan= 1 order by anbau.feldstücknummer, anbau.teil
=> Anbau: 1
=> feldstückbezeichnung: Hausacker
SELECT Lagerstellen.Lnummer, Lagerstellen.Bezeichnung FROM Lagerstellen INNER JOIN Lagerbuchungen ON Lagerstellen.Lnummer = Lagerbuchungen.Lager where aktiv > 0 group by Lagerstellen.Bezeichnung,Lagerstellen.Lnummer order by Lagerstellen.Bezeichnung
=> Bezeichnung: Halle
SELECT Lagerstellen.Nummer, Lagerstellen.Bezeichnung, Lagerbuchungen.Datum, Lagerbuchungen.Artikelbezeichnung, Lagerbuchungen.Lager, Lagerstellen.Anmerkung, Lagerstellen.Aktiv, Lagerbuchungen.ZuAb, Lagerbuchungen.Text, Lagerbuchungen.Art, Lagerbuchungen.Artikel, Lagerbuchungen.ArtikelNummer , Lagerbuchungen.Menge, Lagerbuchungen.Betrag, Lagerbuchungen.Kz, Lagerbuchungen.Maßnahme, Lagerbuchungen.Preis FROM Lagerstellen INNER JOIN Lagerbuchungen ON Lagerstellen.Lnummer = Lagerbuchungen.Lager where Lagerbuchungen.Lager in (2) and Lagerbuchungen.Datum >= '20150101' and Lagerbuchungen.Datum <= '20150405' order by Lagerstellen.Bezeichnung, Lagerbuchungen.Datum, Lagerbuchungen.Artikelbezeichnung, Lagerstellen.Bezeichnung
=> Menge: 1000
=> Bezeichnung: Halle
SELECT * FROM Feldstücke where aktiv = 1 order by Nummer, Bezeichnung
=> bezeichnung: Hausacker;Breite;Öde Wiese
SELECT * FROM Feldstücke where aktiv = 0 order by Nummer, Bezeichnung
=> rows 0
Select * from Sorten where (aktiv <> 0 and (Kultur1 = 2 or Kultur2 = 2 or Kultur3 = 2 or Kultur4 = 2 or Kultur5 = 2)) or lnummer = 1 order by nummer
=> rows 2
-- the texts of the windows and messages
@database texte
Select * from Texte where formular = 'Allgemein' and element = 'pf1'
Select * from Texte where formular = 'frmKulturen' and element = 'lblNummer' and eigenschaft = 'caption'
Select * from Texte where formular = 'frmKulturen' and element = 'grdKulturen' and teil = '1' and eigenschaft = 'caption'
Select * from Texte where formular = 'MDI0' and element = 'Toolbar1' and teil = 'Neu' and eigenschaft = 'tooltiptext'
@database farm
@database texte
Select * from Texte where formular = 'ALLGEMEIN' and element = 'PF1'
=> deutsch: - Hinweis
@database farm
