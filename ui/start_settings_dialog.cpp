#include "start_settings_dialog.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>

#include "button_icons.h"

namespace zentora {

namespace {

struct PageText {
    const char* tab;
    const char* group;
    const char* buttons[3];
    const char* helpKey;
};

const PageText Pages[4] = {
    {"Niveau",
     "Du kan vælge mellem 3 sværhedsgrader",
     {"Kun de mest almindelige stoffer..................5 p",
      "Godt halvdelen af de mulige stoffer...........7 p",
      "Frit valg mellem alle de mulige stoffer....10 p"},
     "svaerhed"},
    {"Opgavetype",
     "Du kan bruge programmet på 3 måder:",
     {"Du får en formel og skal skrive navnet...............5 p",
      "Du får et navn og skal skrive formlen.................7 p",
      "Tilfældig vekslen mellem begge typer............10 p"},
     "opgave"},
    {"Stoftype",
     "Du kan vælge mellem 3 muligheder:",
     {"Kun ionforbindelser..............................7 p",
      "Kun kovalente forbindelser.................7 p",
      "Alle neutrale stoffer...........................10 p"},
     "stoftype"},
    {"Tiden",
     "Du kan vælge at samle point i:",
     {"5 minutter", "10 minutter", "15 minutter"},
     "tiden"},
};

// A setting of 1..3 as the index of its button on a page.
int ButtonIndex(int setting) { return setting < 1 ? 0 : setting > 3 ? 2 : setting - 1; }

}  // namespace

StartSettingsDialog::StartSettingsDialog(SharedState& state, Training& training, MainWindowLink& main, QWidget* parent)
    : QDialog(parent), state_(state), training_(training), main_(main)
{
    setObjectName(QStringLiteral("Valg1"));
    setWindowTitle(QStringLiteral("Startindstillinger"));
    setFixedSize(409, 274);
    setModal(true);

    QFont dialogFont;
    dialogFont.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                            QStringLiteral("Arial")});
    dialogFont.setPixelSize(11);
    dialogFont.setBold(true);
    setFont(dialogFont);

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    pages_->setGeometry(8, 8, 393, 172);

    for (int page = 0; page < 4; ++page) {
        auto* sheet = new QWidget;
        sheet->setObjectName(QString::fromUtf8(Pages[page].tab));
        auto* group = new QGroupBox(QString::fromUtf8(Pages[page].group), sheet);
        group->setGeometry(8, 6, 371, 126);
        for (int b = 0; b < 3; ++b) {
            const int number = page * 3 + b + 1;
            auto* button = new QRadioButton(QString::fromUtf8(Pages[page].buttons[b]), group);
            button->setObjectName(QStringLiteral("RadioButton%1").arg(number));
            button->setGeometry(16, 26 + b * 32, 345, 22);
            radio_[number - 1] = button;
        }
        pages_->addTab(sheet, QString::fromUtf8(Pages[page].tab));
    }
    pages_->setCurrentIndex(0);

    QFont labelFont(QStringLiteral("Arial"));
    labelFont.setPixelSize(13);
    labelFont.setBold(true);
    const char* labels[2] = {"Vælg ved at markere en knap.", "Afslut med OK eller Annulér"};
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(QString::fromUtf8(labels[i]), this);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        label->setFont(labelFont);
        label->setStyleSheet(QStringLiteral("color: black"));
        label->setGeometry(16, 186 + i * 20, 377, 18);
    }

    auto makeButton = [this](const QString& name, const QString& caption, QStyle::StandardPixmap icon, int x) {
        auto* button = new QPushButton(StandardButtonIcon(icon, this), caption, this);
        button->setObjectName(name);
        button->setGeometry(x, 236, 105, 30);
        return button;
    };
    QPushButton* ok = makeButton(QStringLiteral("OK_Knap"), QStringLiteral("OK"), QStyle::SP_DialogOkButton, 33);
    QPushButton* cancel =
        makeButton(QStringLiteral("Luk"), QString::fromUtf8("Annulér"), QStyle::SP_DialogCancelButton, 152);
    QPushButton* help =
        makeButton(QStringLiteral("Hlp_Kn"), QString::fromUtf8("&Hjælp"), QStyle::SP_DialogHelpButton, 271);
    ok->setDefault(true);

    connect(ok, &QPushButton::clicked, this, &StartSettingsDialog::applyChoice);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, &StartSettingsDialog::showHelp);
    // Escape and the title bar's close button end in reject(): the same as "Annulér".
}

void StartSettingsDialog::checkCurrentSettings()
{
    const StartSettingsRecord& s = state_.StartSettings;
    radioButton(1 + ButtonIndex(s.LevelSetting))->setChecked(true);
    radioButton(4 + ButtonIndex(s.TaskTypeSetting))->setChecked(true);
    radioButton(7 + ButtonIndex(s.SubstanceTypeSetting))->setChecked(true);
    radioButton(10 + ButtonIndex(s.TimeSetting))->setChecked(true);
}

void StartSettingsDialog::centreOnScreen()
{
    QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
}

void StartSettingsDialog::chooseSettings()
{
    const std::int32_t previousTime = state_.StartSettings.TimeSetting;
    checkCurrentSettings();
    centreOnScreen();
    exec();
    // However the dialog was closed: a training without points, or one whose
    // length changed, starts again from the full time.
    if (training_.CloseStartSettings(previousTime)) main_.ShowTrainingRestarted();
    main_.FocusNewExercise();
}

void StartSettingsDialog::applyChoice()
{
    // The checked button of each page; its number within the page is the setting.
    auto chosen = [this](int first, int current) {
        for (int b = 0; b < 3; ++b)
            if (radioButton(first + b)->isChecked()) return b + 1;
        return current;
    };
    StartSettingsRecord& s = state_.StartSettings;
    s.LevelSetting = static_cast<std::uint8_t>(chosen(1, s.LevelSetting));
    s.TaskTypeSetting = static_cast<std::uint8_t>(chosen(4, s.TaskTypeSetting));
    s.SubstanceTypeSetting = static_cast<std::uint8_t>(chosen(7, s.SubstanceTypeSetting));
    s.TimeSetting = chosen(10, s.TimeSetting);
    accept();
}

void StartSettingsDialog::showHelp()
{
    const int page = pages_->currentIndex();
    if (page >= 0 && page < 4) main_.ShowHelp(QString::fromUtf8(Pages[page].helpKey));
}

}  // namespace zentora
