// The one lookup combo, on a crop table: its offer, the search while typing and the check on leaving.

#include "UiTestSupport.h"

#include "platform/db/DataSource.h"
#include "platform/forms/LookupCombo.h"
#include "ui/Verweiscombo.h"

namespace fq::test {
namespace {

const std::optional<QString> Null;

class RecordWindow : public Form {
public:
    DataSource datKultur{"datKultur"};
    LookupCombo cboKultur{this, "cboKultur"};
    DataSource datSorte{"datSorte"};
    LookupCombo cboSorte{this, "cboSorte"};
    DataSource datEntwicklungsstadium{"datEntwicklungsstadium"};
    LookupCombo cboEntwicklungsstadium{this, "cboEntwicklungsstadium"};
    explicit RecordWindow(Application& app) : Form(app, "AnbauplanDetails")
    {
        cboKultur.setTag("0");
    }
};

class Verweiscombos : public UiTest {
protected:
    Verweiscombos()
    {
        writeTextDatabase(folders.programDir(),
                          {
                              {"AnbauplanDetails", "cboKultur", "", "fehler1", "Diese Kultur gibt es nicht.", Null,
                               Null, Null, Null},
                              {"AnbauplanDetails", "cboKultur", "", "fehler2", "Wählen Sie eine Kultur der Liste.",
                               Null, Null, Null, Null},
                              {"AnbauplanDetails", "cboKultur", "", "eigen", "Eigene Meldung.", Null, Null, Null,
                               Null},
                          });
        const QString file = os::joinPath(folders.dataDir(), "Test.0801");
        Database db = Database::create(file);
        db.createTable({"Kulturen",
                        {FieldDef::counter("lnummer"), FieldDef::of("aktiv", FieldType::Integer),
                         FieldDef::of("nummer", FieldType::Integer), FieldDef::text("bezeichnung", 20, true),
                         FieldDef::text("Kurzbezeichnung", 5, true)},
                        {}});
        db.createTable({"Anbau",
                        {FieldDef::counter("lnummer"), FieldDef::of("Jahr", FieldType::Integer),
                         FieldDef::of("Variante", FieldType::Integer), FieldDef::of("Teil", FieldType::Integer)},
                        {}});
        auto crops = db.openRecordset("Select * from Kulturen");
        const struct { int aktiv; int nummer; const char* name; const char* kurz; } rows[] = {
            {-1, 1, "Winterweizen", "WW"}, {-1, 12, "Sommergerste", "SG"}, {0, 13, "Wintergerste", "WG"},
            {1, 20, "Kartoffel", "KA"},    {-1, 7, "12 Roggen", "RO"},
        };
        for (const auto& r : rows) {
            crops->AddNew();
            crops->Fields("aktiv").setValue(Variant::integer(std::int16_t(r.aktiv)));
            crops->Fields("nummer").setValue(Variant::integer(std::int16_t(r.nummer)));
            crops->Fields("bezeichnung").setValue(QString::fromUtf8(r.name));
            crops->Fields("Kurzbezeichnung").setValue(QString::fromUtf8(r.kurz));
            crops->Update();
        }
        auto plan = db.openRecordset("Select * from Anbau");
        for (auto [jahr, variante, teil] : {std::tuple{2013, 0, 1}, {2014, 0, 2}, {2014, 0, 3}, {2015, 1, 1}}) {
            plan->AddNew();
            plan->Fields("Jahr").setValue(Variant::integer(std::int16_t(jahr)));
            plan->Fields("Variante").setValue(Variant::integer(std::int16_t(variante)));
            plan->Fields("Teil").setValue(Variant::integer(std::int16_t(teil)));
            plan->Update();
        }
        // Varieties of crops 1 and 2, built-in ones (aktiv -1) and an inactive one; stages of groups 1 and 2.
        db.createTable({"Sorten",
                        {FieldDef::counter("lnummer"), FieldDef::of("aktiv", FieldType::Integer),
                         FieldDef::of("nummer", FieldType::Integer), FieldDef::text("bezeichnung", 20, true),
                         FieldDef::of("Kultur1", FieldType::Long), FieldDef::of("Kultur2", FieldType::Long),
                         FieldDef::of("Kultur3", FieldType::Long), FieldDef::of("Kultur4", FieldType::Long),
                         FieldDef::of("Kultur5", FieldType::Long)},
                        {}});
        auto sorten = db.openRecordset("Select * from Sorten");
        const struct { int aktiv; int nummer; const char* name; int kultur; int spalte; } sortenzeilen[] = {
            {-1, 0, "keine Sorte", 0, 1}, {1, 3, "Capo", 1, 1},   {1, 4, "Cubus", 1, 5},
            {1, 5, "Barke", 2, 1},        {0, 6, "Alt", 1, 2},    {1, 7, "Carlos", 2, 3},
        };
        for (const auto& r : sortenzeilen) {
            sorten->AddNew();
            sorten->Fields("aktiv").setValue(Variant::integer(std::int16_t(r.aktiv)));
            sorten->Fields("nummer").setValue(Variant::integer(std::int16_t(r.nummer)));
            sorten->Fields("bezeichnung").setValue(QString::fromUtf8(r.name));
            for (int k = 1; k <= 5; ++k)
                sorten->Fields(QString("Kultur%1").arg(k)).setValue(Variant(std::int32_t(k == r.spalte ? r.kultur : 0)));
            sorten->Update();
        }
        db.createTable({"Entwicklungsstadien",
                        {FieldDef::counter("lnummer"), FieldDef::of("aktiv", FieldType::Integer),
                         FieldDef::of("Gruppe", FieldType::Long), FieldDef::of("nummer", FieldType::Integer),
                         FieldDef::text("bezeichnung", 50, true)},
                        {}});
        auto stadien = db.openRecordset("Select * from Entwicklungsstadien");
        const struct { int aktiv; int gruppe; int nummer; const char* name; } stadienzeilen[] = {
            {1, 1, 10, "Auflauf"}, {1, 1, 12, "2-Blatt"}, {0, 1, 13, "3-Blatt"}, {1, 2, 12, "Keimung"}, {1, 2, 30, "Schossen"},
        };
        for (const auto& r : stadienzeilen) {
            stadien->AddNew();
            stadien->Fields("aktiv").setValue(Variant::integer(std::int16_t(r.aktiv)));
            stadien->Fields("Gruppe").setValue(Variant(std::int32_t(r.gruppe)));
            stadien->Fields("nummer").setValue(Variant::integer(std::int16_t(r.nummer)));
            stadien->Fields("bezeichnung").setValue(QString::fromUtf8(r.name));
            stadien->Update();
        }
        w.datKultur.setDatabaseName(file);
        w.datSorte.setDatabaseName(file);
        w.datEntwicklungsstadium.setDatabaseName(file);
        HinweisTitel = "Flurantis - Hinweis";
        w.Show();
    }
    QStringList names() { return names(w.datKultur); }
    QStringList names(DataSource& daten)
    {
        QStringList result;
        Recordset& rs = daten.recordset();
        for (int row = 0; row < rs.rowCount(); ++row)
            result << rs.valueAt(row, rs.fieldIndex("bezeichnung")).toString();
        return result;
    }
    bool check(Verweiscombo& v, const QString& text)
    {
        w.cboKultur.setText(text);
        return v.pruefen();
    }

    RecordWindow& w = driver.form<RecordWindow>();
    // Crops show and read four digits.
    Verweiscombo kultur{w.cboKultur, w.datKultur,
                        {"Kulturen", "bezeichnung", "Bezeichnung", "lnummer", true, 4}};
};

TEST_F(Verweiscombos, TheOfferIsTheActiveRowsAndTheReferencedOne)
{
    kultur.angebotLaden("3");
    EXPECT_EQ(names(), (QStringList{"Winterweizen", "12 Roggen", "Sommergerste", "Wintergerste", "Kartoffel"}));
    kultur.angebotNeu();
    EXPECT_EQ(names().size(), 4);
    EXPECT_EQ(kultur.ersterSchluessel(), "1");
    EXPECT_TRUE(kultur.anzeigen(Variant(4)));
    EXPECT_EQ(w.cboKultur.tag(), "4");
    EXPECT_EQ(w.cboKultur.text(), "  20 Kartoffel");
    EXPECT_FALSE(kultur.anzeigen(Variant(3))) << "not offered";
    EXPECT_EQ(w.cboKultur.tag(), "4");
    kultur.leeren();
    EXPECT_TRUE(w.cboKultur.tag().isEmpty());
}

TEST_F(Verweiscombos, TypingANameNarrowsTheOfferAndATypedCharacterMatchesItself)
{
    kultur.angebotNeu();
    w.cboKultur.setText("W");
    kultur.suchen();
    EXPECT_EQ(w.cboKultur.listField(), "Bezeichnung");
    EXPECT_EQ(names(), (QStringList{"Winterweizen"}));           // active only
    for (const char* text : {"Wi'", "Wi%", "W*"}) {
        w.cboKultur.setText(text);
        kultur.suchen();
        EXPECT_TRUE(names().isEmpty()) << text;
    }
    w.cboKultur.setText("s");
    kultur.suchen();
    EXPECT_EQ(names(), (QStringList{"Sommergerste"}));           // the name search ignores case
    kultur.angebotNeu();
    w.cboKultur.setText("1");
    kultur.suchen();
    EXPECT_EQ(w.cboKultur.listField(), "Nummer");
    EXPECT_EQ(names().size(), 4);                                 // a number does not narrow
}

TEST_F(Verweiscombos, TypingNarrowsByWhatWasTypedAndANumberIsOneOfTheWholeOffer)
{
    // A second crop whose name begins as "Sommergerste" does, which the completion must not hide.
    {
        Database db = Database::open(os::joinPath(folders.dataDir(), "Test.0801"));
        auto crops = db.openRecordset("Select * from Kulturen");
        crops->AddNew();
        crops->Fields("aktiv").setValue(Variant::integer(1));
        crops->Fields("nummer").setValue(Variant::integer(30));
        crops->Fields("bezeichnung").setValue(QString("Sommerweizen"));
        crops->Update();
    }
    w.cboKultur.onChange = [this] { kultur.suchen(); };
    const QStringList alle{"Winterweizen", "12 Roggen", "Sommergerste", "Kartoffel", "Sommerweizen"};
    struct Fall {
        const char* vorher;   // typed first and then replaced whole
        const char* getippt;
        QStringList angebot;  // the offer after typing
        bool gut;
        const char* tag;
    };
    const Fall faelle[] = {
        {"", "Somm", {"Sommergerste", "Sommerweizen"}, true, "2"},  // completed to Sommergerste, narrowed by "Somm"
        {"", "Sommerw", {"Sommerweizen"}, true, "6"},
        {"Somm", "20", alle, true, "4"},      // a number after a name: the whole offer again
        {"Kart", "7", alle, true, "5"},
        {"", "12", alle, true, "2"},          // "1" completes to "12 Roggen", yet the first digit searches by number
        {"", "007", alle, true, "5"},
        {"", " 12", {"12 Roggen"}, true, "2"},               // a leading blank searches names; 12 is still found
        {"", "  20 Kartoffel", {}, true, "4"},               // a display text typed out
        {"Somm", "99", alle, false, ""},
        {"", "xyz", {}, false, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.vorher) + " then " + f.getippt);
        kultur.angebotNeu();
        w.cboKultur.setListField("Bezeichnung");
        w.cboKultur.setTag("");
        w.cboKultur.setText("");
        driver.focus(w.cboKultur);
        driver.type(f.vorher);
        w.cboKultur.setSelStart(0);
        w.cboKultur.setSelLength(int(w.cboKultur.text().size()));
        driver.type(f.getippt);
        EXPECT_EQ(names(), f.angebot);
        EXPECT_EQ(kultur.pruefen(), f.gut);
        EXPECT_EQ(w.cboKultur.tag(), f.tag);
    }
    EXPECT_EQ(driver.boxCount(), 0);
}

TEST_F(Verweiscombos, LeavingTakesTheExactNameThenTheNameInAnyCaseThenTheNumber)
{
    kultur.angebotNeu();
    struct Fall {
        const char* text;
        bool gut;
        const char* tag;
        const char* anzeige;
    };
    const Fall faelle[] = {
        {"Sommergerste ", true, "2", "  12 Sommergerste"},
        {"12 Roggen", true, "5", "   7 12 Roggen"},         // a whole name wins over its number
        {"SOMMERGERSTE", true, "2", "  12 Sommergerste"},   // then the same name in any case
        {"  12 Unbekannt", true, "2", "  12 Sommergerste"}, // the number in the first four characters
        {"12.5", true, "2", "  12 Sommergerste"},           // read and rounded half to even: 12
        {"xyz", false, "", ""},                             // no digit: no number, never the built-in row 0
        {"   ", false, "", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        w.cboKultur.setTag("");
        w.cboKultur.setText("");
        EXPECT_EQ(check(kultur, f.text), f.gut);
        EXPECT_EQ(w.cboKultur.tag(), f.tag);
        if (f.gut)
            EXPECT_EQ(w.cboKultur.text(), f.anzeige);
    }
    // Numbers are read from the kind's width: with three digits "1205" is 120, no crop; with four, 1205.
    Verweiscombo schmal{w.cboKultur, w.datKultur, {"Kulturen", "bezeichnung", "Bezeichnung", "lnummer", true, 3}};
    schmal.angebotNeu();
    EXPECT_FALSE(check(schmal, "1205"));
    EXPECT_TRUE(check(schmal, "20 Kart")) << "20 in three characters";
    EXPECT_EQ(w.cboKultur.text(), " 20 Kartoffel") << "shown in three";
    EXPECT_TRUE(check(kultur, "  7 x")) << "a number and any text";
    EXPECT_EQ(w.cboKultur.tag(), "5");
    EXPECT_EQ(driver.boxCount(), 0) << "the messages are the window's";
}

// The placeholder (number 0) is named by its number alone, its name or its display text; a text typed on after
// its display text names no row, where it used to be read as the number 0.
TEST_F(Verweiscombos, ThePlaceholderIsNotNamedByATextTypedOnAfterIt)
{
    Verweiscombo sorte{w.cboSorte, w.datSorte, SortenDerKultur()};
    sorte.bedingungSetzen(Variant(1));
    struct Fall {
        const char* text;
        bool gut;
        const char* name;    // the row taken
    };
    for (const Fall& f : {Fall{"0", true, "keine Sorte"}, Fall{"000", true, "keine Sorte"},
                          Fall{"keine Sorte", true, "keine Sorte"}, Fall{"   0 keine Sorte", true, "keine Sorte"},
                          Fall{"   0 keine SorteCapo", false, ""}, Fall{"0 Capo", false, ""},
                          Fall{"   3 Capo", true, "Capo"}, Fall{"3 xyz", true, "Capo"}}) {
        SCOPED_TRACE(f.text);
        sorte.angebotLaden();
        w.cboSorte.setTag("");
        w.cboSorte.setText(QString::fromUtf8(f.text));
        EXPECT_EQ(sorte.pruefen(), f.gut);
        if (f.gut)
            EXPECT_EQ(w.cboSorte.text().trimmed().section(u' ', 1), QString::fromUtf8(f.name));
        else
            EXPECT_TRUE(w.cboSorte.tag().isEmpty());
    }
}

TEST_F(Verweiscombos, AConditionWithTheRecordsValueChoosesTheRowsAndTheKeyColumnTheReference)
{
    Verweiscombo sorte{w.cboSorte, w.datSorte, SortenDerKultur()};
    sorte.bedingungSetzen(Variant(1));
    sorte.angebotLaden();
    EXPECT_EQ(names(w.datSorte), (QStringList{"keine Sorte", "Capo", "Cubus"})) << "any of Kultur1 to Kultur5";
    sorte.angebotLaden("5");
    EXPECT_EQ(names(w.datSorte), (QStringList{"keine Sorte", "Capo", "Cubus", "Alt"})) << "the referenced one too";
    sorte.bedingungSetzen(Variant(2));
    sorte.angebotLaden();
    EXPECT_EQ(names(w.datSorte), (QStringList{"keine Sorte", "Barke", "Carlos"}));
    w.cboSorte.setText("C");
    sorte.suchen();
    EXPECT_EQ(names(w.datSorte), (QStringList{"Carlos"})) << "the typed name narrows the condition's rows";

    Verweiscombo stadium{w.cboEntwicklungsstadium, w.datEntwicklungsstadium, StadienDerGruppe()};
    stadium.bedingungSetzen(Variant(1));
    stadium.angebotLaden();
    EXPECT_EQ(names(w.datEntwicklungsstadium), (QStringList{"Auflauf", "2-Blatt"})) << "active ones of the group";
    w.cboEntwicklungsstadium.setText("12");
    EXPECT_TRUE(stadium.pruefen());
    EXPECT_EQ(w.cboEntwicklungsstadium.tag(), "12") << "the stage's number, not its Lnummer";
    EXPECT_EQ(w.cboEntwicklungsstadium.text(), "  12 2-Blatt");
    EXPECT_TRUE(stadium.anzeigen(Variant(10)));
    EXPECT_EQ(w.cboEntwicklungsstadium.tag(), "10");
    stadium.bedingungSetzen(Variant(2));
    stadium.angebotLaden("10");
    EXPECT_EQ(names(w.datEntwicklungsstadium), (QStringList{"Auflauf", "Keimung", "Schossen"}));
    w.cboEntwicklungsstadium.setText("3-Blatt");
    EXPECT_FALSE(stadium.pruefen()) << "an inactive stage is not offered";
}

TEST_F(Verweiscombos, KeyKindsShowAndReadTheKeyItself)
{
    Verweiscombo jahr{w.cboKultur, w.datKultur, JahrVerweis()};
    jahr.angebotAbfragen("Select Jahr from Anbau where Variante = ? group by Jahr order by Jahr", {0});
    EXPECT_TRUE(jahr.anzeigen(Variant(2014)));
    EXPECT_EQ(w.cboKultur.tag(), "2014");
    EXPECT_EQ(w.cboKultur.text(), "2014");
    EXPECT_FALSE(jahr.anzeigen(Variant(2015))) << "a planning variant's year is not offered";
    for (auto [text, gut] : {std::pair{" 2013 ", true}, {"2015", false}, {"abc", false}, {"", false}}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(check(jahr, text), gut);
    }
    EXPECT_EQ(w.cboKultur.tag(), "2013");

    Verweiscombo teil{w.cboKultur, w.datKultur, TeilVerweis()};
    teil.angebotAbfragen("Select Teil from Anbau where Jahr = ? group by Teil", {2014});
    EXPECT_TRUE(check(teil, "3"));
    EXPECT_EQ(w.cboKultur.tag(), "3");
    EXPECT_FALSE(check(teil, "1"));
}

TEST_F(Verweiscombos, ShortNamesAndWorkersShowTheirOwnColumn)
{
    Verweiscombo kurz{w.cboKultur, w.datKultur, KurznamenVerweis("Kulturen")};
    kurz.angebotLaden();
    EXPECT_TRUE(check(kurz, "  12 Sommergerste")) << "a picked row shows number and name until it is left";
    EXPECT_EQ(w.cboKultur.text(), "SG");
    EXPECT_TRUE(check(kurz, "ww"));
    EXPECT_EQ(w.cboKultur.tag(), "1");
    EXPECT_EQ(w.cboKultur.text(), "WW");

    const Verweisart ak = ArbeitskraftVerweis();
    EXPECT_EQ(ak.namensspalte, "Name");
    EXPECT_EQ(ak.tabelle, QString::fromUtf8("Arbeitskräfte"));
}

TEST_F(Verweiscombos, APairIsFoundByItsCropAndVarietyAndANameSearchTakesBoundValues)
{
    Database db = Database::open(os::joinPath(folders.dataDir(), "Test.0801"));
    db.createTable({"Paare",
                    {FieldDef::counter("lnummer"), FieldDef::of("Kultur", FieldType::Long),
                     FieldDef::of("Kulturnummer", FieldType::Integer), FieldDef::text("Kulturbezeichnung", 20, true),
                     FieldDef::of("Sorte", FieldType::Long), FieldDef::of("Sortenummer", FieldType::Integer),
                     FieldDef::text("Sortebezeichnung", 20, true)},
                    {}});
    auto rs = db.openRecordset("Select * from Paare");
    const struct { int kultur; int knr; const char* kname; int sorte; int snr; const char* sname; } paare[] = {
        {4, 20, "Kartoffel", 8, 3, "Agria"}, {4, 20, "Kartoffel", 9, 5, "Ditta"}, {2, 12, "Sommergerste", 7, 1, "Eva"}};
    for (const auto& p : paare) {
        rs->AddNew();
        rs->Fields("Kultur").setValue(p.kultur);
        rs->Fields("Kulturnummer").setValue(Variant::integer(std::int16_t(p.knr)));
        rs->Fields("Kulturbezeichnung").setValue(QString::fromUtf8(p.kname));
        rs->Fields("Sorte").setValue(p.sorte);
        rs->Fields("Sortenummer").setValue(Variant::integer(std::int16_t(p.snr)));
        rs->Fields("Sortebezeichnung").setValue(QString::fromUtf8(p.sname));
        rs->Update();
    }
    Verweiscombo paar{w.cboKultur, w.datKultur, KulturSorteVerweis()};
    const QString alle = "Select * from Paare where Kultur > ? order by Kulturnummer, Sortenummer";
    paar.angebotAbfragen(alle, {0});
    EXPECT_TRUE(paar.anzeigen(Variant(4), Variant(9)));
    EXPECT_EQ(w.cboKultur.tag(), "4");
    EXPECT_EQ(w.cboKultur.text(), "  20 Kartoffel /    5 Ditta");
    EXPECT_FALSE(paar.anzeigen(Variant(4), Variant(7))) << "not a pair of the offer";
    EXPECT_TRUE(paar.pruefen(Variant(8)));
    EXPECT_EQ(w.cboKultur.text(), "  20 Kartoffel /    3 Agria");
    EXPECT_FALSE(paar.pruefen(Variant(7)));

    w.cboKultur.setText("S");
    paar.suchen("Select * from Paare where Kultur > ? and Kulturbezeichnung Like ? order by Kulturnummer", {0});
    EXPECT_EQ(w.datKultur.recordset().rowCount(), 1);
    w.cboKultur.setText("K'*");
    paar.suchen("Select * from Paare where Kultur > ? and Kulturbezeichnung Like ? order by Kulturnummer", {0});
    EXPECT_EQ(w.datKultur.recordset().rowCount(), 0) << "typed characters match only themselves";
}

TEST(NummerUndNameTest, NumberRightAlignedInItsWidth)
{
    EXPECT_EQ(NummerUndName(Variant(7), Variant(" Weizen ")), "   7 Weizen");
    EXPECT_EQ(NummerUndName(Variant(12345), Variant("Mais")), "2345 Mais");
    EXPECT_EQ(NummerUndName(Variant(7), Variant("Weizen"), 3), "  7 Weizen");
    EXPECT_EQ(NummerUndName(Variant(1234), Variant("Pflug"), 3), "234 Pflug");
    EXPECT_THROW(NummerUndName(Variant::null(), Variant("x")), RuntimeError);
}

} // namespace
} // namespace fq::test
