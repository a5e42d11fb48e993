/*
 * Edits three nitrogen amounts and two groups of check boxes. The two tables below drive the
 * creation, loading and storing of the check boxes, and an entry's position in its table is also
 * its box's position in the vector. The nitrogen boxes are registered with the frame under the
 * number 5, by which the frame later clears, loads and stores them. beschraenkungenKombinieren
 * fills the same controls from the master rows of field piece and crop; the record changes only
 * when schreiben runs.
 */
#include "cropplan/AnbauBeschraenkungen.h"

#include "data/Beschraenkungen.h"
#include "platform/db/Recordset.h"

namespace fq {

using namespace anbau;

namespace {

// One check box: the control's name, its caption and the record column that holds its state.
struct Kastchen {
    const char* name;
    const char* beschriftung;
    const char* spalte;
};
// The order counts: entry 0 goes with chkPflanzenschutz[0] and with pflschmgruppe[0] of the
// combined restrictions. Moving an entry would tie a box to another group's result.
constexpr Kastchen PFLANZENSCHUTZ[] = {
    {"chkHerbizide", "Herbizide", "Pflschmgruppe1"},
    {"chkInsektizide", "Insektizide", "Pflschmgruppe2"},
    {"chkFungizide", "Fungizide", "Pflschmgruppe3"},
    {"chkWachstumgsregulatoren", "Wachstumsregulatoren", "Pflschmgruppe4"},
    {"chkBeitzmittel", "Beitzmittel", "Pflschmgruppe5"},
    {"chkNetzmittel", "Netzmittel", "Pflschmgruppe6"},
    {"chkSonstigePflanzenschutzmittel", "Sonstige Pflanzenschutzmittel", "Pflschmgruppe7"},
};
// Ordered like duengerart of the combined restrictions, for the same reason.
constexpr Kastchen DUENGERARTEN[] = {
    {"chkMineralduenger", "Mineraldünger", "Düngerart1"},
    {"chkWirtschaftsdünger", "Wirtschaftsdünger", "Düngerart2"},
    {"chkErnterückstände", "Ernterückstände", "Düngerart3"},
    {"chkSonstigeDünger", "Sonstige Dünger", "Düngerart4"},
};

} // namespace

AnbauBeschraenkungen::AnbauBeschraenkungen(Anbaurahmen& r)
    : Anbauseite(r)
    , txtWirtschaftsduenger(&r.formular(), QStringLiteral("txtWirtschaftsdünger"))
    , txtMineralduenger(&r.formular(), QStringLiteral("txtMineraldünger"))
    , txtGesamt(&r.formular(), QStringLiteral("txtGesamt"))
{
}

AnbauBeschraenkungen::~AnbauBeschraenkungen() = default;

void AnbauBeschraenkungen::aufbauen()
{
    const std::pair<NumberBox*, const char*> stickstoff[] = {
        {&txtWirtschaftsduenger, "Stickstoffmenge"}, {&txtMineralduenger, "Stickstoffmenge2"}, {&txtGesamt, "Stickstoffmenge3"}};
    // The three boxes share range, format and the number 5; only the column differs. The range
    // check is attached with that number too.
    for (auto [f, spalte] : stickstoff) {
        rahmen.zahlfeld(*f, s(spalte), 0, 999, QStringLiteral("##0"), QStringLiteral("##0"), 5);
        rahmen.feldAnschliessen(*f, rahmen.bereich(*f, 5));
    }
    for (const Kastchen& k : DUENGERARTEN) {
        chkDuengerart.push_back(std::make_unique<CheckBox>(&rahmen.formular(), s(k.name)));
        chkDuengerart.back()->setCaption(s(k.beschriftung));
        rahmen.feldAnschliessen(*chkDuengerart.back());
    }
    for (const Kastchen& k : PFLANZENSCHUTZ) {
        chkPflanzenschutz.push_back(std::make_unique<CheckBox>(&rahmen.formular(), s(k.name)));
        chkPflanzenschutz.back()->setCaption(s(k.beschriftung));
        rahmen.feldAnschliessen(*chkPflanzenschutz.back());
    }
    rahmen.weiter(txtWirtschaftsduenger, txtMineralduenger);
    rahmen.weiter(txtMineralduenger, txtGesamt);
    rahmen.weiter(txtGesamt, *chkDuengerart[0]);
    // Borrowed pointers in focus order: four fertiliser kinds, seven plant-protection groups, then
    // OK. The 12 entries give 11 links, the last from chkPflanzenschutz[6] to OK. The fertiliser
    // kinds must come first, because txtGesamt leads to chkDuengerart[0].
    std::vector<Control*> kaestchen;
    for (auto& c : chkDuengerart)
        kaestchen.push_back(c.get());
    for (auto& c : chkPflanzenschutz)
        kaestchen.push_back(c.get());
    kaestchen.push_back(&rahmen.cmdOK);
    for (size_t i = 0; i + 1 < kaestchen.size(); ++i)
        rahmen.weiter(*kaestchen[i], *kaestchen[i + 1]);
}

LayoutNode AnbauBeschraenkungen::anordnen()
{
    using namespace layout;
    auto titel = [this](const char* name, const char* text) -> Label& { return rahmen.titel(s(name), s(text)); };
    std::vector<LayoutNode> duenger, psm;
    for (auto& c : chkDuengerart)
        duenger.push_back(item(*c));
    for (auto& c : chkPflanzenschutz)
        psm.push_back(item(*c));
    return row({
        column({item(titel("lblStickstoff", "Welche anrechenbaren Stickstoff- mengen dürfen gedüngt werden")),
                table({row({cell(titel("lblWD", " Wirtschaftsdünger kg N/ha:")), cell(txtWirtschaftsduenger, 1, 6)}),
                       row({cell(titel("lblMD", " Mineraldünger kg N/ha:")), cell(txtMineralduenger, 1, 6)}),
                       row({cell(titel("lblGes", " Gesamt kg N/ha:")), cell(txtGesamt, 1, 6)})}),
                stretch()}),
        column([&] {
            // The heading comes first and the stretch last, so the boxes stay together below their
            // heading. The lambda runs at once, while the local node lists it refers to still
            // exist.
            std::vector<LayoutNode> k{item(titel("lblDuengerarten", "Welche Düngerarten dürfen verwendet werden"))};
            for (auto& n : duenger)
                k.push_back(n);
            k.push_back(stretch());
            return k;
        }()),
        column([&] {
            std::vector<LayoutNode> k{item(titel("lblPsmGruppen", "Welche Pflanzenschutzmittel dürfen verwendet werden"))};
            for (auto& n : psm)
                k.push_back(n);
            k.push_back(stretch());
            return k;
        }()),
    });
}

void AnbauBeschraenkungen::leeren()
{
    rahmen.zahlfelderLeeren(5);
    for (auto* v : {&chkPflanzenschutz, &chkDuengerart})
        for (auto& c : *v)
            c->setValue(0);
}

bool AnbauBeschraenkungen::laden(Recordset& rs, const Anbauschritt& schritt)
{
    // If the amounts fail to load, the check boxes keep their state and the caller gets false.
    if (!rahmen.zahlfelderLaden(rs, 5, schritt))
        return false;
    return schritt([&] {
        // A ticked box is 1 in the control but -1 in the record, so loading and storing convert
        // between the two.
        for (size_t i = 0; i < chkPflanzenschutz.size(); ++i)
            chkPflanzenschutz[i]->setValue(angekreuzt(rs.Fields(s(PFLANZENSCHUTZ[i].spalte)).Value()) ? 1 : 0);
        for (size_t i = 0; i < chkDuengerart.size(); ++i)
            chkDuengerart[i]->setValue(angekreuzt(rs.Fields(s(DUENGERARTEN[i].spalte)).Value()) ? 1 : 0);
    });
}

void AnbauBeschraenkungen::schreiben(Recordset& rs, const Anbauschritt& schritt)
{
    rahmen.zahlfelderSchreiben(rs, 5, schritt);
    schritt([&] {
        for (size_t i = 0; i < chkPflanzenschutz.size(); ++i)
            rs.Fields(s(PFLANZENSCHUTZ[i].spalte)).setValue(Variant(chkPflanzenschutz[i]->value() != 0 ? -1 : 0));
        for (size_t i = 0; i < chkDuengerart.size(); ++i)
            rs.Fields(s(DUENGERARTEN[i].spalte)).setValue(Variant(chkDuengerart[i]->value() != 0 ? -1 : 0));
    });
}

// Overwrites all amounts and ticks of the page, including those entered by hand.
void AnbauBeschraenkungen::beschraenkungenKombinieren(const Variant& feldstueck, std::int32_t kultur)
{
    FormDataSource& abfrage = rahmen.datTemp;
    Beschraenkungen feld;
    // The row is copied into feld before the crop query reuses the same data source. If the field
    // piece cannot be opened, feld keeps its default values and the crop is combined with those.
    if (DatenOeffnen(s("Feldstücke"), abfrage, s("Select * from Feldstücke where lnummer = ?"), lesen({feldstueck})))
        feld = BeschraenkungenLesen(abfrage.recordset());
    // Without the crop's row nothing is combined and the controls stay as they were.
    if (!DatenOeffnen(QStringLiteral("Kulturen"), abfrage, QStringLiteral("Select * from Kulturen where lnummer = ?"),
                      lesen({Variant(kultur)})))
        return;
    const KombinierteBeschraenkungen b = BeschraenkungenKombinieren(feld, BeschraenkungenLesen(abfrage.recordset()));
    // The amounts come in the order farm manure, mineral fertiliser, total.
    txtWirtschaftsduenger.setValue(b.stickstoff[0]);
    txtMineralduenger.setValue(b.stickstoff[1]);
    txtGesamt.setValue(b.stickstoff[2]);
    // Both outcomes are set, so a tick left from an earlier crop disappears when the new
    // combination does not allow that kind.
    for (size_t i = 0; i < chkDuengerart.size(); ++i)
        chkDuengerart[i]->setValue(b.duengerart[i] != 0 ? 1 : 0);
    for (size_t i = 0; i < chkPflanzenschutz.size(); ++i)
        chkPflanzenschutz[i]->setValue(b.pflschmgruppe[i] != 0 ? 1 : 0);
}

} // namespace fq
