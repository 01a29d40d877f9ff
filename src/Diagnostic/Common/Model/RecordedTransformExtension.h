#pragma once
// A record's first stream extension when it is one recorded transform (the
// filter or restitution the device used), then the end of the extensions.

#include "Common/Model/NullStreamer.h"
#include "Diagnostic/Common/Model/Transform.h"

#include <memory>

class Sink;
class Source;

class RecordedTransformExtension {
public:
    explicit RecordedTransformExtension(const Transform& pTransform) : fTransform(pTransform.clone()) {}
    // Null transform (and the source invalid) for a code the factory does not rebuild.
    explicit RecordedTransformExtension(Source& pSource);
    RecordedTransformExtension(const RecordedTransformExtension& pOther);
    RecordedTransformExtension& operator=(const RecordedTransformExtension& pOther);

    void write(Sink& pSink) const;
    bool hasTransform() const { return fTransform != nullptr; }
    const Transform& transform() const { return *fTransform; }

private:
    std::unique_ptr<Transform> fTransform;
    NullStreamer fNext;
};
