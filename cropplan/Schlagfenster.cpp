/*
 * Builds the common frame of the two plot windows and connects it to the cropping-plan list. The
 * constructor sets up the controls, and the derived window then calls rahmenLayout with its own
 * control for the second row. onLoad translates the captions. planZeileLesen asks the open list
 * for its current key, loads that record into datTemp and writes the header from it, so the window
 * depends on the list still being loaded.
 */
#include "cropplan/Schlagfenster.h"

#include "cropplan/Anbauplan.h"
#include "cropplan/Planschluessel.h"
#include "data/Datenzugriff.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "ui/Fensterwaechter.h"
#include "ui/Texte.h"
#include "ui/Uebersetzung.h"

// Several windows build on these controls: each window's rows of a control hold its design-time caption.
// text form: *

namespace fq {

QString Schlagtext(const Variant& nummer, const Variant& bezeichnung, std::int32_t teil, bool mitTeil)
{
    // An empty number leaves three blanks, so the names stay in line. Number 7 with "Acker" gives
    // "   7 Acker"; with mitTeil the translated word for the part and its number follow.
    const QString n = nummer.isNull() || nummer.isEmpty() ? QString() : QString::number(nummer.toLong());
    QString text = QStringLiteral(" ") + Right(QStringLiteral("   ") + n, 3) + QStringLiteral(" ")
                 + Trim(bezeichnung.isNull() || bezeichnung.isEmpty() ? QString() : bezeichnung.toString());
    if (mitTeil)
        text += QStringLiteral(" ") + TextHolen(Anbautexte, QStringLiteral("Teil"), QString(), QStringLiteral("text"))
              + QStringLiteral(" ") + QString::number(teil);
    return text;
}

Schlagfenster::Schlagfenster(Application& app, const QString& name, const QString& titel,
                             const std::array<QString, 3>& zeilen)
    : Form(app, name)
    , datTemp(this, QStringLiteral("datTemp"))
    , panHeader(this, QStringLiteral("panHeader"))
    , panText(this, QStringLiteral("panText"))
    , panBezeichnung(this, QStringLiteral("panBezeichnung"))
    , panFlaeche(this, QStringLiteral("panFläche"))
    , panSchlag1(this, QStringLiteral("panSchlag1"))
    , txtFeldstueck1(this, QStringLiteral("txtFeldstueck1"))
    , txtSchlag1(this, QStringLiteral("txtSchlag1"))
    , panSchlag2(this, QStringLiteral("panSchlag2"))
    , txtSchlag2(this, QStringLiteral("txtSchlag2"))
    , panSummeSchlag(this, QStringLiteral("panSummeSchlag"))
    , txtFeldstueck3(this, QStringLiteral("txtFeldstueck3"))
    , txtSchlag3(this, QStringLiteral("txtSchlag3"))
    , cmdOK(this, QStringLiteral("cmdOK"))
    , cmdAbbrechen(this, QStringLiteral("cmdAbbrechen"))
{
    setCaption(titel);
    setFixedDialog(true);
    // Lets the form see a key before the focused control does, which onKeyPress needs to catch Esc
    // from within a field.
    setKeyPreview(true);
    Move(left(), top(), 9300, 3500);
    panHeader.setCaption(QStringLiteral("Erntejahr:"));
    // This panel heads the caption column and stays blank; it holds the place so that the other
    // two heads stand over their fields.
    panText.setCaption(QString());
    panBezeichnung.setCaption(QStringLiteral("Bezeichnung"));
    panFlaeche.setCaption(QStringLiteral("Fläche"));
    panSchlag1.setCaption(zeilen[0]);
    panSchlag2.setCaption(zeilen[1]);
    panSummeSchlag.setCaption(zeilen[2]);
    for (TextBox* t : {&txtFeldstueck1, &txtFeldstueck3}) {
        t->setLocked(true);
        t->setTabStop(false);
        t->setBackColor(color::ButtonFace);
    }
    // The area fields start as plain displays: locked, outside the tab order and in the colour of
    // the window. A window that takes an area from the user has to unlock its field itself. The
    // upper limit of 999.99 is the largest value that the format's three places before the point
    // can show.
    for (NumberBox* n : {&txtSchlag1, &txtSchlag2, &txtSchlag3}) {
        n->setDisplayFormat(QStringLiteral("##0.00"));
        n->setEditFormat(QStringLiteral("##0.00"));
        n->setMinValue(0);
        n->setMaxValue(999.99);
        n->setAlignment(Alignment::Right);
        n->setLocked(true);
        n->setTabStop(false);
        n->setBackColor(color::ButtonFace);
    }
    cmdOK.setCaption(QStringLiteral("&OK"));
    cmdAbbrechen.setCaption(QStringLiteral("&Abbrechen"));
    // Cancel just unloads the window. The OK button gets no handler here; its work belongs to the
    // derived window.
    cmdAbbrechen.onClick = [this] { Unload(); };
}

// To be called from the derived constructor: the second-row control may be a member of the derived
// class, which does not exist yet while this base is being constructed.
void Schlagfenster::rahmenLayout(Control& zweiterSchlag)
{
    using namespace layout;
    // One table, so that the caption column is as wide as its longest caption ("Erster zusammenzulegender
    // Schlag:") in the desktop's font and the fields of the four rows still line up; the area column takes the
    // Italian "Superficie".
    setLayout(column({
        item(panHeader),
        table({
            row({cell(panText), cell(panBezeichnung, 1, 30), cell(panFlaeche, 1, 10)}),
            row({cell(panSchlag1), cell(txtFeldstueck1, 1, 30), cell(txtSchlag1, 1, 10)}),
            row({cell(panSchlag2), cell(zweiterSchlag, 1, 30), cell(txtSchlag2, 1, 10)}),
            row({cell(panSummeSchlag), cell(txtFeldstueck3, 1, 30), cell(txtSchlag3, 1, 10)}),
        }),
        stretch(),
        buttons({&cmdOK, &cmdAbbrechen}),
    }));
}

// Looked up anew at each call instead of being kept, so no pointer outlives a closed list. The
// result is null when the list is not loaded, and callers must test for it.
Anbauplan* Schlagfenster::liste() const { return app().loadedForm<Anbauplan>(); }

void Schlagfenster::onLoad()
{
    // Has to run before the captions below are set, as it would otherwise overwrite them with its
    // own form of the text.
    FormularUebersetzen(*this);
    // The title and the two column heads have no leading blank, which the translation of a caption puts in front.
    // text keys: AnbauplanTeilen/AnbauplanTeilen//text, AnbauplanZ/AnbauplanZ//text
    setCaption(TextHolen(name(), name(), QString(), QStringLiteral("text")));
    panBezeichnung.setCaption(TextHolen(Anbautexte, QStringLiteral("Bezeichnung"), QString(), QStringLiteral("text")));
    panFlaeche.setCaption(TextHolen(Anbautexte, QStringLiteral("Fläche"), QString(), QStringLiteral("text")));
}

void Schlagfenster::onKeyPress(int& keyAscii)
{
    EscDrueckt(keyAscii, cmdAbbrechen);
}

std::int32_t Schlagfenster::planZeileLesen()
{
    Anbauplan* plan = liste();
    // A missing list and a list without a current row both end up as key 0. The test for 0 comes
    // first in the condition, so no query runs for it; in that case, and when opening fails, the
    // header keeps its old text.
    const std::int32_t schluessel = plan ? plan->aktuellerSchluessel() : 0;
    if (schluessel == 0
        || !DatenOeffnen(QStringLiteral("Anbau"), datTemp, QStringLiteral("select * from Anbau where lnummer = ?"),
                         QStringLiteral("load"), -1, 0, QString(), QString(), {Variant(schluessel)}))
        return 0;
    Recordset& rs = datTemp.recordset();
    // The record's own year and variant: the list may show all years.
    const Variant jahr = rs.Fields(QStringLiteral("Jahr")).Value();
    const Variant variante = rs.Fields(QStringLiteral("Variante")).Value();
    // A Null year or variant is shown as 0, and variant 0 reads as the actual plan.
    panHeader.setCaption(Plankopf({jahr.isNull() ? 0 : jahr.toLong(), variante.isNull() ? 0 : variante.toLong()}));
    return schluessel;
}

} // namespace fq
