#pragma once
// What the other windows may do to the main window: its status bar's
// messages, its position, the answer fields' insert mode, the keyboard's
// place and the help calls. What the training shows (the clock, the points,
// which buttons work) the main window reads from the session itself.

#include <QPoint>
#include <QString>

class QWidget;

namespace zentora {

// Where the exercise dialogs stand: one anchor for both (DialogLeft,
// DialogTop) that follows the main window, whose position it remembers.
// The main window owns it.
struct DialogAnchor {
    int DialogLeft = 2, DialogTop = 75;
    int MainLeft = 0, MainTop = 0;
    // Counts the anchor's moves with the main window: a dialog that missed
    // one takes the anchor's place, not its own offset from it.
    int Moves = 0;
};

// The top-ten list's names not yet saved, for the exit question.
class UnsavedTopTen {
public:
    virtual ~UnsavedTopTen() = default;
    virtual bool hasUnsavedNames() const = 0;
    // True when the list was saved.
    virtual bool saveNames() = 0;
};

class MainWindowLink {
public:
    virtual ~MainWindowLink() = default;

    virtual QWidget* mainWidget() = 0;
    virtual QPoint mainPosition() const = 0;  // left, top
    // The screen point just under the left end of the toolbar: a dialog
    // placed there leaves the toolbar free.
    virtual QPoint belowToolbar() const = 0;

    // A message that shows for a few seconds (what a file command did).
    virtual void showStatusMessage(const QString& text) = 0;
    // The Insert key in an answer field: switches between inserting and
    // overwriting, and says which in the status bar.
    virtual void toggleInsertMode() = 0;
    virtual bool insertMode() const = 0;
    virtual DialogAnchor& exerciseDialogAnchor() = 0;

    // The keyboard goes where the session says it belongs: the open
    // exercise's answer, or "Nyt stof". A window that closes, or an exercise
    // that is settled, calls it.
    virtual void placeKeyboard() = 0;

    // Opens the help file at a topic key.
    virtual void showHelp(const QString& key) = 0;

    // Alt with a letter typed in another window: opens the menu of the main
    // window's menu bar with that letter as its mnemonic. False: none has it.
    virtual bool openMenu(int /*key*/) { return false; }
};

}  // namespace zentora
