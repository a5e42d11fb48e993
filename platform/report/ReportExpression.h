#pragma once

// The expression language of report projects. A project's texts, columns, conditions, group keys, sums and
// charts are all expressions over the fields and variables the report forms define:
//
//   names      Datenzeile.Menge   Kopfzeile.SchlagNr   1Jahr_KulturNr   Tab.col@Eltern.col:feld   Block
//              A name is a run of letters, digits and the characters _ . @ : -. Because "-" may be part of a
//              name (Datenzeile.N-Oepul), a minus after a name needs a blank: "a - b". Any other name can be
//              written in brackets: [Feld mit Blank].
//   literals   12   3.5   "text" (a doubled "" inside is one quote)   True   False
//   operators  - (unary)   * /   + -   &   = <> < > <= >=   Not   And   Or       (highest binds first)
//              + on two texts and & concatenate; & treats a missing value as "".
//   functions  If(cond, a, b)  Format(v, mask)  Str(v)  Val(text)  Round(x[, n])  Left(s, n)  Right(s, n)
//              Mid(s, start[, len])  Len(s)  Trim(s)  UCase(s)  LCase(s)  Replace(s, find, with)  IsNull(v)
//              Nz(v[, other])  Year(d)  Month(d)  Day(d)  Today()  Page()  Pages()
//              DateSerial(y, m, d)  CDate(text: "yyyymmdd" or "dd.mm.yyyy"; "" gives Null)
//              Continued() (true in the group headers a continuation page repeats)
//              (function names in any letter case; masks as the program's Format: "#,##0.00", "dd.mm.yyyy")
//
// Parsing never throws: a faulty text gives an expression that reports its error. Evaluating throws
// ExpressionError for an unknown name, a parse error or a value of the wrong kind; the layout shows the message
// in place of the value so that a broken project is visible in the preview instead of failing the run.

#include "platform/runtime/Variant.h"

#include <QSet>
#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>

namespace fq::report {

class ExpressionError : public std::runtime_error {
public:
    explicit ExpressionError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// What an expression can see while it is evaluated.
class ExpressionScope {
public:
    virtual ~ExpressionScope() = default;
    // The value of a name, or nullptr when nothing of that name is defined.
    virtual const Variant* find(const QString& name) const = 0;
    virtual int pageNumber() const = 0;
    // Whether the line is a group header repeated on top of a continuation page.
    virtual bool continued() const { return false; }
};

// Stands for the total page count until the document is complete; the engine replaces it in every text then.
QString pageCountPlaceholder();

class Expression {
public:
    Expression() = default;                       // the empty expression: evaluates to ""
    static Expression parse(const QString& text);

    bool isEmpty() const { return !m_root && m_error.isEmpty(); }
    bool isValid() const { return m_error.isEmpty(); }
    const QString& error() const { return m_error; }
    const QString& text() const { return m_text; }

    Variant evaluate(const ExpressionScope& scope) const;
    // What a printed text stands for: when the expression's value is a date or a number printed through Format
    // (also as the chosen branch of an If), that date or number and the mask it is printed with.
    struct Held {
        std::optional<Variant> value;
        QString mask;
    };
    // As evaluate, and fills `held` for a formatted date or number.
    Variant evaluate(const ExpressionScope& scope, Held& held) const;
    // A condition: an empty expression holds; Null does not; numbers hold when not 0.
    bool test(const ExpressionScope& scope) const;
    // Every name the expression refers to.
    void collectNames(QSet<QString>& names) const;

    struct Node;

private:
    QString m_text;
    QString m_error;
    std::shared_ptr<const Node> m_root;
};

// The message shown in place of a value that could not be computed.
QString errorText(const QString& message);

} // namespace fq::report
