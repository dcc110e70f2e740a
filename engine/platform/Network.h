#pragma once

namespace engine {

// Whether the game may reach the internet, as the command line says (--online / --offline).
class Network {
public:
    explicit Network(bool reachable) : reachable_(reachable) {}

    bool IsReachable() const { return reachable_; }
    void SetReachable(bool reachable) { reachable_ = reachable; }

private:
    bool reachable_;
};

}  // namespace engine
