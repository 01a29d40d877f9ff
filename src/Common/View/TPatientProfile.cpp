/*
 * Builds the patient-details box, shows a PatientParameters in its date picker, two combo boxes
 * and two measurement edits, and writes the user's entries back. While a profile is being shown,
 * fShowing is set so the picker's dateChanged handler does not count those dates as edits. Each
 * user action goes through userChanged, which marks the item in fHasValue, then profileChanged,
 * which sets fModified and calls OnProfileChange. getPatientParameters writes only the items
 * marked in fHasValue, so an item the profile lacked stays untouched unless the user filled it in.
 * Dates pass between DateTime and QDate as whole days counted from serialZero.
 */
#include "Common/View/TPatientProfile.h"

#include "Common/Model/Conventions.h"
#include "Common/Model/DateTimeBridge.h"
#include "Common/Model/PatientParameters.h"
#include "Common/View/LabelColumn.h"
#include "Common/View/TMeasurementEdit.h"
#include "Common/View/Translated.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>

#include <algorithm>
#include <cmath>

namespace {

// The date that serial day 0 maps to in toDate and fromDate.
const QDate serialZero(1899, 12, 30);
// The date the picker holds while it shows no date of birth.
const QDate noDate(1800, 1, 1);

QDate toDate(const DateTime& pDate)
{
    // floor drops the time of day, e.g. serial 2.75 gives 2 days after serialZero, 1 January 1900;
    // unlike truncation it keeps a negative serial such as -0.5 on its own day, 29 December 1899.
    return serialZero.addDays(static_cast<qint64>(std::floor(DateTimeBridge::toSerial(pDate))));
}

DateTime fromDate(const QDate& pDate)
{
    return DateTimeBridge::fromSerial(static_cast<double>(serialZero.daysTo(pDate)));
}

// Midnight of the same day, so stored and compared dates carry no time.
DateTime dayOf(const DateTime& pDate) { return DateTime(pDate.year(), pDate.month(), pDate.day(), 0, 0, 0); }

// The date-of-birth pattern in the picker's letters (months are "M").
QString pickerFormat()
{
    QString lFormat = QString::fromStdString(Conventions::birthDateFormat());
    // A lower-case m means minutes in the picker's letters, so each one becomes M, e.g. dd/mm/yyyy
    // becomes dd/MM/yyyy.
    lFormat.replace(QLatin1Char('m'), QLatin1Char('M'));
    // An empty convention falls back to day/month/year.
    return lFormat.isEmpty() ? QStringLiteral("dd/MM/yyyy") : lFormat;
}

using quarn::translated;

QLabel* label(QWidget* pParent, const char* pName, const char* pText, int pX, int pY)
{
    auto* lLabel = new QLabel(translated(pText), pParent);
    lLabel->setObjectName(QString::fromLatin1(pName));
    lLabel->move(pX, pY);
    return lLabel;
}

} // namespace

// The base box is built at its Base stage; completeCreation(pStage) is called only after the
// fields exist, are placed and formRead has run.
TPatientProfile::TPatientProfile(QWidget* pOwner, quarn::BoxStage pStage) : TBox(pOwner, quarn::BoxStage::Base)
{
    resize(395, 171);
    SetBevelOuter(bvNone);
    // PatientProfileCreate fills the combo boxes and empties the fields.
    OnCreate = [this](QObject* pSender) { PatientProfileCreate(pSender); };

    grpProfile = new QGroupBox(translated("Profile"), this);
    grpProfile->setObjectName(QStringLiteral("grpProfile"));
    grpProfile->setGeometry(4, 4, 373, 157);

    lblDateOfBirth = label(grpProfile, "lblDateOfBirth", "Date of birth:", 8, 24);
    edtDateOfBirth = new QDateEdit(grpProfile);
    edtDateOfBirth->setObjectName(QStringLiteral("edtDateOfBirth"));
    edtDateOfBirth->setGeometry(84, 16, 81, 21);
    edtDateOfBirth->setCalendarPopup(true);
    edtDateOfBirth->setDisplayFormat(pickerFormat());
    // At noDate, the picker's minimum, the picker shows its special text, a blank, which is how an
    // absent date of birth looks.
    edtDateOfBirth->setMinimumDate(noDate);
    edtDateOfBirth->setSpecialValueText(QStringLiteral(" "));
    connect(edtDateOfBirth, &QDateEdit::dateChanged, this, [this] {
        // Dates the program sets while fShowing is true neither set fDateEdited nor mark the date
        // as the user's.
        if (!fShowing) {
            fDateEdited = true;
            userChanged(DateOfBirthItem);
        }
    });

    lblGender = label(grpProfile, "lblGender", "Gender:", 8, 48);
    cmbGender = new QComboBox(grpProfile);
    cmbGender->setObjectName(QStringLiteral("cmbGender"));
    cmbGender->setGeometry(84, 40, 81, 21);
    // activated fires only on a user's choice, so setCurrentIndex in setPatientParameters does not
    // count as a change.
    connect(cmbGender, &QComboBox::activated, this, [this] { userChanged(GenderItem); });

    lblEthnicity = label(grpProfile, "lblEthnicity", "Ethnicity:", 8, 72);
    cmbEthnicity = new QComboBox(grpProfile);
    cmbEthnicity->setObjectName(QStringLiteral("cmbEthnicity"));
    cmbEthnicity->setGeometry(84, 64, 212, 21);
    connect(cmbEthnicity, &QComboBox::activated, this, [this] { userChanged(EthnicityItem); });

    lblWeight = label(grpProfile, "lblWeight", "Weight:", 8, 97);
    measureWeight = new TMeasurementEdit(grpProfile);
    measureWeight->setObjectName(QStringLiteral("measureWeight"));
    measureWeight->setGeometry(84, 89, 214, 23);
    measureWeight->SetComboBoxWidth(120);
    measureWeight->OnChange = [this](QObject*) { userChanged(WeightItem); };

    lblHeight = label(grpProfile, "lblHeight", "Height:", 8, 122);
    measureHeight = new TMeasurementEdit(grpProfile);
    measureHeight->setObjectName(QStringLiteral("measureHeight"));
    measureHeight->setGeometry(84, 114, 214, 23);
    measureHeight->SetComboBoxWidth(120);
    measureHeight->OnChange = [this](QObject*) { userChanged(HeightItem); };
    placeFields();
    formRead();
    completeCreation(pStage);

    // Reset after the building steps above, so the box starts unmodified whatever they set.
    fReadOnly = false;
    fModified = false;
    fKeptPressure = Pressure(0.0, 0);
    // Until a profile is shown, the date of birth is today at midnight, and the picker cannot go
    // past today; fShowing keeps these setDate calls from counting as edits.
    fGivenDateOfBirth = dayOf(DateTimeBridge::now());
    const QDate lToday = toDate(fGivenDateOfBirth);
    fShowing = true;
    edtDateOfBirth->setMaximumDate(lToday);
    edtDateOfBirth->setDate(lToday);
    fShowing = false;
}

TPatientProfile::~TPatientProfile() = default;

void TPatientProfile::placeFields()
{
    // lShift is how far the field column moves to clear the widest label, e.g. labels needing the
    // fields at x 96 instead of 84 give 12, so every field moves by 12 and the group and box widen
    // by 12.
    const int lShift =
        quarn::fitLabelColumn({lblDateOfBirth, lblGender, lblEthnicity, lblWeight, lblHeight}, edtDateOfBirth->x())
        - edtDateOfBirth->x();
    // The date picker is as wide as a date with its whole year.
    edtDateOfBirth->resize(std::max(edtDateOfBirth->width(), edtDateOfBirth->sizeHint().width()),
                           edtDateOfBirth->height());
    for (QWidget* lField : std::initializer_list<QWidget*>{edtDateOfBirth, cmbGender, cmbEthnicity, measureWeight,
                                                          measureHeight})
        lField->move(lField->x() + lShift, lField->y());
    grpProfile->resize(grpProfile->width() + lShift, grpProfile->height());
    resize(width() + lShift, height());
}

void TPatientProfile::PatientProfileCreate(QObject*)
{
    // Filled only when empty, so a second call does not repeat the names; a combo index is taken
    // as the Gender or Ethnicity value, so the order of names() must match those values.
    if (cmbEthnicity->count() == 0)
        for (const std::string& lName : Ethnicity::names())
            cmbEthnicity->addItem(QString::fromStdString(lName));
    if (cmbGender->count() == 0)
        for (const std::string& lName : Gender::names())
            cmbGender->addItem(QString::fromStdString(lName));
    // Nothing is chosen and both measurements are empty until a profile is shown.
    cmbEthnicity->setCurrentIndex(-1);
    cmbGender->setCurrentIndex(-1);
    measureWeight->setMeasurement(Mass());
    measureHeight->setMeasurement(Length());
}

void TPatientProfile::SetReadOnly(bool pReadOnly)
{
    fReadOnly = pReadOnly;
    cmbEthnicity->setEnabled(!pReadOnly);
    edtDateOfBirth->setEnabled(!pReadOnly);
    cmbGender->setEnabled(!pReadOnly);
    measureWeight->SetReadOnly(pReadOnly);
    measureHeight->SetReadOnly(pReadOnly);
}

void TPatientProfile::setPatientParameters(const PatientParameters& pProfile)
{
    fShowing = true;
    // A defined item shows its value; otherwise the edit gets an empty measurement of its kind,
    // Length or Mass, and is cleared; the result records whether the item came with a value.
    auto show = [](TMeasurementEdit& pEdit, const auto& pItem, const Measurement& pEmpty) {
        if (pItem.isDefined()) {
            pEdit.setMeasurement(pItem.Value());
            return true;
        }
        pEdit.setMeasurement(pEmpty);
        pEdit.clear();
        return false;
    };
    fHasValue[HeightItem] = show(*measureHeight, pProfile.height(), Length());
    fHasValue[WeightItem] = show(*measureWeight, pProfile.weight(), Mass());

    // Until the user picks a date, getPatientParameters hands back fGivenDateOfBirth, not the
    // picker's date.
    fDateEdited = false;
    fHasValue[DateOfBirthItem] = pProfile.dateOfBirth().isDefined();
    if (fHasValue[DateOfBirthItem]) {
        fGivenDateOfBirth = dayOf(pProfile.dateOfBirth().Value());
        edtDateOfBirth->setDate(toDate(fGivenDateOfBirth));
    } else {
        // An absent date of birth shows blank at the picker's minimum.
        edtDateOfBirth->setDate(noDate);
    }

    // The enum value is the combo index, -1 leaving nothing chosen; fHasValue follows what the
    // combo actually shows.
    cmbGender->setCurrentIndex(pProfile.gender().isDefined() ? pProfile.gender().Value().Value() : -1);
    fHasValue[GenderItem] = cmbGender->currentIndex() >= 0;
    cmbEthnicity->setCurrentIndex(pProfile.ethnicity().isDefined() ? pProfile.ethnicity().Value().Value() : -1);
    fHasValue[EthnicityItem] = cmbEthnicity->currentIndex() >= 0;

    // Pressure has no field here; it is kept so that it is written back as it came.
    fKeptPressure = pProfile.pressure();
    // Cleared last, so any change reported while showing leaves the box unmodified.
    fModified = false;
    fShowing = false;
}

void TPatientProfile::getPatientParameters(PatientParameters& pProfile)
{
    if (fHasValue[DateOfBirthItem]) {
        // A date the picker cannot hold (before its first or after today's) is handed back as it came.
        const DateTime lDate = fDateEdited ? fromDate(edtDateOfBirth->date()) : fGivenDateOfBirth;
        pProfile.setDateOfBirth(OptionalGen<DateOfBirth>(DateOfBirth(dayOf(lDate))));
    }
    if (fHasValue[WeightItem])
        pProfile.setWeight(PerishableGen<Mass>(measureWeight->getMass(), DateTimeBridge::now()));
    if (fHasValue[HeightItem])
        pProfile.setHeight(PerishableGen<Length>(measureHeight->getLength(), DateTimeBridge::now()));
    // The index check skips a combo that shows nothing even when the item is marked.
    if (fHasValue[GenderItem] && cmbGender->currentIndex() >= 0)
        pProfile.setGender(OptionalGen<Gender>(Gender(cmbGender->currentIndex())));
    if (fHasValue[EthnicityItem] && cmbEthnicity->currentIndex() >= 0)
        pProfile.setEthnicity(OptionalGen<Ethnicity>(Ethnicity(cmbEthnicity->currentIndex())));
    pProfile.setPressure(fKeptPressure);
}

void TPatientProfile::userChanged(Item pItem)
{
    // Marks the item as the user's, so getPatientParameters writes it back even if the profile
    // shown lacked it.
    fHasValue[pItem] = true;
    profileChanged(this);
}

void TPatientProfile::profileChanged(QObject*)
{
    fModified = true;
    if (OnProfileChange)
        OnProfileChange(this);
}
