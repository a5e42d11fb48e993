#pragma once

// A time log a terminal wrote for a task (ISO 11783-10, TLGnnnnn.XML and TLGnnnnn.BIN): the header, a TIM whose
// empty attributes name what every binary record carries, and the records themselves, counted and their positions'
// extent measured. Keeping the as-applied points is a later step; the reading checks every record all the same, so
// that a file that is no whole log is named and nothing of it is taken.
//
// A record, little-endian (the layout isoxml-dotnet's TimeLog/TLGDataLogLine.cs reads and writes): milliseconds since
// midnight (uint32) and days since 1980-01-01 (uint16), then each position value the header's PTN leaves empty, in
// the order of its attributes (A north and B east as int32 in 10⁻⁷ degrees, C up int32 in mm, D status uint8, E PDOP
// and F HDOP uint16, G satellites uint8, H GPS time uint32, I GPS date uint16), then the number of values (uint8)
// and that many pairs of the value's index in the header's DLV list (uint8) and the value (int32).

#include "taskdata/Einlesefehler.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace fq::taskdata {

// The most records and bytes a time log may hold: a day of logging at 5 Hz is about 430,000 records.
inline constexpr qint64 MeisteRecords = 5'000'000;
inline constexpr qint64 GroessteZeitlogdatei = qint64(256) * 1024 * 1024;

// A value the header names (DLV): its DDI and the device element it is logged on.
struct Logwert {
    quint16 ddi = 0;
    QString element;
};

struct Zeitlogkopf {
    // PTN's attributes A to I: whether each record carries it.
    std::array<bool, 9> position{};
    // A fixed latitude or longitude the header gives instead (PTN A or B with a value), in degrees.
    std::optional<double> festerNord, festerOst;
    QList<Logwert> werte;

    // The bytes of a record before its count of values.
    int festeLaenge() const;
};

// The extent of the logged positions in WGS 84 degrees.
struct Ausdehnung {
    double nordMin = 0, nordMax = 0, ostMin = 0, ostMax = 0;
};

struct Zeitlog {
    qint64 records = 0;
    qint64 mitPosition = 0;                  // records with a latitude and a longitude
    std::optional<Ausdehnung> ausdehnung;    // none without a position
    QDateTime erster, letzter;               // the first and the last record's time (local time of the terminal)
};

// Reads the header; `datei` names it in a fault.
Zeitlogkopf ZeitlogkopfLesen(const QByteArray& xml, const QString& datei);

// Reads every record of `bin`; `datei` names it in a fault: one that ends inside a record, one with more values than
// the header names, one dated more than a day from the record before (no terminal logs a task over a gap of days
// without a new log, and a broken file shows first as such a jump), more records than MeisteRecords.
Zeitlog ZeitlogLesen(const Zeitlogkopf& kopf, const QByteArray& bin, const QString& datei);

} // namespace fq::taskdata
