/*
 * Builds editor pages and groups whose layouts are owned by their widgets, so the later helpers
 * reach them through layout().
 */
#include "Diagnostic/ECG/View/ECGEditorPages.h"

#include "Common/View/Translated.h"
#include "Diagnostic/ECG/Model/ECGChannels.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace quarn::ecgview {

QWidget* addEditorPage(QTabWidget* pTabs, const char* pName, const char* pCaption)
{
    auto* lPage = new QWidget(pTabs);
    lPage->setObjectName(QString::fromLatin1(pName));
    new QVBoxLayout(lPage);
    pTabs->addTab(lPage, translated(pCaption));
    return lPage;
}

QGroupBox* addFormGroup(QWidget* pPage, const char* pCaption)
{
    auto* lGroup = new QGroupBox(translated(pCaption), pPage);
    new QFormLayout(lGroup);
    // Needs a page made by addEditorPage, whose vertical layout stacks the group last.
    pPage->layout()->addWidget(lGroup);
    return lGroup;
}

QFormLayout* formOf(QGroupBox* pGroup)
{
    // The static cast holds only for groups made by addFormGroup, which install a QFormLayout.
    return static_cast<QFormLayout*>(pGroup->layout());
}

void fillLeadList(QComboBox* pList)
{
    for (const std::string& lName : allChannelNames())
        pList->addItem(QString::fromStdString(lName));
    pList->setCurrentIndex(-1);
}

} // namespace quarn::ecgview
