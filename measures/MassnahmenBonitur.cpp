/*
 * Edits the five assessments of the open measure on a copy, each as a kind with a rating. The
 * first activation copies the entries out of the measure and fills the rows; choosing a kind or
 * leaving a rating updates the copy. OK checks the kinds from top to bottom, collects the rows
 * into the copy, assigns it to the measure and unloads before the editor gets the focus back.
 * Visible rows count from 0 and entries from 1, so row r belongs to entry r + 1.
 */
#include "measures/MassnahmenBonitur.h"

#include "data/Datenpfad.h"
#include "measures/Massnahmeneditor.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "ui/Fensterposition.h"
#include "ui/Fensterwaechter.h"
#include "ui/Texte.h"
#include "ui/Uebersetzung.h"

namespace fq {

Boniturreihe::Boniturreihe(Form* form, int zeile)
    : datBonitur(form, QStringLiteral("datBonitur%1").arg(zeile))
    , cboBonitur(form, QStringLiteral("cboBonitur"), zeile)
    , cboEinstufung(form, QStringLiteral("cboEinstufung"), zeile)
    , paneinheit(form, QStringLiteral("paneinheit"), zeile)
    , bonitur(cboBonitur, datBonitur,
              Verweisart{QStringLiteral("Bonituren"), QStringLiteral("bezeichnung"), QStringLiteral("Bezeichnung"),
                         QStringLiteral("Lnummer"), true, 4})
{
    paneinheit.setCaption(QString());
    cboEinstufung.setTag(QStringLiteral("0"));   // a plain combo: the translation looks for no columns
}

MassnahmenBonitur::MassnahmenBonitur(Application& app)
    : Form(app, QStringLiteral("MaßnahmenBonitur"))
    , panBonitur(this, QStringLiteral("panBonitur"))
    , SSPanel1(this, QStringLiteral("SSPanel1"))
    , panEinheitHeader(this, QStringLiteral("panEinheitHeader"))
    , cmdOK(this, QStringLiteral("cmdOK"))
    , cmdAbbrechen(this, QStringLiteral("cmdAbbrechen"))
{
    setCaption(QStringLiteral("Bonituren"));
    setFixedDialog(true);
    setKeyPreview(true);
    Move(left(), top(), 7600, 3600);
    // The rows must exist before the loops below, which wire them, link each one to its successor
    // and lay them out. They live on the heap, so the references caught by the handlers stay valid
    // as long as the form holds the rows.
    for (int r = 0; r < REIHEN; ++r)
        m_reihen[size_t(r)] = std::make_unique<Boniturreihe>(this, r);
    panBonitur.setCaption(QStringLiteral("Bonitur"));
    SSPanel1.setCaption(QStringLiteral("Einstufung"));
    panEinheitHeader.setCaption(QStringLiteral("Einheit"));
    cmdOK.setCaption(QStringLiteral("&OK"));
    cmdAbbrechen.setCaption(QStringLiteral("&Abbrechen"));

    int tab = 0;
    for (int r = 0; r < REIHEN; ++r) {
        Boniturreihe& z = reihe(r);
        z.cboBonitur.setTabIndex(tab++);
        z.cboEinstufung.setTabIndex(tab++);
        // Enter in a rating leads to the next row's kind; in the last row (r = 4) there is none,
        // and it leads to OK.
        Control* weiter = r + 1 < REIHEN ? static_cast<Control*>(&reihe(r + 1).cboBonitur) : static_cast<Control*>(&cmdOK);
        z.cboBonitur.onGotFocus = [this, &z, r] {
            betreten();
            // The offer is loaded anew on entry with the key of this row's entry, so that the
            // row's own kind is among the proposals.
            z.bonitur.angebotLaden(QString::number(m_eintraege[size_t(r + 1)].Bonitur));
        };
        z.cboBonitur.onChange = [&z] { z.bonitur.suchen(); };
        z.cboBonitur.onRowChosen = [this, r] { boniturGewaehlt(r); };
        z.cboBonitur.onKeyPress = [&z](int& k) { TasteBehandeln(z.cboBonitur, z.cboEinstufung, std::int16_t(k), 0); };
        z.cboBonitur.onLostFocus = [this, r] { boniturVerlassen(r); };
        z.cboEinstufung.onGotFocus = [this, &z, r] {
            betreten();
            // Loading the proposals also clears the text, so the rating has to be put back from
            // the entry afterwards, not before.
            EinstufungenLaden(r);
            z.cboEinstufung.setText(Trim(m_eintraege[size_t(r + 1)].Boniturwert));
        };
        z.cboEinstufung.onKeyPress = [&z, weiter](int& k) {
            TasteBehandeln(z.cboEinstufung, *weiter, std::int16_t(k), 0);
        };
        // The rating is free text; the proposals only help.
        z.cboEinstufung.onLostFocus = [this, &z, r] {
            // Storing on leaving matters for the next entry into this combo, which rebuilds the
            // text from the stored value.
            m_eintraege[size_t(r + 1)].Boniturwert = FesterText(z.cboEinstufung.text(), 20);
        };
    }
    cmdOK.setTabIndex(tab++);
    cmdAbbrechen.setTabIndex(tab++);
    cmdOK.onClick = [this] { okKlick(); };
    // The press comes before the combo loses the focus: the combo left for Cancel is not checked.
    cmdAbbrechen.onMouseDown = [this](int, int, int, int) { m_pruefung.disarm(); };
    cmdAbbrechen.onClick = [this] { Unload(); };

    using namespace layout;
    std::vector<LayoutNode> zeilen{row({cell(panBonitur, 1, 26), cell(SSPanel1, 1, 22), cell(panEinheitHeader, 1, 14)})};
    for (int r = 0; r < REIHEN; ++r)
        zeilen.push_back(
            row({cell(reihe(r).cboBonitur, 1, 26), cell(reihe(r).cboEinstufung, 1, 22), cell(reihe(r).paneinheit, 1, 14)}));
    setLayout(column({table(std::move(zeilen)), stretch(), buttons({&cmdOK, &cmdAbbrechen})}));
}

MassnahmenBonitur::~MassnahmenBonitur() = default;

void MassnahmenBonitur::Oeffnen(Application& app, Massnahmeneditor& editor)
{
    MassnahmenBonitur& f = app.form<MassnahmenBonitur>();
    f.m_editor = &editor;
    f.Show(ShowMode::Modal);
}

void MassnahmenBonitur::onLoad()
{
    FensterpositionLaden(*this, 1, 0);
    FormularUebersetzen(*this);
    setCaption(TextHolen(name(), QStringLiteral("Allgemein"), QString(), QStringLiteral("titel")));
    // The column heads stand flush in their cells, without the leading blank of the panels' translation.
    for (Panel* p : {&panBonitur, &SSPanel1, &panEinheitHeader})
        // text keys: MaßnahmenBonitur/*//text
        p->setCaption(TextHolen(name(), p->name(), QString(), QStringLiteral("text")));
    for (int r = 0; r < REIHEN; ++r)
        reihe(r).datBonitur.setDatabaseName(Betriebspfad());
}

void MassnahmenBonitur::onActivate()
{
    DialogAktivieren(*this, cmdOK);
    // Once per opening: coming back to the front keeps what was entered.
    if (!m_geoeffnet && m_editor) {
        // The assignment copies the whole array, so edits reach the measure just when `okKlick`
        // assigns it back.
        m_eintraege = m_editor->offeneMassnahme().Boniturdaten;
        BoniturenAnzeigen();
    }
    m_geoeffnet = true;
}

void MassnahmenBonitur::onKeyPress(int& keyAscii)
{
    EscDrueckt(keyAscii, cmdAbbrechen);
}

void MassnahmenBonitur::onUnload(bool&)
{
    FensterpositionSpeichern(*this, 0);
}

void MassnahmenBonitur::betreten()
{
    m_pruefung.betreten();
    // Getting the focus is enough to mark the measure changed, even if nothing is typed
    // afterwards.
    if (m_editor)
        m_editor->offeneMassnahme().Geaendert = 1;
}

// Each row offers the active kinds and its own one, also when that one has been deactivated since. A key without a
// row (0 is the empty entry) shows nothing.
void MassnahmenBonitur::BoniturenAnzeigen()
{
    for (int r = 0; r < REIHEN; ++r) {
        Boniturreihe& z = reihe(r);
        const std::int32_t k = m_eintraege[size_t(r + 1)].Bonitur;
        z.bonitur.angebotLaden(QString::number(k));
        if (!z.bonitur.anzeigen(Variant(k)))
            z.bonitur.leeren();
        einheitZeigen(r);
        EinstufungenLaden(r);
        z.cboEinstufung.setText(Trim(m_eintraege[size_t(r + 1)].Boniturwert));
    }
}

// A kind without a unit leaves the caption as it stands.
void MassnahmenBonitur::einheitZeigen(int r)
{
    Boniturreihe& z = reihe(r);
    // A negative row means that no kind is chosen; the unit caption then stays as it is.
    const int zeile = z.bonitur.gewaehlteZeile();
    if (zeile < 0)
        return;
    const Variant einheit = z.bonitur.zelle(zeile, QStringLiteral("einheit"));
    if (!einheit.isNull())
        z.paneinheit.setCaption(QStringLiteral("   ") + Trim(CStr(einheit)));
}

// The kind's filled proposals, in their order.
void MassnahmenBonitur::EinstufungenLaden(int r)
{
    Boniturreihe& z = reihe(r);
    z.cboEinstufung.Clear();
    z.cboEinstufung.setText(QString());
    const int zeile = z.bonitur.gewaehlteZeile();
    if (zeile < 0)
        return;
    // The proposals come from the columns Text1 to Text10. Null or blank ones are skipped, so a
    // kind with Text1 and Text3 filled gives a list of two without a gap.
    for (int n = 1; n <= 10; ++n) {
        const Variant vorschlag = z.bonitur.zelle(zeile, QStringLiteral("Text%1").arg(n));
        if (!vorschlag.isNull() && !Trim(CStr(vorschlag)).isEmpty())
            z.cboEinstufung.AddItem(CStr(vorschlag));
    }
}

void MassnahmenBonitur::boniturGewaehlt(int r)
{
    Boniturreihe& z = reihe(r);
    // The tag carries the chosen key from here on: the entry is set from it now, and
    // `BoniturenSpeichern` reads it again on OK.
    z.cboBonitur.setTag(z.cboBonitur.boundText());
    z.bonitur.anzeigen(Variant(z.cboBonitur.boundText()));
    m_eintraege[size_t(r + 1)].Bonitur = CLng(Val(z.cboBonitur.tag()));
}

// An empty combo is no assessment (0); a typed name must name an offered kind.
bool MassnahmenBonitur::boniturVerlassen(int r)
{
    Boniturreihe& z = reihe(r);
    // Whether a check was due is noted before `pruefen` runs, because the step after it must know
    // the state on entry. Without a due check the row passes and its display is left alone.
    const bool geprueft = m_pruefung.armed();
    const bool leer = Trim(z.cboBonitur.text()).isEmpty();
    if (!m_pruefung.pruefen(*this, z.cboBonitur, [&] { return leer || z.bonitur.pruefen(); }, nullptr, 0))
        return false;
    if (!geprueft)
        return true;
    if (leer)
        z.bonitur.leeren();
    else
        einheitZeigen(r);
    return true;
}

// Each row is armed just before its check, so that rows the user never entered are checked too.
// The first failure ends the loop and restores the mouse pointer, with the later rows unchecked.
bool MassnahmenBonitur::Kontrolle()
{
    for (int r = 0; r < REIHEN; ++r) {
        m_pruefung.arm();
        if (!boniturVerlassen(r)) {
            app().screen().setMousePointer(pointer::Default);
            return false;
        }
    }
    return true;
}

void MassnahmenBonitur::BoniturenSpeichern()
{
    for (int r = 0; r < REIHEN; ++r) {
        Bonitureintrag& e = m_eintraege[size_t(r + 1)];
        // The key comes from the tag and not from the visible name; an empty tag gives 0, the
        // entry without an assessment.
        e.Bonitur = CLng(Val(Trim(reihe(r).cboBonitur.tag())));
        // Reading the fields again covers a rating whose combo still has the focus when OK is
        // triggered.
        e.Boniturwert = FesterText(Trim(reihe(r).cboEinstufung.text()), 20);
    }
}

void MassnahmenBonitur::okKlick()
{
    // The pointer is copied because it is needed after the unload. The inner block ends the wait
    // cursor before the focus goes back to the editor, and a failed check leaves from within it
    // with the dialog still open.
    Massnahmeneditor* editor = m_editor;
    {
        WaitCursor warten(app());
        if (!Kontrolle())
            return;
        BoniturenSpeichern();
        if (editor)
            editor->offeneMassnahme().Boniturdaten = m_eintraege;
        Unload();
    }
    if (editor)
        editor->okFokussieren();
}

} // namespace fq
