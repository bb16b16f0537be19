// Prints the typical learner errors as a Markdown table: the exercise, the
// answer, the verdict's message, the hint, and whether the dialog shows the
// hint in the message's place.

#include <cstdio>
#include <string>

#include "evaluation/evaluate.h"
#include "evaluation/shown_message.h"
#include "typical_errors.h"
#include "tests/support/composing.h"

using zentora::testing::Composing;

using namespace zentora;

namespace {

std::string Cell(std::string_view cp1252)
{
    std::string text = Cp1252ToUtf8(cp1252);
    for (std::size_t at = text.find('|'); at != std::string::npos; at = text.find('|', at + 2)) text.replace(at, 1, "\\|");
    return text;
}

}  // namespace

int main()
{
    Composing s;
    s.Random.Seed(20261215);
    std::printf("| # | asked | shown | typed | message | hint | hint shown as message |\n|---|---|---|---|---|---|---|\n");
    int n = 0;
    for (const bench::TypicalError& e : bench::TypicalErrors) {
        if (!bench::PoseTypicalError(s, e)) {
            std::fprintf(stderr, "no substance has the formula %.*s\n", static_cast<int>(e.Formula.size()), e.Formula.data());
            return 1;
        }
        const bool nameAsked = e.Asked == Direction::NameAsked;
        // The name the formula dialog shows.
        const ExerciseRecord& x = s.Exercise;
        const std::string shown =
            nameAsked ? std::string(e.Formula) : Cell(TaughtName(x).view());
        const Verdict v = EvaluateAnswer(s.Exercise, s.PossibleScore, 0, s.Random, Utf8ToCp1252(e.Typed));
        const std::string hint = v.Hint ? Cell(v.Hint->Text().view()) : std::string("–");
        std::printf("| %d | %s | %s | %s | %s%s | %s | %s |\n", ++n, nameAsked ? "name" : "formula", shown.c_str(),
                    std::string(e.Typed).c_str(), v.Accepted ? "(accepted) " : "", Cell(v.Message.view()).c_str(),
                    hint.c_str(), HintShownAsMessage(v) ? "yes" : "");
    }
    return 0;
}
