#pragma once

// The one walk over an XML file of a returned TASKDATA folder (TASKDATA.XML, its external files, a time log's
// header, LINKLIST.XML), bounded and strict before any value is used: at most `GroessteXmlDatei` bytes and
// `MeisteElemente` elements, UTF-8 without a byte-order mark (ISO 11783-10 names UTF-8, and a BOM makes some terminals
// refuse the file), well-formed, and only the elements the standard has or the proprietary ones it allows ("P" and
// the manufacturer's number and "_", e.g. "P094_Zone"), whose content is passed over unread.

#include "taskdata/Einlesefehler.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <functional>

namespace fq::taskdata {

inline constexpr qint64 GroessteXmlDatei = qint64(64) * 1024 * 1024;
inline constexpr qint64 MeisteElemente = 4'000'000;

// Whether `name` is an element of ISO 11783-10 (task file, external file, time-log header, link list).
bool BekanntesElement(QStringView name);

// Calls `element` for every start element of `inhalt` outside proprietary ones, the reader standing on it and
// `eltern` the names of the elements it stands in (the root first). Raises Einlesefehler naming `datei` for every
// fault above, and whatever `element` raises.
void XmlDurchlaufen(const QByteArray& inhalt, const QString& datei,
                    const std::function<void(const QXmlStreamReader& xml, const QStringList& eltern)>& element);

} // namespace fq::taskdata
