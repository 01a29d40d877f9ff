#pragma once

#include <string>
#include <vector>

// Message arguments and translated name lists: a vector of standard strings
// under a name of its own.
class StringVector : public std::vector<std::string> {
public:
    using std::vector<std::string>::vector;
};
