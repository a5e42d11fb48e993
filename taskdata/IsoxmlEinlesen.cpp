/*
 * Takes a terminal's returned task folder back into the farm's measures. einlesen turns the folder
 * into rows held in m_zeilen and sorts them into two lists: writable tasks in lstAufgaben,
 * everything else worth telling in lstBefunde. uebernehmen collects the selected tasks, asks about
 * values that would be replaced, and hands the rows with the chosen indices to the save. The
 * entries of lstAufgaben carry indices into m_zeilen, so the lists and the vector must be cleared
 * and filled together. The remaining methods turn a row or a fault into text in the program's
 * language.
 */
#include "taskdata/IsoxmlEinlesen.h"

#include "data/Auswahllisten.h"
#include "data/Datenpfad.h"
#include "data/Datenzugriff.h"
#include "platform/forms/Application.h"
#include "platform/forms/Layout.h"
#include "platform/runtime/RuntimeError.h"
#include "resources/texts/Languages.h"
#include "shell/Fensterverzeichnis.h"
#include "ui/EscWaechter.h"
#include "ui/Fensterposition.h"
#include "ui/Globals.h"
#include "ui/Texte.h"
#include "ui/Uebersetzung.h"

#include <QDate>
#include <QLocale>

namespace fq {

using namespace Qt::StringLiterals;
using taskdata::Fehlerart;
using taskdata::Hindernis;

namespace {

// The text key of each fault (IsoxmlEinlesen/fehler/<key>/text).
QString fehlerschluessel(Fehlerart art)
{
    // There is no default branch; a value without a case falls through to the empty key below.
    switch (art) {
    case Fehlerart::DateiFehlt: return u"fehlt"_s;
    case Fehlerart::Kleinschreibung: return u"schreibung"_s;
    case Fehlerart::ZuGross: return u"gross"_s;
    case Fehlerart::ZuVieleElemente: return u"elemente"_s;
    case Fehlerart::Bom: return u"bom"_s;
    case Fehlerart::Kodierung: return u"kodierung"_s;
    case Fehlerart::Xml: return u"xml"_s;
    case Fehlerart::UnbekanntesElement: return u"element"_s;
    case Fehlerart::Wert: return u"wert"_s;
    case Fehlerart::Verweis: return u"verweis"_s;
    case Fehlerart::Abgeschnitten: return u"abgeschnitten"_s;
    case Fehlerart::MehrWerte: return u"mehrwerte"_s;
    case Fehlerart::Datumssprung: return u"datumssprung"_s;
    case Fehlerart::ZuVieleRecords: return u"records"_s;
    }
    return {};
}

// `text` with its %1, %2 … filled from `werte`, in one pass: a message names only what it needs of a fault, and
// a value holding "%2" is never filled again.
QString einsetzen(const QString& text, const QStringList& werte)
{
    // With the values "a" and "%1", the text "%2: %1" becomes "%1: a": the inserted "%1" is output
    // already and not looked at again.
    QString aus;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // digitValue gives -1 for anything but a digit, and so does the end of the text, so a
        // trailing "%" is copied as it is. Only one digit is read: "%12" is value 1 followed by a
        // "2". "%0" and a number beyond the list stay in the text unchanged.
        const int n = i + 1 < text.size() ? text[i + 1].digitValue() : -1;
        if (text[i] == u'%' && n >= 1 && n <= werte.size()) {
            aus += werte[n - 1];
            ++i;
        } else {
            aus += text[i];
        }
    }
    return aus;
}

// "20240503" becomes "03.05.2024". A text that is no valid date, the empty one included, comes
// back unchanged, so the user still sees what was found.
QString datumText(const QString& jjjjmmtt)
{
    const QDate d = QDate::fromString(jjjjmmtt, u"yyyyMMdd"_s);
    return d.isValid() ? d.toString(u"dd.MM.yyyy"_s) : jjjjmmtt;
}

} // namespace

// The captions set here are literals that stand until onLoad puts the texts of the chosen language
// in their place. Multiple selection in lstAufgaben is what lets uebernehmen take several tasks at
// once.
IsoxmlEinlesen::IsoxmlEinlesen(Application& app)
    : Form(app, u"IsoxmlEinlesen"_s)
    , cmdOrdner(this, u"cmdOrdner"_s)
    , lblOrdner(this, u"lblOrdner"_s)
    , panAufgaben(this, u"panAufgaben"_s)
    , lstAufgaben(this, u"lstAufgaben"_s)
    , cmdAlle(this, u"cmdAlle"_s)
    , panBefunde(this, u"panBefunde"_s)
    , lstBefunde(this, u"lstBefunde"_s)
    , cmdUebernehmen(this, u"cmdUebernehmen"_s)
    , cmdSchliessen(this, u"cmdSchliessen"_s)
{
    setCaption(u"ISOXML einlesen"_s);
    setMdiChild(true);
    setKeyPreview(true);
    cmdOrdner.setCaption(u"&Ordner wählen …"_s);
    panAufgaben.setCaption(u"Aufträge zu Maßnahmen (zum Übernehmen anklicken):"_s);
    cmdAlle.setCaption(u"Alle"_s);
    panBefunde.setCaption(u"Befunde und nicht übernommene Aufträge:"_s);
    cmdUebernehmen.setCaption(u"Ü&bernehmen"_s);
    cmdSchliessen.setCaption(u"&Schließen"_s);
    lblOrdner.setWordWrap(true);
    lstAufgaben.setMultiSelect(2);

    cmdOrdner.onClick = [this] {
        // text keys: IsoxmlEinlesen/cmdOrdner/titel/text
        const QString gewaehlt = this->app().chooseFolder(text(u"titel"_s, cmdOrdner.name()));
        // An empty path means the dialog was cancelled. einlesen must not run then, because it
        // begins by clearing what is shown.
        if (!gewaehlt.isEmpty())
            einlesen(gewaehlt);
    };
    cmdAlle.onClick = [this] { AlleAuswaehlen(lstAufgaben); };
    cmdUebernehmen.onClick = [this] { uebernehmen(); };
    cmdSchliessen.onClick = [this] { Unload(); };

    using namespace layout;
    setLayout(column({
        row({item(cmdOrdner), item(lblOrdner, 1)}),
        row({item(panAufgaben, 1), item(cmdAlle)}),
        item(lstAufgaben, 1, 0, 10),
        item(panBefunde),
        item(lstBefunde, 1, 0, 6),
        buttons({&cmdUebernehmen, &cmdSchliessen}),
    }));
}

// The window's caption and the folder label are fetched after the general translation, so these
// texts are the ones that stand. The label keeps its starting text until einlesen puts the folder
// there.
void IsoxmlEinlesen::onLoad()
{
    setWidth(12600);
    setHeight(7200);
    FensterPlatzieren(*this);
    FormularUebersetzen(*this);
    // text keys: IsoxmlEinlesen/IsoxmlEinlesen//text
    setCaption(TextHolen(name(), name(), QString(), u"text"_s));
    // text keys: IsoxmlEinlesen/lblOrdner//text
    lblOrdner.setCaption(TextHolen(name(), lblOrdner.name(), QString(), u"text"_s));
}

void IsoxmlEinlesen::onKeyPress(int& keyAscii)
{
    if (keyAscii != 27)
        return;
    // Esc is used up here, so the key has no further effect. Closing goes through the button's
    // press and therefore takes the same path as a click.
    keyAscii = 0;
    EscSchliessen([this] { cmdSchliessen.press(); });
}

QString IsoxmlEinlesen::text(const QString& teil, const QString& element) const
{
    // Without an element the key belongs to the group "zeile", which most callers want; the
    // buttons pass their own name.
    return TextHolen(name(), element.isEmpty() ? u"zeile"_s : element, teil, u"text"_s);
}

QString IsoxmlEinlesen::zahl(double wert, int stellen) const
{
    // The separators follow the program's language and not the system's: 1234.5 with two places
    // reads "1.234,50" in German.
    return QLocale(QString::fromLatin1(texts::languageOf(Sprache).code)).toString(wert, 'f', stellen);
}

// Every fault offers the same three values: %1 the file, %2 the detail, %3 the position. einsetzen
// is used in place of arg because a text may leave out any of them.
QString IsoxmlEinlesen::fehlertext(const taskdata::Einlesefehler& e) const
{
    // text keys: IsoxmlEinlesen/fehler/*/text
    return einsetzen(TextHolen(name(), u"fehler"_s, fehlerschluessel(e.art), u"text"_s),
                     {e.datei, e.detail, QString::number(e.stelle)});
}

// Builds the line from the parts the row has and joins them with a middle dot, so a missing part
// leaves no gap. The area and the operator are tested for presence and not for their value: an
// area of 0 that was found is still shown as "0,0000 ha" in German.
QString IsoxmlEinlesen::zeilentext(const taskdata::Rueckzeile& z) const
{
    // text keys: IsoxmlEinlesen/zeile/kopf/text, IsoxmlEinlesen/zeile/ohneSchlag/text
    QStringList teile{text(u"kopf"_s).arg(z.name, z.schlag.isEmpty() ? text(u"ohneSchlag"_s) : z.schlag)};
    // The time is shown only together with a date; without one it is left out too.
    if (!z.datum.isEmpty())
        teile << datumText(z.datum) + u' ' + z.uhrzeit;
    if (z.flaeche)
        teile << zahl(*z.flaeche, 4) + u" ha"_s;
    for (const taskdata::Mengenaenderung& m : z.mengen)
        // text keys: IsoxmlEinlesen/zeile/menge/text, IsoxmlEinlesen/zeile/mengeHa/text
        teile << text(m.jeHektar ? u"mengeHa"_s : u"menge"_s).arg(m.artikel, zahl(m.neu, 2), m.einheit);
    if (z.anwender)
        teile << z.anwenderName;
    return teile.join(u" · "_s);
}

// Lists only what would be overwritten: a value the farm already holds and the return changes.
// Filling a blank is no replacement, so an amount going from 0 to 160 gives no line, while 150 to
// 160 does. An empty result means this row needs no question.
QString IsoxmlEinlesen::aenderungen(const taskdata::Rueckzeile& z) const
{
    // text keys: IsoxmlEinlesen/frage/datum/text, IsoxmlEinlesen/frage/uhrzeit/text, IsoxmlEinlesen/frage/flaeche/text,
    // IsoxmlEinlesen/frage/anwender/text, IsoxmlEinlesen/frage/menge/text
    const auto t = [this](const QString& teil) { return TextHolen(name(), u"frage"_s, teil, u"text"_s); };
    QStringList zeilen;
    if (!z.altDatum.isEmpty() && z.altDatum != z.datum)
        zeilen << t(u"datum"_s).arg(datumText(z.altDatum), datumText(z.datum));
    if (!z.altUhrzeit.isEmpty() && z.altUhrzeit != z.uhrzeit)
        zeilen << t(u"uhrzeit"_s).arg(z.altUhrzeit, z.uhrzeit);
    // An old area of 0 counts as none recorded, as does an old amount of 0 below.
    if (z.flaeche && z.altFlaeche != 0 && z.altFlaeche != *z.flaeche)
        zeilen << t(u"flaeche"_s).arg(zahl(z.altFlaeche, 4), zahl(*z.flaeche, 4));
    if (z.anwender && z.altAnwender != *z.anwender)
        zeilen << t(u"anwender"_s).arg(z.altAnwenderName, z.anwenderName);
    for (const taskdata::Mengenaenderung& m : z.mengen)
        if (m.alt != 0 && m.alt != m.neu)
            zeilen << t(u"menge"_s).arg(m.artikel, zahl(m.alt, 2), zahl(m.neu, 2), m.einheit);
    if (zeilen.isEmpty())
        return {};
    // The heading is built only once there is a line to put under it. A measure that covers
    // several plots also gets their number, so the user sees that the change reaches beyond the
    // plot named.
    QString kopf = u"%1 (%2)"_s.arg(z.name, z.schlag);
    if (z.schlaegeDerMassnahme > 1)
        // text keys: IsoxmlEinlesen/frage/alle/text
        kopf += u' ' + t(u"alle"_s).arg(z.schlaegeDerMassnahme);
    return kopf + u":\n  "_s + zeilen.join(u"\n  "_s);
}

// Clears the window first, so after a failed read no task of an earlier return can be selected and
// written. The lists are filled only when the whole return has been read and matched with the
// farm's data.
bool IsoxmlEinlesen::einlesen(const QString& gewaehlt)
{
    lstAufgaben.Clear();
    lstBefunde.Clear();
    m_zeilen.clear();
    const QString ordner = taskdata::Rueckgabeordner(gewaehlt);
    if (ordner.isEmpty()) {
        // text keys: IsoxmlEinlesen/cmdOrdner/keiner/text
        app().MsgBox(text(u"keiner"_s, cmdOrdner.name()).arg(gewaehlt), msg::Exclamation, HinweisTitel);
        return false;
    }
    try {
        // The rows are assigned only after both calls have succeeded; if either throws, m_zeilen
        // stays empty like the lists. A fault in the returned files is explained with its own
        // text, a runtime error goes through the general load message.
        m_zeilen = taskdata::RueckzeilenBilden(app(), taskdata::RueckgabeLesen(taskdata::Ordnerquelle(ordner)));
    } catch (const taskdata::Einlesefehler& e) {
        // text keys: IsoxmlEinlesen/cmdOrdner/fehler/text
        app().MsgBox(text(u"fehler"_s, cmdOrdner.name()).arg(ordner) + u"\n\n"_s + fehlertext(e), msg::Critical,
                     FehlerTitel);
        return false;
    } catch (const RuntimeError& e) {
        FehlerMelden(app(), u"Maßnahmen"_s, e, Fehlermodus::Laden);
        return false;
    }
    lblOrdner.setCaption(ordner);
    // A row can give up to three entries: one as a task or as a finding, one for products without
    // an amount and one for its logged points.
    for (size_t i = 0; i < m_zeilen.size(); ++i) {
        const taskdata::Rueckzeile& z = m_zeilen[i];
        if (z.schreibbar()) {
            lstAufgaben.AddItem(zeilentext(z));
            // The entry remembers its row's index, because positions in the list and in m_zeilen
            // drift apart. If row 1 of three cannot be written, the list entries 0 and 1 carry the
            // indices 0 and 2. newIndex refers to the entry just added, so this must directly
            // follow AddItem.
            lstAufgaben.setItemData(lstAufgaben.newIndex(), int(i));
        } else {
            // text keys: IsoxmlEinlesen/zeile/fehlt/text, IsoxmlEinlesen/zeile/neu/text, IsoxmlEinlesen/zeile/offen/text
            const QString warum = text(z.hindernis == Hindernis::MassnahmeFehlt ? u"fehlt"_s
                                       : z.hindernis == Hindernis::NeueMassnahme ? u"neu"_s
                                                                                   : u"offen"_s);
            // The reason is appended to the same line a writable task would show. An obstacle
            // other than the two named above gets the text "offen".
            lstBefunde.AddItem(zeilentext(z) + u" – "_s + warum);
        }
        if (!z.ohneMenge.isEmpty())
            // text keys: IsoxmlEinlesen/zeile/ohneMenge/text
            lstBefunde.AddItem(text(u"ohneMenge"_s).arg(z.name, z.ohneMenge.join(u", "_s)));
        // Both texts receive name, number of points and plot in this order; einsetzen allows the
        // one that does not need the plot to leave it out.
        if (z.punkte > 0)
            // text keys: IsoxmlEinlesen/zeile/punkte/text, IsoxmlEinlesen/zeile/ausserhalb/text
            lstBefunde.AddItem(einsetzen(text(z.ausserhalb ? u"ausserhalb"_s : u"punkte"_s),
                                         {z.name, QLocale(QString::fromLatin1(texts::languageOf(Sprache).code))
                                                      .toString(z.punkte), z.schlag}));
    }
    if (m_zeilen.empty())
        // text keys: IsoxmlEinlesen/zeile/leer/text
        lstBefunde.AddItem(text(u"leer"_s));
    return true;
}

// Every way out before the final message returns false and leaves lists and selection standing, so
// the user can correct the choice or try again without reading the folder anew.
bool IsoxmlEinlesen::uebernehmen()
{
    std::vector<int> gewaehlt;
    QStringList ersetzt;
    for (int i = 0; i < lstAufgaben.listCount(); ++i)
        if (lstAufgaben.selected(i)) {
            gewaehlt.push_back(lstAufgaben.itemData(i));
            // The item data leads from the list entry back to its row; the list position itself
            // would pick the wrong one as soon as a row went to the findings.
            if (const QString a = aenderungen(m_zeilen[size_t(lstAufgaben.itemData(i))]); !a.isEmpty())
                ersetzt << a;
        }
    if (gewaehlt.empty()) {
        // text keys: IsoxmlEinlesen/cmdUebernehmen/keiner/text
        app().MsgBox(text(u"keiner"_s, cmdUebernehmen.name()), msg::Information, HinweisTitel);
        return false;
    }
    if (!ersetzt.isEmpty()) {
        // text keys: IsoxmlEinlesen/cmdUebernehmen/frage/text
        const QString frage = text(u"frage"_s, cmdUebernehmen.name()) + u"\n\n"_s + ersetzt.join(u"\n"_s);
        // One question covers all replacements of the selected tasks. "No" is the default button,
        // so pressing Enter by habit overwrites nothing. If nothing is replaced, the save runs
        // without asking.
        if (app().MsgBox(frage, msg::YesNo + msg::Question + msg::DefaultButton2, FrageTitel) != msg::Yes)
            return false;
    }
    try {
        // The save gets all rows and the indices of the chosen ones. If it returns false, the
        // method ends without a message of its own.
        if (!taskdata::RueckzeilenSchreiben(app(), m_zeilen, gewaehlt))
            return false;
    } catch (const RuntimeError& e) {
        FehlerMelden(app(), u"Maßnahmen"_s, e, Fehlermodus::Speichern);
        return false;
    }
    // text keys: IsoxmlEinlesen/cmdUebernehmen/fertig/text#one, IsoxmlEinlesen/cmdUebernehmen/fertig/text#other
    app().MsgBox(TextZaehlen(name(), cmdUebernehmen.name(), u"fertig"_s, u"text"_s, int(gewaehlt.size())),
                 msg::Information, HinweisTitel);
    // The rows the save wrote anew have other keys: the list would name rows that are gone.
    lstAufgaben.Clear();
    // The findings and the rows go as well, since entries and indices belong together. Taking over
    // more tasks requires reading the folder again.
    lstBefunde.Clear();
    m_zeilen.clear();
    return true;
}

void IsoxmlEinlesenEinrichten()
{
    // Only the way to obtain the window is registered here; the form is fetched when the registry
    // calls the function.
    FensterAnmelden(u"IsoxmlEinlesen"_s, [](Application& app) -> Form& { return app.form<IsoxmlEinlesen>(); });
}

} // namespace fq
