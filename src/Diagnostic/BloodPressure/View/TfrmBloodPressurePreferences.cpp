/*
 * Builds the fixed-size "Blood Pressure Preferences" dialog: a blood pressure preferences editor
 * box with OK and Cancel buttons below it. Construction ends by loading the current default
 * preferences from the proxy into the editor. OK writes the edits back only when the editor
 * reports a change and the edited preferences pass isValid(). Cancel closes the dialog without
 * touching the defaults.
 */
#include "Diagnostic/BloodPressure/View/TfrmBloodPressurePreferences.h"

#include "Common/Model/PreferencesProxyGen.h"
#include "Common/View/TNumberEdit.h"
#include "Common/View/Translated.h"
#include "Diagnostic/BloodPressure/Model/BloodPressurePreferences.h"
#include "Diagnostic/BloodPressure/View/TBloodPressurePreferencesEditor.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

namespace {

using BloodPressurePreferencesProxy = PreferencesProxyGen<BloodPressurePreferences>;

using quarn::translated;

} // namespace

TfrmBloodPressurePreferences::TfrmBloodPressurePreferences(QWidget* pOwner, int)
    : TBaseForm(pOwner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowContextHelpButtonHint)
{
    setObjectName(QStringLiteral("frmBloodPressurePreferences"));
    setWindowTitle(translated("Blood Pressure Preferences"));
    setFixedSize(484, 334);

    preferencesEditor = new TBloodPressurePreferencesEditor(this);
    preferencesEditor->setObjectName(QStringLiteral("preferencesEditor"));
    preferencesEditor->setGeometry(4, 8, 473, 289);

    btnOK = new QPushButton(translated("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnOK->setGeometry(316, 302, 75, 25);
    btnCancel = new QPushButton(translated("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setProperty(quarn::cancelButtonProperty, true);
    btnCancel->setGeometry(400, 302, 75, 25);

    // The lambda passes the OK button in as the sender, so btnOKClick keeps its sender signature.
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(btnOK); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Centres the dialog on the primary screen's available area. With no primary screen, the
    // dialog stays where the window system placed it.
    if (const QScreen* lScreen = QGuiApplication::primaryScreen())
        move(lScreen->availableGeometry().center() - rect().center());

    // This runs last, once the editor exists, so the editor shows the stored defaults when the
    // dialog opens.
    FormCreate(this);
}

TfrmBloodPressurePreferences::~TfrmBloodPressurePreferences() = default;

void TfrmBloodPressurePreferences::FormCreate(QObject*)
{
    preferencesEditor->loadPreferences(BloodPressurePreferencesProxy::value(), DT_BLOOD_PRESSURE, false);
}

void TfrmBloodPressurePreferences::btnOKClick(QObject*)
{
    // An untouched editor closes the dialog without writing or storing anything.
    if (preferencesEditor->isModified()) {
        BloodPressurePreferences lEdited;
        preferencesEditor->storePreferences(lEdited);
        // Invalid preferences return before accept(), so the dialog stays open and the defaults
        // keep their old value.
        if (!lEdited.isValid())
            return;
        BloodPressurePreferencesProxy::setValue(lEdited);
        BloodPressurePreferencesProxy::store();
    }
    accept();
}
