#pragma once

// The program-wide variables every window and module shares. They exist once for the whole run and are read and
// written directly by name, as the program always has; nothing is notified when one changes, so a window that
// shows a value derived from one of them reads it again when it loads.
//
// Flags that the program tests against -1 hold -1 for true and 0 for false.

#include "platform/runtime/Variant.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace fq {

class frmaus0;

// The farm's settings in memory, filled by the main window's settings load and written back by its save.
// Currency fields hold centimetres (margins), kilograms per hectare (nitrogen) and prices per kilogram; switches
// hold 0 or -1. Fixed texts hold exactly their width: they start as that many characters of code 0, the load
// pads or cuts what it reads.
struct TBetriebsEinstellungen {
    // Print margins of portrait and landscape reports, cm.
    Currency Druckseitelinks;
    Currency Druckseiteoben;
    Currency Druckseiterechts;
    Currency Druckseiteunten;
    Currency DruckQuerformatLinks;
    Currency DruckQuerformatoben;
    Currency DruckQuerformatrechts;
    Currency DruckQuerformatunten;

    // Permitted nitrogen: farm manure ex store, creditable mineral, total reaching the field (kg/ha).
    Currency Stickstoffmenge;
    Currency Stickstoffmenge2;
    Currency Stickstoffmenge3;

    // May be used: mineral fertilisers, farm manure, crop residues, other fertilisers.
    std::int16_t Duengerart1 = 0;
    std::int16_t Duengerart2 = 0;
    std::int16_t Duengerart3 = 0;
    std::int16_t Duengerart4 = 0;
    // May be used: herbicides, insecticides, fungicides, growth regulators, seed dressings, wetting agents, other.
    std::int16_t Pflschmgruppe1 = 0;
    std::int16_t Pflschmgruppe2 = 0;
    std::int16_t Pflschmgruppe3 = 0;
    std::int16_t Pflschmgruppe4 = 0;
    std::int16_t Pflschmgruppe5 = 0;
    std::int16_t Pflschmgruppe6 = 0;
    std::int16_t Pflschmgruppe7 = 0;

    // The farm's three free coding texts, three characters each.
    QString Codierung1 = QString(3, QChar(0));
    QString Codierung2 = QString(3, QChar(0));
    QString Codierung3 = QString(3, QChar(0));

    // Price per kilogram of pure nutrient.
    Currency PreisN;
    Currency PreisP;
    Currency PreisK;
    Currency PreisC;
    Currency PreisM;
    Currency PreisS;
    Currency PreisB;
    Currency PreisCu;
    Currency PreisZN;
    Currency PreisMN;
    Currency PreisFE;

    // Check switches: water law, water law per calendar year, proper fertilising, fertiliser kinds,
    // plant-protection groups.
    std::int16_t Kontrolle1 = 0;
    std::int16_t Kontrolle2 = 0;
    std::int16_t Kontrolle3 = 0;
    std::int16_t Kontrolle9 = 0;
    std::int16_t Kontrolle10 = 0;

    // Measure-entry options.
    std::int16_t EinstellungTextEingabe = 0;
    std::int16_t EinstellungECEingabe = 0;
    std::int16_t Einstallunglager = 0;
    std::int16_t EinstellungHaEingabe = 0;   // 1: per hectare, 0: per plot
    std::int16_t EinstellungFaktor1 = 0;
    std::int16_t EinstellungFaktor2 = 0;
    std::int16_t EinstellungMinuten = 0;

    // Agri-environment measures the farm takes part in.
    std::int16_t OEPUL2007M1 = 0;
    std::int16_t OEPUL2007M2 = 0;
    std::int16_t OEPUL2007M3 = 0;
    std::int16_t OEPUL2007M4 = 0;
    std::int16_t OEPUL2007M5 = 0;
    std::int16_t OEPUL2007M6 = 0;
    std::int16_t OEPUL2007M7 = 0;
    std::int16_t OEPUL2007M8 = 0;
    std::int16_t OEPUL2015M1 = 0;

    // Days after the last backup from which the program end reminds the user; 0: never.
    std::int16_t KontrolleSicherung = 0;
    // The scrambled farm password store, 200 characters.
    QString Emailadresse = QString(200, QChar(0));
    // The folder of the user's own report projects.
    QString AuswertungPfad;
    // Date of the last backup as YYYYMMDD.
    QString SicherungsDatum = QString(8, QChar(0));
    // Key of the report-tree node to open next; not stored.
    QString Berichtsziel;
    // Read only, for the ranking list.
    QString Betriebname = QString(30, QChar(0));
    QString Telefon = QString(15, QChar(0));
};

// --- Folders, farm and language ---------------------------------------------------------------------------------
inline QString ProgrammPfad;              // the program folder
inline QString DatenPfad;                 // the data folder with the farm databases, without a trailing separator
inline QString BetriebDatei;              // file name of the current farm database, e.g. "Stammdaten allgemein.0800"
inline std::int16_t Sprache = 0;          // 1 German, 2 English, 3 French, 4 Italian, 5 Hungarian
inline std::int16_t BetriebVorhanden = 0; // 1 when a last farm was known at start or a farm has been created
inline std::int16_t DatenbankVersion = 0; // schema version the open farm database has reached during the upgrade

// --- Message-box titles: application title, a blank and the translated word -------------------------------------
inline QString HinweisTitel;      // notices and input errors
inline QString FehlerTitel;       // errors
inline QString FrageTitel;        // yes/no questions
inline QString LoeschFrageTitel;  // the question before a farm is deleted
inline QString InfoTitel;         // information
inline QString WarnTitel;         // warnings

// --- Switches from the settings and the platform -----------------------------------------------------------------
inline std::int16_t EnterAlsTab = 0;      // 1: Enter moves to the next field
inline std::int16_t Windows9x = 0;        // never 1 on this platform; kept because the Esc handlers test it
inline std::int16_t NeuAnlegen = 0;       // -1: the window opened from a "new" menu entry starts a new record
inline std::int16_t SicherungStarten = 0; // 1: the farm window starts the backup as soon as it is shown
// The exit status the program ends with: 0, or 1 once a fault ends the start (FehlerVermerken).
inline std::int16_t Endstatus = 0;
inline std::int32_t FarbeGesperrt = 0;    // background and text colour of locked fields (red in the low byte)
inline constexpr std::uint32_t FarbeGrau = 0xC0C0C0u;  // light grey of the record sheets' rules, marks and bars
inline double StandardFensterHoehe = 0.0; // default size for the next placement restore, twips; 0: current size
inline double StandardFensterBreite = 0.0;

// The guard of the master-data windows' Esc handling: 1 while an Esc press is being turned into the close
// command, so that a second Esc arriving meanwhile does nothing.
inline std::int16_t EscGedrueckt = 0;

// --- Stored entry choices mirrored in memory ---------------------------------------------------------------------
inline std::array<std::int16_t, 2> FeldstueckEinstellung{};  // field piece and part last chosen in the plan editor
inline std::int32_t HaEingabe = 0;                           // hectare-entry setting of the measure editor
inline std::array<std::int16_t, 2> HaEinstellung{};          // EinstellungHaEingabe, EinstellungFaktor1

// --- Default item (lnummer of the first built-in row) of each master table ---------------------------------------
inline std::int32_t StandardKultur = 0;
inline std::int32_t StandardSorte = 0;
inline std::int32_t StandardSaatstufe = 0;
inline std::int32_t StandardEntwicklungsstadium = 0;
inline std::int32_t StandardAusgleichszahlung = 0;
inline std::int32_t StandardMaschine = 0;
inline std::int32_t StandardArbeitskraft = 0;
inline std::int32_t StandardEinheit = 0;
inline std::int32_t StandardLagerstelle = 0;
inline std::int32_t StandardDuenger = 0;
inline std::int32_t StandardErnterueckstand = 0;
inline std::int32_t StandardErntegut = 0;
inline std::int32_t StandardNebenleistung = 0;
inline std::int32_t StandardFeldstueck = 0;
inline std::int32_t StandardArtikel = 0;
inline std::int32_t StandardPflanzenschutzmittel = 0;
inline std::int32_t StandardQualitaetskriterium = 0;

// --- Hand-over between the measure list, the measure editor and the stock book -----------------------------------
inline std::int16_t MassnahmeNeuStart = 0; // -1: the measure list was opened for a new measure
inline std::int16_t MassnahmeAufruf = 0;   // 1: the editor was opened from the measure list
inline std::int16_t MassnahmeModus = 0;    // 3 edit the current measure, 4 new measure
inline std::int16_t KontrolleFehler = 0;   // 1: a check or save of the measure or stock booking editor failed
// 1: the measure editor's last field check passed; 0 after a rejected entry or a press on Cancel, and then every
// further check of the editor and its dialogs does nothing until a field is entered again.
inline std::int16_t EingabeGueltig = 0;

// --- Preview windows of the page printer --------------------------------------------------------------------------
// One slot per record-sheet run (slot 0 stays empty: the sheets raise the index before they create a window).
inline std::vector<std::shared_ptr<frmaus0>> Vorschaufenster;
inline std::int16_t VorschauIndex = 0;     // the slot being drawn on
inline std::int16_t DruckRandLinks = 0;    // margins in mm that the page printer adds to every coordinate
inline std::int16_t DruckRandOben = 0;

// --- The farm's settings ------------------------------------------------------------------------------------------
inline TBetriebsEinstellungen BetriebsEinstellungen;

} // namespace fq
