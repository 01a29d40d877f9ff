#pragma once
// The one table of numbered texts, keyed by (category, number). Texts are
// stored untranslated with their placeholders open; lookups hand out copies.

#include "Common/Model/CharString.h"
#include "Common/Model/MessageCategoryEnum.h"

#include <cstdint>
#include <map>
#include <string>

namespace quarn {
// Where the maker offers newer versions; shown in the version warnings.
inline constexpr char MAKER_WEB_ADDRESS[] = "www.tamrel.example";
} // namespace quarn

struct MsgKey {
    MessageCategoryEnum category;
    std::int32_t messageNumber;

    MsgKey(MessageCategoryEnum pCategory, int pMessageNumber)
        : category(pCategory), messageNumber(pMessageNumber) {}

    bool operator<(const MsgKey& pOther) const
    {
        if (category != pOther.category)
            return category < pOther.category;
        return messageNumber < pOther.messageNumber;
    }
};

class SystemMessages {
public:
    SystemMessages();
    ~SystemMessages();
    SystemMessages(const SystemMessages&) = delete;
    SystemMessages& operator=(const SystemMessages&) = delete;

    // A copy of the stored text; the key must be in the table.
    static CharString message(MessageCategoryEnum category, int messageNumber);

private:
    void loadMessages(); // generated: SystemMessageTexts.cpp
    void insert(MessageCategoryEnum pCategory, int pNumber, const std::string& pText);

    static SystemMessages* fInstance;
    std::map<MsgKey, CharString> fMessageMap;
};
