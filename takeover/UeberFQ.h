#pragma once

// The window "Datenübernahme Velmo-Flurantis 2009": the farms of the previous program generation ("FQ??????.MDB"
// in its installation folder) are offered one by one and each accepted farm becomes a new farm file of the data
// folder. A farm is written into a hidden file beside its target in one transaction, checked, and renamed only
// when complete; an existing farm file is never replaced. When the folder holds no further farm, the last farm
// taken over is remembered for the next start and the program ends; the next opening upgrades it.

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "takeover/Regelwerk.h"

#include <QString>

namespace fq {

class UeberFQ : public Form {
public:
    explicit UeberFQ(Application& app);

    Frame fraDatenuebernahme;
    Panel panb;
    TextBox txtpfad;
    CommandButton cmdpfad;
    Frame fraBetriebe;
    ListBox lstbetriebe;
    Frame fraStatus;
    Panel panbetriebtext;
    Panel panbetrieb;
    Panel panbereichtext;
    Panel panfortschritt;
    CommandButton cmdOK;
    CommandButton cmdAbbrechen;

    // The farm files of the data folder.
    void betriebeladen();
    // The takeover of every farm of the folder in txtpfad, then the end of the program.
    void BetriebeUebernehmen();
    // The caption of the progress panel: a blank and the trimmed text.
    void Fortschritt(const QString& text);

    void onLoad() override;
    void onActivate() override;
    void onKeyPress(int& keyAscii) override;
    void onQueryUnload(bool& cancel, UnloadMode mode) override;

private:
    void ordnerWaehlen();
    // One old farm: false when the run is to stop (its message was shown).
    bool betriebUebernehmen(const QString& altPfad, const QString& altDatei);
    bool vorhanden(const QString& neuDatei) const;

    Schluesselzuordnung m_schluessel;
    bool m_laeuft = false;
    QString m_letzterBetrieb;
};

void UebernahmeEinrichten();

} // namespace fq
