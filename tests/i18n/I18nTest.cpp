// Looking texts up: the active table, the fallback to the default one, "#" + key, variants, the
// system language, switching languages and the labels that follow.
#include "i18n/I18n.h"

#include <gtest/gtest.h>

#include <map>

#include "I18nFixture.h"
#include "engine/App.h"
#include "engine/Node.h"
#include "i18n/UILocalizedText.h"

namespace Kel {
namespace {

// French and Japanese hold only the title, so other keys looked up in them must come from English.
// The doubled backslash puts a backslash and an n in the source, not a line break, and coin stands
// twice to give one key two values.
std::vector<LanguageStrings> Tables() {
    std::vector<LanguageStrings> tables;
    tables.push_back(
        Table("English\nEnglish\ntitle=Title\nonly_english=Only\nline=One\\nTwo\n"
              "coin=Heads\ncoin=Tails\n"));
    tables.push_back(Table("French\nFrançais\ntitle=Titre\n"));
    tables.push_back(Table("Japanese\n日本語\ntitle=タイトル\n"));
    return tables;
}

TEST(I18n, StartsInTheSystemLanguageOrElseTheDefault) {
    EXPECT_EQ(I18n(Tables(), Language::English, "fr").GetString("title"), "Titre");
    EXPECT_EQ(I18n(Tables(), Language::English, "ja").GetString("title"), "タイトル");
    // German has no table here: the default one.
    const I18n german(Tables(), Language::English, "de");
    // The system language is remembered as German even though the active table is the English one.
    EXPECT_EQ(german.GetSystemLang(), Language::German);
    EXPECT_EQ(german.ActiveLanguage()->language, Language::English);
}

TEST(I18n, AMissingKeyFallsBackToTheDefaultTableThenShowsItself) {
    LogLines log;
    const I18n i18n(Tables(), Language::English, "fr");
    EXPECT_EQ(i18n.GetString("only_english"), "Only");
    EXPECT_TRUE(
        log.Has("WARN|i18n - [French] String [only_english] not found! Looking in defaut..."));
    // With no table left to try, the key comes back as it was written, capitals included, behind a
    // "#".
    EXPECT_EQ(i18n.GetString("Nowhere_At_All"), "#Nowhere_At_All");
    EXPECT_TRUE(log.Has("ERROR|i18n - [French] String [Nowhere_At_All] not found!"));
    // An empty key gives an empty text, without the "#".
    EXPECT_EQ(i18n.GetString(""), "");
    // HasString ignores case but asks the active table alone, so it denies a key that GetString
    // has just served from English.
    EXPECT_TRUE(i18n.HasString("TITLE"));
    EXPECT_FALSE(i18n.HasString("only_english"));
    // Line breaks written as backslash-n.
    EXPECT_EQ(i18n.GetString("line"), "One\nTwo");
}

TEST(I18n, AKeyWithTwoValuesGivesEachAboutHalfTheTime) {
    const I18n i18n(Tables(), Language::English, "en", 12345);
    std::map<std::string, int> seen;
    constexpr int LOOKUPS = 1000;
    for (int i = 0; i < LOOKUPS; ++i) {
        ++seen[i18n.GetString("coin")];
    }
    // The count comes first because seen["Heads"] would add a missing entry. With two texts in
    // all, 400 to 600 Heads leave 400 to 600 Tails.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen["Heads"], LOOKUPS / 2, LOOKUPS / 10);
}

TEST(I18n, SwitchingLanguagesTellsTheListenersAndAMissingTableChangesNothing) {
    LogLines log;
    I18n i18n(Tables(), Language::English, "en");
    int changes = 0;
    // The subscription is declared after i18n, so it ends before the event it listens to is
    // destroyed.
    const ScopedSubscription listening(i18n.OnLanguageChanged, [&changes] { ++changes; });
    i18n.SetLanguage(Language::Japanese);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(i18n.GetString("title"), "タイトル");
    // No table exists for this language, so the switch only warns: the count stays at 1 and
    // Japanese stays active.
    i18n.SetLanguage(Language::Brezhoneg);
    EXPECT_TRUE(log.Has("WARN|i18n - MISSING LANG [Brezhoneg]!"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(i18n.ActiveLanguage()->language, Language::Japanese);
    i18n.SetDefaultLanguage();
    EXPECT_EQ(i18n.ActiveLanguage()->language, Language::English);
    const std::vector<std::pair<Language, std::string>> expected{{Language::English, "English"},
                                                                 {Language::French, "Français"},
                                                                 {Language::Japanese, "日本語"}};
    EXPECT_EQ(i18n.GetLangs(), expected);
}

TEST(I18n, SystemLanguagesMapToTheGamesLanguages) {
    // Codes without a language of their own here give English, as ru and the empty code do. So
    // does br, which is not short for Brazilian: that one comes from pt.
    const std::pair<const char*, Language> cases[] = {
        {"zh", Language::Chinese},   {"fr", Language::French},   {"de", Language::German},
        {"it", Language::Italian},   {"ja", Language::Japanese}, {"ko", Language::Korean},
        {"pt", Language::Brazilian}, {"es", Language::Spanish},  {"en", Language::English},
        {"br", Language::English},   {"ru", Language::English},  {"", Language::English},
    };
    for (const auto& [code, language] : cases) {
        EXPECT_EQ(I18n::Convert(code), language) << code;
    }
}

TEST(I18n, LabelsShowTheirKeyAndFollowTheLanguage) {
    Engine::App app;
    I18n& i18n = app.GetServices().Emplace<I18n>(Tables(), Language::English, "en");
    // The label is handed no I18n, so the same object is offered as TextLookup before Attach runs.
    app.GetServices().Provide<TextLookup>(i18n);
    Engine::Node& node = app.Scenes().PersistentScene().Root().CreateChild("Title");
    auto& text = node.AddBehaviour<Engine::UIText>("", 40.0f);
    // Attach fills in the text at once, here in bold tags, and notes the size of 40 the text was
    // made with.
    auto& label = UILocalizedText::Attach(text, "title", true);
    EXPECT_EQ(text.text, "<b>Title</b>");
    EXPECT_EQ(label.defaultFontSize, 40.0f);
    i18n.SetLanguage(Language::French);
    EXPECT_EQ(text.text, "<b>Titre</b>");
    // A hidden label catches up when it shows again.
    node.SetActive(false);
    i18n.SetLanguage(Language::Japanese);
    node.SetActive(true);
    EXPECT_EQ(text.text, "<b>タイトル</b>");
    label.Set("missing");
    EXPECT_EQ(text.text, "<b>#missing</b>");
}

}  // namespace
}  // namespace Kel
