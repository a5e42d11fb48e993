/*
 * Edits the result of a soil test: its date, eleven nutrient values, lime requirement, pH and, for
 * a German farm, the phosphate method. BODEN decides which nutrient boxes are tied to a column;
 * the others are shown disabled and passed over in the focus order. The number boxes are
 * registered with the frame under 3 and are cleared, loaded and stored through it, while date and
 * method are handled here. aufbauen must run first, since it creates the boxes and sets m_deutsch,
 * on which anordnen and schreiben depend.
 */
#include "cropplan/AnbauBoden.h"

#include "data/Betriebslage.h"
#include "data/Bodenphosphat.h"

#include "platform/db/Recordset.h"
#include "ui/Globals.h"

namespace fq {

using namespace anbau;

namespace {

// The stored column of each element; N, Ca and S have none.
constexpr const char* BODEN[] = {nullptr, "P1", "k1", nullptr, "M1", nullptr, "B1", "Cu1", "Zn1", "Mn1", "Fe1"};

} // namespace

AnbauBoden::AnbauBoden(Anbaurahmen& r)
    : Anbauseite(r)
    , txtDatum(&r.formular(), QStringLiteral("txtDatum"))
    , txtKalkbedarf(&r.formular(), QStringLiteral("txtKalkbedarf"))
    , txtPhWert(&r.formular(), QStringLiteral("txtPhWert"))
    , cboPhosphatmethode(&r.formular(), QStringLiteral("cboPhosphatmethode"))
{
}

AnbauBoden::~AnbauBoden() = default;

void AnbauBoden::aufbauen()
{
    rahmen.feldAnschliessen(txtDatum, rahmen.ohnePruefung(txtDatum));
    txtDatum.onInvalidDate = [this] { rahmen.ablehnen(txtDatum, 3); };
    // The eleven boxes share one name and differ by their index, which is also the index into
    // BODEN and NAEHRSTOFFE.
    for (int i = 0; i < 11; ++i) {
        txtBodenuntersuchung.push_back(
            std::make_unique<NumberBox>(&rahmen.formular(), QStringLiteral("txtBodenuntersuchung"), i));
        NumberBox& f = *txtBodenuntersuchung.back();
        const bool gemessen = BODEN[i] != nullptr;
        // Index 1 gets the column "P1", whole numbers and the limit 999; index 0 has no column and
        // gets an empty column name, two decimals and 999.99.
        rahmen.zahlfeld(f, gemessen ? s(BODEN[i]) : QString(), 0, gemessen ? 999 : 999.99,
                        s(gemessen ? "##0" : "##0.00"), s(gemessen ? "##0" : "##0.00"), 3);
        rahmen.feldAnschliessen(f, rahmen.bereich(f, 3));
        if (!gemessen) {
            f.setEnabled(false);
            f.setBackColor(color::ButtonFace);
        }
    }
    rahmen.zahlfeld(txtKalkbedarf, QStringLiteral("Kalkbedarf"), 0, 9999, QStringLiteral("###0"), QStringLiteral("###0"), 3);
    rahmen.feldAnschliessen(txtKalkbedarf, rahmen.bereich(txtKalkbedarf, 3));
    rahmen.zahlfeld(txtPhWert, QStringLiteral("ph"), 0, 14.9, QStringLiteral("#0.0"), QStringLiteral("#0.0"), 3);
    rahmen.feldAnschliessen(txtPhWert, rahmen.bereich(txtPhWert, 3));
    // Starts at index 1 because box 0 has no column and is disabled.
    rahmen.weiter(txtDatum, *txtBodenuntersuchung[1]);
    // The successor is worked out when it is asked for, from the state of the next box. From index
    // 2, box 3 is disabled, so the focus goes to 4. From 9, the test i + 2 > 10 keeps the access
    // inside the vector. Skipping one box is enough because the entries without a column, 0, 3 and
    // 5, are never neighbours; two in a row would lead to a disabled box.
    for (int i = 0; i < 10; ++i)
        rahmen.weiter(*txtBodenuntersuchung[size_t(i)], [this, i]() -> Control* {
            NumberBox* n = txtBodenuntersuchung[size_t(i + 1)].get();
            return n->enabled() || i + 2 > 10 ? n : txtBodenuntersuchung[size_t(i + 2)].get();
        });
    rahmen.weiter(*txtBodenuntersuchung[10], txtKalkbedarf);
    rahmen.weiter(txtKalkbedarf, txtPhWert);
    // The methods are the laboratories' names, the same in every language.
    for (const QString& m : Phosphatmethoden())
        cboPhosphatmethode.AddItem(m);
    cboPhosphatmethode.setStyle(2);
    cboPhosphatmethode.setTag(QStringLiteral("0"));   // a plain combo: the translation looks for no columns
    rahmen.feldAnschliessen(cboPhosphatmethode, rahmen.ohnePruefung(cboPhosphatmethode));
    // Decided once, when the page is built; a change of the farm's country does not reach a page
    // that already exists.
    m_deutsch = DeutscherBetrieb(BetriebslandLesen().land);
    cboPhosphatmethode.setVisible(m_deutsch);
    // The hidden combo is left out of the chain, so pH leads straight to OK on a farm of another
    // country.
    if (m_deutsch) {
        rahmen.weiter(txtPhWert, cboPhosphatmethode);
        rahmen.weiter(cboPhosphatmethode, rahmen.cmdOK);
    } else {
        rahmen.weiter(txtPhWert, rahmen.cmdOK);
    }
}

LayoutNode AnbauBoden::anordnen()
{
    using namespace layout;
    std::vector<LayoutNode> bodenkoepfe{cell(rahmen.titel(QStringLiteral("lblDatum1"), QStringLiteral(" Datum")))};
    for (int i = 0; i < 11; ++i)
        bodenkoepfe.push_back(cell(rahmen.titel(QStringLiteral("lblBoden%1").arg(i), s(NAEHRSTOFFE[i]))));
    bodenkoepfe.push_back(cell(rahmen.titel(QStringLiteral("lblKalkbedarf"), QStringLiteral("Kalkbedarf in kg CaO/ha"))));
    bodenkoepfe.push_back(cell(rahmen.titel(QStringLiteral("lblPh"), QStringLiteral("pH - Wert"))));
    // The row needs the same 14 cells as the headings above: date, eleven nutrients, lime
    // requirement and pH. A value added to one must be added to the other, or the columns shift.
    LayoutNode bodenwerte = Anbaurahmen::zellen(txtBodenuntersuchung, {cell(txtDatum, 1, 11)});
    bodenwerte.children.push_back(cell(txtKalkbedarf, 1, 8));
    bodenwerte.children.push_back(cell(txtPhWert, 1, 6));
    Label& methode = rahmen.titel(QStringLiteral("lblPhosphatmethode"),
                                  QStringLiteral("Untersuchungsverfahren des Phosphats (mg P2O5/100g)"));
    // The label stays in the layout in either case and is merely hidden along with its combo.
    methode.setVisible(m_deutsch);
    return column({
        item(rahmen.titel(QStringLiteral("lblBodenuntersuchung"), QStringLiteral("Bodenuntersuchungsergebnisse"))),
        table({
            row({gap(),
                 cell(rahmen.titel(QStringLiteral("lblMg100"), QStringLiteral(" Analysenwerte in mg/100g Feinboden")), 4),
                 cell(rahmen.titel(QStringLiteral("lblMg1000"),
                                   QStringLiteral(" Analysenwerte in mg/1000g (Bor in mg/10Kg) Feinboden")),
                      7)}),
            row(std::move(bodenkoepfe)),
            std::move(bodenwerte),
        }),
        row({item(methode), item(cboPhosphatmethode, 0, 8), stretch()}),
        stretch(),
    });
}

void AnbauBoden::leeren()
{
    rahmen.zahlfelderLeeren(3);
    txtDatum.setStoredText(QString());
    cboPhosphatmethode.setListIndex(-1);
}

bool AnbauBoden::laden(Recordset& rs, const Anbauschritt& schritt)
{
    // A failure here leaves date and method untouched.
    if (!rahmen.zahlfelderLaden(rs, 3, schritt))
        return false;
    return schritt([&] {
        txtDatum.setStoredText(DatumAusAnbau(rs.Fields(QStringLiteral("Datum1")).Value()));
        const Variant methode = rs.Fields(QStringLiteral("Phosphatmethode")).Value();
        // The combo is set by position in Phosphatmethoden(), the list that filled it. A text that
        // is not in the list gives -1, which selects nothing.
        cboPhosphatmethode.setListIndex(int(Phosphatmethoden().indexOf(methode.isNull() ? QString() : methode.toString().trimmed())));
    });
}

void AnbauBoden::schreiben(Recordset& rs, const Anbauschritt& schritt)
{
    rahmen.zahlfelderSchreiben(rs, 3, schritt);
    schritt([&] { rs.Fields(QStringLiteral("Datum1")).setValue(Variant(DatumInAnbau(txtDatum.storedText()))); });
    // A farm of another country keeps what the record holds.
    if (m_deutsch)
        schritt([&] {
            // The method is stored by its name, not its position; no selection is stored as Null.
            const int i = cboPhosphatmethode.listIndex();
            rs.Fields(QStringLiteral("Phosphatmethode"))
                .setValue(i >= 0 ? Variant(Phosphatmethoden().value(i)) : Variant::null());
        });
}

} // namespace fq
