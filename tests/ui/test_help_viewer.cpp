// The built help file and its window: every topic key, page titles, links,
// subscripts as rendered, navigation, Escape, and a missing file.

#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHelpEngineCore>
#include <QHelpLink>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>
#include <vector>

#include "ui/help_viewer.h"

namespace zentora {
namespace {

const QStringList TopicKeys = {"programmet", "oversigt", "ionnavne", "molekylnavne", "ionzentora", "molekylzentora",
                               "svaerhed", "opgave", "stoftype", "tiden", "topscore"};

QString PageTitle(const QByteArray& html)
{
    const auto m = QRegularExpression("<title>(.*?)</title>").match(QString::fromUtf8(html));
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

struct Reported {
    int count = 0;
    QString path;
};

MissingHelpReport Recorder(Reported& r)
{
    return [&r](QWidget*, const QString& path) {
        ++r.count;
        r.path = path;
    };
}

TEST(HelpFile, EveryKeyLeadsToItsOwnTitledPage)
{
    HelpWindow help(HelpFilePath());
    ASSERT_TRUE(help.IsReady()) << "missing: " << help.MissingPath().toStdString();
    QSet<QString> titles, pages;
    for (const QString& key : TopicKeys) {
        SCOPED_TRACE(key.toStdString());
        const QUrl url = help.TopicUrl(key);
        ASSERT_FALSE(url.isEmpty());
        ASSERT_FALSE(help.Engine().documentsForKeyword(key).isEmpty());
        const QByteArray html = help.Engine().fileData(url);
        const QString title = PageTitle(html);
        EXPECT_FALSE(title.isEmpty());
        titles.insert(title);
        pages.insert(url.toString());

        ASSERT_TRUE(help.OpenTopic(key));
        EXPECT_EQ(help.windowTitle(), title);
    }
    EXPECT_EQ(titles.size(), TopicKeys.size());
    EXPECT_EQ(pages.size(), TopicKeys.size());
    EXPECT_TRUE(help.TopicUrl("findesikke").isEmpty());
}

TEST(HelpFile, EveryLinkAndStyleSheetIsInTheFile)
{
    HelpWindow help(HelpFilePath());
    ASSERT_TRUE(help.IsReady());
    std::vector<QUrl> pages = {help.ContentsUrl()};
    for (const QString& key : TopicKeys) pages.push_back(help.TopicUrl(key));
    const QRegularExpression ref(R"re((?:href|src)="([^"#]+)")re");
    for (const QUrl& page : pages) {
        const QString html = QString::fromUtf8(help.Engine().fileData(page));
        ASSERT_FALSE(html.isEmpty()) << page.toString().toStdString();
        EXPECT_TRUE(html.contains("zentora.css"));
        for (auto it = ref.globalMatch(html); it.hasNext();) {
            const QUrl target = page.resolved(QUrl(it.next().captured(1)));
            EXPECT_FALSE(help.Engine().fileData(target).isEmpty())
                << page.toString().toStdString() << " -> " << target.toString().toStdString();
        }
    }
}

TEST(HelpWindowTest, FormulasRenderWithSubscriptsAndTheStyleSheet)
{
    HelpWindow help(HelpFilePath());
    ASSERT_TRUE(help.OpenTopic("ionzentora"));
    bool subscriptTwo = false, styledFormula = false;
    for (QTextBlock b = help.Browser()->document()->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat fmt = f.charFormat();
            if (f.text() == "2" && fmt.verticalAlignment() == QTextCharFormat::AlignSubScript) subscriptTwo = true;
            if (f.text() == "CaCl" && fmt.foreground().color() == QColor(0x00, 0x64, 0x00)) styledFormula = true;
        }
    }
    EXPECT_TRUE(subscriptTwo);
    EXPECT_TRUE(styledFormula) << "the style sheet did not reach the page";
}

TEST(HelpWindowTest, BackForwardAndTitleFollowThePage)
{
    HelpWindow help(HelpFilePath());
    ASSERT_TRUE(help.OpenTopic("oversigt"));
    const QString first = help.windowTitle();
    EXPECT_FALSE(help.BackButton()->isEnabled());

    help.Browser()->setSource(help.Browser()->source().resolved(QUrl("ionnavne.html")));
    EXPECT_EQ(help.windowTitle(), "Navngivning af ionforbindelser");
    EXPECT_TRUE(help.BackButton()->isEnabled());

    help.BackButton()->click();
    EXPECT_EQ(help.windowTitle(), first);
    EXPECT_TRUE(help.ForwardButton()->isEnabled());
    help.ForwardButton()->click();
    EXPECT_EQ(help.windowTitle(), "Navngivning af ionforbindelser");
}

TEST(HelpWindowTest, ShowReusesTheWindowAndEscapeClosesIt)
{
    QWidget main;
    Reported reported;
    HelpWindow* first = ShowHelpTopic(&main, "tiden", HelpFilePath(), Recorder(reported));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->windowTitle(), "Tiden");
    EXPECT_EQ(first->parentWidget(), &main);

    HelpWindow* second = ShowHelpTopic(&main, "topscore", HelpFilePath(), Recorder(reported));
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->windowTitle(), "Top-ti-listen og scorefilen");

    QTest::keyClick(second->Browser(), Qt::Key_Escape);
    EXPECT_FALSE(second->isVisible());
    EXPECT_EQ(reported.count, 0);
}

TEST(HelpWindowTest, UnderAModalDialogTheHelpBelongsToTheDialog)
{
    QWidget main;
    QDialog settings(&main);
    settings.setWindowModality(Qt::ApplicationModal);
    settings.show();
    Reported reported;
    HelpWindow* help = ShowHelpTopic(&main, "svaerhed", HelpFilePath(), Recorder(reported));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->parentWidget(), &settings);
    EXPECT_FALSE(QApplication::activeModalWidget() != &settings);
    settings.hide();
}

TEST(HelpWindowTest, AMissingFileIsReportedByPath)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The collection without the compiled help it registers.
    const QString collection = dir.filePath("zenthlp.qhc");
    ASSERT_TRUE(QFile::copy(HelpFilePath(), collection));

    struct Case {
        QString file, reportedPath;
    };
    const Case cases[] = {{dir.filePath("findes/ikke/zenthlp.qhc"), dir.filePath("findes/ikke/zenthlp.qhc")},
                          {collection, dir.filePath("zenthlp.qch")}};
    for (const Case& k : cases) {
        QWidget main;
        Reported reported;
        EXPECT_EQ(ShowHelpTopic(&main, "programmet", k.file, Recorder(reported)), nullptr);
        EXPECT_EQ(reported.count, 1);
        EXPECT_EQ(QDir::cleanPath(reported.path), QDir::cleanPath(k.reportedPath));
        EXPECT_TRUE(main.findChildren<HelpWindow*>().isEmpty());
    }
}

}  // namespace
}  // namespace zentora
