/*
 * Keeps the owned product ids in a set in memory and mirrors it to one JSON record in the
 * platform's storage. The constructor loads that record, so later purchases and restores work from
 * the set without reading the file again. Buy reports success only after the whole set has been
 * written, and Restore answers from memory. Load separates a record that may still be sound, which
 * stays in place, from a damaged one, which is moved aside.
 */
#include "sdk/store/Store.h"

#include <nlohmann/json.hpp>

#include "engine/platform/JsonRecord.h"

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
    // Save writes all of owned_, so the id must be in the set before the call.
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

std::optional<std::set<std::string>> Store::OwnedIn(const nlohmann::json& document,
                                                    std::string& problem) {
    if (!document.is_array()) {
        problem = std::string("holds a JSON ") + document.type_name() + ", not a list";
        return std::nullopt;
    }
    std::set<std::string> owned;
    for (const nlohmann::json& product : document) {
        // Entries that are not strings are dropped and duplicates merge: ["a", 7, "a"] gives one
        // id. An empty list gives an empty set, which still counts as a good read.
        if (product.is_string()) owned.insert(product.get<std::string>());
    }
    return owned;
}

// A damaged file is kept aside and read as owning nothing, with a warning: never a crash.
void Store::Load() {
    engine::Storage& storage = world_.platform().storage();
    engine::StoredRecord stored = engine::ReadStoredRecord(storage, kFileName);
    if (stored.outcome == engine::StoredRecord::Outcome::Missing) return;
    std::string problem = stored.problem;
    bool readNow = stored.outcome != engine::StoredRecord::Outcome::NotReadThisTime;
    if (stored.document) {
        try {
            if (std::optional<std::set<std::string>> owned = OwnedIn(*stored.document, problem)) {
                owned_ = std::move(*owned);
                return;
            }
        } catch (const std::exception& error) {
            // An exception does not prove the content damaged, so the file takes the branch that
            // leaves it in place.
            readNow = false;
            problem = std::string("could not be read (") + error.what() + ")";
        }
    }
    if (!readNow) {
        // The purchases may be sound: a save now would lose them.
        storage.HoldBack(kFileName);
        world_.log().Warning(
            std::string("the store's purchases file ") + kFileName + " " + problem +
            " this time; it is left as it is, and no purchase is made in this run");
        return;
    }
    engine::KeepAsideResult moved = storage.KeepAside(kFileName);
    // The damaged file still sits under its own name here, so it is held back like an unread one.
    if (!moved.ok()) storage.HoldBack(kFileName);
    world_.log().Warning(std::string("the store's purchases file ") + kFileName + " " + problem +
                         (moved.ok() ? "; kept aside as " + moved.keptAs
                                     : "; it could not be moved aside (" + moved.error + ")"));
}

bool Store::Save() {
    return world_.platform().storage().Write(kFileName, engine::RecordText(nlohmann::json(owned_)));
}

}  // namespace sdk
