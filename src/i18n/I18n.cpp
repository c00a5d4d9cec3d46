// Activating tables and looking texts up, with the fallback to the default table.
#include "i18n/I18n.h"

#include <algorithm>
#include <map>
#include <system_error>

#include "support/Log.h"
#include "support/Text.h"

namespace Kel {

namespace {

// Holds the language tables, keeps track of the one in use and turns text keys into texts. The
// default and active pointers both point into the one shared table list, or are null. A lookup
// asks the chosen table first, then the default one, and ends in the key itself behind a "#" when
// neither answers. Changing the language moves the active pointer, then raises the event that
// labels subscribe to. Loading a folder needs no lookup object: it is static and builds the kind
// of list a constructor takes.
constexpr std::string_view TABLE_EXTENSION = ".txt";

}  // namespace

I18n::I18n(std::vector<LanguageStrings> langs, Language defaultLang,
           std::string_view systemLanguage, std::uint64_t seed)
    : I18n(std::make_shared<const std::vector<LanguageStrings>>(std::move(langs)), defaultLang,
           systemLanguage, seed) {}

// A null list is replaced by an empty one, so the other methods can go through langs_ without
// checking it.
I18n::I18n(Tables langs, Language defaultLang, std::string_view systemLanguage, std::uint64_t seed)
    : langs_(langs != nullptr ? std::move(langs)
                              : std::make_shared<const std::vector<LanguageStrings>>()),
      variants_(seed) {
    default_ = Find(defaultLang);
    if (default_ == nullptr) {
        Log::Warning("i18n - MISSING LANG [" + std::string(Kel::ToString(defaultLang)) + "]!");
    }
    systemLanguage_ = Convert(systemLanguage);
    Log::Info("I18N - Local language: [" + std::string(Kel::ToString(systemLanguage_)) + "]");
    const LanguageStrings* system = Find(systemLanguage_);
    if (system == nullptr) {
        system = default_;
    }
    // With neither a system table nor a default one, active_ stays null, and GetString(key) then
    // answers "#" and the key.
    if (system != nullptr) {
        SetLanguage(*system);
    }
}

LanguageTableLoad I18n::LoadFile(const std::filesystem::path& file) {
    const Engine::FileRead read = Engine::OutsideFile::Read(file, KIND);
    if (!read.success) {
        Log::Error("LANG - " + read.error);
        return {std::nullopt, {read.error}};
    }
    LanguageTableLoad loaded = LanguageStrings::Load(read.bytes, true);
    // Load has only seen bytes and knows no file name, so the file is worked into each problem
    // here.
    for (std::string& problem : loaded.problems) {
        problem = Engine::OutsideFile::Problem(file, problem);
    }
    return loaded;
}

std::vector<LanguageStrings> I18n::LoadFolder(const std::filesystem::path& folder) {
    // With an error code, a folder that cannot be opened throws nothing here: the iterator starts
    // at its end, and the result is an empty list.
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == TABLE_EXTENSION) {
            files.push_back(entry.path());
        }
    }
    if (error) {
        Log::Error("LANG - no text tables in " + OneLine(folder.string()) + ": " + error.message());
    }
    // By file name, so which of two tables of one language wins does not depend on the folder.
    std::ranges::sort(files);
    // The map does two jobs: it keeps one table per language, and it puts the result in the order
    // of the Language values whatever the file names are.
    std::map<Language, LanguageStrings> tables;
    for (const std::filesystem::path& file : files) {
        LanguageTableLoad loaded = LoadFile(file);
        if (!loaded.table) {
            continue;
        }
        // Copied out before the table is moved from, since the warning below still needs it.
        const Language language = loaded.table->language;
        // emplace keeps the entry already there, so the first file by name wins: with a.txt and
        // b.txt both French, b.txt is left out.
        if (!tables.emplace(language, std::move(*loaded.table)).second) {
            Log::Warning("LANG - " + OneLine(file.string()) + " is a second table of " +
                         std::string(Kel::ToString(language)) + ": left out.");
        }
    }
    std::vector<LanguageStrings> langs;
    for (auto& [language, table] : tables) {
        langs.push_back(std::move(table));
    }
    return langs;
}

// The pointer leads into the shared list, which is const and held by langs_, so it stays valid as
// long as this object keeps the list.
const LanguageStrings* I18n::Find(Language lang) const {
    const auto found = std::ranges::find_if(
        *langs_, [lang](const LanguageStrings& t) { return t.language == lang; });
    return found != langs_->end() ? &*found : nullptr;
}

std::string I18n::GetString(std::string_view key) const {
    if (active_ == nullptr) {
        Log::Error("i18n - no language table: String [" + OneLine(key) + "] not found!");
        return "#" + std::string(key);
    }
    return GetString(key, *active_);
}

std::string I18n::GetString(std::string_view key, const LanguageStrings& langToInspect) const {
    if (key.empty()) {
        return {};
    }
    // At most two passes: the given table, then the default one. A key missing in French is looked
    // for in English when that is the default; missing there too, "play" comes back as "#play".
    const LanguageStrings* table = &langToInspect;
    for (;;) {
        if (const std::vector<std::string>* values = table->GetString(key)) {
            // A key with a single value draws nothing, so only keys with variants move the
            // generator on.
            const std::size_t pick = values->size() == 1
                                         ? 0
                                         : static_cast<std::size_t>(variants_.Range(
                                               0, static_cast<int>(values->size())));
            return Clean((*values)[pick]);
        }
        const std::string where =
            "i18n - [" + langToInspect.ToString() + "] String [" + OneLine(key) + "] not found!";
        // Stops once the default table itself has failed, or when there is none; otherwise the
        // loop would ask the same table forever.
        if (table == default_ || default_ == nullptr) {
            Log::Error(where);
            return "#" + std::string(key);
        }
        Log::Warning(where + " Looking in defaut...");
        table = default_;
    }
}

// Asks the active table only. A key found just in the default table gives false here, although
// GetString still returns its text.
bool I18n::HasString(std::string_view key) const {
    if (active_ == nullptr) {
        return false;
    }
    return std::ranges::any_of(
        active_->strings, [key](const LangString& s) { return EqualIgnoringCase(s.key, key); });
}

void I18n::SetLanguage(Language lang) {
    if (const LanguageStrings* table = GetLangFile(lang)) {
        SetLanguage(*table);
    }
}

void I18n::SetLanguage(const LanguageStrings& lang) {
    // Compared by address, not by language: a copy of a table is refused even when its language is
    // present, so active_ cannot point at something outside the list.
    const auto found =
        std::ranges::find_if(*langs_, [&lang](const LanguageStrings& t) { return &t == &lang; });
    if (found == langs_->end()) {
        Log::Warning("i18n - [" + lang.ToString() + "] is not one of the game's tables.");
        return;
    }
    // Set before the event is raised, because the labels look their keys up again inside it and
    // must already get the new language.
    active_ = &*found;
    Log::Info("i18n - Language set to [" + active_->ToString() + "]");
    OnLanguageChanged.Raise();
}

void I18n::SetDefaultLanguage() {
    // When the system language has no table, the current one stays active; unlike the constructor,
    // this does not turn to the default table.
    SetLanguage(systemLanguage_);
}

const LanguageStrings* I18n::GetLangFile(Language lang) const {
    const LanguageStrings* table = Find(lang);
    if (table == nullptr) {
        Log::Warning("i18n - MISSING LANG [" + std::string(Kel::ToString(lang)) + "]!");
    }
    return table;
}

std::vector<std::pair<Language, std::string>> I18n::GetLangs() const {
    std::vector<std::pair<Language, std::string>> list;
    for (const LanguageStrings& table : *langs_) {
        list.emplace_back(table.language, table.displayName);
    }
    return list;
}

Language I18n::Convert(std::string_view systemLanguage) {
    static constexpr std::pair<std::string_view, Language> CODES[] = {
        {"zh", Language::Chinese},   {"fr", Language::French},   {"de", Language::German},
        {"it", Language::Italian},   {"ja", Language::Japanese}, {"ko", Language::Korean},
        {"pt", Language::Brazilian}, {"es", Language::Spanish},
    };
    // Case is ignored, so "FR" gives French too. An empty or unlisted code falls through to
    // English.
    for (const auto& [code, language] : CODES) {
        if (EqualIgnoringCase(systemLanguage, code)) {
            return language;
        }
    }
    return Language::English;
}

std::string I18n::Clean(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        // The bound check comes before the look at the next character, so a lone backslash at the
        // end is copied as it is. The four characters a, backslash, n, b become three, with a line
        // break in the middle.
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

}  // namespace Kel
