#pragma once

// The field-sheet windows: the filter window in the setting of each sheet, with the sheet's operations behind it.
// "Auswertung Schlagblatt" has the ten section switches (the measures' own lines, the details, and the eight detail
// blocks) and prints plot by plot through the projects "Schlagblatt*.lst"; the ÖPUL 2007 sheets UBAG (with its box
// for the plant-protection lines) and IP print through "UBAG_*.lst" and "IP_*.lst". Each window hands its sheet the
// chosen cropping records, parts, period and switches.

#include "reports/fieldsheet/Planungsblatt.h"
#include "reports/fieldsheet/Programmschlagblatt.h"
#include "reports/fieldsheet/Schlagblatt.h"
#include "reports/filtershell/Berichtsfilter.h"

namespace fq {

// The filter window of a field sheet: what it hands the sheet's walk.
class Schlagblattfenster : public Berichtsfilter {
public:
    using Berichtsfilter::Berichtsfilter;

protected:
    // Runs `lauf` on the window's choice, unless the lists offer nothing (the user is told). The report buttons
    // stay disabled while it runs: the walk gives the message loop a turn per record.
    void Blattlaufen(const std::function<void(const Schlagblattauswahl&)>& lauf);
};

class AusSchlagblatt : public Schlagblattfenster {
public:
    explicit AusSchlagblatt(Application& app);

    Schlagblatt Bericht;

    void DatenAufbereiten(const QString& modus) override;
};

// "Auswertung ÖPUL 2007 - UBAG Schlagblatt" and "- IP Schlagblatt".
class AusUBAG : public Schlagblattfenster {
public:
    explicit AusUBAG(Application& app);
    Programmschlagblatt Bericht;
    void DatenAufbereiten(const QString& modus) override;
};

class AusIP : public Schlagblattfenster {
public:
    explicit AusIP(Application& app);
    Programmschlagblatt Bericht;
    void DatenAufbereiten(const QString& modus) override;
};

// The sheets of recording and balance: each window its own sheet, its one box (the plant-protection lines) ticked
// and hidden.
class Bilanzblattfenster : public Schlagblattfenster {
public:
    Bilanzblattfenster(Application& app, const Filterart& filter, const Programmart& art);
    Programmschlagblatt Bericht;
    void DatenAufbereiten(const QString& modus) override;
};

// "Auswertung ÖPUL 2007 - GW 2010 - Aufzeichnung und Bilanzierung", printing through "GW2010_*.lst".
class AusGW2010B : public Bilanzblattfenster {
public:
    explicit AusGW2010B(Application& app);
};

// "Auswertung - CC Schlagblatt", printing through "CCSchlagblatt_*.lst".
class AusCCSchlagblatt : public Bilanzblattfenster {
public:
    explicit AusCCSchlagblatt(Application& app);
};

// "Auswertung ÖPUL 2007 - Schlagbezogene N-Planung", printing through "GW2010N_*.lst"; its one box is ticked and
// hidden, and the sheet has no plant-protection lines it could decide.
class AusGW2010S : public Schlagblattfenster {
public:
    explicit AusGW2010S(Application& app);
    Planungsblatt Bericht;
    void DatenAufbereiten(const QString& modus) override;
};

// Announces the windows to the report tree, whose nodes "Schlagblaetter", "UBAG", "IP", "GW2010Bilanz",
// "GW2010Schlag" and "Schlagblatt" (group "CC") and the main window's entries open them.
void SchlagblattEinrichten();

} // namespace fq
