// The desktop's services in the real Qt view: message boxes, the hourglass, the clipboard and the paste key,
// the common dialogs and the input box, timers, and the painting inside a long step.

#include "platform/qt/tests/WindowsViewSupport.h"

#include "platform/db/Database.h"
#include "platform/qt/QtConvert.h"
#include "platform/runtime/RuntimeError.h"
#include "testsupport/FremdeBetriebsdateien.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <functional>
#include <vector>

namespace fq {
namespace {

using test::answerNextBox;
using test::DemoView;
using test::logged;
using test::WindowsView;

// --- the desktop ------------------------------------------------------------------------------------

TEST_F(WindowsView, MessageBoxesGiveTheClassicResults)
{
    const struct {
        int style;
        QMessageBox::StandardButton press;
        int result;
        int buttons;
    } cases[] = {
        {msg::OKOnly, QMessageBox::Ok, msg::OK, 1},
        {msg::YesNo + msg::Question, QMessageBox::No, msg::No, 2},
        {msg::YesNoCancel + msg::Exclamation, QMessageBox::Escape, msg::Cancel, 3},
        {msg::OKCancel + msg::DefaultButton2, QMessageBox::Ok, msg::OK, 2},
        {msg::AbortRetryIgnore + msg::Critical, QMessageBox::Ignore, msg::Ignore, 3},
        {msg::RetryCancel, QMessageBox::Retry, msg::Retry, 2},
    };
    for (const auto& c : cases) {
        auto answer = answerNextBox(c.press);
        EXPECT_EQ(view.app().MsgBox(QStringLiteral("Frage"), c.style), c.result) << c.style;
        EXPECT_TRUE(answer->answered);
        EXPECT_EQ(answer->buttons.size(), c.buttons) << c.style;
        EXPECT_EQ(answer->title, QStringLiteral("Flurantis")) << "the application title stands in for none";
    }
}

TEST_F(WindowsView, TheHourglassClipboardAndAnUntrappedError)
{
    {
        WaitCursor wait(view.app());
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    view.app().setClipboardText(QStringLiteral("Schlag 7"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Schlag 7"));
    EXPECT_EQ(view.app().clipboardText(), QStringLiteral("Schlag 7"));

    auto box = answerNextBox(QMessageBox::Ok);
    view.run([] { fq::raise(3021); });
    EXPECT_TRUE(box->answered);
    EXPECT_TRUE(box->text.startsWith(QStringLiteral("Laufzeitfehler '3021':")));
}

TEST_F(DemoView, ThePasteKeyInsertsOnlyTextThatIsThereAndMenusSeeTheMarkedText)
{
    demo::DemoForm& form = showDemo();
    auto* name = widget<QLineEdit>(form.txtName);
    QTest::mouseClick(name, Qt::LeftButton);
    QTest::keyClicks(name, QStringLiteral("Hafer"));
    ASSERT_EQ(form.txtName.text(), QStringLiteral("Hafer"));

    QGuiApplication::clipboard()->clear();
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form.txtName.text(), QStringLiteral("Hafer"));

    QGuiApplication::clipboard()->setText(QStringLiteral(" Nord"));
    form.log.clear();
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form.txtName.text(), QStringLiteral("Hafer Nord"));
    EXPECT_EQ(name->text(), QStringLiteral("Hafer Nord"));
    EXPECT_TRUE(logged(form.log, QStringLiteral("Form.KeyDown 86")));
    EXPECT_TRUE(logged(form.log, QStringLiteral("txtName.Change")));

    // What the mouse marked is the model's selection once a menu entry asks for it.
    name->setSelection(0, 5);
    view.pushActiveSelection();
    EXPECT_EQ(form.txtName.selText(), QStringLiteral("Hafer"));
}

// A field of one line and one of several, as a booking's text and its remark.
class RemarkForm : public Form {
public:
    explicit RemarkForm(Application& app) : Form(app, QStringLiteral("frmAnmerkung"))
    {
        txtAnmerkung.setMultiLine(true);
        setLayout(layout::column({layout::item(txtText, 0, 30), layout::item(txtAnmerkung, 0, 30, 4),
                                  layout::item(cboSorte, 30), layout::item(cboMittel, 30)}));
    }
    TextBox txtText{this, QStringLiteral("txtText")};
    TextBox txtAnmerkung{this, QStringLiteral("txtAnmerkung")};
    ComboBox cboSorte{this, QStringLiteral("cboSorte")};
    LookupCombo cboMittel{this, QStringLiteral("cboMittel")};
};

// A pasted text whose control character becomes a blank leaves the caret after what was pasted, in a field of one
// line, in one of several, which keeps the pasted line break, and in the edit part of a combo and of a lookup
// combo, at the end of the text and in its middle; in a field what is typed next follows the pasted text.
TEST_F(WindowsView, APasteWithAControlCharacterLeavesTheCaretAfterThePastedText)
{
    RemarkForm& form = view.app().form<RemarkForm>();
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.window(form)->frame()));
    const QString nul = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    const auto caret = [](const QWidget* w) {
        if (auto* combo = qobject_cast<const QComboBox*>(w))
            w = combo->lineEdit();
        if (auto* line = qobject_cast<const QLineEdit*>(w))
            return line->cursorPosition();
        return qobject_cast<const QPlainTextEdit*>(w)->textCursor().position();
    };
    const struct {
        Control& control;
        std::function<void(const QString&)> setText;
        std::function<QString()> text;
        QString pasted;
        bool middle;          // pasted between "Vor" and "Nach" rather than after "Vor"
        QString pastedText;   // the text once pasted
        QString typed;        // typed next
        QString expected;
    } cases[] = {
        {form.txtText, [&](const QString& t) { form.txtText.setText(t); }, [&] { return form.txtText.text(); }, nul,
         false, QStringLiteral("Vora b"), QStringLiteral("Nach"), QStringLiteral("Vora bNach")},
        {form.txtText, [&](const QString& t) { form.txtText.setText(t); }, [&] { return form.txtText.text(); }, nul,
         true, QStringLiteral("Vora bNach"), QStringLiteral("!"), QStringLiteral("Vora b!Nach")},
        {form.txtAnmerkung, [&](const QString& t) { form.txtAnmerkung.setText(t); },
         [&] { return form.txtAnmerkung.text(); }, nul, true, QStringLiteral("Vora bNach"), QStringLiteral("!"),
         QStringLiteral("Vora b!Nach")},
        {form.txtAnmerkung, [&](const QString& t) { form.txtAnmerkung.setText(t); },
         [&] { return form.txtAnmerkung.text(); }, QStringLiteral("a\nb") + QChar(7), false,
         QStringLiteral("Vora\nb "), QStringLiteral("Nach"), QStringLiteral("Vora\nb Nach")},
        // What a combo makes of a typed character is its own rule (it adds it at the end, a lookup combo ends
        // the text at the caret): the caret itself shows where the paste left it.
        {form.cboSorte, [&](const QString& t) { form.cboSorte.setText(t); }, [&] { return form.cboSorte.text(); },
         nul, true, QStringLiteral("Vora bNach"), QString(), QStringLiteral("Vora bNach")},
        {form.cboMittel, [&](const QString& t) { form.cboMittel.setText(t); }, [&] { return form.cboMittel.text(); },
         nul, true, QStringLiteral("Vora bNach"), QString(), QStringLiteral("Vora bNach")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control.name().toStdString() + " " + c.expected.toStdString());
        view.run([&] { c.setText(c.middle ? QStringLiteral("VorNach") : QStringLiteral("Vor")); });
        QWidget* keys = view.binding(c.control)->focusWidget();
        QTest::mouseClick(keys, Qt::LeftButton);
        ASSERT_TRUE(keys->hasFocus());
        QTest::keyClick(keys, Qt::Key_End, c.control.kind() == ControlKind::TextBox ? Qt::ControlModifier : Qt::NoModifier);
        for (int i = 0; i < (c.middle ? 4 : 0); ++i)
            QTest::keyClick(keys, Qt::Key_Left);
        ASSERT_EQ(caret(keys), 3);
        QGuiApplication::clipboard()->setText(c.pasted);
        QTest::keyClick(keys, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(c.text(), c.pastedText);
        EXPECT_EQ(caret(keys), 3 + c.pasted.size());
        QTest::keyClicks(keys, c.typed);
        EXPECT_EQ(c.text(), c.expected);
    }
    form.Unload();
}

TEST_F(DemoView, TheCommonDialogsAndTheInputBoxAreQtsDialogs)
{
    demo::DemoForm& form = showDemo();
    const QString chosen = folders.dataFile(QStringLiteral("Liste.txt"));
    QStringList filters;
    bool othersHidden = false;
    auto fileSeen = test::onNextDialog<QFileDialog>([&](QFileDialog& dialog) {
        filters = dialog.nameFilters();
        const auto* files = dialog.findChild<QFileSystemModel*>();
        othersHidden = files && !files->nameFilterDisables();
        dialog.selectFile(chosen);
        static_cast<QDialog&>(dialog).accept();     // as the Save button does
    });
    form.dlgDatei.filterIndex = 2;
    form.dlgDatei.initDir = folders.dataDir();
    form.dlgDatei.ShowSave();
    EXPECT_TRUE(*fileSeen);
    EXPECT_EQ(filters, (QStringList{QStringLiteral("Textdateien (*.txt)"), QStringLiteral("Alle Dateien (*.*)")}));
    EXPECT_EQ(form.dlgDatei.fileName, chosen);
    EXPECT_EQ(form.dlgDatei.fileTitle, QStringLiteral("Liste.txt"));
    EXPECT_TRUE(othersHidden) << "files of other patterns are not listed";

    // Cancelled with CancelError set: the classic error 32755.
    test::onNextDialog<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    form.dlgDatei.cancelError = true;
    int error = 0;
    try {
        form.dlgDatei.ShowOpen();
    } catch (const RuntimeError& e) {
        error = e.number();
    }
    EXPECT_EQ(error, 32755);

    QString prompt;
    test::onNextDialog<QInputDialog>([&](QInputDialog& dialog) {
        prompt = dialog.labelText();
        dialog.setTextValue(dialog.textValue() + QStringLiteral(" 2"));
        dialog.accept();
    });
    EXPECT_EQ(view.app().InputBox(QStringLiteral("Name der Kopie:"), QString(), QStringLiteral("Betrieb")),
              QStringLiteral("Betrieb 2"));
    EXPECT_EQ(prompt, QStringLiteral("Name der Kopie:"));
    test::onNextDialog<QInputDialog>([](QInputDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(view.app().InputBox(QStringLiteral("Name:")), QString());
}

TEST_F(DemoView, ATimerFiresThroughTheEventLoop)
{
    demo::DemoForm& form = showDemo();
    form.Timer1.setInterval(10);
    form.Timer1.setEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return logged(form.log, QStringLiteral("Timer1.Timer")); }, 5000));
    form.Timer1.setEnabled(false);
    form.log.clear();
    // A stopped timer stays quiet while the event loop runs through three of its intervals: a timer started later
    // with a longer interval comes due after every tick the stopped one would still have had.
    bool passed = false;
    QTimer::singleShot(3 * form.Timer1.interval(), [&] { passed = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return passed; }, 5000));
    EXPECT_FALSE(logged(form.log, QStringLiteral("Timer1.Timer")));
}

// --- a long step ------------------------------------------------------------------------------------

// Calls `painted` at each paint of a widget.
class PaintWatch : public QObject {
public:
    PaintWatch(QWidget& widget, std::function<void()> painted) : m_painted(std::move(painted))
    {
        widget.installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            m_painted();
        return false;
    }

private:
    std::function<void()> m_painted;
};

// A queued call posted before a long step (as a window's queued read of the farm) runs after the step, never inside
// its statements on the same connection; the windows' repaints are all the step's ticks carry out.
TEST_F(WindowsView, ALongStepPaintsTheWindowsAndLeavesAQueuedCallForAfterIt)
{
    showMain();
    const QString datei = folders.dataFile(QStringLiteral("lang.db"));
    Database db = Database::create(datei);
    test::FremdAendern(datei, QStringLiteral("CREATE TABLE Zahlen (Nr INTEGER PRIMARY KEY, Wert INTEGER); WITH "
                                             "RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                                             "200000) INSERT INTO Zahlen SELECT i, i FROM n"));
    const QString zaehlung = QStringLiteral("Select Sum(Wert) from Zahlen");
    bool imSchritt = false;
    bool imSchrittGemalt = false;
    std::vector<bool> aufrufeImSchritt;
    const PaintWatch watch(view.mainWindow(), [&] { imSchrittGemalt = imSchrittGemalt || imSchritt; });
    QMetaObject::invokeMethod(
        qApp, [&] { aufrufeImSchritt.push_back(imSchritt); db.openRecordset(zaehlung); }, Qt::QueuedConnection);
    view.mainWindow().update();
    {
        const LongStep lang;
        imSchritt = true;
        const QDeadlineTimer frist(20000);
        while (!imSchrittGemalt && !frist.hasExpired())
            db.openRecordset(zaehlung);
        imSchritt = false;
    }
    EXPECT_TRUE(imSchrittGemalt) << "the window asked for its repaint before the step";
    EXPECT_TRUE(aufrufeImSchritt.empty()) << "the queued call ran inside the step";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !aufrufeImSchritt.empty(); }, 5000));
    EXPECT_EQ(aufrufeImSchritt, std::vector<bool>{false});
}

} // namespace
} // namespace fq
