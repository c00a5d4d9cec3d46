// Reading a table's source: the header, comments, malformed lines with their numbers, keys in any
// case, the value between the first two "=", and variables.
#include "i18n/LanguageStrings.h"

#include <gtest/gtest.h>

#include "I18nFixture.h"

namespace Kel {
namespace {

TEST(LanguageStrings, ReadsTheHeaderAndTheLinesSkippingCommentsAndBlanks) {
    // The source opens with a UTF-8 byte order mark, which must not become part of the language
    // name. The mark is a literal of its own since the F of French would otherwise be read as one
    // more hex digit of the last escape.
    const LanguageTableLoad loaded = LanguageStrings::Load(
        "\xEF\xBB\xBF"
        "French\r\nFrançais\r\n# a comment\n   \n  # indented comment\nMenu_Title = Titre \r\n"
        "a=b=c\n",
        true);
    ASSERT_TRUE(loaded.table);
    EXPECT_TRUE(loaded.problems.empty());
    const LanguageStrings& table = *loaded.table;
    EXPECT_EQ(table.language, Language::French);
    EXPECT_EQ(table.displayName, "Français");
    ASSERT_EQ(table.strings.size(), 2u);
    EXPECT_EQ(table.strings[0].key, "menu_title");
    EXPECT_EQ(table.strings[0].value, "Titre");
    // Whatever follows a second "=" is dropped.
    EXPECT_EQ(table.strings[1].key, "a");
    EXPECT_EQ(table.strings[1].value, "b");
    // Keys are found in any case, with blanks around them.
    ASSERT_NE(table.GetString("  menu_TITLE "), nullptr);
    EXPECT_EQ(table.GetString("Menu_Title")->front(), "Titre");
    // Only a whole key matches: "menu" is just the start of "menu_title".
    EXPECT_FALSE(table.ContainsKey("menu"));
}

TEST(LanguageStrings, MalformedLinesAreReportedByNumberAndLeftOut) {
    LogLines log;
    const LanguageTableLoad loaded =
        LanguageStrings::Load("German\nDeutsch\nok=ja\nno equals sign\n=no key\nalso=fine\n", true);
    ASSERT_TRUE(loaded.table);
    const std::vector<std::string> expected{
        "LANG - line 4: invalid key=value line. ",
        "LANG - line 5: invalid key=value line. ",
    };
    EXPECT_EQ(loaded.problems, expected);
    EXPECT_TRUE(log.Has("ERROR|LANG - line 4: invalid key=value line."));
    EXPECT_EQ(loaded.table->strings.size(), 2u);
}

TEST(LanguageStrings, AnUnusableHeaderRefusesTheTable) {
    struct Case {
        const char* name;
        const char* source;
        const char* problem;
    };
    const Case cases[] = {
        {"empty", "", "LANG - line 1: \"\" is not a language name"},
        {"member name in another case", "french\nFrançais\na=b\n", "LANG - line 1: \"french\""},
        {"display name missing", "Korean\n", "LANG - line 2: the language's display name"},
        {"display name blank", "Korean\n  \na=b\n", "LANG - line 2: the language's display name"},
    };
    for (const Case& c : cases) {
        const LanguageTableLoad loaded = LanguageStrings::Load(c.source, true);
        EXPECT_FALSE(loaded.table) << c.name;
        // A bad header gives exactly one problem, even in an empty source, where the display name
        // is missing too.
        ASSERT_EQ(loaded.problems.size(), 1u) << c.name;
        // Searching backwards from position 0 can match only at the start, so this checks the
        // prefix.
        EXPECT_EQ(loaded.problems[0].rfind(c.problem, 0), 0u)
            << c.name << ": " << loaded.problems[0];
    }
}

TEST(LanguageStrings, VariablesTakeTheValueOfTheKeyTheyName) {
    // title leads to name and on to brand, two steps down the file. A variable naming no key and
    // one that leads back to itself both end as an empty text, and the dollar inside plain is left
    // alone because it doesn't open the value.
    const char* source =
        "English\nEnglish\n"
        "title=$Name\n"
        "name=$brand\n"
        "brand=Tavrik\n"
        "lost=$nowhere\n"
        "loop=$loop\n"
        "plain=a $ inside\n";
    const LanguageStrings table = Table(source);
    // The pointer from GetString is used unchecked, so ask only for keys the source holds.
    const auto value = [&table](const char* key) { return table.GetString(key)->front(); };
    // Followed through, whatever the case of the name, in either direction of the file.
    EXPECT_EQ(value("title"), "Tavrik");
    EXPECT_EQ(value("name"), "Tavrik");
    EXPECT_EQ(value("lost"), "");
    EXPECT_EQ(value("loop"), "");
    EXPECT_EQ(value("plain"), "a $ inside");
    // Without replacement the values stay as written.
    const LanguageTableLoad raw = LanguageStrings::Load(source, false);
    EXPECT_EQ(raw.table->GetString("title")->front(), "$Name");
    EXPECT_EQ(table.ConvertVariableToValue("no dollar"), "no dollar");
}

}  // namespace
}  // namespace Kel
