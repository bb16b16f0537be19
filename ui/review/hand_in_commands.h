#pragma once
// "Aflever …" in the review: the training as one file the pupil hands in to
// the teacher (exercise/hand_in.h). The pupil's name is asked as for the
// printout, then where to save it; the status bar says where it went, and
// the training's printout names the file from then on.

#include <QString>

#include <chrono>
#include <cstdint>
#include <string>

#include "exercise/training_record.h"
#include "ui/app/main_window_link.h"
#include "ui/app/user_prompts.h"

namespace zentora {

class PrintCommands;

// What the file says of its origin besides the pupil.
struct HandInSource {
    std::uint32_t seed = 0;  // the session's random source as seeded
    QString program;         // "Zentora 4.1"
};

class HandInCommands {
public:
    // The name question is the printout's (printing remembers the name);
    // the save dialog, the error report and the status message go to prompts
    // and main. The first save dialog opens in startDirectory (UTF-8), or
    // the home folder without one.
    HandInCommands(HandInSource source, std::string startDirectory, PrintCommands& printing, MainWindowLink& main,
                   UserPrompts& prompts);

    // Saves record as a hand-in; true when the file was written. Cancelled or
    // failed, nothing changes (a failure is reported).
    bool handIn(const TrainingRecord& record);

    // The file name record's training was handed in as; empty when it was not.
    QString handedInAs(const TrainingRecord& record) const;

private:
    void save(const TrainingRecord& record, bool& saved);
    QString directory() const;

    HandInSource source_;
    std::string startDirectory_;
    PrintCommands& printing_;
    MainWindowLink& main_;
    UserPrompts& prompts_;
    QString lastDirectory_;
    // The training handed in last: the session's number of it and its start.
    struct Handed {
        int number = 0;
        std::chrono::system_clock::time_point started;
        QString fileName;
    } handed_;
};

}  // namespace zentora
