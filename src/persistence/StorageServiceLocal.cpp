// The save's files: reading with the backup's fallback, writing with the previous file kept.
#include "persistence/StorageServiceLocal.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <span>
#include <system_error>

#include "engine/DurableFile.h"
#include "support/Log.h"

namespace Kel {

namespace {

// The highest N of FILE.damaged-N tried before giving up.
constexpr int MAX_DAMAGED = 9999;

// Appends to the whole file name instead of replacing its extension, so a save "a.dat" gets the
// backup "a.dat.bak". The result stays in the same folder, as the rename and the hard link in
// RenameNoReplace need one file system.
std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path with = path;
    with += suffix;
    return with;
}

// Renames without ever replacing what is at `to`; EEXIST when something is.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    // Only these two codes lead to the fallback. Any other failure returns with errno untouched,
    // because SetAside reads it to tell a taken name from a real error.
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    // A file system without the flag: a hard link cannot replace either.
    if (::link(from.c_str(), to.c_str()) == 0) {
        return ::unlink(from.c_str()) == 0;
    }
    // A taken name makes link fail with EEXIST too, so SetAside can treat both ways of moving
    // alike.
    return false;
}

void LogWarnings(const SaveFile& file, const std::filesystem::path& path) {
    for (const std::string& warning : file.warnings) {
        Log::Warning("STORAGE - " + path.string() + ": " + warning);
    }
}

}  // namespace

SaveFile StorageServiceLocal::ReadFile(const std::filesystem::path& path) {
    SaveFile file;
    std::error_code error;
    // symlink_status looks at the link itself, so a link whose target is gone goes on to the read
    // and is not reported as Missing.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
        return file;
    }
    Engine::FileRead read = Engine::OutsideFile::Read(path, KIND);
    if (!read.success) {
        file.state = SaveFile::State::Damaged;
        file.error = read.problem;
        return file;
    }
    // The span only borrows read.bytes, which is why the bytes are moved into the result after
    // parsing has finished.
    const auto* data = reinterpret_cast<const std::uint8_t*>(read.bytes.data());
    GameSaveRead parsed = GameSave::FromStream(std::span(data, read.bytes.size()));
    if (!parsed.save) {
        file.state = SaveFile::State::Damaged;
        file.error = std::move(parsed.error);
        return file;
    }
    file.state = SaveFile::State::Read;
    file.save = std::move(parsed.save);
    // KeepPrevious compares these raw bytes with the backup's and writes them out unchanged, so
    // the backup is an exact copy and not the record serialized again.
    file.bytes = std::move(read.bytes);
    file.warnings = std::move(parsed.warnings);
    return file;
}

// Tries the move itself for each number instead of first asking whether the name is free, so a
// file that appears in between is not replaced. With .damaged-1 and .damaged-2 present, the third
// try gives .damaged-3.
std::optional<std::filesystem::path> StorageServiceLocal::SetAside(
    const std::filesystem::path& path, std::string& error) {
    for (int n = 1; n <= MAX_DAMAGED; ++n) {
        const std::filesystem::path aside =
            WithSuffix(path, std::string(DAMAGED_SUFFIX) + std::to_string(n));
        if (RenameNoReplace(path, aside)) {
            return aside;
        }
        // Only a taken name is worth another number. Another error, such as a folder that cannot
        // be written, would most likely repeat for all the numbers, so the loop stops and reports
        // it.
        if (errno != EEXIST) {
            error = "cannot move " + path.string() + " to " + aside.string() + ": " +
                    std::strerror(errno);
            return std::nullopt;
        }
    }
    error = "cannot move " + path.string() + " aside: every name up to " +
            std::string(DAMAGED_SUFFIX) + std::to_string(MAX_DAMAGED) + " is taken";
    return std::nullopt;
}

bool StorageServiceLocal::KeepPrevious(const std::filesystem::path& path, std::string& error) {
    const SaveFile previous = ReadFile(path);
    if (previous.state == SaveFile::State::Damaged) {
        const std::optional<std::filesystem::path> aside = SetAside(path, error);
        if (aside) {
            Log::Warning("STORAGE - " + path.string() + " is damaged (" + previous.error +
                         "); kept as " + aside->string());
        }
        return aside.has_value();
    }
    // With nothing to keep, an existing backup stays as it is: it may be the last good record.
    if (previous.state == SaveFile::State::Missing) {
        return true;
    }
    const std::filesystem::path backup = WithSuffix(path, BACKUP_SUFFIX);
    const SaveFile old = ReadFile(backup);
    // The backup already holds these bytes, so writing it again would gain nothing.
    if (old.state == SaveFile::State::Read && old.bytes == previous.bytes) {
        return true;
    }
    std::string problem;
    if (old.state == SaveFile::State::Damaged) {
        if (const auto aside = SetAside(backup, problem)) {
            Log::Warning("STORAGE - " + backup.string() + " is damaged (" + old.error +
                         "); kept as " + aside->string());
        } else {
            // The save itself is still written: only its backup stays behind.
            Log::Warning("STORAGE - the backup is not updated: " + problem);
            return true;
        }
    }
    if (const Engine::WriteResult written = Engine::DurableFile::Write(backup, previous.bytes);
        !written.success) {
        Log::Warning("STORAGE - the backup is not updated: " + written.error);
    }
    // A backup that could not be written is only logged. False is kept for a damaged save that
    // could not be moved, since writing then would destroy it.
    return true;
}

Engine::WriteResult StorageServiceLocal::WriteFile(const std::filesystem::path& path,
                                                   const GameSave& save) {
    // The folder may be gone (removed while the game runs): made again, rather than the record
    // lost.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    // The error code is tested and not the return value, because create_directories also returns
    // false when the folder already exists.
    if (made) {
        return {false, "cannot create the folder " + folder.string() + ": " + made.message()};
    }
    std::string error;
    // This must come before the write, while the old file is still at the path. A good one stays
    // there and is only copied; a damaged one leaves the name free, and until the new record is in
    // place Read has to rely on the backup.
    if (!KeepPrevious(path, error)) {
        return {false, error};
    }
    return Engine::DurableFile::Write(path, save.ToStream());
}

void StorageServiceLocal::Write(std::string_view filename, const GameSave& save,
                                WriteCallback callback) {
    const std::filesystem::path path = dataPath_ / filename;
    Log::Info("STORAGE - Write to " + path.string());
    const Engine::WriteResult written = WriteFile(path, save);
    if (!written.success) {
        Log::Error(written.error);
        Log::Warning("STORAGE - Error during write operation!");
    }
    if (callback) {
        callback(written.success);
    }
}

void StorageServiceLocal::Read(std::string_view filename, ReadCallback callback) {
    const std::filesystem::path path = dataPath_ / filename;
    Log::Info("STORAGE - Read from " + path.string());
    SaveFile file = ReadFile(path);
    if (file.state == SaveFile::State::Damaged) {
        Log::Error(Engine::OutsideFile::Problem(path, file.error));
        Log::Warning("STORAGE - Invalid or corrupted file!");
    }
    // A good backup replaces the whole result, so the caller sees an ordinary success. If both
    // files are missing, as before the first save, no error is logged and the callback gets no
    // record and false. Reading moves nothing: a damaged file stays until the next Write.
    if (file.state != SaveFile::State::Read) {
        const std::filesystem::path backup = WithSuffix(path, BACKUP_SUFFIX);
        SaveFile kept = ReadFile(backup);
        if (kept.state == SaveFile::State::Read) {
            Log::Warning("STORAGE - reading the backup " + backup.string());
            file = std::move(kept);
            LogWarnings(file, backup);
        } else if (kept.state == SaveFile::State::Damaged) {
            Log::Error(Engine::OutsideFile::Problem(backup, kept.error));
        }
    } else {
        LogWarnings(file, path);
    }
    if (callback) {
        // Success is taken from the record itself, so the two callback arguments cannot disagree.
        const bool success = file.save.has_value();
        callback(std::move(file.save), success);
    }
}

}  // namespace Kel
