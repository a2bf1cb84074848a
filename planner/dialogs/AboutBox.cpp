#include "planner/dialogs/AboutBox.h"

#include "core/ProgramVersion.h"
#include "planner/program/ProgramLook.h"
#include "platform/DrawnIcon.h"

#include <QLabel>
#include <QPushButton>

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(360, 236);

    auto* frame = new QLabel(this);
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setGeometry(10, 10, 340, 176);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("imgProgramIcon"));
    icon->setPixmap(platform::ScreenPixmap(ProgramIcon(), QSize(64, 64), this));
    icon->setGeometry(26, 24, 64, 64);

    auto* product = new QLabel(QStringLiteral("Quenta Pro"), this);
    product->setObjectName(QStringLiteral("lblProductName"));
    QFont big = product->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.6);
    product->setFont(big);
    product->setGeometry(106, 26, 230, 30);
    auto* version =
        new QLabel(QStringLiteral("Version ") + QLatin1String(quenta::kProgramVersion), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    version->setGeometry(106, 58, 230, 20);

    auto* legal = new QLabel(
        QStringLiteral("Copyright \u00A9 Brenlow Software. All rights reserved.\n"
                       "This program is protected by copyright law. Copying or passing it on "
                       "without a licence is not permitted."),
        this);
    legal->setObjectName(QStringLiteral("lblCopyright"));
    legal->setWordWrap(true);
    legal->setGeometry(26, 98, 310, 50);
    auto* contact =
        new QLabel(QStringLiteral("Brenlow Software support: support@brenlow.example"), this);
    contact->setObjectName(QStringLiteral("lblContact"));
    contact->setGeometry(26, 152, 310, 20);

    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    ok->setGeometry(135, 196, 90, 28);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
