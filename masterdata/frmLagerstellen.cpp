/*
 * Fills one settings record for the stores window and hands it to the master-data frame. The class
 * adds no control, handler or layout of its own, so a change to this window is a change to these
 * settings.
 */
#include "masterdata/frmLagerstellen.h"

namespace fq {

namespace {

StammdatenEinstellungen fensterEinstellungen()
{
    StammdatenEinstellungen e;
    e.formular = QStringLiteral("frmLagerstellen");
    e.wort = QStringLiteral("Lagerstellen");
    e.tabelle = QStringLiteral("Lagerstellen");
    e.meldetabelle = QStringLiteral("Lagerstelle");
    e.entwurfstitel = QStringLiteral("Lagerstellen");
    e.aktivitaet = {QStringLiteral("aktive Lagerstellen"), QStringLiteral("inaktive Lagerstellen"),
                    QStringLiteral("alle Lagerstellen")};
    e.spalten = Standardspalten();
    e.namen.laden = QStringLiteral("ladenLagerstellen");
    e.seiten = {QStringLiteral("Allgemeine Daten"), QStringLiteral("Anmerkungen")};
    // Each entry pairs a table with its column that refers to a store. That column is Lager in
    // Lagerbuchungen but Lagerstelle in the other tables, so a new entry must bring the column's
    // own name.
    e.verweise = {
        {QStringLiteral("Lagerbuchungen"), QStringLiteral("Lager")},
        {QStringLiteral("Maßnahmendünger"), QStringLiteral("Lagerstelle")},
        {QStringLiteral("Maßnahmenpflschm"), QStringLiteral("Lagerstelle")},
        {QStringLiteral("Maßnahmensaatgut"), QStringLiteral("Lagerstelle")},
        {QStringLiteral("Maßnahmenerntegüter"), QStringLiteral("Lagerstelle")},
        {QStringLiteral("Maßnahmenernterückstände"), QStringLiteral("Lagerstelle")},
    };
    return e;
}

} // namespace

// The frame's default layout: number, name and active flag on the first page, the note on the second.
frmLagerstellen::frmLagerstellen(Application& app) : Stammdatenfenster(app, fensterEinstellungen()) {}

} // namespace fq
