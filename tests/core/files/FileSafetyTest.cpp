// Reads that refuse what is not a file of their kind, and saves that keep what the user had.
#include "core/files/AppPaths.h"
#include "core/files/ClientFile.h"
#include "core/files/ExchangeText.h"
#include "core/files/FileIo.h"
#include "core/files/IniFile.h"
#include "core/files/Prefs.h"
#include "core/plan/PlanRecord.h"
#include "core/plan/PlanState.h"
#include "tests/core/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <iostream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace quenta;
namespace fs = std::filesystem;

namespace {

mode_t ModeOf(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 07777;
}

std::vector<std::string> HiddenNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.front() == '.') {
            names.push_back(name);
        }
    }
    return names;
}

PlanRecord SomePlan() {
    PlanRecord r;
    InitPlanRecord(r);
    return r;
}

} // namespace

// A device, a pipe or a folder where a file belongs is refused at once, without blocking; so
// is a file larger than its kind can be. Every reader of outside files goes through this.
TEST(FileSafety, ReadsRefuseWhatIsNotAFileOfTheirKind) {
    TempFolder tmp;
    const fs::path fifo = tmp.path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path big = tmp.path() / "big";
    WriteFileAtomically(big, std::string(kDefaultReadLimit + 1, 'x'));
    struct Case {
        const char* what;
        fs::path file;
        FileFault fault;
    };
    const Case cases[] = {
        {"a device without end", "/dev/zero", FileFault::NotRegular},
        {"a pipe without writer", fifo, FileFault::NotRegular},
        {"a folder", tmp.path(), FileFault::NotRegular},
        {"a file too large for its kind", big, FileFault::TooLarge},
    };
    const std::vector<std::pair<const char*, std::function<void(const fs::path&)>>> readers = {
        {"ReadWholeFile", [](const fs::path& p) { ReadWholeFile(p); }},
        {"IniFile::Load", [](const fs::path& p) { IniFile::Load(p); }},
        {"ReadExchangeFile", [](const fs::path& p) { ReadExchangeFile(p); }},
        {"ReadPlanFile", [](const fs::path& p) { ReadPlanFile(p); }},
    };
    for (const Case& c : cases) {
        for (const auto& [name, read] : readers) {
            if (c.fault == FileFault::TooLarge && std::string(name) != "IniFile::Load" &&
                std::string(name) != "ReadWholeFile") {
                continue; // these kinds take larger files, or read only their own length
            }
            try {
                read(c.file);
                ADD_FAILURE() << name << " read " << c.what;
            } catch (const std::system_error& e) {
                EXPECT_EQ(e.code(), std::error_code(static_cast<int>(c.fault), FileFaultCategory()))
                    << name << ": " << c.what << ": " << e.what();
                EXPECT_NE(std::string(e.what()).find(c.file.string()), std::string::npos);
            } catch (const std::exception& e) {
                // The plan reader names a damaged plan its own way.
                EXPECT_STREQ(name, "ReadPlanFile") << c.what << ": " << e.what();
            }
        }
    }
}

TEST(FileSafety, SettingsFilesThatAreDevicesAreReportedNotRead) {
    TempFolder tmp;
    ASSERT_EQ(::symlink("/dev/zero", (tmp.path() / "paths.ini").c_str()), 0);
    Globals g;
    EXPECT_THROW(LoadPaths(g, tmp.path()), std::system_error);
    ASSERT_EQ(::mkfifo(PrefsFilePath(tmp.path()).c_str(), 0600), 0);
    EXPECT_THROW(LoadPrefs(tmp.path()), std::system_error);
}

TEST(FileSafety, SaveKeepsPermissionsAndRefusesAReadOnlyFile) {
    TempFolder tmp;
    const fs::path plan = tmp.path() / "private.qnta";
    WritePlanFile(plan, SomePlan());
    ASSERT_EQ(::chmod(plan.c_str(), 0600), 0);
    WritePlanFile(plan, SomePlan());
    EXPECT_EQ(ModeOf(plan), 0600u);

    ASSERT_EQ(::chmod(plan.c_str(), 0444), 0);
    const std::string before = ReadWholeFile(plan);
    PlanRecord changed = SomePlan();
    changed.setCount(3);
    try {
        WritePlanFile(plan, changed);
        ADD_FAILURE() << "a read-only plan was overwritten";
    } catch (const std::system_error& e) {
        EXPECT_EQ(e.code(), std::errc::permission_denied);
        // The system's own reason, in the user's language.
        EXPECT_NE(std::string(e.what()).find(std::strerror(EACCES)), std::string::npos) << e.what();
    }
    EXPECT_EQ(ReadWholeFile(plan), before);
    EXPECT_EQ(ModeOf(plan), 0444u);
}

TEST(FileSafety, SaveThroughALinkReplacesItsTarget) {
    TempFolder tmp;
    fs::create_directory(tmp.path() / "plans");
    const fs::path target = tmp.path() / "plans" / "real.qnta";
    WritePlanFile(target, SomePlan());
    const fs::path link = tmp.path() / "shortcut.qnta";
    ASSERT_EQ(::symlink("plans/real.qnta", link.c_str()), 0);
    PlanRecord changed = SomePlan();
    changed.setCount(2);
    WritePlanFile(link, changed);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_EQ(ReadPlanFile(target).count(), 2);
}

TEST(FileSafety, SavesLeaveNoTemporaryFilesEvenWhenKilled) {
    TempFolder tmp;
    const fs::path file = tmp.path() / "plan.qnta";
    WritePlanFile(file, SomePlan());
    WritePlanFile(file, SomePlan());
    EXPECT_TRUE(HiddenNames(tmp.path()).empty());
    // A save killed while it writes leaves the old file whole and nothing else.
    const std::string big(64 * 1024 * 1024, 'q');
    const std::string before = ReadWholeFile(file);
    for (int i = 0; i < 5; ++i) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            try {
                WriteFileAtomically(file, big);
            } catch (...) {
            }
            ::_exit(0);
        }
        ::usleep(2000 + 3000 * i);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::string now = ReadFilePrefix(file, big.size() + 1);
        EXPECT_TRUE(now == before || now == big);
        EXPECT_TRUE(HiddenNames(tmp.path()).empty()) << HiddenNames(tmp.path()).front();
    }
}

// The exchange folder is a folder of the user's own: a link in its place (or in a file's
// place inside it) is replaced, and what it pointed to stays untouched.
TEST(FileSafety, ExchangeFilesNeverGoThroughALink) {
    TempFolder tmp;
    const fs::path elsewhere = tmp.path() / "elsewhere";
    fs::create_directory(elsewhere);
    WriteFileAtomically(elsewhere / "client.dat", "theirs");
    const fs::path exchange = tmp.path() / "tavixdat";
    fs::create_directory_symlink(elsewhere, exchange);

    ClientInfo client;
    client.ClientLastName = "Public";
    WriteClientFile(exchange, client);
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(exchange)));
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(exchange)));
    EXPECT_EQ(ReadWholeFile(elsewhere / "client.dat"), "theirs");
    EXPECT_EQ(ReadExchangeFile(exchange / "client.dat").front(), "Public");

    const fs::path planted = exchange / "info.sum";
    fs::create_symlink(elsewhere / "client.dat", planted);
    WriteExchangeFile(planted, {"ours"});
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(planted)));
    EXPECT_EQ(ReadWholeFile(elsewhere / "client.dat"), "theirs");

    ClearExchangeFolder(exchange);
    EXPECT_FALSE(fs::exists(exchange));
    EXPECT_EQ(ReadWholeFile(elsewhere / "client.dat"), "theirs");
}

namespace {

// A folder like /tmp (everyone may write, sticky) inside a private one, and a folder only its
// owner may enter, holding a file that must stay as it is.
struct SharedFolders {
    TempFolder tmp;
    fs::path shared = tmp.path() / "shared";
    fs::path secret = tmp.path() / "secret";
    SharedFolders() {
        fs::create_directory(shared);
        fs::create_directory(secret);
        ::chmod(shared.c_str(), 01777);
        ::chmod(secret.c_str(), 0700);
        WriteFileAtomically(secret / "private.csv", "private");
        ::chmod((secret / "private.csv").c_str(), 0600);
    }
    // A link in the shared folder owned by `owner`.
    fs::path link(const std::string& name, const fs::path& target, uid_t owner) const {
        const fs::path at = shared / name;
        EXPECT_EQ(::symlink(target.c_str(), at.c_str()), 0);
        EXPECT_EQ(::lchown(at.c_str(), owner, static_cast<gid_t>(-1)), 0);
        return at;
    }
};

constexpr uid_t kNobody = 65534;

} // namespace

// Only a regular file (or none) is replaced; a pipe or a device is written into, with its
// errors; and in a shared folder nothing of another user is followed, replaced or written into.
TEST(FileSafety, OutputTargetsOfEveryKind) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "device nodes and links of another user need root";
    }
    SharedFolders f;
    const fs::path plain = f.tmp.path() / "plain.csv";
    WriteFileAtomically(plain, "old");
    const fs::path fifo = f.tmp.path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Private device nodes: the null device and the always-full one.
    const fs::path null = f.tmp.path() / "null";
    const fs::path full = f.tmp.path() / "full";
    const bool devices = ::mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0 &&
                         ::mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0;
    const fs::path theirFifo = f.shared / "their-fifo";
    ASSERT_EQ(::mkfifo(theirFifo.c_str(), 0666), 0);
    ASSERT_EQ(::chown(theirFifo.c_str(), kNobody, static_cast<gid_t>(-1)), 0);
    const fs::path theirFile = f.shared / "their.csv";
    WriteFileAtomically(theirFile, "theirs");
    ASSERT_EQ(::chown(theirFile.c_str(), kNobody, static_cast<gid_t>(-1)), 0);
    const fs::path ownLink = f.link("own.csv", plain, 0);
    const fs::path plantedFile = f.link("creditors.csv", f.secret / "private.csv", kNobody);
    const fs::path plantedFolder = f.link("exch", f.secret, kNobody);
    // A shared folder that belongs to the link's owner: the link is the folder owner's own.
    const fs::path ownerShared = f.tmp.path() / "owners";
    fs::create_directory(ownerShared);
    ::chmod(ownerShared.c_str(), 01777);
    ASSERT_EQ(::chown(ownerShared.c_str(), kNobody, static_cast<gid_t>(-1)), 0);
    ASSERT_EQ(::symlink(plain.c_str(), (ownerShared / "link.csv").c_str()), 0);
    ASSERT_EQ(::lchown((ownerShared / "link.csv").c_str(), kNobody, static_cast<gid_t>(-1)), 0);

    const std::error_code ok;
    const std::error_code theirs(static_cast<int>(FileFault::OtherUsersEntry), FileFaultCategory());
    struct Case {
        const char* what;
        fs::path target;
        std::error_code error;
        bool needsDevices = false;
    };
    const Case cases[] = {
        {"a regular file", plain, ok},
        {"a missing file", f.tmp.path() / "new.csv", ok},
        {"a pipe", fifo, ok},
        {"a null device", null, ok, true},
        {"a full device", full, std::make_error_code(std::errc::no_space_on_device), true},
        {"a folder", f.tmp.path(), std::make_error_code(std::errc::is_a_directory)},
        {"our own link in a shared folder", ownLink, ok},
        {"the shared folder owner's link", ownerShared / "link.csv", ok},
        {"another user's link in a shared folder", plantedFile, theirs},
        {"a file through another user's link to a folder", plantedFolder / "private.csv", theirs},
        {"another user's file in a shared folder", theirFile, theirs},
        {"another user's pipe in a shared folder", theirFifo, theirs},
    };
    for (const Case& c : cases) {
        if (c.needsDevices && !devices) {
            std::cout << "[ SKIPPED  ] " << c.what << ": no device nodes here\n";
            continue;
        }
        SCOPED_TRACE(c.what);
        // A reader on the pipe, so that opening it for writing does not wait.
        const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        std::error_code got;
        try {
            WriteFileAtomically(c.target, "new");
        } catch (const std::system_error& e) {
            got = e.code();
            EXPECT_NE(std::string(e.what()).find(c.target.filename().string()), std::string::npos)
                << e.what();
        }
        EXPECT_EQ(got, c.error) << got.message();
        // The check before a long run refuses what the write refuses (a full device excepted:
        // only writing tells).
        std::error_code checked;
        try {
            CheckOutputTarget(c.target);
        } catch (const std::system_error& e) {
            checked = e.code();
        }
        if (c.target != full) {
            EXPECT_EQ(checked, c.error) << checked.message();
        }
        char buf[16] = {};
        const ssize_t n = ::read(reader, buf, sizeof buf);
        ::close(reader);
        EXPECT_EQ(std::string(buf, static_cast<std::size_t>(std::max<ssize_t>(n, 0))),
                  c.target == fifo ? "new" : "");
    }
    EXPECT_EQ(ReadWholeFile(plain), "new");
    EXPECT_EQ(ReadWholeFile(f.tmp.path() / "new.csv"), "new");
    struct stat st {};
    for (const fs::path& special : {fifo, theirFifo, null, full}) {
        EXPECT_EQ(::lstat(special.c_str(), &st) != 0 || !S_ISREG(st.st_mode), true) << special;
    }
    EXPECT_EQ(ReadWholeFile(f.secret / "private.csv"), "private");
    EXPECT_EQ(ModeOf(f.secret / "private.csv"), 0600u);
    EXPECT_EQ(ReadWholeFile(theirFile), "theirs");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(plantedFile)));
}

TEST(FileSafety, OutputFoldersResolveLinksButNotAnotherUsersInASharedFolder) {
    SharedFolders f;
    const fs::path real = f.tmp.path() / "real";
    fs::create_directory(real);
    fs::create_directory_symlink("real", f.tmp.path() / "alias");
    EXPECT_EQ(ResolveOutputFolder(f.tmp.path() / "alias"), real);
    EXPECT_EQ(ResolveOutputFolder(f.tmp.path() / "alias" / "new" / ".." / "newer"), real / "newer");
    if (::geteuid() != 0) {
        GTEST_SKIP() << "a link of another user needs root";
    }
    const fs::path planted = f.link("exch", f.secret, kNobody);
    for (const fs::path& p : {planted, planted / "sub"}) {
        try {
            ResolveOutputFolder(p);
            ADD_FAILURE() << "followed " << p;
        } catch (const std::system_error& e) {
            EXPECT_EQ(e.code(), std::error_code(static_cast<int>(FileFault::OtherUsersEntry),
                                                FileFaultCategory()));
        }
    }
    EXPECT_EQ(ResolveOutputFolder(f.link("mine", real, 0)), real);
}

// No plan writes more than 37,000 lines into an exchange file: more is refused before a line
// is kept (a file of line feeds would otherwise take gigabytes), as many is read.
TEST(FileSafety, ExchangeFilesOfMoreLinesThanAPlanWritesAreRefused) {
    TempFolder tmp;
    const fs::path most = tmp.path() / "Year02.TXT";
    const fs::path tooMany = tmp.path() / "Year03.TXT";
    WriteFileAtomically(most, std::string(37000, '\n'));
    WriteFileAtomically(tooMany, std::string(37001, '\n'));
    EXPECT_EQ(ReadExchangeFile(most).size(), 37000u);
    try {
        ReadExchangeFile(tooMany);
        ADD_FAILURE() << "read";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("more lines than any plan writes"), std::string::npos);
    }
}
