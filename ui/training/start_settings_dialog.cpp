#include "ui/training/start_settings_dialog.h"

#include <algorithm>

#include <QBoxLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QShowEvent>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

#include "exercise/record_text.h"
#include "exercise/score_factors.h"
#include "ui/app/button_icons.h"
#include "ui/render/text_codec.h"

namespace zentora {

namespace {

struct PageText {
    const char* tab;
    const char* group;
    // None for the time: its choices are the library's (TimeChoiceText).
    const char* buttons[3];
    // What each button's choice multiplies an exercise's worth by; none for the time.
    const std::array<int, 3>* factors;
    const char* helpKey;
};

const PageText Pages[4] = {
    {"Niveau",
     "Du kan vælge mellem 3 sværhedsgrader:",
     {"Kun de mest almindelige stoffer", "Godt halvdelen af de mulige stoffer",
      "Frit valg mellem alle de mulige stoffer"},
     &LevelFactors,
     "svaerhed"},
    {"Opgavetype",
     "Du kan bruge programmet på 3 måder:",
     {"Du får en formel og skal skrive navnet", "Du får et navn og skal skrive formlen",
      "Tilfældig vekslen mellem begge typer"},
     &TaskTypeFactors,
     "opgave"},
    {"Stoftype",
     "Du kan vælge mellem 3 muligheder:",
     {"Kun ionforbindelser", "Kun kovalente forbindelser", "Alle neutrale stoffer"},
     &SubstanceTypeFactors,
     "stoftype"},
    {"Tiden", "Du kan vælge at samle point i:", {}, nullptr, "tiden"},
};

constexpr int TimePage = 3;

// The choices of a page: three, and on the time page one more, without a time limit.
int ButtonCount(int page) { return page == TimePage ? TimeSettingCount : 3; }

QString ButtonText(int page, int b)
{
    if (page == TimePage) return fromCp1252(TimeChoiceText(b + 1));
    return QString::fromUtf8(Pages[page].buttons[b]);
}

// Dots from a caption to its points, ending at the points column so that the
// rows line up whatever the captions' widths.
class DotLeader : public QWidget {
public:
    explicit DotLeader(QWidget* parent) : QWidget(parent)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const int dot = fontMetrics().horizontalAdvance(QLatin1Char('.'));
        if (dot <= 0) return;
        // A dot's width of air on either side.
        const int count = (width() - 2 * dot) / dot;
        if (count <= 0) return;
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(rect().adjusted(0, 0, -dot, 0), Qt::AlignRight | Qt::AlignVCenter,
                         QString(count, QLatin1Char('.')));
    }
};

QString pointsText(int factor) { return QStringLiteral("%1 p").arg(factor); }

// A setting of 1..count as the index of its button on a page.
int ButtonIndex(int setting, int count = 3) { return setting < 1 ? 0 : setting > count ? count - 1 : setting - 1; }

// The program's name as organisation too: the store's file is then
// ZENTORA/ZENTORA.conf in the user's configuration folder.
const QString SettingsName = QStringLiteral("ZENTORA");

template <class T>
void LoadOne(const QSettings& store, const char* key, T& value, int highest = 3)
{
    bool ok = false;
    const int stored = store.value(QString::fromLatin1(key)).toInt(&ok);
    if (ok && stored >= 1 && stored <= highest) value = static_cast<T>(stored);
}

}  // namespace

void loadStartSettings(StartSettingsRecord& settings)
{
    const QSettings store(SettingsName, SettingsName);
    LoadOne(store, "Startindstillinger/Niveau", settings.LevelSetting);
    LoadOne(store, "Startindstillinger/Opgavetype", settings.TaskTypeSetting);
    LoadOne(store, "Startindstillinger/Stoftype", settings.SubstanceTypeSetting);
    LoadOne(store, "Startindstillinger/Tiden", settings.TimeSetting, TimeSettingCount);
}

void saveStartSettings(const StartSettingsRecord& settings)
{
    QSettings store(SettingsName, SettingsName);
    store.setValue(QStringLiteral("Startindstillinger/Niveau"), int(settings.LevelSetting));
    store.setValue(QStringLiteral("Startindstillinger/Opgavetype"), int(settings.TaskTypeSetting));
    store.setValue(QStringLiteral("Startindstillinger/Stoftype"), int(settings.SubstanceTypeSetting));
    store.setValue(QStringLiteral("Startindstillinger/Tiden"), int(settings.TimeSetting));
}

StartSettingsDialog::StartSettingsDialog(Session& session, MainWindowLink& main, QWidget* parent)
    : QDialog(parent), session_(session), main_(main)
{
    setObjectName(QStringLiteral("startSettingsDialog"));
    setWindowTitle(QStringLiteral("Startindstillinger"));
    setModal(true);

    QFont dialogFont;
    dialogFont.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                            QStringLiteral("Arial")});
    dialogFont.setPixelSize(11);
    dialogFont.setBold(true);
    setFont(dialogFont);

    // The pages, two lines of instruction and the row of buttons, each at
    // least as large as in the dialog's first design; the dialog grows with
    // its texts.
    auto* column = new QVBoxLayout(this);
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(0);

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("settingsPages"));
    pages_->setMinimumSize(393, 172);
    column->addWidget(pages_);

    for (int page = 0; page < 4; ++page) {
        auto* sheet = new QWidget;
        sheet->setObjectName(QString::fromUtf8(Pages[page].tab));
        auto* group = new QGroupBox(QString::fromUtf8(Pages[page].group), sheet);
        group->setMinimumSize(371, 126);
        auto* sheetLayout = new QVBoxLayout(sheet);
        sheetLayout->setContentsMargins(8, 6, 10, 6);
        sheetLayout->addWidget(group);
        sheetLayout->addStretch(1);
        // A line per button: the caption, dots from its end, and the points
        // right-aligned in a column as wide as the widest of them.
        auto* lines = new QVBoxLayout(group);
        lines->setContentsMargins(16, 14, 12, 10);
        const std::array<int, 3>* factors = Pages[page].factors;
        int pointsWidth = 0;
        if (factors)
            for (int factor : *factors)
                pointsWidth = std::max(pointsWidth, group->fontMetrics().horizontalAdvance(pointsText(factor)));
        for (int b = 0; b < ButtonCount(page); ++b) {
            // Numbered across the pages; the time page's fourth is the last.
            const int number = page * 3 + b + 1;
            auto* line = new QHBoxLayout;
            line->setSpacing(0);
            lines->addLayout(line);
            auto* button = new QRadioButton(ButtonText(page, b), group);
            button->setObjectName(QStringLiteral("choiceButton%1").arg(number));
            line->addWidget(button);
            radio_[number - 1] = button;
            connect(button, &QRadioButton::toggled, this, [this, page] { keepChoiceInTabChain(page); });
            if (!factors) {
                line->addStretch(1);
                continue;
            }
            auto* leader = new DotLeader(group);
            leader->setObjectName(QStringLiteral("dotLeader%1").arg(number));
            line->addWidget(leader, 1);
            auto* points = new QLabel(pointsText((*factors)[static_cast<std::size_t>(b)]), group);
            points->setObjectName(QStringLiteral("pointsLabel%1").arg(number));
            points->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            points->setFixedWidth(pointsWidth);
            line->addWidget(points);
        }
        pages_->addTab(sheet, QString::fromUtf8(Pages[page].tab));
    }
    pages_->setCurrentIndex(0);

    QFont labelFont(QStringLiteral("Arial"));
    labelFont.setPixelSize(13);
    labelFont.setBold(true);
    const char* labels[2] = {"Vælg ved at markere en knap.", "Afslut med OK eller Annuller."};
    auto* instructions = new QVBoxLayout;
    instructions->setContentsMargins(8, 6, 8, 12);
    instructions->setSpacing(2);
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(QString::fromUtf8(labels[i]), this);
        label->setObjectName(QStringLiteral("instructionLabel%1").arg(i + 1));
        label->setFont(labelFont);
        label->setStyleSheet(QStringLiteral("color: black"));
        label->setWordWrap(true);
        // A line's height as first designed, more when the text needs it.
        label->setMinimumHeight(18);
        instructions->addWidget(label);
    }
    column->addLayout(instructions);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(14);
    buttons->addStretch(1);
    auto makeButton = [this, buttons](const QString& name, const QString& caption, QStyle::StandardPixmap icon) {
        auto* button = new QPushButton(standardButtonIcon(icon, this), caption, this);
        button->setObjectName(name);
        button->setMinimumSize(105, 30);
        buttons->addWidget(button);
        return button;
    };
    QPushButton* ok = makeButton(QStringLiteral("okButton"), QStringLiteral("OK"), QStyle::SP_DialogOkButton);
    QPushButton* cancel =
        makeButton(QStringLiteral("cancelButton"), QString::fromUtf8("Annuller"), QStyle::SP_DialogCancelButton);
    QPushButton* help =
        makeButton(QStringLiteral("helpButton"), QString::fromUtf8("&Hjælp"), QStyle::SP_DialogHelpButton);
    buttons->addStretch(1);
    column->addLayout(buttons);
    ok->setDefault(true);

    connect(ok, &QPushButton::clicked, this, &StartSettingsDialog::applyChoice);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, &StartSettingsDialog::showHelp);
    // Escape and the title bar's close button end in reject(): the same as "Annuller".
}

void StartSettingsDialog::keepChoiceInTabChain(int page)
{
    for (int b = 1; b <= ButtonCount(page); ++b) {
        QRadioButton* button = radioButton(page * 3 + b);
        button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

void StartSettingsDialog::checkCurrentSettings()
{
    const StartSettingsRecord& s = session_.Settings();
    radioButton(1 + ButtonIndex(s.LevelSetting))->setChecked(true);
    radioButton(4 + ButtonIndex(s.TaskTypeSetting))->setChecked(true);
    radioButton(7 + ButtonIndex(s.SubstanceTypeSetting))->setChecked(true);
    radioButton(10 + ButtonIndex(s.TimeSetting, TimeSettingCount))->setChecked(true);
}

void StartSettingsDialog::centreOnScreen()
{
    QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // The layout sets the size at the first show: centred by that size.
    ensurePolished();
    layout()->activate();
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
}

void StartSettingsDialog::chooseSettings()
{
    session_.OpenSettings();
    if (session_.Phase() != SessionPhase::ChoosingSettings) return;
    checkCurrentSettings();
    centreOnScreen();
    if (exec() == QDialog::Accepted)
        session_.ChangeSettings(chosen_);
    else
        session_.CancelSettings();
    main_.placeKeyboard();
}

void StartSettingsDialog::applyChoice()
{
    // The checked button of each page; its number within the page is the setting.
    auto chosen = [this](int first, int current, int count = 3) {
        for (int b = 0; b < count; ++b)
            if (radioButton(first + b)->isChecked()) return b + 1;
        return current;
    };
    StartSettingsRecord s = session_.Settings();
    s.LevelSetting = static_cast<std::uint8_t>(chosen(1, s.LevelSetting));
    s.TaskTypeSetting = static_cast<std::uint8_t>(chosen(4, s.TaskTypeSetting));
    s.SubstanceTypeSetting = static_cast<std::uint8_t>(chosen(7, s.SubstanceTypeSetting));
    s.TimeSetting = chosen(10, s.TimeSetting, TimeSettingCount);
    saveStartSettings(s);
    chosen_ = s;
    accept();
}

void StartSettingsDialog::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The keyboard starts on the tabs, and shows it: the dialog is mostly
    // opened from the menu with the mouse, which would leave the focus frame
    // undrawn until the first Tab.
    setAttribute(Qt::WA_KeyboardFocusChange);
    pages_->tabBar()->setFocus(Qt::TabFocusReason);
}

void StartSettingsDialog::showHelp()
{
    const int page = pages_->currentIndex();
    if (page >= 0 && page < 4) main_.showHelp(QString::fromUtf8(Pages[page].helpKey));
}

}  // namespace zentora
