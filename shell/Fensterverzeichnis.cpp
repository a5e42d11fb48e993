#include "shell/Fensterverzeichnis.h"

#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"

#include <map>

namespace fq {

namespace {

// Window names are compared in capitals, as the program compares them everywhere.
std::map<QString, Fensterlader>& verzeichnis()
{
    static std::map<QString, Fensterlader> fenster;
    return fenster;
}

} // namespace

void FensterAnmelden(const QString& name, Fensterlader lader)
{
    verzeichnis()[name.toUpper()] = std::move(lader);
}

bool FensterAngemeldet(const QString& name)
{
    return verzeichnis().count(name.toUpper()) != 0;
}

Form& FensterLaden(Application& app, const QString& name)
{
    auto it = verzeichnis().find(name.toUpper());
    if (it == verzeichnis().end())
        raise(err::ObjectVariableNotSet);
    return it->second(app);
}

void FensterverzeichnisLeeren()
{
    verzeichnis().clear();
}

} // namespace fq
