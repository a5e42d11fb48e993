/*
 * Shows progress and lets the user abort: update() runs the waiting events, in which an abort
 * reaches reject(), and that sets the flag update() returns.
 */
#include "platform/qt/ReportProgressDialog.h"

#include "platform/runtime/PlatformText.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace fq {

ReportProgressDialog::ReportProgressDialog(const QString& title, const QString& text, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(title);
    // Keeps input from the application's other windows while update() handles events.
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    m_text = new QLabel(text, this);
    m_text->setMinimumWidth(m_text->fontMetrics().averageCharWidth() * 45);
    m_bar = new QProgressBar(this);
    m_bar->setRange(0, 100);
    m_abort = new QPushButton(platformText("Berichtsfortschritt", "abbrechen", "Abbrechen"), this);
    layout->addWidget(m_text);
    layout->addWidget(m_bar);
    layout->addWidget(m_abort, 0, Qt::AlignHCenter);
    connect(m_abort, &QPushButton::clicked, this, &ReportProgressDialog::reject);
}

bool ReportProgressDialog::update(const QString& text, int percent)
{
    // An empty text keeps the label as it is, including the abort notice.
    if (!text.isEmpty())
        m_text->setText(text);
    m_bar->setValue(percent);
    // An abort click waiting here runs reject() before the return below, so this same call reports
    // it.
    QApplication::processEvents();
    return m_aborted;
}

// QDialog::reject() is not called, so the box stays open after an abort.
void ReportProgressDialog::reject()
{
    m_aborted = true;
    m_abort->setEnabled(false);
    m_text->setText(platformText("Berichtsfortschritt", "abbruch", "Wird abgebrochen ..."));
}

} // namespace fq
