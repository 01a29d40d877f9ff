#pragma once
// The ECG preference editors lay out alike: a tab page per subject, stacking
// captioned groups of labelled rows.

class QComboBox;
class QFormLayout;
class QGroupBox;
class QTabWidget;
class QWidget;

namespace quarn::ecgview {

// A page named pName with a vertical layout, added as a tab of pTabs.
QWidget* addEditorPage(QTabWidget* pTabs, const char* pName, const char* pCaption);
// A group of form rows, stacked last on pPage.
QGroupBox* addFormGroup(QWidget* pPage, const char* pCaption);
QFormLayout* formOf(QGroupBox* pGroup);
// Every lead by name, none selected.
void fillLeadList(QComboBox* pList);

} // namespace quarn::ecgview
