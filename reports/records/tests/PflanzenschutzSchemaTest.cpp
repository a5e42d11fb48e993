// The plant-protection record's JSON file against the JSON Schema the program ships with it: the sample farm's whole
// record, and a use that lacks every item, validate; a file that breaks a rule of the schema does not.
//
// The checker knows the keywords the schema uses (type, enum, const, required, properties, additionalProperties,
// items, uniqueItems, pattern, minimum, format "date", $ref into $defs) and fails on any other, so that a keyword
// added to the schema is never passed over unchecked.

#include "reports/records/Pflanzenschutzaufzeichnung.h"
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

class Schemapruefer {
public:
    explicit Schemapruefer(QJsonObject wurzel) : m_wurzel(std::move(wurzel)) {}

    // What the value breaks of the schema, one text per rule broken; empty when it validates.
    QStringList verstoesse(const QJsonValue& wert) const
    {
        QStringList gefunden;
        pruefen(m_wurzel, wert, u"$"_s, gefunden);
        return gefunden;
    }

private:
    static bool istTyp(const QJsonValue& v, const QString& typ)
    {
        if (typ == u"string")
            return v.isString();
        if (typ == u"number")
            return v.isDouble();
        if (typ == u"integer")
            return v.isDouble() && v.toDouble() == std::floor(v.toDouble());
        if (typ == u"boolean")
            return v.isBool();
        if (typ == u"null")
            return v.isNull();
        if (typ == u"object")
            return v.isObject();
        if (typ == u"array")
            return v.isArray();
        return false;
    }

    void pruefen(const QJsonObject& s, const QJsonValue& v, const QString& ort, QStringList& gefunden) const
    {
        const auto verstoss = [&](const QString& was) { gefunden << ort + u": "_s + was; };
        for (auto it = s.begin(); it != s.end(); ++it) {
            const QString& wort = it.key();
            const QJsonValue regel = it.value();
            if (wort == u"$schema" || wort == u"$id" || wort == u"title" || wort == u"description" || wort == u"$defs") {
                continue;
            } else if (wort == u"$ref") {
                const QString ziel = regel.toString();
                if (!ziel.startsWith(u"#/$defs/"))
                    verstoss(u"unknown reference "_s + ziel);
                else
                    pruefen(m_wurzel.value(u"$defs"_s).toObject().value(ziel.mid(8)).toObject(), v, ort, gefunden);
            } else if (wort == u"type") {
                const QJsonArray typen = regel.isArray() ? regel.toArray() : QJsonArray{regel};
                if (std::none_of(typen.begin(), typen.end(), [&](const QJsonValue& t) { return istTyp(v, t.toString()); }))
                    verstoss(u"not of type "_s + QString::fromUtf8(QJsonDocument(typen).toJson(QJsonDocument::Compact)));
            } else if (wort == u"enum") {
                if (!regel.toArray().contains(v))
                    verstoss(u"not in the enum"_s);
            } else if (wort == u"const") {
                if (v != regel)
                    verstoss(u"not the const"_s);
            } else if (wort == u"required") {
                if (v.isObject())
                    for (const QJsonValue& name : regel.toArray())
                        if (!v.toObject().contains(name.toString()))
                            verstoss(u"lacks "_s + name.toString());
            } else if (wort == u"properties") {
                const QJsonObject eigenschaften = regel.toObject();
                const QJsonObject objekt = v.toObject();
                for (auto p = eigenschaften.begin(); p != eigenschaften.end(); ++p)
                    if (objekt.contains(p.key()))
                        pruefen(p.value().toObject(), objekt.value(p.key()), ort + u'.' + p.key(), gefunden);
            } else if (wort == u"additionalProperties") {
                if (!regel.isBool() || regel.toBool())
                    verstoss(u"additionalProperties other than false"_s);
                else if (v.isObject())
                    for (const QString& name : v.toObject().keys())
                        if (!s.value(u"properties"_s).toObject().contains(name))
                            verstoss(u"holds "_s + name);
            } else if (wort == u"items") {
                const QJsonArray liste = v.toArray();
                for (qsizetype i = 0; i < liste.size(); ++i)
                    pruefen(regel.toObject(), liste.at(i), ort + u"[%1]"_s.arg(i), gefunden);
            } else if (wort == u"uniqueItems") {
                const QJsonArray liste = v.toArray();
                for (qsizetype i = 0; regel.toBool() && i < liste.size(); ++i)
                    if (std::find(liste.begin(), liste.begin() + i, liste.at(i)) != liste.begin() + i)
                        verstoss(u"repeats an item"_s);
            } else if (wort == u"pattern") {
                if (v.isString() && !QRegularExpression(regel.toString()).match(v.toString()).hasMatch())
                    verstoss(u"does not match "_s + regel.toString());
            } else if (wort == u"minimum") {
                if (v.isDouble() && v.toDouble() < regel.toDouble())
                    verstoss(u"below the minimum"_s);
            } else if (wort == u"format") {
                if (regel.toString() != u"date")
                    verstoss(u"unknown format "_s + regel.toString());
                else if (v.isString() && !QDate::fromString(v.toString(), Qt::ISODate).isValid())
                    verstoss(u"no date"_s);
            } else {
                verstoss(u"a keyword the checker does not know: "_s + wort);
            }
        }
    }

    QJsonObject m_wurzel;
};

Schemapruefer schema()
{
    QFile datei(buildDir() + u"/resources/Schemata/ppp-record.schema.json"_s);
    EXPECT_TRUE(datei.open(QIODevice::ReadOnly)) << datei.fileName().toStdString();
    QJsonParseError fehler;
    const QJsonDocument doc = QJsonDocument::fromJson(datei.readAll(), &fehler);
    EXPECT_EQ(fehler.error, QJsonParseError::NoError) << fehler.errorString().toStdString();
    return Schemapruefer(doc.object());
}

QJsonObject json(const std::vector<PsmEintrag>& eintraege, const PsmWahl& wahl, const QString& betrieb,
                 const QString& nummer)
{
    return QJsonDocument::fromJson(PflanzenschutzJson(eintraege, wahl, betrieb, nummer)).object();
}

const PsmWahl Alles{u"19000101"_s, u"29991231"_s, {}};

class Pflanzenschutzschema : public BerichteTest {
protected:
    Pflanzenschutzschema() : BerichteTest(Vorlage::Demobetrieb) {}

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
    for (unsigned bit : psmfehlt::Alle)
        leer.fehlt |= bit;
    leer.feldstuecknummerEigen = leer.schlagnummerEigen = true;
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
    ASSERT_FALSE(gut.value(u"uses"_s).toArray().isEmpty());
    struct Fall {
        const char* was;
        std::function<void(QJsonObject& datei, QJsonObject& einsatz)> aendern;
    };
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
        QJsonObject datei = gut;
        QJsonArray uses = datei.value(u"uses"_s).toArray();
        QJsonObject einsatz = uses.at(0).toObject();
        fall.aendern(datei, einsatz);
        if (datei.contains(u"uses"_s)) {
            uses.replace(0, einsatz);
            datei.insert(u"uses"_s, uses);
        }
        EXPECT_FALSE(pruefer.verstoesse(datei).isEmpty()) << fall.was;
    }
}

} // namespace
} // namespace fq::test
