#include "resource.h"

#include "text.h"

#include <algorithm>

namespace rc {

std::string ResourceId::describe() const {
    return is_name() ? "\"" + to_utf8(name) + "\"" : std::to_string(ordinal);
}

void ResourceSet::add(Resource resource) {
    auto same = [&](const Resource& r) {
        return r.type == resource.type && r.name == resource.name && r.language == resource.language;
    };
    if (auto it = std::find_if(resources_.begin(), resources_.end(), same); it != resources_.end()) {
        fail(resource.where, "duplicate resource: type " + resource.type.describe() + ", name " +
                                 resource.name.describe() + " (first defined at " + it->where.str() + ")");
    }
    resources_.push_back(std::move(resource));
}

} // namespace rc
