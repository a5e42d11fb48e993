#pragma once

// The catalogue compiled into the program, read once per test program.

#include "resources/schema/SchemaCatalogue.h"

namespace fq::schema {

inline const SchemaCatalogue& catalogue()
{
    static const SchemaCatalogue c = SchemaCatalogue::load(SchemaCatalogue::builtInFolder());
    return c;
}

} // namespace fq::schema
