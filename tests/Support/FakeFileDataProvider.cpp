/*
 * In-memory files: sinks append into one shared buffer per path, and sources read that path's
 * buffer. Each create call is journaled before the unopenable and existence checks, so failed
 * opens still show in the calls.
 */
#include "Support/FakeFileDataProvider.h"

#include "Support/MemorySource.h"

namespace quarn {

void MemoryFileSink::write(const void* pBuffer, int pCount)
{
    // A write while closed, already invalid or with a negative count marks the sink invalid and
    // leaves the buffer untouched; only open() makes it valid again.
    if (!fOpen || !fValid || pCount < 0) {
        fValid = false;
        return;
    }
    const auto* lBytes = static_cast<const std::uint8_t*>(pBuffer);
    fBytes->insert(fBytes->end(), lBytes, lBytes + pCount);
}

bool MemoryFileSink::open()
{
    fValid = true;
    fOpen = true;
    return fValid;
}

bool MemoryFileSink::close()
{
    // Fails on an invalid sink and then leaves it marked open.
    if (!fValid)
        return false;
    fOpen = false;
    return true;
}

std::shared_ptr<std::vector<std::uint8_t>>& FakeFileDataProvider::buffer(const std::string& pPath)
{
    // operator[] inserts an empty slot for a new path, so once a path gets a buffer here, sources
    // can open it.
    auto& lBuffer = fFiles[pPath];
    if (!lBuffer)
        lBuffer = std::make_shared<std::vector<std::uint8_t>>();
    return lBuffer;
}

std::string FakeFileDataProvider::contents(const std::string& pPath) const
{
    const auto lFound = fFiles.find(pPath);
    if (lFound == fFiles.end())
        return {};
    return std::string(lFound->second->begin(), lFound->second->end());
}

void FakeFileDataProvider::setContents(const std::string& pPath, const std::string& pBytes)
{
    // Replaces the pointer, not the bytes, so sinks made earlier keep writing into the old buffer,
    // which contents no longer sees.
    buffer(pPath) = std::make_shared<std::vector<std::uint8_t>>(pBytes.begin(), pBytes.end());
}

std::unique_ptr<FileSink> FakeFileDataProvider::doCreateSink(const std::string& pName)
{
    return doCreateSink(fDirectory, pName);
}

std::unique_ptr<Source> FakeFileDataProvider::doCreateSource(const std::string& pName)
{
    return doCreateSource(fDirectory, pName);
}

std::unique_ptr<FileSink> FakeFileDataProvider::doCreateSink(const std::string& pDirectory,
                                                             const std::string& pName)
{
    const std::string lPath = pDirectory + pName;
    fJournal->add("createSink: " + lPath);
    if (fUnopenable.count(lPath))
        return nullptr;
    return std::make_unique<MemoryFileSink>(buffer(lPath));
}

std::unique_ptr<Source> FakeFileDataProvider::doCreateSource(const std::string& pDirectory,
                                                             const std::string& pName)
{
    const std::string lPath = pDirectory + pName;
    fJournal->add("createSource: " + lPath);
    // Unlike sinks, sources need the path to have been written or set first.
    if (fUnopenable.count(lPath) || !fFiles.count(lPath))
        return nullptr;
    return std::make_unique<MemorySource>(*fFiles[lPath]);
}

} // namespace quarn
