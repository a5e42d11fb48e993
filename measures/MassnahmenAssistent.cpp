/*
 * Turns the cropping records chosen in a cascade of lists into plot rows of the open measure. The
 * opener stores the editor pointer and shows the window modally; activation fills the lists, and
 * OK queries the matching records through `datTemp`. The new rows are collected in a local vector
 * first, then replace the measure's rows or follow them, and an error on the way puts the old rows
 * back. After that the editor shows the rows and the window closes through its Cancel button.
 */
#include "measures/MassnahmenAssistent.h"

#include "data/Auswahllisten.h"
#include "data/Datenzugriff.h"
#include "measures/Massnahme.h"
#include "measures/Massnahmeneditor.h"
#include "measures/Massnahmen.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Feldpruefung.h"
#include "ui/Fensterposition.h"
#include "ui/Fensterwaechter.h"
#include "ui/Texte.h"
#include "ui/Uebersetzung.h"

namespace fq {

namespace {

// A null field counts as 0 here and in `Betrag`, so an incomplete cropping record still gives a
// row instead of a conversion error.
std::int32_t Zahl(const Variant& wert) { return CLng(Nz(wert, 0)); }
Currency Betrag(const Variant& wert) { return CCur(Nz(wert, 0)); }

} // namespace

// The cascade is a base class and is built before `datTemp` and `datTemp1`, which it gets by
// reference. Its constructor may therefore keep the references but must not use the two data
// sources yet.
MassnahmenAssistent::MassnahmenAssistent(Application& app)
    : Form(app, QStringLiteral("MaßnahmenAssistent"))
    , Anbaukaskade(*this, datTemp, datTemp1,
                   {.jahre = Jahrwahl::Aktuelles,
                    .vorauswahl =
                        [this](const Variant& jahr) {
                            // The year the measure list filters by.
                            const Massnahmen* liste = this->app().loadedForm<Massnahmen>();
                            // With the measure list not loaded, the filter year is empty and then
                            // matches just a null or blank year. With "2024" in the list's filter,
                            // the year 2024 is the one preselected.
                            const QString filterjahr = liste ? Trim(liste->cbojahr.text()) : QString();
                            return Trim(CStr(Nz(jahr, QString()))) == filterjahr;
                        },
                    .leereListenAn = true,
                    .codierungsspalten = 1,
                    .felderNurMitCodierung = true})
    , datTemp(this, QStringLiteral("datTemp"))
    , datTemp1(this, QStringLiteral("datTemp1"))
    , panAnbauplan(this, QStringLiteral("panAnbauplan"))
    , fraErweiterung(this, QStringLiteral("fraErweiterung"))
    , chkErweiterung(this, QStringLiteral("chkErweiterung"))
    , cmdOK(this, QStringLiteral("cmdOK"))
    , cmdAbbrechen(this, QStringLiteral("cmdAbbrechen"))
{
    setCaption(QStringLiteral("Maßnahmenerfassungs-Assistent"));
    setFixedDialog(true);
    setKeyPreview(true);
    Move(left(), top(), 14400, 6600);
    panAnbauplan.setCaption(QString());
    fraErweiterung.setCaption(QString());
    chkErweiterung.setCaption(QStringLiteral("bestehende Schlagauswahl erweitern"));
    cmdOK.setCaption(QStringLiteral("&OK"));
    cmdAbbrechen.setCaption(QStringLiteral("&Abbrechen"));

    int tab = 0;
    // The position in this list is the tab number. The field list comes right after the usage
    // types here, although the layout places it as the last column.
    for (Control* c : std::initializer_list<Control*>{
             &chkHauptfrucht, &chkNebenfrucht, &chkZwischenfrucht, &lstJahr, &cmdJahr, &lstNutzungsart,
             &cmdNutzungsart, &lstSchlag, &cmdSchlag, &lstKultur, &cmdKultur, &lstSorte, &cmdSorte, &lstCode,
             &cmdCode, &chkErweiterung, &cmdOK, &cmdAbbrechen})
        c->setTabIndex(tab++);

    chkErweiterung.onKeyPress = [this](int& k) { EnterNaechstesFeld(cmdOK, std::int16_t(k)); };
    cmdOK.onClick = [this] {
        WaitCursor warten(this->app());
        SchlaegeUebernehmen();
    };
    cmdAbbrechen.onClick = [this] { Unload(); };

    using namespace layout;
    const auto spalte = [](Frame& rahmen, ListBox& liste, CommandButton& alle, int breite) {
        return group(rahmen, {item(liste, 1, breite, 14), buttons({&alle})}, 1);
    };
    setLayout(group(panAnbauplan,
                    {row({group(fraFruchtart, {row({item(chkHauptfrucht), item(chkNebenfrucht),
                                                    item(chkZwischenfrucht)})}),
                          group(fraErweiterung, {item(chkErweiterung)}), stretch()}),
                     row({spalte(fraJahr, lstJahr, cmdJahr, 8), spalte(fraNutzungsart, lstNutzungsart, cmdNutzungsart, 18),
                          spalte(fraKultur, lstKultur, cmdKultur, 26), spalte(fraSorte, lstSorte, cmdSorte, 22),
                          spalte(fraCode, lstCode, cmdCode, 8), spalte(fraSchlag, lstSchlag, cmdSchlag, 27)},
                         1),
                     buttons({&cmdOK, &cmdAbbrechen})},
                    1));
}

void MassnahmenAssistent::Oeffnen(Application& app, Massnahmeneditor& editor)
{
    MassnahmenAssistent& f = app.form<MassnahmenAssistent>();
    f.m_editor = &editor;
    f.Show(ShowMode::Modal);
}

void MassnahmenAssistent::onLoad()
{
    FensterpositionLaden(*this, 1, 0);
    FormularUebersetzen(*this);
    setCaption(TextHolen(name(), QStringLiteral("Allgemein"), QString(), QStringLiteral("titel")));
}

void MassnahmenAssistent::onActivate()
{
    DialogAktivieren(*this, cmdOK);
    ErstesFuellen();
}

void MassnahmenAssistent::onKeyPress(int& keyAscii)
{
    EscDrueckt(keyAscii, cmdAbbrechen);
}

void MassnahmenAssistent::onUnload(bool&)
{
    FensterpositionSpeichern(*this, 0);
}

// Works in two stages: reading and converting the records touches nothing in the measure, and just
// the second stage changes it. Each early return leaves the window open, so that the user can
// alter the choice and press OK again.
void MassnahmenAssistent::SchlaegeUebernehmen()
{
    const QString schlaege = AuswahlListe(lstSchlag);
    const QString kulturen = AuswahlListe(lstKultur);
    const QString sorten = AuswahlListe(lstSorte);
    const QString jahre = AuswahlListe(lstJahr);
    // Fields, crops, varieties and years each need at least one chosen entry. These four strings
    // serve this test alone; the query text comes from `AnbauAbfrage`.
    if (schlaege.isEmpty() || kulturen.isEmpty() || sorten.isEmpty() || jahre.isEmpty()) {
        EingabeFehlerMelden(*this, chkHauptfrucht, QString(), QString());
        return;
    }
    if (!m_editor)
        return;

    // The rows are built apart; the measure takes them only when all are there.
    std::vector<Schlagzeile> neu;
    try {
        if (!DatenOeffnen(QStringLiteral("Anbau"), datTemp, AnbauAbfrage(), QStringLiteral("load"), -1, 0))
            return;
        Recordset& rs = datTemp.recordset();
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
            const std::int32_t feldstueck = Zahl(rs.Fields(QStringLiteral("Feldstück")).Value());
            const std::int32_t teil = Zahl(rs.Fields(QStringLiteral("Teil")).Value());
            // A field can have several parts, so the record must match a chosen pair of field and
            // part, not just a chosen field.
            if (!TeilGewaehlt(feldstueck, teil))
                continue;
            Schlagzeile s;
            s.Jahr = Zahl(rs.Fields(QStringLiteral("Jahr")).Value());
            s.Feldstueck = feldstueck;
            s.Feldstuecknummer = CInt(Nz(rs.Fields(QStringLiteral("feldstücknummer")).Value(), 0));
            s.Feldstueckbezeichnung = CStr(Nz(rs.Fields(QStringLiteral("feldstückbezeichnung")).Value(), QString()));
            s.Teil = teil;
            s.Kultur = Zahl(rs.Fields(QStringLiteral("kultur")).Value());
            s.Sorte = Zahl(rs.Fields(QStringLiteral("Sorte")).Value());
            s.EC = 0;
            // Both areas start with the part's area from the cropping record.
            s.BFlaeche = s.Flaeche = Betrag(rs.Fields(QStringLiteral("teilfläche")).Value());
            s.Quadratmeter = Betrag(rs.Fields(QStringLiteral("Quadratmeter")).Value());
            s.Anbau = Zahl(rs.Fields(QStringLiteral("lnummer")).Value());
            s.Faktor = Betrag(rs.Fields(QStringLiteral("faktor")).Value());
            neu.push_back(std::move(s));
        }
    } catch (const RuntimeError& fehler) {
        FehlerMelden(app(), QStringLiteral("Maßnahmenerfassungs-Assistent"), fehler, Fehlermodus::Teilung);
        return;
    }
    // No match ends here, before the old rows are cleared: replacing never leaves the measure
    // without rows because the choice was empty.
    if (neu.empty())
        return;

    Massnahme& m = m_editor->offeneMassnahme();
    // Rows, count and first shown row belong together. All three are saved, because an error while
    // appending can strike after the old rows are gone and some new ones are in.
    const std::vector<Schlagzeile> alteZeilen = m.Schlagzeilen;
    const std::int16_t alteAnzahl = m.SchlagAnzahl;
    const std::int16_t alteErste = m.SchlagErsteZeile;
    try {
        if (chkErweiterung.value() != 1) {
            // Plot rows count from 1, and element 0 is no row. Replacing therefore keeps one
            // element and sets the count to 0, so that the next appended row becomes row 1.
            m.Schlagzeilen.resize(1);
            m.SchlagAnzahl = 0;
        }
        for (Schlagzeile& s : neu)
            m.schlagzeileAnfuegen() = std::move(s);
    } catch (const RuntimeError& fehler) {
        m.Schlagzeilen = alteZeilen;
        m.SchlagAnzahl = alteAnzahl;
        m.SchlagErsteZeile = alteErste;
        FehlerMelden(app(), QStringLiteral("Maßnahmenerfassungs-Assistent"), fehler, Fehlermodus::Teilung);
        return;
    }
    // The last five rows are shown.
    const std::int16_t maximum = m.SchlagAnzahl > 5 ? std::int16_t(m.SchlagAnzahl - 4) : std::int16_t(1);
    // With 8 rows the first shown one is 4, which brings rows 4 to 8 into view; with 5 or fewer it
    // is 1.
    m.SchlagErsteZeile = maximum;
    m.Geaendert = 1;
    m_editor->schlagzeilenAnzeigen(maximum);
    // Cancel's click does nothing but unload, so pressing it here closes the window and keeps the
    // rows just taken over.
    cmdAbbrechen.press();
}

} // namespace fq
