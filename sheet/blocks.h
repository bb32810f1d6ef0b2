// Pieces of a sheet that stay together on one page: a line of text, a row of the aid.
#pragma once

#include "sheet/aid.h"
#include "sheet/drawing.h"
#include "sheet/flow.h"
#include "sheet/layout.h"

#include <vector>

namespace talvirance::sheet {

// Items from the block's top left corner.
struct Block {
    double height = 0;
    std::vector<SheetText> texts;
    std::vector<QRectF> boxes;
    std::vector<QRectF> marks;
    // Room above the block, unless it starts a page.
    double spaceBefore = 0;
    // Goes to the next page with the block that follows (a heading).
    bool keepWithNext = false;
    // The signs of a picture code and their charts.
    std::vector<SheetDrawing> drawings = {};
};

// `block` written `scale` times its size: a copy made smaller to fit its part of a page.
Block scaled(Block block, double scale);

// One block per line of `text` flowed in `width`.
std::vector<Block> textBlocks(const QString& text, const FlowStyle& style, double width,
                              const SheetMetrics& metrics);

// The heading of `aid` and its rows, in `width`.
std::vector<Block> aidBlocks(const Aid& aid, double width, const SheetMetrics& metrics);

} // namespace talvirance::sheet
