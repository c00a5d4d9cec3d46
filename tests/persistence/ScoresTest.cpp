// Best scores: their stored text (Base64 of an MS-NRBF entry), and the local boards keeping the
// best of each.
#include <gtest/gtest.h>

#include "SaveFolder.h"
#include "persistence/Base64.h"
#include "persistence/LeaderboardServiceLocal.h"
#include "persistence/NrbfReader.h"

namespace Kel {
namespace {

// Each known pair is checked in both directions. The inputs cover the three endings: a last group
// of one byte takes two padding signs, of two bytes one, and a full group none.
TEST(Base64Test, EncodesTheStandardAlphabetWithPaddingAndRefusesAnythingElse) {
    // The last input is given its length because the zero byte would otherwise end the string. Its
    // bits split into 63, 63, 56 and 0, which are "/", "/", "4" and "A", so it also covers the end
    // of the alphabet.
    const std::vector<std::pair<std::string, std::string>> known = {
        {"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {std::string("\xff\xfe\x00", 3), "//4A"}};
    for (const auto& [bytes, text] : known) {
        const std::vector<std::uint8_t> raw(bytes.begin(), bytes.end());
        EXPECT_EQ(EncodeBase64(raw), text);
        EXPECT_EQ(DecodeBase64(text), raw) << text;
    }
    // In order: a length that is no multiple of four, too much padding, data after the padding, a
    // character outside the alphabet, and padding in the middle and at the start of a group.
    for (const char* bad : {"Zg=", "Z===", "Zg==Zg==", "Zm9*", "Zm=v", "=m9v"}) {
        EXPECT_EQ(DecodeBase64(bad), std::nullopt) << bad;
    }
}

// Fills all five fields. The rank of 0 differs from the 1 that a stored best reports, so a test
// can tell that the board sets it.
LeaderboardEntry Entry(std::int64_t points) {
    LeaderboardEntry entry;
    entry.rank = 0;
    entry.userId = "none";
    entry.name = "Pim";
    entry.points = points;
    entry.date = UtcDate::FromUnixMillis(1798219506000);
    return entry;
}

TEST(LeaderboardEntryTest, TheStoredFormReadsBackEvenWithZerosPastTheStream) {
    // Too large for 32 bits, so the points must be stored and read as a 64-bit number.
    const LeaderboardEntry entry = Entry(123456789012);
    EXPECT_EQ(entry.DateText(), "2026-12-25T17:25:06Z");
    EXPECT_EQ(LeaderboardEntry::FromBase64(entry.ToBase64()), entry);
    // A whole output buffer encoded: the stream, then zeros.
    std::vector<std::uint8_t> padded = *DecodeBase64(entry.ToBase64());
    // The reader has to stop at the end of the stream and not treat the 64 bytes after it as an
    // error.
    padded.resize(padded.size() + 64, 0);
    EXPECT_EQ(LeaderboardEntry::FromBase64(EncodeBase64(padded)), entry);
    const Nrbf::ReadResult stream = Nrbf::Read(*DecodeBase64(entry.ToBase64()));
    ASSERT_TRUE(stream.graph);
    const Nrbf::ObjectReader reader(*stream.graph, stream.graph->Root());
    EXPECT_EQ(reader.ClassName(), "Kel.LeaderboardEntry");
    // The members' number, names and order belong to the stored form. Changing them changes what
    // is written to players' stores.
    ASSERT_EQ(reader.MemberCount(), 5u);
    EXPECT_EQ(reader.MemberName(0), "date");
    EXPECT_EQ(reader.MemberName(4), "points");
    EXPECT_EQ(LeaderboardEntry::FromBase64("not base64"), std::nullopt);
    // Valid Base64 whose bytes are no stream, so the refusal here comes from the reader and not
    // from the decoding above it.
    EXPECT_EQ(LeaderboardEntry::FromBase64(EncodeBase64(std::vector<std::uint8_t>{0, 1, 2})),
              std::nullopt);
}

// The local back end answers before a call returns: each helper hands back that answer.
bool Added(LeaderboardService& scores, Leaderboard board, std::int64_t points) {
    // Stays empty until the callback runs, which tells "no answer" apart from an answer of false.
    std::optional<bool> taken;
    scores.AddScore(board, Entry(points), [&taken](bool t) { taken = t; });
    EXPECT_TRUE(taken) << "no answer";
    return taken.value_or(false);
}

// Asks for the best both directly and from the cache and expects the same entry. An empty board is
// still a success: the result then has no entry, and so does the return value.
std::optional<LeaderboardEntry> Best(LeaderboardService& scores, Leaderboard board) {
    std::optional<LeaderboardService::GetBestResult> best;
    std::optional<LeaderboardService::GetBestResult> cached;
    scores.GetBest(board, false, [&best](auto result) { best = std::move(result); });
    scores.GetBestCached(board, [&cached](auto result) { cached = std::move(result); });
    EXPECT_TRUE(best && best->success && cached && cached->success);
    EXPECT_EQ(best->entry, cached->entry) << "the local boards have one best, cached or not";
    return best ? best->entry : std::nullopt;
}

class LeaderboardTest : public SaveFolder {};

TEST_F(LeaderboardTest, ABoardKeepsItsBestAndANewStoreReadsIt) {
    {
        // The block ends this store before another opens the same file, so the second half of the
        // test sees what was written and not what was in memory.
        Engine::KeyValueStore store(folder / "settings.txt");
        LeaderboardServiceLocal scores(store);
        EXPECT_EQ(Best(scores, Leaderboard::ScoreAttack), std::nullopt);
        EXPECT_TRUE(Added(scores, Leaderboard::ScoreAttack, 500));
        // 300 loses to the 500 on this board, yet the next line shows it taken on another: each
        // board has its own best. The None board refuses even 900.
        EXPECT_FALSE(Added(scores, Leaderboard::ScoreAttack, 300));
        EXPECT_TRUE(Added(scores, Leaderboard::TimeAttackShort, 300));
        EXPECT_FALSE(Added(scores, Leaderboard::None, 900));
    }
    Engine::KeyValueStore store(folder / "settings.txt");
    LeaderboardServiceLocal scores(store);
    const std::optional<LeaderboardEntry> best = Best(scores, Leaderboard::ScoreAttack);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->points, 500);
    // The entry was sent with rank 0; as the board's one entry it comes back ranked first.
    EXPECT_EQ(best->rank, 1);
    EXPECT_EQ(Best(scores, Leaderboard::TimeAttackShort)->points, 300);
    EXPECT_EQ(Best(scores, Leaderboard::TimeAttackLong), std::nullopt);
}

TEST_F(LeaderboardTest, AStoredTextThatIsNoEntryCountsAsNoScoreWithAWarning) {
    Engine::KeyValueStore store(folder / "settings.txt");
    // Seven characters can't be whole Base64 groups, so this already fails before any entry is
    // read from it.
    store.SetString("Kel.Score.ScoreAttack", "garbage");
    LeaderboardServiceLocal scores(store);
    EXPECT_EQ(Best(scores, Leaderboard::ScoreAttack), std::nullopt);
    ASSERT_FALSE(warnings.empty());
    EXPECT_EQ(warnings.back(), "SCORES - the best score of ScoreAttack in " +
                                   (folder / "settings.txt").string() +
                                   " does not read; the next score replaces it");
    // The unreadable text counts as an empty board, so even a low score is taken and overwrites
    // it.
    EXPECT_TRUE(Added(scores, Leaderboard::ScoreAttack, 10));
    EXPECT_EQ(Best(scores, Leaderboard::ScoreAttack)->points, 10);
}

// The menus' page of a board holds the best alone, and there is no view of the platform's.
TEST_F(LeaderboardTest, APageHoldsTheBestAloneAndThereIsNoPlatformView) {
    // Made without a path, so it has no file behind it.
    Engine::KeyValueStore memory;
    LeaderboardServiceLocal scores(memory);
    const auto page = [&scores](Leaderboard board) {
        LeaderboardService::GetResult result;
        scores.Get(board, 10, 10, true, [&result](auto r) { result = std::move(r); });
        // Returning the result here works because the callback has already run by the time Get
        // returns.
        return result;
    };
    EXPECT_TRUE(page(Leaderboard::ScoreAttack).success);
    EXPECT_TRUE(page(Leaderboard::ScoreAttack).entries.empty());
    ASSERT_TRUE(Added(scores, Leaderboard::ScoreAttack, 700));
    const LeaderboardService::GetResult filled = page(Leaderboard::ScoreAttack);
    ASSERT_EQ(filled.entries.size(), 1u);
    EXPECT_EQ(filled.entries[0].points, 700);
    // A single entry fills one page, so there is neither a page before it nor one after it.
    EXPECT_FALSE(filled.prev || filled.next);

    EXPECT_FALSE(scores.ShowLeaderboard(Leaderboard::TimeAttackLong));
    EXPECT_EQ(errors, std::vector<std::string>{"Can't show leaderboard TimeAttackLong"});
    EXPECT_TRUE(warnings.empty()) << "a store in memory is not saved, and says nothing of it";
}

}  // namespace
}  // namespace Kel
