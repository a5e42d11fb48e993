#pragma once

// What the view tests share: the demonstration form shown in a real Qt view, a
// user who answers the next message box, and a look into a form's event log.

#include "platform/forms/tests/DemoForm.h"
#include "platform/qt/ControlWidgets.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/QtView.h"
#include "testsupport/TempFolders.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace fq::test {

// Whether the log holds the line.
inline bool logged(const std::vector<QString>& log, const QString& line)
{
    return std::find(log.begin(), log.end(), line) != log.end();
}

// Presses `button` in the next message box as soon as it shows (Escape: the Esc key),
// keeping its text and title.
struct BoxAnswer {
    QString text;
    QString title;
    QStringList buttons;
    int width = 0;
    bool answered = false;
};

inline std::shared_ptr<BoxAnswer> answerNextBox(QMessageBox::StandardButton button)
{
    auto answer = std::make_shared<BoxAnswer>();
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, answer, button] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        timer->stop();
        timer->deleteLater();
        answer->text = box->text();
        answer->title = box->windowTitle();
        answer->width = box->width();
        for (QAbstractButton* b : box->buttons())
            answer->buttons << b->text();
        answer->answered = true;
        if (button == QMessageBox::Escape)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->button(button)->click();
    });
    timer->start();
    return answer;
}

// Hands the next modal dialog of type D to `user` as soon as it shows.
template <class D> std::shared_ptr<bool> onNextDialog(std::function<void(D&)> user)
{
    auto seen = std::make_shared<bool>(false);
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, seen, user] {
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        timer->stop();
        timer->deleteLater();
        *seen = true;
        user(*dialog);
    });
    timer->start();
    return seen;
}

class DemoView : public ::testing::Test {
protected:
    void TearDown() override { QCoreApplication::processEvents(); }

    // The demonstration form on its own file, shown and active.
    demo::DemoForm& showDemo(int rows = 12)
    {
        path = folders.dataFile(QStringLiteral("demo.0801"));
        demo::createDemoDatabase(path, rows);
        demo::DemoForm& form = view.app().form<demo::DemoForm>();
        form.openData(path);
        form.Show();
        QWidget* frame = view.window(form)->frame();
        EXPECT_TRUE(QTest::qWaitForWindowActive(frame));
        return form;
    }

    // The demo file's varieties of these numbers take these names; the form's lookup rows follow.
    void nameVarieties(demo::DemoForm& form, const std::vector<std::pair<int, QString>>& names)
    {
        {
            Database db = Database::open(path);
            for (const auto& [number, name] : names) {
                auto rs = db.openRecordset(QStringLiteral("Select * from Sorten where Nummer = %1").arg(number));
                rs->Edit();
                rs->Fields(QStringLiteral("Bezeichnung")).setValue(Variant(name));
                rs->Update();
            }
        }
        form.datSorten.Refresh();
    }

    template <class W> W* widget(const Control& c) { return qobject_cast<W*>(view.widget(c)); }
    QWidget* focusOf(const Control& c) { return view.binding(c)->focusWidget(); }

    TempFolders folders;
    QString path;
    QtView view{QStringLiteral("Flurantis")};
};

} // namespace fq::test
