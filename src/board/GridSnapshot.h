// The board's integer snapshot: one signed 8-bit code per cell of the playing field, indexed by
// column and row (row 0 is the lowest playing row). -1 no cell, 0 empty (or removed, or inactive),
// 99 garbage, otherwise the kind's id. Fixed capacity, so a copy lives on the stack: the computer
// player copies it for every candidate move it rates.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace Kel {

struct GridSnapshot {
    // Largest board a snapshot holds; boards are 6 x 10 by default.
    static constexpr int MAX_WIDTH = 16;
    static constexpr int MAX_HEIGHT = 24;

    static constexpr std::int8_t NO_CELL = -1;
    static constexpr std::int8_t EMPTY = 0;
    static constexpr std::int8_t GARBAGE = 99;

    int width = 0;
    int height = 0;
    std::array<std::int8_t, MAX_WIDTH * MAX_HEIGHT> cells{};

    GridSnapshot() { cells.fill(NO_CELL); }
    GridSnapshot(int w, int h) : width(w), height(h) { cells.fill(NO_CELL); }

    // A block kind's id, which gravity moves and runs are made of.
    static constexpr bool IsBlock(int code) { return code >= 1 && code < GARBAGE; }

    bool Contains(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height; }
    // NO_CELL outside the board.
    std::int8_t Get(int x, int y) const { return Contains(x, y) ? cells[Index(x, y)] : NO_CELL; }
    void Set(int x, int y, std::int8_t code) {
        if (Contains(x, y)) {
            cells[Index(x, y)] = code;
        }
    }
    // Unchecked, for the search's hot loops: (x, y) must be on the board.
    std::int8_t At(int x, int y) const { return cells[Index(x, y)]; }
    std::int8_t& At(int x, int y) { return cells[Index(x, y)]; }
    // A column's cells, row 0 first; the next cell of a row lies COLUMN_STRIDE further on.
    static constexpr int COLUMN_STRIDE = MAX_HEIGHT;
    const std::int8_t* Column(int x) const { return cells.data() + Index(x, 0); }
    std::int8_t* Column(int x) { return cells.data() + Index(x, 0); }
    // Eight cells of column x from row y (a multiple of 8, unchecked), row y in the lowest byte:
    // the search compares and tests them a word at a time.
    static_assert(COLUMN_STRIDE % 8 == 0, "a column holds whole words");
    std::uint64_t EightCells(int x, int y) const {
        std::uint64_t bytes;
        std::memcpy(&bytes, cells.data() + Index(x, y), sizeof bytes);
        if constexpr (std::endian::native == std::endian::big) {
            bytes = __builtin_bswap64(bytes);
        }
        return bytes;
    }
    // Bit 7 of each byte of EightCells' word that holds a block (1 ... 98). With the sign bit
    // apart, adding 127 sets bit 7 from 1 up and adding 29 from 99 up, and no byte carries.
    static constexpr std::uint64_t BlockBytes(std::uint64_t cells) {
        const std::uint64_t low = cells & 0x7f7f7f7f7f7f7f7full;
        return (low + 0x7f7f7f7f7f7f7f7full) & ~(low + 0x1d1d1d1d1d1d1d1dull) & ~cells &
               0x8080808080808080ull;
    }
    // Bit 7 of each byte that is empty (0).
    static constexpr std::uint64_t EmptyBytes(std::uint64_t cells) {
        const std::uint64_t low = cells & 0x7f7f7f7f7f7f7f7full;
        return ~((low + 0x7f7f7f7f7f7f7f7full) | cells) & 0x8080808080808080ull;
    }
    // The bytes of the word at row y that lie on the board.
    std::uint64_t RowsFrom(int y) const {
        return height - y >= 8 ? ~0ull : (1ull << (8 * (height - y))) - 1;
    }
    bool operator==(const GridSnapshot& other) const;

private:
    static constexpr int Index(int x, int y) { return x * COLUMN_STRIDE + y; }
};

inline bool GridSnapshot::operator==(const GridSnapshot& other) const {
    if (width != other.width || height != other.height) {
        return false;
    }
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            if (Get(x, y) != other.Get(x, y)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace Kel
