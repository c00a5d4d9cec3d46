// The shipped tables: one per language, every one read without a problem, with exactly the keys
// of English and the same placeholders in each text, and no singular form without its plural.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include "i18n/I18n.h"

namespace Kel {
namespace {

const std::filesystem::path FOLDER = std::filesystem::path(TAVRIK_SOURCE_DIR) / "data" / "lang";

// The placeholders ("{0}") and variables a text holds.
std::multiset<std::string> Holes(const std::string& text) {
    static const std::regex HOLE(R"(\{\d+\}|^\$.*)");
    std::multiset<std::string> holes;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), HOLE);
         it != std::sregex_iterator(); ++it) {
        holes.insert(it->str());
    }
    return holes;
}

std::map<std::string, std::string> Texts(const LanguageStrings& table) {
    std::map<std::string, std::string> texts;
    for (const LangString& s : table.strings) {
        texts.emplace(s.key, s.value);
    }
    return texts;
}

TEST(ShippedTables, EveryLanguageHasExactlyTheKeysOfEnglish) {
    std::map<Language, LanguageStrings> tables;
    for (const Language language : ALL_LANGUAGES) {
        const std::filesystem::path file = FOLDER / (std::string(Kel::ToString(language)) + ".txt");
        LanguageTableLoad loaded = I18n::LoadFile(file);
        for (const std::string& problem : loaded.problems) {
            ADD_FAILURE() << problem;
        }
        ASSERT_TRUE(loaded.table) << file;
        EXPECT_EQ(loaded.table->language, language) << file;
        tables.emplace(language, std::move(*loaded.table));
    }
    const std::map<std::string, std::string> english = Texts(tables.at(Language::English));
    for (const auto& [language, table] : tables) {
        const std::map<std::string, std::string> texts = Texts(table);
        const std::string name(Kel::ToString(language));
        for (const auto& [key, text] : english) {
            const auto found = texts.find(key);
            if (found == texts.end()) {
                ADD_FAILURE() << name << " lacks " << key;
            } else if (Holes(found->second) != Holes(text)) {
                ADD_FAILURE() << name << " " << key << ": \"" << found->second
                              << "\" does not fill in what \"" << text << "\" does";
            }
        }
        for (const auto& [key, text] : texts) {
            EXPECT_TRUE(english.contains(key)) << name << " has " << key << ", which English lacks";
            EXPECT_FALSE(text.empty()) << name << " " << key << " is empty";
        }
    }
    // A singular form stands beside the text it is the singular of.
    for (const auto& [key, text] : english) {
        if (key.ends_with("_one")) {
            EXPECT_TRUE(english.contains(key.substr(0, key.size() - 4))) << key << " alone";
        }
    }
    // Nothing else in the folder that the game would read.
    EXPECT_EQ(I18n::LoadFolder(FOLDER).size(), ALL_LANGUAGES.size());
}

}  // namespace
}  // namespace Kel
