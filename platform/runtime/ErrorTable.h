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
constexpr int InvalidUseOfNull = 94;
constexpr int InvalidPropertyValue = 380;
constexpr int PropertyIsReadOnly = 383;
constexpr int CommonDialogCancel = 32755;
// Database engine
constexpr int DbNoCurrentRecord = 3021;
constexpr int DbDuplicateKey = 3022;
constexpr int DbDiskFull = 3026;
constexpr int DbNotADatabase = 3031;
constexpr int DbDiskIo = 3043;
constexpr int DbCannotOpenFile = 3044;
constexpr int DbFileInUse = 3051;
constexpr int DbTooFewParameters = 3061;
constexpr int DbSyntaxError = 3075;
constexpr int DbUnknownTableOrQuery = 3078;
constexpr int DbFieldDefinedTwice = 3191;
constexpr int DbRelatedRecordsExist = 3200;
constexpr int DbNoRelatedRecord = 3201;
constexpr int DbItemNotFound = 3265;
constexpr int DbUpdateWithoutEdit = 3020;
constexpr int DbFieldTooSmall = 3163;
constexpr int DbZeroLengthNotAllowed = 3315;
constexpr int DbRequiredNull = 3314;
} // namespace err

// The standard description of a classic error number (German, as the program
// shows it); an unknown number gives "Anwendungs- oder objektdefinierter Fehler".
QString errorDescription(int number);

} // namespace fq
