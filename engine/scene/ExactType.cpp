#include "engine/scene/ExactType.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace engine {

ExactTypeNumber ExactTypeNumberOf(const std::type_info& type) {
    // Scenes are built on more than one thread. Never freed, so scenes torn down late in the
    // program's exit still find it.
    static std::mutex& guard = *new std::mutex;
    static auto& numbers = *new std::unordered_map<std::type_index, ExactTypeNumber>;
    std::lock_guard lock(guard);
    const auto next = static_cast<ExactTypeNumber>(numbers.size() + 1);
    return numbers.try_emplace(std::type_index(type), next).first->second;
}

}  // namespace engine
