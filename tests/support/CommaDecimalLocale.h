#pragma once

#include <string>

// Switches the process's C locale to one that writes decimals with a comma (pt_BR, as on the
// operator's workstation, where the window's start-up takes the system's locale), and back
// when the object goes. On a machine without it installed, the one the test run compiled from
// the system's locale sources (VORLANDA_LOCALE_DIR); Active() is false when there is none.
class CommaDecimalLocale {
public:
    CommaDecimalLocale();
    ~CommaDecimalLocale();
    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

    bool Active() const { return active_; }

private:
    std::string saved_;
    bool active_ = false;
};
