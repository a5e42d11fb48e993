#include "taskdata/Taskdaten.h"

#include <QTextBoundaryFinder>
#include <QXmlStreamWriter>

namespace fq::taskdata {

using namespace Qt::StringLiterals;

namespace {

// Nine decimals, as the schema allows for PNT.C and PNT.D (a thousandth of a millimetre on the ground); written by
// QString::number, which follows no locale.
QString grad(double wert) { return QString::number(wert, 'f', 9); }

// An attribute only where it has a value: the schema's optional attributes take no empty string.
void wahlweise(QXmlStreamWriter& xml, const QString& name, const QString& wert)
{
    if (!wert.isEmpty())
        xml.writeAttribute(name, wert);
}

void polygonSchreiben(QXmlStreamWriter& xml, const Polygon& polygon)
{
    xml.writeStartElement(u"PLN"_s);
    xml.writeAttribute(u"A"_s, u"1"_s);
    for (const Linienzug& ring : polygon.ringe) {
        xml.writeStartElement(u"LSG"_s);
        xml.writeAttribute(u"A"_s, QString::number(int(ring.art)));
        for (const Punkt& p : ring.punkte) {
            xml.writeEmptyElement(u"PNT"_s);
            xml.writeAttribute(u"A"_s, u"2"_s);
            xml.writeAttribute(u"C"_s, grad(p.nord));
            xml.writeAttribute(u"D"_s, grad(p.ost));
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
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
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument(u"1.0"_s);
    xml.writeStartElement(u"ISO11783_TaskData"_s);
    const bool v4 = daten.version == Version::V4;
    xml.writeAttribute(u"VersionMajor"_s, v4 ? u"4"_s : u"3"_s);
    xml.writeAttribute(u"VersionMinor"_s, u"3"_s);
    xml.writeAttribute(u"ManagementSoftwareManufacturer"_s, Bezeichnung(daten.softwarehersteller));
    xml.writeAttribute(u"ManagementSoftwareVersion"_s, Bezeichnung(daten.softwareversion));
    xml.writeAttribute(u"DataTransferOrigin"_s, u"1"_s);   // 1: written by the farm's program, 2: by a terminal
    if (v4)
        wahlweise(xml, u"lang"_s, daten.sprache);

    xml.writeEmptyElement(u"CTR"_s);
    xml.writeAttribute(u"A"_s, daten.kunde.id);
    xml.writeAttribute(u"B"_s, daten.kunde.name);
    xml.writeEmptyElement(u"FRM"_s);
    xml.writeAttribute(u"A"_s, daten.hof.id);
    xml.writeAttribute(u"B"_s, daten.hof.name);
    wahlweise(xml, u"I"_s, daten.hof.kunde);

    for (const Kulturart& k : daten.kulturarten) {
        xml.writeStartElement(u"CTP"_s);
        xml.writeAttribute(u"A"_s, k.id);
        xml.writeAttribute(u"B"_s, k.name);
        for (const Sorte& s : k.sorten) {
            xml.writeEmptyElement(u"CVT"_s);
            xml.writeAttribute(u"A"_s, s.id);
            xml.writeAttribute(u"B"_s, s.name);
        }
        xml.writeEndElement();
    }

    for (const Teilfeld& t : daten.teilfelder) {
        xml.writeStartElement(u"PFD"_s);
        xml.writeAttribute(u"A"_s, t.id);
        wahlweise(xml, u"B"_s, t.code);
        xml.writeAttribute(u"C"_s, t.name);
        xml.writeAttribute(u"D"_s, QString::number(t.flaeche));
        wahlweise(xml, u"E"_s, t.kunde);
        wahlweise(xml, u"F"_s, t.hof);
        wahlweise(xml, u"G"_s, t.kulturart);
        wahlweise(xml, u"H"_s, t.sorte);
        for (const Polygon& p : t.polygone)
            polygonSchreiben(xml, p);
        xml.writeEndElement();
    }

    xml.writeEndElement();
    xml.writeEndDocument();
    return text;
}

} // namespace fq::taskdata
