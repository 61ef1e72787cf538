/*
 * Forwards each call to the window or primitive that owns it, first checking that owner's global
 * pointer. With no owner, a call does nothing and answers its default: false, -1, season 0 or the
 * "\col24b" folder. GetHour and GainExperience instead fall back to GameHour and AddExperience. No
 * state is kept here.
 */
#include "town/TownLinks.h"

#include "platform/Transcript.h"
#include "shop/GameState.h"
#include "shop/Marketlist.h"
#include "shop/Note.h"
#include "shop/Option.h"
#include "shop/Status.h"
#include "town/Debugformnk.h"
#include "town/EvControler.h"
#include "town/Evsrvfm.h"
#include "town/Mapform.h"
#include "town/Mdpform.h"

namespace townlink {

std::string ArtFolder() {
    return EventServerDbg ? EventServerDbg->m_ArtFolder : std::string("\\col24b");
}

bool PassTime(int hours) { return EventServerDbg && EventServerDbg->PassTime(hours); }

int GetHour() { return EventServerDbg ? EventServerDbg->GetHour() : GameHour(); }

int GetSeason() {
    // Season 0 is the answer when there is no event server; the month is filled in but discarded.
    int season = 0, month = 1;
    if (EventServerDbg) EventServerDbg->GetSeason(season, month);
    return season;
}

void PlaySound(int n) {
    if (EventServerDbg) EventServerDbg->PlaySound(n);
}
void PlayTrackLoop(TrackId track) {
    if (MdpFm) MdpFm->PlayTrackLoop(track);
}

void DspMsg(const std::string& big5) {
    if (EventServerDbg) EventServerDbg->DspMsg(big5);
}
void FaceGr(int face) {
    if (EventServerDbg) EventServerDbg->FaceGr(face);
}
void ShowPlaceOnStage(PlaceId place) {
    // The place's background is set before the stage is shown, so the stage comes up already
    // showing it.
    if (!EventServerDbg) return;
    EventServerDbg->SetPlaceGr(place);
    EventServerDbg->ShowStage();
}
bool StageVisible() { return EventServerDbg && EventServerDbg->Visible(); }
int SelWin2(const std::string& first, const std::string& second) {
    return EventServerDbg ? EventServerDbg->SelWin2(first, second) : -1;
}
void ClearGr() {
    if (EventServerDbg) EventServerDbg->ClearGr();
}
void HideStage() {
    if (EventServerDbg) EventServerDbg->HideStage();
}
void ShowStage() {
    if (EventServerDbg) EventServerDbg->ShowStage();
}
void ReleaseStageBitmaps() {
    if (EventServerDbg) EventServerDbg->ReleaseStageBitmaps();
}

bool ChkNpc(int who, PlaceId place) { return EventServerDbg && EventServerDbg->ChkNpc(who, place); }

void AlignForms() {
    if (GameFlow) GameFlow->AlignForms();
}
void SetMoveEventsPending() {
    if (GameFlow) GameFlow->MoveEventsPending = 1;
}
bool GainExperience(int points) {
    // Without the controller, AddExperience's result counts as a level gained whenever it differs
    // from kNoItem.
    return GameFlow ? GameFlow->GainExperience(points) : AddExperience(points) != kNoItem;
}

void HideMap() {
    if (MapFm) MapFm->Hide();
}
bool MarketWindowOpen() { return MarketListForm != nullptr; }
void RunMarketWindow() { DispMarketList(); }

void RunStatusDialog() { RunStatusWindow(); }
void RunNotebook() { RunNotebookWindow(); }
void RunOptionWindow() { RunOptionDialog(); }
// The developer's event debug window, above the screens shown after it.
void ShowDebugWindow() {
    if (!DbgFm) return;
    // Stay-on-top is set before Show, so the window opens above the screens shown after it.
    DbgFm->SetFormStyle(ui::FormStyle::fsStayOnTop);
    DbgFm->Show();
}

}  // namespace townlink
