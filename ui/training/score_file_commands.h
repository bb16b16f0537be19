#pragma once
// The high-score file commands of the main window's file menu: "Åbn Scorefil",
// "Gem Scorefil" and "Slet Scorefil". A high-score file ends in ".ztr"; it may
// be loaded from anywhere, but saved and deleted only in the start directory.
// Files are saved and deleted by the name exactly as chosen; opening also finds
// the one file whose name differs only in case, and the open and save dialogs
// propose the same name. The folded (lower-case) form serves only to compare.
// Loading over names not yet
// saved and deleting a file ask first; saving and deleting say in the status
// bar what they did.

#include <QString>

#include <string>

#include "core/top_ten.h"
#include "ui/app/main_window_link.h"
#include "ui/app/user_prompts.h"

namespace zentora {

class ScoreFileCommands : public UnsavedTopTen {
public:
    // The dialogs, questions, warnings and the error report go to prompts.
    // Files are saved and deleted only in startDirectory (UTF-8, as the file system names it).
    ScoreFileCommands(TopTen& topTen, std::string startDirectory, MainWindowLink& main, UserPrompts& prompts);

    // The three menu commands. Each shows its dialog, checks the chosen name,
    // and reports a failure of the file itself through the general error report.
    void openScoreFile();
    // True when the list was written (the exit question's "Gem" needs to know).
    bool saveScoreFile();
    void deleteScoreFile();

    // The top-ten file in use, in the form names are compared in
    // (case-folded): "HI-SCORE.ZTR" until one is opened or saved.
    const QString& scoreFileName() const { return scoreFileName_; }

    // UnsavedTopTen: the exit question's "Gem".
    bool hasUnsavedNames() const override { return topTen_.HasUnsavedEntries(); }
    bool saveNames() override { return saveScoreFile(); }

private:
    QString startDirectory() const;
    void setScoreFileName(const QString& comparisonForm, const QString& chosen);
    void load();
    bool save();
    void remove();

    TopTen& topTen_;
    std::string startDirectory_;
    MainWindowLink& main_;
    UserPrompts& prompts_;
    QString scoreFileName_;
    // The file as last chosen, in full and in its own case (for the open and
    // save dialogs' preset); "HI-SCORE.ZTR" at start.
    QString chosenPath_;
};

}  // namespace zentora
