/*
 * Declares the properties dialog; its constructor reads the test type and data from the controller
 * it is given, all while building, and fills public label fields that callers can also reach
 * directly.
 */
#pragma once
// Properties of the open test file and of the program that shows it.

#include "Common/View/TBaseForm.h"

class QGroupBox;
class QLabel;
class QPushButton;
class TFormController;

class TfrmProperties : public TBaseForm {
    Q_OBJECT
public:
    TfrmProperties(QWidget* pOwner, TFormController& pController);

    QGroupBox* GroupBox1;
    QLabel* lblMerisoltVersionNumber;
    QLabel* lblMerisoltBuildNumber;
    QLabel* lblHardwareVersionNumber;
    QLabel* lblHardwareSerialNumber;
    QGroupBox* GroupBox2;
    QLabel* lblTestType;
    QLabel* lblTestVersionNumber;
    QLabel* lblTestDate;
    QGroupBox* GroupBox3;
    QLabel* lblQuarnApplicationVersionNumber;
    QLabel* lblQuarnApplicationBuildNumber;
    QLabel* lblQuarnTestVersionNumber;
    QPushButton* btnClose;
};
