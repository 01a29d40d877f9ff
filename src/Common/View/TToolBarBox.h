#pragma once
// The tool bar box (see BoxProtocol): no edge borders and no wrapping.

#include "Common/View/BoxProtocol.h"

#include <QToolBar>

class TToolBarBox : public QToolBar, public quarn::BoxProtocol {
    Q_OBJECT
public:
    explicit TToolBarBox(QWidget* pOwner = nullptr);
    ~TToolBarBox() override;

protected:
    TToolBarBox(QWidget* pOwner, quarn::BoxStage pStage);
};
