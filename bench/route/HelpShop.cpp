#include "bench/route/HelpShop.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "bench/route/Shopkeeper.h"
#include "core/Register.h"
#include "shop/Catalog.h"
#include "shop/Fashion.h"
#include "shop/GameState.h"
#include "shop/Market.h"
#include "shop/Mixing.h"
#include "town/Evsrvfm.h"

namespace route {

namespace {

constexpr int kKeyStock = 255;  // a key item's stock mark
// The cheap goods (20 to 100 G) the help shop lives on.
constexpr ItemId kCheapGoods[] = {item::VigourScentBottle,   item::FreshnessScentBottle,
                                  item::FloraeScentBottle,   item::BlackCatJuice,
                                  item::RecoverySpellPotion, item::WarmRoomSpellPotion};
constexpr int kContestDay = 179;  // the beauty contest: 100,000 G at reputation 20
constexpr int kContestPrize = 100000;
// Below this forecast of the year's money the bargain slot may take goods up to 600 G.
constexpr long long kBargainDearMoney = 960000;
constexpr int kMagicContestDay = 125;  // the magic contest: 100,000 G to the winner
constexpr FlagId kContestHeld = flag::MagicContestHeld;
constexpr ItemId kLakeWater = item::LakeWater;
constexpr int kLake = 7;  // the land node whose searches turn up the lake's water
// The flower bottles' other material the market seldom has.
constexpr ItemId kRockSalt = item::RockSalt;
// 黑貓胸針's material, found only at 澄淨湖 (node 8).
constexpr ItemId kStarSand = item::StarfishSand;
// 芙蘿蕾花香瓶: two of her flowers a batch.
constexpr ItemId kFlowerBottle = item::FloraeScentBottle;
constexpr int kLastFlowerbedDay = 213;  // from day 216 a visit finds her ill
// The flowers and the flower bottles below which she walks for more.
constexpr int kFlowersKept = 12;
constexpr int kFlowerBottlesKept = 60;
constexpr int kCashKept = 2000;  // money the market leaves in hand
// Money kept short of the debt when the day's takings are planned.
constexpr int kDebtMargin = 40000;
// Days of customers the land's materials in stock must cover for a night spent mixing.
constexpr int kNightMixDays = 3;
// Days of customers the market's materials are bought for.
constexpr int kDaysAhead = 6;
// The market's offers come and go: a cheap material is bought up to this many units.
constexpr int kMaterialStock = 80;

bool Known(ItemId g) { return IsItemUnlocked(g) && ItemStock(g) != kKeyStock; }

// Customers a goods on a full-price slot draws today: the town's wants times the
// reputation, as the day's demand is made at 10:00.
int Customers(ItemId g) { return Popularity(g) * GameReputation() / 100; }

// The most the bargain slot's goods may sell in a day: up to reputation / 20 + 1 an hour.
int BargainMost() { return 9 * (GameReputation() / 20 + 1); }

int YieldPerBatch(ItemId g) { return PlannedMixYield(g, 4) / 4; }

bool OnMarket(ItemId m, int units) {
    for (int i = 0; i < kMarketOffers; ++i)
        if (MarketItem(i) == m && MarketStock(i) >= units) return true;
    return false;
}

bool SoldAtMarket(ItemId m) {
    return std::find(std::begin(MarketCandidates), std::end(MarketCandidates), m) !=
           std::end(MarketCandidates);
}

// Open days from today (counted from tomorrow when the shop has closed) to the year's end.
int OpenDaysLeft() {
    int n = 0;
    for (int d = GameDay() + (GameHour() >= 19 ? 1 : 0); d < kGameDays - 1; ++d)
        if (IsShopOpenDay(d)) ++n;
    return n;
}

// The takings of an open day, over the last two weeks' open days.
long long DailyTakings() {
    long long sum = 0;
    int days = 0;
    for (int d = GameDay() - 1; d >= 0 && d >= GameDay() - 12; --d) {
        if (!IsShopOpenDay(d)) continue;
        ++days;
        for (ItemId g : AllGoods()) sum += DailyRevenue(g, d);
    }
    return days > 0 ? sum / days : 0;
}

bool Cheap(ItemId g) {
    return std::find(std::begin(kCheapGoods), std::end(kCheapGoods), g) != std::end(kCheapGoods);
}

}  // namespace

const NightFinds kNightFinds[kNightFindNodes] = {
    {7, {item::LakeWater, item::Herb, item::Cosmos, item::Lily, item::NightMorningGlory, kNoItem}},
    {6,
     {item::Bellflower, item::BigTreeLeaf, item::BigTreeSap, item::BigTreeBranch, item::Herb,
      kNoItem}},
    {8, {item::StarfishStone, item::StarfishSand, item::Dandelion, kNoItem, kNoItem, kNoItem}},
    {3,
     {item::RockSalt, item::Glowstone, item::LaughMushroom, item::Kiwiberry, item::IceCrystalStone,
      item::SleepMushroom}},
    {4, {item::Tulip, item::VolcanicRock, item::VolcanoWater, item::RockSalt, kNoItem, kNoItem}},
    {5, {item::Tulip, item::VolcanicRock, item::VolcanoWater, item::RockSalt, kNoItem, kNoItem}},
    {2,
     {item::Herb, item::Cosmos, item::NightMorningGlory, item::FireApple, item::Lily,
      item::Nightglow}},
    {1,
     {item::Herb, item::FireApple, item::SleepMushroom, item::Lily, item::LaughMushroom,
      item::Mushroom}},
    {9,
     {item::HotSpringWater, item::Kiwiberry, item::VolcanicRock, item::VolcanoWater, kNoItem,
      kNoItem}},
};

long long PrizesToCome() {
    long long prizes = 0;
    if (GameDay() < kContestDay || (GameDay() == kContestDay && GameHour() < 17))
        prizes += kContestPrize;
    if (GameDay() <= kMagicContestDay && EventServerDbg && !EventServerDbg->TestFlg(kContestHeld))
        prizes += kContestPrize;
    return prizes;
}

bool LandOpen(int node) {
    return EventServerDbg && EventServerDbg->TestFlg(PlaceOpenFlag(LandNodePlace(node)));
}

namespace {

bool FoundOnLand(ItemId m) {
    for (const NightFinds& f : kNightFinds)
        for (ItemId x : f.materials)
            if (x == m && LandOpen(f.node)) return true;
    return false;
}

bool SoldAtMarketOrLand(ItemId m) {
    return std::find(std::begin(MarketCandidates), std::end(MarketCandidates), m) !=
               std::end(MarketCandidates) ||
           FoundOnLand(m);
}

// 芙蘿蕾 still gives her flowers: she has not fallen ill.
bool FlowerbedOpen() {
    return GameDay() <= kLastFlowerbedDay && EventServerDbg &&
           !EventServerDbg->TestFlg(flag::FloraeCollapsed) &&
           !EventServerDbg->TestFlg(flag::FloraeDied);
}

// The shop can keep a goods in stock: its materials come from the market, the land, the
// key items or the cheap goods, and cost well below what the goods sells for.
// A goods material may itself be a goods the shop makes from such materials (願望秘石 for
// 風魔法石), one step down.
bool Makeable(ItemId g, bool sub = false) {
    int cost = 0;
    for (int k = 0; k < 3; ++k) {
        const ItemId m = RecipeMaterial(g, k);
        const int q = RecipeQuantity(g, k);
        if (!IsCatalogItem(m)) continue;
        if (ItemStock(m) == kKeyStock) continue;
        if (ItemStock(m) >= 4 * q) continue;  // at hand for a job
        if (m == item::FloraeFlowers && FlowerbedOpen()) continue;
        if (InGoodsRange(m) ? !Known(m) || (!Cheap(m) && (sub || !Makeable(m, true)))
                            : !SoldAtMarketOrLand(m))
            return false;
        cost += q * ItemBasePrice(m);
    }
    return cost <= 5 * ItemBasePrice(g);
}

// The dearest goods a full-price slot may take: the goods the town wants, cheapest first,
// while their customers' takings fit what may still come in a day before the money reaches
// the debt (the contests' prizes to come set aside). Planned from the money itself, day by
// day: a limit drawn from the takings of the days before swung with them, and a day of full
// slots closed the dear goods' slots the next.
int PriceLimit() {
    const long long room = kDebt - kDebtMargin - GameMoney() - PrizesToCome();
    const long long perDay = room / std::max(OpenDaysLeft(), 1);
    std::vector<ItemId> goods;
    for (ItemId g : AllGoods())
        if (Known(g) && Customers(g) > 0 && (Makeable(g) || ItemAvailable(g) > 0))
            goods.push_back(g);
    std::stable_sort(goods.begin(), goods.end(),
                     [](ItemId a, ItemId b) { return ItemBasePrice(a) < ItemBasePrice(b); });
    long long takings = 0;
    int limit = 20;
    for (ItemId g : goods) {
        takings += static_cast<long long>(Customers(g)) * ItemBasePrice(g);
        if (takings > perDay) break;
        limit = std::max(limit, ItemBasePrice(g));
    }
    return limit;
}

// Units a goods on a full-price slot needs today beside what its neighbours' customers take.
int SafeUnits(ItemId g) { return Customers(g) + Customers(g) / 10 + 2; }

// Customers of `from` that may reach over to its neighbour (one in ten, half of them each
// way from the inner slots), twice over for a margin; `lean`: once.
int Reach(const std::array<ItemId, kExhibitionSlots>& slots, int from, bool lean) {
    if (from < 2 || from > 9 || slots[from] == kNoItem) return 0;
    const bool oneWay = from == 2 || from == 5 || from == 6 || from == 9;
    const int c = Customers(slots[from]) * (lean ? 1 : 2);
    return oneWay ? (c + 9) / 10 : (c + 19) / 20;
}

bool SlotSafe(const std::array<ItemId, kExhibitionSlots>& slots, int s, bool lean = false) {
    const ItemId g = slots[s];
    if (g == kNoItem) return true;
    if (s == 0) return ItemAvailable(g) >= BargainMost();
    int need = SafeUnits(g);
    if (s >= 2) {
        const int lo = s == 6 ? -1 : s - 1, hi = s == 5 ? -1 : s + 1;
        if (lo >= 2) need += Reach(slots, lo, lean);
        if (hi >= 2 && hi <= 9) need += Reach(slots, hi, lean);
        need += 1;
    }
    return ItemAvailable(g) >= need;
}

// The dearer goods the town wants most, made for the bargain slot alone: its customers
// come at random and few, at half price, while the town's wants of it turn none away.
// A goods the town has taken to that the shop could never keep on a full-price slot (風魔法石
// from 9月1日) is made for it too: there its wants bring no customers at all, and the few
// it draws pay half.
ItemId BargainGoods() {
    const int dearest = HelpMoneyForecast() < kBargainDearMoney ? 600 : 250;
    const int limit = PriceLimit();
    ItemId best = kNoItem;
    for (ItemId g : AllGoods()) {
        if (!Known(g) || Cheap(g) || ItemBasePrice(g) > dearest || !Makeable(g)) continue;
        if (Popularity(g) < 20) continue;
        // Those too dear for a full-price slot first.
        auto rank = [limit](ItemId x) {
            return std::make_pair(ItemBasePrice(x) > limit, Popularity(x));
        };
        if (best == kNoItem || rank(g) > rank(best)) best = g;
    }
    return best;
}

// A material the help goods' jobs of the next days lack, which the land turns up (the
// market seldom has the rock salt).
bool LandShort(ItemId material) {
    if (!FoundOnLand(material)) return false;
    int need = 0;
    for (ItemId g : AllGoods()) {
        if (!HelpGoods(g)) continue;
        const int y = std::max(YieldPerBatch(g), 1);
        const int batches = (kNightMixDays * Customers(g) + y - 1) / y;
        for (int k = 0; k < 3; ++k)
            if (RecipeMaterial(g, k) == material) need += batches * RecipeQuantity(g, k);
    }
    return ItemStock(material) < need;
}

// The goods the bargain slot's goods is made from, which the shop makes for it alone;
// kNoItem for none.
ItemId BargainSubGoods() {
    const ItemId b = BargainGoods();
    if (b == kNoItem) return kNoItem;
    for (int k = 0; k < 3; ++k) {
        const ItemId m = RecipeMaterial(b, k);
        if (InGoodsRange(m) && !Cheap(m) && ItemStock(m) != kKeyStock) return m;
    }
    return kNoItem;
}

}  // namespace

bool HelpWantsFlowers() {
    return FlowerbedOpen() && ItemStock(item::FloraeFlowers) < kFlowersKept &&
           ItemStock(kFlowerBottle) < kFlowerBottlesKept;
}

long long HelpMoneyForecast() {
    return GameMoney() + DailyTakings() * OpenDaysLeft() + PrizesToCome();
}

bool HelpGoods(ItemId g) {
    if (!InGoodsRange(g) || !Known(g)) return false;
    if (g == BargainSubGoods()) return true;
    if (ItemBasePrice(g) > PriceLimit()) return g == BargainGoods();
    // The cheap goods always; a dearer one the town wants.
    return Makeable(g) && (Cheap(g) || Popularity(g) >= 12 || ItemSlot(g) >= 0);
}

int HelpTarget(ItemId g) {
    if (!HelpGoods(g)) return 0;
    if (g == BargainSubGoods()) {
        // What the bargain goods' jobs to its stock take, and two more.
        const ItemId b = BargainGoods();
        const int y = std::max(YieldPerBatch(b), 1);
        int q = 1;
        for (int k = 0; k < 3; ++k)
            if (RecipeMaterial(b, k) == g) q = RecipeQuantity(b, k);
        return q * std::max((HelpTarget(b) - ItemStock(b) + y - 1) / y, 0) + 2;
    }
    if (ItemBasePrice(g) > PriceLimit()) return BargainMost() + 15;
    return std::clamp(3 * Customers(g) + 15, 30, 95);
}

std::array<ItemId, kExhibitionSlots> HelpSlots(const std::vector<ItemId>& leaveOff) {
    std::array<ItemId, kExhibitionSlots> slots = kEmptySlots;
    // Only the goods the shop makes: a sale seeds the town's wants of a goods, and once the
    // stock of one it cannot make is gone, its customers are turned away.
    auto usable = [&](ItemId g) {
        return HelpGoods(g) && ItemAvailable(g) > 0 &&
               std::find(leaveOff.begin(), leaveOff.end(), g) == leaveOff.end();
    };
    auto byCustomers = [](ItemId a, ItemId b) { return Customers(a) > Customers(b); };
    // The help goods whose stock covers their customers at full price, the most wanted first.
    std::vector<ItemId> full, short_;
    // 芙蘿蕾花香瓶 on the bargain slot: its flowers, four a day at most, keep that slot's few
    // customers served, where on a full-price slot the town's wants of it ask for more.
    const bool flowerBargain =
        ItemAvailable(kFlowerBottle) >= BargainMost() &&
        std::find(leaveOff.begin(), leaveOff.end(), kFlowerBottle) == leaveOff.end();
    if (flowerBargain) slots[0] = kFlowerBottle;
    for (ItemId g : AllGoods()) {
        if (flowerBargain && g == kFlowerBottle) continue;
        if (!usable(g) || ItemBasePrice(g) > PriceLimit()) continue;
        if (ItemAvailable(g) >= SafeUnits(g) + 2)
            full.push_back(g);
        else
            short_.push_back(g);
    }
    std::stable_sort(full.begin(), full.end(), byCustomers);
    std::stable_sort(short_.begin(), short_.end(), byCustomers);
    // Spare goods for a group the cheap goods cannot fill: those the town hardly wants, with
    // units for the customers who reach over. A sale seeds the town's wants of it, so only
    // goods the shop can make and keep on the slots: a dear one the town learns to want
    // would turn its customers away.
    std::vector<ItemId> spare;
    for (ItemId g : AllGoods())
        if (usable(g) && g != slots[0] && Customers(g) <= 2 &&
            std::find(full.begin(), full.end(), g) == full.end() && ItemAvailable(g) >= 6 &&
            ItemBasePrice(g) <= std::min(PriceLimit(), 120))
            spare.push_back(g);
    std::stable_sort(spare.begin(), spare.end(),
                     [](ItemId a, ItemId b) { return ItemAvailable(a) > ItemAvailable(b); });
    // The groups first, each full or empty: slot by slot the most wanted goods whose stock
    // covers its customers and those who reach over from the slots beside it, the spares
    // after the wanted goods; slot 1 (no neighbour reaches it) takes the next wanted goods.
    std::vector<ItemId> pool = full;
    pool.insert(pool.end(), spare.begin(), spare.end());
    std::vector<bool> used(pool.size(), false);
    // A group the margins cannot fill is tried again with the customers who reach over
    // counted once: an empty group turns all its goods' customers away.
    for (const int first : {2, 6}) {
        for (const bool lean : {false, true}) {
            std::array<ItemId, kExhibitionSlots> trial = slots;
            std::vector<bool> taken = used;
            bool filled = true;
            for (int s = first; s < first + 4 && filled; ++s) {
                filled = false;
                for (std::size_t i = 0; i < pool.size() && !filled; ++i) {
                    if (taken[i]) continue;
                    trial[s] = pool[i];
                    bool safe = true;
                    for (int t = first; t <= s; ++t) safe &= SlotSafe(trial, t, lean);
                    if (safe) {
                        taken[i] = true;
                        filled = true;
                    }
                }
                if (!filled) trial[s] = kNoItem;
            }
            if (!filled) continue;
            slots = trial;
            used = taken;
            break;
        }
    }
    for (std::size_t i = 0; i < full.size(); ++i)
        if (!used[i]) {
            slots[1] = full[i];
            used[i] = true;
            break;
        }
    // Slot 1 sells at three quarters of the price: the goods of the largest takings goes
    // there, when the group it leaves stays safe with the goods that takes its place.
    if (slots[1] != kNoItem) {
        auto takings = [](ItemId g) { return Customers(g) * ItemBasePrice(g); };
        for (int s = 2; s < kExhibitionSlots; ++s) {
            if (slots[s] == kNoItem || takings(slots[s]) <= takings(slots[1])) continue;
            std::array<ItemId, kExhibitionSlots> trial = slots;
            std::swap(trial[1], trial[s]);
            const int first = s < 6 ? 2 : 6;
            bool safe = SlotSafe(trial, 1);
            for (int t = first; t < first + 4; ++t) safe &= SlotSafe(trial, t, true);
            if (safe) slots = trial;
        }
    }
    // Last the bargain slot, whose customers come at random and not for the town's wants: a
    // goods there draws none of those, so it takes the most wanted goods left off the
    // others whose stock covers the most it may sell: the dearer goods made for it, those
    // the money leaves off, or any in stock the shop cannot make (黑貓掃帚 the town took to).
    if (flowerBargain) return slots;
    std::vector<ItemId> left;
    for (std::size_t i = 0; i < full.size(); ++i)
        if (!used[i]) left.push_back(full[i]);
    left.insert(left.end(), short_.begin(), short_.end());
    if (const ItemId bargain = BargainGoods();
        bargain != kNoItem && usable(bargain) &&
        std::find(slots.begin(), slots.end(), bargain) == slots.end())
        left.push_back(bargain);
    for (ItemId g : AllGoods())
        if (Known(g) && std::find(leaveOff.begin(), leaveOff.end(), g) == leaveOff.end() &&
            std::find(left.begin(), left.end(), g) == left.end())
            left.push_back(g);
    for (ItemId g : left)
        if (ItemAvailable(g) >= BargainMost() &&
            std::find(slots.begin() + 1, slots.end(), g) == slots.end() &&
            (slots[0] == kNoItem || Popularity(g) > Popularity(slots[0])))
            slots[0] = g;
    return slots;
}

ItemId HelpMixGoods(bool market) {
    // No job that would keep her in from the night's search.
    if (GameHour() >= 16 && GameHour() < 19 && HelpLandNode() >= 0) return kNoItem;
    ItemId best = kNoItem;
    long long bestValue = 0;
    for (ItemId g : AllGoods()) {
        if (!HelpGoods(g)) continue;
        const int y = YieldPerBatch(g);
        const int shortfall = HelpTarget(g) - ItemStock(g);
        if (y <= 0 || shortfall <= 0 || ItemStock(g) + y > 99) continue;
        bool can = true;
        for (int k = 0; k < 3; ++k) {
            const ItemId m = RecipeMaterial(g, k);
            const int q = RecipeQuantity(g, k);
            if (!IsCatalogItem(m) || ItemStock(m) == kKeyStock) continue;
            if (ItemStock(m) < q && !(market && OnMarket(m, q - ItemStock(m)))) can = false;
        }
        if (!can) continue;
        // The customers an hour of mixing keeps served; a goods off the slots or nearly
        // out comes first.
        const int customers = ItemBasePrice(g) > PriceLimit() ? BargainMost() / 2 : Customers(g);
        long long v = static_cast<long long>(std::min(shortfall, 4 * y)) * (customers + 3) * 100 /
                      RecipeHours(g, 1);
        if (ItemStock(g) < SafeUnits(g) + 10) v *= 3;
        if (v > bestValue) {
            best = g;
            bestValue = v;
        }
    }
    return best;
}

int HelpBatches(ItemId g) {
    if (RecipeHours(g, 1) < 2) return 4;
    const int y = std::max(YieldPerBatch(g), 1);
    return std::clamp((HelpTarget(g) - ItemStock(g) + y - 1) / y, 1, 4);
}

std::vector<std::pair<ItemId, int>> HelpMarketBuys() {
    std::vector<std::pair<ItemId, int>> buy;
    // Units of each material the cheap goods need for the days ahead, and a stock to start on.
    IdTable<ItemId, int, kItemCount> need{};
    for (ItemId g : AllGoods()) {
        if (!HelpGoods(g)) continue;
        const int y = std::max(YieldPerBatch(g), 1);
        const int units = HelpTarget(g) + kDaysAhead * Customers(g) - ItemStock(g);
        const int batches = std::max((units + y - 1) / y, 4);
        for (int k = 0; k < 3; ++k) {
            const ItemId m = RecipeMaterial(g, k);
            if (IsCatalogItem(m) && !InGoodsRange(m) && ItemStock(m) != kKeyStock)
                need[m] += batches * RecipeQuantity(g, k);
        }
    }
    long long money = GameMoney() - kCashKept;
    for (int i = 0; i < kMarketOffers; ++i) {
        const ItemId m = MarketItem(i);
        if (InGoodsRange(m) || !IsCatalogItem(m) || MarketStock(i) <= 0) continue;
        const int want = ItemBasePrice(m) <= 50 ? std::max(need[m], kMaterialStock) : need[m];
        const int units = std::min(want, 99) - ItemStock(m);
        const int afford =
            static_cast<int>(std::min<long long>(units, money / std::max(ItemBasePrice(m), 1)));
        if (afford <= 0) continue;
        money -= static_cast<long long>(afford) * ItemBasePrice(m);
        buy.emplace_back(m, afford);
    }
    // The money that would come within 60,000 G of the debt by the year's end goes into the dearest
    // materials (they keep; they are not sold), so that the cheap goods stay on the slots.
    long long surplus = HelpMoneyForecast() - (kDebt - 60000);
    if (surplus > 0) {
        std::vector<int> offers;
        for (int i = 0; i < kMarketOffers; ++i)
            if (MarketStock(i) > 0 && !InGoodsRange(MarketItem(i))) offers.push_back(i);
        std::stable_sort(offers.begin(), offers.end(), [](int a, int b) {
            return ItemBasePrice(MarketItem(a)) > ItemBasePrice(MarketItem(b));
        });
        for (int i : offers) {
            const ItemId m = MarketItem(i);
            const int price = ItemBasePrice(m);
            int have = 0;
            for (const auto& b : buy)
                if (b.first == m) have += b.second;
            const int room = 99 - ItemStock(m) - have;
            const int units = static_cast<int>(std::min<long long>(
                {static_cast<long long>(room), static_cast<long long>(MarketStock(i) - have),
                 surplus / price + 1, money / price}));
            if (units <= 0) continue;
            surplus -= static_cast<long long>(units) * price;
            money -= static_cast<long long>(units) * price;
            bool merged = false;
            for (auto& b : buy)
                if (b.first == m) {
                    b.second += units;
                    merged = true;
                }
            if (!merged) buy.emplace_back(m, units);
            if (surplus <= 0) break;
        }
    }
    return buy;
}

int HelpLandNode() {
    // Units of each material the goods need for the days ahead.
    IdTable<ItemId, int, kItemCount> need{};
    for (ItemId g : AllGoods()) {
        if (!HelpGoods(g)) continue;
        const int y = std::max(YieldPerBatch(g), 1);
        const int units = HelpTarget(g) + kDaysAhead * Customers(g) - ItemStock(g);
        const int batches = std::max((units + y - 1) / y, 2);
        for (int k = 0; k < 3; ++k) {
            const ItemId m = RecipeMaterial(g, k);
            if (IsCatalogItem(m) && !InGoodsRange(m) && ItemStock(m) != kKeyStock)
                need[m] += batches * RecipeQuantity(g, k);
        }
    }
    // Materials the market never sells count in full, the others at a third.
    // The lake's water, which the most wanted cheap goods take, counts three times.
    auto lack = [&](ItemId m) {
        const int units = std::min(need[m], m == kLakeWater ? 80 : 60) - ItemStock(m);
        if (units <= 0) return 0;
        if (m == kLakeWater) return 3 * units;
        if (m == kRockSalt) return 2 * units;
        // 海星砂 turns up at the even hours alone, three finds in ten, and its place's short
        // list loses to the crater's every night unless it counts four times.
        if (m == kStarSand) return 4 * units;
        return SoldAtMarket(m) ? units / 3 : units;
    };
    // The lake's water first: the most wanted cheap goods wait for it.
    if (lack(kLakeWater) > 0 && LandOpen(kLake)) return kLake;
    int node = -1, most = 3;
    for (const NightFinds& place : kNightFinds) {
        if (!LandOpen(place.node)) continue;
        int short_ = 0;
        for (ItemId m : place.materials)
            if (m != kNoItem) short_ += lack(m);
        if (short_ > most) {
            most = short_;
            node = place.node;
        }
    }
    return node;
}

bool HelpNightMix() {
    if (HelpMixGoods(false) == kNoItem) return false;
    // But not when the lake's water or the rock salt falls short of the next days' jobs.
    return !LandShort(kLakeWater) && !LandShort(kRockSalt);
}

void HelpLog(const std::array<ItemId, kExhibitionSlots>& slots, const RepLedger& l) {
    if (!std::getenv("HELPSHOP_LOG")) return;
    std::fprintf(
        stderr,
        "help day %d rep %d money %d forecast %lld decay %d cond %d (w%d o%d s%d t%d p%d x%d) |",
        GameDay(), GameReputation(), GameMoney(), HelpMoneyForecast(), RepDecayCount(),
        GameCondition(), l.weekly, l.ordersFailed, l.soldOut, l.turnedAway, l.peddled, l.other);
    for (ItemId g : AllGoods())
        if (Popularity(g) >= 4)
            std::fprintf(stderr, " %d:%d(%d)%s", g.Number(), Popularity(g), ItemStock(g),
                         ItemSlot(g) >= 0 || std::find(slots.begin(), slots.end(), g) != slots.end()
                             ? "*"
                             : "");
    std::fprintf(stderr, " | slots");
    for (int s = 0; s < kExhibitionSlots; ++s)
        std::fprintf(stderr, " %d(%d)", slots[s].Number(),
                     slots[s] != kNoItem ? ItemAvailable(slots[s]) : 0);
    std::fprintf(stderr, " | stock");
    for (ItemId g : kCheapGoods)
        std::fprintf(stderr, " %d:%d/%d%s", g.Number(), ItemStock(g), ItemAvailable(g),
                     HelpGoods(g) ? "" : "-");
    for (ItemId m : {item::LakeWater, item::RockSalt, item::Tulip, item::Herb, item::FloraeFlowers,
                     item::Peach, item::VolcanicRock, item::VolcanoWater, item::BigTreeLeaf,
                     item::BigTreeSap, item::BigTreeBranch, item::StarfishSand, item::Glowstone,
                     item::Dandelion, item::NightMorningGlory, item::StarfishStone, item::WishStone,
                     item::FireLiquor, item::ScentedOil})
        std::fprintf(stderr, " m%d:%d", m.Number(), ItemStock(m));
    // Yesterday's sales and takings, the goods mixed since the last morning (stock and sales
    // against the stock then) with the hours their jobs took, and today's dearest goods for a
    // full-price slot.
    static IdTable<ItemId, int, kGoodsCount> before{};
    static int loggedDay = -1;
    int sold = 0, made = 0, takings = 0, hours = 0;
    for (ItemId g : AllGoods()) {
        const int stock = ItemStock(g) == kKeyStock ? 0 : ItemStock(g);
        const int s = GameDay() > 0 ? DailySoldCount(g, GameDay() - 1) : 0;
        sold += s;
        takings += GameDay() > 0 ? DailyRevenue(g, GameDay() - 1) : 0;
        const int m = loggedDay == GameDay() - 1 ? std::max(stock + s - before[g], 0) : 0;
        made += m;
        hours += m * RecipeHours(g, 1);
        before[g] = stock;
    }
    loggedDay = GameDay();
    std::fprintf(stderr, " | sold %d takings %d made %d in %dh limit %d", sold, takings, made,
                 (hours + 5) / 10, PriceLimit());
    std::fprintf(stderr, " | night %d | have", HelpLandNode());
    for (ItemId g : AllGoods())
        if (ItemStock(g) > 0 && ItemStock(g) != kKeyStock)
            std::fprintf(stderr, " %d:%d%s", g.Number(), ItemAvailable(g), HelpGoods(g) ? "H" : "");
    std::fprintf(stderr, "\n");
}

}  // namespace route
