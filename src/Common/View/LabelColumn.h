#pragma once

#include <initializer_list>

class QLabel;

namespace quarn {

// Widens each label to its text and gives the left edge of the fields beside
// them: pAtLeast, or further right where a label's text would run into its
// field, so every label keeps pGap pixels clear of it whatever the font.
int fitLabelColumn(std::initializer_list<QLabel*> pLabels, int pAtLeast, int pGap = 6);

} // namespace quarn
