// The one way to read a file that comes from outside the program (a scenario, a replay, a tape, a
// data file, the settings store): a regular file only, refused at once when it is a folder, a
// FIFO or a device rather than waited on; at most the cap of its kind; UTF-8 when its kind is
// text. A refusal is one line naming the file and the problem.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace Kel::Engine {

// What a reader expects of its files. Each reader declares its own kind beside its parser.
struct FileKind {
    // How messages call the file ("scenario", "replay").
    std::string_view name;
    std::size_t maxBytes = 0;
    // Whether the whole file must be UTF-8.
    bool text = false;
};

struct FileRead {
    bool success = false;
    // The whole file, on success.
    std::string bytes;
    // On failure, what is wrong ("not a regular file but a FIFO"), and the same as one line naming
    // the file ("PATH: problem") for a caller that does not name it itself.
    std::string problem;
    std::string error;
};

class OutsideFile {
public:
    // The longest path a message quotes whole; a longer one is cut in the middle.
    static constexpr std::size_t MAX_QUOTED_PATH = 160;

    static FileRead Read(const std::filesystem::path& path, const FileKind& kind);

    // "PATH: problem" as one line of a sane length, for errors found after reading.
    static std::string Problem(const std::filesystem::path& path, std::string_view problem);
};

}  // namespace Kel::Engine
