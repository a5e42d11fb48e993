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

    int number() const { return m_number; }
    const QString& description() const { return m_description; }

private:
    int m_number;
    QString m_description;
};

// Raises error `number` with its standard description.
[[noreturn]] void raise(int number);
[[noreturn]] void raise(int number, const QString& description);

} // namespace fq
