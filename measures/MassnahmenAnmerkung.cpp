/*
 * Edits the open measure's remark in a modal window that holds a copy of the text. The opener
 * stores the editor pointer before the window shows, because the first activation reads the remark
 * through it. OK writes the text back, closes through the Cancel button and hands the focus to the
 * editor; closing by itself changes nothing in the measure.
 */
#include "measures/MassnahmenAnmerkung.h"

#include "measures/Massnahme.h"
#include "measures/Massnahmeneditor.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "ui/Fensterposition.h"
#include "ui/Fensterwaechter.h"
#include "ui/Texte.h"
#include "ui/Uebersetzung.h"

namespace fq {

namespace {

// A remark of blanks only is no remark.
QString OhneLeere(const QString& text) { return Trim(text).isEmpty() ? QString() : text; }

} // namespace

MassnahmenAnmerkung::MassnahmenAnmerkung(Application& app)
    : Form(app, QStringLiteral("MaßnahmenAnmerkung"))
    , panAnbauplan(this, QStringLiteral("panAnbauplan"))
    , txtAnmerkung(this, QStringLiteral("txtAnmerkung"))
    , cmdOK(this, QStringLiteral("cmdOK"))
    , cmdAbbrechen(this, QStringLiteral("cmdAbbrechen"))
{
    setCaption(QStringLiteral("Anmerkung"));
    setFixedDialog(true);
    setKeyPreview(true);
    Move(left(), top(), 6300, 4200);
    panAnbauplan.setCaption(QString());
    txtAnmerkung.setMultiLine(true);
    cmdOK.setCaption(QStringLiteral("&OK"));
    cmdAbbrechen.setCaption(QStringLiteral("&Abbrechen"));
    cmdOK.onClick = [this] {
        AnmerkungZurueckschreiben();
        // The pointer goes into a local before the press unloads the form, so that the focus step
        // after it reads no member of a closed form.
        Massnahmeneditor* editor = m_editor;
        cmdAbbrechen.press();
        if (editor)
            editor->okFokussieren();
    };
    cmdAbbrechen.onClick = [this] { Unload(); };

    using namespace layout;
    setLayout(group(panAnbauplan, {item(txtAnmerkung, 1, 60, 8), buttons({&cmdOK, &cmdAbbrechen})}, 1));
}

void MassnahmenAnmerkung::Oeffnen(Application& app, Massnahmeneditor& editor)
{
    MassnahmenAnmerkung& f = app.form<MassnahmenAnmerkung>();
    f.m_editor = &editor;
    f.Show(ShowMode::Modal);
}

void MassnahmenAnmerkung::onLoad()
{
    FensterpositionLaden(*this, 1, 0);
    FormularUebersetzen(*this);
    setCaption(TextHolen(name(), QStringLiteral("Allgemein"), QString(), QStringLiteral("titel")));
}

void MassnahmenAnmerkung::onActivate()
{
    DialogAktivieren(*this, cmdOK);
    // Once per opening: coming back to the front keeps what was typed.
    if (!m_geladen)
        AnmerkungLaden();
    m_geladen = true;
}

void MassnahmenAnmerkung::onKeyPress(int& keyAscii)
{
    EscDrueckt(keyAscii, cmdAbbrechen);
}

void MassnahmenAnmerkung::onUnload(bool&)
{
    FensterpositionSpeichern(*this, 0);
}

void MassnahmenAnmerkung::AnmerkungLaden()
{
    if (m_editor)
        txtAnmerkung.setText(OhneLeere(m_editor->anmerkung()));
}

// The text goes back as typed, blanks around it included. A changed remark marks the measure changed, so that the
// editor's save writes it.
void MassnahmenAnmerkung::AnmerkungZurueckschreiben()
{
    if (!m_editor)
        return;
    const QString neu = OhneLeere(txtAnmerkung.text());
    // The comparison has to come before the text is set, or both sides would be equal. Blanks
    // count as empty: a stored remark of two blanks loads as an empty field, and OK without typing
    // then marks the measure changed and hands back an empty text.
    if (neu != m_editor->anmerkung())
        m_editor->offeneMassnahme().Geaendert = 1;
    m_editor->anmerkungSetzen(neu);
}

} // namespace fq
