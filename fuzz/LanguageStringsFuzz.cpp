// Feeds arbitrary text to the text table reader. A refused table must say why in one problem of
// its first two lines; an accepted one keeps every key trimmed and in lower case, finds each of
// them, and numbers every problem by its line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "i18n/LanguageStrings.h"

namespace {
using Kel::Fuzz::Check;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Kel::LanguageTableLoad loaded = Kel::LanguageStrings::Load(text, true);
    for (const std::string& problem : loaded.problems) {
        Check(problem.starts_with("LANG - line "));
    }
    if (!loaded.table) {
        Check(loaded.problems.size() == 1);
        Check(loaded.problems[0].starts_with("LANG - line 1: ") ||
              loaded.problems[0].starts_with("LANG - line 2: "));
        return 0;
    }
    for (const Kel::LangString& s : loaded.table->strings) {
        Check(!s.key.empty() && Kel::LanguageStrings::NormalizeKey(s.key) == s.key);
        const auto* values = loaded.table->GetString(s.key);
        Check(values != nullptr && !values->empty());
        Check(!Kel::LanguageStrings::IsVariable(s.value));
    }
    return 0;
}
