/*
 * Wraps the preferences editor in a dialog with OK and Cancel buttons. The constructor loads the
 * stored stress-ECG or plain-ECG preferences, chosen by the test type. OK writes the edits back to
 * the same proxy and stores it, and Cancel closes the dialog without writing anything.
 */
#include "Diagnostic/ECG/View/TfrmECGPreferences.h"

#include "Common/Model/Assertion.h"
#include "Common/Model/DiagnosticTestsEnum.h"
#include "Common/View/TNumberEdit.h"
#include "Common/View/Translated.h"
#include "Diagnostic/ECG/View/ECGPreferencesProxies.h"
#include "Diagnostic/ECG/View/TECGPreferencesEditor.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfrmECGPreferences::TfrmECGPreferences(QWidget* pOwner, int pTestType)
    : TBaseForm(pOwner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowContextHelpButtonHint),
      _ecgTestType(pTestType)
{
    setObjectName(QStringLiteral("frmECGPreferences"));
    setWindowTitle(quarn::translated("ECG Preferences"));
    resize(588, 518);
    auto* lLayout = new QVBoxLayout(this);
    preferencesEditor = new TECGPreferencesEditor(this);
    preferencesEditor->setObjectName(QStringLiteral("preferencesEditor"));
    preferencesEditor->SetBevelOuter(TBox::bvNone);
    lLayout->addWidget(preferencesEditor, 1);
    auto* lButtons = new QHBoxLayout;
    lButtons->addStretch();
    btnOK = new QPushButton(quarn::translated("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(quarn::translated("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setProperty(quarn::cancelButtonProperty, true);
    lButtons->addWidget(btnOK);
    lButtons->addWidget(btnCancel);
    lLayout->addLayout(lButtons);
    // btnOKClick runs before accept, so the preferences are written before the dialog closes.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        btnOKClick(btnOK);
        accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate(this);

    // Any other test type fails the assertion, and the choice below sends every non-stress value
    // to the plain ECG proxy.
    QUARN_ASSERT((_ecgTestType == DT_STRESS_ECG) || (_ecgTestType == DT_ECG),
                 "(_ecgTestType==STRESS_ECG)||(_ecgTestType==ECG)", "Diagnostic\\ECG\\View\\fECGPreferences");
    const ECGPreferences& lDefaults =
        _ecgTestType == DT_STRESS_ECG ? StressECGPreferencesProxy::value() : ECGPreferencesProxy::value();
    // loadPreferences ignores the true flag; the test type decides whether the blood-pressure
    // group shows.
    preferencesEditor->loadPreferences(lDefaults, static_cast<DiagnosticTestsEnum>(_ecgTestType), true);
}

TfrmECGPreferences::~TfrmECGPreferences() = default;

void TfrmECGPreferences::btnOKClick(QObject*)
{
    // Pressing OK without any edit writes and stores nothing.
    if (!preferencesEditor->isModified())
        return;
    // A fresh object, so settings the editor does not write get the default-constructed values,
    // not the stored ones; the blood-pressure switch of a plain ECG test is one such setting.
    ECGPreferences lEdited;
    preferencesEditor->storePreferences(lEdited);
    if (_ecgTestType == DT_STRESS_ECG) {
        StressECGPreferencesProxy::setValue(lEdited);
        StressECGPreferencesProxy::store();
    } else {
        ECGPreferencesProxy::setValue(lEdited);
        ECGPreferencesProxy::store();
    }
}
