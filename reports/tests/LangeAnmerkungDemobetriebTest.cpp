// A remark of 10,000 characters on the sample farm, printed as a user prints it: a field piece's remark with the
// fields list, a measure's remark on the field sheet with its details. It is taller than a page and goes on over
// the next pages: the PDF holds every word of it once and in order, the preview no text past its page's body and
// none cut at its box, and the spreadsheet keeps the remark whole in one cell (one of 40,000 characters the first
// 32,767 of them, and the user is told). Further down the list it begins beneath the rows before it.

#include "platform/pages/PageRender.h"
#include "reports/AusBaum.h"
#include "reports/Berichte.h"
#include "reports/fieldsheet/AusSchlagblatt.h"
#include "reports/masterdata/Stammdatenbericht.h"
#include "platform/report/tests/support/ExportReaders.h"
#include "reports/tests/support/BerichteTest.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

#include <QRegularExpression>

#include <algorithm>

namespace fq::test {
namespace {

class LangeAnmerkung : public BerichteTest {
protected:
    LangeAnmerkung() : BerichteTest(Vorlage::Demobetrieb)
    {
        BerichteEinrichten();
        StammdatenberichteEinrichten();
        SchlagblattEinrichten();
        mitgeliefertesProjekt(QStringLiteral("Stamm_Betriebsdaten_Feldstücke.lst"));
        mitgeliefertesProjekt(QStringLiteral("Schlagblatt.lst"));
    }

    // 1,666 numbered words and a last one, 10,000 characters.
    static QStringList woerter()
    {
        QStringList w;
        for (int i = 1; i <= 1666; ++i)
            w << QStringLiteral("Q%1").arg(i, 4, 10, QLatin1Char('0'));
        return w << QStringLiteral("Q999");
    }
    static QString anmerkung() { return woerter().join(QLatin1Char(' ')); }
    // A remark of `zeichen` characters, numbered words that show where it was cut.
    static QString anmerkung(int zeichen)
    {
        QString text;
        for (int i = 1; text.size() < zeichen; ++i)
            text += QStringLiteral("W%1 ").arg(i, 5, 10, QLatin1Char('0'));
        return text.left(zeichen);
    }
    // The remark into the field `Anmerkung` of the first row `sql` finds.
    void anmerkungSetzen(const QString& sql, const QString& text = anmerkung())
    {
        auto zeile = db.openRecordset(sql);
        ASSERT_FALSE(zeile->IsEOF()) << sql.toStdString();
        zeile->Edit();
        zeile->Fields(QStringLiteral("Anmerkung")).setValue(Variant(text));
        zeile->Update();
    }

    // The remark's words among `texte`, in their order, one blank between them.
    static std::string gefunden(const QStringList& texte)
    {
        static const QRegularExpression wort(QStringLiteral("\\bQ\\d{3,4}\\b"));
        QStringList funde;
        for (const QString& t : texte)
            for (auto m = wort.globalMatch(t); m.hasNext();)
                funde << m.next().captured();
        return funde.join(QLatin1Char(0x20)).toStdString();
    }

    // The texts of a preview that reach past their page's body (into the page footer, the line naming the page,
    // or past the paper) or whose box is lower than their wrapped lines.
    static QStringList ueberstehendeTexte(const PageDocument& dokument)
    {
        QStringList texte;
        for (const Page& seite : dokument.pages) {
            const auto laeufe = seite.texts();
            double fuss = seite.size().height();
            for (const TextRun* t : laeufe)
                if (t->text.contains(QStringLiteral("   Seite ")))
                    fuss = std::min(fuss, t->box.top());
            for (const TextRun* t : laeufe) {
                if (t->text.contains(QStringLiteral("   Seite ")))
                    continue;
                const bool zuTief = t->box.bottom() > fuss + 1e-6;
                const bool zuNiedrig =
                    t->wordWrap && wrappedTextSizeMm(t->font, t->text, t->box.width()).height() > t->box.height() + 1e-6;
                if (zuTief || zuNiedrig)
                    texte << t->text.left(60);
            }
        }
        return texte;
    }

    // Runs `aktion` of the window; a box it shows is a fault, the field sheet's nitrogen findings (information
    // boxes) aside.
    QStringList lauf(Druckleiste& fenster, int aktion)
    {
        driver.clearBoxes();
        aktionWaehlen(fenster, aktion);
        for (const auto& box : driver.boxes())
            EXPECT_TRUE(box.icon == MsgIcon::Information && box.title == InfoTitel) << box.prompt.toStdString();
        const QStringList texte = ausgabetexte(aktion);
        EXPECT_EQ(ausgabefehler(texte).join(QLatin1Char('\n')).toStdString(), "");
        return texte;
    }

    // The fields list of the sample farm, chosen for printing as a user chooses it.
    Stammdatenbericht* feldstueckliste()
    {
        baumknotenWaehlen(QStringLiteral("Feldstücke"));
        auto* f =
            dynamic_cast<Stammdatenbericht*>(app().findForm(AusBaum::Berichtsformular(QStringLiteral("Feldstücke"))));
        if (f) {
            driver.chooseListEntry(
                f->cboLLFilter, eintragIndex(f->cboLLFilter, QStringLiteral("Stamm_Betriebsdaten_Feldstücke")));
            driver.chooseListEntry(f->cboFilter, 0);
        }
        return f;
    }

    // The preview and the PDF hold the remark once, in order, over more pages than one; no text stands over.
    void pruefen(Druckleiste& fenster)
    {
        lauf(fenster, 0);
        EXPECT_EQ(gefunden(ausgabetexte(0)), anmerkung().toStdString());
        EXPECT_EQ(ueberstehendeTexte(ui.letzteVorschau).join(QLatin1String(" | ")).toStdString(), "");
        EXPECT_EQ(abgeschnitteneTexte(ui.letzteVorschau).join(QLatin1String(" | ")).toStdString(), "");
        EXPECT_GE(ui.letzteVorschau.pageCount(), 2);
        EXPECT_EQ(gefunden(lauf(fenster, 5)), anmerkung().toStdString());
    }
};

// The fields list with the Hausacker's remark of 10,000 characters: its words on the pages in order, and the
// remark whole in its cell of the spreadsheet.
TEST_F(LangeAnmerkung, AFieldPiecesRemarkGoesOnOverThePagesOfTheFieldsList)
{
    anmerkungSetzen(QStringLiteral("Select * from Feldstücke where bezeichnung = 'Hausacker'"));
    Stammdatenbericht* f = feldstueckliste();
    ASSERT_NE(f, nullptr);
    pruefen(*f);
    EXPECT_EQ(lauf(*f, 4).count(anmerkung()), 1);
}

// The fields list's spreadsheet with a remark longer than a cell holds: the Hausacker's cell holds its first 32,767
// characters, and the user is warned that the file is written and which record's and column's text it holds cut
// short; the status line names the file, and it opens. A remark of 10,000 characters stands whole in its cell,
// and nothing is said. The sheet bears the report's name.
TEST_F(LangeAnmerkung, ASpreadsheetCellHoldsTheFirst32767CharactersOfALongerRemarkAndTheUserIsWarnedWhere)
{
    Stammdatenbericht* f = feldstueckliste();
    ASSERT_NE(f, nullptr);
    for (const int zeichen : {40000, 10000}) {
        SCOPED_TRACE(zeichen);
        const QString text = anmerkung(zeichen);
        anmerkungSetzen(QStringLiteral("Select * from Feldstücke where bezeichnung = 'Hausacker'"), text);
        driver.clearBoxes();
        ui.geschrieben.clear();
        ui.dateien.clear();
        aktionWaehlen(*f, 4);
        const QString datei = engine().exportedFile();
        EXPECT_EQ(ui.geschrieben, QStringList{datei});
        EXPECT_EQ(ui.dateien, QStringList{datei});
        EXPECT_EQ(report::test::xlsxSheetNames(datei), QStringList{QStringLiteral("Feldstücke")});
        const auto zeilen = report::test::readXlsx(datei);
        const auto hausacker = std::find_if(zeilen.begin(), zeilen.end(), [](const QVector<QVariant>& zeile) {
            return zeile.value(1) == QStringLiteral("Hausacker");
        });
        ASSERT_NE(hausacker, zeilen.end());
        EXPECT_EQ(zeilen.first().value(4), QStringLiteral("Anmerkung"));
        const QString zelle = hausacker->value(4).toString();
        EXPECT_EQ(zelle.size(), std::min(zeichen, 32767));
        EXPECT_TRUE(zelle == text.left(32767));
        if (zeichen <= 32767) {
            EXPECT_EQ(driver.boxCount(), 0) << (driver.boxCount() ? driver.lastBox().prompt : QString()).toStdString();
            continue;
        }
        ASSERT_EQ(driver.boxCount(), 1);
        EXPECT_EQ(driver.lastBox().icon, MsgIcon::Exclamation);
        EXPECT_EQ(driver.lastBox().title, WarnTitel);
        EXPECT_EQ(driver.lastBox().prompt.toStdString(),
                  (TextHolen(QStringLiteral("LL"), QStringLiteral("Gekuerzt"), QString(), QStringLiteral("Einer"))
                       .arg(datei)
                   + QStringLiteral("\n\n\u201eHausacker\u201c, Spalte \u201eAnmerkung\u201c (Zelle E%1)")
                         .arg(hausacker - zeilen.begin() + 1))
                      .toStdString());
        EXPECT_FALSE(driver.lastBox().prompt.contains(QStringLiteral("-12")));
    }
}

// The Kreuzacker's remark, the tenth field piece's: in the PDF it begins in the Kreuzacker's row on the page of the
// nine rows before it, and goes on over the next pages.
TEST_F(LangeAnmerkung, AFieldPiecesRemarkBeginsBeneathTheRowsBeforeIt)
{
    anmerkungSetzen(QStringLiteral("Select * from Feldstücke where bezeichnung = 'Kreuzacker'"));
    Stammdatenbericht* f = feldstueckliste();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(gefunden(lauf(*f, 5)), anmerkung().toStdString());
    const QStringList seiten = report::test::pdfText(engine().exportedFile()).split(QLatin1Char('\f'));
    const auto seiteMit = [&](const QRegularExpression& muster) {
        for (int i = 0; i < seiten.size(); ++i)
            if (muster.match(seiten[i]).hasMatch())
                return i;
        return -1;
    };
    const int beginn = seiteMit(QRegularExpression(QStringLiteral("\\b10 Kreuzacker +1600 Q0001 ")));
    EXPECT_GE(beginn, 0);
    EXPECT_EQ(seiteMit(QRegularExpression(QStringLiteral("\\b9 Steinriegel "))), beginn);
    EXPECT_GT(seiteMit(QRegularExpression(QStringLiteral("\\bQ999\\b"))), beginn);
}

// The field sheet of the Sandgrube 2026 with its details and the first measure's remark of 10,000 characters.
TEST_F(LangeAnmerkung, AMeasuresRemarkGoesOnOverThePagesOfTheFieldSheet)
{
    anmerkungSetzen(QStringLiteral(
        "Select * from Maßnahmen where anbau in (Select lnummer from Anbau where Jahr = 2026 and Variante = 0 "
        "and feldstückbezeichnung = 'Sandgrube') order by datum"));
    AusSchlagblatt* f = ausDemBaum<AusSchlagblatt>(QStringLiteral("Schlagblaetter"));
    ASSERT_NE(f, nullptr);
    for (int i = 0; i < f->Gruppenanzahl(); ++i)
        if (f->chkGruppen(i).value() != 1)
            driver.click(f->chkGruppen(i));
    driver.chooseListEntry(f->lstJahr, eintragIndex(f->lstJahr, QStringLiteral("2026")));
    driver.chooseListEntry(f->lstSchlag, eintragIndex(f->lstSchlag, QStringLiteral("8 Sandgrube")));
    driver.chooseListEntry(f->cboLLFilter, eintragIndex(f->cboLLFilter, QStringLiteral("Schlagblatt")));
    pruefen(*f);
}

} // namespace
} // namespace fq::test
