#pragma once

#include <memory>
#include <unordered_map>

namespace engine::gl {

// One GPU copy per shared resource (Gpu is built from a const Resource& and frees its GL
// objects when destroyed). Entries are found by address and checked against the resource's
// owner, so a new resource that happens to reuse a dead one's address gets a fresh copy.
// `Options` follow the resource into Gpu's constructor, the same for every copy in the cache.
template <class Resource, class Gpu, auto... Options>
class GpuCache {
public:
    const Gpu& Get(const std::shared_ptr<const Resource>& resource) {
        Entry& entry = entries_[resource.get()];
        bool sameOwner = !entry.owner.owner_before(resource) && !resource.owner_before(entry.owner);
        if (!entry.gpu || !sameOwner || entry.owner.expired()) {
            entry.gpu.reset();
            entry.gpu = std::make_unique<Gpu>(*resource, Options...);
            entry.owner = resource;
        }
        return *entry.gpu;
    }

    // Frees the copies of resources nobody holds any more.
    void Sweep() {
        std::erase_if(entries_, [](const auto& item) { return item.second.owner.expired(); });
    }

    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const Resource> owner;
        std::unique_ptr<Gpu> gpu;
    };
    std::unordered_map<const Resource*, Entry> entries_;
};

}  // namespace engine::gl
