// The game in its window on SDL's dummy drivers: a versus drawn to a screenshot, a windowed run
// whose replay verifies headless, a replay played back in the window, and refused arguments.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <fstream>
#include <memory>

#include "app/VerbFixture.h"
#include "app/verbs/Verbs.h"

namespace Kel {
namespace {

// Drives the game in process, through RunGame for its own command line and through Run for the
// verbs, and judges each run by its exit code, its captured output and the files it leaves.
// Replays tie the two ways together: a match recorded in a window is verified headless, and one
// recorded by the simulator is played back in a window. Refused command lines must give
// EXIT_BAD_INPUT and one line of error.
constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;

class WindowTest : public VerbTest {
protected:
    static VerbRun Game(const std::vector<std::string>& args) {
        std::ostringstream out;
        std::ostringstream err;
        VerbRun run;
        run.code = RunGame(args, 1, out, err);
        run.out = out.str();
        run.err = err.str();
        return run;
    }
};

// The share of pixels in the rectangle that are more than near-black.
double LitShare(const stbi_uc* pixels, int x0, int y0, int x1, int y1) {
    int lit = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Steps four bytes a pixel, as the image is loaded with four channels, and WIDTH
            // pixels a row, so it holds only for an image exactly that wide. Pixel (0, 360) starts
            // at byte 360 * 1280 * 4 = 1843200.
            const stbi_uc* p = pixels + (static_cast<std::ptrdiff_t>(y) * WIDTH + x) * 4;
            lit += (p[0] > 60 || p[1] > 60 || p[2] > 60) ? 1 : 0;
        }
    }
    // The right and bottom edges are exclusive and the rectangle must not be empty. A quarter of
    // the window is 640 * 360 = 230400 pixels, so a share above 0.2 needs more than 46080 lit
    // ones.
    return static_cast<double>(lit) / ((x1 - x0) * (y1 - y0));
}

TEST_F(WindowTest, VersusScreenshotShowsBothBoards) {
    const std::filesystem::path shot = TempFile("versus.png");
    const VerbRun run = Game({"--seed", "4", "--ticks", "300", "--screenshot", shot.string()});
    ASSERT_EQ(run.code, EXIT_OK) << run.err;

    int width = 0;
    int height = 0;
    int channels = 0;
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load(shot.string().c_str(), &width, &height, &channels, 4), stbi_image_free);
    ASSERT_NE(pixels, nullptr);
    // Asserted rather than expected: LitShare walks the buffer by WIDTH and HEIGHT, and another
    // size would send it to wrong pixels or past the end.
    ASSERT_EQ(width, WIDTH);
    ASSERT_EQ(height, HEIGHT);
    // The local player's board on the left half, the computer's on the right: both hold blocks
    // in their lower half.
    EXPECT_GT(LitShare(pixels.get(), 0, HEIGHT / 2, WIDTH / 2, HEIGHT), 0.2);
    EXPECT_GT(LitShare(pixels.get(), WIDTH / 2, HEIGHT / 2, WIDTH, HEIGHT), 0.2);
}

TEST_F(WindowTest, SizeSetsTheWindowAndItsScreenshot) {
    const std::filesystem::path shot = TempFile("small.png");
    const VerbRun run = Game({"--size", "800x600", "--ticks", "2", "--screenshot", shot.string()});
    ASSERT_EQ(run.code, EXIT_OK) << run.err;
    int width = 0;
    int height = 0;
    int channels = 0;
    // Reads the size without decoding the pixels, which is all this test compares; 1 means the
    // header was understood.
    ASSERT_EQ(stbi_info(shot.string().c_str(), &width, &height, &channels), 1);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
}

TEST_F(WindowTest, RecordedWindowRunVerifiesHeadless) {
    const std::filesystem::path replay = TempFile("window.rpl");
    const VerbRun played = Game({"--seed", "11", "--ticks", "600", "--record", replay.string()});
    ASSERT_EQ(played.code, EXIT_OK) << played.err;

    const VerbRun verified = Run({"replay", replay.string(), "--headless"});
    EXPECT_EQ(verified.code, EXIT_OK) << verified.err;
    // The replay must cover all the ticks asked for, so a recording cut short fails here.
    EXPECT_NE(verified.out.find("\"ticks\":600"), std::string::npos) << verified.out;
    // The computer scored, so more than zeros were compared.
    EXPECT_EQ(verified.out.find("\"type\":\"AI\",\"score\":0,"), std::string::npos) << verified.out;
}

TEST_F(WindowTest, SimReplayPlaysTheSameInTheWindow) {
    const std::filesystem::path replay = TempFile("sim.rpl");
    const VerbRun sim = Run({"sim", "--mode", "Versus", "--seed", "7", "--max-seconds", "2",
                             "--record", replay.string()});
    ASSERT_EQ(sim.code, EXIT_OK) << sim.err;

    const VerbRun window = Run({"replay", replay.string()});
    EXPECT_EQ(window.code, EXIT_OK) << window.err;
    // The simulator's whole printed result is the reference, so a difference in any field fails.
    EXPECT_EQ(window.out, sim.out);
}

TEST_F(WindowTest, BadArgumentsAreRefusedBeforeAWindowOpens) {
    // The two window modes come in both orders, so that the refusal cannot depend on which is read
    // first.
    const std::vector<std::vector<std::string>> cases = {
        {"--screenshot", "x.png"},
        {"--ticks", "0"},
        {"--players", "ai:Nobody,local"},
        {"--mode", "Tutorial"},
        {"--record"},
        {"--record", ""},
        {"--bogus"},
        {"--players", "local,local,local,local,local"},
        {"--time-limit", "30"},
        {"--mode", "ScoreAttack", "--time-limit", "30"},
        {"--fullscreen", "--windowed"},
        {"--windowed", "--fullscreen"},
        {"--size"},
        {"--size", "800"},
        {"--size", "800x"},
        {"--size", "100x600"},
        {"--size", "800x600x2"},
        {"--size", "-800x600"},
    };
    for (const std::vector<std::string>& args : cases) {
        const VerbRun run = Game(args);
        EXPECT_EQ(run.code, EXIT_BAD_INPUT) << args[0];
        EXPECT_EQ(CountLines(run.err), 1) << run.err;
    }
}

TEST_F(WindowTest, ReplayInTheWindowRefusesBothWindowModes) {
    // No file is created for this name. The message expected below is about the options, so they
    // have to be refused before the replay's absence is reported.
    const VerbRun run = Run({"replay", "any.rpl", "--fullscreen", "--windowed"});
    EXPECT_EQ(run.code, EXIT_BAD_INPUT);
    EXPECT_EQ(CountLines(run.err), 1) << run.err;
    EXPECT_NE(run.err.find("--windowed: cannot be combined with --fullscreen"), std::string::npos)
        << run.err;
}

TEST_F(WindowTest, DamagedReplayIsRefusedInTheWindow) {
    const std::filesystem::path replay = TempFile("damaged.rpl");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the replay verb opens it.
    std::ofstream(replay, std::ios::binary) << "TAVRPLAY and nothing else";
    const VerbRun run = Run({"replay", replay.string()});
    EXPECT_EQ(run.code, EXIT_BAD_INPUT);
    EXPECT_EQ(CountLines(run.err), 1) << run.err;
}

}  // namespace
}  // namespace Kel
