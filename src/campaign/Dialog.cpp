// Dialogue lines' languages and the bank's lookup.
#include "campaign/Dialog.h"

#include <algorithm>
#include <cctype>

namespace Kel {

namespace {

// Keeps a read inside the table: a value past the last language gives English's index.
std::size_t Slot(Language language) {
    const auto index = static_cast<std::size_t>(language);
    return index < ALL_LANGUAGES.size() ? index : static_cast<std::size_t>(Language::English);
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // The characters go in as unsigned because std::tolower is undefined for negative values.
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

const std::string& DialogLine::Get(Language language) const {
    return texts_[Slot(language)];
}

void DialogLine::Set(Language language, std::string text) {
    const auto index = static_cast<std::size_t>(language);
    if (index < texts_.size()) {
        texts_[index] = std::move(text);
    }
}

// The result points into the dialogs vector, so adding a dialogue may leave it dangling; look it
// up again after a load.
const Dialog* DialogBank::Get(std::string_view name) const {
    const auto found = std::ranges::find_if(
        dialogs, [name](const Dialog& d) { return SameIgnoringCase(d.id, name); });
    return found == dialogs.end() ? nullptr : &*found;
}

}  // namespace Kel
