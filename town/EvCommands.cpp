// The command menu of a place and its commands: look, search, peddle, the market, the
// library's reading, the move menu with its entries into buildings, and the visits.
#include "town/EvCommands.h"

#include <string>

#include "core/Register.h"
#include "platform/Application.h"
#include "platform/Big5.h"
#include "shop/GameDialog.h"
#include "shop/GameState.h"
#include "shop/Shop.h"
#include "story/Dialogue.h"
#include "town/EvControler.h"
#include "town/EventTables.h"
#include "town/Evsrvfm.h"
#include "town/Mapform.h"
#include "town/Srcdbtxtform21.h"
#include "town/TownLinks.h"
#include "town/Whereabouts.h"

using namespace command;

namespace {

// The weekday index that RestDay tests. On that day the market is shut, there is no school at the
// rival shop, and the palace can be visited.
constexpr int kRestWeekday = 5;

// Without a controller the place reads as ShopFront. Inside TEvControler's own methods, Place is
// the member field, not this function.
PlaceId Place() { return GameFlow ? GameFlow->Place : place::ShopFront; }
// Writes only the controller's field and never calls the event server, so nothing is redrawn. It
// is used for rooms that the move events then fill.
void SetPlaceDirect(PlaceId place) {
    if (GameFlow) GameFlow->Place = place;
}
// Moves through the event server's SetPlace. Without an event server nothing happens, not even the
// field write.
void SetPlace(PlaceId place) {
    if (EventServerDbg) EventServerDbg->SetPlace(place, true);
}
// Answers false when there is no event server.
bool RestDay() { return EventServerDbg && EventServerDbg->ChkWeekday(kRestWeekday); }

// A command's own lines: a scene of story/text/Commands.txt.
void Say(const char* scene) { story::PlayScene("Commands", scene); }
void Face(int n) { townlink::FaceGr(n); }

// Steps into a room without redrawing and walks the arrival events; true when one ran.
bool EnterRoom(PlaceId place) {
    // The place is written directly before the arrival events run, so those events see the room as
    // the current place.
    SetPlaceDirect(place);
    // Callers use a false result to play their own fallback line.
    return RunMoveEvents();
}

// At the end of a visit the heroine steps back outside, if she is still in the room.
void LeaveRoom(PlaceId place, PlaceId outsidePlace) {
    // If an event already took her somewhere else, she is left where the event put her.
    if (Place() == place) SetPlace(outsidePlace);
}

}  // namespace

std::array<TEvControler::CommandList, TEvControler::kMenuKinds>
TEvControler::DefaultCommandLists() {
    // Every slot starts at -1, so a list ends at the first slot that was not set.
    std::array<CommandList, kMenuKinds> lists;
    for (CommandList& l : lists) l.fill(-1);
    // Ids are written from index 0 in the given order. The order of the braces is the order shown
    // in the menu.
    auto set = [&](int kind, std::initializer_list<int> ids) {
        int i = 0;
        for (int id : ids) lists[kind][i++] = id;
    };
    set(0, {kMove, kLook, kPeddle});
    set(1, {kMove, kLook, kPeddle, kMarket});
    set(2, {kMove, kSearch});
    set(3, {kMove, kLook});
    set(4, {kMove, kLook, kRead});
    set(5, {kMove, kLook});
    set(6, {kMap, kCancel});
    set(7, {kMap, kEnter, kCancel});
    set(8, {kMap, kFlowerbed, kVisitHouse, kCancel});
    set(9, {kMap, kVisitShop, kCancel});
    set(10, {kGoOut, kCancel});
    set(11, {kMap, kLibrary, kCancel});
    set(12, {kMap, kToCastleGate, kCancel});
    set(13, {kToSquare, kEnter, kCancel});
    // Kinds 0 to 5 are the place menus that PlaceMenuKind picks. Kinds 6 to 13 are the move menus
    // from MoveMenuKind.
    return lists;
}

int TEvControler::PlaceMenuKind() const {
    // When the map form exists, its m_Land decides. Otherwise the place code itself is classified.
    const bool land = MapFm ? MapFm->m_Land != 0 : IsLandPlace(Place);
    // On the land map, inside the wizard's house gives kind 3 (move, look). Every other land place
    // gives kind 2 (move, search).
    if (land) return Place == place::WizardHouseInside ? 3 : 2;
    // On the town map the place's row picks the menu.
    const PlaceId row = TownNodePlace(MapNodeOf(Place));
    if (row == place::Square) return 1;
    if (row == place::School) return 5;
    if (row == place::FloraeRoom || row == place::RivalShopInside) return 3;
    if (row == place::Library) return 4;
    // Every other town place gets kind 0: move, look, peddle.
    return 0;
}

int TEvControler::MoveMenuKind(PlaceId place) {
    struct Row {
        PlaceId place;
        int kind;
    };
    static constexpr Row kRows[] = {
        {place::ShopFront, 7},        {place::Bakery, 7},      {place::WizardHouse, 7},
        {place::FloraeHouse, 8},      {place::RivalShop, 9},   {place::Square, 12},
        {place::School, 11},          {place::CastleGate, 13}, {place::FloraeRoom, 10},
        {place::RivalShopInside, 10}, {place::Library, 10},    {place::WizardHouseInside, 10},
    };
    // A linear search over the twelve rows; the first match wins.
    for (const Row& r : kRows)
        if (r.place == place) return r.kind;
    // Places without a row get kind 6, which offers only the map and cancel.
    return 6;
}

namespace {
// Shows the list of a menu kind and returns the chosen id, or -1.
int ChooseFrom(const TEvControler::CommandList& list) {
    // Counts the ids before the first -1, and stops at 18 for a full list.
    int count = 0;
    while (count < TEvControler::kCommandListLength && list[count] >= 0) ++count;
    // With no message window, no choice is made.
    const int index = DbTxtForm2 ? DbTxtForm2->ChooseCommand(count, list.data()) : -1;
    // An index outside the shown entries yields -1. Example: kind 7 has count 3, and index 1
    // returns kEnter.
    return index >= 0 && index < count ? list[index] : -1;
}
}  // namespace

void TEvControler::PlaceMenuStep() {
    // The kind is recorded before the menu is shown, so other code can tell which list is on
    // screen.
    ShownMenuKind = PlaceMenuKind();
    const int id = ChooseFrom(CommandLists[ShownMenuKind]);
    // A cancelled or empty choice runs nothing.
    if (id >= 0) RunPlaceCommand(id);
}

void TEvControler::RunPlaceCommand(int id) {
    // The hour comes from the event server when there is one, else from GameHour.
    const int d = GameDay(), h = EventServerDbg ? EventServerDbg->GetHour() : GameHour();
    switch (id) {
        case kLook:
            RunLookEvents();
            break;
        case kPeddle:
            // The event server's own peddling runs only when no peddle event played.
            if (!RunPeddleEvents() && EventServerDbg) EventServerDbg->Peddle();
            break;
        case kSearch:
            if (!RunSearchEvents() && EventServerDbg) EventServerDbg->DefaultSearch();
            break;
        case kMarket:
            // Shut on rest days, and when d is 48 (48/24 == 2 and 48%24 == 0).
            if (RestDay() || (d / 24 == 2 && d % 24 == 0)) {
                Say("RunPlaceCommand1");
            } else if (!townlink::MarketWindowOpen()) {
                // The hours are inclusive. Example: h = 18 opens the market, and h = 9 plays the
                // third line.
                if (h >= 10 && h <= 18) {
                    Say("RunPlaceCommand2");
                    townlink::RunMarketWindow();
                } else if (h >= 7 && h <= 9) {
                    Say("RunPlaceCommand3");
                } else {
                    Say("RunPlaceCommand4");
                }
            }
            break;
        case kMove: {
            // The move menu is chosen from the member Place and replaces ShownMenuKind, so the
            // place menu's kind is no longer recorded.
            ShownMenuKind = MoveMenuKind(Place);
            const int chosen = ChooseFrom(CommandLists[ShownMenuKind]);
            if (chosen >= 0) DoMoveCommand(chosen);
            break;
        }
        case kRead:
            // Reading is refused from 18:00 on.
            if (h < 18) {
                Face(19);
                if (EventServerDbg) EventServerDbg->PassTime(2);  // tired or not, she has read
                // The first read of a day gives 10 points and later reads give 5. The flag is set
                // after the grant so the first read still gets 10.
                townlink::GainExperience(Flag(flag::ReadToday) ? 5 : 10);
                SetFlag(flag::ReadToday);
                Face(0);
            } else {
                Say("RunPlaceCommand5");
            }
            break;
        default:
            break;
    }
}

void TEvControler::DoMoveCommand(int id) {
    const int h = EventServerDbg ? EventServerDbg->GetHour() : GameHour();
    switch (id) {
        case kMap:
            // Hidden forms are aligned first so that the map appears where the visible one was.
            townlink::AlignForms();
            if (MapFm) MapFm->Show();
            townlink::HideStage();
            if (DbTxtForm2) DbTxtForm2->ShowMessage(B5("該去哪兒好呢？"));
            break;
        case kEnter:
            // Branches on the member Place. Enter from any other place does nothing.
            if (Place == place::ShopFront) {
                EnterShop();
            } else if (Place == place::Bakery) {
                // The bakery only plays a line, open (10 to 18) or shut, and she never moves
                // inside.
                if (h >= 10 && h <= 18) {
                    Say("Enter1");
                } else {
                    Say("Enter2");
                }
            } else if (Place == place::CastleGate) {
                VisitPalace(h);
            } else if (Place == place::WizardHouse) {
                VisitWizardHouse(h);
            }
            break;
        case kFlowerbed:
            VisitFlowerbed(h);
            break;
        case kVisitHouse:
            VisitFlowerHouse(h);
            break;
        case kVisitShop:
            VisitRivalShop(h);
            break;
        case kGoOut:
            // Each room leads back to its own outside place. Anywhere else, the command does
            // nothing.
            if (Place == place::FloraeRoom)
                SetPlace(place::FloraeHouse);
            else if (Place == place::RivalShopInside)
                SetPlace(place::RivalShop);
            else if (Place == place::Library)
                SetPlace(place::School);
            else if (Place == place::WizardHouseInside)
                SetPlace(place::WizardHouse);
            break;
        case kLibrary:
            // Open 10 to 17. Example: h = 18 plays the closing-time line, and h = 8 plays the
            // not-yet-open line.
            if (h >= 10 && h <= 17) {
                SetPlace(place::Library);
                RunMoveEvents();
            } else if (h >= 7 && h <= 9) {
                Say("Library1");
            } else if (h == 18) {
                Say("Library2");
            } else {
                Say("Library3");
            }
            break;
        case kToCastleGate:
            // SetPlace comes before RunMoveEvents so the arrival events see the new place.
            SetPlace(place::CastleGate);
            RunMoveEvents();
            break;
        case kToSquare:
            SetPlace(place::Square);
            RunMoveEvents();
            break;
        // Covers kCancel and any id this switch does not name.
        default:  // cancel
            break;
    }
}

void TEvControler::EnterShop() {
    // The field is set directly and the arrival events run before the hour check, so they play
    // whether the shop is open or shut.
    Place = place::ShopInside;
    RunMoveEvents();
    const int h = EventServerDbg ? EventServerDbg->GetHour() : GameHour();
    // From 8:00 up to 21:59, the shop screen opens for business.
    if (h >= 8 && h < 22) {
        if (ShopForm) ShopForm->ShowShopScreen();
        EnableShopMenus();
        townlink::HideMap();
        townlink::HideStage();
        // The music follows the place only once the screen and menus are set up.
        if (EventServerDbg) EventServerDbg->PlayPlaceMusic();
        if (DbTxtForm2) DbTxtForm2->ShowMessage(B5("該做什麼好呢？"));
        townlink::ReleaseStageBitmaps();
    } else {
        if (EventServerDbg) EventServerDbg->PlayPlaceMusic();
        if (ShopForm) {
            ShopForm->ShowShopScreen();
            EnableShopMenus();
            // Out of hours, the shop screen opens in mode 2. Without a shop window, only the menus
            // are enabled again.
            ShopForm->StartShop2FMode(2);
        } else {
            EnableShopMenus();
        }
        townlink::HideMap();
        townlink::HideStage();
        townlink::ReleaseStageBitmaps();
    }
}

// ---- the visits

void VisitFlowerbed(int hour) {
    // Once she has died, only lines play. The empty-room flag takes priority over the vanished
    // flag.
    if (Flag(flag::FloraeDied)) {
        if (Flag(flag::EmptyRoomFound)) {
            Say("VisitFlowerbed1");
        } else if (Flag(flag::FloraeVanished)) {
            Say("VisitFlowerbed2");
        } else {
            Say("VisitFlowerbed3");
        }
        return;
    }
    if (townlink::ChkNpc(npc::Florae, place::Flowerbed)) {
        // An unwell day stops the events from being tried.
        if (Flag(flag::FloraeUnwellToday)) {
            Say("VisitFlowerbed4");
            return;
        }
        if (RunFlowerbedEvents()) {
            // The visit counts for the day only when an event actually ran.
            SetFlag(flag::FlowerbedVisitedToday);
            return;
        }
        Say("VisitFlowerbed5");
        return;
    }
    // When she is not at the flowerbed, the line depends on whether the hour is within 10 to 19.
    if (hour < 10 || hour >= 20)
        Say("VisitFlowerbed6");
    else
        Say("VisitFlowerbed7");
}

void VisitFlowerHouse(int hour) {
    // The house is open from 10:00 to 18:59.
    const bool open = hour >= 10 && hour < 19;
    const bool gone = Flag(flag::FloraeDied), unwell = Flag(flag::FloraeUnwellToday);
    if (!gone && !unwell) {
        // The fever branch applies only when the mark is set and the Florae route flag is not.
        if (DayMarks[mark::FeverBegan] != 0 && !Flag(flag::RouteFlorae)) {
            if (!Flag(flag::FloraeBlindVisit)) {
                if (EventServerDbg && EventServerDbg->ChkDayMark(mark::FeverBegan, 21, 3) &&
                    Flag(flag::BedsideUnconscious)) {
                    // On the unconscious-bedside case, she is let in only while carrying a cure
                    // potion.
                    if (EventServerDbg->ChkItem(item::CurePotion, 1)) {
                        EnterRoom(place::FloraeRoom);
                    } else {
                        Say("VisitFlowerHouse1");
                    }
                } else if (open) {
                    if (!Flag(flag::FloraeVisitedToday)) {
                        EnterRoom(place::FloraeRoom);
                    } else {
                        Say("VisitFlowerHouse2");
                    }
                } else {
                    Say("VisitFlowerHouse3");
                }
            } else if (Flag(flag::FloraeVisitedToday)) {
                Say("VisitFlowerHouse4");
            } else if (open) {
                if (townlink::ChkNpc(npc::Florae, place::FloraeRoom))
                    EnterRoom(place::FloraeRoom);
                else
                    Say("VisitFlowerHouse5");
            } else {
                Say("VisitFlowerHouse6");
            }
        } else if (open) {
            // If no arrival event ran, she is put back outside directly after the line.
            if (!EnterRoom(place::FloraeRoom)) {
                Say("VisitFlowerHouse7");
                SetPlaceDirect(place::FloraeHouse);
            }
        } else {
            Say("VisitFlowerHouse8");
        }
    } else if (!gone) {
        // Unwell but alive: a line only.
        Say("VisitFlowerHouse9");
    } else if (Flag(flag::EmptyRoomFound)) {
        Say("VisitFlowerHouse10");
    } else if (Flag(flag::FloraeVanished)) {
        // After the vanishing, the room is entered so that its events can play.
        EnterRoom(place::FloraeRoom);
    } else {
        Say("VisitFlowerHouse11");
    }
    // Every branch falls through to here, so a room entered above is always left unless an event
    // moved her.
    LeaveRoom(place::FloraeRoom, place::FloraeHouse);
}

void VisitRivalShop(int hour) {
    // Day check 48, 1 within opening hours overrides everything else.
    if (EventServerDbg && EventServerDbg->ChkDay(48, 1) && hour >= 10 && hour <= 18) {
        Say("VisitRivalShop1");
        return;
    }
    if (hour < 10 || hour > 18) {
        if (!Flag(flag::RenetteRanAway)) {
            Say("VisitRivalShop2");
        } else {
            Say("VisitRivalShop3");
        }
        return;
    }
    // Without an event server, month stays 1.
    int season = 0, month = 1;
    if (EventServerDbg) EventServerDbg->GetSeason(season, month);
    // Example: hour 14, month 5, not a rest day means school is in, so the shop visit is refused.
    const bool school = hour < 15 && month != 8 && month != 2 && !RestDay();
    if (school) {
        if (Flag(flag::RenetteRanAway)) {
            Say("VisitRivalShop4");
            if (Flag(flag::EarthquakeDone)) {
                Say("VisitRivalShop5");
            } else {
                Say("VisitRivalShop6");
            }
            Face(0);
        } else {
            Say("VisitRivalShop7");
        }
        return;
    }
    // A repeat visit plays the musing line once a day. Later repeats get the plain line.
    if (Flag(flag::RivalShopVisitedToday)) {
        if (Flag(flag::RivalShopMusedToday)) {
            Say("VisitRivalShop8");
        } else {
            Say("VisitRivalShop9");
            SetFlag(flag::RivalShopMusedToday);
        }
    } else if (EnterRoom(place::RivalShopInside)) {
        // An event that tests no place may have taken her elsewhere: she is put back
        // outside only from the shop's room.
        if (Place() == place::RivalShopInside) SetPlaceDirect(place::RivalShop);
        SetFlag(flag::RivalShopVisitedToday);
    } else if (!Flag(flag::RenetteRanAway)) {
        Say("VisitRivalShop10");
    } else {
        Say("VisitRivalShop11");
    }
    // Reached after a visit or a refusal. Early returns above never entered the room.
    LeaveRoom(place::RivalShopInside, place::RivalShop);
}

void VisitPalace(int hour) {
    // The gates are checked in order and the first one that fails ends the visit. For example, a
    // visit after 18:00 is refused before any flag is read.
    if (hour < 10 || hour > 18) {
        Say("VisitPalace1");
        return;
    }
    if (!Flag(flag::PalaceInvitation)) {
        Say("VisitPalace2");
        return;
    }
    if (Flag(flag::ProposalRefused) || Flag(flag::BallNightPassed)) {
        Say("VisitPalace3");
        return;
    }
    if (Flag(flag::RoutePrince)) {
        Say("VisitPalace4");
        return;
    }
    if (!RestDay()) {
        Say("VisitPalace5");
        return;
    }
    // The arrival event of the garden takes over when she has not been summoned.
    if (!Flag(flag::GardenFirstVisit)) {
        if (hour <= 15) {
            SetPlaceDirect(place::CastleGarden);
            RunMoveEvents();
            // Back at the gate directly, whatever the garden events did to the place.
            SetPlaceDirect(place::CastleGate);
        } else {
            Say("VisitPalace6");
        }
        return;
    }
    if (hour > 15) {
        Say("VisitPalace7");
        return;
    }
    if (Flag(flag::PrinceMetToday)) {
        Say("VisitPalace8");
        return;
    }
    if (Flag(flag::KingWarning)) {
        Say("VisitPalace9");
        return;
    }
    Say("VisitPalace10");
    // Only results 0 and 1 act; any other answer leaves her at the gate.
    const int choice = townlink::SelWin2(B5("『和王子殿下見面。"), B5("『今天不打算進宮。"));
    if (choice == 0) {
        Say("VisitPalace11");
        townlink::ClearGr();
        SetPlaceDirect(place::CastleGarden);
        SetPlace(place::CastleGarden);
        RunMoveEvents();
        // Returns her to the gate only if the events left her in the garden.
        if (Place() == place::CastleGarden) SetPlaceDirect(place::CastleGate);
    } else if (choice == 1) {
        Say("VisitPalace12");
        // Declining sends her to the square through the event server.
        SetPlace(place::Square);
        Face(0);
    }
}

void VisitWizardHouse(int hour) {
    (void)hour;
    // After his death she steps inside for one line and back out, returning early, so LeaveRoom is
    // not needed.
    if (Flag(flag::WizardDead)) {
        SetPlace(place::WizardHouseInside);
        Say("VisitWizardHouse1");
        SetPlace(place::WizardHouse);
        Face(0);
        return;
    }
    if (Flag(flag::NightSearch)) {
        // During the night search, she goes in through the event server only until the advice flag
        // is set.
        if (!Flag(flag::WizardAdvice)) {
            Say("VisitWizardHouse2");
            SetPlace(place::WizardHouseInside);
            RunMoveEvents();
        } else {
            Say("VisitWizardHouse3");
        }
    } else {
        // The direct write lets the arrival events decide. The fallback line plays only when none
        // ran.
        SetPlaceDirect(place::WizardHouseInside);
        if (!RunMoveEvents()) {
            Say("VisitWizardHouse4");
        }
    }
    LeaveRoom(place::WizardHouseInside, place::WizardHouse);
}
