/*
 * A top-level, application-modal preview of a print job, made of a toolbar (page field, page
 * buttons, zoom buttons, Print, Save PDF, Exit) above a PreviewControl that draws the pages.
 * setJob gives the window and the control the job. Each show resets the view to page fit, and each
 * pageAvailable signal updates the page count, the title and the PDF button. waitUntilClosed runs
 * a local event loop until closeEvent emits windowClosed. Closing cancels and detaches the job and
 * only hides the window. The zoom mode lives in one file-wide variable, and dialogs go through a
 * replaceable PreviewDialogs service.
 */
#include "report-common/PreviewWindow.h"

#include "platform/DialogService.h"
#include "platform/DrawnIcon.h"
#include "platform/FlowLayout.h"

#include "platform/report/PagePainter.h"
#include "platform/report/PreviewControl.h"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPrintDialog>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QShortcut>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace quenta::reports {
using platform::report::PreviewControl;
using platform::report::PrintJob;

namespace {

// One value for the whole program, not for each window, so ZoomMode() reports the mode set last by
// any preview; resizing refits only in FitPage and PageWidth.
std::uint8_t g_zoomMode = TfrmPreview::FitPage;

// The print dialog offers a page range limited to minPage..maxPage, printing to file and page
// size. The file name comes back empty when the save dialog is cancelled, and errors show as a
// message box with an OK button.
PreviewDialogs DefaultDialogs() {
    PreviewDialogs d;
    d.print = [](QWidget* parent, QPrinter& printer, int minPage, int maxPage) {
        QPrintDialog dialog(&printer, parent);
        dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintToFile |
                          QAbstractPrintDialog::PrintShowPageSize);
        dialog.setMinMax(minPage, maxPage);
        return dialog.exec() == QDialog::Accepted;
    };
    d.pdfFileName = [](QWidget*, const QString& suggested) {
        platform::FileDialogRequest request;
        request.title = QStringLiteral("Save Report as PDF");
        request.filter = QStringLiteral("PDF files (*.pdf)|*.pdf");
        request.initialFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        request.fileName = suggested;
        request.defaultExtension = QStringLiteral("pdf");
        request.confirmOverwrite = true;
        return platform::Dialogs().saveFile(request).value_or(QString());
    };
    d.error = [](QWidget*, const QString& message) {
        platform::Dialogs().messageBox(platform::MessageKind::Error, message, platform::ButtonOk);
    };
    return d;
}

// The pictures of the toolbar, drawn rather than loaded so they are sharp at any scale.
QIcon DrawIcon(const std::function<void(QPainter&)>& draw) {
    // Each picture is drawn on 20 by 20 pixels with no pen and a dark blue brush already set;
    // pictures with outlines set their own pen.
    return platform::DrawnIcon(QSize(20, 20), [&draw](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x00, 0x00, 0x80));
        draw(p);
    });
}

// The tip is at (tipX, 10) and the base runs from y 4 to y 16 at baseX, so Triangle(5, 15) points
// left and Triangle(15, 5) points right.
QPolygonF Triangle(double tipX, double baseX) {
    return QPolygonF({QPointF(tipX, 10), QPointF(baseX, 4), QPointF(baseX, 16)});
}

// A ring of radius 5 at (8, 8) with a handle towards the lower right and a horizontal bar; the
// plus sign adds a vertical bar through the same centre.
QIcon MagnifierIcon(bool plus) {
    return DrawIcon([plus](QPainter& p) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0x00, 0x00, 0x80), 1.8));
        p.drawEllipse(QPointF(8, 8), 5, 5);
        p.drawLine(QPointF(11.5, 11.5), QPointF(17, 17));
        p.setPen(QPen(QColor(0x00, 0x00, 0x80), 1.4));
        p.drawLine(QPointF(5.5, 8), QPointF(10.5, 8));
        if (plus) {
            p.drawLine(QPointF(8, 5.5), QPointF(8, 10.5));
        }
    });
}

// A sunken, centred read-out 22 pixels high, used for the page count and the zoom percentage.
QLabel* NumberPanel(const QString& name, int width) {
    auto* panel = new QLabel;
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setAlignment(Qt::AlignCenter);
    panel->setFixedSize(width, 22);
    return panel;
}

// A caption whose access key moves the focus to another control than the one it labels: the
// zoom caption labels the zoom read-out, which takes no focus, and its key goes to the first
// zoom button (without pressing it).
class CaptionLabel : public QLabel {
public:
    using QLabel::QLabel;
    // While this stays null, the label handles its access key as a plain QLabel would.
    QWidget* keyTarget = nullptr;

protected:
    // The shortcut event is consumed here, so the key only moves the focus and does not press the
    // target. The window is marked as having had a keyboard focus change, as happens after Tab.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::Shortcut && keyTarget) {
            keyTarget->setFocus(Qt::ShortcutFocusReason);
            window()->setAttribute(Qt::WA_KeyboardFocusChange);
            return true;
        }
        return QLabel::event(event);
    }
};

// A screen reader hears the preview as a window named by its caption, and the panel above the
// pages as its tool bar (plain widgets would be unnamed panels and frames).
QAccessibleInterface* PreviewWindowAccessible(const QString&, QObject* object) {
    if (auto* window = qobject_cast<TfrmPreview*>(object)) {
        return new QAccessibleWidget(window, QAccessible::Window);
    }
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && widget->objectName() == QLatin1String("Panel1") &&
        qobject_cast<TfrmPreview*>(widget->parentWidget())) {
        return new QAccessibleWidget(widget, QAccessible::ToolBar);
    }
    return nullptr;
}

} // namespace

// Built on first use and shared by every preview; a caller may replace any of its functions, and
// ResetPreviewDialogService puts the defaults back.
PreviewDialogs& PreviewDialogService() {
    static PreviewDialogs dialogs = DefaultDialogs();
    return dialogs;
}

void ResetPreviewDialogService() {
    PreviewDialogService() = DefaultDialogs();
}

std::uint8_t TfrmPreview::ZoomMode() {
    return g_zoomMode;
}

// 300 is the top step. A value that is not a multiple of 10 rounds up, so 87 gives 90; multiples
// from 10 to 290 go up by 10, and any other value stays unchanged.
int TfrmPreview::ZoomInStep(int z) {
    if (z == 300) {
        return z;
    }
    if (z % 10 != 0) {
        return (z / 10 + 1) * 10;
    }
    if (z >= 10 && z <= 290) {
        return z + 10;
    }
    return z;
}

// 10 is the bottom step. A value that is not a multiple of 10 rounds down, so 87 gives 80;
// multiples from 20 to 300 go down by 10, and any other value stays unchanged.
int TfrmPreview::ZoomOutStep(int z) {
    if (z == 10) {
        return z;
    }
    if (z % 10 != 0) {
        // A fitted zoom below 10 per cent goes to the smallest step rather than to 0.
        return z < 10 ? 10 : z / 10 * 10;
    }
    if (z >= 20 && z <= 300) {
        return z - 10;
    }
    return z;
}

// The accessibility factory is installed once for the whole process, by the first window built.
// The flags leave out a minimise button.
TfrmPreview::TfrmPreview(QWidget* parent) : QWidget(parent, Qt::Window) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(PreviewWindowAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setObjectName(QStringLiteral("frmPreview"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Preview"));
    // The export call waits for this window: the planner's screens, modal ones included, take
    // no input meanwhile, and the preview is not blocked by a modal screen of the caller.
    setWindowModality(Qt::ApplicationModal);
    buildToolbar();
    // Must run after buildToolbar, because it measures Panel1. It fixes the normal geometry before
    // the window is maximised, so restoring has a sensible size.
    placeRestoredWindow();
    setWindowState(windowState() | Qt::WindowMaximized);
}

TfrmPreview::~TfrmPreview() = default;

namespace {
// Pixels kept back from the screen's available area for the window frame and the title bar.
constexpr int kFrameRoom = 16;
constexpr int kTitleRoom = 48;
} // namespace

void TfrmPreview::placeRestoredWindow() {
    // Restored from maximised, the window is centred on its screen and as wide as its tool
    // bar on one row (a small screen's width at most, where the tool bar wraps instead).
    // The window frame and title bar, unknown before the first show, get some room too.
    const QRect screenArea = screen()->availableGeometry().adjusted(0, 0, -kFrameRoom, -kTitleRoom);
    // On a 1920 by 1080 work area (1904 by 1032 after the room is taken off) with a 900-pixel
    // toolbar, the width is min(max(990, 640), 1904) = 990 and the height is min(max(774, 480),
    // 1032) = 774.
    const int toolbar = Panel1->sizeHint().width();
    const int width = std::min(std::max(toolbar + toolbar / 10, 640), screenArea.width());
    const int height = std::min(std::max(screenArea.height() * 3 / 4, 480), screenArea.height());
    QRect area(0, 0, width, height);
    // Centred on the full available area, not on the reduced one.
    area.moveCenter(screen()->availableGeometry().center());
    resize(area.size());
    move(area.topLeft());
}

// Object names matter here: addShortcuts finds the buttons by name, and the accessibility factory
// finds Panel1 by name.
void TfrmPreview::buildToolbar() {
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    // The toolbar wraps to a second row rather than make the window wider than a small or
    // highly scaled screen.
    auto* bar = new platform::FlowLayout(Panel1);
    bar->setContentsMargins(6, 4, 6, 4);

    auto* label1 = new QLabel(QStringLiteral("Pa&ge"));
    label1->setObjectName(QStringLiteral("Label1"));
    PanelCurrentPg = new QLineEdit;
    PanelCurrentPg->setObjectName(QStringLiteral("PanelCurrentPg"));
    PanelCurrentPg->setToolTip(QStringLiteral("Type a page number and press Enter"));
    PanelCurrentPg->setAlignment(Qt::AlignCenter);
    PanelCurrentPg->setFixedWidth(44);
    // Accepts up to five digits, or nothing; the range is checked only when Enter is pressed.
    PanelCurrentPg->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,5}")), PanelCurrentPg));
    auto* label2 = new QLabel(QStringLiteral("of"));
    label2->setObjectName(QStringLiteral("Label2"));
    PanelMaxPg = NumberPanel(QStringLiteral("PanelMaxPg"), 44);
    label1->setBuddy(PanelCurrentPg);

    // Each button made here gets the window as its event filter and goes into flatButtons_, which
    // the hover handling in eventFilter relies on. A text is shown beside the picture, or alone
    // when there is none.
    auto flatButton = [this](const QString& name, const QString& hint, const QIcon& icon,
                             const QString& text = {}) {
        auto* b = new QToolButton;
        b->setObjectName(name);
        b->setToolTip(hint);
        if (!hint.isEmpty()) {
            b->setAccessibleName(hint); // a picture alone says nothing to a screen reader
        }
        b->setAutoRaise(true);
        b->setIconSize(QSize(20, 20));
        if (!icon.isNull()) {
            b->setIcon(icon);
        }
        if (!text.isEmpty()) {
            b->setText(text);
            b->setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly
                                                : Qt::ToolButtonTextBesideIcon);
        }
        b->installEventFilter(this);
        flatButtons_.push_back(b);
        return b;
    };
    auto* sbFirstPage =
        flatButton(QStringLiteral("sbFirstPage"), QStringLiteral("Go to the first page"),
                   DrawIcon([](QPainter& p) {
                       p.drawRect(QRectF(3, 4, 2.5, 12));
                       p.drawPolygon(Triangle(6, 16));
                   }));
    auto* sbPreviousPage =
        flatButton(QStringLiteral("sbPreviousPage"), QStringLiteral("Go to the previous page"),
                   DrawIcon([](QPainter& p) { p.drawPolygon(Triangle(5, 15)); }));
    auto* sbNextPage =
        flatButton(QStringLiteral("sbNextPage"), QStringLiteral("Go to the next page"),
                   DrawIcon([](QPainter& p) { p.drawPolygon(Triangle(15, 5)); }));
    auto* sbLastPage = flatButton(QStringLiteral("sbLastPage"),
                                  QStringLiteral("Go to the last page"), DrawIcon([](QPainter& p) {
                                      p.drawPolygon(Triangle(14, 4));
                                      p.drawRect(QRectF(14.5, 4, 2.5, 12));
                                  }));

    auto* label3 = new CaptionLabel(QStringLiteral("&Zoom"));
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setToolTip(QStringLiteral("Zoom to the specified percentage"));
    PanelZoomRate = NumberPanel(QStringLiteral("PanelZoomRate"), 48);
    label3->setBuddy(PanelZoomRate);

    // Not an exclusive button group: Tab would reach only the button that is down.
    auto zoomButton = [this](const QString& name, const QString& hint, const QIcon& icon) {
        auto* b = new QToolButton;
        b->setObjectName(name);
        b->setToolTip(hint);
        b->setAccessibleName(hint);
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setIconSize(QSize(20, 20));
        b->setIcon(icon);
        zoomButtons_.push_back(b);
        return b;
    };
    SpeedButton2 =
        zoomButton(QStringLiteral("SpeedButton2"), QStringLiteral("Zoom in"), MagnifierIcon(true));
    SpeedButton1 = zoomButton(QStringLiteral("SpeedButton1"), QStringLiteral("Zoom out"),
                              MagnifierIcon(false));
    ZoomToFit = zoomButton(QStringLiteral("ZoomToFit"), QStringLiteral("Zoom to fit"),
                           DrawIcon([](QPainter& p) {
                               p.setBrush(Qt::white);
                               p.setPen(QPen(QColor(0x00, 0x00, 0x80), 1.2));
                               p.drawRect(QRectF(5, 2.5, 10, 15));
                               p.drawLine(QPointF(7, 6), QPointF(13, 6));
                               p.drawLine(QPointF(7, 9), QPointF(13, 9));
                               p.drawLine(QPointF(7, 12), QPointF(11, 12));
                           }));
    ZoomToWidth = zoomButton(QStringLiteral("ZoomToWidth"), QStringLiteral("Zoom to page width"),
                             DrawIcon([](QPainter& p) {
                                 p.drawPolygon(Triangle(1.5, 6));
                                 p.drawPolygon(Triangle(18.5, 14));
                                 p.drawRect(QRectF(5, 9, 10, 2));
                             }));
    // Alt+Z moves the focus to the Zoom in button without pressing it.
    label3->keyTarget = SpeedButton2;
    ZoomTo100 = zoomButton(QStringLiteral("ZoomTo100"), QStringLiteral("Zoom to 100%"), QIcon());
    ZoomTo100->setText(QStringLiteral("100"));
    QFont bold = ZoomTo100->font();
    bold.setBold(true);
    ZoomTo100->setFont(bold);
    ZoomTo100->setStyleSheet(QStringLiteral("color: #800000;"));

    Print = flatButton(QStringLiteral("Print"), QStringLiteral("Print"), DrawIcon([](QPainter& p) {
                           p.setBrush(Qt::white);
                           p.setPen(QPen(QColor(0x00, 0x00, 0x80), 1.2));
                           p.drawRect(QRectF(6, 2.5, 8, 6));
                           p.setBrush(QColor(0x80, 0x80, 0x80));
                           p.drawRect(QRectF(2.5, 8.5, 15, 6.5));
                           p.setBrush(Qt::white);
                           p.drawRect(QRectF(6, 13, 8, 5));
                       }),
                       QStringLiteral("Print"));
    SavePdf = flatButton(QStringLiteral("SavePdf"), QStringLiteral("Save the report as a PDF file"),
                         DrawIcon([](QPainter& p) {
                             p.setBrush(Qt::white);
                             p.setPen(QPen(QColor(0x80, 0x00, 0x00), 1.2));
                             QPainterPath page;
                             page.moveTo(5, 2.5);
                             page.lineTo(12, 2.5);
                             page.lineTo(15, 5.5);
                             page.lineTo(15, 17.5);
                             page.lineTo(5, 17.5);
                             page.closeSubpath();
                             p.drawPath(page);
                             p.setPen(Qt::NoPen);
                             p.setBrush(QColor(0x80, 0x00, 0x00));
                             p.drawRect(QRectF(3, 9, 14, 5));
                         }),
                         QStringLiteral("Save PDF"));
    lblSaved = new QLabel;
    lblSaved->setObjectName(QStringLiteral("lblSaved"));
    lblSaved->hide();
    // An empty hint gives Exit no tooltip and no accessible name from a hint; its text names it
    // instead.
    sbExit = flatButton(QStringLiteral("sbExit"), QString(), QIcon(), QStringLiteral("Exit "));
    QFont exitFont(QStringLiteral("Arial"));
    exitFont.setPointSize(12);
    sbExit->setFont(exitFont);

    bar->addWidget(label1);
    bar->addWidget(PanelCurrentPg);
    bar->addWidget(label2);
    bar->addWidget(PanelMaxPg);
    bar->addSpacing(6);
    for (QToolButton* b : {sbFirstPage, sbPreviousPage, sbNextPage, sbLastPage}) {
        bar->addWidget(b);
    }
    bar->addSpacing(12);
    bar->addWidget(label3);
    bar->addWidget(PanelZoomRate);
    for (QToolButton* b : {SpeedButton2, SpeedButton1, ZoomToFit, ZoomToWidth, ZoomTo100}) {
        bar->addWidget(b);
    }
    bar->addSpacing(12);
    bar->addWidget(Print);
    bar->addWidget(SavePdf);
    bar->addWidget(lblSaved);
    bar->addStretch();
    bar->addWidget(sbExit);

    QRPreview = new PreviewControl(this);
    QRPreview->setObjectName(QStringLiteral("QRPreview"));
    QRPreview->setBackground(QColor(0x03, 0x58, 0x81)); // 8476675
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(QRPreview, 1);

    // Moving the mouse onto any of these widgets flattens every flat button again through
    // eventFilter.
    for (QWidget* w : {static_cast<QWidget*>(Panel1), static_cast<QWidget*>(PanelCurrentPg),
                       static_cast<QWidget*>(PanelMaxPg), static_cast<QWidget*>(PanelZoomRate),
                       static_cast<QWidget*>(QRPreview)}) {
        w->installEventFilter(this);
    }

    connect(QRPreview, &PreviewControl::pageAvailable, this, &TfrmPreview::QRPreviewPageAvailable);
    connect(QRPreview, &PreviewControl::resized, this, &TfrmPreview::QRPreviewResize);
    connect(sbFirstPage, &QToolButton::clicked, this, &TfrmPreview::sbFirstPageClick);
    connect(sbPreviousPage, &QToolButton::clicked, this, &TfrmPreview::sbPreviousPageClick);
    connect(sbNextPage, &QToolButton::clicked, this, &TfrmPreview::sbNextPageClick);
    connect(sbLastPage, &QToolButton::clicked, this, &TfrmPreview::sbLastPageClick);
    connect(PanelCurrentPg, &QLineEdit::returnPressed, this, &TfrmPreview::PanelCurrentPgEnter);
    // A number typed and left without Enter is dropped.
    connect(PanelCurrentPg, &QLineEdit::editingFinished, this, [this] {
        if (PanelCurrentPg->text() != QString::number(shownPage_)) {
            showPageNumber(shownPage_);
        }
    });
    connect(SpeedButton2, &QToolButton::clicked, this, &TfrmPreview::SpeedButton2Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TfrmPreview::SpeedButton1Click);
    connect(ZoomToFit, &QToolButton::clicked, this, &TfrmPreview::ZoomToFitClick);
    connect(ZoomToWidth, &QToolButton::clicked, this, &TfrmPreview::ZoomToWidthClick);
    connect(ZoomTo100, &QToolButton::clicked, this, &TfrmPreview::ZoomTo100Click);
    connect(Print, &QToolButton::clicked, this, &TfrmPreview::PrintClick);
    connect(SavePdf, &QToolButton::clicked, this, &TfrmPreview::SavePdfClick);
    connect(sbExit, &QToolButton::clicked, this, &TfrmPreview::sbExitClick);
    // Connected after each button's own click handler, so this runs second. A click on a button
    // that is already down would toggle it up; this puts it back down.
    for (QToolButton* b : zoomButtons_) {
        connect(b, &QToolButton::clicked, this, [this, b] { setZoomButtonDown(b); });
    }
    addShortcuts();
    // The window opens with the focus on the page buttons, where + and - zoom and Home and End
    // turn the pages; the page field takes it by Alt+G or Shift+Tab.
    sbFirstPage->setFocus(Qt::OtherFocusReason);
}

// The usual keys of a document window: Ctrl+P prints, PgUp / PgDn / Home / End turn the
// pages, + / - (on the keypad too) and Ctrl + / Ctrl - zoom. Each presses its button, so the
// window shows the same as after a click. In the page field, Home and End move the caret.
void TfrmPreview::addShortcuts() {
    const struct {
        QKeySequence keys;
        const char* button;
    } keys[] = {
        {QKeySequence::Print, "Print"},
        {QKeySequence(Qt::Key_PageUp), "sbPreviousPage"},
        {QKeySequence(Qt::Key_PageDown), "sbNextPage"},
        {QKeySequence(Qt::Key_Home), "sbFirstPage"},
        {QKeySequence(Qt::Key_End), "sbLastPage"},
        {QKeySequence::ZoomIn, "SpeedButton2"},
        {QKeySequence(Qt::CTRL | Qt::Key_Equal), "SpeedButton2"},
        {QKeySequence(Qt::Key_Plus), "SpeedButton2"},
        {QKeySequence::ZoomOut, "SpeedButton1"},
        {QKeySequence(Qt::Key_Minus), "SpeedButton1"},
    };
    // The button is looked up by the object name set in buildToolbar. The shortcut is owned by the
    // window, and a disabled button, such as Print during printing, ignores its key.
    for (const auto& k : keys) {
        auto* button = findChild<QToolButton*>(QString::fromLatin1(k.button));
        auto* shortcut = new QShortcut(k.keys, this);
        connect(shortcut, &QShortcut::activated, button, [button] {
            if (button->isEnabled()) {
                button->click();
            }
        });
    }
}

// Exactly the given button ends up down, or none if it is not a zoom button.
void TfrmPreview::setZoomButtonDown(QToolButton* down) {
    for (QToolButton* b : zoomButtons_) {
        b->setChecked(b == down);
    }
}

void TfrmPreview::keyPressEvent(QKeyEvent* event) {
    // Escape with no modifier acts as Exit; any other key goes on to the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        sbExit->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TfrmPreview::setJob(PrintJob* job) {
    job_ = job;
    QRPreview->setJob(job);
}

// Returns at once if the window is closed or not shown. Otherwise a nested event loop runs until
// windowClosed, so the window must be shown before this is called.
void TfrmPreview::waitUntilClosed() {
    if (closed_ || !isVisible()) {
        return;
    }
    QEventLoop loop;
    connect(this, &TfrmPreview::windowClosed, &loop, &QEventLoop::quit);
    loop.exec();
}

void TfrmPreview::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A show that comes from the system, such as restoring from the task bar, keeps the page and
    // zoom. A show made by the program resets the closed flag, the first-page set-up and page fit.
    if (event->spontaneous()) {
        return; // restored from the task bar, not a new show
    }
    closed_ = false;
    NeedsInit = true;
    QRPreview->zoomToFit();
    setZoomButtonDown(ZoomToFit);
    g_zoomMode = FitPage;
    showZoom();
}

void TfrmPreview::QRPreviewPageAvailable(int pages) {
    // Only the first page signal after a show moves to page 1 and fits the page.
    if (NeedsInit) {
        showPageNumber(1);
        PanelMaxPg->setText(QString::number(job_ ? job_->pageCount() : pages));
        QRPreview->zoomToFit();
        setZoomButtonDown(ZoomToFit);
        g_zoomMode = FitPage;
        showZoom();
        NeedsInit = false;
    }
    PanelMaxPg->setText(QString::number(pages));
    const QString title = job_ ? job_->report().title : QString();
    // A 3-page job still running gives "<title> - 3 pages BUSY"; with no job it reads as READY.
    QString caption = title + (pages == 1 ? QStringLiteral(" - 1 page")
                                          : QStringLiteral(" - %1 pages").arg(pages));
    switch (job_ ? job_->state() : PrintJob::State::Ready) {
    case PrintJob::State::Ready:
        caption += QStringLiteral(" READY");
        break;
    case PrintJob::State::Busy:
        caption += QStringLiteral(" BUSY");
        break;
    case PrintJob::State::Finished:
        caption += QStringLiteral(" FINISHED");
        break;
    }
    setWindowTitle(caption);
    // A PDF file holds the whole report.
    SavePdf->setEnabled(job_ && job_->state() == PrintJob::State::Finished);
}

void TfrmPreview::QRPreviewResize() {
    // Only the fitted modes follow the window's size; fixed percentages stay as they are.
    if (g_zoomMode == PageWidth) {
        QRPreview->zoomToWidth();
        showZoom();
    } else if (g_zoomMode == FitPage) {
        QRPreview->zoomToFit();
        showZoom();
    }
}

void TfrmPreview::showZoom() {
    PanelZoomRate->setText(QString::number(QRPreview->zoomPercent()));
}

void TfrmPreview::showPageNumber(int page) {
    shownPage_ = page;
    // Page 0 or below leaves the field empty.
    PanelCurrentPg->setText(page > 0 ? QString::number(page) : QString());
}

// Runs pending events, but keeps user input queued, so input cannot re-enter a handler while the
// page or zoom changes.
static void LetWaitingEventsRun() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmPreview::sbFirstPageClick() {
    LetWaitingEventsRun();
    showPageNumber(1);
    QRPreview->showPage(1);
}

void TfrmPreview::sbPreviousPageClick() {
    LetWaitingEventsRun();
    // Steps from the control's current page rather than from the number in the field.
    const int p = QRPreview->currentPage();
    if (p > 1) {
        QRPreview->showPage(p - 1);
        showPageNumber(p - 1);
    }
}

void TfrmPreview::sbNextPageClick() {
    LetWaitingEventsRun();
    const int p = QRPreview->currentPage();
    // Without a job, or on the last page, nothing happens.
    if (job_ && p < job_->pageCount()) {
        QRPreview->showPage(p + 1);
        showPageNumber(p + 1);
    }
}

void TfrmPreview::sbLastPageClick() {
    LetWaitingEventsRun();
    if (job_ && job_->pageCount() > 0) {
        QRPreview->showPage(job_->pageCount());
        showPageNumber(job_->pageCount());
    }
}

void TfrmPreview::PanelCurrentPgEnter() {
    bool ok = false;
    const int page = PanelCurrentPg->text().toInt(&ok);
    // Empty or non-numeric text, no job, or a page out of range beeps and puts the shown page
    // back. The same page does nothing. selectAll lets the next typing replace the number.
    if (!ok || !job_ || page < 1 || page > job_->pageCount()) {
        platform::Dialogs().beep();
        showPageNumber(shownPage_);
    } else if (page != shownPage_) {
        LetWaitingEventsRun();
        QRPreview->showPage(page);
        showPageNumber(page);
    }
    PanelCurrentPg->selectAll();
}

// Sets ZoomedIn so later resizes keep the chosen percentage. At 300 the same percentage is applied
// again and the read-out is left as it is; otherwise 87 becomes 90.
void TfrmPreview::SpeedButton2Click() {
    LetWaitingEventsRun();
    g_zoomMode = ZoomedIn;
    const int z = QRPreview->zoomPercent();
    if (z == 300) {
        QRPreview->setZoomPercent(z);
        return;
    }
    QRPreview->setZoomPercent(ZoomInStep(z));
    showZoom();
}

// Sets ZoomedOut so later resizes keep the chosen percentage. At 10 the same percentage is applied
// again; otherwise 87 becomes 80, and a fitted 7 becomes 10.
void TfrmPreview::SpeedButton1Click() {
    LetWaitingEventsRun();
    g_zoomMode = ZoomedOut;
    const int z = QRPreview->zoomPercent();
    if (z == 10) {
        QRPreview->setZoomPercent(z);
        return;
    }
    QRPreview->setZoomPercent(ZoomOutStep(z));
    showZoom();
}

void TfrmPreview::ZoomToFitClick() {
    LetWaitingEventsRun();
    g_zoomMode = FitPage;
    QRPreview->zoomToFit();
    showZoom();
}

void TfrmPreview::ZoomToWidthClick() {
    LetWaitingEventsRun();
    g_zoomMode = PageWidth;
    QRPreview->zoomToWidth();
    showZoom();
}

void TfrmPreview::ZoomTo100Click() {
    LetWaitingEventsRun();
    g_zoomMode = Zoom100;
    QRPreview->setZoomPercent(100);
    showZoom();
}

void TfrmPreview::PrintClick() {
    if (!job_) {
        return;
    }
    // Disabled while the dialog and the printing run, so Ctrl+P, which checks isEnabled, cannot
    // start a second print. It is enabled again whether printing succeeds, fails or is cancelled.
    Print->setEnabled(false);
    const bool finished = job_->state() == PrintJob::State::Finished;
    // A finished job offers pages 1 to its count; while the count can still grow, the range is 0
    // to 9999.
    const int minPage = finished ? 1 : 0;
    const int maxPage = finished ? job_->pageCount() : 9999;
    if (PreviewDialogService().print(this, job_->printer(), minPage, maxPage)) {
        try {
            platform::report::PrintDisplayList(job_->printer(), job_->pages());
        } catch (const std::exception& e) {
            PreviewDialogService().error(this, QString::fromStdString(e.what()));
        }
    }
    Print->setEnabled(true);
}

void TfrmPreview::SavePdfClick() {
    if (!job_) {
        return;
    }
    // The suggested name is the title, trimmed, with characters that file names cannot hold
    // replaced by "-", so "Plan: A/B" gives "Plan- A-B.pdf", and "Report" is used when nothing is
    // left.
    QString suggested = job_->report().title.trimmed();
    for (QChar bad : QStringLiteral("/\\:*?\"<>|")) {
        suggested.replace(bad, u'-');
    }
    if (suggested.isEmpty()) {
        suggested = QStringLiteral("Report");
    }
    QString name = PreviewDialogService().pdfFileName(this, suggested + QStringLiteral(".pdf"));
    if (name.isEmpty()) {
        return;
    }
    // The check ignores case, so "X.PDF" keeps its name.
    if (!name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        name += QStringLiteral(".pdf");
    }
    try {
        platform::report::WritePdf(job_->pages(), name);
        // The read-out in the toolbar says where the file went.
        lblSaved->setText(QStringLiteral("Saved as %1").arg(QFileInfo(name).fileName()));
        lblSaved->setToolTip(QDir::toNativeSeparators(name));
        lblSaved->show();
    } catch (const std::exception& e) {
        PreviewDialogService().error(this,
                                     QStringLiteral("The PDF file could not be written.\n\n%1")
                                         .arg(QString::fromStdString(e.what())));
    }
}

// Hides the window first, then goes through closeEvent, which does the real closing.
void TfrmPreview::sbExitClick() {
    hide();
    close();
}

void TfrmPreview::closeEvent(QCloseEvent* event) {
    // The window object stays; the report's close handler frees it.
    event->ignore();
    if (job_) {
        job_->cancel();
    }
    QRPreview->setJob(nullptr);
    job_ = nullptr;
    if (isVisible()) {
        hide();
    }
    // windowClosed is sent once per show, since showEvent clears closed_; it ends the loop in
    // waitUntilClosed.
    if (!closed_) {
        closed_ = true;
        emit windowClosed();
    }
}

// Auto-raise draws a button flat until the mouse is over it.
void TfrmPreview::makeAllFlat() {
    for (QToolButton* b : flatButtons_) {
        b->setAutoRaise(true);
    }
}

bool TfrmPreview::eventFilter(QObject* watched, QEvent* event) {
    // Hovering a flat button shows its frame by turning off its auto-raise, and flattens the
    // others. Entering any other watched widget flattens them all. The event always goes on to the
    // base class.
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
        auto* button = qobject_cast<QToolButton*>(watched);
        if (button &&
            std::find(flatButtons_.begin(), flatButtons_.end(), button) != flatButtons_.end()) {
            if (button->autoRaise()) {
                makeAllFlat();
                button->setAutoRaise(false);
            }
        } else {
            makeAllFlat();
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quenta::reports
