/*
 * Prints reports for many plans by running an external report program once per job as a child
 * process. PlanPrintJobs turns caseload rows with figures into jobs whose PDF names are unique
 * within the batch and against files on disk. RunReportBatch runs the jobs on a pool of threads.
 * Each thread spawns a child with its stderr captured, lets it write a hidden temporary file, and
 * moves that file to its name without replacing anything. Children share a private temporary
 * folder, passed as TMPDIR and removed at the end. Cancel kills running children; progress reports
 * each job in finish order.
 */
#include "core/caseload/ReportBatch.h"

#include "core/files/FileIo.h"
#include "core/plan/MoneyText.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

// The process environment, copied into each child's with TMPDIR replaced.
extern char** environ;

namespace quenta {
namespace fs = std::filesystem;

namespace {

// The longest file name stem kept, in bytes, after cleaning.
constexpr std::size_t kLongestStem = 80;
// How much of a child's stderr is kept for its error message.
constexpr std::size_t kKeptErrorBytes = 16 * 1024;

// lstat, so an entry of any kind, including a dangling link, counts as taken.
bool Taken(const fs::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// The name with " -N" before ".pdf" (N >= 2).
fs::path Numbered(const fs::path& folder, const std::string& stem, int n) {
    // n below 2 gives the plain name: ("Lee", 1) gives "Lee.pdf" and ("Lee", 3) gives "Lee-3.pdf".
    return folder / (n < 2 ? stem + ".pdf" : stem + "-" + std::to_string(n) + ".pdf");
}

// Joins every nonblank line with single spaces, removing the worker's prefix from each. "tavixcli
// print: cannot read\n  the plan\n" gives "cannot read the plan". Using <= also handles the piece
// after the last newline.
std::string LastLines(std::string text) {
    text = TrimBoth(text);
    // The worker names itself ("tavixcli print: ..."); the batch's summary needs the reason.
    const std::string prefix = "tavixcli print: ";
    std::string out;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = TrimBoth(text.substr(start, end - start));
        if (line.compare(0, prefix.size(), prefix) == 0) {
            line.erase(0, prefix.size());
        }
        if (!line.empty()) {
            out += (out.empty() ? "" : " ") + line;
        }
        start = end + 1;
    }
    return out;
}

// A private folder for the workers' temporary files.
fs::path MakeWorkFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = (tmp != nullptr && *tmp != '\0' ? std::string(tmp) : "/tmp");
    pattern += "/quenta-batch-XXXXXX";
    // mkdtemp fills in the Xs and creates the folder with owner-only access; failure throws.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "temporary folder");
    }
    return pattern;
}

// One child process with its stderr sent to a pipe. A pid of 0 means it did not start, and error()
// says why. It cannot be copied because it owns the pipe's read end.
class Spawned {
public:
    Spawned(const std::vector<std::string>& arguments, const fs::path& tmpFolder) {
        int fds[2];
        // O_CLOEXEC keeps children spawned at the same time by sibling threads from inheriting
        // this pipe; an inherited write end would keep the reader from ever seeing end of file.
        // The dup2 in the child gives stderr a copy without the flag.
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            error_ = std::error_code(errno, std::generic_category()).message();
            return;
        }
        readEnd_ = fds[0];
        std::vector<char*> argv;
        for (const std::string& a : arguments) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        std::vector<std::string> env;
        for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
            if (std::strncmp(*e, "TMPDIR=", 7) != 0) {
                env.emplace_back(*e);
            }
        }
        env.push_back("TMPDIR=" + tmpFolder.string());
        std::vector<char*> envp;
        for (std::string& e : env) {
            envp.push_back(e.data());
        }
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's stdin and stdout both go to /dev/null; only stderr is captured.
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
        // posix_spawn takes argv[0] as a path and does no PATH search.
        const int rc = ::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (rc != 0) {
            pid_ = 0;
            error_ = "cannot start " + arguments[0] + ": " +
                     std::error_code(rc, std::generic_category()).message();
        }
    }
    ~Spawned() {
        if (readEnd_ >= 0) {
            ::close(readEnd_);
        }
    }
    Spawned(const Spawned&) = delete;
    Spawned& operator=(const Spawned&) = delete;

    pid_t pid() const { return pid_; }
    const std::string& error() const { return error_; }

    // The worker's messages until it closes its end (bounded).
    std::string readErrors() {
        std::string text;
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(readEnd_, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                break;
            }
            if (text.size() < kKeptErrorBytes) {
                text.append(buffer, static_cast<std::size_t>(n));
            }
        }
        return text;
    }

private:
    pid_t pid_ = 0;
    int readEnd_ = -1;
    std::string error_;
};

// Renames the finished temporary file to its name or the next free number; never replaces.
fs::path PlaceFile(const fs::path& temp, const fs::path& wanted) {
    const fs::path folder = wanted.parent_path();
    std::string stem = wanted.stem().string();
    for (int n = 1; n < 10000; ++n) {
        const fs::path target = n == 1 ? wanted : Numbered(folder, stem, n);
        if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
            return target;
        }
        if (errno != EEXIST) {
            throw std::system_error(errno, std::generic_category(), target.string());
        }
    }
    throw std::system_error(std::make_error_code(std::errc::file_exists), wanted.string());
}

} // namespace

const std::vector<BatchReportKind>& BatchReportKinds() {
    // The names are what is passed after --report and used in file names; the titles are for
    // display.
    static const std::vector<BatchReportKind> kinds = {
        {"payment", "Payment Schedule"},  {"balance", "Balance Report"},
        {"summary1", "Payoff Summary I"}, {"summary2", "Payoff Summary II"},
        {"profile", "Debt Profile"},      {"compare", "Strategy Comparison"},
    };
    return kinds;
}

bool IsBatchReportKind(const std::string& name) {
    const auto& kinds = BatchReportKinds();
    return std::any_of(kinds.begin(), kinds.end(),
                       [&](const BatchReportKind& k) { return name == k.name; });
}

// Keeps ASCII letters, digits, '-' and '.', and Latin-1 letters as their two UTF-8 bytes. Anything
// else becomes '_', with a whole multibyte sequence, sized by its lead byte, giving a single '_'.
// Runs of '_' collapse to one: "O'Brien & Co" gives "O_Brien_Co".
std::string SafeFileNamePart(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '.' || c >= 0x80;
        char put = keep ? static_cast<char>(c) : '_';
        // UTF-8 punctuation of Windows-1252 (dashes, quotes, the euro sign, ...) becomes '_'
        // too: only letters of the Latin-1 range (U+00C0..U+00FF but U+00D7, U+00F7) stay.
        if (c >= 0x80) {
            const unsigned char lead = c;
            const unsigned char next =
                i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
            const bool latinLetter =
                lead == 0xC3 && next >= 0x80 && next <= 0xBF && next != 0x97 && next != 0xB7;
            std::size_t length = 1;
            if (lead >= 0xC0 && lead < 0xE0) {
                length = 2;
            } else if (lead >= 0xE0 && lead < 0xF0) {
                length = 3;
            } else if (lead >= 0xF0) {
                length = 4;
            }
            if (latinLetter) {
                out += text.substr(i, 2);
                i += 1;
                continue;
            }
            i += length - 1;
            put = '_';
        }
        if (put == '_' && !out.empty() && out.back() == '_') {
            continue;
        }
        out += put;
    }
    // No hidden names, no "." or "..", no blank ends.
    while (!out.empty() && (out.front() == '.' || out.front() == '_' || out.front() == '-')) {
        out.erase(0, 1);
    }
    while (!out.empty() && (out.back() == '_' || out.back() == '.')) {
        out.pop_back();
    }
    if (out.size() > kLongestStem) {
        std::size_t cut = kLongestStem;
        // If the byte at the cut is a continuation byte, the cut moves back to the start of its
        // sequence.
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) {
            --cut; // not inside a UTF-8 sequence
        }
        out.resize(cut);
    }
    return out;
}

// The stem is "Last_First" from the cleaned names, else the cleaned file stem, else "plan": "Lee"
// and "Anna" give "Lee_Anna". The final cleaning holds the joined name to kLongestStem.
std::string ReportFileStem(const CaseloadRow& plan) {
    std::string name = SafeFileNamePart(plan.lastName);
    const std::string first = SafeFileNamePart(plan.firstName);
    if (!first.empty()) {
        name += (name.empty() ? "" : "_") + first;
    }
    if (name.empty()) {
        name = SafeFileNamePart(fs::path(plan.file).stem().string());
    }
    return name.empty() ? "plan" : SafeFileNamePart(name);
}

// Makes one job for each plan with figures and each kind, in that order. The set covers names
// chosen in this call, since those files do not exist yet: two plans for "Lee Anna" get
// "Lee_Anna-payment.pdf" and "Lee_Anna-payment-2.pdf".
std::vector<PrintJob> PlanPrintJobs(const std::vector<CaseloadRow>& plans,
                                    const std::vector<std::string>& kinds,
                                    const fs::path& outFolder) {
    std::vector<PrintJob> jobs;
    std::set<fs::path> names;
    for (const CaseloadRow& plan : plans) {
        if (!plan.hasFigures()) {
            continue;
        }
        const std::string stem = ReportFileStem(plan);
        for (const std::string& kind : kinds) {
            const std::string base = stem + "-" + SafeFileNamePart(kind);
            fs::path output;
            for (int n = 1;; ++n) {
                output = Numbered(outFolder, base, n);
                if (!names.count(output) && !Taken(output)) {
                    break;
                }
            }
            names.insert(output);
            jobs.push_back({plan.file, kind, output});
        }
    }
    return jobs;
}

ReportBatchResult RunReportBatch(const std::vector<PrintJob>& jobs,
                                 const ReportBatchOptions& options) {
    ReportBatchResult result;
    if (jobs.empty()) {
        return result;
    }
    // An empty batch returns before this check; a nonempty one needs a program to run.
    if (options.command.empty()) {
        throw std::invalid_argument("no worker program");
    }
    for (const PrintJob& job : jobs) {
        // Every output folder is created before any child starts.
        EnsureFolder(job.output.parent_path());
    }
    const fs::path work = MakeWorkFolder();

    const std::size_t total = jobs.size();
    std::vector<PrintOutcome> outcomes(total);
    std::vector<char> finishedJob(total, 0);
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t next = 0;
    std::size_t finished = 0;
    std::size_t started = 0;
    std::vector<pid_t> running;
    std::vector<std::size_t> finishOrder;
    const auto cancelled = [&] { return options.cancel != nullptr && options.cancel->load(); };

    const auto runJob = [&](std::size_t i, std::size_t serial) {
        const PrintJob& job = jobs[i];
        PrintOutcome outcome;
        outcome.job = job;
        // The temporary file is hidden in the output folder, so the final rename stays on one file
        // system. The process id and serial keep it apart from other jobs and other batches.
        const fs::path temp = job.output.parent_path() /
                              ("." + job.output.stem().string() + "." + std::to_string(::getpid()) +
                               "-" + std::to_string(serial) + ".part");
        std::vector<std::string> arguments = options.command;
        // The child gets the command, then the plan, --report kind and --pdf with the temporary
        // path, then any extra arguments for that kind.
        arguments.insert(arguments.end(), {job.plan, "--report", job.kind, "--pdf", temp.string()});
        if (options.extraArguments) {
            const std::vector<std::string> extra = options.extraArguments(job.kind);
            arguments.insert(arguments.end(), extra.begin(), extra.end());
        }
        Spawned child(arguments, work);
        bool ok = false;
        if (child.pid() == 0) {
            outcome.error = child.error();
        } else {
            {
                std::lock_guard lock(mutex);
                // The pid is recorded under the lock so the cancel pass can kill it. Because that
                // pass kills only once, a child started after it is killed here.
                running.push_back(child.pid());
                if (cancelled()) {
                    ::kill(child.pid(), SIGKILL);
                }
            }
            // stderr is read to the end before waiting, so a child with many messages cannot stall
            // on a full pipe.
            const std::string messages = child.readErrors();
            siginfo_t info{};
            // WNOWAIT waits for the exit but leaves the child unreaped. Its pid cannot be reused
            // while it is still listed in running.
            while (::waitid(P_PID, static_cast<id_t>(child.pid()), &info, WEXITED | WNOWAIT) != 0 &&
                   errno == EINTR) {
            }
            int status = 0;
            {
                // Reaped only once no Cancel can signal the number any more.
                std::lock_guard lock(mutex);
                // Removal from running and the reap happen under the same lock the cancel pass
                // holds while killing.
                running.erase(std::find(running.begin(), running.end(), child.pid()));
                while (::waitpid(child.pid(), &status, 0) < 0 && errno == EINTR) {
                }
            }
            // Only a normal exit with code 0 counts as success. Otherwise the error is the child's
            // messages, or the signal or exit code when it printed nothing.
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
                ok = true;
            } else {
                outcome.error = LastLines(messages);
                if (outcome.error.empty()) {
                    outcome.error = WIFSIGNALED(status)
                                        ? "the report printer stopped (signal " +
                                              std::to_string(WTERMSIG(status)) + ")"
                                        : "the report printer failed (exit code " +
                                              std::to_string(WEXITSTATUS(status)) + ")";
                }
            }
        }
        // A cancelled batch does not place output, even when the child succeeded.
        if (ok && !cancelled()) {
            try {
                outcome.pdf = PlaceFile(temp, job.output);
                outcome.written = true;
            } catch (const std::system_error& e) {
                outcome.error = e.what();
            }
        }
        // The temporary file is removed whenever it was not placed.
        if (!outcome.written) {
            ::unlink(temp.c_str());
        }
        return outcome;
    };

    const auto work_loop = [&] {
        for (;;) {
            std::size_t i = 0;
            std::size_t serial = 0;
            {
                std::lock_guard lock(mutex);
                if (next >= total || cancelled()) {
                    return;
                }
                i = next++;
                serial = started++;
            }
            // The child runs outside the lock, so jobs run in parallel.
            PrintOutcome outcome = runJob(i, serial);
            std::lock_guard lock(mutex);
            // After a cancel, outcomes that were not written are dropped, but finishOrder and
            // finished still count them, so progress and the end test stay in step.
            if (!(cancelled() && !outcome.written)) {
                outcomes[i] = std::move(outcome);
                finishedJob[i] = 1;
            }
            finishOrder.push_back(i);
            ++finished;
            changed.notify_all();
        }
    };

    unsigned slots = options.jobs != 0 ? options.jobs : std::thread::hardware_concurrency();
    slots = std::clamp<unsigned>(slots, 1, 64);
    // total is at least 1 here, since an empty batch returned early.
    slots = static_cast<unsigned>(std::min<std::size_t>(slots, total));
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < slots; ++t) {
        pool.emplace_back(work_loop);
    }
    {
        std::unique_lock lock(mutex);
        std::size_t reported = 0;
        bool killed = false;
        for (;;) {
            // The 50 ms poll is needed because setting the cancel flag does not notify.
            changed.wait_for(lock, std::chrono::milliseconds(50),
                             [&] { return finished != reported || (cancelled() && !killed); });
            if (cancelled() && !killed) {
                killed = true;
                // Every child running when the flag is first seen is killed once; later ones are
                // killed in runJob.
                for (pid_t pid : running) {
                    ::kill(pid, SIGKILL);
                }
            }
            // Each newly finished job is reported in finish order with a copy of its outcome taken
            // under the lock, or with just the job when its outcome was dropped. The callback runs
            // unlocked.
            while (reported < finished) {
                ++reported;
                if (options.progress) {
                    const std::size_t j = finishOrder[reported - 1];
                    PrintOutcome last;
                    if (finishedJob[j]) {
                        last = outcomes[j];
                    } else {
                        last.job = jobs[j];
                    }
                    lock.unlock();
                    options.progress(reported, total, last);
                    lock.lock();
                }
            }
            // Done when all jobs have finished, or when cancelled with no started job still
            // running.
            if (finished == total || (cancelled() && finished == next)) {
                break;
            }
        }
    }
    for (std::thread& t : pool) {
        t.join();
    }
    std::error_code ec;
    // Removing the work folder ignores errors.
    fs::remove_all(work, ec);

    result.cancelled = cancelled();
    // Outcomes come back in job order; dropped ones are left out.
    for (std::size_t i = 0; i < total; ++i) {
        if (finishedJob[i]) {
            result.outcomes.push_back(std::move(outcomes[i]));
        }
    }
    return result;
}

} // namespace quenta
