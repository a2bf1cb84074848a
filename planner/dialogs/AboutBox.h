#pragma once
#include <QDialog>

// "About": the product, its version and how to reach its maker.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
};
