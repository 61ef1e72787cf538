/*
 * Shows the end of a mixing job. FinishMixJob stops the animation, plays a sound and opens the
 * result dialog, whose ShowMixResult fills in the item and the planned and finished counts and
 * adds the finished units to the stock. Its close button resets the main loop's phase and
 * refreshes the made item's shelf slot.
 */
#include "shop/Mixconfirm.h"

#include <cstring>
#include <string>

#include "core/Hooks.h"
#include "platform/Big5.h"
#include "platform/Transcript.h"
#include "shop/Catalog.h"
#include "shop/GameState.h"
#include "shop/Goods.h"
#include "shop/ItemPainters.h"
#include "shop/Mixing.h"
#include "shop/Shop.h"

TItemMixConfirmForm* ItemMixConfirmForm = nullptr;

namespace {

constexpr int kWidth = 384;
constexpr int kHeight = 157;
constexpr int kSoundMixDone = 59;
constexpr int kSoundMixNothing = 61;

ui::Label* Text(TGameDialog* f, ui::Label* l, int left, int top, int width, const char* utf8) {
    l->SetAutoSize(false);
    l->SetBounds(left, top, width, 16);
    if (utf8) l->SetCaption(B5(utf8));
    (void)f;
    return l;
}

}  // namespace

TItemMixConfirmForm::TItemMixConfirmForm()
    : TGameDialog(kWidth, kHeight, kPosItemMixConfirm, CaptionStrip(8, 302, 8, 34)) {
    Name = "ItemMixConfirmForm";
    ItemMixConfirmForm = this;
    LoadBackground("DlgItemMixConfirm.bmp");
    MakeItemNameAndIcon(ItemName, ItemIcon, 92, 44, 16, 44);
    Text(this, MakeLabel(96, 80, "MixNumCaption"), 96, 80, 90, "預定數量");
    Text(this, MakeLabel(96, 98, "ConfirmNumCaption"), 96, 98, 90, "完成數量");
    ItemMixNum = Text(this, MakeLabel(190, 80, "ItemMixNum"), 190, 80, 60, nullptr);
    ItemConfirmNum = Text(this, MakeLabel(190, 98, "ItemConfirmNum"), 190, 98, 60, nullptr);
    ItemMixNum->SetAlignment(ui::Alignment::taRightJustify);
    ItemConfirmNum->SetAlignment(ui::Alignment::taRightJustify);
}

TItemMixConfirmForm::~TItemMixConfirmForm() { ClearFormVariable(); }

void TItemMixConfirmForm::ClearFormVariable() {
    if (ItemMixConfirmForm == this) ItemMixConfirmForm = nullptr;
}

void TItemMixConfirmForm::ShowMixResult() {
    const ItemId item = MixItem();
    // The finished count is the job's yield, cut by the heroine's condition.
    const int made = MixResultCount(MixYield(), GameCondition());

    Place();
    ShowItemIcon(*ItemIcon, item);
    ShowItemNamePicture(*ItemName, item);
    // The planned figure is ten per batch, before any loss.
    ItemMixNum->SetCaption(std::to_string(MixBatchCount() * 10));
    ItemConfirmNum->SetCaption(std::to_string(made));

    // The stock grows as the dialog opens, before the player closes it.
    AddItemStock(item, made);
    ExhibitionSlot = ItemSlot(item);
    const char* name = ::ItemName(item);
    ui::RecordBig5("mix result", std::string(name, strnlen(name, 21)) + " " + std::to_string(made));
    Show();
}

void TItemMixConfirmForm::CloseButtonClick() {
    // The slot is kept in a local so that the refresh after Release does not read the dialog.
    const int slot = ExhibitionSlot;
    SaveWindowPosition(*this, Record());
    Hide();
    Release();
    ClearFormVariable();
    // Resetting the tick phase ends the pause the main loop keeps while the result is open.
    Call(g_ShopHooks.ResetTickPhase);
    Call(g_ShopHooks.ShowMessage, B5("　"));
    if (slot >= 0) RefreshShelfSlot(slot);
}

bool FinishMixJob() {
    // While a result dialog is open, further calls do nothing and answer false, so one job never
    // adds its units twice.
    if (ItemMixConfirmForm) return false;
    StopMixAnimation();
    Call(g_ShopHooks.PlaySound, MixYield() > 0 ? kSoundMixDone : kSoundMixNothing);
    (new TItemMixConfirmForm())->ShowMixResult();
    return true;
}
