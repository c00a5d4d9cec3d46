// Start-up, once per launch.
#include "orchestration/KelInitializerScript.h"

#include "engine/App.h"
#include "engine/Node.h"
#include "engine/input/Devices.h"
#include "orchestration/VersusData.h"
#include "players/UIControls.h"
#include "support/EngineLog.h"

namespace Kel {

KelInitializerScript::KelInitializerScript() {
    EngineLog::Init();
}

StartupHooks& KelInitializerScript::Hooks() {
    static StartupHooks none;
    StartupHooks* hooks = Engine::App::Service<StartupHooks>();
    return hooks != nullptr ? *hooks : none;
}

// The first enabling is the object's creation: its node is known from here on.
void KelInitializerScript::OnEnable() {
    if (initialized_) {
        return;
    }
    initialized_ = true;
    if (!IsInstance()) {
        // The first scene opened again: the object of the first launch stays.
        Engine::App::Destroy(node());
        return;
    }
    Hooks().SetFrameRate(TARGET_FRAME_RATE, VSYNC_COUNT);
    Engine::App::MakePersistent(node());
}

void KelInitializerScript::Start() {
    if (!IsInstance()) {
        return;
    }
    Hooks().StartServices();
    UIControls::Reload();
    Hooks().LoadSave(&KelInitializerScript::OnSavegameUpdated);
    VersusData::Reset();
}

// The object of the first scene is the app's first behaviour, so it runs before anything else.
void KelInitializerScript::Update() {
    if (IsInstance()) {
        UIControls::Update(Engine::Devices::CurrentState());
    }
}

void KelInitializerScript::OnSavegameUpdated() {
    Hooks().ApplySave();
}

}  // namespace Kel
