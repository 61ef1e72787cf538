// Customers in the shop at 19:00: an offer of an order when a slot is free and none
// was taken today, and the collection of a held order on its deadline day.
#include "story/CustomerRequests.h"

#include "core/Register.h"
#include "town/Evsrvfm.h"
#include "town/Orders.h"

bool OrderOfferComes(FlagId order) {
    const int k = kOrderFlags.IndexOf(order);  // its catalogue row
    // The row bound makes every later step work on an offered catalogue row. A flag outside
    // kOrderFlags gives -1 and fails here, and so does a missing event server.
    if (!EventServerDbg || k < 0 || k >= kOfferedOrderCount) return false;
    TEventServerDbg& ev = *EventServerDbg;
    if (!ev.CanAcceptOrder(order)) return false;
    if (!ev.ChkPlace(place::ShopInside)) return false;
    bool inSeason = true;
    // Rows 0 and 1 keep inSeason true and so skip the season check. Row 13 is tested first, and
    // every other row falls into one band whose ChkDay window is given as a first day and a
    // length. For example, row 8 lies in 7..9, so it is offered only inside the window that starts
    // at day 120 and runs 72 days.
    if (k == 13)
        inSeason = ev.ChkDay(0, 48);
    else if (k >= 2 && k <= 6)
        inSeason = ev.ChkDay(48, 72);
    else if (k >= 7 && k <= 9)
        inSeason = ev.ChkDay(120, 72);
    else if (k >= 10 && k <= 12)
        inSeason = ev.ChkDay(192, 72);
    else if (k >= 14)
        inSeason = ev.ChkDay(264, 72);
    if (!inSeason) return false;
    // ChkFlg with false passes only while the flag is clear, so an order taken earlier today
    // blocks every other offer this evening.
    if (!ev.ChkFlg(flag::OrderTakenToday, false)) return false;
    return ev.ChkRandom(60);
}

bool OrderCollectionComes(FlagId order) {
    const int k = kOrderFlags.IndexOf(order);
    if (!EventServerDbg || k < 0 || k >= kOfferedOrderCount) return false;
    TEventServerDbg& ev = *EventServerDbg;
    // Unlike an offer, a collection needs the order's own flag set, and it needs no season check,
    // no free slot and no roll.
    if (!ev.ChkFlg(order, true)) return false;
    return ev.ChkPlace(place::ShopInside);
}

namespace {

// Order k's offer: its conditions, then the customer's scene.
bool Offer(int k) {
    // Offer and Collect take a catalogue row, while the condition checks take its flag, so the row
    // is turned back into its flag here.
    const FlagId order = FlagOfRow(kOrderFlags, k);
    if (!OrderOfferComes(order)) return false;
    TEventServerDbg& ev = *EventServerDbg;
    // The talk runs only between EventBegin and EventEnd, and it runs only after every condition
    // has passed, so a refused slot returns false without opening an event.
    ev.EventBegin();
    ev.OrderTalk(order);
    ev.EventEnd();
    return true;
}

// Order k's collection: today is its deadline and the heroine is in the shop.
bool Collect(int k) {
    const FlagId order = FlagOfRow(kOrderFlags, k);
    if (!OrderCollectionComes(order)) return false;
    TEventServerDbg& ev = *EventServerDbg;
    ev.EventBegin();
    ev.DeliveryTalk(order);
    ev.EventEnd();
    return true;
}

}  // namespace

// Slots 000 to 017 offer catalogue rows 0 to 17 in order.
bool EvCustomerRequest000() { return Offer(0); }
bool EvCustomerRequest001() { return Offer(1); }
bool EvCustomerRequest002() { return Offer(2); }
bool EvCustomerRequest003() { return Offer(3); }
bool EvCustomerRequest004() { return Offer(4); }
bool EvCustomerRequest005() { return Offer(5); }
bool EvCustomerRequest006() { return Offer(6); }
bool EvCustomerRequest007() { return Offer(7); }
bool EvCustomerRequest008() { return Offer(8); }
bool EvCustomerRequest009() { return Offer(9); }
bool EvCustomerRequest010() { return Offer(10); }
bool EvCustomerRequest011() { return Offer(11); }
bool EvCustomerRequest012() { return Offer(12); }
bool EvCustomerRequest013() { return Offer(13); }
bool EvCustomerRequest014() { return Offer(14); }
bool EvCustomerRequest015() { return Offer(15); }
bool EvCustomerRequest016() { return Offer(16); }
bool EvCustomerRequest017() { return Offer(17); }
// Slots 018 to 035 collect the same rows, so a collection slot is its offer slot plus 18. For
// example, EvCustomerRequest023 collects row 5, which EvCustomerRequest005 offers.
bool EvCustomerRequest018() { return Collect(0); }
bool EvCustomerRequest019() { return Collect(1); }
bool EvCustomerRequest020() { return Collect(2); }
bool EvCustomerRequest021() { return Collect(3); }
bool EvCustomerRequest022() { return Collect(4); }
bool EvCustomerRequest023() { return Collect(5); }
bool EvCustomerRequest024() { return Collect(6); }
bool EvCustomerRequest025() { return Collect(7); }
bool EvCustomerRequest026() { return Collect(8); }
bool EvCustomerRequest027() { return Collect(9); }
bool EvCustomerRequest028() { return Collect(10); }
bool EvCustomerRequest029() { return Collect(11); }
bool EvCustomerRequest030() { return Collect(12); }
bool EvCustomerRequest031() { return Collect(13); }
bool EvCustomerRequest032() { return Collect(14); }
bool EvCustomerRequest033() { return Collect(15); }
bool EvCustomerRequest034() { return Collect(16); }
bool EvCustomerRequest035() { return Collect(17); }
