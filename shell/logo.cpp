/*
 * Shows the About window and starts a system-information program from it. The constructor sets up
 * the controls with German texts; the load then replaces these by the texts of the chosen language
 * and reads the version numbers from the System table of the current farm. The load works on the
 * shared data source for that table and on the global farm name, and it gives the source back
 * before it ends. The button for system information searches a fixed list of programs and starts
 * the first one found.
 */
#include "shell/logo.h"

#include "data/Datenquellen.h"
#include "data/Datenzugriff.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "shell/Hersteller.h"
#include "ui/Fensterposition.h"
#include "ui/Globals.h"
#include "ui/Texte.h"
#include "ui/Uebersetzung.h"

#include <QProcess>
#include <QStandardPaths>

namespace fq {

namespace {

// Builds a version from three numbered fields: for "datenbankversion" it reads datenbankversion1
// to datenbankversion3, and the values 4, 0 and 12 give "4.0.12". CLng turns the values into whole
// numbers, so no leading zeros appear.
QString versionAus(Recordset& rs, const char* feld)
{
    QStringList teile;
    for (int i = 1; i <= 3; ++i)
        teile << QString::number(CLng(rs.Fields(QString::fromLatin1(feld) + QString::number(i)).Value()));
    return teile.join(QLatin1Char('.'));
}

} // namespace

logo::logo(Application& app)
    : Form(app, QStringLiteral("logo"))
    , Image1(this, QStringLiteral("Image1"))
    , Label3(this, QStringLiteral("Label3"))
    , Label8(this, QStringLiteral("Label8"))
    , lblprogrammversion(this, QStringLiteral("lblprogrammversion"))
    , Label11(this, QStringLiteral("Label11"))
    , lblprogrammdatum(this, QStringLiteral("lblprogrammdatum"))
    , Label10(this, QStringLiteral("Label10"))
    , lbldatenbankversion(this, QStringLiteral("lbldatenbankversion"))
    , Label1(this, QStringLiteral("Label1"))
    , lbldbprogrammversion(this, QStringLiteral("lbldbprogrammversion"))
    , cmdSysInfo(this, QStringLiteral("cmdSysInfo"))
    , Command1(this, QStringLiteral("Command1"))
{
    setCaption(QStringLiteral("Velmo-Flurantis - Info"));
    setFixedDialog(true);
    // Key preview lets the form's onKeyPress see Escape while one of the buttons has the focus.
    setKeyPreview(true);
    setWidth(5400);
    setHeight(3300);
    Image1.setPicture(hersteller::programmsymbol());
    Label3.setCaption(QStringLiteral("Velmo Flurantis"));
    Label3.setFont(1.6, true);   // the window's title, larger than its other texts
    Label8.setCaption(QStringLiteral("Programmversion"));
    Label11.setCaption(QStringLiteral("Programmdatum"));
    lblprogrammdatum.setCaption(hersteller::programmdatum());
    Label10.setCaption(QStringLiteral("Datenbankversion"));
    Label1.setCaption(QStringLiteral("erstellt mit Version"));
    cmdSysInfo.setCaption(QStringLiteral("&Systeminfo..."));
    Command1.setCaption(QStringLiteral("&Ok"));
    Command1.setDefault(true);
    Command1.setTabIndex(0);
    cmdSysInfo.onClick = [this] { StartSysInfo(); };
    Command1.onClick = [this] { Unload(); };
    setLayout(layout::column({
        layout::row({layout::item(Image1), layout::item(Label3, 1)}),
        layout::field(Label8, lblprogrammversion, 20),
        layout::field(Label11, lblprogrammdatum, 20),
        layout::field(Label10, lbldatenbankversion, 20),
        layout::field(Label1, lbldbprogrammversion, 20),
        layout::stretch(),
        layout::buttons({&cmdSysInfo, &Command1}),
    }));
}

void logo::onLoad()
{
    FormularUebersetzen(*this);
    // The window's caption and the controls whose names carry no prefix of the translation.
    const auto text = [](const QString& element) {
        return TextHolen(QStringLiteral("logo"), element, QString(), QStringLiteral("caption"));
    };
    setCaption(text(QStringLiteral("Fenster")));
    for (Label* beschriftung : {&Label8, &Label11, &Label10, &Label1})
        // text keys: logo/*//caption
        beschriftung->setCaption(text(beschriftung->name()));
    Command1.setCaption(text(Command1.name()));
    FormularZentrieren(*this, QString());
    // Without a farm name, or with one of blanks, the master-data set supplies the versions. The
    // name is stored in the global, so it stays set after this window has closed.
    if (Trim(BetriebDatei).isEmpty())
        BetriebDatei = QStringLiteral("Stammdaten allgemein.0800");
    DataSource& quelle = Hauptdaten().datSystem;
    // The window reads the version record once and lets go of the farm file again at once.
    struct Freigabe {
        // The destructor gives the source back on every way out of the load, including a failed
        // open or an exception. The guard must therefore be created before DatenOeffnen is called.
        Application& app;
        DataSource& quelle;
        ~Freigabe() { DatenbankFreigeben(app, -1, &quelle); }
    } freigabe{app(), quelle};
    // If the table cannot be opened, the three version labels get no caption and the load goes on,
    // so the window still appears with its other texts.
    if (DatenOeffnen(QStringLiteral("System"), quelle, QStringLiteral("Select * from System"), QStringLiteral("Load"),
                     -1, 0)) {
        Recordset& rs = quelle.recordset();
        lblprogrammversion.setCaption(hersteller::versionText());
        lbldatenbankversion.setCaption(versionAus(rs, "datenbankversion"));
        lbldbprogrammversion.setCaption(versionAus(rs, "programmversion"));
    }
    // Runs after success and failure alike, so that a busy pointer does not stay on the screen.
    app().screen().setMousePointer(pointer::Default);
}

void logo::onKeyPress(int& keyAscii)
{
    // The key is set to 0 to mark it as used up, before the click closes the window. Going through
    // the click of Ok keeps a single way of closing for Escape, Enter and the mouse.
    if (keyAscii == key::Escape) {
        keyAscii = 0;
        Command1.raiseClick();
    }
}

QStringList SysInfoProgramme()
{
    return {QStringLiteral("hardinfo2"), QStringLiteral("hardinfo"), QStringLiteral("kinfocenter"),
            QStringLiteral("gnome-system-monitor"), QStringLiteral("xfce4-taskmanager")};
}

QString SysInfoProgramm()
{
    for (const QString& programm : SysInfoProgramme()) {
        // findExecutable gives an empty path for a program that is missing or not executable, and
        // the search moves on. With hardinfo and kinfocenter installed, hardinfo is taken, as it
        // stands earlier in the list.
        const QString pfad = QStandardPaths::findExecutable(programm);
        if (!pfad.isEmpty())
            return pfad;
    }
    return QString();
}

void logo::StartSysInfo()
{
    const QString programm = SysInfoProgramm();
    // One message covers both cases: no program found, or one found that does not start. An empty
    // path ends the test before a start is tried. A detached program keeps running after this one
    // ends.
    if (programm.isEmpty() || !QProcess::startDetached(programm, {}))
        app().MsgBox(TextHolen(QStringLiteral("logo"), QStringLiteral("cmdSysInfo"), QString(), QStringLiteral("fehler")),
                     msg::OKOnly, app().title());
}

} // namespace fq
