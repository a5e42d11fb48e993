/*
 * Runs the nitrogen check against small hand-built records and compares its findings, sums,
 * overview lines and message box with exact expected values. A case turns on the switches it
 * needs, creates crop, record and dated fertiliser lines through the fixture, then calls pruefen,
 * which returns a Stickstoffbefund; mode 1 also shows the box, which the driver records. The crop
 * year of the record picks the rule set, with the break between 2014 and 2015. Database rows and
 * the settings in Allgemein stay changed between the cases of one test, so loops delete old
 * records and set again what they vary. Many findings are compared as whole strings, so wording,
 * number format and line breaks count too.
 */
#include "KontrolleTest.h"

#include "checks/frmDaten.h"
#include "platform/forms/Application.h"
#include "ui/Fensterwaechter.h"

#include <QDate>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

// The findings break their lines with one LF and end with two, so a blank line separates them; the
// split into titles further down relies on that.
const QString LF = u"\n"_s;

// The members are database rows, inserted by the initialisers in declaration order after the base
// fixture is ready and before a test body runs. GoogleTest builds a new fixture object for each
// test, so these rows are inserted again each time.
class Stickstoff : public KontrolleTest {
protected:
    // Only the values for yield level 3 are set, the level a record has here unless a case gives
    // another: 170 kg by NCC3 and 160 kg by NÖPUL3. The pre-crop credit is later taken from these
    // two numbers.
    Variant weizen = kultur(u"Winterweizen"_s, {{u"NCC3"_s, 170}, {u"NÖPUL3"_s, 160}});
    // The second argument decides which sum a line enters: 0 counts as mineral fertiliser, 1 as
    // farm manure.
    Variant nac = duenger(u"NAC 27"_s, 0);
    Variant guelle = duenger(u"Rindergülle"_s, 1, 5);
    // Differs from the slurry only in its name and last argument, and that is enough for the check
    // to apply the later ban start and the grassland exception of solid manure.
    Variant stallmist = duenger(u"Stallmist"_s, 1, 0);

    // A record with generous plot limits, so that only the limit a case is about is exceeded.
    Variant datensatz(int jahr, const Variant& k, const Werte& mehr = {})
    {
        // The high defaults go in first and the caller's values replace them, so a case names just
        // the limit it wants exceeded.
        Werte werte{{u"Stickstoffmenge"_s, 999}, {u"Stickstoffmenge2"_s, 999}, {u"Stickstoffmenge3"_s, 999}};
        ueberschreiben(werte, mehr);
        return anbau(jahr, k, werte);
    }
    // One measure with one line of `kgN` kg N per hectare.
    void geduengt(const Variant& anbau, const QString& datum, const Variant& duenger, double kgN,
                 const Werte& zeilenwerte = {})
    {
        // The line has 20 % N, so five units per kilogram give the wanted amount: 162.5 kg N
        // becomes 812.5 kg of fertiliser, and 20 % of that is 162.5 again. Inside this method
        // anbau and duenger are the parameters, which hide the fixture's functions of the same
        // names.
        zeile(massnahme(anbau, datum), duenger, kgN * 5, 20, zeilenwerte);
    }
    // The setting belongs to the farm and not to the record, so it holds for later checks in the
    // same test until it is written again; -1 turns it on, 0 off.
    void gewaesserschutz(int wert)
    {
        aendern(u"Select * from Allgemein"_s, {{u"ÖPULGewässerschutz"_s, wert}});
    }
};

// The same excess of 162.5 kg over 150 kg is worded differently by crop year: to 2014 the finding
// cites the water law and CC and the head names just the plot, from 2015 the citation is gone and
// the head also speaks of the ban period and names the crop.
TEST_F(Stickstoff, WholePlotFindingsOfBothRuleSets)
{
    schalten({"Kontrolle1"});
    const Variant alt = datensatz(2014, weizen, {{u"Stickstoffmenge3"_s, 150}});
    geduengt(alt, u"20140401"_s, nac, 162.5);
    Stickstoffbefund b = pruefen(alt);
    EXPECT_EQ(b.befund, u"Erlaubter feldfallender Stickstoff lt. Wasserrechtsgesetz / CC"_s + LF
                            + u"im Erntejahr 2014: 150 kg, ausgebracht: 162,50 kg."_s + LF + LF);
    EXPECT_EQ(b.meldungskopf, u"ACHTUNG Stickstoffgrenze überschritten:"_s + LF + LF + u"Schlag: 7 Hausacker"_s + LF + LF);
    EXPECT_EQ(driver.boxCount(), 0) << "mode 2 shows no box";

    // The plot part is set to show that the head adds it to the plot's name; the 2014 head above
    // has none.
    const Variant neu = datensatz(2015, weizen, {{u"Stickstoffmenge3"_s, 150}, {u"feldstück"_s, 2}, {u"Teil"_s, 3}});
    geduengt(neu, u"20150401"_s, nac, 162.5);
    b = pruefen(neu);
    EXPECT_EQ(b.befund, u"Erlaubter feldfallender Stickstoff"_s + LF + u"im Erntejahr 2015: 150 kg, ausgebracht: 162,50 kg."_s
                            + LF + LF);
    EXPECT_EQ(b.meldungskopf, u"ACHTUNG Stickstoffgrenze/Verbotszeitraum überschritten:"_s + LF + LF
                                  + u"Schlag: 7 Hausacker Teil 3"_s + LF + u"Kultur: Winterweizen"_s + LF + LF);
}

// A German farm is not judged by the Austrian rows: slurry on 10 February 2015, banned in Austria, is named on a
// Bavarian farm only as lying before the first fertiliser ordinance whose rules the program knows.
TEST_F(Stickstoff, AGermanFarmsDressingBeforeItsOrdinanceIsNotJudgedByTheAustrianRules)
{
    schalten({"Kontrolle1", "Kontrolle3"});
    const Variant satz = datensatz(2015, weizen, {{u"Stickstoffmenge3"_s, 150}});
    // One kilogram stays far below the limits, so the date alone can cause a finding.
    geduengt(satz, u"20150210"_s, guelle, 1);
    const QString oesterreich = pruefen(satz).befund;
    EXPECT_TRUE(oesterreich.contains(u"Ausbringungsverbot"_s)) << oesterreich.toStdString();
    // Only the state of the farm changes; record and dressing stay as they are, so the different
    // findings come from the choice of the rule set and nothing else.
    aendern(u"Select * from Allgemein"_s, {{u"Bundesland"_s, u"Bayern"_s}});
    const Stickstoffbefund b = pruefen(satz);
    EXPECT_TRUE(b.geprueft);
    EXPECT_FALSE(b.befund.contains(u"Ausbringungsverbot"_s)) << b.befund.toStdString();
    EXPECT_TRUE(b.befund.contains(u"Die Düngung am 10.02.2015 liegt vor der Düngeverordnung 2017"_s))
        << b.befund.toStdString();
}

// The findings and their box speak the language chosen at the start; a language chosen later has its own.
TEST_F(Stickstoff, TheFindingsSpeakTheChosenLanguage)
{
    schalten({"Kontrolle1", "Kontrolle3"});
    const Variant neu = datensatz(2015, weizen, {{u"Stickstoffmenge3"_s, 150}, {u"feldstück"_s, 2}, {u"Teil"_s, 3}});
    geduengt(neu, u"20150401"_s, nac, 162.5);
    geduengt(neu, u"20150210"_s, guelle, 1);
    struct Fall {
        std::int16_t sprache;
        QString kopf, befund;
    };
    // Both languages judge the same record: 162.5 + 1 = 163.5 kg against 150 kg, and the slurry of
    // 10 February falls before 15 February. Names from the database, the decimal comma and the
    // date format stay the same in each language.
    const Fall faelle[] = {
        {2, u"ATTENTION: nitrogen limit/ban period exceeded:"_s + LF + LF + u"Plot: 7 Hausacker part 3"_s + LF
                + u"Crop: Winterweizen"_s + LF + LF,
         u"Permitted field-effective nitrogen"_s + LF + u"in the year 2015: 150 kg, applied: 163,50 kg."_s + LF + LF
             + u"Forbidden spreading date 10.02.2015 for Rindergülle"_s + LF
             + u"Spreading ban under the nitrates directive between 15.10 and 15.02"_s + LF + LF},
        {5, u"FIGYELEM: nitrogénhatár/tilalmi időszak túllépve:"_s + LF + LF + u"Tábla: 7 Hausacker 3. rész"_s + LF
                + u"Kultúra: Winterweizen"_s + LF + LF,
         u"Megengedett táblára jutó nitrogén"_s + LF + u"a(z) 2015. betakarítási évben: 150 kg, kijuttatva: 163,50 kg."_s
             + LF + LF + u"Nem megengedett kijuttatási dátum: 10.02.2015, Rindergülle"_s + LF
             + u"Kijuttatási tilalom a nitrátirányelv szerint 15.10 és 15.02 között"_s + LF + LF},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.sprache);
        Sprache = f.sprache;
        // Mode 1 is needed here because the prompt of the box is compared as well; it must be the
        // head followed directly by the findings.
        const Stickstoffbefund b = pruefen(neu, 1);
        EXPECT_EQ(b.meldungskopf, f.kopf);
        EXPECT_EQ(b.befund, f.befund);
        ASSERT_GT(driver.boxCount(), 0);
        EXPECT_EQ(driver.lastBox().prompt, f.kopf + f.befund);
    }
    // Back at 1 the German head returns for the same record, so the texts are chosen anew at each
    // check and not kept from an earlier one.
    Sprache = 1;
    EXPECT_TRUE(pruefen(neu).meldungskopf.startsWith(u"ACHTUNG Stickstoffgrenze/Verbotszeitraum überschritten:"_s));
}

// Covers the exact edge of a limit, then which records of a plot supply the limits and which
// supply the applied sums, and last what remains when the switch is off.
TEST_F(Stickstoff, WholePlotLimitsAndSums)
{
    schalten({"Kontrolle1"});
    struct Fall {
        const char* was;
        double kgN;
        int frucht;
        QStringList titel;
    };
    // A limit is exceeded only by more than its value: 150 against 150 passes, 150.0001 does not,
    // although both would print as 150,00. Without a main crop the limits are 0, so 10 kg of
    // slurry exceeds the farm-manure limit and the field limit together.
    const std::vector<Fall> faelle{
        {"applied equal to the limit", 150, 1, {}},
        {"0.0001 kg more", 150.0001, 1, {u"Erlaubter feldfallender Stickstoff"_s}},
        {"no main crop: all limits 0", 10, 3,
         {u"Erlaubter Stickstoff ab Lager aus Wirtschaftsdüngern"_s, u"Erlaubter feldfallender Stickstoff"_s}},
    };
    for (const Fall& f : faelle) {
        // The sums take in the other records of the same plot and year, so a record left from the
        // case before would add its nitrogen to this one.
        loeschen(u"Select * from Anbau"_s);
        const Variant satz = datensatz(2015, weizen, {{u"Stickstoffmenge3"_s, 150}, {u"frucht"_s, f.frucht}});
        geduengt(satz, u"20150401"_s, guelle, f.kgN);
        const Stickstoffbefund b = pruefen(satz);
        QStringList titel;
        // Cuts the text at the blank lines into findings and keeps the first line of each; the
        // amounts below the title do not matter here.
        for (const QString& absatz : b.befund.split(LF + LF, Qt::SkipEmptyParts))
            titel << absatz.section(LF, 0, 0);
        EXPECT_EQ(titel, f.titel) << f.was;
    }

    loeschen(u"Select * from Anbau"_s);
    // The field sum weighs each line by its factor: 40 kg of slurry in full and half of the 30 kg
    // mineral nitrogen give 40 + 15 = 55. The farm-manure and mineral sums leave this factor out
    // and stay at 40 and 30.
    const Variant haupt = datensatz(2015, weizen, {{u"Stickstoffmenge"_s, 80}, {u"Stickstoffmenge3"_s, 100}});
    const Variant zwischen = datensatz(2015, kultur(u"Senf"_s), {{u"frucht"_s, 3}, {u"Stickstoffmenge3"_s, 500}});
    // A record of another variant must stay out: its limit of 500 would otherwise show in the
    // permitted amount, which has to remain 100.
    datensatz(2015, weizen, {{u"Variante"_s, 1}, {u"Stickstoffmenge3"_s, 500}});
    geduengt(haupt, u"20150401"_s, guelle, 40);
    geduengt(zwischen, u"20140901"_s, nac, 30, {{u"FaktorAÖPUL2007"_s, 50}});
    Stickstoffbefund b = pruefen(haupt);
    EXPECT_DOUBLE_EQ(betrag(b.werte.erlaubtFeldfallend), 100) << "the main crop's limits only";
    EXPECT_DOUBLE_EQ(betrag(b.werte.ausgebrachtFeldfallend), 55) << "the lines of both records";
    EXPECT_DOUBLE_EQ(betrag(b.werte.ausgebrachtWirtschaftsduenger), 40);
    EXPECT_DOUBLE_EQ(betrag(b.werte.ausgebrachtMineralduenger), 30);
    EXPECT_EQ(b.uebersicht[0].ausgebrachtText, u"55,00"_s);
    EXPECT_EQ(b.uebersicht[1].erlaubtText, u"80"_s);

    // With the switch at 0 the limits are still read but nothing is summed, so the applied amount
    // is 0 and no finding can arise.
    schalten({"Kontrolle1"}, 0);
    b = pruefen(haupt);
    EXPECT_DOUBLE_EQ(betrag(b.werte.erlaubtFeldfallend), 100) << "the record's own limits";
    EXPECT_DOUBLE_EQ(betrag(b.werte.erlaubtWirtschaftsduenger), 80);
    EXPECT_DOUBLE_EQ(betrag(b.werte.ausgebrachtFeldfallend), 0);
    EXPECT_EQ(b.befund, QString());
}

// Follows one fertiliser line through the conversion to kg N per hectare, changing one stored
// field at a time. The steps build on each other, since each change stays in the database for the
// next check.
TEST_F(Stickstoff, LineNitrogen)
{
    schalten({"Kontrolle1", "Kontrolle3"});
    const Variant satz = datensatz(2015, weizen);
    // The plot has 4 ha, of which 2 ha are worked. 100 kg at 20 % are 20 kg N per worked hectare,
    // spread over the whole plot 20 * 2 / 4 = 10. The CC factor of 50 halves only the
    // annual-effective amount, to 5.
    const Variant m = massnahme(satz, u"20140901"_s, {{u"fläche"_s, 4}, {u"BFläche"_s, 2}});
    zeile(m, nac, 100, 20, {{u"FaktorCC"_s, 50}});
    Stickstoffbefund b = pruefen(satz);
    EXPECT_DOUBLE_EQ(betrag(b.werte.ausgebrachtMineralduenger), 10) << "per hectare of the worked half";
    EXPECT_DOUBLE_EQ(betrag(b.werte.ausgebrachtHerbst), 10);
    EXPECT_DOUBLE_EQ(betrag(b.werte.ausgebrachtJahreswirksamCC), 5);

    // With Preiseingabe 0 the 100 kg are the total for the plot and not a rate per hectare: 20 kg
    // N / 4 ha = 5.
    aendern(u"Select * from Maßnahmendünger"_s, {{u"Preiseingabe"_s, 0}});
    b = pruefen(satz);
    EXPECT_DOUBLE_EQ(betrag(b.werte.ausgebrachtMineralduenger), 5) << "for the whole plot";

    // The unit of the line wins over that of the fertiliser: 1 t is 1000 kg, at 20 % 200 kg N,
    // over 4 ha 50.
    aendern(u"Select * from Maßnahmendünger"_s, {{u"einheit"_s, tonne}, {u"menge"_s, 1}});
    b = pruefen(satz);
    EXPECT_DOUBLE_EQ(betrag(b.werte.ausgebrachtMineralduenger), 50) << "1 t of the line, not 1 kg of the fertiliser";
    // Without its own unit the line falls back to the fertiliser's kilograms, so the same 1 now
    // means 1 kg: 0.2 kg N / 4 ha = 0.05.
    aendern(u"Select * from Maßnahmendünger"_s, {{u"einheit"_s, Variant::null()}});
    b = pruefen(satz);
    EXPECT_DOUBLE_EQ(betrag(b.werte.ausgebrachtMineralduenger), 0.05) << "without a unit: the fertiliser's";

    aendern(u"Select * from Maßnahmendünger"_s, {{u"N"_s, Variant::null()}});
    b = pruefen(satz);
    EXPECT_DOUBLE_EQ(betrag(b.werte.ausgebrachtMineralduenger), 0) << "an empty content adds nothing";
    EXPECT_EQ(b.befund, QString());

    // The plot area divides the amount, so an area of 0 can give no figure; the error must reach
    // the caller instead of ending as a sum of 0.
    aendern(u"Select * from Maßnahmen"_s, {{u"fläche"_s, 0}});
    aendern(u"Select * from Maßnahmendünger"_s, {{u"N"_s, 20}});
    EXPECT_THROW(pruefen(satz), RuntimeError) << "a measure row without area ends the check";
}

// Packs ("Pk", with the factor 1 they were delivered with) have no weight: a line in packs brings no nitrogen;
// packs the user gave a weight bring it by that weight.
TEST_F(Stickstoff, ALineInPacksBringsNoNitrogenUntilThePackIsWeighed)
{
    schalten({"Kontrolle1", "Kontrolle3"});
    const Variant satz = datensatz(2015, weizen);
    const Variant pk = wert(u"Select Lnummer from Einheiten where Kurzbezeichnung = 'Pk'"_s);
    zeile(massnahme(satz, u"20140901"_s), nac, 100, 20, {{u"einheit"_s, pk}});
    EXPECT_DOUBLE_EQ(betrag(pruefen(satz).werte.ausgebrachtMineralduenger), 0);
    // A factor of 0.5 makes a pack half a kilogram: 100 packs are 50 kg, at 20 % 10 kg N.
    aendern(u"Select * from Einheiten where Kurzbezeichnung = 'Pk'"_s, {{u"faktor"_s, Variant(Currency::fromDouble(0.5))}});
    EXPECT_DOUBLE_EQ(betrag(pruefen(satz).werte.ausgebrachtMineralduenger), 10);
}

// The fertilisers with nitrogen whose lines stand in a unit without weight are named in the check's one box, each
// with its unit once however many lines it has, after the findings or alone when the limits hold; a line without
// nitrogen and a weighed line are not named, and every figure stays what the weighed lines bring.
TEST_F(Stickstoff, TheBoxNamesEachFertiliserItCouldNotWeighOnceWithItsUnit)
{
    schalten({"Kontrolle1", "Kontrolle3"});
    const Variant satz = datensatz(2015, weizen);
    const Variant pk = wert(u"Select Lnummer from Einheiten where Kurzbezeichnung = 'Pk'"_s);
    const Variant eh = wert(u"Select Lnummer from Einheiten where Kurzbezeichnung = 'EH'"_s);
    const Variant kalk = duenger(u"Kalk"_s, 0);
    // The mineral fertiliser stands in packs on three dates but may be named once. The names
    // follow the order of the measures, so it comes before the slurry, and the lime is left out
    // because its nitrogen content is 0.
    zeile(massnahme(satz, u"20150301"_s), nac, 100, 20, {{u"einheit"_s, pk}});
    zeile(massnahme(satz, u"20150310"_s), nac, 50, 20, {{u"einheit"_s, pk}});
    const Variant m = massnahme(satz, u"20150320"_s);
    zeile(m, guelle, 10, 4, {{u"einheit"_s, eh}});
    zeile(m, nac, 60, 20, {{u"einheit"_s, pk}});
    zeile(m, kalk, 10, 0, {{u"einheit"_s, pk}});
    // The one line in kilograms brings 50 * 20 % = 10 kg, the whole mineral sum; it also shows
    // that a fertiliser can be counted and named as unweighed in the same check.
    zeile(m, nac, 50, 20);
    const QString hinweis = u"Nicht gerechnet, Einheit ohne Gewicht: NAC 27 (Pk), Rindergülle (EH)"_s;

    Stickstoffbefund b = pruefen(satz, 1);
    EXPECT_EQ(b.ungewogen, hinweis);
    EXPECT_EQ(b.befund, QString());
    EXPECT_DOUBLE_EQ(betrag(b.werte.ausgebrachtMineralduenger), 10) << "the weighed line alone";
    EXPECT_DOUBLE_EQ(betrag(b.werte.ausgebrachtWirtschaftsduenger), 0);
    EXPECT_EQ(b.uebersicht[0].ausgebrachtText, u"10,00"_s);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, u"Schlag: 7 Hausacker"_s + LF + u"Kultur: Winterweizen"_s + LF + LF + hinweis + LF)
        << "no limit exceeded: the head without its warning";
    EXPECT_EQ(driver.lastBox().icon, MsgIcon::Information);

    // A limit of 5 kg is below the 10 kg that were weighed, so a real finding joins the note. The
    // head then carries its warning again, and the note comes last.
    aendern(u"Select * from Anbau"_s, {{u"Stickstoffmenge2"_s, 5}});
    b = pruefen(satz, 1);
    ASSERT_EQ(driver.boxCount(), 2) << "findings and note in one box";
    EXPECT_EQ(driver.lastBox().prompt, b.meldungskopf + b.befund + hinweis + LF);
    EXPECT_TRUE(b.befund.contains(u"ausgebracht: 10,00 kg."_s)) << b.befund.toStdString();

    pruefen(satz);
    EXPECT_EQ(driver.boxCount(), 2) << "mode 2 shows no box";
    // Both reasons for a box are removed: the lines whose unit is not kilograms go, and the limit
    // returns to 999. Even mode 1 must then stay silent.
    loeschen(u"Select * from Maßnahmendünger where einheit <> "_s + QString::number(CLng(kg)));
    aendern(u"Select * from Anbau"_s, {{u"Stickstoffmenge2"_s, 999}});
    EXPECT_EQ(pruefen(satz, 1).ungewogen, QString());
    EXPECT_EQ(driver.boxCount(), 2) << "no box without findings and without an unweighed line";
}

// In the crop years to 2014 a sowing is recognised by a seed row attached to the measure, and the
// finding names the date but not the fertiliser.
TEST_F(Stickstoff, BanPeriodsUpTo2014)
{
    schalten({"Kontrolle3"});
    const QString nitrat = u"Unerlaubtes Ausbringungsdatum von stickstoffhaltigen Düngemitteln: "_s;
    const Variant satz = datensatz(2014, weizen);
    geduengt(satz, u"20131020"_s, nac, 20);
    Stickstoffbefund b = pruefen(satz);
    EXPECT_EQ(b.befund, nitrat + u"20.10.2013"_s + LF + u"Ausbringungsverbot lt. Nitratrichtlinie zw. 15.10 und 15.02"_s
                            + LF + LF);
    // A dressing inside the ban is reported but left out of the autumn sum; moved to 10 October,
    // before the ban, the same 20 kg count there.
    EXPECT_DOUBLE_EQ(betrag(b.werte.ausgebrachtHerbst), 0);

    aendern(u"Select * from Maßnahmen"_s, {{u"datum"_s, u"20131010"_s}});
    b = pruefen(satz);
    EXPECT_EQ(b.befund, QString());
    EXPECT_DOUBLE_EQ(betrag(b.werte.ausgebrachtHerbst), 20);

    // Sown on 14 October the crop counts as green cover and the ban begins on 15 November.
    aendern(u"Select * from Maßnahmen"_s, {{u"datum"_s, u"20131020"_s}});
    // Inserted only after the update above, which writes its date into each row of Maßnahmen and
    // would have moved the sowing too.
    const Variant saat = massnahme(satz, u"20131014"_s);
    anfuegen(u"Maßnahmensaatgut"_s, {{u"Maßnahme"_s, saat}});
    EXPECT_EQ(pruefen(satz).befund, QString());
    // One day decides: sown on 14 October the later ban start holds, sown on 15 October it does
    // not, and the dressing of 20 October is banned again.
    aendern(u"Select * from Maßnahmen where Lnummer = "_s + saat.toString(), {{u"datum"_s, u"20131015"_s}});
    EXPECT_TRUE(pruefen(satz).befund.contains(u"zw. 15.10 und 15.02"_s));

    loeschen(u"Select * from Anbau"_s);
    const Variant mist = datensatz(2014, weizen);
    geduengt(mist, u"20131210"_s, stallmist, 20);
    EXPECT_EQ(pruefen(mist).befund, nitrat + u"10.12.2013"_s + LF
                                        + u"Ausbringungsverbot lt. Nitratrichtlinie zw. 30.11 und 15.02"_s + LF + LF);
}

// On 20 February the ban of the nitrates directive is already over, so the finding can only come
// from the water protection setting; with the setting off the same dressing is allowed.
TEST_F(Stickstoff, WaterProtectionBanForSpringBarley)
{
    schalten({"Kontrolle3"});
    gewaesserschutz(-1);
    const Variant satz = datensatz(2014, kultur(u"Sommergerste"_s));
    geduengt(satz, u"20140220"_s, nac, 20);
    EXPECT_EQ(pruefen(satz).befund, u"Unerlaubtes Ausbringungsdatum von stickstoffhaltigen Düngemitteln: 20.02.2014"_s
                                        + LF + u"Ausbringungsverbot lt. Vorbeugender Gewässerschutz zw. 15.10 und 28.2"_s
                                        + LF + LF);
    aendern(u"Select * from Allgemein"_s, {{u"ÖPULGewässerschutz"_s, 0}});
    EXPECT_EQ(pruefen(satz).befund, QString());
}

// The crop years to 2022 name the crops of the early end and of the preventive water protection by their class, not
// their name (every crop here is named "Wintergerste"): rape, barley, winter barley and durum end on 1 February
// (2014) or 31 January (from 2015), any other class and a crop without one on 15 February; under the water
// protection of 2014 rape, winter barley and durum on 15 February, the other barley and any other class on
// 28 February.
TEST_F(Stickstoff, TheBansToTwentyTwentyTwoNameTheirCropsByClass)
{
    schalten({"Kontrolle3"});
    const QString nitrat = u"Ausbringungsverbot lt. Nitratrichtlinie zw. 15.10 und "_s;
    const QString schutzKurz = u"Ausbringungsverbot lt. Vorbeugender Gewässerschutz in WR, WG und Durum zw. 15.10 und 15.2"_s;
    const QString schutzLang = u"Ausbringungsverbot lt. Vorbeugender Gewässerschutz zw. 15.10 und 28.2"_s;
    struct Fall {
        const char* klasse;   // "": none
        int jahr;
        const char* datum;
        bool schutz;
        QStringList verbote;
    };
    // The last day of a window is still banned: barley on 1 February 2014 is reported, on 2
    // February not. Windows overlap, and each one hit gives its own finding, water protection
    // first: class Acker on 10 February 2014 lies before both 28 and 15 February and gets two.
    const Fall faelle[] = {
        {"Gerste", 2014, "20140201", false, {nitrat + u"01.02"_s}},
        {"Gerste", 2014, "20140202", false, {}},
        {"Wintergerste", 2014, "20140202", false, {}},
        {"Raps", 2014, "20140202", false, {}},
        {"Durum", 2014, "20140202", false, {}},
        {"Acker", 2014, "20140202", false, {nitrat + u"15.02"_s}},
        {"", 2014, "20140202", false, {nitrat + u"15.02"_s}},
        {"Wintergerste", 2014, "20140215", true, {schutzKurz}},
        {"Wintergerste", 2014, "20140216", true, {}},
        {"Raps", 2014, "20140216", true, {}},
        {"Durum", 2014, "20140216", true, {}},
        {"Gerste", 2014, "20140216", true, {schutzLang}},
        {"Gerste", 2014, "20140301", true, {}},
        {"Acker", 2014, "20140210", true, {schutzLang, nitrat + u"15.02"_s}},
        {"", 2014, "20140216", true, {schutzLang}},
        {"Wintergerste", 2016, "20160131", false, {nitrat + u"31.01"_s}},
        {"Wintergerste", 2016, "20160201", false, {}},
        {"Gerste", 2016, "20160201", false, {}},
        {"Raps", 2016, "20160201", false, {}},
        {"Durum", 2016, "20160201", false, {}},
        {"Vlies", 2016, "20160201", false, {nitrat + u"15.02"_s}},
        {"Acker", 2016, "20160201", false, {nitrat + u"15.02"_s}},
        {"Acker", 2016, "20160216", false, {}},
        {"", 2016, "20160201", false, {nitrat + u"15.02"_s}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.klasse) + " " + f.datum + (f.schutz ? " with water protection" : ""));
        loeschen(u"Select * from Anbau"_s);
        // Written in both directions, because the setting from the case before would otherwise
        // still be in force.
        gewaesserschutz(f.schutz ? -1 : 0);
        const QString klasse = QString::fromUtf8(f.klasse);
        // A missing class is stored as null and not as empty text, which is how a crop without a
        // class is meant here.
        const Variant satz =
            datensatz(f.jahr, kultur(u"Wintergerste"_s, {{u"Duengeklasse"_s, klasse.isEmpty() ? Variant::null() : Variant(klasse)}}));
        const QString datum = QString::fromUtf8(f.datum);
        geduengt(satz, datum, guelle, 20);
        const QString kopf = f.jahr == 2014
                                 ? u"Unerlaubtes Ausbringungsdatum von stickstoffhaltigen Düngemitteln: "_s + tag(f.datum)
                                 : u"Unerlaubtes Ausbringungsdatum "_s + tag(f.datum) + u" für Rindergülle"_s;
        // Each ban repeats the full head line, so two bans give two complete blocks; with no ban
        // the expected text stays empty and any finding fails the case.
        QString erwartet;
        for (const QString& verbot : f.verbote)
            erwartet += kopf + LF + verbot + LF + LF;
        EXPECT_EQ(pruefen(satz).befund, erwartet);
    }
}

TEST_F(Stickstoff, BanPeriodsFrom2015)
{
    schalten({"Kontrolle3"});
    struct Fall {
        const char* was;
        QString kultur, klasse;
        int nutzung;
        int jahr;
        QString datum;
        bool festmist;
        QString verbot;   // "" when allowed
    };
    // The window depends on use, class and fertiliser together: on 20 February 2015 solid manure
    // on grassland is allowed while slurry is not. In verbot stand only the two dates of the
    // window, which the loop puts into the full sentence.
    const std::vector<Fall> faelle{
        {"grassland in December", u"Wiese"_s, {}, 1, 2015, u"20141210"_s, false, u"30.11 und 28.02"_s},
        {"solid manure on grassland on 20 February", u"Wiese"_s, {}, 1, 2015, u"20150220"_s, true, {}},
        {"slurry on grassland on 20 February", u"Wiese"_s, {}, 1, 2015, u"20150220"_s, false, u"30.11 und 28.02"_s},
        {"barley on 31 January", u"Wintergerste"_s, u"Wintergerste"_s, 0, 2015, u"20150131"_s, false, u"15.10 und 31.01"_s},
        {"barley on 1 February", u"Wintergerste"_s, u"Wintergerste"_s, 0, 2015, u"20150201"_s, false, {}},
        // In a leap year the window ends on 29 February, and its finding says so, in the winter's every month.
        {"grassland on 29 February", u"Wiese"_s, {}, 1, 2016, u"20160229"_s, false, u"30.11 und 29.02"_s},
        {"grassland on 20 February of a leap year", u"Wiese"_s, {}, 1, 2016, u"20160220"_s, false, u"30.11 und 29.02"_s},
        {"grassland in December before a leap year", u"Wiese"_s, {}, 1, 2016, u"20151210"_s, false, u"30.11 und 29.02"_s},
        {"grassland on 28 February of 2017", u"Wiese"_s, {}, 1, 2017, u"20170228"_s, false, u"30.11 und 28.02"_s},
        {"grassland on 1 March of a leap year", u"Wiese"_s, {}, 1, 2016, u"20160301"_s, false, {}},
        {"wheat on 16 February", u"Winterweizen"_s, u"Acker"_s, 0, 2015, u"20150216"_s, false, {}},
    };
    for (const Fall& f : faelle) {
        loeschen(u"Select * from Anbau"_s);
        const Variant satz = datensatz(f.jahr, kultur(f.kultur, {{u"Nutzungsart"_s, f.nutzung},
                                                                 {u"Duengeklasse"_s, f.klasse.isEmpty() ? Variant::null() : Variant(f.klasse)}}));
        geduengt(satz, f.datum, f.festmist ? stallmist : guelle, 20);
        const QString name = f.festmist ? u"Stallmist"_s : u"Rindergülle"_s;
        // The database keeps dates as yyyyMMdd, the findings print them as dd.MM.yyyy.
        const QString tag = QDate::fromString(f.datum, u"yyyyMMdd"_s).toString(u"dd.MM.yyyy"_s);
        const QString erwartet = f.verbot.isEmpty() ? QString()
                                                    : u"Unerlaubtes Ausbringungsdatum "_s + tag + u" für "_s + name + LF
                                                          + u"Ausbringungsverbot lt. Nitratrichtlinie zw. "_s + f.verbot
                                                          + LF + LF;
        EXPECT_EQ(pruefen(satz).befund, erwartet) << f.was;
    }

    // The first sowing measure by date: on 15 October of the previous year the ban begins on 15 November.
    loeschen(u"Select * from Anbau"_s);
    // From 2015 the kind of measure marks a sowing, by its group 1, where the years before go by
    // the seed row.
    const Variant aussaat = wert(u"Select Lnummer from Maßnahmenarten where Gruppe = 1"_s);
    const Variant satz = datensatz(2015, weizen);
    geduengt(satz, u"20141020"_s, nac, 20);
    const Variant saat = massnahme(satz, u"20141015"_s, {{u"MaßnahmenArt"_s, aussaat}});
    // This earlier measure is of group 0 and must not pass for the sowing. If it did, 1 September
    // would move the ban start to 15 November, and the last check, with the sowing on 16 October,
    // would find nothing.
    massnahme(satz, u"20140901"_s, {{u"MaßnahmenArt"_s, wert(u"Select Lnummer from Maßnahmenarten where Gruppe = 0"_s)}});
    EXPECT_EQ(pruefen(satz).befund, QString());
    aendern(u"Select * from Maßnahmen where Lnummer = "_s + saat.toString(), {{u"datum"_s, u"20141016"_s}});
    EXPECT_TRUE(pruefen(satz).befund.contains(u"zw. 15.10 und 15.02"_s));
}

TEST_F(Stickstoff, EmptyValuesArePassedOver)
{
    schalten({"Kontrolle1", "Kontrolle3"});
    // A crop without a name and a class is of no class a rule names: the long ban end of 15 February.
    const Variant satz = datensatz(2015, kultur(u"x"_s, {{u"bezeichnung"_s, Variant::null()}}));
    // An empty field factor counts as 0 and not as 100 %. The annual-effective amount is built on
    // the field amount, so both sums are 0 while the farm-manure sum keeps its 20 kg.
    geduengt(satz, u"20150210"_s, guelle, 20, {{u"FaktorAÖPUL2007"_s, Variant::null()}});
    Stickstoffbefund b = pruefen(satz);
    EXPECT_EQ(b.befund, u"Unerlaubtes Ausbringungsdatum 10.02.2015 für Rindergülle"_s + LF
                            + u"Ausbringungsverbot lt. Nitratrichtlinie zw. 15.10 und 15.02"_s + LF + LF);
    EXPECT_FALSE(b.meldungskopf.contains(u"Kultur:"_s)) << "no crop line without a name";
    EXPECT_DOUBLE_EQ(betrag(b.werte.ausgebrachtWirtschaftsduenger), 20) << "the farm-manure sum needs no factor";
    EXPECT_DOUBLE_EQ(betrag(b.werte.ausgebrachtFeldfallend), 0);
    EXPECT_DOUBLE_EQ(betrag(b.werte.ausgebrachtJahreswirksamCC), 0);

    // An undated measure lies in no window, also on grassland.
    loeschen(u"Select * from Anbau"_s);
    const Variant wiese = datensatz(2015, kultur(u"Wiese"_s, {{u"Nutzungsart"_s, 1}}));
    // The date given first is replaced by null through the extra values, so the row really has
    // none. 100 kg at 20 % bring the 20 kg that still count in the year.
    zeile(massnahme(wiese, u"20141210"_s, {{u"datum"_s, Variant::null()}}), guelle, 100, 20);
    b = pruefen(wiese);
    EXPECT_EQ(b.befund, QString());
    EXPECT_DOUBLE_EQ(betrag(b.werte.ausgebrachtHerbst), 0);
    EXPECT_DOUBLE_EQ(betrag(b.werte.ausgebrachtJahreswirksamCC), 20) << "but it still counts in the year";
}

// Adds the pre-crop to the base fixture: a maize record of the year before on the same field piece
// lowers the permitted annual-effective nitrogen of the crop after it.
class Kulturgrenzen : public Stickstoff {
protected:
    // The initialisers of the members run before this body, so mais is already a row here although
    // it is declared further down.
    Kulturgrenzen()
    {
        schalten({"Kontrolle3"});
        // The credit of 20 kg reaches the records of 2014 on field piece 1 and those of 2015 on field piece 2.
        anbau(2013, mais, {{u"VorfruchtwirkungN"_s, 20}});
        // A second field piece keeps the years apart. On piece 1 a wheat record of 2014 would
        // itself be the pre-crop of 2015, and it brings no credit.
        anbau(2014, mais, {{u"VorfruchtwirkungN"_s, 20}, {u"feldstück"_s, 2}});
    }
    Variant mais = kultur(u"Körnermais"_s);
};

TEST_F(Kulturgrenzen, AnnualEffectiveNitrogenLessThePreCropCredit)
{
    // The credit of 20 kg is taken from both maxima: 170 - 20 = 150 by CC, which 162.5 exceeds,
    // and 160 - 20 = 140 by ÖPUL, seen only in the overview.
    const Variant alt = datensatz(2014, weizen);
    geduengt(alt, u"20140401"_s, nac, 162.5);
    Stickstoffbefund b = pruefen(alt, 1);
    const QString kopf2014 = u"ACHTUNG Stickstoffgrenze überschritten:"_s + LF + LF + u"Schlag: 7 Hausacker"_s + LF + LF;
    EXPECT_EQ(driver.lastBox().prompt, kopf2014 + u"Erlaubter jahreswirksamer Stickstoff lt. CC"_s + LF
                                           + u"in der Kultur Winterweizen: 150,00 kg, ausgebracht: 162,50 kg."_s + LF
                                           + u"Vorfruchtwirkung Körnermais 20 kg"_s + LF + LF);
    EXPECT_EQ(driver.lastBox().title, InfoTitel);
    EXPECT_EQ(driver.lastBox().icon, MsgIcon::Information);
    EXPECT_EQ(driver.lastBox().buttons, MsgButtons::OK);
    EXPECT_EQ(b.uebersicht[3].erlaubtText, u"140"_s) << "the ÖPUL limit less the credit, shown without its finding";

    const Variant neu = datensatz(2015, weizen, {{u"feldstück"_s, 2}});
    geduengt(neu, u"20150401"_s, nac, 162.5);
    pruefen(neu, 1);
    // Only the end is compared, from the crop line on. From 2015 the limit prints without
    // decimals, 150 kg where 2014 has 150,00 kg, while the applied amount keeps two.
    EXPECT_TRUE(driver.lastBox().prompt.endsWith(
        u"Kultur: Winterweizen"_s + LF + LF + u"Erlaubter jahreswirksamer Stickstoff"_s + LF
        + u"in der Kultur Winterweizen: 150 kg, ausgebracht: 162,50 kg."_s + LF + u"Vorfruchtwirkung Körnermais 20 kg"_s
        + LF + LF))
        << driver.lastBox().prompt.toStdString();
    EXPECT_EQ(pruefen(neu).uebersicht[3].erlaubtText, QString()) << "no fourth line from 2015";
    // Three checks ran but only two in mode 1, so two boxes.
    EXPECT_EQ(driver.boxCount(), 2);
}

TEST_F(Kulturgrenzen, AgriEnvironmentFindingUpTo2014)
{
    schalten({"ÖPUL2007M1"});
    const Variant satz = datensatz(2014, weizen);
    geduengt(satz, u"20140401"_s, nac, 162.5);
    const QString vorfrucht = u"Vorfruchtwirkung Körnermais 20 kg"_s + LF + LF;
    // The two limits are judged one after the other, CC first, and each finding carries its own
    // line about the pre-crop.
    EXPECT_EQ(pruefen(satz).befund,
              u"Erlaubter jahreswirksamer Stickstoff lt. CC"_s + LF
                  + u"in der Kultur Winterweizen: 150,00 kg, ausgebracht: 162,50 kg."_s + LF + vorfrucht
                  + u"Erlaubter jahreswirksamer Stickstoff lt. ÖPUL"_s + LF
                  + u"in der Kultur Winterweizen: 140,00 kg, ausgebracht: 162,50 kg."_s + LF + vorfrucht);

    // A measure of 2003 falls under the rule of that time and never counts in autumn.
    loeschen(u"Select * from Anbau where Jahr = 2014"_s);
    // No record of 2003 exists on this plot, so no credit applies, and 10 kg stay within the
    // limits; the date alone is reported.
    const Variant alt = datensatz(2004, weizen);
    geduengt(alt, u"20031215"_s, nac, 10);
    const Stickstoffbefund b = pruefen(alt);
    EXPECT_EQ(b.befund, u"Unerlaubtes Ausbringungsdatum von stickstoffhaltigen Düngemitteln: 15.12.2003"_s + LF
                            + u"Ausbringungsverbot lt. Nitratrichtlinie zw. 01.12 und 31.01"_s + LF + LF);
    EXPECT_DOUBLE_EQ(betrag(b.werte.ausgebrachtHerbst), 0);
}

TEST_F(Kulturgrenzen, CreditLimitsAndOverview)
{
    // The credit now exceeds the crop's maximum: 20 - 30 would be -10, and the limit has to stop
    // at 0.
    aendern(u"Select * from Anbau where Jahr = 2014"_s, {{u"VorfruchtwirkungN"_s, 30}});
    const Variant satz = datensatz(2015, kultur(u"Hafer"_s, {{u"NCC3"_s, 20}}), {{u"feldstück"_s, 2}});
    geduengt(satz, u"20150401"_s, nac, 120.004);
    Stickstoffbefund b = pruefen(satz);
    EXPECT_TRUE(b.befund.contains(u"in der Kultur Hafer: 0 kg, ausgebracht: 120,00 kg."_s + LF
                                  + u"Vorfruchtwirkung Körnermais 30 kg"_s))
        << b.befund.toStdString();
    EXPECT_DOUBLE_EQ(betrag(b.werte.erlaubtJahreswirksamCC), 0) << "never below 0";

    aendern(u"Select * from Anbau where Jahr = 2014"_s, {{u"VorfruchtwirkungN"_s, 0}});
    // With the credit at 0 the limit is exactly 120 and 120.004 kg are applied. Both print as 120,
    // so only a comparison of the unrounded amounts can mark the line as exceeded.
    aendern(u"Select * from Kulturen where bezeichnung = 'Hafer'"_s, {{u"NCC3"_s, 120}});
    b = pruefen(satz);
    EXPECT_EQ(b.uebersicht[2].ausgebrachtText, u"120,00"_s);
    EXPECT_EQ(b.uebersicht[2].erlaubtText, u"120"_s);
    EXPECT_TRUE(b.uebersicht[2].ueberschritten) << "the exact amounts decide the colour";
    EXPECT_FALSE(b.uebersicht[0].ueberschritten);

    // The credit is printed with a decimal point and without padding, unlike the amounts with
    // their comma and two decimals.
    aendern(u"Select * from Anbau where Jahr = 2014"_s, {{u"VorfruchtwirkungN"_s, 12.5}});
    EXPECT_TRUE(pruefen(satz).befund.contains(u"Vorfruchtwirkung Körnermais 12.5 kg"_s));

    schalten({"Kontrolle3"}, 0);
    b = pruefen(satz);
    EXPECT_EQ(b.befund, QString());
    EXPECT_EQ(b.uebersicht[2].ausgebrachtText, u"0,00"_s);
    EXPECT_DOUBLE_EQ(betrag(b.werte.vorfruchtwirkung), 12.5) << "the credit is taken in every run";
}

TEST_F(Kulturgrenzen, YieldLevelChoosesTheLimits)
{
    // Without this the maize of 2013 would take 20 kg off each limit and the expected values would
    // no longer be the crop's own.
    aendern(u"Select * from Anbau"_s, {{u"VorfruchtwirkungN"_s, 0}});
    const Variant k = kultur(u"Raps"_s, {{u"NCC4"_s, 140}, {u"NCC5"_s, 150}, {u"NÖPUL4"_s, 130}});
    struct Fall {
        int stufe;
        double oepul, cc;
    };
    // ÖPUL has no fifth value, so level 5 uses NÖPUL4 with 130, while CC reads NCC5 with 150.
    // Levels outside 1 to 5 give a limit of 0 on both sides and no error.
    for (const Fall f : {Fall{5, 130, 150}, Fall{4, 130, 140}, Fall{0, 0, 0}, Fall{6, 0, 0}}) {
        loeschen(u"Select * from Anbau where Jahr = 2014"_s);
        const Variant satz = datensatz(2014, k, {{u"Ertragserwartung"_s, f.stufe}});
        geduengt(satz, u"20140401"_s, nac, 10);
        const Stickstoffbefund b = pruefen(satz);
        EXPECT_DOUBLE_EQ(betrag(b.werte.erlaubtJahreswirksamOEPUL), f.oepul) << f.stufe;
        EXPECT_DOUBLE_EQ(betrag(b.werte.erlaubtJahreswirksamCC), f.cc) << f.stufe;
    }
}

TEST_F(Kulturgrenzen, AutumnNitrogenOfGreenCover)
{
    aendern(u"Select * from Anbau"_s, {{u"VorfruchtwirkungN"_s, 0}});
    // The maximum of 999 keeps the crop's own limit silent. The 60.01 kg of 1 November lie before
    // the grassland ban, so just the autumn limit of 60 kg can speak.
    const Variant wiese = datensatz(2014, kultur(u"Wiese"_s, {{u"Nutzungsart"_s, 1}, {u"NCC3"_s, 999}}));
    geduengt(wiese, u"20131101"_s, nac, 60.01);
    EXPECT_EQ(pruefen(wiese).befund, u"Erlaubter Gesamtstickstoff lt. Nitratrichtlinie"_s + LF
                                         + u"für Kulturen mit Gründeckung im Zeitraum 1.10 bis 14.11: "_s
                                         + u"60,00 kg, ausgebracht: 60,01 kg."_s + LF + LF);

    loeschen(u"Select * from Anbau where Jahr = 2014"_s);
    const Variant acker = datensatz(2014, kultur(u"Mais"_s, {{u"NCC3"_s, 999}}));
    geduengt(acker, u"20131010"_s, nac, 60.01);
    const Stickstoffbefund b = pruefen(acker);
    EXPECT_DOUBLE_EQ(betrag(b.werte.ausgebrachtHerbst), 60.01);
    EXPECT_EQ(b.befund, QString()) << "without green cover no autumn finding up to 2014";

    // From 2015 the 60 kg also bind a crop without green cover, and the sum reaches back to a
    // dressing as early as June of the year before. Field piece 5 has no other record that could
    // add a credit.
    const Variant neu = datensatz(2015, kultur(u"Mais"_s, {{u"NCC3"_s, 999}}), {{u"feldstück"_s, 5}});
    geduengt(neu, u"20140601"_s, nac, 60.01);
    EXPECT_EQ(pruefen(neu).befund, u"Erlaubter feldfallender Stickstoff"_s + LF
                                       + u"bis Verbotsbeginn: 60 kg, ausgebracht: 60,01 kg."_s + LF + LF);
}

// Covers the ends of the check's life: a record with nothing to sum, an id without a record, and
// the form that holds the queries between checks.
TEST_F(Stickstoff, RecordsWithoutMeasuresOrRowsAndTheHiddenHolder)
{
    schalten({"Kontrolle1", "Kontrolle3"});
    const Variant leer = datensatz(2014, weizen, {{u"Stickstoffmenge3"_s, 150}});
    // Without a measure the overview shows 0 also for the permitted amounts, although this record
    // has a limit of 150; the check still counts as carried out.
    Stickstoffbefund b = pruefen(leer, 1);
    EXPECT_TRUE(b.geprueft);
    EXPECT_EQ(b.meldungskopf + b.befund, QString());
    for (const Uebersichtszeile& z : b.uebersicht) {
        EXPECT_EQ(z.ausgebrachtText, u"0,00"_s);
        EXPECT_EQ(z.erlaubtText, u"0"_s);
    }
    EXPECT_EQ(driver.boxCount(), 0);
    // An id that matches no record is reported through geprueft and not by an error.
    EXPECT_FALSE(StickstoffKontrolle(app(), 999999, 2015, 1, 0, 1).geprueft);

    // The checks' queries belong to a hidden holder that does not count as an open window.
    frmDaten* halter = app().loadedForm<frmDaten>();
    ASSERT_NE(halter, nullptr);
    EXPECT_FALSE(halter->visible());
    EXPECT_EQ(AndereFensterOffen(app()), 0);

    geduengt(leer, u"20140401"_s, nac, 162.5);
    // Releasing the database unloads the holder. The next check has to create it again and must
    // see the dressing added meanwhile: 162,50 in place of the earlier 0,00.
    DatenbankFreigeben(app());
    EXPECT_EQ(app().loadedForm<frmDaten>(), nullptr);
    EXPECT_EQ(pruefen(leer).uebersicht[0].ausgebrachtText, u"162,50"_s) << "the next check binds again";
}

} // namespace
} // namespace fq::test
