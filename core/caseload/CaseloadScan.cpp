/*
 * Builds the caseload. It lists the plan-named entries under a folder, refusing links and special
 * files without opening them. It then reads and computes each regular plan into a CaseloadRow on a
 * pool of threads. ListCaseloadFolder runs the recursive Walk and sorts by path. ScanCaseload
 * hands out entry indexes under one mutex and stores each row at its own index, so the result
 * keeps path order whichever thread finishes first. One atomic flag stops both the scan and any
 * payoffs in progress.
 */
#include "core/caseload/CaseloadScan.h"

#include "core/files/ExtendedPlanFile.h"
#include "core/files/FileIo.h"
#include "core/payoff/PayoffMath.h"
#include "core/payoff/PlanPayoff.h"
#include "core/plan/MoneyText.h"
#include "core/plan/PlanEvents.h"
#include "core/plan/PlanLoading.h"
#include "core/plan/StrategyText.h"
#include "core/review/Review.h"

#include <sys/stat.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace quenta {
namespace fs = std::filesystem;

namespace {

// Only the bytes A to Z change; UTF-8 sequences and other bytes pass through as they are.
std::string AsciiLower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

// What kind of entry a name is, without following a link.
std::string SpecialEntryReason(mode_t mode) {
    if (S_ISLNK(mode)) {
        return "a symbolic link (not followed)";
    }
    if (S_ISFIFO(mode)) {
        return "a pipe, not a plan file";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device, not a plan file";
    }
    if (S_ISSOCK(mode)) {
        return "a socket, not a plan file";
    }
    return "not a regular file";
}

// Joins the trimmed title, first and last name with single spaces and skips blank parts: " Mr ",
// "", "Lee" gives "Mr Lee".
std::string JoinClientName(const ClientInfo& c) {
    std::string name;
    for (const std::string* part : {&c.ClientTitle, &c.ClientFirstName, &c.ClientLastName}) {
        const std::string text = TrimBoth(*part);
        if (!text.empty()) {
            name += (name.empty() ? "" : " ") + text;
        }
    }
    return name;
}

// Appends one entry for each plan-named entry that is not a folder, plus a refusal for each
// subfolder that cannot be listed. Only the top folder's listing failure throws, so a bad
// subfolder becomes a refused row instead of ending the scan.
void Walk(const fs::path& folder, bool recursive, std::vector<CaseloadEntry>& out, bool top) {
    std::error_code ec;
    fs::directory_iterator it(folder, fs::directory_options::none, ec);
    if (ec) {
        if (top) {
            throw std::system_error(ec, folder.string());
        }
        out.push_back({folder, "cannot list the folder: " + ec.message()});
        return;
    }
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        const fs::path path = it->path();
        struct stat st {};
        // lstat rather than stat, so a link is classed as a link and never followed. A failed
        // lstat is reported only for plan-named entries; other names are skipped silently.
        if (::lstat(path.c_str(), &st) != 0) {
            if (HasPlanFileExtension(path)) {
                out.push_back({path, std::error_code(errno, std::generic_category()).message()});
            }
            continue;
        }
        // This sees real directories only, because the mode comes from lstat, so recursion never
        // passes through a link.
        if (S_ISDIR(st.st_mode)) {
            if (recursive) {
                Walk(path, recursive, out, false);
            }
            continue;
        }
        // A link without a plan name is reported only in a recursive walk and only when it leads
        // to a folder, so the user sees why those plans are missing. Plan-named links fall through
        // and are refused below.
        if (S_ISLNK(st.st_mode) && recursive && !HasPlanFileExtension(path)) {
            std::error_code linkEc;
            if (fs::is_directory(path, linkEc)) {
                out.push_back({path, "a link to a folder (not followed)"});
            }
            continue;
        }
        if (!HasPlanFileExtension(path)) {
            continue;
        }
        // An empty refusal marks a regular file to read; any other plan-named entry carries the
        // reason it is refused.
        out.push_back({path, S_ISREG(st.st_mode) ? std::string() : SpecialEntryReason(st.st_mode)});
    }
    // An error while advancing is reported against the folder after the loop; entries found before
    // it stay in the list.
    if (ec) {
        out.push_back({folder, "cannot list the folder: " + ec.message()});
    }
}

} // namespace

// Example: start month 4 of 2026, k 10 gives a = 13, so m 1 and year 2027: January 2027.
CalendarMonth PlanMonthToCalendar(std::int64_t k, int startMonth, int startYear) {
    // The same arithmetic as MonthLabel: month `a` of the count from January of the start year.
    const std::int64_t a = startMonth + k - 1;
    std::int64_t m = a % 12;
    std::int64_t year = a / 12 + startYear;
    // A multiple of 12 is December of the year before. Start month 4, k 9 gives a = 12, which is
    // read as 2026-12, not 2027-00.
    if (m == 0) {
        --year;
        m = 12;
    }
    return {static_cast<int>(year), static_cast<int>(m)};
}

std::string CalendarMonthText(const CalendarMonth& m) {
    // Months below 10 get a leading zero: {2027, 4} gives "2027-04".
    std::string month = std::to_string(m.month);
    if (month.size() < 2) {
        month.insert(0, 1, '0');
    }
    return std::to_string(m.year) + "-" + month;
}

bool HasPlanFileExtension(const fs::path& path) {
    // extension() is only the last dot part, so "Plan.QNTA" matches and "plan.qnta.bak" does not.
    const std::string ext = AsciiLower(path.extension().string());
    return ext == ".qnta" || ext == ".tvx" || ext == ".qntx";
}

std::string OpenRefusalMessage(const fs::path& path, const std::exception& error) {
    // Open shows the system's reason as it is, the extended plan reader's own message for a file
    // that is one by its name or its first bytes, and "not a plan file" (the path in lower case)
    // for anything else.
    if (dynamic_cast<const std::system_error*>(&error) != nullptr) {
        return error.what();
    }
    // The prefix read covers the MIME type at its offset. A file that shows the extended format in
    // its first bytes therefore gets the reader's own message even under another name. A failed
    // read counts as not extended.
    bool extended = HasExtendedPlanExtension(path);
    if (!extended) {
        try {
            extended = LooksLikeExtendedPlan(
                ReadFilePrefix(path, kMimeTypeOffset + kExtendedPlanMimeType.size()));
        } catch (const std::exception&) {
            extended = false;
        }
    }
    if (extended) {
        return error.what();
    }
    // The whole path is lowered, ASCII letters only.
    return "The file " + AsciiLower(path.string()) + " is not a Quenta Pro plan file.";
}

CaseloadRow ReadCaseloadRow(const fs::path& path, const std::atomic<bool>* cancel) {
    CaseloadRow row;
    row.file = path.string();
    struct stat st {};
    // A failed stat leaves modified at 0, which means unknown.
    if (::stat(path.c_str(), &st) == 0) {
        row.modified = static_cast<std::int64_t>(st.st_mtim.tv_sec);
    }
    Globals g;
    try {
        // On failure the row holds only file, modified and fault, with readable still false.
        OpenPlanFile(g, path);
    } catch (const std::exception& e) {
        row.fault = OpenRefusalMessage(path, e);
        return row;
    }
    row.readable = true;
    row.title = TrimBoth(g.Client.ClientTitle);
    row.firstName = TrimBoth(g.Client.ClientFirstName);
    row.lastName = TrimBoth(g.Client.ClientLastName);
    row.client = JoinClientName(g.Client);
    // The clamp keeps the name loop within 0..kMaxCreditors whatever count the file holds.
    row.creditors = std::clamp(g.CreditorCount, 0, kMaxCreditors);
    for (int i = 0; i < row.creditors; ++i) {
        row.creditorNames.push_back(g.Creditors.CreditorName[i]);
    }
    row.strategy = g.Strategy;
    // A strategy index outside the text table leaves the name empty.
    row.strategyName = g.Strategy < kStrategyTexts.size() ? kStrategyTexts[g.Strategy].name : "";

    try {
        ReductionModel::Observers observers;
        // The payoff's progress callbacks return the cancel flag, so a scan that is stopped can
        // also stop a long payoff.
        if (cancel != nullptr) {
            const auto stop = [cancel](const PayoffProgress&) { return cancel->load(); };
            observers.normalProgress = stop;
            observers.accelProgress = stop;
        }
        const ReductionModel model = RunPlanPayoff(g, {}, observers);
        const PlanRecord& plan = model.reductionPlan();
        row.startMonth = plan.startMonth();
        row.startYear = plan.startYear();
        row.totalBalance = model.summary().TotalBalance;
        row.totalPayments = model.summary().TotalPayments;
        row.pledge = WholeUnits(static_cast<Ext>(model.originalPledge()));
        row.normMonths = model.norm().NormMonths;
        row.normInterest = model.norm().NormInterest;
        row.accelMonths = model.accel().AccelMonths;
        row.accelInterest = model.accel().AccelInterest;
        // The saving is the normal payoff's interest minus the accelerated one's.
        row.interestSaved = SubMoney(row.normInterest, row.accelInterest);
        row.events = static_cast<int>(g.Events.size());
        // Today expressed as a plan month, so it can be compared with the promo deadlines.
        const std::int64_t now =
            PlanMonthOf(CurrentYear(), CurrentMonth(), row.startMonth, row.startYear);
        // Prefers the earliest deadline not before now; if none is upcoming, the latest past one.
        // With now 10 and deadlines 5, 12, 15: 5 is taken first, 12 replaces it as upcoming, and
        // 15 is not earlier than 12, so 12 stays. With deadlines 3 and 7, both past, 7 is chosen.
        const PromoOutcome* nearest = nullptr;
        for (const PromoOutcome& p : model.accel().Promos) {
            const bool upcoming = p.deadline >= now;
            if (nearest == nullptr) {
                nearest = &p;
                continue;
            }
            const bool nearestUpcoming = nearest->deadline >= now;
            if (upcoming ? (!nearestUpcoming || p.deadline < nearest->deadline)
                         : (!nearestUpcoming && p.deadline > nearest->deadline)) {
                nearest = &p;
            }
        }
        if (nearest != nullptr) {
            row.promoDeadline = nearest->deadline;
            row.promoClearedMonth = nearest->clearedMonth;
            // Kept at 0 for a deadline met in time.
            row.promoMonthsLate = nearest->inTime() ? 0 : nearest->monthsLate();
            row.promoCharged = nearest->charged;
            row.promoCreditor = TrimBoth(plan.name(nearest->row));
        }
        if (!g.Reviews.empty()) {
            const Review& last = g.Reviews.back();
            row.reviews = static_cast<int>(g.Reviews.size());
            row.lastReviewYear = last.year;
            row.lastReviewMonth = last.month;
            try {
                // Only the latest review is compared.
                const ReviewComparison c = CompareReview(last);
                row.monthsAhead = c.monthsAhead;
                row.aheadAtLeast = c.atLeast;
                row.monthsAheadText = MonthsAheadText(c);
            } catch (const std::exception&) {
                // The review count and month stay set; only the comparison text is cleared.
                row.monthsAheadText.clear(); // the month is still shown
            }
        }
        // Cancellation is checked before the model's refusal, so an interrupted payoff is marked
        // "cancelled", which ScanCaseload uses to drop the row.
        if (cancel != nullptr && cancel->load()) {
            row.fault = "cancelled";
        } else if (const auto why = model.refusal()) {
            row.fault = *why;
        }
    } catch (const std::exception& e) {
        // A payoff failure keeps the client data read above. readable stays true, so the row shows
        // the client but hasFigures() is false.
        row.fault = e.what();
    }
    return row;
}

std::vector<CaseloadEntry> ListCaseloadFolder(const fs::path& folder, bool recursive) {
    std::vector<CaseloadEntry> entries;
    Walk(folder, recursive, entries, true);
    // Sorting the full list after the walk orders entries from all subfolders together by path.
    std::sort(entries.begin(), entries.end(),
              [](const CaseloadEntry& a, const CaseloadEntry& b) { return a.path < b.path; });
    return entries;
}

CaseloadScan ScanCaseload(const fs::path& folder, const CaseloadScanOptions& options) {
    const std::vector<CaseloadEntry> entries = ListCaseloadFolder(folder, options.recursive);
    const std::size_t total = entries.size();
    // rows and done are indexed like entries. done marks the slots actually filled, since a
    // cancelled scan leaves later slots untouched.
    std::vector<CaseloadRow> rows(total);
    std::vector<char> done(total, 0);

    std::mutex mutex;
    std::condition_variable changed;
    std::size_t finished = 0;
    std::size_t next = 0;
    // The flag is polled, not signalled, so every wait below has a timeout.
    const auto cancelled = [&] { return options.cancel != nullptr && options.cancel->load(); };

    const auto work = [&] {
        for (;;) {
            std::size_t i = 0;
            {
                std::lock_guard lock(mutex);
                // Checking the flag before taking an index means no new plan starts once it is
                // set; plans already taken still finish.
                if (next >= total || cancelled()) {
                    return;
                }
                i = next++;
            }
            const CaseloadEntry& entry = entries[i];
            CaseloadRow row;
            // Refused entries become rows with only the file and the reason; they are never
            // opened.
            if (entry.refusal.empty()) {
                row = ReadCaseloadRow(entry.path, options.cancel);
            } else {
                row.file = entry.path.string();
                row.fault = entry.refusal;
            }
            // The row, done and finished change under the lock together, then the reporting loop
            // is woken.
            std::lock_guard lock(mutex);
            rows[i] = std::move(row);
            done[i] = 1;
            ++finished;
            changed.notify_all();
        }
    };

    // 0 threads means one per core. The count is held to 1..64 and never exceeds the number of
    // entries, with a minimum of 1 even for an empty folder.
    unsigned threads = options.threads != 0 ? options.threads : std::thread::hardware_concurrency();
    threads = std::clamp<unsigned>(threads, 1, 64);
    threads =
        static_cast<unsigned>(std::min<std::size_t>(threads, std::max<std::size_t>(total, 1)));
    std::vector<std::thread> pool;
    pool.reserve(threads);
    for (unsigned t = 0; t < threads; ++t) {
        pool.emplace_back(work);
    }
    {
        std::unique_lock lock(mutex);
        std::size_t reported = 0;
        for (;;) {
            // The 50 ms timeout exists because setting the cancel flag does not notify. The loop
            // wakes on a new finish, or once cancelled with every taken index finished (finished
            // == next).
            changed.wait_for(lock, std::chrono::milliseconds(50), [&] {
                return finished != reported || (cancelled() && finished == next);
            });
            if (finished != reported && options.progress) {
                reported = finished;
                // progress runs without the lock, so a slow callback does not stall the workers.
                // Finishes during the call are picked up on the next round.
                lock.unlock();
                options.progress(reported, total);
                lock.lock();
            }
            reported = finished;
            // All entries done, or cancelled with no plan still being read.
            if (finished == total || (cancelled() && finished == next)) {
                break;
            }
        }
    }
    // Workers leave by themselves once indexes run out or the flag is set, so joining here does
    // not block indefinitely.
    for (std::thread& t : pool) {
        t.join();
    }

    CaseloadScan scan;
    scan.cancelled = cancelled();
    for (std::size_t i = 0; i < total; ++i) {
        // Only filled slots are kept; a cancelled scan also drops rows whose payoff was
        // interrupted.
        if (done[i] && !(scan.cancelled && rows[i].fault == "cancelled")) {
            scan.rows.push_back(std::move(rows[i]));
        }
    }
    return scan;
}

} // namespace quenta
