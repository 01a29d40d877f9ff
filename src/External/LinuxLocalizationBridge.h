#pragma once
// Translation of shown texts. No dictionary is attached, so every text is
// shown as written.

#include "Common/Model/LocalizationBridge.h"

class LinuxLocalizationBridge : public LocalizationBridge {
public:
    LinuxLocalizationBridge() = default;

    std::string doTranslate(const std::string& pText) override { return pText; }
};
