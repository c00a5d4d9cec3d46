// A tiny block factory for the driver tests, so they need no data files: five normal kinds
// (Blue 1, Green 2, Yellow 3, Pink 4, Violet 5) and one garbage kind. Boards are drawn as text:
// one string per row, top row first, '.' empty, 'B' 'G' 'Y' 'P' 'V' a kind, 'X' garbage; a line
// "--" ends the field and the lines after it are the preview rows -1, -2, ...
#pragma once

#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "board/BlockDefinitionArray.h"
#include "board/GridSettings.h"
#include "board/IBlockFactory.h"
#include "support/Random.h"

namespace Kel {

class TestKinds : public IBlockFactory {
public:
    TestKinds() {
        const char* names[] = {"Blue", "Green", "Yellow", "Pink", "Violet"};
        for (int i = 0; i < 5; ++i) {
            normal[i].name = names[i];
            normal[i].id = static_cast<std::int8_t>(i + 1);
            normal[i].color = {0.1f * static_cast<float>(i), 0.5f, 0.5f, 1.0f};
            normal[i].explosionFX = "explode_" + normal[i].name;
        }
        garbage.name = "Garbage";
        garbage.id = 99;
        garbage.garbageSpawnFX = "garbage_spawn";
        garbage.garbageExplosionFX = "garbage_explode";
    }

    BlockDefinition normal[5];
    GarbageBlockDefinition garbage;
    Random global{1234};

    const BlockDefinition* FromChar(char c) const {
        static constexpr std::string_view CHARS = "BGYPV";
        if (c == 'X') {
            return &garbage;
        }
        const auto at = CHARS.find(c);
        return at == std::string_view::npos ? nullptr : &normal[at];
    }

    std::vector<const BlockDefinition*> GetNormalBlocks(int level, int width) override {
        std::vector<const BlockDefinition*> allowed;
        for (const BlockDefinition& def : normal) {
            if (def.minLevel <= level && (width <= 0 || def.minWidth <= width)) {
                allowed.push_back(&def);
            }
        }
        return allowed;
    }
    std::vector<const GarbageBlockDefinition*> GetGarbages(int) override { return {&garbage}; }
    const BlockDefinition* GetRandomNormal(
        int level, int width, GameRandom* gameRandom,
        std::span<const BlockDefinition* const> excluded) override {
        return PickNormal(GetNormalBlocks(level, width), excluded, gameRandom, global);
    }
    const GarbageBlockDefinition* GetRandomGarbage(int) override { return &garbage; }

    // Settings for a still board drawn by the picture: no start rows, no spawn animation, no
    // rise (tests that need the rise turn it back on).
    GridSettings Picture(std::initializer_list<std::string_view> rows) const {
        GridSettings s;
        s.startLines = 0;
        s.animateBlockSpawn = false;
        s.noScrolling = true;
        std::vector<std::string_view> field;
        std::vector<std::string_view> preview;
        bool inPreview = false;
        for (std::string_view row : rows) {
            if (row == "--") {
                inPreview = true;
            } else {
                (inPreview ? preview : field).push_back(row);
            }
        }
        s.height = static_cast<int>(field.size());
        s.width = field.empty() ? 0 : static_cast<int>(field.front().size());
        s.previewLines = static_cast<int>(preview.size());
        s.blocks = std::make_shared<std::vector<BlockDefinitionArray>>();
        for (int x = 0; x < s.width; ++x) {
            // Entry j of a column lies in row height - 1 - j, so preview row -k is entry
            // height - 1 + k.
            BlockDefinitionArray column(s.height + s.previewLines);
            for (std::size_t r = 0; r < field.size(); ++r) {
                column.b[r] = FromChar(field[r][static_cast<std::size_t>(x)]);
            }
            for (std::size_t k = 0; k < preview.size(); ++k) {
                column.b[field.size() + k] = FromChar(preview[k][static_cast<std::size_t>(x)]);
            }
            s.blocks->push_back(column);
        }
        return s;
    }
};

}  // namespace Kel
