// The general error report: what a failing handler's report says, Danish
// first and the system's text after it, and the box that shows it.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

#include "ui/app/error_report.h"

namespace zentora {
namespace {

// The handlers cover each way to end: no failure, the program's own error with and without a
// system text, a standard exception, lack of memory and a thrown value that is no exception.
// bad_alloc is itself a std::exception, so it has to be told apart from the general case to get
// its own sentence.
TEST(ErrorReport, WhatAFailingHandlerReports)
{
    const struct {
        const char* what;
        std::function<void()> handler;
        const char* report;  // nullptr: the handler did not fail
    } cases[] = {
        {"nothing thrown", [] {}, nullptr},
        {"a sentence alone", [] { throw ZentoraError(QString::fromUtf8("Udskriften kan ikke startes.")); },
         "Udskriften kan ikke startes."},
        {"a sentence and the system's text",
         [] { throw ZentoraError(QString::fromUtf8("Filen kunne ikke læses. Listen er ikke ændret."), "Permission denied"); },
         "Filen kunne ikke læses. Listen er ikke ændret.\n\nPermission denied"},
        {"another exception", [] { throw std::runtime_error("basic_string::_M_create"); },
         "Der skete en uventet fejl. Programmet fortsætter.\n\nbasic_string::_M_create"},
        {"no memory", [] { throw std::bad_alloc(); }, "Der er ikke hukommelse nok"},
        {"not an exception", [] { throw 42; }, "Ukendt fejl"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList reports;
        // Reports are gathered in a list rather than a single string, so that a failure reported
        // twice, or a report after a successful handler, shows up as a wrong count. The return
        // value is true only when the handler ran to its end.
        const bool ran = runGuarded(c.handler, [&](const QString& text) { reports << text; });
        EXPECT_EQ(ran, c.report == nullptr);
        EXPECT_EQ(reports, c.report ? QStringList{QString::fromUtf8(c.report)} : QStringList());
    }
}

TEST(ErrorReport, BoxShowsTheTextWithADanishButton)
{
    QWidget parent;
    QString title, text;
    QStringList captions;
    // Queued first, since the guarded call below blocks while its box is open. The lambda copies
    // what the box shows, because the checks come after it has closed, and then accepts it so that
    // the call can return.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        for (QAbstractButton* button : box->buttons()) captions << button->text();
        box->accept();
    });
    // This overload takes a parent widget instead of a report function and shows the box itself.
    runGuarded(&parent, [] { throw ZentoraError(QString::fromUtf8("Filen er for kort."), "879 byte"); });
    EXPECT_EQ(title, "ZENTORA");
    EXPECT_EQ(text, QString::fromUtf8("Filen er for kort.\n\n879 byte"));
    EXPECT_EQ(captions, QStringList{"OK"});
}

}  // namespace
}  // namespace zentora
