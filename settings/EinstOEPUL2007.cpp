/*
 * Records which measures of the two ÖPUL programmes the farm takes part in, one check box per
 * settings field. The eight boxes for 2007 sit in the array chkM, where index i stands for measure
 * i + 1 in the control names, captions and settings fields alike. The single 2015 box has its own
 * tab page. Loading and saving run through m_schalter; the page itself adds only the choice of the
 * opening tab.
 */
#include "settings/EinstOEPUL2007.h"

namespace fq {

EinstOEPUL2007::EinstOEPUL2007(Application& app)
    : Einstellungsseite(app, QStringLiteral("EinstOEPUL2007"), QStringLiteral(" Einstellung ÖPUL 2007"))
    , SSPanel1(this, QStringLiteral("SSPanel1"))
    , Frame1(this, QStringLiteral("Frame1"))
    , Frame2(this, QStringLiteral("Frame2"))
    , chkM{CheckBox(this, QStringLiteral("chkM1")), CheckBox(this, QStringLiteral("chkM2")),
           CheckBox(this, QStringLiteral("chkM3")), CheckBox(this, QStringLiteral("chkM4")),
           CheckBox(this, QStringLiteral("chkM5")), CheckBox(this, QStringLiteral("chkM6")),
           CheckBox(this, QStringLiteral("chkM7")), CheckBox(this, QStringLiteral("chkM8"))}
    , chk2015M1(this, QStringLiteral("chk2015M1"))
{
    // The order of these two calls fixes the tab numbers, 0 for 2007 and 1 for 2015. The page list
    // in the layout and the setCurrentTab call in eigeneLaden both rely on it.
    tabAllgemein.addTab(QStringLiteral("ÖPUL 2007"));
    tabAllgemein.addTab(QStringLiteral("ÖPUL 2015"));
    Frame1.setCaption(QStringLiteral("Maßnahmen, an denen der Betrieb teilnimmt"));
    Frame2.setCaption(QStringLiteral("Maßnahmen, an denen der Betrieb teilnimmt"));
    // Position decides which box gets a text, so reordering these lines would put captions on the
    // wrong settings fields.
    const char* texte[8] = {
        "Biologische Wirtschaftsweise",
        "Umweltgerechte Bewirtschaftung Acker-Grünland",
        "Verzicht auf ertragssteigernde Betriebsmittel auf allen Ackerflächen (ohne Ackerfutterflächen)",
        "Verzicht auf Fungizide auf allen Getreideflächen",
        "Verzicht auf ertragssteigernde Betriebsmittel auf allen Grünland- und Ackerfutterflächen",
        "Begrünung von Ackerflächen",
        "Mulch- und Direktsaat",
        "Vorsorgender Gewässerschutz (Grundwasser 2010)",
    };
    for (int i = 0; i < 8; ++i)
        chkM[size_t(i)].setCaption(QString::fromUtf8(texte[i]));
    chk2015M1.setCaption(QStringLiteral("Umweltgerechte, biodiversitätsfördernde Bewirtschaftung"));

    // All nine are read elsewhere as 1 for taking part.
    m_schalter = {
        {&chkM[0], &TBetriebsEinstellungen::OEPUL2007M1, 1}, {&chkM[1], &TBetriebsEinstellungen::OEPUL2007M2, 1},
        {&chkM[2], &TBetriebsEinstellungen::OEPUL2007M3, 1}, {&chkM[3], &TBetriebsEinstellungen::OEPUL2007M4, 1},
        {&chkM[4], &TBetriebsEinstellungen::OEPUL2007M5, 1}, {&chkM[5], &TBetriebsEinstellungen::OEPUL2007M6, 1},
        {&chkM[6], &TBetriebsEinstellungen::OEPUL2007M7, 1}, {&chkM[7], &TBetriebsEinstellungen::OEPUL2007M8, 1},
        {&chk2015M1, &TBetriebsEinstellungen::OEPUL2015M1, 1},
    };
    // Links boxes 0 to 6 to their successors; the last pass, i = 6, leads to chkM[7]. The index is
    // captured by value because the function is called after the loop has ended.
    for (int i = 0; i < 7; ++i)
        m_folgen.push_back({&chkM[size_t(i)], [this, i] { return &chkM[size_t(i + 1)]; }});
    // The 2015 box on the other tab page is no step of the 2007 chain.
    m_folgen.push_back({&chkM[7], {}});
    // An empty function makes this box a chain of its own, with no step leading in or out.
    m_folgen.push_back({&chk2015M1, {}});
    einrichten();

    // The boxes under a measure that they refine are indented.
    const auto eingerueckt = [](CheckBox& c) { return layout::row({layout::gap(), layout::cell(c, 2)}); };
    // Spans three columns, the same width as the gap plus two columns of an indented row, so both
    // kinds line up in one table. The indent is for the eye only: ticking chkM[2] does not tick
    // chkM[1] above it.
    const auto buendig = [](CheckBox& c) { return layout::row({layout::cell(c, 3)}); };
    setLayout(layout::column({
        layout::tabs(tabAllgemein,
                     {layout::column({layout::group(Frame1, {layout::table({
                                                               buendig(chkM[0]), buendig(chkM[1]),
                                                               eingerueckt(chkM[2]), eingerueckt(chkM[3]),
                                                               eingerueckt(chkM[4]), buendig(chkM[5]),
                                                               eingerueckt(chkM[6]), buendig(chkM[7]),
                                                           })}),
                                      layout::stretch()}),
                      layout::column({layout::group(Frame2, {layout::item(chk2015M1)}), layout::stretch()})}),
        layout::row({layout::item(cmdOK), layout::stretch(), layout::item(cmdschliessen)}),
    }));
}

// The page opens on the 2015 programme.
void EinstOEPUL2007::eigeneLaden() { tabAllgemein.setCurrentTab(1); }

} // namespace fq
