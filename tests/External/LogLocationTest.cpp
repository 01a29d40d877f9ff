/*
 * Tests how quarn::logDirectory chooses where the log goes. A non-empty configured data path is
 * returned as given. With an empty data path, the program directory is used, with exactly one
 * trailing slash. When that directory is unusable, a quarn directory under the XDG state directory
 * is made and returned, and an empty string is returned when even that cannot be made.
 * ScopedEnvironment sets or unsets one variable for a block, so each block sees only its own
 * environment.
 */
#include "External/LogLocation.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sys/stat.h>

namespace {

// Sets an environment variable for the scope and puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* pName, const char* pValue) : fName(pName)
    {
        // The old value is copied into a string now, because the pointer from getenv need not stay
        // valid once setenv or unsetenv changes the variable.
        if (const char* lOld = std::getenv(pName))
            fOld = lOld;
        // A null value means the variable is removed for the scope, not set to empty.
        if (pValue)
            ::setenv(pName, pValue, 1);
        else
            ::unsetenv(pName);
    }
    // Restores the value copied in the constructor, or removes the variable if it had none before.
    ~ScopedEnvironment()
    {
        if (fOld)
            ::setenv(fName, fOld->c_str(), 1);
        else
            ::unsetenv(fName);
    }

private:
    // Only the pointer is kept, so the name passed in must outlive this object; every caller here
    // passes a string literal.
    const char* fName;
    std::optional<std::string> fOld;
};

bool isDirectory(const std::string& pPath)
{
    struct stat lStatus {};
    return ::stat(pPath.c_str(), &lStatus) == 0 && S_ISDIR(lStatus.st_mode);
}

TEST(LogLocationTest, DataPathFirstThenTheProgramDirectory)
{
    QTemporaryDir lDir;
    const std::string lRoot = lDir.path().toStdString();
    // A configured path is returned untouched, with no check that it exists.
    EXPECT_EQ(quarn::logDirectory("/configured/data/", lRoot), "/configured/data/");
    EXPECT_EQ(quarn::logDirectory("", lRoot), lRoot + "/");
    // A root that already ends in a slash gets no second one.
    EXPECT_EQ(quarn::logDirectory("", lRoot + "/"), lRoot + "/");
}

TEST(LogLocationTest, WithoutAWritableProgramDirectoryTheUserStateDirectoryIsMade)
{
    QTemporaryDir lDir;
    const std::string lRoot = lDir.path().toStdString();
    // This path is never created, so the program directory cannot take the log and the
    // state-directory rules apply.
    const std::string lMissingProgramDirectory = lRoot + "/not/there";
    {
        ScopedEnvironment lState("XDG_STATE_HOME", (lRoot + "/state").c_str());
        // An absolute XDG_STATE_HOME is used as given, and the quarn directory below it is created
        // on demand.
        EXPECT_EQ(quarn::logDirectory("", lMissingProgramDirectory), lRoot + "/state/quarn/");
        EXPECT_TRUE(isDirectory(lRoot + "/state/quarn"));
    }
    {
        // Unset or relative: the default below the home directory.
        ScopedEnvironment lHome("HOME", (lRoot + "/home").c_str());
        // Each pass first unsets XDG_STATE_HOME through the null entry, then sets it to a relative
        // path; both must fall back to HOME/.local/state.
        for (const char* lState : {static_cast<const char*>(nullptr), "relative/state"}) {
            ScopedEnvironment lStateHome("XDG_STATE_HOME", lState);
            EXPECT_EQ(quarn::logDirectory("", lMissingProgramDirectory), lRoot + "/home/.local/state/quarn/");
        }
        struct stat lStatus {};
        ASSERT_EQ(::stat((lRoot + "/home/.local/state/quarn").c_str(), &lStatus), 0);
        // Only the permission bits are compared; the directory is made readable by its owner
        // alone.
        EXPECT_EQ(lStatus.st_mode & 0777, 0700u);
    }
    {
        // A state directory that cannot be made: nowhere to log.
        ScopedEnvironment lState("XDG_STATE_HOME", "/proc/self/no-such-place");
        // A directory under /proc/self cannot be created, so the empty string signals that there
        // is nowhere to log.
        EXPECT_EQ(quarn::logDirectory("", lMissingProgramDirectory), "");
    }
}

} // namespace
