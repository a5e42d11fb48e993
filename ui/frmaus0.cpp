/*
 * Hands finished preview pages to a view reached through one process-wide host pointer, and keeps
 * the preview windows in globally shared numbered slots. VorschaufensterNeu fills a slot, the
 * caller draws on that window's surface, and Show passes the document to the host, which must have
 * been set before. Show also gives the host a callback through which closing is reported back.
 */
#include "ui/frmaus0.h"

#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Fensterposition.h"
#include "ui/Fensterwaechter.h"
#include "ui/Globals.h"
#include "ui/Hilfeseiten.h"
#include "ui/Texte.h"


namespace fq {

namespace {

PagePreviewHost*& host()
{
    static PagePreviewHost* current = nullptr;
    return current;
}

} // namespace

frmaus0::frmaus0() : m_caption(QStringLiteral("Auswertung"))
{
    // Show compares the document title with this preset to tell whether a sheet gave its own.
    vsp1.setDocumentTitle(m_caption);
}

void frmaus0::Show(Application& app)
{
    if (!host())
        raise(err::ObjectVariableNotSet);
    Fensterplatz platz{m_caption, 0, 0, 11500, 7500};
    FensterPlatzieren(app, platz);
    // The close callback may run after the slot was refilled and this object destroyed; the weak
    // pointer then locks to nothing and the callback does nothing.
    const std::weak_ptr<bool> geladen = m_geladen;
    // The caption names the window's stored place; the title the user reads is his language's, with the title the
    // sheet gave its document (the record and its year), so that the open previews tell one another apart.
    const QString blatt = vsp1.document()->title;
    const QString titel = blatt.isEmpty() || blatt == m_caption
                              ? TextHolen(QStringLiteral("frmaus0"), QStringLiteral("frmaus0"), QString(), QStringLiteral("titel"))
                              : TextHolen(QStringLiteral("frmaus0"), QStringLiteral("frmaus0"), QString(),
                                          QStringLiteral("titelmit"))
                                    .arg(blatt);
    host()->showPagePreview(vsp1.document(), titel.isEmpty() ? m_caption : titel, {platz.left, platz.top, platz.width, platz.height},
                            [&app] { HilfeOeffnen(app); }, [geladen] {
                                if (const auto offen = geladen.lock())
                                    *offen = false;
                            });
    m_shown = true;
}

void frmaus0::HilfeOeffnen(Application& app)
{
    HilfeseiteOeffnen(app, HilfeseiteZumFenster(QStringLiteral("frmaus0")));
}

void VorschauHostSetzen(PagePreviewHost* h)
{
    host() = h;
}

frmaus0& VorschaufensterNeu(std::int16_t nummer)
{
    if (nummer < 1)
        raise(err::SubscriptOutOfRange);
    VorschauIndex = nummer;
    // Slots are indexed by window number, so number 3 needs four. A smaller number than before
    // drops the slots above it; a larger one leaves empty slots between.
    Vorschaufenster.resize(size_t(VorschauIndex) + 1);
    Vorschaufenster[size_t(VorschauIndex)] = std::make_shared<frmaus0>();
    return *Vorschaufenster[size_t(VorschauIndex)];
}

frmaus0& AktuellesVorschaufenster()
{
    if (VorschauIndex < 0 || size_t(VorschauIndex) >= Vorschaufenster.size() || !Vorschaufenster[size_t(VorschauIndex)])
        raise(err::SubscriptOutOfRange);
    return *Vorschaufenster[size_t(VorschauIndex)];
}

} // namespace fq
