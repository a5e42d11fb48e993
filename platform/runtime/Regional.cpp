/*
 * Keeps one process-wide regional format, built with its defaults on first use.
 */
#include "platform/runtime/Regional.h"

namespace fq {

namespace {
RegionalFormat& current()
{
    static RegionalFormat format;
    return format;
}
} // namespace

const RegionalFormat& regionalFormat()
{
    return current();
}

void setRegionalFormat(const RegionalFormat& format)
{
    // Assigns in place, so references already handed out see the new values.
    current() = format;
}

} // namespace fq
