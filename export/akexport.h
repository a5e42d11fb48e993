#pragma once

// The window "Export Arbeitskreis": the harvest year and the general data of the working-group export (numbers,
// e-mail address, tax status, areas and livestock units, programme, producer group, year of conversion), the run of
// the export writer and its protocol, which can be printed. It keeps the work-group and participant numbers in the
// farm record; everything else starts afresh at every opening. One opening runs at most one export.

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormDataSource.h"
#include "ui/Feldpruefung.h"

#include <QString>

namespace fq {

class akexport : public Form {
public:
    explicit akexport(Application& app);

    Panel panjahr;
    ComboBox cbojahr;
    Panel panarbeitskreisnummer;
    TextBox txtarbeitskreisnummer;
    Panel panteilnehmernummer;
    TextBox txtteilnehmernummer;
    Panel panemail;
    TextBox txtemail;
    Panel pansteuerstatus;
    ComboBox cbosteuerstatus;
    Panel pannutzflaeche;
    NumberBox txtnutzflaeche;
    Label lblnutzflaeche;
    Panel panackerflaeche;
    NumberBox txtackerflaeche;
    Label lblackerflaeche;
    Panel pangruenlandflaeche;
    NumberBox txtgruenlandflaeche;
    Label lblgruenlandflaeche;
    Panel panviehbestand;
    NumberBox txtviehbestand;
    Label lblviehbestand;
    Panel panoepul;
    ComboBox cbooepul;
    Panel panerzeugergemeinschaft;
    TextBox txterzeugergemeinschaft;
    Panel panumstellung;
    ComboBox cboumstellung;
    Panel panprotokoll;
    ListBox lstprotokoll;
    CommandButton cmdOK;
    CommandButton cmddrucken;
    CommandButton cmdschliessen;
    FormDataSource datallgemein;

    // The choice lists and the farm's numbers and e-mail address.
    void Laden();
    // The two numbers, trimmed, into the farm record; false when they could not be stored (the error was shown).
    bool speichern();
    // The areas and livestock units of the year shown; an error empties the four fields and is shown.
    void flaecheberechnen();
    // Runs the writer into "export_…txt" in the program folder; a run that fails leaves no file.
    void exportieren();
    // Adds an entry to the protocol and shows it.
    void protokoll(const QString& eintrag);
    // Prints the protocol on the default printer.
    void drucken();

    void onLoad() override;
    void onActivate() override;
    void onKeyPress(int& keyAscii) override;

private:
    void jahreermitteln();
    bool eingabenPruefen();
    bool nummerPruefen(TextBox& feld);
    void okKlick();

    Feldpruefung m_pruefung;
    QString m_erstesJahr = QStringLiteral("0");
    QString m_letztesJahr = QStringLiteral("0");
    QString m_vorgabeJahr;
    bool m_gezeigt = false;
};

// Announces the window to the main menu (entry "Export Arbeitskreis").
void ExportEinrichten();

} // namespace fq
