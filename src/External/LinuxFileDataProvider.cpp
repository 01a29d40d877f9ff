/*
 * Makes file sinks and sources from a directory given at construction or per call; the
 * one-argument forms use the stored directory. Sinks open in Keep mode, so they append. Any stream
 * that fails to open comes back null.
 */
#include "External/LinuxFileDataProvider.h"

#include "External/LinuxFileSink.h"
#include "External/LinuxFileSource.h"

LinuxFileDataProvider::LinuxFileDataProvider(const std::string& pDirectory) : fDirectory(pDirectory) {}

std::unique_ptr<FileSink> LinuxFileDataProvider::doCreateSink(const std::string& pName)
{
    return doCreateSink(fDirectory, pName);
}

std::unique_ptr<Source> LinuxFileDataProvider::doCreateSource(const std::string& pName)
{
    return doCreateSource(fDirectory, pName);
}

std::unique_ptr<FileSink> LinuxFileDataProvider::doCreateSink(const std::string& pDirectory, const std::string& pName)
{
    auto lSink = std::make_unique<LinuxFileSink>(pDirectory + pName, LinuxFileSink::Mode::Keep);
    if (!lSink->valid())
        return nullptr;
    return lSink;
}

std::unique_ptr<Source> LinuxFileDataProvider::doCreateSource(const std::string& pDirectory, const std::string& pName)
{
    try {
        auto lSource = std::make_unique<LinuxFileSource>(pDirectory + pName);
        if (!lSource->valid())
            return nullptr;
        return lSource;
    } catch (const quarn::FileOpenError&) {
        return nullptr;
    }
}
