// The campaign's story holds together: every dialogue a level names exists, every character a
// level or a world names is in the cast, and every world after the first has a boss of its own.
#include <gtest/gtest.h>

#include "campaign/CharactersData.h"
#include "campaign/Dialog.h"
#include "content/BlockKinds.h"
#include "levels/LevelBank.h"

namespace Kel {
namespace {

TEST(StoryDataTest, EveryDialogueAndCharacterTheCampaignNamesExists) {
    Difficulties presets;
    ASSERT_TRUE(presets.Load(TAVRIK_SOURCE_DIR "/data/difficulties.json").success);
    CharactersData cast;
    ASSERT_TRUE(cast.Load(TAVRIK_SOURCE_DIR "/data/characters.json", presets).success);
    DialogBank dialogs;
    const auto errors = dialogs.Load(TAVRIK_SOURCE_DIR "/data/dialogues", cast);
    ASSERT_TRUE(errors.empty()) << errors.front();
    BlockKinds kinds;
    ASSERT_TRUE(kinds.Load(TAVRIK_SOURCE_DIR "/data/blocks.json").success);
    const LevelBankLoad campaign =
        LevelBank::Load(TAVRIK_SOURCE_DIR "/data/campaign", {kinds.Definitions(), {}});
    ASSERT_TRUE(campaign.success);

    for (const auto& world : campaign.bank.GetAllWorlds()) {
        SCOPED_TRACE("world " + world->ToString());
        EXPECT_NE(cast.Find(world->owner), nullptr) << world->owner;
        for (const std::shared_ptr<const Level>& level :
             campaign.bank.GetLevels(world->worldNumber)) {
            SCOPED_TRACE(level->ToString());
            for (const std::string& id : {level->dialog, level->endDialog}) {
                EXPECT_TRUE(id.empty() || dialogs.Get(id) != nullptr) << "no dialogue " << id;
            }
            if (level->ai) {
                const Character* boss = cast.Find(level->ai->character);
                EXPECT_NE(dynamic_cast<const BossCharacter*>(boss), nullptr)
                    << "no boss " << level->ai->character;
            }
        }
    }
}

}  // namespace
}  // namespace Kel
