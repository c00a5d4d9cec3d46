// Where the save is kept: an exchangeable back end behind this interface. Each Read and Write
// calls its callback exactly once (the local back end before it returns); a callback may be
// empty.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "persistence/GameSave.h"

namespace Kel {

class StorageService {
public:
    using WriteCallback = std::function<void(bool success)>;
    // The record read, or none, and whether reading succeeded.
    using ReadCallback = std::function<void(std::optional<GameSave> save, bool success)>;

    virtual ~StorageService() = default;

    virtual void Initialize() = 0;
    virtual void Write(std::string_view filename, const GameSave& save, WriteCallback callback) = 0;
    virtual void Read(std::string_view filename, ReadCallback callback) = 0;
    virtual void CleanUp() {}
    virtual void Shutdown() {}
};

}  // namespace Kel
