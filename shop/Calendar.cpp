/*
 * Moves game time on one hour at a time. AdvanceHour finishes the closing hour's customers,
 * redraws, moves the hour on (rolling into AdvanceDay at midnight), then applies the hour-specific
 * rules against the new hour and day. Units outside the shop state are reached only through
 * g_ClockHooks, by way of Call and Ask.
 */
#include "shop/Calendar.h"

#include "core/Hooks.h"
#include "platform/Transcript.h"
#include "shop/Fashion.h"
#include "shop/GameState.h"
#include "shop/Market.h"

ClockHooks g_ClockHooks;

int SoldInFiveDaysBefore(int day) {
    int sum = 0;
    // Goes back from day - 1 to day - 5 over every goods item. On early days, the negative day
    // numbers are passed unchanged to DailySoldCount.
    for (int d = day - 1; d >= day - 5; --d)
        for (ItemId g : AllGoods()) sum += DailySoldCount(g, d);
    return sum;
}

int RestDayReputationGain(int sold, int reputation) {
    // For example, at reputation 3, selling 30 or more units gives 2 and selling 15 to 29 gives 1.
    if (sold >= reputation * 10) return 2;
    if (sold >= reputation * 5) return 1;
    return 0;
}

void AdvanceHour() {
    ClockHooks& h = g_ClockHooks;
    Call(h.ResetTickPhase);

    // Call point of the customers: finish every customer of the closing hour.
    while (Ask(h.SpawnHourlyCustomers, true)) {
    }

    Call(h.RedrawShop);
    Call(h.AnimateHourChange);

    GameState& G = g_GameState;
    G.Hour += 1;
    // The day rolls over before day and hour are read, so every rule below sees the new day: for
    // example, 23:00 of day 4 becomes 00:00 of day 5.
    if (G.Hour >= 24) {
        G.Hour = 0;
        AdvanceDay();
    }
    int day = G.Day, hour = G.Hour;
    ui::Record("hour", "day " + std::to_string(day) + " " + (hour < 10 ? "0" : "") +
                           std::to_string(hour) + ":00");

    // Weekly reputation, at 08:00 of the rest day.
    if (IsRestDay(day) && hour == 8) {
        const int gain = RestDayReputationGain(SoldInFiveDaysBefore(day), G.Reputation);
        if (gain > 0) AddReputation(gain);
    }

    if (hour == 8) ClearCustomerMessages();
    if (hour == 9) NewMarketDay();
    if (hour >= 10 && hour < 18) MarketSellOff();

    bool open = IsShopOpenTime(day, hour);
    Call(open ? h.SetShopOpen : h.SetShopClosed);

    if (hour == 10 && open) Call(h.GenerateDailyDemand);  // customers: the day's demand table
    if (hour == 19) Call(h.SettleDailyFashion);           // customers: the evening settlement

    // Rest in the 2F room recovers the heroine.
    if (Ask(h.IsShop2FVisible)) {
        if (hour == 19) AddCondition(-2);
        if (hour == 1) AddCondition(-1);
    }

    // Order matters between these two copies. At 19:00 the slots are copied to the evening
    // snapshot, and at 00:00 that snapshot becomes yesterday's.
    if (hour == 19)
        for (int s = 0; s < kExhibitionSlots; ++s)
            G.ExhibitionSlotsEvening[s] = G.ExhibitionSlots[s];
    if (hour == 0)
        for (int s = 0; s < kExhibitionSlots; ++s)
            G.ExhibitionSlotsYesterday[s] = G.ExhibitionSlotsEvening[s];

    Call(h.RenewWatch);
    Call(h.ClearDoorBell);
}

void AdvanceDay() {
    GameState& G = g_GameState;
    G.Day += 1;
    Call(g_ClockHooks.RenewCalender);
    DatedDemandEvents();
    RandomDemandBoost();
    // The monthly reset runs before the variant is redrawn, so on a day that is both, the reset
    // sees the old variant.
    if (G.Day % kDaysPerMonth == 0) MonthlyFashionReset();  // the variant still unchanged
    if (G.Day == 72 || G.Day == 120 || G.Day == 240) G.Variant = DrawRandom() & 1;
}

void AdvanceToMorning() {
    // This is a do-while, so at least one hour always passes. Called at 08:00, it runs a full 24
    // hours.
    do {
        AdvanceHour();
    } while (GameHour() != 8);
}
