#pragma once

// The classic conversion, string, format and date functions, under their
// classic names. Numbers are written and read in the program's regional format
// (Regional.h): decimal comma, thousands point, date "dd.mm.yyyy".

#include "platform/runtime/Variant.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace fq {

// --- conversions ---------------------------------------------------------
bool CBool(const Variant& v);
std::uint8_t CByte(const Variant& v);
std::int16_t CInt(const Variant& v);      // round half to even, 6 on overflow
std::int32_t CLng(const Variant& v);      // round half to even, 6 on overflow
float CSng(const Variant& v);
double CDbl(const Variant& v);
Currency CCur(const Variant& v);          // 4 decimals, half to even
DateValue CDate(const Variant& v);        // "dd.mm.yyyy[ hh:mm[:ss]]", numbers as serials
QString CStr(const Variant& v);
// Str: a number as decimal text with "." whatever the region, and a leading
// blank in place of the plus sign (" 12.5", "-3").
QString Str(const Variant& v);
Variant CVar(const Variant& v);
std::int32_t Fix(double v);               // towards zero
double Int(double v);                     // towards minus infinity
double Round(double v, int decimals = 0); // half to even, as the classic Round
double Abs(double v);
int Sgn(double v);

// Val: the leading number of a text with "." as decimal sign, blanks ignored;
// "&H" and "&O" prefixes read hex and octal. "" and text without a number give 0.
double Val(const QString& text);
bool IsNumeric(const Variant& v);         // regional format ("1.234,5" is numeric)
// A number as a user types it into a number field: the regional format, and a thousands separator only where that
// format writes one, between the whole part's groups of three digits ("1.234,5" and "1234,5" are 1234.5). A text
// whose separators stand where no number of that format has them ("2.5", "1.23", "12.5,3", "1234.567") is no
// number: read as IsNumeric reads it, "2.5" would be 25 unnoticed. False, and `out` left, for every such text.
bool readTypedNumber(const QString& text, double& out);
bool IsDate(const Variant& v);
inline bool IsNull(const Variant& v) { return v.isNull(); }
inline bool IsEmpty(const Variant& v) { return v.isEmpty(); }
// Nz: the value, or `otherwise` when it is Null (or Empty).
Variant Nz(const Variant& v, const Variant& otherwise = Variant(0));

// --- strings -------------------------------------------------------------
QString Left(const QString& s, int n);    // n < 0 raises 5
QString Right(const QString& s, int n);
QString Mid(const QString& s, int start, int length = -1);  // 1-based
// Mid-assignment: replaces characters of `target` from `start` (1-based).
void MidAssign(QString& target, int start, const QString& value, int length = -1);
int InStr(const QString& s, const QString& find);                 // 1-based, 0 = not found
int InStr(int start, const QString& s, const QString& find, bool textCompare = false);
int InStrRev(const QString& s, const QString& find, int start = -1);
QString Trim(const QString& s);           // blanks only, as the classic Trim
QString LTrim(const QString& s);
QString RTrim(const QString& s);
QString UCase(const QString& s);          // letter by letter: "ß" stays "ß"
QString LCase(const QString& s);
int Len(const QString& s);
QString Space(int n);
QString String(int n, QChar c);
QString Replace(const QString& s, const QString& find, const QString& with);
QString Chr(int code);                    // Windows-1252 code page
int Asc(const QString& s);                // Windows-1252 code of the first character; "" raises 5
int StrComp(const QString& a, const QString& b, bool textCompare = false);
// Text compare as the classic "Option Compare Text": case-insensitive for all letters,
// in the region's sort order ("Ä" sorts beside "A"; "ä" still differs from "a").
int TextCompare(const QString& a, const QString& b);
bool Like(const QString& text, const QString& pattern);  // * ? # [a-z] [!a-z]
// Like under "Option Compare Text": letters match regardless of case, and
// ranges follow the region's sort order ("Ä" lies in [A-Z]).
bool LikeText(const QString& text, const QString& pattern);

// --- format --------------------------------------------------------------
// Masks the program uses: "###,##0.00", "#,##0", "##0", "0", "0.0", "0.00", "0.0000",
// "0000", "00", "####,##0.00", "dd.mm.yyyy", "dd.mm.yy", "yyyymmdd", "hh:mm",
// "hh:mm:ss", "mmmm", "yyyy", "Fixed", "Standard", "Percent", "General Number",
// "Short Date", "Long Date"; section separators ";" for negative and zero.
// Null formats as "", Empty as "".
// In general: number masks of 0 # . , % E+ E- with literals ("text", \x) and up
// to three sections, rounded half away from zero; date masks of d m y h n s w
// q c AM/PM (m after h is minutes, "/" the date separator); text masks of
// @ & < > !; and the named formats (also "Currency", "Scientific", "Yes/No",
// "True/False", "On/Off", "General Date", "Medium Date", the three "... Time").
// A value that shows as zero carries no minus sign.
QString Format(const Variant& v, const QString& mask = QString());
QString FormatNumber(double v, int decimals = -1, bool groupDigits = false);
// The number as Format(v, mask) shows it, as a number: rounded half away from zero to the places a number mask
// shows (its percent or thousands scale kept; the section a negative number prints with), to 15 significant digits
// without a mask as CStr writes it; v itself for a date or text mask and a mask with an exponent.
double FormatRounded(double v, const QString& mask);

// --- dates ---------------------------------------------------------------
DateValue DateSerial(int year, int month, int day);   // rolls over like the classic one
DateValue TimeSerial(int hour, int minute, int second);
// interval: "yyyy", "q", "m", "y", "d", "w", "ww", "h", "n", "s"
DateValue DateAdd(const QString& interval, double number, DateValue date);
std::int32_t DateDiff(const QString& interval, DateValue from, DateValue to);
int Year(DateValue d);
int Month(DateValue d);
int Day(DateValue d);
int Hour(DateValue d);
int Minute(DateValue d);
int Second(DateValue d);
int Weekday(DateValue d, int firstDayOfWeek = 1);     // 1 = Sunday
DateValue Now();
DateValue Today();                                     // the classic Date function
DateValue DateValueOf(const QString& text);            // classic DateValue()
QDate toQDate(DateValue d);
DateValue fromQDate(const QDate& d);
QDateTime toQDateTime(DateValue d);
DateValue fromQDateTime(const QDateTime& dt);
QString MonthName(int month, bool abbreviate = false); // German month names

} // namespace fq
