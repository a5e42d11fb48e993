#include "ui/Plattformtexte.h"

#include "platform/runtime/PlatformText.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

namespace fq {

void PlattformtexteEinrichten()
{
    setPlatformTextSource([](const QString& formular, const QString& element, const QString& teil,
                             const QString& eigenschaft) {
        // German is the platform's own text: no need to open the text database for it.
        // text keys: those of platformText, read at its calls
        return Sprache > 1 ? TextHolen(formular, element, teil, eigenschaft) : QString();
    });
}

} // namespace fq
