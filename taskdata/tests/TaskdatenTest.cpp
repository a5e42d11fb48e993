// The model's own rules: a designator cut at the format's length between whole characters, and one counter of IDs
// per element kind.

#include "taskdata/Taskdaten.h"

#include <gtest/gtest.h>

namespace fq::taskdata {
namespace {

using namespace Qt::StringLiterals;

TEST(Taskdaten, ADesignatorIsCutBetweenWholeCharacters)
{
    const QString e = u"e\u0301"_s;           // e with a combining acute: two code points, one character
    const QString traktor = u"\U0001F69C"_s;  // one code point of two UTF-16 units
    struct Fall {
        QString text;
        int laenge;
        QString erwartet;
    };
    const Fall faelle[] = {
        {u"Hausacker"_s, 32, u"Hausacker"_s},
        {QString(40, u'a'), 32, QString(32, u'a')},
        {u"Größenäcker über der Straße am Bach"_s, 32, u"Größenäcker über der Straße am B"_s},
        // The accent would be the 33rd code point: the e goes with it.
        {QString(31, u'a') + e, 32, QString(31, u'a')},
        {QString(30, u'a') + e, 32, QString(30, u'a') + e},
        // 31 letters and a tractor: 32 code points, 33 UTF-16 units.
        {QString(31, u'a') + traktor + u"b"_s, 32, QString(31, u'a') + traktor},
        {QString(32, u'a') + traktor, 32, QString(32, u'a')},
        {u"Hausacker (1)"_s, 4, u"Haus"_s},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text.toStdString());
        const QString b = Bezeichnung(f.text, f.laenge);
        EXPECT_EQ(b, f.erwartet);
        EXPECT_LE(b.toUcs4().size(), f.laenge);
    }
}

TEST(Taskdaten, EachKindCountsItsIdsFromOne)
{
    Kennungen ids;
    EXPECT_EQ(ids.naechste(u"PFD"_s), u"PFD1"_s);
    EXPECT_EQ(ids.naechste(u"CTP"_s), u"CTP1"_s);
    EXPECT_EQ(ids.naechste(u"PFD"_s), u"PFD2"_s);
    EXPECT_EQ(ids.naechste(u"CTP"_s), u"CTP2"_s);
}

} // namespace
} // namespace fq::taskdata
