#include "DatenTestSupport.h"

#include "data/Massnahmenpruefung.h"

namespace fq::test {
namespace {

class MassnahmenpruefungTest : public DatenTest {
protected:
    // Cropping records (lnummer, field piece, part) and measure rows (number, year, cropping record, field, part).
    void daten(const QList<QList<Variant>>& anbau, const QList<QList<Variant>>& massnahmen)
    {
        betrieb({{QStringLiteral("Anbau"), {lang("Lnummer"), lang("Feldstück"), kurz("Teil")}, anbau},
                 {QStringLiteral("Maßnahmen"),
                  {lang("Nummer"), kurz("Jahr"), lang("Anbau"), lang("Feldstück"), kurz("Teil")},
                  massnahmen}});
    }
    static Variant k(int v) { return Variant::integer(std::int16_t(v)); }
};

TEST_F(MassnahmenpruefungTest, AgreeingMeasuresShowNothing)
{
    daten({{1, 10, k(0)}, {2, 11, k(1)}}, {{5, k(2014), 1, 10, k(0)}, {6, k(2015), 2, 11, k(1)}});
    MassnahmenZuordnungPruefen(app());
    EXPECT_EQ(driver.boxCount(), 0);
}

TEST_F(MassnahmenpruefungTest, DisagreeingRowsAreListedByMeasureNumber)
{
    daten({{1, 10, k(1)}, {2, 11, k(0)}, {3, 12, k(0)}},
          {{12, k(2014), 1, 10, k(0)},     // part differs
           {7, k(2013), 2, 99, k(0)},      // field differs
           {7, k(2013), 3, 98, k(0)},      // the same measure on another plot, also wrong
           {8, k(2016), 3, 12, k(0)}});    // agrees, only the year is other than the plan's
    MassnahmenZuordnungPruefen(app());
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt,
              "Folgende Maßnahmen sind im Anbauplan nicht ordnungsgemäß zugeordnet:\n\n"
              "Maßnahme: 7, Erntejahr: 2013\nMaßnahme: 7, Erntejahr: 2013\nMaßnahme: 12, Erntejahr: 2014\n"
              "\nEditieren Sie bitte diese Maßnahmen, klicken Sie auf irgendein Eingabefeld und speichern Sie die "
              "Maßnahmen erneut.");
    EXPECT_EQ(driver.lastBox().icon, MsgIcon::Information);
    EXPECT_EQ(driver.lastBox().title, InfoTitel);
}

TEST_F(MassnahmenpruefungTest, ADatabaseErrorPassesToTheCaller)
{
    betrieb();
    EXPECT_THROW(MassnahmenZuordnungPruefen(app()), RuntimeError);
    EXPECT_EQ(driver.boxCount(), 0);
}

} // namespace
} // namespace fq::test
