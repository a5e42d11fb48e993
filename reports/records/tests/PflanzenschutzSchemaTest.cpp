// The plant-protection record's JSON file against the JSON Schema the program ships with it: the sample farm's whole
// record, and a use that lacks every item, validate; a file that breaks a rule of the schema does not.
//

#include "reports/records/Pflanzenschutzaufzeichnung.h"
#include "reports/records/tests/Schemapruefer.h"
#include "reports/tests/support/BerichteTest.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <functional>

using namespace Qt::StringLiterals;

namespace fq::test {
namespace {

// The record is checked as a reader of the file would meet it: PflanzenschutzJson writes the
// bytes, json() parses them again and the schema checker returns its list of violations, empty
// when the file validates. The fixture draws its entries from the sample database over an
// unrestricted selection, and they serve both as the valid record and as the basis of the broken
// copies. The use without items is built by hand and needs no database.
Schemapruefer schema() { return SchemaLesen(u"ppp-record.schema.json"_s); }

// Parsing the written bytes puts the writer's output under test, not an object built beside it.
// Text that is no JSON parses to a null document, whose object() is empty.
QJsonObject json(const std::vector<PsmEintrag>& eintraege, const PsmWahl& wahl, const QString& betrieb,
                 const QString& nummer)
{
    return QJsonDocument::fromJson(PflanzenschutzJson(eintraege, wahl, betrieb, nummer)).object();
}

// The range is given as yyyymmdd texts wide enough for the sample's uses, and the empty plot
// choice leaves no plot out.
const PsmWahl Alles{u"19000101"_s, u"29991231"_s, {}};

class Pflanzenschutzschema : public BerichteTest {
protected:
    Pflanzenschutzschema() : BerichteTest(Vorlage::Demobetrieb) {}

    // Reading and selecting use the same bounds, so the rows read cover the range asked for. The
    // list must not be empty, as a record without uses would leave the rules for a use unchecked.
    // EXPECT is used because gtest's ASSERT macros cannot stand in a function that returns a
    // value.
    QJsonObject demobetrieb()
    {
        const PsmBestand b = PflanzenschutzBestandLesen(db, Alles.von, Alles.bis);
        const std::vector<PsmEintrag> eintraege = PflanzenschutzEintraege(b, Alles);
        EXPECT_FALSE(eintraege.empty());
        return json(eintraege, Alles, b.betrieb, b.betriebsnummer);
    }
};

TEST_F(Pflanzenschutzschema, TheSampleFarmsRecordValidates)
{
    const QStringList verstoesse = schema().verstoesse(demobetrieb());
    EXPECT_TRUE(verstoesse.isEmpty()) << verstoesse.join(u'\n').toStdString();
}

// A use that lacks every item the record requires, its texts empty, its numbers absent.
TEST(Pflanzenschutzschemaeinsatz, AUseThatLacksEveryItemValidates)
{
    PsmEintrag leer;
    // Each flag is a bit of its own, so OR-ing them all marks every item as missing. The array
    // "missing" must then hold one name per flag, which the size check below compares.
    for (unsigned bit : psmfehlt::Alle)
        leer.fehlt |= bit;
    // The flags are set to agree with the bits: with both aid-application numbers missing, the
    // numbers written are the program's own.
    leer.feldstuecknummerEigen = leer.schlagnummerEigen = true;
    // A start time and a stage are missing only where the product is restricted, so both
    // restrictions are switched on.
    leer.zeitauflage = leer.stadienauflage = true;
    const QJsonObject o = json({leer}, Alles, QString(), QString());
    ASSERT_EQ(o.value(u"uses"_s).toArray().size(), 1);
    EXPECT_EQ(o.value(u"uses"_s).toArray().at(0).toObject().value(u"missing"_s).toArray().size(),
              qsizetype(std::size(psmfehlt::Alle)));
    const QStringList verstoesse = schema().verstoesse(o);
    EXPECT_TRUE(verstoesse.isEmpty()) << verstoesse.join(u'\n').toStdString();
}

// The checker finds each rule broken: a file it passed unchanged would prove nothing.
TEST_F(Pflanzenschutzschema, AFileThatBreaksARuleDoesNotValidate)
{
    const QJsonObject gut = demobetrieb();
    // The cases alter the first use, so without one they would have nothing to break.
    ASSERT_FALSE(gut.value(u"uses"_s).toArray().isEmpty());
    // A case gets the whole file and a copy of its first use, and changes one of the two.
    struct Fall {
        const char* was;
        std::function<void(QJsonObject& datei, QJsonObject& einsatz)> aendern;
    };
    // Some cases keep the right shape and break the meaning: "2026-02-30" looks like a date but
    // names no day, and "25:00" looks like a time. A check of digits and separators alone would
    // let both pass.
    const Fall faelle[] = {
        {"a field the schema does not know", [](QJsonObject&, QJsonObject& e) { e.insert(u"comment"_s, u"x"_s); }},
        {"a missing item of no kind", [](QJsonObject&, QJsonObject& e) { e.insert(u"missing"_s, QJsonArray{u"colour"_s}); }},
        {"a missing item twice", [](QJsonObject&, QJsonObject& e) { e.insert(u"missing"_s, QJsonArray{u"start_time"_s, u"start_time"_s}); }},
        {"a fraction for a number", [](QJsonObject&, QJsonObject& e) { e.insert(u"field_piece_number"_s, 3.7); }},
        {"a text for a number", [](QJsonObject&, QJsonObject& e) { e.insert(u"dose_per_ha"_s, u"1,0"_s); }},
        {"a dose below 0", [](QJsonObject&, QJsonObject& e) { e.insert(u"dose_per_ha"_s, -1); }},
        {"no date", [](QJsonObject&, QJsonObject& e) { e.insert(u"date"_s, u"2026-02-30"_s); }},
        {"no time", [](QJsonObject&, QJsonObject& e) { e.insert(u"start_time"_s, u"25:00"_s); }},
        {"a stage of three digits", [](QJsonObject&, QJsonObject& e) { e.insert(u"bbch_stage"_s, u"101"_s); }},
        {"a field left out", [](QJsonObject&, QJsonObject& e) { e.remove(u"user_name"_s); }},
        {"a source of no kind", [](QJsonObject&, QJsonObject& e) { e.insert(u"plot_number_source"_s, u"guess"_s); }},
        {"another version", [](QJsonObject& d, QJsonObject&) { d.insert(u"version"_s, 2); }},
        {"no uses", [](QJsonObject& d, QJsonObject&) { d.remove(u"uses"_s); }},
    };
    const Schemapruefer pruefer = schema();
    for (const Fall& fall : faelle) {
        // Each case starts from a fresh copy of the valid record, so the one change is the only
        // possible cause of a violation.
        QJsonObject datei = gut;
        QJsonArray uses = datei.value(u"uses"_s).toArray();
        QJsonObject einsatz = uses.at(0).toObject();
        fall.aendern(datei, einsatz);
        // Qt hands out array and object values as copies, so the altered use has to be put back
        // into the file. Where the case removed "uses", putting it back would restore the key and
        // undo the break.
        if (datei.contains(u"uses"_s)) {
            uses.replace(0, einsatz);
            datei.insert(u"uses"_s, uses);
        }
        EXPECT_FALSE(pruefer.verstoesse(datei).isEmpty()) << fall.was;
    }
}

} // namespace
} // namespace fq::test
