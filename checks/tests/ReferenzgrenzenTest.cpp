// The nitrogen checks on the reference rows of the master-data set: a crop's limit of its yield class, the
// fertilisers' nitrogen through their unit and year effect, as a farm starting from the set meets them.

#include "KontrolleTest.h"

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

class Referenzgrenzen : public KontrolleTest {
protected:
    Referenzgrenzen() : KontrolleTest(Vorlage::Stammdaten) { schalten({"Kontrolle3"}); }

    Variant zeileVon(const QString& tabelle, int nummer, const QString& feld)
    {
        auto rs = db.openRecordset(u"Select * from [%1] where nummer = ?"_s.arg(tabelle), {Variant(nummer)});
        rs->MoveFirst();
        return rs->Fields(feld).Value();
    }
    // A fertiliser line of `menge` units per hectare, with the nitrogen, unit and factors the measure editor takes
    // over from the fertiliser.
    void geduengt(const Variant& massnahme, int duengerNummer, double menge)
    {
        auto d = db.openRecordset(u"Select * from Dünger where nummer = ?"_s, {Variant(duengerNummer)});
        d->MoveFirst();
        zeile(massnahme, d->Fields(u"Lnummer"_s).Value(), menge, d->Fields(u"N"_s).Value().toDouble(),
              {{u"einheit"_s, d->Fields(u"einheit"_s).Value()},
               {u"FaktorAÖPUL2007"_s, d->Fields(u"FaktorAÖPUL2007"_s).Value()},
               {u"FaktorCC"_s, d->Fields(u"FaktorCC"_s).Value()},
               {u"FaktorJÖPUL2007"_s, d->Fields(u"FaktorJÖPUL2007"_s).Value()}});
    }
};

// Winter wheat (crop 1) of the middle yield class may have 140 kg of nitrogen effective in the year; calcium
// ammonium nitrate (fertiliser 1) carries 27 % N and counts whole; of cattle slurry's (fertiliser 11) 3.5 kg N per m³
// 87 % reach the field and half of that counts in the year.
TEST_F(Referenzgrenzen, TheCropLimitOfItsYieldClassAgainstMineralAndFarmManure)
{
    const Variant weizen = zeileVon(u"Kulturen"_s, 1, u"Lnummer"_s);
    ASSERT_EQ(zeileVon(u"Kulturen"_s, 1, u"bezeichnung"_s).toString(), u"Winterweizen"_s);
    struct Fall {
        double kas, guelle;   // per hectare: kilograms of the mineral fertiliser, m³ of slurry
        double ausgebracht;
        bool befund;
    };
    const Fall faelle[] = {
        {500, 0, 135, false},    // within the limit
        {600, 0, 162, true},     // the limit exceeded
        {0, 25, 38.0625, false}, // 87.5 kg N of slurry
        {400, 25, 146.0625, true}, // together above the limit
    };
    int jahr = 2016;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.ausgebracht);
        const Variant satz = anbau(jahr, weizen, {{u"Ertragserwartung"_s, 2}, {u"Stickstoffmenge"_s, 999},
                                                  {u"Stickstoffmenge2"_s, 999}, {u"Stickstoffmenge3"_s, 999}});
        const Variant m = massnahme(satz, QString::number(jahr) + u"0401"_s);
        if (f.kas > 0)
            geduengt(m, 1, f.kas);
        if (f.guelle > 0)
            geduengt(m, 11, f.guelle);
        const Stickstoffbefund b = pruefen(satz);
        ASSERT_TRUE(b.geprueft);
        EXPECT_DOUBLE_EQ(betrag(b.werte.erlaubtJahreswirksamCC), 140);
        EXPECT_DOUBLE_EQ(betrag(b.werte.ausgebrachtJahreswirksamCC), f.ausgebracht);
        EXPECT_EQ(!b.befund.isEmpty(), f.befund) << b.befund.toStdString();
        ++jahr;
    }
}

} // namespace
} // namespace fq::test
