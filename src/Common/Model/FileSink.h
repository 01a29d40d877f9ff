#pragma once

#include "Common/Model/Sink.h"

// A sink onto a file that is opened for appending around each use.
class FileSink : public Sink {
public:
    // (Re)opens the file for appending; true when the sink is usable afterwards.
    virtual bool open() = 0;
    // Releases the file; true when it was open and usable.
    virtual bool close() = 0;

protected:
    FileSink() = default;
};
