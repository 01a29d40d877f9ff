/*
 * Declares the reference model named "None". Every availability query returns false, so callers
 * that check has* first never ask it for a value. Plotting draws nothing. Because the object has
 * no data, the Source constructor, clone and write need no fields, and any two instances behave
 * the same.
 */
#pragma once
// The model "None": predicts nothing and draws nothing.

#include "Diagnostic/Spirometry/Model/SpiroReferenceModel.h"

class NullSpiroReferenceModel : public SpiroReferenceModel {
public:
    NullSpiroReferenceModel() = default;
    // The tag is read already; nothing follows it.
    explicit NullSpiroReferenceModel(Source&) {}

    void write(Sink& pSink) const override;
    // Every has* query is false for any patient and date, including PIFR and FEV1Percent, which
    // the ECCS model also reports unavailable.
    bool hasFVC(const PatientParameters&, const DateTime&) const override { return false; }
    bool hasFIVC(const PatientParameters&, const DateTime&) const override { return false; }
    bool hasPEFR(const PatientParameters&, const DateTime&) const override { return false; }
    bool hasPIFR(const PatientParameters&, const DateTime&) const override { return false; }
    bool hasFEF25(const PatientParameters&, const DateTime&) const override { return false; }
    bool hasFEF50(const PatientParameters&, const DateTime&) const override { return false; }
    bool hasFEF75(const PatientParameters&, const DateTime&) const override { return false; }
    bool hasRV(const PatientParameters&, const DateTime&) const override { return false; }
    bool hasFEV1(const PatientParameters&, const DateTime&) const override { return false; }
    bool hasFEV3(const PatientParameters&, const DateTime&) const override { return false; }
    bool hasFIF50(const PatientParameters&, const DateTime&) const override { return false; }
    bool hasFEV1Percent(const PatientParameters&, const DateTime&) const override { return false; }
    // Leaves the context untouched, so no predicted curve appears.
    void plotPredictedCurve(PixelContext&, const PatientParameters&, const DateTime&,
                            const SpiroPreferences&) const override {}
    // This must stay equal to the "None" entry of the factory.
    CharString name() const override { return CharString("None"); }
    SpiroReferenceModel* clone() const override { return new NullSpiroReferenceModel(); }
};
