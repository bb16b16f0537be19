#include "ui/render/canvas_fonts.h"

#include <QImage>

#include <algorithm>

namespace zentora {

const CanvasFonts::Entry& CanvasFonts::get(const QString& family, int points, bool bold)
{
    auto key = std::make_tuple(family, points, bold);
    auto it = fonts_.find(key);
    if (it == fonts_.end()) {
        QFont font(family);
        font.setPointSize(std::max(points, 1));
        font.setBold(bold);
        font.setKerning(false);
        // Metrics take only the resolution from the device.
        QImage device(1, 1, QImage::Format_RGB32);
        device.setDotsPerMeterX(3780);
        device.setDotsPerMeterY(3780);
        auto entry = std::unique_ptr<Entry>(new Entry{font, QFontMetrics(font, &device)});
        it = fonts_.emplace(key, std::move(entry)).first;
    }
    return *it->second;
}

}  // namespace zentora
