// Files handed to the game from outside: a scenario, a replay or a data file that is a FIFO is
// refused at once (an alarm ends the test if a read ever waits), and what does not read cleanly
// ends the verb with one line naming the file.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "app/VerbFixture.h"
#include "app/verbs/GameData.h"
#include "app/verbs/HeadlessMatch.h"
#include "app/verbs/Replay.h"
#include "audio/SoundEffects.h"
#include "engine/input/InputTapeWriter.h"
#include "support/Log.h"

namespace Kel {
namespace {

namespace fs = std::filesystem;

// Fails the whole test binary if the guarded calls take longer than this.
constexpr unsigned ALARM_SECONDS = 20;

// Nothing ever writes to the FIFOs made here, so a plain blocking open for reading would wait
// forever. The alarm turns such a hang into a failure.
class OutsideFilesTest : public VerbTest {
protected:
    // SIGALRM's default action kills the process, so the 20 seconds cover the whole test body, not
    // each call.
    void SetUp() override { ::alarm(ALARM_SECONDS); }
    // Cancels the pending alarm, which would otherwise go off during a later test of the same
    // binary.
    void TearDown() override { ::alarm(0); }

    // mkfifo fails if the path exists, so one left by an earlier run is removed first.
    fs::path Fifo(const std::string& name) {
        const fs::path path = TempFile(name);
        fs::remove(path);
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
        return path;
    }

    // Expects the exit code, nothing on standard output, and a single error line that contains the
    // message anywhere in it.
    static void ExpectOneLine(const VerbRun& run, int code, const std::string& message) {
        EXPECT_EQ(run.code, code) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(CountLines(run.err), 1) << run.err;
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    }
};

TEST_F(OutsideFilesTest, AFifoIsRefusedAtOnceAsScenarioReplayOrDataFile) {
    const fs::path fifo = Fifo("input");
    ExpectOneLine(Run({"scenario", fifo.string()}), EXIT_BAD_INPUT,
                  fifo.string() + ": a FIFO, not a regular file");
    ExpectOneLine(Run({"replay", fifo.string(), "--headless"}), EXIT_BAD_INPUT,
                  fifo.string() + ": a FIFO, not a regular file");

    // A data folder whose blocks file is a real copy, so loading gets past it and reaches the
    // difficulties file, which is the FIFO.
    const fs::path data = TempFile("data");
    fs::create_directories(data);
    fs::copy_file(fs::path(TAVRIK_SOURCE_DIR) / "data" / GameData::BLOCKS_FILE,
                  data / GameData::BLOCKS_FILE, fs::copy_options::overwrite_existing);
    // The temporary folder may survive from an earlier run, and mkfifo would fail on an existing
    // file.
    fs::remove(data / GameData::DIFFICULTIES_FILE);
    ASSERT_EQ(::mkfifo((data / GameData::DIFFICULTIES_FILE).c_str(), 0600), 0);
    Engine::Paths::SetDataFolder(data);
    ExpectOneLine(Run({"sim", "--mode", "ScoreAttack"}), EXIT_BAD_INPUT,
                  "difficulties.json: a FIFO, not a regular file");

    // A sound file that is refused ends nothing: Load returns no samples and logs one warning, so
    // the test listens to the log instead of reading a verb's error line.
    std::vector<std::string> warnings;
    const ScopedSubscription listening(Log::LogWarning(),
                                       [&](const std::string& m, auto) { warnings.push_back(m); });
    EXPECT_TRUE(SoundEffects::Load(fifo, 8000).empty());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("a FIFO, not a regular file"), std::string::npos) << warnings[0];
}

TEST_F(OutsideFilesTest, ScenarioTextThatDoesNotReadCleanlyEndsWithOneLine) {
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    // Offsets count bytes from 0. {"frames": 10} is 14 bytes long, so the NUL after it is at
    // offset 14; the Latin-1 line has 32 ASCII bytes before \xE9. The text with a NUL is joined
    // from a std::string, since a C string would end there.
    const std::vector<Case> cases = {
        {"a number beyond double", R"({"frames":1e999})", "not JSON: number overflow"},
        {"a NUL and more after the document",
         std::string(R"({"frames": 10})") + '\0' + R"({"seed": 3})", "a NUL byte at offset 14"},
        {"a second document", R"({"frames": 10} {"frames": 20})", "expected end of input"},
        {"Latin-1 text", "{\"frames\": 10, \"seed\": 3} // caf\xE9", "not UTF-8 text (byte 32)"},
        {"a negative kind id", R"({"frames": 10, "players": [{"board": {"blocks": [[1, -3]]}}]})",
         "players[0].board.blocks[0][1]: expected an integer from 0 to"},
        {"control bytes in a key", "{\"frames\": 10, \"x\\u001b[2J\": 1}", "unknown key"},
    };
    const fs::path file = TempFile("bad.json");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The temporary stream closes at the end of this statement, so the whole text is in the
        // file before the verb opens it. Truncating keeps a longer previous case from leaving its
        // tail behind.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
        const VerbRun run = Run({"scenario", file.string()});
        ExpectOneLine(run, EXIT_BAD_INPUT, c.message);
        EXPECT_TRUE(run.err.starts_with("tavrik scenario: " + file.string() + ": ")) << run.err;
        // The key in the last case decodes to a real escape byte, which must not reach the
        // terminal raw through the error line.
        EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << run.err;
    }
    // Larger than any scenario may be.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        << std::string(Scenario::KIND.maxBytes + 1, ' ');
    // The file is one byte over the limit, the smallest size that must be refused. It holds only
    // spaces, so the size has to be reported rather than a JSON error.
    ExpectOneLine(Run({"scenario", file.string()}), EXIT_BAD_INPUT, "too large for a scenario");
}

// A replay container around any header text and tape, with a checksum that matches.
std::vector<std::uint8_t> Container(const std::string& header,
                                    const std::vector<std::uint8_t>& tape) {
    // The checksum covers the header text and the tape together, but not the fields in front of
    // them.
    std::vector<std::uint8_t> body(header.begin(), header.end());
    body.insert(body.end(), tape.begin(), tape.end());
    std::vector<std::uint8_t> bytes(Replay::MAGIC.begin(), Replay::MAGIC.end());
    // Writes the low byte first: put(0x1234, 2) appends 0x34, then 0x12.
    const auto put = [&bytes](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    };
    // The order and widths are the file format: magic, version (2 bytes), a zero (2), header
    // length (4), tape length (4), checksum (4), then the body. Moving one shifts all that follow,
    // and the replay would be refused for another reason than the one tested.
    put(Replay::VERSION, 2);
    put(0, 2);
    put(static_cast<std::uint32_t>(header.size()), 4);
    put(static_cast<std::uint32_t>(tape.size()), 4);
    put(Replay::Crc32(body.data(), body.size()), 4);
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

TEST_F(OutsideFilesTest, AReplayHeaderThatDoesNotReadCleanlyEndsWithOneLine) {
    // A tape with no ticks recorded is enough, because each of these replays is to be refused for
    // its header.
    const std::vector<std::uint8_t> tape = Engine::InputTapeWriter().Bytes();
    // Lengths and checksum are right for each header, so the only thing left to complain about is
    // the header's own text.
    const std::vector<std::pair<std::string, const char*>> headers = {
        {R"({"frames":1e999})", "the header is not JSON: number overflow"},
        {std::string(R"({"frames":1})") + '\0' + "{}", "the header is not JSON: a NUL byte"},
        {R"({"frames":1} [])", "expected end of input"},
    };
    const fs::path file = TempFile("header.tavrikreplay");
    for (const auto& [header, message] : headers) {
        SCOPED_TRACE(message);
        const std::vector<std::uint8_t> bytes = Container(header, tape);
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        ExpectOneLine(Run({"replay", file.string(), "--headless"}), EXIT_BAD_INPUT, message);
    }
}

TEST_F(OutsideFilesTest, AReplayMustHoldTheWholeMatchAndNoMoreThanSimPlays) {
    const fs::path file = TempFile("score.tavrikreplay");
    // Records a real match, so that the replays below differ from a good one in a single field.
    ASSERT_EQ(
        Run({"sim", "--mode", "ScoreAttack", "--max-seconds", "3", "--record", file.string()}).code,
        EXIT_OK);
    GameData data;
    ASSERT_FALSE(data.Load(fs::path(TAVRIK_SOURCE_DIR) / "data"));
    const Replay good = Replay::Load(file, data);

    // Only the tape changes: it holds one tick, while the stored result still gives the full
    // match's tick count. The two numbers are compared, and both appear in the message.
    Replay cut = good;
    Engine::InputTapeWriter oneTick;
    oneTick.Record(Engine::InputState{});
    cut.tape = oneTick.Bytes();
    ASSERT_EQ(cut.Save(file), "");
    ExpectOneLine(
        Run({"replay", file.string(), "--headless"}), EXIT_BAD_INPUT,
        "the input tape holds 1 ticks, the match ran " + std::to_string(good.result.ticks));

    // Starts again from the good replay, not from the cut one, so the frame limit is the only
    // thing wrong. One above MAX_FRAMES is the first value out of range.
    Replay endless = good;
    endless.frames = HeadlessMatch::MAX_FRAMES + 1;
    ASSERT_EQ(endless.Save(file), "");
    ExpectOneLine(
        Run({"replay", file.string(), "--headless"}), EXIT_BAD_INPUT,
        "frames: expected an integer from 1 to " + std::to_string(HeadlessMatch::MAX_FRAMES));
}

TEST_F(OutsideFilesTest, RecordNeedsAFileName) {
    // The option does have a value here, but an empty one, which is a different case from a
    // missing argument.
    ExpectOneLine(Run({"sim", "--mode", "ScoreAttack", "--record", ""}), EXIT_BAD_INPUT,
                  "--record: needs a file name");
}

}  // namespace
}  // namespace Kel
