/*
 * Walks a schema object and a JSON value side by side and collects a text for each broken rule,
 * led by the path to the offending value. `verstoesse` starts at the root with the path "$";
 * `pruefen` handles one schema object keyword by keyword and calls itself for references,
 * properties and items. The root schema stays in the object, because a reference at any depth is
 * looked up there. `SchemaLesen` builds a checker from a file in the build's resources.
 */
#pragma once

// A checker of the records' JSON files against the JSON Schemas the program ships with them. It knows the
// keywords the schemas use (type, enum, const, required, properties, additionalProperties, items, uniqueItems,
// pattern, minimum, format "date", $ref into $defs) and fails on any other, so that a keyword added to a schema is
// never passed over unchecked.

#include "reports/tests/support/BerichteTest.h"

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace fq::test {

using namespace Qt::StringLiterals;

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
    // An integer is a number without a fraction, so 3.0 fits both "integer" and "number". A type
    // name not listed here fits no value, so a misspelt one is reported.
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

    // Appends to `gefunden` and goes on after a violation, so one run shows them all. Keywords
    // meant for one kind of value pass over the others; reporting a wrong kind is left to "type".
    void pruefen(const QJsonObject& s, const QJsonValue& v, const QString& ort, QStringList& gefunden) const
    {
        const auto verstoss = [&](const QString& was) { gefunden << ort + u": "_s + was; };
        for (auto it = s.begin(); it != s.end(); ++it) {
            const QString& wort = it.key();
            const QJsonValue regel = it.value();
            // These carry no rule of their own; the definitions in "$defs" take effect only where
            // a "$ref" names them.
            if (wort == u"$schema" || wort == u"$id" || wort == u"title" || wort == u"description" || wort == u"$defs") {
                continue;
            } else if (wort == u"$ref") {
                // The prefix "#/$defs/" is 8 characters long, so `mid(8)` leaves the bare name.
                // The path stays the same, and keywords beside the reference are still checked.
                const QString ziel = regel.toString();
                if (!ziel.startsWith(u"#/$defs/"))
                    verstoss(u"unknown reference "_s + ziel);
                else
                    pruefen(m_wurzel.value(u"$defs"_s).toObject().value(ziel.mid(8)).toObject(), v, ort, gefunden);
            } else if (wort == u"type") {
                // A single type name is wrapped in an array, so both forms share one test: with
                // ["string","null"], a null passes and a 5 is reported.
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
                // A property the value lacks is skipped here; its absence matters only to
                // "required".
                const QJsonObject eigenschaften = regel.toObject();
                const QJsonObject objekt = v.toObject();
                for (auto p = eigenschaften.begin(); p != eigenschaften.end(); ++p)
                    if (objekt.contains(p.key()))
                        pruefen(p.value().toObject(), objekt.value(p.key()), ort + u'.' + p.key(), gefunden);
            } else if (wort == u"additionalProperties") {
                // Only the value false is supported; true or a schema is itself reported.
                // Permitted names come from "properties" in this same schema object, not from one
                // reached through "$ref".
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
                // Each item is sought among those before it, so [1,2,1,1] gives two violations, at
                // indexes 2 and 3. With the keyword set to false the loop never starts.
                const QJsonArray liste = v.toArray();
                for (qsizetype i = 0; regel.toBool() && i < liste.size(); ++i)
                    if (std::find(liste.begin(), liste.begin() + i, liste.at(i)) != liste.begin() + i)
                        verstoss(u"repeats an item"_s);
            } else if (wort == u"pattern") {
                // The pattern may match anywhere in the text; a schema that means the whole text
                // must anchor it with ^ and $.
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

// The schema the build copied into the resource folder's "Schemata".
inline Schemapruefer SchemaLesen(const QString& name)
{
    QFile datei(buildDir() + u"/resources/Schemata/"_s + name);
    // EXPECT rather than ASSERT, since ASSERT can't be used in a function that returns a value.
    // After a failed open the parse of the empty text fails too, and the returned checker has no
    // rules, but the test is already marked as failed.
    EXPECT_TRUE(datei.open(QIODevice::ReadOnly)) << datei.fileName().toStdString();
    QJsonParseError fehler;
    const QJsonDocument doc = QJsonDocument::fromJson(datei.readAll(), &fehler);
    EXPECT_EQ(fehler.error, QJsonParseError::NoError) << fehler.errorString().toStdString();
    return Schemapruefer(doc.object());
}

} // namespace fq::test
