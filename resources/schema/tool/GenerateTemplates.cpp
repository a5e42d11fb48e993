// Build step: generates the template farm databases from the catalogue compiled
// into fq_schema, into the resource folder the program folder is filled from.
//
//   fq_schema_generate <output folder>

#include "resources/schema/RowNames.h"
#include "resources/schema/SampleGeometry.h"
#include "resources/schema/TemplateBuilder.h"

#include "platform/runtime/RuntimeError.h"

#include <QDir>
#include <QString>
#include <cstdio>

int main(int argc, char** argv)
{
    using namespace fq::schema;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    try {
        if (!QDir().mkpath(out.path()))
            throw SchemaFileError(QStringLiteral("%1: the folder cannot be created").arg(out.path()));
        const QString folder = SchemaCatalogue::builtInFolder();
        const SchemaCatalogue catalogue = SchemaCatalogue::load(folder);
        BuiltinRows rows = BuiltinRows::load(folder + QStringLiteral("/builtin-rows.tsv"), catalogue);
        // A new farm starts as a copy of the master-data set at the current version: the
        // built-in rows and the reference data a farm in Austria's arable regions starts with.
        rows.append(BuiltinRows::load(folder + QStringLiteral("/reference-rows.tsv"), catalogue));
        // Every name of those rows has its names in the program's languages, which a farm made from the set takes.
        const QStringList faults = RowNames::load(RowNames::builtInPath()).check(rows, catalogue);
        for (const QString& fault : faults)
            std::fprintf(stderr, "fq_schema_generate: %s\n", qPrintable(fault));
        if (!faults.isEmpty())
            return 1;
        writeDatabase(catalogue, &rows, CurrentVersion, out.filePath(QStringLiteral("Stammdaten allgemein.0800")));
        // The sample farm a first start opens: a copy of the master-data set and a scenario of its own.
        rows.append(BuiltinRows::load(folder + QStringLiteral("/demobetrieb-rows.tsv"), catalogue));
        rows.append(BuiltinRows::load(folder + QStringLiteral("/demobetrieb-measures.tsv"), catalogue));
        writeDatabase(catalogue, &rows, CurrentVersion, out.filePath(QStringLiteral("Demobetrieb.0801")));
        writeSampleGeometry(out.filePath(QStringLiteral("Demobetrieb.0801")));
        // The takeover fills the empty farm of the earliest layout table by table and
        // numbers every key from 1, so it holds no row at all.
        writeDatabase(catalogue, nullptr, 0, out.filePath(QStringLiteral("Leerdatenbank.0800")));
    } catch (const fq::RuntimeError& e) {
        std::fprintf(stderr, "fq_schema_generate: database error %d: %s\n", e.number(), qPrintable(e.description()));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fq_schema_generate: %s\n", e.what());
        return 1;
    }
    return 0;
}
