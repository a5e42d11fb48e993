/*
 * Runs the export window, from the choice of a harvest year to the file on disk and the protocol
 * of the run. onLoad fills the year list from the plans and several inputs from the farm record;
 * leaving the year list computes the proposed areas and livestock units. OK checks the inputs,
 * stores the two numbers and hands a copy of the inputs to the writer, whose lines stay in memory
 * until the run has succeeded. The input checks share m_pruefung, which the focus handlers arm and
 * Esc disarms. The list box gathers the protocol, and printing reads it back from there.
 */
#include "export/akexport.h"

#include "data/Datenpfad.h"
#include "data/Datenzugriff.h"
#include "data/Tabellenmeldung.h"
#include "export/Arbeitskreisexport.h"
#include "export/Exportdatei.h"
#include "export/Exportflaechen.h"
#include "export/Exportprotokoll.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/os/FileSystem.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "shell/Fensterverzeichnis.h"
#include "ui/Einstellungen.h"
#include "ui/EscWaechter.h"
#include "ui/Fensterposition.h"
#include "ui/Fensterwaechter.h"
#include "ui/Globals.h"
#include "ui/Texte.h"
#include "ui/Uebersetzung.h"

#include <QDate>

namespace fq {

using namespace Qt::StringLiterals;

namespace {

const QString Zeilen2 = u"\n\n"_s;
const QString Zahlformat = u"###,##0.00"_s;

// A number of the working group: digits only, since it is also part of the file name.
bool Ziffernfolge(const QString& text)
{
    const QString t = Trim(text);
    if (t.isEmpty())
        return false;
    // The characters are compared with "0" to "9" directly, as QChar::isDigit would also accept
    // digits of other scripts. Blanks around the number pass, one inside it fails: " 0123 " is
    // accepted, "01 23" is not.
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QString text(const Variant& v) { return v.isNull() || v.isEmpty() ? QString() : Trim(CStr(v)); }

} // namespace

akexport::akexport(Application& app)
    : Form(app, u"akexport"_s)
    , panjahr(this, u"panjahr"_s)
    , cbojahr(this, u"cbojahr"_s)
    , panarbeitskreisnummer(this, u"panarbeitskreisnummer"_s)
    , txtarbeitskreisnummer(this, u"txtarbeitskreisnummer"_s)
    , panteilnehmernummer(this, u"panteilnehmernummer"_s)
    , txtteilnehmernummer(this, u"txtteilnehmernummer"_s)
    , panemail(this, u"panemail"_s)
    , txtemail(this, u"txtemail"_s)
    , pansteuerstatus(this, u"pansteuerstatus"_s)
    , cbosteuerstatus(this, u"cbosteuerstatus"_s)
    , pannutzflaeche(this, u"pannutzfläche"_s)
    , txtnutzflaeche(this, u"txtnutzfläche"_s)
    , lblnutzflaeche(this, u"lblnutzfläche"_s)
    , panackerflaeche(this, u"panackerfläche"_s)
    , txtackerflaeche(this, u"txtackerfläche"_s)
    , lblackerflaeche(this, u"lblackerfläche"_s)
    , pangruenlandflaeche(this, u"pangrünlandfläche"_s)
    , txtgruenlandflaeche(this, u"txtgrünlandfläche"_s)
    , lblgruenlandflaeche(this, u"lblgrünlandfläche"_s)
    , panviehbestand(this, u"panviehbestand"_s)
    , txtviehbestand(this, u"txtviehbestand"_s)
    , lblviehbestand(this, u"lblviehbestand"_s)
    , panoepul(this, u"panoepul"_s)
    , cbooepul(this, u"cbooepul"_s)
    , panerzeugergemeinschaft(this, u"panerzeugergemeinschaft"_s)
    , txterzeugergemeinschaft(this, u"txterzeugergemeinschaft"_s)
    , panumstellung(this, u"panumstellung"_s)
    , cboumstellung(this, u"cboumstellung"_s)
    , panprotokoll(this, u"panprotokoll"_s)
    , lstprotokoll(this, u"lstprotokoll"_s)
    , cmdOK(this, u"cmdOK"_s)
    , cmddrucken(this, u"cmddrucken"_s)
    , cmdschliessen(this, u"cmdschliessen"_s)
    , datallgemein(this, u"datallgemein"_s)
{
    setCaption(u"Export Arbeitskreis"_s);
    setWidth(9600);
    setHeight(7400);
    // With key preview the form's own onKeyPress sees Esc whichever control has the focus.
    setKeyPreview(true);
    // text keys: the field check's, of this window
    m_pruefung.textquelle = [this](const QString& element, const QString& eigenschaft) {
        return TextHolen(name(), element, QString(), eigenschaft);
    };

    panjahr.setCaption(u"Erntejahr:"_s);
    panarbeitskreisnummer.setCaption(u"Arbeitskreisnummer:"_s);
    panteilnehmernummer.setCaption(u"Teilnehmernummer:"_s);
    panemail.setCaption(u"E-Mail-Adresse:"_s);
    pansteuerstatus.setCaption(u"Steuerstatus:"_s);
    pannutzflaeche.setCaption(u"Landw. Nutzfläche:"_s);
    panackerflaeche.setCaption(u"Ackerfläche:"_s);
    pangruenlandflaeche.setCaption(u"Grünlandfläche:"_s);
    panviehbestand.setCaption(u"Viehbestand:"_s);
    panoepul.setCaption(u"ÖPUL-Teilnahme:"_s);
    panerzeugergemeinschaft.setCaption(u"Erzeugergemeinschaft:"_s);
    panumstellung.setCaption(u"Umstellung BIO im Jahr:"_s);
    panprotokoll.setCaption(u"Exportprotokoll"_s);
    for (Label* l : {&lblnutzflaeche, &lblackerflaeche, &lblgruenlandflaeche})
        l->setCaption(u"ha"_s);
    lblviehbestand.setCaption(u"GVE lt. ÖPUL"_s);
    cmdOK.setCaption(u"&Ok"_s);
    cmddrucken.setCaption(u"Protokoll drucken"_s);
    cmdschliessen.setCaption(u"&Abbrechen"_s);
    cmdschliessen.setCausesValidation(false);

    // Plain choice lists (tag "0"): the translation leaves their entries alone.
    for (ComboBox* c : {&cbojahr, &cbosteuerstatus, &cbooepul, &cboumstellung}) {
        c->setStyle(2);
        c->setTag(u"0"_s);
    }
    txtarbeitskreisnummer.setMaxLength(7);
    txtteilnehmernummer.setMaxLength(10);
    txtemail.setMaxLength(50);
    txterzeugergemeinschaft.setMaxLength(50);
    for (NumberBox* n : {&txtnutzflaeche, &txtackerflaeche, &txtgruenlandflaeche, &txtviehbestand}) {
        n->setMinValue(0);
        n->setMaxValue(999999.99);
        n->setDisplayFormat(Zahlformat);
        n->setEditFormat(Zahlformat);
        n->setAlignment(Alignment::Right);
        // Each handler copies the pointer n, which changes with every turn of the loop; the box it
        // points to is a member and lives as long as the form. A range error raised by the box is
        // reported directly, while leaving the box runs the range check.
        n->onRangeError = [this, n] { m_pruefung.melden(*this, *n, nullptr, -1); };
        n->onLostFocus = [this, n] { m_pruefung.pruefen(*this, *n, [n] { return ImBereich(*n); }, nullptr, -1); };
    }
    for (TextBox* t : {&txtarbeitskreisnummer, &txtteilnehmernummer})
        t->onLostFocus = [this, t] { nummerPruefen(*t); };

    // Entering an input arms the checks; a text is selected whole, so that typing replaces it.
    for (TextBox* t : {static_cast<TextBox*>(&txtarbeitskreisnummer), static_cast<TextBox*>(&txtteilnehmernummer),
                       &txtemail, static_cast<TextBox*>(&txtnutzflaeche), static_cast<TextBox*>(&txtackerflaeche),
                       static_cast<TextBox*>(&txtgruenlandflaeche), static_cast<TextBox*>(&txtviehbestand),
                       &txterzeugergemeinschaft})
        t->onGotFocus = [this, t] {
            m_pruefung.betreten();
            TextMarkieren(*t);
        };
    for (ComboBox* c : {&cbojahr, &cbosteuerstatus, &cbooepul, &cboumstellung})
        c->onGotFocus = [this] { m_pruefung.betreten(); };
    // Leaving the year list recomputes the four figures even when the year is the same, so values
    // typed over them before are replaced.
    cbojahr.onLostFocus = [this] {
        flaecheberechnen();
        m_pruefung.arm();
    };

    // With Enter as Tab, Enter walks through the inputs to OK.
    Control* kette[] = {&cbojahr, &txtarbeitskreisnummer, &txtteilnehmernummer, &txtemail, &cbosteuerstatus,
                        &txtnutzflaeche, &txtackerflaeche, &txtgruenlandflaeche, &txtviehbestand, &cbooepul,
                        &txterzeugergemeinschaft, &cboumstellung, &cmdOK};
    // The loop stops one short, so cmdOK has no successor and gets no Enter handler here.
    // naechstes is a copy made in each turn: the first handler leads from cbojahr to
    // txtarbeitskreisnummer, the twelfth from cboumstellung to cmdOK.
    for (size_t i = 0; i + 1 < std::size(kette); ++i) {
        Control* naechstes = kette[i + 1];
        kette[i]->onKeyPress = [naechstes](int& taste) { EnterWeiter(taste, *naechstes); };
    }
    int reihe = 0;
    for (Control* c : {static_cast<Control*>(&cmdOK), static_cast<Control*>(&cmdschliessen),
                       static_cast<Control*>(&cmddrucken)})
        c->setTabIndex(reihe++);
    // The buttons took 0 to 2 above, so the twelve inputs get 3 to 14 and the protocol list 15.
    // cmdOK is left out because it has its place already. With OK first in the tab order,
    // onActivate has to put the focus on the year list itself.
    for (size_t i = 0; i + 1 < std::size(kette); ++i)
        kette[i]->setTabIndex(reihe++);
    lstprotokoll.setTabIndex(reihe);

    cmdOK.onClick = [this] { okKlick(); };
    cmddrucken.onClick = [this] { drucken(); };
    cmdschliessen.onClick = [this] { Unload(); };

    const auto zahl = [](Panel& p, NumberBox& n, Label& l) {
        return layout::row({layout::field(p, n, 12), layout::item(l)});
    };
    setLayout(layout::column({
        layout::row({
            layout::column({layout::field(panjahr, cbojahr, 12), layout::field(panarbeitskreisnummer, txtarbeitskreisnummer, 12),
                            layout::field(panteilnehmernummer, txtteilnehmernummer, 12),
                            layout::field(panemail, txtemail, 30), layout::field(pansteuerstatus, cbosteuerstatus, 12),
                            zahl(pannutzflaeche, txtnutzflaeche, lblnutzflaeche)},
                           1),
            layout::column({zahl(panackerflaeche, txtackerflaeche, lblackerflaeche),
                            zahl(pangruenlandflaeche, txtgruenlandflaeche, lblgruenlandflaeche),
                            zahl(panviehbestand, txtviehbestand, lblviehbestand),
                            layout::field(panoepul, cbooepul, 12),
                            layout::field(panerzeugergemeinschaft, txterzeugergemeinschaft, 24),
                            layout::field(panumstellung, cboumstellung, 12)},
                           1),
        }),
        layout::group(panprotokoll, {layout::item(lstprotokoll, 1, 0, 12)}, 1),
        layout::row({layout::item(cmdOK), layout::item(cmddrucken), layout::stretch(), layout::item(cmdschliessen)}),
    }));
}

void akexport::onLoad()
{
    FormularZentrieren(*this, QString());
    FormularUebersetzen(*this);
    datallgemein.setDatabaseName(Betriebspfad());
    jahreermitteln();
    cbojahr.Clear();
    // Zero means that no plan was found or that the read failed: the list then offers the current
    // year alone.
    if (Val(m_erstesJahr) == 0) {
        const int heute = QDate::currentDate().year();
        cbojahr.AddItem(QString::number(heute));
        cbojahr.setItemData(0, heute);
        cbojahr.setListIndex(0);
    } else {
        // One year is added at each end, so the years next to the plans can be chosen too. Plans
        // of 2019 to 2022 with the default 2021 give the entries 2018 to 2023 and index 2021 -
        // 2018 = 3; a default outside the range leaves index 0, the first entry.
        const int erstes = int(Val(m_erstesJahr)) - 1;
        const int letztes = int(Val(m_letztesJahr)) + 1;
        const int vorgabe = int(Val(m_vorgabeJahr));
        int gewaehlt = 0;
        for (int j = erstes; j <= letztes; ++j) {
            cbojahr.AddItem(QString::number(j));
            cbojahr.setItemData(cbojahr.newIndex(), j);
            if (j == vorgabe)
                gewaehlt = j - erstes;
        }
        cbojahr.setListIndex(gewaehlt);
    }
    // Laden does not fill the four figures: they stay as they are until the year list loses the
    // focus.
    Laden();
}

void akexport::onActivate()
{
    // The year list has the focus when the window comes up; later activations leave the focus where it was, so
    // that figures typed in are not recomputed by a leave of the year list.
    if (!m_gezeigt && cbojahr.focusable())
        cbojahr.SetFocus();
    // Set even when the list could not take the focus, so that the attempt belongs to the first
    // activation alone.
    m_gezeigt = true;
}

void akexport::jahreermitteln()
{
    // Both start as "0", which is what onLoad sees after an empty table or a failed read.
    m_erstesJahr = m_letztesJahr = u"0"_s;
    try {
        Database db = Database::open(Betriebspfad());
        auto rs = db.openRecordset(u"Select Min(Jahr) AS erstes, Max(Jahr) AS letztes from Anbau"_s);
        const Variant erstes = rs->Fields(0).Value();
        // A query of Min and Max without grouping returns one row even from an empty table, so the
        // fields can be read without asking for IsEOF; Null then stands for no rows. When Min has
        // a value, Max has one too.
        if (!erstes.isNull()) {
            m_erstesJahr = QString::number(CLng(erstes));
            m_letztesJahr = QString::number(CLng(rs->Fields(1).Value()));
        }
    } catch (const RuntimeError& e) {
        FehlerMelden(app(), u"Anbau"_s, e, Fehlermodus::Laden);
    }
    const QString gemerkt = EinstellungLesen(u"FQ"_s, u"EinstellungJahr"_s);
    // The text "FALSE" selects the last plan year. Another text is taken over as it is; onLoad
    // puts it through Val, so one without a leading number becomes 0 and ends at the first entry.
    m_vorgabeJahr = gemerkt == u"FALSE"_s ? m_letztesJahr : gemerkt;
}

void akexport::Laden()
{
    cbosteuerstatus.Clear();
    // The order of the two entries is fixed, since exportieren reads index 0 as netto.
    cbosteuerstatus.AddItem(TextHolen(name(), u"cbosteuerstatus"_s, QString(), u"netto"_s));
    cbosteuerstatus.AddItem(TextHolen(name(), u"cbosteuerstatus"_s, QString(), u"brutto"_s));
    cbosteuerstatus.setListIndex(1);
    cbooepul.Clear();
    for (const char* p : {"98", "2000", "2007"})
        cbooepul.AddItem(QString::fromLatin1(p));
    cbooepul.AddItem(TextHolen(name(), u"cbooepul"_s, QString(), u"keine"_s));
    cboumstellung.Clear();
    // The first entry stands for no conversion; the export writes it as "keine" in any language.
    cboumstellung.AddItem(TextHolen(name(), u"cboumstellung"_s, QString(), u"keine"_s));
    for (int j = 1980; j <= 2100; ++j)
        cboumstellung.AddItem(QString::number(j));
    cboumstellung.setListIndex(0);
    bool programm = false;
    try {
        if (DatenOeffnen(u"Allgemein"_s, datallgemein, u"Select * from Allgemein"_s, u"load"_s)) {
            Recordset& rs = datallgemein.recordset();
            txtarbeitskreisnummer.setText(text(rs.Fields(u"AKNummer"_s).Value()));
            txtteilnehmernummer.setText(text(rs.Fields(u"TNNummer"_s).Value()));
            txtemail.setText(text(rs.Fields(u"Email"_s).Value()));
            // A measure of the programme 2007 counts as taken part in whatever its flag holds: the settings page
            // stores 1, older farms -1.
            for (int i = 1; i <= 8; ++i) {
                const Variant flagge = rs.Fields(u"ÖPUL2007M"_s + QString::number(i)).Value();
                if (!flagge.isNull() && !flagge.isEmpty() && CDbl(flagge) != 0)
                    programm = true;
            }
        }
    } catch (const RuntimeError& e) {
        FehlerMelden(app(), u"Allgemein"_s, e, Fehlermodus::Laden);
    }
    // Index 2 is "2007" and 3 is "keine"; "98" and "2000" are not derived from the farm record and
    // are left to the user's choice. The line stands after the try block, so the list has a
    // selection after a failed read as well.
    cbooepul.setListIndex(programm ? 2 : 3);
}

bool akexport::speichern()
{
    try {
        // Without the farm record the numbers have nowhere to go.
        if (!DatenOeffnen(u"Allgemein"_s, datallgemein, u"Select * from Allgemein"_s, u"edit"_s))
            raise(err::DbNoCurrentRecord);
        Recordset& rs = datallgemein.recordset();
        // The two numbers are stored without the outer blanks that Ziffernfolge tolerates. The
        // e-mail address and the other inputs are handed to the export without being stored here.
        rs.Fields(u"AKNummer"_s).setValue(Variant(Trim(txtarbeitskreisnummer.text())));
        rs.Fields(u"TNNummer"_s).setValue(Variant(Trim(txtteilnehmernummer.text())));
        rs.Update();
        // Reached only after Update has gone through, so a failed write announces no change.
        TabelleGeaendert(u"Allgemein"_s);
        return true;
    } catch (const RuntimeError& e) {
        // The answer of FehlerMelden becomes the result, and with it okKlick decides whether to
        // export.
        return FehlerMelden(app(), u"Allgemein"_s, e, Fehlermodus::Speichern);
    }
}

void akexport::flaecheberechnen()
{
    NumberBox* felder[] = {&txtnutzflaeche, &txtackerflaeche, &txtgruenlandflaeche, &txtviehbestand};
    const int jahr = int(Val(cbojahr.text()));
    try {
        const Exportflaechen f = ExportflaechenBerechnen(Database::open(Betriebspfad()), jahr);
        // The two arrays are joined by index, so their order has to agree. The figures are
        // complete before the first box is changed; an error in the calculation reaches the
        // handler below, which empties the four boxes.
        const Currency werte[] = {f.nutzflaeche, f.ackerflaeche, f.gruenlandflaeche, f.viehbestand};
        for (size_t i = 0; i < std::size(felder); ++i)
            felder[i]->setValue(Variant(werte[i]));
    } catch (const RuntimeError& e) {
        // Never the figures of the year shown before.
        for (NumberBox* n : felder)
            n->setValue(Variant::null());
        app().MsgBox(TextHolen(name(), u"Allgemein"_s, u"flaechen"_s, u"fehler"_s).arg(QString::number(jahr)) + Zeilen2
                         + e.description(),
                     msg::Critical, FehlerTitel);
    }
}

bool akexport::nummerPruefen(TextBox& feld)
{
    return m_pruefung.pruefen(*this, feld, [&feld] { return Ziffernfolge(feld.text()); }, nullptr, -1);
}

bool akexport::eingabenPruefen()
{
    m_pruefung.beginRecord();
    for (TextBox* t : {&txtarbeitskreisnummer, &txtteilnehmernummer}) {
        // OK can be pressed without these fields ever having had the focus, so the check is armed
        // here and does not rely on onGotFocus. The first field that fails ends the pass, and the
        // fields after it are not checked.
        m_pruefung.arm();
        if (!nummerPruefen(*t))
            return false;
    }
    for (NumberBox* n : {&txtnutzflaeche, &txtackerflaeche, &txtgruenlandflaeche, &txtviehbestand}) {
        m_pruefung.arm();
        if (!m_pruefung.pruefen(*this, *n, [n] { return ImBereich(*n); }, nullptr, -1))
            return false;
    }
    return true;
}

// The order matters: speichern runs only after the checks have passed, so a number that fails them
// does not reach the farm record.
void akexport::okKlick()
{
    // The export names the numbers the farm record holds: when they cannot be stored, nothing is exported and the
    // window stays as it was, for another try or to be closed.
    if (!eingabenPruefen() || !speichern())
        return;
    exportieren();
}

void akexport::protokoll(const QString& eintrag)
{
    lstprotokoll.AddItem(eintrag);
    lstprotokoll.setListIndex(lstprotokoll.listCount() - 1);
}

void akexport::exportieren()
{
    Exporteinstellungen e;
    e.jahr = cbojahr.text();
    e.arbeitskreisnummer = txtarbeitskreisnummer.text();
    e.teilnehmernummer = txtteilnehmernummer.text();
    e.email = txtemail.text();
    e.netto = cbosteuerstatus.listIndex() == 0;
    e.nutzflaeche = txtnutzflaeche.value();
    e.ackerflaeche = txtackerflaeche.value();
    e.gruenlandflaeche = txtgruenlandflaeche.value();
    e.viehbestand = txtviehbestand.value();
    e.oepulIndex = cbooepul.listIndex();
    e.erzeugergemeinschaft = txterzeugergemeinschaft.text();
    // Zero or less also covers a list without a selection, which has index -1.
    e.umstellung = cboumstellung.listIndex() <= 0 ? u"keine"_s : cboumstellung.text();

    app().screen().setMousePointer(pointer::Hourglass);
    // The buttons are locked because message boxes and DoEvents let events through before the run
    // is over. cmdOK is not switched on again below, so once the inputs are accepted and stored
    // the window makes one run.
    for (CommandButton* b : {&cmdOK, &cmdschliessen, &cmddrucken})
        b->setEnabled(false);
    const QDate heute = QDate::currentDate();
    // The name holds the two numbers and the day, so a second successful export with the same
    // numbers on one day replaces the first file. heute is read once, so that year, month and day
    // cannot come from two sides of midnight.
    const QString pfad = os::joinPath(ProgrammPfad, Exportdateiname(e.arbeitskreisnummer, e.teilnehmernummer,
                                                                     heute.year(), heute.month(), heute.day()));
    Exportdatei datei;
    datei.protokoll = [this](const QString& t) { protokoll(t); };
    const auto fehler = [this](const QString& t) { app().MsgBox(t, msg::Critical, FehlerTitel); };
    // A run that failed is no export: its lines are never written, so no file under the export's name looks like
    // one (an older file of that name stays as it was).
    bool vollstaendig = false;
    try {
        Arbeitskreisexport writer(app(), Database::open(Betriebspfad()), e);
        writer.protokoll = [this](const QString& t) { protokoll(t); };
        writer.fehler = fehler;
        vollstaendig = writer.schreiben(datei);
    } catch (const RuntimeError& f) {
        // Control comes here when the database cannot be opened or an error falls outside the
        // writer's steps. A failed step has already been reported through writer.fehler and just
        // returns false.
        fehler(ExportFehlertext(f.number()));
    }
    bool geschrieben = false;
    QString grund;
    if (vollstaendig) {
        try {
            datei.schreiben(pfad);
            geschrieben = true;
        } catch (const RuntimeError& f) {
            // The reason is kept for later, so that the hourglass is gone before the message box
            // opens.
            grund = f.description();
        }
    }
    app().screen().setMousePointer(pointer::Default);
    app().DoEvents();
    if (geschrieben) {
        app().MsgBox(TextHolen(name(), u"Allgemein"_s, u"datei"_s, u"erstellt"_s).arg(pfad), msg::Information,
                     InfoTitel);
        app().DoEvents();
        protokoll(TextHolen(name(), u"lstprotokoll"_s, u"datei"_s, u"erstellt"_s).arg(pfad));
    } else {
        // An incomplete run has shown its message already and gets just the protocol entry; a
        // complete one whose file could not be written shows path and reason here.
        if (vollstaendig)
            app().MsgBox(TextHolen(name(), u"Allgemein"_s, u"datei"_s, u"fehler"_s).arg(pfad) + Zeilen2 + grund,
                         msg::Critical, FehlerTitel);
        protokoll(TextHolen(name(), u"lstprotokoll"_s, u"datei"_s, u"fehler"_s).arg(pfad));
    }
    cmdschliessen.setCaption(TextHolen(name(), u"cmdschliessen"_s, QString(), u"schliessen"_s));
    // Enabled before the focus test, since a disabled control cannot take the focus.
    cmdschliessen.setEnabled(true);
    cmddrucken.setEnabled(true);
    if (cmdschliessen.focusable())
        cmdschliessen.SetFocus();
}

void akexport::drucken()
{
    QStringList eintraege;
    for (int i = 0; i < lstprotokoll.listCount(); ++i)
        eintraege << lstprotokoll.list(i);
    ExportprotokollDrucken(app(), eintraege);
}

void akexport::onKeyPress(int& keyAscii)
{
    if (keyAscii != 27)
        return;
    // Zero swallows the key, so the control with the focus does not act on it as well.
    keyAscii = 0;
    // Esc closes as the close button does: the field left on the way is not checked.
    m_pruefung.disarm();
    if (cmdschliessen.focusable())
        cmdschliessen.SetFocus();
    app().DoEvents();
    EscSchliessen([this] { Unload(); });
}

void ExportEinrichten()
{
    // What is registered is a function, so the form is not fetched here but when that function is
    // called.
    FensterAnmelden(u"akexport"_s, [](Application& app) -> Form& { return app.form<akexport>(); });
}

} // namespace fq
