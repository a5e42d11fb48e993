// The names of the master-data set in the program's language: a farm made from the set takes the names of each
// language, German stays the shipped file byte for byte, and what is no shipped name (the user's, the farm's own)
// stays as it is.

#include "DatenTestSupport.h"

#include "data/Buchungstexte.h"
#include "data/Stammnamen.h"
#include "resources/schema/RowNames.h"

#include <QDateTime>
#include <QFile>

namespace fq::test {
namespace {

struct Stichprobe {
    const char* tabelle;
    const char* feld;
    const char* bedingung;
    std::array<const char*, 5> namen;   // German … Hungarian
};

// What a farmer of each language reads, written out here as he reads it.
const Stichprobe Stichproben[] = {
    {"Kulturen", "bezeichnung", "nummer = 0", {"keine Kultur", "no crop", "aucune culture", "nessuna coltura", "nincs kultúra"}},
    {"Kulturen", "bezeichnung", "nummer = 1", {"Winterweizen", "Winter wheat", "Blé d'hiver", "Frumento invernale", "Őszi búza"}},
    {"Kulturen", "bezeichnungmfa", "nummer = 1", {"Winterweichweizen", "Winterweichweizen", "Winterweichweizen", "Winterweichweizen", "Winterweichweizen"}},
    {"Kulturen", "Kurzbezeichnung", "nummer = 1", {"WW", "WW", "WW", "WW", "WW"}},
    {"Maschinen", "bezeichnung", "nummer = 0", {"keine Maschine", "no machine", "aucune machine", "nessuna macchina", "nincs gép"}},
    {"Saatstufen", "bezeichnung", "nummer = 0", {"keine Saatstufe", "no seed grade", "aucune catégorie", "nessuna categoria", "nincs szap. fok"}},
    {"Nebenleistungen", "bezeichnung", "nummer = 0", {"keine Nebenleistung", "no contract service", "aucune prestation", "nessuna prestazione", "nincs szolgáltatás"}},
    {"Einheiten", "bezeichnung", "nummer = 8", {"Stück", "Piece", "Pièce", "Pezzo", "Darab"}},
    {"Einheiten", "Kurzbezeichnung", "nummer = 8", {"St", "St", "St", "St", "St"}},
    {"Dünger", "bezeichnung", "nummer = 11", {"Rindergülle", "Cattle slurry", "Lisier de bovins", "Liquame bovino", "Szarvasmarha-hígtrágya"}},
    {"Dünger", "bezeichnung", "nummer = 17", {"Kompost", "Compost", "Compost", "Compost", "Komposzt"}},
    {"Maßnahmenarten", "Bezeichnung", "Nummer = 11", {"Einzelkornsaat", "Precision drilling", "Semis monograine", "Semina di precisione", "Szemenkénti vetés"}},
    {"Maßnahmenarten", "Bezeichnung", "Nummer = 51", {"Ernte", "Harvest", "Récolte", "Raccolto", "Betakarítás"}},
    {"Nebenleistungen", "bezeichnung", "nummer = 12", {"Pflanzenschutz", "Plant protection", "Traitement phyto", "Difesa fitosanitaria", "Növényvédelem"}},
    {"Artikel", "bezeichnung", "nummer = 2", {"Bodenuntersuchung", "Soil analysis", "Analyse de sol", "Analisi del terreno", "Talajvizsgálat"}},
    {"Sorten", "Kulturbezeichnung1", "nummer = 1", {"Winterweizen", "Winter wheat", "Blé d'hiver", "Frumento invernale", "Őszi búza"}},
    {"Tierarten", "Kurzbezeichnung", "nummer = 2", {"Kalbin", "Heifer", "Génisse", "Manza", "Üsző"}},
    {"Entwicklungsstadien", "Bezeichnung",
     "Nummer = 65 and Gruppe = (select Lnummer from Entwicklungsstadiengruppen where Nummer = 3)",
     {"Vollblüte", "Full flowering", "Pleine floraison", "Piena fioritura", "Teljes virágzás"}},
    {"Eigentümer", "Name", "nummer = 0", {"Eigener Betrieb", "Own farm", "Propre exploitation", "Azienda propria", "Saját gazdaság"}},
};

QString wert(const QString& pfad, const QString& sql)
{
    const Database db = Database::open(pfad, {.readOnly = true});
    auto rs = db.openRecordset(sql);
    return rs->IsEOF() ? QStringLiteral("<keine Zeile>") : Trim(CStr(Nz(rs->Fields(0).Value(), QString())));
}

QString stichprobe(const QString& pfad, const Stichprobe& s)
{
    return wert(pfad, QStringLiteral("Select [%1] From [%2] Where %3")
                          .arg(QString::fromUtf8(s.feld), QString::fromUtf8(s.tabelle), QString::fromUtf8(s.bedingung)));
}

// Every value of every field the names table names, table by table.
QStringList alleNamen(const QString& pfad)
{
    const schema::RowNames namen = schema::RowNames::load(schema::RowNames::builtInPath());
    const Database db = Database::open(pfad, {.readOnly = true});
    QStringList werte;
    for (const auto* spalten : {&namen.names(), &namen.copies()})
        for (const schema::RowNames::Column& c : *spalten) {
            if (!db.findTable(c.table))
                continue;
            auto rs = db.openRecordset(QStringLiteral("Select [%1] From [%2] Order By 1").arg(c.field, c.table));
            for (; !rs->IsEOF(); rs->MoveNext())
                werte << c.table + QLatin1Char('.') + c.field + QLatin1Char(' ') + CStr(Nz(rs->Fields(0).Value(), QString()));
        }
    return werte;
}

QByteArray inhalt(const QString& pfad)
{
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << pfad.toStdString();
    return f.readAll();
}

class StammnamenTest : public ::testing::Test {
protected:
    StammnamenTest() { GlobaleZuruecksetzen(); }
    ~StammnamenTest() override { GlobaleZuruecksetzen(); }

    // A writable copy of the shipped master-data set in the data folder (the first one made as the program
    // finds a farm, with the text database beside it).
    QString kopie(const QString& datei)
    {
        if (!m_angelegt) {
            m_angelegt = true;
            return TestbetriebAnlegen(folders, datei, Vorlage::Stammdaten);
        }
        const QString pfad = folders.dataFile(datei);
        EXPECT_TRUE(QFile::copy(geliefert(), pfad));
        QFile(pfad).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return pfad;
    }
    static QString geliefert() { return buildDir() + QStringLiteral("/resources/Stammdaten allgemein.0800"); }

    TempFolders folders;
    TestDriver driver;

private:
    bool m_angelegt = false;
};

TEST_F(StammnamenTest, AFarmMadeFromTheSetInEachLanguageReadsThatLanguagesNames)
{
    const schema::RowNames namen = schema::RowNames::load(schema::RowNames::builtInPath());
    for (std::int16_t sprache = 1; sprache <= 5; ++sprache) {
        const QString pfad = kopie(QStringLiteral("Hof %1.0801").arg(sprache));
        StammnamenAngleichen(pfad, sprache);
        for (const Stichprobe& s : Stichproben)
            EXPECT_EQ(stichprobe(pfad, s), QString::fromUtf8(s.namen[size_t(sprache - 1)]))
                << sprache << " " << s.tabelle << "." << s.feld << " " << s.bedingung;
        // No shipped name is left in another language.
        for (const QString& zeile : alleNamen(pfad)) {
            const QString name = zeile.section(QLatin1Char(' '), 1).trimmed();
            if (const auto inSprache = namen.inLanguage(name, sprache - 1))
                EXPECT_EQ(name, *inSprache) << sprache << " " << zeile.toStdString();
        }
    }
}

TEST_F(StammnamenTest, GermanLeavesTheShippedSetByteForByteAndComesBackFromAnotherLanguage)
{
    const QString deutsch = kopie(QStringLiteral("Deutsch.0801"));
    ASSERT_EQ(inhalt(deutsch), inhalt(geliefert()));
    StammnamenAngleichen(deutsch, 1);
    EXPECT_EQ(inhalt(deutsch), inhalt(geliefert()));

    const QString zurueck = kopie(QStringLiteral("Zurueck.0801"));
    StammnamenAngleichen(zurueck, 5);
    EXPECT_NE(alleNamen(zurueck), alleNamen(geliefert()));
    StammnamenAngleichen(zurueck, 2);
    StammnamenAngleichen(zurueck, 1);
    EXPECT_EQ(alleNamen(zurueck), alleNamen(geliefert()));
}

TEST_F(StammnamenTest, TheUsersOwnNamesStay)
{
    const QString pfad = TestbetriebAnlegen(folders, QStringLiteral("Eigen.0801"), Vorlage::Stammdaten);
    const auto setzen = [&pfad](const QString& sql, const QString& neu) {
        Database db = Database::open(pfad);
        auto rs = db.openRecordset(sql);
        rs->Edit();
        rs->Fields(0).setValue(Variant(neu));
        rs->Update();
    };
    setzen(QStringLiteral("Select bezeichnung From Kulturen Where nummer = 1"), QStringLiteral("Mein Weizen"));
    setzen(QStringLiteral("Select Kulturbezeichnung1 From Sorten Where nummer = 1"), QStringLiteral("Mein Weizen"));
    setzen(QStringLiteral("Select bezeichnung From Lagerstellen Where nummer = 1"), QStringLiteral("Hofsilo Nord"));
    StammnamenAngleichen(pfad, 2);
    EXPECT_EQ(wert(pfad, QStringLiteral("Select bezeichnung From Kulturen Where nummer = 1")), QStringLiteral("Mein Weizen"));
    EXPECT_EQ(wert(pfad, QStringLiteral("Select Kulturbezeichnung1 From Sorten Where nummer = 1")), QStringLiteral("Mein Weizen"));
    EXPECT_EQ(wert(pfad, QStringLiteral("Select bezeichnung From Lagerstellen Where nummer = 1")), QStringLiteral("Hofsilo Nord"));
    EXPECT_EQ(wert(pfad, QStringLiteral("Select bezeichnung From Lagerstellen Where nummer = 2")), QStringLiteral("Flat store shed"));
}

// The sample farm in Hungarian: what it took from the master rows (a cropping record's and a measure's crop, a
// booking's article, the booking texts the program wrote) follows; its own rows stay.
TEST_F(StammnamenTest, TheSampleFarmInHungarianKeepsItsOwnRowsAndItsCopiesFollowTheMasterRows)
{
    const QString pfad = TestbetriebAnlegen(folders, QStringLiteral("Demo.0801"), Vorlage::Demobetrieb);
    const QString feldstuecke = QStringLiteral("Select bezeichnung From Feldstücke Where nummer > 0 Order By nummer");
    const auto zeilen = [&pfad](const QString& sql) {
        QStringList z;
        const Database db = Database::open(pfad, {.readOnly = true});
        for (auto rs = db.openRecordset(sql); !rs->IsEOF(); rs->MoveNext()) {
            QStringList w;
            for (int i = 0; i < rs->FieldCount(); ++i)
                w << Trim(CStr(Nz(rs->Fields(i).Value(), QString())));
            z << w.join(QLatin1Char('|'));
        }
        return z;
    };
    const QStringList vorher = zeilen(feldstuecke);
    const QString betrieb = wert(pfad, QStringLiteral("Select Betriebname From Allgemein"));
    const QStringList texteVorher = zeilen(QStringLiteral("Select Text From Lagerbuchungen Order By Lnummer"));
    ASSERT_TRUE(texteVorher.contains(QStringLiteral("Ernte")));
    ASSERT_TRUE(texteVorher.contains(QStringLiteral("Verbrauch")));

    Sprache = 5;
    StammnamenAngleichen(pfad, 5);
    EXPECT_EQ(zeilen(feldstuecke), vorher);
    EXPECT_EQ(wert(pfad, QStringLiteral("Select Betriebname From Allgemein")), betrieb);
    EXPECT_EQ(wert(pfad, QStringLiteral("Select bezeichnung From Kulturen Where nummer = 15")), QStringLiteral("Cukorrépa"));
    // Every copy a cropping record and a measure keep is its master row's name.
    EXPECT_EQ(zeilen(QStringLiteral("Select a.kulturbezeichnung, k.bezeichnung From Anbau a Inner Join Kulturen k On "
                                    "a.kultur = k.Lnummer Where Trim(a.kulturbezeichnung) <> k.bezeichnung")),
              QStringList());
    EXPECT_EQ(zeilen(QStringLiteral("Select m.kulturbezeichnung, k.bezeichnung From Maßnahmen m Inner Join Kulturen k On "
                                    "m.kultur = k.Lnummer Where Trim(m.kulturbezeichnung) <> k.bezeichnung")),
              QStringList());
    EXPECT_EQ(zeilen(QStringLiteral("Select l.ArtikelBezeichnung From Lagerbuchungen l Inner Join Dünger d On "
                                    "l.Artikel = d.Lnummer Where l.Art = 1 And Trim(l.ArtikelBezeichnung) <> d.bezeichnung")),
              QStringList());
    // The booking texts, one for one in Hungarian.
    QStringList erwartet;
    for (const QString& t : texteVorher)
        erwartet << BuchungstextInSprache(t, 5).value_or(t);
    EXPECT_EQ(zeilen(QStringLiteral("Select Text From Lagerbuchungen Order By Lnummer")), erwartet);
    EXPECT_TRUE(erwartet.contains(QStringLiteral("Betakarítás")));
    EXPECT_TRUE(erwartet.contains(QStringLiteral("Felhasználás")));
}

// A booking text the program writes, written in one language, is known in every other; a text of the user's own
// is none.
TEST_F(StammnamenTest, ABookingTextIsKnownInEveryLanguage)
{
    TestbetriebAnlegen(folders, QStringLiteral("Texte.0801"), Vorlage::Eingebaut);
    Sprache = 5;
    EXPECT_EQ(Buchungstext(Buchungsart::Verbrauch), QStringLiteral("Felhasználás"));
    EXPECT_EQ(BuchungstextInSprache(QStringLiteral("Felhasználás"), 1), QStringLiteral("Verbrauch"));
    EXPECT_EQ(BuchungstextInSprache(QStringLiteral(" Purchase "), 3), QStringLiteral("Achat"));
    EXPECT_EQ(BuchungstextInSprache(QStringLiteral("Kauf"), 5), QStringLiteral("Vásárlás"));
    EXPECT_EQ(BuchungstextInSprache(QStringLiteral("Tausch mit Nachbar"), 1), std::nullopt);
}

// The set a start gives the program's language is passed over while it stays the file it was then; once another
// tool has written it, or the language has changed, it gets the names again.
TEST_F(StammnamenTest, TheSetGetsTheNamesAgainAfterAnotherToolWroteItOrTheLanguageChanged)
{
    const QString pfad = kopie(QStringLiteral("Stammdaten allgemein.0800"));
    const Stichprobe& keineKultur = Stichproben[0];
    Sprache = 2;
    StammdatensatzGeben(driver.app(), pfad);
    EXPECT_EQ(stichprobe(pfad, keineKultur), QStringLiteral("no crop"));

    // Another tool puts the German set back, an hour before: another time of change, maybe the same size.
    ASSERT_TRUE(QFile::remove(pfad));
    ASSERT_TRUE(QFile::copy(geliefert(), pfad));
    QFile datei(pfad);
    ASSERT_TRUE(datei.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(datei.open(QIODevice::ReadWrite));
    ASSERT_TRUE(datei.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    datei.close();
    StammdatensatzGeben(driver.app(), pfad);
    EXPECT_EQ(stichprobe(pfad, keineKultur), QStringLiteral("no crop"));

    Sprache = 5;
    StammdatensatzGeben(driver.app(), pfad);
    EXPECT_EQ(stichprobe(pfad, keineKultur), QStringLiteral("nincs kultúra"));
    EXPECT_EQ(driver.boxCount(), 0);
}

} // namespace
} // namespace fq::test
