#pragma once
// The "Interpretation" page of a body composition test: the operator's
// remarks, edited in place. The class and advice texts of the record are
// shown nowhere.

#include "Common/View/TBox.h"

class BodyCompositionData;
class QLabel;
class QPlainTextEdit;

class TBodyCompositionInterpretation : public TBox {
    Q_OBJECT
public:
    explicit TBodyCompositionInterpretation(QWidget* pOwner = nullptr,
                                            quarn::BoxStage pStage = quarn::BoxStage::Complete);
    ~TBodyCompositionInterpretation() override;

    QLabel* lblRemarks;
    QPlainTextEdit* edtRemarks;

    // Shows the record's remarks (the record is not owned).
    void setData(BodyCompositionData* pData);
    void preferencesChanged() {}
    void patientDetailsChanged() {}
    bool isModified() const { return fModified; }
    // Typed remarks go to the record.
    void storeData();
    void setActive(bool) {}

    void edtRemarksChange(QObject* pSender);

private:
    BodyCompositionData* fData = nullptr;
    bool fModified = false;
    // Set while the box fills the memo itself.
    bool fBusy = false;
};
