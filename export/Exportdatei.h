#pragma once

// The lines and value forms of the working-group export file, and the file itself.
//
// The file is Windows-1252 text whose every line ends with CR LF. Its lines are of three kinds: the identity line
// (the text and ";"), a section line (the keyword and ":") and a value line (a tab for the section and one more for
// each level of its block, the text and ";", or no ";" when the text ends with ":", which makes the block markers
// "BEGIN:" and "END:"). A value line carries its fields joined by ";". The file holds no control character but the
// tabs that indent its lines and the CR LF that ends them: one in a line's text, wherever it comes from (a stored
// text, a field of the window), is written as a blank. The group's reader splits lines at ";" and quoted texts at
// "'", so a quoted text never carries either of them (see Exporttext).

#include "platform/runtime/Variant.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <functional>

namespace fq {

// The export number text: two decimals rounded half away from zero, a decimal point, no grouping (1234.5 gives
// "1234.50", -3.456 gives "-3.46").
QString ExportZahl(Currency wert);
// The same of a stored value; empty when the value is Null or empty.
QString ExportZahl(const Variant& wert);
// The decimal digits of a whole number (with "-" when negative); empty when the value is Null or empty.
QString ExportGanz(const Variant& wert);
// "1" or "0".
QString ExportFlagge(bool gesetzt);

// The message of a failed step: "Fehler 3021 beim Export." (a negative number stands right after "Fehler").
QString ExportFehlertext(int nummer);
// A protocol entry's text in the current language: the export window's row of the part (`eigenschaft` "eintrag"
// for a whole entry with its %1, %2 ..., "was" and "bereich" for the names an entry puts in).
QString ExportProtokolltext(const QString& teil, const QString& eigenschaft = QStringLiteral("eintrag"));

// The protocol banner of a section: thirty asterisks, a blank, the keyword, a blank, thirty asterisks.
QString Sektionsbanner(const QString& schluesselwort);

// The file name of an export: "export_" + work-group number + "_" + participant number + "_" + yyyymmdd + ".txt".
QString Exportdateiname(const QString& arbeitskreisnummer, const QString& teilnehmernummer, int jahr, int monat,
                        int tag);

// Quoted texts of the file: "'" + text + "'", where a control character (a line break, a tab, a NUL) becomes a
// blank as in the program's text fields, "'" becomes "´" and ";" becomes ",", so that the text cannot break the
// file's syntax. Each text that had to be changed is reported once through `protokoll`.
class Exporttext {
public:
    std::function<void(const QString&)> protokoll;

    QString zitiert(const QString& text);
    // A stored text, trimmed of blanks; Null gives "''".
    QString zitiertGetrimmt(const Variant& text);

private:
    QSet<QString> m_gemeldet;
};

// The lines of one export, kept until the whole file is written at once: a run that fails leaves no half file.
class Exportdatei {
public:
    // Where `sektion` puts its banner.
    std::function<void(const QString&)> protokoll;

    void ueberschrift(const QString& text);
    void sektion(const QString& schluesselwort);
    // A value line `ebene` levels into the blocks of its section.
    void zeile(const QString& text, int ebene = 0);

    const QByteArray& inhalt() const { return m_inhalt; }
    // Writes the lines as the whole new file `pfad`; an older file of that name stays when this fails (raises).
    void schreiben(const QString& pfad) const;

private:
    void anfuegen(int einzug, const QString& text);

    QByteArray m_inhalt;
};

} // namespace fq
