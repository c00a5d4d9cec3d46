// The custom levels page: every level file of the game's folder and of the player's own, in
// pages of lines (number, author, file, kind; a file with errors in red), the selected one's
// details beside them, and the way to play it. Opening the page reads the files again; the
// special control shows the player's folder in the file browser and reads them again.
#pragma once

#include <functional>
#include <vector>

#include "levels/CommunityLevel.h"
#include "ui/menus/SubMenu.h"

namespace Kel {

class CustomLevelsPage : public SubMenu {
public:
    static constexpr int LINES_PER_PAGE = 6;

    // `play` starts a level (false when it could not); none: the levels are listed only.
    static CustomLevelsPage& Create(Engine::Node& parent,
                                    std::function<bool(const CommunityLevel&)> play);

    const std::vector<CommunityLevel>& Levels() const { return levels_; }
    int PageIndex() const { return page_; }
    int PageCount() const;
    // The level of the selected line; null without levels.
    const CommunityLevel* Selected() const;
    const UILocalizedText& Pager() const { return *pager_; }
    // The text of line i (0 to LINES_PER_PAGE - 1) of the page shown.
    const UILocalizedText& LineText(int i) const {
        return *lineTexts_[static_cast<std::size_t>(i)];
    }

    void Reload();
    void ShowPage(int page);
    void HandleInput() override;

protected:
    void OnOpen() override;

private:
    void ShowDetails();
    void Play();
    void OpenFolder();

    std::function<bool(const CommunityLevel&)> play_;
    std::vector<CommunityLevel> levels_;
    std::vector<UILocalizedText*> lineTexts_;
    UILocalizedText* pager_ = nullptr;
    UILocalizedText* name_ = nullptr;
    UILocalizedText* about_ = nullptr;
    UILocalizedText* description_ = nullptr;
    UILocalizedText* empty_ = nullptr;
    int page_ = 0;
    int shownLine_ = -1;
};

}  // namespace Kel
