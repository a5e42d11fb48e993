#pragma once

// The frame every settings page shares: the two buttons (OK and close/cancel), the save state that locks the
// settings tree while a page holds changes, the one field-check protocol for the number fields, Esc, the Enter
// chain and the docking beside the settings window.
//
// A page declares its fields as tables: check boxes bound to a switch of the settings record with the value a
// ticked box stores, number fields bound to a record field with their range and format, and the Enter successor
// of every input field. The frame loads and copies these itself; a page adds only what no table says (option
// groups, its own buttons) in `eigeneLaden` and `eigeneKopieren`.

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormDataSource.h"
#include "ui/Feldpruefung.h"
#include "ui/Globals.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace fq {

// A check box bound to a switch: a ticked box stores `ein` (1 for the switches other parts read, -1 for the
// others); any stored value other than 0 shows it ticked.
struct Schalterfeld {
    CheckBox* feld;
    std::int16_t TBetriebsEinstellungen::*wert;
    std::int16_t ein;
};

// A number field bound to a record field; an emptied field stores 0.
struct Einstellungszahl {
    NumberBox* feld;
    std::function<double()> lesen;
    std::function<void(double)> schreiben;
    double minimum;
    double maximum;
    QString format;
};

// A number field bound to a currency field of the record.
Einstellungszahl Betragsfeld(NumberBox& feld, Currency TBetriebsEinstellungen::*wert, double minimum, double maximum,
                     const QString& format);

// Where Enter leads from a field; an empty successor means OK when it is enabled, else the close button.
struct Enterfolge {
    Control* feld;
    std::function<Control*()> naechstes;
};

class Einstellungsseite : public Form {
public:
    Einstellungsseite(Application& app, const QString& name, const QString& titel);

    CommandButton cmdOK;
    CommandButton cmdschliessen;
    TabControl tabAllgemein;
    Timer Timer1;
    FormDataSource datTemp;

    // Record into the controls; the page then counts as unchanged.
    void Laden();
    // Controls into the record and the record into the farm database, when the page is changed. A record that
    // cannot be written takes back its previous values and the page stays changed.
    void speichern();
    std::int16_t SpeicherStatus() const { return m_speicherStatus; }
    bool PruefungAktiv() const { return m_pruefung.armed(); }
    bool FeldFehler() const { return m_pruefung.failed(); }

protected:
    // The field tables, set in the page's constructor before `einrichten`.
    std::vector<Schalterfeld> m_schalter;
    std::vector<Einstellungszahl> m_zahlen;
    std::vector<Enterfolge> m_folgen;
    // Attaches the frame's behaviour to the fields of the tables and to `weitere` (inputs outside the tables, such
    // as option buttons, which count as entered when they get the focus).
    void einrichten(std::initializer_list<Control*> weitere = {});

    virtual void eigeneLaden() {}
    virtual void eigeneKopieren() {}
    // Writes what the page holds; false after a failure it has shown. The frame writes the farm's settings record;
    // a page whose settings belong to the user and not to the farm writes them where they are kept.
    virtual bool schreiben();

    void AenderungSetzen();
    void SpeicherStatusSetzen(std::int16_t status);
    // Checks every number field of the page; false after the first one out of range, whose texts were shown.
    bool FelderKontrollieren();
    // The number fields in a chain that Enter walks, the last one leading to OK (or close).
    void zahlenKette();

    // A page whose own controls need more than the translation gives them extends this.
    void onLoad() override;

private:
    void onActivate() override;
    void onDeactivate() override;
    void onKeyPress(int& keyAscii) override;
    void onUnload(bool& cancel) override;

    void ok();
    void schliessen();
    void EingabeAbweisen(NumberBox& feld);
    bool FeldVerlassenPruefen(const Einstellungszahl& feld);
    Control& ende();

    Feldpruefung m_pruefung;
    std::int16_t m_speicherStatus = 0;
};

} // namespace fq
