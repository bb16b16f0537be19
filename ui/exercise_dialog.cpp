#include "exercise_dialog.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QWidget>

#include "accessibility.h"
#include "text_codec.h"

namespace zentora {

QFont DialogFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(17);
    f.setBold(true);
    return f;
}

QLabel* MakeLabel(QWidget* parent, const char* name, int x, int y, const QString& text, const QColor& color)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setFont(DialogFont());
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    label->setGeometry(x, y, parent->width() - x - 4, 24);
    return label;
}

QColor PraiseColor() { return QColor(0, 128, 0); }
QColor DiagnosisColor() { return Qt::red; }

void ShowMessage(QLabel* label, const Verdict& verdict)
{
    label->setText(FromCp1252(verdict.Message.view()));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, verdict.Accepted ? PraiseColor() : DiagnosisColor());
    label->setPalette(pal);
    // A message drawn as a formula is announced from its picture.
    if (!verdict.DrawnAsFormula) Announce(label);
}

QLabel* MakeHintLabel(QWidget* parent, int x, int y)
{
    QLabel* label = MakeLabel(parent, "HintLine", x, y, QString(), QColor(0, 0, 128));
    label->setTextFormat(Qt::RichText);
    // Rich text is drawn in the Text colour; also once the settled dialog
    // is disabled, beside the solution.
    QPalette pal = label->palette();
    pal.setColor(QPalette::Text, pal.color(QPalette::WindowText));
    label->setPalette(pal);
    QFont f = DialogFont();
    f.setBold(false);
    label->setFont(f);
    return label;
}

void ShowHint(QLabel* label, const Verdict& verdict)
{
    if (!verdict.Hint) {
        label->clear();
        return;
    }
    const AnswerHint& hint = *verdict.Hint;
    QString html = FromCp1252(hint.Lead.view()).toHtmlEscaped();
    if (hint.Formula.empty()) {
        html += FromCp1252(hint.Name.view()).toHtmlEscaped();
    } else {
        for (char ch : hint.Formula.view()) {
            const QString c = FromCp1252(std::string_view(&ch, 1)).toHtmlEscaped();
            html += ch >= '0' && ch <= '9' ? QStringLiteral("<sub>") + c + QStringLiteral("</sub>") : c;
        }
    }
    // One line under the diagnosis: a sentence too long for it is set a
    // little smaller rather than cut.
    QFont f = DialogFont();
    f.setBold(false);
    const QString plain = FromCp1252(hint.Text().view());
    while (f.pixelSize() > 12 && QFontMetrics(f).horizontalAdvance(plain) > label->width()) f.setPixelSize(f.pixelSize() - 1);
    label->setFont(f);
    label->setText(html);
    Announce(label);
}

ExerciseDialog::ExerciseDialog(SharedState& state, Training& training, MainWindowLink& main, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      s(state), training_(training), main_(main)
{
    setFixedSize(562, 340);
    setModal(false);
    setFont(DialogFont());
}

void ExerciseDialog::PlaceAtAnchor()
{
    TopOffset = 0;
    LeftOffset = 0;
    move(s.DialogLeft, s.DialogTop);
    OffsetsValid = true;
}

void ExerciseDialog::FormActivate()
{
    if (OffsetsValid) {
        if (s.DialogTop != y()) TopOffset = s.DialogTop - y();
        if (s.DialogLeft != x()) LeftOffset = s.DialogLeft - x();
    }
    const QPoint mainPos = main_.MainPosition();
    if (mainPos.y() != s.MainTop || mainPos.x() != s.MainLeft) {
        s.DialogLeft += mainPos.x() - s.MainLeft;
        s.DialogTop += mainPos.y() - s.MainTop;
        s.MainTop = mainPos.y();
        s.MainLeft = mainPos.x();
        if (twin_) twin_->InvalidateOffsets();
    }
    if (s.ExerciseSettled)
        main_.FocusNewExercise();
    else
        FocusAnswer();
    move(s.DialogLeft - LeftOffset, s.DialogTop - TopOffset);
    OffsetsValid = true;
}

void ExerciseDialog::SettleExercise(QLabel* instruction)
{
    main_.SetAnswerButtonsEnabled(false);
    setEnabled(false);
    instruction->setText(QStringLiteral("Tryk <RETUR> for at få en ny opgave"));
    main_.FocusNewExercise();
}

bool ExerciseDialog::event(QEvent* e)
{
    const bool result = QDialog::event(e);
    if (e->type() == QEvent::WindowActivate) FormActivate();
    return result;
}

}  // namespace zentora
