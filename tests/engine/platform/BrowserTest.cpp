/*
 * Drives Browser with a real launcher script in a temporary folder, so that opening an address
 * starts an actual process. The script leaves what it was given in a file, and the test polls for
 * that file because the launcher runs on its own time. Refused addresses and failed starts are
 * judged by the return value, the log and the list of opened addresses.
 */
#include "engine/platform/Browser.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/runtime/Log.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using engine::Browser;
using engine::LogLevel;
using testing_support::TempFolder;

namespace {

// The launcher is a separate process, so its effects are waited for, within a bound.
bool WaitFor(const std::function<bool()>& done) {
    // The steady clock keeps the limit at ten seconds even if the system time is changed
    // meanwhile.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Counts this process's children that have exited but not been waited for, by reading the state
// and parent of each process under /proc.
int ZombieChildren() {
    int zombies = 0;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        // Entries that are not processes have no such file, and a process may end between the
        // listing and the read.
        if (!std::getline(stat, line)) continue;
        // "pid (name) state ppid ...", where the name may hold anything.
        std::size_t afterName = line.rfind(')');
        if (afterName == std::string::npos) continue;
        char state = 0;
        int parent = 0;
        // Parsing starts after the last parenthesis: "42 (a) b) Z 7" gives state Z and parent 7.
        if (std::sscanf(line.c_str() + afterName + 1, " %c %d", &state, &parent) != 2) continue;
        if (parent == ::getpid() && state == 'Z') ++zombies;
    }
    return zombies;
}

class BrowserTest : public testing::Test {
protected:
    BrowserTest() {
        log.SetEcho(false);
        // Records how many arguments it got and the first; renamed into place when complete.
        temp.Put("launcher", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" + Output() +
                                 ".part' && mv '" + Output() + ".part' '" + Output() + "'\n");
        // The script is started as a program, which needs the execute permission.
        fs::permissions(temp / "launcher", fs::perms::owner_all);
        browser.SetLauncher((temp / "launcher").string());
    }
    std::string Output() const { return (temp / "opened.txt").string(); }

    TempFolder temp;
    engine::Log log;
    // Declared after log, which its initialiser uses; members are built in declaration order.
    Browser browser{log};
};

TEST_F(BrowserTest, OpensAWebAddressThroughTheLauncherWithoutAShell) {
    // A shell would run the command substitution and split at the semicolon.
    const std::string address = "https://example.com/play?a=1&b=$(touch${IFS}pwned);c='x'#top";
    ASSERT_TRUE(browser.Open(address));
    EXPECT_EQ(browser.opened(), std::vector<std::string>{address});

    ASSERT_TRUE(WaitFor([&] { return fs::exists(Output()); })) << "the launcher never ran";
    // The leading 1 is the argument count: the address arrived whole, as a single argument.
    EXPECT_EQ(temp.Contents("opened.txt"), "1\n" + address + "\n");
    EXPECT_FALSE(fs::exists(temp / "pwned"));
    // A relative touch would land in the working directory, so that is checked as well as the
    // temporary folder.
    EXPECT_FALSE(fs::exists("pwned"));
    // The file can appear before the launcher has exited and been reaped, so this is polled too.
    EXPECT_TRUE(WaitFor([] { return ZombieChildren() == 0; })) << "the launcher was not reaped";
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(BrowserTest, RefusesAnythingButWebAddresses) {
    const std::string refused[] = {
        "file:///etc/passwd",
        "javascript:alert(1)",
        "JavaScript://example.com/%0aalert(1)",
        "ftp://example.com/",
        "mailto:crew@example.com",
        "example.com",
        "",
        "https://example.com/a b",
        "https://example.com/\nrm -rf",
        "https://exa\tmple.com/",
        "https://example.com/\x7f",
        "https://example.com/\xc2\xa0",
        "http://",
        "https:///path",
        "http://:8080/",
        "http://user@/",
        "http://[]/",
        "-http://example.com",
    };
    // The rows cover other schemes, a missing scheme, spaces, control and non-ASCII bytes, and
    // addresses whose host is empty even with a port or user present.
    for (const std::string& address : refused) {
        SCOPED_TRACE(address);
        std::size_t warnings = log.Count(LogLevel::Warning);
        EXPECT_FALSE(browser.Open(address));
        EXPECT_EQ(log.Count(LogLevel::Warning), warnings + 1);
        // An address holding a line break must not spread its warning over two log lines.
        EXPECT_EQ(log.history().back().message.find('\n'), std::string::npos);
    }
    EXPECT_TRUE(browser.opened().empty());
}

TEST(BrowserAddressTest, AcceptsWebAddressesInAnyCase) {
    for (const char* address : {"https://example.com", "HTTP://Example.com/path?q=1#x",
                                "hTtPs://user:pw@example.com:8443/", "http://[::1]:8080/"}) {
        EXPECT_TRUE(Browser::IsWebAddress(address)) << address;
    }
}

TEST_F(BrowserTest, LauncherThatCannotStartIsReported) {
    browser.SetLauncher((temp / "no-such-launcher").string());
    // Unlike the script's output, a failed start is known by the time Open returns, so nothing is
    // waited for.
    EXPECT_FALSE(browser.Open("https://example.com"));
    EXPECT_EQ(log.CountContaining("cannot start"), 1u);
    EXPECT_TRUE(browser.opened().empty());
}

}  // namespace
