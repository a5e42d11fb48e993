#include "reports/frmAus9.h"

#include "data/Datenzugriff.h"
#include "platform/forms/Application.h"
#include "data/Datenpfad.h"

namespace fq {

namespace {

report::ReportUserInterface*& oberflaeche()
{
    static report::ReportUserInterface* ui = nullptr;
    return ui;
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
    for (DataSource* q : {static_cast<DataSource*>(&datLL1), static_cast<DataSource*>(&datTemp),
                          static_cast<DataSource*>(&datTemp1)})
        DatenbankFreigeben(app(), -1, q);
}

frmAus9& Berichtshost(Application& app) { return app.form<frmAus9>(); }

} // namespace fq
