// The user's settings as the save holds them: what the game below the save reads and the
// settings panel writes goes to the loaded record, and Save writes the record. Before a load (or
// after the save is closed) the values of a new record hold and changes are dropped.
#pragma once

#include "persistence/GameSaveHandler.h"
#include "players/UserSettings.h"

namespace Kel {

class SaveSettings final : public UserSettings {
public:
    explicit SaveSettings(GameSaveHandler& handler) : handler_(handler) {}

    void Save() override { handler_.Save(); }

protected:
    Values Read() const override;
    void Write(const Values& values) override;

private:
    GameSaveHandler& handler_;
};

}  // namespace Kel
