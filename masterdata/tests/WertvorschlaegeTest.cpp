// The offers of values to an older farm's master data at its opening, the EPPO codes of its crops, the
// fertilisation classes of its crops and fertilisers, its crops' rows of the law's table of maxima and their kinds
// of pre-crop effect, the classes of the crops the ban rules to 2022 knew by their names and a German farm's animal
// types' rows of DüV Anlage 1 and fertilisers' rows of DüV Anlage 3 (and the crops' need rows of DüV Anlage 4): listed with the value, each ticked; taken for
// the ticked ones, declined without a value written; asked once either way, and never for a farm whose rows have
// their values.

#include "data/EppoCodes.h"
#include "data/Wertvorschlag.h"
#include "masterdata/Wertvorschlaege.h"
#include "masterdata/tests/StammdatenTest.h"

namespace fq::test {
namespace {

class VorschlagTest : public StammdatenTest {
protected:
    VorschlagTest() : StammdatenTest(Vorlage::Stammdaten) { VorschlagFenster() = Wertvorschlaege::Zeigen; }
    ~VorschlagTest() override { VorschlagFenster() = nullptr; }

    // Gives the one field of the query's rows the value.
    void setzen(const QString& sql, const Variant& wert)
    {
        for (auto rs = db.openRecordset(sql); !rs->IsEOF(); rs->MoveNext()) {
            rs->Edit();
            rs->Fields(0).setValue(wert);
            rs->Update();
        }
    }
    // Runs the opening's offers with `antwort` as the user's part in the window, when it shows; whether it showed.
    bool anbieten(const std::function<void(Wertvorschlaege&)>& antwort)
    {
        bool gezeigt = false;
        driver.onModal(QStringLiteral("Wertvorschlaege"), [&](Form& f) {
            gezeigt = true;
            antwort(static_cast<Wertvorschlaege&>(f));
        });
        VorschlaegeAnbieten(app());
        return gezeigt;
    }
    // The opening's offers, each shown taken whole or declined: the caption and entries of each window shown.
    QStringList gezeigtUndBeantwortet(bool uebernehmen)
    {
        QStringList gezeigt;
        anbieten([&](Wertvorschlaege& f) {
            gezeigt << f.caption() << eintraege(f);
            driver.click(uebernehmen ? f.cmdUebernehmen : f.cmdNichtUebernehmen);
        });
        return gezeigt;
    }
    // A crop of the number and name with the value of one field, a crop's value of a field, and an offer's mark.
    void kultur(int nummer, const QString& name, const QString& feld, const Variant& wert)
    {
        anfuegen(QStringLiteral("Kulturen"), {{QStringLiteral("Aktiv"), 1}, {QStringLiteral("nummer"), nummer},
                                              {QStringLiteral("bezeichnung"), name}, {feld, wert}});
    }
    Variant kulturwert(const QString& feld, int nummer)
    {
        return wert(QStringLiteral("Select [%1] from Kulturen where nummer = ?").arg(feld), feld, {nummer});
    }
    Variant merkwert(const QString& feld) { return wert(QStringLiteral("Select %1 from System").arg(feld), feld); }
    // Runs the offers, keeps the window's title and entries, unticks the second entry and takes the others.
    bool ohneZweitenUebernehmen(QString& titel, QStringList& gezeigt)
    {
        return anbieten([&](Wertvorschlaege& f) {
            gezeigt = eintraege(f);
            titel = f.caption();
            driver.toggleListEntry(f.lstVorschlaege, 1);
            driver.click(f.cmdUebernehmen);
        });
    }
    QStringList eintraege(const Wertvorschlaege& f)
    {
        QStringList alle;
        for (int i = 0; i < f.lstVorschlaege.listCount(); ++i)
            alle << f.lstVorschlaege.list(i) + (f.lstVorschlaege.selected(i) ? QStringLiteral(" [x]") : QStringLiteral(" [ ]"));
        return alle;
    }
};

class EppoVorschlaegeTest : public VorschlagTest {
protected:
    // A farm as an older program left it: its crops without a code and no offer answered. Beside the reference
    // crops it holds one named in English, one of the user's own name, one whose code the user set, and an
    // inactive reference crop.
    void aelterenBetriebMachen()
    {
        if (anzahl(QStringLiteral("Select * from Kulturen where nummer >= 40")) == 0) {
            kultur(40, QStringLiteral("Winter wheat"));
            kultur(41, QStringLiteral("Hausmischung"));
            kultur(42, QStringLiteral("Hafer"), Variant(QStringLiteral("AVESA")));
        }
        setzen(QStringLiteral("Select EPPOAngeboten from System"), Variant::null());
        setzen(QStringLiteral("Select EPPOCode from Kulturen where nummer < 40"), Variant::null());
        setzen(QStringLiteral("Select Aktiv from Kulturen where nummer = 7"), Variant(0));
    }
    void kultur(int nummer, const QString& name, const Variant& code = Variant::null())
    {
        VorschlagTest::kultur(nummer, name, QStringLiteral("EPPOCode"), code);
    }
    Variant code(int nummer) { return kulturwert(QStringLiteral("EPPOCode"), nummer); }
    Variant merk() { return merkwert(QStringLiteral("EPPOAngeboten")); }
};

TEST_F(EppoVorschlaegeTest, AnOlderFarmsCropsAreListedWithTheReferenceCodeEachTicked)
{
    aelterenBetriebMachen();
    QStringList gezeigt;
    ASSERT_TRUE(anbieten([&](Wertvorschlaege& f) {
        gezeigt = eintraege(f);
        driver.click(f.cmdNichtUebernehmen);
    }));
    const EppoEintrag* weizen = EppoEintragVon(QStringLiteral("TRZAW"));
    ASSERT_NE(weizen, nullptr);
    // The 18 reference crops with a code, the inactive one too; the English name is the reference crop's; the
    // user's own name and the crop that has its code are not offered.
    ASSERT_EQ(gezeigt.size(), 19) << gezeigt.join(u'\n').toStdString();
    EXPECT_EQ(gezeigt.first(), QStringLiteral("Winterweizen: TRZAW  %1 [x]").arg(weizen->name(1)));
    EXPECT_EQ(gezeigt.last(), QStringLiteral("Winter wheat: TRZAW  %1 [x]").arg(weizen->name(1)));
    EXPECT_TRUE(gezeigt.filter(QStringLiteral("Hausmischung")).isEmpty());
    EXPECT_EQ(gezeigt.filter(QStringLiteral("Hafer")).size(), 1);
    EXPECT_EQ(gezeigt.filter(QStringLiteral("ZEAMX")).size(), 2) << "Körnermais and Silomais";
}

TEST_F(EppoVorschlaegeTest, ConfirmingWritesTheTickedCodesAndAsksNoMore)
{
    aelterenBetriebMachen();
    ASSERT_TRUE(anbieten([&](Wertvorschlaege& f) {
        ASSERT_TRUE(f.lstVorschlaege.list(1).startsWith(QStringLiteral("Winterdurum:")));
        driver.toggleListEntry(f.lstVorschlaege, 1);
        EXPECT_FALSE(f.lstVorschlaege.selected(1));
        driver.click(f.cmdUebernehmen);
    }));
    EXPECT_EQ(driver.boxCount(), 0);
    EXPECT_EQ(code(1).toString(), QStringLiteral("TRZAW"));
    EXPECT_TRUE(code(2).isNull()) << "taken out";
    EXPECT_EQ(code(7).toString(), QStringLiteral("AVESA"));
    EXPECT_EQ(code(9).toString(), QStringLiteral("ZEAMX"));
    EXPECT_EQ(code(40).toString(), QStringLiteral("TRZAW"));
    EXPECT_TRUE(code(41).isNull());
    EXPECT_EQ(merk().toLong(), -1);
    EXPECT_FALSE(anbieten([](Wertvorschlaege&) {})) << "asked once";
}

// Declined by its button, by Esc or by the title bar's close: nothing is written but the answer, and the farm is
// not asked again.
TEST_F(EppoVorschlaegeTest, DecliningWritesNoCodeAndAsksNoMore)
{
    const std::pair<const char*, std::function<void(Wertvorschlaege&)>> wege[] = {
        {"button", [this](Wertvorschlaege& f) { driver.click(f.cmdNichtUebernehmen); }},
        {"Esc", [this](Wertvorschlaege&) { driver.pressKey(27); }},
        {"close", [this](Wertvorschlaege& f) { driver.closeWindow(f); }},
    };
    for (const auto& [weg, antwort] : wege) {
        SCOPED_TRACE(weg);
        aelterenBetriebMachen();
        ASSERT_TRUE(anbieten(antwort));
        EXPECT_FALSE(app().loadedForm<Wertvorschlaege>());
        EXPECT_EQ(anzahl(QStringLiteral("Select * from Kulturen where EPPOCode is not null and nummer <> 42")), 0);
        EXPECT_EQ(merk().toLong(), -1);
        EXPECT_FALSE(anbieten([](Wertvorschlaege&) {}));
    }
}

// A farm whose crops carry their codes and a farm made from the set with a code taken out
// are asked nothing.
TEST_F(EppoVorschlaegeTest, AFarmWithItsCodesOrMadeWithThemIsAskedNothing)
{
    setzen(QStringLiteral("Select EPPOAngeboten from System"), Variant::null());
    EXPECT_FALSE(anbieten([](Wertvorschlaege&) {})) << "every reference crop has its code";
    EXPECT_TRUE(merk().isNull()) << "nothing written at the opening";

    setzen(QStringLiteral("Select EPPOAngeboten from System"), Variant::integer(-1));
    setzen(QStringLiteral("Select EPPOCode from Kulturen where nummer = 1"), Variant(QStringLiteral(" ")));
    EXPECT_FALSE(anbieten([](Wertvorschlaege&) {})) << "made from the set";
    EXPECT_EQ(driver.boxCount(), 0);
}

class KlassenVorschlaegeTest : public VorschlagTest {
protected:
    // A farm as an older program left it: its crops and fertilisers without a class and no class offer answered.
    // Beside the reference rows it holds a crop named in English, one of the user's own name, one whose class the
    // user set, two fertilisers of the user's own name (solid farm manure and slurry by their kind) and one whose
    // class the user set.
    void aelterenBetriebMachen()
    {
        if (anzahl(QStringLiteral("Select * from Kulturen where nummer >= 40")) == 0) {
            kultur(40, QStringLiteral("Winter wheat"));
            kultur(41, QStringLiteral("Hausmischung"));
            kultur(42, QStringLiteral("Dinkel"), Variant(QStringLiteral("Acker")));
            duenger(40, QStringLiteral("Pferdemist"), 1, 0);
            duenger(41, QStringLiteral("Biogasgülle"), 1, 5);
            duenger(42, QStringLiteral("Eigenmischung"), 0, -1, Variant(QStringLiteral("langsam")));
        }
        setzen(QStringLiteral("Select DuengeklassenAngeboten from System"), Variant::null());
        setzen(QStringLiteral("Select Duengeklasse from Kulturen where nummer < 40"), Variant::null());
        setzen(QStringLiteral("Select Duengeklasse from [Dünger] where nummer < 40"), Variant::null());
    }
    void kultur(int nummer, const QString& name, const Variant& klasse = Variant::null())
    {
        VorschlagTest::kultur(nummer, name, QStringLiteral("Duengeklasse"), klasse);
    }
    void duenger(int nummer, const QString& name, int art, int wdart, const Variant& klasse = Variant::null())
    {
        anfuegen(QStringLiteral("Dünger"), {{QStringLiteral("Aktiv"), 1}, {QStringLiteral("nummer"), nummer},
                                            {QStringLiteral("bezeichnung"), name}, {QStringLiteral("Art"), art},
                                            {QStringLiteral("wdart"), wdart}, {QStringLiteral("Duengeklasse"), klasse}});
    }
    Variant klasse(const char* tabelle, int nummer)
    {
        return wert(QStringLiteral("Select Duengeklasse from [%1] where nummer = ?").arg(QString::fromUtf8(tabelle)),
                    QStringLiteral("Duengeklasse"), {nummer});
    }
    Variant merk() { return merkwert(QStringLiteral("DuengeklassenAngeboten")); }
};

TEST_F(KlassenVorschlaegeTest, AnOlderFarmsCropsAndFertilisersAreListedWithTheirClassEachTicked)
{
    aelterenBetriebMachen();
    QStringList gezeigt;
    QString titel;
    ASSERT_TRUE(anbieten([&](Wertvorschlaege& f) {
        gezeigt = eintraege(f);
        titel = f.caption();
        driver.click(f.cmdNichtUebernehmen);
    }));
    EXPECT_EQ(titel, QStringLiteral("Düngeklassen übernehmen"));
    // The 22 reference crops and the one named in English, then the 17 reference fertilisers and the two of the
    // user's own name; the crop of the user's own name and the rows that have their class are not offered.
    ASSERT_EQ(gezeigt.size(), 42) << gezeigt.join(u'\n').toStdString();
    EXPECT_EQ(gezeigt.at(0), QStringLiteral("Kultur Winterweizen: sonstige Ackerkultur [x]"));
    EXPECT_EQ(gezeigt.at(1), QStringLiteral("Kultur Winterdurum: Durum [x]"));
    EXPECT_EQ(gezeigt.at(17), QStringLiteral("Kultur Mähwiese 3 Schnitte: Dauergrünland [x]"));
    EXPECT_EQ(gezeigt.at(22), QStringLiteral("Kultur Winter wheat: sonstige Ackerkultur [x]"));
    EXPECT_EQ(gezeigt.at(23), QStringLiteral("Dünger Kalkammonsalpeter 27 % N: mineralisch [x]"));
    EXPECT_EQ(gezeigt.at(33), QStringLiteral("Dünger Rindergülle: leichtlöslich [x]"));
    // Compost is of the kind "other", which alone would give readily soluble: its name gives the reference class.
    EXPECT_EQ(gezeigt.at(39), QStringLiteral("Dünger Kompost: langsam löslich [x]"));
    EXPECT_EQ(gezeigt.at(40), QStringLiteral("Dünger Pferdemist: langsam löslich [x]")) << "by its kind";
    EXPECT_EQ(gezeigt.at(41), QStringLiteral("Dünger Biogasgülle: leichtlöslich [x]")) << "by its kind";
    EXPECT_TRUE(gezeigt.filter(QStringLiteral("Hausmischung")).isEmpty());
    EXPECT_TRUE(gezeigt.filter(QStringLiteral("Dinkel")).isEmpty());
    EXPECT_TRUE(gezeigt.filter(QStringLiteral("Eigenmischung")).isEmpty());
}

TEST_F(KlassenVorschlaegeTest, ConfirmingWritesTheTickedClassesAndAsksNoMore)
{
    aelterenBetriebMachen();
    ASSERT_TRUE(anbieten([&](Wertvorschlaege& f) {
        ASSERT_EQ(f.lstVorschlaege.list(39), QStringLiteral("Dünger Kompost: langsam löslich"));
        driver.toggleListEntry(f.lstVorschlaege, 39);
        driver.toggleListEntry(f.lstVorschlaege, 1);
        driver.click(f.cmdUebernehmen);
    }));
    EXPECT_EQ(driver.boxCount(), 0);
    EXPECT_EQ(klasse("Kulturen", 1).toString(), QStringLiteral("Acker"));
    EXPECT_TRUE(klasse("Kulturen", 2).isNull()) << "taken out";
    EXPECT_EQ(klasse("Kulturen", 10).toString(), QStringLiteral("Raps"));
    EXPECT_EQ(klasse("Kulturen", 18).toString(), QStringLiteral("Gruenland"));
    EXPECT_EQ(klasse("Kulturen", 40).toString(), QStringLiteral("Acker"));
    EXPECT_TRUE(klasse("Kulturen", 41).isNull());
    EXPECT_EQ(klasse("Dünger", 1).toString(), QStringLiteral("mineralisch"));
    EXPECT_EQ(klasse("Dünger", 13).toString(), QStringLiteral("langsam"));
    EXPECT_TRUE(klasse("Dünger", 17).isNull()) << "taken out";
    EXPECT_EQ(klasse("Dünger", 40).toString(), QStringLiteral("langsam"));
    EXPECT_EQ(klasse("Dünger", 41).toString(), QStringLiteral("leicht"));
    EXPECT_EQ(klasse("Dünger", 42).toString(), QStringLiteral("langsam"));
    EXPECT_EQ(merk().toLong(), -1);
    EXPECT_FALSE(anbieten([](Wertvorschlaege&) {})) << "asked once";
}

TEST_F(KlassenVorschlaegeTest, DecliningWritesOnlyTheMark)
{
    aelterenBetriebMachen();
    ASSERT_TRUE(anbieten([this](Wertvorschlaege& f) { driver.click(f.cmdNichtUebernehmen); }));
    EXPECT_FALSE(app().loadedForm<Wertvorschlaege>());
    EXPECT_EQ(anzahl(QStringLiteral("Select * from Kulturen where Duengeklasse is not null and nummer <> 42")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("Select * from [Dünger] where Duengeklasse is not null and nummer <> 42")), 0);
    EXPECT_EQ(merk().toLong(), -1);
    EXPECT_EQ(wert(QStringLiteral("Select EPPOAngeboten from System"), QStringLiteral("EPPOAngeboten")).toLong(), -1)
        << "the other offer's mark as the set made it";
    EXPECT_FALSE(anbieten([](Wertvorschlaege&) {}));
}

// A farm whose crops and fertilisers carry their classes and a farm made from the set with a class taken out are
// asked nothing.
TEST_F(KlassenVorschlaegeTest, AFarmWithItsClassesOrMadeWithThemIsAskedNothing)
{
    setzen(QStringLiteral("Select DuengeklassenAngeboten from System"), Variant::null());
    EXPECT_FALSE(anbieten([](Wertvorschlaege&) {})) << "every reference row has its class";
    EXPECT_TRUE(merk().isNull()) << "nothing written at the opening";

    setzen(QStringLiteral("Select DuengeklassenAngeboten from System"), Variant::integer(-1));
    setzen(QStringLiteral("Select Duengeklasse from Kulturen where nummer = 1"), Variant::null());
    setzen(QStringLiteral("Select Duengeklasse from [Dünger] where nummer = 1"), Variant::null());
    EXPECT_FALSE(anbieten([](Wertvorschlaege&) {})) << "made from the set";
    EXPECT_EQ(driver.boxCount(), 0);
}

// A farm older than both offers is asked for the EPPO codes first, then for the classes, each in its own window.
TEST_F(KlassenVorschlaegeTest, BothOffersFollowOneAnother)
{
    aelterenBetriebMachen();
    setzen(QStringLiteral("Select EPPOAngeboten from System"), Variant::null());
    setzen(QStringLiteral("Select EPPOCode from Kulturen"), Variant::null());
    QStringList titel;
    ASSERT_TRUE(anbieten([&](Wertvorschlaege& f) {
        titel << f.caption();
        driver.click(f.cmdUebernehmen);
    }));
    EXPECT_EQ(titel, (QStringList{QStringLiteral("EPPO-Codes übernehmen"), QStringLiteral("Düngeklassen übernehmen")}));
    EXPECT_EQ(wert(QStringLiteral("Select EPPOCode from Kulturen where nummer = 1"), QStringLiteral("EPPOCode")).toString(),
              QStringLiteral("TRZAW"));
    EXPECT_EQ(klasse("Kulturen", 1).toString(), QStringLiteral("Acker"));
}

// The offers of a crop's row of one of the law's tables: its field and the farm's mark of the offer answered.
class ZeilenVorschlaegeTest : public VorschlagTest {
protected:
    ZeilenVorschlaegeTest(QString feld, QString merkfeld, QString fremd, QString eigene)
        : m_feld(std::move(feld)), m_merkfeld(std::move(merkfeld)), m_fremd(std::move(fremd)), m_eigene(std::move(eigene))
    {
    }
    // A farm as the upgrade to the field leaves it: the field empty on every crop and the offer not answered.
    // Beside the reference crops it holds one named in English, one of the user's own name and one whose row the
    // user set.
    void aelterenBetriebMachen()
    {
        if (anzahl(QStringLiteral("Select * from Kulturen where nummer >= 40")) == 0) {
            kultur(40, m_fremd);
            kultur(41, QStringLiteral("Hausmischung"));
            kultur(42, QStringLiteral("Winterroggen"), Variant(m_eigene));
        }
        setzen(QStringLiteral("Select %1 from System").arg(m_merkfeld), Variant::null());
        setzen(QStringLiteral("Select %1 from Kulturen where nummer < 40").arg(m_feld), Variant::null());
    }
    void kultur(int nummer, const QString& name, const Variant& zeile = Variant::null())
    {
        VorschlagTest::kultur(nummer, name, m_feld, zeile);
    }
    Variant zeile(int nummer) { return kulturwert(m_feld, nummer); }
    Variant merk() { return merkwert(m_merkfeld); }

    QString m_feld, m_merkfeld, m_fremd, m_eigene;
};

class ObergrenzenVorschlaegeTest : public ZeilenVorschlaegeTest {
protected:
    ObergrenzenVorschlaegeTest()
        : ZeilenVorschlaegeTest(QStringLiteral("Obergrenzenzeile"), QStringLiteral("ObergrenzenAngeboten"),
                                QStringLiteral("Winter wheat"), QStringLiteral("dinkel"))
    {
    }
};

class VorfruchtVorschlaegeTest : public ZeilenVorschlaegeTest {
protected:
    VorfruchtVorschlaegeTest()
        : ZeilenVorschlaegeTest(QStringLiteral("Vorfruchtzeile"), QStringLiteral("VorfruchtAngeboten"),
                                QStringLiteral("Fallow"), QStringLiteral("fl1_leg60"))
    {
    }
};

class BedarfszeilenVorschlaegeTest : public ZeilenVorschlaegeTest {
protected:
    BedarfszeilenVorschlaegeTest()
        : ZeilenVorschlaegeTest(QStringLiteral("Bedarfszeile"), QStringLiteral("BedarfszeilenAngeboten"),
                                QStringLiteral("Winter wheat"), QStringLiteral("Acker.wintertriticale"))
    {
    }
};

TEST_F(ObergrenzenVorschlaegeTest, AnOlderFarmsCropsAreOfferedTheReferenceRowsOnce)
{
    aelterenBetriebMachen();
    QStringList gezeigt;
    QString titel;
    ASSERT_TRUE(ohneZweitenUebernehmen(titel, gezeigt));
    EXPECT_EQ(titel, QStringLiteral("Zeilen der N-Obergrenzen übernehmen"));
    // The 22 reference crops and the one named in English; the user's own name and the crop with its row are not
    // offered.
    ASSERT_EQ(gezeigt.size(), 23) << gezeigt.join(u'\n').toStdString();
    EXPECT_EQ(gezeigt.at(0), QStringLiteral("Kultur Winterweizen: Weizen unter 14 % Rohprotein [x]"));
    EXPECT_EQ(gezeigt.at(17), QStringLiteral("Kultur Mähwiese 3 Schnitte: Wiese, 3 Schnitte, gräserbetont [x]"));
    EXPECT_EQ(gezeigt.at(22), QStringLiteral("Kultur Winter wheat: Weizen unter 14 % Rohprotein [x]"));
    EXPECT_TRUE(gezeigt.filter(QStringLiteral("Hausmischung")).isEmpty());
    EXPECT_EQ(zeile(1).toString(), QStringLiteral("weizen_rp_unter14"));
    EXPECT_TRUE(zeile(2).isNull()) << "taken out";
    EXPECT_EQ(zeile(12).toString(), QStringLiteral("leguminosen"));
    EXPECT_EQ(zeile(40).toString(), QStringLiteral("weizen_rp_unter14"));
    EXPECT_TRUE(zeile(41).isNull());
    EXPECT_EQ(zeile(42).toString(), QStringLiteral("dinkel")) << "the user's own stays";
    EXPECT_EQ(merk().toLong(), -1);
    EXPECT_FALSE(anbieten([](Wertvorschlaege&) {})) << "asked once";
}

class NamensklassenVorschlaegeTest : public VorschlagTest {
protected:
    // A farm older than the ban rules to 2022 by class: the reference crops that those rules knew by their names
    // without a class and the offer not answered. Beside them it holds malting barley and durum of the user's own
    // names, a winter barley whose class the user set, and a spring rape, which the rules never named.
    void aelterenBetriebMachen()
    {
        kultur(40, QStringLiteral("Braugerste"));
        kultur(41, QStringLiteral("Durum-Weizen"));
        kultur(42, QStringLiteral("Wintergerste früh"), Variant(QStringLiteral("Acker")));
        kultur(43, QStringLiteral("Sommerraps"));
        setzen(QStringLiteral("Select NamensklassenAngeboten from System"), Variant::null());
        setzen(QStringLiteral("Select Duengeklasse from Kulturen where nummer in (2, 3, 6, 10)"), Variant::null());
    }
    void kultur(int nummer, const QString& name, const Variant& klasse = Variant::null())
    {
        VorschlagTest::kultur(nummer, name, QStringLiteral("Duengeklasse"), klasse);
    }
    Variant klasse(int nummer) { return kulturwert(QStringLiteral("Duengeklasse"), nummer); }
    Variant merk() { return merkwert(QStringLiteral("NamensklassenAngeboten")); }
};

// Each crop whose name holds one of the name parts is offered the class that stands for it, once; a crop with a
// class keeps it, and one the rules never named is not offered.
TEST_F(NamensklassenVorschlaegeTest, AnOlderFarmsCropsKnownByTheirNamesAreOfferedTheirClassOnce)
{
    aelterenBetriebMachen();
    EXPECT_EQ(gezeigtUndBeantwortet(true),
              (QStringList{QStringLiteral("Düngeklassen nach dem Kulturnamen übernehmen"),
                           QStringLiteral("Kultur Winterdurum: Durum [x]"), QStringLiteral("Kultur Wintergerste: Wintergerste [x]"),
                           QStringLiteral("Kultur Sommergerste: Gerste [x]"), QStringLiteral("Kultur Winterraps: Raps [x]"),
                           QStringLiteral("Kultur Braugerste: Gerste [x]"), QStringLiteral("Kultur Durum-Weizen: Durum [x]")}));
    EXPECT_EQ(klasse(2).toString(), QStringLiteral("Durum"));
    EXPECT_EQ(klasse(3).toString(), QStringLiteral("Wintergerste"));
    EXPECT_EQ(klasse(6).toString(), QStringLiteral("Gerste"));
    EXPECT_EQ(klasse(10).toString(), QStringLiteral("Raps"));
    EXPECT_EQ(klasse(40).toString(), QStringLiteral("Gerste"));
    EXPECT_EQ(klasse(41).toString(), QStringLiteral("Durum"));
    EXPECT_EQ(klasse(42).toString(), QStringLiteral("Acker")) << "the user's own stays";
    EXPECT_TRUE(klasse(43).isNull());
    EXPECT_EQ(merk().toLong(), -1);
    setzen(QStringLiteral("Select Duengeklasse from Kulturen where nummer = 40"), Variant::null());
    EXPECT_FALSE(anbieten([](Wertvorschlaege&) {})) << "asked once";
    EXPECT_TRUE(klasse(40).isNull());
}

// A farm of the last version, which classed its winter barley "Gerste": the reference winter barley (3) so, a winter
// barley of the user's own name by its EPPO code (44) so, a winter barley known only by a part of its name (45) so,
// and the spring barley (6) "Gerste" as it should be; the offer of the class Wintergerste not answered.
class WintergersteVorschlaegeTest : public VorschlagTest {
protected:
    void aelterenBetriebMachen()
    {
        anfuegen(QStringLiteral("Kulturen"), {{QStringLiteral("Aktiv"), 1}, {QStringLiteral("nummer"), 44},
                                              {QStringLiteral("bezeichnung"), QStringLiteral("Gerste Hofsorte")},
                                              {QStringLiteral("EPPOCode"), QStringLiteral("HORVW")},
                                              {QStringLiteral("Duengeklasse"), QStringLiteral("Gerste")}});
        kultur(45, QStringLiteral("Wintergerste früh"), QStringLiteral("Duengeklasse"), QStringLiteral("Gerste"));
        setzen(QStringLiteral("Select Duengeklasse from Kulturen where nummer in (3, 6)"), Variant(QStringLiteral("Gerste")));
        setzen(QStringLiteral("Select WintergersteAngeboten from System"), Variant::null());
    }
    Variant klasse(int nummer) { return kulturwert(QStringLiteral("Duengeklasse"), nummer); }
};

// The winter barley classed "Gerste" by its EPPO code or its reference crop is offered the class Wintergerste once;
// a name part alone does not tell it, the spring barley keeps its class, and a class the user changed meanwhile
// stays.
TEST_F(WintergersteVorschlaegeTest, AnOlderFarmsWinterBarleyClassedGersteIsOfferedWintergersteOnce)
{
    aelterenBetriebMachen();
    QString titel;
    QStringList gezeigt;
    ASSERT_TRUE(anbieten([&](Wertvorschlaege& f) {
        titel = f.caption();
        gezeigt = eintraege(f);
        // Meanwhile the user gives the reference winter barley a class of their own.
        setzen(QStringLiteral("Select Duengeklasse from Kulturen where nummer = 3"), Variant(QStringLiteral("Acker")));
        driver.click(f.cmdUebernehmen);
    }));
    EXPECT_EQ(titel, QStringLiteral("Düngeklasse Wintergerste übernehmen"));
    EXPECT_EQ(gezeigt, (QStringList{QStringLiteral("Kultur Wintergerste: Wintergerste [x]"),
                                    QStringLiteral("Kultur Gerste Hofsorte: Wintergerste [x]")}));
    EXPECT_EQ(klasse(3).toString(), QStringLiteral("Acker")) << "the user's own stays";
    EXPECT_EQ(klasse(44).toString(), QStringLiteral("Wintergerste"));
    EXPECT_EQ(klasse(45).toString(), QStringLiteral("Gerste"));
    EXPECT_EQ(klasse(6).toString(), QStringLiteral("Gerste"));
    EXPECT_EQ(merkwert(QStringLiteral("WintergersteAngeboten")).toLong(), -1);
    setzen(QStringLiteral("Select Duengeklasse from Kulturen where nummer = 3"), Variant(QStringLiteral("Gerste")));
    EXPECT_FALSE(anbieten([](Wertvorschlaege&) {})) << "asked once";
}

class AusscheidungVorschlaegeTest : public VorschlagTest {
protected:
    // A farm as an opening after the animal types' field left it: no animal type tied and the offer not answered,
    // in the state `bundesland`. Beside the reference animal types it holds one of the user's own name.
    void aelterenBetriebMachen(const QString& bundesland)
    {
        if (anzahl(QStringLiteral("Select * from Tierarten where nummer = 40")) == 0)
            anfuegen(QStringLiteral("Tierarten"), {{QStringLiteral("Aktiv"), 1}, {QStringLiteral("nummer"), 40},
                                                   {QStringLiteral("bezeichnung"), QStringLiteral("Hofhund")}});
        setzen(QStringLiteral("Select AusscheidungAngeboten from System"), Variant::null());
        setzen(QStringLiteral("Select Ausscheidungszeile from Tierarten"), Variant::null());
        setzen(QStringLiteral("Select Bundesland from Allgemein"), Variant(bundesland));
    }
    Variant zeile(int nummer)
    {
        return wert(QStringLiteral("Select Ausscheidungszeile from Tierarten where nummer = ?"), QStringLiteral("Ausscheidungszeile"), {nummer});
    }
    Variant merk() { return wert(QStringLiteral("Select AusscheidungAngeboten from System"), QStringLiteral("AusscheidungAngeboten")); }
    // The offers the opening shows, by their titles, each declined.
    QStringList titel()
    {
        QStringList t;
        anbieten([&](Wertvorschlaege& f) {
            t << f.caption();
            driver.click(f.cmdNichtUebernehmen);
        });
        return t;
    }
};

TEST_F(AusscheidungVorschlaegeTest, AGermanFarmsAnimalTypesAreOfferedTheirRowOnceAnAustrianFarmsNone)
{
    const QString titelDerZeilen = QStringLiteral("Zeilen der DüV Anlage 1 übernehmen");
    // An Austrian farm is not asked, and its offer stays open for the day it lies in Germany.
    aelterenBetriebMachen(QStringLiteral("Niederösterreich"));
    EXPECT_FALSE(titel().contains(titelDerZeilen));
    EXPECT_TRUE(merk().isNull());
    EXPECT_TRUE(zeile(1).isNull());

    aelterenBetriebMachen(QStringLiteral("Bayern"));
    QStringList gezeigt;
    ASSERT_TRUE(anbieten([&](Wertvorschlaege& f) {
        if (f.caption() != titelDerZeilen) {
            driver.click(f.cmdNichtUebernehmen);
            return;
        }
        gezeigt = eintraege(f);
        driver.toggleListEntry(f.lstVorschlaege, 1);
        driver.click(f.cmdUebernehmen);
    }));
    // The ten reference animal types; the one of the user's own name is not offered.
    ASSERT_EQ(gezeigt.size(), 10) << gezeigt.join(u'\n').toStdString();
    EXPECT_EQ(gezeigt.at(0), QStringLiteral("Tierart Milchkuh 6.000 kg: Zeile 17: Milcherzeugung, Ackerfutterbaubetrieb "
                                            "(mit Weidegang), 6 000 kg ECM [x]"));
    EXPECT_EQ(zeile(1).toString(), QStringLiteral("17"));
    EXPECT_TRUE(zeile(2).isNull()) << "taken out";
    EXPECT_EQ(zeile(7).toString(), QStringLiteral("118"));
    EXPECT_TRUE(zeile(40).isNull());
    EXPECT_EQ(merk().toLong(), -1);
    EXPECT_FALSE(titel().contains(titelDerZeilen)) << "asked once";
}

class Anlage3VorschlaegeTest : public VorschlagTest {
protected:
    // A farm as a program before the rows of DüV Anlage 3 left it: the field empty on every fertiliser and the offer
    // not answered, in Bavaria or in Austria. Beside the reference fertilisers it holds one of the user's own name.
    void aelterenBetriebMachen(const char* bundesland)
    {
        setzen(QStringLiteral("Select Bundesland from Allgemein"), Variant(QString::fromUtf8(bundesland)));
        if (anzahl(QStringLiteral("Select * from Dünger where nummer = 40")) == 0)
            anfuegen(QStringLiteral("Dünger"), {{QStringLiteral("Aktiv"), 1}, {QStringLiteral("nummer"), 40},
                                               {QStringLiteral("bezeichnung"), QStringLiteral("Hausgülle")}, {QStringLiteral("Art"), 1}});
        setzen(QStringLiteral("Select Anlage3Angeboten from System"), Variant::null());
        setzen(QStringLiteral("Select Anlage3 from Dünger"), Variant::null());
    }
    Variant stoff(int nummer)
    {
        return wert(QStringLiteral("Select Anlage3 from Dünger where nummer = ?"), QStringLiteral("Anlage3"), {nummer});
    }
    Variant merk() { return wert(QStringLiteral("Select Anlage3Angeboten from System"), QStringLiteral("Anlage3Angeboten")); }
};

// A German farm's fertilisers named as reference fertilisers are offered their row once; the user's own name is not.
TEST_F(Anlage3VorschlaegeTest, AGermanFarmsFertilisersAreOfferedTheReferenceRowsOnce)
{
    aelterenBetriebMachen("Bayern");
    QStringList gezeigt;
    QString titel;
    ASSERT_TRUE(ohneZweitenUebernehmen(titel, gezeigt));
    EXPECT_EQ(titel, QStringLiteral("Ausgangsstoffe nach DüV Anlage 3 übernehmen"));
    EXPECT_EQ(gezeigt, (QStringList{QStringLiteral("Dünger Rindergülle: Rindergülle [x]"),
                                    QStringLiteral("Dünger Schweinegülle: Schweinegülle [x]"),
                                    QStringLiteral("Dünger Rindermist: Rinder-, Schaf- und Ziegenfestmist [x]"),
                                    QStringLiteral("Dünger Schweinemist: Schweinefestmist [x]"),
                                    QStringLiteral("Dünger Rinderjauche: Rinderjauche [x]"),
                                    QStringLiteral("Dünger Geflügeltrockenkot: Hühnertrockenkot [x]"),
                                    QStringLiteral("Dünger Kompost: Sonstige Komposte [x]")}));
    EXPECT_EQ(stoff(11).toString(), QStringLiteral("Rinderguelle"));
    EXPECT_TRUE(stoff(12).isNull()) << "taken out";
    EXPECT_EQ(stoff(13).toString(), QStringLiteral("Rinderfestmist"));
    EXPECT_TRUE(stoff(1).isNull()) << "a mineral fertiliser names none";
    EXPECT_TRUE(stoff(40).isNull());
    EXPECT_EQ(merk().toLong(), -1);
    EXPECT_FALSE(anbieten([](Wertvorschlaege&) {})) << "asked once";
}

// The kinds of pre-crop effect the rows of maxima do not tell: only the fallow and the biodiversity area of the
// The crops' rows of the need values of DüV Anlage 4, offered once by the reference crops' names; a crop the table
// has no row for (the pulses, the catch crops, fallow) is not offered.
TEST_F(BedarfszeilenVorschlaegeTest, AnOlderFarmsCropsAreOfferedTheirNeedRowsOnce)
{
    aelterenBetriebMachen();
    QStringList gezeigt;
    QString titel;
    ASSERT_TRUE(anbieten([&](Wertvorschlaege& f) {
        if (f.caption() != QStringLiteral("Zeilen der Stickstoffbedarfswerte übernehmen")) {
            driver.click(f.cmdNichtUebernehmen);
            return;
        }
        gezeigt = eintraege(f);
        titel = f.caption();
        driver.toggleListEntry(f.lstVorschlaege, 1);
        driver.click(f.cmdUebernehmen);
    }));
    EXPECT_EQ(titel, QStringLiteral("Zeilen der Stickstoffbedarfswerte übernehmen"));
    EXPECT_EQ(gezeigt.at(0), QStringLiteral("Kultur Winterweizen: Winterweizen A, B [x]"));
    EXPECT_EQ(gezeigt.filter(QStringLiteral("Mähwiese 3 Schnitte: Grünland, 3-Schnittnutzung")).size(), 1)
        << gezeigt.join(u'\n').toStdString();
    EXPECT_EQ(gezeigt.back(), QStringLiteral("Kultur Winter wheat: Winterweizen A, B [x]"));
    for (const char* ohne : {"Hausmischung", "Sojabohne", "Brache", "Zwischenfr."})
        EXPECT_TRUE(gezeigt.filter(QString::fromUtf8(ohne)).isEmpty()) << ohne;
    EXPECT_EQ(zeile(1).toString(), QStringLiteral("Acker.winterweizen_ab"));
    EXPECT_TRUE(zeile(2).isNull()) << "taken out";
    EXPECT_EQ(zeile(40).toString(), QStringLiteral("Acker.winterweizen_ab"));
    EXPECT_TRUE(zeile(41).isNull());
    EXPECT_EQ(zeile(42).toString(), QStringLiteral("Acker.wintertriticale")) << "the user's own stays";
    EXPECT_EQ(merk().toLong(), -1);
    EXPECT_FALSE(anbieten([](Wertvorschlaege&) {})) << "asked once";
}

// reference crops have one, so only they and the fallow named in English are offered, once.
TEST_F(VorfruchtVorschlaegeTest, AnOlderFarmsCropsAreOfferedTheReferenceKindsOfPreCropOnce)
{
    aelterenBetriebMachen();
    QStringList gezeigt;
    QString titel;
    ASSERT_TRUE(ohneZweitenUebernehmen(titel, gezeigt));
    EXPECT_EQ(titel, QStringLiteral("Arten der Vorfruchtwirkung übernehmen"));
    EXPECT_EQ(gezeigt, (QStringList{QStringLiteral("Kultur Brache: Grünbrache einjährig, Leguminosen unter 10 % [x]"),
                                    QStringLiteral("Kultur Biodiversitätsfläche: Grünbrache mehrjährig, Leguminosen 10–60 % [x]"),
                                    QStringLiteral("Kultur Fallow: Grünbrache einjährig, Leguminosen unter 10 % [x]")}));
    EXPECT_EQ(zeile(21).toString(), QStringLiteral("gb1_leg10"));
    EXPECT_TRUE(zeile(22).isNull()) << "taken out";
    EXPECT_EQ(zeile(40).toString(), QStringLiteral("gb1_leg10"));
    EXPECT_TRUE(zeile(1).isNull()) << "winter wheat's row of maxima tells its kind";
    EXPECT_EQ(zeile(42).toString(), QStringLiteral("fl1_leg60")) << "the user's own stays";
    EXPECT_EQ(merk().toLong(), -1);
    EXPECT_FALSE(anbieten([](Wertvorschlaege&) {})) << "asked once";
}

// An Austrian farm is not asked, and its offer stays open should it move to Germany.
TEST_F(Anlage3VorschlaegeTest, AnAustrianFarmIsAskedNothing)
{
    aelterenBetriebMachen("Niederösterreich");
    EXPECT_FALSE(anbieten([](Wertvorschlaege&) {}));
    EXPECT_TRUE(stoff(11).isNull());
    EXPECT_TRUE(merk().isNull());
}

// The rows of Anlage 7 are offered once the same way, after the rows of the maxima: an older farm's crops named as
// a reference crop receive theirs, durum and the fallows, which have none, are not offered.
TEST_F(VorschlagTest, AnOlderFarmsCropsAreOfferedTheirRowsOfAnlage7Once)
{
    setzen(QStringLiteral("Select AbfuhrAngeboten from System"), Variant::null());
    setzen(QStringLiteral("Select Abfuhrzeile from Kulturen"), Variant::null());
    QStringList gezeigt;
    QString titel;
    ASSERT_TRUE(anbieten([&](Wertvorschlaege& f) {
        gezeigt = eintraege(f);
        titel = f.caption();
        driver.click(f.cmdUebernehmen);
    }));
    EXPECT_EQ(titel, QStringLiteral("Zeilen der Stickstoffgehalte übernehmen"));
    ASSERT_EQ(gezeigt.size(), 19) << gezeigt.join(u'\n').toStdString();
    EXPECT_EQ(gezeigt.at(0), QStringLiteral("Kultur Winterweizen: Weizen, Korn (12 % RP) [x]"));
    EXPECT_TRUE(gezeigt.filter(QStringLiteral("Winterdurum")).isEmpty());
    const auto zeile = [this](int nummer) {
        return wert(QStringLiteral("Select Abfuhrzeile from Kulturen where nummer = ?"), QStringLiteral("Abfuhrzeile"), {nummer});
    };
    EXPECT_EQ(zeile(1).toString(), QStringLiteral("Acker.weizen_rp12"));
    EXPECT_EQ(wert(QStringLiteral("Select AbfuhrAngeboten from System"), QStringLiteral("AbfuhrAngeboten")).toLong(), -1);
    EXPECT_FALSE(anbieten([](Wertvorschlaege&) {})) << "asked once";
}

} // namespace
} // namespace fq::test
