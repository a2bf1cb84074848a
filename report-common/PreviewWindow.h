#pragma once
#include "platform/report/PrintJob.h"

#include <QWidget>

#include <cstdint>
#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;

namespace platform::report {
class PreviewControl;
}

namespace quenta::reports {

// The modal questions of the preview window. Tests replace them.
struct PreviewDialogs {
    // Shows the print dialog for the printer with the given page range limits; true when
    // the user accepted (the printer then holds the chosen settings).
    std::function<bool(QWidget* parent, QPrinter& printer, int minPage, int maxPage)> print;
    // Asks for the name of a PDF file to write; empty when the user cancelled.
    std::function<QString(QWidget* parent, const QString& suggestedName)> pdfFileName;
    std::function<void(QWidget* parent, const QString& message)> error;
};
PreviewDialogs& PreviewDialogService();
void ResetPreviewDialogService();

// The window in which a report is shown before it is printed: page navigation, zoom, Print,
// Save PDF and Exit above the pages. A page number typed into the page field and entered goes
// to that page; a number outside the report beeps and the field shows the current page again.
class TfrmPreview : public QWidget {
    Q_OBJECT
public:
    enum ZoomModes : std::uint8_t {
        PageWidth = 0,
        FitPage = 1,
        Zoom100 = 2,
        ZoomedIn = 3,
        ZoomedOut = 4
    };

    explicit TfrmPreview(QWidget* parent = nullptr);
    ~TfrmPreview() override;

    // Hands the window the report's print job; its title names the report in the caption.
    void setJob(platform::report::PrintJob* job);
    platform::report::PrintJob* job() const { return job_; }
    // Blocks (handling events) until the window has been closed.
    void waitUntilClosed();
    bool closed() const { return closed_; }

    // Shared by every preview window of the library.
    static std::uint8_t ZoomMode();
    // The zoom after one step in or out from z (per cent).
    static int ZoomInStep(int z);
    static int ZoomOutStep(int z);

signals:
    void windowClosed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildToolbar();
    void placeRestoredWindow();
    void QRPreviewPageAvailable(int pages);
    void QRPreviewResize();
    void sbFirstPageClick();
    void sbPreviousPageClick();
    void sbNextPageClick();
    void sbLastPageClick();
    void PanelCurrentPgEnter();
    void SpeedButton2Click(); // zoom in
    void SpeedButton1Click(); // zoom out
    void ZoomToFitClick();
    void ZoomToWidthClick();
    void ZoomTo100Click();
    void PrintClick();
    void SavePdfClick();
    void sbExitClick();
    void showZoom();
    void showPageNumber(int page);
    void makeAllFlat();
    // Shows `down` as the zoom button that is down, the others up.
    void setZoomButtonDown(QToolButton* down);
    void addShortcuts();

    platform::report::PrintJob* job_ = nullptr;
    platform::report::PreviewControl* QRPreview = nullptr;
    QFrame* Panel1 = nullptr;
    QLineEdit* PanelCurrentPg = nullptr;
    QLabel* PanelMaxPg = nullptr;
    QLabel* PanelZoomRate = nullptr;
    QToolButton* ZoomToFit = nullptr;
    QToolButton* ZoomToWidth = nullptr;
    QToolButton* ZoomTo100 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* Print = nullptr;
    QToolButton* SavePdf = nullptr;
    QToolButton* sbExit = nullptr;
    QLabel* lblSaved = nullptr;
    std::vector<QToolButton*> flatButtons_;
    std::vector<QToolButton*> zoomButtons_;
    int shownPage_ = 0;
    bool NeedsInit = false;
    bool closed_ = false;
};

} // namespace quenta::reports
