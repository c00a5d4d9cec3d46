// The links the menus open: only web addresses are taken, a bad entry is named, and the shipped
// file reads.
#include "content/Links.h"

#include <gtest/gtest.h>

namespace Kel {
namespace {

TEST(LinksTest, TheShippedLinksReadAndAreWebAddresses) {
    Links links;
    const DataFile::Result read = links.Load(TAVRIK_SOURCE_DIR "/data/links.json");
    ASSERT_TRUE(read.success) << read.message;
    ASSERT_FALSE(links.Credits().empty());
    for (const Link& link : links.Credits()) {
        EXPECT_FALSE(link.label.empty());
        EXPECT_TRUE(link.url.starts_with("https://")) << link.url;
    }
}

TEST(LinksTest, AnEntryThatIsNoWebAddressIsRefusedByNameAndNothingChanges) {
    Links links;
    ASSERT_TRUE(links
                    .Parse(R"({"credits": [{"label": "SDL", "url": "https://www.libsdl.org"}]})",
                           "links.json")
                    .success);
    // Each pair holds a broken text and the part of the message that locates the fault. Entries
    // count from 0: where the first entry is good and the second lacks its label, credits[1] must
    // be named.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {R"({"credits": [{"label": "x", "url": "file:///etc/passwd"}]})",
         R"(credits[0]: key "url")"},
        {R"({"credits": [{"label": "x", "url": "https://a b"}]})", R"(credits[0]: key "url")"},
        {R"({"credits": [{"label": "x", "url": "-https://a"}]})", R"(credits[0]: key "url")"},
        {R"({"credits": [{"label": "ok", "url": "http://a"}, {"url": "http://b"}]})",
         R"(credits[1]: key "label")"},
        {R"({"credits": [{"label": "x", "url": "http://a", "icon": 1}]})",
         R"(credits[0]: key "icon")"},
        {R"({"credits": {}})", R"(key "credits")"},
        {R"({"links": []})", R"(key "links")"},
    };
    for (const auto& [text, where] : bad) {
        const DataFile::Result read = links.Parse(text, "links.json");
        EXPECT_FALSE(read.success) << text;
        EXPECT_NE(read.message.find(where), std::string::npos) << read.message;
    }
    // One bad text begins with a valid entry, so a single remaining link also shows that entries
    // read before a fault are not stored.
    ASSERT_EQ(links.Credits().size(), 1u);
    EXPECT_EQ(links.Credits()[0].url, "https://www.libsdl.org");
}

}  // namespace
}  // namespace Kel
