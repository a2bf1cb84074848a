#pragma once
#include "platform/report/Band.h"

#include <QMarginsF>

#include <functional>
#include <memory>
#include <vector>

namespace platform::report {

struct TAVIXPLATFORM_EXPORT PageSetup {
    QPageSize::PageSizeId size = QPageSize::Letter;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    // Left, top, right, bottom, in report units.
    QMarginsF margins;

    QSizeF pageSizeUnits() const;
    double contentWidth() const;
};

// A band report: page setup, bands and their hooks. Generating it runs the hooks and lays the
// bands out page by page into a display list.
//
// Order on the paper: the page header at the top of every page, the title band on the first
// page, the column header on every page, then the data bands with their headers, groups,
// sub-details and footers, then the summary; the page footer sits at the bottom of every page.
// A band that does not fit into the space left on the page starts a new page, unless the page
// holds nothing but its headers yet.
class TAVIXPLATFORM_EXPORT Report {
public:
    explicit Report(QString title = {});
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // The print job's title: shown in the preview's caption and given to printers and PDFs.
    QString title;
    PageSetup page;

    Band* titleBand = nullptr;
    Band* pageHeader = nullptr;
    Band* columnHeader = nullptr;
    Band* pageFooter = nullptr;
    Band* summary = nullptr;
    std::vector<DataBand*> details;
    bool pageHeaderOnFirstPage = true;

    // Runs before anything is generated; clearing the flag generates no page at all.
    std::function<void(bool& print)> beforePrint;

    // Bands belong to the report; place them with the pointers above or as children.
    Band& createBand(BandType type, const QString& name, double height);
    DataBand& createDataBand(BandType type, const QString& name, double height);
    // Any band of the report by name; throws std::logic_error when there is none.
    Band& band(const QString& name) const;

    // Generates every page. onPage is called after each finished page with the pages so far;
    // returning false stops generation (the list is then not complete). Errors thrown by
    // hooks pass through.
    using PageCallback = std::function<bool(const DisplayList& soFar)>;
    DisplayList generate(const PageCallback& onPage = {});

    // While generating, for the hooks:
    bool generating() const { return run_ != nullptr; }
    int pageNumber() const;
    // Space between the current position and the page footer, in report units.
    double spaceLeft() const;
    // Start a new page before the band about to print (ignored on a page that holds nothing
    // but its headers).
    void newPage();

private:
    struct Run;
    void startPage();
    void finishPage();
    void printColumnHeader();
    // Prints a band that stays where it is put (headers and footer); returns its height.
    double printInPlace(Band& band, double y);
    void printBand(Band& band);
    void printDataBand(DataBand& band);
    void emitBand(const Band& band, double y, double height);
    bool runBeforePrint(Band& band);

    std::vector<std::unique_ptr<Band>> bands_;
    Run* run_ = nullptr;
};

} // namespace platform::report
