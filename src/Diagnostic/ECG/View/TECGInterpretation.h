#pragma once
// The "Interpretation" page of an ECG test: the operator's remarks, edited
// in place and written back into the test window's copy of the record.

#include "Common/View/TBox.h"

class ECGData;
class QLabel;
class QPlainTextEdit;

class TECGInterpretation : public TBox {
    Q_OBJECT
public:
    explicit TECGInterpretation(QWidget* pOwner = nullptr, quarn::BoxStage pStage = quarn::BoxStage::Complete);
    ~TECGInterpretation() override;

    QWidget* Panel1;
    QLabel* lblRemarks;
    QPlainTextEdit* edtRemarks;

    // Shows the record's remarks (the record is not owned).
    void setData(ECGData* pData);
    void preferencesChanged() {}
    void patientDetailsChanged() {}
    bool isModified() const { return fModified; }
    // Typed remarks go to the record; without a record nothing changes.
    void storeData();
    void setActive(bool) {}

    void edtRemarksChange(QObject* pSender);

private:
    bool fModified = false;
    ECGData* fData = nullptr;
};
