#pragma once

// The one table that maps SQLite's failures onto the classic error numbers.

#include "platform/runtime/ErrorTable.h"

#include <QString>

struct sqlite3;

namespace fq {

enum class DbOperation { Open, Query, Insert, Update, Delete, Schema, Compact };

// The classic number of an SQLite result code met during `op`.
int classicNumber(int sqliteExtendedCode, DbOperation op, const QString& sqliteMessage);

// Raises the classic error for the connection's last failure.
[[noreturn]] void raiseSqlite(sqlite3* db, int code, DbOperation op, const QString& detail = QString());
// Raises `number` with its standard description and a readable detail.
[[noreturn]] void raiseDb(int number, const QString& detail = QString());

} // namespace fq
