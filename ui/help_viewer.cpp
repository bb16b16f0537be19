#include "ui/help_viewer.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHelpEngineCore>
#include <QHelpLink>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#ifndef ZENTORA_HELP_FILE
#define ZENTORA_HELP_FILE ""
#endif

namespace zentora {

QString HelpFilePath()
{
#if defined(ZENTORA_INSTALLED_HELP_FILE) && defined(ZENTORA_INSTALL_BINDIR)
    // The installed program is the same binary as the one built, so it tells
    // the two places apart by where it runs from.
    if (QCoreApplication::instance()) {
        const QString runDir = QFileInfo(QCoreApplication::applicationFilePath()).canonicalPath();
        const QString installDir = QFileInfo(QStringLiteral(ZENTORA_INSTALL_BINDIR)).canonicalFilePath();
        if (!installDir.isEmpty() && runDir == installDir) return QStringLiteral(ZENTORA_INSTALLED_HELP_FILE);
    }
#endif
    return QStringLiteral(ZENTORA_HELP_FILE);
}

void ShowMissingHelpMessage(QWidget* parent, const QString& path)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("ZENTORA"),
                    QStringLiteral("Hjælpefilen blev ikke fundet:\n%1\n\nProgrammet fortsætter uden hjælp.").arg(path),
                    QMessageBox::Ok, parent);
    box.exec();
}

HelpBrowser::HelpBrowser(QHelpEngineCore& engine, QWidget* parent) : QTextBrowser(parent), engine_(engine) {}

QVariant HelpBrowser::loadResource(int type, const QUrl& name)
{
    if (name.scheme() == QLatin1String("qthelp")) return engine_.fileData(name);
    return QTextBrowser::loadResource(type, name);
}

HelpWindow::HelpWindow(const QString& helpFile, QWidget* parent)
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
    back_ = new QToolButton(this);
    back_->setText(QStringLiteral("Tilbage"));
    back_->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    back_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    back_->setEnabled(false);
    forward_ = new QToolButton(this);
    forward_->setText(QStringLiteral("Frem"));
    forward_->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    forward_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    forward_->setEnabled(false);
    auto* contents = new QToolButton(this);
    contents->setText(QStringLiteral("Indhold"));
    contents->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* close = new QPushButton(QStringLiteral("Luk"), this);
    close->setAutoDefault(false);

    auto* bar = new QHBoxLayout;
    bar->addWidget(back_);
    bar->addWidget(forward_);
    bar->addWidget(contents);
    bar->addStretch(1);
    bar->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(bar);
    layout->addWidget(browser_, 1);

    connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QToolButton::setEnabled);
    connect(contents, &QToolButton::clicked, this, [this] { browser_->setSource(ContentsUrl()); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] { UpdateTitle(); });

    resize(660, 600);
    UpdateTitle();
}

QUrl HelpWindow::ContentsUrl() const
{
    return QUrl(QStringLiteral("qthelp://%1/zentora/index.html").arg(namespace_));
}

QUrl HelpWindow::TopicUrl(const QString& key) const
{
    if (!ready_) return {};
    QList<QHelpLink> links = engine_->documentsForIdentifier(key);
    if (links.isEmpty()) links = engine_->documentsForKeyword(key);
    return links.isEmpty() ? QUrl() : links.first().url;
}

bool HelpWindow::OpenTopic(const QString& key)
{
    if (!ready_) return false;
    const QUrl url = TopicUrl(key);
    browser_->setSource(url.isEmpty() ? ContentsUrl() : url);
    return !url.isEmpty();
}

void HelpWindow::UpdateTitle()
{
    const QString title = browser_->documentTitle();
    setWindowTitle(title.isEmpty() ? QStringLiteral("ZENTORA - hjælp") : title);
}

HelpWindow* ShowHelpTopic(QWidget* parent, const QString& key, const QString& helpFile,
                          const MissingHelpReport& report)
{
    // A window under an open modal dialog would be blocked by it, so the help
    // then belongs to that dialog.
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner && parent) owner = parent->window();
    HelpWindow* window = nullptr;
    if (owner) {
        for (HelpWindow* w : owner->findChildren<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly))
            if (w->property("helpFile").toString() == helpFile) window = w;
    }
    if (!window) {
        window = new HelpWindow(helpFile, owner);
        if (!owner) window->setAttribute(Qt::WA_DeleteOnClose);
    }
    if (!window->IsReady()) {
        const QString path = window->MissingPath();
        delete window;
        if (report) report(parent, path);
        return nullptr;
    }
    window->OpenTopic(key);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

HelpWindow* ShowHelpTopic(QWidget* parent, const QString& key)
{
    return ShowHelpTopic(parent, key, HelpFilePath(), ShowMissingHelpMessage);
}

}  // namespace zentora
