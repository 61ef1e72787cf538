// The end of a mixing job on screen: the sound, the result dialog and the units it
// puts into stock.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/Register.h"
#include "platform/Transcript.h"
#include "shop/Demand.h"
#include "shop/GameState.h"
#include "shop/Mixconfirm.h"
#include "shop/Mixing.h"
#include "shop/Shop.h"
#include "tests/support/HeadlessApp.h"

namespace {

// Sound numbers given to the PlaySound hook, in call order; SetUp empties it so each test sees
// only its own sounds.
std::vector<int> g_sounds;
// Counts ResetTickPhase calls; the condition test expects one for each finished job.
int g_resets = 0;

class MixResultTest : public test::HeadlessTest {
protected:
    // The hooks are cleared before being set again, so nothing from an earlier test stays. The
    // shop scene is built and shown before any job ends, because the result dialog opens over it.
    void SetUp() override {
        g_ShopHooks = {};
        g_sounds.clear();
        g_resets = 0;
        g_ShopHooks.PlaySound = [](int n) { g_sounds.push_back(n); };
        g_ShopHooks.ResetTickPhase = [] { ++g_resets; };
        demand = std::make_unique<TDemandForm>();
        form = new TShopForm();
        form->BuildShopScene();
        form->ShowShopScreen();
    }
    void TearDown() override {
        // Deleting a null pointer does nothing, so this covers tests that closed the dialog as
        // well as the one that leaves it open.
        delete ItemMixConfirmForm;
        delete form;
        demand.reset();
        g_ShopHooks = {};
    }
    // A job of `batches` of goods 3 that makes `yield`, ended.
    void EndJob(int batches, int yield) {
        StartMixJob(item::VigourPerfume, batches, yield);
        // MixStep returns true only on the step that brings the hours to zero, so the loop below
        // stops exactly when the job ends.
        StartMixAnimation();
        while (!MixStep()) {
        }
    }

    std::unique_ptr<TDemandForm> demand;
    TShopForm* form = nullptr;
};

TEST_F(MixResultTest, TheHeroinesConditionDecidesWhatIsMade) {
    struct Case {
        int condition, batches, yield, stock, made, after;
    };
    // Rows read condition, batches, yield, starting stock, count shown as made, stock afterwards.
    // Condition 1 turns 40 into 30 and 7 into 5; the last row starts at 90 and adds 40, which
    // stops at 99.
    const Case cases[] = {
        {0, 4, 40, 0, 40, 40}, {1, 4, 40, 0, 30, 30},  {2, 4, 40, 0, 20, 20}, {1, 1, 7, 0, 5, 5},
        {2, 1, 7, 0, 3, 3},    {0, 4, 40, 90, 40, 99},  // the stock stops at 99
    };
    for (const Case& c : cases) {
        SetCondition(c.condition);
        SetItemStock(item::VigourPerfume, c.stock);
        EndJob(c.batches, c.yield);
        ASSERT_TRUE(FinishMixJob());
        ASSERT_NE(ItemMixConfirmForm, nullptr);
        // The batch caption is always batches times 10, whatever the yield.
        EXPECT_EQ(ItemMixConfirmForm->ItemMixNum->Caption(), std::to_string(c.batches * 10));
        EXPECT_EQ(ItemMixConfirmForm->ItemConfirmNum->Caption(), std::to_string(c.made));
        EXPECT_EQ(ItemStock(item::VigourPerfume), c.after);
        ItemMixConfirmForm->CloseButtonClick();
        EXPECT_EQ(ItemMixConfirmForm, nullptr);
        // Lets the released dialog go before the next row opens another.
        headless.RunFor(10);
    }
    // Six rows, each ending one job.
    EXPECT_EQ(g_resets, 6);
}

TEST_F(MixResultTest, SoundFiftyNineForGoodsSixtyOneForNothing) {
    EndJob(1, 10);
    FinishMixJob();
    EXPECT_FALSE(HasMixAnimation());
    // While a result dialog is open, a second FinishMixJob makes nothing.
    EXPECT_FALSE(FinishMixJob());  // one dialog at a time
    ItemMixConfirmForm->CloseButtonClick();
    headless.RunFor(10);  // the released dialog goes
    SetItemStock(item::VigourPerfume, 5);
    EndJob(2, 0);
    FinishMixJob();
    EXPECT_EQ(ItemMixConfirmForm->ItemConfirmNum->Caption(), "0");
    EXPECT_EQ(ItemStock(item::VigourPerfume), 5);
    // 59 for the job that made 10, 61 for the one that made nothing.
    EXPECT_EQ(g_sounds, (std::vector<int>{59, 61}));
}

TEST_F(MixResultTest, ScreenshotOfTheResult) {
    SetCondition(0);
    EndJob(3, 30);
    FinishMixJob();
    headless.RunFor(50);
    const std::string dir = test::ScratchDir("mixresult");
    EXPECT_TRUE(headless.Backend().WriteScreenPng(dir + "/result.png"));
}

}  // namespace
