// The rare block spawner's routines.
#include "powers/PowerRareBlockSpawner.h"

#include "board/IBlockFactory.h"
#include "match/GridScript.h"

namespace Kel {

// Picks the normal kind with the highest minLevel and drops it on the target through SpawnBlock,
// while the user's side only empties the gauge and reports the use. The strict comparison keeps
// the first of equals: levels 1, 5, 5 give the second kind.
const BlockDefinition* PowerRareBlockSpawner::RareKind(IBlockFactory& factory) {
    const BlockDefinition* rare = nullptr;
    for (const BlockDefinition* kind : factory.GetNormalBlocks(ANY_LEVEL, 0)) {
        if (rare == nullptr || kind->minLevel > rare->minLevel) {
            rare = kind;
        }
    }
    return rare;
}

Engine::Routine PowerRareBlockSpawner::UsePowerRoutine(GridScript* driver, Grid* /*grid*/) {
    driver->SetPowerCharge(0);
    RaisePowerUsed(MakeParams(*driver));
    co_await Engine::NextFrame();
    EndPower(*driver);
}

Engine::Routine PowerRareBlockSpawner::UsePowerOnOpponentRoutine(GridScript* target, Grid* grid,
                                                                 PowerUseParams /*param*/) {
    IBlockFactory* factory = target->Factory();
    // Without a factory or a normal kind nothing drops, but the side effect still ends below.
    if (const BlockDefinition* kind = factory != nullptr ? RareKind(*factory) : nullptr) {
        co_await SpawnBlock(target, grid, COUNT, std::vector<const BlockDefinition*>(1, kind),
                            DELAY);
    }
    co_await Engine::NextFrame();
    EndPowerOnOpponent(*target);
}

}  // namespace Kel
