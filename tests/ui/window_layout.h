#pragma once
// The windows laid out by Qt layouts, each shown with the longest texts it
// can show: every visible label, button and field lies inside its window,
// none lies over another, and no text is cut. Used at a 14 pt system font
// (ui_tests) and at 200 % (a program of its own).

#include <QAbstractButton>
#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocument>

#include <string>
#include <vector>

#include "core/top_ten.h"
#include "program_fixture.h"
#include "score_test_support.h"
#include "ui/app/about_dialog.h"
#include "ui/review/review_window.h"
#include "ui/render/formula_view.h"
#include "ui/training/formula_editor.h"
#include "ui/training/reference_window.h"
#include "ui/training/start_settings_dialog.h"
#include "ui/training/top_ten_dialog.h"

namespace zentora::testing {

inline QString ShownText(const QLabel* label)
{
    if (label->textFormat() == Qt::PlainText) return label->text();
    QTextDocument doc;
    doc.setHtml(label->text());
    return doc.toPlainText();
}

inline QRect InWindow(const QWidget& window, const QWidget* part)
{
    return QRect(part->mapTo(&window, QPoint(0, 0)), part->size());
}

// The labels, buttons, fields and pictures shown in area (the whole window
// when area is null).
inline std::vector<QWidget*> ShownParts(QWidget& window, QWidget* area = nullptr)
{
    std::vector<QWidget*> parts;
    for (QWidget* part : (area ? area : &window)->findChildren<QWidget*>()) {
        const bool leaf = qobject_cast<QLabel*>(part) || qobject_cast<QAbstractButton*>(part)
            || qobject_cast<QLineEdit*>(part) || qobject_cast<QTableWidget*>(part) || qobject_cast<FormulaView*>(part)
            || qobject_cast<FormulaEditor*>(part);
        if (leaf && part->isVisibleTo(&window) && part->window() == &window) parts.push_back(part);
    }
    return parts;
}

// One window in one state: what `what` names is in the failure messages.
inline void ExpectLaidOutWhole(QWidget& window, const std::string& what, const std::vector<QWidget*>& parts)
{
    SCOPED_TRACE(what);
    // A layout's new size reaches the window over a few rounds of events.
    for (int round = 0; round < 3; ++round) QApplication::processEvents();
    ASSERT_GE(parts.size(), 2u) << "nothing to check";
    for (QWidget* part : parts) {
        SCOPED_TRACE(qPrintable(part->objectName()));
        const QRect at = InWindow(window, part);
        EXPECT_TRUE(window.rect().contains(at)) << "outside the window: " << at.x() << "," << at.y() << " " << at.width()
                                                << "x" << at.height() << " in " << window.width() << "x" << window.height();
        if (auto* label = qobject_cast<QLabel*>(part)) {
            if (!label->pixmap().isNull()) {
                EXPECT_GE(label->width(), label->pixmap().deviceIndependentSize().width()) << "picture cut";
                EXPECT_GE(label->height(), label->pixmap().deviceIndependentSize().height()) << "picture cut";
            } else if (!label->text().isEmpty()) {
                const QString text = ShownText(label);
                if (label->wordWrap()) {
                    EXPECT_GE(label->height(), label->heightForWidth(label->width())) << qPrintable(text);
                    const QFontMetrics metrics(label->font());
                    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts))
                        EXPECT_LE(metrics.horizontalAdvance(word), label->contentsRect().width()) << qPrintable(word);
                } else {
                    EXPECT_GE(label->width(), label->sizeHint().width()) << qPrintable(text);
                    EXPECT_GE(label->height(), label->sizeHint().height()) << qPrintable(text);
                }
            }
        } else if (auto* button = qobject_cast<QAbstractButton*>(part)) {
            // The caption and the icon fit: the size the style asks for them.
            EXPECT_GE(button->width(), button->sizeHint().width()) << qPrintable(button->text());
            EXPECT_GE(button->height(), button->sizeHint().height()) << qPrintable(button->text());
        } else if (auto* field = qobject_cast<QLineEdit*>(part)) {
            EXPECT_GE(field->height(), field->minimumSizeHint().height());
            EXPECT_GE(field->width(), QFontMetrics(field->font()).horizontalAdvance(field->text()));
        }
        for (QWidget* other : parts) {
            if (other == part || other->isAncestorOf(part) || part->isAncestorOf(other)) continue;
            EXPECT_FALSE(at.intersects(InWindow(window, other))) << "over " << qPrintable(other->objectName());
        }
    }
}

inline void ExpectLaidOutWhole(QWidget& window, const std::string& what) { ExpectLaidOutWhole(window, what, ShownParts(window)); }

// Each window of the program in its states with the longest texts.
class WindowLayouts : public ProgramFixture {
protected:
    void CheckMainWindow()
    {
        MainWindow& main = *w.mainWindow;
        const auto toolbarAndStatus = [&] {
            std::vector<QWidget*> parts = ShownParts(main, Child<QFrame>(main, "toolbar"));
            for (QWidget* part : ShownParts(main, Child<QFrame>(main, "statusPanel"))) parts.push_back(part);
            return parts;
        };
        // A five-digit total.
        EarnPoints(session(), 10000);
        NewExercise(1);
        main.toggleInsertMode();  // "Overskriv"
        main.tick();
        ExpectLaidOutWhole(main, "during an exercise", toolbarAndStatus());
        // The time is up: the longest text of the clock's panel.
        while (!training().TimeIsUp()) main.tick();
        QApplication::processEvents();
        ASSERT_TRUE(StatusLabel("timeLeftLabel")->text().startsWith(QStringLiteral("Tiden er gået")));
        ExpectLaidOutWhole(main, "the time is up", toolbarAndStatus());
        // The review at the end: its row of buttons with the longest close text.
        ASSERT_TRUE(w.review->window() && w.review->window()->isVisible());
        ExpectLaidOutWhole(*w.review->window(), "the review at the end");
        main.toggleInsertMode();
        // On to the top ten, and the next training.
        session().CloseReview();
        session().CloseTopTen();
    }

    void CheckTopTen()
    {
        TopTenDialog& topTen = *w.topTen;
        TopTenTable list{};
        for (int place = 1; place <= 10; ++place) {
            list[place].Name = std::string(25, 'W');
            list[place].Score = 10 - place;
        }
        session().TopTenList().Load(list);
        // A five-digit total, and all of it: "100,0 %".
        EarnPoints(session(), 10000);
        QTest::mouseClick(Button("topTenButton"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&topTen));
        auto* name = Child<QLineEdit>(topTen, "nameEdit");
        ASSERT_TRUE(name->isVisible()) << "the result does not qualify";
        QTest::keyClicks(name, QString(25, QLatin1Char('W')));
        ExpectLaidOutWhole(topTen, "a name typed");
        const QSize asked = topTen.size();
        // OK without a name: the longest message.
        name->clear();
        Child<QPushButton>(topTen, "okButton")->click();
        ExpectLaidOutWhole(topTen, "no name");
        QTest::keyClicks(name, QString(25, QLatin1Char('W')));
        QTest::keyClick(name, Qt::Key_Return);
        ASSERT_EQ(session().TopTenShown().EnteredPlace, 1);
        ExpectLaidOutWhole(topTen, "the name entered");
        EXPECT_EQ(topTen.size(), asked) << "the dialog changed its size while open";
        Child<QPushButton>(topTen, "closeButton")->click();
        // Nothing scored (the next training): the message and the field go, their room stays.
        QTest::mouseClick(Button("topTenButton"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&topTen));
        ExpectLaidOutWhole(topTen, "nothing scored");
        Child<QPushButton>(topTen, "closeButton")->click();
    }

    void CheckReference()
    {
        ReferenceWindow& reference = *w.reference;
        const std::pair<void (ReferenceWindow::*)(), const char*> lists[] = {
            {&ReferenceWindow::showPositiveIons, "positive ions"},
            {&ReferenceWindow::showNegativeIons, "negative ions"},
            {&ReferenceWindow::showTrivialNames, "trivial names"},
        };
        for (int level = 1; level <= 3; ++level) {
            StartSettingsRecord chosen = session().Settings();
            chosen.LevelSetting = static_cast<std::uint8_t>(level);
            session().OpenSettings();
            session().ChangeSettings(chosen);
            for (const auto& [show, what] : lists) {
                (reference.*show)();
                ExpectLaidOutWhole(reference, std::string(what) + " at level " + std::to_string(level));
                reference.accept();
            }
        }
    }

    void CheckStartSettings()
    {
        StartSettingsDialog& settings = *w.startSettings;
        settings.show();
        auto* pages = Child<QTabWidget>(settings, "settingsPages");
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            ExpectLaidOutWhole(settings, "page " + pages->tabText(page).toStdString());
        }
        settings.hide();
    }

    static void CheckAbout()
    {
        AboutDialog about;
        about.show();
        ExpectLaidOutWhole(about, "the About box");
    }

    void CheckEveryWindow()
    {
        {
            SCOPED_TRACE("main window");
            CheckMainWindow();
        }
        {
            SCOPED_TRACE("top ten");
            CheckTopTen();
        }
        {
            SCOPED_TRACE("reference window");
            CheckReference();
        }
        {
            SCOPED_TRACE("start settings");
            CheckStartSettings();
        }
        {
            SCOPED_TRACE("About box");
            CheckAbout();
        }
    }
};

}  // namespace zentora::testing
