#pragma once

// The sample farm and a returned folder of one task on it, written by the tests from a table of records apart from
// the reader, with a dump of the measure tables to show that nothing else changed.

#include "masterdata/tests/StammdatenTest.h"
#include "platform/runtime/Conversions.h"
#include "taskdata/Rueckmeldung.h"
#include "taskdata/tests/Rueckgabedateien.h"

#include <QTemporaryDir>

namespace fq::test {

// The sample farm's measure 5 of 2026: a plant-protection use over six plots, its row 19 (the link "Massnahme/5/34") on plot 34 ("Lange Breite",
// aid numbers 2/1), 1 l/ha of product 2, worker 2 ("Betriebsleiter").
inline constexpr int Plot34 = 34;

class Rueckgabebetrieb : public StammdatenTest {
protected:
    Rueckgabebetrieb() : StammdatenTest(Vorlage::Demobetrieb) {}

    // The return of one task on PFD1 with 4 ha and 6 l worked from 09:15 to 10:05 by "Aushilfe", its time log at
    // the position given.
    void zurueck(const std::vector<std::pair<QString, QString>>& links, double nord, double ost,
                 const char* code = "2/1")
    {
        QByteArray xml = Rueckgabexml({{"TSK1", "PFD1", "PDT1", "2026-04-06T09:15:00", "2026-04-06T10:05:00", 40000, 6,
                                        "TLG00001"}},
                                      {{QStringLiteral("PFD1"), QString::fromLatin1(code)}});
        xml.replace("B=\"Huber\" C=\"Josef\"", "B=\"Aushilfe\"");
        Schreiben(ordner.filePath(QStringLiteral("TASKDATA.XML")), xml);
        Schreiben(ordner.filePath(QStringLiteral("LINKLIST.XML")), Linklist(links));
        Schreiben(ordner.filePath(QStringLiteral("TLG00001.XML")), Logkopf(1));
        const QDate tag(2026, 4, 6);
        Schreiben(ordner.filePath(QStringLiteral("TLG00001.BIN")),
                  Logdaten({{tag, QTime(9, 15), nord, ost, {{0, 1}}}, {tag, QTime(10, 5), nord + 0.0002, ost, {}}}));
    }
    std::vector<taskdata::Rueckzeile> zeilen()
    {
        return taskdata::RueckzeilenBilden(app(), taskdata::RueckgabeLesen(taskdata::Ordnerquelle(ordner.path())));
    }
    Variant feld(const QString& sql) { return db.openRecordset(sql)->Fields(0).Value(); }
    QString dump()
    {
        QString d;
        for (const char* t : {"Maßnahmen", "Maßnahmenpflschm", "Lagerbuchungen"}) {
            auto rs = db.openRecordset(QStringLiteral("Select * from [%1] order by Lnummer").arg(QString::fromUtf8(t)));
            for (; !rs->IsEOF(); rs->MoveNext())
                for (int i = 0; i < rs->FieldCount(); ++i)
                    d += CStr(Nz(rs->Fields(i).Value(), QString())) + u'|';
        }
        return d;
    }

    QTemporaryDir ordner;
};

inline const QList<std::pair<QString, QString>> MassnahmeLinks{
    {QStringLiteral("TSK1"), QStringLiteral("Massnahme/5/34")}, {QStringLiteral("PFD1"), QStringLiteral("Schlag/34")}, {QStringLiteral("PDT1"), QStringLiteral("Produkt/Pflanzenschutzmittel/2")}};

} // namespace fq::test
