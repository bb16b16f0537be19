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
#include <QTextBrowser>
#include <QToolButton>
#include <vector>

#include "evaluation/help_topics.h"
#include "find_child.h"
#include "ui/app/help_viewer.h"

namespace zentora {
namespace {

using testing::Child;

// Opens the built help collection through HelpViewer and checks both the pages in it and the
// behaviour of the window. The HelpFile tests turn a key into a URL with topicUrl, read that
// page's bytes from the help engine and compare them with what openTopic shows. The HelpViewerTest
// tests work the browser, its buttons and showHelpTopic, with a Recorder in place of the
// missing-file message. The keys listed here name whole pages: they drive the page and link tests,
// and the verdict test takes a key outside the list to be a place within a page.
const QStringList TopicKeys = {"programmet", "oversigt", "ionnavne", "molekylnavne", "ionzentora", "molekylzentora",
                               "svaerhed", "opgave", "stoftype", "tiden", "topscore"};

QString PageTitle(const QByteArray& html)
{
    // The lazy group stops at the first closing tag. A dot does not match a line break, so a title
    // split over two lines gives an empty string, as a missing title does.
    const auto m = QRegularExpression("<title>(.*?)</title>").match(QString::fromUtf8(html));
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

struct Reported {
    int count = 0;
    QString path;
};

MissingHelpReport Recorder(Reported& r)
{
    // The lambda holds a reference to r, so r must outlive the returned function. Only the last
    // path is kept; count tells whether there were more reports.
    return [&r](QWidget*, const QString& path) {
        ++r.count;
        r.path = path;
    };
}

TEST(HelpFile, EveryKeyLeadsToItsOwnTitledPage)
{
    HelpViewer help(helpFilePath());
    ASSERT_TRUE(help.isReady()) << "missing: " << help.missingPath().toStdString();
    // Sets drop duplicates: if two of the eleven keys shared a page or a title, a set would end
    // with ten entries and fail the size check after the loop.
    QSet<QString> titles, pages;
    for (const QString& key : TopicKeys) {
        SCOPED_TRACE(key.toStdString());
        const QUrl url = help.topicUrl(key);
        ASSERT_FALSE(url.isEmpty());
        ASSERT_FALSE(help.engine().documentsForKeyword(key).isEmpty());
        const QByteArray html = help.engine().fileData(url);
        const QString title = PageTitle(html);
        EXPECT_FALSE(title.isEmpty());
        titles.insert(title);
        pages.insert(url.toString());

        ASSERT_TRUE(help.openTopic(key));
        EXPECT_EQ(help.windowTitle(), title);
    }
    EXPECT_EQ(titles.size(), TopicKeys.size());
    EXPECT_EQ(pages.size(), TopicKeys.size());
    EXPECT_TRUE(help.topicUrl("findesikke").isEmpty());
}

// Every diagnosis and every kind of hint, on either kind of substance and in
// either direction, leads to a place of the help that exists: its page and
// the element with the topic's id, where the help opens.
TEST(HelpFile, EveryVerdictLeadsToItsPlaceInTheHelp)
{
    HelpViewer help(helpFilePath());
    ASSERT_TRUE(help.isReady());
    std::vector<Verdict> verdicts;
    // The bound is inclusive. A diagnosis numbered above HighestDiagnosisCode would not be tried.
    for (int code = 0; code <= HighestDiagnosisCode; ++code) {
        Verdict v;
        v.Diagnosis = static_cast<Diagnosis>(code);
        verdicts.push_back(v);
    }
    // SymbolCase serves as the last kind of hint, so a kind numbered after it is left out until
    // this bound moves.
    for (int kind = 0; kind <= static_cast<int>(HintKind::SymbolCase); ++kind) {
        Verdict v;
        v.Diagnosis = Diagnosis::SpellingError;
        v.Hint = AnswerHint{};
        v.Hint->Kind = static_cast<HintKind>(kind);
        verdicts.push_back(v);
    }
    verdicts.push_back(Verdict{});  // accepted
    QSet<QString> reached;
    for (const ExerciseKind kind : {ExerciseKind::Ionic, ExerciseKind::Molecular})
        for (const Direction direction : {Direction::NameAsked, Direction::FormulaAsked})
            for (const Verdict& v : verdicts) {
                const QString key = QString::fromLatin1(HelpTopicOf(v, kind, direction));
                SCOPED_TRACE(key.toStdString());
                reached.insert(key);
                const QUrl url = help.topicUrl(key);
                ASSERT_FALSE(url.isEmpty());
                const QString html = QString::fromUtf8(help.engine().fileData(url));
                ASSERT_FALSE(html.isEmpty());
                // A key for a place needs a URL with a fragment, and its page must hold that id: a
                // URL ending in #abc requires id="abc" in the HTML.
                if (!TopicKeys.contains(key)) {
                    ASSERT_TRUE(url.hasFragment()) << url.toString().toStdString();
                    EXPECT_TRUE(html.contains(QStringLiteral("id=\"%1\"").arg(url.fragment())));
                }
                ASSERT_TRUE(help.openTopic(key));
                EXPECT_EQ(Child<QTextBrowser>(&help, "Browser")->source(), url);
            }
    // Sections, not only whole pages.
    EXPECT_GE(reached.size(), 18);
}

TEST(HelpFile, EveryLinkAndStyleSheetIsInTheFile)
{
    HelpViewer help(helpFilePath());
    ASSERT_TRUE(help.isReady());
    std::vector<QUrl> pages = {help.contentsUrl()};
    for (const QString& key : TopicKeys) pages.push_back(help.topicUrl(key));
    // Captures double-quoted values, so href="tiden.html" gives tiden.html. A link within the
    // page, such as href="#top", does not match, since the group needs a character before any #.
    const QRegularExpression ref(R"re((?:href|src)="([^"#]+)")re");
    for (const QUrl& page : pages) {
        const QString html = QString::fromUtf8(help.engine().fileData(page));
        ASSERT_FALSE(html.isEmpty()) << page.toString().toStdString();
        EXPECT_TRUE(html.contains("zentora.css"));
        for (auto it = ref.globalMatch(html); it.hasNext();) {
            // Links are relative to the page they stand in and must be resolved against it before
            // the engine can look them up. Empty data means that the target is not in the help
            // file.
            const QUrl target = page.resolved(QUrl(it.next().captured(1)));
            EXPECT_FALSE(help.engine().fileData(target).isEmpty())
                << page.toString().toStdString() << " -> " << target.toString().toStdString();
        }
    }
}

TEST(HelpViewerTest, FormulasRenderWithSubscriptsAndTheStyleSheet)
{
    HelpViewer help(helpFilePath());
    ASSERT_TRUE(help.openTopic("ionzentora"));
    bool subscriptTwo = false, styledFormula = false;
    for (QTextBlock b = Child<QTextBrowser>(&help, "Browser")->document()->begin(); b.isValid(); b = b.next()) {
        // A fragment is a run of text in one character format, so a formula like CaCl2 falls into
        // "CaCl" and a subscript "2". This is why each text is compared whole.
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

TEST(HelpViewerTest, BackForwardAndTitleFollowThePage)
{
    HelpViewer help(helpFilePath());
    auto* browser = Child<QTextBrowser>(&help, "Browser");
    auto* back = Child<QToolButton>(&help, "BackButton");
    auto* forward = Child<QToolButton>(&help, "ForwardButton");
    ASSERT_TRUE(help.openTopic("oversigt"));
    const QString first = help.windowTitle();
    EXPECT_FALSE(back->isEnabled());

    // Going to a second page is what gives Back somewhere to lead; Forward in turn is checked only
    // after Back has been clicked.
    browser->setSource(browser->source().resolved(QUrl("ionnavne.html")));
    EXPECT_EQ(help.windowTitle(), "Navngivning af ionforbindelser");
    EXPECT_TRUE(back->isEnabled());

    back->click();
    EXPECT_EQ(help.windowTitle(), first);
    EXPECT_TRUE(forward->isEnabled());
    forward->click();
    EXPECT_EQ(help.windowTitle(), "Navngivning af ionforbindelser");
}

TEST(HelpViewerTest, ShowReusesTheWindowAndEscapeClosesIt)
{
    QWidget main;
    Reported reported;
    HelpViewer* first = showHelpTopic(&main, "tiden", helpFilePath(), Recorder(reported));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->windowTitle(), "Tiden");
    EXPECT_EQ(first->parentWidget(), &main);

    HelpViewer* second = showHelpTopic(&main, "topscore", helpFilePath(), Recorder(reported));
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->windowTitle(), "Top-ti-listen og top-ti-filerne");

    // The key is sent to the browser, not to the window, so Escape has to work from the widget in
    // which the page is read.
    QTest::keyClick(Child<QTextBrowser>(second, "Browser"), Qt::Key_Escape);
    EXPECT_FALSE(second->isVisible());
    EXPECT_EQ(reported.count, 0);
}

TEST(HelpViewerTest, UnderAModalDialogTheHelpBelongsToTheDialog)
{
    QWidget main;
    QDialog settings(&main);
    settings.setWindowModality(Qt::ApplicationModal);
    // The dialog must be shown before the help is asked for, since only a visible modal dialog
    // counts as the active one. It blocks input to the main window and that window's other
    // children, so the help must be its own child to be usable.
    settings.show();
    Reported reported;
    HelpViewer* help = showHelpTopic(&main, "svaerhed", helpFilePath(), Recorder(reported));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->parentWidget(), &settings);
    EXPECT_FALSE(QApplication::activeModalWidget() != &settings);
    settings.hide();
}

TEST(HelpViewerTest, AMissingFileIsReportedByPath)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The collection without the compiled help it registers.
    const QString collection = dir.filePath("zenthlp.qhc");
    ASSERT_TRUE(QFile::copy(helpFilePath(), collection));

    struct Case {
        QString file, reportedPath;
    };
    // In the first case the collection itself is absent and its own path is reported. In the
    // second the collection opens, but the compiled file it registers is not beside it, so the
    // .qch path is reported instead.
    const Case cases[] = {{dir.filePath("findes/ikke/zenthlp.qhc"), dir.filePath("findes/ikke/zenthlp.qhc")},
                          {collection, dir.filePath("zenthlp.qch")}};
    for (const Case& k : cases) {
        QWidget main;
        Reported reported;
        EXPECT_EQ(showHelpTopic(&main, "programmet", k.file, Recorder(reported)), nullptr);
        EXPECT_EQ(reported.count, 1);
        EXPECT_EQ(QDir::cleanPath(reported.path), QDir::cleanPath(k.reportedPath));
        // Returning null is not enough: a viewer left as a child of main would live on, hidden,
        // until main is destroyed.
        EXPECT_TRUE(main.findChildren<HelpViewer*>().isEmpty());
    }
}

}  // namespace
}  // namespace zentora
