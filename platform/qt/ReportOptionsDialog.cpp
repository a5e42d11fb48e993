/*
 * Asks where a report should go and hands the answer back as print options. The constructor fills
 * the widgets from the caller's options, and options() reads the widgets again, so the dialog
 * keeps no copy of its own. The printer list and the copies box are enabled only while the printer
 * choice is checked.
 */
#include "platform/qt/ReportOptionsDialog.h"

#include "platform/runtime/PlatformText.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace fq {

ReportOptionsDialog::ReportOptionsDialog(const QString& title, const report::PrintOptions& options,
                                         const QStringList& printers, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(title);
    // Both radio buttons have the dialog as parent, which makes them exclude each other without a
    // button group.
    m_preview = new QRadioButton(platformText("Berichtsoptionen", "vorschau", "&Vorschau"), this);
    m_printer = new QRadioButton(platformText("Berichtsoptionen", "drucker", "&Drucker"), this);
    m_printers = new QComboBox(this);
    m_printers->addItems(printers);
    m_copies = new QSpinBox(this);
    m_copies->setRange(1, 99);
    // Counts outside the range are pulled in: 0 becomes 1 here, and 250 becomes 99 through the
    // spin box's range.
    m_copies->setValue(std::max(1, options.copies));

    (options.toPrinter ? m_printer : m_preview)->setChecked(true);
    // An unknown printer name gives -1; the box then stays on its first entry.
    const int index = m_printers->findText(options.printerName);
    if (index >= 0)
        m_printers->setCurrentIndex(index);
    // Without an installed printer only the preview remains.
    m_printer->setEnabled(!printers.isEmpty());
    const auto follow = [this] {
        m_printers->setEnabled(m_printer->isChecked());
        m_copies->setEnabled(m_printer->isChecked());
    };
    connect(m_printer, &QRadioButton::toggled, this, follow);
    // The initial check was set before the connection, so the enabled state has to be brought in
    // line once by hand.
    follow();

    auto* form = new QFormLayout;
    form->addRow(platformText("Berichtsoptionen", "ausgabe", "Ausgabe:"), m_preview);
    form->addRow(QString(), m_printer);
    form->addRow(platformText("Berichtsoptionen", "druckerwahl", "Drucker:"), m_printers);
    form->addRow(platformText("Berichtsoptionen", "exemplare", "Exemplare:"), m_copies);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(platformText("Berichtsoptionen", "abbrechen", "Abbrechen"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

// Printer name and copies are filled in for the preview choice too; with an empty printer list the
// name is empty.
report::PrintOptions ReportOptionsDialog::options() const
{
    report::PrintOptions o;
    o.toPrinter = m_printer->isChecked();
    o.printerName = m_printers->currentText();
    o.copies = m_copies->value();
    return o;
}

} // namespace fq
