// The held orders, the customer-request table and the two order scenes, played
// headless with the transcript and the responders answering lines and choices.
#include "town/Orders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Register.h"
#include "platform/Application.h"
#include "platform/Big5.h"
#include "platform/Files.h"
#include "platform/Random.h"
#include "platform/Transcript.h"
#include "shop/GameState.h"
#include "story/EventTables.h"
#include "tests/support/EventResponders.h"
#include "tests/support/HeadlessApp.h"
#include "tests/support/RuntimeDraws.h"
#include "town/EvControler.h"
#include "town/EventTables.h"
#include "town/Evsrvfm.h"
#include "town/Mdpform.h"
#include "town/Srcdbtxtform21.h"

namespace {

using Strings = std::vector<std::string>;

using test::DrawsSince;

// The percentage roll the next draw from s gives; s moves on by the draw.
int RollAfter(std::uint32_t& s) {
    // Reads the roll from the state before stepping it, so the first call after seeding with s
    // gives the first draw and each later call gives the next one.
    const int roll = test::RollFrom(s);
    s = test::RandStep(s);
    return roll;
}
// A seed whose first draws pass (true) or fail (false) a 60 per cent test in turn.
std::uint32_t SeedFor(const std::vector<bool>& want) {
    // Tries seeds 1, 2, 3 and so on, and returns the first one whose successive rolls match want
    // in order. The loop has no bound, so it ends only once such a seed exists. An empty want
    // returns seed 1 at once, because ok stays true.
    for (std::uint32_t seed = 1;; ++seed) {
        std::uint32_t s = seed;
        bool ok = true;
        // A draw passes when 60 >= roll, so a roll of exactly 60 passes and 61 fails. Once ok is
        // false, the && stops RollAfter from being called for the remaining entries.
        for (bool w : want) ok = ok && ((60 >= RollAfter(s)) == w);
        if (ok) return seed;
    }
}

// Every test starts from the same evening: inside the shop at 19:00 on day 50, with 1000 money,
// reputation 10, no goods in stock, every order slot empty and a cleared transcript.
class OrdersTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        ui::SetProgramFolder(LUMIA_TEST_GAMEDATA);
        InitGameState();
        // GameFlow is created fresh for each test and deleted in TearDown, while ev points at the
        // global EventServerDbg and is not owned.
        GameFlow = new TEvControler();
        ev = EventServerDbg;
        // Assigning a default-constructed hook set leaves no hooks from an earlier test in place.
        EventServerHooks = TEventServerHooks{};
        GameFlow->Place = place::ShopInside;
        GameFlow->Ready = 1;
        // An empty slot equals OrderSlot{}, which the tests compare against to show a slot was
        // freed or never filled.
        Orders.fill(OrderSlot{});
        SetGameDay(50);
        SetGameHour(19);
        SetMoney(1000);
        SetReputation(10);
        // With all stock at zero, whether an order is covered depends only on the stock a test
        // sets itself.
        for (ItemId i : AllGoods()) SetItemStock(i, 0);
        // Clearing here means Kinds only sees what the test body records.
        transcript->Clear();
    }
    void TearDown() override {
        delete GameFlow;
        GameFlow = nullptr;
    }
    // Keeps the recorded order of the entries, so lines[0] is the first line spoken.
    Strings Kinds(const std::string& kind) {
        Strings out;
        for (const ui::TranscriptEntry& e : transcript->Entries())
            if (e.kind == kind) out.push_back(e.text);
        return out;
    }
    // Accepts catalogue row k on `day` (the day of acceptance).
    void Hold(int k, int day) {
        // The day is set before accepting because the slot's AcceptedDay and Deadline come from
        // it. For example, Hold(3, 43) gives AcceptedDay 43 and Deadline 55.
        SetGameDay(day);
        ev->AcceptOrder(OrderCatalog[static_cast<std::size_t>(k)].Flag);
    }
    // The 19:00 walk as the controller runs it: the table, then the settlement.
    void Evening() {
        // The table runs before the settlement, so an order collected in a scene is gone before
        // SettleOrders looks at the slots.
        RunCustomerRequestEvents();
        ev->SettleOrders();
    }

    TEventServerDbg* ev = nullptr;
    ui::ScopedTranscript transcript;
};

TEST_F(OrdersTest, AcceptingFillsTheFirstFreeSlotAndFourIsTheLimit) {
    // Row k lands in the first free slot with Id k + 1, so slots 0 to 2 hold Ids 1 to 3 here.
    Hold(0, 40);
    Hold(1, 41);
    Hold(2, 42);
    EXPECT_TRUE(ev->CanAcceptOrder(FlagOfRow(kOrderFlags, 3)));
    EXPECT_FALSE(ev->CanAcceptOrder(kOrderFlags.First())) << "order 0 is already held";
    Hold(3, 43);
    EXPECT_EQ(Orders[3].Id, 4);
    EXPECT_EQ(Orders[3].Flag, FlagOfRow(kOrderFlags, 3));
    EXPECT_EQ(Orders[3].AcceptedDay, 43);
    EXPECT_EQ(Orders[3].Deadline, 55);
    EXPECT_EQ(Orders[3].Reward, 16000);
    EXPECT_EQ(Orders[3].Item, item::WaterStone);
    EXPECT_EQ(Orders[3].Quantity, 20);
    EXPECT_FALSE(ev->CanAcceptOrder(FlagOfRow(kOrderFlags, 4)));
    // Comparing the whole array shows that the refused fifth order changed no slot at all.
    const auto before = Orders;
    ev->AcceptOrder(FlagOfRow(kOrderFlags, 4));
    EXPECT_EQ(Orders, before) << "no fifth order";
}

TEST_F(OrdersTest, RemovingSlotOneOfThreeMovesTheLaterDown) {
    Hold(0, 40);
    Hold(1, 40);
    Hold(2, 40);
    // The flag is set first so that RemoveOrder clearing it can be seen.
    ev->SetFlg(FlagOfRow(kOrderFlags, 1), true);
    ev->RemoveOrder(FlagOfRow(kOrderFlags, 1));
    EXPECT_FALSE(ev->TestFlg(FlagOfRow(kOrderFlags, 1)));
    EXPECT_EQ(Orders[0].Id, 1);
    EXPECT_EQ(Orders[1].Id, 3);
    EXPECT_EQ(Orders[2], OrderSlot{});
    EXPECT_EQ(Orders[3], OrderSlot{});
    // Row 6 is held by no slot, so the removal changes nothing.
    ev->RemoveOrder(FlagOfRow(kOrderFlags, 6));  // held by no order
    EXPECT_EQ(Orders[1].Id, 3);
}

TEST_F(OrdersTest, TwoOrdersDueTheSameDayAreBothSettled) {
    // On day 50, rows 0 and 1 are both due. Row 0 pays 10000 and takes 20 of the 25 stones,
    // leaving 5. Row 1 has no stock and costs one point, taking reputation from 10 to 9. Row 5,
    // due on day 54, moves down to slot 0 as Id 6.
    Hold(0, 38);  // due 50, stock covers it
    Hold(5, 30);  // due 54
    Hold(1, 38);  // due 50, nothing in stock
    SetItemStock(item::WishStone, 25);
    SetGameDay(50);
    ev->SettleOrders();
    EXPECT_EQ(GameMoney(), 1000 + 10000);
    EXPECT_EQ(ItemStock(item::WishStone), 5);
    EXPECT_EQ(DailySoldCount(item::WishStone, 50), 20);
    EXPECT_EQ(DailyRevenue(item::WishStone, 50), 10000);
    EXPECT_EQ(GameReputation(), 9) << "the short one costs one point";
    EXPECT_EQ(Orders[0].Id, 6);
    EXPECT_EQ(Orders[1], OrderSlot{});
    EXPECT_TRUE(Kinds("line").empty()) << "settlement is silent";
}

TEST_F(OrdersTest, AShortOrderNeverTakesReputationBelowZero) {
    // Reputation already at 0 stays at 0, but the short order is still removed from its slot.
    SetReputation(0);
    Hold(2, 38);
    SetGameDay(50);
    ev->SettleOrders();
    EXPECT_EQ(GameReputation(), 0);
    EXPECT_EQ(Orders[0], OrderSlot{});
}

TEST_F(OrdersTest, AnOtherOrderSetsDayMarkFiveWhenSettled) {
    Hold(20, 43);  // the glacier stone: 7 days, VolcanoCommission
    SetGameDay(50);
    ev->SettleOrders();
    EXPECT_EQ(DayMarks[mark::CommissionExpired], 50);
    EXPECT_EQ(Orders[0], OrderSlot{});
}

TEST_F(OrdersTest, TheDayChangeArmsTheDueAndDropsTheOverdueSilently) {
    // On day 50, DayChange arms the order due that day by setting its flag. It removes the order
    // due on day 42 without a line or a reputation change, and leaves the order due on day 57
    // unarmed. The removal shifts row 2 down to slot 1.
    Hold(0, 38);  // due 50
    Hold(1, 30);  // due 42: overdue
    Hold(2, 45);  // due 57
    SetGameDay(50);
    const int reputation = GameReputation();
    ev->DayChange();
    EXPECT_TRUE(ev->TestFlg(kOrderFlags.First()));
    EXPECT_FALSE(ev->TestFlg(FlagOfRow(kOrderFlags, 2)));
    EXPECT_EQ(GameReputation(), reputation);
    EXPECT_TRUE(Kinds("line").empty());
    ASSERT_EQ(Orders[0].Id, 1);
    EXPECT_EQ(Orders[1].Id, 3);
    EXPECT_EQ(Orders[2], OrderSlot{});
    // Removing the order clears its flag.
    ev->RemoveOrder(kOrderFlags.First());
    EXPECT_FALSE(ev->TestFlg(kOrderFlags.First()));
}

// Two overdue orders side by side: the second moves into the first one's slot and is
// dropped too, the same day.
TEST_F(OrdersTest, EveryOverdueOrderIsDroppedAtOnce) {
    // Three of the four orders are overdue on day 50 (due 42, 43 and 44). Only row 2 (Id 3)
    // remains, which shows that an order shifted into a just-freed slot is still checked.
    Hold(0, 30);  // due 42
    Hold(1, 31);  // due 43
    Hold(2, 45);  // due 57
    Hold(3, 32);  // due 44
    SetGameDay(50);
    ev->DayChange();
    EXPECT_EQ(Orders[0].Id, 3);
    EXPECT_EQ(Orders[1], OrderSlot{});
    EXPECT_EQ(Orders[3], OrderSlot{});
    EXPECT_TRUE(Kinds("line").empty());
}

TEST_F(OrdersTest, TheDeadlineWrapsIntoTheNextYearsMonths) {
    // 280 + 12 = 292, beyond day 287, the last day whose text is checked inside the year. Its text
    // reads as an early-January date.
    Hold(0, 280);
    EXPECT_EQ(Orders[0].Deadline, 292);
    EXPECT_EQ(ui::Big5ToUtf8(OrderDateText(292)), "１月５日");
    EXPECT_EQ(ui::Big5ToUtf8(OrderDateText(0)), "１月１日");
    EXPECT_EQ(ui::Big5ToUtf8(OrderDateText(287)), "１２月２４日");
}

TEST_F(OrdersTest, OrderTitlesAndTheRowWithoutAGivenTitle) {
    // Index 0 is the no-order text and row k sits at index k + 1, so row 13 is read from index 14.
    EXPECT_EQ(ui::Big5ToUtf8(OrderTexts()[0]), "目前沒有訂單");
    EXPECT_EQ(ui::Big5ToUtf8(OrderTexts()[1]), "願望秘石２０個");
    const std::string row13 = ui::Big5ToUtf8(OrderTexts()[14]);
    EXPECT_NE(row13.find("岩盾咒文藥劑"), std::string::npos);
    EXPECT_NE(row13.find("３０"), std::string::npos);
    // These are byte-size limits on the Big5 texts. The rfind at position 0 checks that each
    // Refuse text starts with the customer prefix.
    for (const std::string& t : OrderTexts()) EXPECT_LT(t.size(), 160u);
    for (const OrderClient& c : OrderClients()) {
        EXPECT_LT(c.Offer.size(), 80u);
        EXPECT_EQ(c.Offer.back(), '\n');
        EXPECT_LT(c.Ask.size(), 40u);
        EXPECT_LT(c.Accept.size(), 60u);
        EXPECT_LT(c.Refuse.size(), 60u);
        EXPECT_EQ(c.Refuse.rfind(B5("顧客「"), 0), 0u);
        EXPECT_LT(c.Thanks.size(), 60u);
        EXPECT_LT(c.Apology.size(), 40u);
    }
}

TEST_F(OrdersTest, AcceptingAnOfferInTheEvening) {
    // The responders answer the one choice with option 0, accepting the offer, and the seed lets
    // the first roll pass. The deadline of 62 is day 50 plus 12.
    test::EventResponders player(headless.Backend(), 20);
    player.answers = {0};
    const std::uint32_t seed = SeedFor({true});
    ui::Srand(seed);
    Evening();
    ASSERT_EQ(Orders[0].Id, 1);
    EXPECT_EQ(Orders[0].Deadline, 62);
    EXPECT_TRUE(ev->TestFlg(flag::OrderTakenToday));
    EXPECT_EQ(DrawsSince(seed), 1) << "the accepted offer stops the others before their draw";
    const Strings lines = Kinds("line");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "顧客「您好，我想訂購一批貨。\n１２天後願望秘石２０個，可以幫我準備嗎？");
    EXPECT_EQ(lines[1], "顧客「謝謝你。\n３月１５日我會來取貨，\n到時候就麻煩妳了。");
    EXPECT_EQ(Kinds("choice").size(), 1u);
    EXPECT_EQ(player.choicesAnswered, 1);
}

TEST_F(OrdersTest, RefusingLetsTheNextOfferOfTheEveningCome) {
    test::EventResponders player(headless.Backend(), 20);
    // One answer queued at a time: the responder may click a closing window again.
    player.answers = {1};
    ui::Srand(SeedFor({true}));
    // A table entry returns true when its scene ran, even if the player refused the offer.
    EXPECT_TRUE(CustomerRequestEvents[0]());  // refused
    EXPECT_EQ(Orders[0], OrderSlot{});
    EXPECT_FALSE(ev->TestFlg(flag::OrderTakenToday));
    player.answers = {0};
    ui::Srand(SeedFor({true}));
    EXPECT_TRUE(CustomerRequestEvents[2]());  // accepted
    EXPECT_EQ(Orders[0].Id, 3);
    EXPECT_TRUE(ev->TestFlg(flag::OrderTakenToday));
    const std::uint32_t seed = SeedFor({true});
    ui::Srand(seed);
    // With OrderTakenToday set, the entry returns false before drawing.
    EXPECT_FALSE(CustomerRequestEvents[3]());
    EXPECT_EQ(DrawsSince(seed), 0) << "no roll once an order was taken today";
    const Strings lines = Kinds("line");
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], "顧客「這樣啊……真可惜。\n那下次再麻煩妳了。");
}

TEST_F(OrdersTest, DeliveringOnTheSpotWhenTheStockCoversIt) {
    test::EventResponders player(headless.Backend(), 20);
    // With stock that covers the order, option 1 of the choice is the on-the-spot delivery. It
    // pays 1000 + 10000 at once and fills no slot.
    player.answers = {1};
    SetItemStock(item::WishStone, 20);
    ui::Srand(SeedFor({true}));
    Evening();
    EXPECT_EQ(Kinds("choice").size(), 1u);
    EXPECT_NE(Kinds("choice")[0].find("當場交貨"), std::string::npos);
    EXPECT_EQ(GameMoney(), 11000);
    EXPECT_EQ(ItemStock(item::WishStone), 0);
    EXPECT_EQ(DailySoldCount(item::WishStone, 50), 20);
    EXPECT_EQ(Orders[0], OrderSlot{});
    EXPECT_TRUE(ev->TestFlg(flag::OrderTakenToday));
    EXPECT_FALSE(ev->TestFlg(kOrderFlags.First())) << "never armed";
}

TEST_F(OrdersTest, OnTheRestDayNothingRunsButDueOrdersAreSettled) {
    // Day 53 is a rest day. The transcript is cleared after DayChange, so only the evening's
    // output counts, and the evening makes no draw and speaks no line while the due order is still
    // paid.
    Hold(0, 41);  // due 53, a rest day
    SetItemStock(item::WishStone, 20);
    SetGameDay(53);
    ev->DayChange();
    ASSERT_TRUE(ev->TestFlg(kOrderFlags.First()));
    const std::uint32_t seed = 7;
    ui::Srand(seed);
    transcript->Clear();
    Evening();
    EXPECT_EQ(DrawsSince(seed), 0);
    EXPECT_TRUE(Kinds("line").empty());
    EXPECT_EQ(GameMoney(), 11000);
    EXPECT_EQ(Orders[0], OrderSlot{});
}

TEST_F(OrdersTest, WithFourHeldNoOfferRunsEvenWhenOneIsCollected) {
    // All four slots are held and row 1 is due. Collecting it frees a slot (slot 3 is empty
    // afterwards), yet no offer reaches its roll. With no wish stones in stock, the collection is
    // the apology, and it costs one point of reputation.
    Hold(1, 38);  // due 50
    Hold(2, 45);
    Hold(3, 45);
    Hold(4, 45);
    SetGameDay(50);
    ev->DayChange();
    test::EventResponders player(headless.Backend(), 20);
    const std::uint32_t seed = 11;
    ui::Srand(seed);
    transcript->Clear();
    Evening();
    EXPECT_EQ(DrawsSince(seed), 0) << "no offer reached its roll";
    EXPECT_EQ(player.choicesAnswered, 0);
    // The collection of order 1 ran: short of stock, so the apology.
    const Strings lines = Kinds("line");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "緹菈「真是非常抱歉。");
    EXPECT_EQ(GameReputation(), 9);
    EXPECT_EQ(Orders[0].Id, 3);
    EXPECT_EQ(Orders[3], OrderSlot{});
    EXPECT_FALSE(ev->TestFlg(FlagOfRow(kOrderFlags, 1)));
}

TEST_F(OrdersTest, TheCollectionHandsTheGoodsOver) {
    Hold(0, 38);
    SetItemStock(item::WishStone, 30);
    SetGameDay(50);
    ev->DayChange();
    test::EventResponders player(headless.Backend(), 20);
    // The first seven draws all fail the 60 per cent test, so any offer reaching its roll is
    // declined and only the collection's three lines are recorded.
    ui::Srand(SeedFor({false, false, false, false, false, false, false}));
    transcript->Clear();
    Evening();
    const Strings lines = Kinds("line");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "緹菈「這是您預定的貨品");
    EXPECT_EQ(lines[1], "顧客「太好了，謝謝妳！\n下次還要麻煩妳了。");
    EXPECT_EQ(lines[2], "緹菈「謝謝您的惠顧。");
    EXPECT_EQ(GameMoney(), 11000);
    // 30 stones minus the 20 handed over leaves 10.
    EXPECT_EQ(ItemStock(item::WishStone), 10);
    EXPECT_EQ(Orders[0], OrderSlot{});
}

TEST_F(OrdersTest, AwayFromTheShopNoSceneAndASilentSettlement) {
    Hold(0, 38);
    SetItemStock(item::WishStone, 20);
    SetGameDay(50);
    ev->DayChange();
    // Outside the shop the scenes do not run, but the armed order is still settled.
    GameFlow->Place = place::Square;
    const std::uint32_t seed = 5;
    ui::Srand(seed);
    transcript->Clear();
    Evening();
    EXPECT_EQ(DrawsSince(seed), 0);
    EXPECT_TRUE(Kinds("line").empty());
    EXPECT_EQ(GameMoney(), 11000);
    EXPECT_EQ(Orders[0], OrderSlot{});
}

// Offer k's season: whether its conditions reach the roll on a day.
TEST_F(OrdersTest, EachOfferComesOnlyInItsDays) {
    // The cases sit on both sides of each boundary, for example offer 13 on days 47 and 48 and
    // offer 2 on days 47 and 48. The seed fails the first roll, so one draw means the conditions
    // let the offer through and no draw means they stopped it.
    struct Case {
        int k, day;
        bool offered;
    };
    const Case cases[] = {
        {0, 0, true},     {0, 287, true},   {1, 150, true},  {13, 0, true},   {13, 47, true},
        {13, 48, false},  {2, 47, false},   {2, 48, true},   {6, 119, true},  {6, 120, false},
        {7, 120, true},   {9, 191, true},   {9, 192, false}, {10, 192, true}, {12, 263, true},
        {12, 264, false}, {14, 263, false}, {14, 264, true}, {17, 287, true},
    };
    for (const Case& c : cases) {
        SetGameDay(c.day);
        const std::uint32_t seed = SeedFor({false});
        ui::Srand(seed);
        EXPECT_FALSE(CustomerRequestEvents[c.k]());  // fails at the roll or before it
        EXPECT_EQ(DrawsSince(seed), c.offered ? 1 : 0) << "offer " << c.k << " day " << c.day;
    }
}

TEST_F(OrdersTest, TheOfferNeedsTheShopAndNothingTakenToday) {
    // Each condition on its own stops the offer before its roll: OrderTakenToday set while in the
    // shop, or the mixing room with the flag clear.
    const std::uint32_t seed = SeedFor({true});
    ui::Srand(seed);
    ev->SetFlg(flag::OrderTakenToday, true);
    EXPECT_FALSE(CustomerRequestEvents[0]());
    GameFlow->Place = place::MixingRoom;
    ev->SetFlg(flag::OrderTakenToday, false);
    EXPECT_FALSE(CustomerRequestEvents[0]());
    EXPECT_EQ(DrawsSince(seed), 0);
}

TEST_F(OrdersTest, TheStorysGateSaysWhenNoOrderCanBeTaken) {
    GameFlow->Place = place::Square;
    SetGameDay(100);
    // With free slots on day 100, the call answers true for (96, 24) and false for (120, 24). Once
    // all four slots are full, it answers false and records the one refusal line.
    EXPECT_TRUE(ev->OrderFullTalk(96, 24));
    EXPECT_FALSE(ev->OrderFullTalk(120, 24));
    for (int k = 0; k < 4; ++k) ev->AcceptOrder(FlagOfRow(kOrderFlags, k));
    test::EventResponders player(headless.Backend(), 20);
    transcript->Clear();
    EXPECT_FALSE(ev->OrderFullTalk(96, 24));
    EXPECT_EQ(Kinds("line"), (Strings{"無法再接受任何訂單了"}));
}

TEST_F(OrdersTest, OperationsOnAFlagNoOrderCarriesDoNothing) {
    Hold(0, 40);
    const auto before = Orders;
    const int money = GameMoney(), reputation = GameReputation();
    // Row 16 is held by no slot, so every operation leaves the slots, money and reputation as they
    // were. A free slot's flag, NeverSet, is not deliverable either.
    ev->DeliverOrder(FlagOfRow(kOrderFlags, 16));
    ev->FailOrder(FlagOfRow(kOrderFlags, 16));
    ev->RemoveOrder(FlagOfRow(kOrderFlags, 16));
    ev->DeliveryTalk(FlagOfRow(kOrderFlags, 16));
    EXPECT_FALSE(ev->CanDeliverOrder(FlagOfRow(kOrderFlags, 16)));
    EXPECT_FALSE(ev->CanDeliverOrder(flag::NeverSet)) << "a free slot carries no flag";
    EXPECT_EQ(Orders, before);
    EXPECT_EQ(GameMoney(), money);
    EXPECT_EQ(GameReputation(), reputation);
}

TEST_F(OrdersTest, TheTableHoldsThirtySixSlots) {
    // Entries 0 to 35 are set and entry 36 is null, so the table's run of events ends there.
    for (int s = 0; s < 36; ++s) EXPECT_NE(CustomerRequestEvents[s], nullptr) << s;
    EXPECT_EQ(CustomerRequestEvents[36], nullptr);
}

}  // namespace
