#pragma once

#include "Common/Model/LocalizationBridge.h"

#include <map>
#include <string>
#include <vector>

namespace quarn {

// Identity translation unless a test adds entries; remembers what was asked.
class FakeLocalizationBridge : public LocalizationBridge {
public:
    std::string doTranslate(const std::string& pText) override
    {
        fAsked.push_back(pText);
        const auto lFound = fDictionary.find(pText);
        return lFound == fDictionary.end() ? pText : lFound->second;
    }

    void addTranslation(const std::string& pText, const std::string& pTranslation)
    {
        fDictionary[pText] = pTranslation;
    }
    const std::vector<std::string>& asked() const { return fAsked; }

private:
    std::map<std::string, std::string> fDictionary;
    std::vector<std::string> fAsked;
};

} // namespace quarn
