#pragma once

#include "Common/Model/StreamerGen.h"
#include "Common/Model/TestStreamable.h"

// The link that closes a chain of extensions. It carries no fields: a byte 1
// read here gives an empty payload, written back as the byte 1.
class NullStreamer : public StreamerGen<TestStreamable> {
public:
    using StreamerGen<TestStreamable>::StreamerGen;
};
