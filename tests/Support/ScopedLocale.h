#pragma once
// Switches the C library and the global C++ locale to a named locale for the
// lifetime of the object, making the locale with localedef into a private
// directory (LOCPATH) when the system lacks it. Tests GTEST_SKIP when
// active() is false.

#include <locale>
#include <string>

namespace quarn {

class ScopedLocale {
public:
    // pName like "de_DE.UTF-8" (language_territory.charmap).
    explicit ScopedLocale(const std::string& pName);
    ~ScopedLocale();
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

    bool active() const { return fActive; }

private:
    bool fActive = false;
    std::string fOldCLocale;
    std::locale fOldGlobal;
    bool fHadLocPath = false;
    std::string fOldLocPath;
};

} // namespace quarn
