#pragma once

// The program's start: the splash, whose load sets up the program folder, the language and the message-box
// titles (asking for the language on the first start), then the main window, whose load opens the farm.

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace fq {

// The entry routine. A step that fails is passed over and the next one runs; the steps that end the program
// (a missing master-data set, an unwritable program folder, a damaged farm) end it inside.
void Start(Application& app);

// The splash window; its load does the splash's work.
class frmstart : public Form {
public:
    explicit frmstart(Application& app);

    Image image7;
    Image Image3;
    Image Image4;
    Image image8;
    Image image9;
    Label lblTitel;
    Label lblversion;
    Label Label1;

    void onLoad() override;
};

// The language choice of the first start.
class spracheneu : public Form {
public:
    explicit spracheneu(Application& app);

    Panel SSPanel1;
    ListBox lstsprachen;
    CommandButton cmdOK;

    void onLoad() override;
    void onActivate() override;
};

// The language number of a "SPRACHE.DAT" line: its first character as a digit; a number no language has
// gives German (1).
std::int16_t SpracheAusText(const QString& zeile);

} // namespace fq
