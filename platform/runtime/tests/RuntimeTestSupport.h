#pragma once

#include "platform/runtime/Conversions.h"
#include "platform/runtime/Regional.h"
#include "platform/runtime/RuntimeError.h"

#include <gtest/gtest.h>

#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace fq {

inline void PrintTo(const Variant& v, std::ostream* os)
{
    *os << debugText(v).toStdString();
}

inline void PrintTo(DateValue d, std::ostream* os)
{
    *os << "DateValue(" << d.serial << " = " << toQDateTime(d).toString(Qt::ISODate).toStdString() << ")";
}

inline void PrintTo(Currency c, std::ostream* os)
{
    *os << "Currency(" << c.scaled << "/10000)";
}

namespace test {

// The classic error number that `f` raises, or 0 when it returns normally.
template <class F>
int errorNumberOf(F&& f)
{
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

inline DateValue dateTime(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0)
{
    return DateValue{DateSerial(y, m, d).serial + TimeSerial(hh, mm, ss).serial};
}

// Switches the regional format for one test and restores the program's own.
class RegionalGuard {
public:
    explicit RegionalGuard(const RegionalFormat& format) : m_saved(regionalFormat())
    {
        setRegionalFormat(format);
    }
    ~RegionalGuard() { setRegionalFormat(m_saved); }

private:
    RegionalFormat m_saved;
};

} // namespace test
} // namespace fq
