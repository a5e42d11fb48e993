#pragma once

#include <QString>
#include <functional>

namespace fq {

// The texts the platform shows a user (error descriptions, the file layer's and the report engine's messages, the
// preview's and the designer's captions) are written here in German and asked of the program's text source by a
// key of the text table: formular, element, teil, eigenschaft. The program installs the source once it knows its
// texts; until then, and wherever the source has no text for a key, the German text stands.
using PlatformTextSource = std::function<QString(const QString& formular, const QString& element,
                                                 const QString& teil, const QString& eigenschaft)>;

// Installs the source (an empty function removes it). The source answers the empty text where it has none.
void setPlatformTextSource(PlatformTextSource source);

// The text of the key in the current language, or `german` where no source is installed, the source has no text
// for it or the source fails. A lookup asked while another is under way (an error raised by the source itself)
// answers German, so that the source can never call itself.
QString platformText(const QString& formular, const QString& element, const QString& teil,
                     const QString& eigenschaft, const QString& german);
inline QString platformText(const QString& formular, const QString& element, const QString& german)
{
    return platformText(formular, element, QString(), QString(), german);
}
// The same for a key and a German text written in the code (UTF-8).
inline QString platformText(const char* formular, const char* element, const char* german)
{
    return platformText(QString::fromLatin1(formular), QString::fromLatin1(element), QString::fromUtf8(german));
}

} // namespace fq
