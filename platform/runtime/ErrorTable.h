#pragma once

#include <QString>

namespace fq {

// The classic error numbers the program tests, runtime and database alike.
namespace err {
constexpr int ReturnWithoutGoSub = 3;
constexpr int InvalidProcedureCall = 5;
constexpr int Overflow = 6;
constexpr int OutOfMemory = 7;
constexpr int SubscriptOutOfRange = 9;
constexpr int DivisionByZero = 11;
constexpr int TypeMismatch = 13;
constexpr int FileNotFound = 53;
constexpr int BadFileNameOrNumber = 52;
constexpr int FileAlreadyOpen = 55;
constexpr int DeviceIoError = 57;
constexpr int FileAlreadyExists = 58;
constexpr int DiskFull = 61;
constexpr int PermissionDenied = 70;
constexpr int PathFileAccessError = 75;
constexpr int PathNotFound = 76;
constexpr int ObjectVariableNotSet = 91;
constexpr int InvalidPatternString = 93;
constexpr int InvalidUseOfNull = 94;
constexpr int InvalidPropertyValue = 380;
constexpr int PropertyIsReadOnly = 383;
constexpr int CommonDialogCancel = 32755;
// Database engine
constexpr int DbInvalidArgument = 3001;
constexpr int DbTableExists = 3010;
constexpr int DbObjectExists = 3012;
constexpr int DbNoCurrentRecord = 3021;
constexpr int DbDuplicateKey = 3022;
constexpr int DbFileNotFound = 3024;
constexpr int DbDiskFull = 3026;
constexpr int DbReadOnly = 3027;
constexpr int DbNotADatabase = 3031;
constexpr int DbNoTransaction = 3034;
constexpr int DbDiskIo = 3043;
constexpr int DbCannotOpenFile = 3044;
constexpr int DbFileInUse = 3051;
constexpr int DbOperationCancelled = 3059;
constexpr int DbTooFewParameters = 3061;
constexpr int DbUnknownNameInExpression = 3070;
constexpr int DbSyntaxError = 3075;
constexpr int DbUnknownTableOrQuery = 3078;
constexpr int DbAmbiguousField = 3079;
constexpr int DbUndefinedFunction = 3085;
constexpr int DbFieldDefinedTwice = 3191;
constexpr int DbRelatedRecordsExist = 3200;
constexpr int DbNoRelatedRecord = 3201;
constexpr int DbNotSupportedForType = 3251;
constexpr int DbItemNotFound = 3265;
constexpr int DbUpdateWithoutEdit = 3020;
constexpr int DbFieldTooSmall = 3163;
constexpr int DbFieldNotUpdatable = 3164;
constexpr int DbRecordDeleted = 3167;
constexpr int DbDatabaseExists = 3204;
constexpr int DbNoFields = 3264;
constexpr int DbPrimaryKeyExists = 3283;
constexpr int DbIndexExists = 3284;
constexpr int DbUnrecognizedFormat = 3343;
constexpr int DbObjectClosed = 3420;
constexpr int DbZeroLengthNotAllowed = 3315;
constexpr int DbValidationRule = 3317;
constexpr int DbRequiredNull = 3314;
} // namespace err

// The standard description of a classic error number in the language the program speaks (PlatformText.h); an
// unknown number gives "Anwendungs- oder objektdefinierter Fehler".
QString errorDescription(int number);
// The same in German, whatever the language: for texts no user reads (logs, what()).
QString germanErrorDescription(int number);

} // namespace fq
