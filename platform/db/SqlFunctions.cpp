// The SQL functions, LIKE and the text collation of every connection: the
// classic engine compared, sorted, grouped and matched text without regard
// to case for all letters, and the program's queries call its functions.
// The same rules make the loadable extension (extension/FqTextExtension.cpp) that lets other SQLite tools read a
// farm file's texts as the program does.

#ifdef FQ_SQLITE_EXTENSION
// Inside the extension every SQLite call goes through the routines of the SQLite that loaded it.
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT3
#endif

#include "platform/db/Connection.h"
#include "platform/db/ListOrder.h"

#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"

#include <QCollator>
#include <QLocale>

#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fq::dbdetail {

namespace {

std::optional<RuntimeError>& pendingError()
{
    static thread_local std::optional<RuntimeError> e;
    return e;
}

// Case-insensitive for all letters; plain ASCII text (nearly all) compares
// without leaving UTF-8.
int collate(void*, int lenA, const void* a, int lenB, const void* b)
{
    const auto* pa = static_cast<const unsigned char*>(a);
    const auto* pb = static_cast<const unsigned char*>(b);
    const int n = lenA < lenB ? lenA : lenB;
    for (int i = 0; i < n; ++i) {
        unsigned char ca = pa[i], cb = pb[i];
        if ((ca | cb) & 0x80)
            return compareText(QString::fromUtf8(reinterpret_cast<const char*>(pa), lenA),
                               QString::fromUtf8(reinterpret_cast<const char*>(pb), lenB));
        if (ca >= 'A' && ca <= 'Z')
            ca = ca + 32;
        if (cb >= 'A' && cb <= 'Z')
            cb = cb + 32;
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return lenA == lenB ? 0 : (lenA < lenB ? -1 : 1);
}

// The letters without case and accents, "ß" as "ss": "Äpfel" sorts with "Apfel".
QString baseLetters(const QString& folded)
{
    QString out;
    out.reserve(folded.size());
    for (QChar c : folded.normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        if (c == QChar(0x00DF))
            out += QLatin1String("ss");
        else
            out += c;
    }
    return out;
}

} // namespace

int compareText(const QString& a, const QString& b)
{
    const QString fa = a.toCaseFolded(), fb = b.toCaseFolded();
    int c = baseLetters(fa).compare(baseLetters(fb));
    if (c == 0)
        c = fa.compare(fb);   // equal only without regard to case, never to accents
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace fq::dbdetail

namespace fq {

namespace {

ListLanguageSource& listLanguageSource()
{
    static ListLanguageSource source;
    return source;
}

bool isGerman(const char* language)
{
    return language == nullptr || std::strcmp(language, "de") == 0;
}

// The alphabet of a language other than German, made once per thread and language: making one costs more than
// many comparisons.
const QCollator& alphabetOf(const char* language)
{
    thread_local std::vector<std::pair<std::string, QCollator>> made;
    for (const auto& [code, collator] : made)
        if (code == language)
            return collator;
    QCollator collator{QLocale(QString::fromLatin1(language))};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return made.emplace_back(language, collator).second;
}

// A sort compares each text with many others: the language's sort key of a text is made once (per thread and
// language, for the last texts sorted) and the comparisons compare keys, a run of bytes each.
const QCollatorSortKey& sortKeyOf(const char* language, std::string_view text)
{
    struct Keys {
        std::string language;
        std::unordered_map<std::string, QCollatorSortKey> byText;
    };
    thread_local Keys keys;
    if (keys.language != language || keys.byText.size() >= 4096) {
        keys.byText.clear();
        keys.language = language;
    }
    auto found = keys.byText.find(std::string(text));
    if (found == keys.byText.end())
        found = keys.byText
                    .emplace(std::string(text),
                             alphabetOf(language).sortKey(QString::fromUtf8(text.data(), qsizetype(text.size()))))
                    .first;
    return found->second;
}

// The FQLIST collation: the order of the list in the language of the installed source.
int collateInListOrder(void*, int lenA, const void* a, int lenB, const void* b)
{
    const ListLanguageSource& source = listLanguageSource();
    const char* language = source ? source() : nullptr;
    if (isGerman(language))
        return dbdetail::collate(nullptr, lenA, a, lenB, b);
    const std::string_view textA(static_cast<const char*>(a), size_t(lenA));
    const std::string_view textB(static_cast<const char*>(b), size_t(lenB));
    if (textA == textB)
        return 0;
    const int c = sortKeyOf(language, textA).compare(sortKeyOf(language, textB));
    return c != 0 ? (c < 0 ? -1 : 1)
                  : dbdetail::compareText(QString::fromUtf8(textA.data(), lenA), QString::fromUtf8(textB.data(), lenB));
}

} // namespace

void setListLanguageSource(ListLanguageSource source)
{
    listLanguageSource() = std::move(source);
}

int compareInLanguageOrder(const char* language, const QString& a, const QString& b)
{
    if (isGerman(language))
        return dbdetail::compareText(a, b);
    const int c = alphabetOf(language).compare(a, b);
    return c != 0 ? (c < 0 ? -1 : 1) : dbdetail::compareText(a, b);
}

int compareInListOrder(const QString& a, const QString& b)
{
    const ListLanguageSource& source = listLanguageSource();
    return compareInLanguageOrder(source ? source() : nullptr, a, b);
}

} // namespace fq

namespace fq::dbdetail {

Variant plainValue(sqlite3_value* value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER: return Variant(std::int64_t(sqlite3_value_int64(value)));
    case SQLITE_FLOAT: return Variant(sqlite3_value_double(value));
    case SQLITE_NULL: return Variant::null();
    default:
        return Variant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                                         sqlite3_value_bytes(value)));
    }
}

namespace {

void setResult(sqlite3_context* ctx, const Variant& v)
{
    std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate> || std::is_same_v<T, std::nullptr_t>) {
                sqlite3_result_null(ctx);
            } else if constexpr (std::is_same_v<T, bool>) {
                sqlite3_result_int(ctx, x ? -1 : 0);
            } else if constexpr (std::is_same_v<T, std::uint8_t> || std::is_same_v<T, std::int16_t>
                                 || std::is_same_v<T, std::int32_t>) {
                sqlite3_result_int64(ctx, x);
            } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
                sqlite3_result_double(ctx, double(x));
            } else if constexpr (std::is_same_v<T, Currency>) {
                sqlite3_result_double(ctx, x.toDouble());
            } else if constexpr (std::is_same_v<T, DateValue>) {
                sqlite3_result_double(ctx, x.serial);
            } else {
                const QByteArray utf8 = x.toUtf8();
                sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            }
        },
        v.storage());
}

// The text form a value has in '&' and LIKE: numbers in the program's
// regional format ("12,5"), as the classic engine wrote them.
QString textOf(sqlite3_value* v)
{
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
        return CStr(plainValue(v));
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

using Args = std::vector<sqlite3_value*>;
using Body = Variant (*)(const Args&);

struct Function {
    const char* name;
    int args;              // -1: any number
    bool nullGivesNull;    // Null in the first argument gives Null, as the classic functions do
    Body body;
    // Text that names a day and a month only is a date of the current year: the answer changes with the clock.
    bool readsClock = false;
};

Variant arg(const Args& a, std::size_t i)
{
    return plainValue(a[i]);
}

QString text(const Args& a, std::size_t i)
{
    return arg(a, i).toString();
}

int number(const Args& a, std::size_t i)
{
    return arg(a, i).toLong();
}

const Function functions[] = {
    {"fq_cat", -1, false,
     [](const Args& a) {
         QString s;
         for (sqlite3_value* v : a)
             if (sqlite3_value_type(v) != SQLITE_NULL)
                 s += textOf(v);
         return Variant(s);
     }},
    {"fq_nz", 1, false, [](const Args& a) { return sqlite3_value_type(a[0]) != SQLITE_NULL ? arg(a, 0) : Variant(QString()); }},
    {"fq_nz", 2, false, [](const Args& a) { return sqlite3_value_type(a[0]) != SQLITE_NULL ? arg(a, 0) : arg(a, 1); }},
    {"fq_format", 1, false, [](const Args& a) { return Variant(Format(arg(a, 0))); }},
    {"fq_format", 2, false, [](const Args& a) { return Variant(Format(arg(a, 0), text(a, 1))); }, true},
    {"fq_val", 1, false, [](const Args& a) { return Variant(Val(text(a, 0))); }},
    {"fq_left", 2, true, [](const Args& a) { return Variant(Left(text(a, 0), number(a, 1))); }},
    {"fq_right", 2, true, [](const Args& a) { return Variant(Right(text(a, 0), number(a, 1))); }},
    {"fq_mid", 2, true, [](const Args& a) { return Variant(Mid(text(a, 0), number(a, 1))); }},
    {"fq_mid", 3, true, [](const Args& a) { return Variant(Mid(text(a, 0), number(a, 1), number(a, 2))); }},
    {"fq_ucase", 1, true, [](const Args& a) { return Variant(UCase(text(a, 0))); }},
    {"fq_lcase", 1, true, [](const Args& a) { return Variant(LCase(text(a, 0))); }},
    {"fq_len", 1, true, [](const Args& a) { return Variant(Len(text(a, 0))); }},
    {"fq_trim", 1, true, [](const Args& a) { return Variant(Trim(text(a, 0))); }},
    {"fq_instr", 2, true, [](const Args& a) { return Variant(InStr(text(a, 0), text(a, 1))); }},
    {"fq_cstr", 1, true, [](const Args& a) { return Variant(CStr(arg(a, 0))); }},
    {"fq_cint", 1, true, [](const Args& a) { return Variant::integer(CInt(arg(a, 0))); }},
    {"fq_clng", 1, true, [](const Args& a) { return Variant(CLng(arg(a, 0))); }},
    {"fq_cdbl", 1, true, [](const Args& a) { return Variant(CDbl(arg(a, 0))); }},
    {"fq_ccur", 1, true, [](const Args& a) { return Variant(CCur(arg(a, 0))); }},
    {"fq_int", 1, true, [](const Args& a) { return Variant(Int(CDbl(arg(a, 0)))); }},
    // + over text joins (Null in either gives Null); \ and ^ as the runtime has them.
    {"fq_plus", 2, false, [](const Args& a) { return arg(a, 0) + arg(a, 1); }},
    {"fq_idiv", 2, false, [](const Args& a) { return Variant::intDiv(arg(a, 0), arg(a, 1)); }},
    {"fq_pow", 2, false,
     [](const Args& a) {
         if (arg(a, 0).isNull() || arg(a, 1).isNull())
             return Variant::null();
         const double r = std::pow(CDbl(arg(a, 0)), CDbl(arg(a, 1)));
         if (!std::isfinite(r))
             raise(err::Overflow);
         return Variant(r);
     }},
    {"fq_year", 1, true, [](const Args& a) { return Variant(Year(CDate(arg(a, 0)))); }, true},
    {"fq_month", 1, true, [](const Args& a) { return Variant(Month(CDate(arg(a, 0)))); }, true},
    {"fq_day", 1, true, [](const Args& a) { return Variant(Day(CDate(arg(a, 0)))); }, true},
};

void callFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const auto* f = static_cast<const Function*>(sqlite3_user_data(ctx));
    if (f->nullGivesNull && argc > 0 && sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    try {
        setResult(ctx, f->body(Args(argv, argv + argc)));
    } catch (const RuntimeError& e) {
        pendingError() = e;
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// LIKE with the classic wildcards (* ? # [..]), for all letters without case;
// numbers match on their text.
void like(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    try {
        sqlite3_result_int(ctx, LikeText(textOf(argv[1]), textOf(argv[0])) ? 1 : 0);
    } catch (const RuntimeError& e) {
        pendingError() = e;
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// Sum over Currency: added in its fixed point, so that 0,1 and 0,2 give
// exactly 0,3; no value gives Null.
struct CurrencySum {
    std::int64_t scaled = 0;
    bool any = false;
};

void sumCurrencyStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    auto* sum = static_cast<CurrencySum*>(sqlite3_aggregate_context(ctx, sizeof(CurrencySum)));
    if (!sum)
        return sqlite3_result_error_nomem(ctx);
    try {
        const std::int64_t value = CCur(plainValue(argv[0])).scaled;
        if (__builtin_add_overflow(sum->scaled, value, &sum->scaled))
            raise(err::Overflow);
        sum->any = true;
    } catch (const RuntimeError& e) {
        pendingError() = e;
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

void sumCurrencyFinal(sqlite3_context* ctx)
{
    const auto* sum = static_cast<CurrencySum*>(sqlite3_aggregate_context(ctx, 0));
    if (!sum || !sum->any)
        return sqlite3_result_null(ctx);
    setResult(ctx, Variant(Currency::fromScaled(sum->scaled)));
}

} // namespace

void installTextRules(sqlite3* db)
{
    sqlite3_create_collation(db, "FQTEXT", SQLITE_UTF8, nullptr, collate);
    sqlite3_create_collation(db, "FQLIST", SQLITE_UTF8, nullptr, collateInListOrder);
    // Each function computes its answer from its arguments alone and touches no file: innocuous, so that a view or
    // index of a file may call it also where the schema is not trusted (the sqlite3 shell with the extension).
    // Deterministic, so that the engine may reuse an answer, except where the answer follows the clock.
    const int pure = SQLITE_UTF8 | SQLITE_INNOCUOUS;
    const int deterministic = pure | SQLITE_DETERMINISTIC;
    sqlite3_create_function(db, "like", 2, deterministic, nullptr, like, nullptr, nullptr);
    sqlite3_create_function(db, "like", 3, deterministic, nullptr, like, nullptr, nullptr);
    sqlite3_create_function(db, "fq_sumcur", 1, deterministic, nullptr, nullptr, sumCurrencyStep, sumCurrencyFinal);
    for (const Function& f : functions)
        sqlite3_create_function(db, f.name, f.args, f.readsClock ? pure : deterministic, const_cast<Function*>(&f),
                                callFunction, nullptr, nullptr);
}

void rethrowPendingFunctionError()
{
    if (auto& e = pendingError()) {
        const RuntimeError error = *e;
        e.reset();
        throw error;
    }
}

} // namespace fq::dbdetail
