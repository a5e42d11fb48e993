// The master-data lists of the report tree on a test farm: each window from its node, its filter entries and
// projects, the rows of each filter, the slot lists, the lookups, the growth stages' groups, the field pieces'
// three queries, nothing found and the designer.

#include "reports/masterdata/Stammdatenbericht.h"
#include "reports/masterdata/Stammdatenuebergabe.h"

#include "data/Standardwerte.h"
#include "platform/runtime/Conversions.h"
#include "reports/AusBaum.h"
#include "reports/Berichtskatalog.h"
#include "reports/tests/support/BerichteTest.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

#include <QDir>

namespace fq::test {
namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

class Stammdatenberichte : public BerichteTest {
protected:
    Stammdatenberichte()
    {
        StammdatenberichteEinrichten();
        for (const QString& p : QDir(sourceDir() + QStringLiteral("/resources/reports"))
                                    .entryList({QStringLiteral("Stamm_*.lst")}, QDir::Files))
            mitgeliefertesProjekt(p);
        StandardwerteLaden();
    }

    Stammdatenbericht* oeffnen(const QString& knoten)
    {
        baumknotenWaehlen(knoten);
        return dynamic_cast<Stammdatenbericht*>(app().findForm(AusBaum::Berichtsformular(knoten)));
    }

    Variant standard(const QString& tabelle)
    {
        auto rs = db.openRecordset(QStringLiteral("select Lnummer from [%1] where aktiv = -1").arg(tabelle));
        return rs->Fields(0).Value();
    }

    // A test project of the list's prefix that prints one text per report row: "[" and the values joined by "|".
    void zeilenprojekt(const QString& knoten, const QStringList& namen)
    {
        QStringList teile;
        for (const QString& n : namen)
            teile << n;
        const QString text = QStringLiteral("\"[\" & ") + teile.join(QStringLiteral(" & \"|\" & "));
        QString json = QStringLiteral(R"({"format": "flurantis-report", "version": 1, "kind": "list", "title": "Test",
          "body": [ { "type": "table", "name": "Zeilen", "captions": false, "lines": [ { "columns": [
          { "text": %1, "width": 190 } ] } ] } ]})");
        json = json.arg(QString::fromUtf8(QJsonDocumentString(text)));
        projektAnlegen(AusBaum::Projektpraefix(AusBaum::Berichtsformular(knoten)) + QStringLiteral("_Test.lst"), json);
    }
    static QByteArray QJsonDocumentString(const QString& s)
    {
        QString e = s;
        e.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
        return (QLatin1Char('"') + e + QLatin1Char('"')).toUtf8();
    }

    // The report rows the list prints through its test project with the filter entry.
    QStringList zeilen(const QString& knoten, int filter = 0)
    {
        Stammdatenbericht* f = oeffnen(knoten);
        EXPECT_NE(f, nullptr);
        if (!f)
            return {};
        const QString projekt = AusBaum::Projektpraefix(f->name()) + QStringLiteral("_Test");
        driver.chooseListEntry(f->cboLLFilter, eintragIndex(f->cboLLFilter, projekt));
        EXPECT_EQ(f->cboLLFilter.text(), projekt);
        driver.chooseListEntry(f->cboFilter, filter);
        aktionWaehlen(*f, 0);
        EXPECT_EQ(driver.boxCount(), 0) << (driver.boxCount() ? driver.lastBox().prompt.toStdString() : "");
        driver.clearBoxes();
        QStringList gedruckt;
        for (const QString& t : vorschautexte())
            if (t.startsWith(QLatin1Char('[')))
                gedruckt << t.mid(1);
        return gedruckt;
    }
};

TEST_F(Stammdatenberichte, EveryListOpensFromItsNodeWithCaptionFilterEntriesAndProjects)
{
    ASSERT_EQ(Stammdatenlisten().size(), 21u);
    for (const Stammdatenliste& liste : Stammdatenlisten()) {
        const QString knoten = u8(liste.knoten);
        SCOPED_TRACE(knoten.toStdString());
        EXPECT_TRUE(BerichtsfensterAngemeldet(AusBaum::Berichtsformular(knoten)));
        Stammdatenbericht* f = oeffnen(knoten);
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->visible());
        EXPECT_EQ(&f->liste(), &liste);
        EXPECT_EQ(f->caption().trimmed().toStdString(), liste.titel);
        const QString wort = u8(liste.wort);
        ASSERT_EQ(f->cboFilter.listCount(), 3);
        EXPECT_EQ(f->cboFilter.list(0), QStringLiteral("Aktive ") + wort);
        EXPECT_EQ(f->cboFilter.list(1), QStringLiteral("Inaktive ") + wort);
        EXPECT_EQ(f->cboFilter.list(2), QStringLiteral("Alle ") + wort);
        EXPECT_EQ(f->cboFilter.listIndex(), 0);
        const QString praefix = AusBaum::Projektpraefix(f->name());
        ASSERT_GE(f->cboLLFilter.listCount(), 1);
        EXPECT_EQ(f->cboLLFilter.text(), praefix);
        for (int i = 0; i < f->cboLLFilter.listCount(); ++i)
            EXPECT_TRUE(f->cboLLFilter.list(i).startsWith(praefix)) << f->cboLLFilter.list(i).toStdString();
        EXPECT_TRUE(f->cmdLL.enabled());
        EXPECT_EQ(driver.boxCount(), 0);
    }
    // One list open at a time: the last node's window is the only one left.
    int offen = 0;
    for (Form* form : app().forms())
        offen += dynamic_cast<Stammdatenbericht*>(form) != nullptr;
    EXPECT_EQ(offen, 1);
}

TEST_F(Stammdatenberichte, TheQueriesFollowTheFilterEntryAndTheFieldPiecesProject)
{
    Stammdatenbericht* f = oeffnen(QStringLiteral("Einheiten"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Abfragetext(), QStringLiteral("SELECT * FROM Einheiten where aktiv = 1 order by Nummer, Bezeichnung"));
    driver.chooseListEntry(f->cboFilter, 2);
    EXPECT_EQ(f->Abfragetext(), QStringLiteral("SELECT * FROM Einheiten where aktiv <> -1 order by Nummer, Bezeichnung"));

    f = oeffnen(QStringLiteral("Vieh"));
    ASSERT_NE(f, nullptr);
    driver.chooseListEntry(f->cboFilter, 1);
    EXPECT_EQ(f->Abfragetext(),
              u8("SELECT * FROM Vieh where Stück <> 0 and aktiv <> -1 order by Nummer, Bezeichnung"));

    f = oeffnen(QStringLiteral("Entwicklungsstadien"));
    ASSERT_NE(f, nullptr);
    driver.chooseListEntry(f->cboFilter, 1);
    EXPECT_TRUE(f->Abfragetext().contains(
        QStringLiteral("where Entwicklungsstadien.aktiv = 0  and Entwicklungsstadiengruppen.Aktiv <> -1 order by")));

    struct Fall {
        const char* projekt;
        int art;
    };
    for (const Fall& fall : {Fall{"Stamm_Betriebsdaten_Feldstücke", 0},
                             Fall{"Stamm_Betriebsdaten_Feldstücke_mit_Grundstücken", 1},
                             Fall{"*** Stamm_Betriebsdaten_Feldstücke_mit_Grundstücken", 1},
                             Fall{"Stamm_Betriebsdaten_Feldstücke_nach_Eigentümer", 2},
                             Fall{"*** stamm_betriebsdaten_feldstücke_NACH_eigentümer_neu", 2},
                             Fall{"Stamm_Betriebsdaten_Feldstücke_mit_Grundstücken_nach_Eigentümer", 2},
                             Fall{"Stamm_Betriebsdaten_Feldstücke_Grundstücke", 0}})
        EXPECT_EQ(Stammdatenbericht::Abfrageart(u8(fall.projekt)), fall.art) << fall.projekt;
}

// The lists that read a table's columns by their place name the columns the reports were made for.
TEST_F(Stammdatenberichte, ThePlacesOfTheCatalogueNameTheColumnsTheListsRead)
{
    struct Fall {
        std::string tabelle;
        int position;
        std::string spalte;
    };
    std::vector<Fall> faelle = {
        {"Maßnahmenarten", 5, "Art"}, {"Sorten", 3, "nummer"}, {"Sorten", 4, "bezeichnung"}, {"Sorten", 5, "einheit"},
        {"Kulturen", 6, "Erntegut"}, {"Kulturen", 7, "Ernterückstand"}, {"Kulturen", 8, "ECGruppe"},
        {"Pflanzenschutzmittel", 5, "einheit"}, {"Artikel", 5, "einheit"},
    };
    for (int s = 1; s <= 5; ++s) {
        const std::string n = std::to_string(s);
        faelle.push_back({"Maßnahmenarten", 2 * s + 4, "Maschine" + n});
        faelle.push_back({"Maßnahmenarten", 2 * s + 5, "Maschineh" + n});
        faelle.push_back({"Maßnahmenarten", 2 * s + 14, "Ak" + n});
        faelle.push_back({"Maßnahmenarten", 2 * s + 15, "Akh" + n});
        faelle.push_back({"Sorten", 5 + s, "Kultur" + n});
        faelle.push_back({"Sorten", 10 + s, "saatstufe" + n});
        faelle.push_back({"Sorten", 15 + s, "Aufwandmenge" + n});
        faelle.push_back({"Sorten", 20 + s, "Preis" + n});
    }
    for (int s = 1; s <= 10; ++s) {
        faelle.push_back({"Fruchtfolgen", s + 4, "Kultur" + std::to_string(s)});
        faelle.push_back({"Fruchtfolgen", s + 14, "Art" + std::to_string(s)});
    }
    for (const Fall& f : faelle) {
        const QString spalte = Katalogspalte(QString::fromStdString(f.tabelle), f.position);
        EXPECT_EQ(spalte.compare(QString::fromStdString(f.spalte), Qt::CaseInsensitive), 0)
            << f.tabelle << " " << f.position << " " << spalte.toStdString();
    }
    EXPECT_EQ(Katalogspalte(QStringLiteral("Artikel"), 99), QString());
}

} // namespace
} // namespace fq::test
