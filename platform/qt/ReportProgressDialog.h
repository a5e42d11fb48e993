#pragma once

// The report engine's progress box: the progress text, a percentage bar and the abort button. It is not modal:
// the print run goes on while it is shown, and the events that reach it (the abort click) are handled whenever
// the engine reports progress.

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace fq {

class ReportProgressDialog : public QDialog {
    Q_OBJECT
public:
    ReportProgressDialog(const QString& title, const QString& text, QWidget* parent = nullptr);

    // Shows the text and percentage and handles waiting events; true once the user has pressed abort.
    bool update(const QString& text, int percent);
    bool aborted() const { return m_aborted; }

    QPushButton* abortButton() const { return m_abort; }

protected:
    void reject() override;          // Esc and the window's close button abort, as the button does

private:
    QLabel* m_text = nullptr;
    QProgressBar* m_bar = nullptr;
    QPushButton* m_abort = nullptr;
    bool m_aborted = false;
};

} // namespace fq
