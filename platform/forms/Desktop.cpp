/*
 * Unpacks classic message box styles and file filter strings into separate values.
 */
#include "platform/forms/Desktop.h"

namespace fq {

MessageBoxRequest MessageBoxRequest::fromStyle(const QString& prompt, int style, const QString& title)
{
    MessageBoxRequest r;
    r.prompt = prompt;
    r.title = title;
    // Style 292 (4 + 32 + 256) splits into YesNo, Question and default button 1, the second.
    const int buttons = style & 7;
    // The mask lets 6 and 7 through, which have no MsgButtons value; they become OK.
    r.buttons = buttons <= 5 ? MsgButtons(buttons) : MsgButtons::OK;
    const int icon = style & 0x70;
    r.icon = (icon == 16 || icon == 32 || icon == 48 || icon == 64) ? MsgIcon(icon) : MsgIcon::None;
    r.defaultButton = (style & 0x300) >> 8;
    // Needs r.buttons set above: 512 with YesNo gives index 2 of two results, so the first button
    // is taken.
    if (r.defaultButton >= int(r.results().size()))
        r.defaultButton = 0;
    return r;
}

std::vector<int> MessageBoxRequest::results() const
{
    switch (buttons) {
    case MsgButtons::OK: return {msg::OK};
    case MsgButtons::OKCancel: return {msg::OK, msg::Cancel};
    case MsgButtons::AbortRetryIgnore: return {msg::Abort, msg::Retry, msg::Ignore};
    case MsgButtons::YesNoCancel: return {msg::Yes, msg::No, msg::Cancel};
    case MsgButtons::YesNo: return {msg::Yes, msg::No};
    case MsgButtons::RetryCancel: return {msg::Retry, msg::Cancel};
    }
    return {msg::OK};
}

int MessageBoxRequest::escapeResult() const
{
    switch (buttons) {
    case MsgButtons::OK: return msg::OK;
    case MsgButtons::YesNo: return msg::No;
    case MsgButtons::AbortRetryIgnore: return msg::Abort;
    // The kinds left all have a Cancel button.
    default: return msg::Cancel;
    }
}

std::vector<std::pair<QString, QStringList>> FileDialogRequest::filters() const
{
    std::vector<std::pair<QString, QStringList>> out;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Steps by pairs, so "A|*.txt;*.csv|B" gives A with two patterns, and B, lacking a partner, is
    // dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out.emplace_back(parts[i], parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts));
    return out;
}

} // namespace fq
