// One TrackPopupMenuEx: the open levels (the menu and the submenus opened from it), the
// highlighted item of each, and what the user's mouse and keys do to them. It knows nothing of
// windows or messages; its host shows the levels and tells the owner.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <platform/win32/types.h>

#include "user/menu/menu.h"
#include "user/menu/popup_layout.h"

namespace platform::user {

struct MenuLevel {
    HMENU menu = nullptr;
    std::vector<MenuItem> items; // as they were when the level opened
    PopupLayout layout;
    RECT frame{};                // screen coordinates
    int selected = -1;
    HWND window = nullptr;       // the host's
};

class MenuHost {
public:
    virtual void show(MenuLevel& level) = 0;
    virtual void hide(MenuLevel& level) = 0;
    virtual void redraw(MenuLevel& level) = 0;
    // Before a popup's items are read, so the owner can still change them (WM_INITMENUPOPUP).
    virtual void init_popup(HMENU popup, int index) = 0;
    // The highlight moved (WM_MENUSELECT).
    virtual void selected(const MenuLevel& level) = 0;
    // Asks for one timer() call after the submenu delay; false withdraws the request.
    virtual void set_timer(bool on) = 0;

protected:
    ~MenuHost() = default;
};

class MenuTracker {
public:
    enum class State { tracking, chosen, cancelled };

    // `flags` are TrackPopupMenuEx's; `screen` bounds every level.
    MenuTracker(MenuHost& host, UINT flags, const RECT& screen);
    ~MenuTracker();
    MenuTracker(const MenuTracker&) = delete;
    MenuTracker& operator=(const MenuTracker&) = delete;

    // Shows the menu at the point; false (and nothing shown) when it is gone or empty.
    bool open(HMENU menu, POINT at);

    // Mouse positions are screen coordinates; buttons are 0 left, 1 right, 2 middle.
    void mouse_move(POINT at);
    void button_down(POINT at, int button);
    void button_up(POINT at, int button);
    void key_down(UINT virtual_key);
    void character(char c);
    void timer();
    void cancel();

    State state() const { return state_; }
    UINT command() const { return command_; } // when chosen
    const std::vector<std::unique_ptr<MenuLevel>>& levels() const { return levels_; }

private:
    struct Hit {
        std::size_t level;
        int item; // -1 on the frame
    };

    std::optional<Hit> hit_test(POINT at) const;
    const MenuItem& item_at(const Hit& hit) const;
    bool selects(int button) const;
    std::size_t current_level() const;
    bool is_open_from(std::size_t level, int item) const;
    void select(std::size_t level, int item);
    void close_below(std::size_t level);
    bool open_submenu(std::size_t level, bool select_first);
    void activate(std::size_t level, bool select_first);
    void move(std::size_t level, int step);
    void choose(UINT id);
    bool push_level(HMENU menu, int index, const RECT* item_on_screen, POINT at);

    MenuHost& host_;
    const UINT flags_;
    const RECT screen_;
    std::vector<std::unique_ptr<MenuLevel>> levels_;
    State state_ = State::tracking;
    UINT command_ = 0;
};

// The letter after the first single '&', lower-cased; 0 when there is none.
char mnemonic_of(std::string_view text);

} // namespace platform::user
