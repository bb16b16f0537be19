#pragma once
// The help window: the compiled help file (a Qt Help collection) shown in a
// text browser, opened at a topic key such as "ionnavne".

#include <QDialog>
#include <QString>
#include <QUrl>
#include <functional>

class QHelpEngineCore;
class QTextBrowser;

namespace zentora {

// Where the help file may be, as the build knows them.
struct HelpFileLocations {
    QString buildTree;      // the file built with the program
    QString buildDir;       // the build tree's root
    QString besideProgram;  // the installed file relative to the program's folder
    QString installed;      // the installed file's absolute path
};

// The help file for a program in programDir: the build tree's file for a
// program inside the build tree; else the installed file found relative to
// the program, so that a package unpacked anywhere finds its own; else the
// installed file's absolute path.
QString chooseHelpFile(const QString& programDir, const HelpFileLocations& where);

// The help file of the running program (the build tree's file before the
// QApplication exists).
QString helpFilePath();

// Tells the user that the help file is missing; the default shows a warning
// message box naming the path.
using MissingHelpReport = std::function<void(QWidget* parent, const QString& path)>;
void showMissingHelpMessage(QWidget* parent, const QString& path);

// Opens the help at the topic of key, in the help window that belongs to
// parent's window, or to the modal dialog that is open (made on first use).
// A missing help file is reported and nothing else happens. Returns the help
// window, or nullptr when the file is missing.
class HelpViewer;
HelpViewer* showHelpTopic(QWidget* parent, const QString& key);
HelpViewer* showHelpTopic(QWidget* parent, const QString& key, const QString& helpFile,
                          const MissingHelpReport& report);

class HelpViewer : public QDialog {
    Q_OBJECT
public:
    // helpFile is a collection (.qhc) that registers the compiled help.
    explicit HelpViewer(const QString& helpFile, QWidget* parent = nullptr);

    // Whether the help file could be opened and holds documentation; when
    // not, missingPath() names the file that was not found.
    bool isReady() const { return ready_; }
    QString missingPath() const { return missingPath_; }

    // The page of a topic key (looked up as identifier, then as keyword);
    // empty when the file has no such topic.
    QUrl topicUrl(const QString& key) const;
    // Shows the topic's page; the contents page when the key is unknown.
    bool openTopic(const QString& key);
    QUrl contentsUrl() const;

    // The help file's pages, read through the help engine.
    QHelpEngineCore& engine() { return *engine_; }

private:
    void updateTitle();

    QHelpEngineCore* engine_ = nullptr;
    QTextBrowser* browser_ = nullptr;
    QString namespace_;
    bool ready_ = false;
    QString missingPath_;
};

}  // namespace zentora
