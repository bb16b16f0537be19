#include "ui/training/name_dialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/render/accessibility.h"
#include "core/cp1252.h"
#include "core/formula_buffer.h"
#include "core/formula_drawing.h"
#include "ui/render/text_codec.h"

namespace zentora {

NameDialog::NameDialog(Session& session, MainWindowLink& main, QWidget* parent)
    : ExerciseDialog(session, main, parent)
{
    setObjectName(QStringLiteral("FormelTilNavnForm"));
    setTitles(QStringLiteral("Skriv navnet"), QString::fromUtf8("Øvelse: skriv navnet"));

    formulaLeadLabel_ = makeLabel(this, "formulaLeadLabel", QStringLiteral("Formlen for stoffet er:"), Qt::black);
    formulaView_ = new FormulaView(315, 96, colors::Silver, this);
    formulaView_->setObjectName(QStringLiteral("formulaView"));
    answerPromptLabel_ = makeLabel(this, "answerPromptLabel", QStringLiteral("Skriv navnet for stoffet"), Qt::black);
    answerEdit_ = new QLineEdit(this);
    answerEdit_->setObjectName(QStringLiteral("answerEdit"));
    answerEdit_->setFixedWidth(362);
    answerPromptLabel_->setBuddy(answerEdit_);  // the field's name for a screen reader
    solutionCaptionLabel_ = makeLabel(this, "solutionCaptionLabel", QString(), QColor(0, 128, 0));

    // The message: a label, or a picture when it names a formula. After the
    // third miss the label holds the solution and what was wrong follows
    // beneath it.
    auto* messageArea = new QWidget(this);
    QSizePolicy areaPolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    areaPolicy.setHeightForWidth(true);
    messageArea->setSizePolicy(areaPolicy);
    messageView_ = new FormulaView(457, 39, colors::Silver, messageArea);
    messageView_->setObjectName(QStringLiteral("messageFormulaView"));
    messageView_->hide();
    messageLabel_ = makeMessageLabel(messageArea);
    // Its text starts a little below the picture's top, as the picture's text does.
    messageLabel_->setContentsMargins(0, MessageTextTop, 0, 0);
    lastDiagnosis_ = makeLastDiagnosisLabel(messageArea);
    auto* messageLayout = new QVBoxLayout(messageArea);
    messageLayout->setContentsMargins(0, 0, 0, 0);
    messageLayout->setSpacing(0);
    messageLayout->addWidget(messageView_, 0, Qt::AlignLeft | Qt::AlignTop);
    messageLayout->addWidget(messageLabel_);
    messageLayout->addSpacing(2);
    messageLayout->addWidget(lastDiagnosis_);
    messageLayout->addStretch(1);
    // Two lines of message, the longest messages need them; the area keeps
    // that height whichever part is shown.
    messageArea->setMinimumHeight(MessageTextTop + 2 * messageLabel_->fontMetrics().lineSpacing() + 3);
    QWidget* hintLine = makeHintLine();
    instructionLabel_ = makeLabel(this, "instructionLabel", QStringLiteral("Tryk <RETUR> for nyt stof"), Qt::black);
    setParts(messageLabel_, solutionCaptionLabel_, lastDiagnosis_, instructionLabel_);
    hintLabel_ = hintLabel();

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(19, 19, 4, 19);
    layout->setSpacing(0);
    layout->addStrut(DialogWidth - 19 - 4);
    layout->addWidget(formulaLeadLabel_);
    layout->addWidget(formulaView_, 0, Qt::AlignLeft);
    layout->addSpacing(11);
    layout->addWidget(answerPromptLabel_);
    layout->addSpacing(8);
    layout->addWidget(answerEdit_, 0, Qt::AlignLeft);
    layout->addSpacing(22);
    layout->addWidget(solutionCaptionLabel_);
    layout->addSpacing(6);
    layout->addWidget(messageArea);
    layout->addSpacing(2);
    layout->addWidget(hintLine);
    layout->addSpacing(6);
    layout->addWidget(instructionLabel_);

    guardAnswerKeys(answerEdit_);

    for (FormulaView* view : {formulaView_, messageView_}) {
        QtCanvas& c = view->canvas();
        c.SetBrushColor(colors::Silver);
        c.SetPenColor(colors::Silver);
        c.SetFontName("Times New Roman");
    }
    formulaView_->canvas().Rectangle(0, 0, FormulaImageBounds.right, FormulaImageBounds.bottom);
    formulaView_->canvas().SetFontColor(colors::Green);
    messageView_->canvas().Rectangle(0, 0, MessageImageBounds.right, MessageImageBounds.bottom);
    messageView_->canvas().SetFontColor(colors::Red);
    messageView_->canvas().SetFontBold(true);

    placeAtAnchor();
}

void NameDialog::showPosedExercise()
{
    QtCanvas& c = formulaView_->canvas();
    c.Rectangle(0, 0, FormulaImageBounds.right, FormulaImageBounds.bottom);
    c.MoveTo(0, 0);
    for (char ch : training_.Formula()) DrawFormulaChar(ch, c);
    // Read with the field, so the formula is heard where the answer goes.
    answerEdit_->setAccessibleDescription(formulaLeadLabel_->text() + QLatin1Char(' ') + formulaView_->spokenText());
    answerEdit_->clear();
    showMessageLabel();
}

void NameDialog::showMessageLabel()
{
    if (messageView_->isHidden()) return;
    messageView_->hide();
    messageLabel_->show();
}

void NameDialog::showVerdictMessage(const Verdict& verdict)
{
    showMessageLabel();
    // Also when the message is drawn: the solution after a third miss is
    // written into messageLabel_ in the colour set here.
    showMessage(messageLabel_, verdict);
    if (verdict.DrawnAsFormula) {
        messageLabel_->hide();
        messageView_->show();
        QtCanvas& c = messageView_->canvas();
        c.Rectangle(0, 0, MessageImageBounds.right, MessageImageBounds.bottom);
        c.MoveTo(0, 0);
        for (char ch : verdict.Message.view()) DrawSmallFormulaChar(ch, c);
        announce(messageView_);
    }
}

std::string NameDialog::takeAnswer() { return toCp1252(answerEdit_->text()).substr(0, 75); }

bool NameDialog::refuseForeignCharacter()
{
    const std::string typed = answerEdit_->text().toStdString();
    const std::string notice = Session::ForeignCharacterNotice(typed);
    if (notice.empty()) return false;
    showRefusedCharacter(QString::fromStdString(notice));
    // The cursor just before the character, as after a miss.
    const std::u32string characters = answerEdit_->text().toStdU32String();
    const std::size_t before = FirstForeignCharacter(typed).Position;
    answerEdit_->setCursorPosition(int(QString::fromStdU32String(characters.substr(0, before)).size()));
    return true;
}

QWidget* NameDialog::showSolution()
{
    solutionCaptionLabel_->setText(QStringLiteral("Det rigtige svar er:"));
    showMessageLabel();
    messageLabel_->setLine(training_.Name().view());
    // What was wrong stays beneath the solution.
    return messageLabel_;
}

void NameDialog::placeCursor(const std::string& answer, int caret)
{
    answerEdit_->setCursorPosition(std::min(CaretAfterError(answer, caret), static_cast<int>(answerEdit_->text().size())));
}

bool NameDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (ExerciseDialog::eventFilter(watched, event)) return true;
    if (watched == answerEdit_ && event->type() == QEvent::ShortcutOverride) {
        // The line edit would take Ctrl+K for deleting to the end of the line;
        // here it opens the list of positive ions, as from every window.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_K && key->modifiers() == Qt::ControlModifier) return true;
    }
    if (watched != answerEdit_ || event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Insert) {
        main_.toggleInsertMode();
        return false;
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        submitAnswer();
        return true;
    }
    const QString text = key->text();
    if (!main_.insertMode() && !text.isEmpty() && text.at(0) >= QChar(32) && text.at(0) != QChar(127)) {
        const int start = answerEdit_->hasSelectedText() ? answerEdit_->selectionStart() : answerEdit_->cursorPosition();
        if (start < answerEdit_->text().size()) {
            answerEdit_->setSelection(start, 1);
            answerEdit_->del();
        }
    }
    return false;
}

void NameDialog::takeFocus()
{
    activateWindow();
    answerEdit_->setFocus();
}

}  // namespace zentora
