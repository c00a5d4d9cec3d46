// What makes a match scene a picture: the block art drawn once for the bank's kinds and palette
// and uploaded as textures, the looks the block views read, a drawn view for every block (idle
// animations from a generator of their own), a match display in every match scene, and each
// board's camera framing and backdrop, and the players' cursors with their look. It outlives the
// scenes it serves; install it into the match scene's services before registering them.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "art/BlockArt.h"
#include "art/CursorArt.h"
#include "engine/render/Texture.h"
#include "engine/render/VideoOutput.h"
#include "match/BlockDefinitionBank.h"
#include "match/BlockLooks.h"
#include "match/ColorSet.h"
#include "orchestration/GameScene.h"
#include "players/PlayerScript.h"
#include "support/Random.h"
#include "ui/GameUIFront.h"
#include "ui/MatchPanels.h"

namespace Kel {

class MatchPresentation {
public:
    // Cursors draw above every block, even a highlighted or vanishing one, and below pop-ups.
    static constexpr int CURSOR_ORDER = 100;

    // video and bank outlive this object; cellSize: pixels per cell of the block art.
    // A change of the bank's palette redraws the art at once and every block of the running
    // match takes its new look.
    MatchPresentation(Engine::VideoOutput& video, BlockDefinitionBank& bank,
                      int cellSize = BlockArt::DEFAULT_CELL_SIZE);
    ~MatchPresentation();
    MatchPresentation(const MatchPresentation&) = delete;
    MatchPresentation& operator=(const MatchPresentation&) = delete;

    // Sets the display and the view factory, and adds to the scene's set-up: the art (drawn at
    // the first scene, again after a palette change), the match display, the cursor templates of
    // every controller, and a presentation for every board in front of the effects already set.
    // An earlier set-up still runs, after it.
    void Install(GameScene::Services& services);

    // The panels handed to every match display; null: the stand-ins. Not owned.
    void SetPanels(MatchPanels* panels) { panels_ = panels; }
    // The match displays' seating (GameUIScript::facingSeats).
    void SetFacingSeats(bool facing) { facingSeats_ = facing; }
    // The text key shown below a match's result: how to play again or leave
    // (GameUIScript::resultHint).
    void SetResultHint(std::string hint) { resultHint_ = std::move(hint); }

    // Draws the art and fills the looks unless they are those of the bank's palette already.
    void PrepareArt();
    const BlockLooks& Looks() const { return looks_; }
    // None before the first PrepareArt.
    const BlockArt* Art() const { return art_ ? &*art_ : nullptr; }
    std::span<const Engine::Texture> Textures() const { return textures_; }
    MatchDisplay& Display() { return front_; }
    // The keyboard and gamepad cursor and the grabbed block's of a seat (a player's index),
    // drawn with the cursor art in the seat's colour (drawn by PrepareArt; the templates are
    // used once it is). The keyboard cursor carries the swap key's hint.
    std::vector<PlayerScript::CursorTemplate> CursorTemplates(int seat) const;
    // The cursor art's tint for a seat; the first is white, the art's own look.
    static Color SeatColor(int seat);

private:
    void ReleaseTextures();
    void OnColorSetChanged();
    void AddBoardPresentations(KelGameScript& game, MatchEffects* next);

    Engine::VideoOutput& video_;
    const BlockDefinitionBank& bank_;
    ScopedSubscription colorSetChange_;
    int cellSize_;
    std::optional<BlockArt> art_;
    ColorSet artColorSet_ = ColorSet::Default;
    std::vector<Engine::Texture> textures_;
    std::optional<CursorArt> cursorArt_;
    Engine::Texture cursorTexture_;
    BlockLooks looks_;
    // The block views' idle draws: never one of the match's generators.
    Random visualRandom_;
    GameUIFront front_;
    MatchPanels* panels_ = nullptr;
    bool facingSeats_ = false;
    std::string resultHint_;
};

}  // namespace Kel
