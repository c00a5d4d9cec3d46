// The start-up object of the first scene: runs once per launch of the application. It fixes the
// frame rate, starts the services, reloads the menu bindings, loads the save and resets the
// versus line-up; whenever the save loads or saves it applies the user's settings again. It stays
// for the whole run and updates the menus' input every tick, before anything asks it.
#pragma once

#include "engine/Behaviour.h"
#include "engine/StaticInstance.h"

namespace Kel {

// What start-up asks of the layers above, found in the running game's services; every call does
// nothing by default, and so does start-up without the service.
class StartupHooks {
public:
    virtual ~StartupHooks() = default;
    // 60 frames per second with vertical sync, one blank per frame.
    virtual void SetFrameRate(int /*framesPerSecond*/, int /*vSyncCount*/) {}
    virtual void StartServices() {}
    // Starts loading the save; `updated` runs whenever the save has loaded or saved.
    virtual void LoadSave(void (* /*updated*/)()) {}
    // Volumes and language from the save; the levels' completed flags.
    virtual void ApplySave() {}
};

class KelInitializerScript : public Engine::Behaviour,
                             public Engine::StaticInstance<KelInitializerScript, true> {
public:
    static constexpr int TARGET_FRAME_RATE = 60;
    static constexpr int VSYNC_COUNT = 1;

    KelInitializerScript();

    static void OnSavegameUpdated();

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    static StartupHooks& Hooks();
    bool initialized_ = false;
};

}  // namespace Kel
