// The margin buffer: the designer's sample line and the empty line, a group's start and growth, and blocks that
// hold what their group needs.

#include "reports/margin/tests/DeckungsbeitragTest.h"

#include "platform/runtime/RuntimeError.h"

namespace fq::test {
namespace {

// Checks how the margin buffer sets up, resets and grows its lines. The first test works on a
// buffer of its own and reaches lines by block and line number. The other two use the fixture's
// buffer, start a group with neueGruppe, fill it and then start the next group to see what is
// cleared and what survives. Block 0 and the head outlive a group, while the lines of blocks 1 and
// up, the group tables and the area start again.
class Deckungsbeitragspuffer : public DeckungsbeitragTest {};

TEST_F(Deckungsbeitragspuffer, LineZeroOfBlockZeroIsTheSampleAndEveryOtherLineStartsEmpty)
{
    // The qualification is needed: inside the test the plain name means the fixture class above,
    // not the buffer.
    fq::Deckungsbeitragspuffer p;
    const DBZeile& muster = p.DBZeilen(0, 0);
    EXPECT_EQ(muster.FelderAusblenden, 0);
    EXPECT_EQ(muster.Bezeichnung1, QStringLiteral("Produktions-Rohertrag"));
    EXPECT_EQ(muster.Bezeichnung2, QStringLiteral("Erntegut"));
    EXPECT_EQ(muster.Bezeichnung3, QStringLiteral("Mahlweizen"));
    EXPECT_EQ(muster.Bezeichnung4, QStringLiteral("leer"));
    EXPECT_EQ(muster.Bezeichnung5, QStringLiteral("leer"));
    for (const QString& s : {muster.StatusAusgabeDatenblock1, muster.StatusAusgabeDatenblock2, muster.StatusAusgabeDatenblock3,
                             muster.StatusAusgabeDatenblock4, muster.StatusAusgabeDatenblock5})
        EXPECT_EQ(s, QStringLiteral("Anfang"));
    EXPECT_EQ(muster.AnzahlBelege, 1);
    EXPECT_EQ(muster.MassnahmenArt, -1);
    EXPECT_EQ(muster.Einheit, QStringLiteral("ha"));
    for (Currency c : {muster.PreisProEinheit, muster.MengeEinheitProHa, muster.MengeEinheitProSchlag, muster.BetragProHa,
                       muster.BetragProSchlag, muster.Flaeche, muster.TM, muster.BetragProAKH, muster.BetragProKgErntegut,
                       muster.KostenProHaInKgErntegut, muster.KostenProKgTM, muster.KostenProMjMe, muster.KostenProMjNel})
        EXPECT_DOUBLE_EQ(c.toDouble(), 10);

    for (const auto& [block, zeile] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{21, 3}}) {
        // Spoils the sample so that the reset after the loop has something to restore.
        p.DBZeilen(0, 0).Bezeichnung1 = QStringLiteral("x");
        p.NeuesObject(block, zeile);
        const DBZeile& z = p.DBZeilen(block, zeile);
        EXPECT_EQ(z.Bezeichnung1, QString()) << block << zeile;
        EXPECT_EQ(z.StatusAusgabeDatenblock1, QString());
        EXPECT_EQ(z.AnzahlBelege, 0);
        // An empty line has -1 here, like the sample; a reset that zeroes the whole line would
        // break this.
        EXPECT_EQ(z.MassnahmenArt, -1);
        EXPECT_EQ(z.Einheit, QString());
        EXPECT_EQ(z.BetragProSchlag.scaled, 0);
    }
    p.NeuesObject(0, 0);
    EXPECT_EQ(p.DBZeilen(0, 0).Bezeichnung1, QStringLiteral("Produktions-Rohertrag"));

    for (const auto& [block, zeile] : {std::pair{-1, 0}, std::pair{22, 0}, std::pair{1, -1}})
        EXPECT_THROW(p.NeuesObject(block, zeile), RuntimeError) << block << zeile;
    EXPECT_THROW(p.DBZeilen(21, 4), RuntimeError);
}

TEST_F(Deckungsbeitragspuffer, AGroupStartsEmptyAndItsAreaGrowsByEachCroppingRecord)
{
    neueGruppe(1.5);
    for (int i = 0; i < 60; ++i)
        puffer().zeileAnfuegen(dbblock::Erntegut).Bezeichnung3 = QStringLiteral("alt");
    puffer().zeileAnfuegen(dbblock::SonstigeFixe);
    puffer().DBGruppenwerte1[1] = 5;
    puffer().DBGruppenwerte2[35] = 7;
    puffer().DBKopf.KulturBezeichnung = QStringLiteral("Weizen");
    puffer().DBZeilen(0, 1).Bezeichnung1 = QStringLiteral("Gesamt");
    EXPECT_DOUBLE_EQ(puffer().Flaeche, 1.5);

    neueGruppe(1.5);
    // Starts at 1 because block 0 is kept across groups, as the "Gesamt" line below shows.
    for (int b = 1; b < dbblock::Anzahl; ++b)
        EXPECT_EQ(anzahl(b), 0) << b;
    for (int c = 1; c < dbspalte::Anzahl; ++c) {
        EXPECT_EQ(g1(c), 0) << c;
        EXPECT_EQ(g2(c), 0) << c;
    }
    // No line of the previous group is left to leak into this one.
    EXPECT_THROW(puffer().DBZeilen(dbblock::Erntegut, 60), RuntimeError);
    EXPECT_EQ(puffer().zeileAnfuegen(dbblock::Erntegut).Bezeichnung3, QString());
    EXPECT_EQ(puffer().DBKopf.KulturBezeichnung, QStringLiteral("Weizen"));
    EXPECT_EQ(puffer().DBZeilen(0, 1).Bezeichnung1, QStringLiteral("Gesamt"));

    // Three cropping records of 1.5, 2 and 0.25 ha, and one without an area.
    for (double ha : {2.0, 0.25, -1.0}) {
        // A negative number stands for a null area. The sum is 1.5 from the group's start, plus 2
        // and 0.25, and nothing for the null: 3.75.
        const Variant a = anfuegen(QStringLiteral("Anbau"), {{"teilfläche", ha < 0 ? Variant::null() : cur(ha)}});
        auto rs = db.openRecordset(QStringLiteral("Select * from Anbau where Lnummer = ?"), {a});
        puffer().Variablen2(*rs);
    }
    EXPECT_DOUBLE_EQ(puffer().Flaeche, 3.75);
}

TEST_F(Deckungsbeitragspuffer, AGroupWithoutAreaCountsZeroAndIsResetWhole)
{
    neueGruppe(2);
    puffer().zeileAnfuegen(dbblock::Saatgut);
    puffer().DBGruppenwerte1[5] = 10;
    // With -1 the area becomes 0 and does not keep the 2 ha of the group before; lines and sums
    // are cleared all the same.
    neueGruppe(-1);
    EXPECT_EQ(puffer().Flaeche, 0);
    EXPECT_EQ(anzahl(dbblock::Saatgut), 0);
    EXPECT_EQ(g1(5), 0);
}

} // namespace
} // namespace fq::test
