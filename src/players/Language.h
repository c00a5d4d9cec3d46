// The interface languages. Stored in the save by value, so the numbers never change.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Kel {

enum class Language : std::int32_t {
    English = 0,
    French = 1,
    Brezhoneg = 2,
    Japanese = 3,
    German = 4,
    Spanish = 5,
    Italian = 6,
    Chinese = 7,
    Korean = 8,
    Brazilian = 9
};

inline constexpr std::array<Language, 10> ALL_LANGUAGES = {
    Language::English, Language::French,   Language::Brezhoneg, Language::Japanese,
    Language::German,  Language::Spanish,  Language::Italian,   Language::Chinese,
    Language::Korean,  Language::Brazilian};

constexpr std::string_view ToString(Language language) {
    constexpr std::array<std::string_view, ALL_LANGUAGES.size()> names = {
        "English", "French",  "Brezhoneg", "Japanese", "German",
        "Spanish", "Italian", "Chinese",   "Korean",   "Brazilian"};
    const auto index = static_cast<std::size_t>(language);
    return index < names.size() ? names[index] : "English";
}

// The language of that exact member name, or none.
constexpr std::optional<Language> ParseLanguage(std::string_view name) {
    for (const Language language : ALL_LANGUAGES) {
        if (ToString(language) == name) {
            return language;
        }
    }
    return std::nullopt;
}

// The language of a stored number, or none for a number no member has.
constexpr std::optional<Language> LanguageFromValue(std::int32_t value) {
    if (value < 0 || value >= static_cast<std::int32_t>(ALL_LANGUAGES.size())) {
        return std::nullopt;
    }
    return static_cast<Language>(value);
}

}  // namespace Kel
