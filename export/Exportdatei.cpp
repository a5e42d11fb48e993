/*
 * Turns stored values into the field texts of the export and gathers the finished lines in memory.
 * The number and quoting functions return one field each; ueberschrift, sektion and zeile take a
 * joined line, add its end mark and pass it to anfuegen. The bytes grow there in m_inhalt until
 * schreiben puts them on disk in one go.
 */
#include "export/Exportdatei.h"

#include "data/Rechenhilfen.h"
#include "platform/forms/TypedText.h"
#include "platform/os/FileSystem.h"
#include "platform/os/TextFiles.h"
#include "platform/runtime/Conversions.h"
#include "ui/Texte.h"

namespace fq {

using namespace Qt::StringLiterals;

namespace {

bool leer(const Variant& v) { return v.isNull() || v.isEmpty(); }

} // namespace

QString ExportZahl(Currency wert)
{
    // Runden2 changes wert in place, and it has to come first: the integer division below would
    // merely cut off the third decimal.
    Runden2(wert);
    const std::int64_t hundertstel = wert.scaled / (Currency::Scale / 100);
    // Sign and digits are handled apart, because -5 / 100 is 0 and would lose the minus: -0.05
    // gives hundertstel -5, betrag 5, the text "0.05" and then "-0.05".
    const std::int64_t betrag = hundertstel < 0 ? -hundertstel : hundertstel;
    QString text = QString::number(betrag / 100) + u'.' + QString::number(betrag % 100).rightJustified(2, u'0');
    if (hundertstel < 0)
        text.prepend(u'-');
    return text;
}

QString ExportZahl(const Variant& wert)
{
    if (leer(wert))
        return QString();
    return ExportZahl(CCur(wert));
}

QString ExportGanz(const Variant& wert)
{
    if (leer(wert))
        return QString();
    return QString::number(CLng(wert));
}

QString ExportFlagge(bool gesetzt) { return gesetzt ? u"1"_s : u"0"_s; }

QString ExportFehlertext(int nummer) { return ExportProtokolltext(u"fehler"_s).arg(Str(Variant(nummer))); }

QString ExportProtokolltext(const QString& teil, const QString& eigenschaft)
{
    return TextHolen(u"akexport"_s, u"lstprotokoll"_s, teil, eigenschaft);
}

QString Sektionsbanner(const QString& schluesselwort)
{
    const QString sterne(30, u'*');
    return sterne + u' ' + schluesselwort + u' ' + sterne;
}

QString Exportdateiname(const QString& arbeitskreisnummer, const QString& teilnehmernummer, int jahr, int monat,
                        int tag)
{
    // The zeros keep the date eight digits long: 2024, 3 and 5 become 20240305.
    return u"export_"_s + Trim(arbeitskreisnummer) + u'_' + Trim(teilnehmernummer) + u'_'
           + QString::number(jahr).rightJustified(4, u'0') + QString::number(monat).rightJustified(2, u'0')
           + QString::number(tag).rightJustified(2, u'0') + u".txt"_s;
}

QString Exporttext::zitiert(const QString& text)
{
    // A control character (a line break, a tab, a NUL) is a blank, as in every text field of the program; the
    // protocol shows the text so too.
    const QString gezeigt = blankControlCharacters(text);
    QString sauber = gezeigt;
    for (QChar& c : sauber) {
        if (c == u'\'')
            c = u'´';
        else if (c == u';')
            c = u',';
    }
    // The comparison is with the raw text, so a text whose one change was a control character is
    // reported too. The set lasts as long as this object: "Mais;früh" used in ten lines gives one
    // entry.
    if (sauber != text && !m_gemeldet.contains(text)) {
        m_gemeldet.insert(text);
        if (protokoll)
            protokoll(ExportProtokolltext(u"ersetzt"_s).arg(gezeigt, sauber));
    }
    return u'\'' + sauber + u'\'';
}

QString Exporttext::zitiertGetrimmt(const Variant& text)
{
    return zitiert(leer(text) ? QString() : Trim(CStr(text)));
}

void Exportdatei::ueberschrift(const QString& text) { anfuegen(0, text + u';'); }

void Exportdatei::sektion(const QString& schluesselwort)
{
    anfuegen(0, schluesselwort + u':');
    if (protokoll)
        protokoll(Sektionsbanner(schluesselwort));
}

void Exportdatei::zeile(const QString& text, int ebene)
{
    // Level 0 already gets one tab; ueberschrift and sektion start at the margin.
    anfuegen(ebene + 1, text.endsWith(u':') ? text : text + u';');
}

// Every line of the file is written here: a control character of its text cannot end the line early or be taken
// for its indentation.
void Exportdatei::anfuegen(int einzug, const QString& text)
{
    m_inhalt += QByteArray(einzug, '\t');
    m_inhalt += os::encodeWindows1252(blankControlCharacters(text));
    m_inhalt += "\r\n";
}

void Exportdatei::schreiben(const QString& pfad) const { os::writeFileAtomically(pfad, m_inhalt); }

} // namespace fq
