// Twenty recipes that come to the heroine as inspirations when she arrives at the
// right place at the right level, the forest scene that hands her the material of one
// of them, the hot spring's bath and the move table's empty first slot. Their bodies
// are in story/text/Inspirations.txt.
#include "core/Register.h"
#include "story/Dialogue.h"
#include "story/Events.h"
#include "town/Evsrvfm.h"

namespace {

// The recipe of `item` not yet known (the recipe test ignores the condition override),
// her level at least `level`, the place, and no night search.
bool Inspiration(const char* name, ItemId item, int level, PlaceId place) {
    TEventServerDbg* ev = EventServerDbg;
    if (!ev) return false;
    if (!ev->ChkNot(ev->IsRecipeKnown(item))) return false;
    if (!ev->ChkLevel(level)) return false;
    if (!ev->ChkPlace(place)) return false;
    if (!ev->ChkFlg(flag::NightSearch, false)) return false;
    return story::RunEvent(name);
}

}  // namespace

// The move table's first slot is empty.
bool EvMove000() { return false; }

bool EvMove167() { return Inspiration("EvMove167", item::ComfortBath, 2, place::HotSpring); }

// 孩童專用康復藥劑 in the forest in the first 23 days of the ninth month, also during
// the night search.
bool EvMove168() {
    TEventServerDbg* ev = EventServerDbg;
    if (!ev) return false;
    if (!ev->ChkNot(ev->IsRecipeKnown(item::ChildrensRemedy))) return false;
    if (!ev->ChkLevel(17)) return false;
    if (!ev->ChkPlace(place::Forest)) return false;
    if (!ev->ChkDay(192, 23)) return false;
    return story::RunEvent("EvMove168");
}

bool EvMove169() { return Inspiration("EvMove169", item::FloraePerfume, 2, place::Forest); }
bool EvMove170() { return Inspiration("EvMove170", item::MagicHandWarmer, 2, place::Crater); }
bool EvMove171() { return Inspiration("EvMove171", item::VigourPerfume, 3, place::Forest); }
bool EvMove172() { return Inspiration("EvMove172", item::ReconciliationPotion, 4, place::Park); }
bool EvMove173() { return Inspiration("EvMove173", item::FreshnessSpellPotion, 4, place::Forest); }
bool EvMove174() { return Inspiration("EvMove174", item::SoulOfTheUnderworld, 5, place::Library); }
bool EvMove175() { return Inspiration("EvMove175", item::HerbShampoo, 5, place::Lake); }
bool EvMove176() { return Inspiration("EvMove176", item::MagicCoolant, 5, place::Cave); }
bool EvMove177() { return Inspiration("EvMove177", item::GlacierPebble, 7, place::Crater); }
bool EvMove178() { return Inspiration("EvMove178", item::MothersLullaby, 8, place::ForestSpring); }
bool EvMove179() { return Inspiration("EvMove179", item::FreshBath, 8, place::Beach); }
bool EvMove180() { return Inspiration("EvMove180", item::FloralBath, 9, place::HotSpring); }
bool EvMove181() { return Inspiration("EvMove181", item::SmilePotion, 10, place::BigTree); }
bool EvMove182() { return Inspiration("EvMove182", item::FlowingShampoo, 12, place::BigTree); }
bool EvMove183() { return Inspiration("EvMove183", item::FateCandy, 14, place::Waterfall); }
bool EvMove184() { return Inspiration("EvMove184", item::VitaminPotion, 16, place::ForestSpring); }
bool EvMove185() { return Inspiration("EvMove185", item::StrangeScentPotion, 18, place::Crater); }
bool EvMove186() { return Inspiration("EvMove186", item::FlyingPotion, 20, place::WizardHouse); }

// Every arrival at the hot spring outside the night search is a bath that makes her
// healthy again, without a word.
bool EvMove187() {
    TEventServerDbg* ev = EventServerDbg;
    if (!ev) return false;
    if (!ev->ChkPlace(place::HotSpring)) return false;
    if (!ev->ChkFlg(flag::NightSearch, false)) return false;
    return story::RunEvent("EvMove187");
}
