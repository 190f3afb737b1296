/*
 * Collects compiled resources in the order they are added, with an index that turns away a second
 * one of the same type, name and language.
 */
#include "resource.h"

#include "text.h"

namespace rc {

std::string ResourceId::describe() const {
    return is_name() ? "\"" + to_utf8(name) + "\"" : std::to_string(ordinal);
}

void ResourceSet::add(Resource resource) {
    // size() is the position the push_back below will fill, so the index entry has to be made
    // before the vector grows.
    const auto [it, added] = index_.try_emplace({resource.type, resource.name, resource.language}, resources_.size());
    if (!added) {
        fail(resource.where, "duplicate resource: type " + resource.type.describe() + ", name " +
                                 resource.name.describe() + " (first defined at " +
                                 resources_[it->second].where.str() + ")");
    }
    resources_.push_back(std::move(resource));
}

std::uint16_t ResourceSet::next_image_id(std::uint16_t type, const Location& where) {
    std::uint16_t& last = type == rt::icon ? icons_ : cursors_;
    // Ids start at 1; testing before the increment keeps 65535 from wrapping to 0.
    if (last == 0xFFFF) fail(where, std::string("more than 65535 ") + (type == rt::icon ? "icon" : "cursor") + " images");
    return ++last;
}

} // namespace rc
