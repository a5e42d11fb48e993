#include "KontrolleTest.h"


namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

const QString LF = u"\n"_s;
const QString Srl = u"Sonderrichtlinie ÖPUL 2023, GZ 2022-0.592.691, Maßnahme Begrünung von Ackerflächen – Zwischenfruchtanbau"_s;
const QString Srl2025 = Srl + u", Fassung ab Antragsjahr 2025"_s;

// The catch-crop variant chosen on the record against the rules of its application year: sowing, breaking up,
// mineral nitrogen and plant protection, each finding with the rule's dates and source.
class Begruenung : public KontrolleTest {
protected:
    Begruenung() { schalten({"Kontrolle3"}); }

    Variant art(int gruppe) { return wert(u"Select Lnummer from Maßnahmenarten where Gruppe = "_s + QString::number(gruppe)); }

    Variant senf = kultur(u"Senf"_s, {{u"Duengeklasse"_s, u"Zwischenfrucht"_s}});
    Variant nac = anfuegen(u"Dünger"_s, {{u"bezeichnung"_s, u"NAC 27"_s}, {u"Art"_s, 0}, {u"wdart"_s, 12},
                                          {u"einheit"_s, kg}, {u"N"_s, 27}});
    Variant guelle = anfuegen(u"Dünger"_s, {{u"bezeichnung"_s, u"Rindergülle"_s}, {u"Art"_s, 1}, {u"wdart"_s, 5},
                                             {u"einheit"_s, kg}, {u"N"_s, 3}});
};

TEST_F(Begruenung, EachVariantByTheRulesOfItsYear)
{
    struct Fall {
        const char* was;
        int jahr;
        int variante;
        const char* anlage;    // the sowing, "" none
        const char* umbruch;   // the breaking up, "" none
        const char* mittel;    // 'n' mineral N, 'g' slurry, 'p' plant protection, on the day after the letter
        QString befund;        // the lines under the heading; "" none
    };
    const Fall faelle[] = {
        {"variant 3 broken up before 15 November", 2025, 3, "20250815", "20251101", "",
         u"Umgebrochen am 01.11.2025, frühestens am 15.11.2025 ("_s + Srl + u")."_s},
        {"variant 3 broken up on 15 November", 2025, 3, "20250815", "20251115", "", {}},
        {"variant 2 broken up before 15 February", 2025, 2, "20250801", "20260201", "",
         u"Umgebrochen am 01.02.2026, frühestens am 15.02.2026 ("_s + Srl + u")."_s},
        {"variant 1 of 2024 broken up before 10 October", 2024, 1, "20240720", "20241001", "",
         u"Umgebrochen am 01.10.2024, frühestens am 10.10.2024 ("_s + Srl + u")."_s},
        {"variant 1 of 2024 sown on 5 August", 2024, 1, "20240805", "20241015", "",
         u"Angelegt am 05.08.2024, spätestens am 31.07.2024 ("_s + Srl + u")."_s},
        {"variant 1 of 2025 sown on 5 August", 2025, 1, "20250805", "20251020", "", {}},
        {"variant 1 of 2025 broken up within 70 days", 2025, 1, "20250801", "20250920", "",
         u"Umgebrochen am 20.09.2025, frühestens 70 Tage nach der Anlage am 01.08.2025, also am 10.10.2025 ("_s
             + Srl2025 + u")."_s},
        {"variant 1 of 2025 sown early, broken up on 16 September", 2025, 1, "20250701", "20250916", "", {}},
        {"variant 1 of 2025 broken up before 15 September", 2025, 1, "20250701", "20250910", "",
         u"Umgebrochen am 10.09.2025, frühestens am 15.09.2025 ("_s + Srl2025 + u")."_s},
        {"variant 4 sown too late", 2025, 4, "20250905", "", "",
         u"Angelegt am 05.09.2025, spätestens am 31.08.2025 ("_s + Srl + u")."_s},
        {"variant 5 sown on its last day", 2025, 5, "20250920", "", "", {}},
        {"no sowing recorded", 2025, 6, "", "", "",
         u"Anlagedatum fehlt: die Anlage ist spätestens am 15.10.2025 fällig ("_s + Srl + u")."_s},
        {"mineral N inside the period", 2025, 3, "20250815", "", "n20250901",
         u"Mineralischer Stickstoff am 01.09.2025 im Begrünungszeitraum vom 15.08.2025 bis 14.11.2025 ("_s + Srl
             + u")."_s},
        {"mineral N on the first breaking day", 2025, 3, "20250815", "", "n20251115", {}},
        {"mineral N before the sowing", 2025, 3, "20250815", "", "n20250810", {}},
        {"slurry inside the period", 2025, 3, "20250815", "", "g20250901", {}},
        {"plant protection inside the period", 2025, 4, "20250825", "", "p20251010",
         u"Pflanzenschutz am 10.10.2025 im Begrünungszeitraum vom 25.08.2025 bis 14.02.2026 ("_s + Srl + u")."_s},
        {"plant protection in variant 7", 2025, 7, "20250825", "", "p20251010", {}},
        {"a variant before the programme of 2023", 2022, 3, "20220815", "", "",
         u"Die Variante 3 gibt es im Antragsjahr 2022 nicht."_s},
        {"no variant", 2025, 0, "20250905", "20250910", "n20250906", {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        loeschen(u"Select * from Maßnahmenpflschm"_s);
        loeschen(u"Select * from Maßnahmendünger"_s);
        loeschen(u"Select * from Maßnahmen"_s);
        loeschen(u"Select * from Anbau"_s);
        const Variant satz = anbau(f.jahr, senf, {{u"frucht"_s, 3}, {u"Begruenungsvariante"_s, f.variante}});
        if (*f.anlage)
            massnahme(satz, QString::fromUtf8(f.anlage), {{u"MaßnahmenArt"_s, art(1)}});
        if (*f.umbruch)
            massnahme(satz, QString::fromUtf8(f.umbruch), {{u"MaßnahmenArt"_s, art(5)}});
        if (*f.mittel) {
            const Variant m = massnahme(satz, QString::fromUtf8(f.mittel + 1));
            if (*f.mittel == 'p')
                anfuegen(u"Maßnahmenpflschm"_s, {{u"Maßnahme"_s, m}, {u"pflschm"_s, 1}, {u"menge"_s, 1.0}});
            else
                zeile(m, *f.mittel == 'n' ? nac : guelle, 100, 27);
        }
        const QString erwartet = f.befund.isEmpty() ? QString()
                                                    : u"ÖPUL-Begrünung, Zwischenfruchtanbau Variante %1:"_s.arg(f.variante)
                                                          + LF + f.befund + LF + LF;
        EXPECT_EQ(pruefen(satz).begruenung, erwartet);
    }
}

// The measure's check tells the variant's findings in its box even when every nitrogen limit holds.
TEST_F(Begruenung, TheCheckBoxTellsTheFindings)
{
    const Variant satz = anbau(2025, senf, {{u"frucht"_s, 3}, {u"Begruenungsvariante"_s, 3}});
    massnahme(satz, u"20250815"_s, {{u"MaßnahmenArt"_s, art(1)}});
    massnahme(satz, u"20251101"_s, {{u"MaßnahmenArt"_s, art(5)}});
    driver.clearBoxes();
    const Stickstoffbefund b = pruefen(satz, 1);
    EXPECT_TRUE(b.befund.isEmpty());
    ASSERT_EQ(driver.boxes().size(), 1u);
    EXPECT_TRUE(driver.boxes().front().prompt.contains(u"Umgebrochen am 01.11.2025, frühestens am 15.11.2025"_s))
        << driver.boxes().front().prompt.toStdString();
}

} // namespace
} // namespace fq::test
