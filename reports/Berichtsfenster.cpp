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

namespace fq {

namespace {

// The tags of the print run's actions (the designer, 2, runs apart).
bool druckaktion(const QString& tag)
{
    static const QStringList aktionen{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("3"),
                                      QStringLiteral("4"), QStringLiteral("5")};
    return aktionen.contains(tag);
}

} // namespace

Berichtsfenster::Berichtsfenster(Application& app, const QString& name, const Berichtsart& art)
    : Form(app, name),
      Druckleiste(this),
      datTemp(this, QStringLiteral("datTemp")),
      cmdschliessen(this, QStringLiteral("cmdschliessen")),
      Timer1(this, QStringLiteral("Timer1")),
      m_art(art)
{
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
        layout::row({layout::field(panLL, cboLLFilter, 30)}),
        layout::row({layout::item(cmdLL), layout::item(cmdLLDown, 0, 3), layout::item(cboLL, 1, 18), layout::stretch(),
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
    LLAuswahlSpeichern(*this, cboLLFilter.text());
}

void Berichtsfenster::schliessen()
{
    // The tree closes every report window with it; a window opened without the tree closes itself.
    if (AusBaum* baum = app().loadedForm<AusBaum>())
        baum->Unload();
    else
        Unload();
}

void Berichtsfenster::cmdLL_Click()
{
    WaitCursor sanduhr(app());
    try {
        drucken();
    } catch (const RuntimeError& e) {
        // A job the failure interrupted is ended, so that the next run starts clean and no progress box stays.
        Berichtshost(app()).ListLabel1().cancelJob();
        app().screen().setMousePointer(pointer::Default);
        app().MsgBox(TextHolen(QStringLiteral("LL"), QStringLiteral("Fehler"), QString(), QString(),
                               std::int16_t(e.number()), e.description()),
                     msg::Critical, FehlerTitel);
    }
}

void Berichtsfenster::KeineDatenMelden(const QString& eigenschaft)
{
    app().MsgBox(TextHolen(QStringLiteral("AusBaum"), QStringLiteral("Allgemein"), QString(), eigenschaft)
                     + QStringLiteral("\n\n")
                     + TextHolen(QStringLiteral("AusBaum"), QStringLiteral("Allgemein"), QString(),
                                 QStringLiteral("Datensatz1")),
                 msg::Critical, FehlerTitel);
}

bool Berichtsfenster::DruckerPruefen()
{
    // Only printing needs a printer; the preview, the designer and the exports do not.
    const QString tag = cmdLL.tag();
    if ((tag == QLatin1String("1") || tag == QLatin1String("3"))
        && !Berichtshost(app()).ListLabel1().printerAvailable()) {
        app().MsgBox(TextHolen(QStringLiteral("Allgemein"), QStringLiteral("Drucker"), QString(),
                               QStringLiteral("NichtVorhanden")),
                     msg::Critical, FehlerTitel);
        return false;
    }
    return true;
}

// The relational reports: the tables registered, then the designer or the run; there is no check run, the
// engine asks for the rows it prints.
void Berichtsfenster::relationalDrucken(const QString& exportname)
{
    LLTabellenRegistrieren(app(), *this);
    const QString tag = cmdLL.tag();
    if (tag == QLatin1String("2")) {
        LLRelationalDesigner(app(), *this);
        return;
    }
    if (!druckaktion(tag))
        return;
    std::int16_t kopien = 0;
    LLRelationalDrucken(app(), *this, std::int16_t(tag.toInt()), exportname, Tabellenfilter(), kopien);
}

void Berichtsfenster::drucken()
{
    KeineDaten = 0;
    if (!DruckPruefen())
        return;
    LLFortschrittText = TextHolen(QStringLiteral("LL"), QStringLiteral("Drucken"));
    QString erweiterung;
    QString bericht;
    LLProjektPfadSetzen(*this, *this, erweiterung, bericht);
    const QString exportname = LLExportname(cboLLFilter.text());
    LLVerbindungenSchliessen();
    LLVerbindungenOeffnen();
    if (m_art.lauf == Berichtslauf::Relational) {
        relationalDrucken(exportname);
        return;
    }
    if (m_art.allgemeinVorab)
        LLTabelleUebergeben(app(), 0, QStringLiteral("Allgemein"), 0, &datTemp);
    if (m_art.lauf == Berichtslauf::Zeilen)
        ZeilenOeffnen();
    else
        DatenAufbereiten(QStringLiteral("TestUebergabe"));
    if (KeineDaten == 1)
        return;
    const QString tag = cmdLL.tag();
    if (tag == QLatin1String("2")) {
        if (m_art.lauf == Berichtslauf::Zeilen)
            LLDesignerAnbauplanHitliste(app(), *this);
        else
            LLDesigner(app(), *this);
        return;
    }
    if (!druckaktion(tag))
        return;
    const auto aktion = std::int16_t(tag.toInt());
    if (m_art.lauf == Berichtslauf::Zeilen) {
        std::int16_t durchlaeufe = Durchlaeufe();
        LLDruckenAnbauplanHitliste(app(), *this, aktion, exportname, durchlaeufe);
    } else {
        LLDrucken(app(), *this, aktion, exportname);
    }
}

} // namespace fq
