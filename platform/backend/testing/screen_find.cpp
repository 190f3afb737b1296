/*
 * Searches the live window tree for windows that fit a query. The search starts from the children
 * of the query's under window when it has one, else from a fresh EnumWindows list, and puts a
 * parent ahead of its descendants in the result. find relies on that order and takes the first
 * entry, or an empty Window when nothing fits.
 */
#include <platform/testing/screen.h>

#include <strings.h>

#include <platform/win32/window.h>

namespace platform::testing {

namespace {

bool matches(const Window& w, const WindowQuery& q) {
    // Class names compare without regard to case, as Windows treats them; the text below must
    // match exactly.
    if (q.class_name && strcasecmp(w.class_name().c_str(), q.class_name->c_str()) != 0) return false;
    if (q.text && w.text() != *q.text) return false;
    if (q.id && w.id() != *q.id) return false;
    if (q.thread && w.thread() != *q.thread) return false;
    return !q.visible_only || w.visible();
}

void search(const std::vector<Window>& windows, const WindowQuery& q, std::vector<Window>& found) {
    for (const Window& w : windows) {
        if (matches(w, q)) found.push_back(w);
        // Descends below windows that did not match too, so a hidden parent does not conceal its
        // children from the query.
        if (q.descend) search(w.children(), q, found);
    }
}

BOOL CALLBACK collect(HWND window, LPARAM windows) {
    reinterpret_cast<std::vector<Window>*>(windows)->emplace_back(window);
    return TRUE;
}

} // namespace

std::vector<Window> Screen::find_all(const WindowQuery& query) const {
    std::vector<Window> found;
    if (query.under) {
        search(query.under.children(), query, found);
        return found;
    }
    std::vector<Window> top_level;
    EnumWindows(collect, reinterpret_cast<LPARAM>(&top_level));
    search(top_level, query, found);
    return found;
}

Window Screen::find(const WindowQuery& query) const {
    const std::vector<Window> found = find_all(query);
    return found.empty() ? Window{} : found.front();
}

std::vector<Window> Screen::windows_of_thread(DWORD thread_id) const {
    std::vector<Window> windows;
    EnumThreadWindows(thread_id, collect, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

} // namespace platform::testing
