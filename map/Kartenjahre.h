#pragma once

// The year list the map's windows share: the years of the actual plan, oldest first, the latest chosen; and the
// choice of a year by its number, for the windows that open them on theirs.

#include "platform/forms/Controls.h"

namespace fq {

class Application;

// Fills `jahre` (item data: the year) and chooses the latest, which raises its Click; a failed read is told under
// `fenster`'s name.
// `leerMitHeuer`: a farm without a plan offers the current year.
void KartenjahreLaden(Application& app, const QString& fenster, ComboBox& jahre, bool leerMitHeuer = false);
// The chosen year, 0 for none.
int GewaehltesJahr(const ComboBox& jahre);
// Chooses `jahr` where the list holds it (raising Click); otherwise the choice stays.
void JahrWaehlen(ComboBox& jahre, int jahr);

} // namespace fq
