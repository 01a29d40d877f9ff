#pragma once

#include <string>

// Translation of shown texts. One registered instance; reached through the
// static operation.
class LocalizationBridge {
public:
    virtual ~LocalizationBridge();

    // The translation of the text, or the text itself when there is none.
    // Worker threads deriving leads may call it too.
    virtual std::string doTranslate(const std::string& pText) = 0;

    static std::string translate(const std::string& pText);

    LocalizationBridge(const LocalizationBridge&) = delete;
    LocalizationBridge& operator=(const LocalizationBridge&) = delete;

protected:
    LocalizationBridge();

private:
    static LocalizationBridge* fInstance;
};
