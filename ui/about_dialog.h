#pragma once
// AboutDialog: the program's name, version and purpose beside a drawn logo,
// the water formula in yellow on red.

#include <QDialog>

#include "formula_view.h"

class QLabel;
class QPushButton;

namespace zentora {

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);

    // Draws the logo on Grafikfelt.
    void DrawLogo();

    FormulaView* Grafikfelt;
    QLabel *ProductName, *Version, *Label1, *Kommentarer;
    QPushButton* OKKnap;

protected:
    bool event(QEvent* e) override;
};

// OmZENTORA1Click: a fresh box, shown modally, destroyed when it closes.
void ShowAboutBox(QWidget* parent);

}  // namespace zentora
