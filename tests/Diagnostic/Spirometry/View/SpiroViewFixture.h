#pragma once
// Spirometry records for the view tests, from the writer's sample files,
// with the services reading them needs and fakes that record messages.

#include "Diagnostic/Spirometry/Model/DefaultSpiroReferenceModelFactory.h"
#include "Diagnostic/Spirometry/Model/SpiroData.h"
#include "External/DefaultWaveformStorageStrategyFactory.h"
#include "External/LinuxFileSource.h"
#include "External/QuarnTransformFactory.h"
#include "Support/WriterSamples.h"
#include "SupportQt/ShellFakes.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace quarn::spiro {

class SpiroViewFixture : public ::testing::Test {
protected:
    // The writer's sample (spiro-normal, spiro-post, ...) in the test's directory.
    std::string sample(const std::string& pName, const std::string& pOptions = "")
    {
        const std::string lPath = fDirectory.filePath(QString::fromStdString(pName + ".mzf")).toStdString();
        runWriter(pName, lPath, pOptions);
        return lPath;
    }

    std::unique_ptr<SpiroData> record(const std::string& pName, const std::string& pOptions = "")
    {
        LinuxFileSource lSource(sample(pName, pOptions));
        auto lData = std::make_unique<SpiroData>(lSource);
        EXPECT_TRUE(lSource.valid());
        return lData;
    }

    QTemporaryDir fDirectory;
    ShellFakes fFakes;
    DefaultWaveformStorageStrategyFactory fStorage{3, 3, 1};
    QuarnTransformFactory fTransforms;
    DefaultSpiroReferenceModelFactory fModels;
};

} // namespace quarn::spiro
