// Generating the block art: plan each look's frames, lay them out on atlas pages, draw them.
#include "art/BlockArt.h"

#include <algorithm>
#include <utility>

#include "art/AtlasLayout.h"
#include "art/BlockAnimationPlan.h"
#include "art/BlockPainter.h"
#include "support/Log.h"

namespace Kel {
namespace {

// One look to draw: its painter, its animations as indices into its distinct poses, and where
// the result goes.
struct LookJob {
    BlockPainter painter;
    // Not owned; the lists are static and outlive the job.
    const std::vector<BlockAnimationPlan>* plans;
    // Points into the BlockArt being generated, whose list of kinds must not be resized while jobs
    // exist.
    BlockLookArt* target;
    // Each distinct pose once, in order of first use; slots runs parallel to it.
    std::vector<BlockPose> poses;
    // One list per plan, in the order of plans, each entry an index into poses.
    std::vector<std::vector<int>> frames;
    std::vector<AtlasLayout::Slot> slots;
};

// Gives equal poses one shared index, so each is drawn and stored once. After "default" takes
// index 0, the six frames of "blink" become 1, 2, 3, 3, 2, 1 and need only three new cells.
void PlanFrames(LookJob& job) {
    for (const BlockAnimationPlan& plan : *job.plans) {
        std::vector<int>& indices = job.frames.emplace_back();
        for (const BlockPose& pose : plan.frames) {
            auto found = std::find(job.poses.begin(), job.poses.end(), pose);
            if (found == job.poses.end()) {
                // Inserting may move the vector's storage, so the iterator is taken anew from the
                // result before the index is computed.
                found = job.poses.insert(job.poses.end(), pose);
            }
            indices.push_back(static_cast<int>(found - job.poses.begin()));
        }
    }
}

// The still sprite and every animation frame hold their own copy of the texture, so all of them
// have to be updated.
void SetTexture(BlockLookArt& look, Engine::Texture texture) {
    look.sprite.texture = texture;
    for (Engine::SpriteAnimation& animation : look.animations) {
        for (Engine::Sprite& frame : animation.frames) {
            frame.texture = texture;
        }
    }
}

// A single resting frame under the usual name lets the hidden look go through the same planning
// and drawing as the others.
const std::vector<BlockAnimationPlan>& HiddenPlans() {
    static const std::vector<BlockAnimationPlan> plans{{"default", 12.0f, true, {BlockPose{}}}};
    return plans;
}

}  // namespace

// Returns null for an unknown name. The pointer refers into this look's own list and is valid only
// while that list is unchanged.
const Engine::SpriteAnimation* BlockLookArt::Find(std::string_view name) const {
    for (const Engine::SpriteAnimation& animation : animations) {
        if (animation.name == name) {
            return &animation;
        }
    }
    return nullptr;
}

// Works in passes: collect one job per look, place every job's poses, create the atlas images,
// then draw and build the animations. The images carry no textures yet; SetTextures fills those in
// afterwards.
BlockArt BlockArt::Generate(std::span<const BlockArtDescription> kinds, int cellSize) {
    BlockArt art;
    art.cellSize_ = std::clamp(cellSize, MIN_CELL_SIZE, MAX_CELL_SIZE);
    if (art.cellSize_ != cellSize) {
        Log::Warning("ART - Block cell size " + std::to_string(cellSize) +
                     " is out of range, using " + std::to_string(art.cellSize_));
    }
    // Sized in full before the loop, because the jobs keep pointers to the looks inside these
    // elements.
    art.kinds_.resize(kinds.size());

    std::vector<LookJob> jobs;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const BlockArtDescription& kind = kinds[i];
        BlockKindArt& target = art.kinds_[i];
        target.name = kind.name;
        target.garbage = kind.garbage;
        if (!kind.garbage) {
            // A normal block has only the single look; its left, middle and right looks stay
            // empty.
            jobs.push_back({BlockPainter(kind, BlockPart::Single, art.cellSize_),
                            &BlockAnimationPlan::Normal(),
                            &target.single,
                            {},
                            {},
                            {}});
            continue;
        }
        for (const auto& [part, look] : {std::pair{BlockPart::Single, &target.single},
                                         std::pair{BlockPart::Left, &target.left},
                                         std::pair{BlockPart::Middle, &target.middle},
                                         std::pair{BlockPart::Right, &target.right}}) {
            jobs.push_back({BlockPainter(kind, part, art.cellSize_),
                            &BlockAnimationPlan::Garbage(),
                            look,
                            {},
                            {},
                            {}});
        }
    }
    jobs.push_back({BlockPainter::Hidden(art.cellSize_), &HiddenPlans(), &art.hidden_, {}, {}, {}});

    AtlasLayout layout(art.cellSize_, ATLAS_SIZE);
    // All groups are placed before any image is created, since a page's size depends on how many
    // cells end up on it.
    for (LookJob& job : jobs) {
        PlanFrames(job);
        job.slots = layout.PlaceGroup(static_cast<int>(job.poses.size()));
    }
    for (const Engine::PixelSize size : layout.PageSizes()) {
        art.atlases_.emplace_back(size.width, size.height);
    }

    // One cell spans one world unit whatever its pixel size, so changing the cell size changes
    // detail and not scale.
    const float pixelsPerUnit = static_cast<float>(art.cellSize_);
    for (LookJob& job : jobs) {
        // A group never spans pages, so the first slot's page holds for the whole look. There is
        // always a first slot, as every plan list has at least one frame.
        const int page = job.slots.front().page;
        Engine::Image& atlas = art.atlases_[static_cast<std::size_t>(page)];
        std::vector<Engine::Sprite> sprites;
        for (std::size_t pose = 0; pose < job.poses.size(); ++pose) {
            const Engine::PixelRect& rect = job.slots[pose].rect;
            job.painter.Paint(job.poses[pose], atlas, rect.x, rect.y);
            // The texture already has the atlas's size but keeps 0 as its first value until
            // SetTextures replaces it.
            sprites.push_back(
                {Engine::Texture{0, atlas.Width(), atlas.Height()},
                 Rect{static_cast<float>(rect.x), static_cast<float>(rect.y),
                      static_cast<float>(rect.width), static_cast<float>(rect.height)},
                 {0.5f, 0.5f},
                 pixelsPerUnit});
        }
        BlockLookArt& look = *job.target;
        look.atlas = page;
        for (std::size_t a = 0; a < job.plans->size(); ++a) {
            const BlockAnimationPlan& plan = (*job.plans)[a];
            Engine::SpriteAnimation& animation = look.animations.emplace_back();
            animation.name = plan.name;
            animation.frameRate = plan.frameRate;
            animation.loop = plan.loop;
            for (const int index : job.frames[a]) {
                animation.frames.push_back(sprites[static_cast<std::size_t>(index)]);
            }
        }
        // The first animation is "default", so the still sprite is the rest pose.
        look.sprite = look.animations.front().frames.front();
    }
    return art;
}

const BlockKindArt* BlockArt::Find(std::string_view name) const {
    for (const BlockKindArt& kind : kinds_) {
        if (kind.name == name) {
            return &kind;
        }
    }
    return nullptr;
}

void BlockArt::SetTextures(std::span<const Engine::Texture> textures) {
    // Textures are matched to atlases by position, so a different count is refused whole and every
    // sprite keeps the texture it had.
    if (textures.size() != atlases_.size()) {
        Log::Error("ART - " + std::to_string(textures.size()) + " textures given for " +
                   std::to_string(atlases_.size()) + " block atlases");
        return;
    }
    auto apply = [&textures](BlockLookArt& look) {
        SetTexture(look, textures[static_cast<std::size_t>(look.atlas)]);
    };
    for (BlockKindArt& kind : kinds_) {
        apply(kind.single);
        // Only garbage had these three looks generated.
        if (kind.garbage) {
            apply(kind.left);
            apply(kind.middle);
            apply(kind.right);
        }
    }
    apply(hidden_);
}

}  // namespace Kel
