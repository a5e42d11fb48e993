#include "ui/Uebersetzung.h"

#include "platform/forms/Bar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Grid.h"
#include "platform/forms/LookupCombo.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Texte.h"

#include <array>
#include <cstring>
#include <optional>

namespace fq {

namespace {

constexpr int ObjectDoesNotSupportProperty = 438;

const QString Caption = QStringLiteral("caption");
const QString ToolTip = QStringLiteral("tooltiptext");
const QString TextProperty = QStringLiteral("text");
const QString Description = QStringLiteral("description");

// Runs one translation step; a type mismatch or a Null passes the step over (that keeps the design-time text),
// every other error ends the translation under its own number. A window runs hundreds of them while it opens.
template <class Schritt> void schritt(Schritt&& step)
{
    try {
        step();
    } catch (const RuntimeError& e) {
        if (e.number() != err::TypeMismatch && e.number() != err::InvalidUseOfNull)
            raise(e.number());
    }
}

// The current language's text of the first row, or nothing when there is no row. A Null text raises 94, which
// the step passes over.
std::optional<QString> lookup(const QString& formular, const QString& element, const QString& eigenschaft,
                              const QString& teil = QString())
{
    const Textzeilen rows = TextzeilenLesen(formular, element, teil, eigenschaft);
    if (rows.empty())
        return std::nullopt;
    return rows.front().feld(TextSpalte()).toString();
}

template <class T> T& supports(Control& control)
{
    if (auto* c = dynamic_cast<T*>(&control))
        return *c;
    raise(ObjectDoesNotSupportProperty);
}

// The caption of a control that has one, and its tool tip. The control's name is the key as it stands: the
// lookup trims it.
template <class Setzen>
void translate(const QString& formular, Control& control, const QString& property, Setzen&& set)
{
    // A member of a control array takes the text of its index where the array has one per member, else the
    // array's one text.
    const QString teil = control.index() >= 0 ? QString::number(control.index()) : QString();
    schritt([&] {
        auto text = teil.isEmpty() ? std::nullopt : lookup(formular, control.name(), property, teil);
        if (!text)
            text = lookup(formular, control.name(), property);
        if (text)
            set(*text);
    });
}

void toolTip(const QString& formular, Control& control)
{
    translate(formular, control, ToolTip, [&](const QString& t) { control.setToolTipText(t); });
}

void captionAndToolTip(const QString& formular, Control& control)
{
    translate(formular, control, Caption, [&](const QString& t) { supports<CaptionControl>(control).setCaption(t); });
    toolTip(formular, control);
}

void panel(const QString& formular, Control& control)
{
    translate(formular, control, Caption, [&](const QString& t) {
        auto& p = supports<Panel>(control);
        const int a = p.alignment();
        // The blank keeps the text off the panel's edge on the side it is aligned to.
        if (a >= 0 && a <= 2)
            p.setCaption(QStringLiteral(" ") + t);
        else if (a >= 3 && a <= 5)
            p.setCaption(t + QStringLiteral(" "));
        else
            p.setCaption(t);
    });
    toolTip(formular, control);
}

void bar(const QString& formular, Control& control)
{
    auto& b = supports<Bar>(control);
    // The bar is built again only when a text changed: in the language of the design, nothing does, and building
    // a main window's bands is no small part of the start.
    bool geaendert = false;
    const auto setzen = [&geaendert](QString& ziel, const std::optional<QString>& text) {
        if (text && ziel != *text) {
            ziel = *text;
            geaendert = true;
        }
    };
    const int bands = b.bandCount();
    for (int i = 0; i < bands; ++i) {
        Band& band = b.band(i);
        schritt([&] { setzen(band.caption, lookup(formular, band.name, Caption)); });
        const int tools = int(band.tools.size());
        for (int j = 0; j < tools; ++j) {
            Tool& tool = band.tools[size_t(j)];
            schritt([&] { setzen(tool.caption, lookup(formular, tool.name, Caption)); });
            schritt([&] { setzen(tool.toolTipText, lookup(formular, tool.name, ToolTip)); });
            // The status line's text of a menu entry.
            schritt([&] { setzen(tool.description, lookup(formular, tool.name, Description)); });
        }
    }
    if (geaendert)
        b.refresh();
}

// Column captions by data field; a grid and a lookup combo keep their columns alike.
template <class Columns> void columns(const QString& formular, const QString& element, Columns& owner)
{
    const int count = owner.columnCount();
    for (int i = 0; i < count; ++i) {
        auto& column = owner.column(i);
        const QString teil = Trim(column.dataField);
        // No text row has an empty part: without a data field the look-up would take the control's first row.
        if (teil.isEmpty())
            continue;
        schritt([&] {
            if (auto text = lookup(formular, element, Caption, teil))
                column.caption = *text;
        });
    }
    owner.columnsChanged();
}

void grid(const QString& formular, Control& control)
{
    auto& g = supports<Grid>(control);
    const QString element = Trim(control.name());
    // The caption rows of the grid come together with those of its columns; the grid's own is the one
    // without a part.
    schritt([&] {
        for (const Textzeile* row : TextzeilenLesen(formular, element, QString(), Caption)) {
            const Variant teil = row->feld(2);
            if (teil.isNull() || teil.toString().isEmpty()) {
                g.setCaption(row->feld(TextSpalte()).toString());
                break;
            }
        }
    });
    toolTip(formular, control);
    columns(formular, element, g);
}

void combo(const QString& formular, Control& control)
{
    toolTip(formular, control);
    // A plain combo box carries the tag "0"; every other tag marks a lookup combo with columns.
    if (control.tag() != QStringLiteral("0"))
        columns(formular, Trim(control.name()), supports<LookupCombo>(control));
}

void tabs(const QString& formular, Control& control)
{
    auto& t = supports<TabControl>(control);
    const int count = t.numTabs();
    for (int i = 0; i < count; ++i) {
        const QString teil = Trim(t.tabCaption(i));
        if (teil.isEmpty())
            continue;   // as for a column without a data field
        schritt([&] {
            if (auto text = lookup(formular, control.name(), Caption, teil))
                t.setTabCaption(i, *text);
        });
    }
}

} // namespace

void FormularUebersetzen(Form& fenster)
{
    const QString formular = Trim(fenster.name());
    schritt([&] {
        if (auto text = lookup(formular, formular, Caption))
            fenster.setCaption(QStringLiteral(" ") + *text);
    });

    const std::vector<Control*> controls = fenster.controls();
    for (Control* control : controls) {
        // The name's first three letters in capitals (none for a letter beyond ASCII, which no prefix has).
        std::array<char, 3> anfang{};
        const QString& name = control->name();
        for (qsizetype i = 0; i < qsizetype(anfang.size()) && i < name.size(); ++i) {
            const char16_t c = name[i].unicode();
            anfang[size_t(i)] = c >= u'a' && c <= u'z' ? char(c - 32) : c < 0x80 ? char(c) : '\0';
        }
        const auto praefix = [&anfang](const char* p) { return std::memcmp(anfang.data(), p, anfang.size()) == 0; };
        if (praefix("CMD") || praefix("LBL") || praefix("DAT") || praefix("CHK") || praefix("OPT") || praefix("FRA"))
            captionAndToolTip(formular, *control);
        else if (praefix("PAN"))
            panel(formular, *control);
        else if (praefix("TXT")) {
            translate(formular, *control, TextProperty, [&](const QString& t) {
                supports<TextBox>(*control).setText(t);
            });
            toolTip(formular, *control);
        } else if (praefix("MNU") || praefix("SYM"))
            bar(formular, *control);
        else if (praefix("GRD"))
            grid(formular, *control);
        else if (praefix("CBO"))
            combo(formular, *control);
        else if (praefix("TAB"))
            tabs(formular, *control);
    }
}

} // namespace fq
