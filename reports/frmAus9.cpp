/*
 * Keeps the program's one pointer to the report user interface and builds the hidden host form
 * around a ReportEngine. The constructor hands the engine the pointer's value at that moment,
 * while the two printer functions read it afresh on each call. Loading points the form's three
 * data sources at the farm database, unloading releases them again.
 */
#include "reports/frmAus9.h"

#include "data/Datenzugriff.h"
#include "platform/forms/Application.h"
#include "data/Datenpfad.h"
#include "reports/Berichtssprache.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

#include <QStringList>

namespace fq {

namespace {

// Returns a reference, so that the setter can assign through it. Nothing here deletes the object:
// whoever sets it keeps it alive for as long as it is in use.
report::ReportUserInterface*& oberflaeche()
{
    static report::ReportUserInterface* ui = nullptr;
    return ui;
}

// The warning that an export holds texts cut to what a spreadsheet cell holds: the file, and each text by its
// record and column, the first few of many.
void gekuerzteTexteMelden(Application& app, const QString& datei, const QVector<report::ShortenedText>& texte)
{
    constexpr int Genannt = 10;
    const auto text = [](const QString& eigenschaft) {
        return TextHolen(QStringLiteral("LL"), QStringLiteral("Gekuerzt"), QString(), eigenschaft);
    };
    // Both values go in with one arg call, so a percent sign in the file name is not taken for the
    // place of the count.
    QStringList zeilen{texte.size() == 1 ? text(QStringLiteral("Einer")).arg(datei)
                                         : text(QStringLiteral("Mehrere")).arg(datei, QString::number(texte.size()))};
    zeilen << QString();
    for (int i = 0; i < texte.size() && i < Genannt; ++i) {
        const report::ShortenedText& t = texte[i];
        // A text without a record name is located by its line number instead. The number is filled
        // in first, column and cell together after it, so their content cannot be mistaken for a
        // placeholder.
        zeilen << (t.record.isEmpty() ? text(QStringLiteral("Zeile")).arg(t.line).arg(t.column, t.cell)
                                      : text(QStringLiteral("Stelle")).arg(t.record, t.column, t.cell));
    }
    // With 13 shortened texts, 10 are listed and this line gives the remaining 3.
    if (texte.size() > Genannt)
        zeilen << text(QStringLiteral("Weitere")).arg(texte.size() - Genannt);
    app.MsgBox(zeilen.join(QLatin1Char('\n')), msg::Exclamation, WarnTitel);
}

} // namespace

void BerichtsoberflaecheSetzen(report::ReportUserInterface* ui) { oberflaeche() = ui; }

bool StandarddruckerVorhanden() { return oberflaeche() && oberflaeche()->printerAvailable(); }

bool AufStandarddruckerDrucken(const PageDocument& dokument)
{
    report::PrintOptions druck;
    druck.toPrinter = true;
    return oberflaeche() && oberflaeche()->printDocument(dokument, druck);
}

frmAus9::frmAus9(Application& app)
    : Form(app, QStringLiteral("frmAus9")),
      datLL1(this, QStringLiteral("datLL1")),
      datTemp(this, QStringLiteral("datTemp")),
      datTemp1(this, QStringLiteral("datTemp1")),
      m_engine(std::make_unique<report::ReportEngine>(oberflaeche()))
{
    setWidth(0);
    setHeight(0);
    // The engine belongs to this form through m_engine, so the captured pointer holds for as long
    // as the engine can call back.
    m_engine->setShortenedNotice([this](const QString& datei, const QVector<report::ShortenedText>& texte) {
        gekuerzteTexteMelden(this->app(), datei, texte);
    });
    m_engine->setProjectPreparation(BerichtInSprache);
}

frmAus9::~frmAus9() = default;

void frmAus9::onLoad()
{
    const QString farm = Betriebspfad();
    for (DataSource* q : {static_cast<DataSource*>(&datLL1), static_cast<DataSource*>(&datTemp),
                          static_cast<DataSource*>(&datTemp1)})
        q->setDatabaseName(farm);
}

void frmAus9::onUnload(bool&)
{
    // The same three sources as in onLoad; a source added there has to be released here too.
    for (DataSource* q : {static_cast<DataSource*>(&datLL1), static_cast<DataSource*>(&datTemp),
                          static_cast<DataSource*>(&datTemp1)})
        DatenbankFreigeben(app(), -1, q);
}

frmAus9& Berichtshost(Application& app) { return app.form<frmAus9>(); }

} // namespace fq
