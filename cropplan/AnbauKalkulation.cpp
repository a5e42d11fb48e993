/*
 * Computes the contribution margin of a crop record while its quantities, prices, payments and
 * costs are edited. Number inputs are registered with their column under the number 4; leaving one
 * checks it and then runs berechnen, which reads the inputs afresh, has DeckungsbeitragRechnen do
 * the sums and fills the display fields. laden and kalkulationUebernehmen set the inputs first and
 * call berechnen last. Results are not stored; schreiben saves the inputs and, for the payments,
 * the number kept in each combo's tag. aufbauen has to come first, since it creates the combos and
 * amounts that the other methods index.
 */
#include "cropplan/AnbauKalkulation.h"

#include "data/Deckungsbeitrag.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "ui/Globals.h"

namespace fq {

using namespace anbau;

namespace {

const QString GELD = QStringLiteral("####,##0.00 € ");
const QString BETRAG = QStringLiteral("####,##0.00");
// The number inputs of the page share this range, the quantities as well as the money; values
// below zero are accepted.
constexpr double BETRAG_MIN = -99999.99;
constexpr double BETRAG_MAX = 999999.99;

// Harvest good, residue: " ", the number right-aligned in three places (a longer one whole), " ", the name.
QString Gutanzeige(const Variant& nummer, const Variant& name)
{
    // The number 7 becomes two blanks and 7, an empty number three blanks. A longer one must
    // bypass Right, which would cut 1234 to 234.
    const QString n = Trim(textOderLeer(nummer));
    return QStringLiteral(" ") + (n.size() < 3 ? Right(QStringLiteral("   ") + n, 3) : n) + QStringLiteral(" ")
           + Trim(textOderLeer(name));
}

} // namespace

AnbauKalkulation::AnbauKalkulation(Anbaurahmen& r)
    : Anbauseite(r)
    , txtErntegut(&r.formular(), QStringLiteral("txtErntegut"))
    , txtEh(&r.formular(), QStringLiteral("txtEh"))
    , txtMenge(&r.formular(), QStringLiteral("txtMenge"))
    , txtpreis(&r.formular(), QStringLiteral("txtpreis"))
    , txtWert(&r.formular(), QStringLiteral("txtWert"))
    , txtErnterueckstaende(&r.formular(), QStringLiteral("txtErnterueckstaende"))
    , txtEh1(&r.formular(), QStringLiteral("txtEh1"))
    , txtmenge1(&r.formular(), QStringLiteral("txtmenge1"))
    , txtPreis1(&r.formular(), QStringLiteral("txtPreis1"))
    , txtWert1(&r.formular(), QStringLiteral("txtWert1"))
    , txtSumme(&r.formular(), QStringLiteral("txtSumme"))
    , txtSonstigeErloese(&r.formular(), QStringLiteral("txtSonstigeErlöse"))
    , txtRohertrag(&r.formular(), QStringLiteral("txtRohertrag"))
    , txtSaatgutkosten(&r.formular(), QStringLiteral("txtSaatgutkosten"))
    , txtDuengerkosten(&r.formular(), QStringLiteral("txtDuengerkosten"))
    , txtPflanzenschutzkosten(&r.formular(), QStringLiteral("txtPflanzenschutzkosten"))
    , txtBetriebsmittel(&r.formular(), QStringLiteral("txtBetriebsmittel"))
    , txtDB1(&r.formular(), QStringLiteral("txtDB1"))
    , txtProduktionsDB(&r.formular(), QStringLiteral("txtProduktionsDB"))
    , txtVarMaschinenkosten(&r.formular(), QStringLiteral("txtVarMaschinenkosten"))
    , txtVarLohnkosten(&r.formular(), QStringLiteral("txtVarLohnkosten"))
    , txtSonstigeKosten(&r.formular(), QStringLiteral("txtSonstigeKosten"))
    , txtSummeVariableKosten(&r.formular(), QStringLiteral("txtSummeVariableKosten"))
    , txtDBII(&r.formular(), QStringLiteral("txtDBII"))
    , txtProduktionsDBII(&r.formular(), QStringLiteral("txtProduktionsDBII"))
{
    // The data sources exist from construction on, because aufbauen ties one to each payment combo
    // by the same index.
    for (int i = 0; i < 8; ++i)
        datAusgleichszahlung.push_back(
            std::make_unique<FormDataSource>(&r.formular(), QStringLiteral("datAusgleichszahlung%1").arg(i)));
}

AnbauKalkulation::~AnbauKalkulation() = default;

// Pairs each cost input with its column, for aufbauen to register it and for
// kalkulationUebernehmen to fetch the crop's value. Record and crop are read by the same column
// names, so a name changed here changes for both.
std::array<std::pair<NumberBox*, const char*>, 6> AnbauKalkulation::kostenfelder()
{
    return {{{&txtSaatgutkosten, "Saatgut"},
             {&txtDuengerkosten, "dünger"},
             {&txtPflanzenschutzkosten, "Pflanzenschutz"},
             {&txtVarMaschinenkosten, "Maschinen"},
             {&txtVarLohnkosten, "Arbeitskräfte"},
             {&txtSonstigeKosten, "SonstigeKosten"}}};
}

void AnbauKalkulation::aufbauen()
{
    for (TextBox* t : {&txtErntegut, &txtEh, &txtErnterueckstaende, &txtEh1})
        Anbaurahmen::textanzeige(*t);
    // The inputs of the margin: after their own check, the figures follow unless the record check runs.
    auto kalkulation = [this](NumberBox& f, const QString& spalte, bool imGanzen = true) {
        // Prices, revenues and costs carry the euro sign in the first of the two formats; the two
        // quantities and the payment amounts use the plain one in both. The payment amounts are
        // recognised by the name they share as a control array.
        rahmen.zahlfeld(f, spalte, BETRAG_MIN, BETRAG_MAX,
                        &f == &txtMenge || &f == &txtmenge1 || f.name() == "txtBetrag" ? BETRAG : GELD, BETRAG, 4,
                        imGanzen);
        // One function serves both leaving the field and the record check. It keeps a reference to
        // f beyond this call, which holds because the fields are members or sit behind unique_ptr
        // and do not move when a vector grows.
        auto p = [this, &f] {
            const bool ok = rahmen.pruefe(f, 4, [&f] { return ImBereich(f); });
            // The quantity is passed on even when its check has failed, and during the record
            // check too.
            if (&f == &txtMenge)
                rahmen.AnzeigeErtragserwartung(zahl(txtMenge));
            // The figures are computed after a failed check as well, so they match what the fields
            // hold; ok is still handed back. During the record check the same sums would be
            // repeated for field after field.
            if (!rahmen.KontrolleLaeuft)
                berechnen();
            return ok;
        };
        f.onGotFocus = [this] { rahmen.GotFocus(); };
        f.onLostFocus = p;
        if (imGanzen)
            rahmen.pruefschrittAnfuegen(p);
    };
    const std::pair<NumberBox*, const char*> werte[] = {
        {&txtMenge, "Erntegutmenge"},        {&txtpreis, "ErntegutPreis"},
        {&txtmenge1, "Ernterückstandmenge"}, {&txtPreis1, "Ernterückstandpreis"}};
    for (auto [f, spalte] : werte)
        kalkulation(*f, s(spalte));
    for (int i = 0; i < 8; ++i) {
        cboAusgleichszahlung.push_back(
            std::make_unique<LookupCombo>(&rahmen.formular(), QStringLiteral("cboAusgleichszahlung"), i));
        LookupCombo& c = *cboAusgleichszahlung.back();
        m_zahlungen.push_back(std::make_unique<Verweiscombo>(
            c, *datAusgleichszahlung[size_t(i)],
            Verweisart{QStringLiteral("Ausgleichszahlungen"), QStringLiteral("bezeichnung"), QStringLiteral("Bezeichnung"),
                       QStringLiteral("Lnummer"), true, 4}));
        // Points to the object itself, not into the vector, so the handlers can keep it while
        // m_zahlungen goes on growing.
        Verweiscombo* v = m_zahlungen.back().get();
        // Entering the combo loads its list again, with the number from the tag, the same one that
        // schreiben stores.
        c.onGotFocus = [this, v] {
            rahmen.GotFocus();
            v->angebotLaden(Trim(v->combo.tag()));
        };
        c.onChange = [v] { v->suchen(); };
        c.onRowChosen = [v] { v->anzeigen(Variant(v->combo.boundText())); };
        auto p = [this, v] {
            const bool ok = rahmen.pruefe(v->combo, -1, [v] { return v->pruefen(); });
            if (!rahmen.KontrolleLaeuft)
                berechnen();
            return ok;
        };
        c.onLostFocus = p;
        // Appended before the step of the amount, so the two kinds alternate: payment 1, amount 1,
        // payment 2, amount 2.
        rahmen.pruefschrittAnfuegen(p);
        txtBetrag.push_back(std::make_unique<NumberBox>(&rahmen.formular(), QStringLiteral("txtBetrag"), i));
        kalkulation(*txtBetrag.back(), QStringLiteral("Ausgleichszahlungwert%1").arg(i + 1));
    }
    // Other revenues are checked when left, not by the record check.
    kalkulation(txtSonstigeErloese, s("SonstigeErlöse"), false);
    for (auto [f, spalte] : kostenfelder())
        kalkulation(*f, s(spalte));
    // Results without a column. leeren empties them by a list of its own, so a figure added here
    // has to be added there too.
    for (NumberBox* f : {&txtWert, &txtWert1, &txtSumme, &txtRohertrag, &txtBetriebsmittel, &txtDB1, &txtProduktionsDB,
                         &txtSummeVariableKosten, &txtDBII, &txtProduktionsDBII})
        Anbaurahmen::anzeigefeld(*f, GELD);
    rahmen.weiter(txtMenge, txtpreis);
    rahmen.weiter(txtpreis, txtmenge1);
    rahmen.weiter(txtmenge1, txtPreis1);
    rahmen.weiter(txtPreis1, *cboAusgleichszahlung[0]);
    for (int i = 0; i < 8; ++i) {
        LookupCombo& c = *cboAusgleichszahlung[size_t(i)];
        NumberBox& b = *txtBetrag[size_t(i)];
        // The step from a payment to its amount is not in the chain of weiter calls; the key
        // handler is given the amount b instead. The key goes in as a converted copy, so k itself
        // does not change here.
        c.onKeyPress = [&c, &b](int& k) { TasteBehandeln(c, b, std::int16_t(k), 0); };
        if (i < 7)
            rahmen.weiter(b, *cboAusgleichszahlung[size_t(i + 1)]);
        else
            rahmen.weiter(b, txtSonstigeErloese);
    }
    rahmen.weiter(txtSonstigeErloese, txtSaatgutkosten);
    rahmen.weiter(txtSaatgutkosten, txtDuengerkosten);
    rahmen.weiter(txtDuengerkosten, txtPflanzenschutzkosten);
    rahmen.weiter(txtPflanzenschutzkosten, txtVarMaschinenkosten);
    rahmen.weiter(txtVarMaschinenkosten, txtVarLohnkosten);
    rahmen.weiter(txtVarLohnkosten, txtSonstigeKosten);
    rahmen.weiter(txtSonstigeKosten, rahmen.cmdOK);
}

// The harvest good, the residue and the payments at the left, the margin figures at the right.
LayoutNode AnbauKalkulation::anordnen()
{
    using namespace layout;
    auto titel = [this](const char* name, const char* text) -> Label& { return rahmen.titel(s(name), s(text)); };
    std::vector<LayoutNode> ertrag{
        row({cell(titel("lblErntegut", "Erntegut")), cell(titel("lblEh", "Eh.")), cell(titel("lblMenge", "Menge")),
             cell(titel("lblPreis", "Preis")), cell(titel("lblWert", "Wert"))}),
        row({cell(txtErntegut, 1, 24), cell(txtEh, 1, 5), cell(txtMenge, 1, 11), cell(txtpreis, 1, 12), cell(txtWert, 1, 13)}),
        row({cell(txtErnterueckstaende, 1, 24), cell(txtEh1, 1, 5), cell(txtmenge1, 1, 11), cell(txtPreis1, 1, 12),
             cell(txtWert1, 1, 13)}),
        row({cell(titel("lblAusgleich", " Ausgleichszahlungen"), 2), cell(titel("lblBetrag", "Betrag/ha"))}),
    };
    // The combo spans the columns of good and unit, which puts the amount under the quantities.
    for (int i = 0; i < 8; ++i)
        ertrag.push_back(row({cell(*cboAusgleichszahlung[size_t(i)], 2), cell(*txtBetrag[size_t(i)], 1, 11)}));
    // The gaps fill three columns, so the sum stands under the values in column 5. It shows the
    // payments only, without the two harvest values above it.
    ertrag.push_back(row({gap(2), gap(), cell(titel("lblSumme", "Summe")), cell(txtSumme, 1, 13)}));
    std::vector<LayoutNode> ergebnis;
    // Adds one row to ergebnis. The order of the calls below is the order on the page, with each
    // subtotal under the entries that go into it.
    auto betragszeile = [&](const char* name, const char* text, NumberBox& f) {
        ergebnis.push_back(row({cell(titel(name, text)), cell(f, 1, 13)}));
    };
    betragszeile("lblSonstErl", " Sonstige Erlöse:", txtSonstigeErloese);
    betragszeile("lblRohertrag", " Rohertrag", txtRohertrag);
    betragszeile("lblSaat", " Saatgutkosten:", txtSaatgutkosten);
    betragszeile("lblDuenger", " Düngerkosten:", txtDuengerkosten);
    betragszeile("lblPsm", " Pflanzenschutzkosten:", txtPflanzenschutzkosten);
    betragszeile("lblBetriebsmittel", " Summe Betriebsmittelkosten", txtBetriebsmittel);
    betragszeile("lblDB1", " Deckungsbeitrag I", txtDB1);
    betragszeile("lblPDB1", " Produktionsdeckungsbeitrag I", txtProduktionsDB);
    betragszeile("lblMasch", " Var. Maschinenkosten", txtVarMaschinenkosten);
    betragszeile("lblLohn", " Variable Lohnkosten:", txtVarLohnkosten);
    betragszeile("lblSonstK", " Sonst. variable Kosten:", txtSonstigeKosten);
    betragszeile("lblVariabel", " Summe variable Kosten", txtSummeVariableKosten);
    betragszeile("lblDB2", " Deckungsbeitrag II", txtDBII);
    betragszeile("lblPDB2", " Produktionsdeckungsbeitrag II", txtProduktionsDBII);
    return column({row({table(std::move(ertrag)), table(std::move(ergebnis)), stretch()}), stretch()});
}

// The results are emptied directly and not through berechnen, which would put a number into
// txtSumme even with no input at all.
void AnbauKalkulation::leeren()
{
    rahmen.zahlfelderLeeren(4);
    for (NumberBox* f : {&txtWert, &txtWert1, &txtSumme, &txtRohertrag, &txtBetriebsmittel, &txtDB1, &txtProduktionsDB,
                         &txtSummeVariableKosten, &txtDBII, &txtProduktionsDBII})
        f->setValue(Variant::null());
    for (TextBox* t : {&txtErntegut, &txtEh, &txtErnterueckstaende, &txtEh1})
        t->setText(QString());
    for (auto& z : m_zahlungen)
        z->leeren();
}

bool AnbauKalkulation::laden(Recordset& rs, const Anbauschritt& schritt)
{
    if (!rahmen.zahlfelderLaden(rs, 4, schritt))
        return false;
    return schritt([&] {
        // The good and the residue are read from the crop, not from the record being loaded.
        erntegutAnzeigen(rahmen.kulturWert(QStringLiteral("Erntegut")), txtErntegut, txtEh, s("Erntegüter"));
        erntegutAnzeigen(rahmen.kulturWert(s("Ernterückstand")), txtErnterueckstaende, txtEh1, s("Ernterückstände"));
        // The lists of all eight combos are loaded first, each with its stored number, and only
        // then are the payments shown. A column without a value passes an empty text.
        for (int i = 0; i < 8; ++i) {
            const Variant z = rs.Fields(QStringLiteral("ausgleichszahlung%1").arg(i + 1)).Value();
            m_zahlungen[size_t(i)]->angebotLaden(leer(z) ? QString() : QString::number(CLng(z)));
        }
        for (int i = 0; i < 8; ++i)
            m_zahlungen[size_t(i)]->anzeigen(rs.Fields(QStringLiteral("ausgleichszahlung%1").arg(i + 1)).Value());
        berechnen();
    });
}

void AnbauKalkulation::schreiben(Recordset& rs, const Anbauschritt& schritt)
{
    rahmen.zahlfelderSchreiben(rs, 4, schritt);
    schritt([&] {
        for (int i = 0; i < 8; ++i) {
            // The number comes from the tag, not from the text shown: a tag of "12" stores 12, an
            // empty one stores null.
            const QString t = Trim(cboAusgleichszahlung[size_t(i)]->tag());
            rs.Fields(QStringLiteral("ausgleichszahlung%1").arg(i + 1))
                .setValue(t.isEmpty() ? Variant::null() : Variant(CLng(Val(t))));
        }
    });
}

// For a standard crop the amounts become 0 and the payments StandardAusgleichszahlung; otherwise
// both come from the crop. It has to be 0 and not null, because berechnen blanks the figures whose
// operands are empty. The good and the residue are looked up from the crop in either case.
void AnbauKalkulation::kalkulationUebernehmen(bool standardkultur)
{
    erntegutAnzeigen(rahmen.kulturWert(QStringLiteral("Erntegut")), txtErntegut, txtEh, s("Erntegüter"));
    erntegutAnzeigen(rahmen.kulturWert(s("Ernterückstand")), txtErnterueckstaende, txtEh1, s("Ernterückstände"));
    auto wert = [this, standardkultur](const QString& feld) {
        return standardkultur ? Variant(0) : rahmen.kulturWert(feld);
    };
    txtMenge.setValue(wert(QStringLiteral("Erntegutmenge")));
    txtpreis.setValue(wert(QStringLiteral("ErntegutPreis")));
    txtmenge1.setValue(wert(s("Ernterückstandmenge")));
    txtPreis1.setValue(wert(s("Ernterückstandpreis")));
    for (int i = 0; i < 8; ++i) {
        const Variant zahlung = standardkultur ? Variant(StandardAusgleichszahlung)
                                               : rahmen.kulturWert(QStringLiteral("ausgleichszahlung%1").arg(i + 1));
        m_zahlungen[size_t(i)]->anzeigen(zahlung);
        txtBetrag[size_t(i)]->setValue(wert(QStringLiteral("Ausgleichszahlungwert%1").arg(i + 1)));
    }
    txtSonstigeErloese.setValue(wert(s("SonstigeErlöse")));
    for (auto [f, spalte] : kostenfelder())
        f->setValue(wert(s(spalte)));
    berechnen();
}

// Works in two passes: empty fields count as 0 so that the sums can be done in full, then each
// figure resting on an empty operand is blanked. With a quantity but no price, txtWert,
// txtRohertrag and all four margins are blank, while txtSumme and the cost sums still show.
void AnbauKalkulation::berechnen()
{
    auto wert = [](const NumberBox& f) { return zahl(f).value_or(0); };
    auto fehlt = [](std::initializer_list<const NumberBox*> felder) {
        for (const NumberBox* f : felder)
            if (!zahl(*f))
                return true;
        return false;
    };
    DeckungsbeitragEingaben e;
    e.erntegutMenge = wert(txtMenge);
    e.erntegutPreis = wert(txtpreis);
    e.rueckstandMenge = wert(txtmenge1);
    e.rueckstandPreis = wert(txtPreis1);
    for (size_t i = 0; i < 8; ++i)
        e.ausgleichszahlungen[i] = wert(*txtBetrag[i]);
    e.sonstigeErloese = wert(txtSonstigeErloese);
    e.saatgut = wert(txtSaatgutkosten);
    e.duenger = wert(txtDuengerkosten);
    e.pflanzenschutz = wert(txtPflanzenschutzkosten);
    e.maschinen = wert(txtVarMaschinenkosten);
    e.arbeitskraefte = wert(txtVarLohnkosten);
    e.sonstigeKosten = wert(txtSonstigeKosten);
    const Deckungsbeitrag d = DeckungsbeitragRechnen(e, false);

    // An empty operand empties every figure taken from it; an empty payment amount counts as none.
    const bool ohneWert = fehlt({&txtMenge, &txtpreis});
    const bool ohneWert1 = fehlt({&txtmenge1, &txtPreis1});
    const bool ohneRohertrag = ohneWert || ohneWert1 || fehlt({&txtSonstigeErloese});
    const bool ohneBetriebsmittel = fehlt({&txtSaatgutkosten, &txtDuengerkosten, &txtPflanzenschutzkosten});
    const bool ohneVariable = ohneBetriebsmittel || fehlt({&txtVarMaschinenkosten, &txtVarLohnkosten, &txtSonstigeKosten});
    auto zeige = [](NumberBox& f, bool ohne, double v) { f.setValue(ohne ? Variant::null() : Variant(v)); };
    zeige(txtWert, ohneWert, d.erntegutWert);
    zeige(txtWert1, ohneWert1, d.rueckstandWert);
    zeige(txtSumme, false, d.ausgleichszahlungen);
    zeige(txtRohertrag, ohneRohertrag, d.rohertrag);
    zeige(txtBetriebsmittel, ohneBetriebsmittel, d.betriebsmittel);
    zeige(txtDB1, ohneRohertrag || ohneBetriebsmittel, d.db1);
    zeige(txtProduktionsDB, ohneRohertrag || ohneBetriebsmittel, d.produktionsDb1);
    zeige(txtSummeVariableKosten, ohneVariable, d.variableKosten);
    zeige(txtDBII, ohneRohertrag || ohneVariable, d.db2);
    zeige(txtProduktionsDBII, ohneRohertrag || ohneVariable, d.produktionsDb2);
}

// Looks up the good by its number and writes number and name, then finds its unit by a second
// query. It writes only what it has found and otherwise returns early; emptying the texts is left
// to leeren.
void AnbauKalkulation::erntegutAnzeigen(const Variant& gut, TextBox& name, TextBox& einheit, const QString& tabelle)
{
    if (leer(gut) || !IsNumeric(gut))
        return;
    FormDataSource& abfrage = rahmen.datTemp;
    // A table name cannot be bound as a parameter, so it is put into the statement from the fixed
    // names the callers pass; the number is bound to the question mark.
    if (!DatenOeffnen(tabelle, abfrage, QStringLiteral("Select * from [%1] where lnummer = ?").arg(tabelle),
                      lesen({Variant(CLng(gut))})))
        return;
    Recordset& rs = abfrage.recordset();
    name.setText(Gutanzeige(rs.Fields(QStringLiteral("nummer")).Value(), rs.Fields(QStringLiteral("bezeichnung")).Value()));
    // The unit has to be copied out now: the next query reuses datTemp, and rs refers to the
    // recordset of that same source.
    const Variant e = rs.Fields(QStringLiteral("einheit")).Value();
    if (leer(e) || !IsNumeric(e))
        return;
    if (DatenOeffnen(QStringLiteral("Einheiten"), abfrage, QStringLiteral("select * from Einheiten where lnummer = ?"),
                     lesen({Variant(CLng(e))})))
        einheit.setText(QStringLiteral(" ") + Trim(textOderLeer(abfrage.recordset().Fields(QStringLiteral("Kurzbezeichnung")).Value())));
}

} // namespace fq
