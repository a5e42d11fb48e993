// The nitrogen record on the shipped sample farm, run from the report tree as a user runs it: every year of its
// plans, coding and option pair to the preview and to PDF, and the last year's record ("Durchschnitt", planned
// purchases, no coding) against the reference text kept beside this test. The record is offered up to 2022: the
// farm's plans of 2024 to 2026 move to 2020 to 2022, and for the ÖPUL 2007 record, offered up to 2014, to 2012
// to 2014.
//
// Whoever changes the sample farm or the record on purpose runs the test with FQ_REFERENZ_NEU=1, which writes the
// text of the run into the reference file instead of comparing, and reviews the difference before committing it.

#include "reports/records/tests/AufzeichnungTest.h"

#include "platform/pages/PageRender.h"
#include "platform/report/tests/support/ExportReaders.h"

#include <QFile>
#include <algorithm>

namespace fq::test {
namespace {

const QString Referenzdatei = QStringLiteral("/reports/records/tests/Stickstoffbericht_Demobetrieb_2022.txt");

// The texts of the livestock rows (from the rule under the column heads to the sub-total row) that touch or cross
// a rule of the box: each text's box, as wide as the text in its font, keeps clear of every line it meets.
QStringList TexteAufRegeln(const PageDocument& dokument)
{
    constexpr double Abstand = 0.25;
    QStringList funde;
    for (const Page& seite : dokument.pages) {
        const std::vector<const TextRun*> texte = seite.texts();
        const auto kopf = std::find_if(texte.begin(), texte.end(), [](const TextRun* t) {
            return t->text == QLatin1String("Durchschnittsbestand") || t->text == QLatin1String("Stichtagsbestand");
        });
        const auto summe = std::find_if(texte.begin(), texte.end(), [](const TextRun* t) {
            return t->text == QLatin1String("Teilsummen N-Anfall aus eigener Tierhaltung");
        });
        if (kopf == texte.end() || summe == texte.end())
            continue;
        const double oben = (*kopf)->box.bottom();
        const double unten = (*summe)->box.top();
        for (const TextRun* t : texte) {
            if (t->box.top() < oben || t->box.top() >= unten - 2.5)
                continue;
            const QRectF box(t->box.topLeft(), QSizeF(textWidthMm(t->font, t->text), t->box.height()));
            for (const LineItem* l : seite.lines()) {
                const QRectF linie = QRectF(l->from, l->to).normalized().adjusted(-Abstand, -Abstand, Abstand, Abstand);
                if (linie.intersects(box))
                    funde << QStringLiteral("\"%1\" (%2–%3 mm) on the rule %4,%5–%6,%7")
                                 .arg(t->text)
                                 .arg(box.top(), 0, 'f', 2)
                                 .arg(box.bottom(), 0, 'f', 2)
                                 .arg(l->from.x(), 0, 'f', 1)
                                 .arg(l->from.y(), 0, 'f', 2)
                                 .arg(l->to.x(), 0, 'f', 1)
                                 .arg(l->to.y(), 0, 'f', 2);
            }
        }
    }
    return funde;
}

class StickstoffberichtDemobetrieb : public AufzeichnungTest {
protected:
    StickstoffberichtDemobetrieb() : AufzeichnungTest(Vorlage::Demobetrieb) { jahreVerschieben(erntejahr - 2026); }

    void lauf(int jahr, const QString& codierung, bool stichtag, bool geplant)
    {
        AusCCNDuengung& f = oepul ? oepulFenster() : fenster();
        f.cbojahr.setText(QString::number(jahr));
        if (!codierung.isEmpty())
            f.cbocodierung.setText(codierung);
        driver.click(stichtag ? f.optstichtag : f.optdurchschnitt);
        driver.click(geplant ? f.optgeplant : f.opttatsaechlich);
        const size_t vorher = vorschauen.gezeigt.size();
        vorschau(f);
        ASSERT_EQ(vorschauen.gezeigt.size(), vorher + 1);
    }

    // Every year of the plans, coding and option pair, to the preview and to PDF.
    void alleLaeufe()
    {
        const QString pdf = folders.dataFile(QStringLiteral("Stickstoff.pdf"));
        for (int jahr : {erntejahr - 2, erntejahr - 1, erntejahr})
            for (const QString& codierung : {QString(), QStringLiteral("BB"), QStringLiteral("OD")})
                for (bool stichtag : {false, true})
                    for (bool geplant : {true, false}) {
                        const std::string fall = QStringLiteral("%1 '%2' %3 %4")
                                                     .arg(jahr)
                                                     .arg(codierung)
                                                     .arg(stichtag ? "Stichtag" : "Durchschnitt")
                                                     .arg(geplant ? "geplant" : "tatsächlich")
                                                     .toStdString();
                        lauf(jahr, codierung, stichtag, geplant);
                        EXPECT_EQ(ausserhalbDerRaender(dokument()), QStringList()) << fall;
                        // Count and livestock units, the two nitrogen shares of a row stand one above the
                        // other in their cell, clear of its rules.
                        const QStringList aufRegeln = TexteAufRegeln(dokument());
                        EXPECT_TRUE(aufRegeln.isEmpty()) << fall << "\n" << aufRegeln.join(u'\n').toStdString();
                        EXPECT_TRUE(zeilen().contains("Erntejahr: " + QString::number(jahr))) << fall;
                        // A PDF saved from the preview is named after the sheet and its year.
                        EXPECT_EQ(dokument().title, (oepul ? QStringLiteral("Stickstoffdüngung im ÖPUL 2007 ")
                                                           : QStringLiteral("Cross Compliance Stickstoffdüngung "))
                                                        + QString::number(jahr))
                            << fall;
                        QString fehler;
                        ASSERT_TRUE(writePdf(dokument(), pdf, &fehler)) << fehler.toStdString();
                        EXPECT_TRUE(report::test::pdfText(pdf).contains("Düngervorgaben")) << fall;
                    }
        EXPECT_EQ(vorschauen.gezeigt.size(), 36u);
    }

    bool oepul = false;   // run from the ÖPUL 2007 window
    int erntejahr = 2022;  // the last year of the farm's moved plans
};

TEST_F(StickstoffberichtDemobetrieb, EveryYearCodingAndOptionToPreviewAndPdf) { alleLaeufe(); }

TEST_F(StickstoffberichtDemobetrieb, TheLivestockOfTheLastYearByHand)
{
    lauf(erntejahr, QString(), false, true);
    EXPECT_TRUE(zeilen().contains("Landwirtschaftliche Nutzfläche 70,55"));
    EXPECT_TRUE(zeilen().contains("Teilsummen N-Anfall aus eigener Tierhaltung 2.344 0 0 111 209 401"));
    EXPECT_TRUE(zeilen().contains("Gesamtsumme N-Anfall aus eigener Tierhaltung 3.065"));
    lauf(erntejahr, QString(), true, true);
    EXPECT_TRUE(zeilen().contains("Gesamtsumme N-Anfall aus eigener Tierhaltung 3.191"));
    lauf(erntejahr, QStringLiteral("OD"), false, true);
    EXPECT_TRUE(zeilen().contains("Gesamtsumme N-Anfall aus eigener Tierhaltung 401"));
}

TEST_F(StickstoffberichtDemobetrieb, TheLastYearsRecordAsTheReferenceText)
{
    lauf(erntejahr, QString(), false, true);
    referenzVergleichen(seitentext(), Referenzdatei);
}

// The record reads no harvest line: with the grain maize kept in pieces, which withdraw nothing on the field
// sheets, the last year's record prints as before, in the preview and in the PDF, and names nothing left out.
TEST_F(StickstoffberichtDemobetrieb, TheMaizeKeptInPiecesLeavesTheLastYearsRecordAsItWas)
{
    unveraendertNach([&](bool geplant) { lauf(erntejahr, QString(), false, geplant); }, [&] { koernermaisInStueck(); });
}

// Opened as a new user opens it, with no year chosen before: the window stands at the offered year nearest the
// farm's working year 2026, the record's last year 2022, and "Vorschau" draws that year's record.
TEST_F(StickstoffberichtDemobetrieb, AsANewUserOpensItTheWindowStandsAtTheYearNearestTheFarmsYear)
{
    AusCCNDuengung& f = fenster();
    EXPECT_EQ(f.cbojahr.text(), "2022");
    vorschau(f);
    EXPECT_TRUE(zeilen().contains("Erntejahr: 2022"));
    EXPECT_TRUE(zeilen().contains("Landwirtschaftliche Nutzfläche 70,55"));
}

class Oepul2007StickstoffberichtDemobetrieb : public StickstoffberichtDemobetrieb {
protected:
    // The programme's record is offered up to 2014: the farm's plans move on to 2012 to 2014.
    Oepul2007StickstoffberichtDemobetrieb()
    {
        oepul = true;
        jahreVerschieben(2014 - erntejahr);
        erntejahr = 2014;
    }
};

TEST_F(Oepul2007StickstoffberichtDemobetrieb, EveryYearCodingAndOptionToPreviewAndPdf) { alleLaeufe(); }

TEST_F(Oepul2007StickstoffberichtDemobetrieb, TheLivestockUnitsOfTheFarmsLastYearByHand)
{
    // 0,6 × 62 + 0,15 × 21 + 0,6 × 11 livestock units on 70,55 ha.
    lauf(erntejahr, QString(), false, true);
    const QStringList z = zeilen();
    EXPECT_TRUE(z.contains("Gesamtsumme N-Anfall aus eigener Tierhaltung 3.065"));
    EXPECT_TRUE(z.contains("46,95 : 70,55 = 0,67")) << seitentext().toStdString();
    EXPECT_TRUE(z.contains("Teilnahme BIO / UBAG möglich!"));
}

TEST_F(Oepul2007StickstoffberichtDemobetrieb, TheLastYearsRecordAsTheReferenceText)
{
    lauf(erntejahr, QString(), false, true);
    referenzVergleichen(seitentext(),
                        QStringLiteral("/reports/records/tests/Stickstoffbericht_Oepul2007_Demobetrieb_2014.txt"));
}

} // namespace
} // namespace fq::test
