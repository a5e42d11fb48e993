// The ÖKL machine-cost catalogue of the reference import: the downloaded file as the main window's import reads
// it. A file is read whole or refused with the classic error naming its line; what it gives keeps the rules the
// tables it fills hold (groups 1 to 15, descriptions of 100 characters, nine value columns).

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
        const QStringList zeilen = TextdateiZeilen(fuzz::writeScratchFile(QStringLiteral("OEKL.TXT"), data, size));
        const OeklDaten daten = OeklDatenLesen(zeilen);
        for (const OeklGruppe& g : daten.gruppen)
            if (g.nummer < 1 || g.nummer > 15)
                fuzz::fail(QStringLiteral("group %1").arg(g.nummer));
        for (const OeklWert& w : daten.werte)
            if (w.bezeichnung.size() != 100 || w.spalten.size() != 9)
                fuzz::fail(QStringLiteral("a value row of %1 characters and %2 columns")
                               .arg(w.bezeichnung.size()).arg(w.spalten.size()));
    } catch (const RuntimeError& e) {
        if (e.description().isEmpty())
            fuzz::fail(QStringLiteral("a refused catalogue without a reason"));
    }
    return 0;
}
