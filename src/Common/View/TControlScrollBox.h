#pragma once
// The scroll box box (see BoxProtocol). Designed controls go on client(),
// which fills the box and scrolls when it outgrows it.

#include "Common/View/BoxProtocol.h"

#include <QScrollArea>

class TControlScrollBox : public QScrollArea, public quarn::BoxProtocol {
    Q_OBJECT
public:
    explicit TControlScrollBox(QWidget* pOwner = nullptr);
    ~TControlScrollBox() override;

    QWidget* client() const { return fClient; }

protected:
    TControlScrollBox(QWidget* pOwner, quarn::BoxStage pStage);

private:
    QWidget* fClient;
};
