// A level file: one JSON document describing a level (its texts, kind, board and layout,
// objective, limits and modifiers). Players add their own as custom levels; the campaign's
// levels are files of the same format with a few keys of their own, which a custom level
// ignores. A record is read, checked and corrected (SanityChecks), turned into a playable
// `Level`, made from one (an export) and written back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/BlockDefinition.h"
#include "engine/OutsideFile.h"
#include "levels/Level.h"
#include "levels/LevelModifiers.h"

namespace Kel {

// Where a level file comes from: the custom levels refuse versus bouts and ignore the campaign
// keys; a campaign level is held to every key it uses.
enum class LevelOrigin { Custom, Campaign };

// What level files are converted and checked against: the game's kinds and presets.
struct LevelContent {
    // Every block kind, normal and garbage: layouts and modifiers name them by id.
    std::span<const BlockDefinition* const> kinds;
    // Whether a computer difficulty preset has this name; unset: any name is taken.
    std::function<bool(std::string_view)> isPreset;
};

// The block adding modifier as a file holds it: kinds by their ids.
struct AddBlocksFileSettings : ModifierSettings {
    float cooldown = 0;
    std::int32_t blockCount = 0;
    std::vector<std::int32_t> blocksColors;

    bool operator==(const AddBlocksFileSettings&) const = default;
};

// The keys a campaign level adds to the format.
struct CampaignKeys {
    std::string dialog;
    std::string endDialog;
    std::string achievementToUnlock;
    std::optional<LevelOpponent> ai;
    bool aiDisablePower = false;
    bool aiEnableObjectives = false;
    std::optional<SpeedSettings> speedModifier;

    bool operator==(const CampaignKeys&) const = default;
};

class CommunityLevel {
public:
    // Level files: UTF-8 JSON, far smaller than this.
    static constexpr Engine::FileKind KIND{"level file", 1024u * 1024u, true};
    static constexpr std::string_view EXTENSION = ".tavrik";
    // The folder of custom levels, in the shipped data and in the user's own folder.
    static constexpr std::string_view FOLDER = "Levels";
    static constexpr std::string_view DEFAULT_DATE = "0001-01-01T00:00:00";
    static constexpr std::string_view EXPORT_DATE = "2020-10-08T00:00:00";

    // Texts; empty is written as null.
    std::string levelName;
    std::string author;
    std::string description;
    // ISO 8601 text.
    std::string date{DEFAULT_DATE};
    // What the checks found; empty when the level is playable. Never read from a file.
    std::string error;
    // A LevelType's number; the checks keep it within the kinds.
    std::int32_t levelType = 0;
    // A background id; negative: none.
    std::int32_t background = 0;
    std::int32_t width = GridSettings::DEFAULT_WIDTH;
    std::int32_t height = GridSettings::DEFAULT_HEIGHT;
    // The start layout, row by row from the top, each row from the left: block kind ids, 0 or
    // less for an empty cell. None: no layout.
    std::optional<std::vector<std::vector<std::int32_t>>> blocks;
    std::int32_t previewLines = 2;
    std::int32_t startLines = 3;
    std::int32_t startSpeed = 1;
    // Negative: no limit.
    std::int32_t limitSpeed = -1;
    bool noScrolling = false;
    bool noSpeedUp = false;
    float gridAngle = 0;
    bool hideGridOnPause = false;
    // 0 or less: a new seed every start; else this seed.
    std::int32_t randomSeed = -1;
    // The objective's targets, each its own key: "score", "timeReached", "timeMax",
    // "highestCombo", "totalCombos", "total4Combos", "total5Combos", "totalLCombos",
    // "speedLevel", "highestChain", "totalChains", "digHeight".
    ObjectiveStats targets;
    float timeLimit = 0;
    std::int32_t maxMovesCount = 0;
    // Present: enabled. A key missing from a file's object is 0, false or empty, not the
    // modifier's usual value.
    std::optional<ThrowGarbageSettings> throwGarbage;
    std::optional<ChangeColorsSettings> changeColors;
    std::optional<AddBlocksFileSettings> addBlocksModifier;
    std::optional<HideBlocksSettings> hideBlocksModifier;
    // Read from every file, used by campaign levels only.
    CampaignKeys campaign;

    // Never written: the file the record was read from, and the keys of that file the format
    // does not know (a custom level ignores them; a campaign level is refused for them).
    std::filesystem::path path;
    std::vector<std::string> unknownKeys;

    bool HasErrors() const { return !error.empty(); }
    // The file name part of `path`.
    std::string Filename() const { return path.filename().string(); }

    // The record of a JSON text, or none with `problem` naming what is wrong (one line).
    static std::optional<CommunityLevel> FromText(std::string_view text, std::string& problem);
    // Reads and checks a file. A file that cannot be read gives a record of default values with
    // `path` and the error "Couldn't parse level PATH: problem".
    static CommunityLevel FromFile(const std::filesystem::path& path,
                                   LevelOrigin origin = LevelOrigin::Custom);
    // Indented JSON, each row of the layout on one line; it reads back to the same record.
    std::string ToText() const;
    // The same keys as one line of JSON.
    std::string ToJsonLine() const;
    // Writes ToText() over the file, durably; the error names the file, empty on success.
    std::string ToFile(const std::filesystem::path& file) const;

    // Corrects the record in place and returns what keeps it from being played, or empty.
    static std::string SanityChecks(CommunityLevel& level,
                                    LevelOrigin origin = LevelOrigin::Custom);

    struct Conversion {
        // None on failure.
        std::optional<Level> level;
        std::string error;
    };
    // The in-game level, its kinds taken by id from the content's, in `firstWorld`; a campaign
    // level also takes the campaign keys. Fails with the record's own error when it has one, and
    // on an unknown kind id or an opponent's unknown preset (logged).
    Conversion ToLevel(const LevelContent& content, const World* firstWorld,
                       LevelOrigin origin = LevelOrigin::Custom) const;
    // The record describing an existing level, to export it as a custom level.
    static CommunityLevel FromLevel(const Level& level);

    // Every level file of the shipped folder and of the user's folder (not their subfolders), a
    // user file winning over a shipped one of the same name, sorted by full path, then author.
    // A missing shipped folder is logged; a missing user folder is normal.
    static std::vector<CommunityLevel> GetAllCustomLevels(const std::filesystem::path& shipped,
                                                          const std::filesystem::path& user);
    // The two folders of the running game: Levels in the data folder and in the persistent one.
    static std::filesystem::path ShippedDirectory();
    static std::filesystem::path UserDirectory();

    bool operator==(const CommunityLevel&) const = default;
};

}  // namespace Kel
