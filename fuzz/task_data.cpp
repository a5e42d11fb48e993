// The reading of a terminal's returned TASKDATA folder (taskdata/Isoxmlimport, taskdata/Zeitlog). The first byte
// chooses:
// - even: a time log. The next two bytes choose the position fields the header logs (PTN A to I, one bit each) and
//   the number of values it names (DLV, the third byte); the rest is the binary file. The target walks the records
//   itself from the layout (6 bytes of time and date, 4, 4, 4, 1, 2, 2, 1, 4, 2 bytes for the logged fields, a count
//   byte and 5 bytes per value): a log read whole has the records and positions counted so, and its extent is that
//   of the points; a refused log has the fault and the record the walk finds first (a record cut off, more values
//   than the header or an index beyond it, a day more than one from the record before, a time past midnight).
// - odd: the rest as TASKDATA.XML of a folder that holds nothing else. A refused file names TASKDATA.XML or the
//   file it refers to; one that is read has one task per TSK element the target counts outside proprietary elements
//   with its own XML reading.

#include "fuzz/FuzzSupport.h"
#include "taskdata/Isoxmlimport.h"
#include "taskdata/Zeitlog.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

using namespace fq;
using namespace Qt::StringLiterals;

constexpr int Bytes[9] = {4, 4, 4, 1, 2, 2, 1, 4, 2};

struct Walk {
    qint64 records = 0;
    qint64 positions = 0;
    double nMin = 90, nMax = -90, eMin = 180, eMax = -180;
    std::optional<taskdata::Fehlerart> fault;
    qint64 at = 0;
};

Walk walk(const QByteArray& bin, unsigned fields, int values)
{
    Walk w;
    int head = 6;
    for (int i = 0; i < 9; ++i)
        if (fields & (1u << i))
            head += Bytes[i];
    qsizetype p = 0;
    int lastDay = -1;
    const auto get = [&](qsizetype at, int n) {
        qint64 v = 0;
        for (int k = n - 1; k >= 0; --k)
            v = (v << 8) | quint8(bin[at + k]);
        return v;
    };
    while (p < bin.size()) {
        const qint64 n = w.records + 1;
        const auto stop = [&](taskdata::Fehlerart f) {
            w.fault = f;
            w.at = n;
        };
        if (bin.size() - p < head + 1)
            return stop(taskdata::Fehlerart::Abgeschnitten), w;
        const qint64 ms = get(p, 4);
        const int day = int(get(p + 4, 2));
        if (ms >= 86'400'000)
            return stop(taskdata::Fehlerart::Wert), w;
        if (lastDay >= 0 && std::abs(day - lastDay) > 1)
            return stop(taskdata::Fehlerart::Datumssprung), w;
        qsizetype q = p + 6;
        std::optional<double> north, east;
        for (int i = 0; i < 9; ++i) {
            if (!(fields & (1u << i)))
                continue;
            if (i < 2) {
                const double deg = double(qint32(quint32(get(q, 4)))) * 1e-7;
                (i == 0 ? north : east) = deg;
            }
            q += Bytes[i];
        }
        const int count = quint8(bin[q++]);
        if (count > values)
            return stop(taskdata::Fehlerart::MehrWerte), w;
        if (bin.size() - q < qsizetype(count) * 5)
            return stop(taskdata::Fehlerart::Abgeschnitten), w;
        for (int k = 0; k < count; ++k)
            if (quint8(bin[q + 5 * k]) >= values)
                return stop(taskdata::Fehlerart::MehrWerte), w;
        q += qsizetype(count) * 5;
        if (north && east && std::abs(*north) <= 90 && std::abs(*east) <= 180) {
            ++w.positions;
            w.nMin = std::min(w.nMin, *north);
            w.nMax = std::max(w.nMax, *north);
            w.eMin = std::min(w.eMin, *east);
            w.eMax = std::max(w.eMax, *east);
        }
        lastDay = day;
        ++w.records;
        p = q;
    }
    return w;
}

void timeLog(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return;
    const unsigned fields = (unsigned(data[0]) | (unsigned(data[1]) << 8)) & 0x1FF;
    const int values = data[2];
    QByteArray header = "<TIM A=\"\" D=\"4\"><PTN";
    for (int i = 0; i < 9; ++i)
        if (fields & (1u << i))
            header += QByteArray(" ") + char('A' + i) + "=\"\"";
    header += "/>";
    for (int i = 0; i < values; ++i)
        header += "<DLV A=\"0074\" B=\"\" C=\"DET1\"/>";
    header += "</TIM>";
    const QByteArray bin(reinterpret_cast<const char*>(data + 3), qsizetype(size - 3));
    const Walk w = walk(bin, fields, values);
    const taskdata::Zeitlogkopf kopf = taskdata::ZeitlogkopfLesen(header, u"TLG00001.XML"_s);
    if (kopf.werte.size() != values)
        fuzz::fail(u"the header of %1 values gave %2"_s.arg(values).arg(kopf.werte.size()));
    try {
        const taskdata::Zeitlog log = taskdata::ZeitlogLesen(kopf, bin, u"TLG00001.BIN"_s);
        if (w.fault)
            fuzz::fail(u"a log read whole where record %1 is faulty (%2)"_s.arg(w.at).arg(int(*w.fault)));
        if (log.records != w.records || log.mitPosition != w.positions)
            fuzz::fail(u"%1 records and %2 positions, the walk counts %3 and %4"_s.arg(log.records)
                           .arg(log.mitPosition).arg(w.records).arg(w.positions));
        if (bool(log.ausdehnung) != (w.positions > 0))
            fuzz::fail(u"an extent without positions or none with them"_s);
        if (log.ausdehnung && (log.ausdehnung->nordMin != w.nMin || log.ausdehnung->nordMax != w.nMax ||
                               log.ausdehnung->ostMin != w.eMin || log.ausdehnung->ostMax != w.eMax))
            fuzz::fail(u"the extent is not the points'"_s);
    } catch (const taskdata::Einlesefehler& e) {
        if (!w.fault)
            fuzz::fail(u"a whole log refused at record %1 (%2)"_s.arg(e.stelle).arg(int(e.art)));
        if (e.art != *w.fault || e.stelle != w.at || e.datei != u"TLG00001.BIN"_s)
            fuzz::fail(u"refused at record %1 (%2), the walk's fault is at %3 (%4)"_s.arg(e.stelle).arg(int(e.art))
                           .arg(w.at).arg(int(*w.fault)));
    }
}

class OneFile : public taskdata::Taskdatenquelle {
public:
    explicit OneFile(QByteArray xml) : m_xml(std::move(xml)) {}
    QStringList namen() const override { return {u"TASKDATA.XML"_s}; }
    QByteArray lesen(const QString& name, qint64 hoechstens) const override
    {
        if (name != u"TASKDATA.XML"_s)
            throw taskdata::Einlesefehler(taskdata::Fehlerart::DateiFehlt, name, name);
        if (m_xml.size() > hoechstens)
            throw taskdata::Einlesefehler(taskdata::Fehlerart::ZuGross, name);
        return m_xml;
    }

private:
    QByteArray m_xml;
};

// The TSK elements outside proprietary ones ("P", digits, "_"), counted apart from the reader.
qsizetype tasks(const QByteArray& xml)
{
    QXmlStreamReader r(xml);
    qsizetype n = 0;
    int inside = 0;
    while (!r.atEnd()) {
        const auto t = r.readNext();
        if (t == QXmlStreamReader::StartElement) {
            const QStringView name = r.name();
            const bool own = name.size() > 2 && name[0] == u'P' && name[1].isDigit() &&
                             name.indexOf(u'_') > 1 &&
                             std::all_of(name.begin() + 1, name.begin() + name.indexOf(u'_'),
                                         [](QChar c) { return c.isDigit(); });
            if (inside > 0 || own)
                ++inside;
            else if (name == u"TSK")
                ++n;
        } else if (t == QXmlStreamReader::EndElement && inside > 0) {
            --inside;
        }
    }
    return n;
}

void taskFile(const std::uint8_t* data, std::size_t size)
{
    const QByteArray xml(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const taskdata::Rueckgabe r = taskdata::RueckgabeLesen(OneFile(xml));
        if (r.aufgaben.size() != tasks(xml))
            fuzz::fail(u"%1 tasks read, the file has %2"_s.arg(r.aufgaben.size()).arg(tasks(xml)));
    } catch (const taskdata::Einlesefehler& e) {
        if (e.datei.isEmpty())
            fuzz::fail(u"a fault without its file"_s);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fq::fuzz::coreApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    if (data[0] % 2 == 0)
        timeLog(data + 1, size - 1);
    else
        taskFile(data + 1, size - 1);
    return 0;
}
