#pragma once
// The Schoenberg (1978) prediction equations, for white (ethnic groups 0 to
// 2) and black (group 3) subjects, children and adults (men from 18, women
// from 15), from 7 years on. H in centimetres, W in kilograms, A in whole
// years at the test date, K = H / W^(1/3). A present height or weight of 0
// or below has no prediction: the logarithms are not defined there.

#include "Diagnostic/Spirometry/Model/SpiroReferenceModel.h"

class Schoenberg1978SpiroReferenceModel : public SpiroReferenceModel {
public:
    Schoenberg1978SpiroReferenceModel() = default;
    explicit Schoenberg1978SpiroReferenceModel(Source&) {}

    void write(Sink& pSink) const override;
    bool hasFVC(const PatientParameters& parm, const DateTime& pAt) const override { return available(parm, pAt); }
    Volume FVC(const PatientParameters& parm, const DateTime& pAt) const override;
    bool hasFIVC(const PatientParameters&, const DateTime&) const override { return false; }
    bool hasPEFR(const PatientParameters& parm, const DateTime& pAt) const override { return available(parm, pAt); }
    Flow PEFR(const PatientParameters& parm, const DateTime& pAt) const override;
    bool hasPIFR(const PatientParameters&, const DateTime&) const override { return false; }
    bool hasFEF25(const PatientParameters&, const DateTime&) const override { return false; }
    bool hasFEF50(const PatientParameters& parm, const DateTime& pAt) const override { return available(parm, pAt); }
    Flow FEF50(const PatientParameters& parm, const DateTime& pAt) const override;
    bool hasFEF75(const PatientParameters& parm, const DateTime& pAt) const override { return available(parm, pAt); }
    Flow FEF75(const PatientParameters& parm, const DateTime& pAt) const override;
    bool hasRV(const PatientParameters&, const DateTime&) const override { return false; }
    bool hasFEV1(const PatientParameters& parm, const DateTime& pAt) const override { return available(parm, pAt); }
    Volume FEV1(const PatientParameters& parm, const DateTime& pAt) const override;
    bool hasFEV3(const PatientParameters&, const DateTime&) const override { return false; }
    bool hasFIF50(const PatientParameters&, const DateTime&) const override { return false; }
    bool hasFEV1Percent(const PatientParameters& parm, const DateTime& pAt) const override
    {
        return available(parm, pAt);
    }
    Percentage FEV1Percent(const PatientParameters& parm, const DateTime& pAt) const override;
    void plotPredictedCurve(PixelContext& pContext, const PatientParameters& parm, const DateTime& pAt,
                            const SpiroPreferences& pPreferences) const override;
    CharString name() const override { return CharString("Schoenberg (1978)"); }
    SpiroReferenceModel* clone() const override { return new Schoenberg1978SpiroReferenceModel(); }

private:
    static bool available(const PatientParameters& parm, const DateTime& pAt);
};
