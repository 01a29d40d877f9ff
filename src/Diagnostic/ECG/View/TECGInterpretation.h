#pragma once
// The "Interpretation" page of an ECG test: the operator's remarks, edited
// in place and written back into the test window's copy of the record.

#include "Common/View/TRemarksBox.h"

class ECGData;

class TECGInterpretation : public TRemarksBox {
    Q_OBJECT
public:
    explicit TECGInterpretation(QWidget* pOwner = nullptr, quarn::BoxStage pStage = quarn::BoxStage::Complete);
    ~TECGInterpretation() override;

    QWidget* Panel1;

    // Shows the record's remarks (the record is not owned).
    void setData(ECGData* pData);
    // Typed remarks go to the record; without a record nothing changes.
    void storeData();

private:
    ECGData* fData = nullptr;
};
