/*
 * Stores the ethnic group as a raw int32, read and written unchanged. It turns the value into text
 * by indexing a shared, lazily translated name list.
 */
#include "Common/Model/Ethnicity.h"

#include "Common/Model/LocalizationBridge.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"

Ethnicity::Ethnicity(Source& pSource) : fValue(pSource.readInt()) {}

void Ethnicity::write(Sink& pSink) const { pSink.writeInt(fValue); }

const StringVector& Ethnicity::names()
{
    // Filled on the first call only, so every later call returns the names as they were translated
    // then.
    static StringVector lNames;
    if (lNames.empty()) {
        for (const char* lName :
             {"Caucasian (White)", "Caucasian (Asian)", "Caucasian (Coloured)", "Black African",
              "Amerinds (Ethnic N&S Americans)", "Mongoloids (Orientals)", "Oceanians (Ethnic Pacific Region)",
              "Other (Unknown)"})
            lNames.push_back(LocalizationBridge::translate(lName));
    }
    return lNames;
}

std::string Ethnicity::text() const
{
    const StringVector& lNames = names();
    // A negative value, or one of 8 and above, yields an empty string instead of indexing out of
    // range.
    return fValue >= 0 && static_cast<std::size_t>(fValue) < lNames.size() ? lNames[static_cast<std::size_t>(fValue)]
                                                                           : std::string();
}
