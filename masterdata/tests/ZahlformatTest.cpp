// A number typed into a master-data window's number field is read in the program's one number format in every
// language: a thousands point only between groups of three ("1.234,5" and "1234,5" are 1234,5), and a text whose
// separators stand where no number of that format has them ("2.5", which the conversion reads as 25) is refused
// with the field's message and the format, the stored value kept. A currency and a percentage field, in German and
// English.

#include "masterdata/frmMaschinen.h"
#include "masterdata/tests/StammdatenTest.h"
#include "platform/runtime/Conversions.h"

namespace fq::test {
namespace {

struct Sprachfall {
    std::int16_t sprache;
    const char* format;   // the line that follows the field's message
};

void PrintTo(const Sprachfall& fall, std::ostream* aus) { *aus << "Sprache " << fall.sprache; }

const Sprachfall Sprachen[] = {
    {1, "Zahlen werden mit Dezimalkomma geschrieben, Tausender mit einem Punkt abgesetzt, z. B. 2,5 oder 1.234,5."},
    {2, "Numbers are written with a decimal comma, thousands set off by a point, e.g. 2,5 or 1.234,5."},
};

class ZahlformatTest : public StammdatenTest, public ::testing::WithParamInterface<Sprachfall> {
protected:
    ZahlformatTest() : StammdatenTest(Vorlage::Demobetrieb) { Sprache = GetParam().sprache; }
};

TEST_P(ZahlformatTest, EinFalschGesetztesTrennzeichenWirdAbgewiesenNieVerlesen)
{
    struct Fall {
        const char* feld;
        const char* spalte;
        const char* getippt;
        std::optional<double> gelesen;   // nullopt: refused
        bool formatGenannt;              // the refusal names the format (else only the range is wrong)
    };
    const Fall faelle[] = {
        // currency, 0 to 9.999.999,99
        {"txtKaufpreis", "Kaufpreis", "1.234,5", 1234.5, false},
        {"txtKaufpreis", "Kaufpreis", "1234,5", 1234.5, false},
        {"txtKaufpreis", "Kaufpreis", "12.345.678", std::nullopt, false},
        {"txtKaufpreis", "Kaufpreis", "2.5", std::nullopt, true},
        {"txtKaufpreis", "Kaufpreis", "1.23", std::nullopt, true},
        {"txtKaufpreis", "Kaufpreis", "12.5,3", std::nullopt, true},
        // percentage, 0 to 100
        {"txtEigentumsanteil", "Eigentumsanteil", "25", 25, false},
        {"txtEigentumsanteil", "Eigentumsanteil", "1.234,5", std::nullopt, false},
        {"txtEigentumsanteil", "Eigentumsanteil", "2.5", std::nullopt, true},
        {"txtEigentumsanteil", "Eigentumsanteil", "5.0", std::nullopt, true},
    };
    auto& f = oeffnen<frmMaschinen>(QStringLiteral("Maschinen"));
    // Left for another field of the page.
    Control& weiter = *f.control(QStringLiteral("txtNDJ"));
    const auto meldungen = [&] {
        QStringList texte;
        for (const TestDriver::ShownBox& box : driver.boxes())
            texte << box.prompt;
        return texte.join(QStringLiteral(" / "));
    };
    ASSERT_GE(f.grdListe.rowCount(), 2);
    driver.chooseGridCell(f.grdListe, 0, 1);
    const int nummer = CLng(f.txtNummer.value());
    // The list leaves the row and comes back: the row is saved.
    const auto speichern = [&] {
        driver.chooseGridCell(f.grdListe, 1, 1);
        driver.chooseGridCell(f.grdListe, 0, 1);
    };
    const auto gespeichert = [&](const char* spalte) {
        return wert(QStringLiteral("Select * from Maschinen where nummer = ?"), QString::fromUtf8(spalte), {nummer});
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(std::string(fall.feld) + " \"" + fall.getippt + "\"");
        auto* feld = dynamic_cast<NumberBox*>(f.control(QString::fromUtf8(fall.feld)));
        ASSERT_NE(feld, nullptr);
        driver.chooseTab(f.tabSeiten, 1);
        // A value the field holds before, stored.
        driver.focus(*feld);
        driver.editText(*feld, QStringLiteral("7"));
        driver.focus(weiter);
        speichern();
        ASSERT_EQ(driver.boxCount(), 0) << meldungen().toStdString();
        ASSERT_DOUBLE_EQ(gespeichert(fall.spalte).toDouble(), 7);

        driver.chooseTab(f.tabSeiten, 1);
        driver.focus(*feld);
        driver.editText(*feld, QString::fromUtf8(fall.getippt));
        driver.focus(weiter);
        if (fall.gelesen) {
            EXPECT_EQ(driver.boxCount(), 0) << meldungen().toStdString();
            EXPECT_DOUBLE_EQ(feld->value().toDouble(), *fall.gelesen);
            speichern();
            EXPECT_DOUBLE_EQ(gespeichert(fall.spalte).toDouble(), *fall.gelesen);
        } else {
            ASSERT_EQ(driver.boxCount(), 1);
            QString erwartet = feldmeldung(QStringLiteral("frmMaschinen"), QString::fromUtf8(fall.feld));
            if (fall.formatGenannt)
                erwartet += QStringLiteral("\n\n") + QString::fromUtf8(GetParam().format);
            EXPECT_EQ(driver.lastBox().prompt, erwartet);
            EXPECT_EQ(driver.focused(), feld);
            EXPECT_DOUBLE_EQ(feld->value().toDouble(), 7);
            driver.focus(weiter);
            speichern();
            EXPECT_DOUBLE_EQ(gespeichert(fall.spalte).toDouble(), 7);
        }
        driver.clearBoxes();
    }
}

// The range messages write their numbers as the fields take them.
TEST_P(ZahlformatTest, DieMeldungSchreibtIhreZahlenWieDasFeldSieNimmt)
{
    EXPECT_TRUE(texte(QStringLiteral("frmMaschinen"), QStringLiteral("txtKaufpreis"), QString(), QStringLiteral("fehler1"))
                    .contains(QStringLiteral("9.999.999,99")));
    EXPECT_TRUE(texte(QStringLiteral("frmMaschinen"), QStringLiteral("txtBreite"), QString(), QStringLiteral("fehler1"))
                    .contains(QStringLiteral("999,99")));
}

INSTANTIATE_TEST_SUITE_P(Sprachen, ZahlformatTest, ::testing::ValuesIn(Sprachen),
                         [](const ::testing::TestParamInfo<Sprachfall>& info) {
                             return info.param.sprache == 1 ? std::string("Deutsch") : std::string("Englisch");
                         });

} // namespace
} // namespace fq::test
