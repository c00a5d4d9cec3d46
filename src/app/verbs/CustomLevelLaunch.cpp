// From the custom levels page to the match scene.
#include "app/verbs/CustomLevelLaunch.h"

#include "app/verbs/InputError.h"
#include "app/verbs/LevelChoice.h"
#include "app/verbs/MatchOpening.h"
#include "orchestration/LoadingScript.h"
#include "support/Log.h"
#include "ui/menus/MenuScript.h"

namespace Kel {

bool CustomLevelLaunch::Play(const CommunityLevel& record, const GameData& data) {
    const std::string name = record.Filename();
    MatchSetup setup;
    try {
        LevelChoice::Apply(setup, LevelChoice::Custom(record, data, name), name,
                           GameMode::CustomLevels, std::nullopt, data, name);
    } catch (const InputError& refused) {
        Log::Error("No level to launch: " + refused.Line(), "CustomLevelLaunch");
        return false;
    }
    // A level without a seed of its own is another board at every start.
    if (setup.level->randomSeed) {
        setup.seed = 0;
    }
    return MenuScript::LaunchScene(
        LoadingScript::GAME_SCENE, GameMode::CustomLevels,
        [setup, &data](GameSettings& s) { MatchOpening::Fill(s, setup, data); });
}

}  // namespace Kel
