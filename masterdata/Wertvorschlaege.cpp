#include "masterdata/Wertvorschlaege.h"

#include "data/Datenpfad.h"
#include "platform/forms/Application.h"
#include "platform/forms/Layout.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Fensterposition.h"
#include "ui/Fensterwaechter.h"
#include "ui/Globals.h"
#include "ui/Texte.h"
#include "ui/Uebersetzung.h"

namespace fq {

namespace {

// The offer the window's next loading shows: its note's length gives the window its height at the loading.
Angebot angebotBeimLaden = Angebot::EppoCodes;

} // namespace

Wertvorschlaege::Wertvorschlaege(Application& app)
    : Form(app, QStringLiteral("Wertvorschlaege"))
    , lblHinweis(this, QStringLiteral("lblHinweis"))
    , lstVorschlaege(this, QStringLiteral("lstVorschlaege"))
    , cmdUebernehmen(this, QStringLiteral("cmdUebernehmen"))
    , cmdNichtUebernehmen(this, QStringLiteral("cmdNichtUebernehmen"))
{
    setFixedDialog(true);
    setKeyPreview(true);
    lblHinweis.setWordWrap(true);
    // Every entry is ticked: a click takes one out, another puts it back.
    lstVorschlaege.setMultiSelect(1);
    cmdUebernehmen.setCaption(QStringLiteral("&Übernehmen"));
    cmdNichtUebernehmen.setCaption(QStringLiteral("&Nicht übernehmen"));
    cmdUebernehmen.onClick = [this] {
        antworten(true);
        Unload();
    };
    cmdNichtUebernehmen.onClick = [this] { Unload(); };

    using namespace layout;
    setLayout(column({item(lblHinweis), item(lstVorschlaege, 1, 72, 10), buttons({&cmdUebernehmen, &cmdNichtUebernehmen})}));
}

Wertvorschlaege& Wertvorschlaege::Laden(Application& app, Angebot angebot)
{
    angebotBeimLaden = angebot;
    return app.form<Wertvorschlaege>();
}

void Wertvorschlaege::Zeigen(Application& app, Angebot angebot, const std::vector<Wertvorschlag>& vorschlaege)
{
    Wertvorschlaege& f = Laden(app, angebot);
    f.m_vorschlaege = vorschlaege;
    f.m_beantwortet = false;
    f.lstVorschlaege.Clear();
    for (const Wertvorschlag& v : vorschlaege) {
        f.lstVorschlaege.AddItem(v.eintrag);
        f.lstVorschlaege.setSelected(f.lstVorschlaege.newIndex(), true);
    }
    // The list shows its first row; every entry stays ticked.
    if (f.lstVorschlaege.listCount() > 0)
        f.lstVorschlaege.setListIndex(0);
    f.Show(ShowMode::Modal);
}

QString Wertvorschlaege::angebotstext(const QString& eigenschaft) const
{
    // The texts of each offer stand under its element.
    return TextHolen(name(), AngebotTextelement(m_angebot), QString(), eigenschaft);
}

void Wertvorschlaege::onLoad()
{
    m_angebot = angebotBeimLaden;
    // Its place alone: the size follows the offer's note.
    FensterpositionLaden(*this, 0);
    FormularUebersetzen(*this);
    // text keys: Wertvorschlaege/*//titel
    setCaption(angebotstext(QStringLiteral("titel")));
    // text keys: Wertvorschlaege/*//hinweis
    lblHinweis.setCaption(angebotstext(QStringLiteral("hinweis")));
}

void Wertvorschlaege::onActivate()
{
    DialogAktivieren(*this, cmdUebernehmen);
}

void Wertvorschlaege::onKeyPress(int& keyAscii)
{
    EscDrueckt(keyAscii, cmdNichtUebernehmen);
}

// A window closed without an answer declines: the farm is not asked again.
void Wertvorschlaege::onUnload(bool&)
{
    if (!m_beantwortet)
        antworten(false);
    FensterpositionSpeichern(*this, 0);
}

void Wertvorschlaege::antworten(bool uebernehmen)
{
    if (m_beantwortet)
        return;
    m_beantwortet = true;
    std::vector<Wertvorschlag> angenommen;
    if (uebernehmen)
        for (int i = 0; i < int(m_vorschlaege.size()) && i < lstVorschlaege.listCount(); ++i)
            if (lstVorschlaege.selected(i))
                angenommen.push_back(m_vorschlaege[size_t(i)]);
    try {
        VorschlaegeBeantworten(m_angebot, Betriebspfad(), angenommen);
    } catch (const RuntimeError& fehler) {
        // Nothing of the answer is written: the next opening of the farm offers the values again.
        // text keys: Wertvorschlaege/*//fehler
        app().MsgBox(angebotstext(QStringLiteral("fehler")).arg(QString::number(fehler.number()), fehler.description()),
                     msg::Critical, FehlerTitel);
    }
}

} // namespace fq
