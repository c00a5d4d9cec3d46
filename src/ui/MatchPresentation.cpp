// Block and cursor art and looks, the views, the display, the cursors and the boards'
// presentation of the match scene.
#include "ui/MatchPresentation.h"

#include <iterator>
#include <string>
#include <utility>

#include "art/BlockArtDescription.h"
#include "engine/Node.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "fx/BoardEffects.h"
#include "match/BlockScript.h"
#include "players/PadCursorScript.h"
#include "players/UserSettings.h"
#include "support/Log.h"
#include "support/Text.h"
#include "ui/BoardPresentation.h"
#include "ui/GameUIScript.h"
#include "ui/WaitingCursor.h"

namespace Kel {

namespace {
// Draws block and cursor art, uploads it as textures and hands the looks to a match scene through
// its services. Install wires this up: set-up prepares the art and adds a display, and once the
// match is built the controllers get cursor templates and the boards their effects. Art, textures
// and looks follow the bank's colour set: PrepareArt renews them together, and OnColorSetChanged
// then refreshes the running match's block views. The view factory and callbacks capture this
// object, so it has to outlive their use.
constexpr const char* LOG_CONTEXT = "MatchPresentation";
static_assert(BoardPresentation::MASK_ORDER < MatchPresentation::CURSOR_ORDER,
              "cursors stay above what hides the rows below a board");

BlockLook LookOf(const BlockLookArt& art) {
    return {art.sprite, art.animations};
}

// The swap key's hint, a small tag on the keyboard cursor's upper right corner (world units of
// the cursor, one per cell; the cursor's node sits on the centre of its left cell).
constexpr Vec2 GLYPH_AT{1.45f, 0.5f};
constexpr float GLYPH_FONT = 0.36f;
constexpr float GLYPH_HEIGHT = 0.48f;
// The tag's width per column of its name (a wide character takes two), and on top of them.
constexpr float GLYPH_CHAR_WIDTH = 0.22f;
constexpr float GLYPH_PADDING = 0.2f;
constexpr Color GLYPH_BACK = Color::FromRgb(0x10141F, 0.9f);
constexpr Color GLYPH_TEXT = Color::FromRgb(0xFFE07A);

// Keeps the tag's words those of the cursor's button, its back as wide as they are.
class GlyphTag : public Engine::Behaviour {
public:
    GlyphTag(const PadCursorScript& cursor, Engine::ShapeRenderer& back, Engine::TextRenderer& text)
        : cursor_(cursor), back_(back), text_(text) {}

protected:
    void LateUpdate() override {
        const std::string& label = cursor_.button ? cursor_.button->Label() : text_.text;
        if (label == text_.text) {
            return;
        }
        text_.text = label;
        // Three columns give 3 * 0.22 + 0.2 = 0.86; an empty label gets no width at all, so the
        // padding does not leave a bare strip.
        back_.size.x =
            label.empty()
                ? 0.0f
                : GLYPH_CHAR_WIDTH * static_cast<float>(DisplayColumns(label)) + GLYPH_PADDING;
        // Shifted by half the width so that the left edge stays at 1.45: a tag 0.86 wide is
        // centred on 1.88.
        node().position.x = GLYPH_AT.x + back_.size.x / 2;
    }

private:
    const PadCursorScript& cursor_;
    Engine::ShapeRenderer& back_;
    Engine::TextRenderer& text_;
};

// The cursor's frame under its look node, so it grows and shrinks with the cursor, in the
// seat's colour.
CursorScript& Dress(CursorScript& cursor, const CursorArt::Look& look, Color tint) {
    Engine::Node& frame = cursor.Look().CreateChild("Frame");
    frame.layer = cursor.node().layer;
    frame.sortingOrder = MatchPresentation::CURSOR_ORDER;
    auto renderer = std::make_unique<Engine::SpriteRenderer>(look.sprite, tint);
    renderer->animator.SetAnimations({look.pulse});
    renderer->animator.Play(look.pulse.name);
    frame.SetDrawable(std::move(renderer));
    return cursor;
}

// Adds the key hint to the common dressing. Orders rise from frame to tag back to words, 100, 101
// and 102, so that each draws over the one before.
PadCursorScript& DressPad(PadCursorScript& cursor, const CursorArt::Look& look, Color tint) {
    Dress(cursor, look, tint);
    cursor.keyboardGlyph = true;
    Engine::Node& glyph = cursor.Glyph();
    glyph.layer = cursor.node().layer;
    glyph.position = {GLYPH_AT.x, GLYPH_AT.y, 0};
    glyph.sortingOrder = MatchPresentation::CURSOR_ORDER + 1;
    auto back = std::make_unique<Engine::ShapeRenderer>(Engine::ShapeRenderer::Shape::Rectangle,
                                                        Vec2{0, GLYPH_HEIGHT}, GLYPH_BACK);
    // The references are taken before the moves; the objects stay at the same address once handed
    // to their nodes, for GlyphTag to update.
    Engine::ShapeRenderer& backShown = *back;
    glyph.SetDrawable(std::move(back));
    Engine::Node& words = glyph.CreateChild("Label");
    words.layer = glyph.layer;
    words.sortingOrder = glyph.sortingOrder + 1;
    auto text = std::make_unique<Engine::TextRenderer>("", GLYPH_FONT, GLYPH_TEXT);
    Engine::TextRenderer& textShown = *text;
    words.SetDrawable(std::move(text));
    glyph.AddBehaviour<GlyphTag>(cursor, backShown, textShown);
    return cursor;
}
}  // namespace

Color MatchPresentation::SeatColor(int seat) {
    // The first seat keeps the art's own colours.
    static constexpr Color SEATS[] = {Color::White(), Color::FromRgb(0x7FD8FF),
                                      Color::FromRgb(0x8CFF9A), Color::FromRgb(0xFF8FD8)};
    // Seats beyond the fourth start over: seat 5 gets the colour of seat 1.
    return SEATS[static_cast<std::size_t>(seat) % std::size(SEATS)];
}

MatchPresentation::MatchPresentation(Engine::VideoOutput& video, BlockDefinitionBank& bank,
                                     int cellSize)
    : video_(video),
      bank_(bank),
      colorSetChange_(bank.OnColorSetChanged, [this](ColorSet) { OnColorSetChanged(); }),
      cellSize_(cellSize) {}

// The cursor texture is made together with cursorArt_, so that optional tells whether there is one
// to destroy.
MatchPresentation::~MatchPresentation() {
    ReleaseTextures();
    if (cursorArt_) {
        video_.DestroyTexture(cursorTexture_);
    }
}

// The list is emptied as well, so no texture is destroyed twice when the art is redrawn or the
// object goes.
void MatchPresentation::ReleaseTextures() {
    for (const Engine::Texture& texture : textures_) {
        video_.DestroyTexture(texture);
    }
    textures_.clear();
}

void MatchPresentation::PrepareArt() {
    // Scenes after the first end here without drawing as long as the colour set is the same.
    if (art_ && artColorSet_ == bank_.GetColorSet()) {
        return;
    }
    // Old textures and looks go before the new art is made, as the looks describe sprites of the
    // old atlases.
    ReleaseTextures();
    looks_.Clear();
    std::vector<BlockArtDescription> descriptions;
    for (const BlockDefinition* def : bank_.Definitions()) {
        descriptions.push_back(BlockArtDescription::FromMaterial({def, bank_.GetMaterial(def)}));
    }
    art_ = BlockArt::Generate(descriptions, cellSize_);
    artColorSet_ = bank_.GetColorSet();
    // One texture per atlas in the same order, so index i of textures_ belongs to atlas i.
    for (const Engine::Image& atlas : art_->Atlases()) {
        textures_.push_back(video_.CreateTexture(atlas));
    }
    art_->SetTextures(textures_);
    // The cursor's colours do not follow the palette: it is drawn once.
    if (!cursorArt_) {
        cursorArt_ = CursorArt::Generate(cellSize_);
        cursorTexture_ = video_.CreateTexture(cursorArt_->Atlas());
        cursorArt_->SetTexture(cursorTexture_);
    }

    // Looks are filled after SetTextures, from the art that now has its textures; a kind without
    // art is logged and gets no look, and the rest go on.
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

void MatchPresentation::OnColorSetChanged() {
    // Before the first match the art is drawn with the palette of its time.
    if (!art_) {
        return;
    }
    PrepareArt();
    KelGameScript* game = KelGameScript::Instance();
    if (game == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < game->Players().size(); ++i) {
        GridScript& board = game->Board(static_cast<int>(i));
        if (board.TheGrid() == nullptr) {
            continue;
        }
        for (const Block& block : board.TheGrid()->Blocks()) {
            // dynamic_cast gives null for a missing view and for one of another type; both are
            // skipped.
            if (auto* view = dynamic_cast<BlockScript*>(board.ViewOf(&block))) {
                view->SetMaterial();
            }
        }
    }
}

std::vector<PlayerScript::CursorTemplate> MatchPresentation::CursorTemplates(int seat) const {
    if (!cursorArt_) {
        return PlayerScript::DefaultCursorTemplates();
    }
    // The templates hold a reference to the art in this object, so they must not be called after
    // it is gone; the tint is copied.
    const CursorArt& art = *cursorArt_;
    const Color tint = SeatColor(seat);
    return {
        {InputType::GamepadKeyboard,
         [&art, tint](Engine::Node& board) -> CursorScript& {
             return DressPad(board.CreateChild("Cursor").AddBehaviour<PadCursorScript>(), art.Pad(),
                             tint);
         }},
        {InputType::TactileMouse,
         [&art, tint](Engine::Node& board) -> CursorScript& {
             return Dress(board.CreateChild("Cursor").AddBehaviour<CursorScript>(), art.Touch(),
                          tint);
         }},
    };
}

void MatchPresentation::Install(GameScene::Services& services) {
    services.display = &front_;
    services.viewFactory = [this](Engine::Node& blockNode) -> BlockView& {
        return blockNode.AddBehaviour<BlockScript>(looks_, visualRandom_);
    };
    // The effects already in place are captured here, so effects put into the services after
    // Install do not reach the boards through this chain.
    MatchEffects* next = services.effects;
    services.configure = [this, next,
                          earlier = std::move(services.configure)](KelGameScript& game) {
        PrepareArt();
        // Beside the match controller, under the scene's root.
        Engine::Node* root = game.node().Parent();
        // A controller without a parent becomes the holder's parent itself.
        Engine::Node& holder = (root != nullptr ? *root : game.node()).CreateChild("Game UI");
        auto& display = holder.AddBehaviour<GameUIScript>();
        display.panels = panels_;
        display.facingSeats = facingSeats_;
        display.resultHint = resultHint_;
        // The players and boards are walked once the match reports itself built, not during
        // set-up.
        game.OnMatchBuilt.Subscribe([this, next](KelGameScript& built) {
            // The controllers make their cursors from their first frame on.
            for (PlayerScript* controller : built.Players()) {
                controller->cursorTemplates = CursorTemplates(controller->player.index);
                if (controller->player.type == PlayerType::Local) {
                    controller->node().AddBehaviour<WaitingCursor>(*controller);
                }
            }
            AddBoardPresentations(built, next);
        });
        // Calling an empty std::function throws, and there may have been no earlier set-up.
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
        BoardEffects::Options options;
        options.allowShake = UserSettings::Current().ScreenShake();
        // Drawn in board order from the generator just seeded, so each board has its own draw and
        // it repeats with the match.
        options.seed = visualRandom_.NextUInt();
        auto& effects = board.node().AddBehaviour<BoardEffects>(options, next);
        // The chain runs from the presentation to this board's effects to next, the one set of
        // effects that all the boards share.
        board.effects = &board.node().AddBehaviour<BoardPresentation>(&effects);
    }
}

}  // namespace Kel
