#pragma once
// A published set of spirometric prediction equations. A model is its class:
// stateless, streamed as an int32 tag (0 "None", 1 "ECCS (1983)",
// 2 "Schoenberg (1978)"). Each value is asked for a patient at a date: the
// age is the whole years at that date (the test date), so the same file
// shows the same predictions whenever it is opened. A value operation may
// only be called when its "has" operation answers true.

#include "Common/Model/CharString.h"
#include "Common/Model/DateTime.h"
#include "Common/Model/Flow.h"
#include "Common/Model/PatientParameters.h"
#include "Common/Model/Percentage.h"
#include "Common/Model/Volume.h"

#include <cstdint>

class PixelContext;
class Sink;
class Source;
class SpiroPreferences;

class SpiroReferenceModel {
public:
    enum Tag : std::int32_t { NONE_TAG = 0, ECCS_1983_TAG = 1, SCHOENBERG_1978_TAG = 2 };

    virtual ~SpiroReferenceModel() = default;

    virtual void write(Sink& pSink) const = 0;
    virtual bool hasFVC(const PatientParameters& parm, const DateTime& pAt) const = 0;
    virtual Volume FVC(const PatientParameters& parm, const DateTime& pAt) const;
    virtual bool hasFIVC(const PatientParameters& parm, const DateTime& pAt) const = 0;
    virtual Volume FIVC(const PatientParameters& parm, const DateTime& pAt) const;
    virtual bool hasPEFR(const PatientParameters& parm, const DateTime& pAt) const = 0;
    virtual Flow PEFR(const PatientParameters& parm, const DateTime& pAt) const;
    virtual bool hasPIFR(const PatientParameters& parm, const DateTime& pAt) const = 0;
    virtual Flow PIFR(const PatientParameters& parm, const DateTime& pAt) const;
    virtual bool hasFEF25(const PatientParameters& parm, const DateTime& pAt) const = 0;
    virtual Flow FEF25(const PatientParameters& parm, const DateTime& pAt) const;
    virtual bool hasFEF50(const PatientParameters& parm, const DateTime& pAt) const = 0;
    virtual Flow FEF50(const PatientParameters& parm, const DateTime& pAt) const;
    virtual bool hasFEF75(const PatientParameters& parm, const DateTime& pAt) const = 0;
    virtual Flow FEF75(const PatientParameters& parm, const DateTime& pAt) const;
    virtual bool hasRV(const PatientParameters& parm, const DateTime& pAt) const = 0;
    virtual Volume RV(const PatientParameters& parm, const DateTime& pAt) const;
    virtual bool hasFEV1(const PatientParameters& parm, const DateTime& pAt) const = 0;
    virtual Volume FEV1(const PatientParameters& parm, const DateTime& pAt) const;
    virtual bool hasFEV3(const PatientParameters& parm, const DateTime& pAt) const = 0;
    virtual Volume FEV3(const PatientParameters& parm, const DateTime& pAt) const;
    virtual bool hasFIF50(const PatientParameters& parm, const DateTime& pAt) const = 0;
    virtual Flow FIF50(const PatientParameters& parm, const DateTime& pAt) const;
    virtual bool hasFEV1Percent(const PatientParameters& parm, const DateTime& pAt) const = 0;
    virtual Percentage FEV1Percent(const PatientParameters& parm, const DateTime& pAt) const;
    // The predicted flow-volume curve as one line of points on the current
    // graph; nothing when the model lacks a value the curve needs.
    virtual void plotPredictedCurve(PixelContext& pContext, const PatientParameters& parm, const DateTime& pAt,
                                    const SpiroPreferences& pPreferences) const = 0;
    virtual CharString name() const = 0;
    virtual SpiroReferenceModel* clone() const = 0;

    // Reads a tag: a new model owned by the caller, or null (the source made
    // invalid) for a tag other than 0, 1 and 2.
    static SpiroReferenceModel* createFrom(Source& pSource);

    // Whole years between the birth date and pAt.
    static double ageInYears(const PatientParameters& parm, const DateTime& pAt);

protected:
    SpiroReferenceModel() = default;
    SpiroReferenceModel(const SpiroReferenceModel&) = default;
    SpiroReferenceModel& operator=(const SpiroReferenceModel&) = default;

    // Adds the points in order between disableRepaint and enableRepaint.
    static void plotPoints(PixelContext& pContext, const double (*pPoints)[2], int pCount);
};
