/*
 * Gives display names to the twelve leads, translating all of them together on the first request.
 * It also tests whether a channel falls in the chest range of its enum.
 */
#include "Diagnostic/ECG/Model/ECGChannels.h"

#include "Common/Model/LocalizationBridge.h"

#include <array>
#include <map>

std::string channelName(ECGOutChannelEnum pChannel)
{
    static const std::array<const char*, quarn::ecgOutChannelCount> kNames = {
        "I", "II", "III", "aVR", "aVL", "aVF", "V1", "V2", "V3", "V4", "V5", "V6"};
    // Translated on first use and kept for the run, like every value asked for.
    static std::map<std::int32_t, std::string> sTranslated;
    // After the first call the map holds all twelve entries, so translation runs only once.
    if (sTranslated.empty()) {
        for (std::size_t i = 0; i < kNames.size(); ++i)
            sTranslated[static_cast<std::int32_t>(i)] = LocalizationBridge::translate(kNames[i]);
    }
    const auto lFound = sTranslated.find(pChannel);
    if (lFound != sTranslated.end())
        return lFound->second;
    return {};
}

StringVector allChannelNames()
{
    StringVector lNames;
    for (int i = 0; i < quarn::ecgOutChannelCount; ++i)
        lNames.push_back(channelName(static_cast<ECGOutChannelEnum>(i)));
    return lNames;
}

// Both ranges rely on the chest values being consecutive: 3 to 8 for the input channels and 6 to
// 11 for the leads.
bool isChestLead(ECGInChannelEnum pChannel) { return pChannel >= ECG_IN_CHEST_1 && pChannel <= ECG_IN_CHEST_6; }

bool isChestLead(ECGOutChannelEnum pChannel) { return pChannel >= ECG_V1 && pChannel <= ECG_V6; }
