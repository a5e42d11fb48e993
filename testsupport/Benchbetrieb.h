#pragma once

// The ground of the benchmarks of the program's windows: a farm database made from the built-in schema in a
// temporary program and data folder that also holds the texts the windows fetch, with its own settings folder, rows
// appended one by one, and rows kept as they stand to be put back after a run.

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "resources/schema/TemplateBuilder.h"
#include "testsupport/TempFolders.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <utility>
#include <vector>

namespace fq::bench {

using Werte = std::vector<std::pair<QString, Variant>>;

// Appends a row with Status 0 and the values; its Lnummer.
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

// Rows of a query as they stand, to be written back after a run changed them (every field but the key).
struct Zeilenstand {
    QString sql;
    QList<Variant> parameter;
    std::vector<std::vector<Variant>> zeilen;

    Zeilenstand(Database& db, QString abfrage, QList<Variant> werte = {})
        : sql(std::move(abfrage)), parameter(std::move(werte))
    {
        auto rs = db.openRecordset(sql, parameter);
        for (int i = 0; i < rs->RecordCount(); ++i) {
            rs->setAbsolutePosition(i);
            std::vector<Variant> zeile;
            for (int f = 0; f < rs->FieldCount(); ++f)
                zeile.push_back(rs->Fields(f).Value());
            zeilen.push_back(std::move(zeile));
        }
    }

    // The rows read again hold exactly what this one kept.
    bool unveraendert(Database& db) const
    {
        const Zeilenstand jetzt(db, sql, parameter);
        if (jetzt.zeilen.size() != zeilen.size())
            return false;
        for (size_t i = 0; i < zeilen.size(); ++i)
            for (size_t f = 0; f < zeilen[i].size(); ++f)
                if (!zeilen[i][f].sameAs(jetzt.zeilen[i][f]))
                    return false;
        return true;
    }

    void zurueckschreiben(Database& db) const
    {
        auto rs = db.openRecordset(sql, parameter);
        for (int i = 0; i < rs->RecordCount() && i < int(zeilen.size()); ++i) {
            rs->setAbsolutePosition(i);
            rs->Edit();
            for (int f = 0; f < rs->FieldCount(); ++f)
                if (rs->Fields(f).Name().compare(QStringLiteral("Lnummer"), Qt::CaseInsensitive) != 0)
                    rs->Fields(f).setValue(zeilen[size_t(i)][size_t(f)]);
            rs->Update();
        }
    }
};

// The program folder's text database, from the build folder, so that a window or a message the benchmark runs
// finds its texts.
inline void TexteAblegen(const QString& programmordner)
{
    QFile::copy(test::buildDir() + QStringLiteral("/resources/texte.mdb"), programmordner + QStringLiteral("/texte.mdb"));
}

struct Benchordner {
    QTemporaryDir ordner;
    QTemporaryDir einstellungen;
    Database db;

    // Called from the farm's constructor, after its test driver is up.
    void anlegen()
    {
        qputenv("FQ_CONFIG_DIR", einstellungen.path().toUtf8());
        ProgrammPfad = DatenPfad = ordner.path();
        BetriebDatei = QStringLiteral("Bench.0801");
        TexteAblegen(ordner.path());
        // The program reads its texts at its start, before any window or sheet: not in a benchmark's first run.
        TextHolen(QStringLiteral("Allgemein"), QStringLiteral("pf1"));
        const auto katalog = schema::SchemaCatalogue::load(schema::SchemaCatalogue::builtInFolder());
        const auto zeilen = schema::BuiltinRows::load(
            schema::SchemaCatalogue::builtInFolder() + QStringLiteral("/builtin-rows.tsv"), katalog);
        schema::writeDatabase(katalog, &zeilen, schema::CurrentVersion, datei());
    }

    QString datei() const { return ordner.filePath(BetriebDatei); }
};

} // namespace fq::bench
