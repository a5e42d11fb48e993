// The rows of a block over a list: a list that grows or shrinks, the Enter rule at the last column, and the scroll
// bar offered only when there is something to scroll.

#include "UiTestSupport.h"

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "ui/Zeilenblock.h"

namespace fq::test {
namespace {

class BlockWindow : public Form {
public:
    explicit BlockWindow(Application& app) : Form(app, "Block") {}
    ScrollBar vsb{this, "vsb"};
};

class ZeilenblockTest : public UiTest {
protected:
    ZeilenblockTest()
    {
        block.zeigen = [this](int r, int e) { gezeigt[size_t(r)] = e; };
        block.sperren = [this](int r, bool g) { gesperrt[size_t(r)] = g; };
        block.pruefen = [this] { return gut; };
        w.Show();
    }
    BlockWindow& w = driver.form<BlockWindow>();
    Zeilenblock block{w.vsb, 5};
    std::array<int, 5> gezeigt{-1, -1, -1, -1, -1};
    std::array<bool, 5> gesperrt{};
    bool gut = true;
};

TEST_F(ZeilenblockTest, EineWachsendeOderSchrumpfendeListeBehaeltIhreErsteZeile)
{
    block.anzeigen(7);
    driver.scroll(w.vsb, 3);
    EXPECT_EQ(block.erster(), 2);
    block.anzahlAendern(8);
    EXPECT_EQ(block.erster(), 2) << "row 0 keeps its entry";
    EXPECT_EQ(w.vsb.max(), 4);
    EXPECT_EQ(gezeigt[4], 6);
    block.anzahlAendern(4);
    EXPECT_EQ(block.erster(), 0) << "fewer entries than rows: back to the first";
    EXPECT_EQ(w.vsb.max(), 1);
    EXPECT_FALSE(w.vsb.tabStop());
    EXPECT_TRUE(gesperrt[4]);
    EXPECT_FALSE(gesperrt[3]);
    block.anzahlAendern(5);
    EXPECT_FALSE(gesperrt[4]) << "a row that has an entry again is unlocked";
}

TEST_F(ZeilenblockTest, EnterFuehrtZurNaechstenZeileZumNaechstenBlockOderBlaettertEineZeile)
{
    block.anzeigen(7);
    EXPECT_EQ(block.weiter(2), Zeilenblock::Weiter::NaechsteZeile);
    EXPECT_EQ(block.weiter(4), Zeilenblock::Weiter::Geblaettert);
    EXPECT_EQ(block.erster(), 1) << "one line further";
    gut = false;
    EXPECT_EQ(block.weiter(4), Zeilenblock::Weiter::Geblaettert);
    EXPECT_EQ(block.erster(), 1) << "a failed check keeps the rows";
    gut = true;
    block.weiter(4);
    EXPECT_EQ(block.weiter(4), Zeilenblock::Weiter::NaechsterBlock) << "the list's last entry";
    block.anzeigen(3);
    EXPECT_EQ(block.weiter(1), Zeilenblock::Weiter::NaechsteZeile);
    EXPECT_EQ(block.weiter(2), Zeilenblock::Weiter::NaechsterBlock);

    w.vsb.setEnabled(false);
    block.freigeben();
    EXPECT_FALSE(w.vsb.enabled()) << "nothing to scroll";
    block.anzahlAendern(6);
    block.freigeben();
    EXPECT_TRUE(w.vsb.enabled());
}

} // namespace
} // namespace fq::test
