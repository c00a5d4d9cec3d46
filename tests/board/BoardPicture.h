// Boards for the board tests, drawn as text: one string per row, top row first, one character per
// cell: '.' empty, 'B' 'G' 'Y' 'P' 'V' a block kind, 'X' garbage (adjacent X in a row form one
// piece). A line "--" ends the field; the lines after it are the preview rows -1, -2, ... Preview
// rows the picture leaves out are filled with Violet, as in play, where they are always dealt:
// otherwise the stack would fall into them.
// Also a small fixed set of test kinds, and a capture of log messages.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/Grid.h"
#include "board/IBlockFactory.h"
#include "support/Log.h"

namespace Kel {

constexpr float DT = 1.0f / 60.0f;
// The speed a block view gives its block (cells per second sideways and down).
constexpr Vec2 VIEW_SPEED{12.0f, 12.5f};

// Five normal kinds (Blue 1, Green 2, Yellow 3, Pink 4, Violet 5) and one garbage kind.
class PictureKinds : public IBlockFactory {
public:
    PictureKinds() {
        const char* names[] = {"Blue", "Green", "Yellow", "Pink", "Violet"};
        for (int i = 0; i < 5; ++i) {
            normal[i].name = names[i];
            normal[i].id = static_cast<std::int8_t>(i + 1);
        }
        garbage.name = "Garbage";
        garbage.id = 99;
        dealt = {&normal[0], &normal[1], &normal[2], &normal[3], &normal[4]};
    }

    BlockDefinition normal[5];
    GarbageBlockDefinition garbage;
    // The kinds GetNormalBlocks offers (tests may narrow it).
    std::vector<const BlockDefinition*> dealt;
    bool hasGarbage = true;
    Random global{99};

    const BlockDefinition* FromChar(char c) const {
        static constexpr std::string_view CHARS = "BGYPV";
        if (c == 'X') {
            return &garbage;
        }
        const auto at = CHARS.find(c);
        return at == std::string_view::npos ? nullptr : &normal[at];
    }
    static char ToChar(const Block& block) {
        if (block.IsEmpty()) {
            return '.';
        }
        return block.IsGarbage() ? 'X' : block.Definition()->name[0];
    }

    std::vector<const BlockDefinition*> GetNormalBlocks(int level, int width) override {
        std::vector<const BlockDefinition*> allowed;
        for (const BlockDefinition* def : dealt) {
            if (def->minLevel <= level && (width <= 0 || def->minWidth <= width)) {
                allowed.push_back(def);
            }
        }
        return allowed;
    }
    std::vector<const GarbageBlockDefinition*> GetGarbages(int) override {
        if (!hasGarbage) {
            return {};
        }
        return {&garbage};
    }
    const BlockDefinition* GetRandomNormal(
        int level, int width, GameRandom* gameRandom,
        std::span<const BlockDefinition* const> excluded) override {
        return PickNormal(GetNormalBlocks(level, width), excluded, gameRandom, global);
    }
    const GarbageBlockDefinition* GetRandomGarbage(int level) override {
        const auto kinds = GetGarbages(level);
        return kinds.empty() ? nullptr : kinds[global.Range(0, static_cast<int>(kinds.size()))];
    }
};

struct BoardOptions {
    int height = 0;  // 0: the picture's field rows
    int previewLines = 2;
    int seed = 1;
    bool start = true;  // Start(1, 0): no random rows
};

struct PictureSize {
    int width = 0;
    int fieldRows = 0;
};

inline Grid::Layout PictureLayout(const PictureKinds& kinds,
                                  std::initializer_list<std::string_view> rows, int previewLines,
                                  PictureSize& size) {
    std::vector<std::string_view> field, preview;
    bool inPreview = false;
    for (const std::string_view row : rows) {
        if (row == "--") {
            inPreview = true;
            continue;
        }
        (inPreview ? preview : field).push_back(row);
        size.width = std::max(size.width, static_cast<int>(row.size()));
    }
    size.fieldRows = static_cast<int>(field.size());
    const std::string filler(static_cast<std::size_t>(size.width), 'V');
    while (static_cast<int>(preview.size()) < previewLines) {
        preview.push_back(filler);
    }
    // Columns from the left, so a garbage cell's left neighbour is defined before it.
    Grid::Layout layout;
    for (int x = 0; x < size.width; ++x) {
        for (int i = 0; i < size.fieldRows; ++i) {
            if (const BlockDefinition* def = kinds.FromChar(field[i][x])) {
                layout.push_back({{x, size.fieldRows - 1 - i}, def});
            }
        }
        for (int i = 0; i < static_cast<int>(preview.size()); ++i) {
            if (const BlockDefinition* def = kinds.FromChar(preview[i][x])) {
                layout.push_back({{x, -1 - i}, def});
            }
        }
    }
    return layout;
}

inline std::unique_ptr<Grid> MakeGrid(PictureKinds& kinds,
                                      std::initializer_list<std::string_view> rows,
                                      BoardOptions options = {}) {
    PictureSize size;
    const Grid::Layout layout = PictureLayout(kinds, rows, options.previewLines, size);
    const int height = options.height > 0 ? options.height : size.fieldRows;
    auto grid = std::make_unique<Grid>(Vec2{}, size.width, height, options.previewLines, kinds,
                                       layout, options.seed, kinds.global);
    for (Block& block : grid->Blocks()) {
        block.movingSpeed = VIEW_SPEED;
    }
    if (options.start) {
        grid->Start(1, 0);
    }
    return grid;
}

// The field rows, top first, in the picture's notation ('-' no cell), then "--" and the preview
// rows.
inline std::string Draw(const Grid& grid) {
    std::string text;
    for (int y = grid.height - 1; y >= -grid.previewLines; --y) {
        if (y == -1) {
            text += "--\n";
        }
        for (int x = 0; x < grid.width; ++x) {
            const Block* block = grid.Get(x, y);
            text += block == nullptr ? '-' : PictureKinds::ToChar(*block);
        }
        text += '\n';
    }
    return text;
}

// Updates that neither rise nor recycle: for tests of swaps, falls and combos.
inline void Step(Grid& grid, int updates, bool checkCombos = true) {
    for (int i = 0; i < updates; ++i) {
        grid.Update(0, DT, checkCombos, true);
    }
}

// Log messages raised while it lives, as "LEVEL|message".
class LogCapture {
public:
    LogCapture()
        : debug_(Log::LogDebug(), Listener("DEBUG")),
          info_(Log::LogInfo(), Listener("INFO")),
          warning_(Log::LogWarning(), Listener("WARN")),
          error_(Log::LogError(), Listener("ERROR")) {}

    std::vector<std::string> messages;

    bool Contains(std::string_view text) const {
        return std::any_of(messages.begin(), messages.end(),
                           [&](const std::string& m) { return m.find(text) != std::string::npos; });
    }

private:
    Log::MessageEvent::Listener Listener(std::string level) {
        return [this, level](const std::string& message, std::string_view) {
            messages.push_back(level + "|" + message);
        };
    }

    ScopedSubscription debug_, info_, warning_, error_;
};

}  // namespace Kel
