#pragma once
// For a test program at 200 %: a screen of width x height pixels for the
// offscreen platform, set before the shared main makes the QApplication
// (call it in a namespace-scope initialiser).

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace zentora::testing {

inline bool ScreenAt200(int width, int height)
{
    static QTemporaryDir screenDir;
    const QString path = screenDir.filePath(QStringLiteral("screen.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(QStringLiteral(R"({"screens": [{"name": "scaled", "x": 0, "y": 0, "width": %1, "height": %2,)"
                              R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                   .arg(width)
                   .arg(height)
                   .toUtf8());
    file.close();
    qputenv("QT_SCALE_FACTOR", "2");
    qputenv("QT_QPA_PLATFORM", QStringLiteral("offscreen:configfile=%1").arg(path).toLocal8Bit());
    return true;
}

}  // namespace zentora::testing
