// The reference rows of the master-data set pass the windows they are kept in: every listed row, opened and saved
// unchanged, passes the window's whole-record check and comes back as it was delivered.

#include "masterdata/Stammdatenfenster.h"
#include "masterdata/tests/StammdatenTest.h"

#include <map>

namespace fq::test {
namespace {

class Referenzdaten : public StammdatenTest {
protected:
    Referenzdaten() : StammdatenTest(Vorlage::Stammdaten) {}

    // Every row of the table by its key, each field as text; Status left out, which the save writes.
    std::map<int, QStringList> zeilen(const QString& tabelle)
    {
        std::map<int, QStringList> alle;
        auto rs = db.openRecordset(QStringLiteral("Select * from [%1]").arg(tabelle));
        for (; !rs->IsEOF(); rs->MoveNext()) {
            QStringList werte;
            for (int i = 0; i < rs->FieldCount(); ++i) {
                if (rs->Fields(i).Name().compare(QStringLiteral("Status"), Qt::CaseInsensitive) != 0)
                    werte << rs->Fields(i).Name() + QLatin1Char('=') + rs->Fields(i).Value().toString();
            }
            alle[rs->Fields(QStringLiteral("Lnummer")).Value().toLong()] = werte;
        }
        return alle;
    }
    void statusSetzen(const QString& tabelle, int status)
    {
        auto rs = db.openRecordset(QStringLiteral("Select * from [%1] where Aktiv = 1").arg(tabelle));
        for (; !rs->IsEOF(); rs->MoveNext()) {
            rs->Edit();
            rs->Fields(QStringLiteral("Status")).setValue(status);
            rs->Update();
        }
    }
    Stammdatenfenster* offenesFenster()
    {
        for (Form* f : app().forms())
            if (auto* s = dynamic_cast<Stammdatenfenster*>(f))
                return s;
        return nullptr;
    }
};

struct Fall {
    const char* knoten;
    const char* tabelle;
    bool schreibtStatus;   // the animal-type window leaves Status as it finds it
};

TEST_F(Referenzdaten, EveryListedRowPassesItsWindowAndIsSavedUnchanged)
{
    const Fall faelle[] = {
        {"Einheiten", "Einheiten", true},
        {"Saatstufen", "Saatstufen", true},
        {"Qualitätskriterium", "Qualitätskriterien", true},
        {"Bonituren", "Bonituren", true},
        {"Lagerstellen", "Lagerstellen", true},
        {"Nebenleistungen", "Nebenleistungen", true},
        {"Ausgleichszahlungen", "Ausgleichszahlungen", true},
        {"Erntegüter", "Erntegüter", true},
        {"Ernterückstände", "Ernterückstände", true},
        {"Dünger", "Dünger", true},
        {"Tierarten", "Tierarten", false},
        {"Kulturen", "Kulturen", true},
        {"Sorten/Saatgut", "Sorten", true},
        {"Pflanzenschutzmittel", "Pflanzenschutzmittel", true},
        {"Artikel", "Artikel", true},
        {"Fruchtfolgen", "Fruchtfolgen", true},
        {"Maßnahmenarten", "Maßnahmenarten", true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.tabelle);
        const QString tabelle = QString::fromUtf8(fall.tabelle);
        // A status no save leaves behind shows that each row really went through the save.
        statusSetzen(tabelle, 7);
        const auto vorher = zeilen(tabelle);
        StammdatenZeigen(app());
        driver.chooseNode(hub().tvStammdaten, QString::fromUtf8(fall.knoten));
        Stammdatenfenster* f = offenesFenster();
        ASSERT_NE(f, nullptr);
        driver.clearBoxes();
        const int zeilenzahl = f->grdListe.rowCount();
        EXPECT_EQ(zeilenzahl, anzahl(QStringLiteral("Select * from [%1] where Aktiv = 1").arg(tabelle)));
        // Each row entered and left as a user pages through the list: leaving it checks and saves it.
        for (int i = 0; i <= zeilenzahl; ++i) {
            driver.chooseGridCell(f->grdListe, i % zeilenzahl, 1);
            ASSERT_EQ(driver.boxCount(), 0) << "row " << i << ": " << driver.lastBox().prompt.toStdString();
            ASSERT_FALSE(f->pruefung.failed()) << "row " << i;
            driver.focus(f->txtBezeichnung);
        }
        f->Unload();
        const auto nachher = zeilen(tabelle);
        QStringList anders;
        for (const auto& [lnummer, werte] : vorher) {
            const QStringList jetzt = nachher.count(lnummer) ? nachher.at(lnummer) : QStringList();
            for (int i = 0; i < werte.size(); ++i)
                if (i >= jetzt.size() || jetzt[i] != werte[i])
                    anders << QStringLiteral("%1: %2 -> %3").arg(lnummer).arg(werte[i], i < jetzt.size() ? jetzt[i] : QString());
        }
        EXPECT_TRUE(anders.isEmpty()) << anders.join(QStringLiteral("; ")).toStdString();
        EXPECT_EQ(nachher.size(), vorher.size());
        if (fall.schreibtStatus)
            EXPECT_EQ(anzahl(QStringLiteral("Select * from [%1] where Status <> 0 and Aktiv = 1").arg(tabelle)), 0);
    }
}

} // namespace
} // namespace fq::test
