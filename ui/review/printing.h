#pragma once
// Printing the top-ten list: "Vælg printer" chooses the printer and its
// settings, "Print Topscoreliste" prints a title, the date and places 1 to 10
// on one page across the width of the text block: numbers, names, and the
// scores right-aligned at its right edge. The review of a training prints
// through the same printer: title, date, the pupil's name, settings (and the
// file it was handed in as), result, every exercise and the wrong answers by
// category.

#include <QDate>
#include <QPrinter>

#include <functional>
#include <memory>
#include <optional>

#include "core/top_ten.h"
#include "exercise/training_record.h"
#include "ui/app/user_prompts.h"

class QWidget;

namespace zentora {

class PrintCommands {
public:
    // The dialogs, the name question and the error report go to prompts.
    PrintCommands(const TopTen& topTen, UserPrompts& prompts);

    // "Vælg printer": the printer set-up dialog; its choice holds for later prints.
    void choosePrinter();
    // "Print Topscoreliste": the print dialog, then the page if confirmed.
    void printTopTen();
    // "Udskriv" in the review: the pupil's name for the page (the name given
    // last proposed), the print dialog, then the review if both are confirmed.
    // handedInAs: the file the training was handed in as, named under the
    // settings; empty when it was not.
    void printReview(const TrainingRecord& record, const QString& handedInAs = {});

    // The pupil's name, proposing the one given last (for the printout or
    // the hand-in alike), remembered when given; none when cancelled.
    std::optional<QString> askPupilName(NameFor purpose);

    // The printer both commands use (tests point it at a PDF file), made on
    // first use.
    QPrinter& printer();

    // The date printed on the page (today; tests fix it).
    std::function<QDate()> today;

private:
    const TopTen& topTen_;
    UserPrompts& prompts_;
    std::unique_ptr<QPrinter> printer_;
    QString pupilName_;
};

constexpr int MaxPupilNameLength = 40;

// The small question for the pupil's name on the printed review (object
// name "NavnPaaUdskrift") or the hand-in ("NavnPaaAflevering"); none when
// cancelled.
std::optional<QString> askPupilName(QWidget* parent, const QString& previous, NameFor purpose);

}  // namespace zentora
