// A game folder with one file damaged or missing. A file the game plays on without and
// whose absence the player is not told of (event pictures, sounds, the opening and
// ending scripts) is left out without a word; any other missing file, and every file
// that is there but damaged, is named in one message box for the file (with the member
// of a pack at fault), and play goes on without it. The sprite pack, which the shop
// floor cannot do without, and the map pack's regions and paths, without which the
// map leads nowhere, end the program with their message, the transcript written.
// Each case is the generated game folder seen through links, but for the damaged files.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/Register.h"
#include "media/Qvpack.h"
#include "platform/Audio.h"
#include "platform/Big5.h"
#include "platform/Files.h"
#include "platform/Transcript.h"
#include "platform/headless/HeadlessAudio.h"
#include "shop/Figure.h"
#include "shop/GameState.h"
#include "shop/Savefile.h"
#include "shop/Shop.h"
#include "tests/support/HeadlessApp.h"
#include "tests/support/Scratch.h"
#include "tests/support/ScriptedGame.h"
#include "tests/support/SpriteFixtures.h"
#include "town/EvControler.h"
#include "town/EvPictures.h"
#include "town/Evsrvfm.h"
#include "town/MapTables.h"
#include "town/Mapform.h"
#include "town/Srcdbtxtform21.h"

namespace {

namespace fs = std::filesystem;

// Deleted: the file left out. Zeroed: every byte zero. Emptied: no bytes. Cut: its
// first half. Random: as many seeded random bytes. The member kinds rebuild a pack with
// its named members (comma-separated) deleted, zeroed, cut to half their bytes, or
// whole but listed by a record whose sizes reach past the end of the file.
enum class Damage {
    Deleted,
    Zeroed,
    Emptied,
    Cut,
    Random,
    MemberDeleted,
    MemberZeroed,
    MemberCut,
    MemberRecord
};

// The bytes a whole-file damage leaves of `file`.
std::vector<char> DamagedBytes(const fs::path& file, Damage damage) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes(std::istreambuf_iterator<char>(in), {});
    if (damage == Damage::Zeroed) std::fill(bytes.begin(), bytes.end(), 0);
    if (damage == Damage::Emptied) bytes.clear();
    if (damage == Damage::Cut) bytes.resize(bytes.size() / 2);
    if (damage == Damage::Random) {
        std::mt19937 random(102);
        for (char& b : bytes) b = static_cast<char>(random());
    }
    return bytes;
}

std::set<std::string> Names(const std::string& list) {
    std::set<std::string> names;
    std::stringstream in(list);
    for (std::string name; std::getline(in, name, ',');) names.insert(name);
    return names;
}

// The pack at `from` again at `to`, stored as it is but for the damaged members.
void CopyPackWithDamage(const fs::path& from, const fs::path& to, Damage damage,
                        const std::string& members) {
    const std::set<std::string> hit = Names(members);
    TQvPack in, out;
    ASSERT_TRUE(in.OpenPack(from.string()));
    out.SetReadOnly(false);
    ASSERT_TRUE(out.NewPack(to.string().c_str()));
    for (int i = 0; i < in.GetFileNum(); ++i) {
        const std::string m = in.GetFileName(i);
        if (m.empty()) continue;
        if (!hit.contains(m) || damage == Damage::MemberRecord) {
            ASSERT_TRUE(out.AddPack(m.c_str(), &in, m.c_str())) << m;
            continue;
        }
        if (damage == Damage::MemberDeleted) continue;
        std::unique_ptr<TMemoryStream> s = in.QvMakeStream(m.c_str());
        ASSERT_TRUE(s) << m;
        std::vector<std::uint8_t> bytes = s->Bytes();
        if (damage == Damage::MemberZeroed)
            std::fill(bytes.begin(), bytes.end(), 0);
        else
            bytes.resize(bytes.size() / 2);
        std::FILE* f = std::tmpfile();
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::rewind(f);
        ASSERT_TRUE(out.AddFileFrom(m.c_str(), f, false)) << m;
        std::fclose(f);
    }
    ASSERT_TRUE(out.EndPack());
    if (damage == Damage::MemberRecord) {
        for (const std::string& m : hit) ASSERT_TRUE(test::DamageRecord(to, m)) << m;
    }
}

// `dir` shows the game folder: every entry a link, but the folders on the way to the
// `files` made anew, and the files themselves damaged (or left out).
void MirrorWithDamage(const fs::path& game, const fs::path& dir, const std::vector<fs::path>& files,
                      Damage damage, const std::string& members) {
    fs::create_directories(dir);
    for (const fs::directory_entry& e : fs::directory_iterator(game)) {
        const std::string name = e.path().filename().string();
        std::vector<fs::path> inside;
        bool here = false;
        for (const fs::path& file : files) {
            if (file.begin()->string() != name) continue;
            const fs::path rest = file.lexically_relative(name);
            if (rest == ".")
                here = true;
            else
                inside.push_back(rest);
        }
        const fs::path to = dir / name;
        if (!here && inside.empty()) {
            fs::create_symlink(e.path(), to);
        } else if (!here) {
            MirrorWithDamage(e.path(), to, inside, damage, members);
        } else if (damage == Damage::Zeroed || damage == Damage::Emptied || damage == Damage::Cut ||
                   damage == Damage::Random) {
            const std::vector<char> bytes = DamagedBytes(e.path(), damage);
            std::ofstream(to, std::ios::binary).write(bytes.data(), std::ssize(bytes));
        } else if (damage != Damage::Deleted) {
            CopyPackWithDamage(e.path(), to, damage, members);
        }
    }
}

// What the player does that needs the file.
void BuildShopWindow() {
    auto shop = std::make_unique<TShopForm>();
    shop.reset();
}
// The title's system file is read when the shop window is made; a second window of
// the same run reads it again.
void BuildShopWindowTwice() {
    BuildShopWindow();
    BuildShopWindow();
}
// The shop floor the title's New Game and Continue build, with its walk regions.
void BuildTheShopFloor() {
    auto shop = std::make_unique<TShopForm>();
    shop->BuildShopScene();
    shop->DestroyShopScene();
}
// The first opening: the logo movie, then the script with its song.
void PlayTheFirstOpening() {
    auto shop = std::make_unique<TShopForm>();
    shop->PlayOpening(1);
}
void PlayTheFirstEnding() {
    auto shop = std::make_unique<TShopForm>();
    shop->PlayEnding(1);
}
void PlayTheBell() {
    GameFlow = new TEvControler();
    EventServerDbg->PlaySound(0);
}
// Two faces whose pictures both come from the face pack.
void ShowTwoFaces() {
    GameFlow = new TEvControler();
    DbTxtForm2->SetFace(3);
    DbTxtForm2->SetFace(5);
}
void OpenTownMap() {
    GameFlow = new TEvControler();
    GameFlow->Place = place::ShopFront;
    MapFm->Show();
}
// The land map, from the forest.
void OpenLandMap() {
    GameFlow = new TEvControler();
    GameFlow->Place = place::Forest;
    MapFm->Show();
}
void ShowTheSquare() {
    GameFlow = new TEvControler();
    ui::Bitmap picture;
    EventServerDbg->LoadPicture(picture, EventServerDbg->PlaceGrCode(place::Square, 10));
}

// The name of the square's daytime picture in the town pack.
std::string SquareByDay() {
    return PictureMemberName(TEventServerDbg::PlaceGrCode(place::Square, 10), false);
}

struct Case {
    const char* file;
    Damage damage;
    std::string member;
    void (*play)();
    std::vector<std::string> boxes;
    // An "error" line of the transcript.
    std::string error;
};

class DamagedFolderTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        InitGameState();
        ui::SetAudio(std::make_unique<ui::RecordingAudio>());
        headless.Backend().SetMessageBoxResponder([this](const ui::MessageBoxRequest& r) {
            boxes_.push_back(ui::Big5ToUtf8(r.text));
            return ui::IDOK;
        });
    }
    // Plays each case in a mirror of the game folder with its file damaged.
    void PlayCases(const std::string& name, const std::vector<Case>& cases) {
        const fs::path game = ui::DefaultGameFolder();
        int n = 0;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.file) + " " + c.member);
            const fs::path dir = test::ScratchDir(name + "_" + std::to_string(n++));
            MirrorWithDamage(game, dir, {c.file}, c.damage, c.member);
            ui::SetProgramFolder(dir.string());
            boxes_.clear();
            ui::ScopedTranscript transcript;
            // None of these ends the game.
            test::FatalCatcher fatal;
            ::testing::internal::CaptureStderr();
            c.play();
            const std::string stderrText = ::testing::internal::GetCapturedStderr();
            EXPECT_EQ(boxes_, c.boxes);
            EXPECT_EQ(fatal.Messages, std::vector<std::string>{});
            // A missing file the player is not told of is one line on the error stream.
            if (c.boxes.empty() && c.error.starts_with("file missing: ")) {
                EXPECT_NE(stderrText.find("lumia: " + c.error + "\n"), std::string::npos)
                    << stderrText;
            }
            const std::vector<std::string> errors = transcript->Texts("error");
            EXPECT_NE(std::find(errors.begin(), errors.end(), c.error), errors.end())
                << ::testing::PrintToString(errors);
            delete GameFlow;
            GameFlow = nullptr;
            ui::SetProgramFolder(game.string());
        }
    }
    void TearDown() override {
        delete GameFlow;
        GameFlow = nullptr;
        ui::SetAudio(nullptr);
        ui::SetProgramFolder(ui::DefaultGameFolder());
    }
    std::vector<std::string> boxes_;
};

TEST_F(DamagedFolderTest, TheFileAtFaultIsNamedOnce) {
    PlayCases("damaged_folder",
              {
                  {"col24b/evpack/bkTown.pak",
                   Damage::Zeroed,
                   "",
                   ShowTheSquare,
                   {"檔案已經損壞\ncol24b\\evpack\\bkTown.pak"},
                   "file damaged: col24b\\evpack\\bkTown.pak"},
                  {"col24b/evpack/bkTown.pak",
                   Damage::MemberZeroed,
                   SquareByDay(),
                   ShowTheSquare,
                   {"檔案已經損壞\ncol24b\\evpack\\bkTown.pak (" + SquareByDay() + ")"},
                   "file damaged: col24b\\evpack\\bkTown.pak (" + SquareByDay() + ")"},
                  {"Data/WpData0.Pak",
                   Damage::Zeroed,
                   "",
                   BuildShopWindow,
                   {"檔案已經損壞\nData\\WpData0.Pak"},
                   "file damaged: Data\\WpData0.Pak"},
                  {"Data/WpData0.Pak",
                   Damage::MemberZeroed,
                   "TitleBar.bmp",
                   BuildShopWindow,
                   {"檔案已經損壞\nData\\WpData0.Pak (TitleBar.bmp)"},
                   "file damaged: Data\\WpData0.Pak (TitleBar.bmp)"},
                  {"col24b/palFace/palFace.pak",
                   Damage::Zeroed,
                   "",
                   BuildShopWindow,
                   {"檔案已經損壞\ncol24b\\palFace\\palFace.pak"},
                   "file damaged: col24b\\palFace\\palFace.pak"},
                  // Two of its members damaged: one box for the file.
                  {"col24b/palFace/palFace.pak",
                   Damage::MemberZeroed,
                   "par03.bmp,par05.bmp",
                   ShowTwoFaces,
                   {"檔案已經損壞\ncol24b\\palFace\\palFace.pak (par03.bmp)"},
                   "file damaged: col24b\\palFace\\palFace.pak (par03.bmp)"},
                  {"Data/MsgWin.pak",
                   Damage::Zeroed,
                   "",
                   BuildShopWindow,
                   {"檔案已經損壞\nData\\MsgWin.pak"},
                   "file damaged: Data\\MsgWin.pak"},
                  // The map plays on without its marks (a pack whose regions or
                  // paths are damaged ends the game: below).
                  {"col24b/mapPack/mapPack.pak",
                   Damage::MemberZeroed,
                   "mark.bmp",
                   OpenTownMap,
                   {"檔案已經損壞\ncol24b\\mapPack\\mapPack.pak (mark.bmp)"},
                   "file damaged: col24b\\mapPack\\mapPack.pak (mark.bmp)"},
                  // A sound pack or opening and ending pack that is there but does not
                  // open is damaged, not missing.
                  {"wave/se/sepack.pak",
                   Damage::Zeroed,
                   "",
                   PlayTheBell,
                   {"檔案已經損壞\nwave\\se\\sepack.pak"},
                   "file damaged: wave\\se\\sepack.pak"},
                  {"OpEd.Pak",
                   Damage::Zeroed,
                   "",
                   PlayTheFirstEnding,
                   {"檔案已經損壞\nOpEd.Pak"},
                   "file damaged: OpEd.Pak"},
                  // So are the opening's song and the logo movie.
                  {"QDVOP_S.wav",
                   Damage::Zeroed,
                   "",
                   PlayTheFirstOpening,
                   {"檔案已經損壞\nQDVOP_S.wav"},
                   "file damaged: QDVOP_S.wav"},
                  {"mivuto_s.avi",
                   Damage::Zeroed,
                   "",
                   PlayTheFirstOpening,
                   {"檔案已經損壞\nmivuto_s.avi"},
                   "file damaged: mivuto_s.avi"},
              });
}

// The opening's song with a long tag chunk between its format and its data (as tagging
// tools write them) is a song the sound library plays: it plays, and nothing is told.
TEST_F(DamagedFolderTest, ASongWithALongTagBeforeItsDataPlays) {
    const fs::path game = ui::DefaultGameFolder();
    const fs::path dir = test::ScratchDir("tagged_song");
    MirrorWithDamage(game, dir, {"QDVOP_S.wav"}, Damage::Deleted, "");
    std::ifstream in(game / "QDVOP_S.wav", std::ios::binary);
    std::vector<std::uint8_t> wav(std::istreambuf_iterator<char>(in), {});
    ASSERT_GT(wav.size(), 44u);
    ASSERT_EQ(std::memcmp(wav.data() + 12, "fmt ", 4), 0);
    const std::size_t afterFormat = 20 + ui::LoadU32(wav.data() + 16);
    std::vector<std::uint8_t> tag(8 + 5000, 'x');
    std::memcpy(tag.data(), "LIST", 4);
    ui::StoreU32(tag.data() + 4, 5000);
    std::memcpy(tag.data() + 8, "INFO", 4);
    wav.insert(wav.begin() + static_cast<std::ptrdiff_t>(afterFormat), tag.begin(), tag.end());
    ui::StoreU32(wav.data() + 4, static_cast<std::uint32_t>(wav.size() - 8));
    std::ofstream(dir / "QDVOP_S.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), std::ssize(wav));
    ui::SetProgramFolder(dir.string());
    boxes_.clear();
    ui::ScopedTranscript transcript;
    PlayTheFirstOpening();
    EXPECT_TRUE(boxes_.empty()) << ::testing::PrintToString(boxes_);
    EXPECT_TRUE(transcript->Texts("error").empty())
        << ::testing::PrintToString(transcript->Texts("error"));
    EXPECT_EQ(transcript->Texts("music"), std::vector<std::string>{"QDVOP_S.wav"});
}

// Pictures, sounds, the opening and ending scripts, the opening's song and the logo
// movie that are not there: the scene goes on without them and the player is not told;
// only the transcript and the error stream say which file was wanted.
TEST_F(DamagedFolderTest, AMissingPictureSoundOrScriptIsNotTold) {
    PlayCases(
        "missing_untold",
        {
            {"col24b/evpack/bkTown.pak",
             Damage::Deleted,
             "",
             ShowTheSquare,
             {},
             "file missing: col24b\\evpack\\bkTown.pak"},
            {"col24b/evpack/bkTown.pak",
             Damage::MemberDeleted,
             SquareByDay(),
             ShowTheSquare,
             {},
             "file missing: col24b\\evpack\\bkTown.pak (" + SquareByDay() + ")"},
            {"wave/se/sepack.pak",
             Damage::Deleted,
             "",
             PlayTheBell,
             {},
             "file missing: wave\\se\\sepack.pak"},
            {"wave/se/sepack.pak",
             Damage::MemberDeleted,
             "seBell.wav",
             PlayTheBell,
             {},
             "file missing: wave\\se\\sepack.pak (seBell.wav)"},
            {"OpEd.Pak", Damage::Deleted, "", PlayTheFirstEnding, {}, "file missing: OpEd.Pak"},
            {"OpEd.Pak",
             Damage::MemberDeleted,
             "Ed1.scr",
             PlayTheFirstEnding,
             {},
             "file missing: OpEd.Pak (Ed1.scr)"},
            {"QDVOP_S.wav",
             Damage::Deleted,
             "",
             PlayTheFirstOpening,
             {},
             "file missing: QDVOP_S.wav"},
            {"mivuto_s.avi",
             Damage::Deleted,
             "",
             PlayTheFirstOpening,
             {},
             "file missing: mivuto_s.avi"},
        });
}

// A member whose record in its pack reaches past the end of the file is damaged, not
// missing: it is told as every damaged member is, the files kept silent included.
TEST_F(DamagedFolderTest, AMemberRecordPastThePacksEndIsToldAsDamaged) {
    PlayCases("record_past_end",
              {
                  {"Data/WpData0.Pak",
                   Damage::MemberRecord,
                   "Shoppoly.plf",
                   BuildTheShopFloor,
                   {"檔案已經損壞\nData\\WpData0.Pak (Shoppoly.plf)"},
                   "file damaged: Data\\WpData0.Pak (Shoppoly.plf)"},
                  {"Data/WpData0.Pak",
                   Damage::MemberRecord,
                   "TitleBar.bmp",
                   BuildShopWindow,
                   {"檔案已經損壞\nData\\WpData0.Pak (TitleBar.bmp)"},
                   "file damaged: Data\\WpData0.Pak (TitleBar.bmp)"},
                  {"col24b/evpack/bkTown.pak",
                   Damage::MemberRecord,
                   SquareByDay(),
                   ShowTheSquare,
                   {"檔案已經損壞\ncol24b\\evpack\\bkTown.pak (" + SquareByDay() + ")"},
                   "file damaged: col24b\\evpack\\bkTown.pak (" + SquareByDay() + ")"},
                  {"wave/se/sepack.pak",
                   Damage::MemberRecord,
                   "seBell.wav",
                   PlayTheBell,
                   {"檔案已經損壞\nwave\\se\\sepack.pak (seBell.wav)"},
                   "file damaged: wave\\se\\sepack.pak (seBell.wav)"},
                  {"OpEd.Pak",
                   Damage::MemberRecord,
                   "Ed1.scr",
                   PlayTheFirstEnding,
                   {"檔案已經損壞\nOpEd.Pak (Ed1.scr)"},
                   "file damaged: OpEd.Pak (Ed1.scr)"},
              });
}

// The art folder is the one whose event pack opens, the 24-bit one first; a pack that
// opens but is damaged keeps its folder and is told when a picture of it is wanted. The
// town map's pictures, regions and paths come from the folder chosen.
TEST_F(DamagedFolderTest, TheArtFolderIsTheOneWhoseEventPackOpens) {
    const struct {
        std::vector<fs::path> files;
        Damage damage;
        std::string art;
        std::vector<std::string> boxes;
    } cases[] = {
        {{"col24b/evpack/evGraph.pak"}, Damage::Deleted, "\\col8b", {}},
        {{"col24b/evpack/evGraph.pak"},
         Damage::Zeroed,
         "\\col24b",
         {"檔案已經損壞\ncol24b\\evpack\\evGraph.pak"}},
        {{"col24b/evpack/evGraph.pak", "col8b/evpack/evGraph.pak"},
         Damage::Deleted,
         "",
         {"遊戲目錄的路徑不正確，請結束遊戲。"}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.art);
        const fs::path dir = test::ScratchDir("damaged_folder_art_" + std::to_string(n++));
        MirrorWithDamage(ui::DefaultGameFolder(), dir, c.files, c.damage, "");
        ui::SetProgramFolder(dir.string());
        boxes_.clear();
        GameFlow = new TEvControler();
        EXPECT_EQ(EventServerDbg->m_ArtFolder, c.art);
        ui::Bitmap picture;
        EXPECT_EQ(EventServerDbg->LoadPicture(picture, PictureCode(kEventKind, 1)),
                  c.boxes.empty());
        EXPECT_EQ(boxes_, c.boxes);
        if (!c.art.empty()) {
            // The town map opens from the same art folder's map pack.
            GameFlow->Place = place::ShopFront;
            MapFm->Show();
            EXPECT_EQ(MapFm->m_Field.Count(), kTownNodes);
            EXPECT_EQ(MapFm->m_Graph.Count(), kTownNodes);
            EXPECT_EQ(boxes_, c.boxes);
        }
        delete GameFlow;
        GameFlow = nullptr;
    }
}

// A system file that is there but does not load is told once, like any damaged file:
// the album and the endings seen start empty, and the file is left as it is (a repair
// may still read it) until a save writes the record this run holds.
TEST_F(DamagedFolderTest, ADamagedSystemFileIsToldOnceAndKeptUntilASave) {
    std::mt19937 random(57);
    std::string noise(200, '\0');
    for (char& b : noise) b = static_cast<char>(random());
    const struct {
        const char* what;
        std::optional<std::string> bytes;  // none: a folder
    } cases[] = {
        {"empty", std::string()},
        {"cut", std::string(60, '\x01')},
        {"noise", noise},
        // Its size, but values the game never writes.
        {"noise of its size", noise.substr(0, kSystemFileSize)},
        {"folder", std::nullopt},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path dir = test::ScratchDir("damaged_system_" + std::to_string(n++));
        MirrorWithDamage(ui::DefaultGameFolder(), dir, {}, Damage::Deleted, "");
        const fs::path file = dir / kSystemFileName;
        if (c.bytes)
            std::ofstream(file, std::ios::binary).write(c.bytes->data(), std::ssize(*c.bytes));
        else
            fs::create_directory(file);
        ui::SetProgramFolder(dir.string());
        boxes_.clear();
        BuildShopWindowTwice();
        EXPECT_EQ(boxes_, std::vector<std::string>{"檔案已經損壞\nQDV0.QDV"});
        if (!c.bytes) {
            EXPECT_TRUE(fs::is_directory(file));
            EXPECT_FALSE(SaveSystemFile());
        } else {
            std::ifstream in(file, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), *c.bytes);
            // What this run saw is saved whole, and nothing of the damaged file.
            EventServerDbg->SetFlg(FlagOfRow(kPersistentFlags, 8), true);
            ASSERT_TRUE(SaveSystemFile());
            ASSERT_EQ(fs::file_size(file), kSystemFileSize);
            std::uint8_t saved[kSystemFileSize];
            ASSERT_TRUE(ReadSaveFile(saved, sizeof saved, kSystemFileName));
            EXPECT_TRUE(CheckSystemImage(saved, sizeof saved));
            const std::uint8_t flags[kPersistentFlagBytes] = {0, 1};  // flag 32 + 8 alone
            EXPECT_EQ(std::memcmp(saved + kEverUnlockedBytes, flags, sizeof flags), 0);
            EventServerDbg->SetFlg(FlagOfRow(kPersistentFlags, 8), false);
            EXPECT_TRUE(LoadSystemFile());
            EXPECT_TRUE(EventServerDbg->TestFlg(FlagOfRow(kPersistentFlags, 8)));
        }
        delete GameFlow;
        GameFlow = nullptr;
    }
}

// The shop floor's sprite pack: a member that is there but cannot be read (cut short,
// or listed by a record past the end of the pack) is named with its pack, as any
// damaged member is.
TEST_F(DamagedFolderTest, ADamagedSpriteSheetNamesItsPack) {
    int n = 0;
    for (const Damage damage : {Damage::MemberCut, Damage::MemberRecord}) {
        SCOPED_TRACE(n);
        const fs::path dir = test::ScratchDir("damaged_sprites_" + std::to_string(n++));
        MirrorWithDamage(ui::DefaultGameFolder(), dir, {"Data/SPMan.Pak"}, damage, "Back.wbm");
        ui::SetProgramFolder(dir.string());
        test::SpriteEngineReset reset;
        test::FatalCatcher fatal;
        TQvPack pack;
        EXPECT_FALSE(InitSpriteEngine(&pack));
        EXPECT_EQ(fatal.Messages,
                  std::vector<std::string>{"檔案已經損壞\nData\\SPMan.Pak (Back.wbm)"});
    }
}

// The map cannot be played without its pack, click regions or path graph: no click
// would lead anywhere. Showing it names the file at fault (the member of a pack that
// opens) in the fatal message, which ends the program, and in the transcript; no other
// box comes first.
TEST_F(DamagedFolderTest, AMapWithoutItsRegionsOrPathsEndsTheGame) {
    const std::string pack = "col24b\\mapPack\\mapPack.pak";
    const struct {
        Damage damage;
        std::string member;
        void (*play)();
        std::string message;
        std::string error;
    } cases[] = {
        {Damage::Deleted, "", OpenTownMap, "沒有檔案\n" + pack, "file missing: " + pack},
        {Damage::Emptied, "", OpenTownMap, "檔案已經損壞\n" + pack, "file damaged: " + pack},
        {Damage::Zeroed, "", OpenTownMap, "檔案已經損壞\n" + pack, "file damaged: " + pack},
        {Damage::Cut, "", OpenTownMap, "檔案已經損壞\n" + pack, "file damaged: " + pack},
        {Damage::Random, "", OpenTownMap, "檔案已經損壞\n" + pack, "file damaged: " + pack},
        {Damage::MemberZeroed, "town.plf", OpenTownMap, "檔案已經損壞\n" + pack + " (town.plf)",
         "map regions refused: town.plf"},
        {Damage::MemberDeleted, "town.plf", OpenTownMap, "沒有檔案\n" + pack + " (town.plf)",
         "file missing: " + pack + " (town.plf)"},
        {Damage::MemberCut, "town.sld", OpenTownMap, "檔案已經損壞\n" + pack + " (town.sld)",
         "map graph refused: town.sld"},
        {Damage::MemberDeleted, "town.sld", OpenTownMap, "沒有檔案\n" + pack + " (town.sld)",
         "file missing: " + pack + " (town.sld)"},
        {Damage::MemberRecord, "town.sld", OpenTownMap, "檔案已經損壞\n" + pack + " (town.sld)",
         "file damaged: " + pack + " (town.sld)"},
        // The town map plays; the land map's own files end the game when it is shown.
        {Damage::MemberZeroed, "land.plf", OpenLandMap, "檔案已經損壞\n" + pack + " (land.plf)",
         "file damaged: " + pack + " (land.plf)"},
        {Damage::MemberDeleted, "land.sld", OpenLandMap, "沒有檔案\n" + pack + " (land.sld)",
         "map graph refused: land.sld"},
        {Damage::MemberDeleted, "land.sld", OpenTownMap, "", ""},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(n) + " " + c.member);
        const fs::path dir = test::ScratchDir("damaged_map_" + std::to_string(n++));
        MirrorWithDamage(ui::DefaultGameFolder(), dir, {"col24b/mapPack/mapPack.pak"}, c.damage,
                         c.member);
        ui::SetProgramFolder(dir.string());
        boxes_.clear();
        ui::ScopedTranscript transcript;
        test::FatalCatcher fatal;
        c.play();
        EXPECT_EQ(boxes_, std::vector<std::string>{});
        if (c.message.empty()) {
            EXPECT_EQ(fatal.Messages, std::vector<std::string>{});
            EXPECT_EQ(MapFm->m_Graph.Count(), kTownNodes);
        } else {
            EXPECT_EQ(fatal.Messages, std::vector<std::string>{c.message});
            EXPECT_EQ(fatal.Captions, std::vector<std::string>{"緹菈"});
            const std::vector<std::string> errors = transcript->Texts("error");
            EXPECT_NE(std::find(errors.begin(), errors.end(), c.error), errors.end())
                << ::testing::PrintToString(errors);
        }
        delete GameFlow;
        GameFlow = nullptr;
    }
}

// Going out of the shop with the map pack missing, or filled with random bytes, ends
// the real program with the message naming the pack (status 1, the transcript written),
// and leaves every save file as it was: none is written, none is added.
TEST_F(DamagedFolderTest, GoingOutWithoutAMapEndsTheGameAndKeepsTheSaves) {
    const fs::path lumia = fs::path(LUMIA_BINARY_DIR) / "lumia";
    ASSERT_TRUE(fs::exists(lumia)) << "build the lumia target first";
    const auto saves = [](const fs::path& folder) {
        std::map<std::string, std::string> files;
        for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
            const std::string name = e.path().filename().string();
            if (!name.starts_with("QDV")) continue;
            std::ifstream in(e.path(), std::ios::binary);
            files[name] = std::string(std::istreambuf_iterator<char>(in), {});
        }
        return files;
    };
    const struct {
        Damage damage;
        std::string box;
    } cases[] = {
        {Damage::Deleted, "box 緹菈: 沒有檔案\ncol24b\\mapPack\\mapPack.pak"},
        {Damage::Random, "box 緹菈: 檔案已經損壞\ncol24b\\mapPack\\mapPack.pak"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        const fs::path dir = test::ScratchDir("map_fatal_" + std::to_string(n++));
        const fs::path game = dir / "game";
        MirrorWithDamage(ui::DefaultGameFolder(), game, {"col24b/mapPack/mapPack.pak"}, c.damage,
                         "");
        // Saves of the folder's own: the system file and two slots of a game.
        for (const auto& [name, bytes] : saves(game)) fs::remove(game / name);
        ui::SetProgramFolder(game.string());
        GameFlow = new TEvControler();
        ASSERT_TRUE(SaveGame(0));
        AddMoney(1234);
        ASSERT_TRUE(SaveGame(3));
        ASSERT_TRUE(SaveSystemFile());
        delete GameFlow;
        GameFlow = nullptr;
        ui::SetProgramFolder(ui::DefaultGameFolder());
        const auto before = saves(game);
        ASSERT_EQ(before.size(), 3u);

        // A new game's prologue, then the shop menu's 到鎮上 out of the door.
        std::ofstream(dir / "trip.txt") << test::ReadScript("map_trip.txt", dir.string());
        const fs::path transcript = dir / "transcript.txt";
        const std::string cmd = "'" + lumia.string() + "' --headless --game '" + game.string() +
                                "' --input '" + (dir / "trip.txt").string() + "' --transcript '" +
                                transcript.string() + "' > '" + (dir / "out.txt").string() +
                                "' 2>&1";
        const int status = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        std::ifstream in(transcript);
        const std::string text(std::istreambuf_iterator<char>(in), {});
        // The prologue played in the shop; going out, the box named the map's file and
        // no map was shown.
        EXPECT_NE(text.find(" line "), std::string::npos);
        EXPECT_NE(text.find(c.box), std::string::npos)
            << text.substr(text.size() > 2000 ? text.size() - 2000 : 0);
        EXPECT_EQ(text.find(" map map_"), std::string::npos);
        EXPECT_EQ(saves(game), before);
    }
}

// A fatal message ends the program; the transcript asked for is written first, with
// the message in it.
TEST_F(DamagedFolderTest, AFatalEndStillWritesTheTranscript) {
    const fs::path lumia = fs::path(LUMIA_BINARY_DIR) / "lumia";
    ASSERT_TRUE(fs::exists(lumia)) << "build the lumia target first";
    const fs::path dir = test::ScratchDir("damaged_fatal");
    const fs::path game = dir / "game";
    MirrorWithDamage(ui::DefaultGameFolder(), game, {"Data/SPMan.Pak"}, Damage::MemberCut,
                     "Back.wbm");
    // The title's new game: the logo movie and the opening clicked away, then 新的遊戲.
    std::ofstream(dir / "start.txt")
        << "@100 click 320 200\n@200 click 320 200\n"
           "@500 click 320 200\n+300 click 321 392\n+3000 key Return\n";
    const fs::path transcript = dir / "transcript.txt";
    const std::string cmd = "'" + lumia.string() + "' --headless --game '" + game.string() +
                            "' --input '" + (dir / "start.txt").string() + "' --transcript '" +
                            transcript.string() + "' > '" + (dir / "out.txt").string() + "' 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ifstream in(transcript);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(text.find("box 緹菈: 檔案已經損壞\nData\\SPMan.Pak (Back.wbm)"), std::string::npos)
        << text.substr(text.size() > 2000 ? text.size() - 2000 : 0);
}

}  // namespace
