#include "cropplan/AnbauStandort.h"

#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"

// The page's controls belong to the crop editor's window, whose translation finds them.
// text form: AnbauplanDetails

namespace fq {

using namespace anbau;

namespace {

struct Standortgruppe {
    const char* panel;
    const char* beschriftung;
    const char* spalte;
    std::vector<std::pair<const char*, const char*>> optionen;   // control, caption
};
const std::vector<Standortgruppe>& standortgruppen()
{
    static const std::vector<Standortgruppe> gruppen = {
        {"panErtragswertung", " Ertragserwartung:", "Ertragserwartung",
         {{"opt11", "niedrig"}, {"opt12", "mittel"}, {"opt13", "hoch1"}, {"opt13a", "hoch2"}, {"opt13b", "hoch3"}}},
        {"panGruendigkeit", " Gründigkeit:", "Gründigkeit", {{"opt21", "seicht"}, {"opt22", "mittel"}, {"opt23", "tief"}}},
        {"panBodenschwere", " Bodenschwere:", "bodenschwere",
         {{"opt31", "leicht, sehr leicht"}, {"opt32", "mittelschwer"}, {"opt33", "schwer, sehr schwer"}}},
        {"panNNachlieferung", " N-Nachlieferung:", "NNachlieferung",
         {{"opt41", "niedrig"}, {"opt42", "mittel"}, {"opt43", "hoch"}}},
        {"panHumusgehalt", " Humusgehalt:", "Humusgehalt",
         {{"opt51", "unter 1,5 %"}, {"opt52", "1,5 bis 4,0 %"}, {"opt53", "über 4,0 %"}}},
        {"panWasserverhaeltnis", " Wasserverhältnis:", "Wasserverhältnisse",
         {{"opt61", "sehr trocken"}, {"opt62", "trocken - mäßig feucht"}, {"opt63", "feucht - nass"}}},
        {"panGrobanteil", " Grobanteil:", "Grobanteil",
         {{"opt71", "kein"}, {"opt72", "gering - mäßig"}, {"opt73", "hoch-vorherrschend"}}},
        {"panPhWert", " ph-Wert:", "pHWert", {{"opt81", "niedrig < 5"}, {"opt82", "mittel"}, {"opt83", "hoch > 7,5"}}},
        {"panKalkgehalt", " Kalkgehalt:", "Kalkgehalt",
         {{"opt91", "unter 0,5 %"}, {"opt92", "0,5 bis 5,0 %"}, {"opt93", "über 5,0 %"}}},
        {"panVerhaeltnisKMg", " Verhältnis K:Mg, mg K2O/100g : mg Mg/100g", "KaMgVerhältnis",
         {{"opt101", "über 6"}, {"opt102", "unter 6"}}},
        {"panVerhaeltnisKMG2", " Verhältnis K:Mg, mg K/1000g : mg Mg/1000g", "KaMgVerhältnis1",
         {{"opt111", "über 7,2"}, {"opt112", "unter 7,2"}}},
    };
    return gruppen;
}

} // namespace

AnbauStandort::AnbauStandort(Anbaurahmen& r)
    : Anbauseite(r)
    , chkAustragungsgefaehrdet(&r.formular(), QStringLiteral("chkMineraldünger"))
{
}

AnbauStandort::~AnbauStandort() = default;

void AnbauStandort::aufbauen()
{
    const auto& gruppen = standortgruppen();
    for (size_t g = 0; g < gruppen.size(); ++g) {
        panStandort.push_back(std::make_unique<Panel>(&rahmen.formular(), s(gruppen[g].panel)));
        panStandort.back()->setCaption(s(gruppen[g].beschriftung));
        optStandort.emplace_back();
        for (const auto& [name, beschriftung] : gruppen[g].optionen) {
            auto o = std::make_unique<OptionButton>(&rahmen.formular(), s(name), -1,
                                                    QStringLiteral("standort%1").arg(g + 1));
            o->setCaption(s(beschriftung));
            o->onClick = [this] { rahmen.AnzeigenDuengeEmpfehlung(); };
            rahmen.feldAnschliessen(*o);
            // The yield level follows the harvest quantity; the user does not choose it.
            if (g == 0)
                o->setEnabled(false);
            optStandort.back().push_back(std::move(o));
        }
    }
    chkAustragungsgefaehrdet.setCaption(QStringLiteral("austragungsgefährdeter Boden"));
    rahmen.feldAnschliessen(chkAustragungsgefaehrdet);
    rahmen.weiter(chkAustragungsgefaehrdet, rahmen.cmdOK);
    // Enter goes to the chosen option of the next group, and stays where it is when that group has none.
    for (size_t g = 0; g + 1 < optStandort.size(); ++g)
        for (auto& o : optStandort[g])
            rahmen.weiter(*o, [this, g]() -> Control* {
                for (auto& naechste : optStandort[g + 1])
                    if (naechste->value())
                        return naechste.get();
                return nullptr;
            });
    rahmen.weiter(*optStandort[10][0], rahmen.cmdOK);
    rahmen.weiter(*optStandort[10][1], chkAustragungsgefaehrdet);
}

LayoutNode AnbauStandort::anordnen()
{
    using namespace layout;
    std::vector<LayoutNode> standort;
    for (size_t g = 0; g < optStandort.size(); ++g) {
        std::vector<LayoutNode> zeile{cell(*panStandort[g], 1, 52)};
        for (auto& o : optStandort[g])
            zeile.push_back(cell(*o));
        standort.push_back(row(std::move(zeile)));
    }
    return column({table(std::move(standort)), item(chkAustragungsgefaehrdet), stretch()});
}

void AnbauStandort::leeren()
{
    chkAustragungsgefaehrdet.setValue(0);
    for (auto& gruppe : optStandort)
        for (auto& o : gruppe)
            o->setValue(false);
}

bool AnbauStandort::laden(Recordset& rs, const Anbauschritt& schritt)
{
    // The yield level follows the quantity, not the stored level.
    if (!schritt([&] { AnzeigeErtragserwartung(zahl(rs.Fields(QStringLiteral("Erntegutmenge")).Value())); }))
        return false;
    const auto& gruppen = standortgruppen();
    for (int g = 1; g < int(gruppen.size()); ++g)
        if (!schritt([&] { standortSetzen(g, rs.Fields(s(gruppen[size_t(g)].spalte)).Value()); }))
            return false;
    return schritt([&] {
        chkAustragungsgefaehrdet.setValue(angekreuzt(rs.Fields(s("Austragungsgefährdet")).Value()) ? 1 : 0);
    });
}

void AnbauStandort::schreiben(Recordset& rs, const Anbauschritt& schritt)
{
    schritt([&] {
        const auto& gruppen = standortgruppen();
        for (int g = 0; g < int(gruppen.size()); ++g)
            if (const int code = standortCode(g))
                rs.Fields(s(gruppen[size_t(g)].spalte)).setValue(Variant(code));
        rs.Fields(s("Austragungsgefährdet")).setValue(Variant(chkAustragungsgefaehrdet.value() != 0 ? 1 : 0));
    });
}

int AnbauStandort::standortCode(int gruppe) const
{
    const auto& optionen = optStandort[size_t(gruppe)];
    for (size_t i = 0; i < optionen.size(); ++i)
        if (optionen[i]->value())
            return int(i) + 1;
    return 0;
}

void AnbauStandort::standortSetzen(int gruppe, const Variant& code)
{
    const auto& optionen = optStandort[size_t(gruppe)];
    if (leer(code) || !IsNumeric(code))
        return;
    const int c = CInt(code);
    if (c >= 1 && c <= int(optionen.size()))
        optionen[size_t(c - 1)]->setValue(true);
}

Standortwahl AnbauStandort::standortwahl() const
{
    Standortwahl wahl{};
    for (int g = 0; g < int(wahl.size()); ++g)
        wahl[size_t(g)] = standortCode(g);
    return wahl;
}

void AnbauStandort::AnzeigeErtragserwartung(std::optional<double> menge)
{
    const int stufe = ErtragsstufeBestimmen(menge, zahl(rahmen.kulturWert(QStringLiteral("Ertragvon"))),
                                            zahl(rahmen.kulturWert(QStringLiteral("Ertragbis"))),
                                            zahl(rahmen.kulturWert(QStringLiteral("Ertragbis1"))),
                                            zahl(rahmen.kulturWert(QStringLiteral("Ertragbis2"))));
    optStandort[0][size_t(stufe - 1)]->setValue(true);
}

} // namespace fq
