#pragma once
// AboutDialog: the program's name, version and purpose beside a drawn logo,
// the water formula in yellow on red.

#include <QDialog>

namespace zentora {

class FormulaView;

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);

protected:
    bool event(QEvent* e) override;

private:
    void drawLogo();

    FormulaView* logo_ = nullptr;
};

// "Om ZENTORA": a fresh box, shown modally, destroyed when it closes.
void showAboutBox(QWidget* parent);

}  // namespace zentora
