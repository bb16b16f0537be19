// Writes the seed corpora of the fuzz targets from the edge cases that the
// tests pin down: exercises such as NaCl, H2O, CO, FeCl3 and Na2SO4 with the
// right, alternative and typical wrong answers; high-score files of the
// documented shapes; editor key sequences. (The hand-in's two seeds, a
// training as the library writes it and the same cut short, are not made here.)
//
// Run once from the fuzz build: make_seed_corpora <source>/fuzz/corpus
// The files are committed; rerunning rewrites the same bytes.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/score_file.h"
#include "core/exercise_record.h"
#include "exercise/composer.h"
#include "tests/support/composing.h"

using zentora::testing::Composing;

using namespace zentora;

namespace {

void Write(const std::filesystem::path& dir, const std::string& name, const std::string& bytes)
{
    std::filesystem::create_directories(dir);
    std::ofstream(dir / name, std::ios::binary) << bytes;
}

std::string Le32(std::uint32_t v)
{
    std::string out(4, '\0');
    for (int k = 0; k < 4; ++k) out[static_cast<std::size_t>(k)] = static_cast<char>((v >> (8 * k)) & 0xFF);
    return out;
}

// The first seed whose first exercise at level 3 of this kind and direction
// has the formula.
bool FindSeed(const std::string& formula, int kind, int direction, std::uint32_t& seed)
{
    for (std::uint32_t candidate = 1; candidate < 2000000; ++candidate) {
        Composing s;
        s.Random.Seed(candidate);
        s.StartSettings.LevelSetting = 3;
        s.StartSettings.SubstanceTypeSetting = static_cast<std::uint8_t>(kind);
        s.StartSettings.TaskTypeSetting = static_cast<std::uint8_t>(direction);
        DrawExercise(s.Exercise, s.StartSettings, s.Random);
        if (s.Exercise.ExerciseFormula == formula) {
            seed = candidate;
            return true;
        }
    }
    return false;
}

struct EvaluationSeed {
    const char* file;
    const char* formula;
    int kind, direction;
    int mode;   // 0 the answer as it is, 1 appended, 2 inserted, 3 overwriting the right answer
    int tests;  // 1..3
    int position;
    std::string answer;  // code page 1252
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus directory>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];

    const std::vector<EvaluationSeed> evaluation = {
        {"nacl_praised_with_spaces", "NaCl", 1, 2, 0, 1, 0, " NaCl "},
        {"nacl_lower_case", "NaCl", 1, 2, 0, 1, 0, "nacl"},
        {"nacl_three_wrong", "NaCl", 1, 2, 0, 3, 0, "NaCI"},
        {"nacl_name_capital", "NaCl", 1, 1, 0, 1, 0, "Natriumchlorid"},
        {"nacl_name_empty", "NaCl", 1, 1, 0, 1, 0, ""},
        {"nacl_name_spaces", "NaCl", 1, 1, 0, 2, 0, "     "},
        {"na3po4_fosfat", "Na3PO4", 1, 1, 0, 1, 0, "natriumfosfat"},
        {"na3po4_fosfit", "Na3PO4", 1, 1, 0, 1, 0, "natriumfosfit"},
        {"h2o_vand", "H2O", 2, 1, 0, 1, 0, "vand"},
        {"h2o_oxidan", "H2O", 2, 1, 0, 1, 0, "Oxidan"},
        {"h2o_formula_wrong", "H2O", 2, 2, 0, 2, 0, "h2o"},
        {"h2co3_carbonsyre", "H2CO3", 2, 1, 0, 1, 0, "carbonsyre"},
        {"co_carbonoxid", "CO", 2, 1, 0, 1, 0, "carbonoxid"},
        {"co_carbonmonoxid", "CO", 2, 1, 0, 1, 0, "carbonmonoxid"},
        {"fecl3_prefix_name", "FeCl3", 1, 1, 0, 1, 0, "jerntrichlorid"},
        {"fecl3_roman_lower", "FeCl3", 1, 1, 0, 1, 0, "jern(iii)chlorid"},
        {"fecl3_formula_brackets", "FeCl3", 1, 2, 2, 2, 2, "("},
        {"na2so4_systematic", "Na2SO4", 1, 1, 0, 1, 0, "natriumtetraoxosulfat(2-)"},
        {"na2so4_formula_digit", "Na2SO4", 1, 2, 3, 2, 2, "3"},
        {"nacl_long_answer", "NaCl", 1, 2, 1, 1, 0, std::string(90, 'l')},
        {"nacl_high_bytes", "NaCl", 1, 1, 1, 1, 0, "\xE6\xF8\xE5\x80\xFF\x81"},
        {"nacl_control_bytes", "NaCl", 1, 2, 2, 1, 1, std::string("\0\t\r\n", 4)},
    };
    for (const EvaluationSeed& e : evaluation) {
        std::uint32_t seed = 0;
        if (!FindSeed(e.formula, e.kind, e.direction, seed)) {
            std::fprintf(stderr, "no seed composes %s\n", e.formula);
            return 1;
        }
        std::string bytes = Le32(seed);
        bytes += static_cast<char>(2);  // level 3
        bytes += static_cast<char>(e.kind - 1);
        bytes += static_cast<char>(e.direction - 1);
        bytes += static_cast<char>(e.mode | ((e.tests - 1) << 2));
        bytes += static_cast<char>(e.position);
        bytes += e.answer;
        Write(root / "evaluate_answer", e.file, bytes);
    }

    // High-score files: the empty list, 'Ida' with 45, a list in order with a
    // score to insert after it, a longer file, a shorter one, and length bytes
    // beyond 75.
    TopTenTable list{};
    Write(root / "score_file", "empty_list", EncodeTopTenList(list));
    list[1].Name = "Ida";
    list[1].Score = 45;
    Write(root / "score_file", "ida_45", EncodeTopTenList(list));
    for (int i = 1; i <= 11; ++i) {
        list[i].Name = std::string("Spiller \xE6\xF8\xE5 ") + std::to_string(i);
        list[i].Score = 1000 - 90 * i;
    }
    Write(root / "score_file", "full_list_then_insert_500", EncodeTopTenList(list) + Le32(500) + "  Bo  ");
    Write(root / "score_file", "full_list_then_insert_tie", EncodeTopTenList(list) + Le32(910) + "Tie");
    Write(root / "score_file", "file_of_900_bytes", EncodeTopTenList(list) + std::string(20, '\x7F'));
    Write(root / "score_file", "file_of_879_bytes", EncodeTopTenList(list).substr(0, 879));
    std::string wild = EncodeTopTenList(list);
    for (int i = 0; i < 11; ++i) wild[static_cast<std::size_t>(i) * ScoreRecordSize] = static_cast<char>(76 + 17 * i);
    Write(root / "score_file", "length_bytes_over_75", wild + Le32(0x80000000u));

    // Editor key sequences (event code, argument): 0 type, 3 Backspace,
    // 4 Delete, 5 Home, 6 End, 7 Left, 8 Right (5 to 8 with Shift when the
    // argument is odd), 9 Insert, 10 click, 11 caret, 12 Ctrl+A.
    auto keys = [](std::initializer_list<std::pair<int, int>> events) {
        std::string bytes;
        for (auto [code, arg] : events) {
            bytes += static_cast<char>(code);
            bytes += static_cast<char>(arg);
        }
        return bytes;
    };
    auto typed = [](std::string_view text) {
        std::string bytes;
        for (char ch : text) {
            bytes += '\0';
            bytes += ch;
        }
        return bytes;
    };
    const std::filesystem::path editor = root / "formula_buffer";
    Write(editor, "h2o_insert_c", typed("H2O") + keys({{7, 0}, {7, 0}}) + typed("C"));
    Write(editor, "h2o_overwrite_c", typed("H2O") + keys({{7, 0}, {7, 0}, {9, 0}}) + typed("C") + typed("x"));
    Write(editor, "home_delete_end_backspace", typed("NaCl") + keys({{5, 0}, {4, 0}, {6, 0}, {3, 0}, {7, 0}, {8, 0}, {8, 0}}));
    Write(editor, "edges_do_nothing", keys({{3, 0}, {4, 0}, {7, 0}, {8, 0}, {5, 0}, {6, 0}}));
    Write(editor, "rejected_keys", typed("|}~\x7F\x80\x81\xFF\x08\x0D\x1B") + typed("\xE6\xF8\xE5\xC6\xD8\xC5\xDC\xFC"));
    Write(editor, "full_buffer", typed(std::string(76, 'O')) + keys({{5, 0}}) + typed("H") + keys({{9, 0}}) + typed("C"));
    Write(editor, "clicks", typed("Ca(OH)2") + keys({{10, 64 + 5}, {10, 64 + 8}, {10, 0}, {10, 255}, {10, 64}}));
    Write(editor, "select_all_then_type", typed("Ca(OH)2") + keys({{12, 0}}) + typed("N") + keys({{12, 0}, {3, 0}}));
    Write(editor, "shift_select_then_delete",
          typed("Fe2(SO4)3") + keys({{7, 1}, {7, 1}, {8, 0}, {5, 1}, {6, 1}, {7, 0}, {8, 1}, {8, 1}, {4, 0}, {9, 0}, {8, 1}}) + typed("x"));
    Write(editor, "wrong_answer_caret", typed("  NaCI") + keys({{11, 4}, {11, 1}, {11, 77}, {11, 0x85}}) + typed("l"));
    return 0;
}
