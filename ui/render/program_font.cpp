#include "ui/render/program_font.h"

namespace zentora {

QFont programFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(17);
    f.setBold(true);
    return f;
}

}  // namespace zentora
