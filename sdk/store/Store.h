#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace sdk {

// Our stand-in for the platform's in-app store, one per world: world.Service<sdk::Store>().
// What the player owns belongs to the store account, not to the game: it is kept in the
// store's own file in the data folder, so restoring gives it back even when the game's own
// settings were lost. A purchase completes at once; it can be told to decline, as a store does
// when the player cancels or the payment fails. The file is read once, at the store's first
// use, within the size limit of every record; a file that could not be read this time is left
// as it is, and no purchase is made over it in this run.
class Store {
public:
    static constexpr const char* kFileName = "store.json";

    explicit Store(engine::World& world);

    // `done` gets whether the product is now owned; buying what is owned already succeeds.
    void Buy(const std::string& productId, const std::function<void(bool bought)>& done);
    // `done` gets every product the account owns.
    void Restore(const std::function<void(const std::vector<std::string>& owned)>& done) const;
    bool Owns(const std::string& productId) const { return owned_.count(productId) > 0; }

    // Declines every purchase from now on.
    void SetDeclinePurchases(bool decline) { declinePurchases_ = decline; }

    // The products a purchases file's record names; none, with what was wrong said, when it
    // is no list of purchases (damaged, or hostile).
    static std::optional<std::set<std::string>> OwnedIn(const nlohmann::json& document,
                                                        std::string& problem);

private:
    void Load();
    bool Save();

    engine::World& world_;
    std::set<std::string> owned_;
    bool declinePurchases_ = false;
};

}  // namespace sdk
