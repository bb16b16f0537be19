// The engine of "Klassens resultater", a module of its own: the hand-in's
// reader weighs more than the rest of a pupil's engine, and only a teacher
// needs it, so the page fetches this when the class screen opens. It calls
// the library (exercise/class_results.h) and converts; nothing here decides
// a rule. A hand-in's texts are UTF-8 and cross as they are.

#include <emscripten/bind.h>
#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/cp1252.h"
#include "core/text_pieces.h"
#include "exercise/class_results.h"

using emscripten::val;

// A JSON text parsed where it lies in the module's memory: one crossing.
EM_JS(emscripten::EM_VAL, ParsedClassJson, (const char* text, std::size_t length), {
    return Emval.toHandle(JSON.parse(UTF8ToString(text, length)));
});

namespace zentora::web {
namespace {

using Json = nlohmann::ordered_json;

val Value(const Json& j)
{
    const std::string text = j.dump(-1, ' ', false, Json::error_handler_t::replace);
    return val::take_ownership(ParsedClassJson(text.data(), text.size()));
}

int LocalMinutes(std::int64_t utcMs)
{
    return -val::global("Date").new_(static_cast<double>(utcMs)).call<int>("getTimezoneOffset");
}

// As the hand-in file names them.
const char* AskedName(Direction d) { return d == Direction::FormulaAsked ? "formula" : "name"; }

const char* ResultName(ExerciseResult r)
{
    switch (r) {
    case ExerciseResult::Open: return "open";
    case ExerciseResult::RightFirstTime: return "rightFirstTime";
    case ExerciseResult::RightLater: return "rightLater";
    case ExerciseResult::SolutionShown: return "solutionShown";
    case ExerciseResult::Stopped: return "stopped";
    }
    return "";
}

Json Categories(const std::vector<ClassCategory>& categories)
{
    Json list = Json::array();
    for (const ClassCategory& c : categories) list.push_back({{"label", c.Label}, {"count", c.Count}});
    return list;
}

// A line in the pieces the page draws: text, and formulas and ions with their charges.
Json Pieces(std::string_view utf8)
{
    const std::string cp1252 = Utf8ToCp1252(utf8);
    Json list = Json::array();
    for (const TextPiece& p : FormulaPieces(cp1252))
        list.push_back({{"text", Cp1252ToUtf8(p.Text)},
                        {"formula", p.Formula},
                        {"charge", Cp1252ToUtf8(p.Charge)},
                        {"written", Cp1252ToUtf8(p.Written)}});
    return list;
}

void Shown(Json& j, const std::string& message, const std::string& hint)
{
    j["message"] = message;
    j["messagePieces"] = Pieces(message);
    j["hint"] = hint;
    j["hintPieces"] = Pieces(hint);
}

// The hand-ins a teacher opened, the link they gave, and what the class view shows.
class WebClass {
public:
    // files: [{name, text}]; gives the notices of those not read.
    val Add(const val& files)
    {
        std::vector<ClassFile> read;
        const int n = files["length"].as<int>();
        read.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) read.push_back({files[i]["name"].as<std::string>(), files[i]["text"].as<std::string>()});
        return Value(results_.Add(read));
    }

    // The teacher's link, "" for none: the problem's text when it cannot be read.
    std::string SetLink(const std::string& text)
    {
        link_ = ReadTeacherLink(text);
        if (link_ || text.find_first_not_of(" \t\r\n") == std::string::npos) return "";
        return TeacherLinkProblemText();
    }

    val View() const
    {
        const ClassTable table = results_.Table(link_, LocalMinutes);
        Json j;
        j["count"] = results_.HandIns().size();
        j["columns"] = Json::array();
        for (const ClassColumn& c : table.Columns)
            j["columns"].push_back({{"key", c.Key}, {"heading", c.Heading}, {"number", c.Number}});
        j["rows"] = Json::array();
        for (const ClassRow& r : table.Rows) {
            Json cells = Json::array();
            for (const ClassCell& c : r.Cells) cells.push_back({{"text", c.Text}, {"sort", c.Sort}});
            j["rows"].push_back({{"handIn", r.HandIn}, {"cells", std::move(cells)}});
        }
        j["categories"] = Categories(results_.Categories());
        j["missed"] = Json::array();
        for (const MissedSubstance& m : results_.MostMissed()) {
            Json typical = Json::array();
            for (const TypicalAnswer& t : m.Typical) {
                Json a{{"typed", t.Typed}, {"count", t.Count}};
                Shown(a, t.Message, t.Hint);
                typical.push_back(std::move(a));
            }
            j["missed"].push_back({{"formula", m.Formula},
                                   {"name", m.Name},
                                   {"direction", AskedName(m.Asked)},
                                   {"askedText", m.AskedText},
                                   {"pupils", m.Pupils},
                                   {"wrongAnswers", m.WrongAnswers},
                                   {"typical", std::move(typical)}});
        }
        return Value(j);
    }

    val Pupil(int index) const
    {
        if (index < 0 || static_cast<std::size_t>(index) >= results_.HandIns().size())
            val::global("RangeError").new_(std::string("index: a hand-in read")).throw_();
        const PupilTraining p = results_.Pupil(static_cast<std::size_t>(index), LocalMinutes);
        Json j{{"pupil", p.Pupil},
               {"date", p.Date},
               {"program", p.Program},
               {"file", results_.FileNames()[static_cast<std::size_t>(index)]},
               {"settingsLines", p.SettingsLines},
               {"result", p.ResultText},
               {"categories", Categories(p.Categories)}};
        j["exercises"] = Json::array();
        for (const PupilExercise& e : p.Exercises) {
            Json answers = Json::array();
            for (const PupilAnswer& a : e.Answers) {
                Json answer{{"typed", a.Typed}, {"accepted", a.Accepted}};
                Shown(answer, a.Message, a.Hint);
                answers.push_back(std::move(answer));
            }
            j["exercises"].push_back({{"cells", {e.Number, e.Formula, e.Name, e.AskedText, e.ResultText, e.Points}},
                                      {"direction", AskedName(e.Asked)},
                                      {"result", ResultName(e.Result)},
                                      {"answers", std::move(answers)}});
        }
        return Value(j);
    }

    // The class table for a spreadsheet as its bytes: a string would lose the
    // byte order mark in the decoding.
    val Csv() const
    {
        const std::string csv = ClassCsv(results_, link_, LocalMinutes);
        return val::global("Uint8Array")
            .new_(emscripten::typed_memory_view(csv.size(), reinterpret_cast<const unsigned char*>(csv.data())));
    }

private:
    ClassResults results_;
    std::optional<TeacherLink> link_;
};

}  // namespace
}  // namespace zentora::web

EMSCRIPTEN_BINDINGS(zentora_class)
{
    using zentora::web::WebClass;
    emscripten::class_<WebClass>("ClassResults")
        .constructor<>()
        .function("add", &WebClass::Add)
        .function("setLink", &WebClass::SetLink)
        .function("view", &WebClass::View)
        .function("pupil", &WebClass::Pupil)
        .function("csv", &WebClass::Csv);
}
