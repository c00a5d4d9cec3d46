// The score-attack variants' modes, leaderboards, durations and texts.
#include "orchestration/ScoreAttackModes.h"

#include "orchestration/GameSettings.h"

namespace Kel {

// Maps each score-attack variant to its match mode, leaderboard, duration and menu texts. GetMode
// reduces the three variants to two modes, and titles and descriptions are chosen by that mode, so
// the two time attacks share their wording and differ only by the duration in the title. The
// GetTitle overload for leaderboards first finds the variant and then calls the other overload.
GameMode ScoreAttackModesEx::GetMode(ScoreAttackModes mode) {
    return mode == ScoreAttackModes::Infinite ? GameMode::ScoreAttack : GameMode::TimeAttack;
}

Leaderboard ScoreAttackModesEx::GetLeaderboard(ScoreAttackModes mode) {
    switch (mode) {
        case ScoreAttackModes::TimeAttackShort:
            return Leaderboard::TimeAttackShort;
        case ScoreAttackModes::TimeAttackLong:
            return Leaderboard::TimeAttackLong;
        case ScoreAttackModes::Infinite:
            break;
    }
    // Infinite breaks out of the switch to reach this, as would a number that names no variant.
    return Leaderboard::ScoreAttack;
}

int ScoreAttackModesEx::GetDuration(ScoreAttackModes mode) {
    switch (mode) {
        case ScoreAttackModes::TimeAttackShort:
            return GameSettings::TIME_ATTACK_SHORT_DURATION;
        case ScoreAttackModes::TimeAttackLong:
            return GameSettings::TIME_ATTACK_LONG_DURATION;
        case ScoreAttackModes::Infinite:
            break;
    }
    return -1;
}

std::string ScoreAttackModesEx::GetTitle(ScoreAttackModes mode, const TextLookup& text) {
    if (GetMode(mode) == GameMode::ScoreAttack) {
        return text("Menu_ScoreAttack_Title");
    }
    // The two time attacks have a real duration, so the -1 of the endless variant does not show up
    // in their titles.
    return text("Menu_TimeAttack_Title") + " (" + std::to_string(GetDuration(mode)) + "\")";
}

std::string ScoreAttackModesEx::GetTitle(Leaderboard leaderboard, const TextLookup& text) {
    switch (leaderboard) {
        case Leaderboard::TimeAttackShort:
            return GetTitle(ScoreAttackModes::TimeAttackShort, text);
        case Leaderboard::TimeAttackLong:
            return GetTitle(ScoreAttackModes::TimeAttackLong, text);
        default:
            break;
    }
    // A leaderboard that is not one of the two time attacks takes the endless title.
    return GetTitle(ScoreAttackModes::Infinite, text);
}

std::string ScoreAttackModesEx::GetDesc(ScoreAttackModes mode, const TextLookup& text) {
    return text(GetMode(mode) == GameMode::ScoreAttack ? "Menu_ScoreAttack_Instructions_Short"
                                                       : "Menu_TimeAttack_Instructions");
}

}  // namespace Kel
