#pragma once

#include <string>
#include <vector>

namespace engine {

class Log;

// Opens web addresses in the player's browser through a launcher program, never a shell.
class Browser {
public:
    explicit Browser(Log& log) : log_(log) {}

    // Only http:// and https:// addresses with a host, in printable ASCII without spaces;
    // anything else is refused with a warning. False also when the launcher cannot start.
    bool Open(const std::string& address);
    static bool IsWebAddress(const std::string& address);

    // Found on PATH; takes the address as its one argument.
    void SetLauncher(std::string program) { launcher_ = std::move(program); }
    const std::string& launcher() const { return launcher_; }
    // Every address handed to the launcher, oldest first.
    const std::vector<std::string>& opened() const { return opened_; }

private:
    Log& log_;
    std::string launcher_ = "xdg-open";
    std::vector<std::string> opened_;
};

}  // namespace engine
