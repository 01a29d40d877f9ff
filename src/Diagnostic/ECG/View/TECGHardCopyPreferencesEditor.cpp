/*
 * Edits printing preferences on four tabs. The first chooses which parts to print and sets the
 * printed line widths. The other three cover the 12 lead channels, the 12 lead rhythm and the
 * detail rhythm, each with its channel list or format and an embedded graph preferences editor.
 * Every control and embedded editor reports through preferencesChanged, which forwards its sender
 * to OnChange unless loading has set fBusy. Widths are edited in whole hundredths of a millimetre,
 * and the exact loaded widths are remembered with the text they showed so that an untouched edit
 * stores them back unrounded. storePreferences builds one black-on-white printed graph style, has
 * each embedded editor complete it in turn and hands it to the three graph slots.
 */
#include "Diagnostic/ECG/View/TECGHardCopyPreferencesEditor.h"

#include "Common/Model/Length.h"
#include "Common/View/TNumberEdit.h"
#include "Common/View/Translated.h"
#include "Diagnostic/ECG/Model/ECGChannels.h"
#include "Diagnostic/ECG/Model/ECGHardCopyPreferences.h"
#include "Diagnostic/ECG/View/ECGEditorLists.h"
#include "Diagnostic/ECG/View/ECGEditorPages.h"
#include "Diagnostic/ECG/View/TECGGraphPreferencesEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

using namespace quarn::ecgview;

namespace {

using quarn::translated;

// Printed widths are edited in hundredths of a millimetre.
double hundredthsOf(const Length& pWidth) { return std::round(pWidth.convertToMillimetres() * 100.0); }

} // namespace

TECGHardCopyPreferencesEditor::TECGHardCopyPreferencesEditor(QWidget* pOwner, quarn::BoxStage pStage)
    : TBox(pOwner, quarn::BoxStage::Base)
{
    setObjectName(QStringLiteral("ECGHardCopyPreferencesEditor"));
    resize(569, 380);
    SetBevelOuter(bvNone);
    auto* lOuter = new QVBoxLayout(this);
    lOuter->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    lOuter->addWidget(PageControl1);

    // Each checkbox takes a full row of its group's form and reports every toggle.
    const auto lCheck = [this](QGroupBox* pGroup, const char* pCaption) {
        auto* lBox = new QCheckBox(translated(pCaption), pGroup);
        formOf(pGroup)->addRow(lBox);
        connect(lBox, &QCheckBox::toggled, this, [this, lBox](bool) { preferencesChanged(lBox); });
        return lBox;
    };
    const auto lWidth = [this](QGroupBox* pGroup, const char* pCaption) {
        auto* lEdit = new TNumberEdit(pGroup);
        lEdit->SetFormat(QStringLiteral("0"));
        lEdit->SetDecimalPlaces(0);
        lEdit->SetMaxFractionalValue(0);
        // Whole numbers only, the smallest width being 1 hundredth.
        lEdit->SetMinIntegralValue(1);
        // No upper limit: a width of a millimetre or more must show whole.
        lEdit->SetMaxIntegralValue(0);
        lEdit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lEdit->setMaximumWidth(60);
        formOf(pGroup)->addRow(translated(pCaption), lEdit);
        // Any edit of the preferences counts, the printed widths included.
        lEdit->OnChange = [this](QObject* pSender) { preferencesChanged(pSender); };
        return lEdit;
    };
    // Lists are connected where they are filled, each reporting itself as the sender.
    const auto lList = [](QGroupBox* pGroup, const char* pCaption) {
        auto* lCombo = new QComboBox(pGroup);
        formOf(pGroup)->addRow(translated(pCaption), lCombo);
        return lCombo;
    };
    const auto lGraph = [this](QWidget* pPage, const char* pName) {
        auto* lEditor = new TECGGraphPreferencesEditor(pPage);
        lEditor->setObjectName(QString::fromLatin1(pName));
        // A blank caption leaves the embedded group untitled, so the tab names the graph.
        lEditor->SetCaption(QStringLiteral(" "));
        lEditor->OnChange = [this](QObject* pSender) { preferencesChanged(pSender); };
        pPage->layout()->addWidget(lEditor);
        return lEditor;
    };

    tabHardCopyOverview = addEditorPage(PageControl1, "tabHardCopyOverview", "Overview");
    QGroupBox* lFormat = addFormGroup(tabHardCopyOverview, "Print Format");
    chkPrint12Lead = lCheck(lFormat, "Print 12 Lead ?");
    // Starts ticked until loadPreferences overwrites it.
    chkPrint12Lead->setChecked(true);
    chkPrintSummaryRhythm = lCheck(lFormat, "Print Rhythm on 12 Lead ?");
    chkPrintDetailRhythm = lCheck(lFormat, "Print Detail Rhythm ?");
    QGroupBox* lWidths = addFormGroup(tabHardCopyOverview, "Graphing line widths (100ths of a millimetre)");
    edtMinorGridLineWidth = lWidth(lWidths, "Minor line width:");
    edtMajorGridLineWidth = lWidth(lWidths, "Major line width:");
    edtTraceWidth = lWidth(lWidths, "Trace line width:");
    edtFrameWidth = lWidth(lWidths, "Frame line width:");
    static_cast<QVBoxLayout*>(tabHardCopyOverview->layout())->addStretch();

    tabHardCopySummary = addEditorPage(PageControl1, "tabHardCopySummary", "12 lead Channel");
    cmbOutputFormat = lList(addFormGroup(tabHardCopySummary, "Hard copy options"), "Output format:");
    for (const char* lItem : {"Portrait", "Landscape (4x3)", "Landscape (3x4)", "Landscape (6x2)"})
        cmbOutputFormat->addItem(translated(lItem));
    // The format list stays empty until loadPreferences selects a row.
    cmbOutputFormat->setCurrentIndex(-1);
    connect(cmbOutputFormat, &QComboBox::currentIndexChanged, this, [this](int) { preferencesChanged(cmbOutputFormat); });
    boxHardCopyChannelPreferencesEditor = lGraph(tabHardCopySummary, "boxHardCopyChannelPreferencesEditor");
    static_cast<QVBoxLayout*>(tabHardCopySummary->layout())->addStretch();

    tabSummaryRhythm = addEditorPage(PageControl1, "tabSummaryRhythm", "12 lead Rhythm");
    cmbRhythmChannel = lList(addFormGroup(tabSummaryRhythm, "Channel Usage"), "Channel to use:");
    fillLeadList(cmbRhythmChannel);
    connect(cmbRhythmChannel, &QComboBox::currentIndexChanged, this, [this](int) { preferencesChanged(cmbRhythmChannel); });
    boxHardCopySummaryRhythmPreferencesEditor = lGraph(tabSummaryRhythm, "boxHardCopySummaryRhythmPreferencesEditor");
    static_cast<QVBoxLayout*>(tabSummaryRhythm->layout())->addStretch();

    tabDetailRhythm = addEditorPage(PageControl1, "tabDetailRhythm", "Detail Rhythm");
    cmbDetailRhythm = lList(addFormGroup(tabDetailRhythm, "Channel Usage"), "Channel to use:");
    fillLeadList(cmbDetailRhythm);
    connect(cmbDetailRhythm, &QComboBox::currentIndexChanged, this, [this](int) { preferencesChanged(cmbDetailRhythm); });
    boxHardCopyDetailRhythmPreferencesEditor = lGraph(tabDetailRhythm, "boxHardCopyDetailRhythmPreferencesEditor");
    static_cast<QVBoxLayout*>(tabDetailRhythm->layout())->addStretch();

    // The editor opens on the 12 lead Rhythm tab.
    PageControl1->setCurrentWidget(tabSummaryRhythm);
    formRead();
    completeCreation(pStage);
}

TECGHardCopyPreferencesEditor::~TECGHardCopyPreferencesEditor() { destroying(); }

void TECGHardCopyPreferencesEditor::loadPreferences(const ECGHardCopyPreferences& pPreferences)
{
    // fBusy silences this editor's own controls. The embedded editors set their own flag while
    // loading, so none of them forwards a change either.
    fBusy = true;
    chkPrintSummaryRhythm->setChecked(pPreferences.printSummaryRhythm());
    chkPrintDetailRhythm->setChecked(pPreferences.printDetailRhythm());
    chkPrint12Lead->setChecked(pPreferences.print12Lead());
    // The widths are read from slot 0, the channel graph preferences, alone; storePreferences
    // writes the same widths into all three slots.
    const ECGGraphPreferences& lChannels = pPreferences.graphPreferences(0);
    const Length lWidths[] = {lChannels.minorGridLineWidth(), lChannels.majorGridLineWidth(), lChannels.traceWidth(),
                              lChannels.frameWidth()};
    const std::array<TNumberEdit*, 4> lEdits = widthEdits();
    for (std::size_t i = 0; i < lEdits.size(); ++i) {
        // The text is read after SetFieldValue so it matches what the edit shows. For example,
        // 0.254 mm shows as 25 and is remembered as 0.254 mm with text "25".
        lEdits[i]->SetFieldValue(hundredthsOf(lWidths[i]));
        fLoadedWidths[i] = {lWidths[i], lEdits[i]->text()};
    }
    selectRow(*cmbRhythmChannel, pPreferences.summaryRhythmChannel());
    selectRow(*cmbDetailRhythm, pPreferences.detailRhythmChannel());
    // Slot 0 holds the 12 lead channels, 1 the 12 lead rhythm and 2 the detail rhythm, matching
    // storePreferences.
    boxHardCopyChannelPreferencesEditor->loadPreferences(pPreferences.graphPreferences(0));
    boxHardCopySummaryRhythmPreferencesEditor->loadPreferences(pPreferences.graphPreferences(1));
    boxHardCopyDetailRhythmPreferencesEditor->loadPreferences(pPreferences.graphPreferences(2));
    selectRow(*cmbOutputFormat, pPreferences.outputFormat());
    fBusy = false;
}

void TECGHardCopyPreferencesEditor::storePreferences(ECGHardCopyPreferences& pPreferences) const
{
    pPreferences.setPrint12Lead(chkPrint12Lead->isChecked());
    pPreferences.setPrintSummaryRhythm(chkPrintSummaryRhythm->isChecked());
    pPreferences.setPrintDetailRhythm(chkPrintDetailRhythm->isChecked());
    pPreferences.setSummaryRhythmChannel(static_cast<ECGOutChannelEnum>(rowOrLoaded(*cmbRhythmChannel)));
    pPreferences.setDetailRhythmChannel(static_cast<ECGOutChannelEnum>(rowOrLoaded(*cmbDetailRhythm)));

    // Every slot gets these fixed colours: black trace and major grid, white background and grey
    // minor grid.
    ECGGraphPreferences lPrinted;
    lPrinted.setLineColour(clBlack);
    lPrinted.setBackgroundColour(clWhite);
    lPrinted.setMajorGridColour(clBlack);
    lPrinted.setMinorGridColour(clGray);
    const std::array<TNumberEdit*, 4> lEdits = widthEdits();
    const auto lWidth = [&](std::size_t i) {
        const LoadedWidth& lLoaded = fLoadedWidths[i];
        // Unchanged text stores the exact loaded width, so 0.254 mm comes back as 0.254 mm. Edited
        // text is taken as hundredths, so 30 becomes 0.30.
        return lEdits[i]->text() == lLoaded.shown ? lLoaded.width : Length(lEdits[i]->GetFieldValue() * 0.01, 2);
    };
    lPrinted.setMinorGridLineWidth(lWidth(0));
    lPrinted.setMajorGridLineWidth(lWidth(1));
    lPrinted.setTraceWidth(lWidth(2));
    lPrinted.setFrameWidth(lWidth(3));
    // lPrinted is reused. Each embedded editor overwrites speed, scale, marks and grid style,
    // keeping the shared colours and widths, before its slot is set.
    boxHardCopyChannelPreferencesEditor->storePreferences(lPrinted);
    pPreferences.setGraphPreferences(0, lPrinted);
    boxHardCopySummaryRhythmPreferencesEditor->storePreferences(lPrinted);
    pPreferences.setGraphPreferences(1, lPrinted);
    boxHardCopyDetailRhythmPreferencesEditor->storePreferences(lPrinted);
    pPreferences.setGraphPreferences(2, lPrinted);

    const int lFormat = rowOrLoaded(*cmbOutputFormat);
    pPreferences.setOutputFormat(static_cast<ECGOutputFormatEnum>(lFormat));
    // Only a standard format brings its standard print layout; any other format leaves the layout
    // as it was.
    if (ECGHardCopyPreferences::isStandardFormat(lFormat))
        pPreferences.setPrintLayout(ECGHardCopyPreferences::standardLayout(static_cast<ECGOutputFormatEnum>(lFormat)));
}

std::array<TNumberEdit*, 4> TECGHardCopyPreferencesEditor::widthEdits() const
{
    // Same order as the widths in loadPreferences and the lWidth indices in storePreferences:
    // minor, major, trace, frame.
    return {edtMinorGridLineWidth, edtMajorGridLineWidth, edtTraceWidth, edtFrameWidth};
}

void TECGHardCopyPreferencesEditor::preferencesChanged(QObject* pSender)
{
    // Unlike the graph editor, this passes on the control or embedded editor that changed.
    if (!fBusy && OnChange)
        OnChange(pSender);
}
