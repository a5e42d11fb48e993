#pragma once

// The pages of a database file that hold its schema, read from the file itself without the engine. The engine
// reads a file's whole schema before its first statement, at a cost that grows with the square of its objects
// (a file of 100,000 tables takes it a quarter of a minute, at every connection): the objects are counted here in
// a few milliseconds first, so that a file far beyond any farm is refused before the engine reads it. And since
// the pages are the schema's every byte, a file whose pages are the same as at an earlier reading has the same
// schema: a check of it need not be made again.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace fq {

struct SchemaPages {
    // Tables, indexes, views and triggers, the engine's own tables left out, as Database::surveySchema counts.
    qsizetype objects = 0;
    // The file's header, every page of the schema table and of the tables asked for (with their overflow pages),
    // in the order of the walk.
    QByteArray pages;
};

// The schema pages of the database file at `path`, with the pages of the tables named in `tables` (found by
// their names, case-insensitive for ASCII letters). Nothing when the file is not laid out as the engine lays out its
// files in UTF-8 (not a database, damaged, another text encoding, missing or unreadable): the engine then judges
// it. Never raises.
std::optional<SchemaPages> readSchemaPages(const QString& path, const QStringList& tables = {});

// The pages without what every write moves though it leaves the schema and the tables asked for as they were: the
// file's size and the header's counters (bytes 24 to 39 and 92 to 99 of the engine's file format: the change
// counter, the count of pages, the free list's first page and length, the counter and the engine's version of the
// last write). Two readings that give the same are of the same schema and the same rows of those tables.
QByteArray pagesApartFromWrites(const SchemaPages& pages);

} // namespace fq
