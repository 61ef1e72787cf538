/*
 * Tests the opening logo movie form on the headless back end. The fixture points the program
 * folder at the test game data, installs a recording audio sink and a transcript, and builds a
 * fresh TaviForm1 for each test; TearDown undoes these steps. Some tests decode the movie directly
 * through ui::Movie. Others run the form modally on the headless clock and check its timing, its
 * stretch to the screen, its sound and its transcript lines, and that a click ends it. The last
 * test feeds it a missing file and one that does not decode.
 */
#include "town/Logoavi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/Big5.h"
#include "platform/Files.h"
#include "platform/Movie.h"
#include "platform/Timer.h"
#include "platform/Transcript.h"
#include "platform/headless/HeadlessAudio.h"
#include "tests/support/HeadlessApp.h"
#include "tools/mkgamedata/PictureWriter.h"

namespace {

class LogoMovieTest : public test::HeadlessTest {
protected:
    // saved_ keeps the current folder so TearDown can put it back. sink_ is taken before ownership
    // moves into ui::SetAudio and is only read while that sink stays installed.
    void SetUp() override {
        saved_ = ui::ProgramFolder();
        ui::SetProgramFolder(LUMIA_TEST_GAMEDATA);
        auto sink = std::make_unique<ui::RecordingAudio>();
        sink_ = sink.get();
        ui::SetAudio(std::move(sink));
        ui::InstallTranscript(&transcript_);
        form_ = std::make_unique<TaviForm1>();
    }
    void TearDown() override {
        // The form is destroyed first, while the transcript and audio it was built with are still
        // installed.
        form_.reset();
        ui::InstallTranscript(nullptr);
        ui::SetAudio(nullptr);
        ui::SetProgramFolder(saved_);
    }
    // Sets up a one-shot click. The handler disables the timer before clicking, so only one press
    // and release pair is queued however long the modal loop keeps running.
    void ClickAt(std::uint32_t ms) {
        click_.SetInterval(ms);
        click_.OnTimer = [this] {
            click_.SetEnabled(false);
            Click();
        };
    }
    // The press and release are queued rather than dispatched, so they reach the form only when
    // the app's loop runs, as inside ShowModal.
    void Click() {
        ui::InputEvent down;
        down.type = ui::InputType::MouseDown;
        down.x = 100;
        down.y = 100;
        headless.App().QueueInput(down);
        ui::InputEvent up = down;
        up.type = ui::InputType::MouseUp;
        headless.App().QueueInput(up);
    }
    // Each record that matches adds true, counted as 1, to n.
    int Waves(const std::string& what) {
        int n = 0;
        for (const ui::AudioRecord& r : sink_->Records()) n += r.what == what;
        return n;
    }

    std::string saved_;
    // Non-owning; the audio system owns the sink.
    ui::RecordingAudio* sink_ = nullptr;
    ui::Transcript transcript_;
    ui::Timer click_;
    std::unique_ptr<TaviForm1> form_;
};

TEST_F(LogoMovieTest, TheGeneratedMovieDecodesWithPicturesAndSound) {
    ui::Movie movie;
    ASSERT_TRUE(movie.Open("mivuto_s.avi"));
    EXPECT_EQ(movie.Width(), 320);
    EXPECT_EQ(movie.Height(), 240);
    EXPECT_FALSE(movie.Sound().empty());
    ui::Bitmap out;
    EXPECT_TRUE(movie.DrawAt(0, out, 640, 480));
    EXPECT_EQ(out.Width(), 640);
    EXPECT_EQ(out.Height(), 480);
    EXPECT_FALSE(movie.DrawAt(10, out, 640, 480));  // the same picture is still due
    // By 1500 ms a later picture is due, so this draw changes the bitmap.
    EXPECT_TRUE(movie.DrawAt(1500, out, 640, 480));
    EXPECT_FALSE(movie.EndedAt(1500));
    movie.DrawAt(60000, out, 640, 480);  // reads the stream to its end
    EXPECT_TRUE(movie.EndedAt(60000));
    // The generated movie lasts about three seconds; the modal run below must take the same span.
    EXPECT_GE(movie.DurationMs(), 2900u);
    EXPECT_LE(movie.DurationMs(), 3200u);
}

TEST_F(LogoMovieTest, PlaysToItsEndStretchedOverTheScreenWithItsSound) {
    const std::uint32_t start = headless.Now();
    form_->ShowModal();
    const std::uint32_t took = headless.Now() - start;
    EXPECT_GE(took, 2900u);
    EXPECT_LE(took, 3200u);
    EXPECT_FALSE(form_->Visible());
    EXPECT_FALSE(form_->MediaPlayerAVI.IsOpen());
    const ui::Screen& s = headless.App().GetScreen();
    EXPECT_EQ(form_->Left(), 0);
    EXPECT_EQ(form_->Top(), 0);
    EXPECT_EQ(form_->Width(), s.Width());
    EXPECT_EQ(form_->Height(), s.Height());
    EXPECT_EQ(form_->Display->Picture().Width(), s.Width());
    EXPECT_EQ(form_->Display->Picture().Height(), s.Height());
    EXPECT_EQ(Waves("wave.play"), 1);
    EXPECT_EQ(transcript_.Texts("movie"), (std::vector<std::string>{kLogoMovie, "end"}));
}

TEST_F(LogoMovieTest, TheMovieIsStretchedToTheWholeScreen) {
    // The movie's own 320 x 240 picture covers 640 x 480: its corners are the movie's
    // corners, its label's row the movie's bottom rows.
    ui::Movie movie;
    ASSERT_TRUE(movie.Open("mivuto_s.avi"));
    ui::Bitmap small, big;
    movie.DrawAt(0, small, 320, 240);
    ui::Movie again;
    ASSERT_TRUE(again.Open("mivuto_s.avi"));
    again.DrawAt(0, big, 640, 480);
    int differ = 0;
    // Samples every 16th pixel from 8: 14 rows by 19 columns, 266 points, each compared with the
    // doubled point of the 640 x 480 picture.
    for (int y = 8; y < 232; y += 16)
        for (int x = 8; x < 312; x += 16) {
            const ui::TColor a = small.GetPixel(x, y), b = big.GetPixel(2 * x, 2 * y);
            // Sums the differences of the three low bytes. For example, channels differing by 40,
            // 30 and 30 give 100, which is over 90 and counts the point.
            const int d = std::abs(int(a & 0xFF) - int(b & 0xFF)) +
                          std::abs(int((a >> 8) & 0xFF) - int((b >> 8) & 0xFF)) +
                          std::abs(int((a >> 16) & 0xFF) - int((b >> 16) & 0xFF));
            differ += d > 90;
        }
    EXPECT_LE(differ, 10);
}

TEST_F(LogoMovieTest, AClickDuringTheMovieEndsItAtOnce) {
    ClickAt(500);
    const std::uint32_t start = headless.Now();
    form_->ShowModal();
    // The click fires at 500 ms, so the movie stops well short of its three seconds.
    EXPECT_LT(headless.Now() - start, 600u);
    EXPECT_FALSE(form_->MediaPlayerAVI.IsOpen());
    EXPECT_GE(Waves("wave.stop"), 1);
    EXPECT_EQ(transcript_.Texts("movie"), (std::vector<std::string>{kLogoMovie, "end"}));
}

TEST_F(LogoMovieTest, AClickBeforeTheFirstTickClosesTheFormBeforeAnythingPlays) {
    // Queued before ShowModal, so the click is handled before the form's first tick starts the
    // movie.
    Click();
    form_->ShowModal();
    EXPECT_FALSE(form_->Visible());
    EXPECT_FALSE(form_->Started());
    EXPECT_TRUE(transcript_.Texts("movie").empty());
    EXPECT_EQ(Waves("wave.play"), 0);
}

// The file is noted as the other files the opening plays on without: a line on the
// error stream and in the transcript when it is not there, told as damaged when it is
// there but does not decode.
TEST_F(LogoMovieTest, AMissingOrUndecodableMovieClosesTheFormAtOnce) {
    const std::string dir = test::ScratchDir("logoavi");
    // Starts with a RIFF header and an AVI tag but stops there: the file exists yet cannot decode.
    mkgamedata::WriteBytes(
        std::filesystem::path(dir) / "bad.avi",
        std::vector<std::uint8_t>{'R', 'I', 'F', 'F', 1, 2, 3, 4, 'A', 'V', 'I', ' ', 0, 0});
    ui::SetProgramFolder(dir);
    std::vector<std::string> boxes;
    headless.Backend().SetMessageBoxResponder([&boxes](const ui::MessageBoxRequest& r) {
        boxes.push_back(ui::Big5ToUtf8(r.text));
        return ui::IDOK;
    });
    ::testing::internal::CaptureStderr();
    // Each pass clears Started so ShowModal tries to open the movie again. The names carry a
    // leading backslash that the messages drop.
    for (const std::string name : {"\\none.avi", "\\bad.avi"}) {
        form_->MovieFileName = name;
        form_->SetStarted(false);
        const std::uint32_t start = headless.Now();
        form_->ShowModal();
        EXPECT_LT(headless.Now() - start, 100u) << name;
        EXPECT_FALSE(form_->Visible()) << name;
        EXPECT_FALSE(form_->MediaPlayerAVI.IsOpen()) << name;
    }
    // Only the missing file writes to the error stream; the damaged one raises a message box
    // instead. Both go to the transcript.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "lumia: file missing: none.avi\n");
    EXPECT_EQ(boxes, std::vector<std::string>{"檔案已經損壞\nbad.avi"});
    EXPECT_EQ(transcript_.Texts("error"),
              (std::vector<std::string>{"file missing: none.avi", "file damaged: bad.avi"}));
    EXPECT_EQ(Waves("wave.play"), 0);
}

}  // namespace
