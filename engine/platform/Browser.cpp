#include "engine/platform/Browser.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <system_error>
#include <thread>

#include "engine/runtime/Log.h"

extern char** environ;

namespace engine {

namespace {

bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7f;
}

// A refused address may hold anything; the log gets it on one line.
std::string Printable(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](unsigned char c) { return IsControl(c); }, '?');
    return text;
}

}  // namespace

bool Browser::IsWebAddress(const std::string& address) {
    // Non-ASCII bytes are refused too: they can hide spaces and controls, and a proper address
    // carries them percent-encoded.
    if (std::any_of(address.begin(), address.end(),
                    [](unsigned char c) { return IsControl(c) || c == ' ' || c > 0x7f; })) {
        return false;
    }
    std::size_t schemeEnd = address.find("://");
    if (schemeEnd == std::string::npos) return false;
    std::string scheme = address.substr(0, schemeEnd);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (scheme != "http" && scheme != "https") return false;

    std::size_t authorityStart = schemeEnd + 3;
    std::string authority = address.substr(
        authorityStart, address.find_first_of("/?#", authorityStart) - authorityStart);
    // After any user:password@, before any :port; an IPv6 host comes in brackets.
    std::string hostAndPort = authority.substr(authority.rfind('@') + 1);
    if (hostAndPort.starts_with('[')) {
        std::size_t close = hostAndPort.find(']');
        return close != std::string::npos && close > 1;
    }
    return !hostAndPort.empty() && hostAndPort.front() != ':';
}

bool Browser::Open(const std::string& address) {
    if (!IsWebAddress(address)) {
        log_.Warning("browser: refused to open \"" + Printable(address) +
                     "\": only http:// and https:// addresses with a host open");
        return false;
    }
#ifdef __EMSCRIPTEN__
    // In the browser the page opens the address in a new tab, cut off from the game's page.
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, address.c_str());
#else
    std::string program = launcher_;
    std::string argument = address;
    char* arguments[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    int error = ::posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ);
    if (error != 0) {
        log_.Warning("browser: cannot start " + launcher_ + ": " +
                     std::error_code(error, std::generic_category()).message());
        return false;
    }
    // The launcher may wait for the browser to close; reaping it on its own thread leaves no
    // zombie and never holds up a frame.
    std::thread([child] {
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
#endif
    opened_.push_back(address);
    log_.Info("browser: opened " + address);
    return true;
}

}  // namespace engine
