#pragma once
// A drop-down list of the named pen colours, each row with a swatch of its
// colour; selected and read by colour value (0x00BBGGRR).

#include "Diagnostic/Common/Model/Pen.h"

#include <QComboBox>

class TColorComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TColorComboBox(QWidget* pOwner = nullptr);

    // Replaces the rows by the colour names, in table order.
    void loadColors();
    // The colour of the selected row. Without a selection, the colour last
    // given to setSelectedColor, so a stored colour no row shows is kept;
    // 0 (black) when none was given.
    PenColorEnum getSelectedColor() const;
    // Selects the first row of that colour; none when no row has it.
    void setSelectedColor(PenColorEnum pColor);

private:
    PenColorEnum fLoaded = clBlack;
};
