// The measure list and the measure editor on the shipped sample farm: its measures of 2026 list plot by plot and
// open in the editor with their plots, machine, worker and input lines, and each one saved unchanged from the
// editor leaves its rows, lines and stock bookings as the farm ships them, so that they are what the program
// itself writes.

#include "checks/tests/KontrolleTest.h"
#include "data/Standardwerte.h"
#include "measures/Massnahmen.h"
#include "measures/MassnahmenDetails.h"
#include "measures/Massnahmenverwaltung.h"
#include "shell/Fensterverzeichnis.h"
#include "ui/Einstellungen.h"
#include "ui/Texte.h"

namespace fq::test {

using namespace Qt::StringLiterals;
namespace {

class MassnahmenDemobetrieb : public KontrolleTest {
protected:
    MassnahmenDemobetrieb() : KontrolleTest(Vorlage::Demobetrieb)
    {
        AngemeldeteFenster().clear();
        MassnahmenEinrichten();
        StandardwerteLaden();
        FrageTitel = QStringLiteral("Frage");
        HinweisTitel = QStringLiteral("Hinweis");
        EinstellungSpeichern("FQ", "EinstellungJahr", "2026");
    }
    ~MassnahmenDemobetrieb() override
    {
        for (Form* f : app().forms())
            f->Unload();
        TextquelleFreigeben();
        AngemeldeteFenster().clear();
    }
    QString meldungen() const { return driver.boxCount() ? driver.lastBox().prompt : QString(); }

    // Every row of a measure, of its lines and of its stock bookings, as text, field by field. A save numbers
    // keys and bookings anew, so each row stands under its plot instead of the key of its measure row, and
    // leaves out its own key and its booking number.
    std::vector<QString> stand(int nummer)
    {
        static const char* const tabellen[] = {
            "Maßnahmenmaschinen", "Maßnahmenarbeitskräfte", "Maßnahmensaatgut", "Maßnahmendünger",
            "Maßnahmenpflschm", "Maßnahmenartikel", "Maßnahmenerntegüter", "Maßnahmenernterückstände",
            "Maßnahmennebenleistungen", "Maßnahmenausgleichszahlungen", "Lagerbuchungen"};
        std::vector<QString> zeilen;
        auto schlaege = db.openRecordset(
            QStringLiteral("Select * from Maßnahmen where Nummer = ? order by feldstück, Teil"), {nummer});
        for (int i = 0; i < schlaege->RecordCount(); ++i) {
            schlaege->setAbsolutePosition(i);
            const QString schlag = QStringLiteral("%1/%2 ").arg(schlaege->Fields(u"feldstück"_s).Value().toString(),
                                                                 schlaege->Fields(u"Teil"_s).Value().toString());
            zeilen.push_back(schlag + felder(*schlaege, {}));
            for (const char* t : tabellen) {
                const QString tabelle = QString::fromUtf8(t);
                auto rs = db.openRecordset(QStringLiteral("Select * from [%1] where Maßnahme = ? order by Lnummer").arg(tabelle),
                                           {schlaege->Fields(u"Lnummer"_s).Value()});
                for (int j = 0; j < rs->RecordCount(); ++j) {
                    rs->setAbsolutePosition(j);
                    zeilen.push_back(schlag + tabelle + u": "_s +
                                     felder(*rs, {u"Maßnahme"_s, tabelle == u"Lagerbuchungen"_s ? u"Nummer"_s : QString()}));
                }
            }
        }
        return zeilen;
    }

private:
    static QString felder(Recordset& rs, const QStringList& ohne)
    {
        QStringList werte;
        for (int f = 0; f < rs.FieldCount(); ++f) {
            const QString name = rs.fieldNames().at(f);
            if (name.compare(u"Lnummer"_s, Qt::CaseInsensitive) == 0 || ohne.contains(name, Qt::CaseInsensitive))
                continue;
            const Variant v = rs.Fields(f).Value();
            const bool zahl = v.type() == VarType::Double || v.type() == VarType::Single;
            werte << name + u'=' + (zahl ? QString::number(v.toDouble(), 'g', 17) : debugText(v));
        }
        return werte.join(u' ');
    }
};

TEST_F(MassnahmenDemobetrieb, TheListAndTheEditorOpenOnTheMeasuresOfTheSampleFarm)
{
    Form& f = FensterLaden(app(), QStringLiteral("Maßnahmen"));
    f.Show();
    auto& liste = static_cast<Massnahmen&>(f);
    EXPECT_EQ(liste.caption(), QStringLiteral("Maßnahmen 2026"));
    // One row per plot of each measure of the year; the plot list names the plots the measures were done on,
    // the parts of the split plot among them.
    EXPECT_EQ(liste.grdMassnahmen.rowCount(), CLng(wert(QStringLiteral("Select count(*) from Maßnahmen where Jahr = 2026"))));
    std::vector<QString> schlaege;
    for (int i = 0; i < liste.cboSchlag.listCount(); ++i)
        schlaege.push_back(liste.cboSchlag.list(i));
    EXPECT_NE(std::find(schlaege.begin(), schlaege.end(), QStringLiteral("    5 Untere Point Teil 1")), schlaege.end());
    EXPECT_NE(std::find(schlaege.begin(), schlaege.end(), QStringLiteral("    8 Sandgrube")), schlaege.end());
    // Every plot of the year's plan had work done on it.
    auto plan = db.openRecordset(QStringLiteral("Select feldstücknummer, feldstückbezeichnung, Teil from Anbau "
                                                "where Jahr = 2026 and Variante = 0 and frucht = 1"));
    ASSERT_GT(plan->RecordCount(), 0);
    for (int i = 0; i < plan->RecordCount(); ++i) {
        plan->setAbsolutePosition(i);
        const int teil = CLng(plan->Fields(2).Value());
        const QString eintrag = QStringLiteral("%1 %2").arg(CLng(plan->Fields(0).Value()), 5).arg(plan->Fields(1).Value().toString()) +
                                (teil ? QStringLiteral(" Teil %1").arg(teil) : QString());
        EXPECT_NE(std::find(schlaege.begin(), schlaege.end(), eintrag), schlaege.end()) << eintrag.toStdString();
    }
    EXPECT_EQ(driver.boxCount(), 0) << meldungen().toStdString();

    ASSERT_TRUE(liste.cmdEdit.enabled());
    driver.click(liste.cmdEdit);
    auto* editor = static_cast<MassnahmenDetails*>(app().findForm(QStringLiteral("MaßnahmenDetails")));
    ASSERT_NE(editor, nullptr);
    const Massnahme& m = editor->massnahme;
    // The editor holds the measure of the list's row with all its plots and the lines they share.
    const Variant nummer = wert(QStringLiteral("Select Nummer from Maßnahmen where Lnummer = %1").arg(m.MassnahmeLnummer));
    EXPECT_EQ(m.SchlagAnzahl, CLng(wert(QStringLiteral("Select count(*) from Maßnahmen where Nummer = %1").arg(CLng(nummer)))));
    EXPECT_GE(m.MaschinenzeilenAnzahl, 2);
    EXPECT_FALSE(editor->maschine(0).cboMaschine.text().trimmed().isEmpty());
    EXPECT_FALSE(editor->kosten(0).cboKosten.text().trimmed().isEmpty() && editor->kosten(1).cboKosten.text().trimmed().isEmpty());
    EXPECT_EQ(driver.boxCount(), 0) << meldungen().toStdString();
}

TEST_F(MassnahmenDemobetrieb, TheEmptySeedLineOfAFertiliserMeasureLeadsToItsSeedWithoutAMessage)
{
    auto& liste = static_cast<Massnahmen&>(FensterLaden(app(), QStringLiteral("Maßnahmen")));
    liste.Show();
    // The first nitrogen dressing of 2026: fertiliser only, its seed line empty.
    const Variant erste = wert(QStringLiteral("Select min(m.Lnummer) from Maßnahmen m inner join Maßnahmendünger d "
                                              "on d.Maßnahme = m.Lnummer where m.Jahr = 2026"));
    liste.datMassnahmen.recordset().FindFirst(QStringLiteral("lnummer = ?"), {erste});
    ASSERT_FALSE(liste.datMassnahmen.recordset().NoMatch());
    driver.click(liste.cmdEdit);
    auto* editor = static_cast<MassnahmenDetails*>(app().findForm(QStringLiteral("MaßnahmenDetails")));
    ASSERT_NE(editor, nullptr);
    Kostenreihe& saatgut = editor->kosten(0);
    ASSERT_TRUE(saatgut.cboKosten.text().isEmpty());
    ASSERT_EQ(editor->massnahme.Kostenzeilen[1].Block, 1);
    const int nummer = editor->massnahme.MassnahmeNummer;
    const std::vector<QString> vorher = stand(nummer);
    driver.focus(saatgut.txtEinheitHa);
    EXPECT_TRUE(saatgut.cboKosten.hasFocus());
    driver.focus(editor->txtText);
    EXPECT_EQ(driver.boxCount(), 0) << meldungen().toStdString();
    driver.click(editor->cmdOK);
    EXPECT_EQ(app().findForm(QStringLiteral("MaßnahmenDetails")), nullptr) << meldungen().toStdString();
    EXPECT_EQ(stand(nummer), vorher);
}

TEST_F(MassnahmenDemobetrieb, EveryMeasureSavedUnchangedFromTheEditorStaysAsShipped)
{
    const int buchungen = CLng(wert(QStringLiteral("Select count(*) from Lagerbuchungen")));
    // The measures by harvest year: the catch crop's were done in the year before.
    auto nummern = db.openRecordset(QStringLiteral("Select Jahr, Nummer from Maßnahmen group by Jahr, Nummer order by Jahr, Nummer"));
    ASSERT_GT(nummern->RecordCount(), 0);
    Massnahmen* liste = nullptr;
    int jahr = 0;
    for (int n = 0; n < nummern->RecordCount(); ++n) {
        nummern->setAbsolutePosition(n);
        const int nummer = CLng(nummern->Fields(1).Value());
        SCOPED_TRACE(QStringLiteral("measure %1").arg(nummer).toStdString());
        if (CLng(nummern->Fields(0).Value()) != jahr) {
            if (liste)
                liste->Unload();
            jahr = CLng(nummern->Fields(0).Value());
            EinstellungSpeichern("FQ", "EinstellungJahr", QString::number(jahr));
            liste = &static_cast<Massnahmen&>(FensterLaden(app(), QStringLiteral("Maßnahmen")));
            liste->Show();
        }
        const std::vector<QString> vorher = stand(nummer);
        const Variant erste = wert(QStringLiteral("Select min(Lnummer) from Maßnahmen where Nummer = %1").arg(nummer));
        liste->datMassnahmen.recordset().FindFirst(QStringLiteral("lnummer = ?"), {erste});
        ASSERT_FALSE(liste->datMassnahmen.recordset().NoMatch());
        driver.click(liste->cmdEdit);
        auto* editor = static_cast<MassnahmenDetails*>(app().findForm(QStringLiteral("MaßnahmenDetails")));
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(editor->massnahme.MassnahmeNummer, nummer);
        // Touching a field marks the measure changed, so OK runs the editor's checks and writes it again.
        driver.focus(editor->txtText);
        driver.click(editor->cmdOK);
        ASSERT_EQ(app().findForm(QStringLiteral("MaßnahmenDetails")), nullptr) << meldungen().toStdString();
        EXPECT_NE(CLng(wert(QStringLiteral("Select min(Lnummer) from Maßnahmen where Nummer = %1").arg(nummer))), CLng(erste))
            << "the measure was written again";
        const std::vector<QString> nachher = stand(nummer);
        EXPECT_EQ(nachher.size(), vorher.size());
        for (std::size_t i = 0; i < std::min(vorher.size(), nachher.size()); ++i)
            EXPECT_EQ(nachher[i], vorher[i]) << "the shipped rows come from resources/schema/tool/demobetrieb_measures.py: "
                                                "run it again after the master data or the plans changed";
    }
    EXPECT_EQ(CLng(wert(QStringLiteral("Select count(*) from Lagerbuchungen"))), buchungen);
}

// A plot's area typed into its row on the sample farm's measure of 21.25 ha: once the box is left, by Tab, by Enter
// or by a click elsewhere, the sum under the plot rows and the area the hours are converted with follow it, so
// hours typed per ha afterwards give the hours and the costs for the 21.40 ha. OK stores the new area, Abbrechen
// leaves the stored measure as it was.
TEST_F(MassnahmenDemobetrieb, TheSumAndTheConversionsFollowATypedPlotArea)
{
    enum class Verlassen { Tab, Enter, Klick };
    struct Fall {
        Verlassen verlassen;
        bool speichern;          // OK, or Abbrechen
    };
    const Fall faelle[] = {
        {Verlassen::Tab, true}, {Verlassen::Enter, true}, {Verlassen::Klick, true}, {Verlassen::Tab, false},
        {Verlassen::Enter, false},
    };
    const Variant lnummer = wert(QStringLiteral("Select min(Lnummer) from Maßnahmen where Jahr = 2026 and BFläche = 4.85"));
    ASSERT_FALSE(lnummer.isNull());
    const int nummer = CLng(wert(QStringLiteral("Select Nummer from Maßnahmen where Lnummer = %1").arg(CLng(lnummer))));
    auto& liste = static_cast<Massnahmen&>(FensterLaden(app(), QStringLiteral("Maßnahmen")));
    liste.Show();
    const char* wege[] = {"Tab", "Enter", "click"};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "left by " << wege[int(f.verlassen)] << (f.speichern ? ", OK" : ", Abbrechen"));
        EnterAlsTab = f.verlassen == Verlassen::Enter ? 1 : 0;
        const std::vector<QString> vorher = stand(nummer);
        // OK writes the measure anew, under new keys.
        const Variant erste = wert(QStringLiteral("Select min(Lnummer) from Maßnahmen where Nummer = %1").arg(nummer));
        liste.datMassnahmen.recordset().Requery();
        liste.datMassnahmen.recordset().FindFirst(QStringLiteral("lnummer = ?"), {erste});
        ASSERT_FALSE(liste.datMassnahmen.recordset().NoMatch());
        driver.click(liste.cmdEdit);
        auto* e = static_cast<MassnahmenDetails*>(app().findForm(QStringLiteral("MaßnahmenDetails")));
        ASSERT_NE(e, nullptr);
        ASSERT_DOUBLE_EQ(CDbl(e->txthaSumme.value()), 21.25);
        int r = 0;
        while (r < 5 && Nz(e->schlag(r).txtha.value(), 0).toDouble() != 4.85)
            ++r;
        ASSERT_LT(r, 5) << "a plot row of 4.85 ha";
        Schlagreihe& z = e->schlag(r);
        driver.focus(z.txtha);
        driver.editText(z.txtha, QStringLiteral("5,00"));
        switch (f.verlassen) {
        case Verlassen::Tab: driver.pressKey(key::Tab); break;
        case Verlassen::Enter: driver.pressKey(key::Return); break;
        case Verlassen::Klick: driver.click(e->txtText); break;
        }
        ASSERT_FALSE(z.txtha.hasFocus());
        EXPECT_EQ(driver.boxCount(), 0) << meldungen().toStdString();
        EXPECT_DOUBLE_EQ(CDbl(e->txthaSumme.value()), 21.40);
        EXPECT_DOUBLE_EQ(e->massnahme.Gesamtflaeche, 21.40);
        EXPECT_EQ(e->massnahme.Schlagzeilen[size_t(e->massnahme.SchlagErsteZeile + r)].BFlaeche, Currency::fromDouble(5));

        // The first machine's hours per ha, converted with the new total.
        Maschinenreihe& m = e->maschine(0);
        ASSERT_FALSE(m.cboMaschine.text().trimmed().isEmpty());
        const double satz = CDbl(Nz(m.txtEuroH.value(), 0));
        driver.focus(m.txthha);
        driver.editText(m.txthha, QStringLiteral("2"));
        driver.focus(e->txtText);
        EXPECT_NEAR(CDbl(Nz(m.txthSchlag.value(), -1)), 42.8, 1e-9);
        EXPECT_NEAR(CDbl(Nz(m.txtEuroSchlag.value(), -1)), satz * 42.8, 1e-6);
        EXPECT_EQ(driver.boxCount(), 0) << meldungen().toStdString();

        driver.click(f.speichern ? e->cmdOK : e->cmdAbbrechen);
        ASSERT_EQ(app().findForm(QStringLiteral("MaßnahmenDetails")), nullptr) << meldungen().toStdString();
        const double gespeichert =
            CDbl(wert(QStringLiteral("Select sum(BFläche) from Maßnahmen where Nummer = %1").arg(nummer)));
        if (f.speichern) {
            EXPECT_NEAR(gespeichert, 21.40, 1e-9);
            // Put the shipped area back for the next case.
            auto rs = db.openRecordset(QStringLiteral("Select * from Maßnahmen where Nummer = ? and BFläche = 5"), {nummer});
            ASSERT_EQ(rs->RecordCount(), 1);
            rs->Edit();
            rs->Fields(u"BFläche"_s).setValue(4.85);
            rs->Update();
        } else {
            EXPECT_EQ(stand(nummer), vorher);
        }
        // OK ends with the nitrogen check, which warns about the dressing of this plot; that is not looked at here.
        driver.clearBoxes();
    }
    EnterAlsTab = 0;
}

// A plot's area and an input's quantity typed with a point where the program's number format has none ("2.5",
// which the conversion reads as 25) are refused with the field's message and the format, in German and English,
// and the field keeps what it held; "1.234,5"-style grouping and a decimal comma are taken.
TEST_F(MassnahmenDemobetrieb, AnAreaOrAQuantityWithAMisplacedPointIsRefusedNotMisread)
{
    const std::pair<std::int16_t, const char*> sprachen[] = {
        {1, "Zahlen werden mit Dezimalkomma geschrieben, Tausender mit einem Punkt abgesetzt, z. B. 2,5 oder 1.234,5."},
        {2, "Numbers are written with a decimal comma, thousands set off by a point, e.g. 2,5 or 1.234,5."},
    };
    const Variant lnummer = wert(QStringLiteral("Select min(Lnummer) from Maßnahmen where Jahr = 2026 and BFläche = 4.85"));
    ASSERT_FALSE(lnummer.isNull());
    for (const auto& [sprache, format] : sprachen) {
        SCOPED_TRACE(sprache);
        Sprache = sprache;
        auto& liste = static_cast<Massnahmen&>(FensterLaden(app(), QStringLiteral("Maßnahmen")));
        liste.Show();
        liste.datMassnahmen.recordset().FindFirst(QStringLiteral("lnummer = ?"), {lnummer});
        ASSERT_FALSE(liste.datMassnahmen.recordset().NoMatch());
        driver.click(liste.cmdEdit);
        auto* e = static_cast<MassnahmenDetails*>(app().findForm(QStringLiteral("MaßnahmenDetails")));
        ASSERT_NE(e, nullptr);
        int r = 0;
        while (r < 5 && Nz(e->schlag(r).txtha.value(), 0).toDouble() != 4.85)
            ++r;
        ASSERT_LT(r, 5) << "a plot row of 4.85 ha";
        int k = 0;
        while (k < 5 && !e->kosten(k).txtEinheitHa.enabled())
            ++k;
        ASSERT_LT(k, 5) << "an input line";
        const struct {
            NumberBox& feld;
            const char* element;
            std::vector<const char*> richtig;   // what the field takes, as `gelesen`
            double gelesen;
        } felder[] = {{e->schlag(r).txtha, "txtha", {"5,25"}, 5.25},
                      {e->kosten(k).txtEinheitHa, "txtEinheitHa", {"1.234,5", "1234,5"}, 1234.5}};
        for (const auto& [feld, element, richtig, gelesen] : felder) {
            SCOPED_TRACE(element);
            const Variant vorher = feld.value();
            for (const char* falsch : {"2.5", "1.23", "12.5,3"}) {
                SCOPED_TRACE(falsch);
                driver.clearBoxes();
                driver.focus(feld);
                driver.editText(feld, QString::fromUtf8(falsch));
                driver.click(e->txtText);
                ASSERT_EQ(driver.boxCount(), 1);
                const QString meldung = driver.lastBox().prompt;
                EXPECT_TRUE(meldung.startsWith(TextHolen(e->name(), QString::fromUtf8(element), QString(), u"fehler1"_s)))
                    << meldung.toStdString();
                EXPECT_TRUE(meldung.endsWith(u"\n\n"_s + QString::fromUtf8(format))) << meldung.toStdString();
                EXPECT_TRUE(feld.value().sameAs(vorher));
            }
            for (const char* getippt : richtig) {
                SCOPED_TRACE(getippt);
                driver.clearBoxes();
                driver.focus(feld);
                driver.editText(feld, QString::fromUtf8(getippt));
                driver.click(e->txtText);
                EXPECT_DOUBLE_EQ(Nz(feld.value(), 0).toDouble(), gelesen) << meldungen().toStdString();
            }
        }
        driver.clearBoxes();
        driver.click(e->cmdAbbrechen);
        driver.clearBoxes();
        liste.Unload();
    }
}

} // namespace
} // namespace fq::test
