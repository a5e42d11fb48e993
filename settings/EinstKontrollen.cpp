/*
 * Binds four check boxes to the farm's control switches and lets the base page load and save them
 * through m_schalter. The constructor sets captions, bindings, focus chain and layout. Only the
 * caption of the fertilisation box depends on the farm, so onLoad replaces it once the base page
 * has loaded.
 */
#include "settings/EinstKontrollen.h"

#include "data/Betriebslage.h"
#include "data/Duengekontrolle.h"

namespace fq {

EinstKontrollen::EinstKontrollen(Application& app)
    : Einstellungsseite(app, QStringLiteral("EinstKontrollen"), QStringLiteral(" Einstellung Kontrollen"))
    , Frame1(this, QStringLiteral("Frame1"))
    , Frame2(this, QStringLiteral("Frame2"))
    , chkMineralduenger(this, QStringLiteral("chkMineralduenger"))
    , chkErnterueckstaende(this, QStringLiteral("chkErnterückstände"))
    , chkKontrolle9(this, QStringLiteral("chkKontrolle9"))
    , chkKontrolle10(this, QStringLiteral("chkKontrolle10"))
{
    tabAllgemein.addTab(QStringLiteral("Allgemeine Einstellungen"));
    Frame1.setCaption(QStringLiteral("Stickstoffmengen kontrollieren"));
    Frame2.setCaption(QStringLiteral("Betriebsmitteleinsatz kontrollieren"));
    chkMineralduenger.setCaption(QStringLiteral("Wasserrechtsgesetz"));
    // Holds only until onLoad puts the name for the farm's country in its place; a change to this
    // text does not show on a loaded page.
    chkErnterueckstaende.setCaption(QStringLiteral("Richtlinien der sachgerechten Düngung / CC"));
    chkKontrolle9.setCaption(QStringLiteral("Düngerarten"));
    chkKontrolle10.setCaption(QStringLiteral("Pflanzenschutzmittelgruppen"));

    // Kontrolle2 has no box here and keeps what it holds.
    m_schalter = {
        {&chkMineralduenger, &TBetriebsEinstellungen::Kontrolle1, 1},
        {&chkErnterueckstaende, &TBetriebsEinstellungen::Kontrolle3, 1},
        {&chkKontrolle9, &TBetriebsEinstellungen::Kontrolle9, -1},
        {&chkKontrolle10, &TBetriebsEinstellungen::Kontrolle10, -1},
    };
    // The chain crosses from the first frame into the second in the order the boxes are laid out,
    // and the empty function ends it. A new box needs an entry here as well as in m_schalter and
    // the layout.
    m_folgen = {
        {&chkMineralduenger, [this] { return &chkErnterueckstaende; }},
        {&chkErnterueckstaende, [this] { return &chkKontrolle9; }},
        {&chkKontrolle9, [this] { return &chkKontrolle10; }},
        {&chkKontrolle10, {}},
    };
    einrichten();

    setLayout(layout::column({
        layout::tabs(tabAllgemein, {layout::column({
                                       layout::group(Frame1, {layout::item(chkMineralduenger),
                                                              layout::item(chkErnterueckstaende)}),
                                       layout::group(Frame2, {layout::item(chkKontrolle9),
                                                              layout::item(chkKontrolle10)}),
                                       layout::stretch(),
                                   })}),
        layout::row({layout::item(cmdOK), layout::stretch(), layout::item(cmdschliessen)}),
    }));
}

// This override replaces the base version, so it has to call it for the page to load at all.
// Reading the country here rather than in the constructor gives the caption that fits the farm at
// each load.
void EinstKontrollen::onLoad()
{
    Einstellungsseite::onLoad();
    chkErnterueckstaende.setCaption(DuengekontrollName(BetriebslandLesen().land));
}

} // namespace fq
