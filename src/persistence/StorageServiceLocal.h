// The save kept in files in the persistent data folder.
//
// Writing goes through the one durable writer, so the file on disk is always the old record or
// the new one, whole. The file it replaces, when it reads as a save, is kept first as FILE.bak;
// one that does not is never overwritten: it is moved aside as FILE.damaged-N (N the first free
// number) with one warning naming both paths. Reading falls back on FILE.bak when FILE is
// missing or damaged.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/DurableFile.h"
#include "engine/OutsideFile.h"
#include "persistence/StorageService.h"

namespace Kel {

// A save file as found on disk.
struct SaveFile {
    enum class State { Missing, Read, Damaged };

    State state = State::Missing;
    // When read: the record, and the file's bytes.
    std::optional<GameSave> save;
    std::string bytes;
    // When damaged: what is wrong, and where.
    std::string error;
    // Values out of their range that were replaced on reading.
    std::vector<std::string> warnings;
};

class StorageServiceLocal final : public StorageService {
public:
    static constexpr std::string_view BACKUP_SUFFIX = ".bak";
    static constexpr std::string_view DAMAGED_SUFFIX = ".damaged-";
    // A save with every campaign level is a few kilobytes.
    static constexpr Engine::FileKind KIND{"save", 4u * 1024u * 1024u, false};

    explicit StorageServiceLocal(std::filesystem::path dataPath) : dataPath_(std::move(dataPath)) {}

    void Initialize() override {}
    void Write(std::string_view filename, const GameSave& save, WriteCallback callback) override;
    void Read(std::string_view filename, ReadCallback callback) override;

    // The persistent data folder.
    const std::filesystem::path& DataPath() const { return dataPath_; }

    // Reads one file and changes nothing.
    static SaveFile ReadFile(const std::filesystem::path& path);
    // Replaces one file by the record, keeping the previous file as the class says; makes its
    // folder when there is none.
    static Engine::WriteResult WriteFile(const std::filesystem::path& path, const GameSave& save);
    // Moves a damaged file to PATH.damaged-N, the first N free, never replacing a file; the
    // name it took, or none with `error` saying why it could not be moved.
    static std::optional<std::filesystem::path> SetAside(const std::filesystem::path& path,
                                                         std::string& error);

private:
    // Before `path` is replaced: a good file is copied to its backup, a damaged one moved aside.
    // False when a damaged file could not be moved, and nothing may be written.
    static bool KeepPrevious(const std::filesystem::path& path, std::string& error);

    std::filesystem::path dataPath_;
};

}  // namespace Kel
