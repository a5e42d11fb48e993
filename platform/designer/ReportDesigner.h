#pragma once

// The report designer: edits a report project (ReportProject.h) and writes it back in the same format. The
// structure tree names every part of the project, the property list edits the selected one in place (expressions
// checked against the sample record as they are typed), the field list offers what the report form defined, and
// the work area shows the page to scale with its bands and elements. Every change is one undo step.

#include "platform/designer/ProjectOutline.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DesignSurface.h"
#include "platform/forms/Form.h"
#include "platform/forms/Grid.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportUserInterface.h"

#include <QJsonObject>
#include <deque>

namespace fq::designer {

class ReportDesigner : public Form {
public:
    explicit ReportDesigner(Application& app);

    // Opens a project with what the report form defined; false (the message shown) when it cannot be read.
    bool openProject(const QString& path, const report::DesignerContext& context);

    const report::ReportProject& project() const { return m_project; }
    QString filePath() const { return m_path; }
    bool modified() const;
    QString selectedKey() const { return m_selected; }
    // Selects a part as a click in the tree does.
    void select(const QString& key);
    bool save();
    bool saveAs();
    // Prints the unsaved project (with the report form's records where it offers them, else the sample record)
    // and shows it; false, with the reason shown, when it cannot be printed.
    bool preview();
    // Where the preview is shown; without it the document is only kept.
    void setPreviewDisplay(std::function<void(const PageDocument&, const QStringList&)> show) { m_show = std::move(show); }
    const PageDocument& lastPreview() const { return m_lastPreview; }

    // The check shown beside an expression: "" when it is empty, else its fault or "= " and the sample value.
    QString checkExpression(const QString& text) const;
    // The text that inserts a name into an expression (brackets where the name needs them).
    static QString nameInExpression(const QString& name);

    static constexpr int MaxUndoSteps = 200;

    CommandButton cmdNeu{this, QStringLiteral("cmdNeu")};
    CommandButton cmdOeffnen{this, QStringLiteral("cmdOeffnen")};
    CommandButton cmdSpeichern{this, QStringLiteral("cmdSpeichern")};
    CommandButton cmdSpeichernUnter{this, QStringLiteral("cmdSpeichernUnter")};
    CommandButton cmdRueckgaengig{this, QStringLiteral("cmdRueckgaengig")};
    CommandButton cmdWiederholen{this, QStringLiteral("cmdWiederholen")};
    Label lblTeil{this, QStringLiteral("lblTeil")};
    ComboBox cboTeil{this, QStringLiteral("cboTeil")};
    CommandButton cmdHinzufuegen{this, QStringLiteral("cmdHinzufuegen")};
    CommandButton cmdLoeschen{this, QStringLiteral("cmdLoeschen")};
    CommandButton cmdKopieren{this, QStringLiteral("cmdKopieren")};
    CommandButton cmdEinfuegen{this, QStringLiteral("cmdEinfuegen")};
    CommandButton cmdHoch{this, QStringLiteral("cmdHoch")};
    CommandButton cmdRunter{this, QStringLiteral("cmdRunter")};
    CommandButton cmdVorschau{this, QStringLiteral("cmdVorschau")};
    CommandButton cmdSchliessen{this, QStringLiteral("cmdSchliessen")};
    TreeView tvwStruktur{this, QStringLiteral("tvwStruktur")};
    DesignSurface dsgSeite{this, QStringLiteral("dsgSeite")};
    Grid grdEigenschaften{this, QStringLiteral("grdEigenschaften")};
    Label lblSuche{this, QStringLiteral("lblSuche")};
    TextBox txtSuche{this, QStringLiteral("txtSuche")};
    Grid grdFelder{this, QStringLiteral("grdFelder")};
    Label lblStatus{this, QStringLiteral("lblStatus")};

    void onKeyDown(int& keyCode, int shift) override;
    void onQueryUnload(bool& cancel, UnloadMode mode) override;

private:
    struct FieldRow {
        QString group;
        QString name;
        QString type;
        QString contents;
        QString insert;                 // the text a double-click inserts
    };

    void newProject();
    void openFile();
    bool writeTo(const QString& path);
    // Asks whether to save the changes; false when the user cancelled (or the save failed).
    bool settleChanges();
    void load(const report::ReportProject& project, const QString& path, const QJsonObject& saved);

    // One change of the project: the edit returns a reason to refuse it (shown, nothing changed) or "".
    bool change(const std::function<QString()>& edit);
    void undo();
    void redo();

    void refresh();
    void fillTree();
    void fillProperties();
    void fillFields();
    void fillSurface();
    void updateCaption();
    void propertyEdited(int row);
    void fieldChosen(int row);
    void boxDragged(const QString& id, double dx, double dy);
    void boxResized(const QString& id, double dw, double dh);

    report::ReportProject m_project;
    ProjectOutline m_outline{m_project};
    report::DesignerContext m_context;
    report::Values m_sample;
    QString m_path;
    QJsonObject m_saved;
    QStringList m_unknownKeys;          // what the file held that the project model does not keep
    QString m_selected = QStringLiteral("page");
    std::vector<PropertyDef> m_properties;
    std::vector<FieldRow> m_fieldRows;
    std::deque<report::ReportProject> m_undo;
    std::deque<report::ReportProject> m_redo;
    std::function<void(const PageDocument&, const QStringList&)> m_show;
    PageDocument m_lastPreview;
};

// Opens the designer modally on a project: the engine's designer entry. An unreadable project shows its message
// and opens no designer (status::ProjectUnreadable).
int runDesigner(Application& app, const QString& projectPath, const report::DesignerContext& context,
                std::function<void(const PageDocument&, const QStringList&)> showPreview = {});

} // namespace fq::designer
