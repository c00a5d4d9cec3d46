// The text form of a set's bindings. Reading is tolerant: whatever cannot be read is skipped with
// a warning, so a damaged line costs at most that action's stored bindings, never the others.
#include <optional>
#include <vector>

#include "engine/input/ActionSet.h"
#include "support/Log.h"

namespace Kel::Engine {
namespace {

// Turns the bindings into a header and one line per action, and reads them back. Load splits the
// text into lines, checks the header and passes each further line to LoadLine, which finds the
// action by name and replaces its bindings as a whole. Pieces are views into the caller's text, so
// that text must outlive them; they are trimmed before use, which also removes the '\r' of Windows
// line ends.
std::string_view Trim(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Splits at every `separator`; the last piece runs to the end.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        // At the last piece `end` is npos and the count is huge, which substr cuts to the rest of
        // the text. "a;b" gives "a" and "b"; an empty text gives one empty piece.
        pieces.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) {
            return pieces;
        }
        start = end + 1;
    }
}

}  // namespace

std::string ActionSet::Save() const {
    std::string text(TEXT_HEADER);
    text += '\n';
    for (const auto& action : actions_) {
        text += action->Name();
        text += " =";
        // The first source follows a space and later ones "; ". An action without bindings is
        // still written, as "Name =", so that Load clears its defaults too.
        const char* separator = " ";
        for (const BindingSource& source : action->Bindings()) {
            text += separator;
            text += source.ToText();
            separator = "; ";
        }
        text += '\n';
    }
    return text;
}

bool ActionSet::Load(std::string_view text) {
    std::vector<std::string_view> lines = Split(text, '\n');
    // Blank lines are dropped first, so the header may follow some and the last line break adds no
    // damaged line.
    std::erase_if(lines, [](std::string_view line) { return Trim(line).empty(); });
    if (lines.empty() || Trim(lines.front()) != TEXT_HEADER) {
        Log::Warning("INPUT - the stored bindings are not readable; the defaults stay");
        return false;
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
        LoadLine(Trim(lines[i]));
    }
    return true;
}

void ActionSet::LoadLine(std::string_view line) {
    // The first '=' ends the name, since names hold none; a later one stays in the list.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        Log::Warning("INPUT - skipped a damaged line of the stored bindings: " + std::string(line));
        return;
    }
    const std::string_view name = Trim(line.substr(0, equals));
    InputAction* action = FindAction(name);
    if (action == nullptr) {
        Log::Warning("INPUT - skipped the stored bindings of an unknown action: " +
                     std::string(name));
        return;
    }
    const std::string_view list = Trim(line.substr(equals + 1));
    std::vector<BindingSource> sources;
    bool unreadable = false;
    // Split would give one empty piece here, which Parse refuses. Skipping it keeps "Jump =" an
    // intentionally empty list rather than an unreadable one.
    if (!list.empty()) {
        for (std::string_view piece : Split(list, ';')) {
            if (const auto source = BindingSource::Parse(Trim(piece))) {
                sources.push_back(*source);
            } else {
                unreadable = true;
                Log::Warning("INPUT - skipped an unknown input in the stored bindings of " +
                             std::string(name) + ": " + std::string(Trim(piece)));
            }
        }
    }
    // One readable input is enough to replace the bindings: with "Key Space; Foo" only the space
    // key is bound, while "Foo" alone brings the defaults back.
    if (sources.empty() && unreadable) {
        action->ResetBindings();  // an action left with no binding at all could not be used
    } else {
        action->SetBindings(std::move(sources));
    }
}

}  // namespace Kel::Engine
