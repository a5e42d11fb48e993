#pragma once

// The farm's law situation as the law by date (Rechtsstand.h) asks for it, read from the open farm: its country,
// its area under the Nitrate Action Programme Regulation (`Allgemein.NAPVGebiet`: "Anlage5", "gruen" or "weiss"
// as the law tables name them; empty, all areas), its district (`Allgemein.Bezirk`), the deviations the
// authority granted it (table Rechtsabweichungen) and the programme measures whose flags are set (those of
// `Programm.Betriebsschalter` in resources/law/Programme.tsv, `Allgemein.ÖPULGewässerschutz` among them). Every check, record and sheet that judges a farm by the law
// passes what this gives to RegelnAm; the farm window edits the area and the deviations.

#include "data/Rechtsstand.h"

#include <QString>
#include <QStringList>

namespace fq {

// The open farm's situation; a farm without a settings row lies in Austria, in no named area or district.
Betriebslage BetriebslageLesen();

// The areas a farm may lie in, as the law tables name them, in the order the farm window offers them.
const QStringList& NapvGebiete();

// A deviation's day as the table keeps it ("yyyyMMdd", "" open) and back; an invalid text gives an invalid day.
QString AbweichungstagText(const QDate& tag);
QDate AbweichungstagLesen(const QString& text);

} // namespace fq
