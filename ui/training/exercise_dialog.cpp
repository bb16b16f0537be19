#include "ui/training/exercise_dialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QShowEvent>
#include <QTextDocument>
#include <QWidget>

#include <cmath>

#include "ui/render/accessibility.h"
#include "evaluation/shown_message.h"
#include "ui/render/formula_text.h"
#include "ui/render/program_font.h"
#include "ui/render/text_codec.h"

namespace zentora {

namespace {

// A wrapped label whose preferred width is its text on one line: beside the
// "Hvorfor?" link it keeps one line while there is room and wraps only when
// the line is too short. (A plain QLabel prefers to wrap at half its width.)
class OneLineFirstLabel : public FormulaLineLabel {
public:
    using FormulaLineLabel::FormulaLineLabel;
    QSize sizeHint() const override
    {
        QTextDocument doc;
        doc.setDocumentMargin(0);
        doc.setDefaultFont(font());
        if (textFormat() == Qt::PlainText)
            doc.setPlainText(text());
        else
            doc.setHtml(text());
        const QMargins m = contentsMargins();
        const int w = static_cast<int>(std::ceil(doc.idealWidth())) + 1 + m.left() + m.right();
        return QSize(w, heightForWidth(w));
    }
};

// Not bold, in the size of the dialog's font.
QFont plainWeight()
{
    QFont f;
    f.setBold(false);
    return f;
}

// Rich text is drawn in the Text colour: also in the settled, disabled dialog.
void setColour(QLabel* label, const QColor& color)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    pal.setColor(QPalette::Text, color);
    label->setPalette(pal);
}

void setUp(QLabel* label, const char* name, const QColor& color, bool wrapped)
{
    label->setObjectName(QString::fromLatin1(name));
    setColour(label, color);
    if (wrapped) {
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // The width is the layout's; the height follows from it.
        QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        label->setSizePolicy(policy);
    }
}

}  // namespace

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QColor& color, bool wrapped)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    setUp(label, name, color, wrapped);
    return label;
}

QColor praiseColor() { return QColor(0, 128, 0); }
QColor diagnosisColor() { return Qt::red; }

FormulaLineLabel* makeMessageLabel(QWidget* parent)
{
    auto* label = new FormulaLineLabel(parent);
    setUp(label, "messageLabel", diagnosisColor(), true);
    return label;
}

namespace {

// The message as drawn and as written: a message drawn as a formula (the
// name dialog paints it) has its symbol drawn here as a formula too.
void setVerdictMessage(FormulaLineLabel* label, const Verdict& verdict, const QString& lead = QString(),
                       const QString& leadHtml = QString())
{
    if (verdict.DrawnAsFormula)
        label->setLine(leadHtml + fromCp1252(verdict.Lead.view()).toHtmlEscaped() + formulaHtml(verdict.Symbol.view()),
                       lead + fromCp1252(verdict.Message.view()));
    else {
        const ShortString<75> shown = ShownMessage(verdict);
        label->setLine(leadHtml + formulaLineHtml(shown.view()), lead + fromCp1252(shown.view()));
    }
}

}  // namespace

void showMessage(FormulaLineLabel* label, const Verdict& verdict)
{
    // Where the hint knows better than a vague diagnosis, it is the message.
    setVerdictMessage(label, verdict);
    setColour(label, verdict.Accepted ? praiseColor() : diagnosisColor());
    // A message drawn as a formula is announced from its picture.
    if (!verdict.DrawnAsFormula) announce(label);
}

FormulaLineLabel* makeHintLabel(QWidget* parent)
{
    FormulaLineLabel* label = new OneLineFirstLabel(parent);
    setUp(label, "hintLabel", QColor(0, 0, 128), false);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setFont(plainWeight());
    label->hide();
    return label;
}

void showHint(FormulaLineLabel* label, const Verdict& verdict)
{
    if (!verdict.Hint || HintShownAsMessage(verdict)) {
        label->clear();
        label->hide();
        return;
    }
    // The lead is a line of text; after it stands the named substance's formula or name.
    const AnswerHint& hint = *verdict.Hint;
    QString html = formulaLineHtml(hint.Lead.view());
    html += hint.Formula.empty() ? fromCp1252(hint.Name.view()).toHtmlEscaped() : formulaHtml(hint.Formula.view());
    label->setLine(html, fromCp1252(hint.Text().view()));
    label->show();
    announce(label);
}

FormulaLineLabel* makeLastDiagnosisLabel(QWidget* parent)
{
    auto* label = new FormulaLineLabel(parent);
    setUp(label, "lastDiagnosisLabel", diagnosisColor(), true);
    label->setFont(plainWeight());
    label->hide();
    return label;
}

void showLastDiagnosis(FormulaLineLabel* label, const Verdict& verdict)
{
    // Set apart from the solution above it, which is red too.
    const QString lead = QStringLiteral("Dit svar: ");
    setVerdictMessage(label, verdict, lead, QStringLiteral("<span style=\"color:#000000\">") + lead + QStringLiteral("</span>"));
    label->show();
    announce(label);
}

ExerciseDialog::ExerciseDialog(Session& session, MainWindowLink& main, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      session_(session),
      training_(session.Training()),
      main_(main)
{
    setModal(false);
    setFont(programFont());
}

QWidget* ExerciseDialog::makeHintLine()
{
    auto* line = new QWidget(this);
    line->setObjectName(QStringLiteral("hintLine"));
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    line->setSizePolicy(policy);
    hintLabel_ = makeHintLabel(line);

    // Its text is laid out at the first wrong answer, not at start.
    whyLink_ = new QLabel(line);
    whyLink_->setObjectName(QStringLiteral("whyLink"));
    whyLink_->setTextFormat(Qt::RichText);
    whyLink_->setToolTip(QStringLiteral("Reglen bag svaret i hjælpen (F1)"));
    whyLink_->hide();
    connect(whyLink_, &QLabel::linkActivated, this,
            [this] { main_.showHelp(QString::fromStdString(session_.HelpTopic())); });

    // The line is there, empty, before a hint comes.
    hintLabel_->setText(QStringLiteral("X"));
    line->setMinimumHeight(hintLabel_->sizeHint().height());
    hintLabel_->clear();
    hintLine_ = new QHBoxLayout(line);
    hintLine_->setContentsMargins(0, 0, 0, 0);
    hintLine_->setSpacing(10);
    hintLine_->addWidget(hintLabel_);
    hintLine_->addWidget(whyLink_, 0, Qt::AlignVCenter);
    hintLine_->addStretch(1);
    return line;
}

void ExerciseDialog::setParts(FormulaLineLabel* message, QLabel* solutionCaption, FormulaLineLabel* lastDiagnosis, QLabel* instruction)
{
    messageLabel_ = message;
    solutionCaption_ = solutionCaption;
    // Its empty line keeps its height when the caption comes: nothing beneath it moves.
    solutionCaption_->setMinimumHeight(solutionCaption_->sizeHint().height());
    lastDiagnosis_ = lastDiagnosis;
    instruction_ = instruction;
}

void ExerciseDialog::setTitles(const QString& title, const QString& practiceTitle)
{
    title_ = title;
    practiceTitle_ = practiceTitle;
    setWindowTitle(title);
}

void ExerciseDialog::prepareExercise()
{
    // A practice round says so in the title: no clock, no points.
    setWindowTitle(training_.InPractice() ? practiceTitle_ : title_);
    messageLabel_->clear();
    solutionCaption_->clear();
    hintLabel_->clear();
    hintLabel_->hide();
    lastDiagnosis_->hide();
    showVerdictHelp({});
    instruction_->setText(fromCp1252(session_.Instruction()));
    showPosedExercise();
    fitToParts();
}

void ExerciseDialog::showExercise()
{
    // Shown for the first time, showEvent prepares it.
    if (!isVisible()) {
        show();
        return;
    }
    setEnabled(true);
    prepareExercise();
    takeFocus();
}

void ExerciseDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    setEnabled(true);
    prepareExercise();
    takeFocus();
}

void ExerciseDialog::showRefusedCharacter(const QString& notice)
{
    instruction_->setText(notice);
    announce(instruction_);
}

void ExerciseDialog::submitAnswer()
{
    if (refuseForeignCharacter()) return;
    const std::string answer = takeAnswer();
    const AnswerOutcome outcome = session_.Submit(answer);
    if (!outcome.Judged()) {
        // Nothing judged: the verdict shown stays, the line beneath says why.
        instruction_->setText(fromCp1252(session_.Instruction()));
        announce(instruction_);
        return;
    }
    showOutcome(outcome);
    if (!outcome.Settled) placeCursor(answer, outcome.Verdict.Caret);
}

void ExerciseDialog::showOutcome(const AnswerOutcome& outcome)
{
    const Verdict& verdict = outcome.Verdict;
    showVerdictMessage(verdict);
    // After the message, so that a screen reader reads the two in order.
    showHint(hintLabel_, verdict);
    showVerdictHelp(outcome);
    instruction_->setText(fromCp1252(session_.Instruction()));
    if (outcome.SolutionShown) {
        QWidget* solution = showSolution();
        // What was wrong stays beside the solution.
        showLastDiagnosis(lastDiagnosis_, verdict);
        announce(solutionCaption_);
        announce(solution);
    }
    if (outcome.Settled) settleExercise();
    fitToParts();
}

void ExerciseDialog::fitToParts()
{
    // The areas within the dialog pass a height that shrinks up only when
    // asked: a shorter text gives its lines back.
    for (QWidget* area : findChildren<QWidget*>())
        if (area->layout()) {
            area->layout()->invalidate();
            area->updateGeometry();
        }
}

void ExerciseDialog::placeAtAnchor()
{
    const DialogAnchor& anchor = main_.exerciseDialogAnchor();
    topOffset_ = 0;
    leftOffset_ = 0;
    move(anchor.DialogLeft, anchor.DialogTop);
    offsetsValid_ = true;
    anchorMovesSeen_ = anchor.Moves;
}

void ExerciseDialog::formActivate()
{
    DialogAnchor& anchor = main_.exerciseDialogAnchor();
    // The anchor moved with the main window since: that was not the user's own move.
    if (offsetsValid_ && anchorMovesSeen_ == anchor.Moves) {
        if (anchor.DialogTop != y()) topOffset_ = anchor.DialogTop - y();
        if (anchor.DialogLeft != x()) leftOffset_ = anchor.DialogLeft - x();
    }
    const QPoint mainPos = main_.mainPosition();
    if (mainPos.y() != anchor.MainTop || mainPos.x() != anchor.MainLeft) {
        anchor.DialogLeft += mainPos.x() - anchor.MainLeft;
        anchor.DialogTop += mainPos.y() - anchor.MainTop;
        anchor.MainTop = mainPos.y();
        anchor.MainLeft = mainPos.x();
        anchor.Moves += 1;
    }
    if (session_.Controls().Keyboard == KeyboardPlace::Answer)
        focusAnswer();
    else
        main_.placeKeyboard();
    move(anchor.DialogLeft - leftOffset_, anchor.DialogTop - topOffset_);
    offsetsValid_ = true;
    anchorMovesSeen_ = anchor.Moves;
}

void ExerciseDialog::settleExercise()
{
    // The verdict is read out before the focus goes to "Nyt stof".
    sendAnnouncement(this);
    setEnabled(false);
    main_.placeKeyboard();
}

void ExerciseDialog::showVerdictHelp(const AnswerOutcome& outcome)
{
    if (WhyTopicOf(outcome, training_.Kind(), training_.Direction()).empty()) {
        whyLink_->hide();
        return;
    }
    if (whyLink_->text().isEmpty()) {
        QFont f = plainWeight();
        f.setPixelSize(14);
        whyLink_->setFont(f);
        whyLink_->setText(QStringLiteral("<a href=\"#\">Hvorfor?</a>"));
    }
    // Right after the hint's text, or at the start of its empty line.
    whyLink_->show();
}

void ExerciseDialog::guardAnswerKeys(QWidget* answer) { answer->installEventFilter(this); }

bool ExerciseDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    if (key->key() == Qt::Key_Escape && mods == Qt::NoModifier) {
        reject();
        return true;
    }
    // Ctrl+Alt is AltGr on some keyboards: it types characters.
    if ((mods & Qt::AltModifier) && !(mods & Qt::ControlModifier)) {
        main_.openMenu(key->key());
        return true;
    }
    return false;
}

void ExerciseDialog::reject()
{
    session_.Stop();
}

bool ExerciseDialog::event(QEvent* e)
{
    const bool result = QDialog::event(e);
    if (e->type() == QEvent::WindowActivate) formActivate();
    return result;
}

}  // namespace zentora
