#pragma once
// The application object. An exception that leaves an event handler is
// shown in a message box and the program goes on.

#include <QApplication>

class QuarnApplication : public QApplication {
    Q_OBJECT
public:
    QuarnApplication(int& pArgc, char** pArgv);
    bool notify(QObject* pReceiver, QEvent* pEvent) override;
};
