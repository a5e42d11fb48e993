#pragma once

// A TASKDATA folder as a terminal returns it after the work: what each task holds (its partfield, worker, products,
// effective times, totals and time logs), read bounded and strict (taskdata/Xmlpruefung.h, taskdata/Zeitlog.h), and
// LINKLIST.XML with the farm's own keys the export wrote. Reads only; what goes into the farm is decided by
// taskdata/Rueckmeldung.h.
//
// The elements and attributes in the letters of the XSD files of ISO 11783-10 V4.3 (ISO11783_Common_V4-3.xsd as
// isoxml-py ships it): TSK A id, B designator, E partfield, F responsible worker, G status; TIM A start, B stop,
// C duration (s), D type (4 effective); DLV A DDI (hex), B value, C device element; TLG A file name; PAN A product;
// PFD A id, B code, C designator, D area (m²); WKR A id, B last name, C first name; PDT A id, B designator; XFR A file
// name, B type; LINKLIST's LNK A object, B value. The totals' units from the DDI dictionary as isoxml-py ships it
// (isoxml/data/ddi_entities.json): 116 total area m², 80 application total volume L, 81 application total mass kg,
// each at resolution 1.

#include "taskdata/Einlesefehler.h"
#include "taskdata/Zeitlog.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>

namespace fq::taskdata {

inline constexpr quint16 DdiGesamtflaeche = 116;   // m²
inline constexpr quint16 DdiGesamtvolumen = 80;    // L
inline constexpr quint16 DdiGesamtmasse = 81;      // kg

struct Rueckteilfeld {
    QString id;
    QString code;       // PartfieldCode
    QString name;       // PartfieldDesignator
};

struct Rueckarbeiter {
    QString id;
    QString name;       // last name and first name
};

struct Rueckprodukt {
    QString id;
    QString name;
};

struct Zeitlogbefund {
    QString name;       // "TLG00001"
    Zeitlog log;
};

struct Rueckaufgabe {
    QString id;
    QString name;
    QString teilfeld;            // PartfieldIdRef
    QString arbeiter;            // ResponsibleWorkerIdRef, else the first WAN's worker
    int status = 0;
    QStringList produkte;        // PAN, else the products the treatment zones' PDV name, each once
    // The effective work (TIM type 4): the first start and the last stop.
    QDateTime beginn, ende;
    // The totals of the last effective TIM, per DDI; of a DDI several device elements log, the largest (the
    // device's own total holds its sections').
    std::map<quint16, qint64> summen;
    QList<Zeitlogbefund> zeitlogs;
};

struct Rueckgabe {
    int version = 4;                 // VersionMajor
    bool vomTerminal = false;        // DataTransferOrigin 2
    QString terminal;                // TaskControllerManufacturer and version
    QList<Rueckaufgabe> aufgaben;
    std::map<QString, Rueckteilfeld> teilfelder;
    std::map<QString, Rueckarbeiter> arbeiter;
    std::map<QString, Rueckprodukt> produkte;
    std::map<QString, QStringList> verknuepfungen;   // LINKLIST: object ID → its link values
};

// A folder's files by name, as the reader sees them.
class Taskdatenquelle {
public:
    virtual ~Taskdatenquelle() = default;
    // Every file's name in the folder, as it is spelt there.
    virtual QStringList namen() const = 0;
    // The bytes of the file `name` (spelt as namen() gives it), at most `hoechstens` of them; raises Einlesefehler
    // ZuGross for a larger file.
    virtual QByteArray lesen(const QString& name, qint64 hoechstens) const = 0;
};

// The files of a folder on disk (not its subfolders).
class Ordnerquelle : public Taskdatenquelle {
public:
    explicit Ordnerquelle(QString ordner);
    QStringList namen() const override;
    QByteArray lesen(const QString& name, qint64 hoechstens) const override;

private:
    QString m_ordner;
    QStringList m_namen;
};

// The TASKDATA folder of what the user chose: the folder itself where it holds TASKDATA.XML in any letter case,
// else its TASKDATA (letter case ignored); empty when neither is there.
QString Rueckgabeordner(const QString& gewaehlt);

// Reads TASKDATA.XML, its external files, LINKLIST.XML and every task's time logs. Raises Einlesefehler for the first
// fault, naming its file.
Rueckgabe RueckgabeLesen(const Taskdatenquelle& quelle);

} // namespace fq::taskdata
