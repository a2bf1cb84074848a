// The main screen's Preferences and Help menus, and the client information item of File.
#include "core/plan/MoneyText.h"
#include "planner/dialogs/AboutBox.h"
#include "planner/dialogs/ClientInfoDialog.h"
#include "planner/dialogs/InterestRateDialog.h"
#include "planner/main-screen/MainScreen.h"
#include "planner/program/HelpLinks.h"
#include "planner/program/QtText.h"
#include "planner/widgets/BackgroundGradient.h"
#include "platform/DialogService.h"
#include "platform/WebPages.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// F1 opens the user guide from every window of the program, dialogs included; a window
// with a "helpSection" property opens it at that section.
class HelpKey : public QObject {
public:
    using QObject::QObject;

protected:
    // Installed on the application, this filter sees every event of every object; it takes only an
    // F1 key press, and returning true keeps that press from reaching the focused widget.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
            QString section;
            // Starts at the active window and climbs through parent widgets until one carries a
            // non-empty section; with no active window, or no window with the property, the
            // section stays empty and the guide opens at its top.
            for (QWidget* w = QApplication::activeWindow(); w && section.isEmpty();
                 w = w->parentWidget()) {
                section = w->property("helpSection").toString();
            }
            OpenHelpFile(section);
            return true;
        }
        return false;
    }
};

} // namespace

// Each background action carries its kind as its data, so one connection on the group serves every
// action in it.
void TMainForm::connectPreferenceMenus() {
    connect(backgroundGroup_, &QActionGroup::triggered, this,
            [this](QAction* a) { menuBackgroundClick(a->data().toInt()); });
    connect(menuDollarSign, &QAction::triggered, this, &TMainForm::menuDollarSignClick);
    connect(menuPoundSign, &QAction::triggered, this, &TMainForm::menuPoundSignClick);
    connect(menuViewClientInfo, &QAction::triggered, this, &TMainForm::menuViewClientInfoClick);
    connect(menuSetInterest, &QAction::triggered, this, &TMainForm::menuSetInterestClick);
    connect(menuOnlineHelp, &QAction::triggered, this, &TMainForm::menuOnlineHelpClick);
    connect(menuFaq, &QAction::triggered, this, &TMainForm::menuFaqClick);
    connect(menuFacebook, &QAction::triggered, this, &TMainForm::menuFacebookClick);
    connect(menuAbout, &QAction::triggered, this, &TMainForm::menuAboutClick);
    // The filter is parented to the form, so it is deleted with it; installing it on the
    // application is what lets F1 work in dialogs as well.
    qApp->installEventFilter(new HelpKey(this));
}

void TMainForm::savePreferences() {
    // Hands the data folder and the preferences record to SavePrefs inside runFileStep; the
    // preference menu commands call this after changing ctx_.prefs.
    runFileStep([this] { quenta::SavePrefs(ctx_.dataFolder, ctx_.prefs); });
}

// Reads the kind from the globals, so callers must set ctx_.g.Background before calling this.
void TMainForm::ApplyBackgroundMenu() {
    const int kind = ctx_.g.Background;
    QImage picture(imgBackground->size(), QImage::Format_RGB32);
    picture.fill(palette().color(QPalette::Window));
    // The picture is shown only when PaintBackground reports it painted one; otherwise the widget
    // is hidden and the plain window colour remains.
    const bool shown = PaintBackground(picture, kind);
    imgBackground->setPixmap(QPixmap::fromImage(picture));
    imgBackground->setVisible(shown);
    // The gradients are dark at the top, where "Start Here" stands.
    QPalette labelPalette = lblStartHere->palette();
    labelPalette.setColor(QPalette::WindowText,
                          shown ? QColor(Qt::white) : palette().color(QPalette::WindowText));
    lblStartHere->setPalette(labelPalette);
    // Checks the action whose data equals the kind and unchecks the others; a kind that no action
    // carries leaves none checked.
    for (QAction* a : backgroundGroup_->actions()) {
        a->setChecked(a->data().toInt() == kind);
    }
}

// The globals are set before ApplyBackgroundMenu because it reads them; only then are the
// preferences updated and saved.
void TMainForm::menuBackgroundClick(int kind) {
    ctx_.g.Background = static_cast<std::uint8_t>(kind);
    ApplyBackgroundMenu();
    ctx_.prefs.setBackground(static_cast<std::uint8_t>(kind));
    savePreferences();
}

// Changes the symbol on screen and in the globals without touching the preferences; the two menu
// commands call it and then store and save the choice.
void TMainForm::setCurrencySymbol(std::string_view symbol) {
    ctx_.g.CurrencySymbol = std::string(symbol);
    // Any symbol other than the pound sign checks the dollar item.
    const bool pound = symbol == quenta::kPoundSign;
    menuDollarSign->setChecked(!pound);
    menuPoundSign->setChecked(pound);
    // The amounts already shown keep their figures; only the symbol in front changes.
    if (!btnPledgeMoney->text().isEmpty()) {
        // mid(1) drops exactly one character, so with a one-character symbol "$1,250.00" becomes
        // "£1,250.00"; an empty caption means no amount is shown yet and is left alone.
        btnPledgeMoney->setText(Q(symbol) + btnPledgeMoney->text().mid(1));
        namePledgeButton();
    }
    for (QLabel* l : {lblTotalBalance, lblTotalPayment}) {
        if (!l->text().isEmpty()) {
            l->setText(Q(symbol) + l->text().mid(1));
        }
    }
}

void TMainForm::UseDollarSign() {
    setCurrencySymbol(quenta::kDollarSign);
}

void TMainForm::UsePoundSign() {
    setCurrencySymbol(quenta::kPoundSign);
}

void TMainForm::menuDollarSignClick() {
    UseDollarSign();
    ctx_.prefs.setPoundSign(false);
    savePreferences();
}

void TMainForm::menuPoundSignClick() {
    UsePoundSign();
    ctx_.prefs.setPoundSign(true);
    savePreferences();
}

void TMainForm::menuViewClientInfoClick() {
    quenta::Globals& g = ctx_.g;
    // The menu check is set from the toggled global rather than left to the action, so the mark
    // always matches the stored setting.
    g.ViewClientInfoOnPrint = !g.ViewClientInfoOnPrint;
    menuViewClientInfo->setChecked(g.ViewClientInfoOnPrint);
    ctx_.prefs.setViewClientInfoOnPrint(g.ViewClientInfoOnPrint);
    savePreferences();
}

void TMainForm::menuSetInterestClick() {
    interestDialog_->exec();
}

// The dialog works on the globals directly; the plan is marked modified only when
// ClientInfoChanged is set afterwards.
void TMainForm::menuClientInfoClick() {
    ShowClientInfoDialog(ctx_.g);
    markModifiedIfClientInfoChanged();
}

void TMainForm::menuOnlineHelpClick() {
    platform::OpenWebPage(platform::WebPage::OnlineHelp);
}

void TMainForm::menuFaqClick() {
    platform::OpenWebPage(platform::WebPage::SocialPage);
}

void TMainForm::menuFacebookClick() {
    platform::OpenWebPage(platform::WebPage::SocialPage);
}

void TMainForm::menuAboutClick() {
    // Modal and local, so the box is destroyed as soon as exec returns.
    TAboutBox about(this);
    about.exec();
}
