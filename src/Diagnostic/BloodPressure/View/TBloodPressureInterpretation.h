#pragma once
// The "Interpretation" page of a blood pressure test: the classification
// model, the classification it suggests, the one the operator accepts, the
// model's recommendations and the remarks. Choices change the record only
// when the page is left (storeData).

#include "Common/View/TBox.h"

class BloodPressureData;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QWidget;

class TBloodPressureInterpretation : public TBox {
    Q_OBJECT
public:
    explicit TBloodPressureInterpretation(QWidget* pOwner = nullptr,
                                          quarn::BoxStage pStage = quarn::BoxStage::Complete);
    ~TBloodPressureInterpretation() override;

    QGroupBox* grpClassification;
    QComboBox* comboBoxReferenceModel;
    QLabel* LabelClassification;
    QComboBox* comboBoxActualClassification;
    QGroupBox* grpRecommendations;
    QPlainTextEdit* MemoRecommendations;
    QWidget* pnlRemarks;
    QPlainTextEdit* MemoRemarks;

    // The record to show (not owned).
    void setData(BloodPressureData* pData);
    // The chosen model, the accepted classification and the remarks go to
    // the record; edited recommendations do not.
    void storeData();
    bool isModified() const { return fModified; }
    void preferencesChanged() {}
    void patientDetailsChanged() {}
    void setActive(bool) {}

    void comboBoxReferenceModelChange(QObject* pSender);
    void dataChanged(QObject* pSender);

private:
    BloodPressureData* fData = nullptr;
    bool fModified = false;
    bool fBusy = false;
};
