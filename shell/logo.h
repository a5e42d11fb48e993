#pragma once

// The About window: the program's version and date, the version of the open farm database and the program
// version that last brought it up to date, and the start of a system-information program.

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

#include <QStringList>

namespace fq {

class logo : public Form {
public:
    explicit logo(Application& app);

    Image Image1;
    Label Label3;
    Label Label8;
    Label lblprogrammversion;
    Label Label11;
    Label lblprogrammdatum;
    Label Label10;
    Label lbldatenbankversion;
    Label Label1;
    Label lbldbprogrammversion;
    CommandButton cmdSysInfo;
    CommandButton Command1;

    void onLoad() override;
    void onKeyPress(int& keyAscii) override;

    // Starts the first system-information program of this machine, else says that there is none.
    void StartSysInfo();
};

// The system-information programs looked for, in this order, on the program search path.
QStringList SysInfoProgramme();
// The full path of the first of them found; "" when none is.
QString SysInfoProgramm();

} // namespace fq
