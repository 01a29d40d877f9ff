/*
 * Shows and edits the interpretation of one record. setData fills the model list from the factory
 * and the accepted-classification list from the record's model, and takes the suggestion,
 * recommendations and remarks from the record. Changing the model previews a new model's
 * suggestion and literals without touching the record. storeData later writes the chosen model,
 * the accepted literal and the remarks. fBusy marks updates made by the code, so the signal
 * handlers leave fModified alone during them.
 */
#include "Diagnostic/BloodPressure/View/TBloodPressureInterpretation.h"

#include "Common/View/ModelText.h"
#include "Diagnostic/BloodPressure/Model/BloodPressureData.h"
#include "Diagnostic/BloodPressure/Model/NIBPReferenceModel.h"
#include "Diagnostic/BloodPressure/Model/NIBPReferenceModelFactory.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <memory>

namespace {

using quarn::qText;

// The model's literals, the given one selected; a text the model does not
// hold leaves the list without a selection.
void showLiterals(QComboBox* pList, const NIBPReferenceModel& pModel, const CharString& pSelected)
{
    pList->clear();
    for (const CharString& lLiteral : pModel.literals())
        pList->addItem(qText(lLiteral));
    pList->setCurrentIndex(pList->findText(qText(pSelected), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

} // namespace

TBloodPressureInterpretation::TBloodPressureInterpretation(QWidget* pOwner, quarn::BoxStage pStage)
    : TBox(pOwner, quarn::BoxStage::Base)
{
    resize(600, 420);
    SetBevelOuter(bvNone);
    auto* lLayout = new QVBoxLayout(this);

    grpClassification = new QGroupBox("Classification", this);
    auto* lClassification = new QFormLayout(grpClassification);
    comboBoxReferenceModel = new QComboBox(grpClassification);
    comboBoxReferenceModel->setObjectName(QStringLiteral("comboBoxReferenceModel"));
    lClassification->addRow("Reference:", comboBoxReferenceModel);
    LabelClassification = new QLabel(grpClassification);
    LabelClassification->setObjectName(QStringLiteral("LabelClassification"));
    lClassification->addRow("Suggested Classification:", LabelClassification);
    comboBoxActualClassification = new QComboBox(grpClassification);
    comboBoxActualClassification->setObjectName(QStringLiteral("comboBoxActualClassification"));
    lClassification->addRow("Actual Classification:", comboBoxActualClassification);
    lLayout->addWidget(grpClassification);

    grpRecommendations = new QGroupBox("Recommendations", this);
    auto* lRecommendations = new QVBoxLayout(grpRecommendations);
    MemoRecommendations = new QPlainTextEdit(grpRecommendations);
    MemoRecommendations->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lRecommendations->addWidget(MemoRecommendations);
    lLayout->addWidget(grpRecommendations, 1);

    pnlRemarks = new QWidget(this);
    auto* lRemarks = new QVBoxLayout(pnlRemarks);
    lRemarks->setContentsMargins(0, 0, 0, 0);
    lRemarks->addWidget(new QLabel("Remarks", pnlRemarks));
    MemoRemarks = new QPlainTextEdit(pnlRemarks);
    MemoRemarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoRemarks->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoRemarks->setLineWrapMode(QPlainTextEdit::NoWrap);
    lRemarks->addWidget(MemoRemarks);
    lLayout->addWidget(pnlRemarks, 1);

    // These signals also fire while setData or the model-change handler refills the lists. The
    // fBusy checks in the handlers keep those refills from counting as edits or starting a
    // preview.
    connect(comboBoxReferenceModel, &QComboBox::currentIndexChanged, this,
            [this](int) { comboBoxReferenceModelChange(comboBoxReferenceModel); });
    connect(comboBoxActualClassification, &QComboBox::currentIndexChanged, this,
            [this](int) { dataChanged(comboBoxActualClassification); });
    connect(MemoRemarks, &QPlainTextEdit::textChanged, this, [this] { dataChanged(MemoRemarks); });
    connect(MemoRecommendations, &QPlainTextEdit::textChanged, this, [this] { dataChanged(MemoRecommendations); });
    formRead();
    completeCreation(pStage);
}

TBloodPressureInterpretation::~TBloodPressureInterpretation() { destroying(); }

void TBloodPressureInterpretation::setData(BloodPressureData* pData)
{
    // fData is set before the null check, so a null record detaches the page while the widgets
    // keep their old contents.
    fData = pData;
    if (!fData)
        return;
    fBusy = true;
    const NIBPReferenceModel& lModel = fData->referenceModel();
    comboBoxReferenceModel->clear();
    // Rebuilt from the factory on every call, so item indexes match
    // NIBPReferenceModelFactory::modelP(int) in storeData and in the change handler.
    for (const CharString& lName : NIBPReferenceModelFactory::names())
        comboBoxReferenceModel->addItem(qText(lName));
    comboBoxReferenceModel->setCurrentIndex(
        comboBoxReferenceModel->findText(qText(lModel.name()), Qt::MatchExactly | Qt::MatchCaseSensitive));
    showLiterals(comboBoxActualClassification, lModel, fData->actualClassification());
    LabelClassification->setText(qText(lModel.classification(*fData)));
    MemoRemarks->setPlainText(quarn::joinedRemarks(fData->remarks()));
    MemoRecommendations->setPlainText(qText(lModel.recommendations(*fData)));
    fBusy = false;
    // Reset last, because loading a record is not an edit.
    fModified = false;
}

void TBloodPressureInterpretation::storeData()
{
    if (!fData)
        return;
    // With no selection (the record's model is not among the factory names), the record keeps its
    // model.
    const int lModelIndex = comboBoxReferenceModel->currentIndex();
    if (lModelIndex >= 0) {
        // modelP returns a new model; the unique_ptr deletes it when the block ends, after
        // setReferenceModel.
        std::unique_ptr<NIBPReferenceModel> lModel(NIBPReferenceModelFactory::modelP(lModelIndex));
        fData->setReferenceModel(*lModel);
    }
    // Without a selection the classification the model suggests stays accepted.
    const std::vector<CharString> lLiterals = fData->referenceModel().literals();
    const int lLiteral = comboBoxActualClassification->currentIndex();
    // The literal is looked up by position in the literals of the model just stored. That model's
    // literals are the ones the list shows, whether they came from setData or from a model change.
    // The bounds check covers a list shorter than, or different from, those literals.
    if (lLiteral >= 0 && lLiteral < static_cast<int>(lLiterals.size()))
        fData->setActualClassification(lLiterals[static_cast<std::size_t>(lLiteral)]);
    fData->setRemarks(quarn::remarkLines(MemoRemarks->toPlainText()));
    fModified = false;
}

// Previews the chosen model: its suggestion, literals and recommendations replace the shown ones.
// The record keeps its own model until storeData.
void TBloodPressureInterpretation::comboBoxReferenceModelChange(QObject*)
{
    if (fBusy || !fData)
        return;
    // Set before the index check, so even a cleared selection counts as an edit.
    fModified = true;
    const int lIndex = comboBoxReferenceModel->currentIndex();
    if (lIndex < 0)
        return;
    std::unique_ptr<NIBPReferenceModel> lModel(NIBPReferenceModelFactory::modelP(lIndex));
    const CharString lSuggested = lModel->classification(*fData);
    fBusy = true;
    // The list selects the new suggestion, so storing without touching the list accepts what the
    // new model suggests.
    showLiterals(comboBoxActualClassification, *lModel, lSuggested);
    LabelClassification->setText(qText(lSuggested));
    MemoRecommendations->setPlainText(qText(lModel->recommendations(*fData)));
    fBusy = false;
}

void TBloodPressureInterpretation::dataChanged(QObject*)
{
    if (!fBusy)
        fModified = true;
}
