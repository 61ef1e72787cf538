/*
 * The mixing dialog for one recipe: DispItemMix resets the batch count to one (ten units) and
 * fills the header, the three material slots and the amount and hours labels, and the four batch
 * buttons change Batches and redraw. MaterialShort is the single test behind both the shortage
 * marks and the mix button's enabled state. Mixing starts the job, takes the materials out of
 * stock, releases this dialog and the mixing list and re-enables the shop menus; closing instead
 * shows the mixing list again. ItemMixForm names the one open dialog.
 */
#include "shop/Itemmix.h"

#include <cstdio>
#include <string>

#include "core/Hooks.h"
#include "platform/Big5.h"
#include "platform/Transcript.h"
#include "shop/Catalog.h"
#include "shop/GameState.h"
#include "shop/ItemPainters.h"
#include "shop/ItemPanel.h"
#include "shop/Itemmixlist.h"
#include "shop/Mixing.h"
#include "shop/Shop.h"
#include "shop/ShopSkin.h"

namespace {

// The x of each material column; icon, shortage mark and name start there, and the amount sits at
// x + 68.
constexpr int kMaterialX[3] = {16, 152, 296};

// Material k of recipe `item` is short of what `batches` batches need.
bool MaterialShort(ItemId item, int batches, int k) {
    const ItemId material = RecipeMaterial(item, k);
    // A slot without a catalog material is never short. Example: 2 per batch at 3 batches needs 6,
    // so a stock of 5 is short.
    return IsCatalogItem(material) && ItemStock(material) < batches * RecipeQuantity(item, k);
}

}  // namespace

TItemMixForm::TItemMixForm() : TGameDialog(419, 326, kPosItemMix, CaptionStrip(8, 410, 8, 34)) {
    Name = "ItemMixForm";
    LoadBackground("DlgItemMix.bmp");
    MakeItemNameAndIcon(ItemName, ItemIcon, 130, 12, 16, 48);
    // Labels with autosize off and a fixed height of 14, so a long caption cannot resize them.
    auto text = [this](int x, int y, int w, const char* name) {
        ui::Label* l = MakeLabel(x, y, name);
        l->SetAutoSize(false);
        l->SetBounds(x, y, w, 14);
        return l;
    };
    ItemAttribute = text(160, 48, 240, "ItemAttribute");
    ItemLevel = text(160, 64, 240, "ItemLevel");
    ItemCaption0 = text(160, 80, 250, "ItemCaption0");
    ItemCaption1 = text(160, 96, 250, "ItemCaption1");
    char name[32];
    for (int k = 0; k < 3; ++k) {
        const std::size_t i = static_cast<std::size_t>(k);
        std::snprintf(name, sizeof name, "MaterialIcon%d", k);
        MaterialIcon[i] = ui::Add<ui::Image>(this, name, kMaterialX[k], 136, 64, 64);
        std::snprintf(name, sizeof name, "MaterialNum%d", k);
        MaterialNum[i] = text(kMaterialX[k] + 68, 184, 50, name);
        std::snprintf(name, sizeof name, "MaterialName%d", k);
        MaterialName[i] = text(kMaterialX[k], 208, 130, name);
        // The shortage mark lies over the material's icon, which shows through it.
        std::snprintf(name, sizeof name, "Tarinai%d", k);
        Tarinai[i] = ui::Add<ui::Image>(this, name, kMaterialX[k], 136, 64, 64);
        Tarinai[i]->SetTransparent(true);
        LoadPicture(*Tarinai[i], "Tarinai.bmp");
        // Hidden until ShowMaterials finds the material short.
        Tarinai[i]->Hide();
    }
    MixNumLabel = text(87, 240, 60, "MixNumLabel");
    MixNumLabel->SetFontBold(true);
    MixTimeLabel = text(255, 240, 60, "MixTimeLabel");
    MixTimeLabel->SetFontBold(true);
    TShopSkinSheets& sheets = ShopSheets();
    // In button order, so button n (0..3) draws from sheet Mix(n+1)0 and its Tag n + 1 is the
    // batch count.
    TCHBmpContainer* mixSheets[4] = {&sheets.Mix10, &sheets.Mix20, &sheets.Mix30, &sheets.Mix40};
    for (int n = 0; n < 4; ++n) {
        std::snprintf(name, sizeof name, "Mix%dButton", (n + 1) * 10);
        // Buttons at x = 16, 114, 212 and 310.
        TCHBcSpeedButton* b = MakeSheetButton(*mixSheets[n], 16 + 98 * n, 259, 75, 23, name);
        b->Tag = n + 1;
        b->SetGroupIndex(1);
        b->OnClick = [this, n](ui::Control&) { MixNumButtonClick(n + 1); };
        MixButtons[static_cast<std::size_t>(n)] = b;
    }
    ItemMixButton = MakeSheetButton(sheets.ChBtMix, 253, 295, 75, 23, "ItemMixButton");
    ItemMixButton->OnClick = [this](ui::Control&) { ItemMixButtonClick(); };
    // The base dialog's close button, moved beside the mix button.
    CloseButton->SetBounds(336, 295, 75, 23);
}

TItemMixForm::~TItemMixForm() { ClearFormVariable(); }

void TItemMixForm::ClearFormVariable() {
    if (ItemMixForm == this) ItemMixForm = nullptr;
}

void TItemMixForm::DispItemMix(ItemId item) {
    // Item is set first because ShowMaterials and ShowMixNumbers read it.
    Item = item;
    // Each opening starts at one batch, with only the first button down.
    MixButtons[0]->SetDown(true);
    for (int n = 1; n < 4; ++n) MixButtons[static_cast<std::size_t>(n)]->SetDown(false);
    Batches = 1;
    Place();
    ShowItemHeader({ItemName, ItemIcon, ItemAttribute, ItemLevel, ItemCaption0, ItemCaption1}, item,
                   StockTalk::Shown);
    // The shortage mark over an icon says what the icon would.
    for (int k = 0; k < 3; ++k) {
        const ItemId material = RecipeMaterial(item, k);
        if (IsCatalogItem(material)) ShowStockTalk(*Tarinai[static_cast<std::size_t>(k)], material);
    }
    // Materials before numbers; both read Batches, which is already 1.
    ShowMaterials();
    ShowMixNumbers();
    Show();
    ui::RecordBig5("window", ItemNameField(item));
}

void TItemMixForm::ShowMaterials() {
    // Amounts are drawn for the current Batches.
    ShowRecipeMaterials({MaterialIcon, MaterialName, MaterialNum}, Item, Batches, StockTalk::Shown);
    bool short_ = false;
    for (int k = 0; k < 3; ++k) {
        const bool lacking = MaterialShort(Item, Batches, k);
        Tarinai[static_cast<std::size_t>(k)]->SetVisible(lacking);
        short_ = short_ || lacking;
    }
    // Disabled while any slot is short, so ItemMixButtonClick's own check repeats this one.
    ItemMixButton->SetEnabled(!short_);
}

void TItemMixForm::ShowMixNumbers() {
    // The units shown are ten per batch: 3 batches show "30".
    MixNumLabel->SetCaption(std::to_string(Batches * 10));
    MixTimeLabel->SetCaption(std::to_string(RecipeHours(Item, Batches)));
}

void TItemMixForm::MixNumButtonClick(int tag) {
    // Tags outside 1..4 are ignored.
    if (tag < 1 || tag > 4) return;
    MixButtons[static_cast<std::size_t>(tag - 1)]->SetDown(true);
    Batches = tag;
    ShowMixNumbers();
    // Redrawn after Batches changes, so the marks and the mix button follow the new count.
    ShowMaterials();
}

void TItemMixForm::ItemMixButtonClick() {
    // Only with every material at hand (the button is disabled otherwise).
    for (int k = 0; k < 3; ++k)
        if (MaterialShort(Item, Batches, k)) return;
    // The yield is computed before any stock is taken and passed with the job.
    const int yield = PlannedMixYield(Item, Batches);
    // Blanks the message line with a single full-width space.
    Call(g_ShopHooks.ShowMessage, B5("　"));
    StartMixJob(Item, Batches, yield);
    for (int k = 0; k < 3; ++k) {
        const ItemId material = RecipeMaterial(Item, k);
        // Each catalog material loses its quantity times Batches: 2 per batch at 3 batches takes
        // 6.
        if (IsCatalogItem(material)) AddItemStock(material, -RecipeQuantity(Item, k) * Batches);
    }
    StartMixAnimation();
    ui::RecordBig5("mix start", ItemNameField(Item) + " " + std::to_string(Batches * 10) + " " +
                                    std::to_string(MixHoursLeft()) + "h");
    // The mixing list goes too, with its position saved and its form variable cleared.
    if (ItemMixListForm) {
        TItemMixListForm* list = ItemMixListForm;
        SaveWindowPosition(*list, kPosItemMixList);
        list->Hide();
        list->Release();
        ItemMixListForm = nullptr;
    }
    SaveWindowPosition(*this, kPosItemMix);
    Hide();
    Release();
    // ItemMixForm is cleared here, right after Release, instead of waiting for the destructor.
    ClearFormVariable();
    EnableShopMenus();
}

void TItemMixForm::CloseButtonClick() {
    SaveWindowPosition(*this, kPosItemMix);
    Hide();
    Release();
    ClearFormVariable();
    // The hidden mixing list, if any, comes back.
    if (ItemMixListForm) ItemMixListForm->Show();
}
