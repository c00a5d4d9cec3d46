// The load and save protocol.
#include "persistence/GameSaveHandler.h"

#include <utility>

#include "support/Log.h"

namespace Kel {

// Guards the one save record through its reads and writes, which end in a storage callback. Load
// and Save refuse to start while operationInProgress_ is set; each accepted call raises its
// started event, hands the work to storage_ and ends by raising its complete event. The callbacks
// capture `this`, so the handler must outlive a pending operation.
void GameSaveHandler::StartOperation(Event<>& started, OperationState state) {
    started.Raise();
    if (state == OperationState::Load) {
        // Dropping the old record first means a failed read ends in a new record, since the
        // callback only builds one when save_ is empty.
        save_.reset();
        Log::Info("SAVE - Loading save...");
    } else {
        Log::Info("SAVE - Save...");
    }
}

void GameSaveHandler::EndOperation(Event<>& completed) {
    completed.Raise();
}

void GameSaveHandler::Load() {
    if (operationInProgress_) {
        Log::Error("SAVE - Can't load as another operation is already in progress");
        return;
    }
    StartOperation(OnLoadStarted, OperationState::Load);
    operationInProgress_ = true;
    storage_.Read(FILENAME, [this](std::optional<GameSave> save, bool success) {
        Log::Info(std::string("SAVE - Loading complete: ") + ToText(success));
        // Cleared before the complete event is raised, so a listener may start a save or another
        // load from inside it.
        operationInProgress_ = false;
        if (success && save) {
            save_ = std::move(save);
        }
        if (!save_) {
            Log::Info("SAVE - Initialisation");
            save_.emplace(systemLanguage_);
        }
        isDataReady_ = true;
        EndOperation(OnLoadComplete);
    });
}

void GameSaveHandler::Save() {
    if (operationInProgress_) {
        Log::Error("SAVE - Can't save as another operation is already in progress");
        return;
    }
    StartOperation(OnSaveStarted, OperationState::Save);
    if (!save_) {
        Log::Error("SAVE - Save Failed (Nothing to write!)");
        // Raised here too, so a listener that saw OnSaveStarted also gets its end.
        EndOperation(OnSaveComplete);
        return;
    }
    operationInProgress_ = true;
    storage_.Write(FILENAME, *save_, [this](bool success) {
        Log::Info(std::string("SAVE - Saving complete: ") + ToText(success));
        operationInProgress_ = false;
        lastWriteFailed_ = !success;
        EndOperation(OnSaveComplete);
    });
}

void GameSaveHandler::Clear() {
    Log::Info("SAVE - Clear!");
    save_.emplace(systemLanguage_);
    Save();
}

void GameSaveHandler::CloseSave() {
    Log::Info("SAVE - Unload savegame");
    storage_.CleanUp();
    save_.reset();
    isDataReady_ = false;
}

GameSave* GameSaveHandler::Data() {
    // as_const selects the const overload; without it this method would call itself forever. The
    // cast back is sound because this object is not const here.
    return const_cast<GameSave*>(std::as_const(*this).Data());
}

const GameSave* GameSaveHandler::Data() const {
    if (!save_) {
        Log::Error("SAVE - Savegame not loaded!!!");
        return nullptr;
    }
    return &*save_;
}

}  // namespace Kel
