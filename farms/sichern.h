#pragma once

// The backup window: copies the current farm database into a backup folder or onto a set of disks in the disk
// drive "A:", and records in the farm's System row when and where it was backed up last.

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace fq {

class sichern : public Form {
public:
    explicit sichern(Application& app);

    DateBox txtdatum1;
    TextBox txtzeit1;
    DateBox txtdatum2;
    TextBox txtzeit2;
    TextBox txtpfad;
    CommandButton cmdpfad;
    CommandButton cmdOK;
    CommandButton cmdAbbrechen;
    Panel panstatus;
    std::vector<std::unique_ptr<Panel>> panb;
    Timer Timer1;

    // Shows the last backup of this farm from its System row.
    void Laden();
    // Checks that the folder is given with its whole path and can be written; sets Abgebrochen.
    void pfadkontrolle(const QString& pfad);
    // The backup the program's end starts: the remembered folder is checked as soon as the window shows, so that a
    // folder the OK would refuse is named at once, before the user takes the backup for made.
    void OrtBeimZeigenPruefen() { m_ortPruefen = true; }
    // Copies the farm file into the backup folder or onto the disks; Abgebrochen 1 on failure.
    void sicherung(const QString& datenbank);
    // Records the backup in the System row and in the settings record.
    void speichern();

    std::int16_t Abgebrochen = 0;

    void onLoad() override;
    void onActivate() override;
    void onKeyPress(int& keyAscii) override;

private:
    void pfadWaehlen();
    void ok();
    // The OK's check of the folder with its messages; true when the backup may go there.
    bool ortPruefen();
    // Where the backup goes, for the message of its success: the file in the folder, or the disk drive.
    QString zielAngabe() const;
    void uhrzeit();
    void aufDisketten(const QString& kopie, const QString& datenbank);

    // Date and time of the run, fixed when it starts: every marker of one disk set carries the same.
    QString m_datum;
    QString m_zeit;
    bool m_ortPruefen = false;
};

} // namespace fq
