#pragma once

// What the tests of windows share: a main window with a menu, child windows to open in it, a modal dialog, and the
// fixture that shows the main window in a real Qt view.

#include "platform/qt/MainWindow.h"
#include "platform/qt/tests/ViewTestSupport.h"

namespace fq::test {

class ChildForm : public Form {
public:
    explicit ChildForm(Application& app) : Form(app, QStringLiteral("frmKind"))
    {
        setMdiChild(true);
        setLayout(layout::column({layout::field(lblName, txtName)}));
        lblName.setCaption(QStringLiteral("Name:"));
    }
    Label lblName{this, QStringLiteral("lblName")};
    TextBox txtName{this, QStringLiteral("txtName")};
};

class OtherChild : public ChildForm {
public:
    using ChildForm::ChildForm;
};

class MainForm : public Form {
public:
    explicit MainForm(Application& app) : Form(app, QStringLiteral("frmMain"))
    {
        setMdiForm(true);
        setCaption(QStringLiteral("Velmo Flurantis"));
        mnuMain.addBand(QStringLiteral("Menü"), BandKind::MenuBar);
        mnuMain.addTool(QStringLiteral("Menü"), Tool{QStringLiteral("mnuFenster"), QStringLiteral("&Fenster"), {}, {},
                                                     ToolKind::SubMenu, QStringLiteral("popFenster")});
        mnuMain.addBand(QStringLiteral("popFenster"), BandKind::PullDown);
        mnuMain.addTool(QStringLiteral("popFenster"), Tool{QStringLiteral("mnuUntereinander"), QStringLiteral("&Untereinander")});
        mnuMain.onToolClick = [this](const Tool& tool) {
            if (tool.name == QLatin1String("mnuUntereinander"))
                this->app().arrange(Arrangement::TileHorizontal);
        };
    }
    Bar mnuMain{this, QStringLiteral("mnuMain")};
};

class ModalForm : public Form {
public:
    explicit ModalForm(Application& app) : Form(app, QStringLiteral("frmFrage"))
    {
        setFixedDialog(true);
        setLayout(layout::column({layout::buttons({&cmdOK})}));
        cmdOK.setCaption(QStringLiteral("OK"));
        cmdOK.onClick = [this] { Hide(); };
    }
    CommandButton cmdOK{this, QStringLiteral("cmdOK")};
};

class WindowsView : public ::testing::Test {
protected:
    // The main window shown and on the screen, at `size` when one is given.
    MainForm& showMain(QSize size = QSize())
    {
        MainForm& main = view.app().form<MainForm>();
        view.app().setMainForm(main);
        main.Show();
        if (size.isValid())
            view.mainWindow().resize(size);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view.mainWindow()));
        return main;
    }

    TempFolders folders;
    QtView view{QStringLiteral("Flurantis")};
};

} // namespace fq::test
