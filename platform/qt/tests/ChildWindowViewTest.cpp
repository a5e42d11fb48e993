// Child windows in the main window of the real Qt view: where they open and how large, captions that break
// into lines, arranging them, the keys of a window without a focused control, and a window that goes from
// inside its own handlers.

#include "platform/qt/tests/WindowsViewSupport.h"

#include "platform/qt/BarView.h"
#include "platform/qt/CaptionRoom.h"
#include "platform/qt/GridView.h"
#include "platform/qt/QtConvert.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTableView>

namespace fq {
namespace {

using test::ChildForm;
using test::MainForm;
using test::OtherChild;
using test::WindowsView;

// A window with nothing to focus, which handles its keys itself.
class KeyForm : public Form {
public:
    explicit KeyForm(Application& app) : Form(app, QStringLiteral("frmTasten"))
    {
        setLayout(layout::column({layout::item(lblHinweis)}));
    }
    void onKeyDown(int& keyCode, int) override { keys.push_back(keyCode); }
    void onKeyPress(int& keyAscii) override { keys.push_back(-keyAscii); }
    Label lblHinweis{this, QStringLiteral("lblHinweis")};
    std::vector<int> keys;
};

// A window that goes from inside its own handlers.
class ClosingForm : public Form {
public:
    explicit ClosingForm(Application& app) : Form(app, QStringLiteral("frmSchliessen"))
    {
        setLayout(layout::column({layout::item(txtWert), layout::buttons({&cmdSchliessen})}));
        cmdSchliessen.setCaption(QStringLiteral("Schließen"));
        cmdSchliessen.onClick = [this] { Unload(); };
        txtWert.onChange = [this] {
            if (txtWert.text() == QLatin1String("x"))
                Unload();
        };
        tmrEnde.onTimer = [this] { Unload(); };
    }
    TextBox txtWert{this, QStringLiteral("txtWert")};
    CommandButton cmdSchliessen{this, QStringLiteral("cmdSchliessen")};
    Timer tmrEnde{this, QStringLiteral("tmrEnde")};
};

TEST_F(WindowsView, AChildWindowOpensWholeInsideTheAreaAndNeverSmallerThanItsContents)
{
    showMain({900, 700});
    QMdiArea& area = view.mainWindow().mdiArea();
    const QRect inside = area.viewport()->rect();

    // Placed beyond the right and lower edges: it moves in, and the model hears where it went.
    ChildForm& a = view.app().form<ChildForm>();
    a.Move(pixelsToTwipsX(inside.width() - 100), pixelsToTwipsY(inside.height() - 50), 6000, 3000);
    a.Show();
    const QRect g = view.window(a)->frame()->geometry();
    EXPECT_TRUE(inside.contains(g)) << g.x() << "," << g.y() << " " << g.width() << "x" << g.height();
    EXPECT_EQ(twipsToPixelsX(a.left()), g.x());
    EXPECT_EQ(twipsToPixelsY(a.top()), g.y());

    // Wider and taller than the area and placed inside it: it starts at the area's left and top edges, at its
    // own size, and the area's scroll bars reach the rest.
    a.Unload();
    ChildForm& big = view.app().form<ChildForm>();
    big.Move(pixelsToTwipsX(60), pixelsToTwipsY(40), pixelsToTwipsX(inside.width() + 5), pixelsToTwipsY(inside.height() + 5));
    big.Show();
    const QRect b = view.window(big)->frame()->geometry();
    EXPECT_EQ(b.topLeft(), QPoint(0, 0)) << b.x() << "," << b.y();
    EXPECT_EQ(b.width(), twipsToPixelsX(big.width()));
    EXPECT_EQ(twipsToPixelsX(big.left()), 0);

    // Asked for a size its field and caption do not fit into, it takes what they need.
    big.Move(0, 0, 300, 300);
    const QWidget* frame = view.window(big)->frame();
    EXPECT_GE(frame->width(), frame->minimumSizeHint().width());
    EXPECT_GE(frame->height(), frame->minimumSizeHint().height());
    EXPECT_EQ(area.horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    big.Unload();
}

// Two fields above a label and a panel whose captions break into lines, as the notes a window fills while it is
// open.
class NoteForm : public Form {
public:
    explicit NoteForm(Application& app) : Form(app, QStringLiteral("frmNotiz"))
    {
        setMdiChild(true);
        lblNote.setWordWrap(true);
        panNote.setWordWrap(true);
        using namespace layout;
        setLayout(column({table({row({cell(txtA, 1, 12), cell(txtB, 1, 12)}), row({cell(lblNote, 2)}),
                                 row({cell(panNote, 2)})})}));
    }
    TextBox txtA{this, QStringLiteral("txtA")};
    TextBox txtB{this, QStringLiteral("txtB")};
    Label lblNote{this, QStringLiteral("lblNote")};
    Panel panNote{this, QStringLiteral("panNote")};
};

// A caption far wider than the fields above it, given while the window is open, takes the fields' width in the
// room of its lines: the fields keep their places and the window its size; what does not fit ends in an ellipsis
// on the last line, and the whole text is the caption's tool tip.
TEST_F(WindowsView, ACaptionThatBreaksIntoLinesKeepsTheColumnsAndItsRoom)
{
    showMain({900, 700});
    NoteForm& form = view.app().form<NoteForm>();
    // Smaller than its contents: it opens at what they need.
    form.Move(0, 0, pixelsToTwipsX(100), pixelsToTwipsY(50));
    form.Show();
    QWidget* frame = view.window(form)->frame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    QCoreApplication::processEvents();
    const auto places = [&] {
        std::vector<QRect> r;
        for (Control* c : {static_cast<Control*>(&form.txtA), static_cast<Control*>(&form.txtB)})
            r.emplace_back(view.widget(*c)->mapTo(frame, QPoint(0, 0)), view.widget(*c)->size());
        return r;
    };
    const std::vector<QRect> before = places();
    const QSize size = frame->size();
    const auto textOf = [&](const Control& c) {
        auto* l = qobject_cast<QLabel*>(view.widget(c));
        return l ? l : view.widget(c)->findChild<QLabel*>();
    };
    struct Case {
        const char* name;
        int items;
        bool whole;
    };
    for (const Case& k : {Case{"two lines", 2, true}, Case{"far more than its room", 12, false}}) {
        QString note = QStringLiteral("Nicht gerechnet, Einheit ohne Gewicht:");
        for (int i = 1; i <= k.items; ++i)
            note += QStringLiteral(" Blattdünger %1 (Pk)").arg(i);
        for (CaptionControl* c : {static_cast<CaptionControl*>(&form.lblNote), static_cast<CaptionControl*>(&form.panNote)}) {
            SCOPED_TRACE(k.name + (" " + c->name().toStdString()));
            view.run([&] { c->setCaption(note); });
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
            for (const CutCaption& cut : cutCaptions(view, *c))
                ADD_FAILURE() << "needs " << cut.needed << " px, has " << cut.room;
            const QLabel* text = textOf(*c);
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->text() == note, k.whole) << text->text().toStdString();
            EXPECT_EQ(text->toolTip(), k.whole ? QString() : note);
            if (!k.whole)
                EXPECT_TRUE(text->text().endsWith(QChar(0x2026))) << text->text().toStdString();
            EXPECT_EQ(places(), before);
            EXPECT_EQ(frame->size(), size);
        }
    }
    form.Unload();
}

// A status line that names where a file goes, below a field: a panel whose caption is shortened in the middle.
class StatusForm : public Form {
public:
    explicit StatusForm(Application& app) : Form(app, QStringLiteral("frmStatus"))
    {
        setMdiChild(true);
        panStatus.setShortenedInMiddle(true);
        setLayout(layout::column({layout::item(txtA, 0, 40), layout::item(panStatus)}));
    }
    TextBox txtA{this, QStringLiteral("txtA")};
    Panel panStatus{this, QStringLiteral("panStatus")};
};

// A caption that does not fit shows its beginning and its end with an ellipsis between them, on its one line, and
// its whole text as its tool tip; it widens neither its window nor anything in it. One that fits stands whole.
TEST_F(WindowsView, ACaptionShortenedInTheMiddleKeepsItsBeginningAndItsEnd)
{
    showMain({900, 700});
    StatusForm& form = view.app().form<StatusForm>();
    form.Show();
    QWidget* frame = view.window(form)->frame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    QCoreApplication::processEvents();
    const QSize size = frame->size();
    const auto* text = view.widget(form.panStatus)->findChild<QLabel*>();
    ASSERT_NE(text, nullptr);
    QString lang = QStringLiteral(" Kopieren: /home/anwender/Betriebe/Demobetrieb.0801 -> /media");
    for (int i = 0; i < 30; ++i)
        lang += QStringLiteral("/Ordner%1").arg(i);
    lang += QStringLiteral("/Sicherung/Demobetrieb.0801");
    for (const QString& zeile : {QStringLiteral(" Kopieren: /d/Hof.0801 -> /s/Hof.0801"), lang}) {
        SCOPED_TRACE(zeile.toStdString());
        view.run([&] { form.panStatus.setCaption(zeile); });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        const bool passt = text->fontMetrics().horizontalAdvance(zeile) <= text->contentsRect().width();
        ASSERT_EQ(passt, zeile != lang) << "the cases need a line that fits and one that does not";
        for (const CutCaption& cut : cutCaptions(view, form.panStatus))
            ADD_FAILURE() << "needs " << cut.needed << " px, has " << cut.room;
        if (passt) {
            EXPECT_EQ(text->text(), zeile);
            EXPECT_EQ(text->toolTip(), QString());
        } else {
            EXPECT_TRUE(text->text().startsWith(QStringLiteral(" Kopieren: /home"))) << text->text().toStdString();
            EXPECT_TRUE(text->text().endsWith(QStringLiteral("Demobetrieb.0801"))) << text->text().toStdString();
            EXPECT_TRUE(text->text().contains(QChar(0x2026))) << text->text().toStdString();
            EXPECT_FALSE(text->text().contains(u'\n'));
            EXPECT_EQ(text->toolTip(), zeile);
        }
        EXPECT_EQ(frame->size(), size);
    }
    form.Unload();
}

// A window of more fields than the area has room for: it grows to what its contents need only as far as the area
// reaches, and stands inside it.
class TallForm : public Form {
public:
    explicit TallForm(Application& app) : Form(app, QStringLiteral("frmHoch"))
    {
        setMdiChild(true);
        std::vector<LayoutNode> rows;
        for (int i = 0; i < 40; ++i) {
            fields.push_back(std::make_unique<TextBox>(this, QStringLiteral("txtFeld"), i));
            rows.push_back(layout::item(*fields.back()));
        }
        setLayout(layout::column(std::move(rows)));
    }
    std::vector<std::unique_ptr<TextBox>> fields;
};

TEST_F(WindowsView, AChildWindowGrowsToItsContentsOnlyAsFarAsTheAreaReaches)
{
    showMain({900, 700});
    const QRect inside(QPoint(0, 0), view.mainWindow().mdiArea().contentsRect().size());
    TallForm& form = view.app().form<TallForm>();
    form.Move(pixelsToTwipsX(40), pixelsToTwipsY(30), pixelsToTwipsX(200), pixelsToTwipsY(100));
    form.Show();
    QWidget* frame = view.window(form)->frame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    ASSERT_GT(frame->minimumSizeHint().height(), inside.height()) << "the test needs contents taller than the area";
    EXPECT_TRUE(inside.contains(frame->geometry()))
        << frame->x() << "," << frame->y() << " " << frame->width() << "x" << frame->height() << " in "
        << inside.width() << "x" << inside.height();
    EXPECT_EQ(frame->height(), inside.height());
    form.Unload();
}

// The form shown at the area's top left, asked for a size in pixels smaller than it needs, once its window stands
// and its layouts have settled; none if it did not come up.
QWidget* shownSmall(QtView& view, Form& form, QSize size)
{
    form.Move(0, 0, pixelsToTwipsX(size.width()), pixelsToTwipsY(size.height()));
    form.Show();
    QWidget* frame = view.window(form)->frame();
    if (!QTest::qWaitForWindowExposed(frame))
        return nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    return frame;
}

// A list asked as wide as its many columns, above a row of buttons: the widest part of its window.
class WideListForm : public Form {
public:
    explicit WideListForm(Application& app) : Form(app, QStringLiteral("frmBreiteListe"))
    {
        setMdiChild(true);
        for (int i = 0; i < 12; ++i)
            grdListe.addColumn(QStringLiteral("Spalte %1").arg(i), QString(), 1200);
        for (int r = 0; r < 60; ++r)
            grdListe.addRow(std::vector<Variant>(12, Variant(r)));
        setLayout(layout::column({layout::item(grdListe, 1, 160, 10), layout::buttons({&cmdSchliessen})}));
        cmdSchliessen.setCaption(QStringLiteral("Schließen"));
    }
    Grid grdListe{this, QStringLiteral("grdListe")};
    CommandButton cmdSchliessen{this, QStringLiteral("cmdSchliessen")};
};

TEST_F(WindowsView, AListWiderThanTheAreaGivesUpWhatItLacksAndKeepsItsScrollBarInTheWindow)
{
    // The same list in an area wide enough for it and in one that is not.
    for (const int breite : {1900, 900}) {
        SCOPED_TRACE(breite);
        showMain({breite, 700});
        const int bereich = view.mainWindow().mdiArea().contentsRect().width();
        WideListForm& form = view.app().form<WideListForm>();
        QWidget* frame = shownSmall(view, form, {300, 300});
        ASSERT_NE(frame, nullptr);
        QWidget* liste = view.widget(form.grdListe);
        const int gefragt = liste->maximumWidth();
        EXPECT_LE(frame->geometry().right(), bereich - 1) << frame->width() << " wide in " << bereich;
        // The list ends inside the window, with its vertical scroll bar.
        const QRect inFrame(liste->mapTo(frame, QPoint(0, 0)), liste->size());
        EXPECT_LE(inFrame.right(), frame->contentsRect().right()) << inFrame.width() << " of " << gefragt;
        auto& grid = static_cast<GridBinding&>(*view.binding(form.grdListe));
        QScrollBar* senkrecht = grid.table().verticalScrollBar();
        ASSERT_TRUE(senkrecht->isVisible());
        EXPECT_LE(senkrecht->mapTo(frame, QPoint(senkrecht->width(), 0)).x(), frame->contentsRect().right() + 1);
        // Where the area has room, the list is as wide as asked.
        if (bereich > gefragt + 100)
            EXPECT_EQ(liste->width(), gefragt);
        else
            EXPECT_LT(liste->width(), gefragt);
        form.Unload();
        QCoreApplication::processEvents();
    }
}

// A small window whose title is far wider than its contents (a report window's title in a longer language).
class LongTitleForm : public Form {
public:
    explicit LongTitleForm(Application& app) : Form(app, QStringLiteral("frmLangerTitel"))
    {
        setMdiChild(true);
        setCaption(QStringLiteral("ÖPUL 2015 kimutatás - Immergrün (folyamatos talajtakarás) és még valami hosszabb"));
        setLayout(layout::column({layout::item(chkTag)}));
        chkTag.setCaption(QStringLiteral("naponta"));
    }
    CheckBox chkTag{this, QStringLiteral("chkTag")};
};

TEST_F(WindowsView, AChildWindowIsAsWideAsItsTitleNeedsAsFarAsTheAreaReaches)
{
    for (const int breite : {1300, 500}) {
        SCOPED_TRACE(breite);
        showMain({breite, 700});
        const int bereich = view.mainWindow().mdiArea().contentsRect().width();
        LongTitleForm& form = view.app().form<LongTitleForm>();
        auto* sub = qobject_cast<QMdiSubWindow*>(shownSmall(view, form, {200, 120}));
        ASSERT_NE(sub, nullptr);
        // The room the style gives the title's text in the title bar as the window stands.
        QStyleOptionTitleBar titel;
        titel.initFrom(sub);
        titel.text = sub->windowTitle();
        titel.titleBarFlags = sub->windowFlags();
        titel.rect = QRect(0, 0, sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &titel, sub));
        const QRect platz = sub->style()->subControlRect(QStyle::CC_TitleBar, &titel, QStyle::SC_TitleBarLabel, sub);
        QFont fett = sub->font();
        fett.setBold(true);
        if (breite > 1000)
            EXPECT_GE(platz.width(), QFontMetrics(fett).horizontalAdvance(form.caption())) << sub->width() << " wide";
        EXPECT_LE(sub->geometry().right(), bereich - 1) << sub->width() << " wide in " << bereich;
        form.Unload();
        QCoreApplication::processEvents();
    }
}

TEST_F(WindowsView, MdiChildrenOpenInTheMainWindowPlacedInTwipsAndArrange)
{
    MainForm& main = showMain({900, 700});
    EXPECT_EQ(view.mainWindow().windowTitle(), QStringLiteral("Velmo Flurantis"));

    ChildForm& a = view.app().form<ChildForm>();
    a.Move(1500, 750, 6000, 3000);
    a.Show();
    OtherChild& b = view.app().form<OtherChild>();
    b.Show();
    QMdiArea& area = view.mainWindow().mdiArea();
    ASSERT_EQ(area.subWindowList().size(), 2);
    EXPECT_EQ(view.window(a)->frame()->geometry(),
              QRect(twipsToPixelsX(1500), twipsToPixelsY(750), twipsToPixelsX(6000), twipsToPixelsY(3000)));
    EXPECT_EQ(area.activeSubWindow(), view.window(b)->frame());
    EXPECT_EQ(view.app().activeForm(), &b);

    // The user activates a child: the model's active form follows.
    area.setActiveSubWindow(static_cast<QMdiSubWindow*>(view.window(a)->frame()));
    EXPECT_EQ(view.app().activeForm(), &a);

    // The menu's tool arranges the children one above the other, each as wide as the area.
    auto* bar = static_cast<BarBinding*>(view.binding(main.mnuMain));
    ASSERT_NE(bar->action(QStringLiteral("mnuUntereinander")), nullptr);
    bar->action(QStringLiteral("mnuUntereinander"))->trigger();
    const QRect ra = view.window(a)->frame()->geometry();
    const QRect rb = view.window(b)->frame()->geometry();
    EXPECT_EQ(ra.width(), area.viewport()->width());
    EXPECT_EQ(rb.width(), area.viewport()->width());
    EXPECT_NE(ra.top(), rb.top());
    // The model heard of the new size, in twips.
    EXPECT_EQ(twipsToPixelsX(a.width()), ra.width());

    view.app().arrange(Arrangement::TileVertical);
    EXPECT_NE(view.window(a)->frame()->geometry().left(), view.window(b)->frame()->geometry().left());
    view.app().arrange(Arrangement::Cascade);
    EXPECT_NE(view.window(a)->frame()->geometry().topLeft(), view.window(b)->frame()->geometry().topLeft());

    // Window states both ways; minimised children line up along the bottom.
    a.setWindowState(WindowState::Maximized);
    EXPECT_TRUE(view.window(a)->frame()->isMaximized());
    a.setWindowState(WindowState::Normal);
    view.window(b)->frame()->showMinimized();
    EXPECT_EQ(b.windowState(), WindowState::Minimized);
    view.app().arrange(Arrangement::ArrangeIcons);
    EXPECT_EQ(view.window(b)->frame()->geometry().bottom(), area.viewport()->rect().bottom());

    // Unloading a child takes its window away.
    b.Unload();
    QCoreApplication::processEvents();
    EXPECT_EQ(view.window(b), nullptr);
}

TEST_F(WindowsView, TheMainWindowComingBackGivesTheKeysToTheChildLastWorkedIn)
{
    MainForm& main = showMain();
    ChildForm& a = view.app().form<ChildForm>();
    a.Show();
    OtherChild& b = view.app().form<OtherChild>();
    b.Show();
    view.mainWindow().mdiArea().setActiveSubWindow(static_cast<QMdiSubWindow*>(view.window(a)->frame()));
    ASSERT_EQ(view.app().activeForm(), &a);

    // A message box closed (or the user came back from another program): the main window is activated again,
    // and the keys typed next belong to the child, not to the main form behind it.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(view.window(main)->frame(), &activate);
    EXPECT_EQ(view.app().activeForm(), &a);

    // Without a child window the main form is the one activated.
    a.Unload();
    b.Unload();
    QCoreApplication::processEvents();
    QApplication::sendEvent(view.window(main)->frame(), &activate);
    EXPECT_EQ(view.app().activeForm(), &main);
}

// A list beside tab pages whose second page's caption is set after the layout was built, as translations are.
class PagesForm : public Form {
public:
    explicit PagesForm(Application& app) : Form(app, QStringLiteral("frmSeiten"))
    {
        setMdiChild(true);
        tabSeiten.addTab(QStringLiteral("Allgemein"));
        tabSeiten.addTab(QStringLiteral("Kosten"));
        setLayout(layout::beside(layout::item(lstListe, 1, 20),
                                 layout::tabs(tabSeiten, {layout::column({layout::item(lblKurz)}),
                                                          layout::column({layout::item(lblLang)})}),
                                 3, 2));
        lblKurz.setCaption(QStringLiteral("kurz"));
        lblLang.setCaption(QString(60, QLatin1Char('W')));
    }
    ListBox lstListe{this, QStringLiteral("lstListe")};
    TabControl tabSeiten{this, QStringLiteral("tabSeiten")};
    Label lblKurz{this, QStringLiteral("lblKurz")};
    Label lblLang{this, QStringLiteral("lblLang")};
};

TEST_F(WindowsView, TabPagesNotShownYetCountWhenTheWindowTakesItsSize)
{
    showMain({1200, 700});
    PagesForm& f = view.app().form<PagesForm>();
    f.Move(0, 0, 6000, 3000);
    f.Show();
    QCoreApplication::processEvents();
    QWidget* tabs = view.widget(f.tabSeiten);
    const QRect before = tabs->geometry();
    EXPECT_GE(tabs->width(), view.widget(f.lblLang)->minimumSizeHint().width());

    // Choosing the wider page moves nothing: the strip of tabs stays where it was.
    f.tabSeiten.setCurrentTab(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(tabs->geometry(), before);
    f.Unload();
}

TEST_F(WindowsView, AFormWithoutAFocusedControlHearsItsKeys)
{
    KeyForm& form = view.app().form<KeyForm>();
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.window(form)->frame()));
    ASSERT_EQ(form.activeControl(), nullptr);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : view.window(form)->window(),
                    Qt::Key_Escape);
    EXPECT_EQ(form.keys, (std::vector<int>{key::Escape, -key::Escape}));
}

TEST_F(WindowsView, AFormMayUnloadFromItsOwnClickKeyAndTimer)
{
    const auto showFresh = [&] {
        ClosingForm& form = view.app().form<ClosingForm>();
        form.Show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(view.window(form)->frame()));
        return QPointer<QWidget>(view.window(form)->frame());
    };
    QPointer<QWidget> frame = showFresh();
    QTest::mouseClick(qobject_cast<QPushButton*>(view.widget(view.app().loadedForm<ClosingForm>()->cmdSchliessen)),
                      Qt::LeftButton);
    EXPECT_EQ(view.app().loadedForm<ClosingForm>(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame.isNull());

    frame = showFresh();
    QTest::keyClick(qobject_cast<QLineEdit*>(view.widget(view.app().loadedForm<ClosingForm>()->txtWert)), Qt::Key_X);
    EXPECT_EQ(view.app().loadedForm<ClosingForm>(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame.isNull());

    frame = showFresh();
    view.app().loadedForm<ClosingForm>()->tmrEnde.setInterval(5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.app().loadedForm<ClosingForm>() == nullptr; }, 5000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame.isNull());
}

} // namespace
} // namespace fq
