/*
 * Keeps a process-wide map from capitalised window names to loader functions, and a settable
 * callback for the report tree.
 */
#include "shell/Fensterverzeichnis.h"

#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"

namespace fq {

// Window names are compared in capitals, as the program compares them everywhere.
std::map<QString, Fensterlader>& AngemeldeteFenster()
{
    static std::map<QString, Fensterlader> fenster;
    return fenster;
}

void FensterAnmelden(const QString& name, Fensterlader lader)
{
    // Announcing the same name twice, in whatever case, replaces the earlier loader.
    AngemeldeteFenster()[name.toUpper()] = std::move(lader);
}

bool FensterAngemeldet(const QString& name)
{
    return AngemeldeteFenster().count(name.toUpper()) != 0;
}

Form& FensterLaden(Application& app, const QString& name)
{
    auto it = AngemeldeteFenster().find(name.toUpper());
    if (it == AngemeldeteFenster().end())
        raise(err::ObjectVariableNotSet);
    return it->second(app);
}

Berichtsknotenwahl& OffenerBerichtsbaum()
{
    // Starts empty, so callers test it first: calling an empty std::function throws.
    static Berichtsknotenwahl wahl;
    return wahl;
}

} // namespace fq
