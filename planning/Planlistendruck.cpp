#include "planning/Planlistendruck.h"

#include "data/Datenpfad.h"
#include "data/Einheitgewicht.h"
#include "planning/Duengerplanung.h"
#include "planning/Planart.h"
#include "planning/Planmodell.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "reports/Berichtslauf.h"
#include "reports/Berichtsuebergabe.h"

#include <QDate>
#include <map>

namespace fq {

namespace {

double zahl(Recordset& rs, const char* feld) { return CDbl(Nz(rs[feld].Value(), 0)); }
QString text(Recordset& rs, const char* feld) { return CStr(Nz(rs[feld].Value(), QString())); }

struct Einheit {
    QString kurz;
    std::optional<double> faktor;   // kilograms per unit; none for a count unit
};

std::map<std::int32_t, Einheit> einheiten(const Database& db)
{
    std::map<std::int32_t, Einheit> e;
    auto rs = db.openRecordset(QStringLiteral("Select Lnummer, Kurzbezeichnung, Faktor from Einheiten"));
    for (int i = 0; i < rs->RecordCount(); ++i) {
        rs->setAbsolutePosition(i);
        const Einheitangabe einheit = EinheitLesen(*rs);
        e.emplace(CLng(Nz(rs->Fields(0).Value(), 0)), Einheit{einheit.kurz, einheit.faktor});
    }
    return e;
}

// The fertiliser's contents as stored, unconverted.
void naehrstoffeSetzen(PlanListenZeile& z, Recordset& duenger)
{
    z.N = zahl(duenger, "N");
    z.P2O5 = zahl(duenger, "p");
    z.K2O = zahl(duenger, "k");
    z.MgO = zahl(duenger, "M");
}

} // namespace

Planlistenart PlanlistenartDesProjekts(const QString& projekt, const QString& praefix, Planlistenart bisher)
{
    if (projekt.contains(praefix + QStringLiteral("Liste_Einkaufsliste")))
        return Planlistenart::Einkaufsliste;
    if (projekt.contains(praefix + QStringLiteral("Liste_Ausbringungsplan")))
        return Planlistenart::Ausbringungsplan;
    return bisher;
}

PlanListenZeile PlanListenMuster()
{
    PlanListenZeile z;
    z.Datum = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    z.Nummer = 4;
    z.Bezeichnung = QStringLiteral("Bezeichnung");
    z.FeldstueckTeil = 1;
    z.FeldstueckNummer = 4;
    z.FeldstueckBezeichnung = QStringLiteral("Bezeichnung");
    z.KulturNummer = 1;
    z.KulturBezeichnung = QStringLiteral("Bezeichnung");
    z.Flaeche = 3;
    z.MengeProHa = 31;
    z.MengeProSchlag = 64;
    z.MengeProHaKg = 31;
    z.MengeProSchlagKg = 64;
    z.Einheit = QStringLiteral("dt");
    z.N = 65;
    z.P2O5 = 35;
    z.K2O = 15;
    z.MgO = 10;
    z.PreisProEinheit = 13;
    z.Kosten = 35;
    return z;
}

void PlanListenZeileUebergeben(Application& app, const PlanListenZeile& z, std::int16_t prozent, bool mitStufe)
{
    LLFortschritt(app, prozent);
    LLTabelleUebergeben(app, 0, QStringLiteral("Allgemein"));
    const auto t = [&app](const char* name, const QString& wert) {
        LLWertDefinieren(app, 4, true, QString::fromUtf8(name), 0, 0, wert);
    };
    const auto n = [&app](const char* name, double wert) { LLWertDefinieren(app, 1, true, QString::fromUtf8(name), wert); };
    t("Datenzeile.Datum", z.Datum);
    n("Datenzeile.DüngerNummer", z.Nummer);
    t("Datenzeile.DüngerBezeichnung", z.Bezeichnung);
    n("Datenzeile.FeldstueckNummer", z.FeldstueckNummer);
    t("Datenzeile.FeldstueckBezeichnung", z.FeldstueckBezeichnung);
    n("Datenzeile.FeldstueckTeil", z.FeldstueckTeil);
    n("Datenzeile.KulturNummer", z.KulturNummer);
    t("Datenzeile.KulturBezeichnung", z.KulturBezeichnung);
    n("Datenzeile.Flaeche", z.Flaeche);
    t("Datenzeile.Einheit", z.Einheit);
    n("Datenzeile.K2O", z.K2O);
    n("Datenzeile.Kosten", z.Kosten);
    n("Datenzeile.MgO", z.MgO);
    n("Datenzeile.MengeProHa", z.MengeProHa);
    n("Datenzeile.MengeProSchlag", z.MengeProSchlag);
    n("Datenzeile.Menge", z.MengeProSchlag);
    // The kilograms of a line without weight are Null.
    LLZahlDefinieren(app, QStringLiteral("Datenzeile.MengeProHaKg"), z.MengeProHaKg);
    LLZahlDefinieren(app, QStringLiteral("Datenzeile.MengeProSchlagKg"), z.MengeProSchlagKg);
    n("Datenzeile.N", z.N);
    n("Datenzeile.P2O5", z.P2O5);
    n("Datenzeile.PreisProEinheit", z.PreisProEinheit);
    if (mitStufe)
        t("Datenzeile.Saatstufe", z.Saatstufe);
    LLDatensatzDrucken(app);
}

std::vector<PlanListenZeile> PlanListenZeilenLesen(const Planart& art, std::int32_t plan, std::int32_t jahr,
                                                   Planlistenart liste)
{
    std::vector<PlanListenZeile> zeilen;
    const Database db = Database::open(Betriebspfad());
    const std::map<std::int32_t, Einheit> units = einheiten(db);
    const bool mitStufe = !art.stufenfeld.isEmpty();
    const QString postenfeld = art.postenfeld;
    if (liste == Planlistenart::Ausbringungsplan) {
        auto rs = db.openRecordset(
            QStringLiteral("Select * from [%1] where [%2] = ? order by Anbau, Nummer").arg(art.zeilentabelle, art.planfeld),
            {plan});
        for (int i = 0; i < rs->RecordCount(); ++i) {
            rs->setAbsolutePosition(i);
            auto a = db.openRecordset(QStringLiteral("Select * from Anbau where Lnummer = ?"), {rs->Fields(QStringLiteral("Anbau")).Value()});
            auto p = db.openRecordset(QStringLiteral("Select * from [%1] where Lnummer = ?").arg(art.postentabelle),
                                      {rs->Fields(postenfeld).Value()});
            if (a->RecordCount() == 0 || p->RecordCount() == 0)
                continue;
            a->MoveFirst();
            p->MoveFirst();
            PlanListenZeile z;
            const auto u = units.find(CLng(Nz(p->Fields(QStringLiteral("Einheit")).Value(), 0)));
            if (u != units.end()) {
                z.Datum = Trim(text(*rs, "Datum"));
                z.Nummer = zahl(*p, "Nummer");
                z.Bezeichnung = text(*p, "Bezeichnung");
                z.FeldstueckNummer = zahl(*a, "Feldstücknummer");
                z.FeldstueckBezeichnung = text(*a, "Feldstückbezeichnung");
                z.FeldstueckTeil = zahl(*a, "Teil");
                z.KulturNummer = zahl(*a, "Kulturnummer");
                z.KulturBezeichnung = text(*a, "Kulturbezeichnung");
                z.Flaeche = zahl(*a, "teilfläche");
                z.Einheit = u->second.kurz;
                if (art.naehrstoffe)
                    naehrstoffeSetzen(z, *p);
                const double m = zahl(*rs, "Menge");
                const double f = u->second.faktor.value_or(0);
                const double flaeche = z.Flaeche;
                if (CLng(Nz(rs->Fields(QStringLiteral("kz")).Value(), 0)) == 0) {
                    z.MengeProHa = m;
                    z.MengeProSchlag = Betrag(m * flaeche);
                    z.MengeProHaKg = Betrag(m * f);
                    z.MengeProSchlagKg = Betrag(m * flaeche * f);
                } else {
                    // A plot without area keeps its line, with no quantity per hectare.
                    z.MengeProHa = flaeche != 0 ? m / flaeche : 0;
                    z.MengeProSchlag = m;
                    z.MengeProHaKg = flaeche != 0 ? m * f / flaeche : 0;
                    z.MengeProSchlagKg = Betrag(m * f);
                }
                if (!u->second.faktor)
                    z.MengeProHaKg = z.MengeProSchlagKg = std::nullopt;
                if (art.naehrstoffe) {
                    z.PreisProEinheit = zahl(*rs, "Preis");
                    z.Kosten = Betrag(z.MengeProSchlag * z.PreisProEinheit);
                }
            }
            // The grade shows even on a line whose item has no unit.
            if (mitStufe) {
                auto s = db.openRecordset(QStringLiteral("Select Kurzbezeichnung from [%1] where Lnummer = ?").arg(art.stufentabelle),
                                          {rs->Fields(art.stufenfeld).Value()});
                if (s->RecordCount() > 0) {
                    s->MoveFirst();
                    z.Saatstufe = text(*s, "Kurzbezeichnung");
                }
            }
            zeilen.push_back(std::move(z));
        }
        return zeilen;
    }
    if (liste != Planlistenart::Einkaufsliste)
        return zeilen;
    // The sums per item and grade of the plan's rows in the year; a row whose cropping record is gone adds
    // nothing to its line.
    struct Summe {
        double menge = 0;
        double kosten = 0;
    };
    std::map<std::pair<std::int32_t, std::int32_t>, Summe> summen;
    {
        auto rs = db.openRecordset(QStringLiteral("Select * from [%1] where Jahr = ? and [%2] = ?").arg(art.zeilentabelle, art.planfeld),
                                   {jahr, plan});
        for (int r = 0; r < rs->RecordCount(); ++r) {
            rs->setAbsolutePosition(r);
            Summe& summe = summen[{CLng(Nz(rs->Fields(postenfeld).Value(), 0)),
                                   mitStufe ? CLng(Nz(rs->Fields(art.stufenfeld).Value(), 0)) : 0}];
            auto a = db.openRecordset(QStringLiteral("Select teilfläche from Anbau where Lnummer = ?"),
                                      {rs->Fields(QStringLiteral("Anbau")).Value()});
            if (a->RecordCount() == 0)
                continue;
            a->MoveFirst();
            const double m = zahl(*rs, "Menge");
            const double p = zahl(*rs, "Preis");
            const double flaeche = CDbl(Nz(a->Fields(0).Value(), 0));
            if (CLng(Nz(rs->Fields(QStringLiteral("kz")).Value(), 0)) == 0) {
                summe.menge += Betrag(m * flaeche);
                summe.kosten += Betrag(m * flaeche * p);
            } else {
                summe.menge += m;
                summe.kosten += Betrag(m * p);
            }
        }
    }
    if (summen.empty())
        return zeilen;
    // Every grade by number, the placeholder too: a variety is bought before its grade is chosen. The kinds
    // without a grade have the one grade 0.
    std::vector<std::pair<std::int32_t, QString>> stufen;
    if (mitStufe) {
        auto s = db.openRecordset(
            QStringLiteral("Select Lnummer, Kurzbezeichnung from [%1] order by Nummer, Lnummer").arg(art.stufentabelle));
        for (int i = 0; i < s->RecordCount(); ++i) {
            s->setAbsolutePosition(i);
            stufen.emplace_back(CLng(Nz(s->Fields(0).Value(), 0)), text(*s, "Kurzbezeichnung"));
        }
    } else {
        stufen.emplace_back(0, QString());
    }
    // Every item the rows use, active or not, but the placeholder, which plans nothing.
    auto posten = db.openRecordset(
        QStringLiteral("Select * from [%1] where Nummer <> 0 order by %2").arg(art.postentabelle, art.einkaufsfolge));
    for (int i = 0; i < posten->RecordCount(); ++i) {
        posten->setAbsolutePosition(i);
        const std::int32_t schluessel = CLng(Nz(posten->Fields(QStringLiteral("Lnummer")).Value(), 0));
        for (const auto& [stufe, stufenname] : stufen) {
            const auto summe = summen.find({schluessel, stufe});
            if (summe == summen.end())
                continue;
            PlanListenZeile z;
            z.MengeProSchlag = summe->second.menge;
            z.Kosten = summe->second.kosten;
            const auto u = units.find(CLng(Nz(posten->Fields(QStringLiteral("Einheit")).Value(), 0)));
            if (u != units.end()) {
                z.Nummer = zahl(*posten, "Nummer");
                z.Bezeichnung = text(*posten, "Bezeichnung");
                z.Einheit = u->second.kurz;
                if (art.naehrstoffe)
                    naehrstoffeSetzen(z, *posten);
                z.PreisProEinheit = z.MengeProSchlag != 0 ? z.Kosten / z.MengeProSchlag : 0;
                if (const auto f = u->second.faktor)
                    z.MengeProSchlagKg = Betrag(*f * z.MengeProSchlag);
                else
                    z.MengeProSchlagKg = std::nullopt;
                z.Saatstufe = stufenname;
            }
            zeilen.push_back(std::move(z));
        }
    }
    return zeilen;
}

std::vector<PlanListenZeile> PSMPlanListenZeilen(std::int32_t plan, std::int32_t jahr, Planlistenart liste)
{
    return PlanListenZeilenLesen(Pflanzenschutzplanart(), plan, jahr, liste);
}

std::vector<PlanListenZeile> SaatplanListenZeilen(std::int32_t plan, std::int32_t jahr, Planlistenart liste)
{
    return PlanListenZeilenLesen(Saatgutplanart(), plan, jahr, liste);
}

std::vector<PlanListenZeile> DuengerPlanListenZeilen(std::int32_t plan, std::int32_t jahr, Planlistenart liste)
{
    return PlanListenZeilenLesen(Duengerplanart(), plan, jahr, liste);
}

} // namespace fq
