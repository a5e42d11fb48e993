// The BALIS code list of the reference import: the downloaded file as the main window's import reads it. A file
// is read whole or refused with the classic error naming its line; every entry it gives is as the list says.

#include "fuzz/FuzzSupport.h"
#include "platform/runtime/RuntimeError.h"
#include "shell/Referenzimporte.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fq::fuzz::coreApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace fq;
    try {
        const QStringList zeilen = TextdateiZeilen(fuzz::writeScratchFile(QStringLiteral("BALIS.TXT"), data, size));
        for (const BalisEintrag& eintrag : BalisListeLesen(zeilen)) {
            if (eintrag.kategorie.size() != 3 || eintrag.nummer < 0)
                fuzz::fail(QStringLiteral("an entry of category '%1', code %2").arg(eintrag.kategorie).arg(eintrag.nummer));
        }
    } catch (const RuntimeError& e) {
        if (e.description().isEmpty())
            fuzz::fail(QStringLiteral("a refused list without a reason"));
    }
    return 0;
}
