#include "reports/Druckknopf.h"

#include "data/Datenquellen.h"
#include "platform/db/DataSource.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/runtime/RuntimeError.h"
#include "reports/Berichtskatalog.h"
#include "reports/Berichtsuebergabe.h"
#include "reports/Berichtsverbindungen.h"
#include "reports/Druckleiste.h"
#include "reports/frmAus9.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

#include <utility>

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

Druckknopf::Druckknopf(Form& form, Druckleiste& leiste, Berichtsformular& formular, DataSource& datTemp,
                       Berichtsart art)
    : m_form(form), m_leiste(leiste), m_formular(formular), m_datTemp(datTemp), m_art(art)
{
}

void Druckknopf::klick()
{
    Application& app = m_form.app();
    WaitCursor sanduhr(app);
    try {
        drucken();
    } catch (const RuntimeError& e) {
        // A job the failure interrupted is ended, so that the next run starts clean and no progress box stays.
        Berichtshost(app).ListLabel1().cancelJob();
        app.screen().setMousePointer(pointer::Default);
        app.MsgBox(TextHolen(QStringLiteral("LL"), QStringLiteral("Fehler"), QString(), QString(),
                             std::int16_t(e.number()), e.description()),
                   msg::Critical, FehlerTitel);
    }
}

bool Druckknopf::druckerPruefen()
{
    // Only printing needs a printer; the preview, the designer and the exports do not.
    const QString tag = m_leiste.cmdLL.tag();
    if ((tag == QLatin1String("1") || tag == QLatin1String("3"))
        && !Berichtshost(m_form.app()).ListLabel1().printerAvailable()) {
        m_form.app().MsgBox(TextHolen(QStringLiteral("Allgemein"), QStringLiteral("Drucker"), QString(),
                                      QStringLiteral("NichtVorhanden")),
                            msg::Critical, FehlerTitel);
        return false;
    }
    return true;
}

// The relational reports: the tables registered, then the designer or the run; there is no check run, the
// engine asks for the rows it prints.
void Druckknopf::relationalDrucken(const QString& exportname)
{
    Application& app = m_form.app();
    LLTabellenRegistrieren(app, m_formular);
    const QString tag = m_leiste.cmdLL.tag();
    if (tag == QLatin1String("2")) {
        LLRelationalDesigner(app, m_formular);
        return;
    }
    if (!druckaktion(tag))
        return;
    std::int16_t kopien = 0;
    LLRelationalDrucken(app, m_formular, std::int16_t(tag.toInt()), exportname,
                        tabellenfilter ? tabellenfilter() : LLTabellenfilter{}, kopien);
}

void Druckknopf::drucken()
{
    Application& app = m_form.app();
    m_formular.KeineDaten = 0;
    if (pruefen && !pruefen())
        return;
    LLFortschrittText = TextHolen(QStringLiteral("LL"), QStringLiteral("Drucken"));
    QString erweiterung;
    QString bericht;
    LLProjektPfadSetzen(m_form, m_leiste, erweiterung, bericht);
    const QString exportname = LLExportname(m_leiste.cboLLFilter.text());
    LLVerbindungenSchliessen();
    LLVerbindungenOeffnen();
    if (m_art.lauf == Berichtslauf::Relational) {
        relationalDrucken(exportname);
        return;
    }
    if (m_art.allgemeinVorab)
        LLTabelleUebergeben(app, 0, QStringLiteral("Allgemein"), 0, &m_datTemp);
    if (m_art.lauf == Berichtslauf::Zeilen) {
        if (zeilenOeffnen)
            zeilenOeffnen();
    } else {
        m_formular.DatenAufbereiten(QStringLiteral("TestUebergabe"));
    }
    if (m_formular.KeineDaten == 1)
        return;
    const QString tag = m_leiste.cmdLL.tag();
    if (tag == QLatin1String("2")) {
        if (m_art.lauf == Berichtslauf::Zeilen)
            LLDesignerAnbauplanHitliste(app, m_formular);
        else
            LLDesigner(app, m_formular);
        return;
    }
    if (!druckaktion(tag))
        return;
    const auto aktion = std::int16_t(tag.toInt());
    if (m_art.lauf == Berichtslauf::Zeilen) {
        std::int16_t n = durchlaeufe ? durchlaeufe() : std::int16_t(0);
        LLDruckenAnbauplanHitliste(app, m_formular, aktion, exportname, n);
    } else {
        LLDrucken(app, m_formular, aktion, exportname);
    }
}

namespace {

// The print button names the action it runs in the user's language.
void druckknopfBeschriften(Druckleiste& leiste, int aktion)
{
    // text keys: LLButton/cmdll//Caption*
    leiste.cmdLL.setCaption(TextHolen(QStringLiteral("LLButton"), QStringLiteral("cmdll"), QString(),
                                      QStringLiteral("Caption") + QString::number(aktion)));
}

} // namespace

void LLAktionenLaden(Druckleiste& leiste)
{
    leiste.cboLL.Clear();
    for (int i = 0; i <= 5; ++i)
        // text keys: LLButton/cmdll*//
        leiste.cboLL.AddItem(TextHolen(QStringLiteral("LLButton"), QStringLiteral("cmdll") + QString::number(i)));
    // The list stands beside the print button, not under it: it shows the action the button runs (the preview at
    // first) instead of an empty box, without running it.
    bool zahl = false;
    const int aktion = leiste.cmdLL.tag().toInt(&zahl);
    if (zahl && aktion >= 0 && aktion <= 5) {
        // Choosing an entry runs its action; showing it here does not.
        const auto waehlen = std::exchange(leiste.cboLL.onClick, nullptr);
        leiste.cboLL.setListIndex(aktion);
        leiste.cboLL.onClick = waehlen;
        druckknopfBeschriften(leiste, aktion);
    }
}

void LLAktionWaehlen(Druckleiste& leiste)
{
    if (!leiste.cboLL.visible())
        return;
    const int aktion = leiste.cboLL.listIndex();
    leiste.cmdLL.setTag(QString::number(aktion));
    if (aktion >= 0 && aktion <= 5)
        druckknopfBeschriften(leiste, aktion);
}

void KeineDatenMelden(Application& app, const QString& eigenschaft)
{
    // text keys: AusBaum/Allgemein//*
    app.MsgBox(TextHolen(QStringLiteral("AusBaum"), QStringLiteral("Allgemein"), QString(), eigenschaft)
                   + QStringLiteral("\n\n")
                   + TextHolen(QStringLiteral("AusBaum"), QStringLiteral("Allgemein"), QString(),
                               QStringLiteral("Datensatz1")),
               msg::Critical, FehlerTitel);
}

} // namespace fq
