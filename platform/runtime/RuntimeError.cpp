/*
 * Builds an error's developer text at once, because the base class needs it for what(), and leaves
 * the text of description() to its first call. The public constructors, withStandardText() and
 * followedBy() all end in the private constructor, and the raise functions throw what these build.
 */
#include "platform/runtime/RuntimeError.h"

#include "platform/runtime/ErrorTable.h"

namespace fq {

namespace {

// The text for logs and developers (what()): always German, never looked up.
std::string developerText(int number, bool standardText, const QString& ownText)
{
    const QString description = standardText ? germanErrorDescription(number) + ownText : ownText;
    return QStringLiteral("%1: %2").arg(number).arg(description).toStdString();
}

} // namespace

RuntimeError::RuntimeError(int number) : RuntimeError(number, true, QString()) {}

RuntimeError::RuntimeError(int number, const QString& description) : RuntimeError(number, false, description) {}

RuntimeError::RuntimeError(int number, bool standardText, const QString& ownText)
    : std::runtime_error(developerText(number, standardText, ownText)),
      m_number(number),
      m_standardText(standardText),
      m_ownText(ownText)
{
}

RuntimeError RuntimeError::withStandardText(int number, const QString& detail)
{
    return RuntimeError(number, true, detail);
}

RuntimeError RuntimeError::followedBy(const QString& more) const
{
    // Passing on the flag and the own text, not the finished description, leaves the standard text
    // of the new error still to be looked up.
    return RuntimeError(m_number, m_standardText, m_ownText + more);
}

const QString& RuntimeError::description() const
{
    if (!m_described) {
        m_description = m_standardText ? errorDescription(m_number) + m_ownText : m_ownText;
        // Set only once the text is complete, so a lookup that throws leaves the next call to try
        // again.
        m_described = true;
    }
    return m_description;
}

void raise(int number)
{
    throw RuntimeError(number);
}

void raise(int number, const QString& description)
{
    throw RuntimeError(number, description);
}

void raiseWithStandardText(int number, const QString& detail)
{
    throw RuntimeError::withStandardText(number, detail);
}

} // namespace fq
