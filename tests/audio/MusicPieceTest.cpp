// Music from note patterns: note names, pattern tokens, the loop's seam and bad pieces.
#include "audio/MusicPiece.h"

#include <gtest/gtest.h>

#include <cmath>

#include "audio/MusicFile.h"
#include "engine/audio/AudioTestUtil.h"

namespace Kel {
namespace {

// Gives note names and pattern strings to MusicPiece and checks the pitches, steps and lengths
// that come back, then renders a small piece and measures its sound over chosen samples. The last
// two tests go through MusicFile instead, from JSON text to tracks, where a piece that can't be
// used becomes a null clip and a warning. The low rate keeps positions round: an eighth of a
// second is 1000 samples.
constexpr int RATE = 8000;

TEST(MusicPieceTest, NoteNamesGiveEqualTemperedPitches) {
    struct Case {
        const char* name;
        float hertz;
    };
    // Pitches count in semitones from A4: C4 is nine below, 440 * 2^(-9/12) = 261.626. Cb5 is the
    // B just under C5, because the octave belongs to the letter and the flat is applied
    // afterwards.
    const Case cases[] = {{"A4", 440.0f},    {"A3", 220.0f},  {"C4", 261.626f}, {"C#4", 277.183f},
                          {"Db4", 277.183f}, {"B0", 30.868f}, {"Cb5", 493.883f}};
    for (const Case& c : cases) {
        ASSERT_TRUE(MusicPiece::NoteFrequency(c.name)) << c.name;
        EXPECT_NEAR(*MusicPiece::NoteFrequency(c.name), c.hertz, 0.01f) << c.name;
    }
    // Lower case, a missing octave and a second octave digit are all refused, and so is x, which
    // means something in a pattern only.
    for (const char* bad : {"", "H4", "A", "A9", "a4", "A#", "A44", "x"}) {
        EXPECT_FALSE(MusicPiece::NoteFrequency(bad)) << bad;
    }
}

TEST(MusicPieceTest, PatternsHoldRestAndStackNotes) {
    int steps = 0;
    std::string problem;
    // The bar line takes no step. A4 has steps 0 to 2, the rest 3, x 4 at the frequency passed in,
    // the next rest 5, the stray hold 6, and the chord 7 and 8.
    const auto notes = MusicPiece::ParsePattern("A4 - - . | x . - C4+E4 -", 100.0f, steps, problem);
    ASSERT_TRUE(notes) << problem;
    EXPECT_EQ(steps, 9);
    ASSERT_EQ(notes->size(), 3u);
    EXPECT_EQ((*notes)[0].step, 0);
    EXPECT_EQ((*notes)[0].length, 3);
    EXPECT_EQ((*notes)[1].step, 4);
    EXPECT_EQ((*notes)[1].length, 1);  // a hold after a rest holds nothing
    EXPECT_EQ((*notes)[1].frequencies, std::vector<float>{100.0f});
    EXPECT_EQ((*notes)[2].step, 7);
    EXPECT_EQ((*notes)[2].length, 2);
    EXPECT_EQ((*notes)[2].frequencies.size(), 2u);

    EXPECT_FALSE(MusicPiece::ParsePattern("A4 . Q7", 100.0f, steps, problem));
    // The message counts from 1, so the third token is step 3.
    EXPECT_NE(problem.find("step 3"), std::string::npos) << problem;
}

TEST(MusicPieceTest, APieceLastsItsStepsAndItsLastNoteRingsIntoTheStart) {
    MusicPiece piece;
    piece.tempo = 120.0f;  // a step of 1/8 s
    piece.stepsPerBeat = 4;
    MusicPiece::Part part;
    part.instrument.seconds = 0.0f;
    part.instrument.envelope.release = 0.1f;
    int steps = 0;
    std::string problem;
    // A4 starts at step 7, 0.875 s into a loop of 8 * 0.125 = 1 s, so whatever rings past its step
    // has to wrap.
    part.notes = *MusicPiece::ParsePattern(". . . . . . . A4", 0.0f, steps, problem);
    part.patternSteps = steps;
    // push_back copies the part, so the same variable can be refilled with a second pattern and
    // keep the instrument.
    piece.parts.push_back(part);
    // A shorter part repeats to fill the piece.
    part.notes = *MusicPiece::ParsePattern("A3 .", 0.0f, steps, problem);
    part.patternSteps = steps;
    piece.parts.push_back(part);
    const auto clip = piece.Render(RATE);
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->Length(), 1.0, 1e-6);
    // The release of the last note wraps around to the beginning of the loop.
    double head = 0.0;
    for (int i = 0; i < RATE / 16; ++i) {
        head += std::abs(clip->Left(i + RATE / 16) - 0.0f);
    }
    EXPECT_GT(head, 0.0);
    // The short part sounds at every other step.
    double sixthStep = 0.0;
    // Samples 6000 to 6499 are the first half of step 6, where A3 sounds and A4, due at 7000, has
    // not begun.
    for (int i = 0; i < RATE / 16; ++i) {
        sixthStep += std::abs(clip->Left(6 * RATE / 8 + i));
    }
    EXPECT_GT(sixthStep, 1.0);
}

TEST(MusicPieceTest, ABadPieceLeavesOnlyItsTrackSilent) {
    Engine::AudioTest::WarningCatcher warnings;
    // Only the menu piece is usable: game names an instrument that isn't defined, game_stress is
    // absent, and the tempo of puzzle is refused.
    const MusicTracks tracks = MusicFile::Parse(R"({
        "instruments": {"bell": {"wave": "sine", "amplitude": 0.3, "release": 0.05}},
        "pieces": {
            "menu": {"tempo": 120, "parts": [{"instrument": "bell", "pattern": "C4 - E4 -"}]},
            "game": {"tempo": 120, "parts": [{"instrument": "drum", "pattern": "x"}]},
            "puzzle": {"tempo": 1000, "parts": [{"instrument": "bell", "pattern": "C4"}]}
        }})",
                                                "music.json", RATE);
    EXPECT_NE(tracks.menuMusic, nullptr);
    EXPECT_EQ(tracks.gameMusic, nullptr);
    EXPECT_EQ(tracks.gameStressMusic, nullptr);
    EXPECT_EQ(tracks.puzzleMusic, nullptr);
    // Fatal, since the checks below index the messages, in the order game, game_stress, puzzle.
    ASSERT_EQ(warnings.messages.size(), 3u);
    EXPECT_NE(warnings.messages[0].find("drum"), std::string::npos) << warnings.messages[0];
    EXPECT_NE(warnings.messages[1].find("game_stress: is missing"), std::string::npos);
    EXPECT_NE(warnings.messages[2].find("\"tempo\""), std::string::npos);
}

TEST(MusicPieceTest, APieceTooLongToHoldStaysSilent) {
    Engine::AudioTest::WarningCatcher warnings;
    std::string pattern;
    // At tempo 30 with one step a beat, 60 steps would last exactly 120 s, so 61 is the smallest
    // count that goes over.
    for (int step = 0; step < 61; ++step) {
        pattern += "C4 ";
    }
    // 61 steps of two seconds each.
    const MusicTracks tracks = MusicFile::Parse(
        R"({"instruments": {"bell": {"wave": "sine"}}, "pieces": {"menu": {"tempo": 30,
            "stepsPerBeat": 1, "parts": [{"instrument": "bell", "pattern": ")" +
            pattern + R"("}]}}})",
        "music.json", RATE);
    EXPECT_EQ(tracks.menuMusic, nullptr);
    ASSERT_FALSE(warnings.messages.empty());
    EXPECT_NE(warnings.messages[0].find("menu: lasts 122 s, more than 120"), std::string::npos)
        << warnings.messages[0];
}

}  // namespace
}  // namespace Kel
