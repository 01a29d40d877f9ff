/*
 * Shows three findings for a spirometry record: airway obstruction, chest restriction and, only
 * when the record has post-bronchodilator waves, the bronchodilator response. For each it shows
 * the class the evaluator suggests, a combo box for the actual class and the evaluator's comments,
 * with a remarks editor below. setData fills every group from a SpiroData and clears the modified
 * flag. patientDetailsChanged reruns the interpretation and refills the groups, keeping the
 * modified flag as it was, and storeData writes the combo indices and the remarks back. Every
 * change signal goes through dataChanged, and fBusy is raised while the box fills its own controls
 * so those fills do not count as edits.
 */
#include "Diagnostic/Spirometry/View/TSpirometryInterpretation.h"

#include "Common/Model/Assertion.h"
#include "Common/View/ModelText.h"
#include "Diagnostic/Spirometry/Model/SpiroAirwayObstruction.h"
#include "Diagnostic/Spirometry/Model/SpiroBronchResponse.h"
#include "Diagnostic/Spirometry/Model/SpiroChestRestriction.h"
#include "Diagnostic/Spirometry/Model/SpiroData.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <memory>

namespace {

using quarn::qText;

// Converts each CharString with qText, keeping the order; an empty vector gives an empty list.
QStringList texts(const std::vector<CharString>& pList)
{
    QStringList lTexts;
    for (const CharString& lText : pList)
        lTexts << qText(lText);
    return lTexts;
}

// A group: suggested and actual class on the left, comments on the right.
QGroupBox* classGroup(QWidget* pParent, const char* pTitle, QLabel*& pSuggested, QComboBox*& pActual,
                      QListWidget*& pComments)
{
    // Every widget is parented to the group or to the left widget inside it, so Qt deletes them
    // with the group. The three out-parameters receive the controls that fillGroup fills later.
    auto* lGroup = new QGroupBox(QString::fromLatin1(pTitle), pParent);
    auto* lLayout = new QHBoxLayout(lGroup);
    auto* lLeft = new QWidget(lGroup);
    auto* lGrid = new QGridLayout(lLeft);
    lGrid->setContentsMargins(0, 0, 0, 0);
    lGrid->addWidget(new QLabel(QStringLiteral("Suggested diagnosis:"), lLeft), 0, 0);
    pSuggested = new QLabel(lLeft);
    lGrid->addWidget(pSuggested, 0, 1);
    lGrid->addWidget(new QLabel(QStringLiteral("Actual diagnosis:"), lLeft), 1, 0);
    pActual = new QComboBox(lLeft);
    pActual->setEditable(false);
    lGrid->addWidget(pActual, 1, 1);
    lLayout->addWidget(lLeft);
    pComments = new QListWidget(lGroup);
    pComments->setSelectionMode(QAbstractItemView::SingleSelection);
    pComments->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Fixes the list height so the group's height does not depend on how many comments the rules
    // give.
    pComments->setFixedHeight(70);
    // Stretch factor 1 gives the comment list the spare width, while the left column keeps its
    // natural size.
    lLayout->addWidget(pComments, 1);
    return lGroup;
}

} // namespace

// The base is built at the Base stage, and the requested stage goes to completeCreation only after
// every control exists and formRead has run.
TSpirometryInterpretation::TSpirometryInterpretation(QWidget* pOwner, quarn::BoxStage pStage)
    : TBox(pOwner, quarn::BoxStage::Base)
{
    resize(740, 510);
    SetBevelOuter(bvNone);
    auto* lOuter = new QVBoxLayout(this);
    lOuter->setContentsMargins(0, 0, 0, 0);
    PanelInterpretation = new QWidget(this);
    auto* lPanel = new QVBoxLayout(PanelInterpretation);
    lPanel->setContentsMargins(0, 0, 0, 0);
    lPanel->setSpacing(0);
    grpObstruction =
        classGroup(PanelInterpretation, "Airway obstruction", LabelObstruction, ComboBoxManualObstruction, ListBoxObstruction);
    grpRestriction = classGroup(PanelInterpretation, "Chest restriction", LabelRestriction, ComboBoxManualRestriction,
                                ListBoxRestriction);
    grpBronch = classGroup(PanelInterpretation, "Response following Broncodilator", LabelBronch, ComboBoxManualBronch,
                           ListBoxBronch);
    lPanel->addWidget(grpObstruction);
    lPanel->addWidget(grpRestriction);
    lPanel->addWidget(grpBronch);
    lPanel->addStretch();
    lOuter->addWidget(PanelInterpretation);
    pnlRemarks = new QWidget(this);
    auto* lRemarks = new QVBoxLayout(pnlRemarks);
    lRemarks->addWidget(new QLabel(QStringLiteral("Remarks"), pnlRemarks));
    MemoRemarks = new QPlainTextEdit(pnlRemarks);
    MemoRemarks->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoRemarks->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoRemarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lRemarks->addWidget(MemoRemarks);
    // Stretch 1 lets the remarks take all the height that the fixed-height interpretation panel
    // leaves.
    lOuter->addWidget(pnlRemarks, 1);

    // Items follow the order of each evaluator's diagnoses(), so a combo index is the class number
    // that SpiroData stores and that storeData writes back.
    ComboBoxManualObstruction->addItems(texts(SpiroAirwayObstruction::diagnoses()));
    ComboBoxManualRestriction->addItems(texts(SpiroChestRestriction::diagnoses()));
    ComboBoxManualBronch->addItems(texts(SpiroBronchResponse::diagnoses()));
    for (QComboBox* lCombo : {ComboBoxManualObstruction, ComboBoxManualRestriction, ComboBoxManualBronch}) {
        // No class is chosen until setData. This is set before the connect, so this change does
        // not reach dataChanged.
        lCombo->setCurrentIndex(-1);
        connect(lCombo, &QComboBox::currentIndexChanged, this, [this](int) { dataChanged(); });
    }
    connect(MemoRemarks, &QPlainTextEdit::textChanged, this, [this] { dataChanged(); });
    // The suggested labels stay empty until a record is given.
    LabelObstruction->clear();
    LabelRestriction->clear();
    LabelBronch->clear();

    formRead();
    completeCreation(pStage);
}

TSpirometryInterpretation::~TSpirometryInterpretation() { destroying(); }

// During setData and patientDetailsChanged fBusy is true, so the signals fired by their own
// filling leave fModified alone.
void TSpirometryInterpretation::dataChanged()
{
    if (!fBusy)
        fModified = true;
}

namespace {

// Evaluator must offer a static diagnoses() list, and diagnosis() and comments() on the instance.
template <class Evaluator>
void fillGroup(const Evaluator& pEvaluator, QLabel* pSuggested, QComboBox* pActual, int pActualClass,
               QListWidget* pComments)
{
    const std::vector<CharString> lClasses = Evaluator::diagnoses();
    const int lSuggested = pEvaluator.diagnosis();
    // A suggestion outside the class list, for example -1, or 4 with only four classes, leaves the
    // label empty.
    pSuggested->setText(lSuggested >= 0 && lSuggested < int(lClasses.size()) ? qText(lClasses[std::size_t(lSuggested)])
                                                                             : QString());
    // A class outside the list shows no selection.
    pActual->setCurrentIndex(pActualClass >= 0 && pActualClass < pActual->count() ? pActualClass : -1);
    // The comments are replaced on each fill, not appended.
    pComments->clear();
    pComments->addItems(texts(pEvaluator.comments()));
}

} // namespace

void TSpirometryInterpretation::fillObstruction()
{
    // The unique_ptr takes the evaluator returned by airwayObstruction() and deletes it on return;
    // fillGroup reads it only during the call.
    const std::unique_ptr<SpiroAirwayObstruction> lEvaluator(fData->airwayObstruction());
    fillGroup(*lEvaluator, LabelObstruction, ComboBoxManualObstruction, fData->actualAirwayObstruction(),
              ListBoxObstruction);
}

void TSpirometryInterpretation::fillRestriction()
{
    const std::unique_ptr<SpiroChestRestriction> lEvaluator(fData->chestRestriction());
    fillGroup(*lEvaluator, LabelRestriction, ComboBoxManualRestriction, fData->actualChestRestriction(),
              ListBoxRestriction);
}

void TSpirometryInterpretation::fillBronch()
{
    // Precondition: callers check hasPostBronchoWaves first, because the bronchodilator evaluator
    // only applies to such records.
    QUARN_ASSERT(fData->hasPostBronchoWaves(), "fData->hasPostBronchoWaves()", "TSpirometryInterpretation");
    const std::unique_ptr<SpiroBronchResponse> lEvaluator(fData->bronchResponse());
    fillGroup(*lEvaluator, LabelBronch, ComboBoxManualBronch, fData->actualBronchResponse(), ListBoxBronch);
}

void TSpirometryInterpretation::layoutPanel()
{
    // Adds the size hints of the visible groups plus 10 pixels. The hidden bronchodilator group
    // adds nothing, so the panel shrinks and the remarks gain the height.
    int lHeight = grpObstruction->sizeHint().height() + grpRestriction->sizeHint().height() + 10;
    if (!grpBronch->isHidden())
        lHeight += grpBronch->sizeHint().height();
    PanelInterpretation->setFixedHeight(lHeight);
}

// pData is dereferenced without a check, so it must not be null here.
void TSpirometryInterpretation::setData(SpiroData* pData)
{
    fBusy = true;
    fData = pData;
    fillObstruction();
    fillRestriction();
    // Without post-bronchodilator waves the group is hidden and its combo is not refilled;
    // storeData skips it under the same test.
    if (fData->hasPostBronchoWaves()) {
        grpBronch->show();
        fillBronch();
    } else {
        grpBronch->hide();
    }
    // Runs after the show or hide, so the height matches the groups now visible.
    layoutPanel();
    MemoRemarks->setPlainText(quarn::joinedRemarks(fData->remarks()));
    fBusy = false;
    // Cleared after fBusy drops: a freshly loaded record counts as unmodified.
    fModified = false;
}

// Changed patient details can change the suggested classes and comments. The actual combos are
// also set again from the values stored in fData.
void TSpirometryInterpretation::patientDetailsChanged()
{
    if (!fData)
        return;
    // The flag is saved and restored so a refill neither marks nor clears an edit.
    const bool lWasModified = fModified;
    fBusy = true;
    fData->interpret();
    fillObstruction();
    fillRestriction();
    if (fData->hasPostBronchoWaves())
        fillBronch();
    fBusy = false;
    fModified = lWasModified;
}

// An empty combo stores -1. The bronchodilator class is written only for records with
// post-bronchodilator waves, and the remarks are split into lines by remarkLines.
void TSpirometryInterpretation::storeData()
{
    if (!fData)
        return;
    fData->setActualAirwayObstruction(ComboBoxManualObstruction->currentIndex());
    fData->setActualChestRestriction(ComboBoxManualRestriction->currentIndex());
    if (fData->hasPostBronchoWaves())
        fData->setActualBronchResponse(ComboBoxManualBronch->currentIndex());
    fData->setRemarks(quarn::remarkLines(MemoRemarks->toPlainText()));
    fModified = false;
}
