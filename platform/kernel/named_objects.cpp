/*
 * Maps names to weak references, so a name does not keep its object alive. find_named and
 * add_named take no lock themselves. The caller holds lock_names() across both, or two creators
 * could each miss the other's object.
 */
#include "kernel/named_objects.h"

#include <map>
#include <mutex>

namespace platform::kernel {

namespace {

struct Names {
    std::mutex mutex;
    std::map<std::string, std::weak_ptr<Object>> objects;
};

Names& names() {
    static Names* instance = new Names;
    return *instance;
}

} // namespace

std::unique_lock<std::mutex> lock_names() { return std::unique_lock(names().mutex); }

std::shared_ptr<Object> find_named(const std::string& name) {
    auto& objects = names().objects;
    const auto it = objects.find(name);
    if (it == objects.end()) return nullptr;
    auto object = it->second.lock();
    // Drops the entry of a dead object, freeing the name.
    if (!object) objects.erase(it);
    return object;
}

void add_named(const std::string& name, const std::shared_ptr<Object>& object) {
    names().objects[name] = object;
}

} // namespace platform::kernel
