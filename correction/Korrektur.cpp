/*
 * A four-step window for correcting prices. Step 1 picks the category, its entries, the source of
 * the figures and the target; steps 2 and 3 choose the measures to count and the measures to
 * correct, and are skipped when not needed; step 4 shows the prices in a scrolling grid. Picking a
 * category fills the list of modell, moving on from step 1 hands the ticked entries over, and
 * entering step 4 runs the count and fills the grid through the callbacks of m_block. OK checks
 * the visible prices, asks per target, writes through modell and closes the window. Since progress
 * reports let events run during that work, m_laeuft keeps the window from closing or saving twice.
 */
#include "correction/Korrektur.h"

#include "data/Auswahllisten.h"
#include "data/Datenzugriff.h"
#include "data/Standardwerte.h"
#include "data/Tabellenmeldung.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "shell/Fensterverzeichnis.h"
#include "ui/EscWaechter.h"
#include "ui/Feldpruefung.h"
#include "ui/Fensterposition.h"
#include "ui/Fensterwaechter.h"
#include "ui/Globals.h"
#include "ui/Texte.h"
#include "ui/Uebersetzung.h"

namespace fq {

namespace {

// Pale yellow in the blue-green-red order of OLE colours. It is also a state mark: laeuft and
// preisTaste recognise an unlocked row by this back colour, so sperren must be the place that sets
// it.
constexpr OleColor Aktiv = 0x00C0FFFFu;

QString zeilenname(const char* name) { return QString::fromUtf8(name); }

// A figure taken from the master data rather than counted from measures; the blanks keep it off the right edge.
QString stammdatentext(const Form& f)
{
    // text keys: */pands1//stammdaten
    return TextHolen(f.name(), QStringLiteral("pands1"), QString(), QStringLiteral("stammdaten")) + QStringLiteral("   ");
}

} // namespace

// All rows use the same seven control names and differ only in the index i, so one name stands for
// a whole column of the grid.
Korrektur::Zeile::Zeile(Form* f, int i)
    : panBezeichnung(f, zeilenname("panbezeichnung"), i),
      pands1(f, zeilenname("pands1"), i),
      pankg1(f, zeilenname("pankg1"), i),
      pands2(f, zeilenname("pands2"), i),
      pankg2(f, zeilenname("pankg2"), i),
      paneinheit(f, zeilenname("paneinheit"), i),
      txtpreis(f, zeilenname("txtpreis"), i)
{
    for (Panel* p : {&pands1, &pankg1, &pands2, &pankg2})
        p->setAlignment(4);
    paneinheit.setAlignment(7);
    // These limits are also what preisVerlassen reads back through minValue and maxValue, so a new
    // range is set here alone. The format must have room for it: 999999.99 shows as 999,999.99.
    txtpreis.setMinValue(0);
    txtpreis.setMaxValue(999999.99);
    txtpreis.setDisplayFormat(QStringLiteral("###,##0.00"));
    txtpreis.setEditFormat(QStringLiteral("###,##0.00"));
    txtpreis.setAlignment(Alignment::Right);
}

// The strings are control names with umlauts, and some serve as text keys: onLoad looks up panel
// captions by name and speichern asks its question under "chkmaßnahmen". C++ builds the members in
// the order of the class declaration, whatever the order here, so vsb1 has to be declared before
// m_block, which is built from it.
Korrektur::Korrektur(Application& app)
    : Form(app, QStringLiteral("Korrektur")),
      datTemp(this, QStringLiteral("datTemp")),
      datTemp1(this, QStringLiteral("datTemp1")),
      pan1(this, QStringLiteral("pan1")),
      SSPanel1(this, QStringLiteral("SSPanel1")),
      fraModus1(this, QStringLiteral("fraModus1")),
      optMaschinen(this, QStringLiteral("optMaschinen"), -1, QStringLiteral("Modus")),
      optarbeitskraefte(this, QStringLiteral("optarbeitskräfte"), -1, QStringLiteral("Modus")),
      optSaatgut(this, QStringLiteral("optSaatgut"), -1, QStringLiteral("Modus")),
      optDuenger(this, QStringLiteral("optDuenger"), -1, QStringLiteral("Modus")),
      optPflanzenschutzmittel(this, QStringLiteral("optPflanzenschutzmittel"), -1, QStringLiteral("Modus")),
      optSonstigeArtikel(this, QStringLiteral("optSonstigeArtikel"), -1, QStringLiteral("Modus")),
      opterntegueter(this, QStringLiteral("opternetegüter"), -1, QStringLiteral("Modus")),
      opternterueckstaende(this, QStringLiteral("opternterückstände"), -1, QStringLiteral("Modus")),
      optnebenleistungen(this, QStringLiteral("optnebenleistungen"), -1, QStringLiteral("Modus")),
      optausgleichszahlungen(this, QStringLiteral("optausgleichszahlungen"), -1, QStringLiteral("Modus")),
      fraModus(this, QStringLiteral("fraModus")),
      lstmodus(this, QStringLiteral("lstmodus")),
      cmdModus(this, QStringLiteral("cmdModus")),
      Frame1(this, QStringLiteral("Frame1")),
      optstammdaten(this, QStringLiteral("optstammdaten"), -1, QStringLiteral("Ausgang")),
      optmassnahmen(this, QStringLiteral("optmaßnahmen"), -1, QStringLiteral("Ausgang")),
      Frame2(this, QStringLiteral("Frame2")),
      chkmassnahmen(this, QStringLiteral("chkmaßnahmen")),
      chkstammdaten(this, QStringLiteral("chkstammdaten")),
      pan2(this, QStringLiteral("pan2")),
      pan3(this, QStringLiteral("pan3")),
      seite1(this, 1, datTemp, datTemp1),
      seite2(this, 2, datTemp, datTemp1),
      pan4(this, QStringLiteral("pan4")),
      pan4b(this, QStringLiteral("pan4b")),
      pan4bl(this, QStringLiteral("pan4bl")),
      SSPanel9(this, QStringLiteral("SSPanel9")),
      SSPanel10(this, QStringLiteral("SSPanel10")),
      SSPanel12(this, QStringLiteral("SSPanel12")),
      SSPanel13(this, QStringLiteral("SSPanel13")),
      SSPanel15(this, QStringLiteral("SSPanel15")),
      SSPanel20(this, QStringLiteral("SSPanel20")),
      panue1(this, QStringLiteral("panü1")),
      SSPanel18(this, QStringLiteral("SSPanel18")),
      panue2(this, QStringLiteral("panü2")),
      vsb1(this, QStringLiteral("vsb1")),
      cmdOK(this, QStringLiteral("cmdOK")),
      cmdzurueck(this, QStringLiteral("cmdzurück")),
      cmdweiter(this, QStringLiteral("cmdweiter")),
      cmdAbbrechen(this, QStringLiteral("cmdAbbrechen")),
      m_block(vsb1, Zeilen)
{
    setCaption(QStringLiteral("Preis- und Kostenkorrektur"));
    setMdiChild(true);
    setKeyPreview(true);

    SSPanel1.setCaption(QStringLiteral("Welche Preise / Kosten sollen korrigiert werden"));
    fraModus1.setCaption(QString());
    // The position in this table fixes the category number: Maschinen is 1, Ausgleichszahlungen is
    // 10. kategorieKnopf holds the same order in its own array, and both have to change together.
    const std::pair<OptionButton*, const char*> kategorien[] = {
        {&optMaschinen, "Maschinen"},
        {&optarbeitskraefte, "Arbeitskräfte"},
        {&optSaatgut, "Saatgut"},
        {&optDuenger, "Dünger"},
        {&optPflanzenschutzmittel, "Pflanzenschutzmittel"},
        {&optSonstigeArtikel, "Sonstige Artikel"},
        {&opterntegueter, "Erntegüter"},
        {&opternterueckstaende, "Ernterückstände"},
        {&optnebenleistungen, "Nebenleistungen"},
        {&optausgleichszahlungen, "Ausgleichszahlungen"}};
    for (std::int16_t m = 1; m <= Korrekturmodell::Kategorien; ++m) {
        OptionButton& o = *kategorien[m - 1].first;
        o.setCaption(QString::fromUtf8(kategorien[m - 1].second));
        // m is copied, while o refers to a member of the form and so stays valid after the loop.
        // The test on value keeps a button that is not switched on from loading its category.
        o.onClick = [this, m, &o] {
            if (o.value())
                modusladen(m);
        };
    }
    fraModus.setCaption(QStringLiteral("Auswahl"));
    lstmodus.setMultiSelect(2);
    lstmodus.onKeyPress = [this](int& k) { EnterNaechstesFeld(cmdModus, std::int16_t(k)); };
    cmdModus.setCaption(QStringLiteral("Alle"));
    // Besides the user's click, modusladen presses this button after filling the list, so a newly
    // loaded category starts with all entries selected.
    cmdModus.onClick = [this] {
        seite1.Listensperre = true;
        for (int i = lstmodus.listCount() - 1; i >= 0; --i)
            lstmodus.setSelected(i, true);
        seite1.Listensperre = false;
    };
    Frame1.setCaption(QStringLiteral("Welche Ausgangswerte sollen verwendet werden"));
    optstammdaten.setCaption(QStringLiteral("In den Stammdaten eingetragene Kosten"));
    optmassnahmen.setCaption(QStringLiteral("Durchschnittswerte aus bestimmten Maßnahmen"));
    Frame2.setCaption(QStringLiteral("Wohin sollen die korrigierten Werte gespeichert werden"));
    chkmassnahmen.setCaption(QStringLiteral("In bestimmte Maßnahmen"));
    chkstammdaten.setCaption(QStringLiteral("In die Stammdaten"));
    // The corrected prices always go somewhere.
    chkstammdaten.onClick = [this] {
        // Clearing the last ticked target ticks the other one. With measures at 0, unticking the
        // master data sets measures to 1; should that raise the other box's click, its own test
        // finds a 1 and stops, so the two handlers cannot chase each other.
        if (chkstammdaten.value() == 0 && chkmassnahmen.value() == 0)
            chkmassnahmen.setValue(1);
    };
    chkmassnahmen.onClick = [this] {
        if (chkstammdaten.value() == 0 && chkmassnahmen.value() == 0)
            chkstammdaten.setValue(1);
    };
    for (Panel* p : {&pan1, &pan2, &pan3, &pan4})
        p->setCaption(QString());
    for (Panel* p : {&SSPanel1, &pan4b})
        p->setAlignment(7);

    pan4b.setCaption(QStringLiteral("Kontrolle, Korrektur und Speichern der berechneten Werte"));
    pan4bl.setCaption(QString());
    SSPanel9.setCaption(QStringLiteral("Maschine"));
    SSPanel10.setCaption(QStringLiteral("zur Berechnung"));
    SSPanel12.setCaption(QStringLiteral("zur Korrektur"));
    SSPanel13.setCaption(QStringLiteral("Preis- einheit"));
    SSPanel15.setCaption(QStringLiteral("Preis"));
    SSPanel20.setCaption(QStringLiteral("Maßnahmen"));
    SSPanel18.setCaption(QStringLiteral("Maßnahmen"));
    panue1.setCaption(QStringLiteral("kg"));
    panue2.setCaption(QStringLiteral("kg"));
    for (Panel* p : {&SSPanel9, &SSPanel10, &SSPanel12, &SSPanel13, &SSPanel15, &SSPanel20, &panue1, &SSPanel18, &panue2})
        p->setAlignment(7);

    for (int i = 0; i < Zeilen; ++i) {
        zeilen[size_t(i)] = std::make_unique<Zeile>(this, i);
        NumberBox& preis = zeilen[size_t(i)]->txtpreis;
        // Entering a field switches the range check back on, which preisFehler may have switched
        // off. The handlers may keep a reference to the field because each row lives on the heap
        // and does not move.
        preis.onGotFocus = [this, i, &preis] {
            PreisPruefen = true;
            m_block.betreten(i);
            TextMarkieren(preis);
        };
        preis.onLostFocus = [this, i] { preisVerlassen(i); };
        preis.onRangeError = [this, i] { preisFehler(i); };
        // Only a change made by the user counts as typed. zeigen and sperren raise m_fuellen
        // around their own setValue calls, otherwise filling the grid would mark each price as
        // edited.
        preis.onChange = [this, i] {
            if (!m_fuellen)
                m_getippt[size_t(i)] = true;
        };
        preis.onKeyPress = [this, i](int& k) { preisTaste(i, k); };
    }
    // m_block decides which entry stands in which row; these callbacks do the work on the
    // controls. In them z is the row of the grid and e the entry counted from 0.
    m_block.zeigen = [this](int z, int e) { zeigen(z, e); };
    m_block.uebernehmen = [this](int z, int e) { uebernehmen(z, e); };
    m_block.sperren = [this](int z, bool g) { sperren(z, g); };
    m_block.pruefen = [this] { return Kontrolle(); };

    cmdOK.setCaption(QStringLiteral("&Ok"));
    cmdzurueck.setCaption(QStringLiteral("&Zurück"));
    cmdweiter.setCaption(QStringLiteral("&Weiter"));
    cmdAbbrechen.setCaption(QStringLiteral("&Abbrechen"));
    cmdOK.onClick = [this] { speichern(); };
    cmdzurueck.onClick = [this] { zurueck(); };
    cmdweiter.onClick = [this] { weiter(); };
    cmdAbbrechen.onClick = [this] { Unload(); };

    using namespace layout;
    // Both heading rows must cover the seven columns of a price row. The first does so with spans
    // 1+2+2+1+1, the second with a gap, four cells and two gaps.
    std::vector<LayoutNode> kopf1{cell(SSPanel9), cell(SSPanel10, 2), cell(SSPanel12, 2), cell(SSPanel13), cell(SSPanel15)};
    std::vector<LayoutNode> kopf2{gap(), cell(SSPanel20), cell(panue1), cell(SSPanel18), cell(panue2), gap(), gap()};
    std::vector<LayoutNode> raster{row(kopf1), row(kopf2)};
    for (int i = 0; i < Zeilen; ++i) {
        Zeile& z = *zeilen[size_t(i)];
        raster.push_back(row({cell(z.panBezeichnung, 1, 36), cell(z.pands1, 1, 15), cell(z.pankg1, 1, 16),
                              cell(z.pands2, 1, 15), cell(z.pankg2, 1, 16), cell(z.paneinheit, 1, 5),
                              cell(z.txtpreis, 1, 11)}));
    }
    // The four pages lie one below the other in a single column; schrittdarstellung leaves just
    // one of them visible.
    setLayout(column({
        group(pan1,
              {item(SSPanel1),
               row({group(fraModus1,
                          {row({column({item(optMaschinen), item(optarbeitskraefte), stretch()}),
                                column({item(optSaatgut), item(optDuenger), item(optPflanzenschutzmittel),
                                        item(optSonstigeArtikel)}),
                                column({item(opterntegueter), item(opternterueckstaende), item(optnebenleistungen),
                                        item(optausgleichszahlungen)})})}),
                    stretch()}),
               group(fraModus, {item(lstmodus, 1, 40, 10), buttons({&cmdModus})}, 1),
               row({group(Frame1, {item(optstammdaten), item(optmassnahmen)}, 1),
                    group(Frame2, {item(chkmassnahmen), item(chkstammdaten)}, 1)})},
              1),
        group(pan2, {seite1.seite()}, 1),
        group(pan3, {seite2.seite()}, 1),
        group(pan4, {item(pan4b), item(pan4bl), row({table(raster), item(vsb1), stretch()}), stretch()}, 1),
        buttons({&cmdOK, &cmdzurueck, &cmdweiter, &cmdAbbrechen}),
    }));
}

Korrektur::~Korrektur() = default;

// A number out of range is pulled to the nearest category instead of reading past the array: 0
// gives the first button, 12 the last.
OptionButton& Korrektur::kategorieKnopf(std::int16_t modus)
{
    OptionButton* knoepfe[] = {&optMaschinen,   &optarbeitskraefte,   &optSaatgut,           &optDuenger,
                               &optPflanzenschutzmittel, &optSonstigeArtikel, &opterntegueter, &opternterueckstaende,
                               &optnebenleistungen, &optausgleichszahlungen};
    return *knoepfe[std::clamp<int>(modus, 1, Korrekturmodell::Kategorien) - 1];
}

void Korrektur::onLoad()
{
    // The page of the grid holds 18 rows of figures and the filter pages six lists side by side: the window is
    // wider and higher than the original's 10120 x 8060 twips, so that no row is cut.
    setWidth(16200);
    setHeight(9900);
    FensterPlatzieren(*this);
    FormularUebersetzen(*this);
    for (Panel* p : {&SSPanel1, &SSPanel9, &SSPanel10, &SSPanel12, &SSPanel13, &SSPanel15, &SSPanel20, &SSPanel18,
                     &seite1.panTitel, &seite2.panTitel}) {
        // text keys: Korrektur/*//caption
        const QString t = TextHolen(name(), p->name(), QString(), QStringLiteral("caption"));
        // An empty text means there is no entry for this panel, and the caption set before stays.
        if (!t.isEmpty())
            p->setCaption(t);
    }
    // Both headings are kept once the captions are translated, because they get overwritten later:
    // pan4b by the progress text, SSPanel9 by modusladen. Reading them after a category has been
    // loaded would keep the wrong text.
    m_schrittkopf = pan4b.caption();
    m_maschinenkopf = SSPanel9.caption();
    Schritt = 1;
    schrittdarstellung();
    kategorieKnopf(1).setValue(true);
    // The starting choice takes the figures from the master data and writes into measures, so
    // moving on leads from step 1 to 3 and then to 4.
    optstammdaten.setValue(true);
    chkstammdaten.setValue(0);
    chkmassnahmen.setValue(1);
    StandardwerteLaden();
    // The crop kinds start all ticked: no restriction, as the lists are filled.
    seite1.alleFruchtarten();
    seite2.alleFruchtarten();
    seite1.listenladen(0);
    seite2.listenladen(0);
    // The grid starts without entries; it gets its rows when step 4 is reached.
    m_block.anzeigen(0);
}

void Korrektur::onActivate()
{
    setWindowState(WindowState::Normal);
}

void Korrektur::onKeyPress(int& keyAscii)
{
    if (keyAscii != 27)
        return;
    // Esc is used up here, then the way out leads through the Cancel button, so both end in the
    // same Unload.
    keyAscii = 0;
    EscSchliessen([this] { cmdAbbrechen.press(); });
}

void Korrektur::onQueryUnload(bool& cancel, UnloadMode)
{
    // A running count or save finishes first.
    if (m_laeuft)
        cancel = true;
}

void Korrektur::schrittdarstellung()
{
    // A step outside 1 to 4 leaves the pages and buttons as they are.
    if (Schritt < 1 || Schritt > 4)
        return;
    Panel* seiten[] = {&pan1, &pan2, &pan3, &pan4};
    for (int s = 1; s <= 4; ++s)
        seiten[s - 1]->setVisible(s == Schritt);
    // laeuft restores the OK and back buttons by the same conditions after a run; a change here
    // has to be made there too.
    cmdzurueck.setEnabled(Schritt > 1);
    cmdweiter.setEnabled(Schritt < 4);
    cmdOK.setEnabled(Schritt == 4);
}

void Korrektur::modusladen(std::int16_t modus)
{
    WaitCursor sanduhr(app());
    lstmodus.Clear();
    try {
        modell.modusladen(modus);
    } catch (const RuntimeError& e) {
        // Entries are read from index 1, so one blank record leaves only the unused slot 0. The
        // list box then stays empty and the window remains usable after the error message.
        modell.Korrekturliste.assign(1, Korrekturdatensatz{});
        FehlerMelden(app(), Korrekturmodell::Stammtabelle(modus), e, Fehlermodus::Laden);
    }
    // The entries go in from index 1 upwards, while weiter collects list positions counted from 0.
    // The key is attached through newIndex, the position the entry has just been given.
    for (int k = 1; k <= modell.AnzahlListe(); ++k) {
        const Korrekturdatensatz& z = modell.Korrekturliste[size_t(k)];
        lstmodus.AddItem(Korrekturmodell::Eintragstext(z, modus));
        lstmodus.setItemData(lstmodus.newIndex(), z.Lnummer);
    }
    // The first column is headed by the category whose items it lists.
    SSPanel9.setCaption(modus == 1 ? m_maschinenkopf : kategorieKnopf(modus).caption());
    panue1.setCaption(Korrekturmodell::Mengenwort(modus));
    panue2.setCaption(Korrekturmodell::Mengenwort(modus));
    cmdModus.press();
}

void Korrektur::weiter()
{
    const bool ausMassnahmen = optmassnahmen.value();
    const bool inMassnahmen = chkmassnahmen.value() == 1;
    switch (Schritt) {
    case 1: {
        std::vector<int> gewaehlt;
        for (int i = 0; i < lstmodus.listCount(); ++i)
            if (lstmodus.selected(i))
                gewaehlt.push_back(i);
        // The selection is handed over each time step 1 is left, so going back and ticking other
        // entries takes effect on the next pass.
        modell.auswaehlen(gewaehlt);
        // Step 2 is needed only when the figures come from measures, step 3 only when measures are
        // corrected. From master data to master data leads straight from 1 to 4; from measures to
        // master data goes 1, 2, 4.
        Schritt = ausMassnahmen ? 2 : inMassnahmen ? 3 : 4;
        break;
    }
    case 2: Schritt = inMassnahmen ? 3 : 4; break;
    case 3: Schritt = 4; break;
    default: return;
    }
    // The new page is shown before schritt4 starts, because the count reports its progress in the
    // panels of that page.
    schrittdarstellung();
    if (Schritt == 4)
        schritt4();
}

void Korrektur::zurueck()
{
    const bool ausMassnahmen = optmassnahmen.value();
    switch (Schritt) {
    case 2: Schritt = 1; break;
    case 3: Schritt = ausMassnahmen ? 2 : 1; break;
    // Takes the same path backwards by the same two choices: with measures as source and only the
    // master data as target, step 4 returns to 2. Moving on again runs schritt4 anew.
    case 4: Schritt = chkmassnahmen.value() == 1 ? 3 : ausMassnahmen ? 2 : 1; break;
    default: return;
    }
    schrittdarstellung();
}

Korrekturfortschritt Korrektur::fortschritt()
{
    Korrekturfortschritt f;
    // The status text takes the place of the step's heading and changes its alignment. Whoever
    // starts a run has to put back alignment 7 and m_schrittkopf and clear pan4bl when it ends, as
    // schritt4 and speichern do.
    f.status = [this](const QString& text) {
        pan4b.setAlignment(1);
        pan4b.setCaption(text);
    };
    // A value of 0 or less clears the display. DoEvents lets the window redraw during the work,
    // but also lets clicks and close requests through, which is why laeuft(true) must come before
    // the run.
    f.prozent = [this](int prozent) {
        pan4bl.setCaption(prozent > 0 ? QString::number(prozent) + QStringLiteral(" %") : QString());
        app().DoEvents();
    };
    return f;
}

void Korrektur::laeuft(bool an)
{
    m_laeuft = an;
    // cmdweiter is not in the list because runs take place in step 4, where schrittdarstellung has
    // already disabled it. When a run ends, OK and back return only if the step allows them.
    for (CommandButton* b : {&cmdOK, &cmdzurueck, &cmdAbbrechen})
        b->setEnabled(!an && (b != &cmdOK || Schritt == 4) && (b != &cmdzurueck || Schritt > 1));
    vsb1.setEnabled(!an);
    // At the start the price fields of all rows are disabled; at the end only rows with the active
    // back colour are enabled again, so locked rows stay locked.
    for (const auto& z : zeilen)
        if (!an && z->txtpreis.backColor() == Aktiv)
            z->txtpreis.setEnabled(true);
        else if (an)
            z->txtpreis.setEnabled(false);
    if (!an)
        m_block.freigeben();
}

void Korrektur::schritt4()
{
    const bool ausMassnahmen = optmassnahmen.value();
    const bool inMassnahmen = chkmassnahmen.value() == 1;
    // With master data as both source and target there is nothing to count, and the grid is filled
    // at once.
    if (ausMassnahmen || inMassnahmen) {
        // A side without any chosen plot counts no measure; the user should know before reading zeros.
        if (ausMassnahmen && seite1.wahl().anbau.isEmpty())
            app().MsgBox(TextHolen(name(), QStringLiteral("Allgemein"), QStringLiteral("berechnung"), QStringLiteral("ohneschlag")),
                         msg::Information, HinweisTitel);
        if (inMassnahmen && seite2.wahl().anbau.isEmpty())
            app().MsgBox(TextHolen(name(), QStringLiteral("Allgemein"), QStringLiteral("korrektur"), QStringLiteral("ohneschlag")),
                         msg::Information, HinweisTitel);
        app().DoEvents();
        // Local objects hold both filter choices, because the model gets pointers to them and they
        // must last for the whole call.
        const Massnahmenwahl berechnung = seite1.wahl();
        const Massnahmenwahl korrektur = seite2.wahl();
        WaitCursor sanduhr(app());
        laeuft(true);
        try {
            // A null pointer stands for a side that is not wanted.
            modell.massnahmenberechnen(ausMassnahmen ? &berechnung : nullptr, inMassnahmen ? &korrektur : nullptr,
                                       fortschritt());
        } catch (const RuntimeError& e) {
            FehlerMelden(app(), Korrekturmodell::Eingabetabelle(modell.Modus), e, Fehlermodus::Laden);
        }
        // Reached after an error as well, since the catch block only reports it. The controls must
        // be released and the heading restored in both cases, and the grid then shows what the
        // model holds.
        laeuft(false);
        pan4b.setAlignment(7);
        pan4b.setCaption(m_schrittkopf);
        pan4bl.setCaption(QString());
    }
    // Comes before felderanzeige, so that the grid takes its row count from the list as
    // komprimieren leaves it.
    if (chkstammdaten.value() != 1)
        modell.komprimieren();
    felderanzeige();
}

void Korrektur::felderanzeige()
{
    // The typed marks belong to the entries shown before and are cleared before the block shows
    // the new ones.
    m_getippt.fill(false);
    m_block.anzeigen(modell.AnzahlAuswahl());
}

void Korrektur::zeigen(int zeile, int eintrag)
{
    // The block counts entries from 0, Korrekturauswahl is used from 1: entry 0 is element 1.
    // uebernehmen shifts by the same amount.
    const Korrekturdatensatz& d = modell.Korrekturauswahl[size_t(eintrag) + 1];
    Zeile& z = *zeilen[size_t(zeile)];
    z.panBezeichnung.setCaption(Korrekturmodell::Zeilentext(d));
    // Without a count on this side there are no figures, so both cells name the master data as
    // origin. The second pair of columns does the same when no measures are corrected.
    if (optstammdaten.value()) {
        z.pands1.setCaption(stammdatentext(*this));
        z.pankg1.setCaption(stammdatentext(*this));
    } else {
        z.pands1.setCaption(Format(Variant(d.AnzahlBerechnung), QStringLiteral("###,##0")) + QLatin1Char(' '));
        z.pankg1.setCaption(Format(Variant(d.MengeBerechnung), QStringLiteral("###,###,##0.00")) + QLatin1Char(' '));
    }
    if (chkmassnahmen.value() == 1) {
        z.pands2.setCaption(Format(Variant(d.AnzahlKorrektur), QStringLiteral("###,##0")) + QLatin1Char(' '));
        z.pankg2.setCaption(Format(Variant(d.MengeKorrektur), QStringLiteral("###,###,##0.00")) + QLatin1Char(' '));
    } else {
        z.pands2.setCaption(stammdatentext(*this));
        z.pankg2.setCaption(stammdatentext(*this));
    }
    z.paneinheit.setCaption(Trim(d.EinheitKurz));
    m_fuellen = true;
    z.txtpreis.setValue(d.Preis.toDouble());
    m_fuellen = false;
    // After scrolling, the row stands for another entry, so a mark from the previous one must not
    // carry over to it.
    m_getippt[size_t(zeile)] = false;
}

void Korrektur::uebernehmen(int zeile, int eintrag)
{
    Korrekturdatensatz& d = modell.Korrekturauswahl[size_t(eintrag) + 1];
    // An empty field counts as price 0. The price is written back in any case, but Bearbeitet is
    // set only when the user typed, so merely passing through a field does not mark the entry as
    // edited.
    d.Preis = CCur(Nz(zeilen[size_t(zeile)]->txtpreis.value(), 0));
    if (m_getippt[size_t(zeile)])
        d.Bearbeitet = true;
}

void Korrektur::sperren(int zeile, bool gesperrt)
{
    Zeile& z = *zeilen[size_t(zeile)];
    if (!gesperrt) {
        z.txtpreis.setEnabled(true);
        z.txtpreis.setBackColor(Aktiv);
        z.txtpreis.setForeColor(color::WindowText);
        return;
    }
    for (Panel* p : {&z.panBezeichnung, &z.pands1, &z.pankg1, &z.pands2, &z.pankg2, &z.paneinheit})
        p->setCaption(QString());
    // The field is set to 0 under m_fuellen so that this does not count as typing. Text and back
    // colour are then made the same, which hides the 0 in an unused row.
    m_fuellen = true;
    z.txtpreis.setValue(0);
    m_fuellen = false;
    z.txtpreis.setEnabled(false);
    z.txtpreis.setBackColor(OleColor(FarbeGesperrt));
    z.txtpreis.setForeColor(OleColor(FarbeGesperrt));
}

// Returns true when the price was accepted, and then writes it to the entry of an unlocked row.
// Kontrolle relies on the result; the lost-focus handler ignores it.
bool Korrektur::preisVerlassen(int zeile)
{
    NumberBox& feld = zeilen[size_t(zeile)]->txtpreis;
    // A typed price not yet taken by the field is checked first (the field reports a wrong one itself).
    if (!feld.commitEdit())
        return false;
    if (PreisPruefen) {
        Preisfehler = false;
        const double wert = CDbl(Nz(feld.value(), 0));
        // Both limits themselves are allowed: 999999.99 passes, 1000000 is reported.
        if (wert > feld.maxValue() || wert < feld.minValue()) {
            preisFehler(zeile);
            return false;
        }
    }
    // A locked row stands for no entry, so there is nothing to write to.
    if (!m_block.gesperrt(zeile))
        uebernehmen(zeile, m_block.eintrag(zeile));
    PreisPruefen = true;
    return true;
}

void Korrektur::preisFehler(int zeile)
{
    // The mark stays until a later range check in preisVerlassen clears it; until then Kontrolle
    // refuses to save.
    Preisfehler = true;
    NumberBox& feld = zeilen[size_t(zeile)]->txtpreis;
    app().MsgBox(MitZahlformat(feld, TextHolen(name(), QStringLiteral("txtpreis"), QString(), QStringLiteral("fehler1"))
                                         + QStringLiteral("\n\n")
                                         + TextHolen(name(), QStringLiteral("txtpreis"), QString(), QStringLiteral("fehler2"))),
                 msg::Critical, HinweisTitel);
    // Has to come before SetFocus, because the got-focus handler switches the check on again.
    PreisPruefen = false;
    if (feld.focusable())
        feld.SetFocus();
}

bool Korrektur::Kontrolle()
{
    // Goes through the unlocked rows with input and stops at the first wrong price, which has then
    // been reported.
    for (int i = 0; i < Zeilen; ++i) {
        if (m_block.gesperrt(i) || !m_block.eingegeben(i))
            continue;
        if (!preisVerlassen(i))
            return false;
    }
    // Also catches an error raised earlier in a row that the loop passed over.
    return !Preisfehler;
}

void Korrektur::preisTaste(int zeile, int& taste)
{
    // 13 is the Enter key. It moves on only if the user has set Enter to act as Tab; otherwise the
    // key is left to the field.
    if (taste != 13 || EnterAlsTab != 1)
        return;
    taste = 0;
    // The bounds test comes first so that the last row does not read past the array. From the last
    // row, or when the next one is locked, the focus goes to OK.
    if (zeile + 1 < Zeilen && zeilen[size_t(zeile) + 1]->txtpreis.backColor() == Aktiv)
        zeilen[size_t(zeile) + 1]->txtpreis.SetFocus();
    else
        cmdOK.SetFocus();
}

void Korrektur::speichern()
{
    // The test on m_laeuft stops a second save that could start while DoEvents runs inside the
    // first.
    if (m_laeuft || !Kontrolle())
        return;
    // Done before the model writes, because modell.speichern gets no field values and works from
    // the model's own entries.
    m_block.speichern();
    // No is the default button, so pressing Enter without reading does not write anything.
    const int frage = msg::YesNo + msg::Question + msg::DefaultButton2;
    // The question is asked only for a ticked target, as && skips the message box otherwise. If
    // every question is answered with No, nothing is written and the window still closes.
    const bool stammdaten =
        chkstammdaten.value() == 1
        && app().MsgBox(TextHolen(name(), QStringLiteral("chkstammdaten"), QString(), QStringLiteral("frage")), frage,
                        FrageTitel)
               == msg::Yes;
    const bool massnahmen =
        chkmassnahmen.value() == 1
        && app().MsgBox(TextHolen(name(), QStringLiteral("chkmaßnahmen"), QString(), QStringLiteral("frage")), frage, FrageTitel)
               == msg::Yes;
    if (stammdaten || massnahmen) {
        const Massnahmenwahl wahl = seite2.wahl();
        QStringList tabellen;
        bool gescheitert = false;
        {
            WaitCursor sanduhr(app());
            laeuft(true);
            try {
                tabellen = modell.speichern(stammdaten, massnahmen ? &wahl : nullptr, fortschritt());
            } catch (const RuntimeError& e) {
                // On failure the lock is released and the heading restored before the message, and
                // the window stays open with its prices so that saving can be tried again.
                gescheitert = true;
                laeuft(false);
                pan4b.setAlignment(7);
                pan4b.setCaption(m_schrittkopf);
                pan4bl.setCaption(QString());
                app().MsgBox(TextHolen(name(), QStringLiteral("Allgemein"), QStringLiteral("speichern"), QStringLiteral("fehler"))
                                 .arg(QString::number(e.number()), e.description()),
                             msg::Critical,
                             FehlerTitel);
            }
        }
        if (gescheitert)
            return;
        // onQueryUnload cancels closing while m_laeuft is set, so it must be cleared before
        // Unload. The controls stay disabled, since the window is about to close.
        m_laeuft = false;
        // The other parts of the program are told of each table the model reports as written, and
        // only after a save without error.
        for (const QString& t : tabellen)
            TabelleGeaendert(t);
    }
    Unload();
}

void KorrekturEinrichten()
{
    // Registers the window under its name. The form is requested only when the function passed
    // here is called, not at registration.
    FensterAnmelden(QStringLiteral("Korrektur"), [](Application& app) -> Form& { return app.form<Korrektur>(); });
}

} // namespace fq
