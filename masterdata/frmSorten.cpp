/*
 * Builds the varieties window: a field table and a settings object configure the frame, and the
 * constructor adds one lookup each for the unit, the crops and the seed grades, plus two BALIS
 * pairs, for main crop and catch crop. Control names tie these parts together, so a name composed
 * in the field table must match the one composed in the constructor or the layout. The lookups
 * have to exist before the general page is laid out, because that page places them. On saving, the
 * first crop's name is copied into the variety's record, where the list column reads it.
 */
#include "masterdata/frmSorten.h"

#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"

#include <deque>
#include <string>

// The window's name stands in its settings, not in its constructor.
// text form: frmsorten

namespace fq {

namespace {

// Pages count from 0 in the order of e.seiten, so 1 is the second page, the one titled Anmerkung.
constexpr int SEITE_BALIS = 1;
// An OleColor holds its bytes as blue, green, red from high to low: blue C0, green FF and red FF
// give a light yellow.
constexpr OleColor HELLGELB = 0x00C0FFFFu;

// The variety's detail fields in the order of the whole-record check: unit, crops, seed grades, then the rates
// and prices slot by slot; Enter runs from a seed grade to its rate and price, then on to the next grade.
const std::vector<Felddefinition>& felder()
{
    // The lambda runs once, on the first call; later calls get the same vector. The composed names
    // are therefore added to the deque only once, however many windows are opened.
    static const std::vector<Felddefinition> alle = [] {
        constexpr auto E = Feldart::Eigene;
        constexpr auto EP = Pruefart::Eigene;
        constexpr auto K = Pruefart::Keine;
        constexpr double BETRAG = 999999.99;
        static std::deque<std::string> namen;   // composed names; a deque keeps them in place as it grows
        // Hands out a pointer into the stored string. A short text can lie inside the string
        // object itself, so a container that moves its elements while growing would leave earlier
        // pointers dangling.
        auto n = [](std::string s) { namen.push_back(std::move(s)); return namen.back().c_str(); };
        auto nr = [](const char* basis, int i) { return std::string(basis) + std::to_string(i); };
        std::vector<Felddefinition> f{{"cboSortenEinheit", "", E, 0, EP, 0, 0, "", "cboSortenKulturzuordnung1"}};
        // Each crop leads to the next, and the last one to the first seed grade. The final text of
        // the entry is the name without its number, shared by all crop slots.
        for (int i = 1; i <= frmSorten::KULTUREN; ++i)
            f.push_back({n(nr("cboSortenKulturzuordnung", i)), "", E, 0, EP, 0, 0, "",
                         i < frmSorten::KULTUREN ? n(nr("cboSortenKulturzuordnung", i + 1)) : "cboSortenSaatstufe1",
                         "", "cboSortenKulturzuordnung"});
        for (int i = 1; i <= frmSorten::SAATSTUFEN; ++i)
            f.push_back({n(nr("cboSortenSaatstufe", i)), "", E, 0, EP, 0, 0, "", n(nr("txtSortenAufwandmenge", i)), "",
                         "cboSortenSaatstufe"});
        // All rates are entered before the first price, although Enter alternates between them.
        // For slot 2 it runs cboSortenSaatstufe2, txtSortenAufwandmenge2, txtSortenSaatgutpreis2,
        // then cboSortenSaatstufe3 if there is a third slot, otherwise txtSortenAufwandmengeMin.
        for (int i = 1; i <= frmSorten::SAATSTUFEN; ++i)
            f.push_back({n(nr("txtSortenAufwandmenge", i)), n(nr("Aufwandmenge", i)), Feldart::Zahl, 0,
                         Pruefart::Bereich, 0, BETRAG, "####,##0.00", n(nr("txtSortenSaatgutpreis", i)), "",
                         "txtSortenAufwandmenge"});
        // The first price column is spelled in lower case.
        for (int i = 1; i <= frmSorten::SAATSTUFEN; ++i)
            f.push_back({n(nr("txtSortenSaatgutpreis", i)), i == 1 ? "preis1" : n(nr("Preis", i)), Feldart::Zahl, 0,
                         Pruefart::Bereich, 0, BETRAG, "####,##0.00",
                         i < frmSorten::SAATSTUFEN ? n(nr("cboSortenSaatstufe", i + 1)) : "txtSortenAufwandmengeMin", "",
                         "txtSortenSaatgutpreis"});
        f.push_back({"txtSortenAufwandmengeMin", "MengeMin", Feldart::Zahl, 0, Pruefart::Bereich, 0, BETRAG,
                     "####,##0.00", "txtSortenAufwandmengeMax",
                     " niedrigste plausible Aufwandmenge in Einheiten / ha:"});
        // The empty successor ends the Enter chain of the first page; the BALIS fields on the
        // second page form a chain of their own.
        f.push_back({"txtSortenAufwandmengeMax", "MengeMax", Feldart::Zahl, 0, Pruefart::Bereich, 0, BETRAG,
                     "####,##0.00", "", " höchste plausible Aufwandmenge in Einheiten / ha:"});
        // The four BALIS fields name no column here. The two assignments get their columns in the
        // constructor.
        f.push_back({"txtSortenBalisCodeHF", "", E, SEITE_BALIS, K, 0, 0, "", "cboSortenBalisZuordnungHF"});
        f.push_back({"cboSortenBalisZuordnungHF", "", E, SEITE_BALIS, K, 0, 0, "", "txtSortenBalisCodeZF"});
        f.push_back({"txtSortenBalisCodeZF", "", E, SEITE_BALIS, K, 0, 0, "", "cboSortenBalisZuordnungZF"});
        f.push_back({"cboSortenBalisZuordnungZF", "", E, SEITE_BALIS});
        return f;
    }();
    return alle;
}

StammdatenEinstellungen fensterEinstellungen()
{
    StammdatenEinstellungen e;
    e.formular = QStringLiteral("frmsorten");
    e.wort = QStringLiteral("Sorten");
    e.tabelle = QStringLiteral("Sorten");
    e.entwurfstitel = QStringLiteral("Sorten");
    e.aktivitaet = {QStringLiteral("aktive Sorten"), QStringLiteral("inaktive Sorten"), QStringLiteral("alle Sorten")};
    // A list narrower than its columns leaves the pages room beside the hub at 1366 pixels.
    e.listenbreite = 28;
    // Number is added to the other sort orders to settle ties, so varieties with the same name or
    // crop keep a fixed order. The crop column shows the text stored in the variety's own record,
    // which datenSchreiben fills.
    e.spalten = {
        {QStringLiteral("Aktiv"), QStringLiteral("Aktiv"), QString(), QStringLiteral("Aktiv,Nummer"), QString(), 600},
        {QStringLiteral("Nr."), QStringLiteral("Nummer"), QStringLiteral("nummer"), QStringLiteral("Nummer"), QString(), 600},
        {QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"), QStringLiteral("bezeichnung"),
         QStringLiteral("Bezeichnung,Nummer"), QString(), 2100},
        {QStringLiteral("Kultur 1"), QStringLiteral("kulturbezeichnung1"), QStringLiteral("kulturbezeichnung1"),
         QStringLiteral("Kulturbezeichnung1,Nummer"), QString(), 1900},
    };
    e.hoechsteNummer = 9999;
    e.namen.nummer = QStringLiteral("txtsortennummer");
    e.namen.bezeichnung = QStringLiteral("txtsortenbezeichnung");
    e.namen.aktiv = QStringLiteral("chkSortenAktiv");
    e.namen.anmerkung = QStringLiteral("txtSortenAnmerkung");
    e.namen.aktivieren = QStringLiteral("cmdsortenaktivieren");
    e.namen.deaktivieren = QStringLiteral("cmdsortendeaktivieren");
    e.namen.bezeichnungMeldung = QStringLiteral("txtSortenbezeichnung");
    e.namen.bezeichnungEnterNach = QStringLiteral("cboSortenEinheit");
    e.namen.anzeige = QStringLiteral("anzeigesorten");
    e.namen.laden = QStringLiteral("ladensorten");
    e.namen.speichern = QStringLiteral("SpeichernSorten");
    e.namen.loeschen = QString::fromUtf8("löschensorten");
    e.seiten = {QStringLiteral("Allgemeine Daten"), QStringLiteral("Anmerkung")};
    // Cropping records, measures, their seed lines, seed plans and seed bookings keep the variety's key.
    e.verweise = {
        {QStringLiteral("Anbau"), QStringLiteral("Sorte")},
        {QString::fromUtf8("Maßnahmen"), QStringLiteral("Sorte")},
        {QString::fromUtf8("Maßnahmensaatgut"), QStringLiteral("Saatgut")},
        {QStringLiteral("Saatplandetails"), QStringLiteral("Saatgut")},
        {QStringLiteral("Lagerbuchungen"), QStringLiteral("Artikel"), false, QStringLiteral("Art = 0")},
    };
    // The definitions are taken over from the shared table; the names they point to stay in the
    // static deque, which outlives the windows' settings.
    e.felder = felder();
    return e;
}

} // namespace

// C++ builds members in the order of their declaration, not of this list, so the controls must be
// declared ahead of the two assignments that are built on them.
frmSorten::frmSorten(Application& app)
    : Stammdatenfenster(app, fensterEinstellungen()),
      panSortenBalisCodeHF(this, QStringLiteral("panSortenBalisCodeHF")),
      txtSortenBalisCodeHF(this, QStringLiteral("txtSortenBalisCodeHF")),
      panSortenBalisZuordnungHF(this, QStringLiteral("panSortenBalisZuordnungHF")),
      cboSortenBalisZuordnungHF(this, QStringLiteral("cboSortenBalisZuordnungHF")),
      panSortenBalisCodeZF(this, QStringLiteral("panSortenBalisCodeZF")),
      txtSortenBalisCodeZF(this, QStringLiteral("txtSortenBalisCodeZF")),
      panSortenBalisZuordnungZF(this, QStringLiteral("panSortenBalisZuordnungZF")),
      cboSortenBalisZuordnungZF(this, QStringLiteral("cboSortenBalisZuordnungZF")),
      m_hauptfrucht(txtSortenBalisCodeHF, cboSortenBalisZuordnungHF, QStringLiteral("303")),
      m_zwischenfrucht(txtSortenBalisCodeZF, cboSortenBalisZuordnungZF, QStringLiteral("003"))
{
    setHeight(8400);
    // The lookups: unit, crops (four digits wide), seed grades; each with its own data source.
    struct Lookup {
        QString name;
        QString feld;
        QString tabelle;
        int breite;
        QString beschriftung;
    };
    // The order fixes the places in m_combos: the unit at 0, crop i at i, seed grade i at KULTUREN
    // + i. A new lookup put in between would shift those behind it.
    std::vector<Lookup> lookups{{QStringLiteral("SortenEinheit"), QStringLiteral("einheit"), QStringLiteral("Einheiten"),
                                 3, QStringLiteral(" Einheit:")}};
    for (int i = 1; i <= KULTUREN; ++i)
        lookups.push_back({QStringLiteral("SortenKulturzuordnung%1").arg(i), QStringLiteral("Kultur%1").arg(i),
                           QStringLiteral("Kulturen"), 4, QStringLiteral(" Kultur %1:").arg(i)});
    for (int i = 1; i <= SAATSTUFEN; ++i)
        lookups.push_back({QStringLiteral("SortenSaatstufe%1").arg(i), QStringLiteral("saatstufe%1").arg(i),
                           QStringLiteral("Saatstufen"), 3, QString()});
    // One entry yields controls of matching names: SortenKulturzuordnung2 gives
    // datSortenKulturzuordnung2, cboSortenKulturzuordnung2 and panSortenKulturzuordnung2, tied to
    // column Kultur2 and table Kulturen. The objects are held by pointer, so references to them
    // stay valid while the vectors grow.
    for (const Lookup& l : lookups) {
        m_daten.push_back(std::make_unique<FormDataSource>(this, QStringLiteral("dat") + l.name));
        m_combos.push_back(std::make_unique<LookupCombo>(this, QStringLiteral("cbo") + l.name));
        // The seed grades have no caption and get no panel, since they stand under a common column
        // head. m_beschriftungen is therefore shorter than m_combos.
        if (!l.beschriftung.isEmpty()) {
            m_beschriftungen.push_back(std::make_unique<Panel>(this, QStringLiteral("pan") + l.name));
            m_beschriftungen.back()->setCaption(l.beschriftung);
        }
        verweisAnschliessen(*m_combos.back(), *m_daten.back(), StammVerweis(l.tabelle, l.breite), l.feld);
    }

    // Both pairs belong to the same variety record, so each needs its own code and text column;
    // with shared ones the two assignments would collide.
    m_hauptfrucht.codefeld = QStringLiteral("Balisnummer");
    m_hauptfrucht.textfeld = QStringLiteral("balistext");
    m_zwischenfrucht.codefeld = QStringLiteral("Balisnummerzw");
    m_zwischenfrucht.textfeld = QStringLiteral("Balistextzw");
    // A new variety has no BALIS code yet: both code fields start empty, not at "0000".
    m_hauptfrucht.neuerCode = Variant::null();
    m_zwischenfrucht.neuerCode = Variant::null();
    balisAnschliessen(m_hauptfrucht);
    balisAnschliessen(m_zwischenfrucht);
    panSortenBalisCodeHF.setCaption(QStringLiteral(" Balis-Code Hauptfrucht:"));
    panSortenBalisZuordnungHF.setCaption(QStringLiteral(" Balis-Zuordnung Hauptfrucht:"));
    panSortenBalisCodeZF.setCaption(QStringLiteral(" Balis-Code Zwischenfrucht:"));
    panSortenBalisZuordnungZF.setCaption(QStringLiteral(" Balis-Zuordnung Zwischenfrucht:"));
    // The light yellow of the fields every variety needs.
    txtNummer.setBackColor(HELLGELB);
    txtBezeichnung.setBackColor(HELLGELB);

    using namespace layout;
    // The page nodes follow the order of e.seiten. The BALIS controls must stay on the second
    // node, because their field definitions give SEITE_BALIS as their page.
    setLayout(rahmenLayout({
        seiteAllgemein(),
        column({field(panSortenBalisCodeHF, txtSortenBalisCodeHF, 6),
                field(panSortenBalisZuordnungHF, cboSortenBalisZuordnungHF, 30),
                field(panSortenBalisCodeZF, txtSortenBalisCodeZF, 6),
                field(panSortenBalisZuordnungZF, cboSortenBalisZuordnungZF, 30),
                group(panAnmerkung, {item(txtAnmerkung, 1)}, 1)}),
    }));
}

frmSorten::~frmSorten() = default;

// Composes the first page from controls that already exist and creates only the three column heads
// itself. It can run only after the constructor's lookup loop, since it asks the combos for their
// names and places them.
LayoutNode frmSorten::seiteAllgemein()
{
    using namespace layout;
    // The label is owned by m_eigene and only a reference goes into the layout. A label owned
    // locally would be destroyed when the lambda returns.
    auto label = [this](const QString& name, const QString& text) -> Control& {
        auto l = std::make_unique<Label>(this, name);
        l->setCaption(text);
        m_eigene.push_back(std::move(l));
        return *m_eigene.back();
    };
    std::vector<LayoutNode> links{field(panNummer, txtNummer, 6), field(panBezeichnung, txtBezeichnung, 20),
                                  zeile(cboSortenEinheit().name(), 20), group(panAktiv, {item(chkAktiv)})};
    std::vector<LayoutNode> kulturen;
    for (int i = 1; i <= KULTUREN; ++i)
        kulturen.push_back(zeile(cboSortenKulturzuordnung(i).name(), 22));
    // The seed grades with their rate and price, one slot a row. The heads over the rates and prices take the
    // width their text needs in the desktop's font, so that the page is never squeezed below it.
    constexpr int STUFE = 22, ZAHL = 17;
    std::vector<LayoutNode> zeilen{row({cell(label(QStringLiteral("lblSaatstufe"), QStringLiteral("Saatstufe")), 1, STUFE),
                                        cell(label(QStringLiteral("lblAufwandmenge"),
                                                   QStringLiteral("Aufwandmenge in Einheit / ha"))),
                                        cell(label(QStringLiteral("lblSaatgutpreis"),
                                                   QStringLiteral("Saatgutpreis  pro Einheit")))})};
    // Row i joins grade i, rate i and price i. The grade cell has the same width as its head,
    // STUFE, so that the column lines up.
    for (int i = 1; i <= SAATSTUFEN; ++i)
        zeilen.push_back(row({cell(cboSortenSaatstufe(i), 1, STUFE),
                              cell(zahl(QStringLiteral("txtSortenAufwandmenge%1").arg(i)), 1, ZAHL),
                              cell(zahl(QStringLiteral("txtSortenSaatgutpreis%1").arg(i)), 1, ZAHL)}));
    return group(panAllgemein, {
        row({column(std::move(links)), column(std::move(kulturen))}),
        table(std::move(zeilen)),
        zeile(QStringLiteral("txtSortenAufwandmengeMin"), 12),
        zeile(QStringLiteral("txtSortenAufwandmengeMax"), 12),
        stretch(),
    });
}

// Adds the one value that no field definition covers, the copied crop name. The copy is made only
// on saving, so renaming a crop does not by itself change the varieties already stored.
void frmSorten::datenSchreiben(Recordset& rs)
{
    // The list filters and orders by the first crop's name as it stands when the variety is saved.
    const QString kultur = cboSortenKulturzuordnung(1).tag();
    // An empty tag means that no first crop is chosen. Leaving here keeps the empty text away from
    // CLng and skips the query.
    if (kultur.isEmpty())
        return;
    datTemp.setDatabaseName(datenbankPfad());
    // The tag holds the crop's key as text; a tag of "12" is turned into the number 12 and passed
    // as the parameter for Lnummer.
    datTemp.setRecordSource(QStringLiteral("Select bezeichnung from Kulturen where Lnummer = ?"),
                            {Variant(CLng(Variant(kultur)))});
    datTemp.Refresh();
    // A key without a row in Kulturen returns no record, and Kulturbezeichnung1 is then left as it
    // is.
    if (datTemp.recordset().RecordCount() > 0)
        rs.Fields(QStringLiteral("Kulturbezeichnung1")).setValue(Trim(textOderLeer(datTemp.recordset().valueAt(0, 0))));
    // Stands outside the condition, so the temporary source is released whether or not the crop
    // was found.
    datTemp.release();
}

} // namespace fq
