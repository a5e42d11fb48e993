/*
 * Runs the two modal password dialogs. In kneu, einrichten reads the store and picks the visible
 * fields, the entry checks run on leaving a field and again on OK, and KennwortSpeichern writes
 * the farm database and the settings record in memory. In keingabe the caller supplies the test as
 * a function, and the window counts the tries. Both answer through a pointer to a local variable
 * of their static entry method, so that pointer must be set before Show, and it stays valid
 * because the modal Show returns first.
 */
#include "farms/Kennwortfenster.h"

#include "data/Datenpfad.h"
#include "data/Datenzugriff.h"
#include "data/Kennwort.h"
#include "data/Programmende.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/os/FileSystem.h"
#include "platform/os/TextFiles.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Feldpruefung.h"
#include "ui/Fensterwaechter.h"
#include "ui/Globals.h"
#include "ui/Texte.h"
#include "ui/Uebersetzung.h"

#include <algorithm>

namespace fq {

namespace {

const QString Zeilen2 = QStringLiteral("\n\n");
// Set on the entry fields of both windows, so a password that could be set can also be typed in
// full at the prompt.
constexpr int KennwortLaenge = 10;

// A text of the password windows in the current language; both windows share the messages they both show.
QString text(const char* formular, const char* element, const char* eigenschaft)
{
    return TextHolen(QString::fromUtf8(formular), QString::fromUtf8(element), QString(), QString::fromUtf8(eigenschaft));
}

QString zweiSaetze(const char* formular, const char* element, const char* eigenschaft1, const char* eigenschaft2)
{
    // text keys: the callers' (kneu, keingabe)
    return text(formular, element, eigenschaft1) + Zeilen2 + text(formular, element, eigenschaft2);
}

QString leeresKennwort() { return zweiSaetze("kneu", "txt1", "leer1", "leer2"); }
QString programmEnde() { return text("keingabe", "Allgemein", "ende"); }

// Digits, letters, the blank and the signs between them in the single-byte code page (":" to "@", "[" to "`").
bool zeichenErlaubt(QChar c)
{
    // 48 to 122 runs from "0" to "z". The blank (32) lies below it and needs its own test; "-"
    // (45) and "ä" (228) are refused.
    return c == QLatin1Char(' ') || (c.unicode() >= 48 && c.unicode() <= 122);
}

void kennwortfeld(TextBox& feld, int tabIndex)
{
    feld.setMaxLength(KennwortLaenge);
    feld.setPasswordChar(QLatin1Char('*'));
    feld.setTabIndex(tabIndex);
}

// Cancel closes without the checks of the field being left.
void abbruchknopf(CommandButton& knopf)
{
    knopf.setCaption(QStringLiteral("&Abbrechen"));
    knopf.setCausesValidation(false);
    // A click leaves the focus in the entry field, so Cancel does not set off the repetition check
    // that hangs on txt2 losing it.
    knopf.setTakesFocusOnClick(false);
    knopf.setTabIndex(1);
}

bool kennwortGesetzt(const QString& speicher)
{
    QString wert = speicher;
    // The settings record pads the store to a fixed width, and blanks and null characters may be
    // mixed at its end. Both are stripped in one loop, so the marker followed by padding still
    // equals KeinKennwort and counts as no password.
    while (!wert.isEmpty() && (wert.back() == QChar(0) || wert.back() == QLatin1Char(' ')))
        wert.chop(1);
    wert = Trim(wert);
    return !wert.isEmpty() && wert != KeinKennwort;
}

} // namespace

// --- kneu ----------------------------------------------------------------------------------------------------------

kneu::kneu(Application& app)
    : Form(app, QStringLiteral("kneu"))
    , panAlt(this, QStringLiteral("panAlt"))
    , txtAlt(this, QStringLiteral("txtAlt"))
    , SSPanel3(this, QStringLiteral("SSPanel3"))
    , txt1(this, QStringLiteral("txt1"))
    , SSPanel2(this, QStringLiteral("SSPanel2"))
    , txt2(this, QStringLiteral("txt2"))
    , cmd1(this, QStringLiteral("cmd1"))
    , cmd2(this, QStringLiteral("cmd2"))
    , datbetrieb2(this, QStringLiteral("datbetrieb2"))
{
    setCaption(QStringLiteral("Kennwort vergeben"));
    setFixedDialog(true);
    setWidth(5400);
    setHeight(3000);
    setKeyPreview(true);
    panAlt.setCaption(QStringLiteral(" Bisheriges Kennwort:"));
    SSPanel3.setCaption(QStringLiteral(" Kennwort:"));
    SSPanel2.setCaption(QStringLiteral(" Wiederholung"));
    kennwortfeld(txtAlt, 3);
    kennwortfeld(txt1, 4);
    kennwortfeld(txt2, 5);
    cmd1.setCaption(QStringLiteral("&Ok"));
    cmd1.setTabIndex(0);
    abbruchknopf(cmd2);

    // Entering a field arms the checks; wiederholungPruefung disarms them for its own change of
    // focus.
    for (TextBox* feld : {&txtAlt, &txt1, &txt2})
        feld->onGotFocus = [this] { KennwortPruefung = 1; };
    txt1.onValidate = [this](bool& cancel) {
        KennwortFehler = 0;
        if (KennwortPruefung == 1)
            cancel = !ersteFeldPruefung();
    };
    // After a mismatch the flag is 0 while the focus is moved back to txt1. If that move is what
    // takes the focus from txt2, this handler only arms the check again and returns; otherwise the
    // same mismatch would be reported twice, the second time over cleared fields.
    txt2.onLostFocus = [this] {
        if (KennwortPruefung == 0) {
            KennwortPruefung = 1;
            return;
        }
        wiederholungPruefung();
    };
    txt1.onKeyPress = [this](int& taste) { EnterWeiter(taste, txt2); };
    txt2.onKeyPress = [this](int& taste) { EnterWeiter(taste, cmd1); };
    // Removal hides txt1, so Enter must go on to OK there. The mode is read at the key press,
    // because einrichten sets it only after the constructor has run.
    txtAlt.onKeyPress = [this](int& taste) {
        EnterWeiter(taste, m_entfernen ? static_cast<Control&>(cmd1) : txt1);
    };
    cmd1.onClick = [this] { ok(); };
    cmd2.onClick = [this] { Unload(); };

    setLayout(layout::column({
        layout::field(panAlt, txtAlt, 14),
        layout::field(SSPanel3, txt1, 14),
        layout::field(SSPanel2, txt2, 14),
        layout::buttons({&cmd1, &cmd2}),
    }));
}

bool kneu::Zeigen(Application& app, bool entfernen)
{
    // The window is gone when Show returns; the answer is kept here.
    bool geschrieben = false;
    kneu& fenster = app.form<kneu>();
    // Must run before Show: onActivate chooses the first field from the flags set here.
    fenster.einrichten(entfernen);
    fenster.m_geschrieben = &geschrieben;
    fenster.Show(ShowMode::Modal);
    return geschrieben;
}

void kneu::onLoad()
{
    FormularUebersetzen(*this);
    // The title of a new password until the opening says which of the two the window is for.
    setCaption(text("kneu", "kneu", "titel"));
    // The two panels' names carry no prefix the window's translation knows.
    SSPanel3.setCaption(QStringLiteral(" ") + text("kneu", "SSPanel3", "caption"));
    SSPanel2.setCaption(QStringLiteral(" ") + text("kneu", "SSPanel2", "caption"));
    KennwortPruefung = 0;
    KennwortFehler = 0;
}

void kneu::einrichten(bool entfernen)
{
    m_entfernen = entfernen;
    // Read once per opening; bisherigesPruefen later compares the entry with this copy and does
    // not read the database again.
    m_speicher = gespeichert();
    m_hatKennwort = kennwortGesetzt(m_speicher);
    // text keys: kneu/kneu//*
    setCaption(text("kneu", "kneu", entfernen ? "titelentfernen" : "titel"));
    // The current password is asked for only when there is one. Removal for a farm without a
    // password therefore shows no entry field at all, just the two buttons, and OK writes the
    // marker again.
    panAlt.setVisible(m_hatKennwort);
    txtAlt.setVisible(m_hatKennwort);
    for (Control* c : std::initializer_list<Control*>{&SSPanel3, &txt1, &SSPanel2, &txt2})
        c->setVisible(!entfernen);
}

QString kneu::gespeichert() const
{
    // Opening changes the data source, which a const method may not do without the cast.
    // KennwortSpeichern uses the same source later.
    auto& quelle = const_cast<FormDataSource&>(datbetrieb2);
    QString speicher;
    try {
        if (DatenOeffnen(QStringLiteral("Einstellungen"), quelle, QStringLiteral("Select * from einstellungenspeziell"),
                         QStringLiteral("load"), -1, 0, DatenPfad, BetriebDatei)) {
            const Variant wert = quelle.recordset().Fields(QStringLiteral("Emailadresse")).Value();
            if (!wert.isNull())
                speicher = CStr(wert);
        }
    } catch (const RuntimeError&) {
        // When the read raises an error, the settings record's copy stands in. It may carry
        // padding, which kennwortGesetzt strips.
        speicher = BetriebsEinstellungen.Emailadresse;
    }
    // Stands after the try block so that the source is released on the error path too, before
    // KennwortSpeichern opens it for editing.
    DatenbankFreigeben(app(), -1, &quelle);
    return speicher;
}

void kneu::onActivate()
{
    // OK answers Enter as the default button only while EnterAlsTab is 0; otherwise Enter is left
    // to the fields' key handlers.
    cmd1.setDefault(EnterAlsTab == 0);
    if (m_hatKennwort)
        txtAlt.SetFocus();
    else if (!m_entfernen)
        txt1.SetFocus();
}

void kneu::onKeyPress(int& keyAscii) { EscDrueckt(keyAscii, cmd2); }

// Reports only the first rule broken: three blanks give the message for an empty password, "ab-1"
// the one for characters. Called from txt1's validation, where false keeps the focus in the field,
// and again from ok(), since txt1 may never have been entered.
bool kneu::ersteFeldPruefung()
{
    QString meldung;
    const QString kennwort = txt1.text();
    if (Trim(kennwort).isEmpty())
        meldung = leeresKennwort();
    else if (!std::all_of(kennwort.begin(), kennwort.end(), zeichenErlaubt))
        meldung = zweiSaetze("kneu", "txt1", "zeichen1", "zeichen2");
    else if (kennwort == KeinKennwort)
        meldung = zweiSaetze("kneu", "txt1", "unzulässig1", "unzulässig2");
    if (meldung.isEmpty())
        return true;
    app().MsgBox(meldung, msg::Critical, HinweisTitel);
    KennwortFehler = 1;
    // On leaving the field the focus is still here; when the call comes from ok() it may be
    // elsewhere and has to be brought back.
    if (!txt1.hasFocus())
        txt1.SetFocus();
    return false;
}

bool kneu::wiederholungPruefung()
{
    KennwortFehler = 0;
    // Compares the raw entries, so "ab" and "ab " differ here although blanks at the ends are
    // dropped before storing.
    if (txt1.text() == txt2.text())
        return true;
    KennwortFehler = 1;
    app().MsgBox(zweiSaetze("kneu", "txt2", "wiederholung1", "wiederholung2"), msg::Critical, HinweisTitel);
    // Must precede SetFocus, which can fire txt2's lost-focus handler. Both fields are emptied
    // because the masked text does not show which of them was mistyped.
    KennwortPruefung = 0;
    txt1.setText(QString());
    txt2.setText(QString());
    txt1.SetFocus();
    return false;
}

bool kneu::bisherigesPruefen()
{
    // Passes at once when the farm has no password. The entry is trimmed because the password was
    // trimmed before it was stored.
    if (!m_hatKennwort || KennwortPasst(m_speicher, Trim(txtAlt.text())))
        return true;
    app().MsgBox(text("kneu", "txtAlt", "ungültig"), msg::Critical, HinweisTitel);
    txtAlt.setText(QString());
    txtAlt.SetFocus();
    return false;
}

void kneu::ok()
{
    if (m_entfernen) {
        if (!bisherigesPruefen())
            return;
        // The marker takes the place of the store, so kennwortGesetzt finds no password at the
        // next opening.
        KennwortSpeichern(KeinKennwort);
        Unload();
        return;
    }
    // The checks stop at the first failure, so one message appears at a time and nothing is
    // written until all three pass.
    if (!ersteFeldPruefung() || !wiederholungPruefung() || !bisherigesPruefen())
        return;
    // The prompt compares the entry without blanks at its ends, so the password is kept without them too.
    KennwortSpeichern(KennwortSpeicher(Trim(txt1.text())));
    Unload();
}

void kneu::KennwortSpeichern(const QString& speicher)
{
    try {
        if (DatenOeffnen(QStringLiteral("Einstellungen"), datbetrieb2, QStringLiteral("Select * from einstellungenspeziell"),
                         QStringLiteral("edit"), -1, 0, DatenPfad, BetriebDatei)) {
            datbetrieb2.recordset().Fields(QStringLiteral("Emailadresse")).setValue(Variant(speicher));
            // The caller's answer turns true only after a successful save; an open that fails or
            // an error leaves it false.
            if (DatenSpeichern(app(), QStringLiteral("Einstellungen"), datbetrieb2) && m_geschrieben)
                *m_geschrieben = true;
        }
    } catch (const RuntimeError& e) {
        app().MsgBox(text("kneu", "Allgemein", "speichern").arg(e.number()), msg::Critical, FehlerTitel);
    }
    DatenbankFreigeben(app(), -1, &datbetrieb2);
    // The settings record keeps its fixed width, so that its save writes the same store back.
    BetriebsEinstellungen.Emailadresse = speicher.leftJustified(200, QLatin1Char(' '), true);
}

// --- keingabe ------------------------------------------------------------------------------------------------------

keingabe::keingabe(Application& app)
    : Form(app, QStringLiteral("keingabe"))
    , pana(this, QStringLiteral("pana"))
    , pankennwort(this, QStringLiteral("pankennwort"))
    , txt1(this, QStringLiteral("txt1"))
    , cmd1(this, QStringLiteral("cmd1"))
    , cmd2(this, QStringLiteral("cmd2"))
{
    setCaption(QStringLiteral("Kennwort eingeben"));
    setFixedDialog(true);
    setWidth(5400);
    setHeight(2400);
    setKeyPreview(true);
    pankennwort.setCaption(QStringLiteral(" Kennwort:"));
    kennwortfeld(txt1, 3);
    cmd1.setCaption(QStringLiteral("&Ok"));
    cmd1.setTabIndex(0);
    abbruchknopf(cmd2);

    // An empty entry is refused before it counts as a try.
    txt1.onValidate = [this](bool& cancel) {
        // Only a truly empty field is held back. A single blank gets through, is trimmed to
        // nothing in ok() and counts as a try.
        if (!txt1.text().isEmpty())
            return;
        this->app().MsgBox(leeresKennwort(), msg::Critical, HinweisTitel);
        cancel = true;
    };
    txt1.onKeyPress = [this](int& taste) { EnterWeiter(taste, cmd1); };
    cmd1.onClick = [this] { ok(); };
    cmd2.onClick = [this] { abbrechen(); };

    setLayout(layout::column({
        layout::item(pana, 0, 30),
        layout::field(pankennwort, txt1, 14),
        layout::buttons({&cmd1, &cmd2}),
    }));
}

bool keingabe::Abfragen(Application& app, const QString& beschriftung,
                        const std::function<bool(const QString&)>& istKennwort)
{
    // The window is gone when Show returns; the answer is kept here.
    bool richtig = false;
    // The answer starts as false, and only ok() sets it, just before unloading, so a window closed
    // in another way returns false.
    keingabe& fenster = app.form<keingabe>();
    fenster.pana.setCaption(beschriftung);
    fenster.m_istKennwort = istKennwort;
    fenster.m_richtig = &richtig;
    fenster.Show(ShowMode::Modal);
    return richtig;
}

void keingabe::onLoad()
{
    FormularUebersetzen(*this);
    setCaption(text("keingabe", "keingabe", "titel"));
    // A busy pointer set before the prompt would otherwise stay on while the user types.
    app().screen().setMousePointer(pointer::Default);
    // Each load starts the count afresh with three tries.
    KennwortVersuche = 0;
}

void keingabe::onActivate()
{
    DialogAktivieren(*this, cmd1);
    txt1.SetFocus();
}

void keingabe::onKeyPress(int& keyAscii)
{
    if (keyAscii == 27) {
        // The key is used up before abbrechen, so Escape is not handled a second time.
        keyAscii = 0;
        abbrechen();
    }
}

void keingabe::ok()
{
    const QString eingabe = Trim(txt1.text());
    // Counted before the test, but the test comes before the limit: a correct third entry still
    // opens the farm. Wrong entries one and two clear the field and keep the window open; the
    // third falls through to the end of the program. An unset test function counts as a wrong
    // entry.
    ++KennwortVersuche;
    if (m_istKennwort && m_istKennwort(eingabe)) {
        if (m_richtig)
            *m_richtig = true;
        Unload();
        return;
    }
    if (KennwortVersuche < 3) {
        app().MsgBox(text("keingabe", "txt1", "ungültig"), msg::Critical, FehlerTitel);
        txt1.setText(QString());
        txt1.SetFocus();
        return;
    }
    app().MsgBox(text("keingabe", "txt1", "ungültig") + Zeilen2 + programmEnde(), msg::Critical, FehlerTitel);
    // No is the default button, so a hasty Enter does not ask for the master data.
    if (app().MsgBox(text("keingabe", "Allgemein", "stammdaten"),
                     msg::YesNo + msg::Question + msg::DefaultButton2, FrageTitel)
        == msg::Yes) {
        try {
            // Has to be written before ProgrammBeenden; the line names the set the next start is
            // to open.
            os::writeLineFile(DateiImOrdner(ProgrammPfad, StammdatenWunschDatei),
                              QStringLiteral("Stammdaten allgemein.0000"));
        } catch (const RuntimeError&) {
            // The program ends all the same; the next start then opens the farm it remembers.
        }
    }
    ProgrammBeenden(app(), 0);
}

// Reached by the button and by Escape; unlike the third wrong entry, it does not offer the master
// data.
void keingabe::abbrechen()
{
    app().MsgBox(text("keingabe", "cmd2", "unterbrochen") + Zeilen2 + programmEnde(),
                 msg::Critical, FehlerTitel);
    ProgrammBeenden(app(), 0);
}

} // namespace fq
