// Playing a custom level chosen on the menu's page: the record becomes a match the way a level
// file given on the command line does (converted against the shipped kinds, its own players and
// seed), launched through the menu in the CustomLevels mode.
#pragma once

#include "app/verbs/GameData.h"
#include "levels/CommunityLevel.h"

namespace Kel {

class CustomLevelLaunch {
public:
    // False, with the menu left as it is, for a record with errors, one that does not convert
    // (logged with "No level to launch") and while another load runs.
    static bool Play(const CommunityLevel& record, const GameData& data);
};

}  // namespace Kel
