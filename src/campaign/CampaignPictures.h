// The story's pictures, painted the first time they are asked for and kept for the whole run:
// the characters' portraits that the dialogue player and the versus lobby show (a menu built
// again finds them painted), and the campaign map's planets, their space, the ship and the level
// points. Sizes follow the screen's height, so a picture is drawn at the pixels it covers: sharp
// at 4K, cheap at 720p. One per running game, in its services.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "art/CampaignMapArt.h"
#include "campaign/CharacterPortraits.h"
#include "engine/Node.h"
#include "engine/render/Sprite.h"
#include "engine/render/VideoOutput.h"

namespace Kel {

class CampaignPictures {
public:
    // Canvas units (of a screen 1080 high) the map shows these at.
    static constexpr float PLANET_UNITS = 600.0f;
    static constexpr float SHIP_UNITS = 220.0f;
    static constexpr float MARKER_UNITS = 64.0f;
    // The map's space is drawn at this share of the screen's pixels: it is soft anyway.
    static constexpr float SPACE_SCALE = 0.5f;

    explicit CampaignPictures(Engine::VideoOutput& video) : video_(video), portraits_(video) {}
    CampaignPictures(const CampaignPictures&) = delete;
    CampaignPictures& operator=(const CampaignPictures&) = delete;
    ~CampaignPictures();

    // The running game's, made on first use when it lends a video output; null otherwise (a run
    // that draws nothing).
    static CampaignPictures* Get();
    // Adds the dialogue player to a scene's root when there are pictures; without, a dialogue
    // asked for is skipped with its error, so the level still starts.
    static void AddDialogPlayer(Engine::Node& root);

    CharacterPortraits& Portraits() { return portraits_; }
    // A world's theme ("meadow"); an unknown theme is drawn plain, with a warning the first time.
    Engine::Sprite Planet(const std::string& theme);
    Engine::Sprite Space(const std::string& theme);
    Engine::Sprite Ship();
    Engine::Sprite Marker(CampaignMapArt::Marker marker);

private:
    // The pixels that many canvas units cover on the screen now.
    int Pixels(float units) const;
    // The texture kept under the key, painted now when there is none.
    Engine::Sprite Cached(const std::string& key, const std::function<Engine::Image()>& paint);

    Engine::VideoOutput& video_;
    CharacterPortraits portraits_;
    std::map<std::string, Engine::Texture, std::less<>> textures_;
};

}  // namespace Kel
