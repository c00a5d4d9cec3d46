// Best scores: their stored text (Base64 of an MS-NRBF entry), and the local boards keeping the
// best of each.
#include <gtest/gtest.h>

#include "SaveFolder.h"
#include "persistence/Base64.h"
#include "persistence/LeaderboardServiceLocal.h"
#include "persistence/NrbfReader.h"

namespace Kel {
namespace {

TEST(Base64Test, EncodesTheStandardAlphabetWithPaddingAndRefusesAnythingElse) {
    const std::vector<std::pair<std::string, std::string>> known = {
        {"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {std::string("\xff\xfe\x00", 3), "//4A"}};
    for (const auto& [bytes, text] : known) {
        const std::vector<std::uint8_t> raw(bytes.begin(), bytes.end());
        EXPECT_EQ(EncodeBase64(raw), text);
        EXPECT_EQ(DecodeBase64(text), raw) << text;
    }
    for (const char* bad : {"Zg=", "Z===", "Zg==Zg==", "Zm9*", "Zm=v", "=m9v"}) {
        EXPECT_EQ(DecodeBase64(bad), std::nullopt) << bad;
    }
}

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
    const LeaderboardEntry entry = Entry(123456789012);
    EXPECT_EQ(entry.DateText(), "2026-12-25T17:25:06Z");
    EXPECT_EQ(LeaderboardEntry::FromBase64(entry.ToBase64()), entry);
    // A whole output buffer encoded: the stream, then zeros.
    std::vector<std::uint8_t> padded = *DecodeBase64(entry.ToBase64());
    padded.resize(padded.size() + 64, 0);
    EXPECT_EQ(LeaderboardEntry::FromBase64(EncodeBase64(padded)), entry);
    const Nrbf::ReadResult stream = Nrbf::Read(*DecodeBase64(entry.ToBase64()));
    ASSERT_TRUE(stream.graph);
    const Nrbf::ObjectReader reader(*stream.graph, stream.graph->Root());
    EXPECT_EQ(reader.ClassName(), "Kel.LeaderboardEntry");
    ASSERT_EQ(reader.MemberCount(), 5u);
    EXPECT_EQ(reader.MemberName(0), "date");
    EXPECT_EQ(reader.MemberName(4), "points");
    EXPECT_EQ(LeaderboardEntry::FromBase64("not base64"), std::nullopt);
    EXPECT_EQ(LeaderboardEntry::FromBase64(EncodeBase64(std::vector<std::uint8_t>{0, 1, 2})),
              std::nullopt);
}

class LeaderboardTest : public SaveFolder {};

TEST_F(LeaderboardTest, ABoardKeepsItsBestAndANewStoreReadsIt) {
    {
        Engine::KeyValueStore store(folder / "settings.txt");
        LeaderboardServiceLocal scores(store);
        EXPECT_EQ(scores.GetBest(Leaderboard::ScoreAttack), std::nullopt);
        EXPECT_TRUE(scores.AddScore(Leaderboard::ScoreAttack, Entry(500)));
        EXPECT_FALSE(scores.AddScore(Leaderboard::ScoreAttack, Entry(300)));
        EXPECT_TRUE(scores.AddScore(Leaderboard::TimeAttackShort, Entry(300)));
        EXPECT_FALSE(scores.AddScore(Leaderboard::None, Entry(900)));
    }
    Engine::KeyValueStore store(folder / "settings.txt");
    LeaderboardServiceLocal scores(store);
    const std::optional<LeaderboardEntry> best = scores.GetBest(Leaderboard::ScoreAttack);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->points, 500);
    EXPECT_EQ(best->rank, 1);
    EXPECT_EQ(scores.GetBest(Leaderboard::TimeAttackShort)->points, 300);
    EXPECT_EQ(scores.GetBest(Leaderboard::TimeAttackLong), std::nullopt);
}

TEST_F(LeaderboardTest, AStoredTextThatIsNoEntryCountsAsNoScore) {
    Engine::KeyValueStore store(folder / "settings.txt");
    store.SetString("Kel.Score.ScoreAttack", "garbage");
    LeaderboardServiceLocal scores(store);
    EXPECT_EQ(scores.GetBest(Leaderboard::ScoreAttack), std::nullopt);
    EXPECT_TRUE(scores.AddScore(Leaderboard::ScoreAttack, Entry(10)));
    EXPECT_EQ(scores.GetBest(Leaderboard::ScoreAttack)->points, 10);
}

}  // namespace
}  // namespace Kel
