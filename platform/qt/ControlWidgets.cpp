#include "platform/qt/ControlWidgets.h"

#include "platform/forms/Application.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DesignSurface.h"
#include "platform/forms/MapSurface.h"
#include "platform/forms/LookupCombo.h"
#include "platform/qt/BarView.h"
#include "platform/qt/CaptionLabel.h"
#include "platform/qt/DesignSurfaceView.h"
#include "platform/qt/MapSurfaceView.h"
#include "platform/qt/GridView.h"
#include "platform/qt/PopupCombo.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtIcons.h"
#include "platform/qt/QtView.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <utility>

namespace fq {

namespace {

// A selection the model makes in a one-line edit is shown with the caret at its start, so that a whole text
// selected (an entry chosen, a field entered) stands from its first character: a text longer than the field
// ("1 Kalkammonsalpeter 27 % N") would otherwise show only its end.
void showSelection(QLineEdit& line, int start, int length)
{
    if (length > 0)
        line.setSelection(start + length, -length);
    else
        line.setCursorPosition(start);
}

// The caret and selection of a one-line edit or a text area, as start and length (the caret with length 0).
std::pair<int, int> editPlace(const QWidget& editor)
{
    if (auto* line = qobject_cast<const QLineEdit*>(&editor))
        return {line->hasSelectedText() ? line->selectionStart() : line->cursorPosition(),
                int(line->selectedText().size())};
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(&editor)) {
        const QTextCursor c = plain->textCursor();
        return {c.selectionStart(), c.selectionEnd() - c.selectionStart()};
    }
    return {0, 0};
}

QString editText(const QWidget& editor)
{
    if (auto* line = qobject_cast<const QLineEdit*>(&editor))
        return line->text();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(&editor))
        return plain->toPlainText();
    return {};
}

void setEditPlace(QWidget& editor, int start, int length)
{
    if (auto* line = qobject_cast<QLineEdit*>(&editor)) {
        showSelection(*line, start, length);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(&editor)) {
        QTextCursor c = plain->textCursor();
        c.setPosition(start);
        c.setPosition(start + length, QTextCursor::KeepAnchor);
        plain->setTextCursor(c);
    }
}

// How far the dots of a capital umlaut ("Ö") reach above the font's ascent in the desktop's fonts: a row or a
// label only as high as the font cuts them off ("OPUL").
int umlautOvershoot(const QFontMetrics& fm)
{
    return std::max(0, -fm.boundingRect(QStringLiteral("Ö")).top() - fm.ascent());
}

// Captions of labels, frames and panels: "&&" is an ampersand, a single "&" marks the
// access key, which these widgets do not underline.
QString plainCaption(const QString& caption)
{
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) {
            ++i;
        }
        out += caption[i];
    }
    return out;
}

Qt::Alignment qtAlignment(Alignment a)
{
    switch (a) {
    case Alignment::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case Alignment::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    case Alignment::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

QString widgetName(const Control& c)
{
    return c.index() < 0 ? c.name() : QStringLiteral("%1(%2)").arg(c.name()).arg(c.index());
}

// The classic MouseDown button (1 left, 2 right, 4 middle) and shift state.
int classicButton(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

constexpr Property allProperties[] = {
    Property::Caption, Property::Text, Property::Value, Property::Enabled, Property::Visible, Property::Locked,
    Property::BackColor, Property::ForeColor, Property::ToolTip, Property::TabIndex, Property::Alignment,
    Property::MaxLength, Property::Format, Property::Range, Property::Tabs, Property::List, Property::ListIndex,
    Property::Selection, Property::DroppedDown, Property::Default, Property::Cancel, Property::Picture,
    Property::Columns, Property::Layout, Property::CurrentCell, Property::FilterEditing, Property::Tools,
    Property::Interval, Property::Font, Property::CaptionFit,
};

// --- labels, frames, panels ---------------------------------------------------------

class LabelBinding : public ControlBinding {
public:
    LabelBinding(QtView& view, Label& label, QWidget* parent)
        : ControlBinding(view, label, new CaptionLabel(parent)), m_label(static_cast<CaptionLabel*>(m_widget))
    {
        roomForUmlauts();
    }
    bool clicksByMouse() const override { return true; }
    void sync(Property p) override
    {
        auto& label = static_cast<Label&>(*m_control);
        if (p == Property::Caption)
            m_label->setCaption(plainCaption(label.caption()));
        else if (p == Property::Alignment)
            m_label->setAlignment(qtAlignment(label.alignment()));
        else if (p == Property::CaptionFit) {
            m_label->fit(label.wordWrap(), label.shortenedInMiddle());
            CaptionLabel::keepRoomWhenHidden(*m_label, label.wordWrap());
        } else if (p == Property::Font) {
            QFont font = m_label->parentWidget() ? m_label->parentWidget()->font() : m_label->font();
            if (font.pointSizeF() > 0)
                font.setPointSizeF(font.pointSizeF() * label.fontScale());
            else
                font.setPixelSize(int(font.pixelSize() * label.fontScale()));
            font.setBold(label.fontBold());
            m_label->setFont(font);
            roomForUmlauts();
        } else
            ControlBinding::sync(p);
    }

private:
    void roomForUmlauts()
    {
        const int room = umlautOvershoot(m_label->fontMetrics());
        m_label->setContentsMargins(0, room, 0, room);
    }

    CaptionLabel* m_label;
};

class FrameBinding : public ControlBinding {
public:
    FrameBinding(QtView& view, Frame& frame, QWidget* parent)
        : ControlBinding(view, frame, new QGroupBox(parent)), m_box(static_cast<QGroupBox*>(m_widget)),
          m_area(new QVBoxLayout(m_box))
    {
    }
    QBoxLayout* childArea() override { return m_area; }
    std::vector<QLayout*> contentAreas() override { return {m_area}; }
    bool clicksByMouse() const override { return true; }
    void sync(Property p) override
    {
        if (p == Property::Caption)
            m_box->setTitle(static_cast<Frame&>(*m_control).caption());
        else
            ControlBinding::sync(p);
    }

private:
    QGroupBox* m_box;
    QVBoxLayout* m_area;
};

// A sunken panel with its caption; as the caption of a field it shows the caption
// alone, as a group it holds the controls below the caption.
class PanelBinding : public ControlBinding {
public:
    PanelBinding(QtView& view, Panel& panel, QWidget* parent)
        : ControlBinding(view, panel, new QFrame(parent)), m_caption(new CaptionLabel(m_widget)),
          m_area(new QVBoxLayout)
    {
        auto* frame = static_cast<QFrame*>(m_widget);
        frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        auto* outer = new QVBoxLayout(frame);
        outer->setContentsMargins(4, 2, 4, 2);
        outer->addWidget(m_caption);
        outer->addLayout(m_area);
    }
    QBoxLayout* childArea() override { return m_area; }
    std::vector<QLayout*> contentAreas() override { return {m_area}; }
    bool clicksByMouse() const override { return true; }
    void sync(Property p) override
    {
        auto& panel = static_cast<Panel&>(*m_control);
        if (p == Property::Caption) {
            m_caption->setCaption(plainCaption(panel.caption()));
            // A panel that holds controls and has no caption keeps no empty line above them.
            m_caption->setHidden(m_caption->caption().isEmpty() && m_area->count() > 0);
        } else if (p == Property::Alignment) {
            const int a = panel.alignment();
            m_caption->setAlignment(a <= 2 ? Qt::AlignLeft | Qt::AlignVCenter
                                  : a <= 5 ? Qt::AlignRight | Qt::AlignVCenter
                                           : Qt::AlignCenter);
        } else if (p == Property::CaptionFit) {
            m_caption->fit(panel.wordWrap(), panel.shortenedInMiddle());
            CaptionLabel::keepRoomWhenHidden(*m_widget, panel.wordWrap());
        } else {
            ControlBinding::sync(p);
        }
    }

private:
    CaptionLabel* m_caption;
    QVBoxLayout* m_area;
};

// --- text fields ---------------------------------------------------------------------

// Text, number and date fields. Typed characters reach the model through KeyPress
// (see ControlBinding); edits Qt makes itself (paste, delete, cut) arrive as the new text.
class TextBinding : public ControlBinding {
public:
    TextBinding(QtView& view, TextBox& box, QWidget* parent)
        : ControlBinding(view, box, box.multiLine() ? static_cast<QWidget*>(new QPlainTextEdit(parent))
                                                    : static_cast<QWidget*>(new QLineEdit(parent)))
    {
        m_line = qobject_cast<QLineEdit*>(m_widget);
        m_plain = qobject_cast<QPlainTextEdit*>(m_widget);
        if (m_line) {
            if (!box.passwordChar().isNull())
                m_line->setEchoMode(QLineEdit::Password);
            connect(m_line, &QLineEdit::textEdited, this, [this](const QString& text) { runEdit(*m_line, text); });
        } else {
            m_plain->setTabChangesFocus(true);
            connect(m_plain, &QPlainTextEdit::textChanged, this, [this] {
                if (!syncing())
                    runEdit(*m_plain, m_plain->toPlainText());
            });
        }
    }

    void sync(Property p) override
    {
        auto& box = static_cast<TextBox&>(*m_control);
        switch (p) {
        case Property::Text:
        case Property::Value:
            if (editText(*m_widget) != box.displayText()) {
                Syncing s(*this);
                if (m_line)
                    m_line->setText(box.displayText());
                else
                    m_plain->setPlainText(box.displayText());
                applySelection(box);
            }
            break;
        case Property::Selection: {
            Syncing s(*this);
            applySelection(box);
            break;
        }
        case Property::MaxLength:
            if (m_line)
                m_line->setMaxLength(box.maxLength() > 0 ? box.maxLength() : 32767);
            break;
        case Property::Alignment:
            if (m_line)
                m_line->setAlignment(qtAlignment(box.alignment()));
            break;
        case Property::Locked:
            if (m_line)
                m_line->setReadOnly(box.locked());
            else
                m_plain->setReadOnly(box.locked());
            break;
        default:
            ControlBinding::sync(p);
            break;
        }
    }

    void pushSelection() override
    {
        auto& box = static_cast<TextBox&>(*m_control);
        if (editText(*m_widget) != box.displayText())
            return;
        const auto [start, length] = editPlace(*m_widget);
        Syncing s(*this);
        box.setSelStart(start);
        box.setSelLength(length);
    }

protected:
    bool clicksByMouse() const override { return true; }
    QPalette::ColorRole backRole() const override { return QPalette::Base; }
    QPalette::ColorRole foreRole() const override { return QPalette::Text; }
    QLineEdit* lineEdit() const override { return m_line; }

private:
    void applySelection(const TextBox& box)
    {
        if (editText(*m_widget) == box.displayText())
            setEditPlace(*m_widget, box.selStart(), box.selLength());
    }

    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_plain = nullptr;
};

// --- check boxes, option buttons, command buttons -------------------------------------

// A click reaches the model as the user's click, which first moves the focus (so the
// field being left runs its checks); the widget then shows the model's state, since
// Qt has already toggled it on its own.
template <class W> class ButtonLikeBinding : public ControlBinding {
public:
    ButtonLikeBinding(QtView& view, CaptionControl& control, QWidget* parent)
        : ControlBinding(view, control, new W(parent)), m_button(static_cast<W*>(m_widget))
    {
        m_button->setFocusPolicy(Qt::TabFocus);
        connect(m_button, &QAbstractButton::clicked, this, [this] {
            run([&](UserInput& in) { in.click(*m_control); });
            if (m_control)
                sync(Property::Value);
        });
    }

    void sync(Property p) override
    {
        switch (p) {
        case Property::Caption:
            m_button->setText(static_cast<CaptionControl&>(*m_control).caption());
            break;
        case Property::Value: {
            Syncing s(*this);
            showValue();
            break;
        }
        default:
            syncMore(p);
            break;
        }
    }

protected:
    void showValue();
    void syncMore(Property p) { ControlBinding::sync(p); }
    W* m_button;
};

template <> void ButtonLikeBinding<QCheckBox>::showValue()
{
    const int v = static_cast<CheckBox&>(*m_control).value();
    m_button->setTristate(v == 2);
    m_button->setCheckState(v == 0 ? Qt::Unchecked : v == 1 ? Qt::Checked : Qt::PartiallyChecked);
}

template <> void ButtonLikeBinding<QRadioButton>::showValue()
{
    m_button->setAutoExclusive(false);                // the model keeps the group exclusive
    m_button->setChecked(static_cast<OptionButton&>(*m_control).value());
}

template <> void ButtonLikeBinding<QPushButton>::showValue() {}

template <> void ButtonLikeBinding<QPushButton>::syncMore(Property p)
{
    auto& button = static_cast<CommandButton&>(*m_control);
    if (p == Property::Default)
        m_button->setDefault(button.isDefault());
    else if (p == Property::Picture)
        m_button->setIcon(iconOf(button.picture()));
    else
        ControlBinding::sync(p);
}

// --- lists and combos ------------------------------------------------------------------

class ListBinding : public ControlBinding {
public:
    ListBinding(QtView& view, ListBox& list, QWidget* parent)
        : ControlBinding(view, list, new QListWidget(parent)), m_list(static_cast<QListWidget*>(m_widget))
    {
        watch(m_list->viewport());
        connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { clicked(item); });
        connect(m_list, &QListWidget::itemDoubleClicked, this, [this] {
            run([&](UserInput& in) { in.dblClick(*m_control); });
        });
    }

    void sync(Property p) override
    {
        auto& list = static_cast<ListBox&>(*m_control);
        if (p == Property::List) {
            Syncing s(*this);
            m_list->setSelectionMode(list.multiSelect() == 0   ? QAbstractItemView::SingleSelection
                                     : list.multiSelect() == 1 ? QAbstractItemView::MultiSelection
                                                               : QAbstractItemView::ExtendedSelection);
            m_list->clear();
            for (int i = 0; i < list.listCount(); ++i)
                m_list->addItem(list.list(i));
            showSelection(list);
        } else if (p == Property::ListIndex) {
            Syncing s(*this);
            showSelection(list);
        } else {
            ControlBinding::sync(p);
        }
    }

protected:
    bool modelNavigates(int keyCode) const override { return keyCode == key::Up || keyCode == key::Down; }
    QPalette::ColorRole backRole() const override { return QPalette::Base; }
    QPalette::ColorRole foreRole() const override { return QPalette::Text; }

private:
    void showSelection(const ListBox& list)
    {
        for (int i = 0; i < m_list->count(); ++i)
            m_list->item(i)->setSelected(list.selected(i));
        if (list.listIndex() >= 0)
            m_list->setCurrentRow(list.listIndex(), QItemSelectionModel::NoUpdate);
    }

    void clicked(QListWidgetItem* item)
    {
        auto& list = static_cast<ListBox&>(*m_control);
        const int row = m_list->row(item);
        // Qt has already changed its selection; the model decides what is selected.
        if (!pressDropped()) {
            const bool toggle = list.multiSelect() == 1
                             || (list.multiSelect() == 2 && (QApplication::keyboardModifiers() & Qt::ControlModifier));
            run([&](UserInput& in) { toggle ? in.toggleListEntry(list, row) : in.chooseListEntry(list, row); });
        }
        if (m_control)
            sync(Property::ListIndex);
    }

    QListWidget* m_list;
};

// What both combo kinds do with their widget: typing goes to the control's text, an
// activated entry is chosen (`choose` says how), opening or closing the list drops it down.
class PopupComboBinding : public ControlBinding {
protected:
    PopupComboBinding(QtView& view, Control& control, QWidget* parent)
        : ControlBinding(view, control, new PopupCombo(parent)), m_combo(static_cast<PopupCombo*>(m_widget))
    {
        m_combo->setInsertPolicy(QComboBox::NoInsert);
    }

    // Once the widget is editable or not: a drop-down list has no line edit to watch.
    void wireInput(std::function<void(UserInput&, int index)> choose)
    {
        if (QLineEdit* line = m_combo->lineEdit()) {
            watch(line);
            connect(line, &QLineEdit::textEdited, this, [this, line](const QString& text) { runEdit(*line, text); });
        }
        connect(m_combo, qOverload<int>(&QComboBox::activated), this, [this, choose = std::move(choose)](int index) {
            run([&](UserInput& in) { choose(in, index); });
            if (!m_control)
                return;
            sync(Property::ListIndex);
            // The chosen entry stands from its first character.
            if (QLineEdit* line = m_combo->lineEdit(); line && !line->hasSelectedText())
                line->setCursorPosition(0);
        });
        m_combo->onPopup = [this](bool open) {
            if (!syncing())
                run([&](UserInput& in) { in.dropDown(*m_control, open); });
        };
    }

    QPalette::ColorRole backRole() const override { return QPalette::Base; }
    QPalette::ColorRole foreRole() const override { return QPalette::Text; }
    QLineEdit* lineEdit() const override { return m_combo->lineEdit(); }

    PopupCombo* m_combo;
};

class ComboBinding : public PopupComboBinding {
public:
    ComboBinding(QtView& view, ComboBox& combo, QWidget* parent) : PopupComboBinding(view, combo, parent)
    {
        m_combo->setEditable(combo.style() != 2);
        wireInput([this](UserInput& in, int index) {
            in.chooseListEntry(static_cast<ListControl&>(*m_control), index);
        });
    }

    void sync(Property p) override
    {
        auto& combo = static_cast<ComboBox&>(*m_control);
        // A caret and selection the model sets (the caret after a typed key) are shown; the ones the view hands to
        // the model (pushSelection) are what the edit shows already.
        if (p == Property::Selection) {
            if (!syncing()) {
                Syncing s(*this);
                showSelection(combo);
            }
            return;
        }
        Syncing s(*this);
        switch (p) {
        case Property::List:
            m_combo->clear();
            for (int i = 0; i < combo.listCount(); ++i)
                m_combo->addItem(combo.list(i));
            showCurrent(combo);
            break;
        case Property::ListIndex:
        case Property::Text:
            showCurrent(combo);
            break;
        case Property::DroppedDown:
            m_combo->showPopupAs(combo.droppedDown());
            break;
        case Property::Locked:
            if (m_combo->lineEdit())
                m_combo->lineEdit()->setReadOnly(combo.locked());
            break;
        default:
            ControlBinding::sync(p);
            break;
        }
    }

protected:
    void pushSelection() override
    {
        auto& combo = static_cast<ComboBox&>(*m_control);
        QLineEdit* line = m_combo->lineEdit();
        if (!line || line->text() != combo.text())
            return;
        const auto [start, length] = editPlace(*line);
        Syncing s(*this);
        combo.setSelStart(start);
        combo.setSelLength(length);
    }

private:
    // The caret and selection the model holds, in a box the user works in; one not worked in shows its text from
    // the start.
    void showSelection(const ComboBox& combo)
    {
        QLineEdit* line = m_combo->lineEdit();
        if (!line || line->text() != combo.text())
            return;
        if (line->hasFocus() || m_combo->hasFocus())
            fq::showSelection(*line, combo.selStart(), combo.selLength());
        else
            line->setCursorPosition(0);
    }

    void showCurrent(const ComboBox& combo)
    {
        m_combo->setCurrentIndex(combo.listIndex());
        if (m_combo->isEditable() && m_combo->currentText() != combo.text())
            m_combo->setEditText(combo.text());
        // A box the user is not working in shows its text from the start.
        if (QLineEdit* line = m_combo->lineEdit(); line && !m_combo->hasFocus())
            line->setCursorPosition(0);
    }
};

// The rows of a lookup combo's data source as its drop-down shows them.
class LookupModel : public QAbstractTableModel {
public:
    explicit LookupModel(LookupCombo& combo) : m_combo(&combo) {}
    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() || !m_combo ? 0 : m_combo->rowCount();
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() || !m_combo ? 0 : m_combo->columnCount();
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!m_combo)
            return {};
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return m_combo->cellText(index.row(), index.column());
        if (role == Qt::TextAlignmentRole)
            return int(qtAlignment(m_combo->column(index.column()).alignment));
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (m_combo && orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_combo->columnCount())
            return m_combo->column(section).caption;
        return {};
    }
    void detach()
    {
        beginResetModel();
        m_combo = nullptr;
        endResetModel();
    }
    void reload()
    {
        beginResetModel();
        endResetModel();
    }

private:
    LookupCombo* m_combo;
};

class LookupBinding : public PopupComboBinding {
public:
    LookupBinding(QtView& view, LookupCombo& combo, QWidget* parent)
        : PopupComboBinding(view, combo, parent), m_model(new LookupModel(combo)), m_table(new QTableView)
    {
        m_model->setParent(this);
        m_combo->setEditable(true);
        m_combo->setCompleter(nullptr);           // the model completes as the user types
        m_combo->setModel(m_model);
        m_table->verticalHeader()->hide();
        m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
        m_table->setShowGrid(false);
        // An entry stands on one line of the open list.
        m_table->setWordWrap(false);
        m_combo->setView(m_table);
        wireInput([this](UserInput& in, int row) { in.chooseLookupRow(static_cast<LookupCombo&>(*m_control), row); });
    }

    void lookupRowsChanged() override
    {
        {
            Syncing s(*this);
            m_model->reload();
            showColumns(static_cast<LookupCombo&>(*m_control));
        }
        sync(Property::ListIndex);
    }

    void detach() override
    {
        m_model->detach();
        ControlBinding::detach();
    }

    void sync(Property p) override
    {
        auto& combo = static_cast<LookupCombo&>(*m_control);
        Syncing s(*this);
        switch (p) {
        case Property::Columns:
            m_model->reload();
            showColumns(combo);
            showCurrent(combo);
            break;
        case Property::ListIndex:
        case Property::Text:
            showCurrent(combo);
            break;
        case Property::Selection:
            if (m_klickBetritt)
                m_auswahlBeimBetreten = true;
            if (m_combo->lineEdit()->text() == combo.text())
                showSelection(combo);
            break;
        case Property::DroppedDown:
            m_combo->showPopupAs(combo.droppedDown());
            break;
        case Property::Layout:
            m_combo->setMaxVisibleItems(combo.maxDropDownItems());
            break;
        case Property::Locked:
            m_combo->lineEdit()->setReadOnly(combo.locked());
            break;
        default:
            ControlBinding::sync(p);
            break;
        }
    }

protected:
    void pushSelection() override
    {
        auto& combo = static_cast<LookupCombo&>(*m_control);
        QLineEdit* line = m_combo->lineEdit();
        if (line->text() != combo.text())
            return;
        // Both are read before either is written: setting the start shows the model's selection, which then has
        // no length, and would take the edit's selection with it.
        const int start = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
        const int length = int(line->selectedText().size());
        Syncing s(*this);
        combo.setSelStart(start);
        combo.setSelLength(length);
    }

private:
    void showColumns(const LookupCombo& combo)
    {
        int listColumn = 0;
        int total = 0;
        for (int c = 0; c < combo.columnCount(); ++c) {
            const ListColumn& col = combo.column(c);
            m_table->setColumnHidden(c, !col.visible);
            // A column is never narrower than its heading or its widest entry needs in the desktop's font.
            const int width = std::max({twipsToPixelsX(col.width), m_table->horizontalHeader()->sectionSizeHint(c),
                                        col.visible ? widestEntry(c) : 0});
            m_table->setColumnWidth(c, width);
            if (col.visible)
                total += width;
            if (col.dataField.compare(combo.listField(), Qt::CaseInsensitive) == 0)
                listColumn = c;
        }
        m_combo->setModelColumn(listColumn);
        // The list opens as wide as its columns, also when the combo itself is narrower.
        m_table->setMinimumWidth(total + m_table->verticalScrollBar()->sizeHint().width() + 2 * m_table->frameWidth());
    }

    // The width the entries of a column take in the list's font with the cell's margins, from the first rows of a
    // long list.
    int widestEntry(int column) const
    {
        constexpr int ErsteZeilen = 500;
        const QFontMetrics fm(m_table->font());
        int widest = 0;
        for (int r = 0; r < std::min(m_model->rowCount(), ErsteZeilen); ++r)
            widest = std::max(widest, fm.horizontalAdvance(m_model->index(r, column).data(Qt::DisplayRole).toString()));
        const int rand = m_table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_table) + 1;
        return widest > 0 ? widest + 2 * rand : 0;
    }

    void showCurrent(const LookupCombo& combo)
    {
        m_combo->setCurrentIndex(combo.selectedRow());
        if (m_combo->lineEdit()->text() != combo.text())
            m_combo->lineEdit()->setText(combo.text());
        showSelection(combo);
    }

    // A field the user is not working in shows its text from the start, as the desktop's own fields do: a
    // chosen entry longer than the field ("1 Winterweizen / 1 BEISPIEL Weizen") would otherwise show only its
    // end, where the model's caret stands. The caret and selection come back with the focus.
    void showSelection(const LookupCombo& combo)
    {
        QLineEdit* line = m_combo->lineEdit();
        fq::showSelection(*line, combo.selStart(), combo.selLength());
        if (!line->hasFocus() && !m_combo->hasFocus())
            line->setCursorPosition(0);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn && m_control) {
            auto& combo = static_cast<LookupCombo&>(*m_control);
            QLineEdit* line = m_combo->lineEdit();
            if (line->text() == combo.text()) {
                Syncing s(*this);
                fq::showSelection(*line, combo.selStart(), combo.selLength());
            }
            // A selection the window makes on entering holds also when a click entered the box: the caret the
            // click places would undo it.
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) {
                m_klickBetritt = true;
                m_auswahlBeimBetreten = false;
                const bool gefiltert = PopupComboBinding::eventFilter(watched, event);
                m_klickBetritt = false;
                return gefiltert;
            }
        }
        if (event->type() == QEvent::MouseButtonRelease && m_auswahlBeimBetreten && m_control) {
            m_auswahlBeimBetreten = false;
            const bool gefiltert = PopupComboBinding::eventFilter(watched, event);
            if (m_control && m_combo->lineEdit()->text() == static_cast<LookupCombo&>(*m_control).text())
                showSelection(static_cast<LookupCombo&>(*m_control));
            return gefiltert;
        }
        return PopupComboBinding::eventFilter(watched, event);
    }

    LookupModel* m_model;
    QTableView* m_table;
    bool m_klickBetritt = false;
    bool m_auswahlBeimBetreten = false;
};

// --- tabs and trees --------------------------------------------------------------------

class TabBinding : public ControlBinding {
public:
    TabBinding(QtView& view, TabControl& tabs, QWidget* parent)
        : ControlBinding(view, tabs, new QTabWidget(parent)), m_tabs(static_cast<QTabWidget*>(m_widget))
    {
        connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
            if (syncing() || index < 0)
                return;
            run([&](UserInput& in) { in.chooseTab(static_cast<TabControl&>(*m_control), index); });
            if (m_control)
                sync(Property::ListIndex);
        });
    }

    QWidget* page(int index) override
    {
        while (int(m_pages.size()) <= index) {
            auto* p = new QWidget(m_tabs);
            new QVBoxLayout(p);
            p->hide();
            m_pages.push_back(p);
        }
        sync(Property::Tabs);
        return m_pages[size_t(index)];
    }

    std::vector<QLayout*> contentAreas() override
    {
        std::vector<QLayout*> areas;
        for (QWidget* p : m_pages)
            areas.push_back(p->layout());
        return areas;
    }

    void sync(Property p) override
    {
        auto& tabs = static_cast<TabControl&>(*m_control);
        if (p != Property::Tabs && p != Property::ListIndex) {
            ControlBinding::sync(p);
            return;
        }
        Syncing s(*this);
        if (p == Property::Tabs) {
            while (m_tabs->count() > tabs.numTabs())
                m_tabs->removeTab(m_tabs->count() - 1);
            while (m_tabs->count() < tabs.numTabs()) {
                const int i = m_tabs->count();
                if (int(m_pages.size()) <= i) {
                    auto* page = new QWidget(m_tabs);
                    new QVBoxLayout(page);
                    m_pages.push_back(page);
                }
                m_tabs->addTab(m_pages[size_t(i)], QString());
            }
            for (int i = 0; i < tabs.numTabs(); ++i) {
                m_tabs->setTabText(i, tabs.tabCaption(i));
                m_tabs->setTabEnabled(i, tabs.tabEnabled(i));
            }
        }
        if (tabs.numTabs() > 0)
            m_tabs->setCurrentIndex(tabs.currentTab());
    }

private:
    QTabWidget* m_tabs;
    std::vector<QWidget*> m_pages;
};

// Tree rows get room for the dots of capital umlauts.
class TreeRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.rheight() += 2 * umlautOvershoot(option.fontMetrics) + 2;
        return s;
    }
};

class TreeBinding : public ControlBinding {
public:
    TreeBinding(QtView& view, TreeView& tree, QWidget* parent)
        : ControlBinding(view, tree, new QTreeWidget(parent)), m_tree(static_cast<QTreeWidget*>(m_widget))
    {
        m_tree->setHeaderHidden(true);
        m_tree->setItemDelegate(new TreeRowDelegate(m_tree));
        // The classic tree's NodeClick comes with every press on a node, also on the one already chosen, which
        // Qt does not make current again; the keys choose the node they move to. A press makes its node current
        // before Qt reports the press: that change is left to the press, so that a click chooses once.
        connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
            if (!m_pressing)
                choose(item);
        });
        connect(m_tree, &QTreeWidget::itemPressed, this, [this](QTreeWidgetItem* item) {
            m_pressing = false;
            choose(item);
        });
        watch(m_tree->viewport());
        auto expand = [this](QTreeWidgetItem* item, bool open) {
            if (syncing())
                return;
            const QString key = item->data(0, Qt::UserRole).toString();
            m_expanding = true;
            run([&](UserInput& in) { in.expandNode(static_cast<TreeView&>(*m_control), key, open); });
            m_expanding = false;
            if (!m_control)
                return;
            if (std::exchange(m_rebuildDue, false)) {
                // A handler replaced the nodes: rebuilt once Qt has finished with the item it opened.
                QMetaObject::invokeMethod(this, [this] { if (m_control) sync(Property::List); }, Qt::QueuedConnection);
                return;
            }
            Syncing s(*this);
            showExpansion(static_cast<TreeView&>(*m_control));   // a refused move leaves the node as it was
        };
        connect(m_tree, &QTreeWidget::itemExpanded, this, [expand](QTreeWidgetItem* i) { expand(i, true); });
        connect(m_tree, &QTreeWidget::itemCollapsed, this, [expand](QTreeWidgetItem* i) { expand(i, false); });
    }

    void sync(Property p) override
    {
        auto& tree = static_cast<TreeView&>(*m_control);
        if (p == Property::List) {
            if (m_expanding) {
                // The user's expand is under way: the items stay unless the nodes changed.
                m_rebuildDue = m_rebuildDue || !showsNodes(tree);
                return;
            }
            Syncing s(*this);
            rebuild(tree);
            showSelection(tree);
        } else if (p == Property::ListIndex) {
            Syncing s(*this);
            showSelection(tree);
        } else {
            ControlBinding::sync(p);
        }
    }

protected:
    QPalette::ColorRole backRole() const override { return QPalette::Base; }
    QPalette::ColorRole foreRole() const override { return QPalette::Text; }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonDblClick && watched == m_tree->viewport() && m_control) {
            // The second press of a double click on the node the first one chose chooses it no second time; Qt
            // would take it for a press of its own where the first one's handler made the items anew.
            const QTreeWidgetItem* item = m_tree->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            if (item && item->data(0, Qt::UserRole).toString() == static_cast<TreeView&>(*m_control).selectedKey())
                return true;
        }
        // A press is under way until its release; so is the second press of a double click on another node.
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
            m_pressing = true;
        else if (type == QEvent::MouseButtonRelease)
            m_pressing = false;
        return ControlBinding::eventFilter(watched, event);
    }

private:
    void choose(QTreeWidgetItem* item)
    {
        if (syncing() || !item)
            return;
        const QString key = item->data(0, Qt::UserRole).toString();
        run([&](UserInput& in) { in.chooseNode(static_cast<TreeView&>(*m_control), key); });
        if (m_control)
            sync(Property::ListIndex);
    }

    void rebuild(const TreeView& tree)
    {
        m_tree->clear();
        m_items.clear();
        // Parents are always added before their children.
        for (int i = 0; i < tree.nodeCount(); ++i) {
            const TreeView::Node& n = tree.node(i);
            auto parent = m_items.find(n.parentKey);
            auto* item = parent == m_items.end() ? new QTreeWidgetItem(m_tree) : new QTreeWidgetItem(parent->second);
            item->setText(0, n.text);
            item->setData(0, Qt::UserRole, n.key);
            if (n.bold) {
                QFont f = item->font(0);
                f.setBold(true);
                item->setFont(0, f);
            }
            if (!n.image.isEmpty())
                item->setIcon(0, iconOf(n.image));
            // Qt greys the items under a disabled one as well; only the node's own flag clears Selectable.
            if (!n.enabled)
                item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
            m_items[n.key] = item;
        }
        showExpansion(tree);
        fitWidthToNodes();
    }

    // The tree is at least as wide as its widest node, opened or not, so that no caption is cut off.
    void fitWidthToNodes()
    {
        int widest = 0;
        for (const auto& [key, item] : m_items) {
            int depth = 0;
            for (const QTreeWidgetItem* p = item->parent(); p; p = p->parent())
                ++depth;
            const int icon = item->icon(0).isNull() ? 0 : m_tree->iconSize().width() + 4;
            widest = std::max(widest, (depth + 1) * m_tree->indentation() + icon
                                          + QFontMetrics(item->font(0)).horizontalAdvance(item->text(0)));
        }
        const int chrome = 2 * m_tree->frameWidth() + m_tree->verticalScrollBar()->sizeHint().width() + 8;
        m_tree->setMinimumWidth(widest > 0 ? widest + chrome : 0);
    }

    void showExpansion(const TreeView& tree)
    {
        for (int i = 0; i < tree.nodeCount(); ++i)
            if (auto it = m_items.find(tree.node(i).key); it != m_items.end())
                it->second->setExpanded(tree.node(i).expanded);
    }

    // Whether the items are the tree's nodes (same keys, texts and enabled states).
    bool showsNodes(const TreeView& tree) const
    {
        if (int(m_items.size()) != tree.nodeCount())
            return false;
        for (int i = 0; i < tree.nodeCount(); ++i) {
            const TreeView::Node& n = tree.node(i);
            auto it = m_items.find(n.key);
            if (it == m_items.end() || it->second->text(0) != n.text
                || bool(it->second->flags() & Qt::ItemIsSelectable) != n.enabled)
                return false;
        }
        return true;
    }

    void showSelection(const TreeView& tree)
    {
        auto it = m_items.find(tree.selectedKey());
        // Qt cannot make a disabled item current: a disabled node chosen by code shows no current item.
        if (it == m_items.end() || !(it->second->flags() & Qt::ItemIsEnabled))
            m_tree->setCurrentItem(nullptr);
        else
            m_tree->setCurrentItem(it->second);
    }

    QTreeWidget* m_tree;
    std::map<QString, QTreeWidgetItem*> m_items;
    bool m_expanding = false;
    bool m_rebuildDue = false;
    bool m_pressing = false;     // a mouse press on the tree is under way
};

// --- pictures and scroll bars ------------------------------------------------------------

class PictureBinding : public ControlBinding {
public:
    // A picture box showing an icon by name draws it at the size of a dialog's icon.
    static constexpr int NamedIconPixels = 48;

    PictureBinding(QtView& view, Picture& picture, QWidget* parent)
        : ControlBinding(view, picture, new QLabel(parent)), m_label(static_cast<QLabel*>(m_widget))
    {
        m_label->setAlignment(Qt::AlignCenter);
        m_label->setFocusPolicy(picture.canTakeFocus() ? Qt::StrongFocus : Qt::NoFocus);
    }
    bool clicksByMouse() const override { return true; }
    void sync(Property p) override
    {
        auto& picture = static_cast<Picture&>(*m_control);
        if (p == Property::Picture) {
            m_label->setScaledContents(picture.stretch());
            m_label->setPixmap(pixmapOf(picture.picture(), NamedIconPixels));
        } else {
            ControlBinding::sync(p);
        }
    }

private:
    QLabel* m_label;
};

class ScrollBinding : public ControlBinding {
public:
    ScrollBinding(QtView& view, ScrollBar& bar, QWidget* parent)
        : ControlBinding(view, bar, new QScrollBar(bar.vertical() ? Qt::Vertical : Qt::Horizontal, parent)),
          m_bar(static_cast<QScrollBar*>(m_widget))
    {
        connect(m_bar, &QScrollBar::valueChanged, this, [this](int value) {
            if (syncing())
                return;
            run([&](UserInput& in) { in.scroll(static_cast<ScrollBar&>(*m_control), value); });
            if (m_control)
                sync(Property::Value);
        });
    }
    void sync(Property p) override
    {
        auto& bar = static_cast<ScrollBar&>(*m_control);
        Syncing s(*this);
        if (p == Property::Range) {
            m_bar->setRange(std::min(bar.min(), bar.max()), std::max(bar.min(), bar.max()));
            m_bar->setSingleStep(bar.smallChange());
            m_bar->setPageStep(bar.largeChange());
        } else if (p == Property::Value) {
            m_bar->setValue(bar.value());
        } else {
            ControlBinding::sync(p);
        }
    }

private:
    QScrollBar* m_bar;
};

} // namespace

// --- the common part ------------------------------------------------------------------------

ControlBinding::ControlBinding(QtView& view, Control& control, QWidget* widget)
    : m_view(view), m_control(&control), m_widget(widget)
{
    if (m_widget) {
        m_widget->setObjectName(widgetName(control));
        watch(m_widget);
    }
}

ControlBinding::~ControlBinding() = default;

namespace {

const char* const WatchedByControl = "fqWatchedByControl";

// A key the focused widget leaves alone goes on to its parents, among them the widgets
// of frames and panels, which are controls as well: the model hears each stroke once,
// from the control nearest to the focus.
bool keyAlreadyRouted(QObject* watched)
{
    auto* target = qobject_cast<QWidget*>(watched);
    for (QWidget* w = QApplication::focusWidget(); w && w != target; w = w->parentWidget())
        if (w->property(WatchedByControl).toBool())
            return target && target->isAncestorOf(QApplication::focusWidget());
    return false;
}

} // namespace

void ControlBinding::watch(QWidget* w)
{
    w->installEventFilter(this);
    w->setProperty(WatchedByControl, true);
    w->setAttribute(Qt::WA_NoMousePropagation);     // a press is the MouseDown of the control under the mouse only
}

void ControlBinding::run(const std::function<void(UserInput&)>& action)
{
    if (!m_control)
        return;
    m_view.run([&] { action(m_view.app().input()); });
}

void ControlBinding::syncAll()
{
    for (Property p : allProperties)
        if (m_control)
            sync(p);
}

void ControlBinding::sync(Property p)
{
    if (!m_widget)
        return;
    const Control& c = *m_control;
    switch (p) {
    case Property::Enabled:
        m_widget->setEnabled(c.enabled());
        break;
    case Property::Visible:
        m_widget->setVisible(c.visible());
        break;
    case Property::ToolTip:
        m_widget->setToolTip(c.toolTipText());
        break;
    case Property::BackColor:
        applyColor(*m_widget, backRole(), c.backColor());
        if (backRole() == QPalette::Window)
            m_widget->setAutoFillBackground(!isSystemColor(c.backColor()));
        break;
    case Property::ForeColor:
        applyColor(*m_widget, foreRole(), c.foreColor());
        break;
    default:
        break;
    }
}

bool ControlBinding::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_control)
        return false;
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        && keyAlreadyRouted(watched))
        return false;
    switch (event->type()) {
    case QEvent::FocusIn: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (QLineEdit* line = lineEdit())
            entered(*line);
        if (m_control->hasFocus())
            return false;
        if (m_view.userFocusAllowed(reason))
            m_view.runFocusMove(*m_control);
        else
            m_view.refocusAfterQt();      // Qt gave the focus back to a widget the model has moved away from
        return false;
    }
    case QEvent::FocusOut:
        if (QLineEdit* line = lineEdit())
            left(*line, static_cast<QFocusEvent*>(event)->reason());
        return false;
    case QEvent::KeyPress:
        return keyPressed(*static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease:
        keyReleased(*static_cast<QKeyEvent*>(event));
        return false;
    case QEvent::MouseButtonPress:
        mousePressed(*static_cast<QWidget*>(watched), *static_cast<QMouseEvent*>(event));
        return false;
    case QEvent::MouseButtonRelease: {
        // A field the press could not give the focus to (its move was refused) hears no click.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (clicksByMouse() && watched == m_widget && mouse->button() == Qt::LeftButton
            && m_widget->rect().contains(mouse->position().toPoint())
            && (!m_control->canTakeFocus() || m_control->hasFocus()))
            run([&](UserInput& in) { in.click(*m_control); });
        return false;
    }
    case QEvent::MouseButtonDblClick:
        if (clicksByMouse() && watched == m_widget)
            run([&](UserInput& in) { in.dblClick(*m_control); });
        return false;
    default:
        return false;
    }
}

// A field the user leaves shows its text from the first character (a long entry would otherwise stand cut at its
// start); its own list opening or another window coming to the front is no leaving. When the focus comes back before anything moved the
// caret (a refused field, a message in between), caret and selection are where the user left them.
void ControlBinding::left(QLineEdit& line, Qt::FocusReason reason)
{
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
        return;
    m_left = LeftPlace{line.text(), line.cursorPosition(), line.selectionStart(), int(line.selectedText().size())};
    line.setCursorPosition(0);
}

void ControlBinding::entered(QLineEdit& line)
{
    const std::optional<LeftPlace> place = std::exchange(m_left, std::nullopt);
    if (!place || line.text() != place->text || line.cursorPosition() != 0 || line.hasSelectedText())
        return;
    if (place->length > 0)
        line.setSelection(place->cursor == place->start ? place->start + place->length : place->start,
                          place->cursor == place->start ? -place->length : place->length);
    else
        line.setCursorPosition(place->cursor);
}

void ControlBinding::mousePressed(QWidget& watched, const QMouseEvent& event)
{
    // Qt gives a field the focus before the press arrives; when the model refused that
    // move (the Qt focus went back), the press is dropped as the model drops it, where
    // the model would otherwise check the field being left a second time.
    const QWidget* focus = focusWidget();
    const QWidget* qtFocus = QApplication::focusWidget();
    m_pressDropped = m_control->canTakeFocus() && !m_control->hasFocus() && focus
                  && (focus->focusPolicy() & Qt::ClickFocus)
                  && !(qtFocus && (qtFocus == m_widget || m_widget->isAncestorOf(qtFocus)));
    if (m_pressDropped)
        return;
    QPoint at = event.position().toPoint();
    if (m_widget && m_widget->isAncestorOf(&watched))
        at = watched.mapTo(m_widget, at);
    run([&](UserInput& in) {
        in.mouseDown(*m_control, classicButton(event.button()), classicShift(event.modifiers()),
                     pixelsToTwipsX(at.x()), pixelsToTwipsY(at.y()));
    });
}

void ControlBinding::runEdit(QWidget& editor, const QString& text)
{
    const auto place = editPlace(editor);
    run([&](UserInput& in) { in.editText(*m_control, text); });
    if (!m_control)
        return;
    sync(Property::Text);
    // A text the model changed in length (a completion) stands as the model shows it; otherwise the caret and
    // selection are where the edit left them (a combo that showed the model's text again has put its caret at the
    // end, and the model takes an edited text as typed up to its end).
    if (editText(editor).size() != text.size() || editPlace(editor) == place)
        return;
    {
        Syncing s(*this);
        setEditPlace(editor, place.first, place.second);
    }
    pushSelection();
}

bool ControlBinding::keyPressed(QKeyEvent& event)
{
    const bool eaten = routeKeyPress(m_view, m_control->form(), event, [this] { pushSelection(); },
                                     [this](int code) { return modelNavigates(code); });
    if (eaten || !event.matches(QKeySequence::Paste))
        return eaten;
    // Qt 6.4's text widgets end the program on a paste from an empty clipboard on this
    // platform; the paste key inserts the clipboard's text here, and only when there is one.
    const QString text = QGuiApplication::clipboard()->text();
    QWidget* focus = QApplication::focusWidget();
    if (auto* line = qobject_cast<QLineEdit*>(focus)) {
        if (!line->isReadOnly() && !text.isEmpty())
            line->insert(text);          // typed text: the model hears it as an edit
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) {
        if (!plain->isReadOnly() && !text.isEmpty())
            plain->insertPlainText(text);
    } else {
        return false;
    }
    return true;
}

void ControlBinding::keyReleased(QKeyEvent& event) { routeKeyRelease(m_view, event); }

namespace {

// A text, number or date field entered with Tab, Shift+Tab or a moving Enter has its whole text selected, as
// the classic fields had, so that typing replaces what it shows ("15" typed into "0,00" is 15);
// a click places the caret instead.
void selectAllOfEnteredField(Form& form, const Control* left)
{
    Control* entered = form.activeControl();
    if (!entered || entered == left)
        return;
    switch (entered->kind()) {
    case ControlKind::TextBox:
    case ControlKind::NumberBox:
    case ControlKind::DateBox: {
        auto& box = static_cast<TextBox&>(*entered);
        box.setSelStart(0);
        box.setSelLength(int(box.displayText().size()));
        break;
    }
    default:
        break;
    }
}

} // namespace

// A key stroke goes through the model's KeyDown (a handler may swallow it), then a
// character goes through KeyPress, which also types it into the field or presses the
// default or cancel button; keys without a character are left to the widget unless
// the model's control moves on them itself. Tab moves in the form's tab order.
bool routeKeyPress(QtView& view, Form& form, QKeyEvent& event, const std::function<void()>& beforeKey,
                   const std::function<bool(int keyCode)>& modelNavigates)
{
    const int code = classicKeyCode(event);
    const int shiftState = classicShift(event);
    UserInput& in = view.app().input();
    if (code == key::Tab && !(shiftState & shift::Ctrl)) {
        const bool backwards = event.key() == Qt::Key_Backtab || (shiftState & shift::Shift);
        view.run([&] {
            const Control* left = form.activeControl();
            in.tab(form, backwards);
            selectAllOfEnteredField(form, left);
        });
        return true;
    }
    const std::optional<int> ascii = classicKeyAscii(event);
    if (code == 0 && !ascii)
        return false;
    bool eaten = true;
    view.run([&] {
        if (beforeKey)
            beforeKey();
        if (code != 0 && !in.keyDown(code, shiftState))
            return;
        if (!ascii) {
            eaten = modelNavigates && modelNavigates(code);
            return;
        }
        const Control* left = form.activeControl();
        in.keyPress(*ascii);
        // Enter that moves on (the Enter-as-Tab setting) enters the next field as Tab does.
        if (*ascii == key::Return)
            selectAllOfEnteredField(form, left);
    });
    return eaten;
}

void routeKeyRelease(QtView& view, QKeyEvent& event)
{
    const int code = classicKeyCode(event);
    if (code == 0 || code == key::Tab || event.isAutoRepeat())
        return;
    const int shiftState = classicShift(event);
    view.run([&] { view.app().input().keyUp(code, shiftState); });
}

std::unique_ptr<ControlBinding> makeBinding(QtView& view, Control& control, QWidget* parent, QMainWindow* window)
{
    switch (control.kind()) {
    case ControlKind::Label:
        return std::make_unique<LabelBinding>(view, static_cast<Label&>(control), parent);
    case ControlKind::TextBox:
    case ControlKind::NumberBox:
    case ControlKind::DateBox:
        return std::make_unique<TextBinding>(view, static_cast<TextBox&>(control), parent);
    case ControlKind::CheckBox:
        return std::make_unique<ButtonLikeBinding<QCheckBox>>(view, static_cast<CheckBox&>(control), parent);
    case ControlKind::OptionButton:
        return std::make_unique<ButtonLikeBinding<QRadioButton>>(view, static_cast<OptionButton&>(control), parent);
    case ControlKind::CommandButton:
        return std::make_unique<ButtonLikeBinding<QPushButton>>(view, static_cast<CommandButton&>(control), parent);
    case ControlKind::Frame:
        return std::make_unique<FrameBinding>(view, static_cast<Frame&>(control), parent);
    case ControlKind::Panel:
        return std::make_unique<PanelBinding>(view, static_cast<Panel&>(control), parent);
    case ControlKind::ComboBox:
        return std::make_unique<ComboBinding>(view, static_cast<ComboBox&>(control), parent);
    case ControlKind::ListBox:
        return std::make_unique<ListBinding>(view, static_cast<ListBox&>(control), parent);
    case ControlKind::LookupCombo:
        return std::make_unique<LookupBinding>(view, static_cast<LookupCombo&>(control), parent);
    case ControlKind::Grid:
        return makeGridBinding(view, static_cast<Grid&>(control), parent);
    case ControlKind::TabControl:
        return std::make_unique<TabBinding>(view, static_cast<TabControl&>(control), parent);
    case ControlKind::TreeView:
        return std::make_unique<TreeBinding>(view, static_cast<TreeView&>(control), parent);
    case ControlKind::Picture:
    case ControlKind::Image:
        return std::make_unique<PictureBinding>(view, static_cast<Picture&>(control), parent);
    case ControlKind::ScrollBar:
        return std::make_unique<ScrollBinding>(view, static_cast<ScrollBar&>(control), parent);
    case ControlKind::Bar:
        return window ? makeBarBinding(view, static_cast<Bar&>(control), *window) : nullptr;
    case ControlKind::DesignSurface:
        return makeDesignSurfaceBinding(view, static_cast<DesignSurface&>(control), parent);
    case ControlKind::MapSurface:
        return makeMapSurfaceBinding(view, static_cast<MapSurface&>(control), parent);
    case ControlKind::Timer:
    case ControlKind::CommonDialog:
        break;
    }
    return nullptr;
}

} // namespace fq
