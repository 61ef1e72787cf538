// The story's data and its player: every text of the story read and checked, and the
// records of an event body played on the real event server.
#include "story/Dialogue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/Register.h"
#include "platform/Big5.h"
#include "shop/Catalog.h"
#include "shop/GameState.h"
#include "tests/story/QuotedTexts.h"
#include "tests/support/StoryFixture.h"
#include "town/Orders.h"
#include "town/Srcdbtxtform21.h"

namespace {

// Bodies of a test's own, added to the story's scenes once.
constexpr char kBodies[] = R"(
[TestEv:main]
begin
line 緹菈「開始
choice
option left 『往左。
option right 『往右。
line 緹菈「結束
ifset HotSpringFound found
ifclear HotSpringFound notFound
play TestShared:steps
end

[TestEv:left]
line 緹菈「左邊

[TestEv:right]
line 緹菈「右邊
line 緹菈「還是右邊

[TestEv:found]
line 　找到了。

[TestEv:notFound]
line 　沒找到。

[TestShared:steps]
set FloraeUnwellToday
unset FlowerbedFirstVisit
var FlowerGiftCount 5
addvar FlowerGiftCount -2
mark FeverBegan
unmark CommissionExpired
give FloraeFlowers 4
take FloraeFlowers 1
money 300
reputation 2
time 2
call EndingPicture
)";

class DialogueTest : public test::StoryTest {
protected:
    void SetUp() override {
        test::StoryTest::SetUp();
        static const bool added = [] {
            std::vector<std::string> errors;
            EXPECT_TRUE(story::ParseDialogue("Test.txt", kBodies, story::Scenes(), errors));
            for (const std::string& e : errors) ADD_FAILURE() << e;
            return true;
        }();
        (void)added;
        story::ResetPlays();
    }
};

TEST(StoryData, EveryFileReadsWithoutAnErrorAndEveryScenePlayedExists) {
    for (const std::string& e : story::DialogueErrors()) ADD_FAILURE() << e;
    EXPECT_EQ(story::MissingScenes(story::Scenes()), std::vector<std::string>{});
    EXPECT_EQ(story::UnendedEvents(story::Scenes()), std::vector<std::string>{});
}

// The mark after an ellipsis or a dash that ends a sentence: none, or ？ or ！ (！？ for
// surprise), where `at` is the byte after the ellipsis or dash; "" when it is right.
std::string MarkAfterTrail(const std::string& u, std::size_t at) {
    static const std::string closing[] = {"。", "，", "、", "？", "！", "」",
                                          "』", "～", "：", "；", "）"};
    std::string marks;
    for (bool more = true; more && at < u.size();) {
        more = false;
        for (const std::string& m : closing)
            if (u.compare(at, m.size(), m) == 0) {
                marks += m;
                at += m.size();
                more = true;
                break;
            }
    }
    return marks.empty() || marks == "？" || marks == "！" || marks == "！？" ? "" : marks;
}

// Whether each break of a line stands after a mark: a writer breaks after a comma or a
// sentence, not in mid-phrase. A notice may set an address on a row of its own.
bool BreaksAfterMarks(const std::string& u) {
    const std::string after[] = {"，", "。", "！", "？", "…",  "～", "」",
                                 "』", "、", "—",  "：", "；", "）"};
    for (std::size_t i = u.find("\n"); i != std::string::npos; i = u.find("\n", i + 1)) {
        bool marked = false;
        for (const std::string& m : after)
            marked = marked || (i >= m.size() && u.compare(i - m.size(), m.size(), m) == 0);
        const std::size_t rowStart = u.rfind('\n', i - 1);
        const bool address =
            u.compare(rowStart == std::string::npos ? 0 : rowStart + 1, 9, "ｗｗｗ") == 0 ||
            u.compare(i + 1, 9, "ｗｗｗ") == 0;
        if (!marked && !address) return false;
    }
    return true;
}

// Words the house style never writes: other names of the story's things, other forms
// of a word, a borrowed 的說 at a sentence's end.
constexpr const char* kNeverWritten[] = {
    "──",     "魔法大賽", "魔法比賽", "選美",   "高等科", "初等科", "暗魔石",
    "八音盒", "拼命",     "晒",       "麵包店", "、、",   "初級班", "連續劇",
    "的說。", "的說……",   "的說！",   "凶",     "城市",   "花壇",   "起司"};

// `u` without the catalogue's names that keep the form 秘 (the story writes 祕).
std::string WithoutCatalogueNames(std::string u) {
    for (const std::string name : {"思念秘石", "願望秘石", "所羅門秘藥"})
        for (std::size_t i = u.find(name); i != std::string::npos; i = u.find(name))
            u.erase(i, name.size());
    return u;
}

// The written rules of story/text/STYLE.md that a reader can check: each sentence
// ends with its mark (but titles and a closing quote), only ？ or ！ follows an
// ellipsis or a dash, a line breaks after a mark, the dash is no box-drawing line, and
// each thing keeps its one name. The texts quoted word for word keep their own marks.
TEST(StoryData, EveryLineKeepsTheHouseStyle) {
    const std::string marks[] = {"。", "！", "？", "…", "～", "—", "』", "　"};
    const std::string titleCard = "　露米亞藥坊";  // the prologue's card: a name
    const auto endsWith = [](const std::string& s, const std::string& end) {
        return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
    };
    int lines = 0;
    for (const story::Scene& sc : story::Scenes()) {
        if (sc.file == "Test.txt") continue;
        for (const story::Step& st : sc.steps) {
            if (st.kind != story::StepKind::Line && st.kind != story::StepKind::Option) continue;
            ++lines;
            const std::string u = ui::Big5ToUtf8(st.text);
            const std::string at = sc.file + ":" + std::to_string(st.line) + ": " + u;
            if (test::IsQuotedText(sc.key, u)) continue;
            for (const char* w : kNeverWritten) EXPECT_EQ(u.find(w), std::string::npos) << at;
            // 芙蘿蕾's flowerbed is 花圃; a 花園 is the castle's garden (the prince's scenes
            // and the castle gate's visit) or 蕾妮特's lilies.
            if (sc.file != "Prince.txt" && sc.file != "RenetteLand.txt" &&
                sc.key.rfind("Commands:VisitPalace", 0) != 0) {
                EXPECT_EQ(u.find("花園"), std::string::npos) << at;
            }
            EXPECT_EQ(WithoutCatalogueNames(u).find("秘"), std::string::npos) << at << ": 祕";
            for (const char* trail : {"……", "——"})
                for (std::size_t i = u.find(trail); i != std::string::npos;
                     i = u.find(trail, i + 1)) {
                    std::size_t end = i;
                    while (u.compare(end, 3, "…") == 0 || u.compare(end, 3, "—") == 0) end += 3;
                    EXPECT_EQ(MarkAfterTrail(u, end), "") << at << " puts a mark after " << trail;
                    i = end - 1;
                }
            EXPECT_TRUE(BreaksAfterMarks(u)) << at << " breaks in mid-phrase";
            // Each contest has its host: 司會 the magic contest's (but the one announcement
            // the game's own words tag 司儀, a quoted text), 司儀 the beauty contest's.
            if (sc.key.rfind("EvMove005", 0) == 0) {
                EXPECT_NE(u.rfind("司儀", 0), 0u) << at;
            }
            // 使魔 is 黑皮's kind by another name; 使魔法 would be a verb.
            for (std::size_t i = u.find("使魔"); i != std::string::npos; i = u.find("使魔", i + 1))
                EXPECT_EQ(u.compare(i, 9, "使魔法"), 0) << at;
            // A place's title: bare text of words alone.
            bool caption = st.kind == story::StepKind::Line && u.rfind("　", 0) != 0;
            for (const char* m : {"「", "『", "，", "。", "！", "？", "…", "、"})
                caption = caption && u.find(m) == std::string::npos;
            bool marked = caption || u == titleCard;
            for (const std::string& m : marks) marked = marked || endsWith(u, m);
            EXPECT_TRUE(marked) << at << " ends without its mark";
        }
    }
    EXPECT_GT(lines, 4000);
}

// The characters of UTF-8 text, one string each.
std::vector<std::string> Characters(const std::string& u) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < u.size();) {
        const auto lead = static_cast<unsigned char>(u[i]);
        const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        out.push_back(u.substr(i, n));
        i += n;
    }
    return out;
}

bool IsMark(const std::string& ch) {
    static const std::string marks[] = {"。", "，", "、", "？", "！", "…", "」",
                                        "』", "～", "—",  "：", "；", "）"};
    for (const std::string& m : marks)
        if (ch == m) return true;
    return false;
}

bool Contains(const std::string& s, const char* w) { return s.find(w) != std::string::npos; }

// Calls `visit(scene, step, utf8)` for every line of the story's texts that the house
// rules apply to: all but the test's own and the texts quoted word for word.
template <typename Visit>
void ForEachWrittenLine(Visit visit) {
    for (const story::Scene& sc : story::Scenes()) {
        if (sc.file == "Test.txt") continue;
        for (const story::Step& st : sc.steps) {
            if (st.kind != story::StepKind::Line) continue;
            const std::string u = ui::Big5ToUtf8(st.text);
            if (!test::IsQuotedText(sc.key, u)) visit(sc, st, u);
        }
    }
}

// Why a line reads wrong to the eye or the ear, or "": a question closed with 。 (one in
// 嗎, one asked with 為什麼, 到底, 怎麼, 哪裡, 哪邊 and closed with 呢, or one that closes
// on its question: 怎麼辦, 怎麼了, 怎麼樣, 為什麼), a line that is a bare mark, a pause
// left at a row's end after a full sentence, a text line longer than a row, a row filled
// to its last cell and then a word or two alone on the next.
std::string ReadingFault(const std::string& u) {
    const std::vector<std::string> chars = Characters(u);
    std::string sentence;
    for (const std::string& ch : chars) {
        if (ch == "\n") continue;
        if (ch == "！" || ch == "？" || ch == "～" || ch == "「" || ch == "『") {
            sentence.clear();
        } else if (ch != "。") {
            sentence += ch;
        } else {
            const auto endsWith = [&](const std::string& e) {
                return sentence.size() >= e.size() &&
                       sentence.compare(sentence.size() - e.size(), e.size(), e) == 0;
            };
            // 是嗎。 acknowledges, 這不是…嗎。 greets; 不知道…呢。 wonders, and
            // 都 or 也 make 怎麼, 哪裡 words of a statement (哪裡都睡得著呢).
            if (endsWith("嗎") && !endsWith("是嗎") && !Contains(sentence, "不是"))
                return "a yes-no question ends with a full stop";
            bool asks = false;
            for (const char* w : {"為什麼", "到底", "怎麼", "哪裡", "哪邊"})
                asks = asks || Contains(sentence, w);
            if (endsWith("呢") && asks && !Contains(sentence, "不知道") &&
                !Contains(sentence, "都") && !Contains(sentence, "也"))
                return "a question asked with a question word ends with a full stop";
            // A sentence that closes on its question asks without 呢 too (要是傷到別人
            // 怎麼辦？); 不知道… still wonders (不知道她現在怎麼樣了。), 不為什麼。 answers.
            bool closesOnQuestion = false;
            for (const char* w : {"怎麼辦", "怎麼辦才好", "怎麼了", "怎麼樣", "怎麼樣了", "為什麼"})
                closesOnQuestion = closesOnQuestion || endsWith(w);
            if (closesOnQuestion && !endsWith("不為什麼") && !Contains(sentence, "不知道"))
                return "a question closed on its question word ends with a full stop";
            sentence.clear();
        }
    }
    // The words after the speaker's bracket.
    std::size_t open = u.find("「");
    if (open == std::string::npos) open = u.find("『");
    if (open != std::string::npos && open + 3 < u.size()) {
        bool bare = true;
        for (const std::string& ch : Characters(u.substr(open + 3)))
            bare = bare && (ch == "？" || ch == "！");
        if (bare) return "a bare mark reads as missing text";
    }
    for (const char* stranded : {"。……\n", "！……\n", "？……\n"})
        if (Contains(u, stranded)) return "a pause left at a row's end";
    // A choice put to someone (要 this，還是 that) keeps its two sides on one row.
    for (std::size_t i = u.find("，\n還是"); i != std::string::npos;
         i = u.find("，\n還是", i + 1)) {
        const std::size_t rowStart = u.rfind('\n', i);
        const std::size_t from = rowStart == std::string::npos ? 0 : rowStart + 1;
        if (u.substr(from, i - from).find("要") != std::string::npos)
            return "a choice split across rows";
    }
    // Text lines by cells: every character takes one, the speaker's name too.
    std::vector<std::vector<std::string>> rows(1);
    for (const std::string& ch : chars) {
        if (ch == "\n")
            rows.emplace_back();
        else
            rows.back().push_back(ch);
    }
    // Every row is one the writer marked with a break: a text line longer than a row
    // wraps where the row runs out, inside a word as often as not (…打倒它。所／以……).
    for (const std::vector<std::string>& row : rows)
        if (row.size() > 23) return "a text line longer than a row wraps where the row runs out";
    for (std::size_t r = 0; r + 1 < rows.size(); ++r) {
        if (rows[r].empty() || rows[r].size() % 23 != 0) continue;
        int letters = 0;
        for (const std::string& ch : rows[r + 1]) letters += !IsMark(ch);
        if (letters <= 2) return "a row filled to its end leaves a word alone on the next";
    }
    return "";
}

TEST(StoryData, EveryLineReadsAsItIsMeant) {
    // The faults the check finds, on lines made for it.
    const std::pair<const char*, bool> cases[] = {
        {"緹菈「媽媽為什麼會寫下這個名字呢。", true},
        {"緹菈「媽媽為什麼會寫下這個名字呢？", false},
        {"王樣「竟然想娶一個平民為妻嗎。", true},
        {"蕾妮特「……是嗎。", false},
        {"斐爾「咦，這不是緹菈嗎。", false},
        {"緹菈「不知道她過得好不好呢。", false},
        {"斐爾「妳好像在哪裡都睡得著呢。", false},
        {"緹菈「？", true},
        {"黑皮「！", true},
        // A bare ellipsis is a silence, anyone's.
        {"芙蘿蕾「……", false},
        {"黑皮「…………", false},
        {"緹菈『……", false},
        {"緹菈「好啊！我會泡好茶等妳。……\n雖然可能會泡得很苦。", true},
        {"緹菈「好啊……\n雖然可能會泡得很苦。", false},
        {"芙蘿蕾「嗯。編進去的每一種花，花語都是『成功』\n喔。", true},
        {"芙蘿蕾「嗯。編進去的每一種花，\n花語都是『成功』喔。", false},
        {"緹菈「才不是那樣。葬禮那天，妳一直握著我的手，\n對吧？", true},
        {"蕾妮特「那妳自己決定吧，要讓我治，\n還是讓爸爸看。", true},
        {"蕾妮特「那妳自己決定吧。\n要讓我治，還是讓爸爸看？", false},
        {"緹菈「不過，會給別人添麻煩的實驗，\n還是不要做比較好喔。", false},
        // A question that closes on its question word, 呢 or not; a wonder and an
        // answer are no questions.
        {"緹菈「我不喜歡那種比賽……\n要是傷到別人怎麼辦。", true},
        {"緹菈「我不喜歡那種比賽……\n要是傷到別人怎麼辦？", false},
        {"緹菈『到底該怎麼辦才好。", true},
        {"黑皮「妳是怎麼了。", true},
        {"緹菈「芙蘿蕾昨天倒在花圃裡……\n不知道她現在怎麼樣了。", false},
        {"蕾妮特「……不為什麼。答應我。", false},
        {"黑皮「怎麼了，一大早就這麼正經。", false},
        // A text line longer than a row, wrapped by the window inside a word.
        {"緹菈「我是魔法師啊。\n媽媽那時候沒能戰勝的病，這次我一定要打倒它。所以……", true},
        {"緹菈「我是魔法師啊。\n媽媽那時候沒能戰勝的病，\n這次我一定要打倒它。所以……", false},
        {"芙蘿蕾「早安，緹菈。店門開著，我就直接進來了。", false},
    };
    for (const auto& [line, faulty] : cases) EXPECT_EQ(ReadingFault(line).empty(), !faulty) << line;
    ForEachWrittenLine([](const story::Scene& sc, const story::Step& st, const std::string& u) {
        EXPECT_EQ(ReadingFault(u), "") << sc.file << ":" << st.line << ": " << u;
    });
}

// Whether a mark may close a sentence: a full stop, a question or a cry, a voice
// trailing off or broken off, a drawn-out word.
bool ClosesSentence(const std::string& ch) {
    return ch == "。" || ch == "！" || ch == "？" || ch == "…" || ch == "—" || ch == "～";
}

// The rows of a page that text lines take, by cells (23 a row).
std::size_t PageRows(const std::vector<std::vector<std::string>>& lines) {
    std::size_t rows = 0;
    for (const auto& l : lines) rows += l.empty() ? 1 : (l.size() + 22) / 23;
    return rows;
}

std::string Joined(const std::vector<std::vector<std::string>>& lines) {
    std::string out;
    for (std::size_t r = 0; r < lines.size(); ++r) {
        if (r > 0) out += "\n";
        for (const std::string& ch : lines[r]) out += ch;
    }
    return out;
}

// Whether a word that opens a speech is a call or a cry: a name or a way to address
// someone (緹菈, 殿下, 媽媽), or one made of an interjection's letters (嗯, 啊, 呵呵,
// 咦, 哇). A short sentence (好, 謝謝, 我拒絕) is neither.
bool IsCallOrCry(const std::string& word) {
    static const std::set<std::string> calls = {
        "緹菈",       "黑皮",     "芙蘿蕾",       "蕾妮特",   "可可特", "斐爾",
        "王子",       "殿下",     "王子殿下",     "菲利斯",   "父王",   "陛下",
        "國王陛下",   "拉撒魯斯", "拉撒魯斯先生", "媽媽",     "爸爸",   "阿姨",
        "伯父",       "伯伯",     "婆婆",         "大魔法師", "姊姊",   "緹菈姊姊",
        "蕾妮特姊姊", "緹菈小姐", "大嬸",         "小姑娘",   "大家",   "各位"};
    static const std::set<std::string> cryLetters = {
        "嗯", "啊", "呵", "哇", "咦", "唔", "哼", "喂", "欸", "哎", "呀", "嘿", "哈",
        "耶", "嗚", "唉", "噢", "喔", "哦", "嘻", "吼", "嗨", "呼", "唷", "嘖"};
    if (word.empty()) return false;
    if (calls.count(word)) return true;
    for (const std::string& ch : Characters(word))
        if (!cryLetters.count(ch)) return false;
    return true;
}

bool IsPause(const std::string& ch) { return ch == "…" || ch == "—"; }

// Whether a word only joins what follows to what went before (那, 可是, 所以): a pause
// after it (那……如果可可特也找到，) holds its sentence back and closes none.
bool IsConjunction(const std::string& word) {
    static const std::set<std::string> joins = {"那",   "那麼", "可是", "但是", "不過", "所以",
                                                "而且", "還有", "如果", "因為", "然後"};
    return joins.count(word) > 0;
}

// The row of a line that breaks where a writer would not, or "". A row ends where a
// sentence or a whole clause group does: not on 、 (a list cut in two), and not on the
// opening of a new sentence, one clause or more up to the ， at the row's end, when a
// sentence closed before it in the row and the break moved back to that close still
// fits the window's page (LineProblem) and reads as it is meant: the opening at the
// head of the next row, or on a row of its own before it, one more row where the page
// has room. A
// pause that follows a closed sentence opens the next thought and moves with it
// (呵呵。\n……緹菈，). A call or a cry that opens the speech (可可特？妳的臉好紅喔，)
// may keep the first clause after it on its row, a short sentence may not (好。,
// 我拒絕。); and no opening of more than one clause, nor one that starts on a pause,
// stays cut from its sentence. A pause that opens the speech (緹菈「……嗯，) closes no
// sentence, nor does one after a conjunction (那……如果，).
std::string MisplacedBreak(const std::string& u) {
    std::vector<std::vector<std::string>> rows(1);
    for (const std::string& ch : Characters(u)) {
        if (ch == "\n")
            rows.emplace_back();
        else
            rows.back().push_back(ch);
    }
    for (std::size_t r = 0; r + 1 < rows.size(); ++r) {
        const std::vector<std::string>& row = rows[r];
        if (row.empty()) continue;
        if (row.back() == "、") return Joined({row});
        if (row.back() != "，") continue;
        // Where the speech begins in the row: after the speaker's bracket or the
        // narration's space, or at the row's head.
        std::size_t start = 0;
        for (std::size_t j = 0; j < row.size(); ++j)
            if (row[j] == "「" || row[j] == "『" || row[j] == "　") {
                start = j + 1;
                break;
            }
        // Back over the whole opening to the mark that closed the sentence before it.
        std::size_t k = row.size() - 1;
        for (;;) {
            while (k > start && !ClosesSentence(row[k - 1])) --k;
            if (k == start || !IsPause(row[k - 1])) break;
            std::size_t s = k - 1, w;
            while (s > start && IsPause(row[s - 1])) --s;
            for (w = s; w > start && !IsMark(row[w - 1]);) --w;
            std::string word;
            for (std::size_t j = w; j < s; ++j) word += row[j];
            if (!IsConjunction(word)) break;
            k = w;
        }
        if (k == start) continue;  // the row holds the head or the middle of one sentence
        bool pause = false;
        if (IsPause(row[k - 1])) {
            std::size_t s = k - 1;
            while (s > start && IsPause(row[s - 1])) --s;
            if (s == start) continue;  // the pause opens the speech
            if (ClosesSentence(row[s - 1])) {
                pause = true;
                k = s;
            }
        }
        int letters = 0, clauses = 1;
        for (std::size_t j = k; j + 1 < row.size(); ++j) {
            letters += !IsMark(row[j]);
            clauses += row[j] == "，" || row[j] == "、" || row[j] == "：" || row[j] == "；";
        }
        if (letters == 0) continue;
        // The words before the opening: all calls or cries, or not.
        bool calls = true;
        std::string word;
        for (std::size_t j = start; j <= k; ++j) {
            if (j < k && !IsMark(row[j])) {
                word += row[j];
            } else if (!word.empty()) {
                calls = calls && IsCallOrCry(word);
                word.clear();
            }
        }
        if (!pause && clauses == 1 && calls) continue;
        // The opening moved to the head of the next row, or onto a row of its own with
        // the rest of its sentence after it as it stood.
        std::vector<std::vector<std::string>> ahead = rows;
        ahead[r].resize(k);
        ahead[r + 1].insert(ahead[r + 1].begin(), row.begin() + static_cast<long>(k), row.end());
        std::vector<std::vector<std::string>> apart = rows;
        apart[r].resize(k);
        apart.insert(apart.begin() + static_cast<long>(r) + 1,
                     std::vector<std::string>(row.begin() + static_cast<long>(k), row.end()));
        for (const auto& moved : {ahead, apart})
            if (story::LineProblem(ui::Utf8ToBig5(Joined(moved))).empty() &&
                PageRows(moved) <= PageRows(rows) + 1 && ReadingFault(Joined(moved)).empty())
                return Joined({row});
    }
    return "";
}

// A row kept as it breaks, by judgement, is marked on the record just above its line,
// with the reason: "# kept row: why".
const std::string kKeptRow = "# kept row: ";

std::vector<std::string> StoryTextLines(const std::string& file) {
    std::ifstream in(std::string(LUMIA_SOURCE_DIR) + "/story/text/" + file);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

TEST(StoryData, EveryRowBreaksWhereAWriterWould) {
    const std::pair<const char*, bool> cases[] = {
        {"緹菈「慢慢走就好，累了我們就休息。有我在，\n不用擔心！", true},
        {"緹菈「慢慢走就好，累了我們就休息。\n有我在，不用擔心！", false},
        {"緹菈『這座小鎮在王國的西邊，四周是森林、\n田野和山丘。", true},
        {"緹菈『幾天前，媽媽過世了……留下這間店，\n還有一大筆債。", true},
        {"蕾妮特「緹菈，聽說妳接了那個委託？真可惜，\n已經被我解決了。", true},
        // An opening of more than one clause cut from its sentence, the whole of it
        // looked at, not only back to the nearest mark.
        {"緹菈「……我也一樣。這裡有媽媽的店，有黑皮，\n還有芙蘿蕾和大家。", true},
        {"緹菈「……我也一樣。\n這裡有媽媽的店，有黑皮，還有芙蘿蕾和大家。", false},
        {"緹菈「沒關係啦。去了的話，又會見到斐爾，\n還有王子殿下……", true},
        {"芙蘿蕾「是花的書喔。花的名字、花的照顧方法，\n還有每種花的花語。", true},
        {"緹菈『可可特哭著笑了。我想，這樣的日子，\n就是幸福吧。", true},
        // A sentence that runs on past its first clauses, with nothing closed before.
        {"緹菈『我想，這樣的日子，\n就是幸福吧。", false},
        // A call or a cry that opens the speech keeps its first clause on its row; a
        // short sentence does not, nor does a cry ahead of more than one clause.
        {"緹菈「可可特？妳的臉好紅喔，\n是不是感冒了？", false},
        {"芙蘿蕾「咦，緹菈？妳又回來了，\n是忘了什麼東西嗎？", false},
        {"芙蘿蕾的母親「緹菈……那孩子從昨天晚上開始，\n就一直昏迷不醒了。", false},
        {"緹菈「……嗯，\n我知道了。", false},
        {"蕾妮特「我拒絕。跟妳在一起，\n一定找不到什麼好東西。", true},
        {"黑皮「笨蛋。那種東西，\n只有高等級的魔法師才做得出來。", true},
        {"黑皮「不對勁。空氣裡有股討厭的味道，\n像是什麼東西爛掉了。", true},
        {"芙蘿蕾「那就好。對了，\n我家的花圃現在開了好多花。", true},
        {"蕾妮特的父親「好。緹菈，把他放在檯子上，\n輕輕地。", true},
        {"緹菈「好。那我們就慢慢走，一邊看花，\n一邊聊天吧。", true},
        {"緹菈「啦啦～月光草兩把，星星砂一小匙，\n再攪一攪～", true},
        // A pause that opens a thought stands on that thought's row, behind a cry too.
        {"芙蘿蕾「呵呵。……緹菈，\n其實我一直有件事想跟妳說。", true},
        {"芙蘿蕾「呵呵。\n……緹菈，其實我一直有件事想跟妳說。", false},
        {"緹菈「真的嗎？……對了，\n斐爾是什麼時候來到這個鎮上的？", true},
        // One more row where the page has room: the opening on the next row's head
        // (the rest re-broken after its sentence) or on a row of its own.
        {"緹菈「我是魔法師啊。媽媽那時候沒能戰勝的病，\n這次我一定要打倒它。所以……", true},
        {"緹菈「我是魔法師啊。\n媽媽那時候沒能戰勝的病，這次我一定要打倒它。\n所以……", false},
        {"黑皮「我偏要說！緹菈用嘴餵妳喝藥，\n用自己二十年的壽命換回了妳的命！", true},
        {"黑皮「我偏要說！\n緹菈用嘴餵妳喝藥，\n用自己二十年的壽命換回了妳的命！", false},
        {"王子「城裡也一樣。大臣們互相指責，\n士兵們拔劍相向，連父王都聽不進任何話。", true},
        // A page with no room for one more row.
        {"緹菈「好。那麼，\n一二三四五六七八九十一二三四五六七八九十一二。\n"
         "一二三四五六七八九十一二三四五六七八九十一二。\n一二三。",
         false},
        // A conjunction that trails into a pause holds its sentence back, and is no
        // sentence the row runs on from; a sentence before it is.
        {"可可特「那……如果可可特也找到那樣的動物，\n也能有自己的魔僕嗎？", false},
        {"緹菈「好啊。可是……如果下雨了，\n我們要去哪裡呢？", true},
    };
    for (const auto& [line, faulty] : cases)
        EXPECT_EQ(MisplacedBreak(line).empty(), !faulty) << line;
    std::map<std::string, std::vector<std::string>> files;
    std::set<std::pair<std::string, int>> faulted;
    for (const story::Scene& sc : story::Scenes())
        if (sc.file != "Test.txt" && !files.count(sc.file))
            files[sc.file] = StoryTextLines(sc.file);
    int kept = 0;
    ForEachWrittenLine([&](const story::Scene& sc, const story::Step& st, const std::string& u) {
        const std::string row = MisplacedBreak(u);
        if (row.empty()) return;
        faulted.emplace(sc.file, st.line);
        const std::vector<std::string>& text = files[sc.file];
        const std::size_t above = static_cast<std::size_t>(st.line) - 2;
        if (st.line >= 2 && above < text.size() && text[above].rfind(kKeptRow, 0) == 0 &&
            text[above].size() > kKeptRow.size()) {
            ++kept;
            return;
        }
        ADD_FAILURE() << sc.file << ":" << st.line << ": the row " << row
                      << " breaks where a writer would not";
    });
    EXPECT_LE(kept, 10) << "rows kept by judgement";
    // A mark stands only above a row the check would refuse.
    for (const auto& [file, text] : files)
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i].rfind(kKeptRow, 0) == 0) {
                EXPECT_TRUE(faulted.count({file, static_cast<int>(i) + 2}))
                    << file << ":" << i + 1 << ": a kept-row mark above a row that needs none";
            }
}

// The items' descriptions keep the story's forms of a word: 祕 (the catalogue's own
// names aside), and none of the words the story never writes.
TEST(StoryData, TheItemDescriptionsKeepTheHouseStyle) {
    for (ItemId i : AllItems())
        for (const char* big5 : {ItemDescriptionLine1(i), ItemDescriptionLine2(i)}) {
            const std::string u = ui::Big5ToUtf8(big5);
            EXPECT_EQ(WithoutCatalogueNames(u).find("秘"), std::string::npos) << i << ": " << u;
            for (const char* w : kNeverWritten)
                EXPECT_EQ(u.find(w), std::string::npos) << i << ": " << u;
        }
}

// The world's six powers, where a line lists them, are named as the items' attributes
// are labelled.
TEST(StoryData, TheSixPowersAreNamedAsTheAttributes) {
    std::string six;
    for (int a = 0; a < 6; ++a) six += (a ? "、" : "") + ui::Big5ToUtf8(AttributeNames[a]);
    int lists = 0;
    for (const story::Scene& sc : story::Scenes())
        for (const story::Step& st : sc.steps) {
            if (st.kind != story::StepKind::Line) continue;
            const std::string u = ui::Big5ToUtf8(st.text);
            if (!Contains(u, "光、火、水、風、")) continue;
            ++lists;
            EXPECT_TRUE(Contains(u, six.c_str())) << sc.file << ":" << st.line << ": " << u;
        }
    EXPECT_GT(lists, 0);
}

// The lines the code builds keep the same words: the customers' order replies.
TEST(StoryData, TheOrderRepliesKeepTheHouseStyle) {
    for (const OrderClient& c : OrderClients())
        for (const std::string& big5 : {c.Offer, c.Ask, c.Accept, c.Refuse, c.Thanks, c.Apology}) {
            const std::string u = ui::Big5ToUtf8(big5);
            for (const char* w : kNeverWritten) EXPECT_EQ(u.find(w), std::string::npos) << u;
        }
}

// The prologue gives her age as the year's: her birthday on 1月24日 wishes her the same.
TEST(StoryData, HerAgeInThePrologueAgreesWithHerBirthday) {
    std::string prologue, birthday;
    for (const story::Scene& sc : story::Scenes())
        for (const story::Step& st : sc.steps) {
            if (st.kind != story::StepKind::Line) continue;
            const std::string u = ui::Big5ToUtf8(st.text);
            if (sc.key.rfind("EvPrologue:", 0) == 0 && Contains(u, "歲")) prologue = u;
            if (sc.key == "EvFlowerbed000:main" && Contains(u, "歲生日快樂")) birthday = u;
        }
    ASSERT_NE(birthday, "");
    const std::size_t wish = birthday.find("歲生日快樂");
    const std::size_t start = birthday.rfind("\n", wish);
    const std::string age = birthday.substr(start + 1, wish - start - 1);  // 十四
    EXPECT_TRUE(Contains(prologue, ("今年" + age + "歲").c_str())) << prologue;
}

TEST(StoryData, AScenePlayedThatNoFileHoldsIsNamedWithItsPlace) {
    std::vector<story::Scene> scenes;
    std::vector<std::string> errors;
    ASSERT_TRUE(story::ParseDialogue("t.txt", "[Ev:main]\nplay gone\nifset PrologueSeen Other:x\n",
                                     scenes, errors));
    EXPECT_EQ(story::MissingScenes(scenes),
              (std::vector<std::string>{"t.txt:2: no scene Ev:gone", "t.txt:3: no scene Other:x"}));
}

// An event body that opens an event must close it, itself or through a scene it plays;
// scenes other than a body (pieces the code plays) are left alone.
TEST(StoryData, AnEventBodyThatNeverEndsItsEventIsNamedWithItsPlace) {
    std::vector<story::Scene> scenes;
    std::vector<std::string> errors;
    ASSERT_TRUE(story::ParseDialogue("t.txt",
                                     "[Open:main]\nbegin\nline 緹菈「開始\n"
                                     "[Closed:main]\nbegin voice 346\nend\n"
                                     "[Played:main]\nbegin\nifset PrologueSeen later\n"
                                     "[Played:later]\nplay Played:last\n"
                                     "[Played:last]\nend stopmusic 163\n"
                                     "[Loop:main]\nbegin\nplay again\n"
                                     "[Loop:again]\nplay Loop:main\n"
                                     "[Piece:begin]\nbegin\n",
                                     scenes, errors));
    EXPECT_EQ(story::UnendedEvents(scenes),
              (std::vector<std::string>{"t.txt:2: Open:main begins an event and never ends it",
                                        "t.txt:15: Loop:main begins an event and never ends it"}));
}

TEST(StoryData, TheRegisterNamesEachNumberOnce) {
    EXPECT_EQ(story::RegisterNumber(story::RegisterKind::Flag, "PrologueSeen"),
              flag::PrologueSeen.Number());
    EXPECT_EQ(story::RegisterNumber(story::RegisterKind::Variable, "FlowerGiftCount"),
              var::FlowerGiftCount.Number());
    EXPECT_EQ(story::RegisterNumber(story::RegisterKind::DayMark, "FeverBegan"),
              mark::FeverBegan.Number());
    EXPECT_EQ(story::RegisterNumber(story::RegisterKind::Flag, "FlowerGiftCount"), -1);
    EXPECT_EQ(story::RegisterNumber(story::RegisterKind::Place, "ForestSpring"),
              place::ForestSpring.Number());
    EXPECT_EQ(story::RegisterNumber(story::RegisterKind::Item, "CurePotion"),
              item::CurePotion.Number());
    EXPECT_EQ(story::RegisterNumber(story::RegisterKind::Track, "TownMusic"),
              track::TownMusic.Number());
    std::vector<std::pair<int, int>> seen;  // (kind, number)
#define FLAG(n, v) seen.emplace_back(0, v);
#define VAR(n, v) seen.emplace_back(1, v);
#define MARK(n, v) seen.emplace_back(2, v);
#define PLACE(n, v) seen.emplace_back(3, v);
#define ITEM(n, v) seen.emplace_back(4, v);
#define TRACK(n, v) seen.emplace_back(5, v);
#include "core/Register.def"
    for (std::size_t i = 0; i < seen.size(); ++i)
        for (std::size_t j = i + 1; j < seen.size(); ++j)
            EXPECT_NE(seen[i], seen[j]) << "number " << seen[i].second << " is named twice";
}

TEST(StoryData, SpeakersAreReadFromTheirTags) {
    EXPECT_EQ(story::SpeakerTag(B5("芙蘿蕾的母親「請進")), B5("芙蘿蕾的母親"));
    EXPECT_EQ(story::SpeakerTag(B5("緹菈『好累")), B5("緹菈"));
    EXPECT_EQ(story::SpeakerTag(B5("　門上掛著「本日公休」的牌子")), "");
    EXPECT_EQ(story::SpeakerTag(B5("可是，「那個」是什麼")), "");
    EXPECT_TRUE(story::KnownSpeaker(B5("？？？？")));
    EXPECT_FALSE(story::KnownSpeaker(B5("路人")));
}

TEST_F(DialogueTest, EveryLineOfTheStoryFitsOnePageOfTheWindow) {
    int lines = 0;
    for (const story::Scene& sc : story::Scenes())
        for (const story::Step& st : sc.steps) {
            if (st.kind != story::StepKind::Line) continue;
            ++lines;
            DbTxtForm2->SetText(st.text);
            DbTxtForm2->Tick();
            EXPECT_FALSE(DbTxtForm2->TestState(kMsgPageFull))
                << sc.file << ":" << st.line << ": " << ui::Big5ToUtf8(st.text);
        }
    EXPECT_GT(lines, 0);
}

// The loader's page check and the window agree: a line the check passes is drawn
// whole, and one it finds cut fills the page and leaves text undrawn.
TEST_F(DialogueTest, ThePageCheckCutsWhereTheWindowCuts) {
    std::mt19937 random(51);
    int cutLines = 0, wholeLines = 0;
    for (int n = 0; n < 400; ++n) {
        std::string text;
        const int textLines = 1 + static_cast<int>(random() % 5);
        for (int l = 0; l < textLines; ++l) {
            int cells = 1 + static_cast<int>(random() % 50);
            if (cells > 23 && cells % 23 == 1) ++cells;  // no lone letter on a row
            if (l > 0) text += "\n";
            for (int c = 0; c < cells; ++c) text += B5("花");
        }
        const std::string problem = story::LineProblem(text);
        const bool cut = problem.find("cuts the line") != std::string::npos;
        EXPECT_TRUE(problem.empty() || cut) << problem;
        DbTxtForm2->SetText(text);
        DbTxtForm2->Tick();
        EXPECT_EQ(DbTxtForm2->TestState(kMsgPageFull), cut) << ui::Big5ToUtf8(text);
        ++(cut ? cutLines : wholeLines);
    }
    EXPECT_GT(cutLines, 50);
    EXPECT_GT(wholeLines, 50);
}

TEST_F(DialogueTest, AChoicePlaysTheChosenSceneAndTheBodyGoesOn) {
    struct Case {
        int answer;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {0, {"緹菈「開始", "緹菈「左邊", "緹菈「結束", "　沒找到。"}},
        {1, {"緹菈「開始", "緹菈「右邊", "緹菈「還是右邊", "緹菈「結束", "　沒找到。"}},
        // Left without an answer (the run stopped while it waited): neither side plays.
        {test::EventResponders::kNoAnswer, {"緹菈「開始", "緹菈「結束", "　沒找到。"}},
    };
    for (const Case& c : cases) {
        transcript->Clear();
        test::EventResponders player(headless.Backend());
        player.answers = {c.answer};
        EXPECT_TRUE(story::RunEvent("TestEv"));
        EXPECT_EQ(transcript->Texts("line"), c.lines) << c.answer;
        EXPECT_EQ(story::LastChoice(), c.answer);
    }
    ev->SetFlg(flag::HotSpringFound, true);
    transcript->Clear();
    test::EventResponders player(headless.Backend());
    player.answers = {0};
    EXPECT_TRUE(story::RunEvent("TestEv"));
    EXPECT_EQ(transcript->Texts("line").back(), "　找到了。");
    EXPECT_EQ(story::Unaccounted("Test.txt"), std::vector<std::string>{});
}

TEST_F(DialogueTest, StateRecordsChangeWhatTheirNamesSay) {
    ev->SetFlg(flag::FlowerbedFirstVisit, true);
    ev->SetDayMark(mark::CommissionExpired);
    ev->SetFlg(flag::RenetteCrisis, true);
    SetGameDay(30);
    SetGameHour(10);
    SetMoney(1000);
    SetItemStock(item::FloraeFlowers, 0);
    const int reputation = GameReputation();
    ev->EventBegin();
    EXPECT_TRUE(story::PlayScene("TestShared", "steps"));
    ev->EventEnd();
    EXPECT_TRUE(ev->TestFlg(flag::FloraeUnwellToday));
    EXPECT_FALSE(ev->TestFlg(flag::FlowerbedFirstVisit));
    EXPECT_EQ(ev->EventVariable[var::FlowerGiftCount], 3);
    EXPECT_EQ(DayMarks[mark::FeverBegan], 30);
    EXPECT_EQ(DayMarks[mark::CommissionExpired], 0);
    EXPECT_EQ(ItemStock(item::FloraeFlowers), 3);
    EXPECT_EQ(GameMoney(), 1300);
    EXPECT_EQ(GameReputation(), reputation + 2);
    EXPECT_EQ(GameHour(), 12);
    // The mechanic: 王子's ending mourns 蕾妮特, not saved.
    ASSERT_FALSE(transcript->Texts("picture").empty());
    EXPECT_EQ(transcript->Texts("picture").back().substr(0, 5), "0x329");
}

TEST_F(DialogueTest, AMissingBodyPlaysNothingAndIsNamed) {
    EXPECT_FALSE(story::RunEvent("EvNoSuchEvent"));
    EXPECT_EQ(Lines(), 0);
    const std::vector<std::string> faults = story::Unaccounted("Test.txt");
    ASSERT_FALSE(faults.empty());
    EXPECT_EQ(faults.back(), "no scene EvNoSuchEvent:main");
}

}  // namespace
