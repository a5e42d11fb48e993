/*
 * Builds the price page from one table: each row of Preise yields a caption panel, a number box
 * and the settings field the box edits. The constructor creates both control arrays from the
 * table, then walks it once more to set captions, register the boxes in m_zahlen and collect the
 * two layout rows. Index i therefore means the same nutrient in Preise, panDuenger and txtDuenger.
 */
#include "settings/EinstDuengungen.h"

namespace fq {

namespace {

struct Preis {
    const char* feld;    // control name after "txtDünger"
    const char* panel;   // label name after "panDünger"
    const char* text;
    // A pointer to member, so one loop can bind every box to its own field of the settings record.
    Currency TBetriebsEinstellungen::*wert;
};

// The row count is tied to the two control arrays and both index sequences: a twelfth row alone
// would send the constructor's loop past their ends. Only boron has differing names, txtDüngerB
// beside panDüngerBor.
const std::array<Preis, 11> Preise = {{
    {"N", "N", "N", &TBetriebsEinstellungen::PreisN},
    {"P", "P", "P2O5", &TBetriebsEinstellungen::PreisP},
    {"K", "K", "K2O", &TBetriebsEinstellungen::PreisK},
    {"C", "C", "CaO", &TBetriebsEinstellungen::PreisC},
    {"M", "M", "Mg", &TBetriebsEinstellungen::PreisM},
    {"S", "S", "S", &TBetriebsEinstellungen::PreisS},
    {"B", "Bor", "Bor", &TBetriebsEinstellungen::PreisB},
    {"Cu", "Cu", "Cu", &TBetriebsEinstellungen::PreisCu},
    {"Zn", "Zn", "Zn", &TBetriebsEinstellungen::PreisZN},
    {"Mn", "Mn", "Mn", &TBetriebsEinstellungen::PreisMN},
    {"Fe", "Fe", "Fe", &TBetriebsEinstellungen::PreisFE},
}};

// Expands the indices into one constructor call per row, so the controls are built in place, never
// copied or default-constructed.
template <class C, size_t... I>
std::array<C, 11> erzeugen(Form* form, const char* vorsatz, bool panel, std::index_sequence<I...>)
{
    return {C(form, QString::fromUtf8(vorsatz) + QString::fromUtf8(panel ? Preise[I].panel : Preise[I].feld))...};
}

} // namespace

EinstDuengungen::EinstDuengungen(Application& app)
    : Einstellungsseite(app, QStringLiteral("EinstDuengungen"), QStringLiteral(" Einstellung Düngung"))
    , Frame1(this, QStringLiteral("Frame1"))
    , panDuenger(erzeugen<Panel>(this, "panDünger", true, std::make_index_sequence<11>()))
    , txtDuenger(erzeugen<NumberBox>(this, "txtDünger", false, std::make_index_sequence<11>()))
{
    tabAllgemein.addTab(QStringLiteral("Allgemeine Einstellungen"));
    Frame1.setCaption(QStringLiteral("Preis pro kg Reinnährstoff"));
    std::vector<LayoutNode> koepfe;
    std::vector<LayoutNode> felder;
    for (size_t i = 0; i < Preise.size(); ++i) {
        panDuenger[i].setCaption(QString::fromUtf8(Preise[i].text));
        panDuenger[i].setAlignment(7);
        m_zahlen.push_back(Betragsfeld(txtDuenger[i], Preise[i].wert, 0, 999.99, QStringLiteral("###0.00")));
        koepfe.push_back(layout::cell(panDuenger[i]));
        felder.push_back(layout::cell(txtDuenger[i], 1, 7));
    }
    // Both calls follow the loop, when m_zahlen already holds all eleven entries.
    zahlenKette();
    einrichten();

    setLayout(layout::column({
        layout::tabs(tabAllgemein,
                     {layout::column({layout::group(Frame1, {layout::table({layout::row(std::move(koepfe)),
                                                                            layout::row(std::move(felder))})}),
                                      layout::stretch()})}),
        layout::row({layout::item(cmdOK), layout::stretch(), layout::item(cmdschliessen)}),
    }));
}

} // namespace fq
