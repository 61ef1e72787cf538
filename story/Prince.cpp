// 王子 and the royal ball: the ring at the forest spring and at the square, the first
// afternoon in the castle garden and the visits after it, the ball's invitation, the
// ball night, the engagement told to 黑皮 and to her mother, the castle gate's answers
// and the magic contest's aftermath. Their lines are in story/text/Prince.txt.
#include "story/Prince.h"

#include "core/Register.h"
#include "story/Dialogue.h"
#include "story/Events.h"
#include "town/Evsrvfm.h"

namespace {

// The garden visits so far are even: read from the variable itself, so the override
// does not make it hold.
bool GardenVisitsEven(const TEventServerDbg* ev) {
    // The low bit decides: a count of 4 gives 4 & 1 = 0 and passes, while a count of 5 gives 1 and
    // fails.
    return (ev->EventVariable[var::GardenVisitCount] & 1) == 0;
}

}  // namespace

// Checked at a turn start in the shop, between 9:00 and 15:00 on days 276 to 280 (first day 276,
// length 5), while the invitation flag is clear. The garden visit count must also pass ChkVar with
// 5, 0 and false.
bool EvTurnStart008() {
    TEventServerDbg* ev = EventServerDbg;
    if (!ev) return false;
    if (!ev->ChkFlg(flag::BallInvitation, false)) return false;
    if (!ev->ChkDay(276, 5)) return false;
    if (!ev->ChkVar(var::GardenVisitCount, 5, 0, false)) return false;
    if (!ev->ChkPlace(place::ShopInside)) return false;
    if (!ev->ChkHour(9, 15)) return false;
    return story::RunEvent("EvTurnStart008");
}

// Only on day 281 (a window of length 1), from 17:00 to 19:00, and only once invited. EvMove102
// tests the same three conditions, in another order, on a move.
bool EvTurnStart010() {
    TEventServerDbg* ev = EventServerDbg;
    if (!ev) return false;
    if (!ev->ChkDay(281, 1)) return false;
    if (!ev->ChkFlg(flag::BallInvitation, true)) return false;
    if (!ev->ChkHour(17, 19)) return false;
    return story::RunEvent("EvTurnStart010");
}

// From day 282, on the prince's route, in the shop from 20:00 to 22:00 while holding at least one
// Soul of the Underworld. It fails whenever ChkMixing passes. The told-mother flag is tested
// first, so once it is set nothing else is looked at.
bool EvTurnStart011() {
    TEventServerDbg* ev = EventServerDbg;
    if (!ev) return false;
    if (!ev->ChkFlg(flag::EngagementToldMother, false)) return false;
    if (!ev->ChkDay(282, 300)) return false;
    if (!ev->ChkFlg(flag::RoutePrince, true)) return false;
    if (!ev->ChkItem(item::SoulOfTheUnderworld, 1)) return false;
    if (!ev->ChkHour(20, 22)) return false;
    if (!ev->ChkPlace(place::ShopInside)) return false;
    if (!ev->ChkNot(ev->ChkMixing())) return false;
    return story::RunEvent("EvTurnStart011");
}

// ChkHour(9, 9) is a one-hour window, so only a turn at 9:00 on day 282 qualifies, on the prince's
// route with the secret flag clear.
bool EvTurnStart025() {
    TEventServerDbg* ev = EventServerDbg;
    if (!ev) return false;
    if (!ev->ChkDay(282, 1)) return false;
    if (!ev->ChkFlg(flag::RoutePrince, true)) return false;
    if (!ev->ChkHour(9, 9)) return false;
    if (!ev->ChkPlace(place::ShopInside)) return false;
    if (!ev->ChkFlg(flag::EngagementSecret, false)) return false;
    return story::RunEvent("EvTurnStart025");
}

// The ring at the forest spring: from day 144, 10:00 to 15:00, while it is unfound, the
// sprained-ankle flag is set and the fell-today flag is clear.
bool EvMove009() {
    TEventServerDbg* ev = EventServerDbg;
    if (!ev) return false;
    if (!ev->ChkFlg(flag::RingFound, false)) return false;
    if (!ev->ChkDay(144, 300)) return false;
    if (!ev->ChkFlg(flag::FeleFellToday, false)) return false;
    if (!ev->ChkFlg(flag::FeleSprainedAnkle, true)) return false;
    // Either weekday passes; ChkWeekday(3) is asked only when ChkWeekday(1) fails.
    if (!(ev->ChkWeekday(1) || ev->ChkWeekday(3))) return false;
    if (!ev->ChkHour(10, 15)) return false;
    if (!ev->ChkPlace(place::ForestSpring)) return false;
    return story::RunEvent("EvMove009");
}

// Returning the ring at the square, 12:00 to 18:00, has no day limit. It stays possible from when
// the ring is found until the returned flag is set.
bool EvMove010() {
    TEventServerDbg* ev = EventServerDbg;
    if (!ev) return false;
    if (!ev->ChkFlg(flag::RingReturned, false)) return false;
    if (!ev->ChkFlg(flag::RingFound, true)) return false;
    if (!ev->ChkHour(12, 18)) return false;
    if (!ev->ChkPlace(place::Square)) return false;
    return story::RunEvent("EvMove010");
}

// The first garden afternoon: from day 185, on weekday 5 only, 10:00 to 15:00, after the palace
// invitation.
bool EvMove011() {
    TEventServerDbg* ev = EventServerDbg;
    if (!ev) return false;
    if (!ev->ChkFlg(flag::PalaceInvitation, true)) return false;
    if (!ev->ChkDay(185, 300)) return false;
    if (!ev->ChkWeekday(5)) return false;
    if (!ev->ChkHour(10, 15)) return false;
    if (!ev->ChkPlace(place::CastleGarden)) return false;
    if (!ev->ChkFlg(flag::GardenFirstVisit, false)) return false;
    return story::RunEvent("EvMove011");
}

// Contest day 125 at the event ground, 13:00 to 16:00. No flag is tested, so every such arrival
// qualifies; EvMove097 takes the evening hours of the same day.
bool EvMove096() {
    TEventServerDbg* ev = EventServerDbg;
    if (!ev) return false;
    if (!ev->ChkPlace(place::EventGround)) return false;
    if (!ev->ChkHour(13, 16)) return false;
    if (!ev->ChkDay(125, 1)) return false;
    return story::RunEvent("EvMove096");
}

// The evening of day 125, 17:00 to 18:00, only while the contest was neither held nor skipped.
bool EvMove097() {
    TEventServerDbg* ev = EventServerDbg;
    if (!ev) return false;
    if (!ev->ChkPlace(place::EventGround)) return false;
    if (!ev->ChkHour(17, 18)) return false;
    if (!ev->ChkDay(125, 1)) return false;
    if (!ev->ChkFlg(flag::MagicContestHeld, false)) return false;
    if (!ev->ChkFlg(flag::ContestSkipped, false)) return false;
    return story::RunEvent("EvMove097");
}

// The castle gate's answers: after the ball night; on the prince's route until the guard has
// greeted her; after a refused proposal; and a fourth that tests the place alone.
bool EvMove098() {
    TEventServerDbg* ev = EventServerDbg;
    if (!ev) return false;
    if (!ev->ChkFlg(flag::BallNightPassed, true)) return false;
    if (!ev->ChkPlace(place::CastleGate)) return false;
    return story::RunEvent("EvMove098");
}

bool EvMove099() {
    TEventServerDbg* ev = EventServerDbg;
    if (!ev) return false;
    if (!ev->ChkFlg(flag::RoutePrince, true)) return false;
    if (!ev->ChkPlace(place::CastleGate)) return false;
    if (!ev->ChkFlg(flag::GuardGreetedLady, false)) return false;
    return story::RunEvent("EvMove099");
}

bool EvMove100() {
    TEventServerDbg* ev = EventServerDbg;
    if (!ev) return false;
    if (!ev->ChkFlg(flag::ProposalRefused, true)) return false;
    if (!ev->ChkPlace(place::CastleGate)) return false;
    return story::RunEvent("EvMove100");
}

bool EvMove101() {
    TEventServerDbg* ev = EventServerDbg;
    if (!ev) return false;
    if (!ev->ChkPlace(place::CastleGate)) return false;
    return story::RunEvent("EvMove101");
}

bool EvMove102() {
    TEventServerDbg* ev = EventServerDbg;
    if (!ev) return false;
    if (!ev->ChkDay(281, 1)) return false;
    if (!ev->ChkHour(17, 19)) return false;
    if (!ev->ChkFlg(flag::BallInvitation, true)) return false;
    return story::RunEvent("EvMove102");
}

// Every walk of the ball night from 20:00 is claimed; its data marks that she stayed
// away only while she was invited and the ball has not been played.
bool EvMove103() {
    TEventServerDbg* ev = EventServerDbg;
    if (!ev) return false;
    // ChkDay(281, 1) and ChkHour(20, 23) are its only tests; no flag is read here.
    if (!ev->ChkDay(281, 1)) return false;
    if (!ev->ChkHour(20, 23)) return false;
    return story::RunEvent("EvMove103");
}

bool EvMove104() {
    TEventServerDbg* ev = EventServerDbg;
    if (!ev) return false;
    if (!ev->ChkFlg(flag::HeipiAfterBall, false)) return false;
    // Two windows joined by or: the ball night from 20:00, or any hour of the 100 days from day
    // 282. For example, day 283 at 14:00 fails the first window at its day test and passes the
    // second.
    if (!((ev->ChkDay(281, 1) && ev->ChkHour(20, 23)) ||
          (ev->ChkDay(282, 100) && ev->ChkHour(0, 23))))
        return false;
    if (!ev->ChkFlg(flag::BallInvitation, true)) return false;
    if (!ev->ChkFlg(flag::BallNightPassed, true)) return false;
    if (!ev->ChkPlace(place::ShopInside)) return false;
    return story::RunEvent("EvMove104");
}

// A chain of six garden visits. Each needs the previous visit's flag set, its own flag clear, and
// an even garden visit count, so with an odd count none of them plays. EvMove111 has neither test.
bool EvMove105() {
    TEventServerDbg* ev = EventServerDbg;
    if (!ev) return false;
    if (!ev->ChkPlace(place::CastleGarden)) return false;
    if (!GardenVisitsEven(ev)) return false;
    if (!ev->ChkFlg(flag::GardenVisit1, false)) return false;
    return story::RunEvent("EvMove105");
}

bool EvMove106() {
    TEventServerDbg* ev = EventServerDbg;
    if (!ev) return false;
    if (!ev->ChkPlace(place::CastleGarden)) return false;
    if (!GardenVisitsEven(ev)) return false;
    if (!ev->ChkFlg(flag::GardenVisit1, true)) return false;
    if (!ev->ChkFlg(flag::GardenVisit2, false)) return false;
    return story::RunEvent("EvMove106");
}

bool EvMove107() {
    TEventServerDbg* ev = EventServerDbg;
    if (!ev) return false;
    if (!ev->ChkPlace(place::CastleGarden)) return false;
    if (!GardenVisitsEven(ev)) return false;
    if (!ev->ChkFlg(flag::GardenVisit2, true)) return false;
    if (!ev->ChkFlg(flag::GardenVisit3, false)) return false;
    return story::RunEvent("EvMove107");
}

bool EvMove108() {
    TEventServerDbg* ev = EventServerDbg;
    if (!ev) return false;
    if (!ev->ChkPlace(place::CastleGarden)) return false;
    if (!GardenVisitsEven(ev)) return false;
    if (!ev->ChkFlg(flag::GardenVisit3, true)) return false;
    if (!ev->ChkFlg(flag::GardenVisit4, false)) return false;
    return story::RunEvent("EvMove108");
}

bool EvMove109() {
    TEventServerDbg* ev = EventServerDbg;
    if (!ev) return false;
    if (!ev->ChkPlace(place::CastleGarden)) return false;
    if (!GardenVisitsEven(ev)) return false;
    if (!ev->ChkFlg(flag::GardenVisit4, true)) return false;
    if (!ev->ChkFlg(flag::GardenVisit5, false)) return false;
    return story::RunEvent("EvMove109");
}

bool EvMove110() {
    TEventServerDbg* ev = EventServerDbg;
    if (!ev) return false;
    if (!ev->ChkPlace(place::CastleGarden)) return false;
    if (!GardenVisitsEven(ev)) return false;
    if (!ev->ChkFlg(flag::GardenVisit5, true)) return false;
    if (!ev->ChkFlg(flag::GardenVisit6, false)) return false;
    return story::RunEvent("EvMove110");
}

bool EvMove111() {
    TEventServerDbg* ev = EventServerDbg;
    if (!ev) return false;
    if (!ev->ChkPlace(place::CastleGarden)) return false;
    return story::RunEvent("EvMove111");
}

// The ball: the hall and the balcony until her flight; then the ring decides. Without
// it she begs his pardon at the gate. With it, the prince's secret; a heroine on
// another's route declines without being asked, any other answers his proposal.
void EvBall() {
    TEventServerDbg* ev = EventServerDbg;
    if (!ev) return;
    // The hall scene plays first on every path, and the close scene plays last.
    story::PlayScene("EvBall", "hall");
    // Without a found ring, only the noring scene plays between them.
    if (!ev->ChkItem(item::FoundRing, 1)) {
        story::PlayScene("EvBall", "noring");
    } else {
        story::PlayScene("EvBall", "ring");
        // The first route flag that is set ends the test. With none of the three set, the proposal
        // scene plays instead of declined.
        if (ev->ChkFlg(flag::RouteFlorae, true) || ev->ChkFlg(flag::RouteRenette, true) ||
            ev->ChkFlg(flag::RouteCocotte, true))
            story::PlayScene("EvBall", "declined");
        else
            story::PlayScene("EvBall", "proposal");
    }
    story::PlayScene("EvBall", "close");
}
