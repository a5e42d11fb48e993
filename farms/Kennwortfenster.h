#pragma once

// The farm password windows: `kneu` sets, changes or removes the password of the current farm, `keingabe` asks
// for it before a protected farm is used. The store itself (a salted hash, or the no-password marker, in
// Einstellungenspeziell.Emailadresse) is the data layer's (data/Kennwort.h); these windows never see or keep
// a password beyond the entry fields.

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormDataSource.h"

#include <cstdint>
#include <functional>

namespace fq {

class kneu : public Form {
public:
    explicit kneu(Application& app);

    // Shown modally: with `entfernen` the window only asks for the current password and removes it. True when a
    // new store (or the removal) was written.
    static bool Zeigen(Application& app, bool entfernen);

    Panel panAlt;
    TextBox txtAlt;       // the current password, asked only when the farm has one
    Panel SSPanel3;
    TextBox txt1;
    Panel SSPanel2;
    TextBox txt2;
    CommandButton cmd1;
    CommandButton cmd2;
    FormDataSource datbetrieb2;

    void onLoad() override;
    void onActivate() override;
    void onKeyPress(int& keyAscii) override;

private:
    void einrichten(bool entfernen);
    bool ersteFeldPruefung();
    bool wiederholungPruefung();
    bool bisherigesPruefen();
    void ok();
    // Writes the store into the farm database and into the settings record.
    void KennwortSpeichern(const QString& speicher);
    QString gespeichert() const;

    std::int16_t KennwortPruefung = 0;
    std::int16_t KennwortFehler = 0;
    bool m_entfernen = false;
    bool m_hatKennwort = false;
    bool* m_geschrieben = nullptr;
    QString m_speicher;
};

class keingabe : public Form {
public:
    explicit keingabe(Application& app);

    // Shows the prompt modally with the farm line; returns true once an entry passed `istKennwort`. The third
    // wrong entry and Cancel end the program from inside the window.
    static bool Abfragen(Application& app, const QString& beschriftung,
                         const std::function<bool(const QString&)>& istKennwort);

    Panel pana;
    Panel pankennwort;
    TextBox txt1;
    CommandButton cmd1;
    CommandButton cmd2;

    void onLoad() override;
    void onActivate() override;
    void onKeyPress(int& keyAscii) override;

private:
    void ok();
    void abbrechen();

    std::int16_t KennwortVersuche = 0;
    std::function<bool(const QString&)> m_istKennwort;
    bool* m_richtig = nullptr;
};

} // namespace fq
