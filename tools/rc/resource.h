// The compiled resources of a script: type, name, language and bytes, as the program's
// loader will see them.
#pragma once

#include "error.h"

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace rc {

// A type or a name: a 16-bit ordinal, or an upper-cased string.
struct ResourceId {
    std::uint16_t ordinal = 0;
    std::u16string name;

    bool is_name() const { return !name.empty(); }
    auto operator<=>(const ResourceId&) const = default;
    std::string describe() const;

    static ResourceId number(std::uint16_t n) { return ResourceId{n, {}}; }
};

// The platform's predefined types.
namespace rt {
inline constexpr std::uint16_t cursor = 1, bitmap = 2, icon = 3, menu = 4, dialog = 5, string = 6,
                               fontdir = 7, font = 8, accelerator = 9, rcdata = 10,
                               messagetable = 11, group_cursor = 12, group_icon = 14, version = 16,
                               anicursor = 21, aniicon = 22, html = 23, manifest = 24;
}

struct Resource {
    ResourceId type;
    ResourceId name;
    std::uint16_t language = 0;
    std::vector<std::uint8_t> data;
    Location where;
};

class ResourceSet {
public:
    // Fails on a second resource of the same type, name and language.
    void add(Resource resource);

    const std::vector<Resource>& all() const { return resources_; }
    std::vector<Resource> take() {
        index_.clear();
        return std::move(resources_);
    }

    // Icon and cursor images are numbered in the order the script adds them.
    // Fails past 65535, the largest id.
    std::uint16_t next_image_id(std::uint16_t type, const Location& where);

private:
    std::vector<Resource> resources_;
    // Type, name and language of each resource and where it is, so a duplicate is found in
    // log time even for an icon file of 65535 images.
    std::map<std::tuple<ResourceId, ResourceId, std::uint16_t>, std::size_t> index_;
    std::uint16_t icons_ = 0;
    std::uint16_t cursors_ = 0;
};

} // namespace rc
