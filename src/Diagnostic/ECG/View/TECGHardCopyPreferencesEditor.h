#pragma once
// Edits the print settings of an ECG test: which sections print, the output
// format, the rhythm leads, the printed line widths and the three printed
// graphs. The printed graphs always print black on white with a grey minor
// grid; only the widths and what the graph editors hold differ.

#include "Common/Model/Length.h"
#include "Common/View/NotifyEvent.h"
#include "Common/View/TBox.h"

#include <QString>

#include <array>

class ECGHardCopyPreferences;
class QCheckBox;
class QComboBox;
class QTabWidget;
class TECGGraphPreferencesEditor;
class TNumberEdit;

class TECGHardCopyPreferencesEditor : public TBox {
    Q_OBJECT
public:
    explicit TECGHardCopyPreferencesEditor(QWidget* pOwner = nullptr,
                                           quarn::BoxStage pStage = quarn::BoxStage::Complete);
    ~TECGHardCopyPreferencesEditor() override;

    QTabWidget* PageControl1;
    QWidget* tabHardCopyOverview;
    QCheckBox* chkPrint12Lead;
    QCheckBox* chkPrintSummaryRhythm;
    QCheckBox* chkPrintDetailRhythm;
    TNumberEdit* edtMinorGridLineWidth;
    TNumberEdit* edtMajorGridLineWidth;
    TNumberEdit* edtTraceWidth;
    TNumberEdit* edtFrameWidth;
    QWidget* tabHardCopySummary;
    QComboBox* cmbOutputFormat;
    TECGGraphPreferencesEditor* boxHardCopyChannelPreferencesEditor;
    QWidget* tabSummaryRhythm;
    QComboBox* cmbRhythmChannel;
    TECGGraphPreferencesEditor* boxHardCopySummaryRhythmPreferencesEditor;
    QWidget* tabDetailRhythm;
    QComboBox* cmbDetailRhythm;
    TECGGraphPreferencesEditor* boxHardCopyDetailRhythmPreferencesEditor;

    void loadPreferences(const ECGHardCopyPreferences& pPreferences);
    // A list without a selection writes what was loaded (an output format
    // outside the list then keeps the layout the target has).
    void storePreferences(ECGHardCopyPreferences& pPreferences) const;

    // Raised with the control that changed.
    void preferencesChanged(QObject* pSender);
    NotifyEvent OnChange;

private:
    // Minor grid, major grid, trace, frame.
    std::array<TNumberEdit*, 4> widthEdits() const;

    // Each printed width as loaded and the text its edit then showed: a width
    // the user leaves alone is stored back exactly, whatever its size.
    struct LoadedWidth {
        Length width{0.0, 2};
        QString shown;
    };
    std::array<LoadedWidth, 4> fLoadedWidths;
    bool fBusy = false;
};
