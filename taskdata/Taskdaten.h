#pragma once

// The task data the program hands to a tractor's ISOBUS terminal (ISO 11783-10, "ISOXML"): a small model of the
// elements it writes, with the attributes it fills, and the text of TASKDATA.XML made from it. Every element is a
// three-letter code and every attribute a letter, in the order the schema of ISO 11783-10 gives them; only the
// root has named attributes.
//
// Numbers are written with a decimal point whatever language the program or the desktop speaks: a terminal reads
// "48,2" as no number at all (the schema's xs:decimal has no comma).

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QString>

#include <map>

namespace fq::taskdata {

// 4.3, the default, or 3.3 for terminals that read nothing newer. Version 3 has no language attribute and holds
// one polygon per partfield, so a plot of two parts becomes two partfields there.
enum class Version { V3, V4 };

// A vertex in WGS 84: `nord` the latitude (PNT.C), `ost` the longitude (PNT.D), in degrees.
struct Punkt {
    double nord = 0;
    double ost = 0;
};
// LSG: a ring of a polygon, type 1 its outer ring, 2 a hole.
struct Linienzug {
    enum Art { Aussen = 1, Innen = 2 };
    Art art = Aussen;
    QList<Punkt> punkte;
};
// PLN: its outer ring first, then its holes; type 1 a partfield's boundary, 2 a treatment zone's.
struct Polygon {
    enum Art { Grenze = 1, Behandlungszone = 2 };
    Art art = Grenze;
    QList<Linienzug> ringe;
};

// CTR and FRM: the farm's holder and the farm.
struct Kunde {
    QString id;
    QString name;
};
struct Hof {
    QString id;
    QString name;
    QString kunde;   // CustomerIdRef
};
// CVT, a child of its CTP.
struct Sorte {
    QString id;
    QString name;
};
// CTP with the varieties of it the file names.
struct Kulturart {
    QString id;
    QString name;
    QList<Sorte> sorten;
};
// PFD: a plot.
struct Teilfeld {
    QString id;
    QString code;          // PartfieldCode, empty: none
    QString name;          // PartfieldDesignator
    quint64 flaeche = 0;   // PartfieldArea, whole square metres
    QString kunde;         // CustomerIdRef
    QString hof;           // FarmIdRef
    QString kulturart;     // CropTypeIdRef, empty: none
    QString sorte;         // CropVarietyIdRef, empty: none
    QList<Polygon> polygone;
};

// PRN: a part of a mixture, its quantity in the unit of the part's QuantityDDI (version 4 only).
struct Bestandteil {
    QString produkt;   // ProductIdRef
    qint64 menge = 0;
};
// PDT: a plant-protection product, a fertiliser or a seed.
struct Produkt {
    enum Art { Einzeln = 1, Mischung = 2 };
    QString id;
    QString name;
    int mengenDdi = -1;   // QuantityDDI, the unit of its parts' quantities in a mixture; -1: none
    Art art = Einzeln;    // ProductType (version 4 only)
    QList<Bestandteil> bestandteile;
};
// WKR: who is to do the work; `lizenz` the certificate of competence for plant protection.
struct Arbeitskraft {
    QString id;
    QString name;     // WorkerLastName: the name as the farm keeps it, whole
    QString lizenz;   // WorkerLicenseNumber; empty: none
};
// PDV: a set-point, in the integer unit of its DDI.
struct Sollwert {
    int ddi = 0;
    qint64 wert = 0;
    QString produkt;   // ProductIdRef
};
// TZN: a zone of a task with its set-points; its polygons of type 2 where it covers only part of the partfield.
struct Behandlungszone {
    int code = 1;
    QString name;
    QList<Polygon> polygone;
    QList<Sollwert> sollwerte;
};
// TSK: one job.
struct Auftrag {
    QString id;
    QString name;
    QString kunde;
    QString hof;
    QString teilfeld;        // PartfieldIdRef
    QString arbeitskraft;    // ResponsibleWorkerIdRef and the one WAN; empty: none
    int standardzone = -1;   // DefaultTreatmentZoneCode; -1: none
    QList<Behandlungszone> zonen;
    QStringList produkte;    // a PAN each
};
// LNK of LINKLIST.XML: an element's ID and the farm's own key of what it stands for.
struct Verknuepfung {
    QString objekt;
    QString wert;
};

struct Taskdaten {
    Version version = Version::V4;
    QString softwarehersteller;   // ManagementSoftwareManufacturer
    QString softwareversion;      // ManagementSoftwareVersion
    QString sprache;              // lang (ISO 639-1), version 4 only; empty: none
    Kunde kunde;
    Hof hof;
    QList<Kulturart> kulturarten;
    QList<Teilfeld> teilfelder;
    QList<Produkt> produkte;
    QList<Arbeitskraft> arbeitskraefte;
    QList<Auftrag> auftraege;
    // Version 4 only: with any, LINKLIST.XML is written beside TASKDATA.XML and named in it.
    QList<Verknuepfung> verknuepfungen;
};

// The longest designator the schema allows (xs:maxLength of every designator, counted in characters).
inline constexpr int BezeichnungLaenge = 32;

// `text` cut to at most `laenge` characters (Unicode code points, as the schema counts them) at the end of a whole
// character as the reader sees it: a letter with its accent, an emoji of several code points, never half of one.
QString Bezeichnung(const QString& text, int laenge = BezeichnungLaenge);

// The IDs of a file: one counter per element kind, each from 1 ("PFD1", "PFD2", "CTP1" …). The negative IDs
// ("PFD-1") are the terminal's own, for what it makes itself.
class Kennungen {
public:
    QString naechste(const QString& art);

private:
    std::map<QString, int> m_zaehler;
};

// The text of TASKDATA.XML, UTF-8, one element a line, indented by one blank per level.
QByteArray TaskdataXml(const Taskdaten& daten);
// The text of LINKLIST.XML for the links of `daten` (version 4); empty where it has none.
QByteArray LinklistXml(const Taskdaten& daten);

// The folder a terminal looks for on the stick and the file in it, upper case as the standard writes them.
inline constexpr const char* TaskdataOrdnername = "TASKDATA";
inline constexpr const char* TaskdataDateiname = "TASKDATA.XML";
inline constexpr const char* LinklistDateiname = "LINKLIST.XML";

} // namespace fq::taskdata
