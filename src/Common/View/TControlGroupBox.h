#pragma once
// The group box box (see BoxProtocol); painted by the group box.

#include "Common/View/BoxProtocol.h"

#include <QGroupBox>

class TControlGroupBox : public QGroupBox, public quarn::BoxProtocol {
    Q_OBJECT
public:
    explicit TControlGroupBox(QWidget* pOwner = nullptr);
    ~TControlGroupBox() override;

protected:
    TControlGroupBox(QWidget* pOwner, quarn::BoxStage pStage);
};
