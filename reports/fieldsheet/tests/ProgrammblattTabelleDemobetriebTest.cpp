// The UBAG and GW 2010 sheets of every plot of the shipped sample farm's last year as a spreadsheet, exported from
// the report tree as a user exports them: each date a date in the day.month.year format, each figure a number in
// the format the sheet prints it in. The sheets are offered for the ÖPUL 2007 crop years only: the farm's plans of
// 2024 to 2026 move to 2012 to 2014.

#include "reports/fieldsheet/AusSchlagblatt.h"
#include "reports/fieldsheet/tests/SchlagblattTest.h"

#include "platform/report/tests/support/ExportReaders.h"
#include "reports/Berichte.h"

#include <QRegularExpression>

namespace fq::test {
namespace {

class ProgrammblattTabelle : public SchlagblattTest {
protected:
    ProgrammblattTabelle() : SchlagblattTest(Vorlage::Demobetrieb)
    {
        BerichteEinrichten();
        SchlagblattEinrichten();
        mitgeliefertesProjekt(QStringLiteral("UBAG_Schlagblatt.lst"));
        mitgeliefertesProjekt(QStringLiteral("GW2010_Schlagblatt.lst"));
        planjahreVerschieben(2014 - 2026);
    }

    // The sheet of every plot of the last year (2014) to XLSX; the cells and their number formats.
    template <typename Fenster>
    void tabelle(const QString& knoten)
    {
        Fenster* f = ausDemBaum<Fenster>(knoten);
        ASSERT_NE(f, nullptr);
        const int jahr = eintragIndex(f->lstJahr, QStringLiteral("2014"));
        ASSERT_GE(jahr, 0);
        driver.chooseListEntry(f->lstJahr, jahr);
        driver.click(f->cmdSchlag);
        aktionWaehlen(*f, 4);
        zellen = report::test::readXlsx(engine().exportedFile());
        formate = report::test::readXlsxFormats(engine().exportedFile());
    }

    // Texts that a spreadsheet would read as a date or a figure.
    QStringList zahlenAlsText() const
    {
        static const QRegularExpression datum(QStringLiteral("^\\d{1,2}\\.\\d{1,2}\\.\\d{4}$"));
        static const QRegularExpression zahl(QStringLiteral("^-?\\d[\\d.]*(,\\d+)?$"));
        QStringList faelle;
        for (int r = 0; r < zellen.size(); ++r)
            for (int c = 0; c < zellen[r].size(); ++c)
                if (const QVariant& z = zellen[r][c];
                    z.typeId() == QMetaType::QString && (datum.match(z.toString()).hasMatch()
                                                         || zahl.match(z.toString()).hasMatch()))
                    faelle << QStringLiteral("%1/%2 \u201e%3\u201c").arg(r + 1).arg(c + 1).arg(z.toString());
        return faelle;
    }

    // The first row whose cells begin with `anfang`, or -1.
    int zeile(const QVector<QVariant>& anfang) const
    {
        for (int r = 0; r < zellen.size(); ++r)
            if (zellen[r].mid(0, anfang.size()) == anfang)
                return r;
        return -1;
    }

    QVector<QVector<QVariant>> zellen;
    QVector<QVector<QString>> formate;
};

// 25 April 2014 as a spreadsheet's day number.
constexpr double MaisSaat = 41754;

TEST_F(ProgrammblattTabelle, TheUBAGSheetHoldsDatesAsDatesAndFiguresAsNumbers)
{
    tabelle<AusUBAG>(QStringLiteral("UBAG"));
    ASSERT_GT(zellen.size(), 100);
    EXPECT_EQ(zahlenAlsText().join(QLatin1String(" | ")).toStdString(), "");
    // The Hausacker's maize, sown on 25 April on 3,20 ha in seed units, which stand beside its name.
    const int mais = zeile({MaisSaat, QStringLiteral("BEISPIEL Mais (1,00 EH/ha, 3,20 EH)")});
    ASSERT_GE(mais, 0);
    EXPECT_EQ(zellen[mais].mid(2, 2), (QVector<QVariant>{3.2, 3.2}));
    EXPECT_EQ(formate[mais].mid(0, 4), (QVector<QString>{QStringLiteral("dd.mm.yyyy"), QString(),
                                                        QStringLiteral("#,##0.00"), QStringLiteral("#,##0.00")}));
}

TEST_F(ProgrammblattTabelle, TheGW2010SheetHoldsDatesAsDatesAndFiguresAsNumbers)
{
    tabelle<AusGW2010B>(QStringLiteral("GW2010Bilanz"));
    ASSERT_GT(zellen.size(), 100);
    EXPECT_EQ(zahlenAlsText().join(QLatin1String(" | ")).toStdString(), "");
    // The Obere Point's wheat harvest of 25 July (2014, day 41845): 72 dt/ha at 1,90 kg N per 100 kg withdraw 136,8 kg N / ha, in
    // the column "N kg/ha" a figure the sheet hands over as text and prints as it is.
    const int ernte = zeile({41845.0, QStringLiteral("Weizen Korn"), QStringLiteral("dt"), 5.1});
    ASSERT_GE(ernte, 0);
    EXPECT_EQ(zellen[ernte].mid(6), (QVector<QVariant>{1.9, QVariant(), 136.8, 136.8}));
    EXPECT_EQ(formate[ernte].value(8), QString());
    EXPECT_EQ(formate[ernte].value(0), QStringLiteral("dd.mm.yyyy"));
}

} // namespace
} // namespace fq::test
