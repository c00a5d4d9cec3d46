// Draws one cell of a block kind in one pose, straight into an atlas: a rounded body with an
// outline, a bevel, a soft highlight and shade, the kind's symbol or garbage surface, and a face.
// Shapes are signed distances evaluated per pixel, so edges are anti-aliased by their coverage.
#pragma once

#include <vector>

#include "art/BlockArtDescription.h"
#include "art/BlockPose.h"
#include "art/BlockSymbol.h"
#include "art/Sdf.h"
#include "engine/render/Image.h"
#include "support/Math.h"

namespace Kel {

// Which cell of a garbage piece: the open sides join the neighbouring cells.
enum class BlockPart { Single, Left, Middle, Right };

class BlockPainter {
public:
    // An unknown symbol logs a warning and draws none.
    BlockPainter(const BlockArtDescription& description, BlockPart part, int cellSize);
    // The neutral block with a question mark drawn over hidden blocks.
    static BlockPainter Hidden(int cellSize);

    // Fills the cellSize square at (left, top) of the target.
    void Paint(const BlockPose& pose, Engine::Image& target, int left, int top) const;

private:
    BlockPainter(const BlockArtDescription& description, BlockPart part, int cellSize, bool hidden);

    // Coordinates: -1 to 1 across the cell, y down; q is on the body, after undoing its motion.
    // Everything below the face, with the body's coverage as alpha.
    Color BodyAt(Vec2 q) const;
    Color BurstAt(Vec2 p, float progress) const;
    float BodyDistance(Vec2 q) const;
    // Each layer paints over color, inside the body.
    void PaintBody(Vec2 q, float bodyDistance, Color& color) const;
    void PaintSymbol(Vec2 q, Color& color) const;
    void PaintQuestionMark(Vec2 q, Color& color) const;
    void PaintPlanks(Vec2 q, Color& color) const;
    void PaintCracks(Vec2 q, Color& color) const;
    void PaintRivets(Vec2 q, Color& color) const;
    void PaintHighlight(Vec2 q, Color& color) const;
    void PaintFace(Vec2 q, const BlockPose& pose, Color& color) const;
    void PaintEye(Vec2 q, Vec2 centre, float side, const BlockPose& pose, Color& color) const;
    void PaintMouth(Vec2 at, const BlockPose& pose, Color& color) const;
    void PaintSweat(Vec2 q, Color& color) const;

    // Lays colour over the painted one where a shape covers the pixel.
    void Fill(Color& color, Color layer, float distance) const {
        const float alpha = layer.a * Sdf::Coverage(distance, pixel_);
        if (alpha > 0.0f) {
            color = Color::Lerp(color, layer.WithAlpha(1.0f), alpha);
        }
    }
    // The same for a distance measured in face coordinates.
    void FillFace(Color& color, Color layer, float distance) const;

    Color base_;
    // BodyAt of every pixel of a body at rest, which most frames show.
    std::vector<Color> restingBody_;
    BlockSymbol symbol_ = BlockSymbol::None;
    bool garbage_ = false;
    bool hidden_ = false;
    BlockPart part_ = BlockPart::Single;
    // Garbage wears a smaller face.
    float faceScale_ = 1.0f;
    int cellSize_;
    // One pixel in cell coordinates.
    float pixel_;
};

}  // namespace Kel
