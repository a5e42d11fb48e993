/*
 * Sets which optional fields the measure entry offers, how hours and amounts are entered and
 * whether working-time factors apply. The six check boxes are bound to settings fields through
 * m_schalter. The two option buttons share one field, EinstellungHaEingabe, which that table
 * cannot express, so eigeneLaden and eigeneKopieren translate it by hand. The latter also
 * refreshes the globals HaEinstellung and HaEingabe, which must stay in step with the settings.
 */
#include "settings/EinstMassnahmenerfassungen.h"

namespace fq {

EinstMassnahmenerfassungen::EinstMassnahmenerfassungen(Application& app)
    : Einstellungsseite(app, QStringLiteral("EinstMassnahmenerfassungen"),
                        QStringLiteral(" Einstellung Maßnahmenerfassung"))
    , Frame1(this, QStringLiteral("Frame1"))
    , fra1(this, QStringLiteral("fra1"))
    , Frame2(this, QStringLiteral("Frame2"))
    , chkTextEingeben(this, QStringLiteral("chkTextEingeben"))
    , chkEntwicklungsstadium(this, QStringLiteral("chkEntwicklungsstadium"))
    , chkLagerverwaltung(this, QStringLiteral("chkLagerverwaltung"))
    , optEingabeHektar(this, QStringLiteral("optEingabeHektar"))
    , optEingabeSchlag(this, QStringLiteral("optEingabeSchlag"))
    , chkArbeitszeitenStunde(this, QStringLiteral("chkArbeitszeitenStunde"))
    , chkArbeitszeitMaschine(this, QStringLiteral("chkArbeitszeitMaschine"))
    , chkArbeitszeitArbeitskraft(this, QStringLiteral("chkArbeitszeitArbeitskraft"))
{
    tabAllgemein.addTab(QStringLiteral("Allgemeine Einstellungen"));
    Frame1.setCaption(QStringLiteral("Eingabefelder auswählen"));
    fra1.setCaption(QStringLiteral("Wie wollen Sie die Stunden und Mengen bevorzugt eingeben?"));
    Frame2.setCaption(QStringLiteral("Arbeitszeitberechnung mit Faktor"));
    chkTextEingeben.setCaption(QStringLiteral("Text eingeben"));
    chkEntwicklungsstadium.setCaption(QStringLiteral("Entwicklungsstadium eingeben"));
    chkLagerverwaltung.setCaption(QStringLiteral("Lagerstelle eingeben"));
    optEingabeHektar.setCaption(QStringLiteral("Eingabe pro Hektar"));
    optEingabeSchlag.setCaption(QStringLiteral("Eingabe pro Schlag (bzw. pro Flächensumme mehrerer Schläge)"));
    chkArbeitszeitenStunde.setCaption(QStringLiteral("Arbeitszeiten in Stunden und Minuten eingeben"));
    chkArbeitszeitMaschine.setCaption(QStringLiteral("Arbeitszeit für Maschinen mit Arbeitszeitfaktor berechnen"));
    chkArbeitszeitArbeitskraft.setCaption(
        QStringLiteral("Arbeitszeit für Arbeitskräfte mit Arbeitszeitfaktor berechnen"));

    // The number in each row belongs to its field: EinstellungFaktor1 goes with 1, while the
    // others, EinstellungFaktor2 included, go with -1. A new row should take the number its
    // field's readers expect, not its neighbour's.
    m_schalter = {
        {&chkTextEingeben, &TBetriebsEinstellungen::EinstellungTextEingabe, -1},
        {&chkEntwicklungsstadium, &TBetriebsEinstellungen::EinstellungECEingabe, -1},
        {&chkLagerverwaltung, &TBetriebsEinstellungen::Einstallunglager, -1},
        {&chkArbeitszeitenStunde, &TBetriebsEinstellungen::EinstellungMinuten, -1},
        {&chkArbeitszeitMaschine, &TBetriebsEinstellungen::EinstellungFaktor1, 1},
        {&chkArbeitszeitArbeitskraft, &TBetriebsEinstellungen::EinstellungFaktor2, -1},
    };
    // Leads the chain to the option that is switched on, so that passing through does not land on
    // the other one. With neither on, it goes to the per-plot button.
    const auto option = [this]() -> Control* {
        return optEingabeHektar.value() ? static_cast<Control*>(&optEingabeHektar) : &optEingabeSchlag;
    };
    // Both options lead on to the hours box, so the chain visits just one of them: with
    // per-hectare entry on, it goes from the storage box to optEingabeHektar and then to
    // chkArbeitszeitenStunde.
    m_folgen = {
        {&chkTextEingeben, [this] { return &chkEntwicklungsstadium; }},
        {&chkEntwicklungsstadium, [this] { return &chkLagerverwaltung; }},
        {&chkLagerverwaltung, option},
        {&optEingabeHektar, [this] { return &chkArbeitszeitenStunde; }},
        {&optEingabeSchlag, [this] { return &chkArbeitszeitenStunde; }},
        {&chkArbeitszeitenStunde, [this] { return &chkArbeitszeitMaschine; }},
        {&chkArbeitszeitMaschine, [this] { return &chkArbeitszeitArbeitskraft; }},
        {&chkArbeitszeitArbeitskraft, {}},
    };
    // The option buttons are handed over here because no m_schalter row names them.
    einrichten({&optEingabeHektar, &optEingabeSchlag});

    setLayout(layout::column({
        layout::tabs(tabAllgemein,
                     {layout::column({
                         layout::group(Frame1, {layout::item(chkTextEingeben), layout::item(chkEntwicklungsstadium),
                                                layout::item(chkLagerverwaltung)}),
                         layout::group(fra1, {layout::item(optEingabeHektar), layout::item(optEingabeSchlag),
                                              layout::item(chkArbeitszeitenStunde)}),
                         layout::group(Frame2,
                                       {layout::item(chkArbeitszeitMaschine), layout::item(chkArbeitszeitArbeitskraft)}),
                         layout::stretch(),
                     })}),
        layout::row({layout::item(cmdOK), layout::stretch(), layout::item(cmdschliessen)}),
    }));
}

// Only the value 1 means per-hectare entry; 0 and any other stored number select per-plot entry.
// Exactly one button is switched on here, whatever the field holds.
void EinstMassnahmenerfassungen::eigeneLaden()
{
    if (BetriebsEinstellungen.EinstellungHaEingabe == 1)
        optEingabeHektar.setValue(true);
    else
        optEingabeSchlag.setValue(true);
}

// The measure editor reads the entry mode and the machine factor from the globals: they follow the save at once.
void EinstMassnahmenerfassungen::eigeneKopieren()
{
    // One number for all three targets keeps them equal: per-hectare entry writes 1 to the
    // setting, HaEinstellung[0] and HaEingabe, per-plot entry writes 0. It is the same 1 that
    // eigeneLaden tests for, so a saved choice comes back as it was.
    const std::int16_t hektar = optEingabeHektar.value() ? 1 : 0;
    BetriebsEinstellungen.EinstellungHaEingabe = hektar;
    HaEinstellung[0] = hektar;
    HaEingabe = hektar;
    // Taken from the settings field, not from chkArbeitszeitMaschine, so the box must already have
    // been copied into that field. Run earlier, this line would hand on the factor from before the
    // save.
    HaEinstellung[1] = BetriebsEinstellungen.EinstellungFaktor1;
}

} // namespace fq
