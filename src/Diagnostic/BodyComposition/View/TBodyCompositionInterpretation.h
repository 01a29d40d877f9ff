#pragma once
// The "Interpretation" page of a body composition test: the operator's
// remarks, edited in place. The class and advice texts of the record are
// shown nowhere.

#include "Common/View/TRemarksBox.h"

class BodyCompositionData;

class TBodyCompositionInterpretation : public TRemarksBox {
    Q_OBJECT
public:
    explicit TBodyCompositionInterpretation(QWidget* pOwner = nullptr,
                                            quarn::BoxStage pStage = quarn::BoxStage::Complete);
    ~TBodyCompositionInterpretation() override;

    // Shows the record's remarks (the record is not owned).
    void setData(BodyCompositionData* pData);
    // Typed remarks go to the record.
    void storeData();

private:
    BodyCompositionData* fData = nullptr;
};
