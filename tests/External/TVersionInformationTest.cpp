/*
 * Reads version resources through TVersionInformation, using the running test program as a file
 * that has them and a temporary file as one that has none. It also covers OkToWriteModule, a
 * static check that compares a given version number with the one a file carries.
 */
#include "External/TVersionInformation.h"

#include "QuarnVersion.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(TVersionInformationTest, TheRunningProgramCarriesTheBuildVersion)
{
    const std::string lProgram = QCoreApplication::applicationFilePath().toStdString();
    TVersionInformation lInformation(lProgram);
    ASSERT_TRUE(lInformation.available());
    EXPECT_EQ(lInformation.QueryVersionString("FileVersion"), QUARN_FILE_VERSION);
    EXPECT_EQ(lInformation.QueryVersionString("ProductVersion"), QUARN_PRODUCT_VERSION);
    // A key with no entry, or an empty key, yields an empty string rather than an error.
    EXPECT_EQ(lInformation.QueryVersionString("CompanyName"), "");
    EXPECT_EQ(lInformation.QueryVersionString(""), "");
    EXPECT_EQ(lInformation.Translation(), "040904E4");
    // The major number sits in the high 16 bits and the minor in the low 16, so version 2.2 is (2
    // << 16) | 2.
    EXPECT_EQ(lInformation.VersionNumber(), (2u << 16) | 2u);
    EXPECT_EQ(lInformation.VersionLanguage(), 8);
    EXPECT_EQ(lInformation.VersionCharSet(), 7);
    // The same file reached through another path is still the program.
    TVersionInformation lByDirectory(QCoreApplication::applicationDirPath().toStdString() + "/./"
                                     + QCoreApplication::applicationName().toStdString());
    EXPECT_TRUE(lByDirectory.available());
}

TEST(TVersionInformationTest, OtherFilesHaveNoVersionInformation)
{
    QTemporaryDir lDir;
    const std::string lOther = lDir.path().toStdString() + "/other";
    std::ofstream(lOther) << "x";
    TVersionInformation lInformation(QCoreApplication::applicationFilePath().toStdString());
    // Changing the file name reloads the information, which leaves none for a file that has no
    // version resource.
    lInformation.setFileName(lOther);
    EXPECT_EQ(lInformation.FileName(), lOther);
    EXPECT_FALSE(lInformation.available());
    EXPECT_EQ(lInformation.QueryVersionString("FileVersion"), "");
    EXPECT_EQ(lInformation.Translation(), "");
    EXPECT_EQ(lInformation.VersionNumber(), 0u);
    EXPECT_EQ(lInformation.VersionLanguage(), 46);
    EXPECT_EQ(lInformation.VersionCharSet(), 13);
    EXPECT_FALSE(TVersionInformation(lDir.path().toStdString() + "/missing").available());
    EXPECT_FALSE(TVersionInformation("").available());
}

TEST(TVersionInformationTest, OkToWriteModuleComparesMajorAndMinor)
{
    const std::string lProgram = QCoreApplication::applicationFilePath().toStdString();
    // Against the program's 2.2, the number 2.3 passes and an equal 2.2 does not; a missing file
    // passes even with 0.
    EXPECT_TRUE(TVersionInformation::OkToWriteModule(lProgram, (2u << 16) | 3u));
    EXPECT_FALSE(TVersionInformation::OkToWriteModule(lProgram, (2u << 16) | 2u));
    EXPECT_TRUE(TVersionInformation::OkToWriteModule("/no/such/file", 0));
}

} // namespace
