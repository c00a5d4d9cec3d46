// The one way to write a file the game saves (the settings store, replays, tapes, screenshots):
// the bytes go to a temporary file with a unique name in the same folder, are flushed to disk,
// and the temporary is renamed over the file, then the folder's entry is flushed too. So a
// reader sees the old file or the new one, never a part of either; a crash leaves at most a
// temporary behind, which RemoveStale clears at the next start.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace Kel::Engine {

struct WriteResult {
    bool success = true;
    // What failed, naming the file; empty on success.
    std::string error;
};

class DurableFile {
public:
    // A temporary of "FILE" is ".FILE" (its first 200 bytes) + MARK + six unique characters,
    // beside it.
    static constexpr std::string_view MARK = ".partial-";

    // Replaces (or creates) `file`; its folder must exist.
    static WriteResult Write(const std::filesystem::path& file, std::string_view bytes);
    static WriteResult Write(const std::filesystem::path& file,
                             std::span<const std::uint8_t> bytes) {
        return Write(file, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    }

    // Removes from `folder` the temporaries of writes that never finished. A write in progress
    // in another process holds a lock on its temporary and is left alone.
    static void RemoveStale(const std::filesystem::path& folder);

    // Whether a file name is one of Write's temporaries.
    static bool IsTemporary(std::string_view name);
};

}  // namespace Kel::Engine
