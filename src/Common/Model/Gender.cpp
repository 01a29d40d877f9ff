/*
 * Reads and writes the gender as one int and maps it to a translated name through a list built on
 * first use.
 */
#include "Common/Model/Gender.h"

#include "Common/Model/LocalizationBridge.h"
#include "Common/Model/Sink.h"
#include "Common/Model/Source.h"

Gender::Gender(Source& pSource) : fValue(pSource.readInt()) {}

void Gender::write(Sink& pSink) const { pSink.writeInt(fValue); }

const StringVector& Gender::names()
{
    // Filled on the first call, so a LocalizationBridge must be registered by then; later calls
    // return the same list.
    static StringVector lNames;
    if (lNames.empty()) {
        for (const char* lName : {"Male", "Female"})
            lNames.push_back(LocalizationBridge::translate(lName));
    }
    return lNames;
}

std::string Gender::text() const
{
    const StringVector& lNames = names();
    // A value outside the list, such as -1 or 2, gives an empty text.
    return fValue >= 0 && static_cast<std::size_t>(fValue) < lNames.size() ? lNames[static_cast<std::size_t>(fValue)]
                                                                           : std::string();
}
