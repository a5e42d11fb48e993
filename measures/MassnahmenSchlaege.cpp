// The plot rows of the measure editor: each row a plot of the actual cropping plan (year, field piece, part,
// crop and variety, growth stage, treated area), kept in step with the plan's cropping records.

#include "data/Datenzugriff.h"
#include "data/Stadiengruppe.h"
#include "measures/Massnahmen.h"
#include "measures/MassnahmenDetails.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

namespace fq {

namespace {

// Column names and SQL here hold umlauts, as in "teilfläche" or "Feldstück", so literals are
// decoded as UTF-8 before they reach the database.
QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

// A combo carries the key of its chosen row as text in its tag, apart from the text the user sees.
// Val turns an empty tag into 0, so 0 also stands for "nothing chosen"; code that must tell the
// two apart tests the tag itself, as FilterTeil and TeileLaden do.
std::int32_t schluessel(const LookupCombo& c)
{
    return CLng(Val(c.tag()));
}

Variant feld(Recordset& rs, const char* name)
{
    return rs.Fields(u8(name)).Value();
}

// Used both as the select list and as the grouping, so that each crop and variety pair comes back
// once however many cropping records hold it. A column added here widens the grouping too.
const char* const PaarSpalten = "Kultur,Kulturnummer,Kulturbezeichnung,Sorte,Sortenummer,Sortebezeichnung";

// The crop and variety pairs of a plot's cropping records, with `zusatz` before the grouping.
QString paarAbfrage(const QString& bedingung)
{
    // Both arguments are filled in by one call, so a percent sign inside the condition is not
    // taken for a placeholder. The question marks stay in the text, and the caller passes their
    // values in the same order.
    return u8("Select %1 from Anbau where %2 group by %1 order by Kulturnummer").arg(u8(PaarSpalten), bedingung);
}

} // namespace

// Turns a row on screen into the plot it shows. The block counts its entries from 0 while the
// plots start at element 1, hence the 1 added: a row showing entry 3 works on Schlagzeilen[4].
Schlagzeile& MassnahmenDetails::schlagzeile(int r)
{
    return massnahme.Schlagzeilen[size_t(m_schlagblock.eintrag(r) + 1)];
}

// Wires the boxes of one screen row. Entering a box loads its full offer, typing narrows it,
// choosing a row shows it, and leaving checks the entry and carries it into the plot. The handlers
// capture the row number and fetch the row and its plot anew on each call, so after scrolling they
// work on the plot then shown.
void MassnahmenDetails::schlagzeileAnschliessen(int r)
{
    Schlagreihe& z = schlag(r);
    z.cboErntejahr.onGotFocus = [this, r] {
        GotFocus(r, 1);
        schlag(r).jahr.angebotAbfragen(u8("Select Jahr from Anbau where Variante = 0 group by Jahr order by Jahr"));
    };
    // Typing narrows the years and parts to those that begin with the typed digits.
    z.cboErntejahr.onChange = [this, r] {
        schlag(r).jahr.angebotAbfragen(
            u8("Select Jahr from Anbau where Variante = 0 and Jahr Like ? group by Jahr order by Jahr"),
            {beginntMitMuster(schlag(r).cboErntejahr.text().trimmed())});
    };
    z.cboErntejahr.onRowChosen = [this, r] { schlag(r).jahr.anzeigen(Variant(schlag(r).cboErntejahr.boundText())); };
    z.cboErntejahr.onKeyPress = [this, r](int& taste) {
        TasteBehandeln(schlag(r).cboErntejahr, schlag(r).cboFeldstueck, std::int16_t(taste), 0);
    };
    z.cboErntejahr.onLostFocus = [this, r] { jahrVerlassen(r); };

    z.cboFeldstueck.onGotFocus = [this, r] {
        GotFocus(r, 1);
        feldstueckAngebot(r, false);
    };
    z.cboFeldstueck.onChange = [this, r] { feldstueckAngebot(r, true); };
    z.cboFeldstueck.onRowChosen = [this, r] {
        schlag(r).feldstueck.anzeigen(Variant(schlag(r).cboFeldstueck.boundText()));
    };
    // The field piece has its own key handler because Enter must load the parts first: whether the
    // part box is open decides where the focus goes next.
    z.cboFeldstueck.onKeyPress = [this, r](int& taste) { TasteFeldstueck(r, taste); };
    z.cboFeldstueck.onLostFocus = [this, r] { feldstueckVerlassen(r); };

    z.cboTeil.onGotFocus = [this, r] {
        GotFocus(r, 1);
        schlag(r).teil.angebotAbfragen(u8("Select Teil from Anbau where Feldstück = ? and Jahr = ? group by Teil"),
                                       {schluessel(schlag(r).cboFeldstueck), schluessel(schlag(r).cboErntejahr)});
    };
    z.cboTeil.onChange = [this, r] {
        Schlagreihe& t = schlag(r);
        t.teil.angebotAbfragen(u8("Select Teil from Anbau where Feldstück = ? and Jahr = ? and Teil Like ? group by Teil"),
                               {schluessel(t.cboFeldstueck), schluessel(t.cboErntejahr),
                                beginntMitMuster(t.cboTeil.text().trimmed())});
    };
    z.cboTeil.onRowChosen = [this, r] { schlag(r).teil.anzeigen(Variant(schlag(r).cboTeil.boundText())); };
    z.cboTeil.onKeyPress = [this, r](int& taste) {
        TasteBehandeln(schlag(r).cboTeil, schlag(r).cboEC, std::int16_t(taste), 0);
    };
    z.cboTeil.onLostFocus = [this, r] { teilVerlassen(r); };

    z.cboKultur.onGotFocus = [this, r] {
        GotFocus(r, 1);
        kulturAngebot(r, false);
    };
    z.cboKultur.onChange = [this, r] { kulturAngebot(r, true); };
    z.cboKultur.onRowChosen = [this, r] { kulturGewaehlt(r); };
    z.cboKultur.onKeyPress = [this, r](int& taste) {
        TasteBehandeln(schlag(r).cboKultur, schlag(r).cboEC, std::int16_t(taste), 0);
    };
    z.cboKultur.onLostFocus = [this, r] { kulturVerlassen(r); };

    z.cboEC.onGotFocus = [this, r] {
        GotFocus(r, 1);
        Schlagreihe& s = schlag(r);
        const Variant gruppe = AngeboteneStadiengruppe(datTemp, schluessel(s.cboKultur));
        // Without a stage group for the crop the list stays as it is. Otherwise the condition has
        // to be set before the load, which is given the tag so that it knows the key the row
        // holds.
        if (!gruppe.isNull()) {
            s.ec.bedingungSetzen(gruppe);
            s.ec.angebotLaden(s.cboEC.tag());
        }
    };
    z.cboEC.onChange = [this, r] { schlag(r).ec.suchen(); };
    z.cboEC.onRowChosen = [this, r] { schlag(r).ec.anzeigen(Variant(schlag(r).cboEC.boundText())); };
    z.cboEC.onKeyPress = [this, r](int& taste) {
        if (taste == key::Return && EnterAlsTab == 1)
            schlagEnter(r, false);
        else
            TasteBehandeln(schlag(r).cboEC, schlag(r).cboEC, std::int16_t(taste), 0);
    };
    z.cboEC.onLostFocus = [this, r] { ecVerlassen(r); };

    z.txtha.onGotFocus = [this, r] { GotFocus(r, 1); };
    z.txtha.onChange = [this, r] { FlaecheSummieren(r); };
    z.txtha.onRangeError = [this, r] { ablehnen(schlag(r).txtha); };
    z.txtha.onKeyPress = [this, r](int& taste) {
        if (taste == key::Return && EnterAlsTab == 1)
            schlagEnter(r, true);
    };
    z.txtha.onLostFocus = [this, r] { flaecheVerlassen(r); };
    beimLoeschenUngeprueft({&z.cboErntejahr, &z.cboFeldstueck, &z.cboTeil, &z.cboKultur, &z.cboEC, &z.txtha});
}

// --- display -------------------------------------------------------------------------------------------------------

void MassnahmenDetails::schlagZeigen(int r, int eintrag)
{
    // FlaecheSummieren returns at once while this is -1, so filling the area box does not start a
    // sum from a half-filled row.
    SchlagAnzeigeLaeuft = -1;
    massnahme.SchlagErsteZeile = std::int16_t(m_schlagblock.erster() + 1);
    Schlagreihe& z = schlag(r);
    const Schlagzeile& s = massnahme.Schlagzeilen[size_t(eintrag + 1)];
    const bool keinFeld = s.Feldstueck == StandardFeldstueck;
    // Each lookup is read afresh; one that cannot be read leaves its list as it was.
    const auto lesen = [](auto&& f) {
        try {
            f();
        } catch (const RuntimeError&) {
        }
    };
    // Wider than the offer on entering the box: years of all variants are read, so that a plot's
    // year can be shown even if the actual plan has no record in it.
    lesen([&] { z.jahr.angebotAbfragen(u8("Select Jahr from Anbau group by Jahr order by Jahr")); });
    lesen([&] {
        // The plot's own field piece is let in beside the active ones; otherwise a plot on a piece
        // that is no longer active would show an empty box.
        z.feldstueck.angebotAbfragen(u8("Select * from Feldstücke where aktiv = 1 or lnummer = ? order by nummer"),
                                     {s.Feldstueck});
    });
    lesen([&] {
        z.teil.angebotAbfragen(u8("Select Teil from Anbau where Feldstück = ? and Jahr = ? group by Teil"),
                               {s.Feldstueck, s.Jahr});
    });
    lesen([&] {
        // The plot's own pair is added to those of the year, so that it can be shown even when the
        // year's plan does not have it.
        z.kultur.angebotAbfragen(paarAbfrage(u8("(Jahr = ? and Variante = 0) or (kultur = ? and sorte = ?)")),
                                 {s.Jahr, s.Kultur, s.Sorte});
    });
    // Of the stages only the one the plot holds, to be shown: entering the box offers the stages of the group, so
    // that a plot shown is not worth a whole scale's rows (the general one has 72).
    lesen([&] {
        const Variant gruppe = AngeboteneStadiengruppe(datTemp, Variant(s.Kultur));
        if (!gruppe.isNull())
            z.ec.angebotAbfragen(u8("Select * from Entwicklungsstadien where Gruppe = ? and nummer = ?"), {gruppe, s.EC});
    });
    // text keys: MaßnahmenDetails/*//nummer
    z.panSchlag.setCaption(TextHolen(name(), z.panSchlag.name(), QString(), u8("nummer"))
                               .arg(QString::number(eintrag + 1), QString::number(massnahme.SchlagAnzahl)));
    // A key the list does not hold shows nothing but is kept.
    const auto zeigen = [](Verweiscombo& v, std::int32_t wert, bool nurSchluessel, const Variant& zweit = Variant()) {
        // The tag is written after the box is emptied, so the key outlasts the clearing. A plot
        // with field piece 57 that the list lacks shows an empty box with the tag "57", and
        // schlagUebernehmen reads 57 back from it unchanged.
        if (!v.anzeigen(Variant(wert), zweit)) {
            v.leeren();
            v.combo.setTag(QString::number(wert));
        } else if (nurSchluessel) {
            // For the placeholder field piece and for stage 0 the key is set but the text is
            // blanked, so the user sees an empty box and not the name of the placeholder.
            v.combo.setText(QString());
        }
    };
    zeigen(z.jahr, s.Jahr, false);
    zeigen(z.feldstueck, s.Feldstueck, keinFeld);
    if (keinFeld)
        z.cboTeil.setTag(u8("-1"));
    else
        zeigen(z.teil, s.Teil, false);
    // A crop can stand in the list with several varieties, so the crop key alone would not find
    // the right row; the variety is passed as the second key.
    zeigen(z.kultur, s.Kultur, false, Variant(s.Sorte));
    zeigen(z.ec, s.EC, s.EC == 0);
    // A row without a field piece and without an area shows an empty box rather than 0. An area of
    // 0 on a plot whose field piece is shown appears as 0.
    if (z.cboFeldstueck.text().isEmpty() && s.BFlaeche == Currency{})
        z.txtha.setValue(Variant::null());
    else
        z.txtha.setValue(Variant(s.BFlaeche));
    FelderStatusAnzeigeSchlag(r, true);
}

void MassnahmenDetails::FelderStatusAnzeigeSchlag(int r, bool an)
{
    Schlagreihe& z = schlag(r);
    const std::int16_t e = an ? -1 : 0;
    if (an)
        z.panSchlag.setForeColor(color::WindowText);
    else
        z.panSchlag.setCaption(QString());
    FeldStatusSetzen(z.cboErntejahr, e, 0, -1);
    FeldStatusSetzen(z.cboFeldstueck, e, 0, -1);
    // The part box opens only where there is something to choose. It is locked without a field
    // piece; with part 0 it opens only if the list has more than one part; a plot with any other
    // part keeps it open. Part 0 with one listed part is locked, with two it is open. FilterTeil
    // reads this state, so it also steers the queries.
    bool teil = an;
    if (an) {
        const Schlagzeile& s = massnahme.Schlagzeilen[size_t(m_schlagblock.eintrag(r) + 1)];
        if (s.Feldstueck == StandardFeldstueck)
            teil = false;
        else if (s.Teil == 0)
            teil = z.datTeil.hasRecordset() && z.datTeil.recordset().rowCount() > 1;
    }
    FeldStatusSetzen(z.cboTeil, teil ? -1 : 0, 0, -1);
    FeldStatusSetzen(z.cboKultur, e, 0, -1);
    FeldStatusSetzen(z.cboEC, e, 1, -1);
    FeldStatusSetzen(z.txtha, e, 0, -1);
}

// Only locks. A call with false changes nothing, because the row is opened again by schlagZeigen
// when it next shows a plot.
void MassnahmenDetails::schlagSperren(int r, bool gesperrt)
{
    if (gesperrt)
        FelderStatusAnzeigeSchlag(r, false);
}

// Copies the boxes of row r back into its plot. Crop and variety are left out, since
// kulturGewaehlt and SchlagzeileUebernehmen write them into the plot directly. The number and name
// of the field piece change only if a list row is selected, and an empty area box keeps the stored
// area. A locked part box counts as part 0, whatever its tag says.
void MassnahmenDetails::schlagUebernehmen(int r, int eintrag)
{
    Schlagreihe& z = schlag(r);
    Schlagzeile& s = massnahme.Schlagzeilen[size_t(eintrag + 1)];
    s.Jahr = schluessel(z.cboErntejahr);
    s.Feldstueck = schluessel(z.cboFeldstueck);
    const int zeile = z.feldstueck.gewaehlteZeile();
    if (zeile >= 0) {
        s.Feldstuecknummer = CInt(Nz(z.feldstueck.zelle(zeile, u8("nummer")), 0));
        s.Feldstueckbezeichnung = CStr(Nz(z.feldstueck.zelle(zeile, u8("bezeichnung")), QString()));
    }
    s.Teil = z.cboTeil.enabled() ? schluessel(z.cboTeil) : 0;
    s.EC = schluessel(z.cboEC);
    if (!z.txtha.value().isNull())
        s.BFlaeche = CCur(z.txtha.value());
}

// Adds up the area of all plots. The row being edited counts with the value in its box, the others
// with their stored area, so the total can move before the entry is stored. With the first visible
// entry at 2, erste is 3, and row 1 supplies the value of plot 4 from its box. An empty box adds
// nothing, and an r outside the visible rows makes every plot count as stored.
void MassnahmenDetails::FlaecheSummieren(int r)
{
    if (SchlagAnzeigeLaeuft == -1)
        return;
    double g = 0.0;
    const int erste = m_schlagblock.erster() + 1;
    for (int i = 1; i <= massnahme.SchlagAnzahl; ++i) {
        if (r >= 0 && r < SCHLAGZEILEN && i == r + erste) {
            if (!schlag(r).txtha.value().isNull())
                g = CDbl(schlag(r).txtha.value()) + g;
        } else {
            g = Currency::fromDouble(g).toDouble() + massnahme.Schlagzeilen[size_t(i)].BFlaeche.toDouble();
        }
    }
    massnahme.Gesamtflaeche = g;
    txthaSumme.setValue(Variant(g));
}

// --- lists while entering and typing ----------------------------------------------------------------------------------

void MassnahmenDetails::feldstueckAngebot(int r, bool suchen)
{
    Schlagreihe& z = schlag(r);
    const std::int32_t jahr = schluessel(z.cboErntejahr);
    // The field pieces with a cropping record of the actual plan in the row's year.
    if (!DatenOeffnen(u8("Anbau"), datTemp, u8("Select Feldstück from Anbau where Jahr = ? and Variante = 0"),
                      OeffnenOptionen{Oeffnen::Laden, true, false, {jahr}}))
        return;
    const QString auswahl = u8("lnummer in (Select Feldstück from Anbau where Jahr = ? and Variante = 0)");
    // Only the year is passed; the pattern for the Like placeholder is left to suchen, which works
    // from the typed text. For that the placeholder has to be the last one in the query.
    if (suchen)
        z.feldstueck.suchen(u8("Select * from Feldstücke where %1 and bezeichnung Like ? order by nummer").arg(auswahl),
                            {jahr});
    else
        z.feldstueck.angebotAbfragen(u8("Select * from Feldstücke where %1 order by nummer").arg(auswahl), {jahr});
}

// Gives the part condition for a query on the row's plot and adds its value to werte. A locked box
// asks for part 0, an open one without a key sets no condition, and an open one with the tag "2"
// yields " and Teil = ?" with 2 appended. Call it when werte holds exactly the values of the
// placeholders before this condition, and append later values afterwards; otherwise they shift
// against their placeholders.
QString MassnahmenDetails::FilterTeil(int r, QList<Variant>& werte)
{
    const LookupCombo& t = schlag(r).cboTeil;
    if (!t.enabled())
        return u8(" and Teil = 0");
    if (t.tag().trimmed().isEmpty())
        return QString();
    werte << schluessel(t);
    return u8(" and Teil = ?");
}

void MassnahmenDetails::kulturAngebot(int r, bool suchen)
{
    Schlagreihe& z = schlag(r);
    QList<Variant> werte{schluessel(z.cboErntejahr), schluessel(z.cboFeldstueck)};
    const QString bedingung = u8("Jahr = ? and Feldstück = ?") + FilterTeil(r, werte) + u8(" and Variante = 0");
    if (suchen)
        z.kultur.suchen(paarAbfrage(bedingung + u8(" and Kulturbezeichnung Like ?")), werte);
    else
        z.kultur.angebotAbfragen(paarAbfrage(bedingung), werte);
}

// Takes a chosen pair over at once, from the record with the lowest lnummer that matches crop,
// variety, year, field piece and part. It cannot wait until the box is left: kulturVerlassen
// checks the entry against the variety stored in the plot, which must be the chosen one by then.
// Without a selected row or a matching record the plot stays as it was.
void MassnahmenDetails::kulturGewaehlt(int r)
{
    Schlagreihe& z = schlag(r);
    const int zeile = z.cboKultur.selectedRow();
    if (zeile < 0)
        return;
    const Variant kultur = z.kultur.zelle(zeile, u8("Kultur"));
    const Variant sorte = z.kultur.zelle(zeile, u8("Sorte"));
    QList<Variant> werte{kultur, sorte, schluessel(z.cboErntejahr), schluessel(z.cboFeldstueck)};
    const QString sql = u8("Select * from Anbau where Kultur = ? and Sorte = ? and Jahr = ? and Feldstück = ?") +
                        FilterTeil(r, werte) + u8(" and Variante = 0 order by lnummer");
    if (!DatenOeffnen(u8("Anbau"), datTemp, sql, OeffnenOptionen{Oeffnen::Laden, true, false, werte}))
        return;
    Recordset& a = datTemp.recordset();
    Schlagzeile& s = schlagzeile(r);
    z.cboKultur.setTag(CStr(kultur));
    s.Anbau = CLng(feld(a, "lnummer"));
    s.Kultur = CLng(Nz(feld(a, "Kultur"), 0));
    s.Sorte = CLng(Nz(feld(a, "Sorte"), 0));
    s.Faktor = CCur(Nz(feld(a, "faktor"), 0));
    s.Quadratmeter = CCur(Nz(feld(a, "Quadratmeter"), 0));
    s.Flaeche = CCur(Nz(feld(a, "teilfläche"), 0));
    z.kultur.anzeigen(Variant(s.Kultur), Variant(s.Sorte));
}

// --- leaving the fields ---------------------------------------------------------------------------------------------------

void MassnahmenDetails::jahrVerlassen(int r)
{
    if (EingabeGueltig == 0)
        return;
    Schlagreihe& z = schlag(r);
    if (!z.jahr.pruefen()) {
        ablehnen(z.cboErntejahr);
    } else {
        schlagzeile(r).Jahr = schluessel(z.cboErntejahr);
        SchlagzeileUebernehmen(r, 1);
    }
    BildlaufFreigeben(1);
}

// Returns false only if the entry was checked and refused; ohneSchlagZumFeldstueck relies on this.
// Switched-off checks and the excused empty first row count as true.
bool MassnahmenDetails::feldstueckVerlassen(int r)
{
    if (EingabeGueltig == 0)
        return true;
    Schlagreihe& z = schlag(r);
    // Leaving the untouched first row after coming from the header is no error, once; a typed name is checked.
    if (KopfFokus == -1 && r == 0 && schluessel(z.cboFeldstueck) == StandardFeldstueck &&
        z.cboFeldstueck.text().trimmed().isEmpty()) {
        KopfFokus = 0;
        return true;
    }
    const bool gut = z.feldstueck.pruefen();
    if (!gut) {
        ablehnen(z.cboFeldstueck);
    } else {
        // On Enter the focus is parked on cmdOK while the plot is taken over. The final target is
        // not known yet, because SchlagzeileUebernehmen may open or lock the part box.
        if (EnterGedrueckt == -1 && cmdOK.focusable())
            cmdOK.SetFocus();
        SchlagzeileUebernehmen(r, 2);
        app().DoEvents();
        if (EnterGedrueckt == -1) {
            // The key is handled a second time, now that the part box has its new state, and moves
            // the focus to the part or the stage. TasteFeldstueck sets EnterGedrueckt itself, so
            // the flag must be cleared after this call; cleared before it, the next leaving would
            // run as if Enter had been pressed.
            TasteFeldstueck(r, key::Return);
            EnterGedrueckt = 0;
        }
    }
    app().DoEvents();
    BildlaufFreigeben(1);
    return gut;
}

// An entry of the machine or input block before any plot: the first plot row's field check runs instead, and its
// message sends the user to that field. Leaving the field still empty once more, for the header or the wizard that
// chooses the plots, is no second error: the message stands for the one attempt.
bool MassnahmenDetails::ohneSchlagZumFeldstueck()
{
    if (CLng(Val(schlag(0).cboFeldstueck.tag())) != StandardFeldstueck)
        return false;
    EingabeGueltig = 1;
    if (!feldstueckVerlassen(0))
        KopfFokus = -1;
    return true;
}

void MassnahmenDetails::teilVerlassen(int r)
{
    Schlagreihe& z = schlag(r);
    if (EingabeGueltig == 0 || !z.cboTeil.enabled())
        return;
    if (!z.cboFeldstueck.text().isEmpty()) {
        if (!z.teil.pruefen()) {
            ablehnen(z.cboTeil);
        } else {
            // Makes TeileLaden, called from SchlagzeileUebernehmen, skip its work once. Otherwise
            // it would read the parts again and could pull the focus back into the box the user is
            // just leaving.
            TeilGewaehlt = -1;
            SchlagzeileUebernehmen(r, 3);
        }
    }
    BildlaufFreigeben(1);
}

void MassnahmenDetails::kulturVerlassen(int r)
{
    if (EingabeGueltig == 0)
        return;
    Schlagreihe& z = schlag(r);
    if (!z.cboFeldstueck.text().isEmpty()) {
        // The text is checked together with the stored variety, as the same crop may be listed
        // with several. Without a field piece there is no plan to check against, so the entry is
        // passed over.
        if (!z.kultur.pruefen(Variant(schlagzeile(r).Sorte)))
            ablehnen(z.cboKultur);
        else
            SchlagzeileUebernehmen(r, 4);
    }
    BildlaufFreigeben(1);
}

void MassnahmenDetails::ecVerlassen(int r)
{
    if (EingabeGueltig == 0)
        return;
    Schlagreihe& z = schlag(r);
    if (!z.cboFeldstueck.text().isEmpty() && !z.cboEC.text().isEmpty()) {
        if (z.ec.pruefen()) {
            schlagzeile(r).EC = schluessel(z.cboEC);
        } else {
            // A stage typed into a row that holds none is dropped with its message, so that leaving the emptied
            // combo again keeps the plot without a stage; a row's chosen stage keeps the typed text to be put right.
            if (schluessel(z.cboEC) == 0)
                z.cboEC.setText(QString());
            ablehnen(z.cboEC);
        }
    }
    BildlaufFreigeben(1);
}

void MassnahmenDetails::flaecheVerlassen(int r)
{
    // A number box takes what was typed only as it is left, and raises no Change then: while typing, the sum saw
    // the area the box held before. The total, and every conversion by it, follows the typed area from here on.
    FlaecheSummieren(r);
    if (EingabeGueltig == 0)
        return;
    BildlaufFreigeben(1);
    const Variant wert = schlag(r).txtha.value();
    if (!wert.isNull())
        schlagzeile(r).BFlaeche = CCur(wert);
}

// --- Enter ---------------------------------------------------------------------------------------------------------------------

void MassnahmenDetails::TasteFeldstueck(int r, int taste)
{
    Schlagreihe& z = schlag(r);
    if (taste == key::Return) {
        EnterGedrueckt = -1;
        // The parts are loaded before the key is handled, since the next control depends on the
        // part box being open. Typed text that matches no selected row is left to the check on
        // leaving.
        if (z.feldstueck.gewaehlteZeile() >= 0)
            TeileLaden(r);
    }
    TasteBehandeln(z.cboFeldstueck, z.cboTeil.enabled() ? static_cast<Control&>(z.cboTeil) : z.cboEC,
                   std::int16_t(taste), 0);
}

// The block decides where Enter leads. To the next visible row: from the area to its year, from
// the stage straight to its field piece. After the last plot: to the first machine. If the block
// has scrolled instead, the next plot stands in the last visible row, so the focus goes there.
void MassnahmenDetails::schlagEnter(int r, bool vonFlaeche)
{
    switch (m_schlagblock.weiter(r)) {
    case Zeilenblock::Weiter::NaechsteZeile: {
        Control& naechstes = vonFlaeche ? static_cast<Control&>(schlag(r + 1).cboErntejahr) : schlag(r + 1).cboFeldstueck;
        if (naechstes.focusable())
            naechstes.SetFocus();
        break;
    }
    case Zeilenblock::Weiter::NaechsterBlock:
        if (maschine(0).cboMaschine.focusable())
            maschine(0).cboMaschine.SetFocus();
        break;
    case Zeilenblock::Weiter::Geblaettert:
        if (schlag(SCHLAGZEILEN - 1).cboFeldstueck.focusable())
            schlag(SCHLAGZEILEN - 1).cboFeldstueck.SetFocus();
        break;
    }
}

// --- the plot row and the cropping plan ----------------------------------------------------------------------------------------

void MassnahmenDetails::SchlagzeileUebernehmen(int r, int aenderung)
{
    Schlagreihe& z = schlag(r);
    Schlagzeile& s = schlagzeile(r);
    const std::int32_t jahr = schluessel(z.cboErntejahr);
    // Runs a query on the actual plan for this row. The field piece and part are read from the
    // boxes at each call, so a later call sees what earlier steps set, while the year is fixed at
    // the start. Values for placeholders in `hinten` come after the part's value.
    const auto plan = [&](const QString& vorne, const QString& hinten, QList<Variant> mehr = {}) {
        QList<Variant> werte{jahr, schluessel(z.cboFeldstueck)};
        const QString sql = vorne + u8(" where Jahr = ? and Feldstück = ?") + FilterTeil(r, werte) +
                            u8(" and Variante = 0") + hinten;
        werte << mehr;
        return DatenOeffnen(u8("Anbau"), datTemp, sql, OeffnenOptionen{Oeffnen::Laden, true, false, werte});
    };

    // A year in which the field piece has no cropping record: the row falls back to no field piece.
    if (aenderung == 1 && !plan(u8("Select Feldstück from Anbau"), u8(" group by Feldstück order by Feldstück"))) {
        z.cboFeldstueck.setTag(QString::number(StandardFeldstueck));
        z.cboFeldstueck.setText(QString());
        z.cboEC.setTag(u8("0"));
        z.cboEC.setText(QString());
        z.txtha.setValue(Variant::null());
    }

    std::int32_t gelesenKultur = 0;
    std::int32_t gelesenSorte = 0;
    bool gelesen = false;
    if ((aenderung == 1 || aenderung == 2) && plan(u8("Select * from Anbau"), u8(" order by Teil"))) {
        Recordset& a = datTemp.recordset();
        // The record marked as the plot's current crop, else the first in part order.
        const int zeilen = a.RecordCount();
        int gewaehlt = 0;
        for (int i = 0; i < zeilen; ++i) {
            a.setAbsolutePosition(i);
            if (CLng(Nz(feld(a, "aktuell"), 0)) == 1) {
                gewaehlt = i;
                break;
            }
        }
        a.setAbsolutePosition(gewaehlt);
        const std::int32_t f = schluessel(z.cboFeldstueck);
        const Currency teilflaeche = CCur(Nz(feld(a, "teilfläche"), 0));
        const std::int32_t satz = CLng(feld(a, "lnummer"));
        FlaecheNeu = 0;
        // Another field piece brings its own area; the same one keeps what the user entered,
        // unless that is 0. With a recorded area of 5, a plot treated on 3 stays at 3 when the
        // year changes, and one at 0 becomes 5. FlaecheNeu remembers the replacement for the part
        // step.
        if (f != s.Feldstueck) {
            s.BFlaeche = teilflaeche;
            FlaecheNeu = -1;
        }
        if (s.BFlaeche == Currency{})
            s.BFlaeche = teilflaeche;
        const std::int32_t satzKultur = CLng(Nz(feld(a, "kultur"), 0));
        const std::int32_t satzSorte = CLng(Nz(feld(a, "Sorte"), 0));
        // Another record with the same crop and variety, such as that of another year, becomes the
        // plot's record without touching the pair.
        if (satz != s.Anbau && satzKultur == s.Kultur && satzSorte == s.Sorte)
            s.Anbau = satz;
        if (f != s.Feldstueck)
            s.Anbau = satz;
        // The plot takes the new key only here; the comparisons above need the old one to see that
        // the field piece has changed.
        s.Feldstueck = f;
        const int fz = z.feldstueck.gewaehlteZeile();
        if (fz >= 0) {
            s.Feldstuecknummer = CInt(Nz(z.feldstueck.zelle(fz, u8("nummer")), 0));
            s.Feldstueckbezeichnung = CStr(Nz(z.feldstueck.zelle(fz, u8("bezeichnung")), QString()));
        }
        s.Quadratmeter = CCur(Nz(feld(a, "Quadratmeter"), 0));
        s.Flaeche = teilflaeche;
        s.Faktor = CCur(Nz(feld(a, "faktor"), 0));
        std::int32_t satzEC = CLng(Nz(feld(a, "EC"), 0));
        // A stage of -1 in the plan is treated like no stage, which this row writes as 0.
        if (satzEC == -1)
            satzEC = 0;
        gelesenKultur = satzKultur;
        gelesenSorte = satzSorte;
        gelesen = true;
        bool geplant = false;
        for (int i = 0; i < zeilen && !geplant; ++i) {
            a.setAbsolutePosition(i);
            geplant = CLng(Nz(feld(a, "kultur"), 0)) == s.Kultur && CLng(Nz(feld(a, "Sorte"), 0)) == s.Sorte;
        }
        // A crop and variety the plot's plan does not have: the record's crop, variety and stage.
        if (!geplant) {
            s.Kultur = satzKultur;
            s.Sorte = satzSorte;
            s.Anbau = satz;
            QList<Variant> werte{jahr, f};
            const QString bedingung = u8("Jahr = ? and Variante = 0 and Feldstück = ?") + FilterTeil(r, werte) +
                                      u8(" and kultur = ? and sorte = ?");
            werte << s.Kultur << s.Sorte;
            z.kultur.angebotAbfragen(paarAbfrage(bedingung), werte);
            z.kultur.anzeigen(Variant(s.Kultur), Variant(s.Sorte));
            // The call is handed datTemp, the source the record was read from, so the stage and
            // the other values were copied into locals before.
            const Variant gruppe = AngeboteneStadiengruppe(datTemp, Variant(s.Kultur));
            if (!gruppe.isNull())
                z.ec.angebotAbfragen(u8("Select * from Entwicklungsstadien where Gruppe = ? order by nummer"), {gruppe});
            s.EC = satzEC;
            if (!z.ec.anzeigen(Variant(s.EC)))
                z.cboEC.setTag(QString::number(s.EC));
            if (s.EC == 0)
                z.cboEC.setText(QString());
        }
        z.txtha.setValue(Variant(s.BFlaeche));
    }

    if (aenderung >= 1 && aenderung <= 3) {
        TeileLaden(r);
        // Read after TeileLaden, which may have chosen another part or set the key to 0.
        const std::int32_t teil = schluessel(z.cboTeil);
        if (teil != s.Teil)
            FlaecheNeu = -1;
        s.Teil = teil;
        if (aenderung == 3 && plan(u8("Select * from Anbau"), u8(" order by Teil"))) {
            Recordset& a = datTemp.recordset();
            s.Quadratmeter = CCur(Nz(feld(a, "Quadratmeter"), 0));
            // FlaecheNeu may still be -1 from leaving the field piece. The part's area then
            // replaces the entered one even if the part is the same; without the flag only square
            // metres and factor are refreshed, and a typed area stays.
            if (FlaecheNeu == -1)
                s.Flaeche = s.BFlaeche = CCur(Nz(feld(a, "teilfläche"), 0));
            s.Faktor = CCur(Nz(feld(a, "faktor"), 0));
            z.txtha.setValue(Variant(s.BFlaeche));
        }
    }

    // The crop and variety pairs the plan has for the plot; a row on none of them takes the first.
    QList<Variant> werte{jahr, schluessel(z.cboFeldstueck)};
    const QString bedingung = u8("Jahr = ? and Variante = 0 and Feldstück = ?") + FilterTeil(r, werte);
    z.kultur.angebotAbfragen(paarAbfrage(bedingung), werte);
    if (z.datkultur.hasRecordset() && z.datkultur.recordset().rowCount() > 0) {
        // A pair found in the plan ends the method with the plot's crop and variety untouched. If
        // none matches, the first row is shown, which also changes the key of the crop box that
        // the test below reads.
        for (int i = 0; i < z.datkultur.recordset().rowCount(); ++i)
            if (CLng(Nz(z.kultur.zelle(i, u8("Kultur")), 0)) == s.Kultur &&
                CLng(Nz(z.kultur.zelle(i, u8("Sorte")), 0)) == s.Sorte)
                return;
        gelesenKultur = CLng(Nz(z.kultur.zelle(0, u8("Kultur")), 0));
        gelesenSorte = CLng(Nz(z.kultur.zelle(0, u8("Sorte")), 0));
        gelesen = true;
        z.kultur.anzeigen(Variant(gelesenKultur), Variant(gelesenSorte));
    }
    if (schluessel(z.cboKultur) == StandardKultur) {
        s.Kultur = StandardKultur;
        s.Sorte = StandardSorte;
    } else if (gelesen) {
        // Nothing read leaves the row's pair: a crop key of 0 would name no crop.
        s.Kultur = gelesenKultur;
        s.Sorte = gelesenSorte;
    }
}

void MassnahmenDetails::TeileLaden(int r)
{
    if (EingabeGueltig == 0)
        return;
    // One leaving of the part box is let through without reloading; the flag is used up here, so
    // the next call loads again.
    if (TeilGewaehlt == -1) {
        TeilGewaehlt = 0;
        return;
    }
    Schlagreihe& z = schlag(r);
    const std::int32_t f = schluessel(z.cboFeldstueck);
    const std::int32_t jahr = schluessel(z.cboErntejahr);
    z.teil.angebotAbfragen(u8("Select Teil from Anbau where Feldstück = ? and Jahr = ? group by Teil"), {f, jahr});
    const int teile = z.datTeil.hasRecordset() ? z.datTeil.recordset().rowCount() : 0;
    if (teile > 1 && f != StandardFeldstueck) {
        if (!z.cboTeil.enabled())
            FeldStatusSetzen(z.cboTeil, -1, 0, -1);
        const std::int32_t gespeichert = schlagzeile(r).Teil;
        bool vorhanden = false;
        // A part that is null in the database is read as -1, so it is not mistaken for a stored
        // part 0.
        for (int i = 0; i < teile && !vorhanden; ++i)
            vorhanden = CLng(Nz(z.teil.zelle(i, u8("Teil")), -1)) == gespeichert;
        if (vorhanden) {
            // The empty tag is tested on its own because it reads as 0 and would pass for a stored
            // part 0. If the box already shows the right part, the focus is left where it is.
            if (schluessel(z.cboTeil) != gespeichert || z.cboTeil.tag().isEmpty()) {
                z.teil.anzeigen(Variant(gespeichert));
                z.cboTeil.SetFocus();
            }
        } else if (z.cboTeil.tag() != CStr(Nz(z.teil.zelle(teile - 1, u8("Teil")), 0))) {
            z.teil.anzeigen(Nz(z.teil.zelle(0, u8("Teil")), 0));
            z.cboTeil.SetFocus();
        }
    } else {
        // With at most one part there is nothing to choose: the box is locked and its key is 0,
        // and FilterTeil then asks for part 0.
        z.cboTeil.setTag(u8("0"));
        FeldStatusSetzen(z.cboTeil, 0, 0, -1);
    }
    TeilGewaehlt = 0;
}

// --- adding and removing plot rows ---------------------------------------------------------------------------------------------

void MassnahmenDetails::schlagzeileLeeren(Schlagzeile& s)
{
    s = Schlagzeile{};
    s.Jahr = CLng(Val(liste().cbojahr.text()));
    s.Feldstueck = StandardFeldstueck;
    s.Feldstueckbezeichnung = u8("nicht zugeordnet");
    s.Kultur = StandardKultur;
    s.Sorte = StandardSorte;
}

void MassnahmenDetails::schlagAnfuegen()
{
    Kontrolle(1);
    if (KontrolleFehler == 1)
        return;
    // The visible boxes are stored before the plot is added, because felderanzeige afterwards
    // fills the rows from the stored plots and would lose entries not yet taken over.
    m_schlagblock.speichern();
    schlagzeileLeeren(massnahme.schlagzeileAnfuegen());
    felderanzeige(1);
    const int n = massnahme.SchlagAnzahl;
    // Once the plots fill the block, it is scrolled to its end and the new plot stands in the last
    // row. Before that it stands in row n - 1: the second plot in row 1.
    if (n > SCHLAGZEILEN - 1) {
        m_schlagblock.ansEnde();
        schlag(SCHLAGZEILEN - 1).cboFeldstueck.SetFocus();
    } else {
        schlag(n - 1).cboFeldstueck.SetFocus();
    }
}

void MassnahmenDetails::schlagLoeschen(int r)
{
    // The 1 added leads past the unused element 0, so entry 0 erases element 1. The last remaining
    // plot is emptied instead of removed, so element 1 still exists for the display.
    const int zeile = m_schlagblock.eintrag(r) + 1;
    if (massnahme.SchlagAnzahl > 1) {
        massnahme.Schlagzeilen.erase(massnahme.Schlagzeilen.begin() + zeile);
        --massnahme.SchlagAnzahl;
    } else {
        schlagzeileLeeren(massnahme.Schlagzeilen[1]);
    }
    app().DoEvents();
    felderanzeige(1);
}

} // namespace fq
