/*
 * Holds the program-wide sources and connections as function-local statics, each built on the
 * first call and handed out by reference, so that all callers share one set.
 */
#include "data/Datenquellen.h"

namespace fq {

Hauptfensterquellen& Hauptdaten()
{
    static Hauptfensterquellen quellen;
    return quellen;
}

Betriebsfensterquellen& Betriebsfensterdaten()
{
    static Betriebsfensterquellen quellen;
    return quellen;
}

std::array<Database, 3>& LLVerbindungen()
{
    static std::array<Database, 3> verbindungen;
    return verbindungen;
}

void LLVerbindungenSchliessen()
{
    for (Database& verbindung : LLVerbindungen())
        verbindung.close();
}

} // namespace fq
