/*
 * Checks the table that gives an error number its German text, and the exception that carries
 * both. The table tests compare selected wordings and then make sure that the listed constants
 * have texts of their own. The last test covers RuntimeError built directly and thrown through
 * raise.
 */
#include "RuntimeTestSupport.h"

#include "platform/runtime/ErrorTable.h"

#include <set>

namespace fq {
namespace {

TEST(RuntimeErrorTableTest, StandardDescriptions)
{
    // The number 4711 stands for one without an entry and gets the general text instead of an
    // empty one.
    const std::pair<int, const char*> cases[] = {
        {err::InvalidUseOfNull, "Unzulässige Verwendung von Null"},
        {err::Overflow, "Überlauf"},
        {err::TypeMismatch, "Typen unverträglich"},
        {err::DivisionByZero, "Division durch Null"},
        {err::InvalidProcedureCall, "Unzulässiger Prozeduraufruf oder ungültiges Argument"},
        {err::FileNotFound, "Datei nicht gefunden"},
        {err::DbNoCurrentRecord, "Kein aktueller Datensatz."},
        {err::DbNotADatabase, "Die Datei ist beschädigt oder keine Datenbank."},
        {4711, "Anwendungs- oder objektdefinierter Fehler"},
    };
    for (const auto& [number, text] : cases)
        EXPECT_EQ(errorDescription(number), QString::fromUtf8(text)) << number;
    // Only one word is required, so the rest of this message can be reworded without touching the
    // test.
    EXPECT_TRUE(errorDescription(err::DbDuplicateKey).contains(QStringLiteral("Primärschlüssel")));
}

TEST(RuntimeErrorTableTest, EveryNamedNumberHasItsOwnText)
{
    // This list is kept by hand: a new constant in err is checked only once it is added here.
    // Listing a number twice makes the count at the end fail.
    const int numbers[] = {
        err::ReturnWithoutGoSub, err::InvalidProcedureCall, err::Overflow, err::OutOfMemory,
        err::SubscriptOutOfRange, err::DivisionByZero, err::TypeMismatch, err::FileNotFound,
        err::BadFileNameOrNumber, err::FileAlreadyOpen, err::DeviceIoError, err::FileAlreadyExists,
        err::DiskFull, err::PermissionDenied, err::PathFileAccessError, err::PathNotFound,
        err::ObjectVariableNotSet, err::InvalidPatternString, err::InvalidUseOfNull, err::InvalidPropertyValue,
        err::PropertyIsReadOnly, err::CommonDialogCancel, err::DbNoCurrentRecord, err::DbDuplicateKey,
        err::DbDiskFull, err::DbNotADatabase, err::DbDiskIo, err::DbCannotOpenFile, err::DbFileInUse,
        err::DbTooFewParameters, err::DbSyntaxError, err::DbUnknownTableOrQuery,
        err::DbFieldDefinedTwice, err::DbRelatedRecordsExist, err::DbNoRelatedRecord,
        err::DbItemNotFound, err::DbUpdateWithoutEdit, err::DbFieldTooSmall, err::DbRecordDeleted,
        err::DbUnrecognizedFormat, err::DbInvalidArgument, err::DbTableExists, err::DbObjectExists,
        err::DbFileNotFound, err::DbReadOnly, err::DbNoTransaction, err::DbUnknownNameInExpression,
        err::DbAmbiguousField, err::DbUndefinedFunction, err::DbFieldNotUpdatable, err::DbDatabaseExists,
        err::DbNoFields, err::DbPrimaryKeyExists, err::DbIndexExists, err::DbObjectClosed,
        err::DbZeroLengthNotAllowed, err::DbRequiredNull,
    };
    // Getting this general text for a listed number means that its entry is absent.
    const QString unknown = errorDescription(4711);
    std::set<QString> texts;
    for (int n : numbers) {
        EXPECT_NE(errorDescription(n), unknown) << n;
        texts.insert(errorDescription(n));
    }
    // The set keeps equal texts once, so two numbers sharing a description make it smaller than
    // the list.
    EXPECT_EQ(texts.size(), std::size(numbers));
}

TEST(RuntimeErrorTest, CarriesNumberAndDescription)
{
    const RuntimeError standard(err::TypeMismatch);
    EXPECT_EQ(standard.number(), 13);
    EXPECT_EQ(standard.description(), QStringLiteral("Typen unverträglich"));
    // The text from what() is the number, a colon and the description, encoded as UTF-8.
    EXPECT_STREQ(standard.what(), "13: Typen unverträglich");

    try {
        // A description passed in replaces the one from the table. The handler catches
        // std::runtime_error to show that code knowing only the standard type still receives the
        // error.
        raise(3022, QStringLiteral("Nummer vorhanden"));
        FAIL() << "raise returned";
    } catch (const std::runtime_error& e) {
        const auto* runtime = dynamic_cast<const RuntimeError*>(&e);
        // ASSERT ends the test here, because the lines below would dereference a null pointer.
        ASSERT_NE(runtime, nullptr);
        EXPECT_EQ(runtime->number(), 3022);
        EXPECT_EQ(runtime->description(), QStringLiteral("Nummer vorhanden"));
    }
}

} // namespace
} // namespace fq
