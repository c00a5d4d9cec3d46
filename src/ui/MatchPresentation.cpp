// Block art and looks, the views, the display and the boards' presentation of the match scene.
#include "ui/MatchPresentation.h"

#include <utility>

#include "art/BlockArtDescription.h"
#include "engine/Node.h"
#include "match/BlockScript.h"
#include "support/Log.h"
#include "ui/BoardPresentation.h"
#include "ui/GameUIScript.h"

namespace Kel {

namespace {
constexpr const char* LOG_CONTEXT = "MatchPresentation";

BlockLook LookOf(const BlockLookArt& art) {
    return {art.sprite, art.animations};
}
}  // namespace

MatchPresentation::MatchPresentation(Engine::VideoOutput& video, const BlockDefinitionBank& bank,
                                     int cellSize)
    : video_(video), bank_(bank), cellSize_(cellSize) {}

MatchPresentation::~MatchPresentation() {
    ReleaseTextures();
}

void MatchPresentation::ReleaseTextures() {
    for (const Engine::Texture& texture : textures_) {
        video_.DestroyTexture(texture);
    }
    textures_.clear();
}

void MatchPresentation::PrepareArt() {
    if (art_ && artColorSet_ == bank_.GetColorSet()) {
        return;
    }
    ReleaseTextures();
    looks_.Clear();
    std::vector<BlockArtDescription> descriptions;
    for (const BlockDefinition* def : bank_.Definitions()) {
        descriptions.push_back(BlockArtDescription::FromMaterial({def, bank_.GetMaterial(def)}));
    }
    art_ = BlockArt::Generate(descriptions, cellSize_);
    artColorSet_ = bank_.GetColorSet();
    for (const Engine::Image& atlas : art_->Atlases()) {
        textures_.push_back(video_.CreateTexture(atlas));
    }
    art_->SetTextures(textures_);

    for (const BlockDefinition* def : bank_.Definitions()) {
        const BlockKindArt* kind = art_->Find(def->name);
        if (kind == nullptr) {
            Log::Warning("No art for block kind " + def->name, LOG_CONTEXT);
            continue;
        }
        looks_.Set(def, GarbagePart::Single, LookOf(kind->single));
        if (kind->garbage) {
            looks_.Set(def, GarbagePart::Left, LookOf(kind->left));
            looks_.Set(def, GarbagePart::Middle, LookOf(kind->middle));
            looks_.Set(def, GarbagePart::Right, LookOf(kind->right));
        }
    }
    looks_.SetHidden(LookOf(art_->Hidden()));
}

void MatchPresentation::Install(GameScene::Services& services) {
    services.display = &front_;
    services.viewFactory = [this](Engine::Node& blockNode) -> BlockView& {
        return blockNode.AddBehaviour<BlockScript>(looks_, visualRandom_);
    };
    MatchEffects* next = services.effects;
    services.configure = [this, next,
                          earlier = std::move(services.configure)](KelGameScript& game) {
        PrepareArt();
        // Beside the match controller, under the scene's root.
        Engine::Node* root = game.node().Parent();
        Engine::Node& holder = (root != nullptr ? *root : game.node()).CreateChild("Game UI");
        holder.AddBehaviour<GameUIScript>().panels = panels_;
        game.OnMatchBuilt.Subscribe(
            [this, next](KelGameScript& built) { AddBoardPresentations(built, next); });
        if (earlier) {
            earlier(game);
        }
    };
}

void MatchPresentation::AddBoardPresentations(KelGameScript& game, MatchEffects* next) {
    // Idle animations replay with the match.
    visualRandom_.SetSeed(static_cast<std::uint64_t>(std::max(0, game.Settings().seed)));
    for (std::size_t i = 0; i < game.Players().size(); ++i) {
        GridScript& board = game.Board(static_cast<int>(i));
        board.effects = &board.node().AddBehaviour<BoardPresentation>(next);
    }
}

}  // namespace Kel
