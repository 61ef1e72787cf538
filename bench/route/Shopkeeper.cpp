#include "bench/route/Shopkeeper.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "bench/route/HelpShop.h"
#include "bench/route/Windows.h"
#include "bench/simyear/SimYear.h"
#include "core/Register.h"
#include "platform/Application.h"
#include "platform/Big5.h"
#include "platform/Controls.h"
#include "platform/Files.h"
#include "platform/Transcript.h"
#include "platform/headless/HeadlessBackend.h"
#include "shop/Catalog.h"
#include "shop/Demand.h"
#include "shop/Exhibition.h"
#include "shop/Fashion.h"
#include "shop/GameDialog.h"
#include "shop/GameState.h"
#include "shop/Heroine.h"
#include "shop/Itemlist.h"
#include "shop/Itemmix.h"
#include "shop/Itemmixlist.h"
#include "shop/Main.h"
#include "shop/Market.h"
#include "shop/Marketbuy.h"
#include "shop/Marketlist.h"
#include "shop/Mixconfirm.h"
#include "shop/Mixing.h"
#include "shop/Option.h"
#include "shop/Saveloadmsg.h"
#include "shop/Shop.h"
#include "skin/CHBCBTN.h"
#include "tests/support/EventResponders.h"
#include "tests/support/HeadlessApp.h"
#include "town/EvCommands.h"
#include "town/EvControler.h"
#include "town/MapTables.h"
#include "town/Mapform.h"
#include "town/Spbtnfm.h"
#include "town/Srcdbtxtform21.h"

namespace fs = std::filesystem;
using namespace command;

namespace route {

namespace {

// The virtual milliseconds the shopkeeper takes before each click.
constexpr std::uint32_t kClickMs = 100;
constexpr int kShopFront = 0;        // the town node of the shop
constexpr int kFlowerHouse = 1;      // the town node of 芙蘿蕾's house and the flowerbed
constexpr int kNightMixEnd = 29;     // 05:00 the next morning, counted from this day's 00:00
constexpr int kFlowerTripHour = 16;  // she leaves then and reaches the flowerbed at 17:00
constexpr int kWellStocked = 20;     // units on hand that need no mixing
constexpr int kMixPages = 8;         // pages of the mixing list looked through for a goods
constexpr int kSquare = 3;           // the town node of the square (the market, peddling)
constexpr int kSchool = 7;           // the town node of the magic school
constexpr int kOutskirts = 8;        // the town node that leads to the land map
constexpr int kSpring = 2;           // the land node of the forest spring
constexpr ItemId kNightGlory = item::NightMorningGlory;  // 夜牽牛
constexpr ItemId kLily = item::Lily;
// What the searches of a land node turn up most (night and day), for the goodwill
// shopkeeper's night searches outside a plan's reputation days (kNightFinds on them). The finds go
// by the place's number and do not follow the materials' names: 湖水 at 大樹丘 (7), the great
// tree's at 伊斯特山‧火山口 (6).
constexpr NightFinds kLandFinds[] = {
    {7, {item::LakeWater, item::Cosmos, kNoItem, kNoItem, kNoItem, kNoItem}},
    {3, {item::RockSalt, item::Kiwiberry, kNoItem, kNoItem, kNoItem, kNoItem}},
    {8, {item::StarfishSand, item::StarfishStone, kNoItem, kNoItem, kNoItem, kNoItem}},
    {6,
     {item::BigTreeSap, item::BigTreeBranch, item::BigTreeLeaf, item::Bellflower, kNoItem,
      kNoItem}},
    {2, {item::Lily, item::NightMorningGlory, item::Cosmos, item::Nightglow, kNoItem, kNoItem}},
    {1, {item::Mushroom, kNoItem, kNoItem, kNoItem, kNoItem, kNoItem}},
    {5, {item::VolcanicRock, item::VolcanoWater, kNoItem, kNoItem, kNoItem, kNoItem}},
};
constexpr int kPeddleRepute = kContestReputation;  // peddling raises the reputation below this
constexpr int kLetGoPrice = 1000;                  // the shop let go lays out goods below this
constexpr int kPeddleReserve = 24;                 // units kept in the reserve for peddling
constexpr int kCashKept = 3000;                    // money the market purchases leave in hand
constexpr int kStockAheadPopularity = 10;          // goods whose materials are bought ahead
constexpr int kBatchesAhead = 12;                  // batches' worth of them

// Units one batch of a goods yields at the heroine's level (the mixing dialog's rule).
int YieldPerBatch(ItemId g) { return PlannedMixYield(g, 4) / 4; }

// Units of each item that mixing for sale leaves for the story (none by default).
using Kept = IdTable<ItemId, int, kItemCount>;
const Kept kNoneKept{};

// Whether a material can be had: in stock beyond what is kept (or a key item), or, with
// `market`, among today's market offers.
bool Obtainable(ItemId m, int units, bool market, const Kept& kept = kNoneKept) {
    if (!IsCatalogItem(m)) return true;
    const int spare = ItemStock(m) - kept[m];
    if (ItemStock(m) == kKeyItemStock || spare >= units) return true;
    if (!market) return false;
    for (int i = 0; i < kMarketOffers; ++i)
        if (MarketItem(i) == m && MarketStock(i) + spare >= units) return true;
    return false;
}

bool MarketOpenToday() {
    const int d = GameDay();
    return !IsRestDay(d) && d != 48;
}

// The batches (up to four) of a goods the materials at hand allow, beyond what is kept.
int BatchesAtHand(ItemId g, const Kept& kept = kNoneKept) {
    for (int b = 4; b >= 1; --b) {
        bool enough = true;
        for (int k = 0; k < 3; ++k) {
            const ItemId m = RecipeMaterial(g, k);
            if (IsCatalogItem(m) && ItemStock(m) - kept[m] < b * RecipeQuantity(g, k))
                enough = false;
        }
        if (enough) return b;
    }
    return 0;
}

// The batches (one to four) that make `units` of a goods at the level and the condition
// of now; four when even they fall short.
int BatchesFor(ItemId g, int units) {
    int b = 1;
    while (b < 4 && MixResultCount(PlannedMixYield(g, b), GameCondition()) < units) ++b;
    return b;
}

// Goods the rich shopkeeper still makes: its stock is short of what about three days
// of the town's wants take (ten units at least, to show it and let it catch on).
bool ShortOnShelf(ItemId g) {
    const int perDay = Popularity(g) * std::max(GameReputation(), 5) / 100;
    return ItemStock(g) < std::clamp(3 * perDay + 10, 10, 90);
}

// What a goods brings per hour of mixing, weighed by how well it sells.
long long MixValue(ItemId g) {
    const int y = YieldPerBatch(g);
    if (y <= 0) return 0;
    return static_cast<long long>(ItemBasePrice(g)) * y * (Popularity(g) + 10) / RecipeHours(g, 1);
}

// Units a goods on `slot` may sell today: its customers from the town's wants (the
// bargain slot's come at random, up to nine hours of reputation / 20 + 1), with a margin
// for the customers who take from a neighbouring slot too.
int DayDemand(ItemId g, int slot) {
    const int r = GameReputation();
    if (slot == 0) return 9 * (r / 20 + 1);
    return Popularity(g) * r / 100 * 5 / 4 + 2;
}

// The rich shopkeeper's slots: on the bargain slot 0 (whose customers come whatever the
// fashion, and whose sales seed it three times) the dearest goods the town does not yet
// want; the rest by what they take in: popularity times price.
std::array<ItemId, kExhibitionSlots> RichSlots(const std::vector<ItemId>& leaveOff) {
    std::vector<ItemId> goods;
    for (ItemId g : AllGoods())
        if (ItemStock(g) != kKeyItemStock && ItemAvailable(g) > 0 &&
            std::find(leaveOff.begin(), leaveOff.end(), g) == leaveOff.end())
            goods.push_back(g);
    std::array<ItemId, kExhibitionSlots> slots = kEmptySlots;
    ItemId seed = kNoItem;
    for (ItemId g : goods)
        if (Popularity(g) < 8 && ItemAvailable(g) >= DayDemand(g, 0) &&
            (seed == kNoItem || ItemBasePrice(g) > ItemBasePrice(seed)))
            seed = g;
    // No slot that would sell out: a sold-out slot costs the evening a point of
    // reputation, more than the customers a missing goods turns away.
    if (seed != kNoItem) {
        slots[0] = seed;
        goods.erase(std::find(goods.begin(), goods.end(), seed));
    }
    const auto short_ = std::stable_partition(
        goods.begin(), goods.end(), [](ItemId g) { return ItemAvailable(g) >= DayDemand(g, 2); });
    // Goods the town hardly wants fill the slots left over, the safest first: an empty
    // slot beside a full one fails the customers who reach over to it, and that costs
    // the evening's point as a sold-out slot does.
    std::vector<ItemId> spare;
    for (auto it = short_; it != goods.end(); ++it)
        if (Popularity(*it) <= 5 && ItemAvailable(*it) >= 4) spare.push_back(*it);
    goods.erase(short_, goods.end());
    std::stable_sort(spare.begin(), spare.end(), [](ItemId a, ItemId b) {
        return ItemAvailable(a) - DayDemand(a, 2) > ItemAvailable(b) - DayDemand(b, 2);
    });
    auto takings = [](ItemId g) {
        return static_cast<long long>(Popularity(g) + 2) * ItemBasePrice(g);
    };
    std::stable_sort(goods.begin(), goods.end(),
                     [&](ItemId a, ItemId b) { return takings(a) > takings(b); });
    constexpr int order[kExhibitionSlots] = {2, 3, 4, 5, 6, 7, 8, 9, 1, 0};
    std::size_t next = 0;
    for (int k : order)
        if (slots[k] == kNoItem && next < goods.size()) slots[k] = goods[next++];
    next = 0;
    for (int k : order)
        if (slots[k] == kNoItem && next < spare.size()) slots[k] = spare[next++];
    return slots;
}

// ---- the shop let go before a plan's reputation days

// Money the shop let go keeps short of the debt, and what an opening day of a plan's
// reputation days may take in (the serving shop's goods under 1,000 G), set aside for
// them.
constexpr int kKeptShortOfDebt = 40000;
constexpr int kRepDayTakings = 12000;

// Opening days from today before the plan's reputation days (`before`) and on them up
// to the beauty contest (`on`).
void OpeningDaysAhead(const Goals& goals, int& before, int& on) {
    before = on = 0;
    for (int d = GameDay(); d <= std::min(goals.repTo, kBeautyContestDay - 1); ++d)
        if (IsShopOpenDay(d)) ++(d < goals.repFrom ? before : on);
}

int DailyCustomers(ItemId g);

// What the money may still gain before the plan's reputation days: the debt less the
// money kept short of it, the money, the contests' prizes to come and those days' takings.
long long KeepingNameRoom(const Goals& goals, int& openingDays) {
    int on = 0;
    OpeningDaysAhead(goals, openingDays, on);
    return kDebt - kKeptShortOfDebt - static_cast<long long>(GameMoney()) - PrizesToCome() -
           static_cast<long long>(on) * kRepDayTakings;
}

// The dearest goods the shop let go lays out before the plan's reputation days: the
// goods the town wants, cheapest first, while their customers' takings fit what the
// money may still gain in an opening day before those days; the cheapest goods whatever
// the room. Planned from the money each morning, so what the market's materials cost is
// counted too.
int KeepingNameLimit(const Goals& goals) {
    int before = 0;
    const long long perDay = KeepingNameRoom(goals, before) / std::max(before, 1);
    std::vector<ItemId> goods;
    for (ItemId g : AllGoods())
        if (IsItemUnlocked(g) && ItemStock(g) != kKeyItemStock) goods.push_back(g);
    std::stable_sort(goods.begin(), goods.end(),
                     [](ItemId a, ItemId b) { return ItemBasePrice(a) < ItemBasePrice(b); });
    long long takings = 0;
    int limit = goods.empty() ? 0 : ItemBasePrice(goods.front());
    for (ItemId g : goods) {
        takings += static_cast<long long>(DailyCustomers(g)) * ItemBasePrice(g);
        if (takings > perDay) break;
        limit = ItemBasePrice(g);
    }
    return limit;
}

// ---- the goodwill shopkeeper

// Money from which the goodwill shopkeeper keeps the dear goods off the counter: its
// ending is the one without the debt paid.
constexpr int kMoneyWatch = 750000;

// The dearest goods the goodwill shopkeeper lays out with `money` in hand: all of them
// well short of the debt, fewer as it comes nearer.
int PriceLimit(int money) {
    if (money < 750000) return 1 << 30;
    if (money < 850000) return 120;
    if (money < 930000) return 60;
    return 30;
}

// Customers a goods draws in a day at today's popularity and reputation.
int DailyCustomers(ItemId g) { return Popularity(g) * std::max(GameReputation(), 10) / 100; }

// Units a full-price slot may need today: its customers with a margin for the popularity
// that grows overnight and for the customers who reach over from a neighbouring slot.
int SafeUnits(ItemId g) { return DailyCustomers(g) * 3 / 2 + 3; }

// Units the bargain slot may need today: its customers come at random, reputation / 20 + 1
// at most an hour, half that on the average; with a margin.
int BargainUnits() { return 9 * (GameReputation() / 20 + 1) / 2 + 4; }

// Units the goodwill shopkeeper keeps of a goods: three days of its customers and ten to
// start with for a goods the town wants at all.
int GoodwillTarget(ItemId g) {
    if (Popularity(g) < 3) return 0;
    return std::clamp(3 * DailyCustomers(g) + 10, 10, 95);
}

// Customers a mixing hour of the goods serves, weighed by how much the town wants it;
// with `nearDebt`, the cheap goods first once the money nears the debt.
long long ServeValue(ItemId g, bool nearDebt) {
    const int y = YieldPerBatch(g);
    const int shortfall = GoodwillTarget(g) - ItemStock(g);
    if (y <= 0 || shortfall <= 0) return 0;
    long long v = static_cast<long long>(std::min(shortfall, 4 * y)) * (DailyCustomers(g) + 1) *
                  100 / RecipeHours(g, 1);
    // Near the debt the cheap goods first: the money is to stay short of it.
    if (nearDebt && GameMoney() >= kMoneyWatch) v = v * 100 / std::max(ItemBasePrice(g), 1);
    return v;
}

// The goodwill shopkeeper's slots: the goods the stock covers for the day on the full-price
// slots, the most wanted first; on the bargain slot (where the town's wants bring no
// customers, only a few at random) the most wanted goods left over whose stock covers
// those few; goods the town hardly wants on any slot left, so that no customer reaches
// over to an empty one. None dearer than `dearest`.
std::array<ItemId, kExhibitionSlots> GoodwillSlots(const std::vector<ItemId>& leaveOff,
                                                   int dearest) {
    std::vector<ItemId> goods;
    for (ItemId g : AllGoods())
        if (ItemStock(g) != kKeyItemStock && ItemAvailable(g) > 0 && ItemBasePrice(g) <= dearest &&
            std::find(leaveOff.begin(), leaveOff.end(), g) == leaveOff.end())
            goods.push_back(g);
    std::stable_sort(goods.begin(), goods.end(),
                     [](ItemId a, ItemId b) { return Popularity(a) > Popularity(b); });
    std::array<ItemId, kExhibitionSlots> slots = kEmptySlots;
    std::vector<ItemId> left;
    constexpr int order[kExhibitionSlots - 1] = {2, 3, 4, 5, 6, 7, 8, 9, 1};
    std::size_t next = 0;
    for (ItemId g : goods) {
        if (next < std::size(order) && ItemAvailable(g) >= SafeUnits(g))
            slots[order[next++]] = g;
        else
            left.push_back(g);
    }
    for (auto it = left.begin(); it != left.end(); ++it)
        if (ItemAvailable(*it) >= BargainUnits()) {
            slots[0] = *it;
            left.erase(it);
            break;
        }
    // Spare goods: the least wanted with the most units.
    std::stable_sort(left.begin(), left.end(), [](ItemId a, ItemId b) {
        return ItemAvailable(a) - SafeUnits(a) > ItemAvailable(b) - SafeUnits(b);
    });
    std::size_t spare = 0;
    for (int k : order)
        if (slots[k] == kNoItem && spare < left.size() && ItemAvailable(left[spare]) >= 4 &&
            Popularity(left[spare]) <= 5)
            slots[k] = left[spare++];
    return slots;
}

// The slots 2..9 left empty filled with the goods that have units to spare: a customer
// now and then takes one more from a neighbouring slot, and one who finds it empty
// costs the evening a point of reputation, as a slot sold out does.
void FillEmptySlots(std::array<ItemId, kExhibitionSlots>& slots,
                    const std::vector<ItemId>& leaveOff) {
    std::vector<ItemId> spare;
    for (ItemId g : AllGoods())
        if (ItemStock(g) != kKeyItemStock && ItemAvailable(g) >= SafeUnits(g) - 1 &&
            std::find(leaveOff.begin(), leaveOff.end(), g) == leaveOff.end() &&
            std::find(slots.begin(), slots.end(), g) == slots.end())
            spare.push_back(g);
    std::stable_sort(spare.begin(), spare.end(), [](ItemId a, ItemId b) {
        return ItemAvailable(a) - SafeUnits(a) > ItemAvailable(b) - SafeUnits(b);
    });
    std::size_t next = 0;
    for (int k = 2; k < kExhibitionSlots && next < spare.size(); ++k)
        if (slots[k] == kNoItem) slots[k] = spare[next++];
    // A group (2..5, 6..9) still short: its goods move to slot 1 and the bargain slot,
    // whose customers reach nowhere, when that empties the group.
    for (const int first : {6, 2}) {
        std::vector<int> group;
        for (int k = first; k < first + 4; ++k)
            if (slots[k] != kNoItem) group.push_back(k);
        if (group.empty() || group.size() == 4) continue;
        std::vector<int> to;
        for (const int k : group) {
            if (slots[1] == kNoItem && std::find(to.begin(), to.end(), 1) == to.end())
                to.push_back(1);
            else if (slots[0] == kNoItem && ItemAvailable(slots[k]) >= BargainUnits() &&
                     std::find(to.begin(), to.end(), 0) == to.end())
                to.push_back(0);
        }
        if (to.size() != group.size()) continue;
        for (std::size_t i = 0; i < group.size(); ++i) {
            slots[static_cast<std::size_t>(to[i])] = slots[static_cast<std::size_t>(group[i])];
            slots[static_cast<std::size_t>(group[i])] = kNoItem;
        }
    }
    // Slot 1 and the bargain slot sell too, and every unit sold counts toward the rest
    // day's reckoning: the spare goods left over go there when their units cover them.
    for (; next < spare.size(); ++next) {
        const ItemId g = spare[next];
        if (std::find(slots.begin(), slots.end(), g) != slots.end()) continue;
        if (slots[1] == kNoItem)
            slots[1] = g;
        else if (slots[0] == kNoItem && ItemAvailable(g) >= BargainUnits())
            slots[0] = g;
    }
}

// Empty slots of the groups 2..5 and 6..9 that hold goods beside them.
int GroupHoles(const std::array<ItemId, kExhibitionSlots>& slots) {
    int holes = 0;
    for (const int first : {2, 6}) {
        int empty = 0;
        for (int k = first; k < first + 4; ++k)
            empty += slots[static_cast<std::size_t>(k)] == kNoItem;
        if (empty < 4) holes += empty;
    }
    return holes;
}

// The bargain slot on the reputation's days: its customers come whatever the town
// wants (some nine a day at reputation 20, half that below it), and every unit sold
// counts toward the rest day's reckoning, the one rise above 20. Left empty, it takes
// the goods with the units for its day: one not on show (the most units), else one of a
// full-price slot that draws fewer customers there than the bargain slot brings (the
// least wanted), when the slots left still hold no empty one beside a full one.
void FillBargainSlot(std::array<ItemId, kExhibitionSlots>& slots,
                     const std::vector<ItemId>& leaveOff, int dearest) {
    if (slots[0] != kNoItem) return;
    const int brings = 9 * (GameReputation() / 20 + 1) / 2;
    std::vector<ItemId> candidates;
    for (ItemId g : AllGoods())
        if (ItemStock(g) != kKeyItemStock && ItemAvailable(g) >= BargainUnits() &&
            ItemBasePrice(g) <= dearest &&
            std::find(leaveOff.begin(), leaveOff.end(), g) == leaveOff.end())
            candidates.push_back(g);
    const auto shown = [&](ItemId g) {
        return std::find(slots.begin(), slots.end(), g) != slots.end();
    };
    std::stable_sort(candidates.begin(), candidates.end(), [&](ItemId a, ItemId b) {
        if (shown(a) != shown(b)) return !shown(a);
        if (shown(a) && DailyCustomers(a) != DailyCustomers(b))
            return DailyCustomers(a) < DailyCustomers(b);
        return ItemAvailable(a) > ItemAvailable(b);
    });
    const int holes = GroupHoles(slots);
    for (const ItemId g : candidates) {
        std::array<ItemId, kExhibitionSlots> next = slots;
        const auto at = std::find(next.begin(), next.end(), g);
        if (at != next.end()) {
            if (DailyCustomers(g) >= brings) continue;
            *at = kNoItem;
        }
        next[0] = g;
        FillEmptySlots(next, leaveOff);
        if (GroupHoles(next) > holes) continue;
        slots = next;
        return;
    }
}

// The slots of the shop let go before a plan's reputation days: the serving shop's on
// those days (the empty slots filled, the bargain slot), with no goods dearer than
// `dearest`. Where they would stand empty (its cheap goods not made yet) while the money
// has room, the limit rises to the cheapest goods in stock that the slots take, up to the
// let-go shop's own on the reputation days: empty slots turn every customer away.
std::array<ItemId, kExhibitionSlots> KeepingNameSlots(const std::vector<ItemId>& kept, int dearest,
                                                      bool room) {
    std::vector<int> prices{dearest};
    for (ItemId g : AllGoods())
        if (room && ItemStock(g) != kKeyItemStock && ItemAvailable(g) > 0 &&
            ItemBasePrice(g) > dearest && ItemBasePrice(g) < kLetGoPrice &&
            std::find(kept.begin(), kept.end(), g) == kept.end())
            prices.push_back(ItemBasePrice(g));
    std::sort(prices.begin(), prices.end());
    prices.erase(std::unique(prices.begin(), prices.end()), prices.end());
    std::array<ItemId, kExhibitionSlots> slots = kEmptySlots;
    for (const int price : prices) {
        std::vector<ItemId> leaveOff = kept;
        for (ItemId g : AllGoods())
            if (ItemBasePrice(g) > price) leaveOff.push_back(g);
        slots = GoodwillSlots(leaveOff, price);
        FillEmptySlots(slots, leaveOff);
        FillBargainSlot(slots, leaveOff, price);
        if (std::any_of(slots.begin(), slots.end(), [](ItemId g) { return g != kNoItem; })) break;
    }
    return slots;
}

}  // namespace

int Popularity(ItemId g) { return FashionOf(g).Popularity(); }

bool PolicyByName(const std::string& name, Policy& policy) {
    static constexpr std::pair<const char*, Policy> kPolicies[] = {
        {"plain", Policy::Plain}, {"rich", Policy::Rich}, {"goodwill", Policy::Goodwill},
        {"short", Policy::Short}, {"help", Policy::Help},
    };
    for (const auto& [n, p] : kPolicies)
        if (name == n) {
            policy = p;
            return true;
        }
    return false;
}

int Count(const ui::Transcript& t, const std::string& kind, const std::string& text) {
    int n = 0;
    for (const ui::TranscriptEntry& e : t.Entries())
        if (e.kind == kind && (text.empty() || e.text == text)) ++n;
    return n;
}

int NewOrderOffer(const ui::Transcript& t, ui::LifeToken& seen) {
    if (!BtnForm || !BtnForm->Visible() || !BtnForm->Modal()) {
        seen.reset();
        return -1;
    }
    if (seen.lock() == BtnForm->Life().lock()) return -1;
    const std::vector<ui::TranscriptEntry>& all = t.Entries();
    for (int i = static_cast<int>(all.size()) - 1; i >= 0; --i) {
        const ui::TranscriptEntry& e = all[static_cast<std::size_t>(i)];
        if (e.kind != "choice") continue;
        if (e.text.rfind("接受訂單", 0) != 0) return -1;
        seen = BtnForm->Life();
        return i;
    }
    return -1;
}

ScratchGameFolder::ScratchGameFolder(const std::string& game) {
    std::string pattern = (fs::temp_directory_path() / "playyear-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    dir_ = pattern;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(game, ec)) {
        const std::string name = e.path().filename().string();
        if (name.size() == 8 && name.rfind("QDV", 0) == 0) continue;
        fs::create_symlink(fs::absolute(e.path()), fs::path(dir_) / name, ec);
    }
}

ScratchGameFolder::~ScratchGameFolder() {
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
}

PlaceId Shopkeeper::Place() { return GameFlow ? GameFlow->Place : place::ShopInside; }

bool Shopkeeper::Step() {
    // Not while a click is still on its way: the state it changes is not there yet.
    if (!backend_.InputSettled()) return false;
    if (SaveLoadMessageForm && SaveLoadMessageForm->Visible()) {
        ++savesDeclined;
        return Click(*SaveLoadMessageForm->NoButton);
    }
    if (!started) return false;
    if (Goodwill()) Account();
    if (MarketBuyForm && MarketBuyForm->Visible()) return MarketBuy();
    if (MarketListForm && MarketListForm->Visible()) return MarketList();
    // A mixing job that ends while a scene has taken her out shows its result over the
    // map, which waits behind it. (The other policies keep their runs as they were.)
    if (Goodwill() && ItemMixConfirmForm && ItemMixConfirmForm->Visible())
        return Click(*ItemMixConfirmForm->CloseButton);
    if (CommandMenu()) return true;
    if (MapFm && MapFm->Visible()) return OnTheMap();
    if (!ShopForm || !ShopForm->Visible()) return false;
    if (ShopForm->TitlePanel && ShopForm->TitlePanel->Visible()) return false;
    if (OptionForm && OptionForm->Visible())
        return Click(OptionForm->OptionWatchAnime->Down() ? *OptionForm->CloseButton
                                                          : *OptionForm->OptionWatchAnime);
    if (ExhibitionConfirmForm && ExhibitionConfirmForm->Visible()) return ConfirmSlot();
    if (ExhibitionListForm && ExhibitionListForm->Visible()) return SlotList();
    if (ExhibitionForm && ExhibitionForm->Visible()) return SlotDialog();
    if (ItemMixConfirmForm && ItemMixConfirmForm->Visible())
        return Click(*ItemMixConfirmForm->CloseButton);
    if (ItemListForm && ItemListForm->Visible()) return ItemList();
    if (ItemMixForm && ItemMixForm->Visible()) return MixingWindow();
    if (ItemMixListForm && ItemMixListForm->Visible()) return MixingList();
    // A mixing job's hours are skipped with the top bar's 跳過回合.
    if (MixHoursLeft() > 0 && MainForm && !MainForm->FastForward) {
        TCHBcSpeedButton* skip = ShopForm->MenuSkipTurn;
        if (skip && skip->Showing() && skip->Enabled()) return Click(*skip);
    }
    if (!HeroineIdle()) return false;
    // The night's search judged the next day, back in the shop before any mixing.
    if (!sought_.empty() && GameDay() != landDay_ && errand_ != Errand::Land) JudgeNight();
    if (!sweepOff_) {
        // Nothing else until the sweep is off.
        if (!ShopForm->MenuOption->Enabled()) return false;
        sweepOff_ = true;
        return Click(*ShopForm->MenuOption);
    }
    if (GameDay() > maxDay && std::getenv("PLAYYEAR_PROGRESS"))
        std::fprintf(stderr, "day %d, virtual %u ms\n", GameDay(), ui::GetTickCount());
    maxDay = std::max(maxDay, GameDay());
    if (Active() && ReserveForPeddling()) return true;
    if (TendSlots()) return true;
    // A wanted goods whose materials are at hand is mixed before any errand.
    if (WantMixable() && StartMixing()) return true;
    // The plan's goals come before the shop's own mixing: on the reputation's days,
    // peddling while it still raises it (the goodwill shop only on the last day before
    // the test: on the days before, its mixing keeps the slots full); the library while
    // the level lags.
    if (Active() && HoldingReputation() && (!Goodwill() || GameDay() >= goals.repTo - 1) &&
        PeddleWorth() && StartErrand(Errand::Square))
        return true;
    if (LevelBehind() && libraryDay_ != GameDay() && StartErrand(Errand::Library)) return true;
    if (MarketTripWorth() && StartErrand(Errand::Square)) return true;
    if (Active() && StartNightSearch()) return true;
    if (Active() && EarlyNight()) return true;
    // The help shop's flower walk comes before a job that would keep her in.
    if (Help() ? GoOut() || StartMixing() : StartMixing() || GoOut()) return true;
    if (Active() && StartErrand(Errand::None)) return true;
    return NextTurn();
}

bool Shopkeeper::KeepingName() const {
    return LetGo() && goals.reputation > 0 && GameDay() < goals.repFrom;
}

bool Shopkeeper::RoomBeforeGoal() const {
    int days = 0;
    return KeepingNameRoom(goals, days) > 0;
}

bool Shopkeeper::ForSlots(ItemId g) const { return !KeepingName() || ItemBasePrice(g) <= dearest_; }

bool Shopkeeper::HoldingReputation() const { return route::HoldingReputation(goals, GameDay()); }

bool Shopkeeper::LevelBehind() const {
    return route::LevelBehind(goals, GameDay(), GameLevel(), GameExperience());
}

bool Shopkeeper::WantReady(ItemId item) const {
    if (!InGoodsRange(item) || !IsItemUnlocked(item) || !Wanted(item)) return false;
    int count = 0;
    for (const auto& [want, units] : wants_)
        if (want == item) count = units;
    return count > 0 && ItemStock(item) < count && BatchesAtHand(item) > 0;
}

bool Shopkeeper::NextTurn() {
    // The shop's fast speed, as a player in a hurry sets it: a click on the top bar's
    // speed button, which stays down.
    TCHBcSpeedButton* speed = ShopForm->SpeedButton;
    if (!ShopForm->FastMode() && speed && speed->Showing() && speed->Enabled())
        return Click(*speed);
    TCHBcSpeedButton* next = ShopForm->MenuNextTurn;
    if (next && next->Showing() && next->Enabled()) {
        ++nextTurns;
        return Click(*next);
    }
    return false;
}

bool Shopkeeper::TendSlots() {
    if (!started || !sweepOff_ || !ShopForm) return false;
    if (laidOutOn_ != GameDay() && !ShopForm->IsShopOpen() && GameHour() >= 8) {
        std::vector<ItemId> leaveOff;
        for (ItemId g : AllGoods())
            if (kept_.Keeps(g)) leaveOff.push_back(g);
        dearest_ = Goodwill()      ? PriceLimit(GameMoney())
                   : KeepingName() ? KeepingNameLimit(goals)
                   : LetGo()       ? kLetGoPrice - 1
                                   : 1 << 30;
        layout_ = Help()          ? HelpSlots(leaveOff)
                  : KeepingName() ? KeepingNameSlots(leaveOff, dearest_, RoomBeforeGoal())
                  : Serving()     ? GoodwillSlots(leaveOff, dearest_)
                  : Active()      ? RichSlots(leaveOff)
                                  : PlannedSlots(leaveOff);
        // A shop let go lays out nothing, but for the five working days before the
        // beauty contest, whose prize wants reputation 20 on its morning: the rest day's
        // reckoning then counts their sales, and empty slots turn customers away, each
        // evening's settlement taking a point. Only its cheaper goods, which bring in
        // too little to pay the debt. (On a plan's reputation days it serves, as above.)
        if (LetGo() && !Serving()) {
            const int day = GameDay();
            if (day >= kBeautyContestDay - 5 && day < kBeautyContestDay) {
                for (ItemId g : AllGoods())
                    if (ItemBasePrice(g) >= kLetGoPrice) leaveOff.push_back(g);
                layout_ = RichSlots(leaveOff);
            } else {
                layout_.fill(kNoItem);
            }
        }
        if (HoldingReputation()) {
            FillEmptySlots(layout_, leaveOff);
            if (Serving()) FillBargainSlot(layout_, leaveOff, dearest_);
        }
        if (Help()) HelpLog(layout_, ledger);
        laidOutOn_ = GameDay();
        laying_ = true;
    }
    return laying_ && LayOut();
}

void Shopkeeper::AnswerOrder(std::deque<int>& answers) {
    if (Goodwill() && NewOrderOffer(transcript_, orderAnswered_) >= 0) answers.push_front(1);
}

void Shopkeeper::Account() {
    const int rep = GameReputation(), hour = GameHour(), day = GameDay();
    if (lastRep_ < 0) lastRep_ = rep;
    int delta = rep - lastRep_;
    // The evening's settlement comes with the turn to 19:00, the orders due with it.
    const bool evening = hour >= 19 && hour <= 20;
    if (delta > 0 && hour == 8 && day % 6 == 5) {
        ledger.weekly += delta;
    } else if (delta > 0 && errand_ == Errand::Square) {
        ledger.peddled += delta;
    } else if (delta < 0 && evening) {
        const std::vector<ui::TranscriptEntry>& all = transcript_.Entries();
        for (; seenEntries_ < all.size() && delta < 0; ++seenEntries_)
            if (all[seenEntries_].kind == "order" &&
                all[seenEntries_].text.rfind("failed", 0) == 0) {
                --ledger.ordersFailed;
                ++delta;
            }
        if (delta < 0 && RepDecayCount() < lastDecay_) {
            --ledger.turnedAway;
            ++delta;
        }
        // A slot whose goods ran out in the last hours (the tallies are gone by now).
        for (int k = 0; k < kExhibitionSlots; ++k)
            tallyShort_ |= SlotItem(k) != kNoItem && ItemAvailable(SlotItem(k)) <= 0;
        if (delta < 0 && tallyShort_) {
            --ledger.soldOut;
            ++delta;
        }
        ledger.other += delta;
    } else {
        ledger.other += delta;
    }
    lastRep_ = rep;
    seenEntries_ = transcript_.Entries().size();
    if (hour < 19 && DemandForm) {
        lastDecay_ = RepDecayCount();
        tallyShort_ = false;
        for (int k = 0; k < kExhibitionSlots; ++k) tallyShort_ |= DemandForm->SlotTally[k] < 0;
    }
}

bool Shopkeeper::Click(const ui::Control& c) { return route::Click(backend_, c, kClickMs); }

bool Shopkeeper::ClickAt(ui::Point p) { return route::ClickAt(backend_, p, kClickMs); }

bool Shopkeeper::ShopMenu(std::initializer_list<const ui::MenuItem*> path) {
    return ChooseFromMenu(backend_, *ShopForm->Image1, ShopForm->PopupMenu1, path, kClickMs);
}

bool Shopkeeper::ShopMenuReady() {
    return ShopForm->PopupMenu1.AutoPopup && ShopForm->PendingAction == 0;
}

void Shopkeeper::Want(ItemId item, int count) {
    kept_.Keep(item, count, true);
    wants_ = kept_.Due();
}

void Shopkeeper::Keep(const KeptGoods& goods) {
    for (const KeptGoods::Entry& e : goods.Entries()) kept_.Keep(e.item, e.count, e.due);
    wants_ = kept_.Due();
}

bool Shopkeeper::TakenForSale(ItemId g) const {
    for (ItemId h : AllGoods())
        if (IsItemUnlocked(h) && !Wanted(h))
            for (int k = 0; k < 3; ++k)
                if (RecipeMaterial(h, k) == g) return true;
    return false;
}

void KeptGoods::Keep(ItemId item, int count, bool due) {
    for (Entry& e : entries_)
        if (e.item == item) {
            e.count = std::max(e.count, count);
            e.due = e.due || due;
            return;
        }
    entries_.push_back(Entry{item, count, due});
}

bool KeptGoods::Keeps(ItemId item) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [item](const Entry& e) { return e.item == item; });
}

std::vector<std::pair<ItemId, int>> KeptGoods::Due() const {
    std::vector<std::pair<ItemId, int>> due;
    for (const Entry& e : entries_)
        if (e.due) due.emplace_back(e.item, e.count);
    return due;
}

IdTable<ItemId, int, kItemCount> KeptGoods::Units() const {
    Kept kept{};
    // `units` more of `item` kept; for a due goods that falls short of what is kept of
    // it, the materials of the batches that make up the new shortfall, and so on down.
    const auto keep = [&kept](const auto& self, ItemId item, int units, bool due,
                              int depth) -> void {
        if (!IsCatalogItem(item) || units <= 0 || ItemStock(item) == kKeyItemStock) return;
        int& k = kept[item];
        const int before = std::max(k - ItemStock(item), 0);
        k += units;
        const int more = std::max(k - ItemStock(item), 0) - before;
        if (!due || !InGoodsRange(item) || more <= 0 || depth >= 3) return;
        const int batches = BatchesFor(item, more);
        for (int m = 0; m < 3; ++m)
            self(self, RecipeMaterial(item, m), batches * RecipeQuantity(item, m), true, depth + 1);
    };
    for (const Entry& e : entries_) keep(keep, e.item, e.count, e.due, 0);
    return kept;
}

ItemId KeptGoods::InOrder(const std::string& line) const {
    const Kept units = Units();
    for (ItemId item : AllItems()) {
        if (!Keeps(item) && units[item] <= 0) continue;
        const std::string name = ui::Big5ToUtf8(ItemName(item));
        if (!name.empty() && line.find(name) != std::string::npos) return item;
    }
    return kNoItem;
}

bool Shopkeeper::LayOut() {
    if (ShopForm->IsShopOpen()) {
        laying_ = false;
        return false;
    }
    if (!ShopMenuReady() || !ShopForm->PM_Exhibition->Enabled) return false;
    // First every slot that holds other goods than the plan's is cleared (the goods may
    // be planned for another slot: the list offers only goods on no slot), then the
    // empty slots are filled.
    for (int k = 0; k < kExhibitionSlots; ++k)
        if (SlotItem(k) != kNoItem && SlotItem(k) != layout_[k]) {
            layoutSlot_ = k;
            return ShopMenu({ShopForm->PM_Exhibition, ShopForm->PM_Exhibition->Item(k)});
        }
    for (int k = 0; k < kExhibitionSlots; ++k)
        if (SlotItem(k) == kNoItem && layout_[k] != kNoItem && ItemSlot(layout_[k]) == -1) {
            layoutSlot_ = k;
            pagesTurned_ = 0;
            return ShopMenu({ShopForm->PM_Exhibition, ShopForm->PM_Exhibition->Item(k)});
        }
    laying_ = false;
    return false;
}

bool Shopkeeper::SlotDialog() {
    TExhibitionForm& d = *ExhibitionForm;
    const bool clear = d.Slot == layoutSlot_ && laying_ && d.Item != layout_[d.Slot];
    return Click(clear ? *d.PutAwayButton : *d.CloseButton);
}

bool Shopkeeper::SlotList() {
    TExhibitionListForm& list = *ExhibitionListForm;
    const ItemId want = laying_ && list.Slot == layoutSlot_ ? layout_[list.Slot] : kNoItem;
    if (want != kNoItem) {
        for (int r = 0; r < ItemListPageSize; ++r)
            if (ItemListRowItem(r) == want) return Click(*list.Rows[r].ItemName);
        if (pagesTurned_++ < kMixPages && list.NextPageButton->Enabled())
            return Click(*list.NextPageButton);
    }
    // Not found: the slot stays empty today.
    if (want != kNoItem) layout_[list.Slot] = kNoItem;
    return Click(*list.CloseButton);
}

bool Shopkeeper::ConfirmSlot() {
    TExhibitionConfirmForm& c = *ExhibitionConfirmForm;
    const bool planned = laying_ && c.Slot == layoutSlot_ && c.Item == layout_[c.Slot];
    return Click(planned ? *c.DicodeButton : *c.CloseButton);
}

bool Shopkeeper::WantMixable() const {
    const int hour = GameHour();
    if (hour < 8 || hour >= 21) return false;
    for (const auto& [item, count] : wants_)
        if (InGoodsRange(item) && IsItemUnlocked(item) && ItemStock(item) < count &&
            BatchesAtHand(item) > 0 && hour + RecipeHours(item, 1) <= 24)
            return true;
    return false;
}

bool Shopkeeper::StartMixing() {
    const int hour = GameHour();
    const int when = GameDay() * 24 + hour;
    const bool rich = Active();
    if (!ShopMenuReady() || (ShopForm->IsShopOpen() && !rich) || MixHoursLeft() > 0) return false;
    // The help shop mixes through the night when it stays in (jobs end by 05:00: one still
    // running at 06:00 is given up).
    const bool night = Help() && (hour >= 19 || hour < 2);
    if (triedMixAt_ == when || (!night && (hour < 8 || hour >= 21))) return false;
    triedMixAt_ = when;
    ItemId best = kNoItem;
    // What the story wants comes first: the batches the want still needs, in a job that
    // ends before midnight (the night abandons a job still running at 06:00).
    for (const auto& [item, count] : wants_) {
        if (best != kNoItem || !InGoodsRange(item) || !IsItemUnlocked(item) ||
            ItemStock(item) >= count)
            continue;
        int batches = std::min(BatchesAtHand(item), BatchesFor(item, count - ItemStock(item)));
        while (batches > 1 && hour + RecipeHours(item, batches) > 24) --batches;
        if (batches > 0 && hour + RecipeHours(item, batches) <= 24) {
            best = item;
            mixBatches_ = batches;
        }
    }
    const bool wanted = best != kNoItem;
    // Goods for sale only from what the story's wants leave.
    const Kept kept = wanted ? kNoneKept : KeptForStory();
    if (rich && !wanted) best = BestGoods(false);
    for (ItemId g : AllGoods()) {
        if (wanted || rich) break;
        // A kept goods is not mixed for sale (the plain shop took the 夜光花 the cure
        // wanted for a second 光魔法石), unless goods for sale are made from it.
        if (!IsItemUnlocked(g) || ItemStock(g) == kKeyItemStock || (Wanted(g) && !TakenForSale(g)))
            continue;
        if (ItemStock(g) >= kWellStocked || BatchesAtHand(g, kept) == 0) continue;
        if (best == kNoItem || Popularity(g) > Popularity(best)) best = g;
    }
    if (best == kNoItem) return false;
    mixGoods_ = best;
    if (!wanted) mixBatches_ = BatchesAtHand(best, kept);
    if (Help() && !wanted) mixBatches_ = std::min(mixBatches_, HelpBatches(best));
    // The rich shopkeeper's job ends before midnight and fills the shelf, no more.
    while (rich && !wanted && mixBatches_ > 1 &&
           (hour + RecipeHours(best, mixBatches_) > 24 ||
            ItemStock(best) + (mixBatches_ - 1) * YieldPerBatch(best) >= 99))
        --mixBatches_;
    // A job for sale ends by the hour the plan walks her out: she leaves only from an idle
    // shop, and a long job begun in the morning kept her in past a step's afternoon.
    if (!wanted) {
        // At night the help shop's jobs end by 05:00; on a day of a flower walk, by 16:00.
        const int start = night && hour < 8 ? hour + 24 : hour;
        const int home = night ? kNightMixEnd
                         : FlowerTripToday() && hour < kFlowerTripHour
                             ? std::min(homeBy, kFlowerTripHour)
                             : homeBy;
        while (mixBatches_ > 1 && start + RecipeHours(best, mixBatches_) > home) --mixBatches_;
        if (start + RecipeHours(best, mixBatches_) > home) return false;
    }
    pagesTurned_ = 0;
    return ShopMenu({ShopForm->PM_ItemMix});
}

ItemId Shopkeeper::BestGoods(bool market) const {
    if (Help()) return HelpMixGoods(market);
    const ItemId best = BestGoods(market, Serving());
    // The shop let go mixes on as it does when it lays nothing out once the goods its
    // slots take are stocked: the mixing's experience is the level's goal's.
    if (best == kNoItem && KeepingName()) return BestGoods(market, false);
    return best;
}

ItemId Shopkeeper::BestGoods(bool market, bool serve) const {
    ItemId best = kNoItem;
    long long bestValue = 0;
    const Kept kept = KeptForStory();
    for (ItemId g : AllGoods()) {
        // A wanted goods stays off the counter; one that goods for sale take (願望秘石)
        // is still made for them, and they spend what the story does not keep.
        if (!IsItemUnlocked(g) || ItemStock(g) == kKeyItemStock || (Wanted(g) && !TakenForSale(g)))
            continue;
        if (serve ? GoodwillTarget(g) <= ItemStock(g) || !ForSlots(g)
                  : !ShortOnShelf(g) && !(LetGo() && ItemStock(g) + YieldPerBatch(g) < 99))
            continue;
        bool can = true;
        for (int k = 0; k < 3; ++k)
            if (!Obtainable(RecipeMaterial(g, k), RecipeQuantity(g, k), market, kept)) can = false;
        const long long v = serve ? ServeValue(g, Goodwill()) : MixValue(g);
        if (can && v > bestValue) {
            best = g;
            bestValue = v;
        }
    }
    return best;
}

bool Shopkeeper::MarketTripWorth() {
    const int hour = GameHour();
    if (squareDay_ == GameDay() || !MarketOpenToday() || hour < 10 || hour > 16) return false;
    if (MixHoursLeft() > 0 || !ShopMenuReady()) return false;
    buy_.clear();
    auto offered = [](ItemId m) {
        for (int i = 0; i < kMarketOffers; ++i)
            if (MarketItem(i) == m && MarketStock(i) > 0) return true;
        return false;
    };
    // What the story wants first: a material itself, or a goods' materials for four
    // batches.
    for (const auto& [item, count] : wants_) {
        if (IsCatalogItem(item) && !InGoodsRange(item) && ItemStock(item) < count && offered(item))
            buy_.emplace_back(item, count - ItemStock(item));
        if (InGoodsRange(item) && ItemStock(item) < count)
            for (int k = 0; k < 3; ++k) {
                const ItemId m = RecipeMaterial(item, k);
                if (!IsCatalogItem(m) || ItemStock(m) == kKeyItemStock || !offered(m)) continue;
                const int units = 4 * RecipeQuantity(item, k) - ItemStock(m);
                if (units > 0) buy_.emplace_back(m, units);
            }
    }
    if (!Active()) return !buy_.empty();
    const Kept kept = KeptForStory();
    if (Help()) {
        for (const auto& b : HelpMarketBuys())
            if (std::none_of(buy_.begin(), buy_.end(),
                             [&b](const auto& have) { return have.first == b.first; }))
                buy_.push_back(b);
        return !buy_.empty();
    }
    if (Serving()) {
        // The materials of every goods the town wants, a stock of them ahead: the market
        // offers each only now and then.
        IdTable<ItemId, int, kItemCount> need{};
        for (ItemId g : AllGoods()) {
            if (!IsItemUnlocked(g) || ItemStock(g) == kKeyItemStock || Wanted(g)) continue;
            if (Popularity(g) < kStockAheadPopularity || !ForSlots(g)) continue;
            for (int k = 0; k < 3; ++k) {
                const ItemId m = RecipeMaterial(g, k);
                if (IsCatalogItem(m) && !InGoodsRange(m) && ItemStock(m) != kKeyItemStock)
                    need[m] += kBatchesAhead * RecipeQuantity(g, k);
            }
        }
        int money = GameMoney() - kCashKept;
        for (int i = 0; i < kMarketOffers; ++i) {
            const ItemId m = MarketItem(i);
            if (InGoodsRange(m) || !IsCatalogItem(m) || MarketStock(i) <= 0) continue;
            const int units = std::min({need[m], 99}) - ItemStock(m);
            const int afford = std::min(units, money / std::max(ItemBasePrice(m), 1));
            if (afford <= 0 ||
                std::any_of(buy_.begin(), buy_.end(), [m](const auto& b) { return b.first == m; }))
                continue;
            money -= afford * ItemBasePrice(m);
            buy_.emplace_back(m, afford);
        }
        return !buy_.empty();
    }
    // The three best goods the market makes possible, four batches each twice over,
    // beyond what the story's wants keep.
    std::vector<ItemId> chosen;
    int money = GameMoney() - kCashKept;
    for (int round = 0; round < 3; ++round) {
        ItemId best = kNoItem;
        long long bestValue = 0;
        for (ItemId g : AllGoods()) {
            if (!IsItemUnlocked(g) || ItemStock(g) == kKeyItemStock ||
                (Wanted(g) && !TakenForSale(g)))
                continue;
            if ((Serving() ? GoodwillTarget(g) <= ItemStock(g) : !ShortOnShelf(g)) ||
                std::find(chosen.begin(), chosen.end(), g) != chosen.end())
                continue;
            bool can = true;
            for (int k = 0; k < 3; ++k)
                if (!Obtainable(RecipeMaterial(g, k), RecipeQuantity(g, k), true, kept))
                    can = false;
            const long long v = Serving() ? ServeValue(g, Goodwill()) : MixValue(g);
            if (can && v > bestValue) {
                best = g;
                bestValue = v;
            }
        }
        if (best == kNoItem) break;
        chosen.push_back(best);
        for (int k = 0; k < 3; ++k) {
            const ItemId m = RecipeMaterial(best, k);
            if (!IsCatalogItem(m) || ItemStock(m) == kKeyItemStock) continue;
            bool offered = false;
            for (int i = 0; i < kMarketOffers; ++i) offered |= MarketItem(i) == m;
            if (!offered) continue;
            const int units = std::min(8 * RecipeQuantity(best, k) + kept[m] - ItemStock(m),
                                       money / std::max(ItemBasePrice(m), 1));
            if (units <= 0) continue;
            money -= units * ItemBasePrice(m);
            buy_.emplace_back(m, units);
        }
    }
    return !buy_.empty();
}

bool Shopkeeper::PeddleWorth() {
    const int hour = GameHour();
    if (GameReputation() >= kPeddleRepute || !MarketOpenToday() || hour < 10 || hour >= 18)
        return false;
    for (ItemId g : AllGoods())
        if (IsShopGoods(g) && ItemStock(g) - ItemAvailable(g) > 0 && ItemBasePrice(g) < 1000)
            return true;
    return false;
}

bool Shopkeeper::StartErrand(Errand errand) {
    const int hour = GameHour(), day = GameDay();
    if (MixHoursLeft() > 0 || !ShopMenuReady() || hour < 10) return false;
    // Out, an hour there at least, and home again before the plan's next walk.
    if (hour + 3 > homeBy) return false;
    if (errand == Errand::None) {
        if (PeddleWorth() && hour < 17) errand = Errand::Square;
        // Not on the reputation's days of a shop that serves for them only: the
        // afternoons are the shop's then.
        else if (libraryDay_ != day && hour < 15 && !ServingForGoal())
            errand = Errand::Library;
        else
            return false;
    }
    if (errand == Errand::Square) squareDay_ = day;
    if (errand == Errand::Library) libraryDay_ = day;
    errand_ = errand;
    ++trips;
    return ShopMenu({ShopForm->PM_ExitShop});
}

bool Shopkeeper::LandHours() const {
    const int hour = GameHour();
    return hour >= 19 || hour < 2;
}

bool Shopkeeper::StartNightSearch() {
    const int hour = GameHour(), day = GameDay();
    if (landDay_ == day || MixHoursLeft() > 0 || !ShopMenuReady()) return false;
    if (hour < 19 || hour > 20 || ShopForm->IsShopOpen() || homeBy < 24) return false;
    std::vector<std::pair<ItemId, int>> sought;
    const int node = Serving() ? GoodwillLandNode(&sought) : kSpring;
    if (node < 0 || (node == kSpring && ItemStock(kNightGlory) >= 8 && ItemStock(kLily) >= 8))
        return false;
    // Not when she is tired: she rests instead.
    if (GameCondition() > 0) return false;
    // The help shop stays in to mix while the land's materials last.
    if (Help() && HelpNightMix()) return false;
    landNode_ = node;
    landDay_ = day;
    sought_ = sought;
    errand_ = Errand::Land;
    ++trips;
    return ShopMenu({ShopForm->PM_ExitShop});
}

int Shopkeeper::GoodwillLandNode(std::vector<std::pair<ItemId, int>>* sought) const {
    if (Help()) return HelpLandNode();
    // Units of a material the wanted goods need for the days ahead.
    IdTable<ItemId, int, kItemCount> need{};
    for (ItemId g : AllGoods()) {
        if (!IsItemUnlocked(g) || ItemStock(g) == kKeyItemStock) continue;
        const int units = GoodwillTarget(g) + 2 * DailyCustomers(g) - ItemStock(g);
        if (units <= 0) continue;
        const int batches = (units + 9) / 10;
        for (int k = 0; k < 3; ++k) {
            const ItemId m = RecipeMaterial(g, k);
            if (IsCatalogItem(m) && !InGoodsRange(m)) need[m] += batches * RecipeQuantity(g, k);
        }
    }
    // Materials the market never offers count in full, those it may offer at half.
    auto lack = [&](ItemId m) {
        const int units = need[m] - ItemStock(m);
        if (units <= 0) return 0;
        // Serving for a goal, the lake's water first: the flower bottles, among the goods
        // the town wants most, wait for it.
        if (ServingForGoal() && m == item::LakeWater) return 3 * units;
        const bool market = std::find(std::begin(MarketCandidates), std::end(MarketCandidates),
                                      m) != std::end(MarketCandidates);
        return market ? units / 2 : units;
    };
    // On the reputation's days every material a node's nights turn up counts, over the
    // places open on the land map, and a node whose last nights brought none of what it
    // was sought for counts half as much for each of them: the searches' draws can keep a
    // material away from a place night after night.
    const bool holding = HoldingReputation();
    const std::span<const NightFinds> finds = holding ? std::span<const NightFinds>(kNightFinds)
                                                      : std::span<const NightFinds>(kLandFinds);
    int node = -1, most = 0;
    for (const NightFinds& place : finds) {
        if (holding && !LandOpen(place.node)) continue;
        int short_ = 0;
        for (ItemId m : place.materials)
            if (m != kNoItem) short_ += lack(m);
        if (holding) short_ >>= std::min(barren_[static_cast<std::size_t>(place.node)], 4);
        if (short_ > most) {
            most = short_;
            node = place.node;
            if (sought && holding) {
                sought->clear();
                for (ItemId m : place.materials)
                    if (m != kNoItem && lack(m) > 0) sought->emplace_back(m, ItemStock(m));
            }
        }
    }
    return node;
}

void Shopkeeper::JudgeNight() {
    bool found = false;
    for (const auto& [m, before] : sought_) found = found || ItemStock(m) > before;
    int& barren = barren_[static_cast<std::size_t>(landNode_)];
    barren = found ? 0 : barren + 1;
    sought_.clear();
}

bool Shopkeeper::EarlyNight() {
    const int hour = GameHour(), day = GameDay();
    if (GameCondition() == 0 || hour < 18 || sleptOn_ == day) return false;
    if (MixHoursLeft() > 0 || !ShopMenuReady()) return false;
    sleptOn_ = day;
    return ShopMenu({ShopForm->PM_Sleep});
}

bool Shopkeeper::ReserveForPeddling() {
    if (reservedOn_ == GameDay() || ShopForm->IsShopOpen() || GameHour() < 8) return false;
    if (GameReputation() >= kPeddleRepute || !ShopMenuReady()) return false;
    reservedOn_ = GameDay();
    int reserved = 0;
    for (ItemId g : AllGoods())
        if (ItemStock(g) != kKeyItemStock && ItemBasePrice(g) < 1000) reserved += ItemReserve(g);
    if (reserved >= kPeddleReserve) return false;
    pagesTurned_ = 0;
    return ShopMenu({ShopForm->PM_ItemList});
}

bool Shopkeeper::ItemList() {
    TItemListForm& list = *ItemListForm;
    int reserved = 0;
    for (ItemId g : AllGoods())
        if (ItemStock(g) != kKeyItemStock && ItemBasePrice(g) < 1000) reserved += ItemReserve(g);
    // The cheap goods with units to spare, one unit a click.
    if (reserved < kPeddleReserve && Active())
        for (int r = 0; r < ItemListPageSize; ++r) {
            const ItemId g = ItemListRowItem(r);
            if (InGoodsRange(g) && ItemStock(g) != kKeyItemStock && ItemBasePrice(g) <= 200 &&
                ItemAvailable(g) > 2 && !Wanted(g))
                return Click(*list.Rows[r].Reserve);
        }
    if (reserved < kPeddleReserve && Active() && pagesTurned_++ < kMixPages &&
        list.NextPageButton->Enabled())
        return Click(*list.NextPageButton);
    return Click(*list.CloseButton);
}

bool Shopkeeper::MarketList() {
    TMarketListForm& list = *MarketListForm;
    for (auto it = buy_.begin(); it != buy_.end(); ++it)
        for (int i = 0; i < kMarketOffers; ++i)
            if (MarketItem(i) == it->first && MarketStock(i) > 0 && it->second > 0 &&
                ItemStock(it->first) < 99) {
                buying_ = it->first;
                return Click(*list.Rows[static_cast<std::size_t>(i)].ItemName);
            }
    buy_.clear();
    return Click(*list.CloseButton);
}

bool Shopkeeper::MarketBuy() {
    TMarketBuyForm& d = *MarketBuyForm;
    auto it = std::find_if(buy_.begin(), buy_.end(),
                           [&](const std::pair<ItemId, int>& b) { return b.first == d.Item; });
    const int target = it == buy_.end() ? 0 : std::min(it->second, d.MaxCount);
    if (d.Count < target) return Click(*d.NumUpButton);
    if (d.Count > target) return Click(*d.NumDownButton);
    if (it != buy_.end()) buy_.erase(it);
    return Click(d.Count > 0 ? *d.BuyButton : *d.CanselButton);
}

bool Shopkeeper::MixingList() {
    TItemMixListForm& list = *ItemMixListForm;
    if (mixGoods_ == kNoItem) return Click(*list.CloseButton);
    for (int r = 0; r < ItemListPageSize; ++r)
        if (ItemListRowItem(r) == mixGoods_) return Click(*list.Rows[r].ItemName);
    if (pagesTurned_++ < kMixPages) return Click(*list.NextPageButton);
    mixGoods_ = kNoItem;
    return Click(*list.CloseButton);
}

bool Shopkeeper::MixingWindow() {
    TItemMixForm& mix = *ItemMixForm;
    if (mixGoods_ != mix.Item) {
        mixGoods_ = kNoItem;
        return Click(*mix.CloseButton);
    }
    if (mix.Batches != mixBatches_) return Click(*mix.MixButtons[mixBatches_ - 1]);
    mixGoods_ = kNoItem;
    if (!mix.ItemMixButton->Enabled()) return Click(*mix.CloseButton);
    ++mixesOrdered;
    return Click(*mix.ItemMixButton);
}

bool Shopkeeper::FlowerTripToday() const {
    return Help() && walksToFlowerbed && tripDay_ != GameDay() && HelpWantsFlowers();
}

bool Shopkeeper::GoOut() {
    const int hour = GameHour();
    if (!walksToFlowerbed || tripDay_ == GameDay()) return false;
    // The help shop fetches the flowers every day: at 17:00 芙蘿蕾 is at her flowerbed.
    if (Help()) {
        if (!FlowerTripToday() || hour != kFlowerTripHour) return false;
    } else if (!IsRestDay(GameDay()) || hour < 10 || hour >= 16) {
        return false;
    }
    if (MixHoursLeft() > 0 || !ShopMenuReady()) return false;
    tripDay_ = GameDay();
    visited_ = false;
    ++trips;
    return ShopMenu({ShopForm->PM_ExitShop});
}

bool Shopkeeper::OnTheMap() {
    if (MapFm->m_WalkState != 0 || !MapFm->m_BtnStatus->Enabled()) return false;
    if (DbTxtForm2 && !DbTxtForm2->Visible()) return Click(*MapFm->m_Img);
    const bool searching = errand_ == Errand::Land && LandHours();
    if (errand_ == Errand::Land && !searching) errand_ = Errand::None;
    const MapPlace& to = MapFm->m_Land                ? kLandPlaces[searching ? landNode_ : 0]
                         : searching                  ? kTownPlaces[kOutskirts]
                         : errand_ == Errand::Square  ? kTownPlaces[kSquare]
                         : errand_ == Errand::Library ? kTownPlaces[kSchool]
                         : visited_ || tripDay_ != GameDay() ? kTownPlaces[kShopFront]
                                                             : kTownPlaces[kFlowerHouse];
    // The outskirts and the land's places through the map's place menu: the message
    // window lies over the bottom of the map.
    if (MapFm->m_Land || &to == &kTownPlaces[kOutskirts]) {
        const std::string caption = ui::Utf8ToBig5(to.menuName);
        for (int i = 0; i < MapFm->m_Ppm.Items.Count(); ++i)
            if (MapFm->m_Ppm.Items.Item(i)->Caption == caption &&
                ChooseFromMenu(backend_, *MapFm->m_Img, MapFm->m_Ppm, {MapFm->m_Ppm.Items.Item(i)},
                               kClickMs))
                return true;
    }
    // The place's name on the map, where the generated maps keep it in view.
    return ClickAt(MapFm->m_Img->ClientToScreen(ui::Point{to.labelX, to.labelY}));
}

bool Shopkeeper::CommandMenu() {
    TDbTxtForm2* win = DbTxtForm2;
    if (!win || !win->Visible() || !win->m_MenuMode || win->m_BtnCount <= 0) return false;
    const std::vector<int> ids = MenuIds(transcript_);
    int want = kMap;
    if (MapNodeOf(Place()) == kFlowerHouse && !visited_ && tripDay_ == GameDay()) want = kFlowerbed;
    if (Place() == TownNodePlace(kShopFront)) want = kEnter;
    const int hour = GameHour();
    // The plan walks her out again soon: the errand ends and she goes home.
    if (errand_ != Errand::None && errand_ != Errand::Land && hour + 1 >= homeBy)
        errand_ = Errand::None;
    if (errand_ == Errand::Square && Place() == TownNodePlace(kSquare)) {
        if (!buy_.empty() && MarketOpenToday() && hour >= 10 && hour < 18)
            want = kMarket;
        else if (Active() && PeddleWorth() && !WantMixable())
            want = kPeddle;
        else
            errand_ = Errand::None;
    } else if (errand_ == Errand::Land && Help() && LandHours() && IsLandPlace(Place()) &&
               HelpLandNode() >= 0 && HelpLandNode() != landNode_) {
        // The help shop's night goes on to the place of what is short now.
        landNode_ = HelpLandNode();
        want = kMap;
    } else if (errand_ == Errand::Land && Place() == LandNodePlace(landNode_)) {
        if (LandHours())
            want = kSearch;
        else
            errand_ = Errand::None;
    } else if (errand_ == Errand::Library && Place() == TownNodePlace(kSchool)) {
        if (hour >= 10 && hour < 17)
            want = kLibrary;
        else
            errand_ = Errand::None;
    } else if (errand_ == Errand::Library && Place() == place::Library) {
        if (hour < 17)
            want = kRead;
        else
            errand_ = Errand::None;
    }
    int pick = -1;
    for (int choice : {want, kMove, kMap, kGoOut, kCancel}) {
        const auto it = std::find(ids.begin(), ids.end(), choice);
        if (it != ids.end()) {
            pick = static_cast<int>(it - ids.begin());
            break;
        }
    }
    if (pick < 0 || pick >= win->m_BtnCount) pick = win->m_BtnCount - 1;
    if (ids[static_cast<std::size_t>(pick)] == kFlowerbed) visited_ = true;
    if (ids[static_cast<std::size_t>(pick)] == kEnter) errand_ = Errand::None;
    return ClickCommandAt(backend_, static_cast<std::size_t>(pick), kClickMs);
}

}  // namespace route
