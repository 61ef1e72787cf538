// Which folder the program takes for the game folder when it is started without --game:
// the current folder only when it holds the files start-up opens first, else the
// generated one. Each case runs the real program headless from a folder of its own.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "tests/support/Scratch.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string transcript;
};

// Runs lumia headless for a few virtual seconds in `dir`, its saves kept in the folder.
Outcome RunIn(const fs::path& dir) {
    const fs::path lumia = fs::path(LUMIA_BINARY_DIR) / "lumia";
    const fs::path transcript = dir / "transcript.txt";
    const std::string cmd = "cd '" + dir.string() + "' && XDG_DATA_HOME='" +
                            (dir / "user").string() + "' '" + lumia.string() +
                            "' --headless --run-for 3000 --transcript '" + transcript.string() +
                            "' > '" + (dir / "out.txt").string() + "' 2>&1";
    Outcome run;
    const int status = std::system(cmd.c_str());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(transcript);
    run.transcript.assign(std::istreambuf_iterator<char>(in), {});
    return run;
}

TEST(GameFolderTest, TheCurrentFolderIsTheGameFolderOnlyWithTheGamesOwnFiles) {
    ASSERT_TRUE(fs::exists(fs::path(LUMIA_BINARY_DIR) / "lumia")) << "build the lumia target first";
    const fs::path game = ui::DefaultGameFolder();
    struct Case {
        const char* what;
        std::vector<std::string> folders;
        // A file of the generated folder linked in: its path there, and here.
        std::vector<std::pair<std::string, std::string>> links;
        // What the transcript must show: "" for the generated folder, which names no
        // file; else the box naming a file the current folder lacks.
        std::string box;
    };
    const Case cases[] = {
        {"an empty data folder", {"data"}, {}, ""},
        {"an empty DATA folder", {"DATA"}, {}, ""},
        {"a data folder holding other packs",
         {"Data"},
         {{"Data/SPMan.Pak", "Data/SPMan.Pak"}, {"OpEd.Pak", "OpEd.Pak"}},
         ""},
        {"the shop's pictures",
         {"Data"},
         {{"Data/WpData0.Pak", "Data/WpData0.Pak"}},
         "box 緹菈: 沒有檔案\nData\\MsgWin.pak"},
        {"the message window's pack, named in lower case",
         {"data"},
         {{"Data/MsgWin.pak", "data/msgwin.pak"}},
         "box 緹菈: 沒有檔案\nData\\WpData0.Pak"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path dir = test::ScratchDir("gamefolder_" + std::to_string(n++));
        for (const std::string& f : c.folders) fs::create_directories(dir / f);
        for (const auto& [from, to] : c.links) fs::create_symlink(game / from, dir / to);
        const Outcome run = RunIn(dir);
        if (c.box.empty()) {
            EXPECT_EQ(run.status, 0);
            EXPECT_EQ(run.transcript.find(" box "), std::string::npos) << run.transcript;
            EXPECT_EQ(run.transcript.find(" error "), std::string::npos) << run.transcript;
        } else {
            EXPECT_NE(run.transcript.find(c.box), std::string::npos) << run.transcript;
        }
    }
}

}  // namespace
