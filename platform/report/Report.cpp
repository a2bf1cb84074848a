/*
 * Lays a band report out page by page into a display list. generate points run_ at a Run on its
 * stack so hooks can ask pageNumber and spaceLeft, and a guard clears it however generation ends.
 * startPage and finishPage bracket each page with its headers and footer; printBand flows bands
 * down the page and breaks pages, printDataBand walks records and group changes, and emitBand
 * turns a band into primitives. A page callback returning false throws GenerationStopped, which
 * generate catches to return an incomplete list.
 */
#include "platform/report/Report.h"

#include <stdexcept>

namespace platform::report {

namespace {
struct GenerationStopped {};
} // namespace

struct Report::Run {
    DisplayList list;
    Page page;
    double y = 0;
    bool contentOnPage = false;
    bool breakRequested = false;
    bool columnHeaderOnPage = false;
    PageCallback onPage;
};

QSizeF PageSetup::pageSizeUnits() const {
    const QSizeF inches = QPageSize(size).size(QPageSize::Inch);
    QSizeF units(inches.width() * kUnitsPerInch, inches.height() * kUnitsPerInch);
    // QPageSize gives portrait dimensions, so landscape swaps width and height.
    if (orientation == QPageLayout::Landscape) {
        units.transpose();
    }
    return units;
}

double PageSetup::contentWidth() const {
    return pageSizeUnits().width() - margins.left() - margins.right();
}

Report::Report(QString title) : title(std::move(title)) {}
Report::~Report() = default;

Band& Report::createBand(BandType type, const QString& name, double height) {
    bands_.push_back(std::make_unique<Band>(type, name, height));
    return *bands_.back();
}

DataBand& Report::createDataBand(BandType type, const QString& name, double height) {
    auto band = std::make_unique<DataBand>(type, name, height);
    DataBand& ref = *band;
    bands_.push_back(std::move(band));
    return ref;
}

Band& Report::band(const QString& name) const {
    for (const auto& b : bands_) {
        if (b->name == name) {
            return *b;
        }
    }
    throw std::logic_error("no band " + name.toStdString());
}

int Report::pageNumber() const {
    // While generating, the page being built is numbered one past the finished pages: after two
    // pushed pages, hooks see 3.
    return run_ ? run_->list.pageCount() + 1 : 0;
}

double Report::spaceLeft() const {
    if (!run_) {
        return 0;
    }
    const double footer = pageFooter && pageFooter->enabled ? pageFooter->height : 0;
    // A page 1100 high with a bottom margin of 50, an enabled footer of 40 and the position at 900
    // leaves 110.
    return page.pageSizeUnits().height() - page.margins.bottom() - footer - run_->y;
}

void Report::newPage() {
    if (run_) {
        run_->breakRequested = true;
    }
}

DisplayList Report::generate(const PageCallback& onPage) {
    EnsureReportFonts();
    Run run;
    run.onPage = onPage;
    run.list.title = title;
    run.list.pageSize = QPageSize(page.size);
    run.list.orientation = page.orientation;
    run_ = &run;
    struct Reset {
        Run*& r;
        ~Reset() { r = nullptr; }
    } reset{run_};

    bool print = true;
    if (beforePrint) {
        beforePrint(print);
    }
    if (!print) {
        run.list.complete = true;
        return std::move(run.list);
    }
    try {
        startPage();
        if (titleBand) {
            printBand(*titleBand);
            // startPage held the column header back on the first page so that it follows the
            // title.
            printColumnHeader();
        }
        for (DataBand* d : details) {
            printDataBand(*d);
        }
        if (summary) {
            printBand(*summary);
        }
        // The open page is closed at the end, so a run that is neither stopped nor broken by a
        // hook holds at least one page.
        finishPage();
        run.list.complete = true;
    } catch (const GenerationStopped&) {
        run.list.complete = false;
    }
    return std::move(run.list);
}

bool Report::runBeforePrint(Band& band) {
    if (!band.enabled) {
        return false;
    }
    bool print = true;
    if (band.beforePrint) {
        band.beforePrint(print);
    }
    // A vetoed band still gets its afterPrint hook, told it did not print; a disabled band gets
    // neither hook.
    if (!print && band.afterPrint) {
        band.afterPrint(false);
    }
    return print;
}

void Report::startPage() {
    run_->page = Page{};
    run_->y = page.margins.top();
    run_->contentOnPage = false;
    run_->columnHeaderOnPage = false;
    const bool firstPage = run_->list.pages.empty();
    if (pageHeader && (!firstPage || pageHeaderOnFirstPage)) {
        run_->y += printInPlace(*pageHeader, run_->y);
    }
    if (firstPage && titleBand) {
        return; // the title comes first; the column header follows it
    }
    printColumnHeader();
}

void Report::printColumnHeader() {
    // The flag keeps the column header to once per page, whether it comes from startPage or after
    // the title.
    if (run_->columnHeaderOnPage) {
        return;
    }
    run_->columnHeaderOnPage = true;
    if (columnHeader) {
        run_->y += printInPlace(*columnHeader, run_->y);
    }
}

double Report::printInPlace(Band& band, double y) {
    if (!runBeforePrint(band)) {
        // In-place bands do not move the position themselves; callers add the returned height.
        return 0;
    }
    const double h = band.printHeight();
    emitBand(band, y, h);
    if (band.afterPrint) {
        band.afterPrint(true);
    }
    return h;
}

void Report::finishPage() {
    if (pageFooter) {
        // The footer sits at its nominal height above the bottom margin, the same amount spaceLeft
        // reserves.
        printInPlace(*pageFooter,
                     page.pageSizeUnits().height() - page.margins.bottom() - pageFooter->height);
    }
    run_->list.pages.push_back(std::move(run_->page));
    run_->page = Page{};
    if (run_->onPage && !run_->onPage(run_->list)) {
        throw GenerationStopped{};
    }
}

void Report::printBand(Band& band) {
    if (!runBeforePrint(band)) {
        return;
    }
    const double h = band.printHeight();
    const bool wantsBreak = run_->breakRequested || band.forceNewPage || h > spaceLeft();
    // A requested break is used up by this band whether or not it leads to a new page.
    run_->breakRequested = false;
    // No break happens on a page without a band yet, so a band taller than the page prints there
    // rather than pushing onto page after empty page.
    if (wantsBreak && run_->contentOnPage) {
        finishPage();
        startPage();
    }
    emitBand(band, run_->y, h);
    run_->y += h;
    run_->contentOnPage = true;
    if (band.afterPrint) {
        band.afterPrint(true);
    }
    if (band.child) {
        printBand(*band.child);
    }
}

void Report::printDataBand(DataBand& band) {
    if (!band.enabled) {
        return;
    }
    bool first = true;
    std::vector<QString> keys(band.groups.size());
    for (;;) {
        // Without a needData hook the band prints for exactly one record.
        const bool more = band.needData ? band.needData() : first;
        if (!more) {
            break;
        }
        std::vector<QString> newKeys(band.groups.size());
        for (std::size_t g = 0; g < band.groups.size(); ++g) {
            newKeys[g] = band.groups[g].key ? band.groups[g].key() : QString();
        }
        std::size_t changed = 0; // outermost group that starts anew
        if (!first) {
            changed = band.groups.size();
            // With groups country and city, keys going from (FR, Paris) to (FR, Lyon) give changed
            // 1, so the city footer and city header print; going to (DE, Berlin) gives 0, so the
            // city and country footers print, then the country and city headers. Unchanged keys
            // leave changed at the group count and print neither.
            for (std::size_t g = 0; g < band.groups.size(); ++g) {
                if (newKeys[g] != keys[g]) {
                    changed = g;
                    break;
                }
            }
            for (std::size_t g = band.groups.size(); g-- > changed;) {
                if (band.groups[g].footer) {
                    printBand(*band.groups[g].footer);
                }
            }
        } else if (band.header) {
            printBand(*band.header);
        }
        for (std::size_t g = changed; g < band.groups.size(); ++g) {
            if (band.groups[g].header) {
                printBand(*band.groups[g].header);
            }
        }
        keys = newKeys;
        first = false;
        printBand(band);
        for (DataBand* sub : band.subDetails) {
            printDataBand(*sub);
        }
    }
    // A band with no records prints no header, footers or anything else.
    if (first) {
        return;
    }
    // After the last record every group closes, innermost first, before the band footer.
    for (std::size_t g = band.groups.size(); g-- > 0;) {
        if (band.groups[g].footer) {
            printBand(*band.groups[g].footer);
        }
    }
    if (band.footer) {
        printBand(*band.footer);
    }
}

void Report::emitBand(const Band& band, double y, double height) {
    const QPointF origin(page.margins.left(), y);
    if (band.background.isValid()) {
        Primitive box;
        box.kind = Primitive::Kind::Box;
        box.name = band.name;
        // The background box spans the content width from the left margin, the same origin every
        // element is placed against.
        box.rect = QRectF(origin, QSizeF(page.contentWidth(), height));
        box.fill = band.background;
        run_->page.items.push_back(box);
    }
    for (const auto& e : band.elements()) {
        if (e->enabled) {
            e->emitTo(run_->page, origin, height);
        }
    }
}

} // namespace platform::report
