/*
 * Keeps a number edit and a unit list, both on the scroll box's client, in step with a held
 * Measurement. setMeasurement fills the list, with each row's data holding the unit index, picks
 * the preferred unit and builds the limits. showValue then sets the edit's bounds and format from
 * the current unit. Unit changes go through cmbUnitTypeChange and number changes through
 * edtValueExit; both fire OnChange. A measurement must be set first, because current() asserts
 * that one is held.
 */
#include "Common/View/TMeasurementEdit.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/Flow.h"
#include "Common/Model/FloatFormat.h"
#include "Common/Model/Length.h"
#include "Common/Model/Mass.h"
#include "Common/Model/Volume.h"
#include "Common/View/TNumberEdit.h"

#include <QComboBox>
#include <QResizeEvent>

namespace {

// Counts the decimal digits of the magnitude, with 0 counting as 1: 999 gives 3 and -1000 gives 4.
int decimalDigits(long long pNumber)
{
    int lDigits = 1;
    for (long long lRest = pNumber < 0 ? -pNumber : pNumber; lRest >= 10; lRest /= 10)
        ++lDigits;
    return lDigits;
}

} // namespace

// The base is built at the Base stage. completeCreation is called with the caller's stage only
// after both child controls exist and formRead has run.
TMeasurementEdit::TMeasurementEdit(QWidget* pOwner, quarn::BoxStage pStage)
    : TControlScrollBox(pOwner, quarn::BoxStage::Base)
{
    resize(214, 22);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    edtValue = new TNumberEdit(client());
    edtValue->setObjectName(QStringLiteral("edtValue"));
    edtValue->setGeometry(0, 0, 81, 21);
    edtValue->SetFormat(QStringLiteral("$,0.00;($,0.00)"));
    edtValue->SetMaxIntegralValue(2147483647);
    edtValue->SetMaxFractionalValue(99);
    edtValue->SetNegColor(Qt::black);
    edtValue->SetPosColor(palette().color(QPalette::WindowText));
    // Both a text change and leaving the edit go to edtValueExit, so OnChange can fire while
    // typing as well as on leaving.
    edtValue->OnChange = [this](QObject* pSender) { edtValueExit(pSender); };
    edtValue->OnExit = [this](QObject* pSender) { edtValueExit(pSender); };

    cmbUnitType = new QComboBox(client());
    cmbUnitType->setObjectName(QStringLiteral("cmbUnitType"));
    cmbUnitType->setGeometry(92, 0, 120, 21);
    // activated is emitted only for user choices, not for setCurrentIndex, so the programmatic
    // selections below start no conversion.
    connect(cmbUnitType, &QComboBox::activated, this, [this] { cmbUnitTypeChange(cmbUnitType); });
    formRead();
    completeCreation(pStage);
}

TMeasurementEdit::~TMeasurementEdit() = default;

void TMeasurementEdit::clear() { edtValue->Clear(); }

void TMeasurementEdit::setMeasurement(const Measurement& pMeasurement)
{
    const MeasurementUnitList& lUnits = pMeasurement.MeasurementUnits();
    {
        const QSignalBlocker lQuiet(cmbUnitType);
        cmbUnitType->clear();
        // Each row's text is the unit name and its data is the unit's index in the measurement's
        // list. The excluded index gets no row.
        for (std::size_t i = 0; i < lUnits.size(); ++i)
            if (static_cast<int>(i) != fExcludedUnit)
                cmbUnitType->addItem(QString::fromStdString(lUnits[i].name()), static_cast<int>(i));
    }
    fCurrentValue.reset();
    // The list holds unit indices, so a left-out unit never shifts one.
    if (pMeasurement.hasPreferredUnit() && pMeasurement.unitIndex() != pMeasurement.preferredUnit()) {
        fGivenMeasurement = pMeasurement.clone();
        fCurrentValue = Measurement::create(pMeasurement.kind(), pMeasurement.preferredValue(),
                                            pMeasurement.preferredUnit());
    } else {
        fCurrentValue = pMeasurement.clone();
        fGivenMeasurement.reset();
    }
    QUARN_ASSERT(fCurrentValue, "fCurrentValue", "MeasurementEdit");

    // The limits are built in the unit with the smallest factor, and ties keep the earlier unit. A
    // limit is rebuilt only when its value is non-zero.
    if (fMinValue != 0 || fMaxValue != 0) {
        int lFinest = 0;
        for (std::size_t i = 1; i < lUnits.size(); ++i)
            if (lUnits[i].factor() < lUnits[static_cast<std::size_t>(lFinest)].factor())
                lFinest = static_cast<int>(i);
        if (fMinValue != 0)
            fMinimumLimit = Measurement::create(pMeasurement.kind(), fMinValue, lFinest);
        if (fMaxValue != 0)
            fMaximumLimit = Measurement::create(pMeasurement.kind(), fMaxValue, lFinest);
    }
    {
        const QSignalBlocker lQuiet(cmbUnitType);
        // findData returns -1 when the current unit is the excluded one, which leaves the list
        // with no selection.
        cmbUnitType->setCurrentIndex(cmbUnitType->findData(fCurrentValue->unitIndex()));
    }
    showValue();
}

const Measurement& TMeasurementEdit::current() const
{
    QUARN_ASSERT(fCurrentValue, "fCurrentValue", "MeasurementEdit");
    return *fCurrentValue;
}

const Measurement& TMeasurementEdit::getMeasurement()
{
    // This call only runs the assertion that a measurement is held.
    current();
    if (fGivenMeasurement)
        return *fGivenMeasurement;
    // Copies the edit's parsed number into the held measurement, so the returned reference
    // reflects what is typed.
    fCurrentValue->setValue(edtValue->GetFieldValue());
    return *fCurrentValue;
}

// dynamic_cast on a reference throws std::bad_cast when the held measurement is of another kind.
const Flow& TMeasurementEdit::getFlow() { return dynamic_cast<const Flow&>(getMeasurement()); }
const Length& TMeasurementEdit::getLength() { return dynamic_cast<const Length&>(getMeasurement()); }
const Mass& TMeasurementEdit::getMass() { return dynamic_cast<const Mass&>(getMeasurement()); }
const Volume& TMeasurementEdit::getVolume() { return dynamic_cast<const Volume&>(getMeasurement()); }

void TMeasurementEdit::SetReadOnly(bool pReadOnly)
{
    fReadOnly = pReadOnly;
    edtValue->setReadOnly(pReadOnly);
}

void TMeasurementEdit::SetComboBoxWidth(int pWidth)
{
    fComboBoxWidth = pWidth;
    cmbUnitType->resize(pWidth, cmbUnitType->height());
    MeasurementEditResize(this);
}

void TMeasurementEdit::resizeEvent(QResizeEvent* pEvent)
{
    TControlScrollBox::resizeEvent(pEvent);
    MeasurementEditResize(this);
}

void TMeasurementEdit::MeasurementEditResize(QObject*)
{
    // Keeps the list 2 pixels from the right edge and gives the number edit the rest, minus a
    // 12-pixel gap. At width 214 with a 120-pixel list, the list sits at x 92 and the edit is 80
    // pixels wide. Widths that would leave 10 pixels or less are skipped.
    const int lLeft = width() - cmbUnitType->width() - 2;
    if (lLeft <= 10)
        return;
    cmbUnitType->move(lLeft, cmbUnitType->y());
    edtValue->resize(lLeft - 12, edtValue->height());
}

int TMeasurementEdit::selectedUnit() const
{
    const QVariant lData = cmbUnitType->currentData();
    return lData.isValid() ? lData.toInt() : -1;
}

void TMeasurementEdit::updateLimits()
{
    const MeasurementUnit& lUnit = current().currentUnit();
    const int lSelected = selectedUnit();
    // The limits are converted into the selected unit. Without a limit, the minimum is 0 and the
    // maximum is the unit's own maximum.
    edtValue->SetMinIntegralValue(fMinimumLimit && lSelected >= 0
                                      ? fMinimumLimit->convertTo(static_cast<unsigned>(lSelected))
                                      : 0.0);
    edtValue->SetMaxIntegralValue(fMaximumLimit && lSelected >= 0
                                      ? fMaximumLimit->convertTo(static_cast<unsigned>(lSelected))
                                      : lUnit.maxIntegralValue());
    edtValue->SetMaxFractionalValue(lUnit.maxFractionalValue());
    edtValue->SetDecimalPlaces(static_cast<unsigned short>(lUnit.decimalPlaces()));

    // The integral part of the format is '#' for each digit but the last, which is '0': a maximum
    // of 9999 gives "###0". The fraction gets one '0' per digit of the maximum fraction, so 99
    // gives ".00".
    const int lIntegral = decimalDigits(lUnit.maxIntegralValue());
    QString lFormat = lIntegral < 2 ? QStringLiteral("0") : QString(lIntegral - 1, QLatin1Char('#')) + QLatin1Char('0');
    if (lUnit.decimalPlaces() != 0)
        lFormat += QLatin1Char('.') + QString(decimalDigits(lUnit.maxFractionalValue()), QLatin1Char('0'));
    edtValue->SetFormat(lFormat);
}

void TMeasurementEdit::showValue()
{
    current();
    updateLimits();
    // The limits and format are set before the value, so the value is shown with the new unit's
    // pattern.
    edtValue->SetFieldValue(fCurrentValue->value());
}

void TMeasurementEdit::cmbUnitTypeChange(QObject*)
{
    current();
    // With an empty number, a unit change converts nothing and fires no OnChange.
    if (edtValue->text().isEmpty())
        return;
    // A number refused on leaving was put back without a change event: convert
    // the number shown, not the refused one.
    edtValueExit(edtValue);
    const int lTarget = selectedUnit();
    if (lTarget < 0)
        return;
    const MeasurementUnitList& lUnits = fCurrentValue->MeasurementUnits();
    const MeasurementUnit& lTo = lUnits[static_cast<std::size_t>(lTarget)];
    const MeasurementUnit lFrom = fCurrentValue->currentUnit();
    if (lTo == lFrom)
        return;
    double lValue = fCurrentValue->convertTo(static_cast<unsigned>(lTarget));
    // A larger factor is a coarser unit. Before moving to one, the finer value is saved in
    // fPreciseCopy.
    if (lTo.factor() > lFrom.factor())
        fPreciseCopy = fCurrentValue->clone();
    // While the saved copy is finer than the unit being left, conversion starts from the copy. For
    // example, 1234 mm shown as 1.23 m converts back to 1234 mm, not 1230.
    if (fPreciseCopy && fPreciseCopy->currentUnit().factor() < lFrom.factor())
        lValue = fPreciseCopy->convertTo(static_cast<unsigned>(lTarget));
    fCurrentValue = Measurement::create(fCurrentValue->kind(), lValue, lTarget);
    showValue();
    if (OnChange)
        OnChange(this);
}

void TMeasurementEdit::edtValueExit(QObject*)
{
    // Typing before any measurement was set changes nothing to hand back.
    if (!fCurrentValue)
        return;
    // The edit's number is compared with the held value as the format would show it. A value that
    // differs only past the shown decimals therefore counts as unchanged, and the given
    // measurement is kept.
    const std::optional<double> lShown = quarn::parseShownNumber(edtValue->formatted(fCurrentValue->value()));
    if (lShown && edtValue->GetFieldValue() == *lShown)
        return;
    // A real change drops the given original and the precise copy, since neither matches the typed
    // number any more.
    fGivenMeasurement.reset();
    fCurrentValue->setValue(edtValue->GetFieldValue());
    fPreciseCopy.reset();
    if (OnChange)
        OnChange(this);
}
