/*
 * A developer panel for watching and nudging one goods' demand grid. The edit box picks the goods
 * by number; the two up-down controls only write their position into the box, and the box's change
 * handler moves both controls to match and calls Redraw. Redraw reads everything from
 * FashionOf(goods): the name, the variant, eight rows of cell marks, the six parameters and the
 * popularity graph. The two blue labels seed a wanting or an immune cell in that goods' grid and
 * redraw. FsCtrlForm points at the panel from its construction until its destructor runs.
 */
#include "shop/Fsctrl.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/Big5.h"
#include "platform/Transcript.h"
#include "shop/Catalog.h"
#include "shop/Fashion.h"
#include "shop/GameState.h"

// Cleared by the destructor only while it still points at that form, so a newer panel's pointer
// survives an older one's destruction.
TFsCtrlForm* FsCtrlForm = nullptr;

namespace {

// The grid's marks, in Big5: none, wants, immune (○ ● ☆).
constexpr char kMarks[3][3] = {"\xA1\xB3", "\xA1\xB4", "\xA1\xB8"};

const char* const kParamNames[6] = {"WantRate",   "WantLife",     "ImmuneRate",
                                    "ImmuneLife", "ImmunePeriod", "ImmuneTimer"};

}  // namespace

TFsCtrlForm::TFsCtrlForm() {
    Name = "FsCtrlForm";
    SetCaption(B5("流行"));
    SetBorderStyle(ui::BorderStyle::bsSingle);
    SetFormStyle(
        ui::FormStyle::fsStayOnTop);  // over the clock, the calendar and the message window
    // The graph at x 8 with an 8-pixel margin each side; the height is the graph's top at 180, the
    // graph, then 8 more.
    SetClientWidth(kGraphWidth + 16);
    SetClientHeight(180 + kGraphHeight + 8);
    SetBounds(336, 40, Width(), Height());
    SetVisible(false);

    auto label = [this](const char* name, int x, int y, int w, const std::string& caption = {}) {
        ui::Label* l = ui::Add<ui::Label>(this, name, caption, x, y, w, 14);
        l->SetAutoSize(false);
        return l;
    };

    GoodsBox = ui::Add<ui::Edit>(this, "GoodsBox", "0", 8, 8, 40, 20);
    GoodsBox->OnChange = [this](ui::Control&) { GoodsBoxChange(); };
    int x = 50;
    // Both controls run 0..kGoodsCount-1 and share one handler; each is named by which member
    // pointer it fills.
    for (ui::UpDown** ud : {&GoodsUD1, &GoodsUD2}) {
        *ud = ui::Add<ui::UpDown>(this, ud == &GoodsUD1 ? "GoodsUD1" : "GoodsUD2", x, 8, 16, 20);
        (*ud)->Min = 0;
        (*ud)->Max = kGoodsCount - 1;
        (*ud)->OnClick = [this](ui::Control& s) { GoodsUDClick(static_cast<ui::UpDown&>(s)); };
        x += 18;
    }
    GoodsName = label("GoodsName", 94, 11, 140);
    VariantLabel = label("VariantLabel", 238, 11, 60);

    // Rows sit 16 pixels apart from y 38, so the last one (38+7*16 = 150, 14 high) ends at 164,
    // above the graph at 180.
    for (int r = 0; r < 8; ++r)
        GridRows[static_cast<std::size_t>(r)] =
            label(("Grid" + std::to_string(r)).c_str(), 8, 38 + r * 16, 100);
    for (int k = 0; k < 6; ++k)
        Params[static_cast<std::size_t>(k)] = label(kParamNames[k], 120, 38 + k * 16, 120);
    ViLabel = label("ViLabel", 120, 38 + 6 * 16 + 4, 80, B5("流行＋１"));
    ViLabel->OnClick = [this](ui::Control&) { ViLabelClick(); };
    VaLabel = label("VaLabel", 204, 38 + 6 * 16 + 4, 80, B5("免疫＋１"));
    VaLabel->OnClick = [this](ui::Control&) { VaLabelClick(); };
    for (ui::Label* l : {ViLabel, VaLabel}) l->SetFontColor(ui::clBlue);

    Image1 = ui::Add<ui::Image>(this, "Image1", 8, 180, kGraphWidth, kGraphHeight);
    Image1->OnClick = [this](ui::Control&) { Image1Click(); };

    // Closing asks for the form to be freed rather than hidden.
    OnClose = [](ui::Form&, ui::CloseAction& action) { action = ui::CloseAction::caFree; };
    FsCtrlForm = this;
}

TFsCtrlForm::~TFsCtrlForm() {
    if (FsCtrlForm == this) FsCtrlForm = nullptr;
}

void TFsCtrlForm::Disp() {
    Redraw();
    Show();
    ui::Record("window", "流行");
}

ItemId TFsCtrlForm::Goods() const {
    // The box names goods by number; what is no number there is the first goods.
    const std::string& t = GoodsBox->Text();
    long n = 0;
    if (!t.empty()) {
        errno = 0;
        char* end = nullptr;
        n = std::strtol(t.c_str(), &end, 10);
        // Any text that is not a whole number reads as 0: "12x" stops early, "abc" reads nothing,
        // an out-of-range number sets errno. In range, 70 is clamped to 63 when kGoodsCount is 64.
        if (end == t.c_str() || *end != 0 || errno != 0) n = 0;
    }
    return ItemId::FromNumber(static_cast<int>(std::clamp<long>(n, 0, kGoodsCount - 1)));
}

std::string TFsCtrlForm::GridRowText(ItemId goods, int r) {
    std::string s;
    for (int c = 0; c < 8; ++c) {
        const int state = FashionOf(goods).CellState(r * 8 + c);
        // A state outside 0..2 draws the first mark, so a bad cell never reads past kMarks.
        s += kMarks[state >= 0 && state < 3 ? state : 0];
    }
    return s;
}

void TFsCtrlForm::GoodsUDClick(ui::UpDown& sender) {
    // Both up-downs end up in step, since the change handler positions each of them from the box.
    GoodsBox->SetText(std::to_string(sender.Position()));  // its change handler redraws
}

void TFsCtrlForm::GoodsBoxChange() {
    const ItemId g = Goods();
    GoodsUD1->SetPosition(g.Number());
    GoodsUD2->SetPosition(g.Number());
    Redraw();
}

void TFsCtrlForm::ViLabelClick() {
    FashionOf(Goods()).SeedWant();
    Redraw();
}

void TFsCtrlForm::VaLabelClick() {
    FashionOf(Goods()).SeedImmune();
    Redraw();
}

void TFsCtrlForm::Redraw() {
    const ItemId g = Goods();
    const Fashion& f = FashionOf(g);
    GoodsName->SetCaption(ItemName(g));
    VariantLabel->SetCaption(B5(GameVariant() == 0 ? "季節Ａ" : "季節Ｂ"));
    for (int r = 0; r < 8; ++r)
        GridRows[static_cast<std::size_t>(r)]->SetCaption(GridRowText(g, r));
    const std::uint32_t values[6] = {f.WantRate(),   f.WantLife(),     f.ImmuneRate(),
                                     f.ImmuneLife(), f.ImmunePeriod(), f.ImmuneTimer()};
    for (int k = 0; k < 6; ++k)
        Params[static_cast<std::size_t>(k)]->SetCaption(std::string(kParamNames[k]) + " " +
                                                        std::to_string(values[k]));
    DrawGraph(g);
}

void TFsCtrlForm::DrawGraph(ItemId goods) {
    const Fashion& f = FashionOf(goods);
    ui::Canvas& c = Image1->GetCanvas();
    const int bottom = kGraphHeight - 1;
    c.Brush.Style = ui::BrushStyle::bsSolid;
    c.Brush.Color = ui::clWhite;
    c.FillRect(ui::Rect{0, 0, kGraphWidth, kGraphHeight});

    // A clock before day 0 or past the last day still draws from day 0 and at most kGameDays
    // columns.
    const int today = std::clamp(GameDay(), 0, kGameDays - 1);
    // One silver column a day, as high as the day's popularity.
    c.Pen.Color = ui::clSilver;
    for (int d = 0; d <= today; ++d) {
        // History is a signed byte: a day of 0 or less draws nothing, and a value above the image
        // is cut at its top.
        const int h = std::clamp(f.HistoryOf(d), 0, bottom);
        if (h == 0) continue;
        c.MoveTo(d, bottom);
        c.LineTo(d, bottom - h);
    }
    // Guide lines every 10 pixels from the bottom: purple every 20, blue between.
    for (int y = 0; y <= bottom; y += 10) {
        c.Pen.Color = y % 20 == 0 ? ui::clPurple : ui::clBlue;
        c.MoveTo(0, bottom - y);
        c.LineTo(kGraphWidth, bottom - y);
    }
    // A red dot at the running average of the days so far.
    int sum = 0;
    for (int d = 0; d <= today; ++d) {
        sum += f.HistoryOf(d);
        // Integer division over an unclamped sum: histories 5, 8, 2 put dots at 5, 6 (13/2) and 5
        // (15/3).
        const int avg = std::clamp(sum / (d + 1), 0, bottom);
        c.SetPixel(d, bottom - avg, ui::clRed);
    }
    Image1->PictureChanged();
}
