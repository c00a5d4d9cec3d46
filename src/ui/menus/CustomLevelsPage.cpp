// The custom levels' list, pages and details.
#include "ui/menus/CustomLevelsPage.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "audio/SoundBank.h"
#include "engine/App.h"
#include "engine/Desktop.h"
#include "levels/LevelType.h"
#include "players/UIControls.h"
#include "support/Log.h"
#include "ui/Theme.h"

namespace Kel {

namespace {
// Lists the level files of two directories in pages of six lines, shows the selected one's details
// and hands it to the play callback. The line buttons are made once and refilled: ShowPage maps
// line i of the page to levels_[page_ * LINES_PER_PAGE + i]. Reload replaces levels_, then runs
// ShowPage and ShowDetails so that nothing shown comes from the old list. HandleInput takes the
// page's own controls first, leaves the rest to SubMenu, and refreshes the details when the
// selection has left shownLine_.
constexpr float LIST_X = -290.0f;
constexpr float DETAIL_X = 320.0f;
constexpr Vec2 LINE_SIZE{600.0f, 62.0f};
constexpr float FIRST_LINE_Y = 200.0f;
constexpr float LINE_STEP = 72.0f;
constexpr float PAGER_Y = -250.0f;
constexpr float LINE_FONT = 28.0f;
constexpr Vec2 DETAIL_SIZE{560.0f, 60.0f};
// Of an ISO 8601 date, the day ("2024-05-17").
constexpr std::size_t SHORT_DATE = 10;

// The kind's title, as the start pop-up names it.
std::string TypeKey(const CommunityLevel& level) {
    // Callers test HasErrors first, so the kind of a broken file is not looked up here. Challenge
    // has a key of its own outside the Instruction_Campaign_ pattern.
    const auto type = static_cast<LevelType>(level.levelType);
    if (type == LevelType::Challenge) {
        return "Menu_Challenge_Title";
    }
    return "Instruction_Campaign_" + std::string(LevelTypeName(type)) + "_Title";
}
}  // namespace

CustomLevelsPage& CustomLevelsPage::Create(Engine::Node& parent,
                                           std::function<bool(const CommunityLevel&)> play) {
    Engine::Node& node = parent.CreateChild("Custom levels page");
    auto& page = node.AddBehaviour<CustomLevelsPage>();
    page.play_ = std::move(play);
    Engine::Node& body = page.Build("Menu_CustomLevels");
    for (int i = 0; i < LINES_PER_PAGE; ++i) {
        // ShowPage takes list_.Buttons()[i] for line i, so these six must stay the first buttons
        // added to the page. They run from y 200 down to 200 - 5 * 72 = -160, above the pager at
        // -250.
        ThemeButton& line =
            page.AddButton(body, "Line " + std::to_string(i + 1), "",
                           {LIST_X, FIRST_LINE_Y - LINE_STEP * static_cast<float>(i)}, LINE_SIZE);
        UILocalizedText& text = line.Label();
        text.Text().fontSize = LINE_FONT;
        text.Text().alignment = Engine::TextAlignment::Left;
        // A long author or file name, or a kind some languages say at length, stays on its line.
        text.Text().shrinkToFit = true;
        text.SetBold(false);
        // The handler carries no line number: Play reads the selection, so the clicked line has to
        // be the selected one by then.
        line.onClick.Subscribe([&page] { page.Play(); });
        page.lineTexts_.push_back(&text);
    }
    page.pager_ = &Theme::Label(body, "Pager", "", Theme::SMALL_FONT, Theme::MUTED, {600, 50},
                                {LIST_X, PAGER_Y});
    page.empty_ = &Theme::Label(body, "Empty", "Menu_No_Custom_Levels", Theme::BODY_FONT,
                                Theme::MUTED, {1100, 200}, {0, 40});
    page.name_ = &Theme::Label(body, "Name", "", Theme::BODY_FONT, Theme::ACCENT, DETAIL_SIZE,
                               {DETAIL_X, 200}, Engine::TextAlignment::Left);
    page.name_->SetBold(true);
    page.about_ = &Theme::Label(body, "About", "", Theme::SMALL_FONT, Theme::MUTED,
                                {DETAIL_SIZE.x, 120}, {DETAIL_X, 110}, Engine::TextAlignment::Left);
    page.description_ =
        &Theme::Label(body, "Description", "", Theme::SMALL_FONT, Theme::TEXT, {DETAIL_SIZE.x, 220},
                      {DETAIL_X, -60}, Engine::TextAlignment::Left);
    page.hints_->SetHints({{InputHints::Control::Confirm, "Menu_Play"},
                           {InputHints::Control::Change, "Hint_Page"},
                           {InputHints::Control::Special, "Hint_Folder"},
                           {InputHints::Control::Back, "back"}});
    return page;
}

int CustomLevelsPage::PageCount() const {
    // Division rounded up: 6 levels give 11 / 6 = 1 page, 7 give 12 / 6 = 2. No levels give 0,
    // raised to 1 so that page 0 stays valid and the pager reads 1/1.
    return std::max(1, (static_cast<int>(levels_.size()) + LINES_PER_PAGE - 1) / LINES_PER_PAGE);
}

const CommunityLevel* CustomLevelsPage::Selected() const {
    const int line = page_ * LINES_PER_PAGE + std::max(0, list_.SelectedIndex());
    return line < static_cast<int>(levels_.size()) ? &levels_[static_cast<std::size_t>(line)]
                                                   : nullptr;
}

void CustomLevelsPage::OnOpen() {
    Reload();
}

void CustomLevelsPage::Reload() {
    levels_ = CommunityLevel::GetAllCustomLevels(CommunityLevel::ShippedDirectory(),
                                                 CommunityLevel::UserDirectory());
    empty_->node().SetActive(levels_.empty());
    // The player stays on the same page unless files have gone: from page 2 with 7 levels left, it
    // falls back to page 1, the last.
    ShowPage(std::min(page_, PageCount() - 1));
}

void CustomLevelsPage::ShowPage(int page) {
    page_ = std::clamp(page, 0, PageCount() - 1);
    for (int i = 0; i < LINES_PER_PAGE; ++i) {
        const int index = page_ * LINES_PER_PAGE + i;
        Engine::Node& line = list_.Buttons()[static_cast<std::size_t>(i)]->node();
        line.SetActive(index < static_cast<int>(levels_.size()));
        if (!line.IsActiveSelf()) {
            continue;
        }
        const CommunityLevel& level = levels_[static_cast<std::size_t>(index)];
        UILocalizedText& text = *lineTexts_[static_cast<std::size_t>(i)];
        const std::string number = std::to_string(index + 1);
        if (level.HasErrors()) {
            text.SetFormat("{0}.  {1}  \xC2\xB7  {2}", {{number}, {"ERROR"}, {level.Filename()}});
            text.Text().color = Theme::ERROR_TEXT;
        } else {
            text.SetFormat("{0}.  {1}  \xC2\xB7  {2}  \xC2\xB7  {3}",
                           {{number}, {level.author}, {level.Filename()}, {TypeKey(level), true}});
            // Set in both branches because the lines are reused: otherwise one that had shown an
            // error would stay red on the next page.
            text.Text().color = Theme::TEXT;
        }
    }
    pager_->SetFormat("{0}/{1}", {{std::to_string(page_ + 1)}, {std::to_string(PageCount())}});
    list_.Select(std::min(std::max(0, list_.SelectedIndex()),
                          static_cast<int>(levels_.size()) - page_ * LINES_PER_PAGE - 1));
    shownLine_ = -1;
    // Called directly, since the same line number on another page is another level, which
    // HandleInput's comparison would not notice.
    ShowDetails();
}

void CustomLevelsPage::ShowDetails() {
    shownLine_ = list_.SelectedIndex();
    const CommunityLevel* level = Selected();
    for (UILocalizedText* label : {name_, about_, description_}) {
        label->node().SetActive(level != nullptr);
    }
    if (level == nullptr) {
        return;
    }
    if (level->HasErrors()) {
        name_->SetPlain("ERROR");
        about_->SetPlain(level->Filename());
        description_->SetPlain(level->error);
        return;
    }
    name_->SetPlain(level->levelName.empty() ? level->Filename() : level->levelName);
    // A file without a date keeps the format's default one, which says nothing.
    const std::string date =
        level->date == CommunityLevel::DEFAULT_DATE ? "" : level->date.substr(0, SHORT_DATE);
    // The date is passed even when empty; the shorter format simply has no {3}, so no separator is
    // left dangling.
    about_->SetFormat(
        date.empty() ? "{0}\n{1}  \xC2\xB7  {2}" : "{0}\n{1}  \xC2\xB7  {2}  \xC2\xB7  {3}",
        {{TypeKey(*level), true}, {level->author}, {level->Filename()}, {date}});
    description_->SetPlain(level->description);
}

void CustomLevelsPage::Play() {
    const CommunityLevel* level = Selected();
    if (level == nullptr || level->HasErrors() || !play_) {
        SoundBank::Play("back");
        return;
    }
    SoundBank::Play("clic");
    // The callback gets a reference into levels_, so it must not reload this page while still
    // using the level. Its result is not used here.
    play_(*level);
}

// The player's own folder, where new files go (made when missing), in the desktop's file
// browser; a run without the desktop's programs shows nothing.
void CustomLevelsPage::OpenFolder() {
    const std::filesystem::path folder = CommunityLevel::UserDirectory();
    std::error_code error;
    // A folder that already exists is not an error, and the error_code overload reports a failure
    // here instead of throwing.
    std::filesystem::create_directories(folder, error);
    if (error) {
        Log::Warning("Custom levels folder " + folder.string() + ": " + error.message(),
                     "CustomLevelsPage");
        return;
    }
    if (Engine::Desktop* desktop = Engine::App::Service<Engine::Desktop>()) {
        desktop->ShowFolder(std::filesystem::absolute(folder, error));
    }
}

void CustomLevelsPage::HandleInput() {
    const int line = list_.SelectedIndex();
    // Lines filled on this page: with 8 levels, min(6, 8 - 6) = 2 on page 1.
    const int onPage =
        std::min(LINES_PER_PAGE, static_cast<int>(levels_.size()) - page_ * LINES_PER_PAGE);
    if (UIControls::SpecialWasPressed()) {
        // Reads the files as they are at this press. One added once the folder is open appears at
        // the next press or the next opening of the page.
        OpenFolder();
        Reload();
        return;
    }
    if (UIControls::LeftWasPressed() && page_ > 0) {
        ShowPage(page_ - 1);
        return;
    }
    if (UIControls::RightWasPressed() && page_ + 1 < PageCount()) {
        ShowPage(page_ + 1);
        return;
    }
    // Down from the last line turns the page.
    if (line == onPage - 1 && page_ + 1 < PageCount() && UIControls::DownWasPressed()) {
        ShowPage(page_ + 1);
        // ShowPage kept the old line number, the bottom one, so the top line is selected
        // afterwards and the details are filled again.
        list_.Select(0);
        ShowDetails();
        return;
    }
    SubMenu::HandleInput();
    // Compared after SubMenu has run, because that is where the selection may have moved.
    if (list_.SelectedIndex() != shownLine_) {
        ShowDetails();
    }
}

}  // namespace Kel
