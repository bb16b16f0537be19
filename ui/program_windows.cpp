#include "program_windows.h"

#include <QAction>
#include <QLineEdit>

namespace zentora {

namespace {

template <class Handler>
void ConnectItem(TForm1& form1, const char* name, Handler handler)
{
    QAction* item = form1.findChild<QAction*>(QString::fromLatin1(name));
    Q_ASSERT(item);
    QObject::connect(item, &QAction::triggered, &form1, handler);
}

}  // namespace

ProgramWindows CreateProgramWindows(SharedState& s, MainWindowOptions options)
{
    ProgramWindows w;
    w.Form1 = std::make_unique<TForm1>(s, options);
    TForm1* form1 = w.Form1.get();
    w.Valg1 = new TValg1(s, *form1, form1);
    w.FormelTilNavnForm = new TFormelTilNavnForm(s, *form1, form1);
    w.NavnTilFormel = new TNavnTilFormel(s, *form1, form1);
    w.ScoreForm = new TScoreForm(s, *form1, form1);
    w.hlp_form = new Thlp_form(s, form1);

    w.Feedback = std::make_unique<ExerciseFeedback>(*w.FormelTilNavnForm, *w.NavnTilFormel);
    w.FormelTilNavnForm->SetFeedback(w.Feedback.get());
    w.NavnTilFormel->SetFeedback(w.Feedback.get());
    w.FormelTilNavnForm->SetTwin(w.NavnTilFormel);
    w.NavnTilFormel->SetTwin(w.FormelTilNavnForm);
    form1->SetExerciseDialogs(w.FormelTilNavnForm, w.NavnTilFormel);

    TValg1* valg1 = w.Valg1;
    ConnectItem(*form1, "StStartbetingelser1", [valg1] { valg1->StStartbetingelser1Click(); });

    TScoreForm* scoreForm = w.ScoreForm;
    form1->showTopTen = [scoreForm] { scoreForm->Show(); };

    w.FileCommands = std::make_unique<ScoreFileCommands>(s, *form1, form1);
    ScoreFileCommands* files = w.FileCommands.get();
    ConnectItem(*form1, "AabenScorefil1", [files] { files->AabenScorefil1Click(); });
    ConnectItem(*form1, "GemScorefil1", [files] { files->GemScorefil1Click(); });
    ConnectItem(*form1, "SletScorefil1", [files] { files->SletScorefil1Click(); });

    w.Printing = std::make_unique<PrintCommands>(s, *form1, form1);
    PrintCommands* printing = w.Printing.get();
    ConnectItem(*form1, "Vlgprinter1", [printing] { printing->Vlgprinter1Click(); });
    ConnectItem(*form1, "PrintTopsoreliste1", [printing] { printing->PrintTopsoreliste1Click(); });

    Thlp_form* hlp = w.hlp_form;
    TFormelTilNavnForm* formelTilNavn = w.FormelTilNavnForm;
    TNavnTilFormel* navnTilFormel = w.NavnTilFormel;
    hlp->SetFocusTargets({[form1] { form1->FocusNewExercise(); },
                          [formelTilNavn] {
                              formelTilNavn->activateWindow();
                              formelTilNavn->Edit1->setFocus();
                          },
                          [navnTilFormel] {
                              navnTilFormel->activateWindow();
                              navnTilFormel->setFocus();
                          }});
    ConnectItem(*form1, "Muligepositiveioner1", [hlp] { hlp->Muligepositiveioner1Click(); });
    ConnectItem(*form1, "Muligenegativeioner1", [hlp] { hlp->Muligenegativeioner1Click(); });
    ConnectItem(*form1, "Stoffermedtrivialnavne1", [hlp] { hlp->Stoffermedtrivialnavne1Click(); });
    return w;
}

}  // namespace zentora
