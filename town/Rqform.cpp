/*
 * Shows the held orders one to a page in a small modal list. TEventServerDbg::ShowOrderList looks
 * up a title for each order slot and passes pointers to the orders and the titles to a TRqFm
 * before ShowModal. Each show goes back to page 0 and centres the list over the shop window.
 * ShowOrderPage then wraps the page's title into the text labels and adds the deadline date and
 * the reward. The Previous and Next buttons move one slot at a time, and Next stops at the first
 * slot whose deadline is not positive.
 */
#include "town/Rqform.h"

#include "platform/Big5.h"
#include "platform/Transcript.h"
#include "shop/ItemPainters.h"
#include "shop/Shop.h"
#include "town/Orders.h"
#include "town/Srcdbtxtform21.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 176;
// Bytes per label line: 20 two-byte Big5 characters, or fewer when single bytes are mixed in.
constexpr int kLineBytes = 40;
constexpr int kTextLabels = 5;
constexpr int kLabelLeft = 86;
// Label rows 0, 3 and 4 line up with the captions drawn at 47, 99 and 117 in OrderListPicture, so
// the title, deadline and reward sit beside their captions.
constexpr int kLabelTops[kTextLabels] = {47, 64, 81, 99, 117};
constexpr int kButtonTop = 143;

// Any nonzero deadline counts as held, a negative one included; the result is only used for the
// page counter.
int HeldCount(const std::array<OrderSlot, kOrderSlotCount>& orders) {
    int n = 0;
    for (const OrderSlot& o : orders)
        if (o.Deadline != 0) ++n;
    return n;
}

}  // namespace

ui::Bitmap OrderListPicture() {
    ui::Bitmap b(kWidth, kHeight);
    ui::Canvas& c = b.GetCanvas();
    c.Brush.Color = ui::RGB(236, 222, 186);
    c.FillRect(ui::Rect{0, 0, kWidth, kHeight});
    c.Brush.Color = ui::RGB(120, 84, 48);
    c.FillRect(ui::Rect{0, 0, kWidth, 3});
    c.FillRect(ui::Rect{0, kHeight - 3, kWidth, kHeight});
    c.FillRect(ui::Rect{0, 0, 3, kHeight});
    c.FillRect(ui::Rect{kWidth - 3, 0, kWidth, kHeight});
    // The rule under the title ends at 37, just below the 36-pixel strip that the constructor
    // keeps for dragging.
    c.FillRect(ui::Rect{12, 36, kWidth - 12, 37});
    c.Brush.Color = ui::RGB(236, 222, 186);
    c.Font.Color = ui::RGB(90, 50, 20);
    c.TextOut(12, 14, B5("訂單一覽"));
    c.Font.Color = ui::clBlack;
    c.TextOut(30, 47, B5("訂單"));
    c.TextOut(30, 99, B5("期限"));
    c.TextOut(30, 117, B5("報酬"));
    return b;
}

TRqFm::TRqFm() {
    Name = "RqFm";
    SetBorderStyle(ui::BorderStyle::bsNone);
    // The page comes from the shop pack; without it, a plain page keeps the list usable.
    if (!LoadShopPicture("RqForm.bmp", m_CntMain)) {
        ui::Record("error", "picture missing: RqForm.bmp");
        m_CntMain = OrderListPicture();
    }
    SetClientWidth(m_CntMain.Width());
    SetClientHeight(m_CntMain.Height());
    // The whole page drags the list; its title rows are the strip kept on the screen.
    SetDragStrip(ui::Rect{0, 0, m_CntMain.Width(), 36});

    m_PnlMain = ui::Add<ui::Panel>(this, "m_PnlMain", 0, 0, m_CntMain.Width(), m_CntMain.Height());
    m_PnlMain->SetBevelOuter(ui::BevelCut::bvNone);
    m_ImgMain =
        ui::Add<ui::Image>(m_PnlMain, "m_ImgMain", 0, 0, m_CntMain.Width(), m_CntMain.Height());
    m_ImgMain->SetPicture(m_CntMain);
    m_ImgMain->OnMouseDown = [this](ui::Control&, ui::MouseButton b, ui::ShiftState, int, int) {
        m_PnlMainMouseDown(b);
    };
    // The panel shares the image's handler, so a click anywhere on the page starts a drag.
    m_PnlMain->OnMouseDown = m_ImgMain->OnMouseDown;

    // The order here fixes the indices that TextLabel and WrapOrderText use. A title longer than
    // three lines runs on into the deadline and reward labels, unless a positive deadline
    // overwrites them.
    ui::Label** labels[kTextLabels] = {&m_LblCap0, &m_LblCap1, &m_LblCap2, &m_LblClose, &m_LblRwd};
    const char* names[kTextLabels] = {"m_LblCap0", "m_LblCap1", "m_LblCap2", "m_LblClose",
                                      "m_LblRwd"};
    for (int i = 0; i < kTextLabels; ++i) {
        ui::Label* l = ui::Add<ui::Label>(m_PnlMain, names[i], kLabelLeft, kLabelTops[i],
                                          kWidth - kLabelLeft - 8, 16);
        l->SetTransparent(true);
        *labels[i] = l;
    }

    auto button = [this](const char* name, const char* caption, int left) {
        return ui::Add<ui::SpeedButton>(m_PnlMain, name, B5(caption), left, kButtonTop, 64, 22);
    };
    m_BtnPre = button("m_BtnPre", "上一頁", 76);
    m_BtnNxt = button("m_BtnNxt", "下一頁", 155);
    m_BtnHide = button("m_BtnHide", "關閉", 247);
    m_BtnPre->OnClick = [this](ui::Control&) { m_BtnPreClick(); };
    m_BtnNxt->OnClick = [this](ui::Control&) { m_BtnNxtClick(); };
    m_BtnHide->OnClick = [this](ui::Control&) { m_BtnHideClick(); };

    Label1 = ui::Add<ui::Label>(m_PnlMain, "Label1", m_BtnPre->Left() - 60, kButtonTop + 3, 50, 16);
    Label1->SetTransparent(true);

    OnShow = [this](ui::Form&) { FormShow(); };
    OnCloseQuery = [](ui::Form&, bool& canClose) { canClose = true; };
}

TRqFm::~TRqFm() = default;

ui::Label* TRqFm::TextLabel(int i) const {
    switch (i) {
        case 0:
            return m_LblCap0;
        case 1:
            return m_LblCap1;
        case 2:
            return m_LblCap2;
        case 3:
            return m_LblClose;
        case 4:
            return m_LblRwd;
        default:
            return nullptr;
    }
}

std::string TRqFm::ToFullWidthDigits(std::string_view big5) { return ::ToFullWidthDigits(big5); }

// Splits the text into at most five label lines of at most kLineBytes bytes each, without
// splitting a two-byte character. For example, 19 two-byte characters and one digit make 39 bytes,
// and the next two-byte character would reach 41, so it starts the next line. A line feed ends a
// line and is skipped. Any text left after the fifth label is dropped.
void TRqFm::WrapOrderText(const std::string& text) {
    std::size_t pos = 0;
    for (int label = 0; label < kTextLabels && pos < text.size(); ++label) {
        std::size_t end = pos;
        bool lineFeed = false;
        while (end < text.size() && end - pos < kLineBytes) {
            if (text[end] == '\n') {
                lineFeed = true;
                break;
            }
            const std::size_t step = ui::IsBig5Lead(static_cast<unsigned char>(text[end])) ? 2 : 1;
            if (end + step - pos > kLineBytes) break;  // the character goes to the next line
            end += step;
        }
        // A lead byte in the last position steps one byte past the end, so the end is clamped
        // before substr.
        if (end > text.size()) end = text.size();
        TextLabel(label)->SetCaption(text.substr(pos, end - pos));
        pos = end + (lineFeed ? 1 : 0);
    }
}

void TRqFm::FormShow() {
    m_Page = 0;
    m_ImgMain->SetPicture(m_CntMain);
    ShowOrderPage();
    // Without a shop window, the list centres on a 640 x 480 area.
    int sx = 0, sy = 0, sw = 640, sh = 480;
    if (ShopForm) {
        sx = ShopForm->Left();
        sy = ShopForm->Top();
        sw = ShopForm->Width();
        sh = ShopForm->Height();
    }
    // Centred horizontally, with the top a quarter of the way down the shop window.
    SetBounds(sx + (sw - Width()) / 2, sy + sh / 4, Width(), Height());
}

void TRqFm::ShowOrderPage() {
    for (int i = 0; i < kTextLabels; ++i) TextLabel(i)->SetCaption("");
    // Without the two pointers set by ShowOrderList, the page stays blank and the buttons keep
    // their state.
    if (!m_Orders || !m_PageTexts) return;
    const OrderSlot& o = (*m_Orders)[m_Page];
    WrapOrderText(ToFullWidthDigits((*m_PageTexts)[m_Page]));
    if (o.Deadline > 0) {
        m_LblClose->SetCaption(OrderDateText(o.Deadline));
        // The reward is shown only when the deadline is positive and the reward is not negative.
        if (o.Reward >= 0) m_LblRwd->SetCaption(ToFullWidthDigits(std::to_string(o.Reward)));
    }
    m_BtnPre->SetEnabled(m_Page > 0);
    // Next is enabled only when the following slot has a positive deadline, so paging ends at the
    // first empty slot.
    m_BtnNxt->SetEnabled(m_Page + 1 < kOrderSlotCount && (*m_Orders)[m_Page + 1].Deadline > 0);
    const int count = HeldCount(*m_Orders);
    // An empty list reads "1/1" rather than "1/0".
    Label1->SetCaption(std::to_string(m_Page + 1) + "/" + std::to_string(count ? count : 1));
    ui::RecordBig5("orders", m_LblCap0->Caption() + " " + m_LblClose->Caption() + " " +
                                 m_LblRwd->Caption() + " " + Label1->Caption());
}

void TRqFm::m_BtnPreClick() {
    if (m_Page <= 0) return;
    --m_Page;
    ShowOrderPage();
}

void TRqFm::m_BtnNxtClick() {
    // Repeats the enable test from ShowOrderPage, so a click can never step past the last slot or
    // onto an empty one.
    if (!m_Orders || m_Page + 1 >= kOrderSlotCount || (*m_Orders)[m_Page + 1].Deadline <= 0) return;
    ++m_Page;
    ShowOrderPage();
}

void TRqFm::m_BtnHideClick() { Hide(); }

void TRqFm::m_PnlMainMouseDown(ui::MouseButton button) {
    if (button != ui::MouseButton::mbLeft) return;
    m_Dragging = true;
    DragMove();
    m_Dragging = false;
}

void TEventServerDbg::ShowOrderList() {
    std::array<std::string, kOrderSlotCount> texts;
    for (int i = 0; i < kOrderSlotCount; ++i) {
        const int id = Orders[i].Id;
        // An id outside 0..22 gets text 0, the empty page.
        texts[i] = OrderTexts()[(id >= 0 && id < kOrderTextCount) ? id : 0];
    }
    // The form, the titles and the pointers are all local; they stay valid because ShowModal
    // returns before this function does.
    TRqFm form;
    form.m_Orders = &Orders;
    form.m_PageTexts = &texts;
    form.ShowModal();
}
