#include "sdk/store/Store.h"

#include <nlohmann/json.hpp>

#include "engine/runtime/World.h"

namespace sdk {

Store::Store(engine::World& world) : world_(world) {
    Load();
}

void Store::Buy(const std::string& productId, const std::function<void(bool)>& done) {
    if (declinePurchases_ || productId.empty()) {
        done(false);
        return;
    }
    owned_.insert(productId);
    // A purchase the account could not record is not made.
    if (!Save()) {
        owned_.erase(productId);
        done(false);
        return;
    }
    done(true);
}

void Store::Restore(const std::function<void(const std::vector<std::string>&)>& done) const {
    done({owned_.begin(), owned_.end()});
}

// A damaged file is kept aside and read as owning nothing, with a warning: never a crash.
void Store::Load() {
    engine::Storage& storage = world_.platform().storage();
    const engine::ReadResult read = storage.Read(kFileName);
    if (read.status == engine::ReadResult::Status::Missing) return;
    const nlohmann::json document = nlohmann::json::parse(read.content, nullptr, false);
    if (read.ok() && document.is_array()) {
        for (const nlohmann::json& product : document) {
            if (product.is_string()) owned_.insert(product.get<std::string>());
        }
        return;
    }
    storage.KeepAside(kFileName);
    world_.log().Warning(std::string("the store's purchases file could not be read, kept aside: ") +
                         kFileName);
}

bool Store::Save() {
    return world_.platform().storage().Write(kFileName, nlohmann::json(owned_).dump() + "\n");
}

}  // namespace sdk
