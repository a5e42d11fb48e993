#pragma once

// A returned TASKDATA folder as a terminal writes it, made by the tests from a table of records (time, position,
// values) with their own few lines of little-endian writing, apart from the program's reader: TASKDATA.XML with the
// tasks' effective times and totals, LINKLIST.XML with the farm's keys, and each time log's header and records.

#include <QByteArray>
#include <QDate>
#include <QDataStream>
#include <QFile>
#include <QIODevice>
#include <QString>
#include <QTime>

#include <map>
#include <vector>

namespace fq::test {

// One record of a time log: its moment, its position in degrees, and the values (index into the header's DLVs,
// value) it carries.
struct Logrecord {
    QDate tag;
    QTime zeit;
    double nord = 0;
    double ost = 0;
    std::vector<std::pair<int, qint32>> werte;
};

// A header logging latitude, longitude and status, and `werte` values (DDI 0x0001 on DET1, then 0x0002 …).
inline QByteArray Logkopf(int werte)
{
    QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TIM A=\"\" D=\"4\">\n"
                   " <PTN A=\"\" B=\"\" D=\"\"/>\n";
    for (int i = 0; i < werte; ++i)
        x += QByteArray(" <DLV A=\"") + QByteArray::number(i + 1, 16).rightJustified(4, '0').toUpper() +
             "\" B=\"\" C=\"DET1\"/>\n";
    return x + "</TIM>\n";
}

// The records in the layout of that header: ms of the day, days since 1980-01-01, north and east in 10⁻⁷ degrees,
// status 4 (RTK), the count of values and each (index, value).
inline QByteArray Logdaten(const std::vector<Logrecord>& records)
{
    QByteArray bin;
    QDataStream s(&bin, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    for (const Logrecord& r : records) {
        s << quint32(r.zeit.msecsSinceStartOfDay()) << quint16(QDate(1980, 1, 1).daysTo(r.tag));
        s << qint32(std::llround(r.nord * 1e7)) << qint32(std::llround(r.ost * 1e7)) << quint8(4);
        s << quint8(r.werte.size());
        for (const auto& [index, wert] : r.werte)
            s << quint8(index) << wert;
    }
    return bin;
}

struct Rueckaufgabefixture {
    const char* id;              // "TSK1"
    const char* teilfeld;        // "PFD1"
    const char* produkt;         // "PDT1", nullptr none
    const char* beginn;          // xs:dateTime
    const char* ende;
    qint64 flaeche = 0;          // DDI 116, m²
    qint64 volumen = -1;         // DDI 80, L; -1 none
    const char* zeitlog = nullptr;   // "TLG00001"
};

// TASKDATA.XML of the terminal: partfields with their codes, a worker, products and the tasks.
inline QByteArray Rueckgabexml(const std::vector<Rueckaufgabefixture>& aufgaben,
                               const std::vector<std::pair<QString, QString>>& teilfelder /* id, code */)
{
    QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<ISO11783_TaskData VersionMajor=\"4\" VersionMinor=\"3\" ManagementSoftwareManufacturer=\"Flurantis\" "
                   "ManagementSoftwareVersion=\"1\" TaskControllerManufacturer=\"Terminal\" TaskControllerVersion=\"2\" "
                   "DataTransferOrigin=\"2\">\n"
                   " <CTR A=\"CTR1\" B=\"Hof\"/>\n <WKR A=\"WKR1\" B=\"Huber\" C=\"Josef\"/>\n"
                   " <PDT A=\"PDT1\" B=\"Mittel\"/>\n";
    for (const auto& [id, code] : teilfelder)
        x += " <PFD A=\"" + id.toUtf8() + "\" B=\"" + code.toUtf8() + "\" C=\"Feld\" D=\"10000\"/>\n";
    for (const Rueckaufgabefixture& a : aufgaben) {
        x += QByteArray(" <TSK A=\"") + a.id + "\" B=\"Auftrag\" E=\"" + a.teilfeld + "\" F=\"WKR1\" G=\"4\">\n";
        x += QByteArray("  <TIM A=\"") + a.beginn + "\" B=\"" + a.ende + "\" D=\"4\">\n";
        x += "   <DLV A=\"0074\" B=\"" + QByteArray::number(a.flaeche) + "\" C=\"DET1\"/>\n";
        if (a.volumen >= 0)
            x += "   <DLV A=\"0050\" B=\"" + QByteArray::number(a.volumen) + "\" C=\"DET1\"/>\n";
        x += "  </TIM>\n";
        if (a.produkt)
            x += QByteArray("  <PAN A=\"") + a.produkt + "\"/>\n";
        if (a.zeitlog)
            x += QByteArray("  <TLG A=\"") + a.zeitlog + "\"/>\n";
        x += " </TSK>\n";
    }
    return x + "</ISO11783_TaskData>\n";
}

// LINKLIST.XML with the farm's keys of its objects (object ID, value).
inline QByteArray Linklist(const std::vector<std::pair<QString, QString>>& links)
{
    QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<ISO11783LinkList VersionMajor=\"4\" VersionMinor=\"3\" ManagementSoftwareManufacturer=\"Flurantis\" "
                   "ManagementSoftwareVersion=\"1\" DataTransferOrigin=\"1\">\n"
                   " <LGP A=\"LGP1\" B=\"2\" D=\"flurantis\" E=\"Flurantis\">\n";
    for (const auto& [id, wert] : links)
        x += "  <LNK A=\"" + id.toUtf8() + "\" B=\"" + wert.toUtf8() + "\"/>\n";
    return x + " </LGP>\n</ISO11783LinkList>\n";
}

inline void Schreiben(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    if (f.open(QIODevice::WriteOnly))
        f.write(inhalt);
}

} // namespace fq::test
