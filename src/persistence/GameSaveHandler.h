// Loads the save at start-up, hands the record to every reader and writes it back whenever a
// caller asks, through the storage back end. One per running game, in its services; it owns the
// record for the whole run. The level bank reads the levels' completion from it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "levels/LevelBank.h"
#include "persistence/GameSave.h"
#include "persistence/StorageService.h"
#include "players/Language.h"
#include "support/Event.h"

namespace Kel {

class GameSaveHandler final : public LevelCompletion {
public:
    static constexpr std::string_view FILENAME = "tavrik.sav";

    enum class OperationState : std::int32_t { Load = 0, Save = 1 };

    // `systemLanguage`: the language of a new record.
    GameSaveHandler(StorageService& storage, Language systemLanguage)
        : storage_(storage), systemLanguage_(systemLanguage) {}
    GameSaveHandler(const GameSaveHandler&) = delete;
    GameSaveHandler& operator=(const GameSaveHandler&) = delete;

    // Reads the file; a missing or unreadable one gives a new record (nothing is written until
    // the first save). Refused while another operation is in progress.
    void Load();
    // Writes the loaded record; OnSaveComplete is raised whether it was written or not, and
    // LastWriteFailed tells which.
    void Save();
    // A new record, saved.
    void Clear();
    // Drops the record: back to the state before the first load.
    void CloseSave();

    bool IsDataReady() const override { return isDataReady_; }
    // False before a load.
    bool IsLevelCompleted(const Level& level) const override {
        return save_ && save_->IsLevelCompleted(level);
    }
    bool OperationInProgress() const { return operationInProgress_; }
    // The storage could not write the last save it was given: the file holds less than the
    // record until a later save is written (each one writes the whole record).
    bool LastWriteFailed() const { return lastWriteFailed_; }
    bool IsLoaded() const { return save_.has_value(); }
    // The loaded record; null, with the error logged, before a load.
    GameSave* Data();
    const GameSave* Data() const;
    // The language a new record starts with.
    Language SystemLanguage() const { return systemLanguage_; }

    Event<> OnSaveStarted;
    Event<> OnSaveComplete;
    Event<> OnLoadStarted;
    Event<> OnLoadComplete;

private:
    void StartOperation(Event<>& started, OperationState state);
    void EndOperation(Event<>& completed);

    StorageService& storage_;
    Language systemLanguage_;
    std::optional<GameSave> save_;
    bool isDataReady_ = false;
    bool operationInProgress_ = false;
    bool lastWriteFailed_ = false;
};

}  // namespace Kel
