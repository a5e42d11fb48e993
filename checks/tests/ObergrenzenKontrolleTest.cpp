// The crop's maximum of annual-effective N from 2023 by NAPV Anlage 3 Tabelle 1: the crop's row at its yield level,
// the column of the areas of Anlage 5, a crop without a row named with its own maximum, and before 2023 the crop's
// own maxima.

#include "checks/tests/KontrolleTest.h"

#include <gtest/gtest.h>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

class Obergrenzen : public KontrolleTest {
protected:
    Obergrenzen() { schalten({"Kontrolle3"}); }
};

TEST_F(Obergrenzen, TheCropsMaximumIsItsRowOfTheTable)
{
    const Variant nac = anfuegen(u"Dünger"_s, {{u"bezeichnung"_s, u"NAC 27"_s}, {u"Art"_s, 0}, {u"wdart"_s, 12},
                                               {u"einheit"_s, kg}, {u"Duengeklasse"_s, u"mineralisch"_s}});
    struct Fall {
        const char* was;
        int jahr;
        const char* gebiet;   // the farm's area, "" none
        Variant zeile;        // the crop's row
        int stufe;
        double erlaubt;       // kg annual-effective N/ha
        const char* genannt;  // the note that names the crop for lacking its row or the row's value, "" none
    };
    const char* ohneZeile = "Die Kultur Qualitätsweizen hat für ihre Ertragslage keine Zeile der N-Obergrenzen";
    const char* ohneWert = "Die Zeile der N-Obergrenzen der Kultur Qualitätsweizen (NAPV Anlage 3 Tabelle 1) hat in der "
                           "Ertragslage „hoch2“ keinen Wert: es gilt ihr eigener Höchstwert.";
    const Fall faelle[] = {
        // Quality wheat, the table's one row read in the official text: up to 4 t/ha 105 kg, 4 to 5.5 t/ha 145 kg.
        {"low", 2025, "", Variant(u"weizen_rp_ab14"_s), 1, 105, ""},
        {"medium", 2025, "", Variant(u"weizen_rp_ab14"_s), 2, 145, ""},
        {"high 3", 2023, "", Variant(u"weizen_rp_ab14"_s), 5, 195, ""},
        {"medium in an area of Anlage 5", 2025, "Anlage5", Variant(u"weizen_rp_ab14"_s), 2, 130, ""},
        {"no row: its own", 2025, "", Variant::null(), 3, 170, ohneZeile},
        {"no value at its level: its own, and the level named", 2025, "", Variant(u"futterruebe"_s), 4, 190, ohneWert},
        {"before 2023: its own", 2022, "", Variant(u"weizen_rp_ab14"_s), 2, 140, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        loeschen(u"Select * from Maßnahmen"_s);
        loeschen(u"Select * from Anbau"_s);
        aendern(u"Select * from Allgemein"_s, {{u"NAPVGebiet"_s, QString::fromUtf8(f.gebiet)}});
        const Variant weizen = kultur(u"Qualitätsweizen"_s, {{u"Duengeklasse"_s, u"Acker"_s}, {u"NCC2"_s, 140},
                                                            {u"NCC3"_s, 170}, {u"NCC4"_s, 190}, {u"Obergrenzenzeile"_s, f.zeile}});
        const Variant satz = anbau(f.jahr, weizen, {{u"Ertragserwartung"_s, f.stufe}});
        zeile(massnahme(satz, QString::number(f.jahr) + u"0401"_s), nac, 5 * 300, 20);
        const Stickstoffbefund b = pruefen(satz);
        EXPECT_DOUBLE_EQ(betrag(b.werte.erlaubtJahreswirksamCC), f.erlaubt);
        for (const char* hinweis : {ohneZeile, ohneWert})
            EXPECT_EQ(b.befund.contains(QString::fromUtf8(hinweis)), hinweis == f.genannt) << b.befund.toStdString();
        EXPECT_TRUE(b.befund.contains(u"in der Kultur Qualitätsweizen: "_s)) << b.befund.toStdString();
    }
}

} // namespace
} // namespace fq::test
