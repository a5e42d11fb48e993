// Qt's own texts (the buttons of a question, the dialogs) speak the language the program was given, not the
// desktop's: the program started in the real Qt view on a desktop whose language is German asks its question
// "Einstellungen löschen" with the buttons of the chosen language, and after a change of the language from
// "System › Sprache" with those of the new one.

#include "app/Programm.h"
#include "platform/qt/MainWindow.h"
#include "platform/qt/QtView.h"
#include "shell/Menueleiste.h"
#include "shell/tests/ShellTestSupport.h"
#include "testsupport/Modalansicht.h"

#include <QLocale>
#include <QTest>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

struct Sprachfall {
    int sprache;
    const char* name;
    QStringList knoepfe;    // Yes and No of a question
};

void PrintTo(const Sprachfall& fall, std::ostream* out)
{
    *out << fall.name;
}

const Sprachfall Sprachen[] = {
    {1, "Deutsch", {u"Ja"_s, u"Nein"_s}},
    {2, "English", {u"Yes"_s, u"No"_s}},
    {3, "Francais", {u"Oui"_s, u"Non"_s}},
    {4, "Italiano", {u"Sì"_s, u"No"_s}},
    {5, "Magyar", {u"Igen"_s, u"Nem"_s}},
};

class QtTexte : public ShellTest {
protected:
    QtTexte()
    {
        ProgrammEinrichten();
        // The user's desktop speaks German.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    ~QtTexte() override
    {
        QLocale::setDefault(m_desktop);
        AngemeldeteFenster().clear();
    }

    // The program on the master-data set with the language file holding `sprache`.
    MDI0& starten(int sprache)
    {
        prepareMasterData();
        os::writeLineFile(programFile(u"SPRACHE.DAT"_s), QString::number(sprache));
        Start(view.app());
        return view.app().form<MDI0>();
    }

    // A click on a menu entry of the main window, as the user's.
    void klick(MDI0& hauptfenster, const QString& werkzeug)
    {
        view.app().input().clickTool(hauptfenster.mnu, werkzeug);
    }

    // The question of "Einstellungen löschen", answered No (Esc); the texts of its buttons as the view shows
    // them, without the accelerator's mark. Its picture goes to build/screenshots/<bild>.png.
    QStringList frageKnoepfe(MDI0& hauptfenster, const QString& bild, bool mitBildschirm = false)
    {
        QStringList knoepfe;
        const QString titel = ModalesFensterAufnehmen(
            view, bild, Qt::Key_Escape, [&] { klick(hauptfenster, u"Menü_System_Löschen"_s); }, mitBildschirm,
            [&] { knoepfe = MeldungImVordergrund().knoepfe; });
        EXPECT_EQ(titel, FrageTitel);
        return knoepfe;
    }

    QtView view{u"Velmo Flurantis"_s};

private:
    QLocale m_desktop;
};

class QtTexteJeSprache : public QtTexte, public ::testing::WithParamInterface<Sprachfall> {};

TEST_P(QtTexteJeSprache, AQuestionsButtonsSpeakTheLanguageOfTheLanguageFile)
{
    const Sprachfall& fall = GetParam();
    MDI0& hauptfenster = starten(fall.sprache);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.mainWindow().windowHandle()));
    EXPECT_EQ(frageKnoepfe(hauptfenster, u"QtTexte-Frage-"_s + QString::fromLatin1(fall.name)), fall.knoepfe);
    // Only texts follow the language: numbers and dates keep the program's regional format.
    EXPECT_EQ(Format(Variant(1234.5), u"#,##0.00"_s), u"1.234,50"_s);
}

INSTANTIATE_TEST_SUITE_P(Sprachen, QtTexteJeSprache, ::testing::ValuesIn(Sprachen),
                         [](const ::testing::TestParamInfo<Sprachfall>& info) { return std::string(info.param.name); });

TEST_F(QtTexte, ALanguageChosenFromTheMenuReplacesQtsTexts)
{
    MDI0& hauptfenster = starten(1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.mainWindow().windowHandle()));
    EXPECT_EQ(frageKnoepfe(hauptfenster, u"QtTexte-Wechsel-Deutsch"_s), Sprachen[0].knoepfe);

    for (const Sprachfall& fall : {Sprachen[4], Sprachen[1], Sprachen[2]}) {
        SCOPED_TRACE(fall.name);
        QString meldung;
        ModalesFensterAufnehmen(
            view, u"QtTexte-Gewechselt-"_s + QString::fromLatin1(fall.name), Qt::Key_Return,
            [&] { klick(hauptfenster, u"mnusystemsprache"_s + QString::number(fall.sprache)); }, false,
            [&] { meldung = MeldungImVordergrund().text; });
        EXPECT_EQ(meldung, TextHolen(u"MDI0"_s, u"Sprache"_s, QString(), u"gewechselt"_s));
        EXPECT_EQ(os::readLineFile(programFile(u"SPRACHE.DAT"_s)), QString::number(fall.sprache));
        EXPECT_EQ(frageKnoepfe(hauptfenster, u"QtTexte-Wechsel-"_s + QString::fromLatin1(fall.name), true),
                  fall.knoepfe);
    }
}

} // namespace
} // namespace fq::test
