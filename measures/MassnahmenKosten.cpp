// The input rows of the measure editor: seed, fertiliser, plant protection and other articles of a cost measure,
// harvest goods, crop residues, side services and compensation payments of a revenue measure; each with its
// quantity per hectare or for the whole treated area, its price and its store.

#include "data/Datenzugriff.h"
#include "measures/MassnahmenDetails.h"
#include "measures/Massnahmenrechnung.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

namespace fq {

namespace {

QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

// An empty box gives nullopt, not 0, so the calculation can tell a missing quantity or price from
// an entered zero.
std::optional<double> wert(const NumberBox& b)
{
    return b.value().isNull() ? std::nullopt : std::optional<double>(CDbl(b.value()));
}

Variant zahlOderLeer(std::optional<double> w)
{
    return w ? Variant(*w) : Variant::null();
}

// Cost blocks 1 to 4 and revenue blocks 5 to 8 share the counters 1 to 4, as a measure has lines
// of one side only; block 6 gives (6 - 1) % 4 + 1 = 2. Counter 0 is the total over the blocks and
// is kept separately.
std::size_t blockzaehler(std::int16_t block)
{
    return std::size_t((block - 1) % 4 + 1);
}

// The box that says whether a crop residue was carried off.
void abtransportZeigen(Kostenreihe& z, bool sichtbar)
{
    z.chkAbtransportiert.setVisible(sichtbar);
}

// Blocks 4, 7 and 8 keep no store; FelderStatusAnzeigeKosten switches their store combo off, and
// Enter in a quantity or price box then goes straight on to the next row.
bool hatLager(std::int16_t block)
{
    return block != 4 && block != 7 && block != 8;
}

} // namespace

// Turns a visible row into its line. The block counts entries from 0, the lines start at index 1
// behind an unused element 0, hence the + 1. The row must have a line behind it, and the reference
// must not be held across adding or removing lines.
Kostenzeile& MassnahmenDetails::kostenzeile(int r)
{
    return massnahme.Kostenzeilen[size_t(m_kostenblock.eintrag(r) + 1)];
}

// Wires the events of one visible row. The handlers capture the row number and look the line up
// when the event fires, because scrolling puts other lines, possibly of another block, behind the
// same controls.
void MassnahmenDetails::kostenzeileAnschliessen(int r)
{
    Kostenreihe& z = kosten(r);
    z.cboKosten.onGotFocus = [this, r] { artikelBetreten(r); };
    z.cboKosten.onChange = [this, r] { artikelAngebot(r, true); };
    // The combo is shared by the blocks, so the lookup that shows the chosen key is picked by the
    // block of the line now in this row.
    z.cboKosten.onRowChosen = [this, r] {
        kosten(r).artikel(kostenzeile(r).Block).anzeigen(Variant(kosten(r).cboKosten.boundText()));
    };
    z.cboKosten.onKeyPress = [this, r](int& taste) { TasteKosten(r, taste); };
    z.cboKosten.onLostFocus = [this, r] { artikelVerlassen(r); };

    z.cbostufe.onGotFocus = [this, r] {
        Kostenreihe& k = kosten(r);
        if (!k.cbostufe.enabled())
            return;
        // While a measure is still loading, the grade must not be entered; the focus goes back to
        // the date.
        if (massnahme.LadenAktiv != 0) {
            txtDatum.SetFocus();
            return;
        }
        // Without an item there is no variety to take grades from; KontrolleKosten has then moved
        // the focus to the item combo, unless its check is switched off.
        if (!KontrolleKosten(r))
            return;
        GotFocus(r, 3);
        // The key held in the tag is offered as well, so a grade that has become inactive or is
        // not among the variety's own does not vanish from the list.
        k.stufe.angebotAbfragen(u8("Select * from Saatstufen where %1 or lnummer = ? order by nummer").arg(stufenbedingung(r)),
                                {CLng(Val(k.cbostufe.tag()))});
    };
    z.cbostufe.onChange = [this, r] {
        kosten(r).stufe.suchen(
            u8("Select * from Saatstufen where %1 and Bezeichnung Like ? order by nummer").arg(stufenbedingung(r)), {});
    };
    z.cbostufe.onRowChosen = [this, r] { kosten(r).stufe.anzeigen(Variant(kosten(r).cbostufe.boundText())); };
    z.cbostufe.onKeyPress = [this, r](int& taste) {
        Kostenreihe& k = kosten(r);
        // Enter leads to the quantity box that is the line's input: per hectare when Preiseingabe
        // is 1, otherwise the one for the whole area.
        TasteBehandeln(k.cbostufe, kostenzeile(r).Preiseingabe == 1 ? k.txtEinheitHa : k.txtEinheitSchlag,
                       std::int16_t(taste), 0);
    };
    z.cbostufe.onLostFocus = [this, r] { stufeVerlassen(r); };

    z.chkAbtransportiert.onGotFocus = [this, r] {
        if (KontrolleKosten(r))
            GotFocus(r, 3);
    };
    z.chkAbtransportiert.onKeyPress = [this, r](int& taste) {
        Kostenreihe& k = kosten(r);
        EnterNaechstesFeld(kostenzeile(r).Preiseingabe == 1 ? k.txtEinheitHa : k.txtEinheitSchlag, std::int16_t(taste));
    };
    z.chkAbtransportiert.onLostFocus = [this, r] {
        // For block 6 the line's Stufe holds the tick, 1 or 0, instead of a grade key. A locked
        // row is passed over, so nothing is written through it.
        if (!m_kostenblock.gesperrt(r))
            kostenzeile(r).Stufe = kosten(r).chkAbtransportiert.value() == 1 ? 1 : 0;
    };

    z.cboLagerstelle.onGotFocus = [this, r] {
        if (!KontrolleKosten(r))
            return;
        GotFocus(r, 3);
        kosten(r).lager.angebotLaden(kosten(r).cboLagerstelle.tag().trimmed());
    };
    z.cboLagerstelle.onChange = [this, r] { kosten(r).lager.suchen(); };
    z.cboLagerstelle.onRowChosen = [this, r] {
        kosten(r).lager.anzeigen(Variant(kosten(r).cboLagerstelle.boundText()));
    };
    // Return moves on only when EnterAlsTab is 1; from the store, the last field of a row, it goes
    // to the next row.
    z.cboLagerstelle.onKeyPress = [this, r](int& taste) {
        if (taste == key::Return && EnterAlsTab == 1)
            kostenEnter(r);
    };
    z.cboLagerstelle.onLostFocus = [this, r] { lagerVerlassen(r); };

    z.txtEinheitHa.onGotFocus = [this, r] { mengeBetreten(r, 1); };
    z.txtEinheitSchlag.onGotFocus = [this, r] { mengeBetreten(r, 2); };
    z.txtKostenEinheit.onGotFocus = [this, r] {
        if (!KontrolleKosten(r))
            return;
        GotFocus(r, 3);
        KontrolleAuswahlKosten(r, 11);
    };
    // The mode names the quantity the costs are worked out from: 1 per hectare, 2 for the whole
    // area. A changed price counts from the per-hectare quantity.
    z.txtEinheitHa.onChange = [this, r] { KostenzeileBerechnen(r, 1); };
    z.txtEinheitSchlag.onChange = [this, r] { KostenzeileBerechnen(r, 2); };
    z.txtKostenEinheit.onChange = [this, r] { KostenzeileBerechnen(r, 1); };
    // The three number boxes share their range refusal and their Enter path: to the store when the
    // block has one, otherwise on to the next row.
    for (NumberBox* b : {&z.txtEinheitHa, &z.txtEinheitSchlag, &z.txtKostenEinheit}) {
        b->onRangeError = [this, b] { ablehnen(*b); };
        b->onKeyPress = [this, r](int& taste) {
            if (taste != key::Return || EnterAlsTab != 1)
                return;
            if (kosten(r).cboLagerstelle.enabled())
                kosten(r).cboLagerstelle.SetFocus();
            else
                kostenEnter(r);
        };
    }
    z.txtEinheitHa.onLostFocus = [this, r] { mengeVerlassen(r, 1); };
    z.txtEinheitSchlag.onLostFocus = [this, r] { mengeVerlassen(r, 2); };
    z.txtKostenEinheit.onLostFocus = [this, r] { preisVerlassen(r); };
    beimLoeschenUngeprueft({&z.cboKosten, &z.cbostufe, &z.chkAbtransportiert, &z.cboLagerstelle, &z.txtEinheitHa,
                            &z.txtEinheitSchlag, &z.txtKostenEinheit});
}

// --- display -------------------------------------------------------------------------------------------------------

void MassnahmenDetails::ZuordnungKostenLaden(std::int16_t block, int r)
{
    Kostenreihe& z = kosten(r);
    QString text;
    if (block >= 1 && block <= 8) {
        // The caption numbers the line within its block only when the block has several; with a
        // single line it takes the text without numbers.
        const std::int16_t anzahl = massnahme.KostenzeilenAnzahl[blockzaehler(block)];
        const QString teil = QString::number(block);
        // text keys: MaßnahmenDetails/*/*/allein
        // text keys: MaßnahmenDetails/*/*/mehrere
        text = anzahl == 1 ? TextHolen(name(), z.panKosten.name(), teil, u8("allein"))
                           : TextHolen(name(), z.panKosten.name(), teil, u8("mehrere"))
                                 .arg(QString::number(kostenzeile(r).ZeileImBlock), QString::number(anzahl));
    }
    if (block == 6)
        abtransportZeigen(z, true);
    if (block == 1)
        z.cbostufe.setVisible(true);
    else if (block != 6)
        z.cbostufe.setVisible(false);
    z.panKosten.setCaption(text);
}

// Fills row r from the line of a zero-based entry. The keys go into the combos' tags even where
// the text stays blank, since kostenUebernehmen and the leave handlers read the tags. The controls
// are enabled last, when the contents stand.
void MassnahmenDetails::kostenZeigen(int r, int eintrag)
{
    massnahme.KostenErsteZeile = std::int16_t(m_kostenblock.erster() + 1);
    Kostenreihe& z = kosten(r);
    const Kostenzeile& l = massnahme.Kostenzeilen[size_t(eintrag + 1)];
    // A lookup that fails is passed over, so one missing reference leaves its field unfilled but
    // does not stop the rest of the row from showing.
    const auto lesen = [](auto&& f) {
        try {
            f();
        } catch (const RuntimeError&) {
        }
    };
    // The tick is hidden before the caption is set, because ZuordnungKostenLaden only shows it,
    // for block 6, and never hides it.
    if (l.Block != 6)
        abtransportZeigen(z, false);
    ZuordnungKostenLaden(l.Block, r);
    if (l.Block == 1) {
        lesen([&] {
            // The stored grade is fetched even when it is no longer active; an old measure must
            // still show what was sown.
            z.stufe.angebotAbfragen(u8("Select * from Saatstufen where aktiv <> 0 or lnummer = ? order by nummer"),
                                    {l.Stufe});
        });
        if (!z.stufe.anzeigen(Variant(l.Stufe)))
            z.stufe.leeren();
        z.cbostufe.setTag(QString::number(l.Stufe));
    }
    if (l.Block == 6)
        z.chkAbtransportiert.setValue(l.Stufe == 1 ? 1 : 0);
    // StandardEintrag is -1 when the line holds its block's default item, which means that the row
    // stands for nothing yet. The rest of the display depends on it.
    StandardEintrag = l.Artikel == *EingabeblockVon(l.Block).standard ? -1 : 0;
    app().DoEvents();
    Verweiscombo& v = z.artikel(l.Block);
    // The list has to be loaded with the line's key before the key can be shown. The default item
    // is then blanked, as its name is no choice of the user's.
    lesen([&] { v.angebotLaden(QString::number(l.Artikel)); });
    if (!v.anzeigen(Variant(l.Artikel)) || StandardEintrag == -1)
        z.cboKosten.setText(QString());
    z.cboKosten.setTag(QString::number(l.Artikel));
    if (StandardEintrag == -1) {
        app().DoEvents();
        KostenzeileLeeren(r);
    } else {
        lesen([&] {
            if (DatenOeffnen(u8("Einheiten"), datTemp, u8("Select Kurzbezeichnung from Einheiten where lnummer = ?"),
                             OeffnenOptionen{Oeffnen::Laden, true, false, {l.Einheit}}))
                z.txtEinheit.setText(CStr(Nz(datTemp.recordset().Fields(0).Value(), QString())));
        });
        const double g = massnahme.Gesamtflaeche;
        // What Menge means depends on Preiseingabe. With 1 it is per hectare: 150 on 4 ha shows
        // 150 and 600. Otherwise it is the total: 600 on 4 ha shows 150 and 600. Without an area
        // the per-hectare box is not set, to avoid a division by zero.
        if (l.Preiseingabe == 1) {
            z.txtEinheitHa.setValue(l.Menge);
            z.txtEinheitSchlag.setValue(l.Menge * g);
        } else {
            if (g != 0.0)
                z.txtEinheitHa.setValue(l.Menge / g);
            z.txtEinheitSchlag.setValue(l.Menge);
        }
        z.txtKostenEinheit.setValue(l.Preis);
    }
    lesen([&] { z.lager.angebotLaden(QString::number(l.Lagerstelle)); });
    // The default store appears blank like the default item, but its key stays in the tag and so
    // goes back into the line unchanged.
    if (!z.lager.anzeigen(Variant(l.Lagerstelle)) || l.Lagerstelle == StandardLagerstelle)
        z.cboLagerstelle.setText(QString());
    z.cboLagerstelle.setTag(QString::number(l.Lagerstelle));
    FelderStatusAnzeigeKosten(r, true);
}

// Sets the row's controls for use (an) or locks them. Locking also removes the caption, the grade
// and the tick, so that a row without a line looks empty.
void MassnahmenDetails::FelderStatusAnzeigeKosten(int r, bool an)
{
    Kostenreihe& z = kosten(r);
    const std::int16_t e = an ? -1 : 0;
    if (!an) {
        z.panKosten.setCaption(QString());
        z.cbostufe.setVisible(false);
        abtransportZeigen(z, false);
    }
    // The line is looked up only for a row in use, as a locked row need not have one; the tests
    // below therefore begin with l.
    const Kostenzeile* l = an ? &kostenzeile(r) : nullptr;
    FeldStatusSetzen(z.cboKosten, e, 0, -1);
    FeldStatusSetzen(z.cbostufe, e, 0, -1);
    if (l && l->Block == 6)
        z.cbostufe.setEnabled(false);
    z.chkAbtransportiert.setEnabled(an);
    FeldStatusSetzen(z.txtEinheit, e, 2, -1);
    // The two quantity boxes get opposite states: the one Preiseingabe makes the input gets 0, the
    // derived one 1. Both stay usable, and entering the derived one can make it the input.
    FeldStatusSetzen(z.txtEinheitHa, e, l && l->Preiseingabe != 1 ? 1 : 0, -1);
    FeldStatusSetzen(z.txtEinheitSchlag, e, l && l->Preiseingabe == 1 ? 1 : 0, -1);
    FeldStatusSetzen(z.txtKostenEinheit, e, 1, -1);
    FeldStatusSetzen(z.txtKostenHa, e, 2, -1);
    FeldStatusSetzen(z.txtKostenSchlag, e, 2, -1);
    FeldStatusSetzen(z.cboLagerstelle, l && !hatLager(l->Block) ? 0 : e, 1, -1);
}

// Only locking is done here. A row comes back into use through kostenZeigen, which ends by
// enabling its fields.
void MassnahmenDetails::kostenSperren(int r, bool gesperrt)
{
    if (gesperrt)
        FelderStatusAnzeigeKosten(r, false);
}

// Blanks the row's boxes but does not itself touch the line. The item's key in its tag and the
// store stay; the grade's tag goes back to the default. The numbers become null, not 0, so that
// modes 10 and 11 of KontrolleAuswahlKosten take nothing from them.
void MassnahmenDetails::KostenzeileLeeren(int r)
{
    Kostenreihe& z = kosten(r);
    z.cboKosten.setText(QString());
    z.cbostufe.setTag(QString::number(StandardSaatstufe));
    z.cbostufe.setText(QString());
    z.txtEinheit.setText(QString());
    for (NumberBox* b : {&z.txtEinheitHa, &z.txtEinheitSchlag, &z.txtKostenHa, &z.txtKostenSchlag, &z.txtKostenEinheit})
        b->setValue(Variant::null());
}

// Takes the row's keys back into its line. Quantity and price are not read here, because the leave
// handlers and KontrolleAuswahlKosten have already written them as they were entered.
void MassnahmenDetails::kostenUebernehmen(int r, int eintrag)
{
    Kostenreihe& z = kosten(r);
    Kostenzeile& l = massnahme.Kostenzeilen[size_t(eintrag + 1)];
    if (l.Block == 1)
        l.Stufe = CLng(Val(z.cbostufe.tag()));
    if (l.Block == 6)
        l.Stufe = z.chkAbtransportiert.value() == 1 ? 1 : 0;
    Verweiscombo& v = z.artikel(l.Block);
    const int zeile = v.gewaehlteZeile();
    // Without a chosen list row the line keeps its item and unit; an item that has no unit gets
    // the default one.
    if (zeile >= 0) {
        const Variant einheit = v.zelle(zeile, u8("einheit"));
        l.postenNehmen(CLng(v.zelle(zeile, u8("lnummer"))), einheit.isNull() ? StandardEinheit : CLng(einheit));
    }
    l.Lagerstelle = CLng(Val(z.cboLagerstelle.tag()));
}

// Works out the row's costs for modes 1 and 2, then the totals; mode 0 refreshes the totals alone.
// The totals come from the lines, not the boxes, so callers must write quantity and price into the
// line first if the totals are to include them.
void MassnahmenDetails::KostenzeileBerechnen(int r, int modus)
{
    if (modus < 0 || modus > 2)
        return;
    if (modus != 0 && r >= 0 && r < KOSTENZEILEN) {
        Kostenreihe& z = kosten(r);
        const auto k = KostenZeile(modus, wert(z.txtKostenEinheit), wert(z.txtEinheitHa), wert(z.txtEinheitSchlag),
                                   massnahme.Gesamtflaeche);
        // When no result can be formed, the amounts shown and the totals stay as they are.
        if (!k)
            return;
        // In mode 2 a missing per-hectare amount leaves the box alone; in mode 1 it empties it.
        if (modus == 1 || k->ha)
            z.txtKostenHa.setValue(zahlOderLeer(k->ha));
        z.txtKostenSchlag.setValue(zahlOderLeer(k->gesamt));
    }
    const Betraege s = Kostensummen(massnahme, massnahme.Gesamtflaeche);
    txtKostenHaSumme.setValue(Currency::fromDouble(s.ha).toDouble());
    txtKostenSchlagSumme.setValue(Currency::fromDouble(s.gesamt).toDouble());
}

// --- the item lists ---------------------------------------------------------------------------------------------------

QString MassnahmenDetails::artikelbedingung(int r, QList<Variant>& werte)
{
    // Outside seed the condition has no placeholders and adds no values, so the caller's own value
    // is the first.
    if (kostenzeile(r).Block != 1)
        return u8("(aktiv <> 0)");
    // Seed: the varieties of the plots' crops, and the plots' own varieties.
    QStringList kulturen;
    // Values are bound by position and must follow the placeholders exactly. With two plots each
    // list is "?,?": the crops are bound five times for kultur1 to kultur5, then the varieties
    // once, 5 * 2 + 2 = 12 values in all.
    QStringList sorten;
    QList<Variant> k;
    QList<Variant> s;
    for (int i = 1; i <= massnahme.SchlagAnzahl; ++i) {
        kulturen << u8("?");
        sorten << u8("?");
        k << massnahme.Schlagzeilen[size_t(i)].Kultur;
        s << massnahme.Schlagzeilen[size_t(i)].Sorte;
    }
    const QString liste = kulturen.join(u8(","));
    QStringList teile;
    for (int n = 1; n <= 5; ++n) {
        teile << u8("kultur%1 in (%2)").arg(n).arg(liste);
        werte << k;
    }
    werte << s;
    // The plots' own varieties stand outside the aktiv test and so are offered even when inactive.
    // The outer "or" is left without brackets, which a caller adding an "and" has to supply.
    return u8("(aktiv <> 0 and (%1)) or lnummer in (%2)").arg(teile.join(u8(" or ")), sorten.join(u8(",")));
}

QString MassnahmenDetails::stufenbedingung(int r)
{
    // The variety's own grades when it names any; otherwise every active grade.
    Verweiscombo& v = kosten(r).artikel(1);
    // Without a chosen variety the five columns count as default, and the result is the condition
    // for every active grade.
    const int zeile = v.gewaehlteZeile();
    QStringList stufen;
    bool eigene = false;
    for (int k = 1; k <= 5; ++k) {
        const std::int32_t s = zeile >= 0 ? CLng(Nz(v.zelle(zeile, u8("saatstufe%1").arg(k)), StandardSaatstufe))
                                          : StandardSaatstufe;
        // The default key marks an unused slot but still enters the list. A variety with grades 3
        // and 7 and default key d gives "in ( 3,7,d,d,d)", so the default grade stays on offer
        // beside its own.
        stufen << QString::number(s);
        eigene |= s != StandardSaatstufe;
    }
    return eigene ? u8("(aktiv <> 0 and lnummer in ( %1) )").arg(stufen.join(u8(","))) : u8("(aktiv <> 0)");
}

// Gives the item combo its list: the matches for typed text when suchen is set, otherwise the full
// list. Table and lookup follow the block of the row's line.
void MassnahmenDetails::artikelAngebot(int r, bool suchen)
{
    const Eingabeblock& b = EingabeblockVon(kostenzeile(r).Block);
    Kostenreihe& z = kosten(r);
    QList<Variant> werte;
    const QString bedingung = artikelbedingung(r, werte);
    if (suchen) {
        // The condition is bracketed because the one for seed ends in an "or"; without brackets
        // the search text would limit only the plots' own varieties.
        z.artikel(b.block).suchen(
            u8("Select * from [%1] where (%2) and bezeichnung Like ? order by nummer").arg(u8(b.stammtabelle), bedingung),
            werte);
    } else {
        // The held key belongs to the last placeholder, so it is appended after the condition's
        // values. It keeps the current item in the list even if it is inactive.
        werte << CLng(Val(z.cboKosten.tag()));
        z.artikel(b.block).angebotAbfragen(
            u8("Select * from [%1] where %2 or lnummer = ? order by nummer").arg(u8(b.stammtabelle), bedingung), werte);
    }
}

// --- entering and leaving --------------------------------------------------------------------------------------------

void MassnahmenDetails::artikelBetreten(int r)
{
    // A field block without a plot stops the entry before any list is fetched.
    if (ohneSchlagZumFeldstueck())
        return;
    GotFocus(r, 3);
    artikelAngebot(r, false);
}

// A field of an input row without an item leads to the row's item combo. Every block always shows its empty line,
// so a click into its quantity is no error and shows no message: the item is simply what comes first.
bool MassnahmenDetails::KontrolleKosten(int r)
{
    Kostenreihe& z = kosten(r);
    // The text decides, not the key: a row on its default item has a key but shows blank, and
    // counts as having no item.
    if (!z.cboKosten.text().isEmpty())
        return true;
    // kostenAnfuegen switches this jump off while it rebuilds the rows, since the focus would
    // otherwise be pulled to the wrong row. The answer is still false.
    if (KostenPruefungAus != -1) {
        artikelBetreten(r);
        if (z.cboKosten.focusable())
            z.cboKosten.SetFocus();
    }
    return false;
}

// Checks the item on leaving, takes it into the line and, after Enter, moves on. Each stage needs
// the one before: the typed name must have become a key before the take-over can read price,
// quantity and unit from its row.
void MassnahmenDetails::artikelVerlassen(int r)
{
    Kostenreihe& z = kosten(r);
    Kostenzeile& l = kostenzeile(r);
    // Mode 100 + block only settles StandardEintrag from the key in the tag and changes nothing in
    // the line.
    KontrolleAuswahlKosten(r, 100 + l.Block);
    if (EingabeGueltig == 0 || z.cboKosten.text().isEmpty())
        return;
    const QString block = QString::number(l.Block);
    if (!z.artikel(l.Block).pruefen()) {
        ablehnen(z.cboKosten, block + u8("1"), block + u8("2"));
        return;
    }
    if (EnterGedrueckt == -1 && cmdOK.focusable())
        cmdOK.SetFocus();
    // The take-over settles StandardEintrag itself for blocks 1 to 3; from block 4 on it leaves it
    // alone, which is why a second call follows there.
    KontrolleAuswahlKosten(r, l.Block);
    // Whether the row stands for nothing follows the item now taken, not the one the row held before a typed
    // name was checked: a chosen article must not leave its row empty.
    if (l.Block >= 4)
        KontrolleAuswahlKosten(r, 100 + l.Block);
    app().DoEvents();
    // EnterGedrueckt is cleared after the call, as TasteKosten sets it to -1 itself on Return;
    // cleared earlier, it would still stand at the next leave.
    if (EnterGedrueckt == -1) {
        TasteKosten(r, key::Return);
        EnterGedrueckt = 0;
    }
    if (StandardEintrag == -1)
        KostenzeileLeeren(r);
    app().DoEvents();
    BildlaufFreigeben(3);
}

void MassnahmenDetails::stufeVerlassen(int r)
{
    Kostenreihe& z = kosten(r);
    // A blank grade leaves the line's grade unchanged.
    if (!z.cbostufe.enabled() || z.cbostufe.text().isEmpty())
        return;
    const bool gut = EingabeGueltig != 0 && z.stufe.pruefen();
    // The grade's key goes into the line whatever the check says.
    kostenzeile(r).Stufe = CLng(Val(z.cbostufe.tag()));
    if (EingabeGueltig == 0)
        return;
    if (!gut) {
        ablehnen(z.cbostufe);
        return;
    }
    // Mode 9 looks for the line's Stufe among the variety's grades, so it has to run after the key
    // was written above.
    KontrolleAuswahlKosten(r, 9);
    BildlaufFreigeben(3);
}

void MassnahmenDetails::lagerVerlassen(int r)
{
    Kostenreihe& z = kosten(r);
    // A blank store combo keeps the line's store; a typed one reaches the line only after its
    // check has passed.
    if (EingabeGueltig == 0 || !z.cboLagerstelle.enabled() || z.cboLagerstelle.text().isEmpty())
        return;
    if (!z.lager.pruefen())
        ablehnen(z.cboLagerstelle);
    else
        kostenzeile(r).Lagerstelle = CLng(Val(z.cboLagerstelle.tag()));
    BildlaufFreigeben(3);
}

// eingabe is 1 for the per-hectare box and 2 for the total. Entering a filled box already makes it
// the line's input through mode 10 or 11, before anything is typed.
void MassnahmenDetails::mengeBetreten(int r, int eingabe)
{
    if (!KontrolleKosten(r))
        return;
    Kostenreihe& z = kosten(r);
    GotFocus(r, 3, eingabe == 1 ? &z.txtEinheitHa : &z.txtEinheitSchlag);
    KontrolleAuswahlKosten(r, eingabe == 1 ? 10 : 11);
    KostenzeileBerechnen(r, eingabe);
}

void MassnahmenDetails::mengeVerlassen(int r, int eingabe)
{
    if (EingabeGueltig == 0)
        return;
    EingabeGueltig = 1;
    // During a check run nothing is taken over. Leaving both boxes in turn would run mode 10 and
    // then 11, and a line entered per hectare would end up as a total.
    if (KontrolleLaeuft == -1 || m_kostenblock.gesperrt(r))
        return;
    KontrolleAuswahlKosten(r, eingabe == 1 ? 10 : 11);
    KostenzeileBerechnen(r, eingabe);
}

void MassnahmenDetails::preisVerlassen(int r)
{
    if (EingabeGueltig == 0 || m_kostenblock.gesperrt(r))
        return;
    // An emptied price box keeps the line's last price. A new price goes into the line before the
    // calculation, so that the totals already include it.
    const Variant preis = kosten(r).txtKostenEinheit.value();
    if (!preis.isNull())
        kostenzeile(r).Preis = CDbl(preis);
    KostenzeileBerechnen(r, 1);
}

bool MassnahmenDetails::kostenPruefen()
{
    // Checks the visible rows up to the first locked one, which relies on locked rows standing at
    // the end. Rows without an item are skipped.
    for (int r = 0; r < KOSTENZEILEN && !m_kostenblock.gesperrt(r); ++r) {
        Kostenreihe& z = kosten(r);
        if (z.cboKosten.text().isEmpty())
            continue;
        // The leave handlers run in field order and the first failure ends the check. The item
        // comes before the grade, because the grade's list, price and rate depend on the chosen
        // variety.
        if (!nacheinander({[=, this] { artikelVerlassen(r); },
                           [=, this] { if (kostenzeile(r).Block == 1) stufeVerlassen(r); },
                           [=, this] { mengeVerlassen(r, 1); }, [=, this] { mengeVerlassen(r, 2); },
                           [=, this] { preisVerlassen(r); },
                           [=, this] { if (kosten(r).cboLagerstelle.enabled()) lagerVerlassen(r); }}))
            return false;
    }
    return true;
}

// --- Enter ------------------------------------------------------------------------------------------------------------

void MassnahmenDetails::TasteKosten(int r, int taste)
{
    Kostenreihe& z = kosten(r);
    // Set before the focus moves, because artikelVerlassen reads it to tell Enter from a mouse
    // click or Tab.
    if (taste == key::Return)
        EnterGedrueckt = -1;
    Control* naechstes = nullptr;
    if (!z.cboKosten.text().isEmpty()) {
        const Kostenzeile& l = kostenzeile(r);
        if (l.Block == 1)
            naechstes = &z.cbostufe;
        else if (l.Block == 6)
            naechstes = &z.chkAbtransportiert;
        else
            naechstes = l.Preiseingabe == 1 ? &z.txtEinheitHa : &z.txtEinheitSchlag;
    } else {
        // Enter on a blank row skips its other fields. With 3 lines, row 1 leads to row 2, and row
        // 2 to OK, since 2 + 1 >= 3. With KOSTENZEILEN lines or more, each blank row leads to OK.
        const int n = massnahme.KostenzeilenAnzahl[0];
        naechstes = r + 1 >= n || n >= KOSTENZEILEN ? static_cast<Control*>(&cmdOK) : &kosten(r + 1).cboKosten;
    }
    TasteBehandeln(z.cboKosten, *naechstes, std::int16_t(taste), 0);
}

// Moves on from a row's last field. After scrolling, the following line stands in the last visible
// row, so the focus goes there and not to r + 1.
void MassnahmenDetails::kostenEnter(int r)
{
    switch (m_kostenblock.weiter(r)) {
    case Zeilenblock::Weiter::NaechsteZeile:
        kosten(r + 1).cboKosten.SetFocus();
        break;
    case Zeilenblock::Weiter::NaechsterBlock:
        cmdOK.SetFocus();
        break;
    case Zeilenblock::Weiter::Geblaettert:
        kosten(KOSTENZEILEN - 1).cboKosten.SetFocus();
        break;
    }
}

// --- take-over of the chosen item ---------------------------------------------------------------------------------------

void MassnahmenDetails::KontrolleAuswahlKosten(int r, int modus)
{
    // The mode picks the work: 1 to 8 takes the chosen item of that block, 9 the price and rate of
    // the seed grade, 10 and 11 the per-hectare or total quantity, and 100 + block only settles
    // StandardEintrag.
    Kostenreihe& z = kosten(r);
    Kostenzeile& l = kostenzeile(r);
    const double g = massnahme.Gesamtflaeche;
    // Each step is its own: a column the table lacks or a division without an area is passed over, any other
    // error is shown, and the take-over goes on.
    const auto schritt = [this, &z](auto&& f) {
        try {
            f();
        } catch (const RuntimeError& e) {
            if (e.number() != err::DivisionByZero && e.number() != 3265)
                // text keys: MaßnahmenDetails/*/auswahl/fehler
                app().MsgBox(TextHolen(name(), z.cboKosten.name(), u8("auswahl"), u8("fehler"))
                                 .arg(QString::number(e.number()), e.description()),
                             msg::OKOnly);
        }
    };
    Verweiscombo& v = z.artikel(l.Block);
    const int d = v.gewaehlteZeile();
    // Without a chosen row every column reads as null, and the steps below fall back on their
    // defaults.
    const auto spalte = [&](const QString& name) -> Variant {
        if (d < 0)
            return Variant::null();
        return v.zelle(d, name);
    };
    int pruefmodus = modus > 100 ? modus : 0;
    // The tag has the new key while l.Artikel still has the old one; comparing them shows whether
    // the item has changed.
    const std::int32_t gewaehlt = CLng(Val(z.cboKosten.tag()));

    if (modus >= 1 && modus <= 8) {
        const std::int16_t block = std::int16_t(modus);
        if (block == 1) {
            schritt([&] {
                // A grade already picked is kept, and none is proposed while KontrolleAktiv is
                // set.
                if (CLng(Val(z.cbostufe.tag())) != StandardSaatstufe || KontrolleAktiv != 0)
                    return;
                z.stufe.angebotAbfragen(
                    u8("Select * from Saatstufen where %1 or lnummer = ? order by nummer").arg(stufenbedingung(r)),
                    {CLng(Val(z.cbostufe.tag()))});
                Recordset& rs = z.datstufe.recordset();
                if (rs.rowCount() == 0)
                    return;
                // Proposes the first real grade. A list of default and 7 gives 7, a list of 4 and
                // 7 gives 4; with the default alone its key is shown and the text blanked.
                int zeile = 0;
                StandardEintrag = 0;
                if (CLng(rs.valueAt(0, rs.fieldIndex(u8("lnummer")))) == StandardSaatstufe) {
                    if (rs.rowCount() > 1)
                        zeile = 1;
                    else
                        StandardEintrag = -1;
                }
                z.stufe.anzeigen(rs.valueAt(zeile, rs.fieldIndex(u8("lnummer"))));
                if (StandardEintrag == -1)
                    z.cbostufe.setText(QString());
            });
            // StandardEintrag was used for the grade just now; mode 101 settles it again from the
            // item, which is what the callers ask about.
            pruefmodus = 101;
        } else {
            // The item's price replaces the line's only when the item has changed, so leaving the
            // combo again does not overwrite a price entered by hand.
            if (gewaehlt != l.Artikel)
                schritt([&] {
                    z.txtKostenEinheit.setValue(Nz(spalte(block >= 7 ? u8("betrag") : u8("preis")), 0));
                    l.Preis = CDbl(Nz(z.txtKostenEinheit.value(), 0));
                });
            // The usual quantity is filled in only where none stands yet. The column holds a rate
            // per hectare: 2.5 on 4 ha becomes 10 when the line is entered as a total. Blocks 7
            // and 8 get no proposal.
            if (block <= 6 && l.Menge == 0.0)
                schritt([&] {
                    const double menge = CDbl(Nz(spalte(block <= 4 ? u8("Aufwandmenge") : u8("Ertrag")), 0));
                    if (l.Preiseingabe == 1) {
                        z.txtEinheitHa.setValue(menge);
                        l.Menge = CDbl(z.txtEinheitHa.value());
                    } else {
                        z.txtEinheitSchlag.setValue(menge * g);
                        l.Menge = CDbl(z.txtEinheitSchlag.value());
                    }
                });
            if (block == 2) {
                // Separate steps, so that a missing column does not keep the other factors from
                // being taken.
                schritt([&] { l.FaktorAOEPUL2007 = CInt(Nz(spalte(u8("FaktorAÖPUL2007")), 0)); });
                schritt([&] { l.FaktorJOEPUL2007 = CInt(Nz(spalte(u8("FaktorJÖPUL2007")), 0)); });
                schritt([&] { l.FaktorCC = CInt(Nz(spalte(u8("FaktorCC")), 0)); });
            }
            if (block == 2 || block == 3)
                StandardEintrag = 0;
        }
        // Comes after the price step, which still needs the old item in the line. An item without
        // a unit, or no chosen row, leaves the line's item as it was.
        schritt([&] {
            const Variant einheit = spalte(u8("einheit"));
            if (einheit.isNull())
                return;
            l.postenNehmen(gewaehlt, CLng(einheit));
            l.Artikelnummer = CInt(Nz(spalte(u8("nummer")), 0));
            l.ArtikelBezeichnung = CStr(Nz(spalte(u8("bezeichnung")), QString()));
            if (DatenOeffnen(u8("Einheit"), datTemp, u8("Select Kurzbezeichnung from Einheiten where lnummer = ?"),
                             OeffnenOptionen{Oeffnen::Laden, true, false, {l.Einheit}})) {
                l.EinheitKurz = FesterText(CStr(Nz(datTemp.recordset().Fields(0).Value(), QString())), 15);
                z.txtEinheit.setText(l.EinheitKurz);
            }
        });
    }
    if (pruefmodus > 100) {
        StandardEintrag = 0;
        if (gewaehlt == *EingabeblockVon(std::int16_t(pruefmodus - 100)).standard)
            StandardEintrag = -1;
    }
    if (modus == 9) {
        // Finds the slot of the line's grade and uses the columns with the same number. Grade in
        // slot 2, rate 180, 3 ha: the line gets 180 per hectare or 540 in total, from
        // Aufwandmenge2. A price or quantity already there is kept.
        for (int k = 1; k <= 5; ++k)
            schritt([&] {
                if (CLng(Nz(spalte(u8("saatstufe%1").arg(k)), -1)) != l.Stufe)
                    return;
                if (z.txtKostenEinheit.value().isNull() || CDbl(z.txtKostenEinheit.value()) == 0.0) {
                    z.txtKostenEinheit.setValue(Nz(spalte(u8("preis%1").arg(k)), 0));
                    l.Preis = CDbl(z.txtKostenEinheit.value());
                }
                if (l.Menge == 0.0) {
                    const double rate = CDbl(Nz(spalte(u8("Aufwandmenge%1").arg(k)), 0));
                    NumberBox& box = l.Preiseingabe == 1 ? z.txtEinheitHa : z.txtEinheitSchlag;
                    box.setValue(l.Preiseingabe == 1 ? rate : rate * g);
                    l.Menge = CDbl(box.value());
                }
            });
    }
    // The filled box becomes the input and the other is derived from it: 2 per hectare on 5 ha
    // gives 10, and in mode 11 a total of 10 gives 2. An empty box changes nothing, so the last
    // quantity stays in the line.
    if (modus == 10 && !z.txtEinheitHa.value().isNull()) {
        l.Preiseingabe = 1;
        l.Menge = CDbl(z.txtEinheitHa.value());
        z.txtEinheitSchlag.setValue(l.Menge * g);
    }
    if (modus == 11 && !z.txtEinheitSchlag.value().isNull()) {
        l.Preiseingabe = 0;
        l.Menge = CDbl(z.txtEinheitSchlag.value());
        // Without a treated area there is no rate, and 0 is shown instead of a division by zero.
        z.txtEinheitHa.setValue(g > 0 ? l.Menge / g : 0.0);
    }
}

// --- adding and removing lines -----------------------------------------------------------------------------------------

void MassnahmenDetails::KostenzeileAnfuegen(std::int16_t art, std::int16_t block)
{
    // art is -1 for a cost measure with blocks 1 to 4, anything else means revenue with blocks 5
    // to 8. Block 0 starts the measure afresh with one placeholder line per block.
    Massnahme& m = massnahme;
    const std::int16_t erster = art == -1 ? 1 : 5;
    if (block == 0) {
        // One empty element stays at index 0, because the lines are counted from 1.
        m.Kostenzeilen.assign(1, {});
        m.KostenzeilenAnzahl.fill(0);
        for (std::int16_t b = erster; b < erster + 4; ++b)
            m.platzhalterAnfuegen(app(), b);
        return;
    }
    // A block of the other side is ignored; it would share a counter with one of this side.
    if (block < erster || block >= erster + 4)
        return;
    m.platzhalterAnfuegen(app(), block);
    // The new line goes to the end of its block; the later blocks keep their order.
    int position = 0;
    for (std::size_t k = 1; k <= blockzaehler(block); ++k)
        position += m.KostenzeilenAnzahl[k];
    // The placeholder was appended at the very end and is already counted. With counts 2, 3, 1, 1
    // after adding to the second block, position is 5: the line moves from index 7 to 5 and the
    // two behind it shift up by one.
    std::rotate(m.Kostenzeilen.begin() + position, m.Kostenzeilen.end() - 1, m.Kostenzeilen.end());
}

// Adds a line to the block, scrolls it into view and puts the focus on its item. The display is
// refreshed before the row is worked out, as the first visible entry may change.
void MassnahmenDetails::kostenAnfuegen(std::int16_t block)
{
    KostenPruefungAus = -1;
    KostenzeileAnfuegen(block <= 4 ? -1 : 0, block);
    felderanzeige(3);
    int position = 0;
    for (std::size_t k = 1; k <= blockzaehler(block); ++k)
        position += massnahme.KostenzeilenAnzahl[k];
    // Once the lines fill the rows, the bar is set so that a new line beyond the first page lands
    // in the last visible row; otherwise the list goes back to its start.
    if (massnahme.KostenzeilenAnzahl[0] > KOSTENZEILEN - 1)
        vsbKosten.setValue(position > KOSTENZEILEN ? position - (KOSTENZEILEN - 1) : 1);
    const int zeile = position - (m_kostenblock.erster() + 1);
    if (zeile >= 0 && zeile < KOSTENZEILEN && kosten(zeile).cboKosten.focusable())
        kosten(zeile).cboKosten.SetFocus();
    KostenPruefungAus = 0;
}

void MassnahmenDetails::kostenLoeschen(int r, std::int16_t block)
{
    Massnahme& m = massnahme;
    // A reference into the counters, so the decrement further down changes the measure's own
    // count.
    std::int16_t& anzahl = m.KostenzeilenAnzahl[blockzaehler(block)];
    if (anzahl < 2) {
        // A block keeps one line: its only line is reset to the block's default item.
        int position = 1;
        // The single line is found through the counts of the blocks before it: with 2 and 3 lines
        // ahead it is at index 6. The row r is not needed here.
        for (std::size_t k = 1; k < blockzaehler(block); ++k)
            position += m.KostenzeilenAnzahl[k];
        Kostenzeile& l = m.Kostenzeilen[size_t(position)];
        // The old line is copied before the reset, because its three factors are carried over into
        // the new one.
        const Kostenzeile alt = l;
        l = Kostenzeile{};
        l.Block = block;
        l.ZeileImBlock = anzahl;
        l.Artikel = *EingabeblockVon(block).standard;
        // In the revenue blocks Stufe is no grade; 0 there means that a crop residue was not
        // carried off.
        l.Stufe = block <= 4 ? StandardSaatstufe : 0;
        l.Einheit = StandardEinheit;
        l.EinheitKurz = FesterText(QString(), 15);
        l.Preiseingabe = std::int16_t(HaEingabe);
        l.Lagerstelle = StandardLagerstelle;
        l.Renummer = FesterText(QString(), 15);
        l.Lfsnummer = FesterText(QString(), 15);
        for (int n = 1; n <= 10; ++n)
            l.Qual[size_t(n)] = StandardQualitaetskriterium;
        l.FaktorAOEPUL2007 = alt.FaktorAOEPUL2007;
        l.FaktorJOEPUL2007 = alt.FaktorJOEPUL2007;
        l.FaktorCC = alt.FaktorCC;
    } else {
        const int zeile = m_kostenblock.eintrag(r) + 1;
        // The block's later lines move up by one before the line is erased: of 1, 2, 3, removing 2
        // turns 3 into 2. Lines of other blocks keep their numbers.
        for (int i = zeile + 1; i <= m.KostenzeilenAnzahl[0]; ++i)
            if (m.Kostenzeilen[size_t(i)].Block == block)
                --m.Kostenzeilen[size_t(i)].ZeileImBlock;
        m.Kostenzeilen.erase(m.Kostenzeilen.begin() + zeile);
        --anzahl;
        --m.KostenzeilenAnzahl[0];
    }
    app().DoEvents();
    // The rows still show the lines as they were before the removal or reset, so they are filled
    // anew.
    felderanzeige(3);
}

} // namespace fq
