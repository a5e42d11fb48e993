// The offer of EPPO codes to an older farm's crops at its opening: listed with the reference crop's code, each
// ticked; taken for the ticked ones, declined without a code written; asked once either way, and never for a farm
// whose crops have their codes.

#include "data/EppoCodes.h"
#include "data/EppoVorschlag.h"
#include "masterdata/EppoVorschlaege.h"
#include "masterdata/tests/StammdatenTest.h"

namespace fq::test {
namespace {

class EppoVorschlaegeTest : public StammdatenTest {
protected:
    EppoVorschlaegeTest() : StammdatenTest(Vorlage::Stammdaten) { EppoVorschlagFenster() = EppoVorschlaege::Zeigen; }
    ~EppoVorschlaegeTest() override { EppoVorschlagFenster() = nullptr; }

    // A farm as an older program left it: its crops without a code and no offer answered. Beside the reference
    // crops it holds one named in English, one of the user's own name, one whose code the user set, and an
    // inactive reference crop.
    void aelterenBetriebMachen()
    {
        if (anzahl(QStringLiteral("Select * from Kulturen where nummer >= 40")) == 0) {
            kultur(40, QStringLiteral("Winter wheat"));
            kultur(41, QStringLiteral("Hausmischung"));
            kultur(42, QStringLiteral("Hafer"), Variant(QStringLiteral("AVESA")));
        }
        setzen(QStringLiteral("Select EPPOAngeboten from System"), Variant::null());
        setzen(QStringLiteral("Select EPPOCode from Kulturen where nummer < 40"), Variant::null());
        setzen(QStringLiteral("Select Aktiv from Kulturen where nummer = 7"), Variant(0));
    }
    // Gives the one field of the query's rows the value.
    void setzen(const QString& sql, const Variant& wert)
    {
        for (auto rs = db.openRecordset(sql); !rs->IsEOF(); rs->MoveNext()) {
            rs->Edit();
            rs->Fields(0).setValue(wert);
            rs->Update();
        }
    }
    void kultur(int nummer, const QString& name, const Variant& code = Variant::null())
    {
        anfuegen(QStringLiteral("Kulturen"), {{QStringLiteral("Aktiv"), 1}, {QStringLiteral("nummer"), nummer},
                                              {QStringLiteral("bezeichnung"), name}, {QStringLiteral("EPPOCode"), code}});
    }
    Variant code(int nummer) { return wert(QStringLiteral("Select EPPOCode from Kulturen where nummer = ?"), QStringLiteral("EPPOCode"), {nummer}); }
    Variant merk() { return wert(QStringLiteral("Select EPPOAngeboten from System"), QStringLiteral("EPPOAngeboten")); }

    // Runs the opening's offer with `antwort` as the user's part in the window, when it shows; whether it showed.
    bool anbieten(const std::function<void(EppoVorschlaege&)>& antwort)
    {
        bool gezeigt = false;
        driver.onModal(QStringLiteral("EppoVorschlaege"), [&](Form& f) {
            gezeigt = true;
            antwort(static_cast<EppoVorschlaege&>(f));
        });
        EppoCodesAnbieten(app());
        return gezeigt;
    }
    QStringList eintraege(const EppoVorschlaege& f)
    {
        QStringList alle;
        for (int i = 0; i < f.lstKulturen.listCount(); ++i)
            alle << f.lstKulturen.list(i) + (f.lstKulturen.selected(i) ? QStringLiteral(" [x]") : QStringLiteral(" [ ]"));
        return alle;
    }
};

TEST_F(EppoVorschlaegeTest, AnOlderFarmsCropsAreListedWithTheReferenceCodeEachTicked)
{
    aelterenBetriebMachen();
    QStringList gezeigt;
    ASSERT_TRUE(anbieten([&](EppoVorschlaege& f) {
        gezeigt = eintraege(f);
        driver.click(f.cmdNichtUebernehmen);
    }));
    const EppoEintrag* weizen = EppoEintragVon(QStringLiteral("TRZAW"));
    ASSERT_NE(weizen, nullptr);
    // The 18 reference crops with a code, the inactive one too; the English name is the reference crop's; the
    // user's own name and the crop that has its code are not offered.
    ASSERT_EQ(gezeigt.size(), 19) << gezeigt.join(u'\n').toStdString();
    EXPECT_EQ(gezeigt.first(), QStringLiteral("Winterweizen: TRZAW  %1 [x]").arg(weizen->name(1)));
    EXPECT_EQ(gezeigt.last(), QStringLiteral("Winter wheat: TRZAW  %1 [x]").arg(weizen->name(1)));
    EXPECT_TRUE(gezeigt.filter(QStringLiteral("Hausmischung")).isEmpty());
    EXPECT_EQ(gezeigt.filter(QStringLiteral("Hafer")).size(), 1);
    EXPECT_EQ(gezeigt.filter(QStringLiteral("ZEAMX")).size(), 2) << "Körnermais and Silomais";
}

TEST_F(EppoVorschlaegeTest, ConfirmingWritesTheTickedCodesAndAsksNoMore)
{
    aelterenBetriebMachen();
    ASSERT_TRUE(anbieten([&](EppoVorschlaege& f) {
        ASSERT_TRUE(f.lstKulturen.list(1).startsWith(QStringLiteral("Winterdurum:")));
        driver.toggleListEntry(f.lstKulturen, 1);
        EXPECT_FALSE(f.lstKulturen.selected(1));
        driver.click(f.cmdUebernehmen);
    }));
    EXPECT_EQ(driver.boxCount(), 0);
    EXPECT_EQ(code(1).toString(), QStringLiteral("TRZAW"));
    EXPECT_TRUE(code(2).isNull()) << "taken out";
    EXPECT_EQ(code(7).toString(), QStringLiteral("AVESA"));
    EXPECT_EQ(code(9).toString(), QStringLiteral("ZEAMX"));
    EXPECT_EQ(code(40).toString(), QStringLiteral("TRZAW"));
    EXPECT_TRUE(code(41).isNull());
    EXPECT_EQ(merk().toLong(), -1);
    EXPECT_FALSE(anbieten([](EppoVorschlaege&) {})) << "asked once";
}

// Declined by its button, by Esc or by the title bar's close: nothing is written but the answer, and the farm is
// not asked again.
TEST_F(EppoVorschlaegeTest, DecliningWritesNoCodeAndAsksNoMore)
{
    const std::pair<const char*, std::function<void(EppoVorschlaege&)>> wege[] = {
        {"button", [this](EppoVorschlaege& f) { driver.click(f.cmdNichtUebernehmen); }},
        {"Esc", [this](EppoVorschlaege&) { driver.pressKey(27); }},
        {"close", [this](EppoVorschlaege& f) { driver.closeWindow(f); }},
    };
    for (const auto& [weg, antwort] : wege) {
        SCOPED_TRACE(weg);
        aelterenBetriebMachen();
        ASSERT_TRUE(anbieten(antwort));
        EXPECT_FALSE(app().loadedForm<EppoVorschlaege>());
        EXPECT_EQ(anzahl(QStringLiteral("Select * from Kulturen where EPPOCode is not null and nummer <> 42")), 0);
        EXPECT_EQ(merk().toLong(), -1);
        EXPECT_FALSE(anbieten([](EppoVorschlaege&) {}));
    }
}

// A farm whose crops carry their codes and a farm made from the set with a code taken out
// are asked nothing.
TEST_F(EppoVorschlaegeTest, AFarmWithItsCodesOrMadeWithThemIsAskedNothing)
{
    setzen(QStringLiteral("Select EPPOAngeboten from System"), Variant::null());
    EXPECT_FALSE(anbieten([](EppoVorschlaege&) {})) << "every reference crop has its code";
    EXPECT_TRUE(merk().isNull()) << "nothing written at the opening";

    setzen(QStringLiteral("Select EPPOAngeboten from System"), Variant::integer(-1));
    setzen(QStringLiteral("Select EPPOCode from Kulturen where nummer = 1"), Variant(QStringLiteral(" ")));
    EXPECT_FALSE(anbieten([](EppoVorschlaege&) {})) << "made from the set";
    EXPECT_EQ(driver.boxCount(), 0);
}

} // namespace
} // namespace fq::test
