/*
 * Keeps a numeric code and a list of named entries in step, in both directions. listenFuellen
 * fills the lists first, either from entries given to the constructor or from the lines of
 * "balis.txt". After that a click in the list sets the code, while anzeigen and codeUebernehmen go
 * from the code to the entry. schreiben puts both halves into the record. The class only refers to
 * its controls, and BalisFelder owns them together with the assignment.
 */
#include "masterdata/BalisZuordnung.h"

#include "platform/db/Recordset.h"
#include "platform/os/FileSystem.h"
#include "platform/os/TextFiles.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Globals.h"

// Several windows build on these controls: each window's rows of a control hold its design-time caption.
// text form: *

namespace fq {

namespace {
// The loop counts from index 0 to 10000, and lines of other categories or too short to use count
// as well.
constexpr int HOECHSTENS_ZEILEN = 10001;
}

BalisZuordnung::BalisZuordnung(NumberBox& c, ComboBox& l, const QString& kategorie, Texte texte)
    : code(c), liste(l), m_kategorie(kategorie), m_texte(texte)
{
    code.setMinValue(0);
    code.setMaxValue(9999);
    code.setDisplayFormat(QStringLiteral("0000"));
    liste.setStyle(2);
    liste.setTag(QStringLiteral("0"));   // a plain combo: the translation looks for no columns
    liste.setSorted(true);
    // The handler captures this, so the object must stay at its address while the list can be
    // clicked. With nothing chosen the code stays as it is.
    liste.onClick = [this] {
        if (liste.listIndex() >= 0)
            code.setValue(liste.itemData(liste.listIndex()));
    };
}

// A non-empty m_eintraege is what marks a pair as having its own entries. Given an empty vector,
// the pair is handled as a catalogue pair with an empty category, which no line matches, and its
// list gets no entries. Sorting is switched off so that index 0 stays the first entry given.
BalisZuordnung::BalisZuordnung(NumberBox& c, ComboBox& l, std::vector<std::pair<int, QString>> eintraege,
                               Eigene wann)
    : BalisZuordnung(c, l, QString())
{
    m_eintraege = std::move(eintraege);
    m_wann = wann;
    liste.setSorted(false);
}

void BalisZuordnung::eigeneFuellen()
{
    if (m_wann == Eigene::MitKatalog && !os::findFile(DatenPfad, QStringLiteral("balis.txt")))
        return;
    liste.Clear();
    for (const auto& [nummer, text] : m_eintraege) {
        liste.AddItem(text);
        liste.setItemData(liste.newIndex(), nummer);
    }
    // Index 0 and front() are the same entry only because the list is unsorted. front() needs a
    // non-empty vector, which listenFuellen checks before calling.
    liste.setListIndex(0);
    code.setValue(m_eintraege.front().first);
}

void BalisZuordnung::listenFuellen(const std::vector<BalisZuordnung*>& paare)
{
    std::vector<BalisZuordnung*> ausDemKatalog;
    for (BalisZuordnung* paar : paare) {
        if (paar->m_eintraege.empty())
            ausDemKatalog.push_back(paar);
        else
            paar->eigeneFuellen();
    }
    if (ausDemKatalog.empty())
        return;
    try {
        const auto pfad = os::findFile(DatenPfad, QStringLiteral("balis.txt"));
        if (!pfad)
            return;
        const QStringList zeilen = os::readTextLines(*pfad);
        for (int i = 0; i < zeilen.size() && i < HOECHSTENS_ZEILEN; ++i) {
            const QString& zeile = zeilen[i];
            // right(3) returns a shorter line whole, so without this check an empty line would
            // match a pair with an empty category.
            if (zeile.size() < 3)
                continue;
            // The loop goes on after a match, so two pairs of the same category both receive the
            // line.
            for (BalisZuordnung* paar : ausDemKatalog) {
                if (zeile.right(3) != paar->m_kategorie)
                    continue;
                // The text goes in before its code is read: a code that is no number leaves its entry with 0 and
                // ends the reading.
                ComboBox& l = paar->liste;
                l.AddItem(paar->m_texte == Texte::Getrimmt ? Trim(Mid(zeile, 11, 50)) : Mid(zeile, 11, 50));
                // The list is sorted, so the new entry can land anywhere; newIndex tells where its
                // code belongs.
                l.setItemData(l.newIndex(), CLng(Mid(zeile, 5, 4)));
            }
        }
    } catch (const RuntimeError&) {
        // An unreadable catalogue leaves the entries read so far; the window works without the rest.
    }
}

void BalisZuordnung::anzeigen(const Variant& gespeichert)
{
    if (gespeichert.isNull() || gespeichert.isEmpty()) {
        code.setValue(Variant::null());
        liste.setListIndex(-1);
        return;
    }
    // The code goes in first because codeUebernehmen reads it back from the control.
    code.setValue(gespeichert);
    codeUebernehmen();
}

void BalisZuordnung::codeUebernehmen()
{
    // Clearing first leaves nothing chosen when the code is empty or not found.
    liste.setListIndex(-1);
    const Variant v = code.value();
    if (v.isNull() || v.isEmpty())
        return;
    const std::int32_t wert = CLng(v);
    for (int i = 0; i < liste.listCount(); ++i) {
        if (liste.itemData(i) == wert) {
            liste.setListIndex(i);
            break;
        }
    }
}

void BalisZuordnung::leeren(const Variant& startwert)
{
    liste.setListIndex(-1);
    code.setValue(startwert);
}

// The two halves are written independently. Where leerBehaeltCode keeps the stored code of an
// emptied field, the text is still written, and it is empty when no entry is chosen.
void BalisZuordnung::schreiben(Recordset& rs) const
{
    const QString eingabe = Trim(code.text());
    if (!eingabe.isEmpty() || !leerBehaeltCode)
        rs.Fields(codefeld).setValue(Val(eingabe));
    rs.Fields(textfeld).setValue(liste.listIndex() >= 0 ? liste.list(liste.listIndex()) : QString());
}

// The controls are declared before zuordnung and so exist when its constructor sets their range
// and style. A copied BalisFelder would still refer to the controls of the original.
BalisFelder::BalisFelder(Form* form, std::vector<std::pair<int, QString>> eintraege, const QString& wort,
                         const QString& zusatz)
    : panBalisCode(form, QStringLiteral("pan%1BalisCode%2").arg(wort, zusatz)),
      txtBalisCode(form, QStringLiteral("txt%1BalisCode%2").arg(wort, zusatz)),
      panBalisZuordnung(form, QStringLiteral("pan%1BalisZuordnung%2").arg(wort, zusatz)),
      cboBalisZuordnung(form, QStringLiteral("cbo%1BalisZuordnung%2").arg(wort, zusatz)),
      zuordnung(txtBalisCode, cboBalisZuordnung, std::move(eintraege))
{
    beschriften();
}

BalisFelder::BalisFelder(Form* form, const QString& kategorie, BalisZuordnung::Texte texte, const QString& wort)
    : panBalisCode(form, QStringLiteral("pan%1BalisCode").arg(wort)),
      txtBalisCode(form, QStringLiteral("txt%1BalisCode").arg(wort)),
      panBalisZuordnung(form, QStringLiteral("pan%1BalisZuordnung").arg(wort)),
      cboBalisZuordnung(form, QStringLiteral("cbo%1BalisZuordnung").arg(wort)),
      zuordnung(txtBalisCode, cboBalisZuordnung, kategorie, texte)
{
    beschriften();
}

void BalisFelder::beschriften()
{
    panBalisCode.setCaption(QStringLiteral(" Balis-Code:"));
    panBalisZuordnung.setCaption(QStringLiteral(" Balis-Zuordnung:"));
}

} // namespace fq
