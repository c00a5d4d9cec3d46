// The game's text lookup: the tables of every language present, the default one (the fallback of
// a missing key) and the active one. Made once at start-up and kept in the running game's
// services, found there as the TextLookup every text goes through and as I18n by the labels and
// the language setting.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/OutsideFile.h"
#include "i18n/LanguageStrings.h"
#include "players/Language.h"
#include "players/TextLookup.h"
#include "support/Event.h"
#include "support/Random.h"

namespace Kel {

class I18n final : public TextLookup {
public:
    // The tables' folder in the data folder, one NAME.txt per language.
    static constexpr std::string_view FOLDER = "lang";
    static constexpr Engine::FileKind KIND{"text table", 1024u * 1024u, true};
    static constexpr Language DEFAULT_LANGUAGE = Language::English;
    // Tables that several lookups may share: a run reads them once and lends them to every
    // start-up (a benchmark plays thousands of matches).
    using Tables = std::shared_ptr<const std::vector<LanguageStrings>>;

    // Activates the table of the system language (an ISO 639 code, Engine::Platform's), else the
    // default one. `seed` seeds the choice of variants.
    I18n(Tables langs, Language defaultLang, std::string_view systemLanguage,
         std::uint64_t seed = 0);
    I18n(std::vector<LanguageStrings> langs, Language defaultLang, std::string_view systemLanguage,
         std::uint64_t seed = 0);

    // The tables of the folder's files, in the order of the Language enumeration; a file that
    // cannot be read, or a second table of one language, is logged and left out.
    static std::vector<LanguageStrings> LoadFolder(const std::filesystem::path& folder);
    static LanguageTableLoad LoadFile(const std::filesystem::path& file);

    std::string GetString(std::string_view key) const override;
    std::string GetString(std::string_view key, const LanguageStrings& langToInspect) const;
    bool HasString(std::string_view key) const override;

    // Activates the language's table; without one, logs it and the current language stays.
    void SetLanguage(Language lang);
    // `lang` is one of this lookup's tables.
    void SetLanguage(const LanguageStrings& lang);
    // The system language's table.
    void SetDefaultLanguage();

    // Null (and a warning) when the language has no table.
    const LanguageStrings* GetLangFile(Language lang) const;
    // The languages present with their display names, for the language setting.
    std::vector<std::pair<Language, std::string>> GetLangs() const;
    Language GetSystemLang() const { return systemLanguage_; }
    const LanguageStrings* ActiveLanguage() const { return active_; }
    const LanguageStrings* DefaultLanguage() const { return default_; }

    // The game's language for a system language code ("fr", "pt", "zh"): English for a language
    // without a table of its own. Breton is only ever chosen in the settings.
    static Language Convert(std::string_view systemLanguage);
    // Every backslash-n pair made a line break.
    static std::string Clean(std::string_view s);

    Event<> OnLanguageChanged;

private:
    const LanguageStrings* Find(Language lang) const;

    Tables langs_;
    const LanguageStrings* default_ = nullptr;
    const LanguageStrings* active_ = nullptr;
    Language systemLanguage_ = DEFAULT_LANGUAGE;
    // Variants are picked from their own generator, never the match's.
    mutable Random variants_;
};

}  // namespace Kel
