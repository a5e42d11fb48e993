/*
 * Keeps the full caption in m_caption and gives QLabel only the text that fits. A new caption, fit
 * mode, width or font ends in showCaption, which derives the shown text again from the full one,
 * so a widened label gets back what it had cut.
 */
#include "platform/qt/CaptionLabel.h"

#include <QResizeEvent>
#include <QStringList>
#include <QTextLayout>

#include <algorithm>
#include <vector>

namespace fq {

void CaptionLabel::fit(bool lines, bool middle)
{
    setWordWrap(lines);
    m_middle = middle && !lines;
    QSizePolicy policy = sizePolicy();
    // Ignored makes layouts disregard the width hint, so the length of the shown text cannot
    // change the width it was cut for.
    policy.setHorizontalPolicy(lines || m_middle ? QSizePolicy::Ignored : QSizePolicy::Preferred);
    setSizePolicy(policy);
    showCaption();
}

void CaptionLabel::setCaption(const QString& text)
{
    m_caption = text;
    showCaption();
}

void CaptionLabel::keepRoomWhenHidden(QWidget& w, bool keep)
{
    QSizePolicy policy = w.sizePolicy();
    policy.setRetainSizeWhenHidden(keep);
    w.setSizePolicy(policy);
}

void CaptionLabel::resizeEvent(QResizeEvent* e)
{
    QLabel::resizeEvent(e);
    if ((wordWrap() || m_middle) && e->size().width() != e->oldSize().width())
        showCaption();
}

void CaptionLabel::changeEvent(QEvent* e)
{
    QLabel::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        showCaption();
}

QSize CaptionLabel::withRoom(QSize s) const
{
    if (wordWrap()) {
        const QMargins m = contentsMargins();
        // Measures WrapLines short lines instead of the caption, so the height hint is the same
        // for an empty and a long text.
        const QString lines = QStringList(WrapLines, QStringLiteral("x")).join(QLatin1Char('\n'));
        s.setHeight(fontMetrics().boundingRect(QRect(0, 0, 1 << 20, 1 << 20), 0, lines).height() + m.top()
                    + m.bottom() + 2 * margin());
    }
    return s;
}

QString CaptionLabel::shownText() const
{
    // Before a layout has given the label any width, the whole caption stands.
    const int width = contentsRect().width() - 2 * margin();
    if (width <= 0)
        return m_caption;
    if (m_middle)
        return fontMetrics().elidedText(m_caption, Qt::ElideMiddle, width);
    if (!wordWrap())
        return m_caption;
    QTextLayout layout(m_caption, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    std::vector<int> starts;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width decides how many characters this line takes, and so where the next one starts.
        line.setLineWidth(width);
        starts.push_back(line.textStart());
    }
    layout.endLayout();
    // The room its layout gives it: WrapLines at least, more where the window laid it out taller.
    const int room = std::max<int>(WrapLines, (contentsRect().height() - 2 * margin()) / std::max(1, fontMetrics().lineSpacing()));
    if (starts.size() <= std::size_t(room))
        return m_caption;
    // With lines starting at 0, 20, 41 and 60 and room for 3, the first 41 characters stay and all
    // the rest is elided into the third line.
    const int last = starts[std::size_t(room - 1)];
    return m_caption.left(last) + fontMetrics().elidedText(m_caption.mid(last), Qt::ElideRight, width);
}

void CaptionLabel::showCaption()
{
    const QString shown = shownText();
    if (shown != text())
        setText(shown);
    const bool cut = shown != m_caption;
    // While the caption fits and no tip of its own is up, a tool tip set from elsewhere is left
    // alone.
    if (cut || m_tipShown)
        setToolTip(cut ? m_caption : QString());
    m_tipShown = cut;
}

} // namespace fq
