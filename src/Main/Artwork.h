#pragma once
// The program's pictures, painted in code: the splash picture, the product
// logo and the small emblem of the About box.

#include <QPixmap>

namespace quarn {

QPixmap splashPicture();  // 370 x 370
QPixmap productLogo();    // 140 x 50
QPixmap aboutEmblem();    // 65 x 69

} // namespace quarn
