#pragma once
// A published blood pressure classification. A model is its class:
// stateless, streamed as an int32 tag (0 "WHO", 1 "NIH"). It classifies a
// test by its mean systolic and diastolic pressures, each counting only when
// the test has it; a test with neither is "Unknown".

#include "Common/Model/CharString.h"

#include <cstdint>
#include <vector>

class BloodPressureData;
class Sink;
class Source;

class NIBPReferenceModel {
public:
    enum Tag : std::int32_t { WHO_TAG = 0, NIH_TAG = 1 };

    // The test's mean pressures in mm/Hg, each only when the test has it.
    struct Means {
        bool hasSystolic = false;
        bool hasDiastolic = false;
        double systolic = 0.0;
        double diastolic = 0.0;
        bool any() const { return hasSystolic || hasDiastolic; }
        // S >= pSystolic or D >= pDiastolic, each side only when present.
        bool atLeast(double pSystolic, double pDiastolic) const
        {
            return (hasSystolic && systolic >= pSystolic) || (hasDiastolic && diastolic >= pDiastolic);
        }
    };

    virtual ~NIBPReferenceModel() = default;

    virtual void write(Sink& pSink) const = 0;
    // The classification and recommendation of the test's means.
    virtual CharString classification(const BloodPressureData& pData) const;
    virtual CharString recommendations(const BloodPressureData& pData) const;
    virtual std::vector<CharString> literals() const = 0;
    // Position in literals(); a literal of another model is a broken rule.
    virtual int literalIndex(const CharString& pLiteral) const;
    virtual CharString name() const = 0;
    virtual NIBPReferenceModel* clone() const = 0;
    // Exact, case-sensitive; the empty text matches none.
    virtual bool validClassification(const CharString& pLiteral) const = 0;

    // Reads a tag: a new model owned by the caller, or null (the source made
    // invalid) for a tag other than 0 and 1.
    static NIBPReferenceModel* createFrom(Source& pSource);

    static Means meansOf(const BloodPressureData& pData);
    virtual CharString classificationOf(const Means& pMeans) const = 0;
    // "The <name> classification does not provide recommendations."
    virtual CharString recommendationsOf(const Means& pMeans) const;

protected:
    NIBPReferenceModel() = default;
    NIBPReferenceModel(const NIBPReferenceModel&) = default;
    NIBPReferenceModel& operator=(const NIBPReferenceModel&) = default;

    bool holds(const CharString& pLiteral) const;
};
