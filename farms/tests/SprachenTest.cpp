// The farm administration in the language chosen at the start: the farm window, the new-farm dialog, the backup,
// the restore and the password window show their captions and their messages in that language, and German as
// they always were.

#include "BetriebeTestSupport.h"

#include "farms/Betriebeneu.h"
#include "farms/Kennwortfenster.h"
#include "farms/rsichern.h"
#include "farms/sichern.h"

namespace fq::test {
namespace {

struct Sprachfall {
    const char* name;
    std::int16_t sprache;
    const char* titel;            // the farm window's title
    const char* betriebe;         // the panel around its list
    const char* neuerBetrieb;     // its button for a new farm
    const char* ersteSeite;       // its first tab
    const char* neuTitel;         // the new-farm dialog's title
    const char* sonderzeichen;    // the dialog's refusal of the name "Meier!"
    const char* sichernNach;      // the backup window's panel of the folder
    const char* keineSicherung;   // the restore's refusal without a backup chosen
    const char* kennwortTitel;    // the window that sets a password
    const char* wiederholung;     // its panel of the repeated entry
    const char* zeichen;          // its refusal of a password with an umlaut, first sentence
};

void PrintTo(const Sprachfall& fall, std::ostream* out) { *out << fall.name; }

const Sprachfall Faelle[] = {
    {"Deutsch", 1, "Betriebe", " Betriebe", "Neuer Betrieb", "&Betriebsdaten", "Betrieb neu anlegen",
     "Der Betriebname darf keine Sonderzeichen wie z.B.: '!' enthalten.", " Sichern nach:",
     "Sie haben keine gültige Datensicherung eines Betriebes ausgewählt.", "Kennwort vergeben", " Wiederholung",
     "Das Kennwort enthält ein ungültiges Zeichen!"},
    {"English", 2, "Farms", " Farms", "New farm", "&Farm data", "Create a new farm",
     "The farm name must not contain special characters such as: '!'.", " Back up to:",
     "You have not chosen a valid backup of a farm.", "Set password", " Repeat",
     "The password contains an invalid character!"},
    {"Magyar", 5, "Gazdaságok", " Gazdaságok", "Új gazdaság", "A &gazdaság adatai", "Új gazdaság létrehozása",
     "A gazdaság neve nem tartalmazhat különleges karaktereket, például: '!'.", " Mentés helye:",
     "Nem választott ki érvényes gazdasági adatmentést.", "Jelszó megadása", " Ismétlés",
     "A jelszó érvénytelen karaktert tartalmaz!"},
};

class SprachenTest : public FarmsTest, public ::testing::WithParamInterface<Sprachfall> {
protected:
    SprachenTest()
    {
        betrieb(QStringLiteral("Hof A.0801"));
        BetriebDatei = QStringLiteral("Hof A.0801");
        Sprache = GetParam().sprache;
    }
    QString s(const char* text) const { return QString::fromUtf8(text); }
};

TEST_P(SprachenTest, TheFarmWindowAndItsDialogsSpeakTheChosenLanguage)
{
    const Sprachfall& fall = GetParam();
    Betriebe& f = betriebeOeffnen();
    EXPECT_EQ(f.caption(), s(fall.titel));
    EXPECT_EQ(f.panbetriebe.caption(), s(fall.betriebe));
    EXPECT_EQ(f.cmdbetriebneu.caption(), s(fall.neuerBetrieb));
    EXPECT_EQ(f.tabbetriebe.tabCaption(0), s(fall.ersteSeite));

    bool gesehen = false;
    driver.onModal(QStringLiteral("Betriebeneu"), [&](Form& dialog) {
        auto& d = static_cast<Betriebeneu&>(dialog);
        gesehen = true;
        EXPECT_EQ(d.caption(), s(fall.neuTitel));
        driver.focus(d.txtName);
        driver.editText(d.txtName, QStringLiteral("Meier!"));
        driver.click(d.cmdOK);
        EXPECT_EQ(driver.lastBox().prompt, s(fall.sonderzeichen));
        d.Unload();
    });
    driver.click(f.cmdbetriebneu);
    EXPECT_TRUE(gesehen);

    gesehen = false;
    driver.onModal(QStringLiteral("sichern"), [&](Form& dialog) {
        gesehen = true;
        EXPECT_EQ(static_cast<sichern&>(dialog).panb[2]->caption(), s(fall.sichernNach));
        dialog.Unload();
    });
    driver.click(f.cmdsichern);
    EXPECT_TRUE(gesehen);

    gesehen = false;
    driver.onModal(QStringLiteral("rsichern"), [&](Form& dialog) {
        auto& r = static_cast<rsichern&>(dialog);
        gesehen = true;
        r.txtpfad.setText(QString());
        driver.click(r.cmdOK);
        EXPECT_EQ(driver.lastBox().prompt, s(fall.keineSicherung));
        r.Unload();
    });
    driver.click(f.cmdruecksichern);
    EXPECT_TRUE(gesehen);
}

TEST_P(SprachenTest, ThePasswordWindowSpeaksTheChosenLanguage)
{
    const Sprachfall& fall = GetParam();
    bool gesehen = false;
    driver.onModal(QStringLiteral("kneu"), [&](Form& dialog) {
        auto& k = static_cast<kneu&>(dialog);
        gesehen = true;
        EXPECT_EQ(k.caption(), s(fall.kennwortTitel));
        EXPECT_EQ(k.SSPanel2.caption(), s(fall.wiederholung));
        driver.focus(k.txt1);
        driver.editText(k.txt1, QStringLiteral("Käse"));
        driver.click(k.cmd1);
        EXPECT_TRUE(driver.lastBox().prompt.startsWith(s(fall.zeichen) + QStringLiteral("\n\n")))
            << driver.lastBox().prompt.toStdString();
        k.Unload();
    });
    KennwortVergeben(app());
    EXPECT_TRUE(gesehen);
}

INSTANTIATE_TEST_SUITE_P(Sprachen, SprachenTest, ::testing::ValuesIn(Faelle),
                         [](const ::testing::TestParamInfo<Sprachfall>& info) { return std::string(info.param.name); });

} // namespace
} // namespace fq::test
