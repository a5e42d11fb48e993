#pragma once

// An entry's field of bits (what it lacks, what its note names) turned into words: a table gives each bit its
// name, the text key's element in a window or the export's word, in the order the lists show them, and a loop
// over the entries GesetzteBits picks makes each bit's text (the text-key check reads such a loop as one over the
// whole table).

#include <cstddef>
#include <utility>
#include <vector>

namespace fq {

using Bitname = std::pair<unsigned, const char*>;

// The table's entries whose bit is set in `bits`, in the table's order.
template <std::size_t M>
std::vector<Bitname> GesetzteBits(const Bitname (&namen)[M], unsigned bits)
{
    std::vector<Bitname> gesetzt;
    for (const Bitname& b : namen)
        if (bits & b.first)
            gesetzt.push_back(b);
    return gesetzt;
}

} // namespace fq
