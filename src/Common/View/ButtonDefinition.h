#pragma once
// One tool button of a child window, and the list of them in tool-bar order.
// The main window builds its tool bar from the current child's list.

#include "Common/View/NotifyEvent.h"
#include <QString>

#include <deque>
#include <functional>

class QObject;
class ButtonDefinition;

using ButtonChangedEvent = std::function<void(QObject* pSender, ButtonDefinition& pDefinition, int pIndex)>;

class ButtonDefinition {
public:
    ButtonDefinition(const QString& pCaption, const QString& pHint, NotifyEvent pOnClick, int pImageIndex,
                     bool pEnabled, int pSeparator, int pIndex);
    virtual ~ButtonDefinition() = default;
    ButtonDefinition(const ButtonDefinition&) = default;
    ButtonDefinition& operator=(const ButtonDefinition&) = default;

    const QString& caption() const { return fCaption; }
    const QString& hint() const { return fHint; }
    const NotifyEvent& onClick() const { return fOnClick; }
    int imageIndex() const { return fImageIndex; }
    bool enabled() const { return fEnabled; }
    int separator() const { return fSeparator; }
    int index() const { return fIndex; }
    bool visible() const { return fVisible; }
    const ButtonChangedEvent& changedEvent() const { return fChanged; }
    void setChangedEvent(ButtonChangedEvent pEvent) { fChanged = std::move(pEvent); }

    // Each setter notifies the main window, even when the value is unchanged.
    void setEnabled(bool pEnabled);
    void setVisible(bool pVisible);
    void notifyChanged();

private:
    QString fCaption;
    QString fHint;
    NotifyEvent fOnClick;
    int fImageIndex;
    bool fEnabled;
    int fSeparator;
    int fIndex;
    bool fVisible = true;
    ButtonChangedEvent fChanged;
};

// A deque never moves what it holds when it grows at the end, so callers may
// keep references to the definitions they added for the form's whole life.
using ButtonList = std::deque<ButtonDefinition>;
