// Checking a level file's record, turning it into a level and back, and finding the files.
#include "levels/CommunityLevel.h"

#include <algorithm>
#include <map>
#include <system_error>

#include "engine/DurableFile.h"
#include "engine/Paths.h"
#include "support/Log.h"
#include "support/Text.h"

namespace Kel {

namespace {

// The longest key quoted in a message.
constexpr std::size_t MAX_QUOTED_KEY = 40;

// Turns level files into playable levels and back. GetAllCustomLevels gathers paths and hands each
// to FromFile, which reads and parses the text, then has SanityChecks correct the record and keeps
// in `error` whatever still bars it from play. ToLevel refuses a record with such an error and
// otherwise copies it field by field, resolving kind ids to definitions; a ConversionFailure
// thrown on the way ends there as a message. FromLevel and ToFile go the other way. Problems
// travel as strings, an empty one meaning success.
constexpr std::int32_t MIN_SIZE = 2;
constexpr std::int32_t MAX_PREVIEW_LINES = 3;

std::string BoardSize(std::int32_t width, std::int32_t height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

// Puzzles and challenges are played on the layout alone: no rise, no speed-up, no new rows.
std::string Locked(CommunityLevel& l) {
    l.noScrolling = true;
    l.noSpeedUp = true;
    l.previewLines = 0;
    l.startLines = 0;
    // The empty problem, so that Corrections can lock the level and accept it in one return.
    return {};
}

// The corrections and refusals of the format itself, in its order.
std::string Corrections(CommunityLevel& l, LevelOrigin origin) {
    l.levelType = std::clamp(l.levelType, 0, static_cast<std::int32_t>(LAST_LEVEL_TYPE));
    l.width = std::max(l.width, MIN_SIZE);
    l.height = std::max(l.height, MIN_SIZE);
    l.previewLines = std::clamp(l.previewLines, 0, MAX_PREVIEW_LINES);
    l.startLines = std::max(l.startLines, 0);
    l.startSpeed = std::max(l.startSpeed, 0);
    const auto type = static_cast<LevelType>(l.levelType);
    if (type == LevelType::Versus) {
        if (origin == LevelOrigin::Custom) {
            return "Versus mode is not playable in custom levels.";
        }
        if (!l.campaign.ai) {
            return "A versus level needs its opponent (the key \"ai\").";
        }
    }
    if (type == LevelType::Puzzle) {
        l.targets = {};
        return Locked(l);
    }
    // A move limit is kept for puzzles alone, so a type that gets this far loses it; puzzles in
    // turn have lost their targets above.
    l.maxMovesCount = 0;
    if (type == LevelType::Challenge) {
        return Locked(l);
    }
    // A scrolling board must show some coming rows: -3 preview lines are clamped to 0 above and
    // end as 2, while 1 stays 1 and 5 becomes 3.
    if (!l.noScrolling && l.previewLines == 0) {
        l.previewLines = 2;
    }
    return {};
}

// What a campaign level is held to beyond the format: every key known, the layout on the board.
std::string CampaignProblem(const CommunityLevel& l) {
    if (!l.unknownKeys.empty()) {
        // The list is not empty here, so the subtraction cannot wrap. Three unknown keys are
        // reported as the first one "and 2 more".
        const std::size_t more = l.unknownKeys.size() - 1;
        // The key as the file has it may hold any character: quoted on one line.
        return "Unknown key \"" + OneLine(l.unknownKeys.front(), MAX_QUOTED_KEY) + "\"" +
               (more > 0 ? " and " + std::to_string(more) + " more" : "") + ".";
    }
    if (l.blocks) {
        const auto& rows = *l.blocks;
        if (rows.size() > static_cast<std::size_t>(l.height)) {
            return "The layout has " + std::to_string(rows.size()) + " rows, more than the " +
                   std::to_string(l.height) + " of the board.";
        }
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (rows[r].size() > static_cast<std::size_t>(l.width)) {
                return "Row " + std::to_string(r) + " of the layout has " +
                       std::to_string(rows[r].size()) + " cells, more than the " +
                       std::to_string(l.width) + " columns of the board.";
            }
        }
    }
    return {};
}

// Null entries are skipped, and the first kind wins if two share an id.
const BlockDefinition* FindKind(std::span<const BlockDefinition* const> kinds, std::int32_t id) {
    const auto found = std::ranges::find_if(
        kinds, [id](const BlockDefinition* kind) { return kind != nullptr && kind->id == id; });
    return found != kinds.end() ? *found : nullptr;
}

// Thrown inside the conversion, caught at its top.
struct ConversionFailure {
    std::string message;
};

// FindKind for ids that must exist. `where` names the spot in the file, such as blocks[2][5]. Call
// it only beneath the try block of ToLevel, which turns the exception into an error text.
const BlockDefinition* KindOf(std::span<const BlockDefinition* const> kinds, std::int32_t id,
                              const std::string& where) {
    const BlockDefinition* kind = FindKind(kinds, id);
    if (kind == nullptr) {
        throw ConversionFailure{where + ": no block kind has the id " + std::to_string(id)};
    }
    return kind;
}

// Turns the file's rows into the grid's columns: a 7 at blocks[1][4] lands in column 4 at index 1.
// Rows and cells beyond the board are dropped, so a custom level with too large a layout still
// converts; a campaign level has been refused for it by then. Width and height must not be
// negative, since both are cast to unsigned sizes.
std::shared_ptr<std::vector<BlockDefinitionArray>> Layout(
    const std::vector<std::vector<std::int32_t>>& rows, std::int32_t width, std::int32_t height,
    std::span<const BlockDefinition* const> kinds) {
    auto columns = std::make_shared<std::vector<BlockDefinitionArray>>(
        static_cast<std::size_t>(width), BlockDefinitionArray(height));
    const std::size_t rowCount = std::min(rows.size(), static_cast<std::size_t>(height));
    for (std::size_t r = 0; r < rowCount; ++r) {
        const std::size_t cells = std::min(rows[r].size(), static_cast<std::size_t>(width));
        for (std::size_t c = 0; c < cells; ++c) {
            // An id of 0 or less is an empty cell and is not looked up, so only a positive id can
            // fail here.
            if (rows[r][c] > 0) {
                (*columns)[c].b[r] =
                    KindOf(kinds, rows[r][c],
                           "blocks[" + std::to_string(r) + "][" + std::to_string(c) + "]");
            }
        }
    }
    return columns;
}

}  // namespace

std::string CommunityLevel::SanityChecks(CommunityLevel& level, LevelOrigin origin) {
    std::string sizeProblem;
    // An oversized board is cut down even though it is refused, which keeps the size in the record
    // bounded. The message is built before the cut, while the size the file asked for can still be
    // quoted.
    if (level.width > GridSettings::MAX_WIDTH || level.height > GridSettings::MAX_HEIGHT) {
        sizeProblem = "The board is " + BoardSize(level.width, level.height) +
                      ", larger than the largest board (" +
                      BoardSize(GridSettings::MAX_WIDTH, GridSettings::MAX_HEIGHT) + ").";
        level.width = std::min(level.width, GridSettings::MAX_WIDTH);
        level.height = std::min(level.height, GridSettings::MAX_HEIGHT);
    }
    // Runs after a size problem as well, so the other fields are corrected in either case; when
    // both find something, the size is what gets reported.
    const std::string problem = Corrections(level, origin);
    if (!sizeProblem.empty()) {
        return sizeProblem;
    }
    // Custom levels stop here, so their unknown keys and overhanging layouts are let through.
    // CampaignProblem comes last because it measures the layout against the corrected size.
    if (!problem.empty() || origin == LevelOrigin::Custom) {
        return problem;
    }
    return CampaignProblem(level);
}

CommunityLevel::Conversion CommunityLevel::ToLevel(const LevelContent& content,
                                                   const World* firstWorld,
                                                   LevelOrigin origin) const {
    // The record's own message is passed on as it is, without the prefix that conversion failures
    // get below.
    if (HasErrors()) {
        return {std::nullopt, error};
    }
    const std::span<const BlockDefinition* const> kinds = content.kinds;
    try {
        // Only a campaign level has its opponent's preset checked, and an unset isPreset accepts
        // any name.
        if (origin == LevelOrigin::Campaign && campaign.ai && content.isPreset &&
            !content.isPreset(campaign.ai->difficulty)) {
            throw ConversionFailure{"ai.difficulty: no computer preset is named \"" +
                                    campaign.ai->difficulty + "\""};
        }
        if (kinds.empty()) {
            throw ConversionFailure{"Not in a scene with a block definitions bank"};
        }
        Level level = Level::GenerateLambdaLevel(firstWorld);
        level.name = path.stem().string();
        // Clamped again because a record need not have been through SanityChecks: FromLevel makes
        // one without it, and the fields are public.
        level.type = static_cast<LevelType>(
            std::clamp(levelType, 0, static_cast<std::int32_t>(LAST_LEVEL_TYPE)));
        level.background = background < 0 ? -1 : background;
        GridSettings grid(1);
        grid.width = width;
        grid.height = height;
        if (blocks) {
            grid.blocks = Layout(*blocks, width, height, kinds);
        }
        grid.previewLines = previewLines;
        grid.startLines = startLines;
        grid.startLevel = startSpeed;
        grid.limitLevel = limitSpeed;
        grid.noScrolling = noScrolling;
        grid.noLevelUp = noSpeedUp;
        grid.gridAngle = gridAngle;
        grid.hideOnPause = hideGridOnPause;
        if (const std::string problem = grid.SizeError(); !problem.empty()) {
            throw ConversionFailure{problem};
        }
        level.grid = std::move(grid);
        // A seed below 1 asks for a new one at every start: 0 gives randomSeed true and seed -1,
        // while 42 gives false and 42.
        level.randomSeed = randomSeed < 1;
        level.seed = level.randomSeed ? -1 : randomSeed;
        level.objective = Objective(targets, {});
        level.timeLimit = timeLimit;
        level.maxMoves = maxMovesCount;
        level.throwGarbage = throwGarbage;
        level.changeColors = changeColors;
        if (addBlocksModifier) {
            AddBlocksSettings adding;
            // The file's settings and the game's are different types with a common base. The cast
            // copies the base part alone; the rest follows field by field, since kinds are ids on
            // one side and pointers on the other. A field added to both needs a line here and in
            // FromLevel.
            static_cast<ModifierSettings&>(adding) = *addBlocksModifier;
            adding.cooldown = addBlocksModifier->cooldown;
            adding.blockCount = addBlocksModifier->blockCount;
            for (std::size_t i = 0; i < addBlocksModifier->blocksColors.size(); ++i) {
                const std::int32_t id = addBlocksModifier->blocksColors[i];
                // Unlike in the layout, every id is looked up, so a 0 fails too unless some kind
                // has that id.
                adding.forceColors.push_back(
                    KindOf(kinds, id, "addBlocksModifier.blocksColors[" + std::to_string(i) + "]"));
            }
            level.addBlocksModifier = std::move(adding);
        }
        level.hideBlocksModifier = hideBlocksModifier;
        if (origin == LevelOrigin::Campaign) {
            level.dialog = campaign.dialog;
            level.endDialog = campaign.endDialog;
            level.achievementToUnlock = campaign.achievementToUnlock;
            level.ai = campaign.ai;
            level.aiDisablePower = campaign.aiDisablePower;
            level.aiEnableObjectives = campaign.aiEnableObjectives;
            level.speedModifier = campaign.speedModifier;
        } else {
            // A custom level carries its own constant copy of the record, so it does not depend on
            // how long this object lives. Its campaign keys stay in that copy and set nothing on
            // the level itself.
            level.communityLevel = std::make_shared<const CommunityLevel>(*this);
        }
        return {std::move(level), {}};
    } catch (const ConversionFailure& failure) {
        Log::Error("Conversion to in-game level failed.");
        Log::Error(failure.message);
        return {std::nullopt, OneLine("Conversion to in-game level failed: " + failure.message)};
    }
}

CommunityLevel CommunityLevel::FromLevel(const Level& level) {
    CommunityLevel l;
    l.author = "Oren Kask";
    l.levelName = level.name;
    l.description = "Level from the original game.";
    l.date = EXPORT_DATE;
    l.levelType = static_cast<std::int32_t>(level.type);
    l.background = level.background < 0 ? -1 : level.background;
    const GridSettings& grid = level.grid;
    l.width = grid.width;
    l.height = grid.height;
    // A layout is made even for a level that has none: full rows of zeros, which read back as
    // empty cells. A negative grid size counts as 0.
    auto& rows = l.blocks.emplace(static_cast<std::size_t>(std::max(grid.height, 0)),
                                  std::vector<std::int32_t>(std::max(grid.width, 0), 0));
    if (grid.blocks) {
        for (std::size_t c = 0; c < grid.blocks->size(); ++c) {
            const auto& column = (*grid.blocks)[c].b;
            for (std::size_t r = 0; r < column.size(); ++r) {
                // The stored columns may be more or longer than the grid's declared size, so each
                // cell is checked against the rows made above. A stray one is logged and skipped,
                // and the rest are still exported.
                if (r >= rows.size() || c >= rows[r].size()) {
                    Log::Error("Level export: the block at column " + std::to_string(c) +
                               ", index " + std::to_string(r) + " lies outside the board");
                    continue;
                }
                rows[r][c] = column[r] != nullptr ? column[r]->id : 0;
            }
        }
    }
    l.previewLines = grid.previewLines;
    l.startLines = grid.startLines;
    l.startSpeed = grid.startLevel;
    l.limitSpeed = grid.limitLevel;
    l.noScrolling = grid.noScrolling;
    l.noSpeedUp = grid.noLevelUp;
    l.gridAngle = grid.gridAngle;
    l.hideGridOnPause = grid.hideOnPause;
    l.randomSeed = level.randomSeed ? -1 : level.seed;
    if (level.objective) {
        l.targets = level.objective->stats;
    }
    l.timeLimit = level.timeLimit;
    l.maxMovesCount = level.maxMoves;
    // In a file, a modifier that is present is enabled, so a disabled one has to be left out
    // altogether.
    const auto enabled = [](const auto& modifier) { return modifier && modifier->enabled; };
    if (enabled(level.throwGarbage)) {
        l.throwGarbage = level.throwGarbage;
    }
    if (enabled(level.changeColors)) {
        l.changeColors = level.changeColors;
    }
    if (enabled(level.addBlocksModifier)) {
        AddBlocksFileSettings& adding = l.addBlocksModifier.emplace();
        static_cast<ModifierSettings&>(adding) = *level.addBlocksModifier;
        adding.cooldown = level.addBlocksModifier->cooldown;
        adding.blockCount = level.addBlocksModifier->blockCount;
        for (const BlockDefinition* kind : level.addBlocksModifier->forceColors) {
            adding.blocksColors.push_back(kind != nullptr ? kind->id : 0);
        }
    }
    if (enabled(level.hideBlocksModifier)) {
        l.hideBlocksModifier = level.hideBlocksModifier;
    }
    return l;
}

CommunityLevel CommunityLevel::FromFile(const std::filesystem::path& path, LevelOrigin origin) {
    Log::Debug("Found custom level: " + path.string());
    // Both failures below return a record of defaults with its path and error, so a broken file
    // can still be listed with its reason.
    const auto failed = [&path](const std::string& problem) {
        Log::Error("Couldn't parse level " + path.string());
        CommunityLevel level;
        level.path = path;
        level.error = OneLine("Couldn't parse level " + problem);
        return level;
    };
    const Engine::FileRead read = Engine::OutsideFile::Read(path, KIND);
    if (!read.success) {
        return failed(read.error);
    }
    std::string problem;
    std::optional<CommunityLevel> level = FromText(read.bytes, problem);
    if (!level) {
        return failed(Engine::OutsideFile::Problem(path, problem));
    }
    level->path = path;
    level->error = SanityChecks(*level, origin);
    // `level` is an optional and the return type is not, so without the move the whole record
    // would be copied.
    return std::move(*level);
}

std::string CommunityLevel::ToFile(const std::filesystem::path& file) const {
    return Engine::DurableFile::Write(file, ToText()).error;
}

std::vector<CommunityLevel> CommunityLevel::GetAllCustomLevels(const std::filesystem::path& shipped,
                                                               const std::filesystem::path& user) {
    // By file name: the user's folder comes second and wins.
    std::map<std::string, std::filesystem::path> files;
    for (const std::filesystem::path& folder : {shipped, user}) {
        std::error_code error;
        if (!std::filesystem::is_directory(folder, error)) {
            if (folder == shipped) {
                Log::Error("Custom levels directory not found: " + folder.string());
            }
            continue;
        }
        // The error_code forms report a bad folder without throwing. A failed increment ends the
        // loop, the files found so far are kept, and the failure is logged below.
        for (auto entry = std::filesystem::directory_iterator(folder, error);
             !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
            const std::filesystem::path& file = entry->path();
            if (file.extension() == EXTENSION) {
                files[file.filename().string()] = file;
            }
        }
        if (error) {
            Log::Error("Custom levels directory cannot be read: " + folder.string() + ": " +
                       error.message());
        }
    }
    std::vector<CommunityLevel> levels;
    levels.reserve(files.size());
    for (const auto& entry : files) {
        // Files that fail stay in the list, so callers must ask HasErrors before using a level.
        // The default origin applies, hence the checks for custom levels.
        levels.push_back(FromFile(entry.second));
    }
    // The map is ordered by file name alone; sorting by full path puts the levels of one folder
    // together.
    std::ranges::sort(levels, [](const CommunityLevel& a, const CommunityLevel& b) {
        return std::tie(a.path, a.author) < std::tie(b.path, b.author);
    });
    return levels;
}

std::filesystem::path CommunityLevel::ShippedDirectory() {
    return Engine::Paths::DataFolder() / FOLDER;
}

std::filesystem::path CommunityLevel::UserDirectory() {
    return Engine::Paths::PersistentFolder() / FOLDER;
}

}  // namespace Kel
