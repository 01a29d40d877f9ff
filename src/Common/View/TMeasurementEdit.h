#pragma once
// Edits one measurement: a number edit and a list of the units of its kind.
// A kind with a preferred unit is shown in it; until the user changes the
// number the edit hands back the measurement it was given, untouched.
// Changing to a coarser unit keeps a copy of the finer value, so changing
// back loses nothing to rounding.

#include "Common/Model/Measurement.h"
#include "Common/View/TControlScrollBox.h"

#include <memory>
#include <vector>

class Flow;
class Length;
class Mass;
class QComboBox;
class TNumberEdit;
class Volume;

class TMeasurementEdit : public TControlScrollBox {
    Q_OBJECT
public:
    explicit TMeasurementEdit(QWidget* pOwner = nullptr, quarn::BoxStage pStage = quarn::BoxStage::Complete);
    ~TMeasurementEdit() override;

    TNumberEdit* edtValue;
    QComboBox* cmbUnitType;

    // Empties the number.
    virtual void clear();
    // Leaves the unit of that index out of the list from the next setMeasurement.
    virtual void excludeUnit(int pUnitIndex) { fExcludedUnit = pUnitIndex; }

    void setMeasurement(const Measurement& pMeasurement);
    // Valid until the edit next replaces that measurement.
    const Measurement& getMeasurement();
    const Flow& getFlow();
    const Length& getLength();
    const Mass& getMass();
    const Volume& getVolume();

    // Limits in the kind's unit with the smallest factor; 0 = none. They act
    // at the next setMeasurement.
    int MinValue() const { return fMinValue; }
    void SetMinValue(int pValue) { fMinValue = pValue; }
    int MaxValue() const { return fMaxValue; }
    void SetMaxValue(int pValue) { fMaxValue = pValue; }
    bool ReadOnly() const { return fReadOnly; }
    void SetReadOnly(bool pReadOnly);
    int ComboBoxWidth() const { return fComboBoxWidth; }
    void SetComboBoxWidth(int pWidth);

    // The user changed the number or the unit.
    NotifyEvent OnChange;

    void MeasurementEditResize(QObject* pSender);
    void cmbUnitTypeChange(QObject* pSender);
    void edtValueExit(QObject* pSender);

protected:
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    void showValue();
    void updateLimits();
    // The unit index of the list's selection; -1 without one.
    int selectedUnit() const;
    const Measurement& current() const;

    int fMinValue = 0;
    int fMaxValue = 0;
    int fExcludedUnit = -1;
    std::unique_ptr<Measurement> fMinimumLimit;
    std::unique_ptr<Measurement> fMaximumLimit;
    std::unique_ptr<Measurement> fCurrentValue;
    std::unique_ptr<Measurement> fGivenMeasurement;
    std::unique_ptr<Measurement> fPreciseCopy;
    bool fReadOnly = false;
    int fComboBoxWidth = 120;
};
