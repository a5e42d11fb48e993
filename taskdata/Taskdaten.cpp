#include "taskdata/Taskdaten.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace fq::taskdata {

using namespace Qt::StringLiterals;

namespace {

// The file is written by hand rather than through QXmlStreamWriter, which costs more than all the rest of an export
// of a large farm (its device writes each piece apart); what it would do for the program's values is done here: the
// five characters XML reserves escaped, the control characters XML 1.0 does not allow left out.
class Xml {
public:
    explicit Xml(QByteArray& text) : m_text(text) {}

    void beginnen(const char* element, int tiefe)
    {
        m_text.append(tiefe, ' ');
        m_text += '<';
        m_text += element;
    }
    void attribut(const char* name, const QString& wert)
    {
        attributAnfang(name);
        for (const char c : wert.toUtf8()) {
            switch (c) {
            case '&': m_text += "&amp;"; break;
            case '<': m_text += "&lt;"; break;
            case '>': m_text += "&gt;"; break;
            case '"': m_text += "&quot;"; break;
            case '\t': m_text += "&#9;"; break;
            case '\n': m_text += "&#10;"; break;
            case '\r': m_text += "&#13;"; break;
            default:
                if (static_cast<unsigned char>(c) >= 0x20)
                    m_text += c;
            }
        }
        m_text += '"';
    }
    // A number in the C locale's form, whatever language the program or the desktop speaks.
    void zahl(const char* name, const QByteArray& wert)
    {
        attributAnfang(name);
        m_text += wert;
        m_text += '"';
    }
    // An attribute only where it has a value: the schema's optional attributes take no empty string.
    void wahlweise(const char* name, const QString& wert)
    {
        if (!wert.isEmpty())
            attribut(name, wert);
    }
    // A vertex, PNT of type 2 ("other"), as one line: it is most of a large file, so it is put together in one
    // buffer. Nine decimals, as the schema allows for PNT.C and PNT.D (a thousandth of a millimetre on the ground),
    // in no locale's form.
    void punkt(int tiefe, double nord, double ost)
    {
        char zeile[128];
        char* p = zeile;
        const int einrueckung = std::min(tiefe, 16);
        std::memset(p, ' ', size_t(einrueckung));
        p += einrueckung;
        p = kopieren(p, "<PNT A=\"2\" C=\"");
        p = grad(p, zeile + sizeof zeile, nord);
        p = kopieren(p, "\" D=\"");
        p = grad(p, zeile + sizeof zeile, ost);
        p = kopieren(p, "\"/>\n");
        m_text.append(zeile, p - zeile);
    }
    void leer() { m_text += "/>\n"; }
    // Ends the opening tag of `element` with its children as `kinder` writes them, or as an empty element when it
    // has none.
    template <class Kinder> void inhalt(const char* element, int tiefe, bool keine, Kinder&& kinder)
    {
        if (keine) {
            leer();
            return;
        }
        offen();
        kinder();
        schliessen(element, tiefe);
    }
    void offen() { m_text += ">\n"; }
    void schliessen(const char* element, int tiefe)
    {
        m_text.append(tiefe, ' ');
        m_text += "</";
        m_text += element;
        m_text += ">\n";
    }

private:
    static char* kopieren(char* ziel, const char* text)
    {
        const size_t n = std::strlen(text);
        std::memcpy(ziel, text, n);
        return ziel + n;
    }
    // Whole billionths of a degree written as integers, which costs a fraction of formatting the double: the
    // rounding may differ from the double's exact decimal in the ninth place, a millionth of a millimetre.
    static char* grad(char* ziel, char* ende, double wert)
    {
        if (!std::isfinite(wert) || std::abs(wert) > 360.0)
            return kopieren(ziel, "0.000000000");
        long long n = std::llround(wert * 1e9);
        if (n < 0) {
            *ziel++ = '-';
            n = -n;
        }
        ziel = std::to_chars(ziel, ende, n / 1000000000).ptr;
        *ziel++ = '.';
        char bruch[10];
        const char* bruchEnde = std::to_chars(bruch, bruch + sizeof bruch, n % 1000000000).ptr;
        const size_t stellen = size_t(bruchEnde - bruch);
        std::memset(ziel, '0', 9 - stellen);
        std::memcpy(ziel + 9 - stellen, bruch, stellen);
        return ziel + 9;
    }
    void attributAnfang(const char* name)
    {
        m_text += ' ';
        m_text += name;
        m_text += "=\"";
    }
    QByteArray& m_text;
};

void polygonSchreiben(Xml& xml, const Polygon& polygon, int tiefe)
{
    xml.beginnen("PLN", tiefe);
    xml.zahl("A", QByteArray::number(int(polygon.art)));
    xml.offen();
    for (const Linienzug& ring : polygon.ringe) {
        xml.beginnen("LSG", tiefe + 1);
        xml.zahl("A", QByteArray::number(int(ring.art)));
        xml.offen();
        for (const Punkt& p : ring.punkte)
            xml.punkt(tiefe + 2, p.nord, p.ost);
        xml.schliessen("LSG", tiefe + 1);
    }
    xml.schliessen("PLN", tiefe);
}

// A DDI as the schema's two bytes of hexBinary: "0001".
QByteArray ddiText(int ddi) { return QByteArray::number(ddi, 16).toUpper().rightJustified(4, '0'); }

void produktSchreiben(Xml& xml, const Produkt& p, bool v4)
{
    xml.beginnen("PDT", 1);
    xml.attribut("A", p.id);
    xml.attribut("B", p.name);
    if (p.mengenDdi >= 0)
        xml.zahl("E", ddiText(p.mengenDdi));
    if (!v4) {
        xml.leer();
        return;
    }
    xml.zahl("F", QByteArray::number(int(p.art)));
    xml.inhalt("PDT", 1, p.bestandteile.isEmpty(), [&] {
        for (const Bestandteil& b : p.bestandteile) {
            xml.beginnen("PRN", 2);
            xml.attribut("A", b.produkt);
            xml.zahl("B", QByteArray::number(b.menge));
            xml.leer();
        }
    });
}

void auftragSchreiben(Xml& xml, const Auftrag& a)
{
    xml.beginnen("TSK", 1);
    xml.attribut("A", a.id);
    xml.wahlweise("B", a.name);
    xml.wahlweise("C", a.kunde);
    xml.wahlweise("D", a.hof);
    xml.wahlweise("E", a.teilfeld);
    xml.wahlweise("F", a.arbeitskraft);
    xml.zahl("G", "1");   // planned (version 3: initial)
    if (a.standardzone >= 0)
        xml.zahl("H", QByteArray::number(a.standardzone));
    xml.offen();
    for (const Behandlungszone& z : a.zonen) {
        xml.beginnen("TZN", 2);
        xml.zahl("A", QByteArray::number(z.code));
        xml.wahlweise("B", z.name);
        xml.offen();
        for (const Polygon& p : z.polygone)
            polygonSchreiben(xml, p, 3);
        for (const Sollwert& w : z.sollwerte) {
            xml.beginnen("PDV", 3);
            xml.zahl("A", ddiText(w.ddi));
            xml.zahl("B", QByteArray::number(w.wert));
            xml.wahlweise("C", w.produkt);
            xml.leer();
        }
        xml.schliessen("TZN", 2);
    }
    if (!a.arbeitskraft.isEmpty()) {
        xml.beginnen("WAN", 2);
        xml.attribut("A", a.arbeitskraft);
        xml.leer();
    }
    for (const QString& p : a.produkte) {
        xml.beginnen("PAN", 2);
        xml.attribut("A", p);
        xml.leer();
    }
    xml.schliessen("TSK", 1);
}

} // namespace

QString Bezeichnung(const QString& text, int laenge)
{
    if (text.size() <= laenge)   // UTF-16 units are never fewer than code points
        return text;
    QTextBoundaryFinder grenzen(QTextBoundaryFinder::Grapheme, text);
    qsizetype ende = 0;
    int zeichen = 0;
    qsizetype vorige = 0;
    for (qsizetype b = grenzen.toNextBoundary(); b != -1; b = grenzen.toNextBoundary()) {
        zeichen += int(QStringView(text).mid(vorige, b - vorige).toUcs4().size());
        if (zeichen > laenge)
            break;
        ende = b;
        vorige = b;
    }
    return text.left(ende);
}

QString Kennungen::naechste(const QString& art) { return art + QString::number(++m_zaehler[art]); }

QByteArray TaskdataXml(const Taskdaten& daten)
{
    QByteArray text;
    qsizetype punkte = 0;
    const auto zaehlen = [&](const QList<Polygon>& polygone) {
        for (const Polygon& p : polygone)
            for (const Linienzug& r : p.ringe)
                punkte += r.punkte.size();
    };
    for (const Teilfeld& t : daten.teilfelder)
        zaehlen(t.polygone);
    for (const Auftrag& a : daten.auftraege)
        for (const Behandlungszone& z : a.zonen)
            zaehlen(z.polygone);
    text.reserve(4096 + 200 * (daten.teilfelder.size() + daten.produkte.size()) + 400 * daten.auftraege.size() + 60 * punkte);
    Xml xml(text);
    text += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    const bool v4 = daten.version == Version::V4;
    xml.beginnen("ISO11783_TaskData", 0);
    xml.zahl("VersionMajor", v4 ? "4" : "3");
    xml.zahl("VersionMinor", "3");
    xml.attribut("ManagementSoftwareManufacturer", Bezeichnung(daten.softwarehersteller));
    xml.attribut("ManagementSoftwareVersion", Bezeichnung(daten.softwareversion));
    xml.zahl("DataTransferOrigin", "1");   // 1: written by the farm's program, 2: by a terminal
    if (v4)
        xml.wahlweise("lang", daten.sprache);
    xml.offen();

    if (v4 && !daten.verknuepfungen.isEmpty()) {
        // The link list travels as an attached file the terminal keeps and sends back with the work (Preserve 2),
        // so that a returned task is known by the farm's own keys.
        xml.beginnen("AFE", 1);
        xml.zahl("A", LinklistDateiname);
        xml.zahl("B", "2");
        xml.zahl("C", "");
        xml.zahl("D", "1");
        xml.leer();
    }

    xml.beginnen("CTR", 1);
    xml.attribut("A", daten.kunde.id);
    xml.attribut("B", daten.kunde.name);
    xml.leer();
    xml.beginnen("FRM", 1);
    xml.attribut("A", daten.hof.id);
    xml.attribut("B", daten.hof.name);
    xml.wahlweise("I", daten.hof.kunde);
    xml.leer();

    for (const Kulturart& k : daten.kulturarten) {
        xml.beginnen("CTP", 1);
        xml.attribut("A", k.id);
        xml.attribut("B", k.name);
        xml.inhalt("CTP", 1, k.sorten.isEmpty(), [&] {
            for (const Sorte& s : k.sorten) {
                xml.beginnen("CVT", 2);
                xml.attribut("A", s.id);
                xml.attribut("B", s.name);
                xml.leer();
            }
        });
    }

    for (const Teilfeld& t : daten.teilfelder) {
        xml.beginnen("PFD", 1);
        xml.attribut("A", t.id);
        xml.wahlweise("B", t.code);
        xml.attribut("C", t.name);
        xml.zahl("D", QByteArray::number(t.flaeche));
        xml.wahlweise("E", t.kunde);
        xml.wahlweise("F", t.hof);
        xml.wahlweise("G", t.kulturart);
        xml.wahlweise("H", t.sorte);
        xml.inhalt("PFD", 1, t.polygone.isEmpty(), [&] {
            for (const Polygon& p : t.polygone)
                polygonSchreiben(xml, p, 2);
        });
    }

    for (const Produkt& p : daten.produkte)
        produktSchreiben(xml, p, v4);
    for (const Arbeitskraft& w : daten.arbeitskraefte) {
        xml.beginnen("WKR", 1);
        xml.attribut("A", w.id);
        xml.attribut("B", w.name);
        xml.wahlweise("L", w.lizenz);
        xml.leer();
    }
    for (const Auftrag& a : daten.auftraege)
        auftragSchreiben(xml, a);

    xml.schliessen("ISO11783_TaskData", 0);
    return text;
}

QByteArray LinklistXml(const Taskdaten& daten)
{
    if (daten.version != Version::V4 || daten.verknuepfungen.isEmpty())
        return {};
    QByteArray text;
    text.reserve(512 + 64 * daten.verknuepfungen.size());
    Xml xml(text);
    text += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    xml.beginnen("ISO11783LinkList", 0);
    xml.zahl("VersionMajor", "4");
    xml.zahl("VersionMinor", "3");
    xml.attribut("ManagementSoftwareManufacturer", Bezeichnung(daten.softwarehersteller));
    xml.attribut("ManagementSoftwareVersion", Bezeichnung(daten.softwareversion));
    xml.zahl("DataTransferOrigin", "1");
    xml.offen();
    // One group of the manufacturer's own kind (type 2) in the program's namespace: its values are the farm's keys.
    xml.beginnen("LGP", 1);
    xml.zahl("A", "LGP1");
    xml.zahl("B", "2");
    xml.zahl("D", "flurantis");
    xml.zahl("E", "Flurantis");
    xml.offen();
    for (const Verknuepfung& v : daten.verknuepfungen) {
        xml.beginnen("LNK", 2);
        xml.attribut("A", v.objekt);
        xml.attribut("B", v.wert);
        xml.leer();
    }
    xml.schliessen("LGP", 1);
    xml.schliessen("ISO11783LinkList", 0);
    return text;
}

} // namespace fq::taskdata
