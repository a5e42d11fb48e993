/*
 * Offers a list of code proposals in a modal dialog and records the user's answer once. Zeigen
 * loads the proposals into the form and the list in the same order, so that a row number finds its
 * proposal again. Every way out passes through onUnload, which records a refusal unless antworten
 * has already run. The flag m_beantwortet links the two.
 */
#include "masterdata/EppoVorschlaege.h"

#include "data/Datenpfad.h"
#include "data/EppoCodes.h"
#include "platform/forms/Application.h"
#include "platform/forms/Layout.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Fensterposition.h"
#include "ui/Fensterwaechter.h"
#include "ui/Globals.h"
#include "ui/Texte.h"
#include "ui/Uebersetzung.h"

namespace fq {

EppoVorschlaege::EppoVorschlaege(Application& app)
    : Form(app, QStringLiteral("EppoVorschlaege"))
    , lblHinweis(this, QStringLiteral("lblHinweis"))
    , lstKulturen(this, QStringLiteral("lstKulturen"))
    , cmdUebernehmen(this, QStringLiteral("cmdUebernehmen"))
    , cmdNichtUebernehmen(this, QStringLiteral("cmdNichtUebernehmen"))
{
    setCaption(QStringLiteral("EPPO-Codes übernehmen"));
    setFixedDialog(true);
    // Lets onKeyPress see Esc even while the list has the focus.
    setKeyPreview(true);
    lblHinweis.setCaption(QStringLiteral("Diese Kulturen haben keinen EPPO-Code und tragen den Namen einer "
                                         "Referenzkultur. Die angehakten erhalten deren Code."));
    lblHinweis.setWordWrap(true);
    // Every entry is ticked: a click takes one out, another puts it back.
    lstKulturen.setMultiSelect(1);
    cmdUebernehmen.setCaption(QStringLiteral("&Übernehmen"));
    cmdNichtUebernehmen.setCaption(QStringLiteral("&Nicht übernehmen"));
    // The answer must come before Unload; otherwise onUnload would find none and record a refusal.
    cmdUebernehmen.onClick = [this] {
        antworten(true);
        Unload();
    };
    // Closing is enough here, since onUnload records the refusal.
    cmdNichtUebernehmen.onClick = [this] { Unload(); };

    using namespace layout;
    setLayout(column({item(lblHinweis), item(lstKulturen, 1, 60, 10), buttons({&cmdUebernehmen, &cmdNichtUebernehmen})}));
}

void EppoVorschlaege::Zeigen(Application& app, const std::vector<EppoVorschlag>& vorschlaege)
{
    EppoVorschlaege& f = app.form<EppoVorschlaege>();
    f.m_vorschlaege = vorschlaege;
    // Resets the flag in case the form object has been shown before; left set, it would make
    // antworten drop the new answer.
    f.m_beantwortet = false;
    f.lstKulturen.Clear();
    for (const EppoVorschlag& v : vorschlaege) {
        const EppoEintrag* e = EppoEintragVon(v.code);
        // An unknown code has no entry and gives an empty name, and trimmed removes a blank left
        // at the end. Passing all three texts in one arg call keeps a percent sign followed by a
        // digit in a crop name from being taken for a placeholder.
        f.lstKulturen.AddItem(TextHolen(QStringLiteral("EppoVorschlaege"), QStringLiteral("lstKulturen"), QString(), QStringLiteral("eintrag"))
                                  .arg(v.bezeichnung, v.code, e ? e->name(Sprache) : QString())
                                  .trimmed());
        f.lstKulturen.setSelected(f.lstKulturen.newIndex(), true);
    }
    // The list shows its first crop; every entry stays ticked.
    if (f.lstKulturen.listCount() > 0)
        f.lstKulturen.setListIndex(0);
    f.Show(ShowMode::Modal);
}

void EppoVorschlaege::onLoad()
{
    FensterpositionLaden(*this, 1, 1);
    FormularUebersetzen(*this);
    // Set after the translation so that this title is the one that remains.
    setCaption(TextHolen(name(), QStringLiteral("Allgemein"), QString(), QStringLiteral("titel")));
}

void EppoVorschlaege::onActivate()
{
    DialogAktivieren(*this, cmdUebernehmen);
}

void EppoVorschlaege::onKeyPress(int& keyAscii)
{
    EscDrueckt(keyAscii, cmdNichtUebernehmen);
}

// A window closed without an answer declines: the farm is not asked again.
void EppoVorschlaege::onUnload(bool&)
{
    if (!m_beantwortet)
        antworten(false);
    FensterpositionSpeichern(*this, 0);
}

void EppoVorschlaege::antworten(bool uebernehmen)
{
    if (m_beantwortet)
        return;
    // Set before the write, so that a failed write is final for this showing. Otherwise closing
    // the window would call antworten(false) and could store a refusal in place of the failed
    // acceptance.
    m_beantwortet = true;
    std::vector<EppoVorschlag> angenommen;
    // Row i belongs to proposal i, so the list must stay unsorted. A refusal skips the loop and
    // passes on an empty list.
    if (uebernehmen)
        for (int i = 0; i < int(m_vorschlaege.size()) && i < lstKulturen.listCount(); ++i)
            if (lstKulturen.selected(i))
                angenommen.push_back(m_vorschlaege[size_t(i)]);
    try {
        EppoVorschlaegeBeantworten(Betriebspfad(), angenommen);
    } catch (const RuntimeError& fehler) {
        // Nothing of the answer is written: the next opening of the farm offers the codes again.
        app().MsgBox(TextHolen(name(), QStringLiteral("Allgemein"), QString(), QStringLiteral("fehler"))
                         .arg(QString::number(fehler.number()), fehler.description()),
                     msg::Critical, FehlerTitel);
    }
}

} // namespace fq
