#pragma once
// What the program does once its command line is read and the QApplication
// exists. main() and the start-up benchmark start the program through it.

#include <QIcon>
#include <QTranslator>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "core/exercise_record.h"
#include "ui/app/program_windows.h"

namespace zentora {

struct StartedProgram {
    std::unique_ptr<QTranslator> qtDanish;  // installed while it lives
    ProgramWindows windows;
};

// The application icon in the sizes installed under share/icons/hicolor.
QIcon applicationIcon();

// What the session starts from: the random source seeded from seed, or from
// the time of day now without one; the start settings of the last run; the
// current directory for the top-ten files.
ProgramSetup programSetup(std::optional<std::uint32_t> seed,
                          std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

// Names the application and gives it its icon, installs Qt's Danish
// translations, creates the windows on the setup (the modal About box shows
// and closes inside) and shows the main window filling the screen. The result
// must live until the message loop has ended.
StartedProgram startProgram(const ProgramSetup& setup);

}  // namespace zentora
