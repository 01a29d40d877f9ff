#pragma once
// A pixel context whose axis ranges can be set end by end.

#include "Diagnostic/Common/Model/PixelContext.h"

class StaticPixelContext : public PixelContext {
public:
    virtual void setXMinimum(const double& value) = 0;
    virtual void setYMinimum(const double& value) = 0;
    virtual void setXMaximum(const double& value) = 0;
    virtual void setYMaximum(const double& value) = 0;
};
