// The user's settings from the running game's services.
#include "players/UserSettings.h"

#include "engine/App.h"

namespace Kel {

const UserSettings& UserSettings::Current() {
    static const UserSettings newSave;
    const UserSettings* provided = Engine::App::Service<UserSettings>();
    return provided != nullptr ? *provided : newSave;
}

}  // namespace Kel
