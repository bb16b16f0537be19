#include "ui/app/error_report.h"

#include <QMessageBox>
#include <QWidget>

#include <exception>
#include <new>

#include "ui/app/message_boxes.h"
#include "ui/app/user_prompts.h"

namespace zentora {

namespace {

QString WithSystemText(const QString& sentence, const QString& systemText)
{
    return systemText.isEmpty() ? sentence : sentence + QStringLiteral("\n\n") + systemText;
}

}  // namespace

ZentoraError::ZentoraError(const QString& sentence, const QString& systemText)
    : std::runtime_error(WithSystemText(sentence, systemText).toStdString())
{
}

QString ZentoraError::text() const { return QString::fromUtf8(what()); }

void showErrorReport(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("ZENTORA"), text, QMessageBox::Ok, parent);
    setDanishButtonTexts(box);
    box.exec();
}

bool runGuarded(const std::function<void()>& handler, const ErrorReporter& report)
{
    QString text;
    try {
        handler();
        return true;
    } catch (const std::bad_alloc&) {
        text = QStringLiteral("Der er ikke hukommelse nok");
    } catch (const ZentoraError& e) {
        text = e.text();
    } catch (const std::exception& e) {
        text = WithSystemText(QStringLiteral("Der skete en uventet fejl. Programmet fortsætter."), QString::fromUtf8(e.what()));
    } catch (...) {
        text = QStringLiteral("Ukendt fejl");
    }
    // Reported outside the catch block: the report may run an event loop.
    report(text);
    return false;
}

bool runGuarded(QWidget* parent, const std::function<void()>& handler)
{
    return runGuarded(handler, [parent](const QString& text) { showErrorReport(parent, text); });
}

bool runGuarded(const std::function<void()>& handler, UserPrompts& prompts)
{
    return runGuarded(handler, [&prompts](const QString& text) { prompts.reportError(text); });
}

}  // namespace zentora
