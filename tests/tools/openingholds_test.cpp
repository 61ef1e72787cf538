// The generated openings and endings hold each picture on the screen long enough to look
// at: played tick by tick through the real script player, every title card and season
// card stays whole two seconds and more once its effect is done, the heroine over a
// season one second and more, and the whole sequence ends within its song.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "media/Qvpack.h"
#include "platform/Files.h"
#include "platform/Transcript.h"
#include "tests/support/HeadlessApp.h"
#include "town/Eventf.h"

namespace {

constexpr int kTickMs = 20;
constexpr int kCardTicks = 100;    // two seconds
constexpr int kHeroineTicks = 50;  // one second

// A song's length in milliseconds, from its RIFF header (16-bit PCM).
int SongMs(const std::string& name) {
    std::ifstream in(std::string(LUMIA_TEST_GAMEDATA) + "/" + name, std::ios::binary);
    std::vector<unsigned char> h(44);
    if (!in.read(reinterpret_cast<char*>(h.data()), 44)) return 0;
    const auto u32 = [&](int at) {
        return std::uint32_t(h[at]) | std::uint32_t(h[at + 1]) << 8 |
               std::uint32_t(h[at + 2]) << 16 | std::uint32_t(h[at + 3]) << 24;
    };
    const std::uint32_t rate = u32(24), bytes = u32(40), channels = h[22];
    return rate && channels ? int(std::uint64_t(bytes) * 1000 / (rate * 2 * channels)) : 0;
}

std::string Member(TQvPack& pack, const std::string& name) {
    QvFILE* f = pack.Qvfopen(name.c_str());
    if (f == nullptr) return {};
    std::string text(pack.Qvfsize(f), '\0');
    pack.Qvfread(text.data(), 1, std::uint32_t(text.size()), f);
    pack.Qvfclose(f);
    return text;
}

struct Hold {
    std::string picture;  // as the transcript names it
    int ticks;            // whole on the screen, its effect done
};

class OpeningHoldsTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        saved_ = ui::ProgramFolder();
        ui::SetProgramFolder(LUMIA_TEST_GAMEDATA);
        ui::InstallTranscript(&transcript_);
        ASSERT_TRUE(pack_.OpenPack("OpEd.Pak"));
    }
    void TearDown() override {
        ui::InstallTranscript(nullptr);
        ui::SetProgramFolder(saved_);
    }

    // Plays a script to its end; each picture's hold and the ticks the whole took.
    std::vector<Hold> Play(const std::string& script, int* total) {
        TEventForm player;
        transcript_.Clear();
        player.Open(&pack_);
        std::vector<Hold> holds;
        *total = 0;
        if (!player.RunFile(script)) return holds;
        std::size_t seen = 0;
        for (int ticks = 1; player.State() != 0 && ticks < 20000; ++ticks) {
            const std::vector<std::string> pictures = transcript_.Texts("picture");
            for (; seen < pictures.size(); ++seen) holds.push_back({pictures[seen], 0});
            if (!holds.empty() && player.State() == 1) ++holds.back().ticks;
            player.Tick();
            *total = ticks;
        }
        player.Close();
        return holds;
    }

    std::string saved_;
    ui::Transcript transcript_;
    TQvPack pack_;
};

TEST_F(OpeningHoldsTest, EveryOpeningHoldsItsCardsAndHeroineWithinItsSong) {
    const int songMs = SongMs("QDVOP_S.wav");
    ASSERT_GT(songMs, 0);
    for (int n = 1; n <= 6; ++n) {
        const std::string script = "Op" + std::to_string(n) + ".scr";
        int total = 0;
        const std::vector<Hold> holds = Play(script, &total);
        // The title, four seasons each with the heroine over it, the title again.
        ASSERT_EQ(holds.size(), 10u) << script;
        for (std::size_t k = 0; k < holds.size(); ++k) {
            const bool heroine = holds[k].picture.rfind("Heroine", 0) == 0;
            EXPECT_EQ(heroine, k % 2 == 0 && k > 0 && k < 9) << script << " picture " << k;
            EXPECT_GE(holds[k].ticks, heroine ? kHeroineTicks : kCardTicks)
                << script << " picture " << k << " (" << holds[k].picture << ")";
        }
        EXPECT_LE(total * kTickMs, songMs) << script << " outlasts its song";
    }
}

TEST_F(OpeningHoldsTest, EveryEndingHoldsItsCardsAndHeroineWithinItsSong) {
    const int songMs = SongMs("QDVOP_L.wav");
    ASSERT_GT(songMs, 0);
    for (int n = 1; n <= 5; ++n) {
        const std::string script = "Ed" + std::to_string(n) + ".scr";
        int total = 0;
        const std::vector<Hold> holds = Play(script, &total);
        // The ending's card, the title, four seasons each with the heroine, the credits.
        ASSERT_EQ(holds.size(), 11u) << script;
        for (std::size_t k = 0; k < holds.size(); ++k) {
            const bool heroine = holds[k].picture.rfind("Heroine", 0) == 0;
            EXPECT_EQ(heroine, k % 2 == 1 && k > 1 && k < 10) << script << " picture " << k;
            EXPECT_GE(holds[k].ticks, heroine ? kHeroineTicks : kCardTicks)
                << script << " picture " << k << " (" << holds[k].picture << ")";
        }
        EXPECT_LE(total * kTickMs, songMs) << script << " outlasts its song";
    }
}

// Every opening goes through the year in its order: the spring the shop opens in first,
// the winter last.
TEST_F(OpeningHoldsTest, EveryOpeningGoesFromSpringToWinter) {
    for (int n = 1; n <= 6; ++n) {
        const std::string script = "Op" + std::to_string(n) + ".scr";
        const std::string text = Member(pack_, script);
        ASSERT_FALSE(text.empty()) << script;
        std::size_t last = 0;
        for (int season = 0; season < 4; ++season) {
            const std::size_t at = text.find("<SCRIPT Season" + std::to_string(season) + "_");
            ASSERT_NE(at, std::string::npos) << script << " season " << season;
            EXPECT_GT(at, last) << script << " season " << season;
            last = at;
        }
    }
}

}  // namespace
