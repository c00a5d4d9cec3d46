// Writing a level file: the keys in the format's order, objects indented by two spaces, and every
// array of plain values (a row of the layout, a list of kinds) on one line.
#include <charconv>
#include <string>

#include <nlohmann/json.hpp>

#include "levels/CommunityLevel.h"

namespace Kel {

namespace {

using Ordered = nlohmann::ordered_json;

// The double nearest to the shortest text of the float, so that the file shows 0.15 rather than
// the float's exact binary value, and reads back to the same float.
Ordered Number(float value) {
    // The shortest text of a float takes about 15 characters at most, as in "-1.17549435e-38", so
    // the buffer cannot run out and the error code is not looked at.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double shortest = 0;
    // Parsing the text again gives the double 0.15, whereas widening the float 0.15 directly would
    // show as 0.15000000596046448.
    std::from_chars(text, end, shortest);
    return shortest;
}

Ordered TextOrNull(const std::string& text) {
    return text.empty() ? Ordered(nullptr) : Ordered(text);
}

std::string Dump(const Ordered& value) {
    return value.dump(-1, ' ', false, Ordered::error_handler_t::replace);
}

// Continues on the current line and adds no line break at the end; `indent` is that of the line
// the value starts on. For an object at indent 2, its keys stand at 4 and its closing brace at 2.
void Write(std::string& out, const Ordered& value, int indent) {
    const std::string inner(static_cast<std::size_t>(indent) + 2, ' ');
    if (value.is_object() && !value.empty()) {
        out += "{\n";
        bool first = true;
        // An ordered_json iterates in insertion order, so the keys come out as ToJson added them.
        for (const auto& [key, item] : value.items()) {
            out += (first ? "" : ",\n") + inner + Dump(key) + ": ";
            Write(out, item, indent + 2);
            first = false;
        }
        out += "\n" + std::string(static_cast<std::size_t>(indent), ' ') + "}";
        return;
    }
    // Plain values end the recursion here, as do empty objects and arrays, which become {} and []
    // on the same line.
    if (!value.is_array() || value.empty()) {
        out += Dump(value);
        return;
    }
    // One nested array or object is enough to put each item on its own line. For [[1, 2], [0, 3]]
    // the outer array is split, while each row, holding numbers only, stays whole.
    const bool flat = std::none_of(value.begin(), value.end(),
                                   [](const Ordered& item) { return item.is_structured(); });
    out += flat ? "[" : "[\n";
    bool first = true;
    for (const Ordered& item : value) {
        out += first ? "" : (flat ? ", " : ",\n");
        if (!flat) {
            out += inner;
        }
        Write(out, item, indent + 2);
        first = false;
    }
    out += flat ? "]" : "\n" + std::string(static_cast<std::size_t>(indent), ' ') + "]";
}

// Takes the object by value and appends to it, so these two keys follow the modifier's own.
// `enabled` is not written: the object's presence says it.
Ordered Common(const ModifierSettings& modifier, Ordered object) {
    object["delay"] = Number(modifier.delay);
    object["duration"] = Number(modifier.duration);
    return object;
}

template <class Settings, class Own>
Ordered ModifierObject(const std::optional<Settings>& modifier, Own own) {
    // The null keeps the key in the file for a modifier that is off, and ReadModifier takes it as
    // absent.
    return modifier ? Common(*modifier, own(*modifier)) : Ordered(nullptr);
}

// The campaign's keys, each only when it says something, so that a custom level's file has none.
void AddCampaignKeys(Ordered& file, const CampaignKeys& campaign) {
    const auto text = [&file](const char* key, const std::string& value) {
        if (!value.empty()) {
            file[key] = value;
        }
    };
    text("dialog", campaign.dialog);
    text("endDialog", campaign.endDialog);
    text("achievementToUnlock", campaign.achievementToUnlock);
    if (campaign.ai) {
        // The power goes out as its number, which ReadOpponent accepts as well as a name.
        file["ai"] = {{"character", campaign.ai->character},
                      {"difficulty", campaign.ai->difficulty},
                      {"power", static_cast<std::int32_t>(campaign.ai->power)}};
    }
    // Left out when false, which is also what the reader assumes for a missing key.
    if (campaign.aiDisablePower) {
        file["aiDisablePower"] = true;
    }
    if (campaign.aiEnableObjectives) {
        file["aiEnableObjectives"] = true;
    }
    if (campaign.speedModifier) {
        // Made an array from the start, because a default value is null and a modifier without
        // waves would then be written as null instead of [].
        Ordered waves = Ordered::array();
        for (const SpeedWave& wave : campaign.speedModifier->waves) {
            waves.push_back({{"wait", Number(wave.wait)},
                             {"duration", Number(wave.duration)},
                             {"speedPercent", Number(wave.speedPercent)}});
        }
        file["speedModifier"] = Common(*campaign.speedModifier,
                                       {{"waves", waves}, {"loop", campaign.speedModifier->loop}});
    }
}

// The record's keys in the format's order.
Ordered ToJson(const CommunityLevel& l) {
    Ordered file;
    file["levelName"] = TextOrNull(l.levelName);
    file["author"] = TextOrNull(l.author);
    file["description"] = TextOrNull(l.description);
    file["date"] = l.date;
    file["error"] = TextOrNull(l.error);
    file["levelType"] = l.levelType;
    file["background"] = l.background;
    file["width"] = l.width;
    file["height"] = l.height;
    // Keeps no layout (null) apart from a layout without rows ([]), as ReadBlocks does.
    file["blocks"] = l.blocks ? Ordered(*l.blocks) : Ordered(nullptr);
    file["previewLines"] = l.previewLines;
    file["startLines"] = l.startLines;
    file["startSpeed"] = l.startSpeed;
    file["limitSpeed"] = l.limitSpeed;
    file["noScrolling"] = l.noScrolling;
    file["noSpeedUp"] = l.noSpeedUp;
    file["gridAngle"] = Number(l.gridAngle);
    file["hideGridOnPause"] = l.hideGridOnPause;
    file["randomSeed"] = l.randomSeed;
    const ObjectiveStats& t = l.targets;
    file["score"] = t.score;
    file["timeReached"] = Number(t.timeReached);
    file["timeMax"] = Number(t.timeMax);
    file["timeLimit"] = Number(l.timeLimit);
    file["highestCombo"] = t.highestCombo;
    file["totalCombos"] = t.totalCombos;
    file["total4Combos"] = t.total4Combos;
    file["total5Combos"] = t.total5Combos;
    file["totalLCombos"] = t.totalLCombos;
    file["speedLevel"] = t.speedLevel;
    file["highestChain"] = t.highestChain;
    file["totalChains"] = t.totalChains;
    file["digHeight"] = t.digHeight;
    file["maxMovesCount"] = l.maxMovesCount;
    file["throwGarbage"] = ModifierObject(l.throwGarbage, [](const ThrowGarbageSettings& m) {
        return Ordered{{"minFrequency", Number(m.minFrequency)},
                       {"maxFrequency", Number(m.maxFrequency)},
                       {"playerCooldownSpeed", Number(m.playerCooldownSpeed)},
                       {"garbageSize", m.garbageSize}};
    });
    file["changeColors"] = ModifierObject(l.changeColors, [](const ChangeColorsSettings& m) {
        return Ordered{{"cooldown", Number(m.cooldown)}, {"addNewColors", m.addNewColors}};
    });
    file["addBlocksModifier"] =
        ModifierObject(l.addBlocksModifier, [](const AddBlocksFileSettings& m) {
            return Ordered{{"cooldown", Number(m.cooldown)},
                           {"blockCount", m.blockCount},
                           {"blocksColors", m.blocksColors}};
        });
    file["hideBlocksModifier"] =
        ModifierObject(l.hideBlocksModifier, [](const HideBlocksSettings& m) {
            return Ordered{{"gridHidePercent", Number(m.gridHidePercent)},
                           {"hideDuration", Number(m.hideDuration)},
                           {"wait", Number(m.wait)}};
        });
    // Placed before "HasErrors", so that key stays last whether or not there are campaign keys.
    AddCampaignKeys(file, l.campaign);
    // Derived from `error` at the time of writing; the reader looks this key up but drops its
    // value.
    file["HasErrors"] = l.HasErrors();
    return file;
}

}  // namespace

std::string CommunityLevel::ToText() const {
    std::string text;
    Write(text, ToJson(*this), 0);
    return text + "\n";
}

std::string CommunityLevel::ToJsonLine() const {
    // Skips Write, so there are no line breaks or indents, and no spaces after colons and commas.
    return Dump(ToJson(*this));
}

}  // namespace Kel
