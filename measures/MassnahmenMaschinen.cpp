// The machine and worker rows of the measure editor: each line a machine or a worker with its hours (per
// hectare or for the whole treated area) and its cost per hour; machines come first, workers after them.

#include "data/Datenzugriff.h"
#include "data/Rechenhilfen.h"
#include "measures/MassnahmenDetails.h"
#include "measures/Massnahmenrechnung.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

namespace fq {

namespace {

QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

// An empty box stays distinguishable from an entered 0: it yields no value, and the caller decides
// what that means.
std::optional<double> wert(const NumberBox& b)
{
    return b.value().isNull() ? std::nullopt : std::optional<double>(CDbl(b.value()));
}

// The item number of a line that has no machine or worker yet. Any kind other than 2 is treated as
// a machine.
std::int32_t standardPosten(std::int16_t art)
{
    return art == 2 ? StandardArbeitskraft : StandardMaschine;
}

// The hours of the plots' working-time factor are counted when the farm's setting says so.
bool mitFaktor()
{
    return BetriebsEinstellungen.EinstellungFaktor1 != 0;
}

} // namespace

Maschinenzeile& MassnahmenDetails::maschinenzeile(int r)
{
    return massnahme.Maschinenzeilen[size_t(m_maschinenblock.eintrag(r) + 1)];
}

// The handlers keep only the row number and look up the row's line when they run, because
// scrolling changes which line a row shows.
void MassnahmenDetails::maschinenzeileAnschliessen(int r)
{
    Maschinenreihe& z = maschine(r);
    z.cboMaschine.onGotFocus = [this, r] { maschineBetreten(r); };
    z.cboMaschine.onChange = [this, r] { maschine(r).posten(maschinenzeile(r).Art).suchen(); };
    z.cboMaschine.onRowChosen = [this, r] {
        maschine(r).posten(maschinenzeile(r).Art).anzeigen(Variant(maschine(r).cboMaschine.boundText()));
    };
    z.cboMaschine.onKeyPress = [this, r](int& taste) { TasteMaschine(r, taste); };
    z.cboMaschine.onLostFocus = [this, r] { maschineVerlassen(r); };

    z.txthha.onGotFocus = [this, r] {
        // Hours can't be entered in a row that names no machine or worker: KontrolleMaschinen
        // reports it and sends the focus back to the combo. Modes 3 and 4 then propose hours for
        // the per-hectare box and the whole-area box respectively.
        if (!KontrolleMaschinen(r))
            return;
        GotFocus(r, 2, &maschine(r).txthha);
        MaschinenzeileUebernehmen(r, 3);
    };
    z.txthSchlag.onGotFocus = [this, r] {
        if (!KontrolleMaschinen(r))
            return;
        GotFocus(r, 2, &maschine(r).txthSchlag);
        MaschinenzeileUebernehmen(r, 4);
    };
    z.txtEuroH.onGotFocus = [this, r] {
        if (KontrolleMaschinen(r))
            GotFocus(r, 2);
    };
    for (NumberBox* b : {&z.txthha, &z.txthSchlag, &z.txtEuroH}) {
        b->onChange = [this, r] { MaschinenzeileBerechnen(r, 1); };
        b->onRangeError = [this, b] { ablehnen(*b); };
        b->onKeyPress = [this, r](int& taste) {
            if (taste == key::Return && EnterAlsTab == 1)
                maschinenEnter(r);
        };
    }
    for (NumberBox* b : {&z.txthha, &z.txthSchlag}) {
        // "M" reads the hours as hours and minutes and moves on as Enter does.
        b->onKeyDown = [this, r, b](int& taste, int) {
            // The edit is committed first so that the conversion works on the number just typed.
            // If that fails or the box is empty, the key passes on unchanged; after a conversion
            // it is set to 0 so that it has no further effect.
            if (taste != 'M' || !b->commitEdit() || b->value().isNull())
                return;
            std::int16_t t = std::int16_t(taste);
            MinutenUmrechnen(*b, t);
            taste = 0;
            if (EnterAlsTab == 1)
                maschinenEnter(r);
        };
    }
    z.txthha.onLostFocus = [this, r] { stundenHaVerlassen(r); };
    z.txthSchlag.onLostFocus = [this, r] { stundenSchlagVerlassen(r); };
    z.txtEuroH.onLostFocus = [this, r] { satzVerlassen(r); };
    beimLoeschenUngeprueft({&z.cboMaschine, &z.txthha, &z.txthSchlag, &z.txtEuroH});
}

// --- display -------------------------------------------------------------------------------------------------------

void MassnahmenDetails::maschineZeigen(int r, int eintrag)
{
    // Keeps MaschinenzeileBerechnen from running on a half-filled row. It is not switched back on
    // here; MaschinenzeileUebernehmen, for example, sets it to 0 itself once the redisplay is
    // done.
    BerechnungAus = -1;
    massnahme.MaschinenErsteZeile = std::int16_t(m_maschinenblock.erster() + 1);
    Maschinenreihe& z = maschine(r);
    const Maschinenzeile& l = massnahme.Maschinenzeilen[size_t(eintrag + 1)];
    // The row's label: the line's kind alone, or numbered among several lines of its kind.
    const std::int16_t anzahl = l.Art == 1 ? massnahme.MaschinenAnzahl : massnahme.ArbeitskraefteAnzahl;
    const QString art = QString::number(l.Art == 1 ? 1 : 2);
    // text keys: MaßnahmenDetails/*/*/mehrere
    // text keys: MaßnahmenDetails/*/*/allein
    z.panMaschinen.setCaption(
        anzahl == 1 ? TextHolen(name(), z.panMaschinen.name(), art, u8("allein"))
                    : TextHolen(name(), z.panMaschinen.name(), art, u8("mehrere"))
                          .arg(QString::number(l.ZeileInArt), QString::number(anzahl)));
    Verweiscombo& v = z.posten(l.Art);
    const bool standard = l.Posten == standardPosten(l.Art);
    // A failure to load the choices must not stop the display: the row is still filled, and its
    // combo is blanked below if the item can't be shown.
    try {
        v.angebotLaden(QString::number(l.Posten));
    } catch (const RuntimeError&) {
    }
    // An empty combo text is how the rest of the code recognises a row without machine or worker,
    // so a placeholder line is blanked even if its item could be shown. The tag is set after this
    // and keeps the line's item number either way.
    if (!v.anzeigen(Variant(l.Posten)) || standard)
        z.cboMaschine.setText(QString());
    z.cboMaschine.setTag(QString::number(l.Posten));
    if (standard) {
        for (NumberBox* b : {&z.txthSchlag, &z.txthha, &z.txtEuroHa, &z.txtEuroSchlag, &z.txtEuroH})
            b->setValue(Variant::null());
    } else {
        const Maschinenanzeige a = MaschinenzeileAnzeigen(l, massnahme.Gesamtflaeche);
        if (a.stundenHa)
            z.txthha.setValue(*a.stundenHa);
        z.txthSchlag.setValue(a.stundenGesamt);
        if (a.kostenHa)
            z.txtEuroHa.setValue(*a.kostenHa);
        z.txtEuroSchlag.setValue(a.kostenGesamt);
        z.txtEuroH.setValue(Variant(l.Kosten));
    }
    FelderStatusAnzeigeMaschine(r, true);
}

void MassnahmenDetails::FelderStatusAnzeigeMaschine(int r, bool an)
{
    Maschinenreihe& z = maschine(r);
    const std::int16_t e = an ? -1 : 0;
    if (an)
        z.panMaschinen.setForeColor(color::WindowText);
    else
        z.panMaschinen.setCaption(QString());
    // The line is looked up only when the row is switched on, since a locked row need not have
    // one. Kosteneingabe 1 means hours per hectare, 0 hours for the whole area; the matching box
    // gets status 0, and it is also the one TasteMaschine moves to.
    const bool jeHa = an && maschinenzeile(r).Kosteneingabe == 1;
    FeldStatusSetzen(z.cboMaschine, e, 0, -1);
    FeldStatusSetzen(z.txthha, e, an && !jeHa ? 1 : 0, -1);
    FeldStatusSetzen(z.txthSchlag, e, jeHa ? 1 : 0, -1);
    FeldStatusSetzen(z.txtEuroH, e, 1, -1);
    FeldStatusSetzen(z.txtEuroHa, e, 2, -1);
    FeldStatusSetzen(z.txtEuroSchlag, e, 2, -1);
}

// Only locking acts here. The fields are switched on again by maschineZeigen when the row gets a
// line to show.
void MassnahmenDetails::maschineSperren(int r, bool gesperrt)
{
    if (gesperrt)
        FelderStatusAnzeigeMaschine(r, false);
}

void MassnahmenDetails::maschineUebernehmen(int r, int eintrag)
{
    // Only the item number is carried back from the row. Hours and hourly cost reach the line
    // through the handlers that run when their boxes are left.
    massnahme.Maschinenzeilen[size_t(eintrag + 1)].Posten = CLng(Val(maschine(r).cboMaschine.tag()));
}

// Mode 1 refreshes the row's two cost boxes and then the totals, mode 0 only the totals; other
// modes do nothing. For a row that is locked or out of range, the totals come from the stored
// lines alone.
void MassnahmenDetails::MaschinenzeileBerechnen(int r, int modus)
{
    if (BerechnungAus == -1 || (modus != 0 && modus != 1))
        return;
    const double g = massnahme.Gesamtflaeche;
    const bool zeile = r >= 0 && r < MASCHINENZEILEN && !m_maschinenblock.gesperrt(r);
    if (modus == 1 && zeile) {
        Maschinenreihe& z = maschine(r);
        const Maschinenzeile& l = maschinenzeile(r);
        // The hourly cost is read from its box while the hours come from the stored line, so a new
        // rate counts while it is typed, but new hours only once they have been stored. Without a
        // result, the row and the totals keep what they show.
        const auto k = MaschinenkostenZeile(l.Kosteneingabe, l.Stunden.toDouble(), wert(z.txtEuroH), g);
        if (!k)
            return;
        z.txtEuroHa.setValue(k->ha);
        z.txtEuroSchlag.setValue(k->gesamt);
    }
    double ha = 0.0;
    double gesamt = 0.0;
    const int erste = m_maschinenblock.erster() + 1;
    for (int i = 1; i <= massnahme.MaschinenzeilenAnzahl; ++i) {
        if (zeile && i == r + erste) {
            const Maschinenreihe& z = maschine(r);
            // A row without hours per hectare, such as a placeholder line's, adds nothing to the
            // totals.
            if (z.txthha.value().isNull())
                continue;
            ha += wert(z.txtEuroHa).value_or(0.0);
            gesamt += wert(z.txtEuroSchlag).value_or(0.0);
            continue;
        }
        const auto s = MaschinenzeileSumme(massnahme.Maschinenzeilen[size_t(i)], g);
        // One line that can't be calculated leaves both totals as they were, rather than showing a
        // partial sum.
        if (!s)
            return;
        ha += s->ha;
        gesamt += s->gesamt;
    }
    txtEuroHaSumme.setValue(Currency::fromDouble(ha).toDouble());
    txtEuroSchlagSumme.setValue(Currency::fromDouble(gesamt).toDouble());
}

void MassnahmenDetails::MaschinenBildlaufSetzen(int block)
{
    if (block == 2)
        m_maschinenblock.anzeigen(massnahme.MaschinenzeilenAnzahl);
}

// --- entering and leaving --------------------------------------------------------------------------------------------

void MassnahmenDetails::maschineBetreten(int r)
{
    // MaschineGewechselt decides on leaving whether hours and cost are fetched anew (-1) or kept
    // (0). It starts at 0 on each entry and goes to -1 at the end if the row still holds the
    // placeholder, so that any choice made there counts as a change.
    MaschineGewechselt = 0;
    // Machines before a plot: the first plot row is checked instead.
    if (ohneSchlagZumFeldstueck())
        return;
    GotFocus(r, 2);
    Maschinenreihe& z = maschine(r);
    z.posten(maschinenzeile(r).Art).angebotLaden(z.cboMaschine.tag().trimmed());
    // Entering the still empty, unscrolled block in this mode fills all lines from the chosen type
    // of measure. Requiring both first rows to be blank protects entries already made.
    if (r == 0 && maschine(0).cboMaschine.text().isEmpty() && maschine(1).cboMaschine.text().isEmpty() &&
        massnahme.MaschinenzeilenAnzahl >= 1 && massnahme.Maschinenzeilen[1].Art == 1 &&
        m_maschinenblock.erster() == 0 && MassnahmeModus == 4) {
        MaschinenzeileUebernehmen(0, 1);
        TextMarkieren(maschine(0).cboMaschine);
    }
    // Fetched only now because mode 1 above rebuilds the vector, which would leave an earlier
    // reference dangling.
    const Maschinenzeile& l = maschinenzeile(r);
    if (CLng(Val(z.cboMaschine.tag())) == standardPosten(l.Art))
        MaschineGewechselt = -1;
}

bool MassnahmenDetails::KontrolleMaschinen(int r)
{
    Maschinenreihe& z = maschine(r);
    if (!z.cboMaschine.text().isEmpty())
        return true;
    // The message keys start with the kind: a machine gives "11" and "12", a worker "21" and "22".
    const QString art = QString::number(maschinenzeile(r).Art);
    EingabeFehlerMelden(*this, z.cboMaschine, art + u8("1"), art + u8("2"));
    maschineBetreten(r);
    return false;
}

void MassnahmenDetails::maschineVerlassen(int r)
{
    Maschinenreihe& z = maschine(r);
    if (EingabeGueltig == 0 || z.cboMaschine.text().isEmpty())
        return;
    Maschinenzeile& l = maschinenzeile(r);
    const QString art = QString::number(l.Art);
    if (!z.posten(l.Art).pruefen()) {
        ablehnen(z.cboMaschine, art + u8("1"), art + u8("2"));
    } else {
        // This comparison has to come before the take-over, which writes the tag's item into the
        // line and so removes the difference.
        if (CLng(Val(z.cboMaschine.tag())) != l.Posten)
            MaschineGewechselt = -1;
        // After Enter the focus waits on the OK button while the line is taken over. Only then
        // does TasteMaschine choose the hours box, because the take-over may change the line's
        // Kosteneingabe. TasteMaschine sets EnterGedrueckt again, hence the reset after it.
        if (EnterGedrueckt == -1 && cmdOK.focusable())
            cmdOK.SetFocus();
        MaschinenzeileUebernehmen(r, 2);
        app().DoEvents();
        if (EnterGedrueckt == -1) {
            TasteMaschine(r, key::Return);
            EnterGedrueckt = 0;
        }
    }
    app().DoEvents();
    BildlaufFreigeben(2);
}

// The three boxes of a row each take what was typed into them, whatever the row's other boxes show; an empty box
// leaves its line as it is (so does every box of a row without machine or worker, which shows none).
void MassnahmenDetails::stundenHaVerlassen(int r)
{
    Maschinenreihe& z = maschine(r);
    // While KontrolleLaeuft is -1, neither hours handler stores anything. Otherwise, running both
    // in turn, as maschinenPruefen does, would let the whole-area box have the last word and turn
    // a per-hectare line into a whole-area one.
    if (EingabeGueltig == 0 || z.txthha.value().isNull() || KontrolleLaeuft == -1)
        return;
    Maschinenzeile& l = maschinenzeile(r);
    // The line is updated before the other box is set, so a recalculation caused by that box
    // already finds the new hours. With 4 ha, 1.5 hours per hectare put 6 into the whole-area box.
    l.Stunden = CCur(z.txthha.value());
    l.Kosteneingabe = 1;
    z.txthSchlag.setValue(massnahme.Gesamtflaeche * CDbl(z.txthha.value()));
}

void MassnahmenDetails::stundenSchlagVerlassen(int r)
{
    Maschinenreihe& z = maschine(r);
    if (EingabeGueltig == 0 || z.txthSchlag.value().isNull() || KontrolleLaeuft == -1)
        return;
    Maschinenzeile& l = maschinenzeile(r);
    // The reverse direction: 6 hours on 4 ha are stored as 6 and shown as 1.5 per hectare.
    const double h = CDbl(z.txthSchlag.value());
    l.Stunden = Currency::fromDouble(h);
    l.Kosteneingabe = 0;
    // Without a treated area the per-ha box keeps what it shows.
    if (massnahme.Gesamtflaeche > 0)
        z.txthha.setValue(h / massnahme.Gesamtflaeche);
}

void MassnahmenDetails::satzVerlassen(int r)
{
    Maschinenreihe& z = maschine(r);
    if (EingabeGueltig == 0 || z.txtEuroH.value().isNull())
        return;
    maschinenzeile(r).Kosten = CCur(z.txtEuroH.value());
}

// Runs the leave handlers of each row as if the user had left its boxes, up to the first locked
// row. Rows without machine or worker are skipped, and the first failure ends the check.
bool MassnahmenDetails::maschinenPruefen()
{
    for (int r = 0; r < MASCHINENZEILEN && !m_maschinenblock.gesperrt(r); ++r) {
        if (maschine(r).cboMaschine.text().isEmpty())
            continue;
        if (!nacheinander({[=, this] { maschineVerlassen(r); }, [=, this] { stundenHaVerlassen(r); },
                           [=, this] { stundenSchlagVerlassen(r); }, [=, this] { satzVerlassen(r); }}))
            return false;
    }
    return true;
}

// --- Enter ------------------------------------------------------------------------------------------------------------

void MassnahmenDetails::TasteMaschine(int r, int taste)
{
    Maschinenreihe& z = maschine(r);
    if (taste == key::Return)
        EnterGedrueckt = -1;
    Control* naechstes = nullptr;
    // Enter on an empty row goes to the next row, or to the first cost row once the lines are used
    // up: with two lines, row 0 leads to row 1 and row 1 to the costs. From row 4 on it is the
    // costs in any case.
    if (z.cboMaschine.text().isEmpty())
        naechstes = r >= massnahme.MaschinenzeilenAnzahl - 1 || r > 3 ? static_cast<Control*>(&kosten(0).cboKosten)
                                                                       : &maschine(r + 1).cboMaschine;
    else
        naechstes = maschinenzeile(r).Kosteneingabe == 1 ? &z.txthha : &z.txthSchlag;
    TasteBehandeln(z.cboMaschine, *naechstes, std::int16_t(taste), 0);
}

void MassnahmenDetails::maschinenEnter(int r)
{
    switch (m_maschinenblock.weiter(r)) {
    case Zeilenblock::Weiter::NaechsteZeile:
        maschine(r + 1).cboMaschine.SetFocus();
        break;
    case Zeilenblock::Weiter::NaechsterBlock:
        if (kosten(0).cboKosten.focusable())
            kosten(0).cboKosten.SetFocus();
        break;
    case Zeilenblock::Weiter::Geblaettert:
        maschine(MASCHINENZEILEN - 1).cboMaschine.SetFocus();
        break;
    }
}

// --- take-over of machines and workers ---------------------------------------------------------------------------------

namespace {

// A machine's or worker's row by its key, or nothing.
std::optional<std::vector<Variant>> stammzeile(DataSource& quelle, const QString& tabelle, std::int32_t schluessel,
                                               std::initializer_list<const char*> felder)
{
    // The table name has to be part of the statement text because a parameter can't stand for a
    // table; the key is bound as a parameter.
    if (!DatenOeffnen(tabelle, quelle, u8("Select * from [%1] where lnummer = ?").arg(tabelle),
                      OeffnenOptionen{Oeffnen::Laden, true, false, {schluessel}}))
        return std::nullopt;
    // The values are copied out in the order of felder, and callers pick them by position. They
    // stay usable when the same data source is opened for the next lookup.
    std::vector<Variant> werte;
    for (const char* f : felder)
        werte.push_back(quelle.recordset().Fields(u8(f)).Value());
    return werte;
}

} // namespace

Currency MassnahmenDetails::stundenAusLeistung(double hektarleistung)
{
    // With 6 hours for the whole area and 4 ha, per-hectare entry gives 1.5, otherwise 6.
    const Currency summe = StundenAusHektarleistung(massnahme, hektarleistung, mitFaktor());
    // Hours entered per hectare are the whole area's hours over the treated area; without an area, none.
    if (HaEingabe != 1)
        return summe;
    const double g = massnahme.Gesamtflaeche;
    return Currency::fromDouble(g == 0.0 ? 0.0 : summe.toDouble() / g);
}

// Mode 1 rebuilds all lines from the chosen type of measure, mode 2 takes over the item chosen in
// the row's combo, and modes 3 and 4 propose hours for the per-hectare or whole-area box. Modes 1
// and 2 can restructure the vector, so callers must fetch line references again afterwards.
void MassnahmenDetails::MaschinenzeileUebernehmen(int r, int modus)
{
    Massnahme& m = massnahme;
    const double g = m.Gesamtflaeche;
    if (modus == 1) {
        // Leaves just the filler element 0, so that the first appended line gets index 1.
        m.Maschinenzeilen.assign(1, {});
        m.MaschinenzeilenAnzahl = m.MaschinenAnzahl = m.ArbeitskraefteAnzahl = 0;
        const int typ = m_massnahmenart.gewaehlteZeile();
        for (std::int16_t art : {std::int16_t(1), std::int16_t(2)}) {
            const char* spalte = art == 1 ? "Maschine%1" : "Ak%1";
            const char* stunden = art == 1 ? "Maschineh%1" : "Akh%1";
            const QString tabelle = art == 1 ? u8("Maschinen") : u8("Arbeitskräfte");
            bool eine = false;
            // Without a chosen type (typ below 0) no slot is read, and both kinds end up with a
            // placeholder line. Empty and placeholder slots are skipped, so filled slots 1 and 3
            // become two consecutive lines.
            for (int k = 1; typ >= 0 && k <= 5; ++k) {
                const Variant posten = m_massnahmenart.zelle(typ, u8(spalte).arg(k));
                if (posten.isNull() || posten.isEmpty() || CLng(posten) == standardPosten(art))
                    continue;
                Maschinenzeile& l = art == 1 ? m.maschinenzeileAnfuegen() : m.arbeitskraftzeileAnfuegen();
                l.Posten = CLng(posten);
                const double h = CDbl(Nz(m_massnahmenart.zelle(typ, u8(stunden).arg(k)), 0));
                l.Stunden = StundenAusHektarstunden(m, h, art == 1, mitFaktor(), HaEingabe == 1, g);
                l.Kosteneingabe = std::int16_t(HaEingabe);
                // A slot whose machine or worker is gone costs nothing.
                const auto stamm = stammzeile(datTemp, tabelle, l.Posten, {"Kosten"});
                l.Kosten = stamm ? CCur(Nz((*stamm)[0], 0)) : Currency{};
                eine = true;
            }
            if (!eine)
                m.standardMaschinenzeileAnfuegen(art);
        }
        MaschinenBildlaufSetzen(2);
        return;
    }

    Maschinenreihe& z = maschine(r);
    Maschinenzeile& l = maschinenzeile(r);
    if (modus == 2) {
        const std::int32_t posten = CLng(Val(z.cboMaschine.tag()));
        // The same item as before: hours and hourly cost are kept, as the user may have changed
        // them.
        if (MaschineGewechselt != -1) {
            l.Posten = posten;
            return;
        }
        BerechnungAus = -1;
        Verweiscombo& v = z.posten(l.Art);
        const int zeile = v.gewaehlteZeile();
        const auto spalte = [&](const char* f) { return zeile >= 0 ? Nz(v.zelle(zeile, u8(f)), 0) : Variant(0); };
        l.Posten = posten;
        l.Kosteneingabe = std::int16_t(HaEingabe);
        l.Kosten = CCur(spalte("Kosten"));
        // A worker brings only an hourly cost, and the line's hours stay. A machine also gets its
        // hours worked out from its hourly output.
        if (l.Art == 2) {
            z.txtEuroH.setValue(Variant(l.Kosten));
            BerechnungAus = 0;
        } else {
            const double leistung = CDbl(spalte("Hektarleistung"));
            l.Stunden = stundenAusLeistung(leistung);
            // Only the first machine of a new set of lines brings its tractor and driver along.
            // The call may insert a line, so l must not be used after it.
            if (r == 0 && m.MaschinenAnzahl == 1 && MassnahmeModus == 4 && maschine(1).cboMaschine.text().isEmpty())
                ersteZeileUebernehmen(CLng(spalte("Zugmaschine")), CLng(spalte("Fahrer")), leistung);
            felderanzeige(2);
            BerechnungAus = 0;
            // Up to three lines may have changed: tractor, machine and driver. Calculation has to
            // be on again by now, or these calls would return at once.
            for (int i = 0; i < 3 && i < MASCHINENZEILEN; ++i)
                MaschinenzeileBerechnen(i, 1);
        }
        MaschineGewechselt = 0;
        MaschinenzeileBerechnen(r, 1);
        return;
    }

    if (modus != 3 && modus != 4)
        return;
    // No hours yet: those of another line with hours, in the box's unit.
    if (l.Stunden == Currency{}) {
        const int von = l.Art == 1 ? m.MaschinenAnzahl : m.MaschinenzeilenAnzahl;
        const int bis = l.Art == 1 ? 1 : std::max<int>(1, m.MaschinenAnzahl);
        for (int i = von; i >= bis; --i) {
            const Maschinenzeile& q = m.Maschinenzeilen[size_t(i)];
            if (&q == &l || q.Stunden == Currency{}) {
                // A worker's row shows 0 hours in both boxes for every line passed over.
                if (l.Art == 2) {
                    BerechnungAus = -1;
                    z.txthha.setValue(0);
                    BerechnungAus = 0;
                    z.txthSchlag.setValue(0);
                }
                continue;
            }
            const double h = q.Stunden.toDouble();
            double vorschlag = 0.0;
            // The found hours are converted to the box's unit. On 4 ha, a line with 6 hours in
            // total proposes 1.5 per hectare, and a line with 1.5 per hectare proposes 6 for the
            // whole area. Without an area, whole-area hours propose 0 per hectare.
            if (modus == 3)
                vorschlag = q.Kosteneingabe == 1 ? h : (g == 0.0 ? 0.0 : h / g);
            else
                vorschlag = q.Kosteneingabe == 1 ? h * g : h;
            l.Stunden = Currency::fromDouble(vorschlag);
            (modus == 3 ? z.txthha : z.txthSchlag).setValue(l.Stunden.toDouble());
            return;
        }
        // When no other machine has hours, the machine's own hourly output serves as the source.
        // Workers have no such figure and stay at 0.
        if (l.Art == 1 && l.Stunden == Currency{}) {
            Verweiscombo& v = z.posten(l.Art);
            const int zeile = v.gewaehlteZeile();
            if (zeile >= 0) {
                l.Stunden = StundenAusHektarleistung(m, CDbl(Nz(v.zelle(zeile, u8("Hektarleistung")), 0)), mitFaktor());
                z.txthha.setValue(l.Stunden.toDouble());
            }
        }
    }
    MaschinenzeileBerechnen(r, 1);
}

void MassnahmenDetails::ersteZeileUebernehmen(std::int32_t zugmaschine, std::int32_t fahrer, double leistung)
{
    Massnahme& m = massnahme;
    int pos = 1;
    Currency h;
    const std::int32_t gewaehlt = m.Maschinenzeilen[1].Posten;
    const Currency kosten = m.Maschinenzeilen[1].Kosten;
    const auto traktor = stammzeile(datTemp, u8("Maschinen"), zugmaschine, {"lnummer", "nummer", "Kosten", "Fahrer"});
    bool stunden = true;
    if (!traktor) {
        stunden = false;
    } else if (CLng(Nz((*traktor)[1], 0)) != 0) {
        // The tractor becomes a line of its own before the chosen machine.
        Maschinenzeile t;
        t.Art = 1;
        t.ZeileInArt = 1;
        t.Posten = CLng((*traktor)[0]);
        t.Kosteneingabe = std::int16_t(HaEingabe);
        t.Kosten = CCur(Nz((*traktor)[2], 0));
        m.Maschinenzeilen.insert(m.Maschinenzeilen.begin() + 1, t);
        ++m.MaschinenzeilenAnzahl;
        ++m.MaschinenAnzahl;
        Maschinenzeile& zwei = m.Maschinenzeilen[2];
        zwei.ZeileInArt = 2;
        zwei.Art = 1;
        zwei.Posten = gewaehlt;
        zwei.Kosteneingabe = std::int16_t(HaEingabe);
        zwei.Stunden = Currency{};
        zwei.Kosten = kosten;
        // The tractor's own driver replaces the one named by the chosen machine.
        fahrer = CLng(Nz((*traktor)[3], 0));
        pos = 2;
    }
    if (stunden) {
        h = stundenAusLeistung(leistung);
        if (leistung != 0.0)
            for (int i = 1; i <= 2 && i <= m.MaschinenzeilenAnzahl; ++i)
                m.Maschinenzeilen[size_t(i)].Stunden = h;
    }
    const auto person = stammzeile(datTemp, u8("Arbeitskräfte"), fahrer, {"lnummer", "nummer", "Kosten"});
    // The driver overwrites the line after the last machine and never adds one, so that line has
    // to exist.
    if (person && CLng(Nz((*person)[1], 0)) != 0 && pos + 1 <= m.MaschinenzeilenAnzahl) {
        ++pos;
        Maschinenzeile& f = m.Maschinenzeilen[size_t(pos)];
        f.ZeileInArt = 1;
        f.Art = 2;
        f.Posten = CLng((*person)[0]);
        f.Kosteneingabe = std::int16_t(HaEingabe);
        f.Stunden = h;
        f.Kosten = CCur(Nz((*person)[2], 0));
    }
}

// --- adding and removing lines -----------------------------------------------------------------------------------------

void MassnahmenDetails::maschineAnfuegen(std::int16_t art)
{
    // The rows are checked and saved before anything is inserted, because the insertion shifts the
    // lines behind the visible rows. A failed check adds nothing.
    Kontrolle(2);
    if (KontrolleFehler == 1)
        return;
    m_maschinenblock.speichern();
    Massnahme& m = massnahme;
    Maschinenzeile neu;
    neu.Art = art;
    neu.Posten = standardPosten(art);
    neu.Kosteneingabe = std::int16_t(HaEingabe);
    int position = 0;
    if (art == 1) {
        ++m.MaschinenAnzahl;
        neu.ZeileInArt = m.MaschinenAnzahl;
        position = m.MaschinenAnzahl;
    } else {
        ++m.ArbeitskraefteAnzahl;
        neu.ZeileInArt = m.ArbeitskraefteAnzahl;
        position = m.MaschinenAnzahl + m.ArbeitskraefteAnzahl;
    }
    m.Maschinenzeilen.insert(m.Maschinenzeilen.begin() + position, neu);
    ++m.MaschinenzeilenAnzahl;
    felderanzeige(2);
    if (m.MaschinenzeilenAnzahl > MASCHINENZEILEN - 1)
        vsbMaschinen.setValue(position > MASCHINENZEILEN ? position - (MASCHINENZEILEN - 1) : 1);
    // The row is worked out after scrolling, from the block's current first line, and gets the
    // focus only if it is visible.
    const int zeile = position - (m_maschinenblock.erster() + 1);
    if (zeile >= 0 && zeile < MASCHINENZEILEN && maschine(zeile).cboMaschine.focusable())
        maschine(zeile).cboMaschine.SetFocus();
}

void MassnahmenDetails::maschineLoeschen(int r, std::int16_t art)
{
    Massnahme& m = massnahme;
    const int zeile = m_maschinenblock.eintrag(r) + 1;
    std::int16_t& anzahl = art == 1 ? m.MaschinenAnzahl : m.ArbeitskraefteAnzahl;
    if (anzahl > 1) {
        // Later lines of the same kind move up one number: after deleting machine 2 of 3, machine
        // 3 becomes 2. The other kind keeps its numbering.
        for (int i = zeile + 1; i <= m.MaschinenzeilenAnzahl; ++i)
            if (m.Maschinenzeilen[size_t(i)].Art == art)
                --m.Maschinenzeilen[size_t(i)].ZeileInArt;
        m.Maschinenzeilen.erase(m.Maschinenzeilen.begin() + zeile);
        --anzahl;
        --m.MaschinenzeilenAnzahl;
    } else {
        // The kind's only line is reset: every measure keeps one machine and one worker line.
        Maschinenzeile& l = m.Maschinenzeilen[size_t(art == 1 ? 1 : m.MaschinenzeilenAnzahl)];
        l = Maschinenzeile{};
        l.Art = art;
        l.ZeileInArt = 1;
        l.Posten = standardPosten(art);
        l.Kosteneingabe = std::int16_t(HaEingabe);
    }
    app().DoEvents();
    felderanzeige(2);
}

} // namespace fq
