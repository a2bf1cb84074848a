#pragma once
#include <QComboBox>

// A pick-only drop-down list that tells when it is about to drop open, before its items show.
class PickList : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

    void showPopup() override {
        emit aboutToOpen();
        QComboBox::showPopup();
    }

signals:
    void aboutToOpen();
};
