#pragma once

// Status codes and value kinds of the report engine's job protocol.

namespace fq::report {

namespace status {
constexpr int Ok = 0;
// The user pressed the abort button of the progress box or cancelled the print-options dialog. From then on the
// job prints nothing more; the caller ends it with printEnd().
constexpr int UserAborted = -99;
// printFields(): the record does not fit the rest of the page; printFieldsEnd(): the closing lines do not.
// The caller makes a page step and calls again; nothing is printed twice.
constexpr int RepeatOnNewPage = -998;
// Relational runs: printFields() of a row with child tables, or printFieldsEnd() of a table after which
// another table follows at the same level. The caller asks currentTable() which one.
constexpr int TableChanged = -996;
// Engine faults (no classic meaning the program tests; they are shown as numbers in its messages).
constexpr int NoJob = -1;                // a call that needs a started job outside one
constexpr int ProjectUnreadable = -10;   // missing, not readable or not a report project
constexpr int BadParameter = -11;        // unknown output format, destination or export parameter
constexpr int ExportFailed = -12;        // the export or PDF file could not be written
constexpr int PrintFailed = -13;         // the printer refused the document
constexpr int NoDesigner = -14;          // no designer is available in this program
} // namespace status

// The kinds of values the report forms hand over. Contents are texts: numbers in the program's regional
// format, dates as the day serial (regional decimal sign), Booleans as a word ("True", "Wahr", ".T.", "-1"...).
enum class EntryType { Text, Number, Date, Boolean };

enum class Destination { Preview, Printer };

} // namespace fq::report
