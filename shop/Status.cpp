/*
 * Shows the heroine's status dialog: a face picture chosen by the game condition, and five fixed
 * labels filled from game state. OpenStatus builds at most one form. The constructor records the
 * form in StatusForm and the destructor clears it. RunStatusWindow then pumps the application
 * until that pointer is null again, so it returns only once the form is gone.
 */
#include "shop/Status.h"

#include <algorithm>

#include "platform/Application.h"
#include "platform/Transcript.h"
#include "shop/GameState.h"
#include "shop/ItemPainters.h"

TStatusForm::TStatusForm() : TGameDialog(320, 213, kPosStatus, CaptionStrip(8, 311, 8, 34)) {
    Name = "StatusForm";
    StatusForm = this;
    LoadBackground("DlgStatus.bmp");
    FaceImg = ui::Add<ui::Image>(this, "FaceImg", 16, 48, 120, 120);
    Condition = MakeFixedLabel(230, 49, 80, "Condition");
    Level = MakeFixedLabel(230, 65, 80, "Level");
    Experience = MakeFixedLabel(230, 81, 80, "Experience");
    Money = MakeFixedLabel(230, 113, 80, "Money");
    Popularity = MakeFixedLabel(230, 129, 80, "Popularity");
    CloseButton->SetBounds(237, 182, 75, 23);
}

TStatusForm::~TStatusForm() { ClearFormVariable(); }

void TStatusForm::ClearFormVariable() {
    // Only this instance's own entry is cleared, so destroying a second form does not null out a
    // newer one still open.
    if (StatusForm == this) StatusForm = nullptr;
}

std::string StatusFaceName(int condition) {
    // Clamps to 0..2, so condition 5 gives palfc2.bmp and condition -1 gives palfc0.bmp.
    return "palfc" + std::to_string(std::clamp(condition, 0, 2)) + ".bmp";
}

void TStatusForm::DispStatus() {
    Place();
    ui::Bitmap face;
    const std::string name = StatusFaceName(GameCondition());
    // A missing picture is only logged; the dialog still shows, with the face image left as it
    // was.
    if (LoadShopPicture(name, face))
        FaceImg->SetPicture(std::move(face));
    else
        ui::Record("error", "status face missing: " + name);
    ShowConditionText(*Condition);
    ShowLevelStars(*Level);
    ShowExperience(*Experience);
    ShowMoney(*Money);
    ShowReputation(*Popularity);
    Show();
    ui::Record("window", "狀態 " + name);
}

void OpenStatus() {
    if (StatusForm) return;
    // The constructor stores the new form in StatusForm, which the next line relies on.
    new TStatusForm();
    StatusForm->DispStatus();
}

void RunStatusWindow() {
    OpenStatus();
    if (ui::HaveApp()) ui::App().PumpUntil([] { return StatusForm == nullptr; }, "Status");
}
