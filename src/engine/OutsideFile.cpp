// Reading outside files: opened without blocking, checked to be regular files, read whole up to
// their kind's cap.
#include "engine/OutsideFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "support/Text.h"

namespace Kel::Engine {

namespace {

// What a file that is not a regular one is, for the refusal.
std::string_view TypeOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    return "a special file";
}

std::string TooLarge(const FileKind& kind) {
    return "too large for a " + std::string(kind.name) + " (the most is " +
           std::to_string(kind.maxBytes) + " bytes)";
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

std::string OutsideFile::Problem(const std::filesystem::path& path, std::string_view problem) {
    return OneLine(OneLine(path.string(), MAX_QUOTED_PATH) + ": " + std::string(problem));
}

FileRead OutsideFile::Read(const std::filesystem::path& path, const FileKind& kind) {
    const auto fail = [&path](std::string_view problem) {
        return FileRead{false, {}, std::string(problem), Problem(path, problem)};
    };
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0) {
        return fail(std::string("cannot open the file: ") + std::strerror(errno));
    }
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0) {
        return fail(std::string("cannot read the file: ") + std::strerror(errno));
    }
    if (!S_ISREG(status.st_mode)) {
        return fail(std::string(TypeOf(status.st_mode)) + ", not a regular file");
    }
    if (static_cast<std::uintmax_t>(status.st_size) > kind.maxBytes) {
        return fail(TooLarge(kind));
    }
    // Read up to one byte past the cap: the file may have grown since fstat.
    std::string bytes(static_cast<std::size_t>(status.st_size) + 1, '\0');
    std::size_t size = 0;
    for (;;) {
        if (size == bytes.size()) {
            if (size > kind.maxBytes) {
                return fail(TooLarge(kind));
            }
            bytes.resize(std::min(kind.maxBytes + 1, size * 2 + 4096));
        }
        const ssize_t got = ::read(file.Get(), bytes.data() + size, bytes.size() - size);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return fail(std::string("cannot read the file: ") + std::strerror(errno));
        }
        if (got == 0) {
            break;
        }
        size += static_cast<std::size_t>(got);
    }
    bytes.resize(size);
    if (kind.text) {
        if (const std::optional<std::size_t> bad = FindInvalidUtf8(bytes)) {
            return fail("not UTF-8 text (byte " + std::to_string(*bad) + ")");
        }
    }
    return {true, std::move(bytes), {}, {}};
}

}  // namespace Kel::Engine
