#include "platform/qt/CaptionRoom.h"

#include "platform/forms/Control.h"
#include "platform/qt/GridView.h"
#include "platform/qt/QtView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <algorithm>

namespace fq {

namespace {

// The style option a widget paints with (Qt keeps the filling protected).
template <class W, class O> O styleOptionOf(const W& widget)
{
    struct Offen : W {
        using W::initStyleOption;
    };
    void (W::*fuellen)(O*) const = &Offen::initStyleOption;
    O option;
    (widget.*fuellen)(&option);
    return option;
}

// The widest line of a text in these metrics; an access key's "&" takes no room, and a tab is drawn as a space.
int widthOf(const QFontMetrics& fm, const QString& text, bool accessKeys)
{
    int widest = 0;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line.replace(QLatin1Char('\t'), QLatin1Char(' '));
        widest = std::max(widest, accessKeys ? fm.size(Qt::TextShowMnemonic, line).width() : fm.horizontalAdvance(line));
    }
    return widest;
}

void check(std::vector<CutCaption>& out, const QString& part, const QString& text, int needed, int room)
{
    if (!text.trimmed().isEmpty() && needed > room)
        out.push_back({part, text, needed, room});
}

// A label draws its (already plain) text inside its contents, less its margin and indent. A label that breaks
// its text into lines cuts it where a word is wider than its room or where the lines take more height than it has.
void label(std::vector<CutCaption>& out, const QLabel& l, const QString& part = QString())
{
    if (!l.isVisible() || !l.pixmap().isNull())
        return;
    const QFontMetrics fm = l.fontMetrics();
    int indent = l.indent();
    if (indent < 0)
        indent = l.frameWidth() > 0 ? fm.horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    const bool eingerueckt = l.alignment() & (Qt::AlignLeft | Qt::AlignRight);
    const int breite = l.contentsRect().width() - 2 * l.margin() - (eingerueckt ? indent : 0);
    if (!l.wordWrap()) {
        check(out, part, l.text(), widthOf(fm, l.text(), false), breite);
        return;
    }
    const QRect zeilen = fm.boundingRect(QRect(0, 0, std::max(breite, 1), 1 << 20), Qt::TextWordWrap, l.text());
    check(out, part, l.text(), zeilen.width(), breite);
    check(out, part, l.text(), zeilen.height(), l.contentsRect().height() - 2 * l.margin());
}

void pushButton(std::vector<CutCaption>& out, const QPushButton& b)
{
    const auto option = styleOptionOf<QPushButton, QStyleOptionButton>(b);
    int room = b.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &b).width();
    if (!b.icon().isNull())
        room -= b.iconSize().width() + 4;
    check(out, QString(), b.text(), widthOf(b.fontMetrics(), b.text(), true), room);
}

template <class W> void indicatorButton(std::vector<CutCaption>& out, const W& b, QStyle::SubElement contents)
{
    const auto option = styleOptionOf<W, QStyleOptionButton>(b);
    check(out, QString(), b.text(), widthOf(b.fontMetrics(), b.text(), true),
          b.style()->subElementRect(contents, &option, &b).width());
}

// A frame's title starts where the style puts it and may run up to the frame's right edge.
void groupBox(std::vector<CutCaption>& out, const QGroupBox& g)
{
    const auto option = styleOptionOf<QGroupBox, QStyleOptionGroupBox>(g);
    const QRect title = g.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &g);
    check(out, QString(), g.title(), widthOf(g.fontMetrics(), g.title(), true), g.width() - title.left());
}

// A tab's caption takes the tab less the style's padding, and only the part of the tab the bar shows (scroll
// buttons cover the tabs that find no room).
void tabs(std::vector<CutCaption>& out, const QTabWidget& t)
{
    const QTabBar& bar = *t.tabBar();
    if (!bar.isVisible())
        return;
    int sichtbar = bar.width();
    for (const QToolButton* pfeil : bar.findChildren<QToolButton*>())
        if (pfeil->isVisible())
            sichtbar = std::min(sichtbar, pfeil->x());
    const int polster = bar.style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, &bar);
    for (int i = 0; i < bar.count(); ++i) {
        const QRect r = bar.tabRect(i);
        const int room = std::min(r.right() + 1, sichtbar) - std::max(r.left(), 0) - polster;
        check(out, bar.tabText(i), bar.tabText(i), widthOf(bar.fontMetrics(), bar.tabText(i), true), room);
    }
}

// The last column a grid shows, or -1.
int lastShownColumn(const QHeaderView& head)
{
    for (int v = head.count() - 1; v >= 0; --v)
        if (const int c = head.logicalIndex(v); !head.isSectionHidden(c) && head.sectionSize(c) > 0)
            return c;
    return -1;
}

// The width a column gives its head and cells. A list wider than its grid scrolls sideways, but a grid that
// shows every column but a part of its last one is too narrow for its columns: that column has only the part the
// grid shows.
int columnRoom(const QHeaderView& head, int column, int last)
{
    int breite = head.sectionSize(column);
    if (column == last) {
        const int links = head.sectionViewportPosition(column);
        if (links >= 0 && links < head.viewport()->width())
            breite = std::min(breite, head.viewport()->width() - links);
    }
    return breite;
}

// A column head's caption takes the head's label area (the head less the style's margins and a sort arrow).
void columnHeads(std::vector<CutCaption>& out, const QTableView& table)
{
    const QHeaderView& head = *table.horizontalHeader();
    if (!head.isVisible() || !table.model())
        return;
    const int letzte = lastShownColumn(head);
    for (int c = 0; c < head.count(); ++c) {
        if (head.isSectionHidden(c) || head.sectionSize(c) <= 0)
            continue;
        QStyleOptionHeader option;
        option.initFrom(&head);
        option.rect = QRect(0, 0, columnRoom(head, c, letzte), head.height());
        option.section = c;
        option.orientation = Qt::Horizontal;
        option.text = table.model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        option.textAlignment = head.defaultAlignment();
        if (head.isSortIndicatorShown() && head.sortIndicatorSection() == c)
            option.sortIndicator = head.sortIndicatorOrder() == Qt::AscendingOrder ? QStyleOptionHeader::SortDown
                                                                                  : QStyleOptionHeader::SortUp;
        const int room = head.style()->subElementRect(QStyle::SE_HeaderLabel, &option, &head).width();
        check(out, option.text, option.text, widthOf(head.fontMetrics(), option.text, false), room);
    }
}

// A closed combo shows its entry in its field: a line edit (with its own margins) when it takes typing, else
// the style's edit area. A combo of fixed entries shows each of them there once the user chooses it; a lookup
// combo the text of its chosen row.
void combo(std::vector<CutCaption>& out, const QComboBox& c, bool jederEintrag)
{
    // The margin a line edit keeps on either side of its text.
    constexpr int ZeilenRand = 2;
    QStringList texte;
    if (jederEintrag)
        for (int i = 0; i < c.count(); ++i)
            texte << c.itemText(i);
    texte << (c.lineEdit() ? c.lineEdit()->text() : c.currentText());
    // The widest of them tells.
    const QWidget& feld = c.lineEdit() ? static_cast<const QWidget&>(*c.lineEdit()) : c;
    QString breitester;
    int breite = -1;
    for (const QString& text : texte)
        if (const int b = widthOf(feld.fontMetrics(), text, false); b > breite) {
            breite = b;
            breitester = text;
        }
    if (const QLineEdit* line = c.lineEdit()) {
        const QMargins innen = line->textMargins();
        const int rahmen = line->hasFrame() ? line->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, line) : 0;
        check(out, QString(), breitester, breite,
              line->width() - 2 * rahmen - 2 * ZeilenRand - innen.left() - innen.right());
        return;
    }
    const auto option = styleOptionOf<QComboBox, QStyleOptionComboBox>(c);
    const QRect bereich = c.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &c);
    check(out, QString(), breitester, breite, bereich.width() - 2);
}

// A cell draws its text inside the column less the item view's text margin on either side.
int cellMargin(const QWidget& w) { return 2 * (w.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &w) + 1); }

// The cells of a grid's rows in view, or (for the closed list of a lookup combo) of its first rows, each against
// its column.
void cells(std::vector<CutCaption>& out, const QTableView& table, bool geschlossen = false)
{
    constexpr int ErsteZeilen = 500;
    const QAbstractItemModel* model = table.model();
    const QHeaderView& head = *table.horizontalHeader();
    if (!model)
        return;
    const int rand = cellMargin(table);
    const int letzte = geschlossen ? -1 : lastShownColumn(head);
    for (int r = 0; r < model->rowCount() && (!geschlossen || r < ErsteZeilen); ++r) {
        if (table.isRowHidden(r))
            continue;
        const int y = table.rowViewportPosition(r);
        if (!geschlossen && (y < 0 || y >= table.viewport()->height()))
            continue;
        for (int c = 0; c < model->columnCount(); ++c) {
            if (head.isSectionHidden(c) || head.sectionSize(c) <= 0)
                continue;
            const QModelIndex i = model->index(r, c);
            const QString text = model->data(i, Qt::DisplayRole).toString();
            const QVariant schrift = model->data(i, Qt::FontRole);
            const QFontMetrics fm(schrift.isValid() ? schrift.value<QFont>() : table.font());
            check(out, model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), text,
                  widthOf(fm, text, false), columnRoom(head, c, letzte) - rand);
        }
    }
}

void entries(std::vector<CutCaption>& out, const QListWidget& list)
{
    const int rand = cellMargin(list);
    const int room = list.viewport()->width() - rand;
    for (int i = 0; i < list.count(); ++i)
        check(out, QString(), list.item(i)->text(), widthOf(list.fontMetrics(), list.item(i)->text(), false), room);
}

} // namespace

bool shownInView(const QtView& view, const Control& control)
{
    const QWidget* w = view.widget(control);
    return w && w->isVisible();
}

std::vector<CutCaption> cutValues(const QtView& view, const Control& control)
{
    std::vector<CutCaption> out;
    QWidget* w = view.widget(control);
    if (!w || !w->isVisible())
        return out;
    if (control.kind() == ControlKind::ListBox) {
        if (auto* l = qobject_cast<QListWidget*>(w))
            entries(out, *l);
    } else if (control.kind() == ControlKind::Grid) {
        if (auto* g = dynamic_cast<GridBinding*>(view.binding(control)))
            cells(out, g->table());
    } else if (control.kind() == ControlKind::LookupCombo) {
        // The list a lookup combo opens shows each of its rows on one line.
        if (auto* c = qobject_cast<QComboBox*>(w); c && !c->view()->isVisible())
            if (auto* liste = qobject_cast<QTableView*>(c->view()))
                cells(out, *liste, true);
    }
    return out;
}

std::vector<CutCaption> cutCaptions(const QtView& view, const Control& control)
{
    std::vector<CutCaption> out;
    QWidget* w = view.widget(control);
    if (!w || !w->isVisible())
        return out;
    switch (control.kind()) {
    case ControlKind::Label:
        if (auto* l = qobject_cast<QLabel*>(w))
            label(out, *l);
        break;
    case ControlKind::Panel:
        // The panel draws its caption in a label of its own.
        if (auto* l = w->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
            label(out, *l);
        break;
    case ControlKind::Frame:
        if (auto* g = qobject_cast<QGroupBox*>(w))
            groupBox(out, *g);
        break;
    case ControlKind::CommandButton:
        if (auto* b = qobject_cast<QPushButton*>(w))
            pushButton(out, *b);
        break;
    case ControlKind::CheckBox:
        if (auto* b = qobject_cast<QCheckBox*>(w))
            indicatorButton(out, *b, QStyle::SE_CheckBoxContents);
        break;
    case ControlKind::OptionButton:
        if (auto* b = qobject_cast<QRadioButton*>(w))
            indicatorButton(out, *b, QStyle::SE_RadioButtonContents);
        break;
    case ControlKind::TabControl:
        if (auto* t = qobject_cast<QTabWidget*>(w))
            tabs(out, *t);
        break;
    case ControlKind::ComboBox:
    case ControlKind::LookupCombo:
        if (auto* c = qobject_cast<QComboBox*>(w))
            combo(out, *c, control.kind() == ControlKind::ComboBox);
        break;
    case ControlKind::Grid:
        if (auto* g = dynamic_cast<GridBinding*>(view.binding(control))) {
            // The grid's caption stands in a label above its columns.
            if (auto* titel = w->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
                label(out, *titel);
            columnHeads(out, g->table());
        }
        break;
    default:
        break;
    }
    return out;
}

} // namespace fq
