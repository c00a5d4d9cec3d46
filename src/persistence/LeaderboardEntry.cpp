// A score's stored form.
#include "persistence/LeaderboardEntry.h"

#include "persistence/Base64.h"
#include "persistence/GameSave.h"
#include "persistence/NrbfReader.h"
#include "persistence/NrbfWriter.h"

namespace Kel {

// Turns a score into text and back. ToBase64 writes the members into an object stream and encodes
// it; FromBase64 undoes both steps and matches members by name, so the two must agree on names and
// types. The board names returned here end up in the storage keys, so changing one loses sight of
// the scores kept under it.
std::string_view ToString(Leaderboard board) {
    switch (board) {
        case Leaderboard::ScoreAttack:
            return "ScoreAttack";
        case Leaderboard::TimeAttackShort:
            return "TimeAttackShort";
        case Leaderboard::TimeAttackLong:
            return "TimeAttackLong";
        case Leaderboard::None:
            break;
    }
    // Reached for None and for a number outside the enum.
    return "None";
}

// ScoreAttack gives "Kel.Score.ScoreAttack".
std::string LeaderboardEntry::Key(Leaderboard board) {
    return std::string(KEY_PREFIX) + std::string(ToString(board));
}

std::string LeaderboardEntry::ToBase64() const {
    Nrbf::OutObject entry{std::string(CLASS_NAME)};
    entry.AddDateTime("date", date);
    entry.AddInt32("rank", rank);
    entry.AddString("userId", userId);
    entry.AddString("name", name);
    entry.AddInt64("points", points);
    return EncodeBase64(Nrbf::Write(entry, GameSave::LIBRARY));
}

std::optional<LeaderboardEntry> LeaderboardEntry::FromBase64(std::string_view text) {
    const std::optional<std::vector<std::uint8_t>> bytes = DecodeBase64(text);
    if (!bytes) {
        return std::nullopt;
    }
    const Nrbf::ReadResult stream = Nrbf::Read(*bytes);
    // The graph is tested first, since the later conditions dereference it; the kind comes before
    // the class lookup.
    if (!stream.graph || stream.graph->Root().kind != Nrbf::Object::Kind::Class ||
        stream.graph->ClassOf(stream.graph->Root()).name != CLASS_NAME) {
        return std::nullopt;
    }
    const Nrbf::ObjectReader reader(*stream.graph, stream.graph->Root());
    LeaderboardEntry entry;
    for (std::size_t i = 0; i < reader.MemberCount(); ++i) {
        const std::string& member = reader.MemberName(i);
        const Nrbf::Value& value = reader.MemberValue(i);
        bool typed = true;
        if (member == "date") {
            const auto date = Nrbf::ObjectReader::DateTime(value);
            typed = date.has_value();
            entry.date = date.value_or(0);
        } else if (member == "rank") {
            const auto rank = Nrbf::ObjectReader::Int32(value);
            typed = rank.has_value();
            entry.rank = rank.value_or(0);
        } else if (member == "userId" || member == "name") {
            const auto text = reader.String(value);
            typed = text.has_value();
            (member == "name" ? entry.name : entry.userId) = text.value_or("");
        } else if (member == "points") {
            const auto points = Nrbf::ObjectReader::Int64(value);
            typed = points.has_value();
            entry.points = points.value_or(0);
        }
        if (!typed) {
            return std::nullopt;
        }
    }
    // Members absent from the stream keep their defaults, such as rank -1 and userId "-1".
    return entry;
}

}  // namespace Kel
