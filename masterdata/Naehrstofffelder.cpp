/*
 * Two rows of nutrient fields are built from one fixed list of nutrients, first as field-table
 * entries and later as the page that places them. The window's frame creates the input controls
 * from those entries, so the page can only be built once they exist. Both steps derive control
 * names through the same helper, which keeps table and layout in agreement. The page adds only
 * titles and headings of its own, which the caller's vector owns.
 */
#include "masterdata/Naehrstofffelder.h"

#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"

#include <algorithm>
#include <string>

namespace fq {

namespace {

// The nutrients in the order of their columns: the suffix of fields and columns and the caption.
struct Naehrstoff {
    const char* suffix;
    const char* beschriftung;
};
// The order here sets the check order, the Enter path and the order on the page; a suffix must
// match the ending of both control and column names.
constexpr Naehrstoff NAEHRSTOFFE[] = {
    {"N", "N"},   {"P", "P2O5"}, {"K", "K2O"}, {"C", "CaO"}, {"M", "MgO"}, {"S", "S"},
    {"B", "Bor"}, {"Cu", "Cu"},  {"Zn", "Zn"}, {"Mn", "Mn"}, {"Fe", "Fe"},
};

// With `kleinesPK` set, prefix "txt" and suffix "P" give "txtp", while "N" or "Cu" stay as they
// are.
std::string feldname(const Naehrstoffreihe& r, const Naehrstoff& n)
{
    std::string suffix = n.suffix;
    if (r.kleinesPK && (suffix == "P" || suffix == "K"))
        suffix[0] = char(suffix[0] - 'A' + 'a');
    return std::string(r.feldpraefix) + suffix;
}

QString u8(const char* s) { return QString::fromUtf8(s); }

} // namespace

std::vector<Felddefinition> Naehrstofffelder(int seite, const Naehrstoffreihe& erste, const Naehrstoffreihe& zweite)
{
    std::vector<Felddefinition> felder;
    const Naehrstoffreihe* reihen[] = {&erste, &zweite};
    constexpr size_t ANZAHL = std::size(NAEHRSTOFFE);
    for (size_t r = 0; r < 2; ++r) {
        for (size_t i = 0; i < ANZAHL; ++i) {
            const Naehrstoffreihe& reihe = *reihen[r];
            const std::string name = feldname(reihe, NAEHRSTOFFE[i]);
            // The spelling with capitals is kept for the message key, which is filled only where
            // it differs from the control's name.
            const std::string gross = std::string(reihe.feldpraefix) + NAEHRSTOFFE[i].suffix;
            // Enter goes from nutrient to nutrient, then from the first row's Fe to the second
            // row's N; the empty target after the last field sends it to OK or the list.
            const char* weiter = i + 1 < ANZAHL ? Tabellenname(feldname(reihe, NAEHRSTOFFE[i + 1]))
                                 : r == 0      ? Tabellenname(feldname(zweite, NAEHRSTOFFE[0]))
                                               : "";
            felder.push_back({Tabellenname(name), Tabellenname(std::string(reihe.spaltenpraefix) + NAEHRSTOFFE[i].suffix),
                              Feldart::Zahl, seite, Pruefart::Bereich, 0, 999.99, "##0.00", weiter, "",
                              name == gross ? "" : Tabellenname(gross)});
        }
    }
    return felder;
}

LayoutNode Naehrstoffseite(Form& fenster, const Naehrstoffreihe& erste, const Naehrstoffreihe& zweite,
                           std::vector<std::unique_ptr<Control>>& eigene, size_t proZeile)
{
    using namespace layout;
    constexpr int BREITE = 5;
    std::vector<LayoutNode> zeilen;
    bool erstReihe = true;
    for (const Naehrstoffreihe* r : {&erste, &zweite}) {
        for (const auto& [name, text] : {std::pair{u8(r->titelname), r->titel},
                                         std::pair{u8(r->titelname) + QStringLiteral("Einheit"), r->einheit}}) {
            auto titel = std::make_unique<Panel>(&fenster, name);
            titel->setCaption(u8(text));
            zeilen.push_back(row({cell(*titel, int(proZeile))}));
            eigene.push_back(std::move(titel));
        }
        // Dropping "txt" turns "txtErntegüter1" into "Erntegüter1", so the heading over its zinc
        // field is "panErntegüter1Zn".
        const QString praefix = u8(r->feldpraefix).mid(3);
        // `proZeile` must be at least 1 or the loop never advances; 4 splits the eleven nutrients
        // into lines of 4, 4 and 3.
        for (size_t von = 0; von < std::size(NAEHRSTOFFE); von += proZeile) {
            std::vector<LayoutNode> koepfe;
            std::vector<LayoutNode> felder;
            for (size_t i = von; i < std::min(von + proZeile, std::size(NAEHRSTOFFE)); ++i) {
                const Naehrstoff& n = NAEHRSTOFFE[i];
                // The first row's boron caption is "…Bor", every other caption carries the nutrient's letters.
                const QString suffix = erstReihe && QLatin1String(n.suffix) == QLatin1String("B")
                                           ? QStringLiteral("Bor")
                                           : u8(n.suffix);
                auto kopf = std::make_unique<Panel>(&fenster, QStringLiteral("pan") + praefix + suffix);
                kopf->setCaption(u8(n.beschriftung));
                koepfe.push_back(cell(*kopf, 1, BREITE));
                // Moving the pointer leaves the panel at its address, so the cell made above stays
                // valid as long as `eigene` keeps it.
                eigene.push_back(std::move(kopf));
                const QString name = QString::fromStdString(feldname(*r, n));
                Control* feld = fenster.control(name);
                if (!feld)
                    raise(err::DbItemNotFound, name);
                felder.push_back(cell(*feld, 1, BREITE));
            }
            zeilen.push_back(row(std::move(koepfe)));
            zeilen.push_back(row(std::move(felder)));
        }
        erstReihe = false;
    }
    return column({table(std::move(zeilen)), stretch()});
}

} // namespace fq
