#include "masterdata/frmMassnahmenarten.h"

#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "ui/Verweiscombo.h"

#include <string>

// The window's name stands in its settings, not in its constructor.
// text form: frmMassnahmenarten

namespace fq {

namespace {

constexpr int SEITE_BONITUREN = 1;
constexpr int SEITE_ANMERKUNG = 2;
constexpr OleColor HELLGELB = 0x00C0FFFFu;

QString u8(const char* s) { return QString::fromUtf8(s); }

std::string nr(int i) { return std::to_string(i); }

// The slot table: per kind of resource its controls' word, the table it names, the record's reference and hour
// fields, the page, the caption over its slotgruppe and where Enter leaves its last slot ("" : OK or the list).
struct Slotart {
    const char* wort;           // cbo<wort>N, txt<wort>N
    const char* tabelle;
    const char* feld;           // <feld>N holds the row's key
    const char* stundenfeld;    // <stundenfeld>N holds the hours; "" : the slotgruppe have none
    int seite;
    const char* gruppe;         // the caption panel over the slotgruppe
    const char* ueberschrift;
    const char* danach;
};

constexpr Slotart SLOTARTEN[] = {
    {"Maschinen", "Maschinen", "Maschine", "Maschineh", 0, "panMaschinen", "verwendete Maschinen",
     "cboArbeitskraefte1"},
    {"Arbeitskraefte", "Arbeitskräfte", "Ak", "Akh", 0, "panArbeitskraefte", "verwendete Arbeitskräfte", ""},
    {"Bezeichnungen", "Bonituren", "Bonitur", "", SEITE_BONITUREN, "panBezeichnungen", "Bezeichnungen", ""},
};

Verweisart verweisart(const Slotart& s)
{
    // Workers are named in Name, the other two in bezeichnung; every slot shows and reads three digits.
    if (QString::fromUtf8(s.tabelle) != u8("Arbeitskräfte"))
        return StammVerweis(u8(s.tabelle));
    Verweisart a = ArbeitskraftVerweis();
    a.nummernbreite = 3;
    return a;
}

// The detail fields in the order of the record check: group and kind, then per kind of resource its five combos
// and its five hour fields; Enter runs combo, hours, next combo. Built once: the names live as long as the
// program.
const std::vector<Felddefinition>& felder()
{
    static const std::vector<Felddefinition> alle = [] {
        constexpr auto E = Feldart::Eigene;
        std::vector<Felddefinition> f{
            {"cboMaßnahmengruppe", "Gruppe", Feldart::Liste, 0, Pruefart::Keine, 0, 0, "", "", " Gruppe:", "", true,
             "Bodenbearbeitung|Anbau|Düngung|Pflanzenschutz|Pflege|Ernte|Umbruch|Transport|Sonstiges"},
            {"optMassnahme1", "", E, 0, Pruefart::Keine, 0, 0, "", "cboMaschinen1"},
            {"optMassnahme2", "", E, 0, Pruefart::Keine, 0, 0, "", "cboMaschinen1"},
        };
        for (const Slotart& s : SLOTARTEN) {
            const bool stunden = *s.stundenfeld != '\0';
            for (int i = 1; i <= frmMassnahmenarten::SLOTS; ++i) {
                const char* naechste = i < frmMassnahmenarten::SLOTS ? Tabellenname("cbo" + std::string(s.wort) + nr(i + 1))
                                                                      : s.danach;
                f.push_back({Tabellenname("cbo" + std::string(s.wort) + nr(i)), "", E, s.seite, Pruefart::Eigene, 0, 0,
                             "", stunden ? Tabellenname("txt" + std::string(s.wort) + nr(i)) : naechste});
            }
            if (!stunden)
                continue;
            for (int i = 1; i <= frmMassnahmenarten::SLOTS; ++i)
                f.push_back({Tabellenname("txt" + std::string(s.wort) + nr(i)),
                             Tabellenname(std::string(s.stundenfeld) + nr(i)), Feldart::Zahl, s.seite,
                             Pruefart::Bereich, 0, 999.99, "##0.00",
                             i < frmMassnahmenarten::SLOTS ? Tabellenname("cbo" + std::string(s.wort) + nr(i + 1))
                                                           : s.danach});
        }
        f.push_back({"txtBalisCodeHF", "", E, SEITE_ANMERKUNG, Pruefart::Keine, 0, 0, "", "cboBalisZuordnungHF"});
        f.push_back({"cboBalisZuordnungHF", "", E, SEITE_ANMERKUNG, Pruefart::Keine, 0, 0, "", "txtBalisCodeZF"});
        f.push_back({"txtBalisCodeZF", "", E, SEITE_ANMERKUNG, Pruefart::Keine, 0, 0, "", "cboBalisZuordnungZF"});
        f.push_back({"cboBalisZuordnungZF", "", E, SEITE_ANMERKUNG});
        return f;
    }();
    return alle;
}

StammdatenEinstellungen fensterEinstellungen()
{
    StammdatenEinstellungen e;
    e.formular = QStringLiteral("frmMassnahmenarten");
    e.wort = QStringLiteral("Massnahmenarten");
    e.tabelle = u8("Maßnahmenarten");
    e.entwurfstitel = u8("Maßnahmenarten");
    e.aktivitaet = {QStringLiteral("aktive Massnahmenarten"), QStringLiteral("inaktive Massnahmenarten"),
                    QStringLiteral("alle Massnahmenarten")};
    // A list narrower than its columns leaves the pages room beside the hub at 1366 pixels.
    e.listenbreite = 38;
    e.spalten = Standardspalten();
    // The longest names ("Pflanzenschutz Insektizid") stay whole beside the heads of every language.
    e.spalten[2].breite += 180;
    e.namen.laden = QStringLiteral("ladenMassnahmenarten");
    e.namen.bezeichnungEnterNach = u8("cboMaßnahmengruppe");
    e.seiten = {QStringLiteral("Allgemeine Daten"), QStringLiteral("Bonituren"), QStringLiteral("Anmerkungen")};
    // Measures record their type.
    e.verweise = {{u8("Maßnahmen"), u8("MaßnahmenArt")}};
    e.felder = felder();
    return e;
}

// The twelve BALIS measure categories; there is no code 9.
std::vector<std::pair<int, QString>> kategorien()
{
    std::vector<std::pair<int, QString>> liste;
    for (const auto& [code, text] : std::initializer_list<std::pair<int, const char*>>{
             {1, "Bodenbearbeitung"},
             {2, "Mineralische Düngung Hauptfrucht"},
             {3, "Organische Düngung Hauptfrucht"},
             {4, "Mineralische Düngung Zwischenfrucht/Gründüngung"},
             {5, "Organische Düngung Zwischenfrucht/Gründüngung"},
             {6, "Pflanzenschutz"},
             {7, "Ernte (Leistungen und Kosten)"},
             {8, "Abfuhr Ernteprodukte (Selbstabfuhr der Rüben)"},
             {10, "Beregnung"},
             {11, "Aussaat Hauptfrüchte"},
             {12, "Aussaat Zwischenfrüchte"},
             {13, "Hacken und Pflege"}})
        liste.emplace_back(code, u8(text));
    return liste;
}

} // namespace

frmMassnahmenarten::frmMassnahmenarten(Application& app)
    : Stammdatenfenster(app, fensterEinstellungen()),
      panMassnahmenart(this, QStringLiteral("panMassnahmenart")),
      optMassnahme1(this, QStringLiteral("optMassnahme1")),
      optMassnahme2(this, QStringLiteral("optMassnahme2")),
      balisHF(this, kategorien(), QString(), QStringLiteral("HF")),
      balisZF(this, kategorien(), QString(), QStringLiteral("ZF"))
{
    optMassnahme1.setCaption(u8("Maßnahmenart mit Kosten (Saatgut, Dünger, Pflanzenschutzmittel, ......)"));
    optMassnahme2.setCaption(u8("Maßnahmenart mit Erlösen (Erntegüter, Ernterückstände, Ausgleichszahlungen, .....)"));
    anschliessen(optMassnahme1);
    anschliessen(optMassnahme2);
    ComboBox& gruppe = liste(u8("cboMaßnahmengruppe"));
    // Enter leaves the group for the chosen kind.
    detailfeld(gruppe)->enterNach = [this]() -> Control* {
        return optMassnahme2.value() ? &optMassnahme2 : &optMassnahme1;
    };
    for (Control* c : std::initializer_list<Control*>{&txtNummer, &txtBezeichnung, &gruppe})
        c->setBackColor(HELLGELB);

    for (const Slotart& s : SLOTARTEN) {
        for (int i = 1; i <= SLOTS; ++i) {
            const QString name = u8(s.wort) + QString::number(i);
            m_daten.push_back(std::make_unique<FormDataSource>(this, QStringLiteral("dat") + name));
            m_combos.push_back(std::make_unique<LookupCombo>(this, QStringLiteral("cbo") + name));
            verweisAnschliessen(*m_combos.back(), *m_daten.back(), verweisart(s), u8(s.feld) + QString::number(i));
        }
    }

    balisZF.zuordnung.codefeld = QStringLiteral("Balisnummerzw");
    balisZF.zuordnung.textfeld = QStringLiteral("Balistextzw");
    balisAnschliessen(balisHF);
    balisAnschliessen(balisZF);
    balisHF.panBalisCode.setCaption(QStringLiteral(" Balis-Code Hauptfrucht:"));
    balisHF.panBalisZuordnung.setCaption(QStringLiteral(" Balis-Zuordnung Hauptfrucht:"));
    balisZF.panBalisCode.setCaption(QStringLiteral(" Balis-Code Zwischenfrucht:"));
    balisZF.panBalisZuordnung.setCaption(QStringLiteral(" Balis-Zuordnung Zwischenfrucht:"));
    listenEnterZiele({&txtNummer, &combo(Bezeichnungen, 1), &txtAnmerkung});

    using namespace layout;
    auto kopf = [this](const QString& name, const QString& text) -> Control& {
        auto p = std::make_unique<Panel>(this, name);
        p->setCaption(text);
        m_eigene.push_back(std::move(p));
        return *m_eigene.back();
    };
    // A kind's slotgruppe under its caption, the hours beside them under "h / ha"; the machines' above the
    // workers', so that the page is no wider than one of them and the window stands beside the hub.
    auto slotgruppe = [&](Ressource r) {
        const Slotart& s = SLOTARTEN[r];
        const bool mitStunden = *s.stundenfeld != '\0';
        std::vector<LayoutNode> zeilen;
        std::vector<LayoutNode> kopfzeile{cell(kopf(u8(s.gruppe), u8(s.ueberschrift)), 1, 30)};
        if (mitStunden)
            kopfzeile.push_back(cell(kopf(u8(s.gruppe) + QStringLiteral("Stunden"), QStringLiteral("h / ha")), 1, 10));
        zeilen.push_back(row(std::move(kopfzeile)));
        for (int i = 1; i <= SLOTS; ++i) {
            std::vector<LayoutNode> z{cell(combo(r, i), 1, 30)};
            if (mitStunden)
                z.push_back(cell(stunden(r, i), 1, 10));
            zeilen.push_back(row(std::move(z)));
        }
        return table(std::move(zeilen));
    };
    setLayout(rahmenLayout({
        column({group(panAllgemein,
                      {field(panNummer, txtNummer, 6),
                       field(panBezeichnung, txtBezeichnung, 24), zeile(u8("cboMaßnahmengruppe"), 24),
                       group(panMassnahmenart, {item(optMassnahme1), item(optMassnahme2)}),
                       slotgruppe(Maschinen), slotgruppe(Arbeitskraefte), group(panAktiv, {item(chkAktiv)})}),
                stretch()}),
        column({slotgruppe(Bezeichnungen), stretch()}),
        // Each assignment's list under its caption, so that the page is no wider than the list.
        column({group(panAnmerkung, {item(txtAnmerkung, 1)}, 1), field(balisHF.panBalisCode, balisHF.txtBalisCode, 8),
                unterDerBeschriftung(balisHF.panBalisZuordnung, balisHF.cboBalisZuordnung, 40),
                field(balisZF.panBalisCode, balisZF.txtBalisCode, 8),
                unterDerBeschriftung(balisZF.panBalisZuordnung, balisZF.cboBalisZuordnung, 40)}),
    }));
}

frmMassnahmenarten::~frmMassnahmenarten() = default;

NumberBox& frmMassnahmenarten::stunden(Ressource r, int slot) const
{
    return zahl(QStringLiteral("txt") + u8(SLOTARTEN[r].wort) + QString::number(slot));
}

void frmMassnahmenarten::datenLaden(Recordset& rs)
{
    // Every kind but 0 is a type with costs, which the save then stores as 1.
    const Variant art = rs.Fields(QStringLiteral("Art")).Value();
    const bool erloese = !art.isNull() && !art.isEmpty() && IsNumeric(art) && CDbl(art) == 0;
    (erloese ? optMassnahme2 : optMassnahme1).setValue(true);
}

void frmMassnahmenarten::felderLeeren() { optMassnahme1.setValue(true); }

void frmMassnahmenarten::datenSchreiben(Recordset& rs)
{
    rs.Fields(QStringLiteral("Art")).setValue(optMassnahme2.value() ? 0 : 1);
}

} // namespace fq
