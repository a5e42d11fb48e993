#pragma once

// The engine runs no trigger on the program's connections (dbdetail::openDefended). A test that makes one of the
// program's writes fail, as a full disk or a broken file would, lays a trigger of its own into the file through a
// connection of its own and lets the program's connection to the file run triggers: for as long as the test
// keeps the handle returned here, every opening of the file by the program gets that connection.

#include "platform/db/Connection.h"
#include "platform/db/Database.h"

#include <QString>
#include <sqlite3.h>

namespace fq::test {

[[nodiscard]] inline Database TriggerAusfuehren(const QString& datei)
{
    Database db = Database::open(datei);
    sqlite3_db_config(db.connection()->db(), SQLITE_DBCONFIG_ENABLE_TRIGGER, 1, nullptr);
    return db;
}

} // namespace fq::test
