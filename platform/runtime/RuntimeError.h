#pragma once

#include <QString>
#include <stdexcept>

namespace fq {

// An error of the classic runtime, carrying its classic number. Procedures with
// an error trap catch it and branch on number(); helpers let it pass.
class RuntimeError : public std::runtime_error {
public:
    // The description defaults to the standard text of the number (ErrorTable.h).
    explicit RuntimeError(int number);
    RuntimeError(int number, const QString& description);
    // The standard text of the number followed by `detail` (" (the file's name)" and the like).
    static RuntimeError withStandardText(int number, const QString& detail);

    // The same error with `more` after its description.
    RuntimeError followedBy(const QString& more) const;

    int number() const { return m_number; }
    // The standard text is looked up when the description is first read, in the language then spoken: an error
    // raised and trapped on the way (a missing record, a type mismatch) costs no text lookup, and an error raised
    // by the text lookup itself cannot start another.
    const QString& description() const;
    // Whether the description starts with the number's standard text, and what follows it there (the whole
    // description otherwise): the parts that rebuild the error elsewhere.
    bool hasStandardText() const { return m_standardText; }
    const QString& ownText() const { return m_ownText; }

private:
    RuntimeError(int number, bool standardText, const QString& ownText);

    int m_number;
    bool m_standardText;
    QString m_ownText;
    mutable QString m_description;
    mutable bool m_described = false;
};

// Raises error `number` with its standard description.
[[noreturn]] void raise(int number);
[[noreturn]] void raise(int number, const QString& description);
// Raises error `number` with its standard description followed by `detail`.
[[noreturn]] void raiseWithStandardText(int number, const QString& detail);

} // namespace fq
