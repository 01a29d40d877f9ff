/*
 * A modal dialog that hosts a TSpirometryPreferencesEditor with OK and Cancel buttons. FormCreate
 * loads the current preferences from the proxy into the editor. OK stores and saves only when the
 * editor reports a change and the edited set is valid; Cancel rejects without touching the proxy.
 */
#include "Diagnostic/Spirometry/View/TfrmSpirometryPreferences.h"

#include "Common/Model/PreferencesProxyGen.h"
#include "Common/View/TNumberEdit.h"
#include "Diagnostic/Spirometry/Model/SpiroPreferences.h"
#include "Diagnostic/Spirometry/View/TSpirometryPreferencesEditor.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSpirometryPreferences::TfrmSpirometryPreferences(QWidget* pOwner, int)
    : TBaseForm(pOwner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                            Qt::WindowContextHelpButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmSpirometryPreferences"));
    setWindowTitle(QStringLiteral("Spirometry preferences"));
    setModal(true);
    auto* lLayout = new QVBoxLayout(this);
    preferencesEditor = new TSpirometryPreferencesEditor(this);
    lLayout->addWidget(preferencesEditor, 1);
    auto* lButtons = new QHBoxLayout;
    lButtons->addStretch();
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    // Marks the button with the cancel-button property.
    btnCancel->setProperty(quarn::cancelButtonProperty, true);
    lButtons->addWidget(btnOK);
    lButtons->addWidget(btnCancel);
    lLayout->addLayout(lButtons);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
    // The designed client area, or more where the fonts need it.
    setFixedSize(sizeHint().expandedTo(QSize(472, 393)));
    preferencesEditor->setFocus();
    FormCreate();
}

void TfrmSpirometryPreferences::FormCreate()
{
    // Loads from the proxy's current value, using the default test type and flag.
    preferencesEditor->loadPreferences(PreferencesProxyGen<SpiroPreferences>::value());
}

void TfrmSpirometryPreferences::btnOKClick()
{
    if (preferencesEditor->isModified()) {
        // A new SpiroPreferences receives the editor's values rather than changing the proxy's
        // copy in place.
        SpiroPreferences lEdited;
        preferencesEditor->storePreferences(lEdited);
        // An invalid set keeps the dialog open, and nothing is stored.
        if (!lEdited.isValid())
            return;
        PreferencesProxyGen<SpiroPreferences>::setValue(lEdited);
        PreferencesProxyGen<SpiroPreferences>::store();
    }
    // Without an edit, OK closes the dialog and writes nothing.
    accept();
}
