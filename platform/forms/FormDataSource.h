#pragma once

#include "platform/db/DataSource.h"

namespace fq {

class Form;

// A data source that belongs to a form: the form closes it when it unloads,
// before its controls go, so the source's Validate on close still finds the
// form whole (a touched row is checked and saved then, as on any other move).
// Declare it before the controls bound to it.
class FormDataSource : public DataSource {
public:
    FormDataSource(Form* form, const QString& name);
    ~FormDataSource();

    // The classic data control's caption and tool tip: never shown, but the form
    // translation sets them like those of any other control.
    const QString& caption() const { return m_caption; }
    void setCaption(const QString& v) { m_caption = v; }
    const QString& toolTipText() const { return m_toolTip; }
    void setToolTipText(const QString& v) { m_toolTip = v; }

private:
    Form* m_form;
    QString m_caption;
    QString m_toolTip;
};

} // namespace fq
