// Every formula and name that the help quotes must be one the program itself
// poses and accepts; every wrong example must be refused. The pages mark their
// examples: <span class="formel|navn|fejlformel|fejlnavn" data-formel="..."> for
// substances, <span class="ion|ionnavn" data-formel="..." data-ladning="2-">
// for ions.

#include <gtest/gtest.h>

#include <QHelpEngineCore>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <map>
#include <string>
#include <vector>

#include "core/cp1252.h"
#include "core/exercise_record.h"
#include "core/tables.h"
#include "evaluation/evaluate.h"
#include "evaluation/messages.h"
#include "exercise/composer.h"
#include "ui/app/help_viewer.h"

namespace zentora {
namespace {

struct Example {
    QString page, kind, formula, charge, html, text;
};

struct Posed {
    ExerciseKind kind;
    ExerciseRecord exercise;
};

// The whole help as the program reads it, page by page, keyed by file name.
std::map<QString, QString> HelpPages()
{
    std::map<QString, QString> pages;
    HelpViewer help(helpFilePath());
    if (!help.isReady()) return pages;
    const QStringList keys = {"programmet", "oversigt", "ionnavne", "molekylnavne", "ionzentora", "molekylzentora",
                              "svaerhed", "opgave", "stoftype", "tiden", "topscore"};
    std::vector<QUrl> urls = {help.contentsUrl()};
    for (const QString& key : keys) urls.push_back(help.topicUrl(key));
    for (const QUrl& url : urls) pages[url.fileName()] = QString::fromUtf8(help.engine().fileData(url));
    return pages;
}

const QRegularExpression MarkedSpan(
    R"re(<span class="(formel|navn|andetnavn|fejlformel|fejlnavn|ion|ionnavn)" data-formel="([^"]*)"(?: data-ladning="([^"]*)")?>(.*?)</span>)re");

std::vector<Example> Examples(const std::map<QString, QString>& pages)
{
    std::vector<Example> out;
    for (const auto& [name, html] : pages) {
        for (auto it = MarkedSpan.globalMatch(html); it.hasNext();) {
            const auto m = it.next();
            const QString inner = m.captured(4);
            out.push_back({name, m.captured(1), QTextDocumentFragment::fromHtml(m.captured(2)).toPlainText(),
                           m.captured(3), inner, QTextDocumentFragment::fromHtml(inner).toPlainText()});
        }
    }
    return out;
}

// Every substance the level-3 draw can pose (it reaches every row of the
// lower levels), by formula.
std::map<std::string, Posed> Catalogue()
{
    std::map<std::string, Posed> posed;
    ExerciseRecord e;
    auto add = [&](const ExerciseRows& rows) {
        PoseExerciseRecord(e, rows);
        posed.emplace(e.ExerciseFormula.str(), Posed{rows.Kind, e});
    };
    for (int cation = 1; cation <= 24; ++cation) {
        for (int anion = 1; anion <= 33 - cation; ++anion) {
            int c = cation, a = anion;
            ApplyReplacementPairs(c, a);
            add({.Kind = ExerciseKind::Ionic, .Cation = c, .Anion = a});
        }
    }
    for (int molecule = 1; molecule <= 100; ++molecule)
        add({.Kind = ExerciseKind::Molecular, .Molecule = molecule});
    return posed;
}

class HelpExamples : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        pages = new std::map<QString, QString>(HelpPages());
        examples = new std::vector<Example>(Examples(*pages));
        catalogue = new std::map<std::string, Posed>(Catalogue());
    }
    static void TearDownTestSuite()
    {
        delete pages;
        delete examples;
        delete catalogue;
    }

    // Poses the substance with the direction and judges the answer.
    Verdict Judged(const std::string& formula, int direction, const QString& answer)
    {
        const Posed& p = catalogue->at(formula);
        ExerciseRecord e = p.exercise;
        e.CurrentKind = p.kind;
        e.CurrentDirection = static_cast<Direction>(direction);
        RandomSource praise;
        praise.Seed(1);
        return EvaluateAnswer(e, 10, 0, praise, Utf8ToCp1252(answer.toStdString()));
    }

    bool Accepted(const std::string& formula, int direction, const QString& answer)
    {
        return Judged(formula, direction, answer).Accepted;
    }

    std::vector<const Example*> OfKind(const char* kind) const
    {
        std::vector<const Example*> v;
        for (const Example& e : *examples)
            if (e.kind == kind) v.push_back(&e);
        return v;
    }

    static std::map<QString, QString>* pages;
    static std::vector<Example>* examples;
    static std::map<std::string, Posed>* catalogue;
};

std::map<QString, QString>* HelpExamples::pages = nullptr;
std::vector<Example>* HelpExamples::examples = nullptr;
std::map<std::string, Posed>* HelpExamples::catalogue = nullptr;

std::string Where(const Example& e) { return (e.page + ": " + e.html).toStdString(); }

// The charge as the pages raise it: "2-" is shown as 2 and a minus sign,
// and a charge of 1 as the sign alone.
QString ShownCharge(const QString& charge)
{
    const QString sign = charge.endsWith('+') ? QStringLiteral("+") : QStringLiteral("\u2212");
    const QString size = charge.left(charge.size() - 1);
    return (size == "1" ? QString() : size) + sign;
}

TEST_F(HelpExamples, TheHelpHasExamplesOfEveryKind)
{
    ASSERT_EQ(pages->size(), 12u) << "the help file could not be read";
    for (const char* kind : {"formel", "navn", "andetnavn", "fejlformel", "fejlnavn", "ion", "ionnavn"})
        EXPECT_FALSE(OfKind(kind).empty()) << kind;
    // The lists of tables are posed at the three levels.
    EXPECT_GT(catalogue->size(), 400u);
}

TEST_F(HelpExamples, FormulasArePosedAndAcceptedAndShowTheirDigitsAsSubscripts)
{
    for (const Example* e : OfKind("formel")) {
        SCOPED_TRACE(Where(*e));
        if (!catalogue->count(e->formula.toStdString())) {
            ADD_FAILURE() << "no exercise has this formula";
            continue;
        }
        EXPECT_EQ(e->text, e->formula) << "shown formula differs from the one checked";
        EXPECT_TRUE(Accepted(e->formula.toStdString(), 2, e->text));
        QString outside = e->html;
        outside.remove(QRegularExpression("<sub>\\d+</sub>"));
        EXPECT_FALSE(outside.contains(QRegularExpression("\\d"))) << "a digit that is not a subscript";
    }
}

TEST_F(HelpExamples, NamesAreAcceptedForTheirFormula)
{
    for (const Example* e : OfKind("navn")) {
        SCOPED_TRACE(Where(*e));
        if (!catalogue->count(e->formula.toStdString())) {
            ADD_FAILURE() << "no exercise has this formula";
            continue;
        }
        EXPECT_TRUE(Accepted(e->formula.toStdString(), 1, e->text));
    }
}

// Where the help says a name is accepted with a remark ("Godtages også",
// "Systematisk navn, som også godtages"), the program must answer with its
// own reaction, not with the praise for the program's own name.
TEST_F(HelpExamples, OtherNamesAreAcceptedWithARemark)
{
    for (const Example* e : OfKind("andetnavn")) {
        SCOPED_TRACE(Where(*e));
        if (!catalogue->count(e->formula.toStdString())) {
            ADD_FAILURE() << "no exercise has this formula";
            continue;
        }
        const Verdict v = Judged(e->formula.toStdString(), 1, e->text);
        EXPECT_TRUE(v.Accepted);
        for (std::string_view praise : messages::PraiseTexts)
            EXPECT_NE(v.Message.view(), praise) << "accepted as the program's own name";
    }
}

TEST_F(HelpExamples, WrongExamplesAreRefused)
{
    for (const char* kind : {"fejlnavn", "fejlformel"}) {
        const int direction = QString(kind) == "fejlnavn" ? 1 : 2;
        for (const Example* e : OfKind(kind)) {
            SCOPED_TRACE(Where(*e));
            if (!catalogue->count(e->formula.toStdString())) {
            ADD_FAILURE() << "no exercise has this formula";
            continue;
        }
            EXPECT_FALSE(Accepted(e->formula.toStdString(), direction, e->text));
        }
    }
}

TEST_F(HelpExamples, IonsAndIonNamesMatchTheTables)
{
    struct Ion {
        QString formula, charge, name;
    };
    std::vector<Ion> ions;
    for (int row = 1; row <= CationRowCount; ++row) {
        const IonRecord& c = CationTable[row];
        std::string name(c.Name);
        if (c.NeedsRomanNumeral == 1) name += RomanNumerals[c.Charge];
        ions.push_back({QString::fromStdString(std::string(c.Symbol)), QString::number(c.Charge) + "+",
                        QString::fromStdString(Cp1252ToUtf8(name + "ion"))});
    }
    for (int row = AnionTable.FirstRow; row <= AnionTable.LastRow; ++row) {
        const AnionRecord& a = AnionTable[row];
        ions.push_back({QString::fromStdString(std::string(a.Formula)), QString::number(a.Charge) + "-",
                        QString::fromStdString(Cp1252ToUtf8(std::string(a.Name) + "ion"))});
    }
    auto matches = [&](const Example& e, bool byName) {
        for (const Ion& ion : ions)
            if (ion.formula == e.formula && ion.charge == e.charge && (!byName || ion.name == e.text)) return true;
        return false;
    };
    for (const Example* e : OfKind("ion")) {
        SCOPED_TRACE(Where(*e));
        EXPECT_TRUE(matches(*e, false)) << "no such ion";
        EXPECT_EQ(e->text, e->formula + ShownCharge(e->charge));
        EXPECT_TRUE(e->html.contains("<sup>" + ShownCharge(e->charge) + "</sup>"));
    }
    for (const Example* e : OfKind("ionnavn")) {
        SCOPED_TRACE(Where(*e));
        EXPECT_TRUE(matches(*e, true)) << "not the ion's name";
    }
}

// A formula written outside the marked examples would escape the checks
// above, and one typed with its digits in the line ("H2O") would be shown
// wrongly: the rest of the text must hold nothing like a formula with a digit.
TEST_F(HelpExamples, NoUnmarkedFormulaWithDigitsInTheLine)
{
    const QRegularExpression formulaLike(R"re((?:[A-Z][a-z]?|\))\d)re");
    for (const auto& [name, html] : *pages) {
        QString rest = html;
        rest.remove(MarkedSpan);
        const QString text = QTextDocumentFragment::fromHtml(rest).toPlainText();
        const auto m = formulaLike.match(text);
        EXPECT_FALSE(m.hasMatch()) << name.toStdString() << ": ..."
                                   << text.mid(std::max<qsizetype>(0, m.capturedStart() - 30), 60).toStdString();
    }
}

// The pages are shared with the browser edition, which has its own passages
// (data-edition="web"): the desktop's help keeps its menus, dialogs, status
// bar, files and shortcuts, and none of the page's buttons or marks.
TEST_F(HelpExamples, TheDesktopsHelpSpeaksOfTheProgramNotOfThePage)
{
    ASSERT_EQ(pages->size(), 12u);
    QString all;
    for (const auto& [name, html] : *pages) all += html;
    struct Said {
        const char* where;
        const char* words;
    };
    for (const Said& s : {Said{"programmet.html", "Sæt startbetingelser"}, Said{"topscore.html", "Gem top-ti-fil"},
                          Said{"tiden.html", "statuslinjen"}, Said{"programmet.html", "Menuen <b>Filer</b>"},
                          Said{"ionnavne.html", "Ctrl+K"}, Said{"svaerhed.html", "dialogboksen"},
                          Said{"topscore.html", "<title>Top-ti-listen og top-ti-filerne</title>"}})
        EXPECT_TRUE(pages->at(s.where).contains(QString::fromUtf8(s.words))) << s.where << ": " << s.words;
    for (const char* words : {"Del denne træning", "Stoflister", "Eksportér som CSV", "?seed=",
                              "data-edition", "Startindstillinger"})
        EXPECT_FALSE(all.contains(QString::fromUtf8(words))) << words;
}

}  // namespace
}  // namespace zentora
