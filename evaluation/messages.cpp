#include "evaluation/messages.h"

// Bytes: \xE5 å, \xE6 æ, \xF8 ø, \xC6 Æ. A byte followed by a hex digit is
// closed with "" so that the escape does not swallow the letter.

namespace zentora::messages {

const std::array<std::string_view, PraiseCount> PraiseTexts = {
    "Ja, det er rigtigt",
    "Nemlig!",
    "Ja, det er det rette svar",
    "OK",
    "Godt",
    "Fint",
    "Ja, s\xE5 er den klaret",
    "Den er god nok",
    "Godt g\xE5" "et",
    "Ikke s\xE5 ringe endda",
    "F\xE6rdigt arbejde",
};

namespace {

const std::array<DiagnosisText, HighestDiagnosisCode + 1> DiagnosisTexts = {{
    /* 0 */ {"Ikke identificeret fejl", ""},
    /* 1 */ {"Ingen pjat", ""},
    /* 2 */ {"Et kemisk symbol skal begynde med stort bogstav", ""},
    /* 3 */ {"Er der 2 bogstaver i et grundstofs symbol, skal det andet v\xE6re lille", ""},
    /* 4 */ {"Galt symbol for ", ""},
    /* 5 */ {"Galt symbol for ", ""},
    /* 6 */ {"Tegnet ", " m\xE5 ikke forekomme i en formel"},
    /* 7 */ {"Parentesen er anbragt galt", ""},
    /* 8 */ {"Der skal ikke bruges parenteser i denne formel", ""},
    /* 9 */ {"Der er noget galt med valenserne", ""},
    /* 10 */ {"Dette er ikke den simplest mulige formel: valenserne har en f\xE6llesn\xE6vner.", ""},
    /* 11 */ {"Du skriver et galt tal for ", ""},
    /* 12 */ {"Du skriver et galt tal for ", ""},
    /* 13 */ {"Der er overfl\xF8" "dige tegn i formlen", ""},
    /* 14 */ {"Formlen er galt sat sammen", ""},
    /* 15 */ {"Du bruger et galt navn for ", ""},
    /* 16 */ {"Du glemmer at antallet af atomer skal angives", ""},
    /* 17 */ {"Jeg tror, at der er en stavefejl", ""},
    /* 18 */ {"Phosphor skal staves med ph-er", ""},
    /* 19 */ {"Galt navn for ", ""},
    /* 20 */ {"Du bruger et galt navn for ", ""},
    /* 21 */ {"Galt navn for ", ""},
    /* 22 */ {"Du har f\xE5" "et for meget med", ""},
    /* 23 */ {"Du glemmer tal for ", ""},
    /* 24 */ {"Du glemmer tal for ", ""},
    /* 25 */ {"Her skal du bruge parenteser og romertal", ""},
    /* 26 */ {"Der m\xE5 ikke v\xE6re mellemrum i en formel", ""},
    /* 27 */ {"Der skal bruges parenteser i denne formel", ""},
    /* 28 */ {"Dette stof skal have trivialnavn", ""},
    /* 29 */ {"Jeg tror, at der mangler noget", ""},
    /* 30 */ {"Husk parentes", ""},
    /* 31 */ {"Romertal skrives med store bogstaver", ""},
    /* 32 */ {"Du skal bruge romertal, ikke arabiske tal", ""},
    /* 33 */ {"Galt romertal", ""},
    /* 34 */ {"Bem\xE6rk at der er hydrogen i formlen!", ""},
    /* 35 */ {"Husk slutparentes", ""},
    /* 36 */ {"Tegnet ", " skal ikke bruges"},
    /* 37 */ {"Der m\xE5 ikke v\xE6re mellemrum i navnet", ""},
    /* 38 */ {"Man bruger ikke parenteser og romertal ved ", ""},
    /* 39 */ {"Her menes stoffet i gasfase", ""},
    /* 40 */ {"Saltsyre er en vandig opl\xF8sning af hydrogenchlorid", ""},
    /* 41 */ {"Her skal der ikke v\xE6re noget tal", ""},
}};

}  // namespace

DiagnosisText DiagnosisTextOf(Diagnosis diagnosis)
{
    const int code = CodeOf(diagnosis);
    return code <= HighestDiagnosisCode ? DiagnosisTexts[static_cast<std::size_t>(code)] : DiagnosisTexts[0];
}

const std::string_view PhosphorusSpellingAccepted = "OK, men phosphorforbindelser b\xF8r staves med ph-er";
const std::string_view AlsoCalled = "Ja, det kan den ogs\xE5 hedde";
const std::string_view NameAlsoUsable = "Ja, det navn kan ogs\xE5 bruges";
const std::string_view SystematicAnionName = "Flot, du bruger systematisk navn for anionen";

const std::array<std::string_view, 3> PhosphorusVariants = {"fosf", "phosf", "fosph"};

const std::array<AcceptedSystematicName, 9> AcceptedSystematicNames = {{
    {"H2O", {"dihydrogenoxid", "oxidan"}, "Ja, det er et lovligt systematisk navn"},
    {"NH3", {"azan", ""}, "Ja, det er det systematiske navn"},
    {"H2SO4", {"dihydrogentetraoxosulfat", "tetraoxosvovlsyre"}, "Ja, det er et lovligt systematisk navn"},
    {"HNO3", {"hydrogentrioxonitrat", "trioxonitrogensyre"}, "Fint, det er det systematiske navn"},
    {"H3PO4", {"trihydrogentetraoxophosphat", "tetraoxophosphorsyre"},
     "Godt, det er et af de systematiske navne for phosphorsyre"},
    {"H2CO3", {"carbonsyre", ""}, ""},
    {"H2CO3", {"dihydrogentrioxocarbonat", "trioxocarbonsyre"},
     "Helt rigtigt, det er et af de systematiske navne for carbonsyre"},
    {"H2SO3", {"dihydrogentrioxosulfat", "trioxosvovlsyre"}, "Ganske rigtigt, det er det systematiske navn"},
    {"HNO2", {"hydrogendioxonitrat", "dioxonitrogensyre"},
     "OK, det er et af de systematiske navne for salpetersyrling"},
}};

}  // namespace zentora::messages
