#include "platform/runtime/PlatformText.h"

namespace fq {

namespace {

PlatformTextSource& installedSource()
{
    static PlatformTextSource source;
    return source;
}

bool& lookupUnderWay()
{
    static bool underWay = false;
    return underWay;
}

} // namespace

void setPlatformTextSource(PlatformTextSource source)
{
    installedSource() = std::move(source);
}

QString platformText(const QString& formular, const QString& element, const QString& teil,
                     const QString& eigenschaft, const QString& german)
{
    const PlatformTextSource& source = installedSource();
    if (!source || lookupUnderWay())
        return german;
    lookupUnderWay() = true;
    QString text;
    try {
        text = source(formular, element, teil, eigenschaft);
    } catch (...) {
        // A text source out of reach must not turn a message into another error: the user still reads German.
        text.clear();
    }
    lookupUnderWay() = false;
    return text.isEmpty() ? german : text;
}

} // namespace fq
