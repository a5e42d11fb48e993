#pragma once

// The data-bound drop-down list through which a record refers to a master-data
// row: the list shows the rows of its own DataSource in two or more columns; the
// user picks a row or types; Tag is left to the program (it keeps the chosen key there).

#include "platform/forms/Controls.h"
#include "platform/runtime/Variant.h"

#include <memory>
#include <vector>

namespace fq {

class DataSource;
class SourceBinding;

struct ListColumn {
    QString caption;
    QString dataField;
    int width = 1440;            // twips
    bool visible = true;
    QString numberFormat;
    Alignment alignment = Alignment::Left;
};

class LookupCombo : public Control {
public:
    LookupCombo(Form* form, const QString& name, int index = -1);
    ~LookupCombo() override;

    // Declare the data source before the combo in the form class (see Grid).
    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return m_source; }
    // Re-reads the rows (the data source calls this after a requery).
    void ReBind();

    ListColumn& addColumn(const QString& caption, const QString& dataField, int widthTwips = 1440);
    int columnCount() const { return int(m_columns.size()); }
    ListColumn& column(int i);
    const ListColumn& column(int i) const;
    void clearColumns();
    void columnsChanged();

    // The field the combo shows and searches as the user types; switchable at run time.
    const QString& listField() const { return m_listField; }
    void setListField(const QString& field);
    // The field whose value of the chosen row is BoundText.
    const QString& boundColumn() const { return m_boundColumn; }
    void setBoundColumn(const QString& field) { m_boundColumn = field; }
    QString boundText() const { return m_boundText; }
    // Selects the first row whose bound column shows this text (Text becomes its list
    // field); no match empties the selection but keeps BoundText.
    void setBoundText(const QString& v);

    QString text() const { return m_text; }
    void setText(const QString& v);                   // by code: no Change
    int selStart() const { return m_selStart; }
    void setSelStart(int v);
    int selLength() const { return m_selLength; }
    void setSelLength(int v);
    QString selText() const;
    void setSelText(const QString& v);

    bool autoCompletion() const { return m_autoCompletion; }
    void setAutoCompletion(bool v) { m_autoCompletion = v; }
    bool autoDropDown() const { return m_autoDropDown; }
    void setAutoDropDown(bool v) { m_autoDropDown = v; }
    int maxDropDownItems() const { return m_maxItems; }
    void setMaxDropDownItems(int v);
    bool limitToList() const { return m_limitToList; }
    void setLimitToList(bool v) { m_limitToList = v; }

    void OpenCombo();
    void CloseCombo();
    bool droppedDown() const { return m_dropped; }

    // Rows as the drop-down shows them (read on demand; no move of the data source).
    int rowCount() const;
    Variant cellValue(int row, int col) const;
    QString cellText(int row, int col) const;
    // The row the combo stands on, -1 for none.
    int selectedRow() const { return m_row; }

    // Change fires for user edits only; RowChosen when the user picks a row from the
    // list (the data source then stands on it).
    std::function<void()> onDropDown;
    std::function<void()> onCloseUp;
    std::function<void()> onRowChosen;

    // User input (view and test driver).
    bool userEdit(const QString& typed);              // auto-completion and auto drop-down apply
    bool userType(QChar c);
    void userChooseRow(int row);

private:
    Variant fieldValue(int row, const QString& field) const;
    int findRow(const QString& field, const QString& text, bool prefix) const;
    void selectRow(int row);
    void takeEdit(const QString& text, int caret, bool complete);

    DataSource* m_source = nullptr;
    std::unique_ptr<SourceBinding> m_binding;
    std::vector<ListColumn> m_columns;
    QString m_listField;
    QString m_boundColumn;
    QString m_boundText;
    QString m_text;
    int m_selStart = 0;
    int m_selLength = 0;
    bool m_autoCompletion = true;
    bool m_autoDropDown = false;
    bool m_limitToList = false;
    int m_maxItems = 8;
    bool m_dropped = false;
    int m_row = -1;
};

} // namespace fq
