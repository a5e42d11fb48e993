/*
 * Edits one measure: a header and three scrolling blocks for plots, machines with labour, and
 * costs or proceeds. Activation loads the measure the list stands on, or starts a new one, and
 * shows it. Entering a field records the active row, and leaving it checks the entry; `Kontrolle`
 * repeats these checks in order before saving, stepping or scrolling. Header fields are copied
 * into `massnahme` after the check and just before saving. Global flags such as `EingabeGueltig`,
 * `MassnahmeModus` and `MassnahmeAufruf` steer the course, so the order in which they are set
 * matters.
 */
#include "measures/MassnahmenDetails.h"

#include "checks/Pruefwerte.h"
#include "data/Betriebslage.h"
#include "data/Datenpfad.h"
#include "data/Datenzugriff.h"
#include "data/Rechenhilfen.h"
#include "data/Rechtsstand.h"
#include "data/Textlaengen.h"
#include "measures/Massnahmen.h"
#include "measures/Pflanzenschutzauflagen.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/forms/Layout.h"
#include "platform/runtime/Conversions.h"
#include "ui/EscWaechter.h"
#include "ui/Fensterposition.h"
#include "ui/Globals.h"
#include "ui/Texte.h"
#include "ui/Uebersetzung.h"

namespace fq {

namespace {

QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

// The list order in which the rows of one measure stand together, so that stepping can skip them as one.
const char* const BlaetterOrdnung = "Nummer,Datum,Maßnahmenart,Maßnahmenartbezeichnung";

// The first part of the text keys under which this window looks up its captions and messages.
const QString Formular = QString::fromUtf8("MaßnahmenDetails");

} // namespace

// --- rows -----------------------------------------------------------------------------------------------------

Schlagreihe::Schlagreihe(Form* f, int r)
    : panSchlag(f, u8("panSchlag"), r),
      datErntejahr(f, QStringLiteral("datErntejahr%1").arg(r)),
      datFeldstueck(f, QStringLiteral("datFeldstueck%1").arg(r)),
      datTeil(f, QStringLiteral("datTeil%1").arg(r)),
      datkultur(f, QStringLiteral("datkultur%1").arg(r)),
      datEC(f, QStringLiteral("datEC%1").arg(r)),
      cboErntejahr(f, u8("cboErntejahr"), r),
      cboFeldstueck(f, u8("cboFeldstueck"), r),
      cboTeil(f, u8("cboTeil"), r),
      cboKultur(f, u8("cboKultur"), r),
      cboEC(f, u8("cboEC"), r),
      txtha(f, u8("txtha"), r),
      jahr(cboErntejahr, datErntejahr, JahrVerweis()),
      feldstueck(cboFeldstueck, datFeldstueck,
                 Verweisart{u8("Feldstücke"), u8("bezeichnung"), u8("Bezeichnung"), u8("Lnummer"), true, 4}),
      teil(cboTeil, datTeil, TeilVerweis()),
      kultur(cboKultur, datkultur, KulturSorteVerweis()),
      ec(cboEC, datEC, StadienDerGruppe())
{
    // The format has two decimals while the range reaches down to 0.001. An area of 0 lies outside
    // the range and counts as a range error.
    txtha.setDisplayFormat(u8("##0.00"));
    txtha.setMinValue(0.001);
    txtha.setMaxValue(999.9999);
}

Maschinenreihe::Maschinenreihe(Form* f, int r)
    : panMaschinen(f, u8("panMaschinen"), r),
      datMaschinenBezeichnung(f, QStringLiteral("datMaschinenBezeichnung%1").arg(r)),
      cboMaschine(f, u8("cboMaschine"), r),
      txthha(f, u8("txthha"), r),
      txthSchlag(f, u8("txthSchlag"), r),
      txtEuroH(f, u8("txt€h"), r),
      txtEuroHa(f, u8("txt€ha"), r),
      txtEuroSchlag(f, u8("txt€Schlag"), r)
{
    for (NumberBox* b : {&txthha, &txthSchlag, &txtEuroH, &txtEuroHa, &txtEuroSchlag}) {
        b->setDisplayFormat(u8("###,##0.00"));
        b->setMinValue(0);
        b->setMaxValue(999999.99);
    }
    // The computed costs are shown, never typed: Tab passes them by.
    for (NumberBox* b : {&txtEuroHa, &txtEuroSchlag}) {
        b->setLocked(true);
        b->setTabStop(false);
    }
}

// One combo serves two source tables, so its binding is made on first use and remade when the
// row's kind changes: 2 offers the labour list, any other value the machines. The old columns and
// binding go before the new one takes the same combo and data source. A reference returned earlier
// is invalid after a change of kind; fetch it anew instead of keeping it.
Verweiscombo& Maschinenreihe::posten(std::int16_t neueArt)
{
    if (!verweis || art != neueArt) {
        cboMaschine.clearColumns();
        verweis.reset();
        if (neueArt == 2)
            verweis.emplace(cboMaschine, datMaschinenBezeichnung, ArbeitskraftVerweis());
        else
            verweis.emplace(cboMaschine, datMaschinenBezeichnung,
                            Verweisart{u8("Maschinen"), u8("bezeichnung"), u8("Bezeichnung"), u8("Lnummer"), true, 4});
        art = neueArt;
    }
    return *verweis;
}

Kostenreihe::Kostenreihe(Form* f, int r)
    : panKosten(f, u8("panKosten"), r),
      datKosten(f, QStringLiteral("datKosten%1").arg(r)),
      datstufe(f, QStringLiteral("datstufe%1").arg(r)),
      datLagerstelle(f, QStringLiteral("datLagerstelle%1").arg(r)),
      cboKosten(f, u8("cboKosten"), r),
      cbostufe(f, u8("cbostufe"), r),
      chkAbtransportiert(f, u8("chkAbtransportiert"), r),
      txtEinheit(f, u8("txtEinheit"), r),
      txtEinheitHa(f, u8("txtEinheitHa"), r),
      txtEinheitSchlag(f, u8("txtEinheitSchlag"), r),
      txtKostenEinheit(f, u8("txtKostenEinheit"), r),
      txtKostenHa(f, u8("txtKostenHa"), r),
      txtKostenSchlag(f, u8("txtKostenSchlag"), r),
      cboLagerstelle(f, u8("cboLagerstelle"), r),
      stufe(cbostufe, datstufe, KurznamenVerweis(u8("Saatstufen"))),
      lager(cboLagerstelle, datLagerstelle,
            Verweisart{u8("Lagerstellen"), u8("bezeichnung"), u8("Bezeichnung"), u8("Lnummer"), true, 4})
{
    for (NumberBox* b : {&txtEinheitHa, &txtEinheitSchlag, &txtKostenEinheit, &txtKostenHa, &txtKostenSchlag}) {
        b->setDisplayFormat(u8("###,##0.00"));
        b->setMinValue(0);
        b->setMaxValue(999999.99);
    }
    // Unit and computed costs are shown but not typed, so they are locked and Tab passes them by.
    // Both quantities and the price per unit stay open.
    for (Control* c : std::initializer_list<Control*>{&txtEinheit, &txtKostenHa, &txtKostenSchlag}) {
        c->setLocked(true);
        c->setTabStop(false);
    }
    // Both start hidden and share the cell of the item combo, which has the whole width until a
    // row's block shows one of them.
    chkAbtransportiert.setVisible(false);
    cbostufe.setVisible(false);
}

// Works like `Maschinenreihe::posten`, with the block number as the key: the block decides which
// master table the combo offers. As long as the block stays the same the existing binding is
// returned, so repeated calls do not rebuild it.
Verweiscombo& Kostenreihe::artikel(std::int16_t neuerBlock)
{
    if (!verweis || block != neuerBlock) {
        cboKosten.clearColumns();
        verweis.reset();
        verweis.emplace(cboKosten, datKosten,
                        Verweisart{u8(EingabeblockVon(neuerBlock).stammtabelle), u8("bezeichnung"), u8("Bezeichnung"),
                                   u8("Lnummer"), true, 4});
        block = neuerBlock;
    }
    return *verweis;
}

// --- window ---------------------------------------------------------------------------------------------------

MassnahmenDetails::MassnahmenDetails(Application& app)
    : Form(app, u8("MaßnahmenDetails")),
      datTemp(this, u8("datTemp")),
      datMassnahme(this, u8("datMaßnahme")),
      panDatum(this, u8("panDatum")),
      txtDatum(this, u8("txtDatum")),
      panMassnahmenArt(this, u8("panMaßnahmenArt")),
      cboMassnahme(this, u8("cboMaßnahme")),
      panText(this, u8("panText")),
      txtText(this, u8("txtText")),
      cmdAssistent(this, u8("cmdAssistent")),
      panUhrzeit(this, u8("panUhrzeit")),
      txtUhrzeit(this, u8("txtUhrzeit")),
      panAnwender(this, u8("panAnwender")),
      cboAnwender(this, u8("cboAnwender")),
      panWassermenge(this, u8("panWassermenge")),
      txtWassermenge(this, u8("txtWassermenge")),
      panNitratgehalt(this, u8("panNitratgehalt")),
      txtNitratgehalt(this, u8("txtNitratgehalt")),
      chkBodenzustand(this, u8("chkBodenzustand")),
      panSchlaege(this, u8("panSchläge")),
      vsbSchlag(this, u8("vsbSchlag")),
      panSummeSchlag(this, u8("panSummeSchlag")),
      txthaSumme(this, u8("txthaSumme")),
      panMaschinenHeader(this, u8("panMaschinenHeader")),
      vsbMaschinen(this, u8("vsbMaschinen")),
      panSummeMaschinen(this, u8("panSummeMaschinen")),
      txtEuroHaSumme(this, u8("txt€ha"), 5),
      txtEuroSchlagSumme(this, u8("txt€Schlag"), 5),
      panKostenHeader(this, u8("panKostenHeader")),
      panAbgangLagerstelle(this, u8("panAbgangLagerstelle")),
      panStufe(this, u8("panStufe")),
      vsbKosten(this, u8("vsbKosten")),
      panBottomBezeichnung(this, u8("panBottomBezeichnung")),
      txtKostenHaSumme(this, u8("txtKostenHa"), 8),
      txtKostenSchlagSumme(this, u8("txtKostenSchlag"), 8),
      cmdOK(this, u8("cmdOK")),
      cmdAbbrechen(this, u8("cmdAbbrechen")),
      cmdzurueck(this, u8("cmdzurück")),
      cmdweiter(this, u8("cmdweiter")),
      cmdMehrfach(this, u8("cmdMehrfach")),
      cmdLoeschen(this, u8("cmdLoeschen")),
      cmdDetails(this, u8("cmdDetails")),
      cmdBonituren(this, u8("cmdBonituren")),
      cmdKommentar(this, u8("cmdKommentar")),
      m_schlagblock(vsbSchlag, SCHLAGZEILEN),
      m_maschinenblock(vsbMaschinen, MASCHINENZEILEN),
      m_kostenblock(vsbKosten, KOSTENZEILEN),
      m_massnahmenart(cboMassnahme, datMassnahme,
                      Verweisart{u8("Maßnahmenarten"), u8("bezeichnung"), u8("Bezeichnung"), u8("Lnummer"), true, 4})
{
    setCaption(u8("Maßnahmen editieren"));
    setKeyPreview(true);
    setWidth(15600);
    setHeight(9600);
    // The rows come first, because wiring, layout and tab order all walk through them.
    reihenAnlegen();
    beschriften();
    dialogeAnschliessen();
    // No row is active yet, and both commands work on the active row; `GotFocus` enables them.
    cmdMehrfach.setEnabled(false);
    cmdLoeschen.setEnabled(false);
    summenfelderEinrichten();
    kopfAnschliessen();
    zeilenAnschliessen();
    bloeckeAnschliessen();
    befehleAnschliessen();
    anordnen();
    KostenblockBeschriften(-1);
    tabfolgeSetzen();
}

// The visible rows of the three blocks.
void MassnahmenDetails::reihenAnlegen()
{
    // The rows are held by pointer, so a row keeps its address while the vector grows and the form
    // can hold references to its controls.
    for (int r = 0; r < SCHLAGZEILEN; ++r)
        m_schlaege.push_back(std::make_unique<Schlagreihe>(this, r));
    for (int r = 0; r < MASCHINENZEILEN; ++r)
        m_maschinen.push_back(std::make_unique<Maschinenreihe>(this, r));
    for (int r = 0; r < KOSTENZEILEN; ++r)
        m_kosten.push_back(std::make_unique<Kostenreihe>(this, r));
}

// The header's and the blocks' captions, the header fields' formats and ranges, the buttons' captions.
void MassnahmenDetails::beschriften()
{
    panDatum.setCaption(u8("Datum:"));
    panMassnahmenArt.setCaption(u8("Maßnahmenart:"));
    panText.setCaption(u8("Text:"));
    panUhrzeit.setCaption(u8("Beginn (hh:mm):"));
    panAnwender.setCaption(u8("Anwender:"));
    // Five characters are exactly "hh:mm".
    txtUhrzeit.setMaxLength(5);
    panWassermenge.setCaption(u8("Wasser (m³/ha):"));
    panNitratgehalt.setCaption(u8("Nitrat (mg NO₃/l):"));
    chkBodenzustand.setCaption(u8("Boden nicht überschwemmt, wassergesättigt, gefroren oder schneebedeckt"));
    // More than 300 mm in one irrigation, or nitrate above any water's, is a typing error.
    txtWassermenge.setDisplayFormat(u8("##0.0"));
    txtWassermenge.setMinValue(0);
    // One millimetre of water is 10 m³ on a hectare, so the limit of 300 mm is 3000 in this
    // field's unit.
    txtWassermenge.setMaxValue(3000);
    txtNitratgehalt.setDisplayFormat(u8("##0.0"));
    txtNitratgehalt.setMinValue(0);
    txtNitratgehalt.setMaxValue(1000);
    cboAnwender.setStyle(2);
    cboAnwender.setTag(u8("0"));   // a plain combo: the translation looks for no columns
    cmdAssistent.setCaption(u8("Maßnahmenerfassungs-Assistent"));
    panSchlaege.setCaption(u8("Schläge"));
    panSummeSchlag.setCaption(u8(" Summe"));
    panMaschinenHeader.setCaption(u8("Maschinen / AK"));
    panSummeMaschinen.setCaption(u8("  Summe Maschinen und Arbeitskräfte"));
    cmdOK.setCaption(u8("&OK"));
    cmdAbbrechen.setCaption(u8("&Abbrechen"));
    cmdzurueck.setCaption(u8("<<"));
    cmdweiter.setCaption(u8(">>"));
    cmdMehrfach.setCaption(u8("&Mehrfach"));
    cmdLoeschen.setCaption(u8("&Löschen"));
    cmdDetails.setCaption(u8("&Details"));
    cmdBonituren.setCaption(u8("&Bonituren"));
    cmdKommentar.setCaption(u8("&Kommentar"));
}

// The sum fields show, never take, an entry.
void MassnahmenDetails::summenfelderEinrichten()
{
    for (NumberBox* b : {&txthaSumme, &txtEuroHaSumme, &txtEuroSchlagSumme, &txtKostenHaSumme, &txtKostenSchlagSumme}) {
        b->setLocked(true);
        b->setTabStop(false);
        b->setBackColor(std::uint32_t(FarbeGesperrt));
    }
    txthaSumme.setDisplayFormat(u8("##0.00"));
    for (NumberBox* b : {&txtEuroHaSumme, &txtEuroSchlagSumme, &txtKostenHaSumme, &txtKostenSchlagSumme}) {
        b->setDisplayFormat(u8("###,###,##0.00"));
        // A row field ends at 999,999.99. The sums get a thousand times that room: a thousand rows
        // at the limit make 999,999,990.00, which still fits.
        b->setMaxValue(999999999.99);
    }
}

// The events of each visible row's fields: focus, typing, leaving.
void MassnahmenDetails::zeilenAnschliessen()
{
    for (int r = 0; r < SCHLAGZEILEN; ++r)
        schlagzeileAnschliessen(r);
    for (int r = 0; r < MASCHINENZEILEN; ++r)
        maschinenzeileAnschliessen(r);
    for (int r = 0; r < KOSTENZEILEN; ++r)
        kostenzeileAnschliessen(r);
}

// What each block does when it shows, keeps, locks, sums or scrolls its rows.
void MassnahmenDetails::bloeckeAnschliessen()
{
    m_schlagblock.zeigen = [this](int r, int e) { schlagZeigen(r, e); };
    m_schlagblock.uebernehmen = [this](int r, int e) { schlagUebernehmen(r, e); };
    m_schlagblock.sperren = [this](int r, bool g) { schlagSperren(r, g); };
    // This block's flag is put back to 0 before the sum runs, and the other two blocks do the same
    // with theirs. The argument -1 stands in the place where a row number would go.
    m_schlagblock.berechnen = [this] {
        SchlagAnzeigeLaeuft = 0;
        FlaecheSummieren(-1);
    };
    m_maschinenblock.zeigen = [this](int r, int e) { maschineZeigen(r, e); };
    m_maschinenblock.uebernehmen = [this](int r, int e) { maschineUebernehmen(r, e); };
    m_maschinenblock.sperren = [this](int r, bool g) { maschineSperren(r, g); };
    m_maschinenblock.berechnen = [this] {
        BerechnungAus = 0;
        MaschinenzeileBerechnen(-1, 0);
    };
    m_kostenblock.zeigen = [this](int r, int e) { kostenZeigen(r, e); };
    m_kostenblock.uebernehmen = [this](int r, int e) { kostenUebernehmen(r, e); };
    m_kostenblock.sperren = [this](int r, bool g) { kostenSperren(r, g); };
    m_kostenblock.berechnen = [this] {
        KostenPruefungAus = 0;
        KostenzeileBerechnen(-1, 0);
    };
    // Before a block scrolls its shown rows are checked; a rejected entry keeps the page.
    const auto pruefen = [this](int block) {
        // Builds one closure for each block, with the block number caught by value. It answers
        // true when the block may scroll; on each way out the hourglass is taken back.
        return [this, block] {
            Sanduhr(this->app(), -1);
            // Pending events run first, since a handler among them may still change
            // `EingabeGueltig`, which the next test reads.
            this->app().DoEvents();
            if (EingabeGueltig == 1) {
                Kontrolle(block);
                if (KontrolleFehler == 1) {
                    Sanduhr(this->app(), 0);
                    return false;
                }
            }
            // Set only after the check has passed, so the check itself runs with the flag as it
            // was. The cost block's `berechnen` sets it back to 0 before calculating.
            if (block == 3)
                KostenPruefungAus = -1;
            Sanduhr(this->app(), 0);
            return true;
        };
    };
    m_schlagblock.pruefen = pruefen(1);
    m_maschinenblock.pruefen = pruefen(2);
    m_kostenblock.pruefen = pruefen(3);
}

// The commands' clicks.
void MassnahmenDetails::befehleAnschliessen()
{
    cmdOK.onClick = [this] { okKlick(); };
    cmdOK.onGotFocus = [this] { cmdMehrfach.setEnabled(false); };
    // The mouse button goes down before the field loses the focus. With the flag at 0 the leaving
    // handlers return at once, so no message about a half-typed entry stands in the way of Cancel.
    // Esc sets the same flag in `onKeyPress`.
    cmdAbbrechen.onMouseDown = [](int, int, int, int) { EingabeGueltig = 0; };
    cmdAbbrechen.onClick = [this] { abbrechen(); };
    cmdweiter.onClick = [this] { blaettern(true); };
    cmdzurueck.onClick = [this] { blaettern(false); };
    // The line being left is the one the delete drops: its entry is not checked on the way to the button.
    cmdLoeschen.setCausesValidation(false);
    cmdLoeschen.onClick = [this] { loeschenKlick(); };
    cmdMehrfach.onClick = [this] { mehrfachKlick(); };
}

// Header rows above the three blocks with their scroll bars, the commands in a column beside them.
void MassnahmenDetails::anordnen()
{
    using namespace layout;
    // Creates a column head that `m_eigene` owns. The reference stays valid after the move,
    // because just the pointer moves and not the panel. `onLoad` later fetches the caption by the
    // name given here, so the text passed in is replaced then.
    auto kopf = [this](const char* name, const char* text) -> Panel& {
        auto p = std::make_unique<Panel>(this, u8(name));
        p->setCaption(u8(text));
        Panel& ref = *p;
        m_eigene.push_back(std::move(p));
        return ref;
    };
    std::vector<LayoutNode> schlaege;
    schlaege.push_back(row({cell(panSchlaege), cell(kopf("panKopfJahr", "Erntejahr")), cell(kopf("panKopfFeldstueck", "Feldstück")),
                            cell(kopf("panKopfTeil", "Teil")), cell(kopf("panKopfKultur", "Kultur / Sorte")),
                            cell(kopf("panKopfEC", "EC")), cell(kopf("panKopfha", "ha"))}));
    for (int r = 0; r < SCHLAGZEILEN; ++r) {
        Schlagreihe& z = schlag(r);
        schlaege.push_back(row({cell(z.panSchlag, 1, 14), cell(z.cboErntejahr, 1, 9), cell(z.cboFeldstueck, 1, 24),
                                cell(z.cboTeil, 1, 5), cell(z.cboKultur, 1, 48), cell(z.cboEC, 1, 18),
                                cell(z.txtha, 1, 9)}));
    }
    // The gap fills the five columns between label and area, so that the sum stands under "ha": 1
    // + 5 + 1 makes the seven cells of a plot row. Adding a column to the block means widening
    // this gap.
    schlaege.push_back(row({cell(panSummeSchlag), gap(5), cell(txthaSumme)}));

    std::vector<LayoutNode> maschinen;
    maschinen.push_back(row({cell(panMaschinenHeader), cell(kopf("panKopfMaschine", "Bezeichnung")), cell(kopf("panKopfhha", "h / ha")),
                             cell(kopf("panKopfhSchlag", "h / Schlag")), cell(kopf("panKopfEuroh", "€ / h")),
                             cell(kopf("panKopfEuroha", "€ / ha")), cell(kopf("panKopfEuroSchlag", "€ / Schlag"))}));
    for (int r = 0; r < MASCHINENZEILEN; ++r) {
        Maschinenreihe& z = maschine(r);
        maschinen.push_back(row({cell(z.panMaschinen, 1, 14), cell(z.cboMaschine, 1, 40), cell(z.txthha, 1, 10),
                                 cell(z.txthSchlag, 1, 10), cell(z.txtEuroH, 1, 10), cell(z.txtEuroHa, 1, 11),
                                 cell(z.txtEuroSchlag, 1, 12)}));
    }
    // The label spans five of the seven columns, which puts the two sums under the costs per
    // hectare and per plot.
    maschinen.push_back(row({cell(panSummeMaschinen, 5), cell(txtEuroHaSumme), cell(txtEuroSchlagSumme)}));

    std::vector<LayoutNode> eingaben;
    // The item combo shares its cell with the seed-grade combo and the removed box: it takes the room of those that
    // its line's block hides, so that a seed or crop-residue row has the narrower combo.
    eingaben.push_back(row({cell(panKostenHeader),
                          row({item(kopf("panKostenBezeichnung", "Bezeichnung"), 1, 30), item(panStufe, 0, 7)}),
                          cell(kopf("panEinheit", "Eh.")), cell(kopf("panEhHa", "Eh. / ha")),
                          cell(kopf("panEhSchl", "Eh. / Schlag")), cell(kopf("pan€Eh", "€ / Eh.")),
                          cell(kopf("panEHaKosten", "€ / ha")), cell(kopf("pan€SchlagKosten", "€ / Schlag")),
                          cell(panAbgangLagerstelle)}));
    for (int r = 0; r < KOSTENZEILEN; ++r) {
        Kostenreihe& z = kosten(r);
        eingaben.push_back(row({cell(z.panKosten, 1, 14),
                              row({item(z.cboKosten, 1), item(z.cbostufe, 0, 7), item(z.chkAbtransportiert)}),
                              cell(z.txtEinheit, 1, 6), cell(z.txtEinheitHa, 1, 9), cell(z.txtEinheitSchlag, 1, 10),
                              cell(z.txtKostenEinheit, 1, 9), cell(z.txtKostenHa, 1, 10), cell(z.txtKostenSchlag, 1, 11),
                              cell(z.cboLagerstelle, 1, 23)}));
    }
    // Nine columns: six for the label, two for the sums, and an empty cell under the storage
    // place.
    eingaben.push_back(row({cell(panBottomBezeichnung, 6), cell(txtKostenHaSumme), cell(txtKostenSchlagSumme), gap()}));

    setLayout(column({
        row({field(panDatum, txtDatum, 11), field(panMassnahmenArt, cboMassnahme, 33), field(panText, txtText, 37),
             item(cmdAssistent), stretch()}),
        // The user's entry holds his name and certificate number whole.
        row({field(panUhrzeit, txtUhrzeit, 6), field(panAnwender, cboAnwender, 72),
             field(panWassermenge, txtWassermenge, 8), field(panNitratgehalt, txtNitratgehalt, 7), stretch()}),
        // The ground's state asks in a line of its own: beside the user's entry its caption would make the editor
        // wider than a screen of 1366 pixels in every language.
        row({item(chkBodenzustand), stretch()}),
        row({column({row({denseTable(std::move(schlaege), 1), item(vsbSchlag)}),
                     row({denseTable(std::move(maschinen), 1), item(vsbMaschinen)}),
                     row({denseTable(std::move(eingaben), 1), item(vsbKosten)})},
                    1),
             column({item(cmdOK), item(cmdAbbrechen), item(cmdzurueck), item(cmdweiter), item(cmdMehrfach),
                     item(cmdLoeschen), item(cmdDetails), item(cmdBonituren), item(cmdKommentar), stretch()})}),
    }));
}

// Tab runs through the header, the three blocks row by row, then the commands.
void MassnahmenDetails::tabfolgeSetzen()
{
    int tab = 0;
    // The counter is shared by reference, so the numbers run on from call to call. The nine header
    // controls take 0 to 8, the first plot row 9 to 14, the second starts at 15. A control
    // inserted in a list shifts all later ones by itself.
    const auto folge = [&tab](std::initializer_list<Control*> controls) {
        for (Control* c : controls)
            c->setTabIndex(tab++);
    };
    folge({&txtDatum, &cboMassnahme, &txtText, &txtUhrzeit, &cboAnwender, &txtWassermenge, &txtNitratgehalt,
           &chkBodenzustand, &cmdAssistent});
    for (auto& z : m_schlaege)
        folge({&z->cboErntejahr, &z->cboFeldstueck, &z->cboTeil, &z->cboKultur, &z->cboEC, &z->txtha});
    folge({&vsbSchlag});
    for (auto& z : m_maschinen)
        folge({&z->cboMaschine, &z->txthha, &z->txthSchlag, &z->txtEuroH, &z->txtEuroHa, &z->txtEuroSchlag});
    folge({&vsbMaschinen});
    for (auto& z : m_kosten)
        folge({&z->cboKosten, &z->cbostufe, &z->chkAbtransportiert, &z->txtEinheit, &z->txtEinheitHa,
               &z->txtEinheitSchlag, &z->txtKostenEinheit, &z->txtKostenHa, &z->txtKostenSchlag, &z->cboLagerstelle});
    folge({&vsbKosten, &cmdOK, &cmdAbbrechen, &cmdzurueck, &cmdweiter, &cmdMehrfach, &cmdLoeschen, &cmdDetails,
           &cmdBonituren, &cmdKommentar});
}

MassnahmenDetails::~MassnahmenDetails() = default;

Massnahmen& MassnahmenDetails::liste()
{
    return app().form<Massnahmen>();
}

// --- opening, closing --------------------------------------------------------------------------------------------

void MassnahmenDetails::onLoad()
{
    FensterpositionLaden(*this, 1, 0);
    FormularUebersetzen(*this);
    // The column heads and the header's labels stand flush in their cells, without the leading blank that the
    // panels' translation puts in front.
    std::vector<Panel*> buendig{&panDatum,       &panMassnahmenArt, &panText,     &panUhrzeit,
                                &panAnwender,    &panWassermenge,   &panNitratgehalt, &panSchlaege,
                                &panMaschinenHeader};
    // The created column heads join the list through a cast, so a control of another type in
    // `m_eigene` would be passed over.
    for (const auto& c : m_eigene)
        if (auto* p = dynamic_cast<Panel*>(c.get()))
            buendig.push_back(p);
    // This must follow `FormularUebersetzen`, whose captions it replaces.
    for (Panel* p : buendig)
        // text keys: MaßnahmenDetails/*//text
        p->setCaption(TextHolen(Formular, p->name(), QString(), u8("text")));
    TextlaengenAusDemKatalog(u8("Maßnahmen"), {{txtText, u8("Text")}});
    // The confirmation is asked where the farm's law asks it: the DüV of a German farm, the NAPV of an Austrian one.
    const QString land = BetriebslandLesen().land;
    // For a German farm the box shows in any case; elsewhere it shows when the country has a rule
    // under this key. A hidden box keeps its value, and `kopfUebernehmen` still reads it.
    chkBodenzustand.setVisible(DeutscherBetrieb(land) || RegelImLand(u8("Verbot.Bodenzustand.Beginn"), land));
    const QString pfad = Betriebspfad();
    for (DataSource* d : std::initializer_list<DataSource*>{&datTemp, &datMassnahme})
        d->setDatabaseName(pfad);
    // The lookups of all rows need the path before `onActivate` shows a measure, because showing
    // one loads their offers.
    for (auto& z : m_schlaege)
        for (DataSource* d : {&z->datErntejahr, &z->datFeldstueck, &z->datTeil, &z->datkultur, &z->datEC})
            d->setDatabaseName(pfad);
    for (auto& z : m_maschinen)
        z->datMaschinenBezeichnung.setDatabaseName(pfad);
    for (auto& z : m_kosten)
        for (DataSource* d : {&z->datKosten, &z->datstufe, &z->datLagerstelle})
            d->setDatabaseName(pfad);
}

// Runs whenever the window comes to the front, but loads a measure only while `MassnahmeAufruf` is
// 1. The flag drops to 0 at the end, so a later activation keeps what the user has entered.
void MassnahmenDetails::onActivate()
{
    Massnahmen& l = liste();
    // With an empty list there is nothing to edit. The window closes if the list allows no new
    // measure; otherwise it switches to mode 4 and starts one.
    if (!l.datMassnahmen.hasRecordset() || l.datMassnahmen.recordset().RecordCount() == 0) {
        if (!l.cmdNew.enabled()) {
            abbrechen();
            return;
        }
        MassnahmeModus = 4;
    }
    setWindowState(WindowState::Normal);
    // When Enter is set to move on to the next field, OK must not be the default button, or Enter
    // would press it.
    cmdOK.setDefault(EnterAlsTab == 0);
    if (MassnahmeAufruf != 1)
        return;
    app().DoEvents();
    if (MassnahmeModus == 3) {
        laden();
        // Stepping is allowed just when the list is sorted in the expected order. `blaettern`
        // skips the rows of one measure by comparing neighbours, which works only while those rows
        // stand together.
        m_blaettern = l.Sortierung == u8(BlaetterOrdnung);
        cmdweiter.setEnabled(m_blaettern);
        cmdzurueck.setEnabled(m_blaettern);
        cmdAssistent.setEnabled(false);
    } else {
        neu();
        if (txtDatum.focusable())
            txtDatum.SetFocus();
        cmdweiter.setEnabled(false);
        cmdzurueck.setEnabled(false);
        cmdAssistent.setEnabled(true);
    }
    // Cleared last: `Kontrolle` returns early while this is 1, so focus changes during loading set
    // off no full check.
    MassnahmeAufruf = 0;
}

void MassnahmenDetails::laden()
{
    Massnahmen& l = liste();
    // Without a current row in the list nothing is loaded, and the editor keeps what it shows.
    if (!l.datMassnahmen.hasRecordset() || l.datMassnahmen.recordset().AbsolutePosition() < 0)
        return;
    const std::int32_t lnummer = CLng(Nz(l.datMassnahmen.recordset().Fields(u8("lnummer")).Value(), 0));
    massnahme.Laden(app(), lnummer);
    // Stepping finds its place by the row the editor stands on, also when nothing was saved on the way.
    massnahme.MassnahmeLnummer = lnummer;
    kopfZeigen();
}

void MassnahmenDetails::neu()
{
    Massnahmen& l = liste();
    // An empty year filter gives 0.
    const std::int32_t jahr = CLng(Val(l.cbojahr.text()));
    std::int32_t feldstueck = 0;
    std::int32_t teil = 0;
    const int i = l.cboSchlag.listIndex();
    // Index 0 and "nothing chosen" (-1) both mean no particular field, and the measure then starts
    // with field and part 0. The parts stand in a list parallel to the combo; if it is shorter
    // than the index, the part stays 0.
    if (i > 0) {
        feldstueck = l.cboSchlag.itemData(i);
        if (size_t(i) < l.SchlagTeile.size())
            teil = l.SchlagTeile[size_t(i)];
    }
    massnahme.Neu(app(), jahr, feldstueck, teil);
    kopfZeigen();
}

// Brings a loaded or new measure onto the screen, header first, then the blocks. It ends by
// declaring the measure unchanged, which has to come after the filling so that the filling does
// not count as an edit.
void MassnahmenDetails::kopfZeigen()
{
    massnahme.DefaultSetting();
    txtDatum.setStoredText(massnahme.Datum);
    txtText.setText(massnahme.Text);
    txtUhrzeit.setText(massnahme.Uhrzeit);
    anwenderLaden();
    txtWassermenge.setValue(massnahme.Wassermenge);
    txtNitratgehalt.setValue(massnahme.Nitratgehalt);
    chkBodenzustand.setValue(pruefwerte::an(massnahme.Bodenzustand) ? 1 : 0);
    beregnungZeigen();
    // The offer is loaded with the measure's own key first, and the display is tried afterwards.
    // If no row is found for the key, the combo is emptied instead of keeping the name of the
    // measure shown before.
    m_massnahmenart.angebotLaden(QString::number(massnahme.MassnahmenartSchluessel));
    if (!m_massnahmenart.anzeigen(Variant(massnahme.MassnahmenartSchluessel)))
        m_massnahmenart.leeren();
    KostenblockBeschriften(massnahme.Kostenmassnahme);
    // No row is active after loading, so the marks of the previous measure's row are taken off as
    // well.
    AktiveZeile = 0;
    ZeilenMarkierungLoeschen();
    felderanzeige(0);
    massnahme.Geaendert = 0;
    m_pruefung.settle();
}

// Copies the header fields into `massnahme`; callers run it after a passed `Kontrolle` and before
// `speichern`. It does no checking itself: a time that cannot be read would be stored as empty.
void MassnahmenDetails::kopfUebernehmen()
{
    massnahme.Datum = txtDatum.storedText();
    massnahme.Text = txtText.text();
    massnahme.Uhrzeit = UhrzeitAusEingabe(txtUhrzeit.text()).value_or(QString());
    // Entry 0 is the farm's default user and is stored as 0. The other entries carry the worker's
    // key as item data.
    massnahme.Anwender = cboAnwender.listIndex() > 0 ? cboAnwender.itemData(cboAnwender.listIndex()) : 0;
    // A measure of another kind keeps what its row held: only an irrigation's water is counted (data/Beregnung.h).
    if (massnahme.Beregnung()) {
        massnahme.Wassermenge = txtWassermenge.value();
        massnahme.Nitratgehalt = txtNitratgehalt.value();
    }
    // An Austrian farm's measure, and a German one never confirmed or denied, keeps its empty field.
    if (chkBodenzustand.value() == 1)
        massnahme.Bodenzustand = Variant::integer(-1);
    else if (!massnahme.Bodenzustand.isNull())
        massnahme.Bodenzustand = Variant::integer(0);
}

void MassnahmenDetails::beregnungZeigen()
{
    // Reads the kind from the measure and not from the combo, so it has to run after the measure's
    // key is set. The visibility also decides where Enter leads from the user combo.
    const bool beregnung = massnahme.Beregnung();
    for (Control* c : std::initializer_list<Control*>{&panWassermenge, &txtWassermenge, &panNitratgehalt, &txtNitratgehalt})
        c->setVisible(beregnung);
}

// The farm's default user first: a measure that names a worker no longer in the list names the default.
void MassnahmenDetails::anwenderLaden()
{
    cboAnwender.Clear();
    // Index 0 is the fallback and stays if no entry has the measure's key. The next
    // `kopfUebernehmen` then stores 0 for the user.
    int gewaehlt = 0;
    const QString betrieb = TextHolen(Formular, cboAnwender.name(), QString(), u8("betrieb"));
    for (const Massnahme::Anwenderangebot& a : massnahme.Anwenderliste(betrieb)) {
        cboAnwender.AddItem(a.text);
        cboAnwender.setItemData(cboAnwender.listCount() - 1, a.schluessel);
        if (a.schluessel == massnahme.Anwender)
            gewaehlt = cboAnwender.listCount() - 1;
    }
    cboAnwender.setListIndex(gewaehlt);
}

void MassnahmenDetails::abbrechen()
{
    // Closing also ends a running series, so that the next start is not taken for its
    // continuation.
    MassnahmeNeuStart = 0;
    Unload();
}

void MassnahmenDetails::onKeyPress(int& keyAscii)
{
    if (keyAscii != key::Escape || Windows9x == 1)
        return;
    // The key is used up here, so that no control handles Esc a second time.
    keyAscii = 0;
    EscSchliessen([this] {
        EingabeGueltig = 0;
        abbrechen();
    });
}

void MassnahmenDetails::onUnload(bool&)
{
    FensterpositionSpeichern(*this, 0);
}

// --- OK and stepping --------------------------------------------------------------------------------------------

void MassnahmenDetails::okKlick()
{
    Sanduhr(app(), -1);
    // A failed check has already restored the pointer inside `Kontrolle`, so the plain return
    // below leaves no hourglass behind. A failed save has to do it here.
    Kontrolle(0);
    if (KontrolleFehler == 1)
        return;
    if (MassnahmeModus == 3 || MassnahmeModus == 4) {
        // Saving writes what `massnahme` holds, so the header must be copied into it first. The
        // rows are already there, since the blocks hand theirs over separately.
        kopfUebernehmen();
        KontrolleFehler = massnahme.speichern(app()) ? 0 : 1;
    }
    if (KontrolleFehler == 1) {
        Sanduhr(app(), 0);
        return;
    }
    Massnahmen& l = liste();
    // The list is rebuilt after the save and its filters are renewed. Only then is the saved
    // measure looked up, because the position must be set in the rebuilt list.
    l.Anzeige();
    l.FilterKultur();
    l.FilterSchlag(0);
    if (l.datMassnahmen.hasRecordset() && l.datMassnahmen.recordset().RecordCount() > 0)
        l.datMassnahmen.recordset().FindFirst(u8("lnummer = ?"), {massnahme.MassnahmeLnummer});
    Sanduhr(app(), 0);
    const bool serie = MassnahmeNeuStart != 0;
    // In a series the window stays open and `MassnahmeNeuStart` keeps its value; without one,
    // closing comes first and the focus goes to the list afterwards.
    if (!serie)
        abbrechen();
    // In a series the list's New button, on getting the focus, starts the next measure in this window.
    if (l.cmdNew.focusable())
        l.cmdNew.SetFocus();
}

// Saves the current measure, then moves to the next or previous one in the list's order. The
// neighbour is searched in a second recordset with the list's own query and values, so that the
// list moves just when a target is known. Both directions share the code and differ in the button
// and the move.
void MassnahmenDetails::blaettern(bool vor)
{
    CommandButton& knopf = vor ? cmdweiter : cmdzurueck;
    CommandButton& anderer = vor ? cmdzurueck : cmdweiter;
    Sanduhr(app(), -1);
    knopf.setEnabled(false);
    // Switched on before the check and taken back on both ways out, after a rejected entry and at
    // the end.
    KostenPruefungAus = -1;
    Kontrolle(0);
    if (KontrolleFehler == 1) {
        KostenPruefungAus = 0;
        knopf.setEnabled(true);
        return;
    }
    kopfUebernehmen();
    // Tells whether the pressed button is enabled again. A failed save leaves it true, so the user
    // can retry; after a save it turns false until a neighbour has been loaded.
    bool wiederFrei = true;
    if (massnahme.speichern(app())) {
        Massnahmen& l = liste();
        l.Anzeige();
        wiederFrei = false;
        if (l.datMassnahmen.hasRecordset() && l.datMassnahmen.recordset().RecordCount() > 0) {
            Recordset& liste = l.datMassnahmen.recordset();
            bool gefunden = false;
            if (DatenOeffnen(u8("Maßnahmen"), datTemp, l.Abfrage, OeffnenOptionen{Oeffnen::Laden, true, false, l.AbfrageWerte})) {
                Recordset& rs = datTemp.recordset();
                // Starts from the row of the measure just saved. If the query no longer returns
                // it, the search starts at the first row.
                rs.FindFirst(u8("lnummer = ?"), {massnahme.MassnahmeLnummer});
                if (rs.NoMatch())
                    rs.MoveFirst();
                const int zeilen = rs.RecordCount();
                for (int i = 0; i < zeilen; ++i) {
                    vor ? rs.MoveNext() : rs.MovePrevious();
                    if (vor ? rs.IsEOF() : rs.IsBOF())
                        break;
                    // A measure can fill several rows with the same number. With the numbers 7, 7,
                    // 8 a step forward from the first row passes the second 7 and stops at 8.
                    // Backwards the search stops at the neighbour's last row, which is enough,
                    // since any of its rows leads to the measure.
                    if (CInt(Nz(rs.Fields(u8("Nummer")).Value(), 0)) != massnahme.MassnahmeNummer) {
                        liste.FindFirst(u8("lnummer = ?"), {rs.Fields(u8("lnummer")).Value()});
                        gefunden = !liste.NoMatch();
                        break;
                    }
                }
            }
            if (gefunden) {
                laden();
                // Having moved one way there is a measure to go back to, so the opposite button is
                // freed if it was disabled at that end.
                anderer.setEnabled(m_blaettern);
                app().DoEvents();
                MassnahmeAufruf = 0;
                if (txtDatum.focusable())
                    txtDatum.SetFocus();
                wiederFrei = true;
            } else {
                // No neighbour was found: the list goes to its end in the direction of travel, the
                // editor keeps its measure, and the pressed button stays disabled.
                vor ? liste.MoveLast() : liste.MoveFirst();
            }
        }
    }
    KostenPruefungAus = 0;
    Sanduhr(app(), 0);
    if (wiederFrei)
        knopf.setEnabled(true);
}

// --- line commands ---------------------------------------------------------------------------------------------------

void MassnahmenDetails::loeschenKlick()
{
    cmdLoeschen.setEnabled(false);
    ZeilenMarkierungLoeschen();
    Sanduhr(app(), -1);
    // Taking the focus from the deleted row must not check its entry. The flag goes back to 1
    // after the deletion, so that later fields are checked again.
    EingabeGueltig = 0;
    // Undoes the code that `GotFocus` builds. 113 is plot row 3 (113 / 10 = 11), 214 is row 4 of a
    // machine line of kind 1, and 352 is row 2 of cost block 5. This works only while a block
    // shows at most ten rows, because the row number has a single digit.
    const int r = AktiveZeile % 10;
    const int art = AktiveZeile / 10;
    if (art == 11 && r < SCHLAGZEILEN)
        schlagLoeschen(r);
    else if ((art == 21 || art == 22) && r < MASCHINENZEILEN)
        maschineLoeschen(r, std::int16_t(art % 10));
    else if (AktiveZeile / 100 == 3 && r < KOSTENZEILEN)
        kostenLoeschen(r, std::int16_t(art % 10));
    EingabeGueltig = 1;
    Sanduhr(app(), 0);
    cmdLoeschen.setEnabled(true);
    cmdLoeschen.SetFocus();
}

void MassnahmenDetails::beimLoeschenUngeprueft(std::initializer_list<Control*> felder)
{
    for (Control* feld : felder) {
        // The handler in place is moved into a new one that asks first whether the focus is
        // leaving unchecked. Therefore the fields must have their `onLostFocus` before this runs;
        // a handler assigned later would replace the wrapper and check again. A field without a
        // handler stays without effect.
        feld->onLostFocus = [this, pruefung = std::move(feld->onLostFocus)] {
            if (pruefung && !app().focusLeavesUnchecked())
                pruefung();
        };
    }
}

void MassnahmenDetails::mehrfachKlick()
{
    Sanduhr(app(), -1);
    cmdMehrfach.setEnabled(false);
    // Decodes the active row like `loeschenKlick`, but needs the kind or block alone, since the
    // append methods get no row number. A header field gives 0 and matches no branch.
    const int art = AktiveZeile / 10;
    if (art == 11)
        schlagAnfuegen();
    else if (art == 21 || art == 22)
        maschineAnfuegen(std::int16_t(art % 10));
    else if (AktiveZeile / 100 == 3)
        kostenAnfuegen(std::int16_t(art % 10));
    Sanduhr(app(), 0);
    cmdMehrfach.setEnabled(true);
}

// --- the whole check ----------------------------------------------------------------------------------------------

void MassnahmenDetails::Kontrolle(int block)
{
    KontrolleFehler = 0;
    // An unchanged measure needs no check and passes with `KontrolleFehler` at 0. The same holds
    // while the window is still loading.
    if (massnahme.Geaendert == 0 || EingabeGueltig == 0 || MassnahmeAufruf == 1)
        return;
    KontrolleAktiv = 1;
    MaschineGewechselt = 0;
    KontrolleLaeuft = -1;
    // A rejection left over from an earlier run would make the first check look failed.
    m_abgelehnt = false;
    // The date first: a measure without one is never written.
    bool gut = block != 0 || nacheinander({[this] { datumVerlassen(); }});
    // The rows are checked until the first locked one. Within a row the order is that of the
    // fields, from year to area, and the part is checked only when its combo is enabled.
    if (gut && (block == 0 || block == 1))
        for (int r = 0; gut && r < SCHLAGZEILEN && !m_schlagblock.gesperrt(r); ++r)
            gut = nacheinander({[=, this] { jahrVerlassen(r); }, [=, this] { feldstueckVerlassen(r); },
                        [=, this] { if (schlag(r).cboTeil.enabled()) teilVerlassen(r); },
                        [=, this] { kulturVerlassen(r); }, [=, this] { ecVerlassen(r); },
                        [=, this] { flaecheVerlassen(r); }});
    if (gut && (block == 0 || block == 2))
        gut = maschinenPruefen();
    if (gut && (block == 0 || block == 3))
        gut = kostenPruefen();
    // Time and product conditions come last, because the conditions are compared with the growth
    // stages that the plot rows have handed over by then.
    if (gut && block == 0)
        gut = nacheinander({[this] { uhrzeitVerlassen(); }}) && auflagenPruefen();
    // Both flags are taken back before the result is looked at, so a failed run leaves neither of
    // them set.
    KontrolleLaeuft = 0;
    KontrolleAktiv = 0;
    if (!gut) {
        KontrolleFehler = 1;
        Sanduhr(app(), 0);
    }
}

// --- focus ----------------------------------------------------------------------------------------------------------

void MassnahmenDetails::ZeilenMarkierungLoeschen()
{
    for (auto& z : m_schlaege)
        z->panSchlag.setFont(1.0, false);
    for (auto& z : m_maschinen)
        z->panMaschinen.setFont(1.0, false);
    for (auto& z : m_kosten)
        z->panKosten.setFont(1.0, false);
}

// Called when a field gets the focus. Getting the focus alone marks the measure changed and the
// entry valid; the state of the previous row is cleared first and then set for the new one. Header
// fields pass block 0, which leaves no active row.
void MassnahmenDetails::GotFocus(int zeile, int block, Control* feld)
{
    EingabeGueltig = 1;
    massnahme.Geaendert = 1;
    m_pruefung.betreten();
    AktiveZeile = 0;
    ZeilenMarkierungLoeschen();
    cmdDetails.setEnabled(false);
    if (block == 1) {
        m_schlagblock.betreten(zeile);
        AktiveZeile = std::int16_t(110 + zeile);
        schlag(zeile).panSchlag.setFont(1.0, true);
    } else if (block == 2) {
        m_maschinenblock.betreten(zeile);
        Maschinenreihe& z = maschine(zeile);
        AktiveZeile = std::int16_t(200 + 10 * maschinenzeile(zeile).Art + zeile);
        z.panMaschinen.setFont(1.0, true);
        if (feld) {
            // The quantity per hectare and the quantity per plot get opposite states, depending on
            // which one has the focus. Another field passed here counts like the one per plot.
            const bool jeHa = feld == &z.txthha;
            FeldStatusSetzen(z.txthha, -1, jeHa ? 0 : 1, 0);
            FeldStatusSetzen(z.txthSchlag, -1, jeHa ? 1 : 0, 0);
        }
    } else if (block == 3) {
        m_kostenblock.betreten(zeile);
        Kostenreihe& z = kosten(zeile);
        const std::int16_t b = kostenzeile(zeile).Block;
        AktiveZeile = std::int16_t(300 + 10 * b + zeile);
        z.panKosten.setFont(1.0, true);
        if (feld) {
            const bool jeHa = feld == &z.txtEinheitHa;
            FeldStatusSetzen(z.txtEinheitHa, -1, jeHa ? 0 : 1, 0);
            FeldStatusSetzen(z.txtEinheitSchlag, -1, jeHa ? 1 : 0, 0);
        }
        // The details of seed, fertiliser and harvest lines.
        cmdDetails.setEnabled(b == 1 || b == 2 || b == 5);
    }
    // Delete and repeat need an active row, so entering a header field switches both off.
    cmdMehrfach.setEnabled(AktiveZeile != 0);
    cmdLoeschen.setEnabled(AktiveZeile != 0);
    if (AktiveZeile == 0)
        ZeilenMarkierungLoeschen();
}

// Runs the checks in the given order and stops at the first rejection, so that the user gets one
// message and the focus stays on the field it is about. The order in the list is therefore also
// the order of the messages.
bool MassnahmenDetails::nacheinander(std::initializer_list<std::function<void()>> pruefungen)
{
    for (const auto& p : pruefungen) {
        p();
        if (EingabeGueltig == 0 || m_abgelehnt)
            return false;
    }
    return true;
}

// The common way to refuse an entry: message, flags, then the focus. The flags must be set before
// the focus moves, so that the field being left is not checked in turn. `m_abgelehnt` is needed
// beside `EingabeGueltig`, because the refused field's focus handler sets the latter back to 1,
// and `nacheinander` would then miss the refusal.
void MassnahmenDetails::ablehnen(Control& feld, const QString& schluessel1, const QString& schluessel2)
{
    EingabeFehlerMelden(*this, feld, schluessel1, schluessel2);
    EingabeGueltig = 0;
    m_abgelehnt = true;
    m_pruefung.disarm();
    if (feld.focusable())
        feld.SetFocus();
}

void MassnahmenDetails::BildlaufFreigeben(int block)
{
    // After a failed check the block stays as it is, with the refused row in view.
    if (KontrolleFehler != 0)
        return;
    (block == 1 ? m_schlagblock : block == 2 ? m_maschinenblock : m_kostenblock).freigeben();
}

// --- display ----------------------------------------------------------------------------------------------------------

void MassnahmenDetails::felderanzeige(int block)
{
    // Block 0 shows all three blocks afresh from the measure's counts, as after loading. A single
    // block is just told its new count, as after adding or deleting a row.
    if (block == 0) {
        m_schlagblock.anzeigen(massnahme.SchlagAnzahl);
        m_maschinenblock.anzeigen(massnahme.MaschinenzeilenAnzahl);
        m_kostenblock.anzeigen(massnahme.KostenzeilenAnzahl[0]);
    } else if (block == 1) {
        m_schlagblock.anzahlAendern(massnahme.SchlagAnzahl);
    } else if (block == 2) {
        m_maschinenblock.anzahlAendern(massnahme.MaschinenzeilenAnzahl);
    } else if (block == 3) {
        m_kostenblock.anzahlAendern(massnahme.KostenzeilenAnzahl[0]);
    }
    // The scrolling blocks count their first row from 0, the measure from 1: a block that starts
    // at 3 is stored as 4.
    massnahme.SchlagErsteZeile = std::int16_t(m_schlagblock.erster() + 1);
    massnahme.MaschinenErsteZeile = std::int16_t(m_maschinenblock.erster() + 1);
    massnahme.KostenErsteZeile = std::int16_t(m_kostenblock.erster() + 1);
}

// --- header -------------------------------------------------------------------------------------------------------------

void MassnahmenDetails::kopfAnschliessen()
{
    for (Control* c : std::initializer_list<Control*>{&txtDatum, &txtText}) {
        c->onGotFocus = [this] {
            GotFocus(0, 0);
            KopfFokus = -1;
        };
    }
    txtDatum.onKeyPress = [this](int& taste) { EnterNaechstesFeld(cboMassnahme, std::int16_t(taste)); };
    txtDatum.onInvalidDate = [this] { ablehnen(txtDatum); };
    // A refused date keeps the focus without entering the field anew: the next edit is checked again, so that an
    // emptied date is not written after a refused one.
    txtDatum.onChange = [this] { EingabeGueltig = 1; };
    txtDatum.onLostFocus = [this] { datumVerlassen(); };
    txtText.onKeyPress = [this](int& taste) { EnterNaechstesFeld(txtUhrzeit, std::int16_t(taste)); };
    for (Control* c : std::initializer_list<Control*>{&txtUhrzeit, &cboAnwender}) {
        c->onGotFocus = [this] {
            GotFocus(0, 0);
            KopfFokus = -1;
        };
    }
    txtUhrzeit.onKeyPress = [this](int& taste) { EnterNaechstesFeld(cboAnwender, std::int16_t(taste)); };
    for (NumberBox* b : {&txtWassermenge, &txtNitratgehalt}) {
        b->onGotFocus = [this] {
            GotFocus(0, 0);
            KopfFokus = -1;
        };
        // A value outside the range set in `beschriften` is refused like any other entry, with the
        // focus back on the field.
        b->onRangeError = [this, b] { ablehnen(*b); };
    }
    txtWassermenge.onKeyPress = [this](int& taste) { EnterNaechstesFeld(txtNitratgehalt, std::int16_t(taste)); };
    // Enter goes on to the field combo of the first plot row and passes its harvest year.
    txtNitratgehalt.onKeyPress = [this](int& taste) { EnterNaechstesFeld(schlag(0).cboFeldstueck, std::int16_t(taste)); };
    // As with the date, a refused time is checked again after the next edit; without this the flag
    // would stay at 0 and leaving would skip the check.
    txtUhrzeit.onChange = [this] { EingabeGueltig = 1; };
    txtUhrzeit.onLostFocus = [this] { uhrzeitVerlassen(); };
    cboAnwender.onKeyPress = [this](int& taste) {
        // The water field is there only for an irrigation. For other kinds Enter skips to the
        // first plot row, since a hidden field cannot take the focus.
        Control& naechstes = txtWassermenge.visible() ? static_cast<Control&>(txtWassermenge) : schlag(0).cboFeldstueck;
        EnterNaechstesFeld(naechstes, std::int16_t(taste));
    };

    cboMassnahme.onGotFocus = [this] {
        GotFocus(0, 0);
        m_massnahmenart.angebotLaden(cboMassnahme.tag());
        KopfFokus = -1;
    };
    cboMassnahme.onChange = [this] { m_massnahmenart.suchen(); };
    cboMassnahme.onRowChosen = [this] { m_massnahmenart.anzeigen(Variant(cboMassnahme.boundText())); };
    cboMassnahme.onKeyPress = [this](int& taste) { TasteBehandeln(cboMassnahme, txtText, std::int16_t(taste), 0); };
    cboMassnahme.onLostFocus = [this] { massnahmeVerlassen(); };
}

// An emptied date takes the date of the measure the list stands on and shows it in the box, so that what is saved
// is what the user sees; without a measure in the list it is refused like a date that cannot be read.
void MassnahmenDetails::datumVerlassen()
{
    if (EingabeGueltig == 0)
        return;
    // Tested twice: the first time to fill in the list's date, the second to see whether that gave
    // one. A list without a current row, or with a null date, leaves the box empty and leads to
    // the refusal.
    if (txtDatum.storedText().isEmpty()) {
        Massnahmen& l = liste();
        if (l.datMassnahmen.hasRecordset() && l.datMassnahmen.recordset().AbsolutePosition() >= 0)
            txtDatum.setStoredText(CStr(Nz(l.datMassnahmen.recordset().Fields(u8("datum")).Value(), QString())));
    }
    if (txtDatum.storedText().isEmpty())
        ablehnen(txtDatum);
}

// The time shows as it is stored, "hh:mm"; what cannot be read as a time of day is refused.
void MassnahmenDetails::uhrzeitVerlassen()
{
    if (EingabeGueltig == 0)
        return;
    // An accepted entry is written back in its normal form, so box and stored value agree.
    if (const std::optional<QString> zeit = UhrzeitAusEingabe(txtUhrzeit.text()))
        txtUhrzeit.setText(*zeit);
    else
        ablehnen(txtUhrzeit);
}

// Compares the conditions of the products used with the time and the growth stages and reports the
// first lack found. It works on the measure's rows and not on the visible ones, so a plot that is
// scrolled out of view is checked too.
bool MassnahmenDetails::auflagenPruefen()
{
    const std::vector<Mittelauflage> mittel = massnahme.Mittelauflagen();
    std::vector<int> stadien;
    // The measure's rows start at 1, the list of stages at 0. A lack reported for plot 2 therefore
    // belongs to `Schlagzeilen[3]`, which is why 1 is added below.
    for (std::int16_t i = 1; i <= massnahme.SchlagAnzahl; ++i)
        stadien.push_back(massnahme.Schlagzeilen[size_t(i)].EC);
    const std::optional<Auflagenmangel> mangel =
        AuflagenPruefen(mittel, UhrzeitAusEingabe(txtUhrzeit.text()).value_or(QString()), stadien);
    if (!mangel)
        return true;
    const bool zeit = mangel->art == Auflagenmangel::Art::Uhrzeit;
    const Schlagzeile& s = massnahme.Schlagzeilen[size_t(mangel->schlag + 1)];
    const QString text = zeit ? TextHolen(Formular, u8("Auflage"), QString(), u8("zeit")).arg(mangel->mittel)
                              : TextHolen(Formular, u8("Auflage"), QString(), u8("stadium"))
                                    .arg(mangel->mittel, Trim(s.Feldstueckbezeichnung));
    app().MsgBox(text, msg::Exclamation, HinweisTitel);
    // Marks the refusal as `ablehnen` does; it is done here because the message has its own text
    // and the field may be out of view.
    EingabeGueltig = 0;
    m_abgelehnt = true;
    m_pruefung.disarm();
    // The field to complete, where it is in view.
    Control* feld = &txtUhrzeit;
    if (!zeit) {
        // Turns the plot's index into a visible row: with index 6 and a block that starts at 4 it
        // is row 2. Outside the shown rows there is no field to go to, and the focus stays where
        // it is.
        const int zeile = mangel->schlag - m_schlagblock.erster();
        feld = zeile >= 0 && zeile < SCHLAGZEILEN ? static_cast<Control*>(&schlag(zeile).cboEC) : nullptr;
    }
    if (feld && feld->focusable())
        feld->SetFocus();
    return false;
}

// Checks the chosen kind of measure and carries its consequences into the measure. A change
// between costs and proceeds rebuilds the third block, and a new key updates the irrigation fields
// and the assessments. A kind that was left unchanged touches none of these.
void MassnahmenDetails::massnahmeVerlassen()
{
    if (EingabeGueltig == 0)
        return;
    if (!m_massnahmenart.pruefen()) {
        ablehnen(cboMassnahme);
        return;
    }
    KostenPruefungAus = -1;
    const int zeile = m_massnahmenart.gewaehlteZeile();
    // Any value other than 0 becomes -1, the form in which `Kostenmassnahme` and
    // `KostenblockBeschriften` tell costs from proceeds.
    const std::int16_t art = CLng(Nz(m_massnahmenart.zelle(zeile, u8("Art")), 0)) != 0 ? -1 : 0;
    if (art != massnahme.Kostenmassnahme) {
        // The focus is parked on OK while the third block is rebuilt. Afterwards the same key
        // handler that serves Enter in this combo takes it on to the text field.
        if (cmdOK.focusable())
            cmdOK.SetFocus();
        massnahme.Kostenmassnahme = art;
        KostenzeileAnfuegen(art, 0);
        KostenblockBeschriften(art);
        felderanzeige(3);
        app().DoEvents();
        TasteBehandeln(cboMassnahme, txtText, 13, 0);
    }
    const std::int32_t typ = CLng(Val(cboMassnahme.tag()));
    if (typ != massnahme.MassnahmenartSchluessel) {
        massnahme.MassnahmenartSchluessel = typ;
        // Comes after the new key is set, because the visibility is read from the measure.
        beregnungZeigen();
        // The type's assessments; a key that no longer names an assessment keeps the measure's one.
        if (DatenOeffnen(u8("Bonitur"), datTemp, u8("Select lnummer from Bonituren"), u8("load"))) {
            Recordset& rs = datTemp.recordset();
            for (int k = 1; k <= 5; ++k) {
                const Variant b = m_massnahmenart.zelle(zeile, QStringLiteral("Bonitur%1").arg(k));
                // A kind without an entry in this place leaves the measure's assessment alone. The
                // ratings are not touched, as just the key is replaced.
                if (b.isNull() || b.isEmpty())
                    continue;
                rs.FindFirst(u8("lnummer = ?"), {b});
                if (!rs.NoMatch())
                    massnahme.Boniturdaten[size_t(k)].Bonitur = CLng(b);
            }
        }
    }
    KostenPruefungAus = 0;
}

void MassnahmenDetails::KostenblockBeschriften(std::int16_t art)
{
    // -1 picks the cost texts, any other value those for proceeds. The constructor starts with
    // costs; loading a measure or changing its kind switches the captions.
    const bool kosten = art == -1;
    const QString teil = kosten ? u8("kosten") : u8("erlöse");
    for (Panel* p : {&panKostenHeader, &panAbgangLagerstelle, &panStufe, &panBottomBezeichnung})
        // text keys: MaßnahmenDetails/*/*/text
        p->setCaption(TextHolen(Formular, p->name(), teil, u8("text")));
}

} // namespace fq
