#include "engine/scene/ExactType.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace engine {

ExactTypeNumber ExactTypeNumberOf(const std::type_info& type) {
    // Scenes are built on more than one thread.
    static std::mutex guard;
    static std::unordered_map<std::type_index, ExactTypeNumber> numbers;
    std::lock_guard lock(guard);
    auto [at, added] = numbers.try_emplace(std::type_index(type),
                                           static_cast<ExactTypeNumber>(numbers.size() + 1));
    return at->second;
}

}  // namespace engine
