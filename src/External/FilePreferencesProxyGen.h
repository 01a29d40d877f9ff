#pragma once
// A default-preferences proxy that keeps the preferences in a file of the
// user's own, in the preferences class's stream format. A missing, damaged
// or unreadable file gives the class's defaults; a store replaces the file
// whole or not at all.
//
//   using BodyCompositionPreferencesProxy = PreferencesProxyGen<BodyCompositionPreferencesData>;
//   // once, at start-up:
//   static FilePreferencesProxyGen<BodyCompositionPreferencesData> sProxy(
//       preferencesStorePath("body-composition.prefs"));
//
// T needs a default constructor, T(Source&) and write(Sink&) const.

#include "Common/Model/ByteStreams.h"
#include "Common/Model/PreferencesProxyGen.h"
#include "Common/Model/Sink.h"
#include "External/LinuxFileSource.h"

#include <exception>
#include <string>
#include <vector>

namespace quarn {

// <per-user configuration directory>/quarn/<pName>.
std::string preferencesStorePath(const std::string& pName);
// Writes the bytes to a temporary file beside pPath and renames it over
// pPath, making the directory when missing. False leaves pPath as it was.
bool replaceFileContents(const std::string& pPath, const std::vector<unsigned char>& pBytes);

} // namespace quarn

template <class T, class Tag = T>
class FilePreferencesProxyGen : public PreferencesProxyGen<T, Tag> {
public:
    explicit FilePreferencesProxyGen(std::string pPath) : fPath(std::move(pPath)) {}

    const std::string& path() const { return fPath; }

protected:
    bool doLoad() override
    {
        this->cache(readStored());
        return true;
    }

    bool doStore() override
    {
        const T* lValue = this->cached();
        if (!lValue)
            return false;
        quarn::ByteSink lSink;
        lValue->write(lSink);
        return quarn::replaceFileContents(fPath, lSink.bytes());
    }

private:
    T readStored() const
    {
        try {
            LinuxFileSource lSource(fPath);
            if (lSource.valid()) {
                T lStored(lSource);
                if (lSource.valid())
                    return lStored;
            }
        } catch (const std::exception&) {
            // Unreadable or refused by the reader: the defaults serve.
        }
        return T();
    }

    std::string fPath;
};
