#include "planning/Planlistendruck.h"

#include "data/Datenpfad.h"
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
    double faktor = 0;
};

std::map<std::int32_t, Einheit> einheiten(const Database& db)
{
    std::map<std::int32_t, Einheit> e;
    auto rs = db.openRecordset(QStringLiteral("Select Lnummer, Kurzbezeichnung, Faktor from Einheiten"));
    for (int i = 0; i < rs->RecordCount(); ++i) {
        rs->setAbsolutePosition(i);
        e.emplace(CLng(Nz(rs->Fields(0).Value(), 0)), Einheit{text(*rs, "Kurzbezeichnung"), zahl(*rs, "Faktor")});
    }
    return e;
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

void PlanListenZeileUebergeben(Application& app, const PlanListenZeile& z, std::int16_t prozent)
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
    n("Datenzeile.MengeProHaKg", z.MengeProHaKg);
    n("Datenzeile.MengeProSchlagKg", z.MengeProSchlagKg);
    n("Datenzeile.N", z.N);
    n("Datenzeile.P2O5", z.P2O5);
    n("Datenzeile.PreisProEinheit", z.PreisProEinheit);
    LLDatensatzDrucken(app);
}

std::vector<PlanListenZeile> PSMPlanListenZeilen(std::int32_t plan, std::int32_t jahr, Planlistenart art)
{
    std::vector<PlanListenZeile> zeilen;
    const Database db = Database::open(Betriebspfad());
    const std::map<std::int32_t, Einheit> units = einheiten(db);
    if (art == Planlistenart::Ausbringungsplan) {
        auto rs = db.openRecordset(QStringLiteral("Select * from PSMplandetails where PSMplan = ? order by Anbau, Nummer"),
                                   {plan});
        for (int i = 0; i < rs->RecordCount(); ++i) {
            rs->setAbsolutePosition(i);
            auto a = db.openRecordset(QStringLiteral("Select * from Anbau where Lnummer = ?"), {rs->Fields(QStringLiteral("Anbau")).Value()});
            auto p = db.openRecordset(QStringLiteral("Select * from Pflanzenschutzmittel where Lnummer = ?"),
                                      {rs->Fields(QStringLiteral("Pflanzenschutzmittel")).Value()});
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
                const double m = zahl(*rs, "Menge");
                const double f = u->second.faktor;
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
            }
            zeilen.push_back(std::move(z));
        }
        return zeilen;
    }
    if (art != Planlistenart::Einkaufsliste)
        return zeilen;
    auto produkte = db.openRecordset(QStringLiteral("Select * from Pflanzenschutzmittel where Nummer <> 0 order by Lnummer"));
    for (int i = 0; i < produkte->RecordCount(); ++i) {
        produkte->setAbsolutePosition(i);
        auto rs = db.openRecordset(
            QStringLiteral("Select * from PSMplandetails where Pflanzenschutzmittel = ? and Jahr = ? and PSMplan = ?"),
            {produkte->Fields(QStringLiteral("Lnummer")).Value(), jahr, plan});
        if (rs->RecordCount() == 0)
            continue;
        PlanListenZeile z;
        for (int r = 0; r < rs->RecordCount(); ++r) {
            rs->setAbsolutePosition(r);
            auto a = db.openRecordset(QStringLiteral("Select teilfläche from Anbau where Lnummer = ?"),
                                      {rs->Fields(QStringLiteral("Anbau")).Value()});
            if (a->RecordCount() == 0)
                continue;
            a->MoveFirst();
            const double m = zahl(*rs, "Menge");
            const double p = zahl(*rs, "Preis");
            const double flaeche = CDbl(Nz(a->Fields(0).Value(), 0));
            if (CLng(Nz(rs->Fields(QStringLiteral("kz")).Value(), 0)) == 0) {
                z.MengeProSchlag += Betrag(m * flaeche);
                z.Kosten += Betrag(m * flaeche * p);
            } else {
                z.MengeProSchlag += m;
                z.Kosten += Betrag(m * p);
            }
        }
        const auto u = units.find(CLng(Nz(produkte->Fields(QStringLiteral("Einheit")).Value(), 0)));
        if (u != units.end()) {
            z.Nummer = zahl(*produkte, "Nummer");
            z.Bezeichnung = text(*produkte, "Bezeichnung");
            z.Einheit = u->second.kurz;
            z.PreisProEinheit = z.MengeProSchlag != 0 ? z.Kosten / z.MengeProSchlag : 0;
            z.MengeProSchlagKg = Betrag(u->second.faktor * z.MengeProSchlag);
        }
        zeilen.push_back(std::move(z));
    }
    return zeilen;
}

} // namespace fq
