/*
 * Carries the fertilising figures of a crop record between the controls, the record and the crop's
 * own data. Number fields are registered with the frame under the number 2 and a column name, so
 * single frame calls empty, load or store them together; the date, texts, check boxes and combos
 * are handled here one by one. aufbauen fills the control vectors and has to run before the
 * methods that index them. The row of entitled amounts is derived: laden and empfehlungUebernehmen
 * fill the need row first and compute it last, and schreiben does not store it.
 */
#include "cropplan/AnbauDuengung.h"

#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"

// The page's controls belong to the crop editor's window, whose translation finds them.
// text form: AnbauplanDetails

namespace fq {

using namespace anbau;

namespace {

// The column suffixes of the pre-crop, need and recommendation columns, and the columns of the balance carried
// forward.
constexpr const char* ENDUNGEN[] = {"N", "P", "K", "C", "M", "S", "B", "Cu", "Zn", "Mn", "Fe"};
// Whole column names, not suffixes. Index i means the same nutrient as in ENDUNGEN, so both lists
// keep one order: place 2 is K there and k2 here.
constexpr const char* BILANZ[] = {"N2", "P2", "k2", "C2", "M2", "S2", "B2", "Cu2", "Zn2", "Mn2", "Fe2"};

// The catch-crop components stand at the place of their stored number, from "keine" on.
constexpr int KOMPONENTEN = 11;

} // namespace

AnbauDuengung::AnbauDuengung(Anbaurahmen& r)
    : Anbauseite(r)
    , txtlieferdatum(&r.formular(), QStringLiteral("txtlieferdatum"))
    , txtNReduktion(&r.formular(), QStringLiteral("txtNReduktion"))
    , fraVorfruchtwirkung(&r.formular(), QStringLiteral("fraVorfruchtwirkung"))
    , chkHauptfrucht(&r.formular(), QStringLiteral("chkHauptfrucht"))
    , txtkgVorfrucht1(&r.formular(), QStringLiteral("txtkgVorfrucht1"))
    , txtBemerkung1(&r.formular(), QStringLiteral("txtBemerkung1"))
    , chkZwischenfrucht(&r.formular(), QStringLiteral("chkZwischenfrucht"))
    , txtkgVorfrucht2(&r.formular(), QStringLiteral("txtkgVorfrucht2"))
    , txtBemerkung2(&r.formular(), QStringLiteral("txtBemerkung2"))
    , chkDuengeplanung(&r.formular(), QStringLiteral("chkDuengeplanung"))
    , txtN5(&r.formular(), QStringLiteral("txtN5"))
    , panHauptkomponente(&r.formular(), QStringLiteral("panHauptkomponente"))
    , panKomp1(&r.formular(), QStringLiteral("panKomp1"))
    , panKomp2(&r.formular(), QStringLiteral("panKomp2"))
{
}

AnbauDuengung::~AnbauDuengung() = default;

// To be called once: it appends to the vectors and does not replace them, so a second call would
// add a second set of controls.
void AnbauDuengung::aufbauen()
{
    // The date has no check of its own on leaving; a text that is no date is refused through
    // onInvalidDate instead.
    rahmen.feldAnschliessen(txtlieferdatum, rahmen.ohnePruefung(txtlieferdatum));
    txtlieferdatum.onInvalidDate = [this] { rahmen.ablehnen(txtlieferdatum, 2); };
    // Makes one row of a control array: each field gets the row's name and its index, the column
    // that spalte(i) returns, the range and the format, then its range check. For i = 1 in the
    // pre-crop row that is txtVorfruchtwerte with index 1 on column VorfruchtwirkungP, from 0 to
    // 999.99.
    auto reihe = [&](std::vector<std::unique_ptr<NumberBox>>& felder, const char* name, int anzahl, auto spalte,
                     double min, double max, const char* format) {
        for (int i = 0; i < anzahl; ++i) {
            felder.push_back(std::make_unique<NumberBox>(&rahmen.formular(), s(name), i));
            NumberBox& f = *felder.back();
            rahmen.zahlfeld(f, spalte(i), min, max, s(format), s(format), 2);
            rahmen.feldAnschliessen(f, rahmen.bereich(f, 2));
        }
    };
    // The balance carried forward may be negative, down to -99, and is shown in whole numbers; the
    // rows below start at 0 and show two decimals.
    reihe(txtNaehrstoffbilanz, "txtNaehrstoffbilanz", 11, [](int i) { return s(BILANZ[i]); }, -99, 999, "##0");
    reihe(txtVorfruchtwerte, "txtVorfruchtwerte", 11, [](int i) { return QStringLiteral("Vorfruchtwirkung") + s(ENDUNGEN[i]); },
          0, 999.99, "##0.00");
    // The record keeps the need in its Gesamtentzug columns, while empfehlungUebernehmen fills the
    // same fields from the crop's Düngeempfehlung columns. The column given here serves loading
    // and storing only.
    reihe(txtBedarf, "txtBedarf", 11, [](int i) { return QStringLiteral("Gesamtentzug") + s(ENDUNGEN[i]); }, 0, 999.99,
          "##0.00");
    // A result row without column or check: it is not among the fields registered under 2, so
    // leeren has to empty it by itself.
    for (int i = 0; i < 11; ++i) {
        txtBerechtigt.push_back(std::make_unique<NumberBox>(&rahmen.formular(), QStringLiteral("txtBerechtigt"), i));
        Anbaurahmen::anzeigefeld(*txtBerechtigt.back(), QStringLiteral("##0.00"));
    }
    rahmen.zahlfeld(txtNReduktion, s("DüngeempfehlungEGN"), 0, 999.99, QStringLiteral("##0.00"), QStringLiteral("##0.00"), 2);
    rahmen.feldAnschliessen(txtNReduktion, rahmen.bereich(txtNReduktion, 2));
    fraVorfruchtwirkung.setCaption(QStringLiteral("individuelle Vorfruchtwirkung"));
    chkHauptfrucht.setCaption(QStringLiteral("Hauptfrucht"));
    rahmen.feldAnschliessen(chkHauptfrucht);
    rahmen.zahlfeld(txtkgVorfrucht1, QStringLiteral("VVW1kg"), 0, 999.99, QStringLiteral("##0.00"), QStringLiteral("##0.00"), 2);
    rahmen.feldAnschliessen(txtkgVorfrucht1, rahmen.bereich(txtkgVorfrucht1, 2));
    txtBemerkung1.setMaxLength(20);
    rahmen.feldAnschliessen(txtBemerkung1, rahmen.ohnePruefung(txtBemerkung1));
    chkZwischenfrucht.setCaption(QStringLiteral("Zwischenfrucht"));
    rahmen.feldAnschliessen(chkZwischenfrucht);
    rahmen.zahlfeld(txtkgVorfrucht2, QStringLiteral("VVW2kg"), 0, 999.99, QStringLiteral("##0.00"), QStringLiteral("##0.00"), 2);
    rahmen.feldAnschliessen(txtkgVorfrucht2, rahmen.bereich(txtkgVorfrucht2, 2));
    txtBemerkung2.setMaxLength(20);
    rahmen.feldAnschliessen(txtBemerkung2, rahmen.ohnePruefung(txtBemerkung2));
    // Takes the first three suffixes only: EntzugGrünlandN, EntzugGrünlandP and EntzugGrünlandK.
    reihe(txtNaehrstoffentzug, "txtNaehrstoffentzug", 3, [](int i) { return s("EntzugGrünland") + s(ENDUNGEN[i]); },
          0, 999.99, "##0.00");
    chkDuengeplanung.setCaption(QStringLiteral("in die Düngeplanung miteinbeziehen"));
    rahmen.feldAnschliessen(chkDuengeplanung);
    rahmen.zahlfeld(txtN5, s("FixierungGrünlandN"), 0, 999.99, QStringLiteral("##0.00"), QStringLiteral("##0.00"), 2);
    rahmen.feldAnschliessen(txtN5, rahmen.bereich(txtN5, 2));
    // A heading without a leading blank, which the translation of a caption would put in front.
    panHauptkomponente.setCaption(rahmen.text(QStringLiteral("panHauptkomponente")));
    panKomp1.setCaption(QStringLiteral("  1. Komp"));
    panKomp2.setCaption(QStringLiteral("  2. Komp"));
    for (int i = 0; i < 2; ++i) {
        cboKomp.push_back(std::make_unique<ComboBox>(&rahmen.formular(), QStringLiteral("cboKomp"), i));
        cboKomp.back()->setStyle(2);
        cboKomp.back()->setTag(QStringLiteral("0"));   // a plain combo: the translation looks for no columns
        // schreiben stores the list position, so the texts have to go in by rising k, without gaps
        // or sorting; moving one would change what the stored numbers mean.
        for (int k = 0; k < KOMPONENTEN; ++k)
            cboKomp.back()->AddItem(rahmen.text(QStringLiteral("cboKomp"), QString::number(k)));
        rahmen.feldAnschliessen(*cboKomp.back());
    }

    rahmen.weiter(txtlieferdatum, *txtNaehrstoffbilanz[0]);
    std::vector<NumberBox*> kette;
    // The three rows become one chain of 33 fields, so the last field of a row leads to the first
    // of the next: txtNaehrstoffbilanz[10] to txtVorfruchtwerte[0]. The entitled row is left out,
    // as it takes no input.
    for (auto* r : {&txtNaehrstoffbilanz, &txtVorfruchtwerte, &txtBedarf})
        for (auto& f : *r)
            kette.push_back(f.get());
    for (size_t i = 0; i + 1 < kette.size(); ++i)
        rahmen.weiter(*kette[i], *kette[i + 1]);
    rahmen.weiter(*txtBedarf[10], txtNReduktion);
    rahmen.weiter(txtNReduktion, chkHauptfrucht);
    rahmen.weiter(chkHauptfrucht, txtkgVorfrucht1);
    rahmen.weiter(txtkgVorfrucht1, txtBemerkung1);
    rahmen.weiter(txtBemerkung1, chkZwischenfrucht);
    rahmen.weiter(chkZwischenfrucht, txtkgVorfrucht2);
    rahmen.weiter(txtkgVorfrucht2, txtBemerkung2);
    rahmen.weiter(txtBemerkung2, *txtNaehrstoffentzug[0]);
    rahmen.weiter(*txtNaehrstoffentzug[0], *txtNaehrstoffentzug[1]);
    rahmen.weiter(*txtNaehrstoffentzug[1], *txtNaehrstoffentzug[2]);
    // The next control is given as a function, not fixed now, because fruchtartAnzeigen switches
    // the planning flag and the component boxes on and off later. For a main crop the way on is
    // txtN5, cboKomp[0], cboKomp[1], OK; for another crop it is chkDuengeplanung, txtN5, OK.
    rahmen.weiter(*txtNaehrstoffentzug[2], [this]() -> Control* {
        return chkDuengeplanung.enabled() ? static_cast<Control*>(&chkDuengeplanung) : &txtN5;
    });
    rahmen.weiter(chkDuengeplanung, txtN5);
    rahmen.weiter(txtN5, [this]() -> Control* {
        return cboKomp[0]->enabled() ? static_cast<Control*>(cboKomp[0].get()) : &rahmen.cmdOK;
    });
    rahmen.weiter(*cboKomp[0], *cboKomp[1]);
    rahmen.weiter(*cboKomp[1], rahmen.cmdOK);
}

LayoutNode AnbauDuengung::anordnen()
{
    using namespace layout;
    auto titel = [this](const QString& name, const QString& text) -> Label& { return rahmen.titel(name, text); };
    // Puts the cells of vorn first, then one label per nutrient, named by row and index, such as
    // lblBilanz0. vorn is taken by value because it is extended and then moved away.
    auto ueberschriften = [&](const QString& name, int anzahl, std::vector<LayoutNode> vorn) {
        for (int i = 0; i < anzahl; ++i)
            vorn.push_back(cell(titel(QStringLiteral("lbl%1%2").arg(name).arg(i), s(NAEHRSTOFFE[i]))));
        return row(std::move(vorn));
    };
    std::vector<LayoutNode> berechtigt{cell(titel(QStringLiteral("lblBerechtigt"), QStringLiteral("  berechtigt")))};
    for (auto& f : txtBerechtigt)
        berechtigt.push_back(cell(*f, 1, 7));
    return column({
        item(titel(QStringLiteral("lblBilanz"), QStringLiteral("Nährstoffbilanzvortrag"))),
        table({
            ueberschriften(QStringLiteral("Bilanz"), 11, {cell(titel(QStringLiteral("lblDatum2"), QStringLiteral(" Datum")))}),
            Anbaurahmen::zellen(txtNaehrstoffbilanz, {cell(txtlieferdatum, 1, 11)}),
            row({cell(titel(QStringLiteral("lblVorfrucht"), QStringLiteral("Vorfruchtwerte der Kultur in kg Reinnährstoffe pro ha")), 12)}),
            Anbaurahmen::zellen(txtVorfruchtwerte, {gap()}),
            row({cell(titel(QStringLiteral("lblEmpfehlung"),
                            QStringLiteral("Empfehlungsgrundlagen in kg Reinnährstoffe pro ha")), 12),
                 cell(titel(QStringLiteral("lblReduktion"), QStringLiteral("Reduktion N")))}),
            Anbaurahmen::zellen(txtBedarf, {cell(titel(QStringLiteral("lblBedarf"), QStringLiteral("  Bedarf")))}),
            [&] {
                // One label, eleven fields and txtNReduktion make thirteen cells, which puts the
                // reduction in column 13, under the heading that follows the twelve-column title.
                // berechtigt is moved out here and is not to be used afterwards.
                LayoutNode r = row(std::move(berechtigt));
                r.children.push_back(cell(txtNReduktion, 1, 7));
                return r;
            }(),
        }),
        group(fraVorfruchtwirkung,
              {table({
                  row({cell(chkHauptfrucht), cell(titel(QStringLiteral("lblkg1"), QStringLiteral("kg N / ha:"))),
                       cell(txtkgVorfrucht1, 1, 8), cell(titel(QStringLiteral("lblBem1"), QStringLiteral("Bemerkung:"))),
                       cell(txtBemerkung1, 1, 22)}),
                  row({cell(chkZwischenfrucht), cell(titel(QStringLiteral("lblkg2"), QStringLiteral("kg N / ha:"))),
                       cell(txtkgVorfrucht2, 1, 8), cell(titel(QStringLiteral("lblBem2"), QStringLiteral("Bemerkung:"))),
                       cell(txtBemerkung2, 1, 22)}),
              })}),
        row({
            column({item(titel(QStringLiteral("lblEntzug"), QStringLiteral("Nährstoffentzug für Grünland in kg/ha"))),
                    table({ueberschriften(QStringLiteral("Entzug"), 3, {}), Anbaurahmen::zellen(txtNaehrstoffentzug, {})}),
                    item(titel(QStringLiteral("lblFixierung"),
                               QStringLiteral("Nährstofffixierung für   Grünbrache, Grünland und Zwischenfrüchte in kg/ha"))),
                    row({item(txtN5, 0, 8), stretch()})}),
            column({item(chkDuengeplanung), item(panHauptkomponente),
                    // "kleinkörnige Leguminosen", the longest component, shows whole once chosen.
                    table({row({cell(panKomp1), cell(*cboKomp[0], 1, 30)}), row({cell(panKomp2), cell(*cboKomp[1], 1, 30)})})}),
        }),
        stretch(),
    });
}

// The frame empties the number fields registered under 2; the rest is reset here. The combos go to
// -1, nothing chosen, which is not the same as item 0, "keine".
void AnbauDuengung::leeren()
{
    rahmen.zahlfelderLeeren(2);
    for (auto& f : txtBerechtigt)
        f->setValue(Variant::null());
    for (TextBox* t : {&txtBemerkung1, &txtBemerkung2})
        t->setText(QString());
    txtlieferdatum.setStoredText(QString());
    for (CheckBox* c : {&chkHauptfrucht, &chkZwischenfrucht, &chkDuengeplanung})
        c->setValue(0);
    for (auto& k : cboKomp)
        k->setListIndex(-1);
}

// Each part runs inside schritt, and the first one to report false ends the loading, leaving the
// controls after it untouched. The order counts at the end: AnzeigenDuengeEmpfehlung reads
// txtBedarf, which zahlfelderLaden has to fill before.
bool AnbauDuengung::laden(Recordset& rs, const Anbauschritt& schritt)
{
    auto w = [&rs](const char* feld) { return rs.Fields(s(feld)).Value(); };
    if (!schritt([&] { txtlieferdatum.setStoredText(DatumAusAnbau(w("Datum2"))); }))
        return false;
    if (!rahmen.zahlfelderLaden(rs, 2, schritt))
        return false;
    if (!schritt([&] {
            chkHauptfrucht.setValue(angekreuzt(w("vvw1fix")) ? 1 : 0);
            txtBemerkung1.setText(Trim(textOderLeer(w("vvw1bezeichnung"))));
            chkZwischenfrucht.setValue(angekreuzt(w("vvw2fix")) ? 1 : 0);
            txtBemerkung2.setText(Trim(textOderLeer(w("vvw2bezeichnung"))));
            chkDuengeplanung.setValue(angekreuzt(w("Düngerplanung")) ? 1 : 0);
            for (int i = 0; i < 2; ++i) {
                const Variant k = w(i == 0 ? "ZWKomponente1" : "ZWKomponente2");
                // A null, non-numeric or out-of-range component selects nothing. With the items 0
                // to 10, a stored 4 chooses item 4, while 11 fails pos < listCount() and becomes
                // -1.
                const int pos = leer(k) || !IsNumeric(k) ? -1 : CInt(k);
                cboKomp[size_t(i)]->setListIndex(pos >= 0 && pos < cboKomp[size_t(i)]->listCount() ? pos : -1);
            }
        }))
        return false;
    return schritt([&] { AnzeigenDuengeEmpfehlung(); });
}

// Unlike in laden, the results of the steps are not looked at: the second is started whatever the
// first reports. Disabled controls are written too, since disabling them does not change their
// values.
void AnbauDuengung::schreiben(Recordset& rs, const Anbauschritt& schritt)
{
    auto setze = [&rs](const QString& feld, const Variant& v) { rs.Fields(feld).setValue(v); };
    rahmen.zahlfelderSchreiben(rs, 2, schritt);
    schritt([&] {
        setze(QStringLiteral("Datum2"), Variant(DatumInAnbau(txtlieferdatum.storedText())));
        setze(QStringLiteral("vvw1fix"), Variant(chkHauptfrucht.value() != 0 ? 1 : 0));
        setze(QStringLiteral("vvw1bezeichnung"), Variant(txtBemerkung1.text()));
        setze(QStringLiteral("vvw2fix"), Variant(chkZwischenfrucht.value() != 0 ? 1 : 0));
        setze(QStringLiteral("vvw2bezeichnung"), Variant(txtBemerkung2.text()));
        setze(s("Düngerplanung"), Variant(chkDuengeplanung.value() != 0 ? 1 : 0));
        // Without a choice listIndex() is -1 and is stored as such; laden turns it back into no
        // choice, as it does with null.
        setze(QStringLiteral("ZWKomponente1"), Variant(cboKomp[0]->listIndex()));
        setze(QStringLiteral("ZWKomponente2"), Variant(cboKomp[1]->listIndex()));
    });
}

// An empty need field goes to Berechtigt as an empty optional, and an empty result leaves the
// field blank instead of showing 0. The site percentages are fetched once for all eleven
// nutrients.
void AnbauDuengung::AnzeigenDuengeEmpfehlung()
{
    const Empfehlungsprozente prozente = EmpfehlungsProzente(rahmen.standortwahl());
    for (int i = 0; i < 11; ++i) {
        const auto wert = Berechtigt(i, zahl(*txtBedarf[size_t(i)]), prozente);
        txtBerechtigt[size_t(i)]->setValue(wert ? Variant(*wert) : Variant::null());
    }
}

// Overwrites the fields with the crop's values. The date, the balance carried forward, the
// individual pre-crop effect, the planning flag and the components belong to the record and stay
// as they are.
void AnbauDuengung::empfehlungUebernehmen()
{
    for (int i = 0; i < 11; ++i) {
        txtVorfruchtwerte[size_t(i)]->setValue(rahmen.kulturWert(QStringLiteral("Vorfruchtwirkung") + s(ENDUNGEN[i])));
        txtBedarf[size_t(i)]->setValue(rahmen.kulturWert(s("Düngeempfehlung") + s(ENDUNGEN[i])));
    }
    txtNReduktion.setValue(rahmen.kulturWert(s("DüngeempfehlungEGN")));
    for (int i = 0; i < 3; ++i)
        txtNaehrstoffentzug[size_t(i)]->setValue(rahmen.kulturWert(s("EntzugGrünland") + s(ENDUNGEN[i])));
    txtN5.setValue(rahmen.kulturWert(s("FixierungGrünlandN")));
    AnzeigenDuengeEmpfehlung();
}

// Changes only what can be used and keeps the values. The jumps set up in aufbauen read these
// enabled states to choose the next control. cboKomp is indexed directly, so aufbauen must have
// run.
void AnbauDuengung::fruchtartAnzeigen(bool hauptfrucht)
{
    chkDuengeplanung.setEnabled(!hauptfrucht);
    for (Control* c : std::initializer_list<Control*>{&panHauptkomponente, &panKomp1, &panKomp2, cboKomp[0].get(),
                                                      cboKomp[1].get()})
        c->setEnabled(hauptfrucht);
}

} // namespace fq
