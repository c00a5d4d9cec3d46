// Durable replacement of files: mkstemp beside the target, write, fsync, rename, fsync the folder.
#include "engine/DurableFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "support/Log.h"

namespace Kel::Engine {

namespace {

constexpr std::size_t UNIQUE_LENGTH = 6;
constexpr std::size_t MAX_NAME_IN_TEMPORARY = 200;

std::string SystemError(std::string_view what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The folder's entries reach the disk: without this a rename may be lost in a power cut.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || (::fsync(fd) != 0 && errno != EINVAL)) {
        Log::Warning("FILES - cannot flush the folder " + folder.string() + ": " +
                     std::strerror(errno));
    }
    if (fd >= 0) {
        ::close(fd);
    }
}

}  // namespace

bool DurableFile::IsTemporary(std::string_view name) {
    if (!name.starts_with('.') || name.size() < MARK.size() + UNIQUE_LENGTH + 2) {
        return false;
    }
    return name.substr(name.size() - UNIQUE_LENGTH - MARK.size(), MARK.size()) == MARK;
}

WriteResult DurableFile::Write(const std::filesystem::path& file, std::string_view bytes) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    // Cut so that even the temporary of a file with the longest name a folder allows fits.
    const std::string name = file.filename().string().substr(0, MAX_NAME_IN_TEMPORARY);
    std::string temporary = (folder / ("." + name + std::string(MARK) + "XXXXXX")).string();
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return {false, SystemError("cannot create a file beside", file)};
    }
    // Held until the file is renamed and closed: RemoveStale leaves it alone while it is written.
    ::flock(fd, LOCK_EX);
    const auto abandon = [&](std::string_view what) {
        WriteResult failed{false, SystemError(what, file)};
        ::unlink(temporary.c_str());
        ::close(fd);
        return failed;
    };
    if (::fchmod(fd, 0644) != 0 || !WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        return abandon("cannot write");
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        return abandon("cannot replace");
    }
    // The bytes are on disk already: closing can no longer lose them.
    ::close(fd);
    SyncFolder(folder);
    return {};
}

void DurableFile::RemoveStale(const std::filesystem::path& folder) {
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::filesystem::path& path = entry->path();
        if (!IsTemporary(path.filename().string())) {
            continue;
        }
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        // A writer that is still at work holds the lock; one that died has released it.
        struct stat status {};
        if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            ::unlink(path.c_str());
            Log::Info("FILES - removed " + path.string() + ", left by a write that never finished");
        }
        ::close(fd);
    }
}

}  // namespace Kel::Engine
