#pragma once

// What is wrong with a returned TASKDATA folder: the file, the kind of fault and where. Raised by the readers of the
// folder; the window turns it into the user's message in his language, so the readers never build text.

#include <QString>

#include <exception>

namespace fq::taskdata {

enum class Fehlerart {
    DateiFehlt,          // a file the folder names is not there (`detail`: the name looked for)
    Kleinschreibung,     // a file stands under another letter case than the standard's (`detail`: the name found)
    ZuGross,             // a file larger than the reader takes (`detail`: the limit in MB)
    ZuVieleElemente,     // an XML file with more elements than the reader takes (`detail`: the limit)
    Bom,                 // a UTF-8 file that starts with a byte-order mark
    Kodierung,           // an XML file declared in another encoding than UTF-8 (`detail`: the one declared)
    Xml,                 // no well-formed XML (`detail`: the parser's words, `stelle`: the line)
    UnbekanntesElement,  // an element ISO 11783-10 does not have (`detail`: its name, `stelle`: the line)
    Wert,                // an attribute whose value is none of its kind (`detail`: element.attribute="value")
    Verweis,             // an external file named otherwise than <CODE><5 digits> or outside the folder (`detail`)
    Abgeschnitten,       // a binary file that ends inside a record (`stelle`: the record, 1-based)
    MehrWerte,           // a record with more values than its header names (`stelle`: the record)
    Datumssprung,        // a record dated more than a day from the one before (`stelle`: the record)
    ZuVieleRecords,      // a time log of more records than the reader takes (`detail`: the limit)
};

struct Einlesefehler : std::exception {
    Einlesefehler(Fehlerart a, QString d, QString inhalt = {}, qint64 s = 0)
        : art(a), datei(std::move(d)), detail(std::move(inhalt)), stelle(s)
    {
    }
    const char* what() const noexcept override { return "task data"; }

    Fehlerart art;
    QString datei;    // the file's name as the folder holds it ("TASKDATA.XML", "TLG00001.BIN")
    QString detail;
    qint64 stelle = 0;
};

} // namespace fq::taskdata
