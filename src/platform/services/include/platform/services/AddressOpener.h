// AddressOpener: hands an outside address to the desktop's opener. Only http and https
// addresses with a host and without blanks or control characters pass; anything else
// (file:, javascript:, bare words) is refused with a warning naming the address and the
// reason. The opener program runs with the address as its one argument through
// posix_spawn, never through a shell, so characters such as ; $ ` | & reach it verbatim.
// Headless runs (AppSettings::headless) open nothing; every address that passed is
// recorded in both modes so tests can read it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

class AddressOpener {
public:
    // Why url may not be opened, or an empty text when it may.
    static std::string Check(const std::string& url);
    // Checks, records and (unless headless) launches the opener. True when handed over.
    static bool Open(const std::string& url);

    // The program run with the address as its argument (default "xdg-open", found on PATH).
    static void SetProgram(const std::string& program);
    static const std::string& program();

    // Where there are no processes (the browser), a platform hands addresses to a launcher
    // of its own instead: once set, it replaces the program (headless runs still open
    // nothing). It answers whether the address was handed over. Empty: the program again.
    using Launcher = std::function<bool(const std::string& url)>;
    static void SetLauncher(Launcher launcher);

    // Addresses that passed the check, oldest first.
    static const std::vector<std::string>& Opened();
    static void ClearOpened();

    // Waits for every opener process started so far (tests, shutdown).
    static void WaitForLaunched();
    // Waits for the openers, then the default program, no launcher and nothing opened.
    static void Reset();
};

}  // namespace eng
