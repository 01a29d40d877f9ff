#pragma once
// The patient-details box: shows a test's patient profile, tells whether the
// user changed it, writes it back, and can be made read-only.
//
// An item absent from the profile shown (date of birth, gender, ethnicity,
// weight, height) shows empty and is handed back absent (the profile written
// into keeps what it had) unless the user filled it in.

#include "Common/Model/DateTime.h"
#include "Common/Model/Pressure.h"
#include "Common/View/TBox.h"

class PatientParameters;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class TMeasurementEdit;

class TPatientProfile : public TBox {
    Q_OBJECT
public:
    explicit TPatientProfile(QWidget* pOwner = nullptr, quarn::BoxStage pStage = quarn::BoxStage::Complete);
    ~TPatientProfile() override;

    QGroupBox* grpProfile;
    QLabel* lblDateOfBirth;
    QDateEdit* edtDateOfBirth;
    QLabel* lblGender;
    QComboBox* cmbGender;
    QLabel* lblEthnicity;
    QComboBox* cmbEthnicity;
    QLabel* lblWeight;
    TMeasurementEdit* measureWeight;
    QLabel* lblHeight;
    TMeasurementEdit* measureHeight;

    // Called after every change the user makes.
    NotifyEvent OnProfileChange;

    bool ReadOnly() const { return fReadOnly; }
    void SetReadOnly(bool pReadOnly);

    void setPatientParameters(const PatientParameters& pProfile);
    void getPatientParameters(PatientParameters& pProfile);
    bool isModified() const { return fModified; }
    void clearModified() { fModified = false; }

    void PatientProfileCreate(QObject* pSender);
    void profileChanged(QObject* pSender);

private:
    enum Item { DateOfBirthItem, GenderItem, EthnicityItem, WeightItem, HeightItem, ItemCount };
    void userChanged(Item pItem);
    // The fields beside the widest label, the date picker as wide as its date.
    void placeFields();

    bool fReadOnly = false;
    bool fModified = false;
    Pressure fKeptPressure{0.0, 0};
    // Whether each item was shown from the profile or filled in by the user.
    bool fHasValue[ItemCount] = {true, false, false, true, true};
    bool fShowing = false;
    bool fDateEdited = false;
    DateTime fGivenDateOfBirth{1899, 12, 30, 0, 0, 0};
};
