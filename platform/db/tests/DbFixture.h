#pragma once

// A small farm database for the tests: a few master tables with the classic
// field types, cropping records and measures, and the plan tables with their
// relations.

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/RuntimeError.h"
#include "testsupport/TempFolders.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace fq::test {

class DbFixture : public ::testing::Test {
protected:
    void SetUp() override;

    // Appends one row through a recordset over `table`.
    void addRow(const QString& table, const QList<QPair<QString, Variant>>& values);

    QString path;
    Database db;
    TempFolders folders;
};

// The classic number `fn` raised; 0 when it raised nothing.
int errorOf(const std::function<void()>& fn);

} // namespace fq::test
