#include "reports/Berichtsfenster.h"

#include "data/Datenquellen.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "reports/AusBaum.h"
#include "reports/Berichtskatalog.h"
#include "reports/Berichtsuebergabe.h"
#include "reports/Berichtsverbindungen.h"
#include "reports/frmAus9.h"
#include "ui/Feldpruefung.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

// Several windows build on these controls: each window's rows of a control hold its design-time caption.
// text form: *

namespace fq {

Berichtsfenster::Berichtsfenster(Application& app, const QString& name, const Berichtsart& art, bool projektMerken)
    : Form(app, name),
      Druckleiste(this, projektMerken),
      datTemp(this, QStringLiteral("datTemp")),
      cmdschliessen(this, QStringLiteral("cmdschliessen")),
      Timer1(this, QStringLiteral("Timer1")),
      m_druckknopf(*this, *this, *this, datTemp, art)
{
    m_druckknopf.pruefen = [this] { return DruckPruefen(); };
    m_druckknopf.zeilenOeffnen = [this] { ZeilenOeffnen(); };
    m_druckknopf.tabellenfilter = [this] { return Tabellenfilter(); };
    m_druckknopf.durchlaeufe = [this] { return Durchlaeufe(); };
    setMdiChild(true);
    setFixedDialog(true);
    setKeyPreview(true);
    cmdschliessen.setCaption(QStringLiteral("&Schließen"));
    Timer1.setInterval(100);
    Timer1.setEnabled(false);
    Timer1.onTimer = [this] { AusBaum::Positionieren(*this); };
    cmdLL.onClick = [this] { cmdLL_Click(); };
    cmdLLDown.onClick = [this] { LLListeAufklappen(cboLL); };
    cboLL.onClick = [this] {
        AusBaum::ClickLL(*this);
        cmdLL_Click();
    };
    cmdschliessen.onClick = [this] { schliessen(); };
    Enterfolge({});
}

void Berichtsfenster::Enterfolge(std::vector<Control*> felder)
{
    felder.push_back(&cboLLFilter);
    felder.push_back(&cmdLL);
    for (size_t i = 0; i + 1 < felder.size(); ++i) {
        Control* naechstes = felder[i + 1];
        felder[i]->onKeyPress = [naechstes](int& taste) { EnterWeiter(taste, *naechstes); };
    }
}

LayoutNode Berichtsfenster::Druckbereich()
{
    return layout::column({
        layout::row({layout::field(panLL, cboLLFilter)}),
        layout::row({layout::item(cmdLL), layout::item(cmdLLDown, 0, 3), layout::item(cboLL), layout::stretch(),
                     layout::item(cmdschliessen)}),
    });
}

void Berichtsfenster::onLoad()
{
    AusBaum::LLObjekteLaden(*this, true);
    FormularLaden();
}

void Berichtsfenster::onActivate()
{
    setWindowState(WindowState::Normal);
    Timer1.setEnabled(false);
}

void Berichtsfenster::onDeactivate() { Timer1.setEnabled(true); }

void Berichtsfenster::onKeyPress(int& keyAscii)
{
    if (keyAscii != key::Escape || Windows9x == 1)
        return;
    keyAscii = 0;
    cmdschliessen.SetFocus();
    app().DoEvents();
    schliessen();
}

void Berichtsfenster::onUnload(bool&)
{
    Timer1.setEnabled(false);
    if (projektMerken)
        LLAuswahlSpeichern(*this, gewaehltesProjekt());
}

void Berichtsfenster::schliessen()
{
    // The tree closes every report window with it; a window opened without the tree closes itself.
    if (AusBaum* baum = app().loadedForm<AusBaum>())
        baum->Unload();
    else
        Unload();
}

void Berichtsfenster::cmdLL_Click() { m_druckknopf.klick(); }

void Berichtsfenster::KeineDatenMelden(const QString& eigenschaft) { fq::KeineDatenMelden(app(), eigenschaft); }

bool Berichtsfenster::DruckerPruefen() { return m_druckknopf.druckerPruefen(); }

} // namespace fq
