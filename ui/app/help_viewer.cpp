#include "ui/app/help_viewer.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHelpEngineCore>
#include <QHelpLink>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#ifndef ZENTORA_HELP_FILE
#define ZENTORA_HELP_FILE ""
#endif
#ifndef ZENTORA_BUILD_DIR
#define ZENTORA_BUILD_DIR ""
#endif
#ifndef ZENTORA_HELP_BESIDE_PROGRAM
#define ZENTORA_HELP_BESIDE_PROGRAM ""
#endif
#ifndef ZENTORA_INSTALLED_HELP_FILE
#define ZENTORA_INSTALLED_HELP_FILE ""
#endif

namespace zentora {

namespace {

bool IsInside(const QString& dir, const QString& root)
{
    const QString d = QFileInfo(dir).canonicalFilePath();
    const QString r = QFileInfo(root).canonicalFilePath();
    if (d.isEmpty() || r.isEmpty()) return false;
    return d == r || d.startsWith(r.endsWith(u'/') ? r : r + u'/');
}

}  // namespace

QString chooseHelpFile(const QString& programDir, const HelpFileLocations& where)
{
    if (!where.buildDir.isEmpty() && IsInside(programDir, where.buildDir)) return where.buildTree;
    if (!where.besideProgram.isEmpty()) {
        const QString beside = QDir::cleanPath(programDir + u'/' + where.besideProgram);
        if (QFileInfo::exists(beside)) return beside;
    }
    return where.installed.isEmpty() ? where.buildTree : where.installed;
}

QString helpFilePath()
{
    if (!QCoreApplication::instance()) return QStringLiteral(ZENTORA_HELP_FILE);
    const HelpFileLocations where{QStringLiteral(ZENTORA_HELP_FILE), QStringLiteral(ZENTORA_BUILD_DIR),
                                  QStringLiteral(ZENTORA_HELP_BESIDE_PROGRAM),
                                  QStringLiteral(ZENTORA_INSTALLED_HELP_FILE)};
    return chooseHelpFile(QCoreApplication::applicationDirPath(), where);
}

void showMissingHelpMessage(QWidget* parent, const QString& path)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("ZENTORA"),
                    QStringLiteral("Hjælpefilen blev ikke fundet:\n%1\n\nProgrammet fortsætter uden hjælp.").arg(path),
                    QMessageBox::Ok, parent);
    box.exec();
}

namespace {

// Reads the help file's pages through the help engine for qthelp: links.
class HelpBrowser : public QTextBrowser {
public:
    HelpBrowser(QHelpEngineCore& engine, QWidget* parent) : QTextBrowser(parent), engine_(engine) {}

    QVariant loadResource(int type, const QUrl& name) override
    {
        if (name.scheme() == QLatin1String("qthelp")) return engine_.fileData(name);
        return QTextBrowser::loadResource(type, name);
    }

private:
    QHelpEngineCore& engine_;
};

}  // namespace

HelpViewer::HelpViewer(const QString& helpFile, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                          | Qt::WindowMinMaxButtonsHint)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setProperty("helpFile", helpFile);
    setModal(false);
    engine_ = new QHelpEngineCore(helpFile, this);

    if (!QFileInfo::exists(helpFile)) {
        missingPath_ = helpFile;
    } else if (engine_->setupData()) {
        const QStringList names = engine_->registeredDocumentations();
        if (!names.isEmpty()) {
            namespace_ = names.first();
            const QString compressed = engine_->documentationFileName(namespace_);
            if (QFileInfo::exists(compressed))
                ready_ = true;
            else
                missingPath_ = compressed;
        } else {
            missingPath_ = helpFile;
        }
    } else {
        missingPath_ = helpFile;
    }

    browser_ = new HelpBrowser(*engine_, this);
    browser_->setObjectName(QStringLiteral("Browser"));
    auto* back = new QToolButton(this);
    back->setObjectName(QStringLiteral("BackButton"));
    back->setText(QStringLiteral("Tilbage"));
    back->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    back->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    back->setEnabled(false);
    auto* forward = new QToolButton(this);
    forward->setObjectName(QStringLiteral("ForwardButton"));
    forward->setText(QStringLiteral("Frem"));
    forward->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    forward->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    forward->setEnabled(false);
    auto* contents = new QToolButton(this);
    contents->setObjectName(QStringLiteral("ContentsButton"));
    contents->setText(QStringLiteral("Indhold"));
    contents->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* close = new QPushButton(QStringLiteral("Luk"), this);
    close->setObjectName(QStringLiteral("CloseButton"));
    close->setAutoDefault(false);

    auto* bar = new QHBoxLayout;
    bar->addWidget(back);
    bar->addWidget(forward);
    bar->addWidget(contents);
    bar->addStretch(1);
    bar->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(bar);
    layout->addWidget(browser_, 1);

    connect(back, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QToolButton::setEnabled);
    connect(contents, &QToolButton::clicked, this, [this] { browser_->setSource(contentsUrl()); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] { updateTitle(); });

    resize(660, 600);
    updateTitle();
}

QUrl HelpViewer::contentsUrl() const
{
    return QUrl(QStringLiteral("qthelp://%1/zentora/index.html").arg(namespace_));
}

QUrl HelpViewer::topicUrl(const QString& key) const
{
    if (!ready_) return {};
    QList<QHelpLink> links = engine_->documentsForIdentifier(key);
    if (links.isEmpty()) links = engine_->documentsForKeyword(key);
    return links.isEmpty() ? QUrl() : links.first().url;
}

bool HelpViewer::openTopic(const QString& key)
{
    if (!ready_) return false;
    const QUrl url = topicUrl(key);
    browser_->setSource(url.isEmpty() ? contentsUrl() : url);
    return !url.isEmpty();
}

void HelpViewer::updateTitle()
{
    const QString title = browser_->documentTitle();
    setWindowTitle(title.isEmpty() ? QStringLiteral("ZENTORA – hjælp") : title);
}

HelpViewer* showHelpTopic(QWidget* parent, const QString& key, const QString& helpFile,
                          const MissingHelpReport& report)
{
    // A window under an open modal dialog would be blocked by it, so the help
    // then belongs to that dialog.
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner && parent) owner = parent->window();
    HelpViewer* window = nullptr;
    if (owner) {
        for (HelpViewer* w : owner->findChildren<HelpViewer*>(QString(), Qt::FindDirectChildrenOnly))
            if (w->property("helpFile").toString() == helpFile) window = w;
    }
    if (!window) {
        window = new HelpViewer(helpFile, owner);
        if (!owner) window->setAttribute(Qt::WA_DeleteOnClose);
    }
    if (!window->isReady()) {
        const QString path = window->missingPath();
        delete window;
        if (report) report(parent, path);
        return nullptr;
    }
    window->openTopic(key);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

HelpViewer* showHelpTopic(QWidget* parent, const QString& key)
{
    return showHelpTopic(parent, key, helpFilePath(), showMissingHelpMessage);
}

}  // namespace zentora
