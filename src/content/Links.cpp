// Reading links.json.
#include "content/Links.h"

#include "engine/Platform.h"

namespace Kel {

using DataFile::Json;
using DataFile::Where;

// Turns the text of links.json into the credits' links. Load only gets the text and hands it to
// Parse, which checks keys, types and addresses entry by entry into a local list. That list
// replaces the member once the whole text has passed.
DataFile::Result Links::Load(const std::filesystem::path& path) {
    return DataFile::Load(path, [this](std::string_view text, std::string_view source) {
        return Parse(text, source);
    });
}

DataFile::Result Links::Parse(std::string_view text, std::string_view source) {
    std::vector<Link> credits;
    const DataFile::Result result =
        DataFile::ReadObject(text, source, [&](const Json& root, const Where& where) {
            DataFile::OnlyKeys(root, {"credits"}, where);
            const Json& list = DataFile::Member(root, "credits", where);
            if (!list.is_array()) {
                where.Fail("credits", "expected an array of links" + DataFile::Got(list));
            }
            for (std::size_t i = 0; i < list.size(); ++i) {
                Where at = where;
                // The copied position now names the entry, so a message about the second link
                // speaks of credits[1].
                at.entry = "credits[" + std::to_string(i) + "]";
                if (!list[i].is_object()) {
                    at.Fail("expected an object" + DataFile::Got(list[i]));
                }
                DataFile::OnlyKeys(list[i], {"label", "url"}, at);
                Link link{DataFile::Text(list[i], "label", at), DataFile::Text(list[i], "url", at)};
                if (!Engine::Platform::IsWebAddress(link.url)) {
                    at.Fail("url", "expected an http or https address without spaces");
                }
                credits.push_back(std::move(link));
            }
        });
    if (result.success) {
        // The new list replaces the old one rather than adding to it, so an empty array leaves no
        // links.
        credits_ = std::move(credits);
    }
    return result;
}

}  // namespace Kel
