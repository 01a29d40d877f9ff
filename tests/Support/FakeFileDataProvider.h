#pragma once
// Files in memory. Each path (directory + name, joined as they are) has one
// byte buffer that outlives the sinks on it, so a test can read what was
// written after the writer is gone. Paths in fUnopenable give null.

#include "Common/Model/FileDataProvider.h"
#include "Common/Model/FileSink.h"
#include "Support/CallJournal.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace quarn {

// A FileSink into a shared buffer; writes while closed are lost and make
// it invalid, as with a real file.
class MemoryFileSink : public FileSink {
public:
    explicit MemoryFileSink(std::shared_ptr<std::vector<std::uint8_t>> pBytes) : fBytes(std::move(pBytes)) {}

    bool valid() override { return fValid; }
    void write(const void* pBuffer, int pCount) override;
    bool open() override;
    bool close() override;

private:
    std::shared_ptr<std::vector<std::uint8_t>> fBytes;
    bool fOpen = true;
    bool fValid = true;
};

class FakeFileDataProvider : public FileDataProvider {
public:
    explicit FakeFileDataProvider(std::string pDirectory = "/data/", CallJournal* pJournal = nullptr)
        : fDirectory(std::move(pDirectory)), fJournal(pJournal ? pJournal : &fOwnJournal) {}
    ~FakeFileDataProvider() override { fJournal->add("~FileDataProvider"); }

    const std::vector<std::string>& calls() const { return fJournal->entries(); }
    // What was written to the path so far, as text.
    std::string contents(const std::string& pPath) const;
    void setContents(const std::string& pPath, const std::string& pBytes);

    std::set<std::string> fUnopenable;

protected:
    std::unique_ptr<FileSink> doCreateSink(const std::string& pName) override;
    std::unique_ptr<Source> doCreateSource(const std::string& pName) override;
    std::unique_ptr<FileSink> doCreateSink(const std::string& pDirectory, const std::string& pName) override;
    std::unique_ptr<Source> doCreateSource(const std::string& pDirectory, const std::string& pName) override;

private:
    std::shared_ptr<std::vector<std::uint8_t>>& buffer(const std::string& pPath);

    std::string fDirectory;
    std::map<std::string, std::shared_ptr<std::vector<std::uint8_t>>> fFiles;
    CallJournal fOwnJournal;
    CallJournal* fJournal;
};

} // namespace quarn
