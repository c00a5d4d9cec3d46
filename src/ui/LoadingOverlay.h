// The picture of a load until the transition art exists: a screen-wide overlay, above every
// other interface, whose opacity follows the loader's fade.
#pragma once

#include "engine/Behaviour.h"
#include "engine/ui/UIImage.h"
#include "orchestration/LoadingScript.h"

namespace Kel {

class LoadingOverlay : public Engine::Behaviour {
public:
    // Above the match display and any menu.
    static constexpr int SORTING_ORDER = 1000;

    // Builds the overlay under the loader's node; the loader outlives it (same node).
    explicit LoadingOverlay(const LoadingScript& loading) : loading_(loading) {}

    // The overlay's colour as last shown.
    Color Shown() const { return image_ != nullptr ? image_->color : Color::Black().WithAlpha(0); }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    const LoadingScript& loading_;
    Engine::UIImage* image_ = nullptr;
};

}  // namespace Kel
