// Reading the campaign from its folder:
//
//   campaign.json         {"worlds": ["1-meadow", "2-reef", ...]}: the world folders, in order;
//                         "backgrounds": [{"id", "name", "mainColor", "sprite", "uiBgAsset"}];
//                         "scoreAttackBackgrounds": [ids]: those of the score modes
//   1-meadow/world.json   the world's own fields and "levels": its level files, in play order
//   1-meadow/*.tavrik     the level files, in the level file format with the campaign's keys
//
// Names in the lists are plain file names inside their folder; the background ids that worlds
// and levels name are the campaign's. A world or level that cannot be
// read is reported with its file; a level file no world lists is reported too, so that none is
// left out of the campaign by mistake.
#include <algorithm>
#include <set>
#include <system_error>

#include "engine/JsonText.h"
#include "engine/OutsideFile.h"
#include "levels/CommunityLevel.h"
#include "levels/LevelBank.h"
#include "levels/LevelFields.h"
#include "support/Log.h"
#include "support/Text.h"

namespace Kel {

namespace {

using Json = LevelFields::Json;

// A campaign's list files: UTF-8 JSON, far smaller than this.
constexpr Engine::FileKind LIST_KIND{"campaign file", 256u * 1024u, true};

// A name that stays inside its folder.
bool IsPlainName(const std::string& name) {
    // The length 3 is given because the set contains a zero character, at which a plain literal
    // would end. "1-meadow" passes, while "a/b" is refused for its slash.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
}

// The document of a list file, its unknown keys refused.
template <class ReadKeys>
std::string ReadList(const std::filesystem::path& path, ReadKeys readKeys) {
    // The result is the first problem met, or an empty string when the whole file was accepted.
    // Callers test for that empty string before they use what readKeys filled in, since a refusal
    // can leave those values half read.
    const Engine::FileRead read = Engine::OutsideFile::Read(path, LIST_KIND);
    if (!read.success) {
        return read.error;
    }
    std::string problem;
    const std::optional<Json> root = Engine::JsonText::Parse(read.bytes, problem);
    if (!root) {
        return Engine::OutsideFile::Problem(path, "not valid JSON: " + problem);
    }
    // The readers report a bad value by throwing a Refusal from any depth. It is caught here,
    // where the file's path is known and can be put into the message.
    try {
        LevelFields fields(*root, {});
        // Looked up and ignored, so that a "note" is accepted in a list file and not reported as
        // an unknown key.
        fields.Find("note");
        readKeys(fields);
        std::vector<std::string> unknown;
        // Has to follow readKeys: a key counts as known because it was asked for, so checking
        // earlier would report valid ones.
        fields.AddUnknown(unknown);
        if (!unknown.empty()) {
            return Engine::OutsideFile::Problem(path, "unknown key \"" + unknown.front() + "\"");
        }
    } catch (const LevelFields::Refusal& refusal) {
        return Engine::OutsideFile::Problem(path, refusal.message);
    }
    return {};
}

// Reads a required list of names and keeps its order, which becomes the order of the worlds or
// levels. A missing, empty or wrongly typed list is refused, as is a bad or repeated name.
std::vector<std::string> Names(LevelFields& fields, std::string_view key) {
    const Json* list = fields.Find(key);
    if (list == nullptr || !list->is_array() || list->empty()) {
        // Fail must not return, as the loop below dereferences `list`, which may be null here.
        LevelFields::Fail(fields.PathOf(key), "expected a list of file names" +
                                                  (list != nullptr ? LevelFields::Got(*list)
                                                                   : std::string(", got nothing")));
    }
    std::vector<std::string> names;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& name = (*list)[i];
        // Names the exact entry in the message, such as "levels[2]" for the third name.
        const std::string path = fields.PathOf(key) + "[" + std::to_string(i) + "]";
        // The type is tested first, because get on a value that is no string throws an exception
        // that ReadList does not catch.
        if (!name.is_string() || !IsPlainName(name.get<std::string>())) {
            LevelFields::Fail(path,
                              "expected a file name inside the folder" + LevelFields::Got(name));
        }
        if (std::ranges::find(names, name.get<std::string>()) != names.end()) {
            LevelFields::Fail(path, "listed twice");
        }
        names.push_back(name.get<std::string>());
    }
    return names;
}

std::vector<Background> ReadBackgrounds(LevelFields& fields) {
    std::vector<Background> backgrounds;
    const Json* list = fields.Find("backgrounds");
    // The key is optional. Without it the campaign has no backgrounds, and a world or level that
    // names an id of 0 or more is then refused.
    if (list == nullptr) {
        return backgrounds;
    }
    if (!list->is_array()) {
        LevelFields::Fail("backgrounds",
                          "expected an array of backgrounds" + LevelFields::Got(*list));
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string path = "backgrounds[" + std::to_string(i) + "]";
        LevelFields entry((*list)[i], path);
        Background background;
        // The default of -1 makes a missing id fail the same check as a negative one. Each id is
        // compared with those of the entries before it, so the second of two equal ids is the one
        // refused.
        background.id = entry.Int("id", -1);
        if (background.id < 0 || std::ranges::any_of(backgrounds, [&](const Background& b) {
                return b.id == background.id;
            })) {
            LevelFields::Fail(entry.PathOf("id"), "expected an id of 0 or more used once");
        }
        background.name = entry.Text("name", {});
        // A missing colour means white, while one that is given but cannot be parsed is refused
        // below.
        const std::string color = entry.Text("mainColor", "#FFFFFF");
        const std::optional<Color> main = Color::FromHex(color);
        if (background.name.empty() || !main) {
            // When both the name and the colour are wrong, only the name is reported.
            LevelFields::Fail(entry.PathOf(background.name.empty() ? "name" : "mainColor"),
                              background.name.empty() ? "expected a text that is not empty"
                                                      : "expected a colour \"#RRGGBB\"");
        }
        background.mainColor = *main;
        background.sprite = entry.Text("sprite", {});
        background.uiBgAsset = entry.Text("uiBgAsset", {});
        std::vector<std::string> unknown;
        // Each entry is its own set of fields, so its unknown keys must be collected here; the
        // check in ReadList covers the top level of the file.
        entry.AddUnknown(unknown);
        if (!unknown.empty()) {
            LevelFields::Fail(unknown.front(), "unknown key");
        }
        backgrounds.push_back(std::move(background));
    }
    return backgrounds;
}

// The problem of a background id that the campaign does not have, or empty.
std::string BackgroundProblem(std::int32_t id, const std::vector<Background>& backgrounds) {
    // A negative id means that no background is chosen, so it is no problem and needs no match in
    // the list.
    if (id < 0 ||
        std::ranges::any_of(backgrounds, [id](const Background& b) { return b.id == id; })) {
        return {};
    }
    return "key \"background\": no background of the campaign has the id " + std::to_string(id);
}

// A campaign level: read, checked, converted. Null with the error when it fails.
std::shared_ptr<Level> ReadLevel(const std::filesystem::path& path, const LevelContent& content,
                                 const std::vector<Background>& backgrounds, std::string& error) {
    CommunityLevel::Conversion conversion = CommunityLevel::FromFile(path, LevelOrigin::Campaign)
                                                .ToLevel(content, nullptr, LevelOrigin::Campaign);
    if (!conversion.level) {
        error = conversion.error;
        return nullptr;
    }
    // The id can only be checked once the level is converted. On success this leaves `error`
    // empty, which ReadWorld takes to mean that the level was read.
    error = BackgroundProblem(conversion.level->background, backgrounds);
    if (!error.empty()) {
        return nullptr;
    }
    return std::make_shared<Level>(std::move(*conversion.level));
}

// The level files in a world's folder that its list leaves out.
std::vector<std::filesystem::path> Unlisted(const std::filesystem::path& folder,
                                            const std::vector<std::string>& listed) {
    std::vector<std::filesystem::path> unlisted;
    std::error_code error;
    // The error_code forms do not throw on file system errors: a folder that cannot be opened
    // gives an empty result, and a step that fails ends the loop with the files found so far.
    // Subfolders are not entered.
    for (auto entry = std::filesystem::directory_iterator(folder, error);
         !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        const std::filesystem::path& file = entry->path();
        // The extension test passes over the world file and anything else that is not a level
        // file.
        if (file.extension() == CommunityLevel::EXTENSION &&
            std::ranges::find(listed, file.filename().string()) == listed.end()) {
            unlisted.push_back(file);
        }
    }
    // Directory order is unspecified, so sorting gives the report the same order on each run.
    std::ranges::sort(unlisted);
    return unlisted;
}

// Reads one world and adds a check to `files` for each file it touches. Null is returned only when
// the world's own file is refused; a level that fails does not cost the world its other levels.
std::unique_ptr<World> ReadWorld(const std::filesystem::path& folder, const LevelContent& content,
                                 const std::vector<Background>& backgrounds,
                                 std::vector<LevelFileCheck>& files) {
    auto world = std::make_unique<World>();
    std::vector<std::string> levelNames;
    const std::filesystem::path worldFile = folder / LevelBank::WORLD_FILE;
    std::string error = ReadList(worldFile, [&](LevelFields& f) {
        world->displayName = f.Text("displayName", {});
        world->nameKey = f.Text("nameKey", {});
        world->theme = f.Text("theme", {});
        if (world->displayName.empty() || world->theme.empty()) {
            LevelFields::Fail(world->displayName.empty() ? "displayName" : "theme",
                              "expected a text that is not empty");
        }
        world->planet = f.Text("planet", {});
        world->menuBackground = f.Text("menuBackground", {});
        // The value already in the new World serves as the default, so a missing key leaves it
        // unchanged. The same goes for the flags below.
        world->background = f.Int("background", world->background);
        if (const std::string problem = BackgroundProblem(world->background, backgrounds);
            !problem.empty()) {
            // Thrown directly, not through Fail, because the text from BackgroundProblem already
            // names the key.
            throw LevelFields::Refusal{problem};
        }
        world->owner = f.Text("owner", {});
        world->isFirstWorld = f.Bool("isFirstWorld", world->isFirstWorld);
        world->isLastStoryWorld = f.Bool("isLastStoryWorld", world->isLastStoryWorld);
        world->hiddenIfLocked = f.Bool("hiddenIfLocked", world->hiddenIfLocked);
        world->countForCompletion = f.Bool("countForCompletion", world->countForCompletion);
        levelNames = Names(f, "levels");
    });
    // Recorded before the error is tested, so that a refused world file also appears in the
    // report. Its level files are then neither read nor reported, as the list of them is not
    // known.
    files.push_back({worldFile, error});
    if (!error.empty()) {
        Log::Error(error);
        return nullptr;
    }
    for (const std::string& name : levelNames) {
        const std::filesystem::path path = folder / name;
        std::string levelError;
        // A failed level is pushed as a null slot, which keeps the later ones at their places in
        // the list. Code that walks `levels` must therefore test for null.
        world->levels.push_back(ReadLevel(path, content, backgrounds, levelError));
        if (!levelError.empty()) {
            Log::Error(Engine::OutsideFile::Problem(path, levelError));
        }
        files.push_back({path, levelError});
    }
    for (const std::filesystem::path& path : Unlisted(folder, levelNames)) {
        // The message counts as an error, so one forgotten level file makes the whole load
        // unsuccessful, although the world is still returned and nothing is logged for it.
        files.push_back({path, Engine::OutsideFile::Problem(
                                   path, "not listed in the levels of " + worldFile.string())});
    }
    return world;
}

}  // namespace

// Reads the campaign file first, then each world it lists, and builds the bank from whatever could
// be read. Nothing is returned as a failure on its own: callers look at `success` and at the
// errors in `files`.
LevelBankLoad LevelBank::Load(const std::filesystem::path& campaignFolder,
                              const LevelContent& content) {
    LevelBankLoad result;
    std::vector<std::string> worldNames;
    std::vector<Background> backgrounds;
    std::vector<std::int32_t> scoreAttack;
    const std::filesystem::path campaignFile = campaignFolder / CAMPAIGN_FILE;
    const std::string error = ReadList(campaignFile, [&](LevelFields& f) {
        worldNames = Names(f, "worlds");
        // Must come before the score mode ids, which are checked against these backgrounds.
        backgrounds = ReadBackgrounds(f);
        if (const Json* ids = f.Find("scoreAttackBackgrounds")) {
            scoreAttack = LevelFields::WholeNumbers(*ids, "scoreAttackBackgrounds");
            for (const std::int32_t id : scoreAttack) {
                if (const std::string problem = BackgroundProblem(id, backgrounds);
                    !problem.empty()) {
                    // Fail names the key itself, so the leading `key "background": ` is cut off
                    // after the first ": ", leaving "no background of the campaign has the id 7"
                    // for an unknown id 7.
                    LevelFields::Fail("scoreAttackBackgrounds",
                                      problem.substr(problem.find(": ") + 2));
                }
            }
        }
    });
    result.files.push_back({campaignFile, error});
    std::vector<std::unique_ptr<World>> worlds;
    if (error.empty()) {
        for (const std::string& name : worldNames) {
            // A world that cannot be read leaves no gap, so the ones after it move up: if the
            // second of three fails, the third is numbered 2.
            if (auto world = ReadWorld(campaignFolder / name, content, backgrounds, result.files)) {
                worlds.push_back(std::move(world));
            }
        }
    } else {
        Log::Error(error);
    }
    // The constructor numbers the worlds, so the list must be complete by now. After a refused
    // campaign file it is empty, though backgrounds read before the refusal are still passed on.
    result.bank = LevelBank(std::move(worlds), std::move(backgrounds), std::move(scoreAttack));
    result.success = std::ranges::all_of(
        result.files, [](const LevelFileCheck& file) { return file.error.empty(); });
    return result;
}

}  // namespace Kel
