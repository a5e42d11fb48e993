#include "platform/qt/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QStatusBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

namespace fq {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), m_area(new QMdiArea(this))
{
    // A window larger than the area beside the task pane stays reachable.
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_area);
    connect(m_area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        if (sub && onSubWindowActivated)
            onSubWindowActivated(sub);
    });
}

void MainWindow::arrange(Arrangement how)
{
    QList<QMdiSubWindow*> open;
    QList<QMdiSubWindow*> icons;
    for (QMdiSubWindow* sub : m_area->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isVisible())
            continue;
        (sub->isMinimized() ? icons : open).append(sub);
    }
    const QRect area = m_area->viewport()->rect();
    switch (how) {
    case Arrangement::Cascade: {
        // Back to front, each window one title bar right of and below the one beneath it, at the size it has: a
        // window laid out for its contents (the report tree, a window of fixed size) never comes out of the cascade
        // smaller than they need. A window that would reach past the area's foot starts again at its top.
        QPoint at(0, 0);
        for (QMdiSubWindow* sub : m_area->subWindowList(QMdiArea::StackingOrder)) {
            if (!sub->isVisible() || sub->isMinimized())
                continue;
            if (sub->isMaximized())
                sub->showNormal();
            if (at.y() > 0 && at.y() + sub->height() > area.height())
                at.setY(0);
            sub->move(at);
            const int step = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
            at += QPoint(step, step);
        }
        return;
    }
    case Arrangement::TileHorizontal:
    case Arrangement::TileVertical: {
        if (open.isEmpty())
            return;
        // Horizontal tiling stacks the windows one above the other, each as wide as the area.
        const bool stacked = how == Arrangement::TileHorizontal;
        const int n = int(open.size());
        for (int i = 0; i < n; ++i) {
            QMdiSubWindow* sub = open[i];
            if (sub->isMaximized())
                sub->showNormal();
            if (stacked) {
                const int h = area.height() / n;
                sub->setGeometry(0, i * h, area.width(), h);
            } else {
                const int w = area.width() / n;
                sub->setGeometry(i * w, 0, w, area.height());
            }
        }
        return;
    }
    case Arrangement::ArrangeIcons: {
        int x = 0;
        for (QMdiSubWindow* sub : icons) {
            const QSize size = sub->size();
            if (x > 0 && x + size.width() > area.width())
                x = 0;
            sub->move(x, area.height() - size.height());
            x += size.width();
        }
        return;
    }
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (onCloseRequest && !onCloseRequest())
        event->ignore();
    else
        event->accept();
}

void showStatusMessage(const QString& text)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<MainWindow*>(window)) {
            main->statusBar()->showMessage(text);
            return;
        }
}

} // namespace fq
