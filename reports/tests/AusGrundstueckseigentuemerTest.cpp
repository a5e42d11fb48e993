// The landowner list: its filter entries, the same owners for every action, never the farm's own row, the
// designer, and the printer check.

#include "data/Datenquellen.h"
#include "reports/AusGrundstueckseigentuemer.h"
#include "reports/tests/support/BerichteTest.h"
#include "ui/Texte.h"

#include <QDate>
#include <QDir>
#include <QFile>

namespace fq::test {
namespace {

// Checks the owner list by running its print actions against a small set of owners and reading the
// names back from the resulting pages. The fixture stores three owners, one of them inactive, and
// makes sure a row numbered 0 for the farm itself exists. Each test then goes through one helper
// that sets the print button's tag and clicks it, so the tag alone decides the action. The results
// arrive in the fixture's user interface double, as preview, printout or designer state, or as
// files in the export folder.
class Grundstueckseigentuemer : public BerichteTest {
protected:
    Grundstueckseigentuemer()
    {
        mitgeliefertesProjekt(QStringLiteral("Grundstueckseigentuemer_Liste.lst"));
        db.openRecordset(QStringLiteral("Select * from [Eigentümer]"));
        // Added as 3, 1, 2 so that the expected order Anton, Berta, Carla cannot come from
        // insertion order. Number order and name order agree for these rows, so the test does not
        // tell which of the two sorts the list.
        for (const auto& [nummer, name, aktiv] : {std::tuple{3, "Carla Acker", 1}, std::tuple{1, "Anton Wiese", 1},
                                                 std::tuple{2, "Berta Feld", 0}})
            anfuegen(QStringLiteral("Eigentümer"), {{"nummer", Variant(std::int16_t(nummer))},
                                                   {"Name", Variant(QString::fromUtf8(name))},
                                                   {"Aktiv", Variant(std::int16_t(aktiv))}});
        // Added only if the data has no such row yet. Its name has two words, so namen() would
        // pick it up if a report printed it.
        if (db.openRecordset(QStringLiteral("Select * from [Eigentümer] where nummer = 0"))->IsEOF())
            anfuegen(QStringLiteral("Eigentümer"), {{"nummer", Variant(std::int16_t(0))},
                                                   {"Name", Variant("Eigener Betrieb")},
                                                   {"Aktiv", Variant(std::int16_t(-1))}});
    }

    AusGrundstueckseigentuemer& fenster()
    {
        // Repeated calls return the window already open, so a filter chosen by a test survives the
        // calls in drucken().
        auto& f = app().form<AusGrundstueckseigentuemer>();
        if (!f.visible())
            f.Show();
        return f;
    }
    void drucken(const QString& tag)
    {
        fenster().cmdLL.setTag(tag);
        driver.click(fenster().cmdLL);
    }
    // The owners' names among the texts of a document.
    static QStringList namen(const PageDocument& dokument)
    {
        // A text counts as a name if it still has a space inside after trimming, does not contain
        // "Seite" and does not start with "Grundst". Owners added to the fixture therefore need
        // names of at least two words.
        QStringList n;
        for (const Page& seite : dokument.pages)
            for (const PageItem& item : seite.items)
                if (const auto* t = std::get_if<TextRun>(&item);
                    t && (t->text.trimmed().contains(QLatin1Char(' ')) && !t->text.contains(QLatin1String("Seite"))
                          && !t->text.startsWith(QLatin1String("Grundst"))))
                    n << t->text;
        return n;
    }
};

TEST_F(Grundstueckseigentuemer, EveryActionPrintsTheOwnersOfTheChosenFilter)
{
    auto& f = fenster();
    ASSERT_EQ(f.cboFilter.listCount(), 3);
    EXPECT_EQ(f.cboFilter.list(0), TextHolen("LL", "Allgemein", "", "Filtereintrag1"));
    EXPECT_EQ(f.cboFilter.list(0), QStringLiteral("aktive"));
    EXPECT_EQ(f.cboFilter.list(2), QStringLiteral("alle"));
    EXPECT_EQ(f.cboFilter.listIndex(), 0);
    ASSERT_EQ(f.cboLLFilter.text(), QStringLiteral("Grundstueckseigentuemer_Liste"));

    // Indexed by filter entry: 0 gives the active owners, 1 the inactive one, 2 all three. The row
    // numbered 0 is in none of them.
    const QStringList erwartet[] = {{"Anton Wiese", "Carla Acker"}, {"Berta Feld"},
                                    {"Anton Wiese", "Berta Feld", "Carla Acker"}};
    const QString heute = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    for (int filter = 0; filter < 3; ++filter) {
        f.cboFilter.setListIndex(filter);
        for (const char* tag : {"0", "3"}) {
            // Cleared before each run, as tags "0" and "3" both deliver here and the pages of the
            // one would otherwise pass for those of the other.
            ui.letzteVorschau = {};
            drucken(QString::fromLatin1(tag));
            EXPECT_EQ(namen(ui.letzteVorschau), erwartet[filter]) << filter << tag;
        }
        drucken(QStringLiteral("1"));
        // Neighbouring filters expect different names, so a printout left from the previous filter
        // would fail here.
        EXPECT_EQ(namen(ui.letzterDruck), erwartet[filter]) << filter;
        for (const char* format : {"xlsx", "PDF"}) {
            const QString datei = QDir(folders.programFile("Exporte"))
                                      .filePath("Grundstueckseigentuemer_Liste_" + heute + "." + format);
            // An export of the same day has the same file name, so the old file must go before its
            // existence can prove anything.
            QFile::remove(datei);
            // The first letter picks the tag: "xlsx" gives 4, "PDF" gives 5.
            drucken(QString::number(format[0] == 'x' ? 4 : 5));
            EXPECT_TRUE(QFile::exists(datei)) << format;
        }
    }
    EXPECT_EQ(driver.boxCount(), 0);
    // After all actions under all filters, no connection opened for the reports may remain open.
    for (const Database& v : LLVerbindungen())
        EXPECT_FALSE(v.isOpen());
}

TEST_F(Grundstueckseigentuemer, TheDesignerOpensOnTheProjectWithTheRegisteredTables)
{
    drucken(QStringLiteral("2"));
    EXPECT_TRUE(ui.designerProjekt.endsWith(QStringLiteral("Grundstueckseigentuemer_Liste.lst")));
    EXPECT_TRUE(ui.designer.tables.contains(QStringLiteral("Eigentümer")));
    EXPECT_EQ(ui.designer.reportPrefix, QStringLiteral("Grundstueckseigentuemer"));
    EXPECT_EQ(driver.boxCount(), 0);
}

TEST_F(Grundstueckseigentuemer, PrintingWithoutAPrinterIsRefusedTheRestIsNot)
{
    ui.druckerDa = false;
    drucken(QStringLiteral("1"));
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, TextHolen("Allgemein", "Drucker", "", "NichtVorhanden"));
    // The count proves that nothing was printed besides the message, while the preview below still
    // runs with no printer present.
    EXPECT_EQ(ui.gedruckt, 0);
    drucken(QStringLiteral("0"));
    EXPECT_EQ(ui.vorschauen, 1);
}

} // namespace
} // namespace fq::test
