/*
 * Runs the wizard that creates a plan from chosen crop records. Oeffnen stores the plan kind and
 * the order, shows the window modally and returns the new plan's key, or 0 if none was written.
 * The selection lists come from Anbaukaskade, which works on the form's two data sources. OK leads
 * through PlanAnlegen, which checks the choice and opens the crop records, to schreiben, which
 * stores header and rows in one transaction. The outcome travels back through neuerPlan and the
 * global PlanAssistentErgebnis, so both must be set before the window closes.
 */
#include "planning/Planassistent.h"

#include "data/Auswahllisten.h"
#include "data/Datenpfad.h"
#include "data/Datenzugriff.h"
#include "planning/Planstatus.h"
#include "platform/db/Database.h"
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

QString u8(const char* t) { return QString::fromUtf8(t); }

// Null counts as 0, so an empty field can be compared and stored like a number.
std::int32_t zahl(const Variant& w) { return CLng(Nz(w, 0)); }

} // namespace

// Anbaukaskade is a base class and is built before datTemp and datTemp1, so its constructor may
// keep the references but must not use the objects yet. The preselection reads m_auftrag only when
// it is called, which is why Oeffnen has to store the order before showing the window.
Planassistent::Planassistent(Application& app)
    : Form(app, QStringLiteral("dplassistent")),
      Anbaukaskade(*this, datTemp, datTemp1,
                   {.jahre = Jahrwahl::Eines,
                    .vorauswahl = [this](const Variant& jahr) { return zahl(jahr) == m_auftrag.editorjahr; },
                    .leereListenAn = false,
                    .codierungsspalten = 6,
                    .felderNurMitCodierung = false}),
      datTemp(this, QStringLiteral("datTemp")),
      datTemp1(this, QStringLiteral("datTemp1")),
      cmdOK(this, QStringLiteral("cmdOK")),
      cmdAbbrechen(this, QStringLiteral("cmdAbbrechen"))
{
    setFixedDialog(true);
    // Lets the form see key presses before the focused control does, which onKeyPress needs to
    // catch Esc from within a list.
    setKeyPreview(true);
    Move(left(), top(), 14400, 6600);
    cmdOK.setCaption(u8("&OK"));
    cmdAbbrechen.setCaption(u8("&Abbrechen"));

    cmdOK.onClick = [this] {
        // The this-> is needed: a plain app would name the constructor's parameter, which the
        // lambda does not capture.
        WaitCursor warten(this->app());
        PlanAnlegen();
    };
    cmdAbbrechen.onClick = [this] { Unload(); };

    // The Tab order follows this list, each selection list directly before its own button: the
    // check boxes get 0 to 2, lstJahr 3, cmdJahr 4, and so on to cmdAbbrechen with 16. A new
    // control belongs at its place in the list.
    int tab = 0;
    for (Control* c : std::initializer_list<Control*>{
             &chkHauptfrucht, &chkNebenfrucht, &chkZwischenfrucht, &lstJahr, &cmdJahr, &lstNutzungsart,
             &cmdNutzungsart, &lstKultur, &cmdKultur, &lstSorte, &cmdSorte, &lstCode, &cmdCode, &lstSchlag,
             &cmdSchlag, &cmdOK, &cmdAbbrechen})
        c->setTabIndex(tab++);

    using namespace layout;
    const auto spalte = [](Frame& rahmen, ListBox& liste, CommandButton& alleKnopf, int breite) {
        return group(rahmen, {item(liste, 1, breite, 14), buttons({&alleKnopf})}, 1);
    };
    setLayout(column({
        row({group(fraFruchtart, {row({item(chkHauptfrucht), item(chkNebenfrucht), item(chkZwischenfrucht)})}),
             stretch()}),
        row({spalte(fraJahr, lstJahr, cmdJahr, 8), spalte(fraNutzungsart, lstNutzungsart, cmdNutzungsart, 18),
             spalte(fraKultur, lstKultur, cmdKultur, 26), spalte(fraSorte, lstSorte, cmdSorte, 22),
             spalte(fraCode, lstCode, cmdCode, 8), spalte(fraSchlag, lstSchlag, cmdSchlag, 27)},
            1),
        row({item(cmdOK), stretch(), item(cmdAbbrechen)}),
    }));
}

std::int32_t Planassistent::Oeffnen(Application& app, const Planart& art, const Planauftrag& auftrag)
{
    // Both results are cleared before the window appears, so leaving it by Abbrechen returns 0.
    PlanAssistentErgebnis = 0;
    Planassistent& f = app.form<Planassistent>();
    f.m_art = &art;
    f.m_auftrag = auftrag;
    f.neuerPlan = 0;
    // text keys: dplassistent/Allgemein//*
    const QString titel =
        TextHolen(QStringLiteral("dplassistent"), QStringLiteral("Allgemein"), QString(),
                  QStringLiteral("caption%1").arg(art.art));
    // The translated caption is looked up by the kind's number, for example "caption1" for plant
    // protection with art 1. Without such a text the kind's own title is used.
    f.setCaption(titel.isEmpty() ? art.assistenttitel : titel);
    f.Show(ShowMode::Modal);
    return PlanAssistentErgebnis == 1 ? f.neuerPlan : 0;
}

void Planassistent::onLoad()
{
    FensterpositionLaden(*this, 1, 0);
    FormularUebersetzen(*this);
}

void Planassistent::onActivate()
{
    DialogAktivieren(*this, cmdOK);
    ErstesFuellen();
}

void Planassistent::onKeyPress(int& keyAscii)
{
    EscDrueckt(keyAscii, cmdAbbrechen);
}

void Planassistent::onUnload(bool&)
{
    FensterpositionSpeichern(*this, 0);
}

void Planassistent::PlanAnlegen()
{
    // Every list must have entries, and a list with entries a chosen one.
    bool gewaehlt = lstSchlag.listCount() > 0 && lstKultur.listCount() > 0 && lstSorte.listCount() > 0;
    // Three varieties listed and none selected make gewaehlt false. An empty lstJahr passes this
    // loop and is left to the separate test of its selection below.
    for (ListBox* l : {&lstJahr, &lstSchlag, &lstKultur, &lstSorte})
        gewaehlt = gewaehlt && (l->listCount() == 0 || l->selCount() > 0);
    if (!gewaehlt || AuswahlListe(lstJahr).isEmpty()) {
        EingabeFehlerMelden(*this, chkHauptfrucht, QString(), QString());
        return;
    }
    // schreiben dereferences m_art without a test of its own, and only Oeffnen sets it.
    if (!m_art)
        return;
    try {
        // Opens the crop records in datTemp, the same data source the selection lists were given,
        // so its former recordset must not be relied on from here on.
        if (!DatenOeffnen(QStringLiteral("Anbau"), datTemp, AnbauAbfrage(), QStringLiteral("load"), -1, 0))
            return;
    } catch (const RuntimeError& fehler) {
        FehlerMelden(app(), caption(), fehler, Fehlermodus::Teilung);
        return;
    }
    schreiben(datTemp.recordset());
    // Closes the window through the Abbrechen button's handler, whether or not the plan was
    // written. Oeffnen tells the two cases apart by PlanAssistentErgebnis, not by the button.
    cmdAbbrechen.press();
}

// The header and one row per chosen record, all of them or none.
bool Planassistent::schreiben(Recordset& anbau)
{
    const Planart& art = *m_art;
    std::int32_t plan = 0;
    try {
        Database db = Database::open(Betriebspfad());
        Transaction ganz(db);
        std::shared_ptr<Recordset> zeilen;
        for (anbau.MoveFirst(); !anbau.IsEOF(); anbau.MoveNext()) {
            const std::int32_t feldstueck = zahl(anbau.Fields(u8("Feldstück")).Value());
            const std::int32_t teil = zahl(anbau.Fields(QStringLiteral("Teil")).Value());
            // The query's records are narrowed once more here, by plot and part together, so one
            // part of a plot can be planned without the others.
            if (!TeilGewaehlt(feldstueck, teil))
                continue;
            // The header is created at the first matching record, not before the loop, so a choice
            // that matches nothing leaves no empty plan behind. With three matching records the
            // first pass writes the header and one row, the other two a row each.
            if (plan == 0) {
                auto kopf = db.openRecordset(QStringLiteral("Select * from [%1] where Lnummer = 0").arg(art.kopftabelle));
                kopf->AddNew();
                kopf->Fields(QStringLiteral("Status")).setValue(Variant::integer(0));
                kopf->Fields(QStringLiteral("Nummer")).setValue(Variant::integer(std::int16_t(m_auftrag.nummer)));
                kopf->Fields(QStringLiteral("Bezeichnung")).setValue(m_auftrag.bezeichnung);
                kopf->Fields(QStringLiteral("Datum")).setValue(m_auftrag.datum);
                kopf->Fields(QStringLiteral("Anmerkung")).setValue(QStringLiteral(" "));
                kopf->Fields(QStringLiteral("Jahr")).setValue(Variant::integer(std::int16_t(m_auftrag.planjahr)));
                if (m_auftrag.kopfZusatz)
                    m_auftrag.kopfZusatz(*kopf);
                kopf->Update();
                // After Update the new record is not the current one. Without this move the next
                // line would not read the key just assigned, and the rows would point to the wrong
                // header.
                kopf->setBookmark(kopf->LastModified());
                plan = CLng(kopf->Fields(QStringLiteral("Lnummer")).Value());
                zeilen = db.openRecordset(QStringLiteral("Select * from [%1] where Lnummer = 0").arg(art.zeilentabelle));
            }
            zeilen->AddNew();
            zeilen->Fields(QStringLiteral("Status")).setValue(Variant::integer(0));
            zeilen->Fields(QStringLiteral("Anbau")).setValue(zahl(anbau.Fields(QStringLiteral("Lnummer")).Value()));
            // Asked anew for each row; a kind without a default item gets PlanLeerEintrag.
            zeilen->Fields(art.postenfeld).setValue(art.standardposten ? art.standardposten() : PlanLeerEintrag);
            zeilen->Fields(QStringLiteral("Jahr")).setValue(Variant::integer(std::int16_t(m_auftrag.planjahr)));
            zeilen->Fields(QStringLiteral("Datum")).setValue(m_auftrag.datum);
            zeilen->Fields(art.planfeld).setValue(plan);
            zeilen->Fields(QStringLiteral("Menge")).setValue(Currency::fromDouble(0));
            zeilen->Fields(QStringLiteral("Preis")).setValue(Currency::fromDouble(0));
            zeilen->Fields(QStringLiteral("Nummer")).setValue(Variant::integer(1));
            zeilen->Fields(QStringLiteral("kz")).setValue(Variant::integer(0));
            // Runs after the defaults and before Update, so the caller can replace values such as
            // Menge or Preis as well as fill further fields.
            if (m_auftrag.zeilenZusatz)
                m_auftrag.zeilenZusatz(*zeilen);
            zeilen->Update();
        }
        ganz.commit();
    } catch (const RuntimeError& fehler) {
        PlanAssistentErgebnis = 0;
        neuerPlan = 0;
        FehlerMelden(app(), caption(), fehler, Fehlermodus::Teilung);
        return false;
    }
    // No record matched, so nothing was written and both results keep the 0 from Oeffnen.
    if (plan == 0)
        return false;
    // Set only after the commit, so Oeffnen cannot hand out the key of a plan whose rows failed to
    // be stored.
    neuerPlan = plan;
    PlanAssistentErgebnis = 1;
    return true;
}

} // namespace fq
