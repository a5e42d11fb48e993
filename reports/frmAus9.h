#pragma once

// The hidden host of the report framework: the one report engine every list report prints through, and three
// data sources on the current farm database: datLL1 holds the rows a query report hands to the engine, datTemp
// and datTemp1 are scratch sources. The host is never shown; it is loaded on first use and unloaded by the release
// of all data sources (a farm switch, the reorganisation, the program end), after which the next use loads it on
// the then current farm.

#include "platform/forms/Form.h"
#include "platform/forms/FormDataSource.h"
#include "platform/report/ReportEngine.h"

#include <memory>

namespace fq {

class frmAus9 : public Form {
public:
    explicit frmAus9(Application& app);
    ~frmAus9() override;

    FormDataSource datLL1;
    FormDataSource datTemp;
    FormDataSource datTemp1;

    report::ReportEngine& ListLabel1() { return *m_engine; }

private:
    void onLoad() override;
    void onUnload(bool& cancel) override;

    std::unique_ptr<report::ReportEngine> m_engine;
};

// The windows of the engine (progress box, print options, preview, designer); main() sets the Qt view's, tests a
// recording one. Without one the engine runs headless. Takes effect for engines made afterwards.
void BerichtsoberflaecheSetzen(report::ReportUserInterface* oberflaeche);

// Whether the user interface knows a printer, and a page document printed on the system's default printer without
// a dialog (false when there is no user interface or the printer refused).
bool StandarddruckerVorhanden();
bool AufStandarddruckerDrucken(const PageDocument& dokument);

// The host, loaded on first use.
frmAus9& Berichtshost(Application& app);

} // namespace fq
