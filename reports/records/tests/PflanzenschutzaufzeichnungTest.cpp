// The plant-protection record's one selection, a pure function over the farm's rows: what each entry holds, what
// it lacks, which uses the range and the plot choice take; and its CSV and JSON files read back by standard
// readers, hostile texts included.

#include "reports/records/Pflanzenschutzaufzeichnung.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QFile>

#include <cmath>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace fq::test {
namespace {

// A small farm: two products, two crops, two field pieces, a worker and the default user.
PsmBestand bestand()
{
    // The map keys are what measures and lines refer to. Product 1, crop 1, field piece 10 and
    // plot 100 are the defaults of massnahme() and linie(), so an unchanged pair resolves to an
    // entry that lacks nothing.
    PsmBestand b;
    b.betrieb = QStringLiteral("Hof Berger");
    b.betriebsnummer = QStringLiteral("1234567");
    // The default user stands in the entry when a measure names no worker; worker 3 appears only
    // in the case that sets m.anwender to 3.
    b.standardanwender = {QStringLiteral("Anna Berger"), QStringLiteral("SK-1")};
    b.anwender[3] = {QStringLiteral("Karl Huber"), QStringLiteral("SK-3")};
    // Product 1 carries no restriction, so a use of it may go without start time and stage.
    // Product 2 has both restrictions and no waiting period.
    b.mittel[1] = {QStringLiteral("Fungizid A"), QStringLiteral("024567-00"), 35, false, false};
    b.mittel[2] = {QStringLiteral("Insektizid B"), QStringLiteral("008712-61"), std::nullopt, true, true};
    // The last value is the crop's group of growth stages, matched against the first value of the
    // pairs in b.stadien.
    b.kulturen[1] = {QStringLiteral("Winterweizen"), QStringLiteral("TRZAW"), 7};
    b.kulturen[2] = {QStringLiteral("Winterraps"), QStringLiteral("BRSNW"), 8};
    // The own number (4, 7) and the aid-application number (51, 77) differ on purpose, so a test
    // can tell which of the two an entry took.
    b.feldstuecke[10] = {4, QStringLiteral("Obere Point"), {51}};
    b.feldstuecke[11] = {7, QStringLiteral("Au"), {77}};
    // Plot 100 is an undivided field piece, part 0 without a name; plot 101 is part 1 of its field
    // piece. The braces at the end hold the plot's aid-application number.
    b.schlaege[100] = {0, QString(), {2}};
    b.schlaege[101] = {1, QStringLiteral("Nord"), {5}};
    b.einheiten[5] = QStringLiteral("l");
    b.einheiten[6] = QStringLiteral("kg");
    // Pairs of stage group and stage number. Stage 45 exists in group 8 alone, so it counts for
    // crop 2 and not for crop 1.
    b.stadien = {{7, 32}, {7, 5}, {8, 45}};
    return b;
}

// The part follows from the plot: 101 is part 1, any other plot is part 0. The field piece is not
// derived, so a caller passing plot 101 has to pass field piece 11 with it. The area of 4.0 is the
// factor between dose and quantity in the cases below.
PsmMassnahme massnahme(std::int32_t lnummer, const char* datum, std::int32_t anbau = 100, std::int32_t feldstueck = 10)
{
    PsmMassnahme m;
    m.lnummer = lnummer;
    m.nummer = lnummer / 10;
    m.datum = QString::fromUtf8(datum);
    m.anbau = anbau;
    m.feldstueck = feldstueck;
    m.teil = anbau == 101 ? 1 : 0;
    m.kultur = 1;
    m.flaeche = 4.0;
    return m;
}

// The unit is fixed to key 5, "l". With proHa set, menge is the dose per hectare; without it,
// menge is the quantity for the whole plot.
PsmLinie linie(std::int32_t lnummer, std::int32_t massnahme, std::int32_t mittel = 1, double menge = 1.5, bool proHa = true)
{
    return PsmLinie{lnummer, massnahme, mittel, 5, menge, proHa};
}

// Both bounds belong to the range, and the empty list of plots takes the uses of all plots.
const PsmWahl Jahr{QStringLiteral("20260101"), QStringLiteral("20261231"), {}};

// Each case changes the one use of the farm and states what its entry holds and lacks.
TEST(Pflanzenschutzaufzeichnung, EachUseHoldsItsItemsAndNamesWhatItLacks)
{
    struct Fall {
        const char* name;
        // Called before the measure and the line are put into the farm, so a case may also replace
        // the whole measure.
        std::function<void(PsmBestand&, PsmMassnahme&, PsmLinie&)> aendern;
        std::function<void(const PsmEintrag&)> pruefen;
        // The exact set of flags expected: the mask is compared as a whole, so a flag too many
        // fails the case as well as one too few.
        unsigned fehlt;
    };
    const std::vector<Fall> faelle = {
        {"complete, per hectare",
         [](PsmBestand&, PsmMassnahme& m, PsmLinie&) { m.uhrzeit = QStringLiteral("19:30"); },
         [](const PsmEintrag& e) {
             EXPECT_EQ(e.betrieb, QStringLiteral("Hof Berger"));
             EXPECT_EQ(e.betriebsnummer, QStringLiteral("1234567"));
             EXPECT_EQ(e.anwender, QStringLiteral("Anna Berger"));
             EXPECT_EQ(e.sachkundenummer, QStringLiteral("SK-1"));
             EXPECT_EQ(e.mittel, QStringLiteral("Fungizid A"));
             EXPECT_EQ(e.zulassungsnummer, QStringLiteral("024567-00"));
             // The stored "20260504" comes out in ISO form.
             EXPECT_EQ(e.datum, QStringLiteral("2026-05-04"));
             EXPECT_EQ(e.uhrzeit, QStringLiteral("19:30"));
             // The line holds 1.5 per hectare, so the quantity is 1.5 × 4.0 = 6.0.
             EXPECT_EQ(e.aufwandProHa, Zahl(1.5));
             EXPECT_EQ(e.menge, Zahl(6.0));
             EXPECT_EQ(e.einheit, QStringLiteral("l"));
             EXPECT_EQ(e.flaeche, Zahl(4.0));
             // 51 is the aid-application number; the field piece's own number 4 is used only when
             // that is absent.
             EXPECT_EQ(e.feldstuecknummer, 51);
             EXPECT_FALSE(e.feldstuecknummerEigen);
             EXPECT_EQ(e.feldstueck, QStringLiteral("Obere Point"));
             EXPECT_EQ(e.schlagnummer, 2);
             EXPECT_FALSE(e.schlagnummerEigen);
             EXPECT_EQ(e.kultur, QStringLiteral("Winterweizen"));
             EXPECT_EQ(e.eppo, QStringLiteral("TRZAW"));
             // No stage was entered, and as product 1 is not stage-restricted the empty text is
             // not reported as missing.
             EXPECT_EQ(e.bbch, QString());
             EXPECT_EQ(e.wartefrist, std::optional<int>(35));
         },
         0},
        {"entered for the plot: the dose is the quantity over the area",
         [](PsmBestand&, PsmMassnahme&, PsmLinie& l) { l.menge = 10; l.proHa = false; },
         [](const PsmEintrag& e) {
             // 10 for the plot over an area of 4.0 gives 2.5 per hectare, while the quantity stays
             // as entered.
             EXPECT_EQ(e.aufwandProHa, Zahl(2.5));
             EXPECT_EQ(e.menge, Zahl(10.0));
         },
         0},
        {"no quantity entered: neither figure",
         [](PsmBestand&, PsmMassnahme&, PsmLinie& l) { l.menge = std::nullopt; },
         [](const PsmEintrag& e) {
             // Both figures stay absent instead of becoming 0. The expected mask is 0, as there is
             // no missing item for a quantity left out.
             EXPECT_FALSE(e.aufwandProHa);
             EXPECT_FALSE(e.menge);
         },
         0},
        {"a worker applied it",
         [](PsmBestand&, PsmMassnahme& m, PsmLinie&) { m.anwender = 3; },
         [](const PsmEintrag& e) {
             EXPECT_EQ(e.anwender, QStringLiteral("Karl Huber"));
             EXPECT_EQ(e.sachkundenummer, QStringLiteral("SK-3"));
         },
         0},
        {"product without authorisation number",
         [](PsmBestand& b, PsmMassnahme&, PsmLinie&) { b.mittel[1].registernummer = QStringLiteral("   "); },
         [](const PsmEintrag& e) { EXPECT_EQ(e.zulassungsnummer, QString()); }, psmfehlt::Zulassungsnummer},
        {"product not in the master rows",
         [](PsmBestand&, PsmMassnahme&, PsmLinie& l) { l.mittel = 99; },
         [](const PsmEintrag& e) { EXPECT_EQ(e.mittel, QString()); }, psmfehlt::Zulassungsnummer},
        {"crop without EPPO code",
         [](PsmBestand& b, PsmMassnahme&, PsmLinie&) { b.kulturen[1].eppo.clear(); },
         [](const PsmEintrag& e) { EXPECT_EQ(e.kultur, QStringLiteral("Winterweizen")); }, psmfehlt::EppoCode},
        {"time-restricted product without start time, stage-restricted without stage",
         [](PsmBestand&, PsmMassnahme&, PsmLinie& l) { l.mittel = 2; },
         [](const PsmEintrag& e) {
             // The entry carries the restrictions along with the gaps, so a reader can see why
             // start time and stage are demanded.
             EXPECT_TRUE(e.zeitauflage);
             EXPECT_TRUE(e.stadienauflage);
             // A product without a waiting period keeps the value absent, which is different from
             // a period of 0 days.
             EXPECT_FALSE(e.wartefrist);
         },
         psmfehlt::Uhrzeit | psmfehlt::Stadium},
        {"restricted product with start time and stage",
         [](PsmBestand&, PsmMassnahme& m, PsmLinie& l) {
             l.mittel = 2;
             m.uhrzeit = QStringLiteral("21:05");
             m.stadium = 5;
         },
         [](const PsmEintrag& e) {
             EXPECT_EQ(e.uhrzeit, QStringLiteral("21:05"));
             // The stage is stored as the number 5 and written with two digits.
             EXPECT_EQ(e.bbch, QStringLiteral("05"));
         },
         0},
        {"only time-restricted, with a stage number of no row",
         [](PsmBestand& b, PsmMassnahme& m, PsmLinie& l) {
             // Stage 999 has no row and so gives an empty text. With the stage restriction
             // switched off for this case, the gap is not reported.
             l.mittel = 2;
             b.mittel[2].stadienauflage = false;
             m.uhrzeit = QStringLiteral("06:00");
             m.stadium = 999;
         },
         [](const PsmEintrag& e) { EXPECT_EQ(e.bbch, QString()); }, 0},
        {"unrestricted product with a stage keeps it",
         [](PsmBestand&, PsmMassnahme& m, PsmLinie&) { m.stadium = 32; },
         [](const PsmEintrag& e) { EXPECT_EQ(e.bbch, QStringLiteral("32")); }, 0},
        {"a stage number of another crop's group is no stage of this crop",
         [](PsmBestand&, PsmMassnahme& m, PsmLinie& l) {
             // Crop 1 uses group 7, and the pair (7, 45) does not exist, so the stage counts as
             // not given although 45 is a stage of group 8.
             l.mittel = 2;
             m.uhrzeit = QStringLiteral("06:00");
             m.stadium = 45;
         },
         [](const PsmEintrag& e) { EXPECT_EQ(e.bbch, QString()); }, psmfehlt::Stadium},
        {"the stage is its number in the crop's group, whatever the group's key",
         [](PsmBestand&, PsmMassnahme& m, PsmLinie&) {
             // Crop 2 uses group 8, where 45 is found; the same number was refused for crop 1
             // above.
             m.kultur = 2;
             m.stadium = 45;
         },
         [](const PsmEintrag& e) { EXPECT_EQ(e.bbch, QStringLiteral("45")); }, 0},
        {"field piece without its aid-application number: its own number stands in",
         [](PsmBestand& b, PsmMassnahme&, PsmLinie&) { b.feldstuecke[10].antragsnummer = {}; },
         [](const PsmEintrag& e) {
             // The number is filled so that the entry still names the field piece, while the flag
             // and the missing item record that it is not the aid application's.
             EXPECT_EQ(e.feldstuecknummer, 4);
             EXPECT_TRUE(e.feldstuecknummerEigen);
             EXPECT_FALSE(e.schlagnummerEigen);
         },
         psmfehlt::Antragsnummer},
        {"undivided plot without its number: 1 stands in, and the plot's number is missing",
         [](PsmBestand& b, PsmMassnahme&, PsmLinie&) { b.schlaege[100].antragsnummer = {}; },
         [](const PsmEintrag& e) {
             // Part 0 cannot serve as a plot number, so an undivided plot gets 1.
             EXPECT_EQ(e.schlagnummer, 1);
             EXPECT_TRUE(e.schlagnummerEigen);
             EXPECT_FALSE(e.feldstuecknummerEigen);
             EXPECT_EQ(e.schlag, QString());
             EXPECT_EQ(e.anbau, 100);
         },
         psmfehlt::Schlagnummer},
        {"part of a field piece without its number: the part's number stands in",
         [](PsmBestand& b, PsmMassnahme& m, PsmLinie&) {
             // The new measure lies on plot 101, part 1 of field piece 11. Only the plot's number
             // is cleared, so the field piece keeps its 77 and is not reported.
             m = massnahme(10, "20260504", 101, 11);
             b.schlaege[101].antragsnummer = {};
         },
         [](const PsmEintrag& e) {
             // Here 1 is the part's own number from the plot's row, not the fixed 1 of an
             // undivided plot.
             EXPECT_EQ(e.schlagnummer, 1);
             EXPECT_EQ(e.schlag, QStringLiteral("Nord"));
             EXPECT_EQ(e.feldstuecknummer, 77);
         },
         psmfehlt::Schlagnummer},
        {"a plot with a geometry needs no plot number of the aid application, its identifier and centroid locating "
         "it; the field piece's number stands in and is missing all the same",
         [](PsmBestand& b, PsmMassnahme&, PsmLinie&) {
             // A geometry is kept under the plot's key and holds its identifier, plot, subplot,
             // latitude and longitude.
             b.feldstuecke[10].antragsnummer = {};
             b.schlaege[100].antragsnummer = {};
             b.lagen[100] = {QStringLiteral("AT0123456789"), QStringLiteral("3"), QString(), 48.0629611, 16.7753971};
         },
         [](const PsmEintrag& e) {
             // ASSERT_TRUE leaves this lambda when the geometry is absent, which keeps the lines
             // below from reading an empty optional.
             ASSERT_TRUE(e.lage);
             EXPECT_EQ(e.lage->kennung, QStringLiteral("AT0123456789"));
             EXPECT_EQ(e.lage->breite, 48.0629611);
             // The geometry makes up for the plot's number alone. Both numbers are still the
             // program's own and flagged so, but only the field piece's is reported as missing.
             EXPECT_TRUE(e.feldstuecknummerEigen);
             EXPECT_EQ(e.feldstuecknummer, 4);
             EXPECT_TRUE(e.schlagnummerEigen);
         },
         psmfehlt::Antragsnummer},
        {"a stored value that is no number of the aid application is missing on a plot with a geometry as well",
         [](PsmBestand& b, PsmMassnahme&, PsmLinie&) {
             // Number 0 together with a text stands for a stored value that could not be taken as
             // a number. It is treated differently from an empty one: the geometry does not excuse
             // it, so the plot's number is missing here although it was not in the case above.
             b.feldstuecke[10].antragsnummer = {0, QStringLiteral("3.7")};
             b.schlaege[100].antragsnummer = {0, QStringLiteral("12a")};
             b.lagen[100] = {QStringLiteral("AT0123456789"), QString(), QString(), 48.0629611, 16.7753971};
         },
         [](const PsmEintrag& e) {
             ASSERT_TRUE(e.lage);
             EXPECT_EQ(e.feldstuecknummer, 4);
             // The stored text travels with the entry beside the number standing in, so it can
             // still be shown.
             EXPECT_EQ(e.feldstuecknummerGespeichert, QStringLiteral("3.7"));
             EXPECT_EQ(e.schlagnummer, 1);
             EXPECT_EQ(e.schlagnummerGespeichert, QStringLiteral("12a"));
         },
         psmfehlt::Antragsnummer | psmfehlt::Schlagnummer},
        {"another plot's geometry locates no other",
         [](PsmBestand& b, PsmMassnahme&, PsmLinie&) {
             // The geometry is entered for plot 101 and the measure lies on plot 100; the lookup
             // goes by the plot's key, so the entry has none.
             b.schlaege[100].antragsnummer = {};
             b.lagen[101] = {QStringLiteral("AT0123456789"), QString(), QString(), 48.0629611, 16.7753971};
         },
         [](const PsmEintrag& e) { EXPECT_FALSE(e.lage); }, psmfehlt::Schlagnummer},
        {"everything missing at once",
         [](PsmBestand& b, PsmMassnahme& m, PsmLinie& l) {
             // Key 0 matches no crop and no field piece. The plot is left as it is and keeps its
             // aid-application number 2, which is why the plot's number is not in the expected
             // mask.
             l.mittel = 2;
             b.mittel[2].registernummer.clear();
             m.kultur = 0;
             m.feldstueck = 0;
         },
         [](const PsmEintrag& e) { EXPECT_EQ(e.feldstueck, QString()); },
         psmfehlt::Zulassungsnummer | psmfehlt::EppoCode | psmfehlt::Uhrzeit | psmfehlt::Stadium
             | psmfehlt::Antragsnummer},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Farm, measure and line are built anew for each case, so no change carries over into the
        // next.
        PsmBestand b = bestand();
        PsmMassnahme m = massnahme(10, "20260504");
        PsmLinie l = linie(1, 10);
        fall.aendern(b, m, l);
        // The measure and the line are copied in only now, after the case has changed them.
        b.massnahmen = {m};
        b.linien = {l};
        const std::vector<PsmEintrag> e = PflanzenschutzEintraege(b, Jahr);
        // The size is asserted first, as the checks below read e[0].
        ASSERT_EQ(e.size(), 1u);
        fall.pruefen(e[0]);
        EXPECT_EQ(e[0].fehlt, fall.fehlt);
        EXPECT_EQ(e[0].massnahme, 10);
        // The entry keeps the key of the line even where no product row exists for it, as with key
        // 99.
        EXPECT_EQ(e[0].mittelschluessel, l.mittel);
    }
}

// Both days of the range count, the days beside them do not; a plot choice takes its plots' uses alone; the
// entries come by date and start time whatever the order of the rows.
TEST(Pflanzenschutzaufzeichnung, TheRangeAndThePlotChoiceTakeTheirUsesInDateOrder)
{
    PsmBestand b = bestand();
    // Measures 10 and 40 lie one day outside the year and 20 and 30 on its first and last day, so
    // a bound that is off by one day shows up. 50 and 60 share a day and differ in plot.
    b.massnahmen = {massnahme(10, "20251231"), massnahme(20, "20260101"), massnahme(30, "20261231"),
                    massnahme(40, "20270101"), massnahme(50, "20260601", 101, 11), massnahme(60, "20260601")};
    // Index 5 is measure 60 and index 4 is measure 50. The later row thus gets the earlier time,
    // so row order alone would give the wrong sequence.
    b.massnahmen[5].uhrzeit = QStringLiteral("05:10");
    b.massnahmen[4].uhrzeit = QStringLiteral("18:00");
    b.linien = {linie(1, 10), linie(2, 20), linie(3, 30), linie(4, 40), linie(5, 50), linie(6, 60), linie(7, 60, 2),
                linie(8, 999)};
    const auto massnahmen = [](const std::vector<PsmEintrag>& e) {
        std::vector<std::int32_t> m;
        for (const PsmEintrag& x : e)
            m.push_back(x.massnahme);
        return m;
    };
    // 60 comes before 50 because 05:10 is earlier than 18:00 on the same day.
    EXPECT_EQ(massnahmen(PflanzenschutzEintraege(b, Jahr)), (std::vector<std::int32_t>{20, 60, 60, 50, 30}));
    PsmWahl au = Jahr;
    // A plot is chosen as the pair of field piece and part: field piece 11, part 1.
    au.schlaege = {{11, 1}};
    EXPECT_EQ(massnahmen(PflanzenschutzEintraege(b, au)), (std::vector<std::int32_t>{50}));
    // A range of one day has equal bounds. Measure 50 falls on the same day and is kept out by the
    // plot choice alone.
    PsmWahl tag{QStringLiteral("20260601"), QStringLiteral("20260601"), {{10, 0}}};
    EXPECT_EQ(massnahmen(PflanzenschutzEintraege(b, tag)), (std::vector<std::int32_t>{60, 60}));

    // Plot 100 was used three times within the range and is listed once.
    const std::vector<PsmSchlageintrag> schlaege = PflanzenschutzSchlaege(b, Jahr.von, Jahr.bis);
    ASSERT_EQ(schlaege.size(), 2u);
    // The text starts with the field piece's own number 4, not the aid application's 51; the name
    // of a part follows where there is one, as in the second text.
    EXPECT_EQ(schlaege[0].text, QStringLiteral("4 Obere Point"));
    // The key has the form that PsmWahl::schlaege holds, so a listed plot can be put into a
    // selection as it is.
    EXPECT_EQ(schlaege[0].schluessel, PsmSchlagwahl(10, 0));
    EXPECT_EQ(schlaege[1].text, QStringLiteral("7 Au Nord"));
}

// --- the files read back --------------------------------------------------------------------------------------

// An RFC 4180 reader: fields separated by commas, records by CR LF, a quoted field doubling its quotes and
// holding commas and line breaks.
std::vector<QStringList> csvLesen(const QString& text, QString* fehler)
{
    // Finished records, the fields of the current record and the text of the current field. On
    // success *fehler is not touched, so the caller has to pass an empty string to tell success
    // from failure.
    std::vector<QStringList> saetze;
    QStringList satz;
    QString feld;
    bool zitiert = false, warZitiert = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (zitiert) {
            // Inside quotes only the quote has a meaning; commas and line breaks are text. Two
            // quotes in a row are one quote of the text, so the cell "a""b" reads as a"b, and a
            // single one closes the field.
            if (c == u'"') {
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    feld += u'"';
                    // Skips the second quote of the pair, which would otherwise be taken as the
                    // closing one.
                    ++i;
                } else {
                    zitiert = false;
                }
            } else {
                feld += c;
            }
        } else if (c == u'"') {
            // A quote may open a field only at its start: ab"c is refused, as a writer has to
            // quote the whole field.
            if (!feld.isEmpty() || warZitiert) {
                *fehler = QStringLiteral("quote inside an unquoted field at %1").arg(i);
                return {};
            }
            zitiert = warZitiert = true;
        } else if (c == u',') {
            // The field is stored even when empty, so a,,b gives three fields.
            satz << feld;
            feld.clear();
            warZitiert = false;
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            // The last field of a record has no comma after it and is added here.
            satz << feld;
            saetze.push_back(satz);
            satz.clear();
            feld.clear();
            warZitiert = false;
            // Steps over the LF, which would otherwise be refused as a bare line break in the next
            // round.
            ++i;
        } else if (c == u'\n' || c == u'\r') {
            *fehler = QStringLiteral("bare line break outside quotes at %1").arg(i);
            return {};
        } else {
            feld += c;
        }
    }
    // A CR LF after the last record leaves field and record empty. Anything left over means an
    // open quote or a record that was cut off.
    if (zitiert || !feld.isEmpty() || !satz.isEmpty())
        *fehler = QStringLiteral("the file does not end with a record's CR LF");
    return saetze;
}

// What a field must read back as, in the JSON value's form; the CSV cell is its text.
QJsonValue erwartet(const PsmEintrag& e, const QString& feld)
{
    // An empty text is expected as JSON null, not as an empty string.
    const auto text = [](const QString& t) { return t.isEmpty() ? QJsonValue() : QJsonValue(t); };
    // In the export's precision, six decimals.
    const auto zahl = [](const Zahl& z) { return z ? QJsonValue(QString::number(*z, 'f', 6).toDouble()) : QJsonValue(); };
    // The map is built once and outlives the first call, so its lambdas hold copies of text and
    // zahl; references would point to locals that are gone by the second call. Each lambda reads
    // the entry passed to it, not the one of the call that built the map.
    static const std::map<QString, std::function<QJsonValue(const PsmEintrag&)>> felder = {
        {"farm_name", [=](const PsmEintrag& e) { return text(e.betrieb); }},
        {"farm_number", [=](const PsmEintrag& e) { return text(e.betriebsnummer); }},
        {"user_name", [=](const PsmEintrag& e) { return text(e.anwender); }},
        {"user_certificate_number", [=](const PsmEintrag& e) { return text(e.sachkundenummer); }},
        {"product_name", [=](const PsmEintrag& e) { return text(e.mittel); }},
        {"authorisation_number", [=](const PsmEintrag& e) { return text(e.zulassungsnummer); }},
        {"date", [=](const PsmEintrag& e) { return text(e.datum); }},
        {"start_time", [=](const PsmEintrag& e) { return text(e.uhrzeit); }},
        {"dose_per_ha", [=](const PsmEintrag& e) { return zahl(e.aufwandProHa); }},
        {"dose_unit", [=](const PsmEintrag& e) { return text(e.einheit.isEmpty() ? QString() : e.einheit + QStringLiteral("/ha")); }},
        {"quantity_used", [=](const PsmEintrag& e) { return zahl(e.menge); }},
        {"quantity_unit", [=](const PsmEintrag& e) { return text(e.einheit); }},
        {"area_treated_ha", [=](const PsmEintrag& e) { return zahl(e.flaeche); }},
        {"field_piece_number", [](const PsmEintrag& e) { return QJsonValue(qint64(e.feldstuecknummer)); }},
        {"field_piece_number_source", [](const PsmEintrag& e) { return QJsonValue(e.feldstuecknummerEigen ? "program" : "aid_application"); }},
        {"field_piece_name", [=](const PsmEintrag& e) { return text(e.feldstueck); }},
        {"plot_number", [](const PsmEintrag& e) { return QJsonValue(e.schlagnummer); }},
        {"plot_number_source", [](const PsmEintrag& e) { return QJsonValue(e.schlagnummerEigen ? "program" : "aid_application"); }},
        {"plot_name", [=](const PsmEintrag& e) { return text(e.schlag); }},
        {"geometry_id", [=](const PsmEintrag& e) { return e.lage ? text(e.lage->kennung) : QJsonValue(); }},
        {"geometry_plot", [=](const PsmEintrag& e) { return e.lage ? text(e.lage->schlag) : QJsonValue(); }},
        {"geometry_subplot", [=](const PsmEintrag& e) { return e.lage ? text(e.lage->teilschlag) : QJsonValue(); }},
        // Six decimals, about a decimetre on the ground.
        {"centroid_latitude", [](const PsmEintrag& e) { return e.lage ? QJsonValue(std::round(e.lage->breite * 1e6) / 1e6) : QJsonValue(); }},
        {"centroid_longitude", [](const PsmEintrag& e) { return e.lage ? QJsonValue(std::round(e.lage->laenge * 1e6) / 1e6) : QJsonValue(); }},
        {"crop_name", [=](const PsmEintrag& e) { return text(e.kultur); }},
        {"crop_eppo_code", [=](const PsmEintrag& e) { return text(e.eppo); }},
        {"bbch_stage", [=](const PsmEintrag& e) { return text(e.bbch); }},
        {"waiting_period_days", [](const PsmEintrag& e) { return e.wartefrist ? QJsonValue(*e.wartefrist) : QJsonValue(); }},
        {"time_restricted", [](const PsmEintrag& e) { return QJsonValue(e.zeitauflage); }},
        {"stage_restricted", [](const PsmEintrag& e) { return QJsonValue(e.stadienauflage); }},
        {"measure_number", [](const PsmEintrag& e) { return QJsonValue(e.massnahmennummer); }},
        {"missing", [](const PsmEintrag& e) { return QJsonValue(PflanzenschutzFehltNamen(e.fehlt)); }},
    };
    const auto it = felder.find(feld);
    // A field name that the writers list and this map lacks fails the test here, and the null
    // value returned avoids reading past the end of the map.
    EXPECT_NE(it, felder.end()) << feld.toStdString();
    return it == felder.end() ? QJsonValue() : it->second(e);
}

// The CSV cell a JSON value is written as: empty for none, numbers with a decimal point.
QString zelle(const QJsonValue& v)
{
    // Null and absent values both become an empty cell, so the CSV file does not tell them apart.
    if (v.isNull() || v.isUndefined())
        return QString();
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

// Texts that break naive writers: separators, quotes, line breaks of every kind, blanks at the edges, any Unicode.
const QString Feindlich[] = {
    QStringLiteral("Kupfer, flüssig; \"extra\""),
    QStringLiteral("zwei\r\nZeilen\nund\rmehr"),
    QStringLiteral(" Rand "),
    QStringLiteral("\"\""),
    QStringLiteral("Ölrettich – 油菜 ✓ 🐝 \u00A0Ende"),
    QStringLiteral("=1+1"),
    QStringLiteral("tab\there"),
};

std::vector<PsmEintrag> feindlicheEintraege()
{
    // Each text gets a farm of its own, in which it fills the names and the authorisation number
    // at once. The entries of these farms are then gathered into one list in the order of
    // Feindlich.
    std::vector<PsmEintrag> eintraege;
    PsmBestand b = bestand();
    int n = 0;
    for (const QString& t : Feindlich) {
        ++n;
        // A fresh copy for each text, as the assignments below overwrite names of the farm.
        PsmBestand h = b;
        h.betrieb = t;
        h.standardanwender.name = t;
        h.mittel[1].bezeichnung = t;
        h.mittel[1].registernummer = t;
        h.kulturen[1].bezeichnung = t;
        h.feldstuecke[10].bezeichnung = t;
        h.schlaege[100].teilbezeichnung = t;
        PsmMassnahme m = massnahme(10 * n, "20260504");
        // Odd entries have a start time and a stage, even ones neither, so filled and empty cells
        // both occur in these columns. The first entry is odd and has 07:45.
        m.uhrzeit = n % 2 ? QStringLiteral("07:45") : QString();
        m.stadium = n % 2 ? 32 : 0;
        h.massnahmen = {m};
        // Doses such as 0.1 × 3 are not exact in binary, which puts the rounding of the files to
        // work. The third and sixth lines are entered for the whole plot, the others per hectare.
        h.linien = {linie(n, m.lnummer, 1, 0.1 * n, n % 3 != 0)};
        for (PsmEintrag& e : PflanzenschutzEintraege(h, Jahr)) {
            // Only the blanks at a text's edges go, as everywhere the program shows a stored name.
            EXPECT_EQ(e.mittel, t.trimmed());
            EXPECT_EQ(e.schlag, t.trimmed());
            eintraege.push_back(std::move(e));
        }
    }
    // Set by hand, as the selection finds nothing missing in these farms. Three items are needed
    // to see how the list of names is joined.
    eintraege.front().fehlt = psmfehlt::EppoCode | psmfehlt::Antragsnummer | psmfehlt::Schlagnummer;
    // A geometry's identifier is the import's text, as hostile as any.
    eintraege.back().lage = Schlaglage{Feindlich[0], QStringLiteral(" 3,\"a\" "), QString(), -33.8688197123, 151.2092955987};
    // An absent number has to read back as an empty cell and as null.
    eintraege.back().flaeche = std::nullopt;
    return eintraege;
}

// (Python's csv and json modules read the files too, as a second witness, where python3 is installed.)
TEST(Pflanzenschutzaufzeichnung, TheCsvFileReadsBackFieldByFieldHostileTextsAsStored)
{
    const std::vector<PsmEintrag> eintraege = feindlicheEintraege();
    const QByteArray datei = PflanzenschutzCsv(eintraege);
    const QString text = QString::fromUtf8(datei);
    // Invalid bytes decode to replacement characters, which encode to other bytes; the comparison
    // therefore fails for a file that is not valid UTF-8.
    EXPECT_EQ(text.toUtf8(), datei) << "not UTF-8";
    // The file starts without a byte order mark, which a plain UTF-8 reader would take as part of
    // the first field name.
    EXPECT_FALSE(datei.startsWith("\xEF\xBB\xBF"));
    QString fehler;
    const std::vector<QStringList> saetze = csvLesen(text, &fehler);
    ASSERT_EQ(fehler, QString());
    // One record more than there are entries, for the header. A line break that escaped its quotes
    // would change this count.
    ASSERT_EQ(saetze.size(), eintraege.size() + 1);
    EXPECT_EQ(saetze[0], PflanzenschutzFeldnamen());
    for (size_t i = 0; i < eintraege.size(); ++i) {
        // Asserted before the cells are read by index; a comma outside quotes would give a field
        // too many.
        ASSERT_EQ(saetze[i + 1].size(), PflanzenschutzFeldnamen().size()) << i;
        for (int f = 0; f < PflanzenschutzFeldnamen().size(); ++f) {
            const QString& name = PflanzenschutzFeldnamen()[f];
            const QJsonValue soll = erwartet(eintraege[i], name);
            const QString ist = saetze[i + 1][f];
            // Numbers are compared by value, as their text may keep trailing zeros; the other
            // values have to match as text.
            if (soll.isDouble())
                EXPECT_NEAR(ist.toDouble(), soll.toDouble(), 1e-6) << name.toStdString() << " " << ist.toStdString();
            else
                EXPECT_EQ(ist, zelle(soll)) << i << " " << name.toStdString();
            if (soll.isDouble())
                EXPECT_FALSE(ist.contains(u',')) << "decimal point: " << ist.toStdString();
        }
    }
    // The names come in a fixed order and are joined by semicolons, so the list does not clash
    // with the commas between fields.
    EXPECT_EQ(saetze[1][PflanzenschutzFeldnamen().indexOf(QStringLiteral("missing"))],
              QStringLiteral("crop_eppo_code;aid_application_number;plot_aid_application_number"));
    EXPECT_EQ(saetze[1][PflanzenschutzFeldnamen().indexOf(QStringLiteral("date"))], QStringLiteral("2026-05-04"));
    EXPECT_EQ(saetze[1][PflanzenschutzFeldnamen().indexOf(QStringLiteral("start_time"))], QStringLiteral("07:45"));
    // A centroid keeps all six decimals, a trailing zero too, as a GIS reads the precision from the text.
    EXPECT_EQ(saetze.back()[PflanzenschutzFeldnamen().indexOf(QStringLiteral("centroid_latitude"))], QStringLiteral("-33.868820"));
    // 151.2092955987 is rounded at the sixth decimal, not cut, which would end in 5.
    EXPECT_EQ(saetze.back()[PflanzenschutzFeldnamen().indexOf(QStringLiteral("centroid_longitude"))], QStringLiteral("151.209296"));

    // Without python3 the test ends here and passes on the checks above.
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        return;
    QTemporaryDir ordner;
    QFile f(ordner.filePath(QStringLiteral("r.csv")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(datei);
    // Closing writes out the buffered data before the other process opens the file.
    f.close();
    QProcess p;
    // newline='' leaves the line breaks inside quoted fields as they are, and strict=True makes
    // malformed input raise an error, which shows as an exit code other than 0. json.dumps escapes
    // characters outside ASCII by default, so the output does not depend on the encoding of the
    // console.
    p.start(python, {QStringLiteral("-c"),
                     QStringLiteral("import csv,json,sys\n"
                                    "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                                    "    print(json.dumps(list(csv.reader(f, strict=True))))\n"),
                     f.fileName()});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QJsonArray gelesen = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
    // Python's records include the header, as those of csvLesen do, so the two lists are compared
    // one to one.
    ASSERT_EQ(size_t(gelesen.size()), saetze.size());
    for (size_t i = 0; i < saetze.size(); ++i)
        EXPECT_EQ(gelesen[int(i)].toVariant().toStringList(), saetze[i]) << i;
}

TEST(Pflanzenschutzaufzeichnung, TheJsonFileReadsBackFieldByFieldHostileTextsAsStored)
{
    const std::vector<PsmEintrag> eintraege = feindlicheEintraege();
    const PsmWahl wahl = Jahr;
    QJsonParseError fehler;
    // The farm's name and number in the head of the file come from these arguments and not from
    // the entries, whose farm names differ from one another here.
    const QJsonDocument doc = QJsonDocument::fromJson(PflanzenschutzJson(eintraege, wahl, Feindlich[0], QStringLiteral("42")), &fehler);
    ASSERT_EQ(fehler.error, QJsonParseError::NoError) << fehler.errorString().toStdString();
    const QJsonObject o = doc.object();
    EXPECT_EQ(o.value(QStringLiteral("farm_name")).toString(), Feindlich[0]);
    EXPECT_EQ(o.value(QStringLiteral("farm_number")).toString(), QStringLiteral("42"));
    // The bounds are passed as "20260101" and "20261231" and written in ISO form.
    EXPECT_EQ(o.value(QStringLiteral("from")).toString(), QStringLiteral("2026-01-01"));
    EXPECT_EQ(o.value(QStringLiteral("to")).toString(), QStringLiteral("2026-12-31"));
    EXPECT_EQ(o.value(QStringLiteral("$schema")).toString(), QStringLiteral("ppp-record.schema.json"));
    const QJsonArray uses = o.value(QStringLiteral("uses")).toArray();
    // Asserted first, so the loop reads no use beyond the end of the array.
    ASSERT_EQ(size_t(uses.size()), eintraege.size());
    for (size_t i = 0; i < eintraege.size(); ++i) {
        const QJsonObject use = uses[int(i)].toObject();
        // The same number of keys, together with the check for each name below, shows that a use
        // holds exactly the listed fields and no other.
        EXPECT_EQ(use.keys().size(), PflanzenschutzFeldnamen().size());
        for (const QString& name : PflanzenschutzFeldnamen()) {
            // value() gives an undefined value for an absent key, so contains() is what shows that
            // a field without a value is written as null and not left out.
            ASSERT_TRUE(use.contains(name)) << name.toStdString();
            // The JSON file holds an array of names where the CSV cell holds one text. Joining the
            // array with semicolons makes the two comparable.
            if (name == QLatin1String("missing")) {
                QStringList fehlt;
                for (const QJsonValue& v : use.value(name).toArray())
                    fehlt << v.toString();
                EXPECT_EQ(fehlt.join(u';'), PflanzenschutzFehltNamen(eintraege[i].fehlt));
                continue;
            }
            // Compared exactly, without the tolerance of the CSV test: the writer must have
            // rounded to the six decimals that erwartet() rounds to.
            EXPECT_EQ(use.value(name), erwartet(eintraege[i], name)) << i << " " << name.toStdString();
        }
    }
    EXPECT_EQ(uses[0].toObject().value(QStringLiteral("missing")).toArray(),
              (QJsonArray{QStringLiteral("crop_eppo_code"), QStringLiteral("aid_application_number"),
                          QStringLiteral("plot_aid_application_number")}));
}

// Both files carry a number as entered, in the program's precision: a dose of 1 l/ha that a division left a hair
// below 1 is 1 in the JSON file as in the CSV file.
TEST(Pflanzenschutzaufzeichnung, BothFilesCarryANumberAsEntered)
{
    struct Fall {
        double berechnet;
        const char* text;
    };
    // The first two lie a hair below and above 1 and must both come out as 1. 0.1234567 has seven
    // decimals and is rounded up to 0.123457, while 0.285 keeps its three without zeros added.
    const Fall faelle[] = {{0.9999999999999998, "1"}, {1.0000000000000002, "1"}, {0.285, "0.285"},
                           {2.9200000000000004, "2.92"}, {0.1234567, "0.123457"}};
    for (const Fall& f : faelle) {
        // An entry with nothing but the dose, whose other fields keep their defaults.
        std::vector<PsmEintrag> eintraege(1);
        eintraege[0].aufwandProHa = f.berechnet;
        const QByteArray json = PflanzenschutzJson(eintraege, Jahr, QString(), QString());
        // The bytes are searched, as the text of the number is what counts. The comma at the end
        // belongs to the pattern: without it, "1" would also be found at the start of
        // 1.0000000000000002.
        EXPECT_TRUE(json.contains("\"dose_per_ha\": " + QByteArray(f.text) + ",")) << f.text << "\n" << json.toStdString();
        // Splitting at CR LF and commas will do here, as the entry has no text that would need
        // quotes.
        const QStringList csv = QString::fromUtf8(PflanzenschutzCsv(eintraege)).split(QStringLiteral("\r\n"));
        ASSERT_GE(csv.size(), 2);
        // csv[0] is the header. value() returns an empty text for an index outside the list, so a
        // missing column fails the comparison and does not crash the test.
        EXPECT_EQ(csv[1].split(u',').value(PflanzenschutzFeldnamen().indexOf(u"dose_per_ha"_s)).toStdString(), f.text);
    }
}

// The file name names the farm, its farm file and the range; what a file name cannot hold becomes "_", what does
// not show (control, bidi-override, line-separator characters) is left out.
TEST(Pflanzenschutzaufzeichnung, TheFileNameNamesTheFarmItsFileAndTheRange)
{
    struct Fall {
        QString betrieb, datei;
        const char* name;
    };
    const Fall faelle[] = {
        {u"Hof Berger"_s, u"Berger.0801"_s, "Pflanzenschutz_Hof_Berger_Berger_2026-01-01_2026-12-31"},
        {u"Hof Berger"_s, u"Berger Kopie.0801"_s, "Pflanzenschutz_Hof_Berger_Berger_Kopie_2026-01-01_2026-12-31"},
        {u"../a/b:c*\"\n"_s, u"x.0801"_s, "Pflanzenschutz_.._a_b_c__x_2026-01-01_2026-12-31"},
        {QString(), QString(), "Pflanzenschutz_Betrieb_Datei_2026-01-01_2026-12-31"},
        // A right-to-left override would show "Hof" + "fdp.exe" turned round; a line separator breaks the name.
        {u"Hof\u202Efdp.exe\u202C"_s, u"Hof\u2028Neu\u0007.0801"_s, "Pflanzenschutz_Hoffdp.exe_HofNeu_2026-01-01_2026-12-31"},
        {u"\u2066\u2069\u200F"_s, u"..\u0085.0801"_s, "Pflanzenschutz_Betrieb_Datei_2026-01-01_2026-12-31"},
        // A name is cut at 60 units between two characters: not inside the emoji's pair of surrogates at 59 and 60,
        // nor between the "e" at 60 and its accent.
        {QString(59, u'a') + u"\U0001F33E"_s, u"x.0801"_s,
         "Pflanzenschutz_aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa_x_2026-01-01_2026-12-31"},
        {QString(59, u'b') + u"e\u0301"_s, u"x.0801"_s,
         "Pflanzenschutz_bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb_x_2026-01-01_2026-12-31"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(PflanzenschutzDateiname(f.betrieb, f.datei, Jahr).toStdString(), f.name) << f.betrieb.toStdString();
}

} // namespace
} // namespace fq::test
