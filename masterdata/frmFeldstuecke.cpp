#include "masterdata/frmFeldstuecke.h"

#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"

namespace fq {

namespace {

constexpr int SEITE_ALLGEMEIN = 0;
constexpr int SEITE_STANDORT = 1;
constexpr int SEITE_BESCHRAENKUNGEN = 2;

// The soil and site classes: column, caption, buttons with their captions; a button's code is its place from 1.
struct Klassendefinition {
    const char* spalte;
    const char* beschriftung;
    std::vector<std::pair<const char*, const char*>> knoepfe;
};

const std::vector<Klassendefinition>& klassendefinitionen()
{
    static const std::vector<Klassendefinition> k{
        {"Ertragserwartung", " Ertragserwartung:",
         {{"opt11", "niedrig"}, {"opt12", "mittel"}, {"opt13", "hoch1"}, {"opt13a", "hoch2"}, {"opt13b", "hoch3"}}},
        {"Gründigkeit", " Gründigkeit:", {{"opt21", "seicht"}, {"opt22", "mittel"}, {"opt23", "tief"}}},
        {"bodenschwere", " Bodenschwere:",
         {{"opt31", "leicht, sehr leicht"}, {"opt32", "mittelschwer"}, {"opt33", "schwer, sehr schwer"}}},
        {"NNachlieferung", " N-Nachlieferung:", {{"opt41", "niedrig"}, {"opt42", "mittel"}, {"opt43", "hoch"}}},
        {"Humusgehalt", " Humusgehalt:",
         {{"opt51", "unter 1,5 %"}, {"opt52", "1,5 bis 4,0 %"}, {"opt53", "über 4,0 %"}}},
        {"Wasserverhältnisse", " Wasserverhältnis:",
         {{"opt61", "sehr trocken"}, {"opt62", "trocken - mäßig feucht"}, {"opt63", "feucht - nass"}}},
        {"Grobanteil", " Grobanteil:", {{"opt71", "kein"}, {"opt72", "gering - mäßig"}, {"opt73", "hoch-vorherrschend"}}},
        {"pHWert", " ph-Wert:", {{"opt81", "niedrig < 5"}, {"opt82", "mittel"}, {"opt83", "hoch > 7,5"}}},
        {"Kalkgehalt", " Kalkgehalt:",
         {{"opt91", "unter 0,5 %"}, {"opt92", "0,5 bis 5,0 %"}, {"opt93", "über 5,0 %"}}},
        {"KaMgVerhältnis", " Verhältnis K:Mg, mg K2O/100g : mg Mg/100g", {{"opt101", "über 6"}, {"opt102", "unter 6"}}},
        {"KaMgVerhältnis1", " Verhältnis K:Mg, mg K/1000g : mg Mg/1000g",
         {{"opt111", "über 7,2"}, {"opt112", "unter 7,2"}}},
    };
    return k;
}

StammdatenEinstellungen fensterEinstellungen()
{
    StammdatenEinstellungen e;
    e.formular = QStringLiteral("frmFeldstuecke");
    e.wort = QStringLiteral("Feldstuecke");
    e.tabelle = QStringLiteral("Feldstücke");
    e.entwurfstitel = QStringLiteral("Feldstücke");
    e.aktivitaet = {QStringLiteral("aktive Feldstuecke"), QStringLiteral("inaktive Feldstuecke"),
                    QStringLiteral("alle Feldstuecke")};
    e.spalten = {
        {QStringLiteral("Aktiv"), QStringLiteral("Aktiv"), QString(), QStringLiteral("Aktiv,Nummer"), QString(), 600},
        {QStringLiteral("Nr."), QStringLiteral("Nummer"), QStringLiteral("nummer"), QStringLiteral("Nummer"), QString(), 600},
        {QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"), QStringLiteral("bezeichnung"),
         QStringLiteral("Bezeichnung,Nummer"), QString(), 2400},
    };
    e.namen.bezeichnungEnterNach = QStringLiteral("txtArbeitsfaktor");

    e.seiten = {QStringLiteral("Allgemeine Daten"), QStringLiteral("Standortverhältnisse"),
                QStringLiteral("Beschränkungen"), QStringLiteral("Anmerkungen")};
    // Every harvest year and plan variant of the cropping plan, and every recorded measure.
    e.verweise = {{QStringLiteral("Anbau"), QStringLiteral("Feldstück")},
                  {QStringLiteral("Maßnahmen"), QStringLiteral("Feldstück")}};
    // In the order of the whole-record check.
    e.felder = {
        // The working factor is checked against its range as the other site values are.
        {"txtArbeitsfaktor", "faktor", Feldart::Zahl, SEITE_ALLGEMEIN, Pruefart::Bereich, 0, 999, "##0",
         "txtFeldHofEntfernung", " Arbeitsfaktor in %:"},
        {"txtFeldHofEntfernung", "Entfernung", Feldart::Zahl, SEITE_ALLGEMEIN, Pruefart::Bereich, 0, 999999, "###,##0",
         "txtHoehenlage", " Feld-Hof-Entfernung in m:"},
        {"txtHoehenlage", "Höhe", Feldart::Zahl, SEITE_ALLGEMEIN, Pruefart::Bereich, 0, 999999, "###,##0", "",
         " Höhenlage in m:"},
        {"cboPacht", "", Feldart::Eigene, SEITE_STANDORT, Pruefart::Eigene, 0, 0, "", "chkMineraldünger"},
        {"chkMineraldünger", "Austragungsgefährdet", Feldart::Schalter, SEITE_STANDORT, Pruefart::Keine, 0, 0, "",
         "txtNiederschlaege", "austragungsgefährdeter Boden"},
        {"txtNiederschlaege", "Niederschlag", Feldart::Zahl, SEITE_STANDORT, Pruefart::Bereich, 0, 9999, "#,##0",
         "txtNVerluste", " Niederschläge in mm/Jahr:"},
        {"txtNVerluste", "NVerlust", Feldart::Zahl, SEITE_STANDORT, Pruefart::Bereich, 0, 999, "##0", "",
         " N-Verluste in kg N / Jahr:"},
        {"txtWirtschaftsdünger", "Stickstoffmenge", Feldart::Zahl, SEITE_BESCHRAENKUNGEN, Pruefart::Bereich, 0, 999,
         "##0", "txtMineraldünger", " Wirtschaftsdünger kg N/ha:"},
        {"txtMineraldünger", "Stickstoffmenge2", Feldart::Zahl, SEITE_BESCHRAENKUNGEN, Pruefart::Bereich, 0, 999,
         "##0", "txtGesamt", " Mineraldünger kg N/ha:"},
        {"txtGesamt", "Stickstoffmenge3", Feldart::Zahl, SEITE_BESCHRAENKUNGEN, Pruefart::Bereich, 0, 999, "##0",
         "txtCode1", " Gesamt kg N/ha:"},
        {"txtCode1", "Codierung1", Feldart::TextOderBlank, SEITE_BESCHRAENKUNGEN, Pruefart::Keine, 0, 0, "", "txtCode2",
         " Codierung:"},
        {"txtCode2", "Codierung2", Feldart::TextOderBlank, SEITE_BESCHRAENKUNGEN, Pruefart::Keine, 0, 0, "", "txtCode3"},
        {"txtCode3", "Codierung3", Feldart::TextOderBlank, SEITE_BESCHRAENKUNGEN, Pruefart::Keine, 0, 0, "", ""},
        {"chk11", "Pflschmgruppe1", Feldart::Schalter, SEITE_BESCHRAENKUNGEN, Pruefart::Keine, 0, 0, "", "-", "Herbizide"},
        {"chk12", "Pflschmgruppe2", Feldart::Schalter, SEITE_BESCHRAENKUNGEN, Pruefart::Keine, 0, 0, "", "-", "Insektizide"},
        {"chk13", "Pflschmgruppe3", Feldart::Schalter, SEITE_BESCHRAENKUNGEN, Pruefart::Keine, 0, 0, "", "-", "Fungizide"},
        {"chk14", "Pflschmgruppe4", Feldart::Schalter, SEITE_BESCHRAENKUNGEN, Pruefart::Keine, 0, 0, "", "-",
         "Wachstumsregulatoren"},
        {"chk15", "Pflschmgruppe5", Feldart::Schalter, SEITE_BESCHRAENKUNGEN, Pruefart::Keine, 0, 0, "", "-", "Beitzmittel"},
        {"chk16", "Pflschmgruppe6", Feldart::Schalter, SEITE_BESCHRAENKUNGEN, Pruefart::Keine, 0, 0, "", "-", "Netzmittel"},
        {"chk17", "Pflschmgruppe7", Feldart::Schalter, SEITE_BESCHRAENKUNGEN, Pruefart::Keine, 0, 0, "", "-",
         "Sonstige Pflanzenschutzmittel"},
        {"chk21", "Düngerart1", Feldart::Schalter, SEITE_BESCHRAENKUNGEN, Pruefart::Keine, 0, 0, "", "-", "Mineraldünger"},
        {"chk22", "Düngerart2", Feldart::Schalter, SEITE_BESCHRAENKUNGEN, Pruefart::Keine, 0, 0, "", "-",
         "Wirtschaftsdünger"},
        {"chk23", "Düngerart3", Feldart::Schalter, SEITE_BESCHRAENKUNGEN, Pruefart::Keine, 0, 0, "", "-",
         "Ernterückstände"},
        {"chk24", "Düngerart4", Feldart::Schalter, SEITE_BESCHRAENKUNGEN, Pruefart::Keine, 0, 0, "", "-",
         "Sonstige Dünger"},
    };
    return e;
}

bool leer(const Variant& v) { return v.isNull() || v.isEmpty(); }

} // namespace

frmFeldstuecke::frmFeldstuecke(Application& app)
    : Stammdatenfenster(app, fensterEinstellungen()),
      datPacht(this, QStringLiteral("datPacht")),
      panPacht(this, QStringLiteral("panPacht")),
      cboPacht(this, QStringLiteral("cboPacht")),
      panDuengerarten(this, QStringLiteral("panDuengerarten")),
      panPflanzenschutz(this, QStringLiteral("panPflanzenschutz")),
      panStickstoff(this, QStringLiteral("panStickstoff")),
      m_fruchtfolge(cboPacht, datPacht,
                    {QStringLiteral("Fruchtfolgen"), QStringLiteral("bezeichnung"), QStringLiteral("Bezeichnung")})
{
    setWidth(12600);
    setHeight(8400);
    panPacht.setCaption(QStringLiteral(" Fruchtfolge:"));
    panDuengerarten.setCaption(QStringLiteral("Welche Düngerarten dürfen verwendet werden"));
    panPflanzenschutz.setCaption(QStringLiteral("Welche Pflanzenschutzmittel dürfen verwendet werden"));
    panStickstoff.setCaption(QStringLiteral("Welche anrechenbaren Stickstoff- mengen dürfen gedüngt werden"));
    txtNummer.setBackColor(0x00C0FFFFu);
    txtBezeichnung.setBackColor(0x00C0FFFFu);

    Detailfeld& fruchtfolge = anschliessen(cboPacht);
    fruchtfolge.test = [this] { return m_fruchtfolge.pruefen(); };
    fruchtfolge.beimEintritt = [this] { m_fruchtfolge.angebotLaden(cboPacht.tag()); };
    cboPacht.onChange = [this] { m_fruchtfolge.suchen(); };
    cboPacht.onRowChosen = [this] {
        cboPacht.setTag(cboPacht.boundText());
        m_fruchtfolge.anzeigen(cboPacht.boundText());
    };

    // The classes: one option group each; a button's focus marks the field piece as touched.
    for (const Klassendefinition& d : klassendefinitionen()) {
        Klasse k;
        k.spalte = QString::fromUtf8(d.spalte);
        auto beschriftung = std::make_unique<Panel>(this, QStringLiteral("pan") + k.spalte);
        beschriftung->setCaption(QString::fromUtf8(d.beschriftung));
        k.beschriftung = beschriftung.get();
        m_eigene.push_back(std::move(beschriftung));
        for (const auto& [name, text] : d.knoepfe) {
            auto knopf = std::make_unique<OptionButton>(this, QString::fromUtf8(name), -1, k.spalte);
            knopf->setCaption(QString::fromUtf8(text));
            knopf->onGotFocus = [this] { eintritt(); };
            schalterAnmelden(*knopf);
            k.knoepfe.push_back(knopf.get());
            m_eigene.push_back(std::move(knopf));
        }
        m_klassen.push_back(std::move(k));
    }

    detailfeld(txtAnmerkung)->enterNach = nullptr;
    listenEnterZiele({&txtNummer, &cboPacht, &zahl(QStringLiteral("txtWirtschaftsdünger")), &txtAnmerkung});

    using namespace layout;
    auto zeilen = [this](std::initializer_list<const char*> namen, int breite) {
        std::vector<LayoutNode> z;
        for (const char* n : namen)
            z.push_back(zeile(QString::fromUtf8(n), breite));
        return z;
    };
    auto kaestchen = [this](std::initializer_list<const char*> namen) {
        std::vector<LayoutNode> z;
        for (const char* n : namen)
            z.push_back(item(schalter(QString::fromUtf8(n))));
        return z;
    };
    LayoutNode allgemein = group(panAllgemein, {});
    allgemein.children = {field(panNummer, txtNummer, 8), field(panBezeichnung, txtBezeichnung, 24)};
    for (LayoutNode& n : zeilen({"txtArbeitsfaktor", "txtFeldHofEntfernung", "txtHoehenlage"}, 10))
        allgemein.children.push_back(std::move(n));
    allgemein.children.push_back(group(panAktiv, {item(chkAktiv)}));

    LayoutNode standort = column({field(panPacht, cboPacht, 36), klassenLayout(),
                                  item(schalter(QStringLiteral("chkMineraldünger"))),
                                  zeile(QStringLiteral("txtNiederschlaege"), 10),
                                  zeile(QStringLiteral("txtNVerluste"), 10), stretch()});

    LayoutNode duenger = group(panDuengerarten, {});
    duenger.children = kaestchen({"chk21", "chk22", "chk23", "chk24"});
    LayoutNode schutz = group(panPflanzenschutz, {});
    schutz.children = kaestchen({"chk11", "chk12", "chk13", "chk14", "chk15", "chk16", "chk17"});
    LayoutNode stickstoff = group(panStickstoff, {});
    stickstoff.children = zeilen({"txtWirtschaftsdünger", "txtMineraldünger", "txtGesamt"}, 8);
    LayoutNode codes = row({zeile(QStringLiteral("txtCode1"), 5), item(textfeld(QStringLiteral("txtCode2")), 0, 5),
                            item(textfeld(QStringLiteral("txtCode3")), 0, 5), stretch()});
    LayoutNode beschraenkungen =
        column({row({column({std::move(duenger), std::move(stickstoff), stretch()}), std::move(schutz)}),
                std::move(codes), stretch()});

    setLayout(rahmenLayout({column({std::move(allgemein), stretch()}), std::move(standort),
                            std::move(beschraenkungen), seitenLayout(3)}));
}

frmFeldstuecke::~frmFeldstuecke() = default;

LayoutNode frmFeldstuecke::klassenLayout()
{
    using namespace layout;
    std::vector<LayoutNode> zeilen;
    for (const Klasse& k : m_klassen) {
        std::vector<LayoutNode> z;
        // A caption longer than the column stands on its own line above its buttons.
        if (k.beschriftung->caption().size() > 20) {
            zeilen.push_back(row({cell(*k.beschriftung, 4)}));
            z.push_back(gap());
        } else {
            z.push_back(cell(*k.beschriftung));
        }
        for (OptionButton* b : k.knoepfe)
            z.push_back(cell(*b));
        zeilen.push_back(row(std::move(z)));
    }
    return table(std::move(zeilen));
}

OptionButton& frmFeldstuecke::option(const QString& name) const
{
    for (const Klasse& k : m_klassen)
        for (OptionButton* b : k.knoepfe)
            if (b->name() == name)
                return *b;
    raise(err::DbItemNotFound, name);
}

void frmFeldstuecke::nachDemBinden() { datPacht.setDatabaseName(datTemp.DatabaseName()); }

void frmFeldstuecke::datenLaden(Recordset& rs)
{
    // A field piece without a rotation, or with one that is gone, shows the combo empty rather than the rotation
    // of the field piece shown before.
    const Variant fruchtfolge = rs.Fields(QStringLiteral("Fruchtfolge")).Value();
    m_fruchtfolge.angebotLaden(leer(fruchtfolge) ? QString() : CStr(fruchtfolge));
    if (leer(fruchtfolge) || !m_fruchtfolge.anzeigen(fruchtfolge))
        m_fruchtfolge.leeren();
    // A value that is no code of its group leaves the group without a choice.
    for (const Klasse& k : m_klassen) {
        for (OptionButton* b : k.knoepfe)
            b->setValue(false);
        const Variant code = rs.Fields(k.spalte).Value();
        if (leer(code) || !IsNumeric(code))
            continue;
        const int c = CInt(code);
        if (c >= 1 && c <= int(k.knoepfe.size()))
            k.knoepfe[size_t(c - 1)]->setValue(true);
    }
}

void frmFeldstuecke::datenSchreiben(Recordset& rs)
{
    const QString tag = cboPacht.tag();
    rs.Fields(QStringLiteral("Fruchtfolge")).setValue(tag.isEmpty() ? Variant::null() : Variant(CLng(Variant(tag))));
    // A group without a choice keeps what the row holds.
    for (const Klasse& k : m_klassen)
        for (size_t i = 0; i < k.knoepfe.size(); ++i)
            if (k.knoepfe[i]->value()) {
                rs.Fields(k.spalte).setValue(int(i + 1));
                break;
            }
}

void frmFeldstuecke::felderLeeren()
{
    m_fruchtfolge.angebotNeu();
    const QString erste = m_fruchtfolge.ersterSchluessel();
    if (erste.isEmpty() || !m_fruchtfolge.anzeigen(Variant(erste)))
        m_fruchtfolge.leeren();
    zahl(QStringLiteral("txtArbeitsfaktor")).setValue(100);
    for (const Klasse& k : m_klassen)
        k.knoepfe.front()->setValue(true);
    betriebsvorgabenLaden();
}

// A new field piece starts with the farm's default restrictions, nitrogen amounts and codes.
void frmFeldstuecke::betriebsvorgabenLaden()
{
    datTemp.setRecordSource(QStringLiteral("Select * from Allgemein"));
    datTemp.Refresh();
    Recordset& rs = datTemp.recordset();
    if (rs.RecordCount() > 0) {
        rs.MoveFirst();
        // The farm's settings name their columns as the field piece does.
        for (const Felddefinition& d : einstellungen().felder) {
            if (d.seite != SEITE_BESCHRAENKUNGEN)
                continue;
            const QString name = QString::fromUtf8(d.name);
            const Variant wert = rs.Fields(QString::fromUtf8(d.feld)).Value();
            if (d.art == Feldart::Schalter)
                zeigeFlag(schalter(name), wert);
            else if (d.art == Feldart::Zahl)
                zahl(name).setValue(wert);
            else
                textfeld(name).setText(Trim(textOderLeer(wert)));
        }
    }
    datTemp.release();
}

} // namespace fq
