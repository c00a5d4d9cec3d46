// Reading the tutorial's script.
#include "tutorial/TutorialContent.h"

#include <utility>

#include "tutorial/TutorialSteps.h"

namespace Kel {

namespace {

using Json = DataFile::Json;
using DataFile::Got;
using DataFile::Member;
using DataFile::OnlyKeys;
using DataFile::Text;
using DataFile::Where;

// The code after a Fail relies on it not returning: here the value is read as a bool with no
// further test, and ReadAction dereferences `control` the same way.
bool Flag(const Json& object, const char* key, const Where& where) {
    const Json& value = Member(object, key, where);
    if (!value.is_boolean()) {
        where.Fail(key, "expected true or false" + Got(value));
    }
    return value.get<bool>();
}

// Keeps an absent key apart from an explicit false; callers that don't need the difference add
// value_or(false).
std::optional<bool> OptionalFlag(const Json& object, const char* key, const Where& where) {
    return object.contains(key) ? std::optional(Flag(object, key, where)) : std::nullopt;
}

// An absent key and an empty string give the same result, so callers cannot tell them apart.
std::string OptionalText(const Json& object, const char* key, const Where& where) {
    return object.contains(key) ? Text(object, key, where) : std::string{};
}

TutorialContent::Action ReadAction(const Json& entry, const Where& where) {
    if (!entry.is_object()) {
        where.Fail("actions", "expected an object" + Got(entry));
    }
    // A new key has to be added to this list as well as read below.
    OnlyKeys(entry, {"textKey", "control"}, where);
    TutorialContent::Action action;
    action.textKey = OptionalText(entry, "textKey", where);
    // Without the key, the control keeps the default of a fresh Action.
    if (entry.contains("control")) {
        const std::string name = Text(entry, "control", where);
        const std::optional<TutorialControl> control = ParseTutorialControl(name);
        if (!control) {
            where.Fail("control", "no control \"" + name + "\"");
        }
        action.control = *control;
    }
    return action;
}

TutorialContent::Step ReadStep(const Json& entry, const Where& where) {
    if (!entry.is_object()) {
        where.Fail("expected an object" + Got(entry));
    }
    OnlyKeys(
        entry,
        {"kind", "pimFrame", "flip", "textKey", "progressionIcon", "showNext", "showSpeedUpButton",
         "showPowerButton", "freeze", "emptyGridAtTheEnd", "actions", "sound"},
        where);
    TutorialContent::Step step;
    step.kind = Text(entry, "kind", where);
    // Tested against the same table that AddTutorialStep uses, so an unknown kind is reported
    // while the script is read and not when the step is due.
    if (!IsTutorialStepKind(step.kind)) {
        where.Fail("kind", "no step kind \"" + step.kind + "\"");
    }
    if (entry.contains("pimFrame")) {
        const std::string name = Text(entry, "pimFrame", where);
        // An unknown name is an error, while an absent key leaves the frame unset.
        step.pimFrame = ParsePortraitFrame(name);
        if (!step.pimFrame) {
            where.Fail("pimFrame", "no portrait frame \"" + name + "\"");
        }
    }
    step.flip = OptionalFlag(entry, "flip", where).value_or(false);
    step.textKey = OptionalText(entry, "textKey", where);
    step.progressionIcon = OptionalText(entry, "progressionIcon", where);
    step.showNext = OptionalFlag(entry, "showNext", where).value_or(false);
    // Passed on as an optional, like `freeze`, so a step that doesn't mention the button differs
    // from one that says false.
    step.showSpeedUpButton = OptionalFlag(entry, "showSpeedUpButton", where);
    step.showPowerButton = OptionalFlag(entry, "showPowerButton", where).value_or(false);
    step.freeze = OptionalFlag(entry, "freeze", where);
    step.emptyGridAtTheEnd = OptionalFlag(entry, "emptyGridAtTheEnd", where).value_or(false);
    step.sound = OptionalText(entry, "sound", where);
    if (entry.contains("actions")) {
        const Json& actions = entry["actions"];
        // The array test comes first, since an object has a size too. The size limit keeps the
        // loop below inside the fixed set of slots; a shorter list leaves the remaining slots at
        // their defaults.
        if (!actions.is_array() || actions.size() > step.actions.size()) {
            where.Fail("actions", "expected a list of at most 3 actions" + Got(actions));
        }
        for (std::size_t i = 0; i < actions.size(); ++i) {
            step.actions[i] = ReadAction(actions[i], where);
        }
    }
    return step;
}

}  // namespace

// Matches exactly, case included. "None" is a known name with a value of its own, unlike the empty
// result for an unknown one.
std::optional<TutorialControl> ParseTutorialControl(std::string_view name) {
    static constexpr std::pair<std::string_view, TutorialControl> CONTROLS[] = {
        {"None", TutorialControl::None},   {"Move", TutorialControl::Move},
        {"Swap", TutorialControl::Swap},   {"SpeedUp", TutorialControl::SpeedUp},
        {"Power", TutorialControl::Power}, {"Tap", TutorialControl::Tap},
    };
    for (const auto& [known, control] : CONTROLS) {
        if (known == name) {
            return control;
        }
    }
    return std::nullopt;
}

DataFile::Result TutorialContent::Load(const std::filesystem::path& path) {
    // Hands the file's text to Parse, so files and text given directly follow the same rules.
    return DataFile::Load(path, [this](std::string_view text, const std::string& source) {
        return Parse(text, source);
    });
}

DataFile::Result TutorialContent::Parse(std::string_view text, std::string_view source) {
    // Filled apart from the current content and moved in only on success: a failed read leaves the
    // old script untouched, and a second read replaces the steps instead of adding to them.
    TutorialContent read;
    const DataFile::Result result =
        DataFile::ReadObject(text, source, [&read](const Json& root, const Where& where) {
            OnlyKeys(root, {"presenter", "steps"}, where);
            read.presenter = Text(root, "presenter", where);
            const Json& steps = Member(root, "steps", where);
            // An empty list is refused too, so content that was read successfully has at least one
            // step.
            if (!steps.is_array() || steps.empty()) {
                where.Fail("steps", "expected a list of steps" + Got(steps));
            }
            for (std::size_t i = 0; i < steps.size(); ++i) {
                // Steps are counted from 1 in messages: an error in steps[0] is reported under
                // "step 1".
                read.steps.push_back(
                    ReadStep(steps[i], Where{where.source, "step " + std::to_string(i + 1)}));
            }
        });
    if (result.success) {
        *this = std::move(read);
    }
    return result;
}

}  // namespace Kel
