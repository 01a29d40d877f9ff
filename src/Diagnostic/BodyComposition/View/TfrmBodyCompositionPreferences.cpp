/*
 * Builds a fixed-size dialog with the preferences editor above a right-aligned OK/Cancel row,
 * centres it on the primary screen and loads the stored defaults into the editor. OK saves only
 * when the editor reports a user change and the edited record is valid, and closes the dialog
 * either way. Cancel and Escape reject without touching the stored defaults.
 */
#include "Diagnostic/BodyComposition/View/TfrmBodyCompositionPreferences.h"

#include "Common/Model/PreferencesProxyGen.h"
#include "Common/View/Translated.h"
#include "Diagnostic/BodyComposition/Model/BodyCompositionPreferencesData.h"
#include "Diagnostic/BodyComposition/View/TBodyCompositionPreferencesEditor.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

using BodyCompositionPreferencesProxy = PreferencesProxyGen<BodyCompositionPreferencesData>;

using quarn::translated;

} // namespace

TfrmBodyCompositionPreferences::TfrmBodyCompositionPreferences(QWidget* pOwner, int)
    : TBaseForm(pOwner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmBodyCompositionPreferences"));
    setWindowTitle(translated("Body Composition Preferences"));
    // The size is fixed before centring below, because the centring offset is taken from rect().
    setFixedSize(440, 348);

    auto* lLayout = new QVBoxLayout(this);
    lLayout->setContentsMargins(0, 0, 0, 8);
    preferencesEditor = new TBodyCompositionPreferencesEditor(this);
    preferencesEditor->setObjectName(QStringLiteral("preferencesEditor"));
    lLayout->addWidget(preferencesEditor, 1);

    auto* lButtons = new QHBoxLayout;
    lButtons->setContentsMargins(8, 0, 8, 0);
    lButtons->addStretch(1);
    btnOK = new QPushButton(translated("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(translated("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    lButtons->addWidget(btnOK);
    lButtons->addWidget(btnCancel);
    lLayout->addLayout(lButtons);

    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(btnOK); });
    // Escape rejects the dialog too, as a cancel button does.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // rect() already has the fixed 440 x 348 size here, so its centre lands on the screen's
    // centre. Without a primary screen the dialog keeps its default position.
    if (const QScreen* lScreen = QGuiApplication::primaryScreen())
        move(lScreen->availableGeometry().center() - rect().center());

    // Runs last, once the editor exists, so the load reaches real controls.
    FormCreate(this);
}

TfrmBodyCompositionPreferences::~TfrmBodyCompositionPreferences() = default;

void TfrmBodyCompositionPreferences::FormCreate(QObject*)
{
    // A copy of the proxy's current value, so the stored defaults stay untouched until OK. It is
    // flagged as a defaults record before it reaches the editor.
    BodyCompositionPreferencesData lDefaults(BodyCompositionPreferencesProxy::value());
    lDefaults.setEditingDefaults(true);
    // Loading does not count as an edit, so isModified() stays false until the user changes a
    // control.
    preferencesEditor->loadPreferences(lDefaults, DT_BODY_COMPOSITION, false);
}

void TfrmBodyCompositionPreferences::btnOKClick(QObject*)
{
    // An untouched editor skips the store entirely, so opening and confirming the dialog writes
    // nothing.
    if (preferencesEditor->isModified()) {
        BodyCompositionPreferencesData lEdited;
        preferencesEditor->storePreferences(lEdited);
        // An invalid record is dropped without a message, and the dialog still closes as accepted.
        if (lEdited.isValid()) {
            BodyCompositionPreferencesProxy::setValue(lEdited);
            BodyCompositionPreferencesProxy::store();
        }
    }
    accept();
}
