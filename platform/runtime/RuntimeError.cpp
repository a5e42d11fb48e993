#include "platform/runtime/RuntimeError.h"

#include "platform/runtime/ErrorTable.h"

namespace fq {

RuntimeError::RuntimeError(int number) : RuntimeError(number, errorDescription(number)) {}

RuntimeError::RuntimeError(int number, const QString& description)
    : std::runtime_error(QStringLiteral("%1: %2").arg(number).arg(description).toStdString()),
      m_number(number),
      m_description(description)
{
}

void raise(int number)
{
    throw RuntimeError(number);
}

void raise(int number, const QString& description)
{
    throw RuntimeError(number, description);
}

} // namespace fq
