/*
 * Holds the behaviour that spirometry reference models share. Each predicted quantity has a
 * default body that asserts and returns an empty value, so a subclass overrides only what it
 * predicts, and callers check the matching has...() first, as the interpretation code does.
 * createFrom() reads a type tag and builds the matching model from the rest of the stream. The two
 * helpers compute the patient's age at a date and draw a table of points.
 */
#include "Diagnostic/Spirometry/Model/SpiroReferenceModel.h"

#include "Common/Model/Age.h"
#include "Common/Model/Assertion.h"
#include "Common/Model/Source.h"
#include "Diagnostic/Common/Model/PixelContext.h"
#include "Diagnostic/Spirometry/Model/ECCS1983SpiroReferenceModel.h"
#include "Diagnostic/Spirometry/Model/NullSpiroReferenceModel.h"
#include "Diagnostic/Spirometry/Model/Schoenberg1978SpiroReferenceModel.h"

// Defines the default body of one quantity: it asserts with the quantity's name and returns a
// default-constructed Type.
#define QUARN_NOT_PREDICTED(Type, Quantity)                                                                      \
    Type SpiroReferenceModel::Quantity(const PatientParameters&, const DateTime&) const                          \
    {                                                                                                            \
        QUARN_ASSERT(false, "SpiroReferenceModel::" #Quantity "() called", "SpiroReferenceModel");               \
        return Type();                                                                                           \
    }

QUARN_NOT_PREDICTED(Volume, FVC)
QUARN_NOT_PREDICTED(Volume, FIVC)
QUARN_NOT_PREDICTED(Flow, PEFR)
QUARN_NOT_PREDICTED(Flow, PIFR)
QUARN_NOT_PREDICTED(Flow, FEF25)
QUARN_NOT_PREDICTED(Flow, FEF50)
QUARN_NOT_PREDICTED(Flow, FEF75)
QUARN_NOT_PREDICTED(Volume, RV)
QUARN_NOT_PREDICTED(Volume, FEV1)
QUARN_NOT_PREDICTED(Volume, FEV3)
QUARN_NOT_PREDICTED(Flow, FIF50)

Percentage SpiroReferenceModel::FEV1Percent(const PatientParameters&, const DateTime&) const
{
    // Written out by hand, not with the macro, because the default it returns is Percentage(0.0f)
    // rather than Type().
    QUARN_ASSERT(false, "SpiroReferenceModel::FEV1Percent() called", "SpiroReferenceModel");
    return Percentage(0.0f);
}

// The caller owns the model created with new. A failed tag read returns null. An unknown tag also
// invalidates the source, so the caller can see the failure through valid().
SpiroReferenceModel* SpiroReferenceModel::createFrom(Source& pSource)
{
    const std::int32_t lTag = pSource.readInt();
    if (!pSource.valid())
        return nullptr;
    switch (lTag) {
    case NONE_TAG:
        return new NullSpiroReferenceModel(pSource);
    case ECCS_1983_TAG:
        return new ECCS1983SpiroReferenceModel(pSource);
    case SCHOENBERG_1978_TAG:
        return new Schoenberg1978SpiroReferenceModel(pSource);
    default:
        pSource.invalidate();
        return nullptr;
    }
}

// Reads the date of birth's value without checking it, so the patient must have one.
double SpiroReferenceModel::ageInYears(const PatientParameters& parm, const DateTime& pAt)
{
    return Age(pAt, parm.dateOfBirth().Value()).inYears();
}

// Adds pCount (x, y) pairs with a black, solid, width-1 pen. Repainting is disabled for the whole
// loop, so the context is not redrawn after each point.
void SpiroReferenceModel::plotPoints(PixelContext& pContext, const double (*pPoints)[2], int pCount)
{
    const Pen lPen(clBlack, psSolid, 1);
    pContext.disableRepaint();
    for (int i = 0; i < pCount; ++i)
        pContext.addPoint(pPoints[i][0], pPoints[i][1], lPen);
    pContext.enableRepaint();
}
