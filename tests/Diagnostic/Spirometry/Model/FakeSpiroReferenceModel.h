/*
 * Provides a SpiroReferenceModel whose predictions a test sets directly through public optionals.
 * Each has method reports whether its optional holds a value. The matching accessor dereferences
 * that optional unchecked, so callers must ask the has method first. PIFR, RV and FIF50 are never
 * predicted. Writing and plotting do nothing, name always returns "Fake", and clone copies
 * whatever values are set.
 */
#pragma once
// A reference model whose predictions a test sets; a value left empty is
// not predicted.

#include "Diagnostic/Spirometry/Model/SpiroReferenceModel.h"

#include <optional>

namespace quarn::spiro {

class FakeSpiroReferenceModel : public SpiroReferenceModel {
public:
    // Each value is passed unchanged as the first argument of the Volume or Flow its accessor
    // builds, with 0 as the second argument.
    std::optional<double> fvc, fivc, fev1, fev3, fev1Percent, pefr, fef25, fef50, fef75;

    void write(Sink&) const override {}
    bool hasFVC(const PatientParameters&, const DateTime&) const override { return fvc.has_value(); }
    // Reading an empty optional here is undefined behaviour, so this must only follow a true
    // hasFVC; the same holds for every accessor below.
    Volume FVC(const PatientParameters&, const DateTime&) const override { return Volume(*fvc, 0); }
    bool hasFIVC(const PatientParameters&, const DateTime&) const override { return fivc.has_value(); }
    Volume FIVC(const PatientParameters&, const DateTime&) const override { return Volume(*fivc, 0); }
    bool hasPEFR(const PatientParameters&, const DateTime&) const override { return pefr.has_value(); }
    Flow PEFR(const PatientParameters&, const DateTime&) const override { return Flow(*pefr, 0); }
    // Reported absent whatever the test sets, because no field backs them.
    bool hasPIFR(const PatientParameters&, const DateTime&) const override { return false; }
    bool hasFEF25(const PatientParameters&, const DateTime&) const override { return fef25.has_value(); }
    Flow FEF25(const PatientParameters&, const DateTime&) const override { return Flow(*fef25, 0); }
    bool hasFEF50(const PatientParameters&, const DateTime&) const override { return fef50.has_value(); }
    Flow FEF50(const PatientParameters&, const DateTime&) const override { return Flow(*fef50, 0); }
    bool hasFEF75(const PatientParameters&, const DateTime&) const override { return fef75.has_value(); }
    Flow FEF75(const PatientParameters&, const DateTime&) const override { return Flow(*fef75, 0); }
    bool hasRV(const PatientParameters&, const DateTime&) const override { return false; }
    bool hasFEV1(const PatientParameters&, const DateTime&) const override { return fev1.has_value(); }
    Volume FEV1(const PatientParameters&, const DateTime&) const override { return Volume(*fev1, 0); }
    bool hasFEV3(const PatientParameters&, const DateTime&) const override { return fev3.has_value(); }
    Volume FEV3(const PatientParameters&, const DateTime&) const override { return Volume(*fev3, 0); }
    bool hasFIF50(const PatientParameters&, const DateTime&) const override { return false; }
    bool hasFEV1Percent(const PatientParameters&, const DateTime&) const override { return fev1Percent.has_value(); }
    Percentage FEV1Percent(const PatientParameters&, const DateTime&) const override
    {
        // The double is narrowed to float, so very precise test values lose digits.
        return Percentage(static_cast<float>(*fev1Percent));
    }
    void plotPredictedCurve(PixelContext&, const PatientParameters&, const DateTime&,
                            const SpiroPreferences&) const override {}
    CharString name() const override { return CharString("Fake"); }
    // Returns a new heap copy carrying the current optionals, and the caller takes ownership of
    // the raw pointer.
    SpiroReferenceModel* clone() const override { return new FakeSpiroReferenceModel(*this); }
};

} // namespace quarn::spiro
