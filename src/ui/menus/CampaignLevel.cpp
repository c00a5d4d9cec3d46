// Building and marking a level's point.
#include "ui/menus/CampaignLevel.h"

#include "campaign/CampaignPictures.h"
#include "engine/NodeTweens.h"
#include "engine/ui/RectTransform.h"
#include "ui/Theme.h"

namespace Kel {

namespace {

// Draws one selectable level point out of stacked pictures and switches them to show its state.
// Create builds the point in its locked look with the ring and both marks hidden; SetLevel then
// gives it a level and picks the disc's colour and the mark, and SetSelected handles the ring and
// the size. Selection and level state are independent, so either can change without touching the
// other.
constexpr float SELECT_SECONDS = 0.15f;
const Color OPEN = Color::FromRgb(0xF2F5FC);
const Color LOCKED = Color::FromRgb(0x3A4260, 0.85f);
const Color NOT_DONE = Theme::BUTTON_SELECTED;

Engine::UIImage& Picture(Engine::Node& parent, const std::string& name, float size,
                         CampaignMapArt::Marker marker, Color color) {
    Engine::Node& node = Theme::Place(parent, name, {0.5f, 0.5f}, {size, size});
    auto& image = node.AddBehaviour<Engine::UIImage>(color);
    // Without the campaign pictures the image keeps no sprite, only its colour and size, so the
    // point can still be built.
    if (CampaignPictures* pictures = CampaignPictures::Get()) {
        image.sprite = pictures->Marker(marker);
    }
    image.pointerTarget = false;
    return image;
}

}  // namespace

CampaignLevel& CampaignLevel::Create(Engine::Node& parent, const std::string& name, Vec2 position) {
    Engine::Node& node = Theme::Place(parent, name, {0.5f, 0.5f}, {SIZE, SIZE}, position);
    auto& point = node.AddBehaviour<CampaignLevel>();
    point.canvasGroup_ = &node.AddBehaviour<Engine::CanvasGroup>();
    // At 1.45 times the disc's size the ring reaches 0.225 of SIZE past it on each side, which
    // leaves room for it to show around the disc.
    point.ring_ =
        &Picture(node, "Ring", SIZE * 1.45f, CampaignMapArt::Marker::Ring, Theme::ACCENT).node();
    point.disc_ = &Picture(node, "Disc", SIZE, CampaignMapArt::Marker::Disc, LOCKED);
    // The disc takes the pointer; its tint follows the button's state.
    point.disc_->pointerTarget = true;
    point.notCompleted_ =
        &Picture(node, "Not completed", SIZE * 0.4f, CampaignMapArt::Marker::Disc, NOT_DONE).node();
    point.completed_ =
        &Picture(node, "Completed", SIZE * 0.78f, CampaignMapArt::Marker::Star, Theme::ACCENT)
             .node();
    point.ring_->SetActive(false);
    point.notCompleted_->SetActive(false);
    point.completed_->SetActive(false);
    return point;
}

// A locked level shows neither mark, even when `done` is true; an unlocked one shows exactly one
// of the two. Calling it again with new flags resets the colour and both marks, so no earlier
// state lingers.
void CampaignLevel::SetLevel(std::shared_ptr<const Level> level, bool unlocked, bool done) {
    level_ = std::move(level);
    isUnlocked_ = unlocked;
    disc_->color = unlocked ? OPEN : LOCKED;
    completed_->SetActive(unlocked && done);
    notCompleted_->SetActive(unlocked && !done);
}

bool CampaignLevel::ShowsCompleted() const {
    return completed_->IsActiveSelf();
}

bool CampaignLevel::ShowsNotCompleted() const {
    return notCompleted_->IsActiveSelf();
}

void CampaignLevel::SetSelected(bool selected) {
    // Repeating the current state returns early, so a caller may set it every frame without
    // restarting the scale tween.
    if (selected == selected_) {
        return;
    }
    selected_ = selected;
    ring_->SetActive(selected);
    const float scale = selected ? SELECTED_SCALE : 1.0f;
    // The ring switches at once while the size takes 0.15 seconds, on real time so that it also
    // moves when the time scale is zero. Scaling the point's own node carries the disc, ring and
    // marks along.
    Engine::NodeTweens::Scale(node(), {scale, scale}, SELECT_SECONDS)
        .SetEase(Ease::OutBack)
        .SetUpdate(true);
}

}  // namespace Kel
