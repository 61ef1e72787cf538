// The endings and the final crisis: their conditions; the bodies are the scenes of
// story/text/Endings.txt.
#include "story/Endings.h"

#include "core/Register.h"
#include "story/Dialogue.h"
#include "town/Evsrvfm.h"

namespace {

// The sum that Money passes to ChkMoney. EvEnding002, 003, 005 and 006 need it met, and
// EvEnding004 needs it not met.
constexpr int kDebt = 1000000;  // what the year must earn
// Only EvEnding004 uses this, as the reputation it checks once Money has failed.
constexpr int kGoodwill = 40;   // the reputation that pays the rest instead

// Every ending that looks at the debt calls this, so they all test the same sum.
bool Money(TEventServerDbg* ev) { return ev->ChkMoney(kDebt); }

// True only when all four route flags are clear. EvEnding003 and 004 use it, so their endings play
// only when no character route was taken.
bool NoRoute(TEventServerDbg* ev) {
    return ev->ChkFlg(flag::RoutePrince, false) && ev->ChkFlg(flag::RouteFlorae, false) &&
           ev->ChkFlg(flag::RouteRenette, false) && ev->ChkFlg(flag::RouteCocotte, false);
}

// An ending's body; its number when it played, else -1.
std::int32_t Play(const char* event, std::int32_t number) {
    // The caller gets `number` only when RunEvent reports the scene ran. A failed condition and a
    // scene that did not run both give -1.
    return story::RunEvent(event) ? number : -1;
}

}  // namespace

void EndingPicture() {
    TEventServerDbg* ev = EventServerDbg;
    if (!ev) return;
    // 蕾妮特 is lost when her crisis came and she was not saved.
    const bool floraeLost = ev->TestFlg(flag::FloraeDied);
    const bool renetteLost = ev->TestFlg(flag::RenetteCrisis) && !ev->TestFlg(flag::RenetteSaved);
    // The two losses pick one of four pictures: neither lost gives 803, only 芙蘿蕾 gives 808, only
    // 蕾妮特 gives 809, and both give 810.
    ev->DspGrDissolve(floraeLost ? (renetteLost ? 810 : 808) : (renetteLost ? 809 : 803));
}

std::int32_t EvEnding000() {
    TEventServerDbg* ev = EventServerDbg;
    if (!ev) return -1;
    // This event can play on day 287 only.
    if (!ev->ChkDay(287, 1)) return -1;
    // The loop asks each flag only until one is set, so `endingSeen` ends up true if any of the
    // six ending-seen flags is set.
    bool endingSeen = false;
    for (FlagId f : {flag::EndingFloraeSeen, flag::EndingDebtPaidSeen, flag::EndingGoodwillSeen,
                     flag::EndingPrinceSeen, flag::EndingRenetteSeen, flag::EndingCocotteSeen})
        if (!endingSeen) endingSeen = ev->ChkFlg(f, true);
    if (!endingSeen) return -1;
    if (!ev->ChkFlg(flag::RenetteSaved, true)) return -1;
    if (!ev->IsRecipeKnown(item::TiraCandy)) return -1;
    if (!ev->ChkItem(item::WaterSpiritStone, 1)) return -1;
    if (!ev->ChkHour(9, 9)) return -1;
    story::RunEvent("EvEnding000");
    // This returns -1 even after its scene plays, so it never reports an ending number the way the
    // others do.
    return -1;
}

std::int32_t EvEnding001() {
    TEventServerDbg* ev = EventServerDbg;
    if (!ev) return -1;
    // Only the prince route flag is tested here. There is no money test and no test of the other
    // routes.
    if (!ev->ChkFlg(flag::RoutePrince, true)) return -1;
    return Play("EvEnding001", 3);
}

std::int32_t EvEnding002() {
    TEventServerDbg* ev = EventServerDbg;
    if (!ev) return -1;
    if (!ev->ChkFlg(flag::RouteFlorae, true)) return -1;
    // The 芙蘿蕾 ending needs her route and none of the other three.
    if (!ev->ChkFlg(flag::RoutePrince, false)) return -1;
    if (!ev->ChkFlg(flag::RouteRenette, false)) return -1;
    if (!ev->ChkFlg(flag::RouteCocotte, false)) return -1;
    if (!Money(ev)) return -1;
    return Play("EvEnding002", 2);
}

std::int32_t EvEnding003() {
    TEventServerDbg* ev = EventServerDbg;
    if (!ev) return -1;
    if (!NoRoute(ev)) return -1;
    if (!Money(ev)) return -1;
    return Play("EvEnding003", 1);
}

std::int32_t EvEnding004() {
    TEventServerDbg* ev = EventServerDbg;
    if (!ev) return -1;
    if (!NoRoute(ev)) return -1;
    // ChkNot turns the money test around. With no route, EvEnding003 takes the earned case and
    // this one the unearned case.
    if (!ev->ChkNot(Money(ev))) return -1;
    if (!ev->ChkReputation(kGoodwill)) return -1;
    return Play("EvEnding004", 1);
}

std::int32_t EvEnding005() {
    TEventServerDbg* ev = EventServerDbg;
    if (!ev) return -1;
    // Unlike EvEnding002 and 006, this one does not require the other routes to be clear.
    if (!ev->ChkFlg(flag::RouteRenette, true)) return -1;
    if (!Money(ev)) return -1;
    return Play("EvEnding005", 4);
}

std::int32_t EvEnding006() {
    TEventServerDbg* ev = EventServerDbg;
    if (!ev) return -1;
    if (!ev->ChkFlg(flag::RouteCocotte, true)) return -1;
    if (!ev->ChkFlg(flag::RoutePrince, false)) return -1;
    if (!ev->ChkFlg(flag::RouteRenette, false)) return -1;
    if (!ev->ChkFlg(flag::RouteFlorae, false)) return -1;
    if (!Money(ev)) return -1;
    return Play("EvEnding006", 5);
}

std::int32_t EvEnding007() {
    TEventServerDbg* ev = EventServerDbg;
    // EvEnding007 to 009 test only their route flag, with no money test, and report 0 when played.
    if (!ev || !ev->ChkFlg(flag::RouteFlorae, true)) return -1;
    return Play("EvEnding007", 0);
}

std::int32_t EvEnding008() {
    TEventServerDbg* ev = EventServerDbg;
    if (!ev || !ev->ChkFlg(flag::RouteRenette, true)) return -1;
    return Play("EvEnding008", 0);
}

std::int32_t EvEnding009() {
    TEventServerDbg* ev = EventServerDbg;
    if (!ev || !ev->ChkFlg(flag::RouteCocotte, true)) return -1;
    return Play("EvEnding009", 0);
}

std::int32_t EvEnding010() {
    TEventServerDbg* ev = EventServerDbg;
    if (!ev) return -1;
    // Nothing is checked here but the server, so this one plays whenever it is reached and reports
    // 0.
    return Play("EvEnding010", 0);
}
