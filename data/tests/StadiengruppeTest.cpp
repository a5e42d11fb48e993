#include "DatenTestSupport.h"

#include "data/Stadiengruppe.h"

namespace fq::test {
namespace {

// Groups 1 (an active stage), 2 (only an inactive one) and 9, the general scale, with crops of each kind and the
// built-in "no crop" (60).
class StadiengruppeTest : public DatenTest {
protected:
    void anlegen(const Variant& allgemeineAktiv)
    {
        betrieb({{QStringLiteral("Entwicklungsstadiengruppen"),
                  {lang("Lnummer"), kurz("Nummer"), kurz("Aktiv")},
                  {{1, 1, 1}, {2, 2, 1}, {9, AllgemeineBbchGruppe, allgemeineAktiv}}},
                 {QStringLiteral("Entwicklungsstadien"),
                  {lang("Lnummer"), lang("Gruppe"), kurz("Nummer"), kurz("aktiv")},
                  {{1, 1, 21, 1}, {2, 2, 21, 0}, {3, 9, 65, 1}}},
                 {QStringLiteral("Kulturen"),
                  {lang("lnummer"), lang("ECGruppe"), kurz("Aktiv")},
                  {{10, 1, 1}, {20, 2, 1}, {30, Variant::null(), 1}, {40, 77, 1}, {60, 2, -1}}}});
    }

    DataSource quelle{QStringLiteral("datTemp")};
};

TEST_F(StadiengruppeTest, ACropOffersItsGroupOrWhereThatHasNoActiveStageTheGeneralScaleButNoCropNever)
{
    anlegen(Variant(-1));
    const struct {
        int kultur;
        Variant gruppe;
        bool allgemein;
    } faelle[] = {{10, Variant(1), false},  {20, Variant(9), true}, {30, Variant(9), true},
                  {40, Variant(9), true},   {50, Variant::null(), false}, {60, Variant(2), false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.kultur);
        const Stadienangebot a = StadienangebotLesen(quelle, Variant(f.kultur));
        EXPECT_EQ(a.gruppe.isNull(), f.gruppe.isNull());
        if (!f.gruppe.isNull())
            EXPECT_EQ(CLng(a.gruppe), CLng(f.gruppe));
        EXPECT_EQ(a.allgemein, f.allgemein);
        EXPECT_TRUE(AngeboteneStadiengruppe(quelle, Variant(f.kultur)).sameAs(a.gruppe)) << "one rule";
    }
}

// A farm whose general scale is not the built-in row offers a crop without stages its own group, which has none.
TEST_F(StadiengruppeTest, WithoutTheBuiltInGeneralScaleACropKeepsItsOwnGroup)
{
    anlegen(Variant(1));
    const Stadienangebot a = StadienangebotLesen(quelle, Variant(20));
    EXPECT_EQ(CLng(a.gruppe), 2);
    EXPECT_FALSE(a.allgemein);
}

} // namespace
} // namespace fq::test
