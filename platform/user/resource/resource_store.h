// Every resource of the program: the table the resource compiler linked in, and any added at
// run time. Entries never move or go away, so their bytes can be handed out freely.
#pragma once

#include "user/resource/resource_key.h"

#include <platform/win32/resource.h>

#include <cstdint>
#include <deque>
#include <optional>
#include <shared_mutex>
#include <span>
#include <vector>

namespace platform::user::resources {

struct Entry {
    Key type;
    Key name;
    WORD language;
    std::span<const std::uint8_t> data;
    std::size_t index;  // position in the store, which its handles encode
};

// Why a lookup found nothing, in the platform's error codes.
enum class Missing : DWORD {
    type = ERROR_RESOURCE_TYPE_NOT_FOUND,
    name = ERROR_RESOURCE_NAME_NOT_FOUND,
    language = ERROR_RESOURCE_LANG_NOT_FOUND,
};

struct Found {
    const Entry* entry = nullptr;
    Missing missing = Missing::type;
};

class Store {
public:
    Store();

    // With no language: the thread's language (English, United States), then neutral, then
    // any English, then the lowest language id. With one: exactly that, or its primary
    // language with the neutral sublanguage.
    Found find(const Key& type, const Key& name, std::optional<WORD> language = std::nullopt) const;

    // Adds a resource (the bytes are copied); false if one of that type, name and language
    // is already there.
    bool add(Key type, Key name, WORD language, std::span<const std::uint8_t> bytes);

    // Handles of entries: HRSRC from FindResource, HGLOBAL from LoadResource.
    HRSRC handle_of(const Entry* entry) const;
    HGLOBAL data_handle_of(const Entry* entry) const;
    const Entry* entry_of(HRSRC handle) const;
    const Entry* entry_of_data(HGLOBAL handle) const;

private:
    const Entry* entry_at(const void* handle, std::uintptr_t tag) const;
    void append(Key type, Key name, WORD language, std::span<const std::uint8_t> data);

    mutable std::shared_mutex mutex_;
    std::deque<Entry> entries_;
    std::deque<std::vector<std::uint8_t>> added_bytes_;
};

// The store of the process; it lives until the process ends.
Store& store();

} // namespace platform::user::resources
