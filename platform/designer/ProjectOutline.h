#pragma once

// The report project as the designer edits it: every part of it has a key (a path such as
// "body/0/groups/1/header/0/columns/2"), a node in the structure tree and a list of properties, each read and
// written as text. Adding, deleting, copying, pasting and moving work on the part a key names.

#include "platform/report/ReportProject.h"
#include "platform/report/ReportUserInterface.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace fq::designer {

struct OutlineNode {
    QString key;
    QString parentKey;
    QString text;
};

enum class PropertyType { Text, Expression, Number, Flag, Choice };

struct PropertyDef {
    QString caption;
    PropertyType type = PropertyType::Text;
    QStringList choices;                               // Choice: the values it takes
    std::function<QString()> get;
    // Writes the value; returns the reason when the value is refused (nothing is changed then).
    std::function<QString(const QString&)> set;
};

// What can be added to a project, by the caption the designer offers.
enum class PartKind {
    PageHeaderText, ReportHeaderText, PageFooterText, FreeText, Font, Table, Chart, LineKind, Column, Group,
    GroupHeaderLine, GroupFooterLine, Sum, TableFooterLine, ChildTable
};
QString partCaption(PartKind kind);
// A word of the designer (an outline node, a property, a choice, a message) in the language the program speaks:
// the key's German text where the program has no other.
QString designerWord(const char* element, const char* german);
std::vector<PartKind> allPartKinds();

class ProjectOutline {
public:
    explicit ProjectOutline(report::ReportProject& project) : m_project(project) {}
    // The tables, sort orders and relations a relational project may name.
    void setContext(const report::DesignerContext* context) { m_context = context; }

    std::vector<OutlineNode> nodes() const;
    bool exists(const QString& key) const;
    std::vector<PropertyDef> properties(const QString& key);

    // The table a key lies in (nullptr outside tables), for the names of its sums.
    const report::ReportTable* tableOf(const QString& key) const;

    // Each returns the key of the part it made or moved, or "" when it does not apply to the key.
    QString add(const QString& key, PartKind kind);
    QString remove(const QString& key);                // the key to select afterwards
    QString move(const QString& key, int delta);
    bool copy(const QString& key);
    QString paste(const QString& key);
    bool hasClipboard() const { return m_clipboard.has_value(); }

private:
    report::ReportProject& m_project;
    const report::DesignerContext* m_context = nullptr;
    std::optional<std::variant<report::ReportText, report::ReportObject, report::ReportElement, report::ReportLine,
                               report::ReportColumn, report::ReportGroup, report::ReportSum,
                               std::pair<QString, PageFont>>>
        m_clipboard;
};

} // namespace fq::designer
