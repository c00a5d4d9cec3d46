// What a match leaves in the save: the score attack's best speed level and the campaign's play
// time, written through the save handler.
#pragma once

#include "orchestration/MatchRecords.h"
#include "save/GameSaveHandler.h"

namespace Kel {

class SaveRecords final : public MatchRecords {
public:
    explicit SaveRecords(GameSaveHandler& handler) : handler_(handler) {}

    // Seconds that are not a finite positive number add nothing.
    void AddPlayTime(float seconds) override;
    // A higher level is saved at once, so a match that ends the session keeps it.
    void SaveMaxSpeedLevel(int level) override;
    void Save() override { handler_.Save(); }

private:
    GameSaveHandler& handler_;
};

}  // namespace Kel
