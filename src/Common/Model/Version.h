#pragma once
// Per test type: the newest test format the program reads, the display name
// and the short name.

#include "Common/Model/DiagnosticTestsEnum.h"

#include <string>

class Version {
public:
    std::string supportedTestVersion(DiagnosticTestsEnum pTestType) const;
    // Translated; empty for an unknown type.
    std::string testName(DiagnosticTestsEnum pTestType) const;
    std::string testAbbreviation(DiagnosticTestsEnum pTestType) const;
};
