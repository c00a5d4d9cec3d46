// The web pages the game links to, shipped as data rather than written in code: links.json in the
// data folder,
//   {"credits": [{"label": "SDL", "url": "https://www.libsdl.org"}, ...]}
// Only http and https addresses, without spaces or control characters, are taken.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "content/DataFile.h"

namespace Kel {

struct Link {
    // Shown as it stands (a name, not a text of the tables).
    std::string label;
    std::string url;
};

class Links {
public:
    static constexpr std::string_view FILE = "links.json";

    // On failure nothing changes.
    DataFile::Result Load(const std::filesystem::path& path);
    DataFile::Result Parse(std::string_view text, std::string_view source);

    // The credits' links, in the file's order.
    const std::vector<Link>& Credits() const { return credits_; }

private:
    std::vector<Link> credits_;
};

}  // namespace Kel
