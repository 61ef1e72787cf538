/*
 * Keeps the single mixing job in the game state and works out its yields.
 */
#include "shop/Mixing.h"

#include "shop/Catalog.h"
#include "shop/GameState.h"

void StartMixJob(ItemId item, int batches, int yield) {
    MixJobState& j = g_GameState.MixJob;
    j.Item = item;
    j.Batches = static_cast<std::uint8_t>(batches);
    j.Yield = static_cast<std::uint8_t>(yield);
    j.HoursLeft = static_cast<std::uint8_t>(RecipeHours(item, batches));
}

bool MixStep() {
    MixJobState& j = g_GameState.MixJob;
    if (j.HoursLeft == 0) return false;
    // A job with 1 hour left ends here: HoursLeft becomes 0 and true comes back once.
    return --j.HoursLeft == 0;
}

int MixHoursLeft() { return g_GameState.MixJob.HoursLeft; }
ItemId MixItem() { return g_GameState.MixJob.Item; }
int MixBatchCount() { return g_GameState.MixJob.Batches; }
int MixYield() { return g_GameState.MixJob.Yield; }

int PlannedMixYield(ItemId goods, int batches) {
    int above = RecipeDifficulty(goods) - GameLevel();
    if (above < 0) above = 0;
    // For example, difficulty 5, level 2 and 3 batches give a loss of (450 + 99) / 100 = 5, so the
    // yield is 30 - 5 = 25.
    int yield = 10 * batches - (above * batches * 50 + 99) / 100;
    return yield < 0 ? 0 : yield;
}

int MixResultCount(int yield, int condition) {
    // For example, a yield of 30 gives 22 when condition is 1 and 15 when it is 2.
    if (condition == 1) return yield * 3 / 4;
    if (condition == 2) return yield / 2;
    return yield;
}
