#pragma once

// Within this folder only: GDAL's setup and its error reporting.

#include <QString>

namespace fq::geo {

// Registers GDAL's drivers once per process.
void registerDrivers();

// While one lives, GDAL's messages go nowhere but to it (GDAL prints them on standard error otherwise); the last
// failure's text is kept for the GeoError that follows, and whether any failure named a given word (GDAL may
// follow its reason with a vaguer one).
class Silence {
public:
    Silence();
    ~Silence();
    Silence(const Silence&) = delete;
    Silence& operator=(const Silence&) = delete;

    QString lastMessage() const { return m_last; }
    bool anyNamed(const QString& word) const { return m_all.contains(word); }

private:
    QString m_last;
    QString m_all;
};

} // namespace fq::geo
