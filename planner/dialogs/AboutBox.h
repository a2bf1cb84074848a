#pragma once
#include <QDialog>

#include <memory>

namespace Ui {
class TAboutBox;
}

// "About": the product, its version and how to reach its maker.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
    ~TAboutBox() override;

private:
    std::unique_ptr<Ui::TAboutBox> ui;
};
