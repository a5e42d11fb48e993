// What the one walk does differently for each field sheet: which cropping records its live run checks against
// the nitrogen limits, and whether a record that fails while its header is filled ends the run.

#include "reports/fieldsheet/tests/SchlagblattTest.h"

#include "platform/db/Connection.h"
#include "reports/fieldsheet/Planungsblatt.h"
#include "reports/fieldsheet/Programmschlagblatt.h"

#include <memory>

namespace fq::test {
namespace {

enum class Blatt { Allgemein, UBAG, IP, GW2010, CC, Planung };

// A report form carrying one of the sheets, as each window owns its own.
template <Blatt B>
class Blatthost : public Form, public Berichtsformular {
public:
    explicit Blatthost(Application& app) : Form(app, QStringLiteral("Blatthost%1").arg(int(B)))
    {
        const auto melden = [this] { this->app().MsgBox(QStringLiteral("keine Daten")); };
        const auto programm = [&](const Programmart& art) {
            auto b = std::make_shared<Programmschlagblatt>(*this, art, melden);
            lauf = [b](const QString& m, const Schlagblattauswahl& w, std::int16_t& k) { b->DatenAufbereiten(m, w, k); };
        };
        switch (B) {
        case Blatt::Allgemein: {
            auto b = std::make_shared<Schlagblatt>(*this, melden);
            lauf = [b](const QString& m, const Schlagblattauswahl& w, std::int16_t& k) { b->DatenAufbereiten(m, w, k); };
            break;
        }
        case Blatt::UBAG: programm(programmarten::UBAG()); break;
        case Blatt::IP: programm(programmarten::IP()); break;
        case Blatt::GW2010: programm(programmarten::GW2010Bilanz()); break;
        case Blatt::CC: programm(programmarten::CCSchlagblatt()); break;
        case Blatt::Planung: {
            auto b = std::make_shared<Planungsblatt>(*this, melden);
            lauf = [b](const QString& m, const Schlagblattauswahl& w, std::int16_t& k) { b->DatenAufbereiten(m, w, k); };
            break;
        }
        }
    }
    std::function<void(const QString&, const Schlagblattauswahl&, std::int16_t&)> lauf;
    void DatenAufbereiten(const QString&) override {}
};

class BlattlaufTest : public SchlagblattTest {
protected:
    // Field 5 with its part 1 chosen, every other part left out; field 6; the first half of 2015.
    static Schlagblattauswahl auswahl()
    {
        Schlagblattauswahl w;
        w.anbau = {QStringLiteral("Variante = 0 and Jahr = ?"), {Variant(std::int16_t(2015))}};
        w.schlagGewaehlt = [](std::int32_t feldstueck, std::int16_t teil) { return teil <= 0 || (feldstueck == 5 && teil == 1); };
        w.datumVon = QStringLiteral("20150101");
        w.datumBis = QStringLiteral("20150630");
        return w;
    }
    // Runs the sheet in `modus`; its value of `keineDaten`.
    template <Blatt B>
    std::int16_t laufen(const QString& modus, const Schlagblattauswahl& w)
    {
        std::int16_t keineDaten = 0;
        app().form<Blatthost<B>>().lauf(modus, w, keineDaten);
        return keineDaten;
    }
    struct Fall {
        const char* name;
        std::int16_t (BlattlaufTest::*laufen)(const QString&, const Schlagblattauswahl&);
        int wert;
    };
    static Fall fall(const char* name, std::int16_t (BlattlaufTest::*f)(const QString&, const Schlagblattauswahl&), int wert)
    {
        return {name, f, wert};
    }
};

TEST_F(BlattlaufTest, TheLiveRunChecksThePrintedRecordsWithMeasuresOrEveryRecordOnTheGeneralSheet)
{
    // Each record spreads more nitrogen than it is allowed, so a check of it shows one box: part 1 of field 5
    // (printed, its measure in the period), part 2 (left out) and field 6 (printed, its measure after the period).
    const Variant weizen = stickstoffpruefungEinschalten();
    ueberduengt(weizen, 2015, 5, 1, QStringLiteral("20150401"));
    ueberduengt(weizen, 2015, 5, 2, QStringLiteral("20150401"));
    ueberduengt(weizen, 2015, 6, 0, QStringLiteral("20150901"));
    const std::vector<Fall> faelle{
        fall("general field sheet", &BlattlaufTest::laufen<Blatt::Allgemein>, 3),
        fall("UBAG", &BlattlaufTest::laufen<Blatt::UBAG>, 1),
        fall("IP", &BlattlaufTest::laufen<Blatt::IP>, 0),
        fall("GW 2010", &BlattlaufTest::laufen<Blatt::GW2010>, 1),
        fall("CC", &BlattlaufTest::laufen<Blatt::CC>, 1),
        fall("N-planning", &BlattlaufTest::laufen<Blatt::Planung>, 1),
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        driver.clearBoxes();
        EXPECT_EQ((this->*f.laufen)(QStringLiteral("TestUebergabe"), auswahl()), 0);
        EXPECT_EQ(driver.boxCount(), 0) << "the sample pass checks nothing";
        EXPECT_EQ((this->*f.laufen)(QStringLiteral("Live"), auswahl()), 0);
        EXPECT_EQ(driver.boxCount(), f.wert);
        for (const auto& box : driver.boxes())
            EXPECT_TRUE(box.prompt.startsWith(QStringLiteral("ACHTUNG Stickstoffgrenze/Verbotszeitraum überschritten:")))
                << box.prompt.toStdString();
    }
}

TEST_F(BlattlaufTest, AFailingHeaderEndsTheProgrammeSheetsRunsAndTheGeneralSheetGoesOn)
{
    // Both fields had a crop the year before; with the crop table gone, the header's crop lookup and pre-crop
    // text fail for every record.
    for (int feldstueck : {5, 6}) {
        anbau(2014, feldstueck, 0, 1);
        massnahme(anbau(2015, feldstueck, 0, 1), QStringLiteral("20150401"), 1);
    }
    db.connection()->exec(QStringLiteral("ALTER TABLE Kulturen RENAME TO KulturenWeg"));
    Schlagblattauswahl w = auswahl();
    w.stickstoffPruefen = false;
    // The boxes a live run shows: one failure and the end, or a failure per record and then nothing to print.
    const std::vector<Fall> faelle{
        fall("general field sheet", &BlattlaufTest::laufen<Blatt::Allgemein>, 3),
        fall("UBAG", &BlattlaufTest::laufen<Blatt::UBAG>, 1),
        fall("IP", &BlattlaufTest::laufen<Blatt::IP>, 1),
        fall("GW 2010", &BlattlaufTest::laufen<Blatt::GW2010>, 1),
        fall("CC", &BlattlaufTest::laufen<Blatt::CC>, 1),
        fall("N-planning", &BlattlaufTest::laufen<Blatt::Planung>, 1),
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        for (const char* modus : {"TestUebergabe", "Live"}) {
            SCOPED_TRACE(modus);
            driver.clearBoxes();
            engine().reset();
            EXPECT_EQ((this->*f.laufen)(QString::fromUtf8(modus), w), 1) << "nothing is printed";
            EXPECT_TRUE(engine().fields().isEmpty()) << "nothing handed over";
            ASSERT_GE(driver.boxCount(), 1);
            EXPECT_TRUE(driver.boxes()[0].prompt.contains(QStringLiteral("ist folgender Fehler aufgetreten")))
                << driver.boxes()[0].prompt.toStdString();
            if (QLatin1String(modus) == QLatin1String("Live"))
                EXPECT_EQ(driver.boxCount(), f.wert);
        }
    }
}

} // namespace
} // namespace fq::test
