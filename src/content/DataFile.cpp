#include "content/DataFile.h"

#include "support/Text.h"

namespace Kel::DataFile {

void Where::Fail(std::string_view what) const {
    std::string message(source);
    message += ": ";
    if (!entry.empty()) {
        message += entry + ": ";
    }
    throw Error{OneLine(message + std::string(what))};
}

void Where::Fail(std::string_view key, std::string_view what) const {
    Fail("key \"" + std::string(key) + "\": " + std::string(what));
}

std::string Got(const Json& value) {
    return ", got " + (value.is_structured() ? std::string(value.type_name()) : value.dump());
}

}  // namespace Kel::DataFile
