#pragma once

#include "Common/Model/CharString.h"

// A reference model's name and the id it is stored under.
struct RefObj {
    RefObj(const CharString& pName, int pId) : name(pName), id(pId) {}

    CharString name;
    int id;
};
