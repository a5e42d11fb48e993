#pragma once

// The writer of the working-group export: one harvest year of the current farm in the group's text file, in this
// order: the identity line, SEKTIDENT (year and numbers), SEKTALLGE (the window's general data), SEKTMASCH and
// SEKTAKRAF (machines and workers with their hours of the year), SEKTANBAU (the actual plan's field pieces and main
// crops), SEKTTAGEB (the field diary of the main-crop measures with ten blocks of input and revenue lines),
// SEKTERGEB (the quality criteria of the harvests), then SEKTPROBE, SEKTBEOBACHT and ENDE.
//
// Every item is given by its BALIS code; the gaps it meets (an item without code, an implausible soil index, a
// missing pre-crop, a line whose item is gone) go to the protocol. Each step runs under one rule: a Null value
// leaves its field empty or its amount out, silently; any other error (a table that cannot be read, a damaged
// row) is reported as "Fehler n beim Export." and ends the run, since the file would lack what the step had to
// write. A farm that cannot be read whole gives no export: the writer reads every table the file stands on, the
// year's livestock rows behind the window's livestock units among them. It only reads the farm database.

#include "platform/db/Database.h"
#include "platform/runtime/Variant.h"

#include <QString>
#include <functional>

namespace fq {

class Application;
class Exportdatei;

// What the export window hands over: its fields as the user left them.
struct Exporteinstellungen {
    QString jahr;                        // the year list's text
    QString arbeitskreisnummer;          // as typed (the file name takes them trimmed)
    QString teilnehmernummer;
    QString email;
    bool netto = false;                  // tax status "netto": inputs and revenues carry their tax factors
    Variant nutzflaeche;                 // the four number fields; Null when empty
    Variant ackerflaeche;
    Variant gruenlandflaeche;
    Variant viehbestand;
    int oepulIndex = 3;                  // "98", "2000", "2007", "keine"
    QString erzeugergemeinschaft;
    QString umstellung;                  // "keine" or the year of conversion
};

class Arbeitskreisexport {
public:
    Arbeitskreisexport(Application& app, Database db, Exporteinstellungen einstellungen);

    // A protocol entry.
    std::function<void(const QString&)> protokoll;
    // The error that ended the run ("Fehler 3021 beim Export.").
    std::function<void(const QString&)> fehler;

    // Writes the whole export into the file's lines; false when a step failed, and then the lines are no export
    // (the error went to `fehler`). An error outside the steps (the identity and general lines) is raised.
    bool schreiben(Exportdatei& datei);

private:
    struct Lauf;

    Application& m_app;
    Database m_db;
    Exporteinstellungen m_e;
};

} // namespace fq
