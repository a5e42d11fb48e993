/*
 * Checks how the choice in a code list sets the farm name and number of a report header. The
 * fixture writes a single settings row, marks codes in the list, and runs BerichtKopfDaten with a
 * callback that collects each definition in definiert. That list is not cleared between calls, so
 * finding it empty covers every call before it in the test.
 */
#include "DatenTestSupport.h"

#include "data/Berichtskopf.h"
#include "platform/runtime/ErrorTable.h"

#include <map>

namespace fq::test {
namespace {

class BerichtskopfTest : public DatenTest {
protected:
    struct Bericht : Form {
        ListBox lstCode{this, QStringLiteral("lstCode")};
        explicit Bericht(Application& app) : Form(app, QStringLiteral("frmAus35"))
        {
            lstCode.setMultiSelect(2);
            for (const char* code : {"A", "B", "C", "a"})
                lstCode.AddItem(QString::fromLatin1(code));
        }
    };
    ListBox& codes() { return app().form<Bericht>().lstCode; }

    // The ten sub-farms: code, number, name; the unused ones empty.
    void teilbetriebe(const QList<QList<Variant>>& belegt)
    {
        // The one empty row must exist beforehand, because the loop appends to zeilen[0].
        Tabelle t{QStringLiteral("Einstellungenspeziell"), {}, {{}}};
        for (int i = 1; i <= 10; ++i) {
            t.felder << FieldDef::text(QStringLiteral("TCode%1").arg(i), 5, true)
                     << FieldDef::text(QStringLiteral("TNummer%1").arg(i), 20, true)
                     << FieldDef::text(QStringLiteral("TName%1").arg(i), 50, true);
            // belegt counts from 0 and the columns from 1: with three sub-farms given, 4 to 10 get
            // Null and two empty texts.
            const QList<Variant> werte = i <= belegt.size() ? belegt[i - 1] : QList<Variant>{Variant::null(), "", ""};
            t.zeilen[0] << werte;
        }
        betrieb({t});
    }

    void kopf()
    {
        BerichtKopfDaten(codes(), quelle, [this](const QString& name, const QString& text) {
            definiert.push_back(name + "=" + text);
        });
    }
    void waehlen(std::initializer_list<int> eintraege)
    {
        for (int i : eintraege) {
            codes().setSelected(i, true);
            codes().setListIndex(i);
        }
    }

    DataSource quelle{QStringLiteral("datTemp4")};
    QStringList definiert;
};

TEST_F(BerichtskopfTest, OneChosenCodeShowsItsSubFarmTheFirstOfEqualCodesWinning)
{
    // Index 1 is "B", held by sub-farms 2 and 3; the first of them gives "Süd" and 222.
    teilbetriebe({{"X", "1", "Nord"}, {"B", "222", "Süd"}, {"B", "333", "Ost"}});
    waehlen({1});
    kopf();
    EXPECT_EQ(definiert, QStringList({"Allgemein.Betriebname=Süd", "Allgemein.Betriebsnummer=222"}));
}

TEST_F(BerichtskopfTest, NoneOrSeveralCodesOrNoMatchKeepTheFarmsOwnHeader)
{
    teilbetriebe({{"A", "1", "Nord"}, {"b ", "2", "Süd"}, {"c", "3", "West"}});
    kopf();
    waehlen({0, 1});
    kopf();
    EXPECT_TRUE(definiert.isEmpty());
    // Neither an empty choice nor a choice of two codes leads to a read of the table.
    EXPECT_FALSE(quelle.hasRecordset());

    codes().setSelected(0, false);
    codes().setListIndex(1);
    kopf();   // "B" is stored as "b "
    codes().setSelected(1, false);
    codes().setSelected(2, true);
    kopf();   // "C" is stored as "c"
    EXPECT_TRUE(definiert.isEmpty());
}

TEST_F(BerichtskopfTest, ANullNameRaises)
{
    // The chosen code matches here, so the Null name is really used.
    teilbetriebe({{"A", "1", Variant::null()}});
    waehlen({0});
    EXPECT_THROW(kopf(), RuntimeError);
}

} // namespace
} // namespace fq::test
