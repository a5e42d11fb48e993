/*
 * Puts the record-sheet tests on a farm whose previews are recorded instead of shown, and reads
 * the recorded pages back. The constructor swaps the main window and sets the recorder as preview
 * host; from then on a preview run lands in `vorschauen`. dokument() picks the last one, and
 * zeilen(), seitentext() and lauf() are built on it, so a test has to draw before it reads. The
 * remaining helpers open the windows through the report tree and change the farm's rows.
 */
#include "reports/records/tests/AufzeichnungTest.h"

#include "platform/pages/PageRender.h"
#include "platform/report/tests/support/ExportReaders.h"
#include "ui/frmaus0.h"

namespace fq::test {

AufzeichnungTest::AufzeichnungTest(Vorlage vorlage) : BerichteTest(vorlage)
{
    // The base test's main window goes first, so that the one the previews are placed in can take
    // its place.
    app().mainForm()->Unload();
    app().setMainForm(app().form<Vorschauhauptfenster>());
    VorschauHostSetzen(&vorschauen);
    AufzeichnungenEinrichten();
}

// The host is held by pointer and `vorschauen` ends with this object, so it is taken out before
// the members are destroyed.
AufzeichnungTest::~AufzeichnungTest() { VorschauHostSetzen(nullptr); }

namespace {
// A box left by the loading counts as a failure here, so a window that opens with a message does
// not pass unnoticed.
template <class F> F& geladen(F* f, TestDriver& driver)
{
    EXPECT_NE(f, nullptr);
    for (const auto& box : driver.boxes())
        ADD_FAILURE() << "load: " << box.prompt.toStdString();
    return *f;
}
} // namespace

AusCCNDuengung& AufzeichnungTest::fenster()
{
    return geladen(ausDemBaum<AusCCNDuengung>(QStringLiteral("Düngung")), driver);
}

AusOepul2007& AufzeichnungTest::oepulFenster()
{
    return geladen(ausDemBaum<AusOepul2007>(QStringLiteral("OEPUL2007")), driver);
}

void AufzeichnungTest::vorschau(AusCCNDuengung& f, bool boxErlaubt)
{
    // Older boxes are dropped, so those found afterwards come from this click.
    driver.clearBoxes();
    driver.click(f.cmdvorschau);
    if (!boxErlaubt)
        for (const auto& box : driver.boxes())
            ADD_FAILURE() << box.prompt.toStdString();
}

void AufzeichnungTest::unveraendertNach(const std::function<void(bool geplant)>& lauf,
                                        const std::function<void()>& aendern)
{
    const QString pdf = folders.dataFile(QStringLiteral("Aufzeichnung.pdf"));
    const auto gedruckt = [&](bool geplant) {
        lauf(geplant);
        QString fehler;
        EXPECT_TRUE(writePdf(dokument(), pdf, &fehler)) << fehler.toStdString();
        // Preview and PDF are joined into one text, so a single comparison covers both.
        return seitentext() + report::test::pdfText(pdf);
    };
    // Both variants are printed before the change, since afterwards the old state can no longer be
    // drawn.
    const QString geplant = gedruckt(true), tatsaechlich = gedruckt(false);
    aendern();
    EXPECT_EQ(gedruckt(true), geplant);
    EXPECT_EQ(gedruckt(false), tatsaechlich);
    // Equal texts alone would also pass if the record left something out both times.
    EXPECT_FALSE(geplant.contains(QStringLiteral("Nicht gerechnet")));
    EXPECT_FALSE(tatsaechlich.contains(QStringLiteral("Nicht gerechnet")));
}

const PageDocument& AufzeichnungTest::dokument() const
{
    // Static, so the returned reference stays valid when nothing has been shown; the readers then
    // find no pages.
    static const PageDocument leer;
    return vorschauen.gezeigt.empty() ? leer : *vorschauen.gezeigt.back().dokument;
}

QStringList AufzeichnungTest::zeilen() const
{
    QStringList z;
    for (const Page& seite : dokument().pages)
        z += pageTextLines(seite);
    return z;
}

QString AufzeichnungTest::seitentext() const
{
    QString text;
    for (int p = 0; p < dokument().pageCount(); ++p) {
        text += QStringLiteral("--- %1 ---\n").arg(p + 1);
        for (const QString& zeile : pageTextLines(dokument().pages[size_t(p)]))
            text += zeile + QLatin1Char('\n');
    }
    return text;
}

// Only a run whose whole text matches counts. The page is numbered from 1, and `seite` stays
// untouched when nothing is found.
const TextRun* AufzeichnungTest::lauf(const QString& text, int* seite) const
{
    for (int p = 0; p < dokument().pageCount(); ++p)
        for (const TextRun* t : dokument().pages[size_t(p)].texts())
            if (t->text == text) {
                if (seite)
                    *seite = p + 1;
                return t;
            }
    return nullptr;
}

QStringList AufzeichnungTest::ausserhalbDerRaender(const PageDocument& dokument)
{
    QStringList aussen;
    for (const Page& seite : dokument.pages)
        for (const TextRun* t : seite.texts()) {
            // The width is measured from the text, because the run's own box need not be as wide
            // as what is drawn. The bottom limit is 15 above the page's edge with 0.01 for
            // rounding: 282.01 on a page 297 high.
            const QRectF box(t->box.topLeft(), QSizeF(textWidthMm(t->font, t->text), t->box.height()));
            if (box.left() < 0 || box.right() > seite.size().width() || box.top() < 0
                || box.bottom() > seite.size().height() - 15.0 + 0.01)
                aussen << t->text;
        }
    return aussen;
}

void AufzeichnungTest::jahreVerschieben(int jahre)
{
    for (const char* tabelle : {"Anbau", "Maßnahmen", "Vieh", "Dtrans"})
        for (auto rs = db.openRecordset(QStringLiteral("Select * from [%1]").arg(QString::fromUtf8(tabelle)));
             !rs->IsEOF(); rs->MoveNext()) {
            rs->Edit();
            // A negative `jahre` moves back: 2026 with -4 becomes 2022.
            rs->Fields("Jahr").setValue(Variant(std::int16_t(rs->Fields("Jahr").Value().toLong() + jahre)));
            rs->Update();
        }
}

void AufzeichnungTest::einstellen(const QString& tabelle, const QString& feld, const Variant& wert)
{
    auto rs = db.openRecordset(QStringLiteral("Select * from [%1]").arg(tabelle));
    // The table needs a row already, as none is added here.
    ASSERT_FALSE(rs->IsEOF()) << tabelle.toStdString();
    rs->Edit();
    rs->Fields(feld).setValue(wert);
    rs->Update();
}

} // namespace fq::test
