#include "reports/fieldsheet/Schlagblatt.h"

#include "checks/StickstoffKontrolle.h"
#include "checks/kontrollen.h"
#include "data/Datenzugriff.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "reports/Berichtslauf.h"
#include "reports/Berichtsuebergabe.h"
#include "platform/report/ReportStatus.h"
#include "ui/Globals.h"

namespace fq {

namespace {

const QString Fehlertext = QStringLiteral("Auswertung Schlagblatt");

// Hands every value of one record to `definieren` (name, text or number), in the projects' order.
using Definierer = std::function<void(const QString& name, bool istText, double zahl, const QString& text)>;

void werteDurchgehen(const SchlagblattKopf& k, int block, const SchlagblattZeile& z, const SchlagblattSumme& s,
                     const Definierer& d)
{
    const auto t = [&](const char* name, const QString& wert) { d(QString::fromUtf8(name), true, 0, wert); };
    const auto n = [&](const char* name, double wert) { d(QString::fromUtf8(name), false, wert, QString()); };
    t("Kopfzeile.ErnteJahr", k.ErnteJahr);
    n("Kopfzeile.Teil", k.Teil);
    n("Kopfzeile.SchlagNr", Val(k.SchlagNr));
    t("Kopfzeile.SchlagBezeichnung", k.SchlagBezeichnung);
    n("Kopfzeile.KulturNr", k.KulturNr);
    t("Kopfzeile.Kulturbezeichnung", k.Kulturbezeichnung);
    n("Kopfzeile.SorteNr", k.SorteNr);
    t("Kopfzeile.SorteBezeichnung", k.SorteBezeichnung);
    n("Kopfzeile.Teilflaeche", k.Teilflaeche);
    n("Kopfzeile.EC", k.EC);
    n("Kopfzeile.AZFakt", k.AZFakt);
    t("Kopfzeile.Fruchtart", k.Fruchtart);
    t("Kopfzeile.Vorfrucht1Jahr", k.Vorfrucht1Jahr);
    t("Kopfzeile.Vorfrucht2Jahr", k.Vorfrucht2Jahr);
    t("Kopfzeile.Vorfrucht3Jahr", k.Vorfrucht3Jahr);
    t("Kopfzeile.Vorfrucht1", k.Vorfrucht1);
    t("Kopfzeile.Vorfrucht2", k.Vorfrucht2);
    t("Kopfzeile.Vorfrucht3", k.Vorfrucht3);
    n("Block", block);
    t("Datenzeile.Datum", z.Datum);
    t("Datenzeile.Bezeichnung", z.Bezeichnung);
    n("Datenzeile.Fläche", z.Flaeche);
    n("Datenzeile.bFläche", z.bFlaeche);
    t("Datenzeile.Saatstufe", z.Saatstufe);
    n("Datenzeile.AufwandmengeInProzent", z.AufwandmengeInProzent);
    n("Datenzeile.AufwandmengeProHa", z.AufwandmengeProHa);
    n("Datenzeile.AufwandmengeProSchlag", z.AufwandmengeProSchlag);
    t("Datenzeile.Einheit", z.Einheit);
    n("Datenzeile.KostenProEinheit", z.KostenProEinheit);
    n("Datenzeile.KostenProHa", z.KostenProHa);
    n("Datenzeile.KostenProSchlag", z.KostenProSchlag);
    n("Datenzeile.TKG", z.TKG);
    t("Datenzeile.Saatform", z.Saatform);
    t("Datenzeile.Saatart", z.Saatart);
    n("Datenzeile.TGKProM2", z.TGKProM2);
    t("Datenzeile.RechnungsNummer", z.RechnungsNummer);
    t("Datenzeile.LieferscheinNummer", z.LieferscheinNummer);
    t("Datenzeile.Art", z.Art);
    t("Datenzeile.DuengerNPK", z.DuengerNPK);
    n("Datenzeile.N-Oepul", z.NOepul);
    n("Datenzeile.N", z.N);
    n("Datenzeile.P", z.P);
    n("Datenzeile.K", z.K);
    t("Datenzeile.Zusatztext", z.Zusatztext);
    t("Datenzeile.Zusatztext2", z.Zusatztext2);
    n("Datenzeile.MaschinenHProHa", z.MaschinenHProHa);
    n("Datenzeile.MaschinenHProSchlag", z.MaschinenHProSchlag);
    n("Datenzeile.MaschinenEuroProHa", z.MaschinenEuroProHa);
    n("Datenzeile.MaschinenEuroProSchlag", z.MaschinenEuroProSchlag);
    n("Datenzeile.ArbeitskraftHProHa", z.ArbeitskraftHProHa);
    n("Datenzeile.ArbeitskraftHProSchlag", z.ArbeitskraftHProSchlag);
    n("Datenzeile.ArbeitskraftEuroProHa", z.ArbeitskraftEuroProHa);
    n("Datenzeile.ArbeitskraftEuroProSchlag", z.ArbeitskraftEuroProSchlag);
    t("Datenzeile.Maschinen", z.Maschinen);
    // The input blocks' names of the eight totals, then the measure block's names of the same totals.
    n("Summe.AufwandmengeProSchlag", s.Summe[1]);
    n("Summe.AufwandmengeProHa", s.Summe[2]);
    n("Summe.EuroProHa", s.Summe[4]);
    n("Summe.EuroProSchlag", s.Summe[5]);
    n("Summe.NOepul", s.Summe[6]);
    n("Summe.N", s.Summe[7]);
    n("Summe.P", s.Summe[8]);
    n("Summe.K", s.Summe[9]);
    n("Summe.MaschinenHProHa", s.Summe[1]);
    n("Summe.MaschinenHProSchlag", s.Summe[2]);
    n("Summe.MaschinenEuroProHa", s.Summe[4]);
    n("Summe.MaschinenEuroProSchlag", s.Summe[5]);
    n("Summe.ArbeitskraftHProHa", s.Summe[6]);
    n("Summe.ArbeitskraftHProSchlag", s.Summe[7]);
    n("Summe.ArbeitskraftEuroProHa", s.Summe[8]);
    n("Summe.ArbeitskraftEuroProSchlag", s.Summe[9]);
}

// The blocks of a plot after its block-0 record, with their percentages.
constexpr std::pair<int, int> Blockfolge[] = {{9, 10}, {1, 20}, {2, 30}, {3, 40}, {4, 50},
                                              {5, 60}, {6, 70}, {7, 80}, {8, 90}};

Variant feld(Recordset& rs, const char* name) { return rs.Fields(QString::fromUtf8(name)).Value(); }

bool leer(const Variant& v) { return v.isNull() || v.isEmpty(); }

} // namespace

QStringList SchlagblattNamen()
{
    QStringList namen;
    werteDurchgehen(SchlagblattKopf{}, 0, SchlagblattZeile{}, SchlagblattSumme{},
                    [&](const QString& name, bool, double, const QString&) { namen << name; });
    return namen;
}

Schlagblatt::Schlagblatt(Form& fenster, std::function<void()> keineDatenMelden, std::vector<Abschnitt> abschnitte)
    : schreiber(fenster, puffer, std::move(abschnitte)),
      m_app(fenster.app()),
      m_keineDatenMelden(std::move(keineDatenMelden)),
      m_anbau(&fenster, QStringLiteral("datSchlagblattAnbau")),
      m_massnahmen(&fenster, QStringLiteral("datSchlagblattMassnahmen"))
{
}

void Schlagblatt::DatenSchreiben(int prozentWert, int block, int zeile)
{
    LLFortschritt(m_app, std::int16_t(prozentWert));
    const SchlagblattZeile& z = puffer.zeile(block, zeile);
    werteDurchgehen(puffer.Kopf, block, z, puffer.Summen[size_t(block)],
                    [&](const QString& name, bool istText, double zahl, const QString& text) {
                        if (istText)
                            LLWertDefinieren(m_app, 4, true, name, 0, 0, text);
                        else
                            LLWertDefinieren(m_app, 1, true, name, zahl);
                    });
    LLDatensatzDrucken(m_app);
}

void Schlagblatt::DatenUebergabe(int modus)
{
    try {
        puffer.NeuesObject(0, 0);
        if (modus == 1) {
            DatenSchreiben(100, 0, 0);
            return;
        }
        DatenSchreiben(50, 0, 0);
        for (const auto& [b, prozent] : Blockfolge) {
            puffer.NeuesObject(b, 0);
            for (std::int32_t z = 1; z <= puffer.ZeilenAnzahl[size_t(b)]; ++z)
                DatenSchreiben(prozent, b, z);
        }
    } catch (const RuntimeError& e) {
        // The rest of this plot is not handed; the driver goes on with the next one.
        m_app.MsgBox(QString::number(e.number()) + QLatin1Char(' ') + e.description(), msg::OKOnly);
    }
}

void Schlagblatt::kopfFuellen(Recordset& a)
{
    SchlagblattKopf& k = puffer.Kopf;
    // Everything but the pre-crops starts again; an empty column keeps the reset value.
    const SchlagblattKopf leer0;
    k.ErnteJahr = leer0.ErnteJahr;
    k.SchlagNr = leer0.SchlagNr;
    k.Fruchtart = leer0.Fruchtart;
    k.SchlagBezeichnung.clear();
    k.Kulturbezeichnung.clear();
    k.SorteBezeichnung.clear();
    k.Teil = k.KulturNr = k.SorteNr = k.EC = k.AZFakt = 0;
    k.Teilflaeche = 0;

    const auto text = [&](QString& ziel, const char* name) {
        const Variant v = feld(a, name);
        if (!leer(v))
            ziel = CStr(v);
    };
    const auto ganz = [&](std::int16_t& ziel, const char* name) {
        const Variant v = feld(a, name);
        if (!leer(v))
            ziel = CInt(v);
    };
    text(k.ErnteJahr, "Jahr");
    ganz(k.Teil, "Teil");
    text(k.SchlagNr, "feldstücknummer");
    text(k.SchlagBezeichnung, "feldstückbezeichnung");
    ganz(k.KulturNr, "kulturnummer");
    text(k.Kulturbezeichnung, "kulturbezeichnung");
    ganz(k.SorteNr, "Sortenummer");
    text(k.SorteBezeichnung, "SorteBezeichnung");
    if (const Variant v = feld(a, "teilfläche"); !leer(v))
        k.Teilflaeche = CCur(v).toDouble();
    ganz(k.EC, "EC");
    ganz(k.AZFakt, "faktor");
    if (const Variant v = feld(a, "frucht"); !leer(v)) {
        const double f = CDbl(v);
        if (f == 1)
            k.Fruchtart = QStringLiteral("Hauptfrucht");
        else if (f == 2)
            k.Fruchtart = QStringLiteral("Nebenfrucht");
        else if (f == 3)
            k.Fruchtart = QStringLiteral("Zwischenfrucht");
    }
    const Variant jahr = feld(a, "Jahr");
    const std::int32_t lnummer = CLng(feld(a, "lnummer"));
    QString* texte[3] = {&k.Vorfrucht1, &k.Vorfrucht2, &k.Vorfrucht3};
    QString* jahre[3] = {&k.Vorfrucht1Jahr, &k.Vorfrucht2Jahr, &k.Vorfrucht3Jahr};
    for (int abstand = 1; abstand <= 3; ++abstand) {
        if (!leer(jahr))
            *jahre[abstand - 1] = QString::number(CLng(jahr) - abstand);
        *texte[abstand - 1] = VorfruchtText(m_app, lnummer, std::int16_t(abstand), -1);
    }
}

void Schlagblatt::musterkopf()
{
    SchlagblattKopf& k = puffer.Kopf;
    k.ErnteJahr = QStringLiteral("2010");
    k.Teil = 0;
    k.SchlagNr = QStringLiteral("1");
    k.SchlagBezeichnung = QStringLiteral("Schlag");
    k.KulturNr = 1;
    k.Kulturbezeichnung = QStringLiteral("Kultur");
    k.SorteNr = 1;
    k.SorteBezeichnung = QStringLiteral("Sorte");
    k.Teilflaeche = 10;
    k.EC = 5;
    k.AZFakt = 100;
    k.Fruchtart = QStringLiteral("Hauptfrucht");
    k.Vorfrucht1Jahr = QStringLiteral("2009");
    k.Vorfrucht2Jahr = QStringLiteral("2008");
    k.Vorfrucht3Jahr = QStringLiteral("2007");
    k.Vorfrucht1 = k.Vorfrucht2 = k.Vorfrucht3 = QStringLiteral("keine Kultur / keine Sorte");
}

void Schlagblatt::DatenAufbereiten(const QString& modus, const Schlagblattauswahl& w, std::int16_t& keineDaten)
{
    const bool test = modus == QLatin1String("TestUebergabe");
    const bool live = modus == QLatin1String("Live");
    if (!test && !live)
        return;
    const QString sql = QStringLiteral("SELECT * FROM Anbau where ") + w.anbau.text
                        + QStringLiteral(" order by feldstücknummer,teil,Jahr");
    schreiber.neuerLauf();
    bool gefunden = false;
    try {
        OeffnenOptionen o;
        o.werte = w.anbau.werte;
        o.letzteZeile = true;
        gefunden = DatenOeffnen(QStringLiteral("Anbau"), m_anbau, sql, o);
    } catch (const RuntimeError& e) {
        // A refused query ends the run: the source holds nothing of an earlier one that could be printed.
        m_anbau.release();
        FehlerMelden(m_app, Fehlertext, e, QStringLiteral("teilung"));
        keineDaten = 1;
        return;
    }
    if (!gefunden)
        return;
    Recordset& anbau = m_anbau.recordset();
    AnbauAnzahl = anbau.RecordCount();
    bool uebergeben = false;

    for (anbau.MoveFirst(); !anbau.IsEOF(); anbau.MoveNext()) {
        try {
            // Every block's totals belong to one plot.
            for (int b = 1; b <= 9; ++b)
                puffer.NullDatensatz(1, b);
            const std::int32_t lnummer = CLng(feld(anbau, "lnummer"));
            const std::int16_t jahr = leer(feld(anbau, "Jahr")) ? 0 : CInt(feld(anbau, "Jahr"));
            const std::int32_t feldstueck = leer(feld(anbau, "feldstück")) ? 0 : CLng(feld(anbau, "feldstück"));
            const std::int16_t teil = leer(feld(anbau, "Teil")) ? 0 : CInt(feld(anbau, "Teil"));
            if (live && w.stickstoffPruefen) {
                if (jahr >= 2015)
                    StickstoffKontrolle2015(m_app, lnummer, jahr, feldstueck, teil, 1);
                else
                    StickstoffKontrolle(m_app, lnummer, jahr, feldstueck, teil, 1);
            }
            // A part is printed when its own entry of the field list is chosen.
            if (w.schlagGewaehlt && !w.schlagGewaehlt(feldstueck, teil))
                continue;
            puffer.Variablen();
            kopfFuellen(anbau);
            OeffnenOptionen o;
            o.werte = {Variant(lnummer), Variant(w.datumVon), Variant(w.datumBis)};
            const bool massnahmen = DatenOeffnen(
                QStringLiteral("Maßnahmen"), m_massnahmen,
                QStringLiteral("Select * from Maßnahmen where Anbau = ? and Datum >= ? and Datum <= ? "
                               "order by Datum,Maßnahmenartbezeichnung"),
                o);
            if (test) {
                m_app.DoEvents();
                musterkopf();
                DatenUebergabe(1);
                return;
            }
            uebergeben = true;
            if (massnahmen) {
                Recordset& m = m_massnahmen.recordset();
                for (; !m.IsEOF(); m.MoveNext()) {
                    m_app.DoEvents();
                    schreiber.Zeile(m);
                }
            }
            DatenUebergabe(2);
            // The user stopped the job in its progress box: no further plot.
            if (LLErgebnis == report::status::UserAborted)
                return;
        } catch (const RuntimeError& e) {
            // The cropping record ends here; the next one is printed.
            FehlerMelden(m_app, Fehlertext, e, QStringLiteral("teilung"));
        }
    }
    if (!uebergeben) {
        m_keineDatenMelden();
        keineDaten = 1;
    }
}

} // namespace fq
