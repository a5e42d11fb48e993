#pragma once

// A benchmark's case per language: while it stands the program speaks the language of the case's argument (1
// German … 5 Hungarian), so that each window's case measures its texts in that language; German again after it.

#include "ui/Globals.h"

#include <cstdint>

namespace fq::bench {

class Sprachfall {
public:
    explicit Sprachfall(std::int64_t sprache) { Sprache = std::int16_t(sprache); }
    ~Sprachfall() { Sprache = 1; }
    Sprachfall(const Sprachfall&) = delete;
    Sprachfall& operator=(const Sprachfall&) = delete;
};

} // namespace fq::bench
