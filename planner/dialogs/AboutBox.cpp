/*
 * Builds the fixed-size About box from its form, shows the drawn program icon at 64 by 64 for the
 * current screen, enlarges the product name by 1.6 times and fills in the version line; OK accepts
 * the dialog.
 */
#include "planner/dialogs/AboutBox.h"

#include "core/ProgramVersion.h"
#include "planner/program/ProgramLook.h"
#include "platform/DrawnIcon.h"
#include "ui_AboutBox.h"

#include <QLabel>
#include <QPushButton>

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TAboutBox>()) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    ui->setupUi(this);
    // Fixing the size right after setupUi pins the box to the size the form laid out, so the user
    // cannot resize it.
    setFixedSize(size());

    // Drawn for the screen the box is on, sharp at any scale.
    ui->imgProgramIcon->setPixmap(platform::ScreenPixmap(ProgramIcon(), QSize(64, 64), this));

    QFont big = ui->lblProductName->font(); // bold in the form
    big.setPointSizeF(big.pointSizeF() * 1.6);
    ui->lblProductName->setFont(big);
    ui->lblVersion->setText(QStringLiteral("Version ") + QLatin1String(quenta::kProgramVersion));

    connect(ui->btnOk, &QPushButton::clicked, this, &QDialog::accept);
}

TAboutBox::~TAboutBox() = default;
