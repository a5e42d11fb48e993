/*
 * Walks the tokens of an XML file and hands known elements to a callback, throwing Einlesefehler
 * at the first fault. Size and leading bytes are judged on the raw data before the parser starts;
 * encoding, DTD, element count and names are judged as the tokens arrive. Two pieces of state
 * steer the walk: the stack of open known elements and the depth inside a proprietary one. The
 * callback runs while parsing goes on, so a fault further down can follow elements already handed
 * over.
 */
#include "taskdata/Xmlpruefung.h"

#include <QSet>

namespace fq::taskdata {

using namespace Qt::StringLiterals;

namespace {

// The element codes of the XSD files of ISO 11783-10 V4.3 (ISO11783_Common_V4-3.xsd, ISO11783_TaskFile_V4-3.xsd,
// ISO11783_TimeLog_V4-3.xsd, ISO11783_LinkListFile_V4-3.xsd, ISO11783_ExternalFile_V4-3.xsd) and V3.3, the roots
// of those files included.
const QSet<QString>& bekannte()
{
    static const QSet<QString> namen{
        u"ISO11783_TaskData"_s, u"ISO11783LinkList"_s, u"XFC"_s, u"AFE"_s, u"ASP"_s, u"BSN"_s, u"CAN"_s, u"CAT"_s,
        u"CCG"_s, u"CCL"_s, u"CCT"_s, u"CLD"_s, u"CNN"_s, u"CPC"_s, u"CRG"_s, u"CTP"_s, u"CTR"_s, u"CVT"_s,
        u"DAN"_s, u"DET"_s, u"DLT"_s, u"DLV"_s, u"DOR"_s, u"DPD"_s, u"DPT"_s, u"DVC"_s, u"DVP"_s, u"FRM"_s,
        u"GAN"_s, u"GGP"_s, u"GPN"_s, u"GRD"_s, u"GST"_s, u"LGP"_s, u"LNK"_s, u"LSG"_s, u"OTP"_s, u"OTQ"_s,
        u"OTR"_s, u"PAN"_s, u"PDT"_s, u"PDV"_s, u"PFD"_s, u"PGP"_s, u"PLN"_s, u"PNT"_s, u"PRN"_s, u"PTN"_s,
        u"TCC"_s, u"TIM"_s, u"TLG"_s, u"TSK"_s, u"TZN"_s, u"VPN"_s, u"WAN"_s, u"WKR"_s, u"XFR"_s,
    };
    return namen;
}

// "P", the manufacturer's number, "_" and a name: the standard's room for a manufacturer's own elements.
bool proprietaer(QStringView name)
{
    if (name.size() < 3 || name[0] != u'P' || !name[1].isDigit())
        return false;
    qsizetype i = 1;
    // Takes as many digits as there are: in P094_Zone the loop stops at i = 4 on the underscore
    // and the name passes, while P094 runs out of characters and fails.
    while (i < name.size() && name[i].isDigit())
        ++i;
    return i < name.size() && name[i] == u'_';
}

} // namespace

bool BekanntesElement(QStringView name)
{
    return bekannte().contains(name.toString());
}

void XmlDurchlaufen(const QByteArray& inhalt, const QString& datei,
                    const std::function<void(const QXmlStreamReader& xml, const QStringList& eltern)>& element)
{
    if (inhalt.size() > GroessteXmlDatei)
        throw Einlesefehler(Fehlerart::ZuGross, datei, QString::number(GroessteXmlDatei / (1024 * 1024)));
    if (inhalt.startsWith("\xEF\xBB\xBF"))
        throw Einlesefehler(Fehlerart::Bom, datei);
    // UTF-16 and UTF-32 show in their first bytes, before any declaration could say so.
    if (inhalt.startsWith("\xFF\xFE") || inhalt.startsWith("\xFE\xFF") || (inhalt.size() > 1 && inhalt[0] == 0) ||
        (inhalt.size() > 1 && inhalt[1] == 0))
        throw Einlesefehler(Fehlerart::Kodierung, datei, u"UTF-16"_s);
    QXmlStreamReader xml(inhalt);
    qint64 elemente = 0;
    int fremdeTiefe = 0;
    QStringList eltern;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType t = xml.readNext();
        if (t == QXmlStreamReader::StartDocument) {
            const QStringView kodierung = xml.documentEncoding();
            // A missing encoding passes, since XML then defaults to UTF-8; "utf-8" passes too,
            // "ISO-8859-1" throws.
            if (!kodierung.isEmpty() && kodierung.compare(u"UTF-8", Qt::CaseInsensitive) != 0)
                throw Einlesefehler(Fehlerart::Kodierung, datei, kodierung.toString());
        } else if (t == QXmlStreamReader::DTD) {
            // An entity declared in a DTD could grow a small file without bound; task data has none.
            throw Einlesefehler(Fehlerart::Xml, datei, u"DTD"_s, xml.lineNumber());
        } else if (t == QXmlStreamReader::StartElement) {
            // Counted before the proprietary check, so elements that are passed over use up the
            // limit as well.
            if (++elemente > MeisteElemente)
                throw Einlesefehler(Fehlerart::ZuVieleElemente, datei, QString::number(MeisteElemente));
            // Inside a proprietary element only the depth is kept and no name is checked.
            // <P094_Zone><X/></P094_Zone> takes it through 1, 2, 1 and 0.
            if (fremdeTiefe > 0) {
                ++fremdeTiefe;
                continue;
            }
            if (proprietaer(xml.name())) {
                fremdeTiefe = 1;
                continue;
            }
            if (!BekanntesElement(xml.name()))
                throw Einlesefehler(Fehlerart::UnbekanntesElement, datei, xml.name().toString(), xml.lineNumber());
            // Called before the push, so `eltern` holds the ancestors without the element itself;
            // for the root it is empty.
            element(xml, eltern);
            eltern.push_back(xml.name().toString());
        } else if (t == QXmlStreamReader::EndElement) {
            // Mirrors the start branch: passed-over elements were never pushed, so popping for
            // them would remove a known ancestor.
            if (fremdeTiefe > 0)
                --fremdeTiefe;
            else if (!eltern.isEmpty())
                eltern.pop_back();
        }
    }
    // A parse error also ends the loop, so it has to be asked for here; otherwise a malformed file
    // would pass as a short one.
    if (xml.hasError())
        throw Einlesefehler(Fehlerart::Xml, datei, xml.errorString(), xml.lineNumber());
}

} // namespace fq::taskdata
