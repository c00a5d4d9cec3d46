// The settings seam: setters clamp and announce, the defaults are a new save's.
#include "players/UserSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Kel {

// Find() is null here, yet Current() still gives an object to read, so a reader of settings needs
// no null check of its own.
TEST(UserSettingsTest, WithoutTheServiceANewSavesValuesHold) {
    const UserSettings& current = UserSettings::Current();
    EXPECT_EQ(UserSettings::Find(), nullptr);
    EXPECT_FLOAT_EQ(current.MusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(current.SoundVolume(), 1.0f);
    EXPECT_TRUE(current.ScreenShake());
    EXPECT_TRUE(current.AllowRumble());
    EXPECT_EQ(current.GetLanguage(), Language::English);
    EXPECT_EQ(current.GetColorSet(), ColorSet::Default);
}

TEST(UserSettingsTest, SettersClampVolumesIgnoreNaNAndAnnounceWhatChanged) {
    UserSettings settings;
    std::vector<UserSettings::Setting> changed;
    settings.OnChanged.Subscribe([&](UserSettings::Setting s) { changed.push_back(s); });

    // The value is clamped before it is stored: 1.5 ends as 1.0 and -0.25 as 0.0. A clamped call
    // still counts as a change and is announced.
    settings.SetMusicVolume(1.5f);
    settings.SetSoundVolume(-0.25f);
    // NaN is dropped, neither stored nor announced: the volume stays at the 0.0 of the call
    // before, and SoundVolume appears once in the list although its setter ran twice.
    settings.SetSoundVolume(std::nanf(""));
    settings.SetScreenShake(false);
    settings.SetLanguage(Language::Korean);
    settings.SetColorSet(ColorSet::Tritanopia);
    settings.SetAllowRumble(false);

    EXPECT_FLOAT_EQ(settings.MusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(settings.SoundVolume(), 0.0f);
    EXPECT_FALSE(settings.ScreenShake());
    EXPECT_EQ(settings.GetLanguage(), Language::Korean);
    EXPECT_EQ(settings.GetColorSet(), ColorSet::Tritanopia);
    EXPECT_FALSE(settings.AllowRumble());
    using S = UserSettings::Setting;
    // The whole list is compared, so order counts and an extra or missing announcement fails:
    // seven setter calls, six entries.
    EXPECT_EQ(changed, (std::vector<S>{S::MusicVolume, S::SoundVolume, S::ScreenShake, S::Language,
                                       S::ColorSet, S::Rumble}));
}

TEST(LanguageTest, NamesAndStoredNumbersRoundTrip) {
    for (const Language language : ALL_LANGUAGES) {
        EXPECT_EQ(ParseLanguage(ToString(language)), language);
        EXPECT_EQ(LanguageFromValue(static_cast<std::int32_t>(language)), language);
    }
    // Names match by exact case, and numbers outside the enum, on either side, give no value
    // instead of a default language.
    EXPECT_EQ(ParseLanguage("english"), std::nullopt);
    EXPECT_EQ(LanguageFromValue(10), std::nullopt);
    EXPECT_EQ(LanguageFromValue(-1), std::nullopt);
}

}  // namespace Kel
