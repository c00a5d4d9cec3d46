// A level's kind, world and modifiers for the match.
#include "orchestration/PlayedLevel.h"

#include "levels/AddBlocksModifier.h"
#include "levels/ChangeColorsModifier.h"
#include "levels/HideBlocksModifier.h"
#include "levels/SpeedModifier.h"
#include "levels/ThrowGarbageModifier.h"
#include "levels/World.h"

namespace Kel {

namespace {

// Answers a match's questions from a stored level record, which it reads and does not change.
// CreateModifiers passes each optional settings block through AddIfEnabled, which skips one that
// is absent or disabled and otherwise appends a new modifier built from those settings. Every call
// therefore builds a fresh set, and the caller owns it.
template <class Kind, class KindSettings>
void AddIfEnabled(std::vector<std::unique_ptr<Modifier>>& made,
                  const std::optional<KindSettings>& settings) {
    if (settings && settings->enabled) {
        made.push_back(std::make_unique<Kind>(*settings));
    }
}

}  // namespace

MatchLevel::Type PlayedLevel::GetType() const {
    return static_cast<Type>(level_->type);
}

std::string PlayedLevel::World() const {
    // A record without a world gives an empty text, as the base class does by default.
    return level_->world != nullptr ? level_->world->ToString() : std::string();
}

std::vector<std::unique_ptr<Modifier>> PlayedLevel::CreateModifiers() const {
    std::vector<std::unique_ptr<Modifier>> made;
    AddIfEnabled<ThrowGarbageModifier>(made, level_->throwGarbage);
    AddIfEnabled<ChangeColorsModifier>(made, level_->changeColors);
    AddIfEnabled<AddBlocksModifier>(made, level_->addBlocksModifier);
    AddIfEnabled<SpeedModifier>(made, level_->speedModifier);
    AddIfEnabled<HideBlocksModifier>(made, level_->hideBlocksModifier);
    return made;
}

}  // namespace Kel
