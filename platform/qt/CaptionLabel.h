#pragma once

// The label of a caption. One that breaks its text into lines takes the width its layout gives it and asks none:
// its text, however long, never widens the cells it spans or moves the columns beside it. Its room is a fixed
// number of lines (WrapLines, or the more its window lays it out for), whatever its text: a note that grows while its window is open, or names many items, never
// moves the rows below it or pushes its window out of the work area, and the window takes its size once as it
// opens. A text longer than the room shows its first lines, the last ending in an ellipsis, and its whole text as
// the label's tool tip. One that is shortened in the middle stays on one line and asks no width either: a longer
// text keeps its beginning and its end with an ellipsis between them (a path keeps its root and its file name), and
// shows its whole text as the tool tip.

#include <QLabel>
#include <QString>

namespace fq {

class CaptionLabel : public QLabel {
public:
    static constexpr int WrapLines = 3;

    using QLabel::QLabel;
    // How the caption fits its room: broken into lines, shortened in the middle, or (neither) as it is.
    void fit(bool lines, bool middle);
    void setCaption(const QString& text);
    const QString& caption() const { return m_caption; }
    // A note that is shown only while it names something keeps its room while hidden, so that its window is laid
    // out once as it opens and keeps its size whenever the note comes or goes.
    static void keepRoomWhenHidden(QWidget& w, bool keep);
    bool hasHeightForWidth() const override { return !wordWrap() && QLabel::hasHeightForWidth(); }
    QSize minimumSizeHint() const override { return withRoom(QLabel::minimumSizeHint()); }
    QSize sizeHint() const override { return withRoom(QLabel::sizeHint()); }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    QSize withRoom(QSize s) const;
    // The text as it fits the label's width: the lines it breaks into, as the label breaks them, or the text
    // shortened in the middle.
    QString shownText() const;
    void showCaption();

    QString m_caption;
    bool m_middle = false;
    bool m_tipShown = false;
};

} // namespace fq
