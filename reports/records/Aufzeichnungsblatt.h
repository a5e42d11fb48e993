#pragma once

// The frame of the fixed-layout record sheets (nitrogen and phosphorus records, the green-cover sheet): one run
// draws one sheet in millimetres on a new preview window and shows it.
//
//   - the window number: one more than the largest number among the preview windows still open (1 without any);
//   - margins from the farm's settings row, read as millimetres: left + 10, top + 20 (portrait or landscape pair),
//     whole millimetres; the right margin 33 mm less the left one, never below 0; the bottom margin 15 mm;
//   - page set-up: header "<farm>|<title>|Seite %d" in Arial 12 bold (an empty farm name leaves it unset);
//   - the first-page block (farm number, crop year), the running y position and the boxes of the sections;
//   - a section's page test against its limit (y above it starts a new page) and, inside a box, the row-level
//     break: a row that would pass the bottom margin closes the box's rules and goes on on a new page under the
//     box's repeated heads;
//   - the end: the document ended and the window shown, not modal. A run that ends by an error leaves no window:
//     the hidden one is dropped and its number is free again.
//
// Values are printed with their masks, right-aligned at x; a Null value prints nothing.

#include "platform/runtime/Variant.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace fq {

class Application;
class frmaus0;

inline constexpr std::uint32_t Fenstertextfarbe = 0x80000008u;
inline constexpr std::uint32_t FarbeRot = 0x0000FFu;
inline constexpr std::uint32_t FarbeDunkelrot = 0x000080u;

struct Blattformat {
    bool querformat = false;
    // The header's centre part, with its leading blanks ("              Cross Compliance Stickstoffdüngung").
    QString titel;
};

class Aufzeichnungsblatt {
public:
    // The start of a run: window, margins, page set-up and header, document started, window numbered.
    Aufzeichnungsblatt(Application& app, const Blattformat& format);
    ~Aufzeichnungsblatt();
    Aufzeichnungsblatt(const Aufzeichnungsblatt&) = delete;
    Aufzeichnungsblatt& operator=(const Aufzeichnungsblatt&) = delete;

    // One more than the largest number among the open preview windows (their Tag "0<n>"); 1 without any.
    static std::int16_t NaechsteVorschaunummer();

    // "Betriebsnummer:" and "Erntejahr:" between two rules; y is 20 afterwards. Names the document after the year.
    void Kopfblock(const QString& erntejahr);
    // The document's name, which a PDF saved from the preview proposes as its file name: the sheet's title and
    // its year ("Stickstoffdüngung im ÖPUL 2007 2026"), so that two years' sheets do not overwrite each other.
    void Jahrnennen(const QString& erntejahr);

    // The running position in mm below the top margin.
    double y = 0;

    double breite() const { return m_querformat ? 266.0 : 175.0; }
    // The lowest y a row may reach on a page: the bottom margin's edge.
    double seitenboden() const;
    std::int16_t nummer() const { return m_nummer; }

    // A section's page test: y above the limit starts a new page (y 0).
    void Seitentest(double grenze);
    void NeueSeite();

    // Texts and lines at y + dy; x in mm from the left margin.
    void Text(double x, double dy, const QString& text, double groesse, std::int16_t stil,
              std::uint32_t farbe = Fenstertextfarbe);
    // A value with its mask, right-aligned so that it ends at x; Null prints nothing.
    void Zahl(double x, double dy, const Variant& wert, const QString& maske, std::int16_t stil,
              std::uint32_t farbe = Fenstertextfarbe, double groesse = 10);
    // The horizontal rule across the sheet at y.
    void Regel();
    void Senkrechte(double x, double von, double bis);
    void Linie(double x1, double y1, double x2, double y2);
    // A note in small type from y on, under the last box: one line, continued on the next at a ", " where it is
    // longer than the sheet is wide; on a new page when it does not fit on this one. An empty note draws nothing.
    void Hinweis(const QString& text);

    // The end of the run: the document ended, the window shown.
    void Ende();

private:
    Application& m_app;
    frmaus0* m_fenster = nullptr;
    std::int16_t m_nummer = 0;
    bool m_querformat = false;
    QString m_titel;
    bool m_gezeigt = false;
    Variant m_betriebsnummer;
};

// A ruled box of a section. Opening it moves y down by `abstand`, draws its top rule and its heads; closing draws
// its vertical rules. Between its rows the section asks for room: a row that would pass the page's bottom edge
// closes the rules drawn so far, and the box goes on on a new page under the same heads.
class Kasten {
public:
    // A vertical rule from the box top + `von` down to the closing y − `bisUnten`.
    struct Senkrechte {
        double x;
        double von = 0;
        double bisUnten = 0;
    };

    // `kopf` draws the heads from the top rule on and leaves y on the rule under them.
    Kasten(Aufzeichnungsblatt& blatt, std::vector<Senkrechte> senkrechte, std::function<void()> kopf,
           double abstand = 5);

    // Room for `hoehe` mm below y on this page, or the box goes on on the next one.
    void Raum(double hoehe);
    // A row of 8 mm: room for it, y + 2 for its texts, y + 6 and the rule under it.
    void Zeile(const std::function<void()>& texte);
    // The vertical rules down to y.
    void Schliessen();

    double oben() const { return m_oben; }

private:
    void oeffnen();

    Aufzeichnungsblatt& m_blatt;
    std::vector<Senkrechte> m_senkrechte;
    std::function<void()> m_kopf;
    double m_abstand;
    double m_oben = 0;
};

} // namespace fq
