// Helpers of the command-line verbs.
#include "app/verbs/VerbSupport.h"

#include <charconv>
#include <cmath>

#include "app/verbs/JsonLine.h"
#include "app/verbs/MatchSetupJson.h"
#include "engine/Paths.h"

namespace Kel {

std::optional<GameData> VerbSupport::LoadData(std::string_view verb, std::ostream& err) {
    GameData data;
    if (const std::optional<std::string> failure = data.Load(Engine::Paths::DataFolder())) {
        err << "tavrik " << verb << ": cannot read the game's data: " << *failure << "\n";
        return std::nullopt;
    }
    return data;
}

void VerbSupport::Refuse(std::ostream& err, std::string_view verb, std::string_view source,
                         const InputError& error) {
    err << "tavrik " << verb << ": ";
    if (!source.empty()) {
        err << source << ": ";
    }
    err << error.Line() << "\n";
}

std::int64_t VerbSupport::ParseInt(std::string_view text, const std::string& key, std::int64_t min,
                                   std::int64_t max) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < min || value > max) {
        throw InputError{key, "expected an integer from " + std::to_string(min) + " to " +
                                  std::to_string(max) + ", found \"" + std::string(text) + "\""};
    }
    return value;
}

double VerbSupport::ParseNumber(std::string_view text, const std::string& key, double min,
                                double max) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value) ||
        value < min || value > max) {
        throw InputError{key, "expected a number from " + JsonLine::FormatNumber(min) + " to " +
                                  JsonLine::FormatNumber(max) + ", found \"" + std::string(text) +
                                  "\""};
    }
    return value;
}

std::string VerbSupport::SummaryLine(const MatchSetup& setup, const MatchFigures& figures) {
    JsonLine line;
    line.Text("mode", MatchSetupJson::NameOf(setup.mode))
        .Int("seed", setup.seed)
        .Int("ticks", figures.ticks);
    figures.AddTo(line);
    return line.Str();
}

}  // namespace Kel
