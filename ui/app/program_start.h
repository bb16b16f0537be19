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

// Sets the shared state's defaults (the random source from the time of day,
// or from seed) and the start settings of the last run, names the application
// and gives it its icon, installs Qt's Danish translations, creates the
// windows (the modal About box shows and closes inside) and shows the main
// window filling the screen. The result and s must live until the message
// loop has ended.
// now is the time of day that seeds it without a seed.
StartedProgram startProgram(SharedState& s, std::optional<std::uint32_t> seed,
                            std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

}  // namespace zentora
