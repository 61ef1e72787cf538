// The first arrival at nineteen places: the heroine names the place and tells what it
// is to her, once; the place's introduced flag is the only state. The map also sets
// that flag when she leaves the place, so an introduction missed on the first stay
// never comes later. Their lines are in story/text/Intros.txt.
#include "core/Register.h"
#include "story/Dialogue.h"
#include "story/Events.h"
#include "town/Evsrvfm.h"

namespace {

// The place and its flag clear, in the order each introduction tests them.
bool Introduce(const char* name, PlaceId place, FlagId introducedFlag, bool flagFirst) {
    TEventServerDbg* ev = EventServerDbg;
    if (!ev) return false;
    if (flagFirst) {
        if (!ev->ChkFlg(introducedFlag, false)) return false;
        if (!ev->ChkPlace(place)) return false;
    } else {
        if (!ev->ChkPlace(place)) return false;
        if (!ev->ChkFlg(introducedFlag, false)) return false;
    }
    return story::RunEvent(name);
}

constexpr bool kFlagFirst = true, kPlaceFirst = false;

}  // namespace

bool EvMove057() {
    return Introduce("EvMove057", place::RivalShop, flag::IntroRivalShop, kFlagFirst);
}
bool EvMove059() {
    return Introduce("EvMove059", place::EventGround, flag::IntroEventGround, kPlaceFirst);
}
bool EvMove060() { return Introduce("EvMove060", place::Bakery, flag::IntroBakery, kFlagFirst); }
bool EvMove061() {
    return Introduce("EvMove061", place::FloraeHouse, flag::IntroFloraeHouse, kFlagFirst);
}
bool EvMove062() { return Introduce("EvMove062", place::Forest, flag::IntroForest, kPlaceFirst); }
bool EvMove063() {
    return Introduce("EvMove063", place::ForestSpring, flag::IntroForestSpring, kPlaceFirst);
}
bool EvMove064() {
    return Introduce("EvMove064", place::Waterfall, flag::IntroWaterfall, kPlaceFirst);
}
bool EvMove065() { return Introduce("EvMove065", place::Cave, flag::IntroCave, kPlaceFirst); }
bool EvMove066() {
    return Introduce("EvMove066", place::MountainPath, flag::IntroMountainPath, kPlaceFirst);
}
bool EvMove067() { return Introduce("EvMove067", place::Crater, flag::IntroCrater, kPlaceFirst); }
bool EvMove068() { return Introduce("EvMove068", place::BigTree, flag::IntroBigTree, kPlaceFirst); }
bool EvMove069() { return Introduce("EvMove069", place::Lake, flag::IntroLake, kPlaceFirst); }
bool EvMove070() { return Introduce("EvMove070", place::Beach, flag::IntroBeach, kPlaceFirst); }
bool EvMove071() { return Introduce("EvMove071", place::ShopFront, flag::IntroShop, kPlaceFirst); }
bool EvMove072() {
    return Introduce("EvMove072", place::CastleGate, flag::IntroCastle, kPlaceFirst);
}
bool EvMove073() { return Introduce("EvMove073", place::Library, flag::IntroLibrary, kPlaceFirst); }
bool EvMove074() { return Introduce("EvMove074", place::Park, flag::IntroPark, kPlaceFirst); }
bool EvMove075() { return Introduce("EvMove075", place::Square, flag::IntroSquare, kPlaceFirst); }
bool EvMove076() { return Introduce("EvMove076", place::School, flag::IntroSchool, kPlaceFirst); }
