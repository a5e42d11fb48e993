#pragma once

// What the master-data benchmarks share: a farm file written from the schema with its built-in rows, in a folder
// of its own that also holds the texts the windows fetch, with the program's folders pointing at it.

#include "platform/db/Recordset.h"
#include "resources/schema/TemplateBuilder.h"
#include "ui/Globals.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <utility>
#include <vector>

namespace fq::bench {

using Werte = std::vector<std::pair<QString, Variant>>;

// Appends a row and gives its Lnummer.
inline std::int32_t anfuegen(Recordset& rs, const Werte& werte)
{
    rs.AddNew();
    rs.Fields(QStringLiteral("Status")).setValue(0);
    for (const auto& [feld, wert] : werte)
        rs.Fields(feld).setValue(wert);
    rs.Update();
    rs.setBookmark(rs.LastModified());
    return rs.Fields(QStringLiteral("Lnummer")).Value().toLong();
}

struct Benchordner {
    QTemporaryDir ordner;
    QTemporaryDir einstellungen;

    Benchordner()
    {
        qputenv("FQ_CONFIG_DIR", einstellungen.path().toUtf8());
        ProgrammPfad = DatenPfad = ordner.path();
        BetriebDatei = QStringLiteral("Bench.0801");
        // The texts the window fetches, from the build folder the benchmark runs in.
        QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/resources/texte.mdb"),
                    ordner.filePath(QStringLiteral("texte.mdb")));
        const auto katalog = schema::SchemaCatalogue::load(schema::SchemaCatalogue::builtInFolder());
        const auto zeilen = schema::BuiltinRows::load(
            schema::SchemaCatalogue::builtInFolder() + QStringLiteral("/builtin-rows.tsv"), katalog);
        schema::writeDatabase(katalog, &zeilen, 17, datei());
    }

    QString datei() const { return ordner.filePath(BetriebDatei); }
};

} // namespace fq::bench
