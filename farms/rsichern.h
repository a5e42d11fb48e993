#pragma once

// The restore window: puts a backed-up farm database back into the data folder, from a backup file or from a
// disk set of the backup window. The restored file is complete and checked before it takes the place of a farm
// file of the same name.

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

#include <cstdint>


namespace fq {

class RuntimeError;

class rsichern : public Form {
public:
    explicit rsichern(Application& app);

    TextBox txtpfad;
    CommandButton cmdpfad;
    CommonDialog cmdialog1;
    CommandButton cmdOK;
    CommandButton cmdAbbrechen;
    Panel panb;
    Panel panstatus;

    // Puts the remembered backup folder into txtpfad.
    void Laden();
    // Writes the backup named in txtpfad into the data folder as `datenbank`; Abgebrochen 1 on failure.
    void ruecksicherung(const QString& datenbank);
    // Checks the restored `datenbank1` and puts it in place of `datenbank2`; Abgebrochen 1 on failure.
    void kopieren(const QString& datenbank1, const QString& datenbank2);

    std::int16_t Abgebrochen = 0;

    void onLoad() override;
    void onActivate() override;
    void onKeyPress(int& keyAscii) override;

private:
    void dateiWaehlen();
    void ok();
    // Joins the pieces of a disk set into `ziel`.
    void vonDisketten(const QString& stueckname, const QString& ziel);
    // A full disk, or `meldung` with the error's number for %1 and its text below.
    void fehlerMelden(const RuntimeError& e, const QString& meldung);
};

} // namespace fq
