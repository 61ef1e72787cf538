// The event server's time, place, stats and items primitives, and the two fallbacks
// of the command menu (the default search and peddling) with the canned scenes they
// and the clock need: the tired scene and the new-recipe scene.
#include <cstring>
#include <string>
#include <vector>

#include "core/Hooks.h"
#include "core/Register.h"
#include "platform/Big5.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/Transcript.h"
#include "shop/Calendar.h"
#include "shop/Catalog.h"
#include "shop/GameState.h"
#include "town/EvControler.h"
#include "town/Evsrvfm.h"
#include "town/Srcdbtxtform21.h"

// The hooks every primitive in the event-server files calls through Call; the sound code's
// CheckMemo and this file's ShopSceneStep, SetMapLand and GoHomeToBed are read from here.
TEventServerDbg::PrimitiveHooks TEventServerDbg::Hooks;

namespace {

// Compared with GameDay() % kDaysPerWeek, as ChkWeekday does; on that weekday peddling is refused.
constexpr int kRestWeekday = 5;
// A day number on which peddling is refused, whatever the weekday.
constexpr int kHolidayDay = 48;
// Only goods whose base price is below this can be peddled.
constexpr int kPeddleMaxPrice = 1000;
// How many draws one search makes; repeated items are merged afterwards, so a search reports one
// to four lines.
constexpr int kFinds = 4;

// The hour at which the heroine must go home, by her condition (healthy, sleepy,
// exhausted).
constexpr int kTiredHour[3] = {6, 3, 0};

// One record of what a place may yield; Chance is compared with a draw of 0..99, so a chance of 40
// wins on 40 of the 100 values.
struct SearchFind {
    ItemId Item;
    std::int32_t Chance;  // percent
    std::int32_t Level;   // lowest level that finds it
    std::int32_t Band;    // 0 any hour, 1 not from 19:00, 2 not in 8..18
};

// Eleven places with eight records each, so SearchFinds holds 88 records.
constexpr int kSearchPlaces = 11;
constexpr int kSearchRecords = 8;
// Being a repeat of an earlier item, D is skipped by the duplicate test in DefaultSearch, so it
// never becomes a candidate except as a place's first record.
constexpr SearchFind D{item::Dandelion, 10, 1, 0};  // the spare records of a place

// What searching finds, by place (place & 31), eight records a place: even hours look
// at records 0, 2, 4, 6 and odd hours at 1, 3, 5, 7.
constexpr SearchFind SearchFinds[kSearchPlaces * kSearchRecords] = {
    // 0
    {item::Dandelion, 10, 1, 0},
    {item::Herb, 40, 1, 0},
    {item::LaughMushroom, 30, 1, 0},
    {item::FireApple, 20, 1, 0},
    {item::SleepMushroom, 30, 1, 0},
    {item::Cherry, 20, 4, 0},
    {item::Kiwiberry, 30, 1, 0},
    {item::Lily, 40, 1, 0},
    // 1
    {item::Dandelion, 10, 1, 0},
    {item::Herb, 40, 1, 0},
    {item::FireApple, 30, 1, 0},
    {item::SleepMushroom, 30, 1, 0},
    {item::Lily, 30, 2, 0},
    {item::LaughMushroom, 30, 1, 0},
    {item::Mushroom, 20, 2, 0},
    {item::Dandelion, 10, 1, 0},
    // 2
    {item::Herb, 10, 1, 0},
    {item::Cosmos, 30, 1, 0},
    {item::NightMorningGlory, 20, 1, 2},
    {item::FireApple, 30, 2, 0},
    {item::Lily, 30, 2, 0},
    {item::Nightglow, 10, 1, 0},
    D,
    D,
    // 3
    {item::RockSalt, 50, 1, 0},
    {item::Glowstone, 30, 1, 0},
    {item::LaughMushroom, 20, 1, 0},
    {item::IceCrystalStone, 40, 4, 0},
    {item::SleepMushroom, 50, 8, 0},
    {item::Kiwiberry, 60, 1, 0},
    D,
    D,
    // 4
    {item::Tulip, 40, 1, 0},
    {item::VolcanicRock, 20, 1, 0},
    {item::VolcanoWater, 10, 3, 0},
    {item::RockSalt, 20, 4, 0},
    {item::Glowstone, 40, 12, 2},
    D,
    D,
    D,
    // 5
    {item::Tulip, 20, 1, 0},
    {item::VolcanicRock, 40, 1, 0},
    {item::VolcanoWater, 50, 1, 0},
    {item::Glowstone, 50, 12, 2},
    {item::RockSalt, 10, 4, 0},
    D,
    D,
    D,
    // 6
    {item::Bellflower, 30, 1, 0},
    {item::BigTreeLeaf, 40, 1, 0},
    {item::BigTreeSap, 30, 1, 0},
    {item::BigTreeBranch, 50, 1, 0},
    {item::Herb, 50, 14, 0},
    {item::Glowstone, 50, 20, 2},
    D,
    D,
    // 7
    {item::LakeWater, 40, 1, 0},
    {item::Herb, 20, 1, 0},
    {item::Cosmos, 10, 1, 0},
    {item::NightMorningGlory, 40, 4, 2},
    {item::Lily, 30, 2, 0},
    D,
    D,
    D,
    // 8
    {item::Dandelion, 10, 1, 0},
    {item::StarfishStone, 30, 1, 0},
    {item::StarfishSand, 30, 1, 0},
    {item::Glowstone, 10, 17, 2},
    D,
    D,
    D,
    D,
    // 9
    {item::HotSpringWater, 40, 1, 0},
    {item::Kiwiberry, 20, 1, 0},
    {item::VolcanicRock, 10, 4, 0},
    {item::VolcanoWater, 10, 4, 0},
    D,
    D,
    D,
    D,
    // 10
    {item::Peach, 10, 1, 0},
    {item::FireApple, 20, 1, 0},
    {item::Cherry, 20, 1, 0},
    {item::Lily, 10, 1, 0},
    {item::SleepMushroom, 10, 1, 0},
    {item::LaughMushroom, 10, 1, 0},
    {item::Lily, 40, 1, 0},
    {item::Dandelion, 10, 1, 0},
};

// With no game flow the heroine counts as inside the shop, so IsShopRoom holds and no tired check
// fires.
PlaceId CurrentPlace() { return GameFlow ? GameFlow->Place : place::ShopInside; }

// An item's name as a Big5 string (the name field is 21 bytes, NUL-padded).
std::string NameOf(ItemId item) {
    // strnlen stops at 21 bytes, so a name that fills the whole field with no NUL is not read past
    // its end.
    const char* name = ItemName(item);
    return std::string(name, strnlen(name, 21));
}

// After an hour has passed outside: the evening and night pictures of the place.
void ShowEveningPicture(TEventServerDbg& server) {
    const int hour = GameHour();
    // Only hours 17 to 19 redraw the place.
    if (hour >= 17 && hour <= 19) server.ShowPlaceGr(CurrentPlace());
}

}  // namespace

// With the night-search flag set, exactly one hour passes whatever hours asks, and reaching the
// healthy tired hour (6) sends her home. Otherwise hours pass one at a time; false means the tired
// scene ran and the caller must stop.
bool TEventServerDbg::PassTime(int hours) {
    if (TestFlg(flag::NightSearch)) {
        AdvanceHour();
        if (GameHour() == kTiredHour[0]) {
            TiredRefusal();
            return false;
        }
        return true;
    }
    for (int i = 0; i < hours; ++i) {
        AdvanceHour();
        if (ShopRedrawOn) Call(Hooks.ShopSceneStep);
        // Conditions outside 0..2 are clamped so they can index kTiredHour; e.g. condition 1 ends
        // the outing when the clock reaches 3.
        int condition = GameCondition();
        if (condition < 0) condition = 0;
        if (condition > 2) condition = 2;
        if (GameHour() == kTiredHour[condition] && !IsShopRoom(CurrentPlace())) {
            TiredRefusal();
            return false;
        }
    }
    return true;
}

// If the clock already shows hour, no time passes; otherwise it runs forward, through midnight if
// need be.
void TEventServerDbg::WaitHour(int hour) {
    // Any other hour would never come round.
    if (hour < 0 || hour > 23) return;
    while (GameHour() != hour) AdvanceHour();
}

void TEventServerDbg::PassNights(int n) {
    for (int i = 0; i < n; ++i) AdvanceToMorning();
}

int TEventServerDbg::GetHour() const { return GameHour(); }

// Month is MonthOfDay plus one, so 1..12; e.g. month 3 gives season 1 and month 12 gives 0,
// matching the winter-first order of the season tracks. The day number is returned as well.
int TEventServerDbg::GetSeason(int& season, int& month) const {
    const int day = GameDay();
    month = MonthOfDay(day) + 1;
    if (month == 12 || month <= 2)
        season = 0;
    else if (month <= 5)
        season = 1;
    else if (month <= 8)
        season = 2;
    else
        season = 3;
    return day;
}

int TEventServerDbg::TickMod(int n) const {
    // Zero would divide by zero, so it yields 0.
    if (n == 0) return 0;
    return static_cast<int>(ui::GetTickCount() % static_cast<std::uint32_t>(n));
}

// Besides storing the place, this records it, tells the map hook whether it is a land place and
// optionally redraws.
void TEventServerDbg::SetPlace(PlaceId place, bool redraw) {
    if (GameFlow) GameFlow->Place = place;
    ui::Record("place", std::to_string(place.Number()));
    Call(Hooks.SetMapLand, IsLandPlace(place));
    if (redraw) ShowPlaceGr(place);
}

void TEventServerDbg::GiveItem(ItemId item, int n) {
    if (IsCatalogItem(item)) AddItemStock(item, n);
}

void TEventServerDbg::TakeItem(ItemId item, int n) {
    if (IsCatalogItem(item)) RemoveItemStock(item, n);
}

void TEventServerDbg::LearnRecipe(ItemId item) {
    if (IsCatalogItem(item)) UnlockItem(item);
}

// The recipe is learned between the messages; its name is shown only for a catalog item, since
// LearnRecipe ignores others.
void TEventServerDbg::LearnRecipeScene(ItemId item) {
    FaceGr(10);
    DspMsg(B5("緹菈「……"));
    FaceGr(2);
    DspMsg(B5("緹菈「……對了！！"));
    DspMsg(B5("緹菈腦海中閃過一道新魔法藥的調配法。"));
    LearnRecipe(item);
    if (IsCatalogItem(item)) DspMsg(NameOf(item) + B5("的調配法學會了！"));
}

void TEventServerDbg::GiveMoney(int n) { AddMoney(n); }

void TEventServerDbg::GiveReputation(int n) { AddReputation(n); }

void TEventServerDbg::ResetCondition() { SetCondition(0); }

// Does nothing inside an event. Condition rises by one, stopping at 2. The place is written
// directly and recorded rather than set through SetPlace, so the map-land hook and redraw do not
// run; the home hook and releasing the stage bitmaps do that work.
void TEventServerDbg::TiredRefusal() {
    if (m_InEvent) return;
    if (GameCondition() < 2) SetCondition(GameCondition() + 1);
    FaceGr(7);
    DspMsg(B5("我已經累了"));
    if (TestFlg(flag::NightSearch)) SetFlg(flag::DawnWithCocotte, true);
    if (GameFlow) GameFlow->Place = place::ShopInside;
    ui::Record("place", std::to_string(place::ShopInside.Number()));
    Call(Hooks.GoHomeToBed);
    ReleaseStageBitmaps();
    FaceGr(0);
}

// One hour passes first; if that ends the outing nothing is found.
void TEventServerDbg::DefaultSearch() {
    if (!PassTime(1)) return;
    ShowEveningPicture(*this);
    const int hour = GameHour();
    // The map node picks the row of SearchFinds; e.g. node 3 reads records 24..31.
    const int row = MapNodeOf(CurrentPlace());

    struct Candidate {
        ItemId Item;
        int Chance;
    };
    std::vector<Candidate> candidates;
    // A place past the table has nothing to find but the dandelion.
    if (row < kSearchPlaces) {
        const SearchFind* records = &SearchFinds[row * kSearchRecords];
        // Odd or even hours take alternate records: at hour 14, records 0, 2, 4 and 6.
        for (int k = hour & 1; k < kSearchRecords; k += 2) {
            const SearchFind& r = records[k];
            bool seen = false;
            // An item already listed in any earlier record of the place, either parity, is
            // skipped, so each item is a candidate once.
            for (int j = 0; j < k; ++j) seen = seen || records[j].Item == r.Item;
            if (seen || r.Level > GameLevel()) continue;
            if (r.Band == 1 && hour >= 19) continue;
            if (r.Band == 2 && hour >= 8 && hour <= 18) continue;
            candidates.push_back({r.Item, r.Chance});
        }
    }
    if (candidates.empty()) {
        DspMsg(B5("取得了一株蒲公英"));
        GiveItem(item::Dandelion, 1);
        return;
    }

    // The generator is reseeded from the tick count modulo 1000, giving one of 1000 seeds.
    ui::Srand(ui::GetTickCount() % 1000);
    const int count = static_cast<int>(candidates.size());
    struct Find {
        ItemId Item;
        int Quantity;
    };
    std::vector<Find> finds;
    for (int f = 0; f < kFinds; ++f) {
        // Each draw picks a candidate, a multiplier m of 0..2 and a roll r of 0..99. A win yields
        // Chance * m / 100 + 1: chance 40 always gives 1, chance 60 with m 2 gives 120 / 100 + 1 =
        // 2.
        const int idx = DrawRandom() % count;
        const int m = DrawRandom() % 3;
        const int r = DrawRandom() % 100;
        Find find{candidates[0].Item, 1};
        if (candidates[idx].Chance > r) {
            find = {candidates[idx].Item, candidates[idx].Chance * m / 100 + 1};
        } else {
            // The candidates before it get their chance: the lowest one that wins counts;
            // candidate 0, once, is the last resort.
            for (int j = idx - 1; j >= 1; --j)
                if (candidates[j].Chance > r)
                    find = {candidates[j].Item, candidates[j].Chance * m / 100 + 1};
        }
        finds.push_back(find);
    }
    // Equal items are merged into the first one, adding quantities; j stays put after an erase
    // because the next entry has moved into place.
    for (std::size_t i = 0; i < finds.size(); ++i) {
        for (std::size_t j = i + 1; j < finds.size();) {
            if (finds[j].Item == finds[i].Item) {
                finds[i].Quantity += finds[j].Quantity;
                finds.erase(finds.begin() + static_cast<std::ptrdiff_t>(j));
            } else {
                ++j;
            }
        }
    }
    std::string text;
    for (const Find& find : finds) {
        // kept: a find of item 0 is named but never given, as the game has always done;
        // no place's table lists it, so only a damaged table would show it.
        if (find.Item > item::VigourScentBottle) GiveItem(find.Item, find.Quantity);
        // The count in full-width digits: the message window skips single-byte letters.
        text += NameOf(find.Item) + B5("取得了") +
                ToFullWidthDigits(std::to_string(find.Quantity)) + B5("個") + "\n";
    }
    // Removes the newline after the last line; finds is never empty here since kFinds draws were
    // made.
    text.pop_back();
    DspMsg(text);
}

// Refusals come in order: rest day or holiday, then hours outside 10..18, then a failed hour, then
// a 40% chance of selling nothing; no refusal before the hour passes costs time.
void TEventServerDbg::Peddle() {
    if (ChkWeekday(kRestWeekday) || GameDay() == kHolidayDay) {
        DspMsg(B5("今天是假日，所以沒辦法到處兜售。"));
        return;
    }
    const int hour = GameHour();
    if (hour < 10 || hour > 18) {
        DspMsg(B5("緹菈「附近什麼人都沒有，") + "\n" + B5("兜售是沒有意義的。"));
        return;
    }
    if (!PassTime(1)) return;
    ShowEveningPicture(*this);
    if (!ChkRandom(60)) {
        DspMsg(B5("運氣真不好，一個也沒賣掉。"));
        return;
    }
    std::vector<ItemId> candidates;
    // A good qualifies when its stock exceeds ItemAvailable and its base price is under 1000.
    for (ItemId item : AllGoods())
        if (IsShopGoods(item) && ItemStock(item) - ItemAvailable(item) > 0 &&
            ItemBasePrice(item) < kPeddleMaxPrice)
            candidates.push_back(item);
    if (candidates.empty()) {
        DspMsg(B5("身上沒有攜帶任何可以兜售的物品喔。"));
        return;
    }
    const ItemId item = candidates[DrawRandom() % static_cast<int>(candidates.size())];
    // One unit is sold at its base price, and the day's revenue and sold count are recorded.
    const int price = ItemBasePrice(item);
    DspMsg(NameOf(item) + B5("賣掉了１個囉。"));
    TakeItem(item, 1);
    GiveMoney(price);
    AddDailyRevenue(item, GameDay(), price);
    AddDailySoldCount(item, GameDay(), 1);
    // Reputation grows by one only while it is below 20.
    if (!ChkReputation(20)) GiveReputation(1);
}
