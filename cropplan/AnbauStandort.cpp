#include "cropplan/AnbauStandort.h"

#include "cropplan/Anbaustatus.h"

#include "data/Betriebslage.h"
#include "data/Datenpfad.h"
#include "data/Einheitgewicht.h"
#include "data/Rechtsstand.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Globals.h"
#include "ui/Listenspalten.h"
#include "ui/Sprachformat.h"

#include <map>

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
    , lblErtraege(&r.formular(), QStringLiteral("lblErtraege"))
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
    rahmen.pruefschrittAnfuegen([this] { return ertragslagePruefen(); });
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
    // Two lines: the proposal and, below it, whether the row of the table lacks a value at the level.
    return column({table(std::move(standort)), item(lblErtraege, 1, 100, 2), item(chkAustragungsgefaehrdet), stretch()});
}

void AnbauStandort::leeren()
{
    chkAustragungsgefaehrdet.setValue(0);
    lblErtraege.setCaption(QString());
    m_vorschlag.clear();
    m_stufeOhneWert = false;
    m_ackerzahl = m_mindestAckerzahl = m_jahre = 0;
    m_recht.reset();
    for (auto& gruppe : optStandort)
        for (auto& o : gruppe)
            o->setValue(false);
}

bool AnbauStandort::laden(Recordset& rs, const Anbauschritt& schritt)
{
    // The yield level follows the quantity, not the stored level, by the bounds of the record's crop year's law.
    if (!schritt([&] { ertraegeLesen(rs); }))
        return false;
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

// The level the record keeps, which the check and the record use: where the crop year's law reads the table of
// maxima, by the bounds of the crop's row, as the proposal reads the weighed yields; else by the crop's own bounds.
// A level the row gives no maximum for is kept as the quantity gives it, and the page says the row lacks it.
void AnbauStandort::AnzeigeErtragserwartung(std::optional<double> menge)
{
    const Ertragsgrenzen grenzen = ertragsgrenzen();
    const int stufe = ErtragsstufeNachGrenzen(menge, grenzen);
    optStandort[0][size_t(stufe - 1)]->setValue(true);
    m_stufeOhneWert = ErtragsstufeOhneWert(stufe, grenzen);
    // A crop chosen anew brings its own bounds and yields.
    if (rahmen.laedt) {
        hinweisZeigen();
        return;
    }
    try {
        ertraegeZeigen();
    } catch (const RuntimeError& fehler) {
        lblErtraege.setCaption(QString());
        AnzeigeFehlerMelden(rahmen.formular(), rahmen.formular().name(), fehler);
    }
}

namespace {

QString menge(double wert) { return SprachZahl(wert, 1); }

} // namespace

// The record's year decides whether its rules ask for the proposal and the least Ackerzahl.
void AnbauStandort::ertraegeLesen(Recordset& rs)
{
    lblErtraege.setCaption(QString());
    m_vorschlag.clear();
    m_ackerzahl = m_mindestAckerzahl = m_jahre = 0;
    const Variant jahrwert = rs.Fields(QStringLiteral("Jahr")).Value();
    if (leer(jahrwert) || !IsNumeric(jahrwert))
        return;
    m_jahr = CInt(jahrwert);
    const Rechtsstand& recht = m_recht.emplace(RegelnAm(Erntejahrstichtag(m_jahr), BetriebslageLesen()));
    if (!recht.hat(QStringLiteral("Ertragslage.Jahre")))
        return;
    m_jahre = int(recht.zahl(QStringLiteral("Ertragslage.Jahre")));
    if (recht.hat(QStringLiteral("Ertragslage.Hoch.Ackerzahl")))
        m_mindestAckerzahl = int(recht.zahl(QStringLiteral("Ertragslage.Hoch.Ackerzahl")));
    m_feldstueck = Nz(rs.Fields(s("feldstück")).Value(), 0);
    m_teil = Nz(rs.Fields(QStringLiteral("Teil")).Value(), 0);
    auto stueck = Database::open(Betriebspfad())
                      .openRecordset(s("Select Ackerzahl from Feldstücke where Lnummer = ?"), {m_feldstueck});
    if (!stueck->IsEOF())
        m_ackerzahl = CInt(Nz(stueck->Fields(0).Value(), 0));
    ertraegeZeigen();
}

// The bounds the proposal reads: those of the crop's row of the law's table of maxima where the crop year's rules
// read the table and the row has them (t/ha, the yields' dt/ha ten times), the crop's own otherwise.
Ertragsgrenzen AnbauStandort::ertragsgrenzen() const
{
    Ertragsgrenzen g{zahl(rahmen.kulturWert(QStringLiteral("Ertragvon"))), zahl(rahmen.kulturWert(QStringLiteral("Ertragbis"))),
                     zahl(rahmen.kulturWert(QStringLiteral("Ertragbis1"))), zahl(rahmen.kulturWert(QStringLiteral("Ertragbis2"))),
                     std::nullopt, {}};
    const QString zeile = Trim(textOderLeer(rahmen.kulturWert(QStringLiteral("Obergrenzenzeile"))));
    const QString regel = QStringLiteral("Obergrenze.%1.Ertrag").arg(zeile);
    if (!m_recht || zeile.isEmpty() || ObergrenzeNachRecht(*m_recht, zeile, Mittel).quelle == Kulturobergrenze::Quelle::Kultur
        || !m_recht->hat(regel))
        return g;
    std::vector<std::optional<double>> grenzen = m_recht->werte(regel);
    for (std::optional<double>& grenze : grenzen)
        if (grenze)
            *grenze *= 10;
    g.tabelle = std::move(grenzen);
    g.hoechstwerte = m_recht->werte(QStringLiteral("Obergrenze.%1").arg(zeile));
    return g;
}

// The yields are the harvests weighed in the years before, as the law names them: on each record of the actual plan
// the harvest lines of its measures that name their weighing slip ("Lfs. / Ws. Nr."), in dt per hectare of the
// record; the plot's (its field piece and part) of the crop the head shows first, else the crop's on every plot.
void AnbauStandort::ertraegeZeigen()
{
    m_vorschlag.clear();
    if (m_jahre <= 0) {
        hinweisZeigen();
        return;
    }
    struct Gewogen {
        int jahr = 0;
        bool vomSchlag = false;
        double flaeche = 0;
        double kilogramm = 0;
        QStringList belege;
    };
    std::map<std::int32_t, Gewogen> jeAnbau;
    auto zeilen = Database::open(Betriebspfad()).openRecordset(
        s("Select a.Lnummer, a.Jahr, a.feldstück, a.Teil, a.teilfläche, e.menge, u.faktor, u.Kurzbezeichnung, "
          "e.Preiseingabe, m.BFläche, e.Lfsnummer from Maßnahmenerntegüter e inner join Maßnahmen m on e.Maßnahme = "
          "m.Lnummer inner join Anbau a on m.anbau = a.Lnummer left join Einheiten u on e.einheit = u.Lnummer where "
          "a.Variante = 0 and a.kultur = ? and a.Jahr >= ? and a.Jahr < ?"),
        {Nz(rahmen.kulturWert(QStringLiteral("Lnummer")), 0), Variant(m_jahr - m_jahre), Variant(m_jahr)});
    for (; !zeilen->IsEOF(); zeilen->MoveNext()) {
        const QString beleg = Trim(Nz(zeilen->Fields(10).Value(), Variant(QString())).toString());
        const std::optional<double> kg =
            ErntezeileKilogramm(zahl(zeilen->Fields(5).Value()), EinheitLesen(*zeilen).faktor,
                                CLng(Nz(zeilen->Fields(8).Value(), 0)) == 1, zahl(zeilen->Fields(9).Value()).value_or(0));
        if (beleg.isEmpty() || !kg || *kg <= 0)
            continue;
        Gewogen& g = jeAnbau[CLng(zeilen->Fields(0).Value())];
        g.jahr = CInt(zeilen->Fields(1).Value());
        g.vomSchlag = CLng(Nz(zeilen->Fields(2).Value(), 0)) == CLng(m_feldstueck)
                      && CInt(Nz(zeilen->Fields(3).Value(), 0)) == CInt(m_teil);
        g.flaeche = zahl(zeilen->Fields(4).Value()).value_or(0);
        g.kilogramm += *kg;
        if (!g.belege.contains(beleg))
            g.belege << beleg;
    }
    std::vector<Jahresertrag> schlag, alle;
    std::map<int, QStringList> belege[2];   // by year: the crop's slips, the plot's slips
    for (const auto& [anbau, g] : jeAnbau) {
        if (g.flaeche <= 0)
            continue;
        const Jahresertrag e{g.jahr, g.kilogramm / 100.0 / g.flaeche};
        alle.push_back(e);
        belege[0][g.jahr] << g.belege;
        if (g.vomSchlag) {
            schlag.push_back(e);
            belege[1][g.jahr] << g.belege;
        }
    }
    const Ertragsvorschlag v = ErtragslageVorschlagen(schlag, alle, m_jahr, m_jahre, ertragsgrenzen());
    if (!v.mittel) {
        m_vorschlag = rahmen.text(QStringLiteral("lblErtraege"), QStringLiteral("keine")).arg(m_jahre);
        hinweisZeigen();
        return;
    }
    QStringList liste;
    for (const Jahresertrag& e : v.ertraege)
        liste << QStringLiteral("%1: %2 (%3)").arg(e.jahr).arg(menge(e.menge), belege[v.vomSchlag ? 1 : 0][e.jahr].join(QStringLiteral(", ")));
    const QString herkunft = v.vomSchlag ? QStringLiteral("schlag") : QStringLiteral("kultur");
    m_vorschlag = rahmen.text(QStringLiteral("lblErtraege"), v.ohneWert ? herkunft + QStringLiteral("OhneWert") : herkunft)
                      .arg(liste.join(QStringLiteral("; ")), menge(*v.mittel), optStandort[0][size_t(v.stufe - 1)]->caption());
    hinweisZeigen();
}

// The proposal, and after it whether the row of the table lacks a maximum at the level the quantity gives.
void AnbauStandort::hinweisZeigen()
{
    QString text = m_vorschlag;
    const int stufe = standortCode(0);
    if (m_stufeOhneWert && stufe > 0) {
        const QString hinweis = rahmen.text(QStringLiteral("lblErtraege"), QStringLiteral("gewaehltOhneWert"))
                                    .arg(optStandort[0][size_t(stufe - 1)]->caption());
        text = text.isEmpty() ? hinweis : text + u'\n' + hinweis;
    }
    lblErtraege.setCaption(text);
}


bool AnbauStandort::ertragslagePruefen()
{
    const int stufe = standortCode(0);
    if (ErtragslageZulaessig(stufe, m_ackerzahl, m_mindestAckerzahl))
        return true;
    rahmen.tabArbeitskraefte.setCurrentTab(1);
    rahmen.formular().app().MsgBox(rahmen.meldung(QStringLiteral("lblErtraege"), QStringLiteral("hoch"), QStringLiteral("fehler"))
                                       .arg(optStandort[0][size_t(stufe - 1)]->caption())
                                       .arg(m_ackerzahl)
                                       .arg(m_mindestAckerzahl),
                                   msg::Critical, HinweisTitel);
    AnbauKontrolleFehler = 1;
    AnbauPruefen = 0;
    rahmen.pruefung().disarm();
    return false;
}

} // namespace fq
