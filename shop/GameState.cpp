/*
 * Holds the whole game in one global GameState whose layout matches a fixed-size byte image, and
 * writes and reads that image field by field in little-endian order. InitGameState fills a new
 * game from the opening tables. The accessors keep each field within its rules: reputation 0..100,
 * condition 0..2, stock 0..99, reserve never above stock after stock changes, and key items never
 * used up. Per-day tables are touched only for days that IsGameDay accepts. WriteGameStateImage
 * and ReadGameStateImage must walk the fields in the same order, which the offsets asserted at the
 * top pin down.
 */
#include "shop/GameState.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/Hooks.h"
#include "core/Register.h"
#include "platform/Files.h"
#include "platform/Random.h"
#include "shop/Calendar.h"
#include "shop/Fashion.h"

// The struct mirrors the byte image field for field.
static_assert(sizeof(ItemState) == kItemStateSize);
// Any change to a field's size or order breaks these asserts and must be matched in both the
// writer and the reader.
static_assert(offsetof(ItemState, Stock) == 0);
static_assert(offsetof(ItemState, Reserve) == 1);
static_assert(offsetof(ItemState, Sold) == 2);
static_assert(offsetof(ItemState, Pad0) == 290);
static_assert(offsetof(ItemState, Revenue) == 292);
static_assert(offsetof(ItemState, Unlocked) == 1444);
static_assert(offsetof(ItemState, Pad1) == 1445);
static_assert(sizeof(GameState) == kGameStateSize);
static_assert(offsetof(GameState, Variant) == 0);
static_assert(offsetof(GameState, Day) == 4);
static_assert(offsetof(GameState, Hour) == 8);
static_assert(offsetof(GameState, Condition) == 12);
static_assert(offsetof(GameState, Level) == 16);
static_assert(offsetof(GameState, Experience) == 20);
static_assert(offsetof(GameState, Money) == 24);
static_assert(offsetof(GameState, Reputation) == 28);
static_assert(offsetof(GameState, CustomerMessages) == 32);
static_assert(offsetof(GameState, Visitors) == 44);
static_assert(offsetof(GameState, MarketOffers) == 1196);
static_assert(offsetof(GameState, MarketPad) == 1206);
static_assert(offsetof(GameState, ItemStates) == 1208);
static_assert(offsetof(GameState, ExhibitionSlots) == 156144);
static_assert(offsetof(GameState, ExhibitionSlotsYesterday) == 156154);
static_assert(offsetof(GameState, ExhibitionSlotsEvening) == 156164);
static_assert(offsetof(GameState, RepDecayCount) == 156174);
static_assert(offsetof(GameState, BoostCountdown) == 156175);
static_assert(offsetof(GameState, MixJob) == 156176);
static_assert(offsetof(GameState, Reserved) == 156180);
static_assert(sizeof(ItemCatalogEntry) == 28 && sizeof(RecipeEntry) == 8 &&
              sizeof(ItemDescription) == 82);

// The live game. EverUnlocked and BookItemState sit beside it, indexed by item number, and are not
// part of the byte image.
GameState g_GameState;
std::uint8_t EverUnlocked[kItemCount];
std::uint8_t BookItemState[kItemCount];

namespace {

GameState& G = g_GameState;
// Null means DrawRandom uses ui::Rand; SetRandomSource swaps in another source.
int (*g_randomSource)() = nullptr;

// Assumes lo <= hi.
int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

}  // namespace

int DrawRandom() { return g_randomSource ? g_randomSource() : ui::Rand(); }
void SetRandomSource(int (*source)()) { g_randomSource = source; }

// --- byte image --------------------------------------------------------------

namespace {

// Writes fields straight into the image, little-endian, never past its end: a save
// writes some 156,000 of them.
class ImageWriter {
public:
    // end_ bounds every write; once p_ reaches it, all later fields are dropped.
    ImageWriter(std::uint8_t* out, std::size_t size) : p_(out), end_(out + size) {}
    void U8(std::uint8_t v) {
        if (p_ < end_) *p_++ = v;
    }
    void U32(std::uint32_t v) {
        // A field that would cross the end is dropped and p_ jumps to end_, so the fields after it
        // are dropped too instead of landing at shifted places.
        if (end_ - p_ < 4) {
            p_ = end_;
            return;
        }
        ui::StoreU32(p_, v);
        p_ += 4;
    }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    // A byte array as it stands.
    template <std::size_t N>
    void Bytes(const std::uint8_t (&v)[N]) {
        // Copies only the part that fits and cuts the rest.
        const std::size_t n = std::min<std::size_t>(N, static_cast<std::size_t>(end_ - p_));
        std::memcpy(p_, v, n);
        p_ += n;
    }
    // An array of 32-bit fields.
    template <std::size_t N>
    void U32s(const std::uint32_t (&v)[N]) {
        if (static_cast<std::size_t>(end_ - p_) < 4 * N) {
            // Near the end falls back to single writes, which store whole fields until one no
            // longer fits.
            for (std::uint32_t x : v) U32(x);
            return;
        }
        // The fields are little-endian in the image: on a little-endian machine the
        // array's bytes are the image's bytes.
        if constexpr (std::endian::native == std::endian::little)
            std::memcpy(p_, v, 4 * N);
        else
            for (std::size_t i = 0; i < N; ++i) ui::StoreU32(p_ + 4 * i, v[i]);
        p_ += 4 * N;
    }

private:
    std::uint8_t* p_;
    std::uint8_t* end_;
};

}  // namespace

// Writes in exactly the struct's field order, so each field lands at its asserted offset, for
// example ItemStates at 1208.
void WriteGameStateImage(std::uint8_t* out) {
    ImageWriter o(out, kGameStateSize);
    o.I32(G.Variant);
    o.I32(G.Day);
    o.I32(G.Hour);
    o.I32(G.Condition);
    o.I32(G.Level);
    o.I32(G.Experience);
    o.I32(G.Money);
    o.I32(G.Reputation);
    for (std::int32_t m : G.CustomerMessages) o.I32(m);
    o.U32s(G.Visitors);
    for (const MarketOffer& m : G.MarketOffers) {
        // Each offer takes two bytes: the raw item, then the quantity.
        o.U8(m.Item.Raw());
        o.U8(m.Quantity);
    }
    o.Bytes(G.MarketPad);
    for (const ItemState& s : G.ItemStates) {
        o.U8(s.Stock);
        o.U8(s.Reserve);
        o.Bytes(s.Sold);
        o.Bytes(s.Pad0);
        o.U32s(s.Revenue);
        o.U8(s.Unlocked);
        o.Bytes(s.Pad1);
    }
    // Each slot is narrowed to one byte; the reader takes it back as a signed byte, so a negative
    // raw value survives.
    for (StoredSlotItem v : G.ExhibitionSlots) o.U8(static_cast<std::uint8_t>(v.Raw()));
    for (StoredSlotItem v : G.ExhibitionSlotsYesterday) o.U8(static_cast<std::uint8_t>(v.Raw()));
    for (StoredSlotItem v : G.ExhibitionSlotsEvening) o.U8(static_cast<std::uint8_t>(v.Raw()));
    o.U8(G.RepDecayCount);
    o.U8(G.BoostCountdown);
    o.U8(G.MixJob.Item.Raw());
    o.U8(G.MixJob.Batches);
    o.U8(G.MixJob.Yield);
    o.U8(G.MixJob.HoursLeft);
    o.Bytes(G.Reserved);
}

namespace {

// An array of 32-bit fields, read at once (0s past the end, as single reads give).
template <std::size_t N>
void ReadU32s(ui::ByteReader& r, std::uint32_t (&v)[N]) {
    if constexpr (std::endian::native == std::endian::little) {
        if (!r.Bytes(v, sizeof v)) std::fill(std::begin(v), std::end(v), 0u);
    } else {
        std::uint8_t raw[4 * N];
        if (!r.Bytes(raw, sizeof raw)) {
            std::fill(std::begin(v), std::end(v), 0u);
            return;
        }
        for (std::size_t i = 0; i < N; ++i) v[i] = ui::LoadU32(raw + 4 * i);
    }
}

}  // namespace

void ReadGameStateImage(const std::uint8_t* in) {
    // The reader is bounded to kGameStateSize and walks the writer's order, so in must hold at
    // least that many bytes.
    ui::ByteReader r(in, kGameStateSize);
    G.Variant = r.I32();
    G.Day = r.I32();
    G.Hour = r.I32();
    G.Condition = r.I32();
    G.Level = r.I32();
    G.Experience = r.I32();
    G.Money = r.I32();
    G.Reputation = r.I32();
    for (std::int32_t& m : G.CustomerMessages) m = r.I32();
    ReadU32s(r, G.Visitors);
    for (MarketOffer& m : G.MarketOffers) {
        m.Item = StoredItem8::FromRaw(r.U8());
        m.Quantity = r.U8();
    }
    r.Bytes(G.MarketPad, sizeof G.MarketPad);
    for (ItemState& s : G.ItemStates) {
        s.Stock = r.U8();
        s.Reserve = r.U8();
        r.Bytes(s.Sold, sizeof s.Sold);
        r.Bytes(s.Pad0, sizeof s.Pad0);
        ReadU32s(r, s.Revenue);
        s.Unlocked = r.U8();
        r.Bytes(s.Pad1, sizeof s.Pad1);
    }
    // The three slot tables are read in the writer's order: today's, yesterday's, then the
    // evening's.
    for (StoredSlotItem* slots :
         {G.ExhibitionSlots, G.ExhibitionSlotsYesterday, G.ExhibitionSlotsEvening})
        for (int s = 0; s < kExhibitionSlots; ++s)
            slots[s] = StoredSlotItem::FromRaw(static_cast<std::int8_t>(r.U8()));
    G.RepDecayCount = r.U8();
    G.BoostCountdown = r.U8();
    G.MixJob.Item = StoredItem8::FromRaw(r.U8());
    G.MixJob.Batches = r.U8();
    G.MixJob.Yield = r.U8();
    G.MixJob.HoursLeft = r.U8();
    r.Bytes(G.Reserved, sizeof G.Reserved);
}

// --- a new game --------------------------------------------------------------

void InitGameState() {
    // Variant 0 or 1 picks the FashionParams column used below.
    G.Variant = DrawRandom() & 1;
    // Goes through the setters so the calendar and watch hooks redraw.
    SetGameDay(0);
    SetGameHour(8);
    G.Condition = 0;
    G.Level = 1;
    G.Experience = 30;
    G.Money = 1000;
    SetReputation(10);

    G.MixJob.HoursLeft = 0;
    G.RepDecayCount = 0;

    for (ItemState& s : G.ItemStates) {
        s.Stock = 0;
        s.Reserve = 0;
        s.Unlocked = 0;
        for (std::uint8_t& b : s.Sold) b = 0;
        for (std::uint32_t& v : s.Revenue) v = 0;
    }

    ClearCustomerMessages();
    for (std::uint32_t& v : G.Visitors) v = 0;

    for (int s = 0; s < kExhibitionSlots; ++s) {
        SetSlotItem(s, InitialSlots[s]);
        G.ExhibitionSlotsYesterday[s] = kNoItem;
        G.ExhibitionSlotsEvening[s] = kNoItem;
    }

    for (ItemId id : InitialUnlocks) UnlockItem(id);

    // Runs through the 35 InitialStock entries from the last to the first, so if an item appears
    // twice the earlier entry wins; A + B is the stock and B the reserve, so A = 3 and B = 2 gives
    // stock 5, reserve 2 and 3 available.
    for (int k = 34; k >= 0; --k) {
        const InitialStockEntry& e = InitialStock[k];
        // SetItemStock also unlocks the item and applies the key item rules before the reserve is
        // set.
        SetItemStock(e.Item, e.A + e.B);
        SetItemReserve(e.Item, e.B);
    }

    // Each goods starts from the first FashionParams row for this game's variant.
    for (ItemId g : AllGoods())
        FashionOf(g) = Fashion(FashionParams[static_cast<std::size_t>(g.Number())][0][G.Variant]);

    DatedDemandEvents();
    // BoostCountdown carries over from the previous game.
}

// --- accessors ---------------------------------------------------------------

void SetGameVariant(int v) { G.Variant = v; }
int GameVariant() { return G.Variant; }

void SetGameDay(int d) {
    G.Day = d;
    Call(g_ClockHooks.RenewCalender);
}
int GameDay() { return G.Day; }

void SetGameHour(int h) {
    G.Hour = h;
    Call(g_ClockHooks.RenewWatch);
}
int GameHour() { return G.Hour; }

void SetCondition(int c) { G.Condition = c; }
int GameCondition() { return G.Condition; }
void AddCondition(int n) { G.Condition = Clamp(G.Condition + n, 0, 2); }

void SetGameLevel(int l) { G.Level = l; }
int GameLevel() { return G.Level; }
void SetExperience(int x) { G.Experience = x; }
int GameExperience() { return G.Experience; }

// Adds at most one level per call; the surplus experience stays for later: experience 95 plus n =
// 250 gives 345, one level up, then 245 left. Reaching kMaxLevel zeroes experience. Returns the
// item unlocked by the new level, or kNoItem.
ItemId AddExperience(int n) {
    if (G.Level >= kMaxLevel) return kNoItem;
    G.Experience += n;
    if (G.Experience < 100) return kNoItem;
    G.Level += 1;  // one level per call, whatever n was
    if (G.Level == kMaxLevel)
        G.Experience = 0;
    else
        G.Experience -= 100;
    // LevelUnlocks is indexed by the level just reached.
    const ItemId item = LevelUnlocks[G.Level];
    UnlockItem(item);
    return item;
}

void SetMoney(int m) { G.Money = m; }
int GameMoney() { return G.Money; }
void AddMoney(int n) {
    // Summed in 64 bits: a huge loss stays negative instead of wrapping round.
    long long m = static_cast<long long>(G.Money) + n;
    // Capped at kMoneyCap above and at the int32 minimum below.
    if (m > kMoneyCap) m = kMoneyCap;
    if (m < INT32_MIN) m = INT32_MIN;
    G.Money = static_cast<std::int32_t>(m);
}

void SetReputation(int r) { G.Reputation = Clamp(r, 0, 100); }
void AddReputation(int n) { G.Reputation = Clamp(G.Reputation + n, 0, 100); }
int GameReputation() { return G.Reputation; }

void AddVisitor() {
    // Days that IsGameDay rejects are ignored on both add and read.
    if (IsGameDay(G.Day)) G.Visitors[G.Day] += 1;
}
int DailyVisitors(int d) { return IsGameDay(d) ? static_cast<int>(G.Visitors[d]) : 0; }

void ClearCustomerMessages() {
    for (std::int32_t& m : G.CustomerMessages) m = -1;
}

// A duplicate id is ignored; -1 marks a free entry, and when none is free the message is dropped.
void AddCustomerMessage(int id) {
    for (std::int32_t m : G.CustomerMessages)
        if (m == id) return;
    for (std::int32_t& m : G.CustomerMessages)
        if (m == -1) {
            m = id;
            return;
        }
}

int CustomerMessage(int i) { return G.CustomerMessages[i]; }

// The tables beside the game block hold an item's record at its number; the slots hold
// kNoItem for an empty one.
static ItemState& State(ItemId i) { return G.ItemStates[i.Number()]; }

void UnlockItem(ItemId i) { State(i).Unlocked = 1; }
void LockItem(ItemId i) { State(i).Unlocked = 0; }
bool IsItemUnlocked(ItemId i) { return State(i).Unlocked != 0; }

// Runs on every stock change. The necklace gets kKeyItemStock and clears and locks the keepsake;
// the keepsake gets 1 and clears and locks the necklace. The other three key items are always
// reset to kKeyItemStock.
void ApplyKeyItemRules(ItemId i) {
    // The necklace and its keepsake are two forms of the same thing: holding one removes
    // the other.
    if (i == item::MothersNecklace) {
        State(item::MothersNecklace).Stock = kKeyItemStock;
        UnlockItem(item::MothersNecklace);
        State(item::NecklaceKeepsake).Stock = 0;
        LockItem(item::NecklaceKeepsake);
    } else if (i == item::NecklaceKeepsake) {
        State(item::MothersNecklace).Stock = 0;
        LockItem(item::MothersNecklace);
        State(item::NecklaceKeepsake).Stock = 1;
        UnlockItem(item::NecklaceKeepsake);
    }
    if (i == item::HeipiFur || i == item::GoldenHoney || i == item::WaterSpiritStone)
        State(i).Stock = kKeyItemStock;
}

void ClampReserve(ItemId i) {
    ItemState& s = State(i);
    if (s.Reserve > s.Stock) s.Reserve = s.Stock;
}

// Stored as one byte and not clamped; stock 0 leaves the unlock flag as it was, and the reserve is
// not pulled down here.
void SetItemStock(ItemId i, int n) {
    State(i).Stock = static_cast<std::uint8_t>(n);
    if (n != 0) UnlockItem(i);
    ApplyKeyItemRules(i);
}

void AddItemStock(ItemId i, int n) {
    ItemState& s = State(i);
    if (s.Stock < kKeyItemStock) {
        s.Stock = static_cast<std::uint8_t>(Clamp(s.Stock + n, 0, 99));
        if (s.Stock != 0) UnlockItem(i);
        ClampReserve(i);
    }
    ApplyKeyItemRules(i);
}

// Stock 5 with reserve 3 and n = 4 leaves reserve 0 and stock 1.
void RemoveItemStock(ItemId i, int n) {
    ItemState& s = State(i);
    if (s.Stock >= kKeyItemStock) return;  // a key item is never used up
    // The reserve is taken first, then the stock, which never goes below 0.
    s.Reserve = n < s.Reserve ? static_cast<std::uint8_t>(s.Reserve - n) : 0;
    s.Stock = static_cast<std::uint8_t>(n < s.Stock ? s.Stock - n : 0);
    ClampReserve(i);
}

int ItemStock(ItemId i) { return State(i).Stock; }
void SetItemReserve(ItemId i, int n) { State(i).Reserve = static_cast<std::uint8_t>(n); }
int ItemReserve(ItemId i) { return State(i).Reserve; }
int ItemAvailable(ItemId i) { return State(i).Stock - State(i).Reserve; }

void IncreaseReserve(ItemId i) {
    ItemState& s = State(i);
    if (s.Reserve < s.Stock) s.Reserve += 1;
}

void DecreaseReserve(ItemId i) {
    ItemState& s = State(i);
    if (s.Reserve > 0) s.Reserve -= 1;
}

// Bands the available count (stock minus reserve): 0 or less gives 0, 1 gives 1, 2..3 gives 2,
// 4..5 gives 3, and 6 or more gives 4.
int StockTier(ItemId i) {
    int a = ItemAvailable(i);
    if (a <= 0) return 0;
    if (a == 1) return 1;
    if (a <= 3) return 2;
    if (a <= 5) return 3;
    return 4;
}

void AddDailySoldCount(ItemId i, int d, int n) {
    // One byte per day, kept only for days that IsGameDay accepts.
    if (IsGameDay(d)) State(i).Sold[d] = static_cast<std::uint8_t>(State(i).Sold[d] + n);
}
int DailySoldCount(ItemId i, int d) { return IsGameDay(d) ? State(i).Sold[d] : 0; }

void AddDailyRevenue(ItemId i, int d, int n) {
    if (IsGameDay(d)) State(i).Revenue[d] += static_cast<std::uint32_t>(n);
}
int DailyRevenue(ItemId i, int d) {
    return IsGameDay(d) ? static_cast<int>(State(i).Revenue[d]) : 0;
}

// Slot 0 sells at half, slot 1 at three quarters, and any other slot at full price; integer
// division rounds down, so a base of 101 gives 50, 75 and 101.
int SalePrice(int slot, ItemId i) {
    int price = ItemBasePrice(i);
    if (slot == 0) return price / 2;
    if (slot == 1) return price * 3 / 4;
    return price;
}

void SetBookItemState(ItemId i, int v) { BookItemState[i.Number()] = static_cast<std::uint8_t>(v); }
int ReadBookItemState(ItemId i) { return BookItemState[i.Number()]; }
bool IsEverUnlocked(ItemId i) { return EverUnlocked[i.Number()] != 0; }

void SetSlotItem(int s, ItemId i) { G.ExhibitionSlots[s] = i; }
ItemId SlotItem(int s) { return G.ExhibitionSlots[s]; }
// Searches from the last slot, so an item shown in several slots reports the highest index; -1
// when it is in none.
int ItemSlot(ItemId i) {
    for (int s = kExhibitionSlots - 1; s >= 0; --s)
        if (SlotItem(s) == i) return s;
    return -1;
}
ItemId YesterdaySlotItem(int s) { return G.ExhibitionSlotsYesterday[s]; }
ItemId EveningSlotItem(int s) { return G.ExhibitionSlotsEvening[s]; }

int RepDecayCount() { return G.RepDecayCount; }
void SetRepDecayCount(int n) { G.RepDecayCount = static_cast<std::uint8_t>(n); }
int BoostCountdown() { return G.BoostCountdown; }
void SetBoostCountdown(int n) { G.BoostCountdown = static_cast<std::uint8_t>(n); }

std::string IntToText(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", n);
    return buf;
}
