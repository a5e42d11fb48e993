#pragma once

// The values an older farm is offered once for fields of its master data that a later version added or whose values
// a later version tells apart: a farm made before keeps those fields empty through the upgrade (or holds the value
// the earlier version gave), and many of its rows bear the name of a reference row of the master-data set, whose
// value is shipped. The offers stand one after the other at a farm's opening, in the order of `Angebote`: the EPPO
// codes of the crops, the fertilisation classes of the crops and fertilisers (data/Duengeklassen.h), the crops'
// rows of the law's table of maxima (`Kulturen.Obergrenzenzeile`, schema version 25, data/Rechtsstand.h), their
// kinds of pre-crop effect that no row of maxima tells (`Kulturen.Vorfruchtzeile`, schema version 27), their rows of
// the nitrogen contents of plant products (`Kulturen.Abfuhrzeile`, DüV 2017 Anlage 7, data/Pflanzenabfuhr.h) and of
// the need values of DüV Anlage 4 (`Kulturen.Bedarfszeile`, data/Duengebedarf.h), the classes of the crops the check
// of the crop years to 2022 knew by their names before it went by their classes, the class Wintergerste for a winter
// barley an earlier version classed Gerste, and on a German farm the animal types' rows of DüV Anlage 1
// (`Tierarten.Ausscheidungszeile`, data/Duevausscheidung.h) and the fertilisers' rows of DüV Anlage 3
// (`Dünger.Anlage3`, Ausgangsstoffe()). The farm remembers each offer answered in a field of its own of the table
// System (AngebotMerkfeld), -1 whether the user took the values or not; a farm made from the set holds -1 in each
// from the start.

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace fq {

class Application;

// The offers in the order a farm's opening shows them; each one's facts stand in one row of the table of offers
// (data/Wertvorschlag.cpp).
enum class Angebot { EppoCodes, Duengeklassen, Obergrenzenzeilen, Vorfruchtzeilen, Abfuhrzeilen, Bedarfszeilen,
                     Namensklassen, Wintergerste, Ausscheidungszeilen, Ausgangsstoffe };
inline constexpr auto Angebote = [] {
    std::array<Angebot, std::size_t(Angebot::Ausgangsstoffe) + 1> alle{};
    for (std::size_t i = 0; i < alle.size(); ++i)
        alle[i] = Angebot(i);
    return alle;
}();

// The field of the table System that remembers the offer answered, and the element under which the offer's window
// finds its texts (form Wertvorschlaege).
QString AngebotMerkfeld(Angebot angebot);
QString AngebotTextelement(Angebot angebot);

struct Wertvorschlag {
    QString tabelle;         // the master-data table of the row
    std::int32_t zeile = 0;  // the row's Lnummer
    QString feld;            // the field that takes the value
    QString wert;            // the value proposed
    QString bisher;          // the value the row holds when offered, empty for a field not filled yet
    QString eintrag;         // the row's name and the value as the offer's list shows them
};

// The EPPO offer: the crops of the farm without a code whose name (trimmed, in any language of the program) is that
// of a shipped reference crop with a code, by number. The class offer: the crops without a class named as a
// reference crop, with its class, then every fertiliser without a class, with the class of the reference
// fertiliser of its name or else the one its kind gives. The row offers: the crops without a row of the table of
// maxima, a kind of pre-crop effect, a row of Anlage 7 or of the need values of Anlage 4, named as a reference crop,
// with its row. The name-class offer: the crops without a class whose name holds one of the parts by which the ban rules to 2022 knew them (Wintergerste, Gerste, Winterraps, Durum, in any case),
// with the class that stands for it. The Anlage 1 offer: the animal types without a row named as a reference
// animal type, with its row; an Austrian farm, whose animal types no German row serves, is offered none and keeps
// the offer for a day it lies in Germany.
// The Anlage 3 offer: the fertilisers without a row of DüV Anlage 3 named as a reference fertiliser with one, with
// it; none to a farm outside Germany. None when the farm answered the offer before.
std::vector<Wertvorschlag> VorschlaegeLesen(Angebot angebot, const QString& pfad);

// Gives each row of `angenommen` its value and marks the offer answered, in one transaction; a field changed
// meanwhile (from the value it held when offered) keeps its value.
void VorschlaegeBeantworten(Angebot angebot, const QString& pfad, const std::vector<Wertvorschlag>& angenommen);

// At a farm's opening: first asks for the farm's country through the window the program installs (RechtslandFenster)
// when the farm never chose one and its Bundesland names none (RechtslandOffen in data/Betriebslage.h), since the
// German offers follow the country; then shows the current farm's offers in the order of Angebote, through the window
// the program installs (VorschlagFenster), each once, when it has entries. A farm that cannot be read for one is
// passed over: its opening told what it could not read.
void VorschlaegeAnbieten(Application& app);

// The window that asks for the country of the open farm, given the Bundesland that names none.
using Rechtslandfenster = void (*)(Application& app, const QString& bundesland);
Rechtslandfenster& RechtslandFenster();

// The window that lets the user take the values of `vorschlaege` or decline them; it answers the offer itself.
using Vorschlagsfenster = void (*)(Application& app, Angebot angebot, const std::vector<Wertvorschlag>& vorschlaege);
Vorschlagsfenster& VorschlagFenster();

} // namespace fq
