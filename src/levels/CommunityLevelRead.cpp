// Reading a level file into its record. Keys are matched exactly, else ignoring case; a key the
// format does not know is noted and otherwise ignored. A value of the wrong type or beyond its
// type's range refuses the whole file with one line naming the key.
#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "engine/JsonText.h"
#include "levels/CommunityLevel.h"
#include "levels/LevelFields.h"
#include "powers/Power.h"
#include "support/Text.h"

namespace Kel {

namespace {

using Json = LevelFields::Json;
using Fields = LevelFields;
using Refusal = LevelFields::Refusal;

// Every power a level may name: None and the kinds, not the unused number.
constexpr std::array<PowerType, 7> POWERS = {
    PowerType::None,
    PowerType::Bomb,
    PowerType::TimeFreeze,
    PowerType::Simplificator,
    PowerType::GarbageBreaker,
    PowerType::LineHider,
    PowerType::RareBlockSpawner,
};

// A modifier's object: none when absent or null, else enabled with every key it leaves out at
// 0 (not the modifier's usual value).
template <class Settings, class ReadOwn>
std::optional<Settings> ReadModifier(Fields& level, std::string_view key,
                                     std::vector<std::string>& unknown, ReadOwn readOwn) {
    const Json* value = level.Find(key);
    if (value == nullptr || value->is_null()) {
        return std::nullopt;
    }
    // The path is carried into the nested reads, so that a refusal can name the key inside the
    // modifier and not just the modifier.
    Fields fields(*value, level.PathOf(key));
    // Starts from the type's own defaults, and only what is assigned below replaces them. So
    // `readOwn` has to set its fields with an explicit 0 or false as fallback: a field it skips
    // keeps the modifier's usual value.
    Settings settings;
    settings.enabled = true;
    readOwn(fields, settings);
    settings.delay = fields.Float("delay", 0);
    settings.duration = fields.Float("duration", 0);
    // Comes last, once `readOwn` and the two shared keys have looked up what this object may hold.
    fields.AddUnknown(unknown);
    return settings;
}

// Goes through the listed powers in order, ignoring case. The unused number is not in that list,
// so no name can lead to it.
std::optional<PowerType> PowerFromName(std::string_view name) {
    for (const PowerType power : POWERS) {
        if (EqualIgnoringCase(Power::NameOf(power), name)) {
            return power;
        }
    }
    return std::nullopt;
}

// Built from the same list that PowerFromName searches, so the names offered in a refusal are the
// ones it accepts.
std::string PowerNames() {
    std::string names;
    for (const PowerType power : POWERS) {
        names += (names.empty() ? "" : ", ") + Power::NameOf(power);
    }
    return names;
}

std::optional<LevelOpponent> ReadOpponent(Fields& level, std::vector<std::string>& unknown) {
    const Json* value = level.Find("ai");
    if (value == nullptr || value->is_null()) {
        return std::nullopt;
    }
    Fields fields(*value, "ai");
    LevelOpponent ai;
    ai.character = fields.Text("character", {});
    ai.difficulty = fields.Text("difficulty", {});
    // The file gives the power by name or by number, and a missing key counts as 0. A name can
    // only become a listed power, but a number still has to be checked below.
    const std::int64_t power =
        fields.Enumeration<PowerType>("power", 0, PowerFromName, PowerNames());
    // Compared as 64-bit numbers before the cast, so that a large number cannot be narrowed into
    // one that happens to match a power.
    if (std::ranges::none_of(POWERS, [power](PowerType known) {
            return static_cast<std::int64_t>(known) == power;
        })) {
        fields.Fail("ai.power", "no power has the number " + std::to_string(power));
    }
    ai.power = static_cast<PowerType>(power);
    fields.AddUnknown(unknown);
    return ai;
}

// Only `loop` and the waves are read here; ReadModifier adds delay and duration once the lambda
// returns.
std::optional<SpeedSettings> ReadSpeed(Fields& level, std::vector<std::string>& unknown) {
    return ReadModifier<SpeedSettings>(
        level, "speedModifier", unknown, [&unknown](Fields& fields, SpeedSettings& speed) {
            speed.loop = fields.Bool("loop", false);
            const Json* waves = fields.Find("waves");
            if (waves == nullptr || waves->is_null()) {
                // Leaves the lambda only: the modifier stays enabled with its default list of
                // waves, and its delay and duration are still read.
                return;
            }
            const std::string path = fields.PathOf("waves");
            if (!waves->is_array()) {
                // The loop below indexes by number, which suits an array only, so another kind of
                // value has to be refused first.
                fields.Fail(path, "expected an array of waves" + Fields::Got(*waves));
            }
            for (std::size_t i = 0; i < waves->size(); ++i) {
                // Waves count from 0 in messages: the path of the third one ends in "waves[2]".
                Fields wave((*waves)[i], path + "[" + std::to_string(i) + "]");
                SpeedWave w;
                // Unlike the modifier's own keys, a key missing from a wave keeps the default of
                // SpeedWave instead of becoming 0.
                w.wait = wave.Float("wait", w.wait);
                w.duration = wave.Float("duration", w.duration);
                w.speedPercent = wave.Float("speedPercent", w.speedPercent);
                // Each wave is an object with keys of its own, so unknown ones are gathered per
                // wave, ahead of those of the surrounding modifier.
                wave.AddUnknown(unknown);
                speed.waves.push_back(w);
            }
        });
}

CampaignKeys ReadCampaignKeys(Fields& level, std::vector<std::string>& unknown) {
    CampaignKeys campaign;
    campaign.dialog = level.Text("dialog", {});
    campaign.endDialog = level.Text("endDialog", {});
    campaign.achievementToUnlock = level.Text("achievementToUnlock", {});
    campaign.ai = ReadOpponent(level, unknown);
    campaign.aiDisablePower = level.Bool("aiDisablePower", false);
    campaign.aiEnableObjectives = level.Bool("aiEnableObjectives", false);
    campaign.speedModifier = ReadSpeed(level, unknown);
    return campaign;
}

// An absent or null key gives no layout, while an empty array gives a layout without rows. Row
// lengths are not compared here, neither with each other nor with the width.
std::optional<std::vector<std::vector<std::int32_t>>> ReadBlocks(Fields& level) {
    const Json* value = level.Find("blocks");
    if (value == nullptr || value->is_null()) {
        return std::nullopt;
    }
    if (!value->is_array()) {
        level.Fail("blocks", "expected an array of rows" + Fields::Got(*value));
    }
    std::vector<std::vector<std::int32_t>> rows;
    rows.reserve(value->size());
    for (std::size_t r = 0; r < value->size(); ++r) {
        rows.push_back(Fields::WholeNumbers((*value)[r], "blocks[" + std::to_string(r) + "]"));
    }
    return rows;
}

// Each fallback is the field's value in a fresh record, so the defaults are set in the header
// alone: a file without "limitSpeed" gets -1, and one without "startLines" gets 3.
CommunityLevel Read(const Json& root) {
    Fields f(root, {});
    CommunityLevel l;
    l.levelName = f.Text("levelName", l.levelName);
    l.author = f.Text("author", l.author);
    l.description = f.Text("description", l.description);
    l.date = f.Text("date", l.date);
    // Replaced by the checks; a file's own says nothing.
    f.Find("error");
    f.Find("HasErrors");
    // Takes a name or a number. A number is not compared with the known kinds at this point; that
    // is left to SanityChecks.
    l.levelType = static_cast<std::int32_t>(
        f.Enumeration<LevelType>("levelType", l.levelType, LevelTypeFromName,
                                 "Objective, Challenge, Puzzle, Versus, Survival"));
    l.background = f.Int("background", l.background);
    l.width = f.Int("width", l.width);
    l.height = f.Int("height", l.height);
    l.blocks = ReadBlocks(f);
    l.previewLines = f.Int("previewLines", l.previewLines);
    l.startLines = f.Int("startLines", l.startLines);
    l.startSpeed = f.Int("startSpeed", l.startSpeed);
    l.limitSpeed = f.Int("limitSpeed", l.limitSpeed);
    l.noScrolling = f.Bool("noScrolling", l.noScrolling);
    l.noSpeedUp = f.Bool("noSpeedUp", l.noSpeedUp);
    l.gridAngle = f.Float("gridAngle", l.gridAngle);
    l.hideGridOnPause = f.Bool("hideGridOnPause", l.hideGridOnPause);
    l.randomSeed = f.Int("randomSeed", l.randomSeed);
    // In the file the targets are not grouped in an object: they lie at the top level, mixed with
    // limits such as "timeLimit" that belong to the record itself.
    ObjectiveStats& t = l.targets;
    t.score = f.Int64("score", t.score);
    t.timeReached = f.Float("timeReached", t.timeReached);
    t.timeMax = f.Float("timeMax", t.timeMax);
    l.timeLimit = f.Float("timeLimit", l.timeLimit);
    t.highestCombo = f.Int("highestCombo", t.highestCombo);
    t.totalCombos = f.Int("totalCombos", t.totalCombos);
    t.total4Combos = f.Int("total4Combos", t.total4Combos);
    t.total5Combos = f.Int("total5Combos", t.total5Combos);
    t.totalLCombos = f.Int("totalLCombos", t.totalLCombos);
    t.speedLevel = f.Int("speedLevel", t.speedLevel);
    t.highestChain = f.Int("highestChain", t.highestChain);
    t.totalChains = f.Int("totalChains", t.totalChains);
    t.digHeight = f.Int("digHeight", t.digHeight);
    l.maxMovesCount = f.Int("maxMovesCount", l.maxMovesCount);
    auto& unknown = l.unknownKeys;
    l.throwGarbage = ReadModifier<ThrowGarbageSettings>(
        f, "throwGarbage", unknown, [](Fields& m, ThrowGarbageSettings& s) {
            s.minFrequency = m.Float("minFrequency", 0);
            s.maxFrequency = m.Float("maxFrequency", 0);
            s.playerCooldownSpeed = m.Float("playerCooldownSpeed", 0);
            s.garbageSize = m.Int("garbageSize", 0);
        });
    l.changeColors = ReadModifier<ChangeColorsSettings>(
        f, "changeColors", unknown, [](Fields& m, ChangeColorsSettings& s) {
            s.cooldown = m.Float("cooldown", 0);
            s.addNewColors = m.Bool("addNewColors", false);
        });
    l.addBlocksModifier = ReadModifier<AddBlocksFileSettings>(
        f, "addBlocksModifier", unknown, [](Fields& m, AddBlocksFileSettings& s) {
            s.cooldown = m.Float("cooldown", 0);
            s.blockCount = m.Int("blockCount", 0);
            // A null list is treated like a missing one and leaves the colors empty.
            if (const Json* colors = m.Find("blocksColors");
                colors != nullptr && !colors->is_null()) {
                s.blocksColors = Fields::WholeNumbers(*colors, m.PathOf("blocksColors"));
            }
        });
    l.hideBlocksModifier = ReadModifier<HideBlocksSettings>(
        f, "hideBlocksModifier", unknown, [](Fields& m, HideBlocksSettings& s) {
            s.gridHidePercent = m.Float("gridHidePercent", 0);
            s.hideDuration = m.Float("hideDuration", 0);
            s.wait = m.Float("wait", 0);
        });
    // Read has no origin to go by, so these keys are converted for custom levels too, and a value
    // of the wrong type in one of them refuses the file either way.
    l.campaign = ReadCampaignKeys(f, unknown);
    // The top level's own unknown keys come first.
    std::vector<std::string> top;
    // Has to follow the last lookup on `f`, including those made by ReadCampaignKeys, or a valid
    // key would be listed as unknown.
    f.AddUnknown(top);
    // The nested objects have already filled `unknown`, hence the insertion at the front: with
    // "foo" at the top level and "bar" inside "throwGarbage", the entry for "foo" precedes the one
    // for "bar".
    unknown.insert(unknown.begin(), top.begin(), top.end());
    return l;
}

}  // namespace

// Parses and converts only: SanityChecks is not run and `path` stays empty. On success `problem`
// is left as it was.
std::optional<CommunityLevel> CommunityLevel::FromText(std::string_view text,
                                                       std::string& problem) {
    std::string jsonProblem;
    const std::optional<Json> root = Engine::JsonText::Parse(text, jsonProblem);
    if (!root) {
        problem = OneLine("not valid JSON: " + jsonProblem);
        return std::nullopt;
    }
    // A Refusal thrown at any depth of Read ends up here, so a half-filled record is dropped and
    // never returned. Other exceptions pass through to the caller.
    try {
        return Read(*root);
    } catch (const Refusal& refusal) {
        problem = OneLine(refusal.message);
    }
    return std::nullopt;
}

}  // namespace Kel
