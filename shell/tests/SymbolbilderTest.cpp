#include "ShellTestSupport.h"

#include "shell/Hersteller.h"
#include "shell/Menueleiste.h"

#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QIcon>

namespace fq::test {
namespace {

class Symbolbilder : public ShellTest {
protected:
    Symbolbilder() { MenueleisteAufbauen(bar); }
    FremdesFenster host{app(), QStringLiteral("Host")};
    Bar bar{&host, QStringLiteral("mnu")};
};

bool eigenesSymbol(const QString& name) { return name.startsWith(QLatin1String("fq-")); }

// Whether the Breeze theme (package breeze-icon-theme) has the icon, at any size.
bool inBreeze(const QString& name)
{
    static const QSet<QString> namen = [] {
        QSet<QString> n;
        QDirIterator it(QStringLiteral("/usr/share/icons/breeze"), {QStringLiteral("*.svg")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            n.insert(QFileInfo(it.next()).completeBaseName());
        return n;
    }();
    return namen.contains(name);
}

QString eigeneDatei(const QString& name) { return QStringLiteral(":/flurantis/icons/") + name + QStringLiteral(".svg"); }

TEST_F(Symbolbilder, EveryToolbarButtonAndTaskPaneEntryShowsAnImageThatExists)
{
    int gezeigt = 0;
    for (int i = 0; i < bar.bandCount(); ++i) {
        const Band& band = bar.band(i);
        if (band.kind != BandKind::Toolbar && band.kind != BandKind::TaskPane)
            continue;
        for (const Tool& tool : band.tools) {
            if (tool.kind != ToolKind::Button || !tool.visible)
                continue;
            SCOPED_TRACE(tool.name.toStdString());
            ASSERT_FALSE(tool.picture.isEmpty());
            if (eigenesSymbol(tool.picture)) {
                // Drawn here: built into the program and renderable (the SVG support is installed).
                const QString datei = eigeneDatei(tool.picture);
                ASSERT_TRUE(QFile::exists(datei));
                EXPECT_FALSE(QIcon(datei).pixmap(24).isNull());
            } else {
                // A standard name the theme the program depends on has, not one only some desktops have.
                EXPECT_TRUE(inBreeze(tool.picture)) << tool.picture.toStdString();
            }
            // The caption stays as the tooltip.
            EXPECT_FALSE(tool.caption.isEmpty() && tool.toolTipText.isEmpty());
            ++gezeigt;
        }
    }
    EXPECT_GE(gezeigt, 30);
}

TEST_F(Symbolbilder, TheProgramIconIsBuiltIn)
{
    const QIcon symbol(eigeneDatei(hersteller::programmsymbol()));
    EXPECT_EQ(symbol.pixmap(256).width(), 256);
}

} // namespace
} // namespace fq::test
