#pragma once

// The report engine's print-options dialog: preview or printer, which printer, how many copies.

#include "platform/report/ReportUserInterface.h"

#include <QDialog>

class QComboBox;
class QRadioButton;
class QSpinBox;

namespace fq {

class ReportOptionsDialog : public QDialog {
    Q_OBJECT
public:
    // `printers` are the names offered; the options' printer is selected when it is one of them.
    ReportOptionsDialog(const QString& title, const report::PrintOptions& options, const QStringList& printers,
                        QWidget* parent = nullptr);

    report::PrintOptions options() const;

    QRadioButton* previewButton() const { return m_preview; }
    QRadioButton* printerButton() const { return m_printer; }
    QComboBox* printerBox() const { return m_printers; }
    QSpinBox* copiesBox() const { return m_copies; }

private:
    QRadioButton* m_preview = nullptr;
    QRadioButton* m_printer = nullptr;
    QComboBox* m_printers = nullptr;
    QSpinBox* m_copies = nullptr;
};

} // namespace fq
