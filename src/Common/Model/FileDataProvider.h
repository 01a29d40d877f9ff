#pragma once
// Byte streams on files. Each operation returns a new stream that the caller
// owns, or null when it could not be opened; a path is the directory text
// followed directly by the name.

#include <memory>
#include <string>

class FileSink;
class Source;

class FileDataProvider {
public:
    FileDataProvider();
    virtual ~FileDataProvider();
    FileDataProvider(const FileDataProvider&) = delete;
    FileDataProvider& operator=(const FileDataProvider&) = delete;

    static std::unique_ptr<FileSink> createSink(const std::string& pDirectory, const std::string& pName);

protected:
    // In the provider's own directory.
    virtual std::unique_ptr<FileSink> doCreateSink(const std::string& pName) = 0;
    virtual std::unique_ptr<Source> doCreateSource(const std::string& pName) = 0;
    virtual std::unique_ptr<FileSink> doCreateSink(const std::string& pDirectory,
                                                   const std::string& pName) = 0;
    virtual std::unique_ptr<Source> doCreateSource(const std::string& pDirectory,
                                                   const std::string& pName) = 0;

private:
    static FileDataProvider* fInstance;
};
