#pragma once
// What a school's learning platform (SCORM 1.2, as Moodle runs it) is told of
// a training: its result as a percentage, whether it is completed, and each
// exercise that ended as an interaction. The page hands these values on as
// they are; the formats are those SCORM 1.2 gives its data model.

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "exercise/training_record.h"

namespace zentora {

class Session;

// One exercise that ended (cmi.interactions.n).
struct ReportedInteraction {
    static constexpr std::string_view Type = "fill-in";
    std::string Id;               // the training's start (local time) and the exercise's number: 20260302-090001-3
    std::string StudentResponse;  // the last answer typed (code page 1252), at most 255 characters; empty if none
    std::string Result;           // "correct" when accepted, else "wrong" (missed thrice or stopped)
    std::string Pattern;          // the answer the program teaches: the taught name, or the formula
    std::string Latency;          // CMITimespan: from posing to the end
    std::string Time;             // CMITime: the local time of day it ended
};

struct LearningReport {
    // cmi.core.lesson_status: "completed" once the time is up, "incomplete"
    // before; a "completed" or "passed" the platform had at the start is kept.
    std::string Status;
    // The training's result in percent of the possible points of the
    // exercises that ended, with one decimal as "Det svarer til X %." rounds
    // it ("66.7"); empty while nothing could be earned.
    std::string ScoreRaw;
    int ScoreMin = 0;
    int ScoreMax = 100;
    // The time is up: the training has ended and the platform can be finished.
    bool Ended = false;
    std::vector<ReportedInteraction> Interactions;
};

inline constexpr std::size_t MaxReportedResponse = 255;

// The training's record (never a practice round's), whether its time is up,
// what the platform said of the lesson at the start, and the learner's
// distance from UTC for the times of day.
LearningReport ReportOf(const TrainingRecord& record, bool timeUp, std::string_view statusAtStart,
                        std::chrono::minutes utcOffset);
LearningReport ReportOf(const Session& session, std::string_view statusAtStart, std::chrono::minutes utcOffset);

// CMITimespan, HH:MM:SS.SS with two to four digits of hours: "00:01:05.25".
// Hundredths are cut, not rounded; a span beyond 9999 hours is given as the longest.
std::string CmiTimespan(std::chrono::milliseconds span);
// CMITime, the time of day HH:MM:SS at the given distance from UTC.
std::string CmiTime(std::chrono::system_clock::time_point time, std::chrono::minutes utcOffset);

}  // namespace zentora
