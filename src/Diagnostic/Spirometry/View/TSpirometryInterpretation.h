#pragma once
// The "Interpretation" page of a spirometry test: for airway obstruction,
// chest restriction and (with post-bronchodilator trials) the response to the
// bronchodilator, the class the rules suggest, the actual class the user
// chooses, and the rules' comments; below them the remarks. Writes the
// classes and the remarks into the window's copy of the record.

#include "Common/View/TBox.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class SpiroData;

class TSpirometryInterpretation : public TBox {
    Q_OBJECT
public:
    explicit TSpirometryInterpretation(QWidget* pOwner = nullptr,
                                       quarn::BoxStage pStage = quarn::BoxStage::Complete);
    ~TSpirometryInterpretation() override;

    QWidget* PanelInterpretation;
    QGroupBox* grpObstruction;
    QLabel* LabelObstruction;
    QComboBox* ComboBoxManualObstruction;
    QListWidget* ListBoxObstruction;
    QGroupBox* grpRestriction;
    QLabel* LabelRestriction;
    QComboBox* ComboBoxManualRestriction;
    QListWidget* ListBoxRestriction;
    QGroupBox* grpBronch;
    QLabel* LabelBronch;
    QComboBox* ComboBoxManualBronch;
    QListWidget* ListBoxBronch;
    QWidget* pnlRemarks;
    QPlainTextEdit* MemoRemarks;

    void setData(SpiroData* pData);
    void preferencesChanged() {}
    void patientDetailsChanged();
    bool isModified() const { return fModified; }
    void storeData();
    void setActive(bool) {}

    void dataChanged();

private:
    void fillObstruction();
    void fillRestriction();
    void fillBronch();
    void layoutPanel();

    SpiroData* fData = nullptr;
    bool fModified = false;
    // Set while the box fills its own controls.
    bool fBusy = false;
};
