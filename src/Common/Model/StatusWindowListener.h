#pragma once
// An object of the caller's that the status window tells about its showing
// and about its Cancel button; the window shows Cancel only when given one.

class StatusWindowListener {
public:
    virtual ~StatusWindowListener() = default;
    virtual void windowShown() = 0;
    virtual void cancelPressed() = 0;
};
