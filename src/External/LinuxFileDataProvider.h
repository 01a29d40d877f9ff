#pragma once
// Byte streams on files by directory and name; the path is the two texts
// joined as they are. Its sinks keep what the file holds and append (they
// serve the log); streams that cannot be opened give none, never an error.

#include "Common/Model/FileDataProvider.h"
#include "Common/Model/FileSink.h"
#include "Common/Model/Source.h"

#include <string>

class LinuxFileDataProvider : public FileDataProvider {
public:
    explicit LinuxFileDataProvider(const std::string& pDirectory);

    const std::string& directory() const { return fDirectory; }

protected:
    std::unique_ptr<FileSink> doCreateSink(const std::string& pName) override;
    std::unique_ptr<Source> doCreateSource(const std::string& pName) override;
    std::unique_ptr<FileSink> doCreateSink(const std::string& pDirectory, const std::string& pName) override;
    std::unique_ptr<Source> doCreateSource(const std::string& pDirectory, const std::string& pName) override;

private:
    const std::string fDirectory;
};
