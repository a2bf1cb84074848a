#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The caseload: every plan file of a folder with its client and payoff figures.
//
// Rules:
// - Plan files are the entries named *.qnta, *.tvx or *.qntx (any case). Each is read exactly as
//   Open reads it (OpenPlanFile: bounded, non-blocking reads of regular files only) and computed
//   as `tavixcli payoff` computes it (RunPlanPayoff), so the figures are the same.
// - A plan-named entry that is a symbolic link, a pipe, a device or a socket is listed as
//   refused without being opened. With `recursive`, subfolders are walked, but a link to a
//   folder is never followed (it is listed as refused): the walk stays inside the folder.
// - A file that cannot be read is listed with the message Open shows for it; a plan whose payoff
//   never ends (or whose figures grow too large) keeps its client and totals and carries the
//   refusal of the debt reduction screen.
// - Rows come back ordered by path.
namespace quenta {

struct CaseloadRow {
    std::string file;          // the path as found under the folder
    std::int64_t modified = 0; // seconds since the epoch (0 when unknown)
    // Why the plan has no figures: the file cannot be read (`readable` false) or its payoff
    // cannot be computed. Empty when every figure is there.
    std::string fault;
    bool readable = false;

    // The client information (title, first and last name) and the whole name as shown.
    std::string title;
    std::string firstName;
    std::string lastName;
    std::string client;
    std::vector<std::string> creditorNames; // in the plan's own order
    int creditors = 0;

    // The figures of `tavixcli payoff`.
    std::int64_t totalBalance = 0;
    std::int64_t totalPayments = 0;
    std::int64_t pledge = 0;
    int strategy = 0;
    std::string strategyName;
    int startMonth = 1;
    int startYear = 2000;
    std::int64_t normMonths = 0;
    std::int64_t accelMonths = 0;
    std::int64_t normInterest = 0;
    std::int64_t accelInterest = 0;
    std::int64_t interestSaved = 0;

    // The plan's events, and the promotional deadline (a rate change with deferred interest)
    // nearest to today in the accelerated payoff: the first one not before this month, or the
    // last one when all have passed. promoDeadline 0: none.
    int events = 0;
    std::int64_t promoDeadline = 0;     // plan month
    std::int64_t promoClearedMonth = 0; // plan month the debt is paid off in; -1: never
    std::int64_t promoMonthsLate = 0;   // 0: in time
    double promoCharged = 0.0;          // deferred interest charged
    std::string promoCreditor;

    // The latest follow-up review: its month and how far ahead (+) or behind (-) of the plan
    // the client was then, in months; `aheadAtLeast` when behind from the plan's first month.
    int reviews = 0;
    int lastReviewYear = 0;
    int lastReviewMonth = 0;
    std::int64_t monthsAhead = 0;
    bool aheadAtLeast = false;
    std::string monthsAheadText; // "2 months ahead", "on schedule", ...

    bool hasFigures() const { return readable && fault.empty(); }
};

// The calendar month of plan month k (k = 1 is the start month).
struct CalendarMonth {
    int year = 0;
    int month = 0;
};
CalendarMonth PlanMonthToCalendar(std::int64_t k, int startMonth, int startYear);
// "2027-04".
std::string CalendarMonthText(const CalendarMonth& m);

// Whether the name ends in one of the plan extensions (any case).
bool HasPlanFileExtension(const std::filesystem::path& path);

// The message the main screen's Open shows when it cannot read `path`.
std::string OpenRefusalMessage(const std::filesystem::path& path, const std::exception& error);

// One caseload row for a regular plan file (never throws).
CaseloadRow ReadCaseloadRow(const std::filesystem::path& path,
                            const std::atomic<bool>* cancel = nullptr);

// A plan-named entry of the folder: to be read, or refused with the reason.
struct CaseloadEntry {
    std::filesystem::path path;
    std::string refusal; // empty: a regular file to read
};
// The plan-named entries of the folder (and its subfolders with `recursive`), ordered by path.
// Throws std::system_error when the folder itself cannot be listed.
std::vector<CaseloadEntry> ListCaseloadFolder(const std::filesystem::path& folder, bool recursive);

struct CaseloadScanOptions {
    bool recursive = false;
    unsigned threads = 0; // 0: one per core
    // Set from any thread to stop: plans not yet read are left out.
    const std::atomic<bool>* cancel = nullptr;
    // Called on the thread that runs ScanCaseload after each plan (done of total).
    std::function<void(std::size_t done, std::size_t total)> progress;
};

struct CaseloadScan {
    std::vector<CaseloadRow> rows;
    bool cancelled = false;
};

// Lists the folder, then reads and computes every plan on a pool of worker threads. Throws
// std::system_error when the folder cannot be listed.
CaseloadScan ScanCaseload(const std::filesystem::path& folder,
                          const CaseloadScanOptions& options = {});

} // namespace quenta
