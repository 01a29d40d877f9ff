#pragma once

#include "Common/Model/LocalizationBridge.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace quarn {

// Identity translation unless a test adds entries; remembers what was asked.
// Lead derivation may ask from worker threads, hence the lock.
class FakeLocalizationBridge : public LocalizationBridge {
public:
    std::string doTranslate(const std::string& pText) override
    {
        const std::lock_guard<std::mutex> lLock(fMutex);
        fAsked.push_back(pText);
        const auto lFound = fDictionary.find(pText);
        return lFound == fDictionary.end() ? pText : lFound->second;
    }

    void addTranslation(const std::string& pText, const std::string& pTranslation)
    {
        const std::lock_guard<std::mutex> lLock(fMutex);
        fDictionary[pText] = pTranslation;
    }
    const std::vector<std::string>& asked() const { return fAsked; }

private:
    std::mutex fMutex;
    std::map<std::string, std::string> fDictionary;
    std::vector<std::string> fAsked;
};

} // namespace quarn
