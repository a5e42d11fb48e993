/*
 * Restores, stores and computes window placements in twips. FensterpositionLaden and
 * FensterpositionSpeichern share one settings section per window, built by sectionOf, and write
 * and read numbers as single-precision text. New windows are cascaded by FensterPlatzieren, while
 * NebenDenBaumStellen sets a window beside a tree; both keep to the space that freeArea works out
 * from the main window's size and its docked bands. The screen class decides beforehand whether
 * stored values are read at all and which defaults apply.
 */
#include "ui/Fensterposition.h"

#include "platform/forms/Application.h"
#include "platform/forms/Bar.h"
#include "platform/forms/Form.h"
#include "platform/os/Settings.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Einstellungen.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

#include <algorithm>
#include <array>

namespace fq {

namespace {

// In twips, 1440 to the inch, so the cascade steps by a quarter inch.
constexpr int CascadeStep = 360;

enum class ScreenClass { Narrow, Exactly1024, Wide };

// 15360 twips at 15 twips per pixel give 1024, the middle class; 19200 give 1280, which is Wide.
// Rounding to four places lets the equality test hold despite tiny errors in the division.
ScreenClass screenClass(Application& app)
{
    // The pixel width as the program always worked it out: a fixed-point value with four places.
    const Currency pixels = CCur(Variant(double(app.screen().width()) / double(app.screen().twipsPerPixelX())));
    const Currency limit = CCur(Variant(1024));
    if (pixels < limit)
        return ScreenClass::Narrow;
    return pixels == limit ? ScreenClass::Exactly1024 : ScreenClass::Wide;
}

QString sectionOf(const QString& name)
{
    return name + QStringLiteral("_Settings");
}

const QString MainSection = QStringLiteral("Mdi0");

// A stored twip value: the text converted to a single-precision number (13 when it is none).
int stored(const QString& section, const QString& key, double otherwise)
{
    // The default takes the same way through text as a stored value, so both are rounded alike;
    // CLng takes halves to the even twip.
    const QString text = GetSetting(EinstellungenTitel(), sectionOf(section), key, CStr(Variant(float(otherwise))));
    return CLng(Variant(CSng(Variant(text))));
}

void restoreMain(Form& main)
{
    const QString state = GetSetting(EinstellungenTitel(), sectionOf(MainSection),
                                     QStringLiteral("WindowStateSettings"), QStringLiteral("2"));
    // With nothing stored the default "2" leads to the maximised branch. A value other than 0 and
    // 2 leaves the window as it is.
    const double value = CDbl(Variant(state));
    if (value == 0) {
        // The state goes first, so that the geometry is set on a normal window and the width and
        // height fallbacks are those of its normal size.
        main.setWindowState(WindowState::Normal);
        main.setLeft(stored(MainSection, QStringLiteral("Left"), 0));
        main.setTop(stored(MainSection, QStringLiteral("Top"), 0));
        main.setWidth(stored(MainSection, QStringLiteral("Width"), main.width()));
        main.setHeight(stored(MainSection, QStringLiteral("Height"), main.height()));
    } else if (value == 2) {
        main.setWindowState(WindowState::Maximized);
    }
}

// Raises an error when the band is missing, so callers can use the reference without a test.
Band& band(Bar& bar, const QString& name)
{
    Band* b = bar.findBand(name);
    if (!b)
        raise(err::InvalidProcedureCall,
              TextHolen(QStringLiteral("Fensterposition"), QStringLiteral("Leiste"), QString(), QStringLiteral("fehlt"))
                  .arg(name));
    return *b;
}

// What a docked band takes from the free area.
void subtract(const Band& b, int& freeHeight, int& freeWidth)
{
    if (b.dockingArea == DockArea::Top || b.dockingArea == DockArea::Bottom)
        freeHeight -= b.height;
    else if (b.dockingArea == DockArea::Left || b.dockingArea == DockArea::Right)
        freeWidth -= b.width;
}

// The part of the main window its menu, toolbars and task pane leave to the child windows, in twips.
void freeArea(const Form& main, Bar& bar, int& freeHeight, int& freeWidth)
{
    // 32 bits: today's screens are wider than the 16-bit free area the program once used.
    freeHeight = main.height() - 480;
    freeWidth = main.width() - 150;
    subtract(band(bar, QStringLiteral("Aufgabenleiste")), freeHeight, freeWidth);
    subtract(band(bar, QStringLiteral("mnu")), freeHeight, freeWidth);

    static const std::array<QString, 5> toolbars{
        QStringLiteral("Symbolleiste_Eingabe_Allgemein"), QStringLiteral("Symbolleiste_Auswertung_Allgemein"),
        QStringLiteral("Symbolleiste_System"), QStringLiteral("Symbolleiste_Fenster"),
        QStringLiteral("Symbolleiste_Hilfe")};
    // Every dock line counts once, with the first toolbar that lies on it.
    for (int line = 0; line <= 10; ++line) {
        for (const QString& name : toolbars) {
            const Band& toolbar = band(bar, name);
            // There are eleven lines for five toolbars, so on some line the search runs through
            // all names: a missing toolbar raises an error wherever the others lie.
            if (toolbar.dockLine == line) {
                subtract(toolbar, freeHeight, freeWidth);
                break;
            }
        }
    }
}

} // namespace

void FensterpositionLaden(Form& fenster, std::int16_t groesse, std::int16_t hauptfenster)
{
    Application& app = fenster.app();
    const ScreenClass screen = screenClass(app);
    // Narrow screens ignore the settings: the window goes to the top left corner, with a fixed
    // size if groesse is 1.
    if (screen == ScreenClass::Narrow) {
        fenster.setLeft(0);
        fenster.setTop(0);
        if (groesse == 1) {
            fenster.setWidth(14745);
            fenster.setHeight(8355);
        }
        if (hauptfenster == 1 && app.mainForm())
            app.mainForm()->setWindowState(WindowState::Maximized);
        return;
    }
    // Here the application's main form is restored, not `fenster`, and groesse has no effect.
    if (hauptfenster == 1) {
        if (Form* main = app.mainForm())
            restoreMain(*main);
        return;
    }
    const QString name = fenster.name();
    // Only the fallback for a window without stored values: 360 on wide screens, 0 at exactly 1024
    // pixels.
    const double offset = screen == ScreenClass::Wide ? CascadeStep : 0;
    fenster.setLeft(stored(name, QStringLiteral("Left"), offset));
    fenster.setTop(stored(name, QStringLiteral("Top"), offset));
    if (groesse != 1)
        return;
    if (screen == ScreenClass::Exactly1024) {
        fenster.setHeight(stored(name, QStringLiteral("Height"), fenster.height()));
        fenster.setWidth(stored(name, QStringLiteral("Width"), fenster.width()));
        return;
    }
    // The two globals hold a default size for one use. If they are 0, the window's current size
    // steps in; a stored size still goes before both.
    if (StandardFensterBreite == 0)
        StandardFensterBreite = fenster.width();
    if (StandardFensterHoehe == 0)
        StandardFensterHoehe = fenster.height();
    const double height = StandardFensterHoehe;
    const double width = StandardFensterBreite;
    // Cleared before stored can raise an error on a bad value, so the size does not carry over to
    // the next window.
    StandardFensterHoehe = 0;
    StandardFensterBreite = 0;
    fenster.setHeight(stored(name, QStringLiteral("Height"), height));
    fenster.setWidth(stored(name, QStringLiteral("Width"), width));
}

void FensterpositionSpeichern(Form& fenster, std::int16_t hauptfenster)
{
    // A minimised window writes nothing, so its earlier entry stays valid for the next start.
    if (fenster.windowState() != WindowState::Minimized) {
        const QString title = EinstellungenTitel();
        const QString section = sectionOf(hauptfenster == 1 ? MainSection : fenster.name());
        const auto save = [&](const QString& key, int twips) {
            SaveSetting(title, section, key, CStr(Variant(float(twips))));
        };
        if (hauptfenster == 1)
            SaveSetting(title, section, QStringLiteral("WindowStateSettings"),
                        QString::number(int(fenster.windowState())));
        // A maximised main window stores its state alone. Other windows store their geometry in
        // whatever state they are, unless minimised.
        if (hauptfenster != 1 || fenster.windowState() == WindowState::Normal) {
            save(QStringLiteral("Left"), fenster.left());
            save(QStringLiteral("Top"), fenster.top());
            save(QStringLiteral("Width"), fenster.width());
            save(QStringLiteral("Height"), fenster.height());
        }
    }
    fenster.app().DoEvents();
}

void FormularZentrieren(Form& fenster, const QString& name)
{
    if (name == QStringLiteral("UeberFQ")) {
        fenster.setLeft(500);
        fenster.setTop(500);
        return;
    }
    if (name == QStringLiteral("stamm"))
        return;
    Screen& screen = fenster.app().screen();
    // Halves round to the even twip, as the old property assignment did.
    fenster.setLeft(CLng(Variant((screen.width() - fenster.width()) / 2.0)));
    fenster.setTop(CLng(Variant((screen.height() - fenster.height()) / 2.0)));
}

void FensterPlatzieren(Application& app, Fensterplatz& fenster)
{
    int rightmost = 0;
    int lowest = 0;
    // Left and top are raised independently and may come from different windows. With windows at
    // left 360 and then 1000, rightmost goes from 0 to 720 and then to 1360. Skipping equal
    // captions also skips the window itself if it is already in the list.
    for (Form* other : app.forms()) {
        if (other->caption() == fenster.caption)
            continue;
        if (other->left() >= rightmost)
            rightmost = other->left() + CascadeStep;
        if (other->top() >= lowest)
            lowest = other->top() + CascadeStep;
    }
    fenster.top = lowest == 0 ? CascadeStep : lowest;
    fenster.left = rightmost == 0 ? CascadeStep : rightmost;

    Form* main = app.mainForm();
    if (!main)
        raise(err::ObjectVariableNotSet);
    auto* bar = dynamic_cast<Bar*>(main->control(QStringLiteral("mnu")));
    if (!bar)
        raise(err::ObjectVariableNotSet);
    int freeHeight = 0;
    int freeWidth = 0;
    freeArea(*main, *bar, freeHeight, freeWidth);
    const Band& taskPane = band(*bar, QStringLiteral("Aufgabenleiste"));

    // A window that would stick out starts again at the edge, for each direction on its own.
    if (fenster.top + fenster.height > freeHeight)
        fenster.top = 0;
    if (fenster.left + fenster.width > freeWidth)
        fenster.left = 0;

    // A floating task pane at the main window's right edge covers the right part of the free area.
    if (taskPane.left == main->width() - taskPane.width - 120 && taskPane.dockingArea == DockArea::Floating
        && fenster.left + fenster.width > freeWidth - taskPane.width) {
        const int left = freeWidth - taskPane.width - fenster.width;
        fenster.left = left < 0 ? 0 : left;
    }
}

void FensterPlatzieren(Form& fenster)
{
    // Works on a copy, so an error raised during placing leaves the form where it was.
    Fensterplatz platz{fenster.caption(), fenster.left(), fenster.top(), fenster.width(), fenster.height()};
    FensterPlatzieren(fenster.app(), platz);
    fenster.setTop(platz.top);
    fenster.setLeft(platz.left);
}

void NebenDenBaumStellen(Form& fenster, const Form& baum)
{
    int left = baum.left() + baum.width() + 10;
    Form* main = fenster.app().mainForm();
    auto* bar = main ? dynamic_cast<Bar*>(main->control(QStringLiteral("mnu"))) : nullptr;
    if (bar) {
        int freeHeight = 0;
        int freeWidth = 0;
        freeArea(*main, *bar, freeHeight, freeWidth);
        // A tree ending at 4000 gives left 4010. A window of 9000 in a free width of 12000 would
        // reach 13010 and moves to 3000; one of 13000 would need -1000 and stops at 0.
        if (left + fenster.width() > freeWidth)
            left = std::max(0, std::min(left, freeWidth - fenster.width()));
    }
    fenster.setLeft(left);
    fenster.setTop(baum.top());
}

} // namespace fq
