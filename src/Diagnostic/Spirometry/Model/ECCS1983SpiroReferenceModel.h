/*
 * Declares the ECCS model as a SpiroReferenceModel. Each quantity it predicts reports availability
 * through the single private available check, and its getter runs evaluate with that quantity's
 * coefficients. PIFR, FEV3, FIF50 and FEV1Percent are always reported unavailable, so callers that
 * check first never reach their getters. The model carries no data, so the constructors, clone and
 * write have no fields to handle.
 */
#pragma once
// The ECCS (1983) summary equations: a H - b A + c per gender, H in metres,
// A in whole years at the test date. Needs height, birth date and a gender
// of 0 (male) or 1 (female).

#include "Diagnostic/Spirometry/Model/SpiroReferenceModel.h"

class ECCS1983SpiroReferenceModel : public SpiroReferenceModel {
public:
    ECCS1983SpiroReferenceModel() = default;
    // Reads nothing from the source; the model's whole stored form is the tag that write emits.
    explicit ECCS1983SpiroReferenceModel(Source&) {}

    void write(Sink& pSink) const override;
    // FVC, FIVC, PEFR, FEF25, FEF50, FEF75, RV and FEV1 share the same patient-data check. So for
    // a given patient and date they are either all available or all unavailable.
    bool hasFVC(const PatientParameters& parm, const DateTime& pAt) const override { return available(parm, pAt); }
    Volume FVC(const PatientParameters& parm, const DateTime& pAt) const override;
    bool hasFIVC(const PatientParameters& parm, const DateTime& pAt) const override { return available(parm, pAt); }
    Volume FIVC(const PatientParameters& parm, const DateTime& pAt) const override;
    bool hasPEFR(const PatientParameters& parm, const DateTime& pAt) const override { return available(parm, pAt); }
    Flow PEFR(const PatientParameters& parm, const DateTime& pAt) const override;
    // Reported unavailable whatever the patient data.
    bool hasPIFR(const PatientParameters&, const DateTime&) const override { return false; }
    bool hasFEF25(const PatientParameters& parm, const DateTime& pAt) const override { return available(parm, pAt); }
    Flow FEF25(const PatientParameters& parm, const DateTime& pAt) const override;
    bool hasFEF50(const PatientParameters& parm, const DateTime& pAt) const override { return available(parm, pAt); }
    Flow FEF50(const PatientParameters& parm, const DateTime& pAt) const override;
    bool hasFEF75(const PatientParameters& parm, const DateTime& pAt) const override { return available(parm, pAt); }
    Flow FEF75(const PatientParameters& parm, const DateTime& pAt) const override;
    bool hasRV(const PatientParameters& parm, const DateTime& pAt) const override { return available(parm, pAt); }
    Volume RV(const PatientParameters& parm, const DateTime& pAt) const override;
    bool hasFEV1(const PatientParameters& parm, const DateTime& pAt) const override { return available(parm, pAt); }
    Volume FEV1(const PatientParameters& parm, const DateTime& pAt) const override;
    bool hasFEV3(const PatientParameters&, const DateTime&) const override { return false; }
    bool hasFIF50(const PatientParameters&, const DateTime&) const override { return false; }
    bool hasFEV1Percent(const PatientParameters&, const DateTime&) const override { return false; }
    void plotPredictedCurve(PixelContext& pContext, const PatientParameters& parm, const DateTime& pAt,
                            const SpiroPreferences& pPreferences) const override;
    // This must stay equal to the name the factory maps to this model.
    CharString name() const override { return CharString("ECCS (1983)"); }
    // The copy is a fresh default object, which is enough because there is no state to copy.
    SpiroReferenceModel* clone() const override { return new ECCS1983SpiroReferenceModel(); }

private:
    // Height, birth date and a known gender; a finite height.
    static bool available(const PatientParameters& parm, const DateTime& pAt);
    // The prediction is a × height − b × age + c. A negative b therefore makes the value rise with
    // age.
    struct Coefficients {
        double a, b, c;
    };
    // Chooses the male or female set from the gender code and applies the formula. It does not
    // check availability itself; the public getters assert it first.
    static double evaluate(const PatientParameters& parm, const DateTime& pAt, const Coefficients& pMale,
                           const Coefficients& pFemale);
};
