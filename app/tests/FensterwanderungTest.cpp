// A walk over every window the program announces to its hub and to its main window: every text key the
// master-data frame fetches for a window has a row (its own or the frame's) with a text in each of the five
// languages, every input field takes no more characters than its table field holds, as the farm database's
// catalogue says, and every number and date field takes or refuses hostile values without a run-time error.

#include "app/Programm.h"
#include "farms/Betriebe.h"
#include "masterdata/Stammdatenfenster.h"
#include "masterdata/tests/StammdatenTest.h"
#include "platform/runtime/RuntimeError.h"
#include "shell/Fensterverzeichnis.h"
#include "testsupport/FeindlicheWerte.h"

namespace fq::test {
namespace {

class Fensterwanderung : public StammdatenTest {
protected:
    Fensterwanderung() { ProgrammEinrichten(); }
    ~Fensterwanderung() override { AngemeldeteFenster().clear(); }

    // Opens each window of the hub's tree in turn and hands it over.
    void jedesHubfenster(const std::function<void(Stammdatenfenster*)>& tun)
    {
        StammdatenZeigen(app());
        const TreeView& baum = hub().tvStammdaten;
        for (int i = 0; i < baum.nodeCount(); ++i) {
            const QString knoten = baum.node(i).key;
            if (!stamm::knotenHatFenster(knoten))
                continue;
            SCOPED_TRACE(knoten.toStdString());
            driver.chooseNode(hub().tvStammdaten, knoten);
            Stammdatenfenster* f = nullptr;
            for (Form* form : app().forms())
                if (auto* s = dynamic_cast<Stammdatenfenster*>(form))
                    f = s;
            ASSERT_NE(f, nullptr);
            tun(f);
        }
    }

    // The text fields that would take more than their table field holds.
    QStringList zuLang(const QString& tabelle, const std::vector<std::pair<const Control*, QString>>& felder)
    {
        QStringList fehler;
        const TableDef def = db.table(tabelle);
        for (const auto& [feld, spalte] : felder) {
            const FieldDef* f = def.field(spalte);
            if (!f) {
                fehler << feld->name() + QStringLiteral(": no field ") + spalte;
                continue;
            }
            const auto* text = dynamic_cast<const TextBox*>(feld);
            if (!text || feld->kind() != ControlKind::TextBox || f->type != FieldType::Text)
                continue;
            if (text->maxLength() <= 0 || text->maxLength() > f->size)
                fehler << QStringLiteral("%1.%2: %3 for %4").arg(tabelle, spalte).arg(text->maxLength()).arg(f->size);
        }
        return fehler;
    }
};

TEST_F(Fensterwanderung, EveryHubWindowHasItsTextsAndFitsItsTable)
{
    int fenster = 0;
    jedesHubfenster([&](Stammdatenfenster* f) {
        ++fenster;
        QStringList fehlend;
        for (const Textschluessel& k : f->rahmenTexte())
            if (!f->hatText(k.element, k.teil, k.eigenschaft))
                fehlend << k.element + u'/' + k.teil + u'/' + k.eigenschaft;
        EXPECT_TRUE(fehlend.isEmpty()) << f->name().toStdString() << ": " << fehlend.join(QStringLiteral(", ")).toStdString();
        std::vector<std::pair<const Control*, QString>> felder;
        for (const auto& t : f->tabellenfelder())
            felder.emplace_back(t.feld, t.spalte);
        const QStringList lang = zuLang(f->einstellungen().tabelle, felder);
        EXPECT_TRUE(lang.isEmpty()) << lang.join(QStringLiteral(", ")).toStdString();
        EXPECT_EQ(driver.boxCount(), 0) << driver.lastBox().prompt.toStdString();
    });
    EXPECT_GE(fenster, 3);
}

// Hostile numbers and dates in every number and date field of the hub's windows, on a new record.
TEST_F(Fensterwanderung, EveryNumberAndDateFieldTakesOrRefusesHostileValues)
{
    int felder = 0;
    QStringList fehler;
    jedesHubfenster([&](Stammdatenfenster* f) {
        driver.click(f->cmdNeu);
        const FeindlicheEingabe eingabe = FeindlicheWerteEintippen(driver, *f, f->txtBezeichnung);
        felder += eingabe.felder;
        fehler << eingabe.fehler;
        driver.answer(msg::No);
        driver.click(f->cmdschliessen);
    });
    EXPECT_GE(felder, 40);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}

TEST_F(Fensterwanderung, TheFarmWindowOfTheMainWindowFitsItsTable)
{
    ASSERT_TRUE(FensterAngemeldet(QStringLiteral("Betriebe")));
    BetriebVorhanden = 1;   // the farm of the fixture: the window opens on it, not on a new farm
    Betriebe& f = static_cast<Betriebe&>(FensterLaden(app(), QStringLiteral("Betriebe")));
    std::vector<std::pair<const Control*, QString>> felder;
    for (const FieldDef& spalte : db.table(QStringLiteral("Allgemein")).fields) {
        try {
            felder.emplace_back(&f.feld(spalte.name), spalte.name);
        } catch (const RuntimeError&) {
            // a column the window does not show
        }
    }
    EXPECT_GE(felder.size(), 30u);
    // A German Betriebsnummer is typed with its blanks, four beyond the column: the window stores it without them
    // and refuses one that would not fit even so.
    std::erase_if(felder, [](const auto& f) { return f.second == QStringLiteral("Betriebsnummer"); });
    EXPECT_EQ(f.feld(QStringLiteral("Betriebsnummer")).maxLength(), 19);
    const QStringList lang = zuLang(QStringLiteral("Allgemein"), felder);
    EXPECT_TRUE(lang.isEmpty()) << lang.join(QStringLiteral(", ")).toStdString();
    for (const char* eigenschaft : {"fehler1", "fehler2"})
        EXPECT_FALSE(texte("Betriebe", "txtbetriebname", "", eigenschaft).isEmpty()) << eigenschaft;
    EXPECT_FALSE(texte("Betriebe", "Allgemein", "laden", "fehler").isEmpty());
}

} // namespace
} // namespace fq::test
