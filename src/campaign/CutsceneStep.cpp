// Reading the cutscenes: every step names a caption and one of the pictures drawn in code.
#include "campaign/CutsceneStep.h"

#include <cmath>
#include <utility>

namespace Kel {

namespace {

using Json = DataFile::Json;
using DataFile::Got;
using DataFile::Member;
using DataFile::OnlyKeys;
using DataFile::Text;
using DataFile::Where;

// Joins the painter's own table of names with commas for the message about an unknown picture, so
// a picture added there turns up in the message by itself.
std::string PictureNames() {
    std::string names;
    for (const std::string_view name : CutscenePainter::NAMES) {
        names += (names.empty() ? "" : ", ") + std::string(name);
    }
    return names;
}

// Reads one step, testing each value before using it: the code below a check counts on Fail not
// returning. Keys outside the list are refused, and an absent delay or target keeps the default of
// the struct.
CutsceneStep ReadStep(const Json& entry, const Where& where) {
    if (!entry.is_object()) {
        where.Fail("expected an object" + Got(entry));
    }
    OnlyKeys(entry, {"delay", "textKey", "image", "clip", "target"}, where);
    CutsceneStep step;
    if (const auto delay = entry.find("delay"); delay != entry.end()) {
        // The finite test is needed beside the range, because NaN is neither at most 0 nor above
        // MAX_DELAY and would pass both comparisons. A delay of 30 is accepted; 0 and 30.5 are
        // refused.
        if (!delay->is_number() || !std::isfinite(delay->get<double>()) ||
            delay->get<double>() <= 0 || delay->get<double>() > Cutscenes::MAX_DELAY) {
            where.Fail("delay", "expected seconds above 0, at most " +
                                    std::to_string(static_cast<int>(Cutscenes::MAX_DELAY)) +
                                    Got(*delay));
        }
        step.delay = delay->get<float>();
    }
    step.textKey = Text(entry, "textKey", where);
    const std::string image = Text(entry, "image", where);
    const std::optional<CutscenePicture> picture = CutscenePainter::Parse(image);
    if (!picture) {
        where.Fail("image", "\"" + image + "\" is not a picture (expected " + PictureNames() + ")");
    }
    step.image = *picture;
    step.clip = entry.contains("clip") ? Text(entry, "clip", where, true) : "";
    if (const auto target = entry.find("target"); target != entry.end()) {
        // 2.0 is refused, since JSON reads it as a floating-point number; a whole number outside 1
        // to 3 passes.
        if (!target->is_number_integer()) {
            where.Fail("target", "expected a whole number" + Got(*target));
        }
        step.target = target->get<int>();
    }
    return step;
}

std::vector<CutsceneStep> ReadSteps(const Json& root, const char* key, std::string_view source) {
    const Json& steps = Member(root, key, Where{source, {}});
    if (!steps.is_array() || steps.empty()) {
        Where{source, {}}.Fail(key, "expected a list of steps that is not empty" + Got(steps));
    }
    std::vector<CutsceneStep> read;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Positions count from 0, so a fault in the second start step is reported at "start[1]".
        read.push_back(
            ReadStep(steps[i], Where{source, std::string(key) + "[" + std::to_string(i) + "]"}));
    }
    return read;
}

}  // namespace

DataFile::Result Cutscenes::Load(const std::filesystem::path& path) {
    return DataFile::Load(path, [this](std::string_view text, std::string_view source) {
        return Parse(text, source);
    });
}

DataFile::Result Cutscenes::Parse(std::string_view text, std::string_view source) {
    // Both lists are read into a separate object and moved over only on success, so a fault in
    // "end" cannot leave a new "start" beside an old "end".
    Cutscenes read;
    const DataFile::Result result =
        DataFile::ReadObject(text, source, [&](const Json& root, const Where& top) {
            OnlyKeys(root, {"start", "end"}, top);
            read.start = ReadSteps(root, "start", source);
            read.end = ReadSteps(root, "end", source);
        });
    if (result.success) {
        *this = std::move(read);
    }
    return result;
}

}  // namespace Kel
