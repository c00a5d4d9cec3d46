#include "content/DataFile.h"

#include <fstream>
#include <sstream>

namespace Kel::DataFile {

void Where::Fail(std::string_view what) const {
    std::string message(source);
    message += ": ";
    if (!entry.empty()) {
        message += entry + ": ";
    }
    throw Error{message + std::string(what)};
}

void Where::Fail(std::string_view key, std::string_view what) const {
    Fail("key \"" + std::string(key) + "\": " + std::string(what));
}

std::string Got(const Json& value) {
    return ", got " + (value.is_structured() ? std::string(value.type_name()) : value.dump());
}

bool ReadText(const std::filesystem::path& path, std::string& text, Result& result) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        result = {false, path.string() + ": cannot open the file"};
        return false;
    }
    std::ostringstream buffer;
    buffer << file.rdbuf();
    if (file.bad()) {
        result = {false, path.string() + ": cannot read the file"};
        return false;
    }
    text = buffer.str();
    return true;
}

}  // namespace Kel::DataFile
