#pragma once

// The window a user's step should have opened, for a test that goes on with it: where none opened, the test fails
// there, saying which step it was, and ends, instead of going on with a null window.

#include <QString>
#include <stdexcept>

namespace fq::test {

class KeinFenster : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// `schritt` says what should have opened the window ("choosing \"Sorten/Saatgut\"").
template <class F> F& geoeffnet(F* fenster, const QString& schritt)
{
    if (!fenster)
        throw KeinFenster((schritt + QStringLiteral(" opened no window")).toStdString());
    return *fenster;
}

} // namespace fq::test
