#pragma once

// Writes a farm database of a given schema version from the catalogue: the
// template databases of the program folder and the test farms of every version.

#include "resources/schema/BuiltinRows.h"
#include "resources/schema/SchemaCatalogue.h"

#include <QString>

namespace fq::schema {

// Creates `path` with the tables, fields, indexes and relations that a database
// of `version` has, and the built-in rows when `rows` is given. An existing file
// is replaced only once the new one is complete; after a failure it is unchanged
// and no partial file is left.
void writeDatabase(const SchemaCatalogue& catalogue, const BuiltinRows* rows, int version, const QString& path);

} // namespace fq::schema
