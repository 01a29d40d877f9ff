#pragma once
// What fake bridges were asked, in order. Several fakes may share one
// journal so a test sees the order of calls across services.

#include <string>
#include <vector>

namespace quarn {

class CallJournal {
public:
    void add(std::string pEntry) { fEntries.push_back(std::move(pEntry)); }
    const std::vector<std::string>& entries() const { return fEntries; }
    void clear() { fEntries.clear(); }

private:
    std::vector<std::string> fEntries;
};

} // namespace quarn
