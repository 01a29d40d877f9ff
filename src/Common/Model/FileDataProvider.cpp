/*
 * Registers the single FileDataProvider in a static pointer at construction and clears it at
 * destruction. The static createSink asserts that a provider exists and forwards to its
 * two-argument doCreateSink.
 */
#include "Common/Model/FileDataProvider.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/FileSink.h"
#include "Common/Model/Source.h"

FileDataProvider* FileDataProvider::fInstance = nullptr;

FileDataProvider::FileDataProvider()
{
    QUARN_ASSERT(!fInstance, "!fInstance", "FileDataProvider.cpp");
    fInstance = this;
}

FileDataProvider::~FileDataProvider()
{
    fInstance = nullptr;
}

std::unique_ptr<FileSink> FileDataProvider::createSink(const std::string& pDirectory,
                                                       const std::string& pName)
{
    QUARN_ASSERT(fInstance, "fInstance", "FileDataProvider.cpp");
    return fInstance->doCreateSink(pDirectory, pName);
}
