/*
 * Keeps the state of one popup menu as a stack of levels, each one after the first opened from the
 * highlighted item of the level before it. Mouse input finds its level through hit_test and keys
 * through current_level; both then act through select, open_submenu, activate or cancel.
 * push_level and close_below grow and shrink the stack and have the host show or hide the windows.
 * open must succeed before any input is passed in, because the handlers index existing levels.
 * Choosing or cancelling only changes the state; the levels stay up until the destructor hides
 * them.
 */
#include "user/menu/menu_tracker.h"

#include <platform/win32/menu.h>
#include <platform/win32/messages.h>

#include "user/geometry/rects.h"
#include "user/menu/menu_table.h"
#include "user/menu/popup_place.h"

namespace platform::user {

namespace {

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Layout rectangles are relative to the level's frame; this moves one to screen coordinates, in
// which the mouse positions are given.
RECT on_screen(const MenuLevel& level, int item) {
    const RECT& r = level.layout.items[static_cast<std::size_t>(item)];
    return offset(r, level.frame.left, level.frame.top);
}

} // namespace

// For "Save && E&xit" the doubled ampersand is skipped as a pair and the result is 'x'. The loop
// stops one short of the end, so a trailing '&' gives no mnemonic.
char mnemonic_of(std::string_view text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&') return lower(text[i + 1]);
        ++i; // "&&" is a literal ampersand
    }
    return 0;
}

MenuTracker::MenuTracker(MenuHost& host, UINT flags, const RECT& screen)
    : host_(host), flags_(flags), screen_(screen) {}

MenuTracker::~MenuTracker() {
    // Deepest first, so the root, which the levels above it depend on, is hidden last.
    while (!levels_.empty()) {
        host_.hide(*levels_.back());
        levels_.pop_back();
    }
}

bool MenuTracker::open(HMENU menu, POINT at) { return push_level(menu, -1, nullptr, at); }

// The root comes with index -1 and no item rectangle and is placed at the point; a submenu is
// placed beside its opener's rectangle. Nothing is pushed or shown on a false return.
bool MenuTracker::push_level(HMENU menu, int index, const RECT* item, POINT at) {
    if (!menu_of(menu)) return false;
    // Runs the owner's code, so it is called without the menu lock; the owner may edit the menu
    // from here.
    host_.init_popup(menu, index < 0 ? 0 : index);
    auto level = std::make_unique<MenuLevel>();
    level->menu = menu;
    {
        const auto found = menu_of(menu); // the owner may have destroyed it meanwhile
        if (!found) return false;
        MenuLock lock(menu_mutex());
        // A copy, so layout, painting and input need no lock, and later changes to the menu do not
        // shift the indices of an open level.
        level->items = found->items;
    }
    if (level->items.empty()) return false;
    level->layout = layout_popup(level->items);
    // levels_.back() is still the parent here: open_submenu has closed anything deeper, and the
    // new level is not pushed yet.
    level->frame = item ? place_submenu(level->layout.size, *item, levels_.back()->frame, screen_)
                        : place_popup(level->layout.size, at, flags_, screen_);
    levels_.push_back(std::move(level));
    host_.show(*levels_.back());
    return true;
}

std::optional<MenuTracker::Hit> MenuTracker::hit_test(POINT at) const {
    // Deepest first, because a submenu may overlap its parent and lies on top of it.
    for (std::size_t l = levels_.size(); l-- > 0;) {
        const MenuLevel& level = *levels_[l];
        if (!contains(level.frame, at)) continue;
        Hit hit{l, -1};
        for (std::size_t i = 0; i < level.items.size(); ++i)
            if (contains(on_screen(level, static_cast<int>(i)), at)) hit.item = static_cast<int>(i);
        return hit;
    }
    return std::nullopt;
}

// The deepest level with a highlighted item: keys act there. A submenu the mouse opened has
// none until the user enters it.
std::size_t MenuTracker::current_level() const {
    for (std::size_t l = levels_.size(); l-- > 1;)
        if (levels_[l]->selected >= 0) return l;
    return 0;
}

const MenuItem& MenuTracker::item_at(const Hit& hit) const {
    return levels_[hit.level]->items[static_cast<std::size_t>(hit.item)];
}

// The left button always selects, the right one only under TPM_RIGHTBUTTON, the middle one never.
bool MenuTracker::selects(int button) const {
    return button == 0 || (button == 1 && (flags_ & TPM_RIGHTBUTTON));
}

bool MenuTracker::is_open_from(std::size_t level, int item) const {
    if (level + 1 >= levels_.size() || item < 0) return false;
    const MenuItem& opener = levels_[level]->items[static_cast<std::size_t>(item)];
    return opener.is_popup() && levels_[level + 1]->menu == opener.popup;
}

void MenuTracker::close_below(std::size_t level) {
    while (levels_.size() > level + 1) {
        host_.hide(*levels_.back());
        levels_.pop_back();
    }
}

// Deeper levels are closed unless this item is the one they were opened from, so -1 closes them
// all. That happens even when the highlight does not change; the redraw and the notice to the
// owner follow only a real change.
void MenuTracker::select(std::size_t level, int item) {
    MenuLevel& l = *levels_[level];
    if (!is_open_from(level, item)) close_below(level);
    if (l.selected == item) return;
    l.selected = item;
    host_.redraw(l);
    host_.selected(l);
}

bool MenuTracker::open_submenu(std::size_t level, bool select_first) {
    // This reference survives push_level: the vector may reallocate, but it holds pointers and the
    // level itself does not move.
    MenuLevel& l = *levels_[level];
    if (l.selected < 0) return false;
    const MenuItem& item = l.items[static_cast<std::size_t>(l.selected)];
    if (!item.is_popup() || !item.is_enabled()) return false;
    host_.set_timer(false);
    // A submenu the mouse has already opened is kept, and select_first then just moves the
    // highlight into it.
    if (!is_open_from(level, l.selected)) {
        close_below(level);
        const RECT r = on_screen(l, l.selected);
        if (!push_level(item.popup, l.selected, &r, POINT{})) return false;
    }
    if (select_first) move(level + 1, 1);
    return true;
}

// Enter on the highlighted item: a popup opens, an enabled command is chosen.
void MenuTracker::activate(std::size_t level, bool select_first) {
    const MenuLevel& l = *levels_[level];
    if (l.selected < 0) return;
    const MenuItem& item = l.items[static_cast<std::size_t>(l.selected)];
    if (item.is_popup()) open_submenu(level, select_first);
    else if (item.is_enabled()) choose(item.id);
}

// The next (step 1) or previous (-1) item that is not a separator, wrapping.
void MenuTracker::move(std::size_t level, int step) {
    const MenuLevel& l = *levels_[level];
    const int n = static_cast<int>(l.items.size());
    int i = l.selected;
    for (int tries = 0; tries < n; ++tries) {
        // With 5 items, a step of 1 from 4 gives (4 + 1 + 5) % 5 = 0, and a step of -1 from 0
        // gives 4. With no highlight, the search starts at the end the step comes from. The bound
        // on tries ends it when every item is a separator.
        i = i < 0 ? (step > 0 ? 0 : n - 1) : (i + step + n) % n;
        if (!l.items[static_cast<std::size_t>(i)].is_separator()) {
            select(level, i);
            return;
        }
    }
}

void MenuTracker::choose(UINT id) {
    host_.set_timer(false);
    command_ = id;
    state_ = State::chosen;
}

void MenuTracker::cancel() {
    host_.set_timer(false);
    state_ = State::cancelled;
}

void MenuTracker::mouse_move(POINT at) {
    const auto found = hit_test(at);
    if (!found || found->item < 0 || item_at(*found).is_separator()) {
        // Off the items a command loses its highlight; a popup that is open keeps it.
        const std::size_t level = found ? found->level : levels_.size() - 1;
        if (!is_open_from(level, levels_[level]->selected)) {
            host_.set_timer(false);
            select(level, -1);
        }
        return;
    }
    const Hit hit = *found;
    MenuLevel& l = *levels_[hit.level];
    if (is_open_from(hit.level, hit.item)) {
        // Back on the item whose submenu is open: the submenu stays, without a highlight.
        close_below(hit.level + 1);
        select(hit.level + 1, -1);
        return;
    }
    // Movement within the highlighted item must not restart the submenu delay.
    if (l.selected == hit.item) return;
    select(hit.level, hit.item);
    const MenuItem& item = item_at(hit);
    // An enabled popup starts the delay; any other item withdraws the request left by the item
    // before it.
    host_.set_timer(item.is_popup() && item.is_enabled());
}

void MenuTracker::button_down(POINT at, int button) {
    const auto hit = hit_test(at);
    if (!hit) {
        cancel(); // any press outside the menus
        return;
    }
    if (!selects(button) || hit->item < 0 || item_at(*hit).is_separator()) return;
    select(hit->level, hit->item);
    // Does nothing on a command, which is chosen only when the button is released.
    open_submenu(hit->level, false);
}

// A release outside the menus is ignored, unlike a press, so letting go of the button there leaves
// the menu open.
void MenuTracker::button_up(POINT at, int button) {
    const auto hit = hit_test(at);
    if (!selects(button) || !hit || hit->item < 0 || item_at(*hit).is_separator()) return;
    select(hit->level, hit->item);
    activate(hit->level, false);
}

void MenuTracker::key_down(UINT key) {
    const std::size_t level = current_level();
    switch (key) {
    case VK_DOWN: move(level, 1); break;
    case VK_UP: move(level, -1); break;
    // Dropping the highlight first makes move start from the top, or from the bottom for VK_END,
    // and skip separators there.
    case VK_HOME: select(level, -1); move(level, 1); break;
    case VK_END: select(level, -1); move(level, -1); break;
    case VK_RIGHT: open_submenu(level, true); break;
    case VK_RETURN: activate(level, true); break;
    case VK_LEFT:
        // Closes just the deepest level: with 3 open, close_below(1) keeps levels 0 and 1. The
        // root is left alone.
        if (levels_.size() > 1) close_below(levels_.size() - 2);
        break;
    case VK_ESCAPE:
        if (levels_.size() > 1) close_below(levels_.size() - 2);
        else cancel();
        break;
    case VK_MENU:
    case VK_F10: cancel(); break;
    default: break;
    }
}

void MenuTracker::character(char c) {
    const std::size_t level = current_level();
    const MenuLevel& l = *levels_[level];
    const char wanted = lower(c);
    const int n = static_cast<int>(l.items.size());
    int first = -1, count = 0;
    // The first match after the highlighted item, so repeated letters cycle through matches.
    for (int k = 1; k <= n; ++k) {
        // With 4 items and 2 highlighted the order is 3, 0, 1, 2. The highlighted item comes last,
        // so it is still found when it is the only match.
        const int i = ((l.selected < 0 ? -1 : l.selected) + k + n) % n;
        const MenuItem& item = l.items[static_cast<std::size_t>(i)];
        if (item.is_separator() || mnemonic_of(item.text) != wanted) continue;
        if (first < 0) first = i;
        ++count;
    }
    if (first < 0) return;
    select(level, first);
    // A letter that fits one item acts on it at once; if several share it, the highlight only
    // moves and Enter has to confirm.
    if (count == 1) activate(level, true);
}

void MenuTracker::timer() {
    // The host's timer may repeat, so it is withdrawn to keep this to one call per request.
    host_.set_timer(false);
    for (std::size_t l = levels_.size(); l-- > 0;)
        if (levels_[l]->selected >= 0) {
            open_submenu(l, false);
            return;
        }
}

} // namespace platform::user
