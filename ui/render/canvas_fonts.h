#pragma once
// The fonts the canvases draw with, cached per family, point size and weight,
// each with its metrics at 96 dots per inch: the windows' layout was made for
// that, and a picture and a widget drawing the same text must measure it alike.

#include <QFont>
#include <QFontMetrics>
#include <QString>

#include <map>
#include <memory>
#include <tuple>

namespace zentora {

class CanvasFonts {
public:
    struct Entry {
        QFont font;
        QFontMetrics metrics;
    };
    const Entry& get(const QString& family, int points, bool bold);

    static constexpr int Dpi = 96;

private:
    std::map<std::tuple<QString, int, bool>, std::unique_ptr<Entry>> fonts_;
};

}  // namespace zentora
