#pragma once
// The plain event of controls, boxes and tool buttons: who sent it.

#include <functional>

class QObject;
using NotifyEvent = std::function<void(QObject* pSender)>;
