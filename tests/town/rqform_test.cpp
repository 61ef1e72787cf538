// The order list window: one page per held order, its arrows and counter, the date and
// reward in full-width digits, and the title's wrap at 40 bytes.
#include "town/Rqform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/Big5.h"
#include "platform/Files.h"
#include "platform/Form.h"
#include "platform/Transcript.h"
#include "shop/GameState.h"
#include "tests/support/HeadlessApp.h"
#include "town/EvControler.h"
#include "town/Evsrvfm.h"
#include "town/Orders.h"

namespace {

// Converts a label's Big5 caption to UTF-8, so the expectations below can be written as UTF-8
// literals and compared directly.
std::string U(const ui::Label* l) { return ui::Big5ToUtf8(l->Caption()); }

class RqFormTest : public test::HeadlessTest {
protected:
    // Each test starts from the test game data, fresh game state and a new controller. `ev` is
    // taken from `EventServerDbg` only after `GameFlow` is created.
    void SetUp() override {
        ui::SetProgramFolder(LUMIA_TEST_GAMEDATA);
        InitGameState();
        GameFlow = new TEvControler();
        ev = EventServerDbg;
        // Every order slot is emptied, so orders held in one test never show up as pages in the
        // next.
        Orders.fill(OrderSlot{});
    }
    void TearDown() override {
        // `GameFlow` is a global, so it is deleted and set back to null to leave nothing behind
        // for the next test's SetUp.
        delete GameFlow;
        GameFlow = nullptr;
    }
    // The window over the held orders, as ShowOrderList fills it, shown.
    void Open() {
        // Every slot gets a text, empty ones included, looked up by the slot's `Id`. This mirrors
        // the fill the overview comment names.
        for (int i = 0; i < kOrderSlotCount; ++i) texts[i] = OrderTexts()[Orders[i].Id];
        form = std::make_unique<TRqFm>();
        // The form only borrows the fixture's `Orders` and `texts`. Both are fixture members, so
        // they outlive `form`.
        form->m_Orders = &Orders;
        form->m_PageTexts = &texts;
        form->Show();
    }
    // The game day is set before the order is accepted because the due date is derived from it.
    // Order 0 held on day 280 falls due on day 292, which is shown as 1月5日 of the next year.
    void Hold(int k, int day) {
        SetGameDay(day);
        ev->AcceptOrder(OrderCatalog[static_cast<std::size_t>(k)].Flag);
    }

    TEventServerDbg* ev = nullptr;
    std::array<std::string, kOrderSlotCount> texts;
    std::unique_ptr<TRqFm> form;
};

TEST_F(RqFormTest, WithNoOrdersThePageSaysSo) {
    Open();
    EXPECT_EQ(U(form->m_LblCap0), "目前沒有訂單");
    EXPECT_EQ(U(form->m_LblCap1), "");
    EXPECT_EQ(U(form->m_LblClose), "") << "no date";
    EXPECT_EQ(U(form->m_LblRwd), "") << "no reward";
    // The counter reads 1/1 even with no orders, so it never shows a zero page count.
    EXPECT_EQ(form->Label1->Caption(), "1/1");
    EXPECT_FALSE(form->m_BtnPre->Enabled());
    EXPECT_FALSE(form->m_BtnNxt->Enabled());
    // A click on next with nothing held must leave the page at 0 and not step past the end.
    form->m_BtnNxtClick();
    EXPECT_EQ(form->m_Page, 0);
}

TEST_F(RqFormTest, TheArrowsWalkTheHeldOrders) {
    Hold(0, 280);  // due 292: month 1, day 5 of the next year
    Hold(1, 40);
    Hold(5, 40);
    Open();
    struct Page {
        int page;
        const char *title, *date, *reward, *counter;
        bool pre, nxt;
    };
    // One row per expected page, in the order the orders were held. A row gives the labels' text,
    // the counter, and which arrows are enabled.
    const Page pages[] = {
        {0, "願望秘石２０個", "１月５日", "１００００", "1/3", false, true},
        {1, "黑貓魔法杖１０支", "３月５日", "１２００", "2/3", true, true},
        {2, "加速咒文藥劑６０瓶", "３月１７日", "４８００", "3/3", true, false},
    };
    auto check = [&](const Page& p) {
        SCOPED_TRACE(p.page);
        EXPECT_EQ(form->m_Page, p.page);
        EXPECT_EQ(U(form->m_LblCap0), p.title);
        EXPECT_EQ(U(form->m_LblClose), p.date);
        EXPECT_EQ(U(form->m_LblRwd), p.reward);
        EXPECT_EQ(form->Label1->Caption(), p.counter);
        EXPECT_EQ(form->m_BtnPre->Enabled(), p.pre);
        EXPECT_EQ(form->m_BtnNxt->Enabled(), p.nxt);
    };
    check(pages[0]);
    // Clicking previous on the first page, or next on the last, must leave every label as it was,
    // so each click is followed by a full check.
    form->m_BtnPreClick();  // nothing before the first page
    check(pages[0]);
    form->m_BtnNxtClick();
    check(pages[1]);
    form->m_BtnNxtClick();
    check(pages[2]);
    form->m_BtnNxtClick();  // no fourth order
    check(pages[2]);
    form->m_BtnPreClick();
    check(pages[1]);
}

TEST_F(RqFormTest, FourOrdersStopTheNextArrowOnTheLastPage) {
    for (int k = 0; k < 4; ++k) Hold(k, 40);
    Open();
    // Three clicks from page 0 reach page 3, the fourth order. The extra click below proves the
    // last page holds.
    for (int i = 0; i < 3; ++i) form->m_BtnNxtClick();
    EXPECT_EQ(form->m_Page, 3);
    EXPECT_EQ(form->Label1->Caption(), "4/4");
    EXPECT_FALSE(form->m_BtnNxt->Enabled());
    form->m_BtnNxtClick();
    EXPECT_EQ(form->m_Page, 3);
}

TEST_F(RqFormTest, RemovingTheMiddleOfThreeLeavesTwoPages) {
    Hold(0, 40);
    Hold(1, 40);
    Hold(2, 40);
    // Removing order 1 leaves orders 0 and 2. The second page therefore shows order 2's title, and
    // it is the last page.
    ev->RemoveOrder(FlagOfRow(kOrderFlags, 1));
    Open();
    EXPECT_EQ(form->Label1->Caption(), "1/2");
    form->m_BtnNxtClick();
    EXPECT_EQ(U(form->m_LblCap0), "天使之翼２０個");
    EXPECT_FALSE(form->m_BtnNxt->Enabled());
}

// Big5 texts of n two-byte characters, and an ASCII byte to shift them by one.
std::string Chars(int n) {
    // Each 訂 is two Big5 bytes, so Chars(n) is 2n bytes long and its lead bytes sit at even
    // offsets.
    std::string s;
    for (int i = 0; i < n; ++i) s += B5("訂");
    return s;
}

TEST_F(RqFormTest, ATitleWrapsAtFortyBytesWithoutSplittingACharacter) {
    Open();
    struct Wrap {
        std::string text;
        std::size_t line0, line1, line2;  // bytes on the first three labels
    };
    // Byte counts traced: Chars(22) is 44 bytes, split 40 + 4. "A"+Chars(21) is 43 bytes; the pair
    // at offsets 39–40 would be cut, so the line stops at 39 and 4 bytes remain. With "AB" the
    // pairs end at offset 39, giving 40 + 4 again. Chars(45) is 90 bytes, split 40 + 40 + 10.
    const Wrap cases[] = {
        {Chars(22), 40, 4, 0},                  // the 44-byte title
        {Chars(20), 40, 0, 0},                  // exactly one line
        {"A" + Chars(21), 39, 4, 0},            // a lead byte at byte 40 moves down
        {"AB" + Chars(21), 40, 4, 0},           // the pairs fall even again
        {Chars(3) + "\n" + Chars(2), 6, 4, 0},  // a line feed ends the line early
        {Chars(45), 40, 40, 10},
    };
    for (const Wrap& w : cases) {
        SCOPED_TRACE(w.text.size());
        // The three captions are cleared before each case, so a shorter wrap cannot leave text
        // from the previous case on a later label.
        for (ui::Label* l : {form->m_LblCap0, form->m_LblCap1, form->m_LblCap2}) l->SetCaption("");
        form->WrapOrderText(w.text);
        EXPECT_EQ(form->m_LblCap0->Caption().size(), w.line0);
        EXPECT_EQ(form->m_LblCap1->Caption().size(), w.line1);
        EXPECT_EQ(form->m_LblCap2->Caption().size(), w.line2);
        const std::string joined =
            form->m_LblCap0->Caption() + form->m_LblCap1->Caption() + form->m_LblCap2->Caption();
        // The line feed is consumed, not shown, so it is stripped before comparing. The joined
        // labels must then equal the text byte for byte.
        std::string flat = w.text;
        flat.erase(std::remove(flat.begin(), flat.end(), '\n'), flat.end());
        EXPECT_EQ(joined, flat) << "nothing lost, nothing split";
    }
    // Beyond five lines nothing more is shown.
    form->WrapOrderText(Chars(130));
    EXPECT_EQ(form->m_LblRwd->Caption().size(), 40u);
}

TEST_F(RqFormTest, APageTitleWrapsOntoTheSecondLabel) {
    // The form is built by hand instead of with Open, so page 0's text can be swapped for a
    // 44-byte title before Show lays it out.
    Hold(0, 40);
    for (int i = 0; i < kOrderSlotCount; ++i) texts[i] = OrderTexts()[Orders[i].Id];
    texts[0] = Chars(22);
    form = std::make_unique<TRqFm>();
    form->m_Orders = &Orders;
    form->m_PageTexts = &texts;
    form->Show();
    // The 44 bytes split into 40 and 4, that is 20 characters and 2.
    EXPECT_EQ(form->m_LblCap0->Caption(), Chars(20));
    EXPECT_EQ(form->m_LblCap1->Caption(), Chars(2));
    EXPECT_EQ(U(form->m_LblClose), "３月５日") << "the date keeps its own label";
}

TEST_F(RqFormTest, DigitsOfAPageTextBecomeFullWidth) {
    // Only the ASCII digits change. The Big5 text around them is kept, and empty input gives empty
    // output.
    EXPECT_EQ(ui::Big5ToUtf8(TRqFm::ToFullWidthDigits(B5("訂單") + "12")), "訂單１２");
    EXPECT_EQ(ui::Big5ToUtf8(TRqFm::ToFullWidthDigits("")), "");
}

// The list from the stage's menu: shown modally over the shop screen, closed by its
// own button; the picture names itself.
TEST_F(RqFormTest, ShowOrderListOpensAndClosesTheWindow) {
    // The order held on day 280 is due 1月5日, the text searched for in the transcript below.
    Hold(0, 280);
    ui::ScopedTranscript transcript;
    const std::string dir = test::ScratchDir("rqform_screen");
    bool seen = false;
    // ShowOrderList runs the window modally, so the test can only act from a responder the backend
    // calls while the window is up. Once a visible list is found, the responder repaints it, saves
    // the screen, clicks its hide button and removes itself so it acts only once.
    headless.Backend().AddResponder([&] {
        for (ui::Form* f : ui::Forms()) {
            auto* rq = dynamic_cast<TRqFm*>(f);
            if (!rq || !rq->Visible()) continue;
            seen = true;
            rq->Repaint();
            headless.Backend().WriteScreenPng(dir + "/rqform.png");
            const ui::Rect r = rq->m_BtnHide->BoundsRect();
            // The click lands at the form's origin plus the button's offset plus (10, 8), which
            // puts it inside the button.
            headless.Backend().Click(rq->Left() + r.Left + 10, rq->Top() + r.Top + 8);
            headless.Backend().ClearResponders();
            return true;
        }
        return false;
    });
    // This call returns only after the responder's click has closed the window, so `seen` is final
    // on the next line.
    ev->ShowOrderList();
    EXPECT_TRUE(seen);
    bool recorded = false;
    for (const ui::TranscriptEntry& e : transcript->Entries()) {
        EXPECT_NE(e.kind, "error") << e.text;
        // The list records its pages in the transcript under "orders". The due date's presence
        // shows the held order was listed.
        if (e.kind == "orders" && e.text.find("１月５日") != std::string::npos) recorded = true;
    }
    EXPECT_TRUE(recorded);
    EXPECT_TRUE(ui::FileExists(dir + "/rqform.png"));
}

}  // namespace
