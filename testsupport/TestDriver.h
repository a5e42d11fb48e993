#pragma once

// Drives forms in tests as a user would, without any window: answers message
// boxes and dialogs from a script and records every box shown, runs a virtual
// clock for timers, runs a scripted user for each modal form, and forwards focus
// moves, typing, keys and clicks through UserInput with the real event order.

#include "platform/forms/Application.h"
#include "platform/forms/Bar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DesignSurface.h"
#include "platform/forms/Desktop.h"
#include "platform/forms/Grid.h"
#include "platform/forms/LookupCombo.h"
#include "platform/forms/ViewBridge.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace fq {

class TestDriver : public Desktop, public FormView {
public:
    explicit TestDriver(const QString& appTitle = QStringLiteral("Flurantis"));
    ~TestDriver() override;

    Application& app() { return m_app; }
    template <class F> F& form() { return m_app.form<F>(); }

    // --- message boxes -------------------------------------------------------
    struct ShownBox {
        QString prompt;
        QString title;
        MsgButtons buttons = MsgButtons::OK;
        MsgIcon icon = MsgIcon::None;
        int defaultButton = 0;
        int result = 0;
        bool scripted = false;    // false: nobody scripted an answer, the default button was taken
    };
    // Answers for the next boxes, in order (msg::Yes, msg::No, ...).
    void answer(int result) { m_answers.push_back(result); }
    void answer(std::initializer_list<int> results);
    const std::vector<ShownBox>& boxes() const { return m_boxes; }
    const ShownBox& lastBox() const;               // fails the test when none was shown
    int boxCount() const { return int(m_boxes.size()); }
    void clearBoxes() { m_boxes.clear(); }
    int pendingAnswers() const { return int(m_answers.size()); }
    // Runs while each box is shown, before it is answered (to look at what the program holds open then).
    std::function<void(const ShownBox&)> whileBoxShown;

    // --- input box and common dialogs ---------------------------------------
    // nullopt: the user cancels. Without a scripted answer the input box is confirmed
    // with its proposal and every dialog is cancelled.
    void answerInput(const std::optional<QString>& text) { m_inputs.push_back(TextAnswer::of(text)); }
    void answerFile(const std::optional<QString>& path) { m_files.push_back(TextAnswer::of(path)); }
    void answerColor(std::optional<OleColor> color) { m_colors.push_back(color); }
    void answerFolder(const std::optional<QString>& path) { m_folders.push_back(TextAnswer::of(path)); }
    const std::vector<FileDialogRequest>& fileRequests() const { return m_fileRequests; }
    const std::vector<QString>& inputPrompts() const { return m_inputPrompts; }
    const std::vector<QString>& folderTitles() const { return m_folderTitles; }
    // The folder each folder dialog opened in.
    const std::vector<QString>& folderStarts() const { return m_folderStarts; }

    // --- modal forms ---------------------------------------------------------
    // The scripted user of a modal form (by name, letter case ignored): runs when
    // the form is shown modally and must hide or unload it; a modal form without a
    // script, or one still visible after its script, fails the test.
    void onModal(const QString& formName, std::function<void(Form& form)> user);

    // --- clock ---------------------------------------------------------------
    // Virtual milliseconds since the driver started. advance() fires every due
    // timer in time order (a timer due several times fires several times).
    qint64 now() const { return m_now; }
    void advance(int ms);

    // --- other desktop state ---------------------------------------------------
    std::vector<int> pointerHistory() const { return m_pointers; }
    int processEventsCalls() const { return m_processEvents; }
    // The language the program last gave the desktop's own texts; empty before it gave one.
    QString language() const { return m_language; }
    void setScreen(const ScreenMetrics& m) { m_screen = m; }

    // --- user actions (forwarded to UserInput) ------------------------------
    bool focus(Control& c) { return m_app.input().moveFocus(c); }
    bool tab(bool backwards = false);
    void type(const QString& text) { m_app.input().type(text); }
    void pressKey(int keyCode, int shift = 0) { m_app.input().pressKey(keyCode, shift); }
    void editText(Control& c, const QString& text) { m_app.input().editText(c, text); }
    void click(Control& c) { m_app.input().click(c); }
    void dblClick(Control& c) { m_app.input().dblClick(c); }
    void chooseListEntry(ListControl& list, int index) { m_app.input().chooseListEntry(list, index); }
    void chooseLookupRow(LookupCombo& combo, int row) { m_app.input().chooseLookupRow(combo, row); }
    void chooseTab(TabControl& tabs, int index) { m_app.input().chooseTab(tabs, index); }
    void dropDown(Control& comboOrLookup, bool open = true) { m_app.input().dropDown(comboOrLookup, open); }
    void scroll(ScrollBar& bar, int value) { m_app.input().scroll(bar, value); }
    void chooseNode(TreeView& tree, const QString& key) { m_app.input().chooseNode(tree, key); }
    void clickBox(DesignSurface& s, const QString& id) { m_app.input().clickBox(s, id); }
    void dragBox(DesignSurface& s, const QString& id, double dxMm, double dyMm) { m_app.input().dragBox(s, id, dxMm, dyMm); }
    void resizeBox(DesignSurface& s, const QString& id, double dwMm, double dhMm)
    {
        m_app.input().resizeBox(s, id, dwMm, dhMm);
    }
    bool chooseGridCell(Grid& grid, int row, int col) { return m_app.input().chooseGridCell(grid, row, col); }
    void gridHeadClick(Grid& grid, int col) { m_app.input().gridHeadClick(grid, col); }
    void editGridFilter(Grid& grid, int col, const QString& text) { m_app.input().editGridFilter(grid, col, text); }
    bool editGridCell(Grid& grid, int row, int col, const QString& text)
    {
        return m_app.input().editGridCell(grid, row, col, text);
    }
    void toggleListEntry(ListControl& list, int index) { m_app.input().toggleListEntry(list, index); }
    void expandNode(TreeView& tree, const QString& key, bool expanded = true)
    {
        m_app.input().expandNode(tree, key, expanded);
    }
    // The left button by default, at the control's top left.
    bool mouseDown(Control& c, int button = 1, int shift = 0, int x = 0, int y = 0)
    {
        return m_app.input().mouseDown(c, button, shift, x, y);
    }
    void clickTool(Bar& bar, const QString& tool) { m_app.input().clickTool(bar, tool); }
    bool closeWindow(Form& form) { return m_app.input().closeWindow(form); }
    void activate(Form& form) { m_app.input().activateForm(form); }

    // The control that has the focus in the active form, or nullptr.
    Control* focused() const;

    // --- Desktop -------------------------------------------------------------
    int messageBox(const MessageBoxRequest& request) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    std::optional<QString> chooseFile(const FileDialogRequest& request) override;
    std::optional<OleColor> chooseColor(OleColor initial) override;
    std::optional<QString> chooseFolder(const QString& title, const QString& initialDir) override;
    QString clipboardText() override { return m_clipboard; }
    void setClipboardText(const QString& text) override { m_clipboard = text; }
    void setMousePointer(int pointer) override { m_pointers.push_back(pointer); }
    ScreenMetrics screen() const override { return m_screen; }
    void timerChanged(Timer& timer) override;
    void unregisterTimer(Timer& timer) override;
    void processEvents() override { ++m_processEvents; }
    void runModal(Form& form) override;
    void setLanguage(const QString& language) override { m_language = language; }

private:
    // A scripted text answer (kept apart from std::optional<QString>, which trips a
    // false warning of the compiler when moved out of a queue).
    struct TextAnswer {
        bool given = false;
        QString text;
        static TextAnswer of(const std::optional<QString>& v) { return v ? TextAnswer{true, *v} : TextAnswer{}; }
        std::optional<QString> value() const { return given ? std::optional<QString>(text) : std::nullopt; }
    };
    template <class T> T next(std::deque<T>& queue, const T& otherwise);

    std::deque<int> m_answers;
    std::vector<ShownBox> m_boxes;
    std::deque<TextAnswer> m_inputs;
    std::deque<TextAnswer> m_files;
    std::deque<std::optional<OleColor>> m_colors;
    std::deque<TextAnswer> m_folders;
    std::vector<FileDialogRequest> m_fileRequests;
    std::vector<QString> m_inputPrompts;
    std::vector<QString> m_folderTitles;
    std::vector<QString> m_folderStarts;
    std::map<QString, std::function<void(Form&)>> m_modalUsers;   // upper-case names
    QString m_clipboard;
    QString m_language;
    std::vector<int> m_pointers;
    int m_processEvents = 0;
    ScreenMetrics m_screen;
    qint64 m_now = 0;
    // Next due time per running timer, and the order it was started in (ties fire in that order).
    std::map<Timer*, std::pair<qint64, quint64>> m_due;
    quint64 m_timerSeq = 0;
    Application m_app;                                              // last: uses the driver as desktop
};

} // namespace fq
