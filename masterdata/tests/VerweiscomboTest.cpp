// The display text every reference combo of the master-data windows shows.

#include "masterdata/Verweiscombo.h"
#include "platform/runtime/Variant.h"

#include <gtest/gtest.h>

namespace fq::test {
namespace {

TEST(Verweiscombo, DisplayTextIsTheNumberInThreeCharactersABlankAndTheTrimmedName)
{
    struct Fall {
        Variant nummer;
        Variant name;
        const char* text;
    };
    for (const Fall& f : {Fall{5, "Traktor", "  5 Traktor"}, Fall{123, " Egge  ", "123 Egge"},
                          Fall{1234, "Pflug", "234 Pflug"}, Fall{0, "keine Maschine", "  0 keine Maschine"},
                          Fall{Variant::null(), Variant::null(), "    "}}) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(Verweiscombo::anzeigetext(f.nummer, f.name), QString::fromUtf8(f.text));
    }
}

} // namespace
} // namespace fq::test
