#include "resources/schema/TsvFile.h"

#include "resources/schema/SchemaCatalogue.h"

#include <QFile>

namespace fq::schema {

TsvFile::TsvFile(const QString& path) : m_path(path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SchemaFileError(QStringLiteral("%1: cannot be read: %2").arg(path, file.errorString()));
    const QStringList text = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (int i = 0; i < text.size(); ++i) {
        QString line = text[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        m_lines.append({i + 1, line.split(QLatin1Char('\t'))});
    }
}

QString TsvFile::where(const TsvLine& line, const QString& message) const
{
    return QStringLiteral("%1:%2: %3").arg(m_path).arg(line.number).arg(message);
}

} // namespace fq::schema
