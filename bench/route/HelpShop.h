#pragma once
// The town's-help shopkeeper's choices (policy `help`). Its ending wants the reputation at
// 40 or more when the year ends and the money short of the debt, so the shop sells a great
// many cheap goods and never lets a customer down:
// - on the slots only cheap goods (and, to fill a slot group, goods the town hardly wants),
//   each with the units its customers take today, which the town's wants and the
//   reputation tell exactly, and a margin for the customers who take from a neighbour too;
// - the slot groups 2-5 and 6-9 each full or empty: a customer who reaches over to an empty
//   slot costs the evening a point, as a sold-out slot does;
// - the mixing and the market for the cheap goods' stock, the lake's water from the land;
// - the bargain slot for the most wanted goods the other slots leave off: its customers
//   come at random and few, and the town's wants of it turn none away; slot 1, at three
//   quarters of the price, for the goods of the largest takings;
// - the money watched against the debt: each morning the full-price slots take the goods
//   the town wants, cheapest first, while their takings fit what may still come in a day
//   before the debt, and in the last days the market's dearest materials are bought with
//   what would pass it;
// - the nights spent mixing while the land's materials last, else searching the land;
// - 芙蘿蕾's flowers fetched from her flowerbed for 芙蘿蕾花香瓶 on the bargain slot.
// The Shopkeeper carries the choices out through the windows; these functions only read
// the game's state.
#include <array>
#include <utility>
#include <vector>

#include "core/Register.h"
#include "shop/GameState.h"

namespace route {

struct RepLedger;

// The debt the year's end weighs the money against.
constexpr int kDebt = 1000000;
// The contests' prizes still to come: the beauty contest's, and the magic contest's when
// the plan goes to it.
long long PrizesToCome();

// What the night searches of a land node turn up (the search table's night records at
// the levels the shop reaches), and whether the node is open on the land map.
constexpr int kNightFindNodes = 9;
struct NightFinds {
    int node;
    ItemId materials[6];  // kNoItem: none
};
extern const NightFinds kNightFinds[kNightFindNodes];
bool LandOpen(int node);

// Goods the help shop makes for sale: the cheap ones it knows, the dearer of them only
// while the money stays well short of the debt.
bool HelpGoods(ItemId g);
// Units of a goods the help shop keeps on hand: a few days of its customers and a stock to
// fill a slot with; 0 for goods it does not make.
int HelpTarget(ItemId g);
// The slots for today (the item of each, kNoItem for none), laid out before the shop opens.
std::array<ItemId, kExhibitionSlots> HelpSlots(const std::vector<ItemId>& leaveOff);
// The goods to mix now from the materials at hand (with `market`, today's market's too),
// the one furthest short of its stock for its customers; kNoItem for none.
ItemId HelpMixGoods(bool market);
// The batches (1..4) of a goods' job: those its shortfall takes, no more (a batch of the
// two-hour goods is two hours the other goods wait).
int HelpBatches(ItemId g);
// The materials to buy at today's market: for the stock of the cheap goods, and near the
// year's end the dearest ones with the money that would reach the debt.
std::vector<std::pair<ItemId, int>> HelpMarketBuys();
// The land node of a night's search for the materials the market does not sell (the lake
// for its water); -1 when none is short.
int HelpLandNode();
// The night is better spent mixing than searching: there is a goods to mix, and the
// land's materials in stock cover the next days' jobs.
bool HelpNightMix();
// A walk to 芙蘿蕾's flowerbed is worth it today: she still gives flowers there (four a
// visit, a visit a day, until she falls ill after the summer), and the shop runs low on
// them and on 芙蘿蕾花香瓶.
bool HelpWantsFlowers();
// The money the year should end with at today's takings.
long long HelpMoneyForecast();
// With HELPSHOP_LOG set: a line a morning on the error stream (reputation, money, the
// town's wants, the slots, the stock).
void HelpLog(const std::array<ItemId, kExhibitionSlots>& slots, const RepLedger& ledger);

}  // namespace route
