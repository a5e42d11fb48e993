// The sample farm's fertiliser plan "Düngerplanung Frühjahr 2026": it opens in its editor without a message and,
// saved unchanged, stays as shipped; both its lists print as preview, XLSX and PDF, the shopping list as its
// reference text.

#include "planning/Duengerbilanz.h"
#include "planning/Duengerplanung.h"
#include "planning/Planeditor.h"
#include "planning/Planstatus.h"
#include "platform/runtime/Conversions.h"
#include "planning/tests/PlanlistenBerichteTest.h"

#include <gmock/gmock.h>

namespace fq::test {
namespace {

const QString Ausbringungsplan = QStringLiteral("Düngerplanung_Liste_Ausbringungsplan");
const QString Einkaufsliste = QStringLiteral("Düngerplanung_Liste_Einkaufsliste");

class DuengerplanungDemobetrieb : public PlanlistenBerichteTest {
protected:
    DuengerplanungDemobetrieb() : PlanlistenBerichteTest(Vorlage::Demobetrieb, {Ausbringungsplan, Einkaufsliste})
    {
        DuengerplanAufruf = DuengerplanModus = 0;
    }
    Duengerplanung& liste(int jahr = 2026)
    {
        Form& f = FensterLaden(app(), QStringLiteral("Duengerplanung"));
        f.Show();
        auto& l = static_cast<Duengerplanung&>(f);
        l.cbojahr.setText(QString::number(jahr));
        driver.chooseTab(l.tab0, Duengerplanung::SeitePlaene);
        return l;
    }
    // The plan's header and rows as stored, keys aside.
    std::vector<QString> gespeichert()
    {
        std::vector<QString> r;
        for (const QString& sql : {QStringLiteral("Select Status, nummer, bezeichnung, Jahr, datum, GW, ÖPUL, Anmerkung, "
                                                  "monatvon, monatbis from Düngerplan"),
                                   QStringLiteral("Select Status, Anbau, dünger, Jahr, datum, menge, preis, nummer, kz "
                                                  "from Düngerplandetails order by Anbau, nummer")}) {
            auto rs = db.openRecordset(sql);
            for (int i = 0; i < rs->RecordCount(); ++i) {
                rs->setAbsolutePosition(i);
                QStringList f;
                for (int c = 0; c < rs->FieldCount(); ++c)
                    f << CStr(Nz(rs->Fields(c).Value(), QStringLiteral("NULL")));
                r.push_back(f.join(u'|'));
            }
        }
        return r;
    }
    Variant wert(const QString& sql)
    {
        auto rs = db.openRecordset(sql);
        rs->MoveFirst();
        return rs->Fields(0).Value();
    }
    // The shipped farm manures and compost as further lines of the plan's first plot, so that the figures show
    // the factors of every kind of fertiliser.
    void wirtschaftsduengerPlanen()
    {
        const Variant plan = wert(QStringLiteral("Select Lnummer from Düngerplan"));
        const Variant anbau = wert(QStringLiteral("Select min(Anbau) from Düngerplandetails"));
        const Variant jahr = wert(QStringLiteral("Select Jahr from Düngerplan"));
        int nummer = 10;
        for (const char* name : {"Rindergülle", "Schweinegülle", "Rindermist", "Rinderjauche", "Kompost"})
            anfuegen(QStringLiteral("Düngerplandetails"),
                     {{QStringLiteral("Status"), 0}, {QStringLiteral("Düngerplan"), plan}, {QStringLiteral("Anbau"), anbau},
                      {QStringLiteral("dünger"), wert(QStringLiteral("Select Lnummer from Dünger where bezeichnung = '%1'")
                                                          .arg(QString::fromUtf8(name)))},
                      {QStringLiteral("Jahr"), jahr}, {QStringLiteral("datum"), QStringLiteral("0")},
                      {QStringLiteral("menge"), 20.0}, {QStringLiteral("preis"), 0.0},
                      {QStringLiteral("nummer"), nummer++}, {QStringLiteral("kz"), 0}});
    }
    // What the editor shows of every plot of the plan: each line's contents and nutrients as the model reckons
    // them, and the balance block's cells as the window shows them.
    QString planzahlen(int jahr)
    {
        Duengerplanung& l = liste(jahr);
        EXPECT_EQ(l.grddpl.rowCount(), 1);
        driver.click(l.cmdEditieren);
        auto* e = app().loadedForm<DuengerplanungDetails>();
        EXPECT_NE(e, nullptr);
        if (!e)
            return QString();
        QStringList t;
        const auto zahl = [](double x) { return Format(Variant(x), QStringLiteral("0.0000")); };
        for (int i = 0; i < e->grdschlaege.rowCount(); ++i) {
            e->grdschlaege.userChooseCell(i, 1);
            const Planschlag& s = e->modell.schlaege[std::size_t(i)];
            t << QStringLiteral("Schlag %1 %2").arg(s.Anbau).arg(s.Kulturbezeichnung);
            for (const Planzeile& z : s.zeilen) {
                const Naehrstoffmengen m = ZeileNaehrstoffe(z);
                t << QStringList{z.Bezeichnung, Gehaltstext(z), zahl(m.nLager), zahl(m.nFeld), zahl(m.nJahr), zahl(m.p),
                                 zahl(m.k)}
                         .join(QLatin1String(" | "));
            }
            for (int zeile = 0; zeile < 8; ++zeile) {
                QStringList zellen;
                for (int spalte = 0; spalte < 5; ++spalte)
                    zellen << (e->bilanz->zelle(spalte, zeile) ? e->bilanz->zelle(spalte, zeile)->text() : QStringLiteral("-"));
                t << QStringLiteral("Bilanz %1: ").arg(zeile) + zellen.join(QLatin1String(" | "));
            }
        }
        driver.click(e->cmdAbbrechen);
        EXPECT_EQ(driver.boxCount(), 0) << driver.lastBox().prompt.toStdString();
        return t.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
};

// The plan of a crop year up to 2022 counts each fertiliser by the factors of its own row, as it always has: its
// figures, with the farm manures added, as the reference text written before the plan read the law's factors.
TEST_F(DuengerplanungDemobetrieb, DieZahlenEinesPlansBis2022NachDenFaktorenDerDuenger)
{
    planjahreVerschieben(2022 - 2026);
    wirtschaftsduengerPlanen();
    referenzVergleichen(planzahlen(2022), QStringLiteral("/planning/tests/Duengerplanung_Zahlen_2022.txt"));
}

TEST_F(DuengerplanungDemobetrieb, DerPlanOeffnetOhneMeldungUndBleibtGespeichertWieGeliefert)
{
    const std::vector<QString> vorher = gespeichert();
    ASSERT_EQ(vorher.size(), 11u);
    Duengerplanung& l = liste();
    ASSERT_EQ(l.grddpl.rowCount(), 1);
    EXPECT_EQ(l.grddpl.cellText(0, 1), QStringLiteral("Düngerplanung Frühjahr 2026"));
    driver.click(l.cmdEditieren);
    auto* e = app().loadedForm<DuengerplanungDetails>();
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->modell.schlaege.size(), 6u);
    for (int i = 0; i < e->grdschlaege.rowCount(); ++i) {
        e->grdschlaege.userChooseCell(i, 1);
        // Every shown line names its own fertiliser.
        EXPECT_EQ(CLng(Val(e->reihe(0).cboduenger.tag())), e->zeile(0).Posten) << i;
    }
    driver.click(e->cmdOK);
    EXPECT_EQ(app().loadedForm<DuengerplanungDetails>(), nullptr);
    EXPECT_EQ(driver.boxCount(), 0) << driver.lastBox().prompt.toStdString();
    EXPECT_EQ(gespeichert(), vorher);
}

TEST_F(DuengerplanungDemobetrieb, BeideListenAlsVorschauXlsxUndPdf)
{
    Duengerplanung& l = liste();
    ASSERT_EQ(l.grddpl.rowCount(), 1);
    listenDrucken(l, {Ausbringungsplan, Einkaufsliste}, QStringLiteral("Kalkammonsalpeter"));
}

// The shopping list matches its reference text line for line; FQ_REFERENZ_NEU=1 rewrites the reference instead.
// By hand from the shipped rows: "Kalkammonsalpeter 27 % N" 3.615 kg for 1.626,75 €.
TEST_F(DuengerplanungDemobetrieb, DieEinkaufslisteEntsprichtDemReferenztext)
{
    Duengerplanung& l = liste();
    driver.chooseListEntry(l.cboLLFilter, eintragIndex(l.cboLLFilter, Einkaufsliste));
    aktionWaehlen(l, 0);
    const QStringList texte = vorschautexte();
    for (const char* t : {"Kalkammonsalpeter 27 % N", "3.615,00", "1.626,75"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(t))) << t;
    referenzVergleichen(seitentext(), QStringLiteral("/planning/tests/Einkaufsliste_Duengerplanung_2026.txt"));
}

// The application plan heads each nutrient as its figure is, an oxide's share as the oxide's, on screen and in
// the PDF.
TEST_F(DuengerplanungDemobetrieb, DerAusbringungsplanBenenntDieOxideSeinerNaehrstoffe)
{
    Duengerplanung& l = liste();
    driver.chooseListEntry(l.cboLLFilter, eintragIndex(l.cboLLFilter, Ausbringungsplan));
    for (int aktion : {0, 5}) {
        SCOPED_TRACE(aktion);
        aktionWaehlen(l, aktion);
        const QStringList texte = ausgabetexte(aktion);
        const QString alles = QLatin1Char(' ') + texte.join(QLatin1Char(' ')) + QLatin1Char(' ');
        for (const char* kopf : {" N % ", " P2O5 % ", " K2O % ", " MgO % "})
            EXPECT_TRUE(alles.contains(QString::fromUtf8(kopf))) << kopf << "\n" << alles.toStdString();
        for (const char* kopf : {" P % ", " K % ", " Mg % "})
            EXPECT_FALSE(alles.contains(QString::fromUtf8(kopf))) << kopf;
    }
}

} // namespace
} // namespace fq::test
