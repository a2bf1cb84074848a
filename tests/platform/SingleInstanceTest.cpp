/*
 * Tests the guard that lets one copy of a program run per user. This test binary is started again
 * through QProcess with --second to play the later copy, while this process holds the lock, owns
 * the window and keeps its event loop turning so it can answer. Each test claims a guard in a
 * fresh temporary folder, then checks the Outcome the second copy exits with and the activated or
 * fileRequested signals seen here. The choice of folder is tested by steering XDG_RUNTIME_DIR,
 * XDG_CACHE_HOME and TMPDIR through ScopedEnv. Tests that need another user fork a child that
 * drops to nobody, which works only when run as root.
 */
#include "platform/SingleInstance.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

// Stands in for a program's main window class.
class TMainForm : public QWidget {
    Q_OBJECT
};

namespace {

// Shared by every guard here. The folder test builds the expected file names from it, as kKey plus
// .lock and .socket, and uses it as the subfolder name under the cache and temp places.
const QString kKey = QStringLiteral("guard-test");

// The second copy: this test program started again with "--second FOLDER CAPTION MS [FILE]".
int RunSecondCopy(int argc, char** argv) {
    // argv[2] is the folder shared with the first copy, so both guards look for the same lock and
    // socket.
    platform::SingleInstanceGuard guard(kKey, QString::fromLocal8Bit(argv[2]));
    // The Outcome value becomes the process exit code, which secondCopy compares with
    // int(Outcome::...). argv[3] is the caption, argv[4] the wait in milliseconds (toInt gives 0
    // for text that is not a number), and argv[5], when present, the file to hand over.
    return static_cast<int>(guard.claim(
        QStringLiteral("TMainForm"), QString::fromLocal8Bit(argv[3]), QByteArray(argv[4]).toInt(),
        argc > 5 ? QString::fromLocal8Bit(argv[5]) : QString()));
}

// Gives the permission bits of the path itself, not of a link target, because lstat is used. The
// mask 07777 drops the file type, so a folder made with 0700 compares equal to 0700. Returns -1
// when the path cannot be read, which lets a test wait for a socket file by checking for a value
// above 0.
int ModeOf(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// Sets environment variables for one test and puts the old values back after it.
class ScopedEnv {
public:
    void set(const char* name, const QByteArray& value) {
        // The old value and whether it was set are recorded before anything changes. A null
        // QByteArray unsets the variable, as the unset runtime row needs.
        saved_.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        if (value.isNull()) {
            qunsetenv(name);
        } else {
            qputenv(name, value);
        }
    }
    // Restores in reverse order, so a name set twice ends with the value it had before the test.
    ~ScopedEnv() {
        for (auto it = saved_.crbegin(); it != saved_.crend(); ++it) {
            if (it->wasSet) {
                qputenv(it->name, it->value);
            } else {
                qunsetenv(it->name);
            }
        }
    }

private:
    // name is kept as a pointer, not a copy; every caller here passes a string literal.
    struct Saved {
        const char* name;
        QByteArray value;
        bool wasSet;
    };
    QList<Saved> saved_;
};

// Runs `body` in a child process as the user nobody (the tests run as root) and returns the
// child's id; its exit code is what `body` returns.
template <typename Body> pid_t ForkAsNobody(Body body) {
    // After fork only the child runs body, and it leaves through _exit so it never returns into
    // the test runner and runs the remaining tests a second time.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The group is dropped before the user, because after setuid the process can no longer
        // change its group. 99 marks a failed drop and differs from the 0 to 3 the bodies return.
        _exit(::setgid(65534) == 0 && ::setuid(65534) == 0 ? body() : 99);
    }
    return pid;
}

// Waits for the child while this process keeps answering; -1 when it does not end in time.
int WaitForChild(pid_t pid, int timeoutMs) {
    // The child may need this process to answer on its socket, so instead of a blocking waitpid
    // the loop checks with WNOHANG and runs the Qt event loop for 20 ms between checks.
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            // A child ended by a signal also yields -1, the same as a timeout.
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        QTest::qWait(20);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    // The child outlived the deadline; it was killed with SIGKILL and reaped first, so no zombie
    // stays behind.
    return -1;
}

// Builds the Unix socket address that the forked children pass to plain bind and connect calls.
// The struct is zero-initialised, so when the encoded path is shorter than sun_path the copied
// bytes stay followed by a terminating zero.
sockaddr_un AddressOf(const QString& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::copy(name.begin(), name.end(), address.sun_path);
    return address;
}

} // namespace

// Each private slot is one case run by QTest::qExec from main; secondCopy is how every case plays
// the later copy.
class SingleInstanceTest : public QObject {
    Q_OBJECT

    // Starts the second copy and waits for its exit code while this copy keeps answering.
    static int secondCopy(const QString& folder, const QString& caption, int timeoutMs,
                          const QString& file = {}) {
        // p lives only in this call. On a timeout it is killed so a hung second copy does not stay
        // behind, and -1 is returned.
        QProcess p;
        // Waiting through QSignalSpy rather than a blocking wait keeps this process's event loop
        // running, so the guard here can accept the second copy's connection and answer it.
        QSignalSpy finished(&p, &QProcess::finished);
        QStringList args{QStringLiteral("--second"), folder, caption, QString::number(timeoutMs)};
        if (!file.isEmpty()) {
            args << file;
        }
        // Starts this same binary; main sees --second with five or six arguments and runs
        // RunSecondCopy instead of the tests.
        p.start(QCoreApplication::applicationFilePath(), args);
        if (!finished.wait(20000)) {
            p.kill();
            return -1;
        }
        return p.exitCode();
    }

private slots:
    // activated and fileRequested carry a QWidget*. Registering that type lets QSignalSpy store
    // the argument in a QVariant, so value<QWidget*>() can read it back.
    void initTestCase() { qRegisterMetaType<QWidget*>(); }

    void secondCopyBringsTheWindowToTheFront() {
        QTemporaryDir dir;
        platform::SingleInstanceGuard guard(kKey, dir.path());
        QCOMPARE(guard.claim("TMainForm", "Main"), platform::SingleInstanceGuard::Outcome::Primary);
        TMainForm window;
        window.setWindowTitle(QStringLiteral("Main"));
        // The window starts minimised, so the later check that it is no longer minimised shows
        // that activation restored it.
        window.showMinimized();
        QSignalSpy activated(&guard, &platform::SingleInstanceGuard::activated);
        QCOMPARE(secondCopy(dir.path(), "Main", 5000),
                 int(platform::SingleInstanceGuard::Outcome::Activated));
        QCOMPARE(activated.size(), 1);
        // The signal carries the window found by class name TMainForm and caption Main, which is
        // this one.
        QCOMPARE(activated[0][0].value<QWidget*>(), &window);
        QVERIFY(!window.isMinimized());
    }

    // The second copy passes the path as argv[5]; it has to reach fileRequested unchanged,
    // together with the same window.
    void secondCopyHandsOverTheFileToOpen() {
        QTemporaryDir dir;
        platform::SingleInstanceGuard guard(kKey, dir.path());
        QCOMPARE(guard.claim("TMainForm", "Main"), platform::SingleInstanceGuard::Outcome::Primary);
        TMainForm window;
        window.setWindowTitle(QStringLiteral("Main"));
        window.show();
        QSignalSpy requested(&guard, &platform::SingleInstanceGuard::fileRequested);
        // Blanks, a tab, a percent sign and letters beyond ASCII travel unchanged.
        const QString file = QStringLiteral("/home/u/Kunden Ä/50%\tplan.qnta");
        QCOMPARE(secondCopy(dir.path(), "Main", 5000, file),
                 int(platform::SingleInstanceGuard::Outcome::Activated));
        QCOMPARE(requested.size(), 1);
        QCOMPARE(requested[0][0].value<QWidget*>(), &window);
        QCOMPARE(requested[0][1].toString(), file);
    }

    // Neither widget matches both class and caption: window is a TMainForm with another title, and
    // plain has the title but is a plain QWidget. The second copy waits 400 ms and must end
    // NotActivated.
    void onlyTheWindowWithTheCaptionCounts() {
        QTemporaryDir dir;
        platform::SingleInstanceGuard guard(kKey, dir.path());
        QCOMPARE(guard.claim("TMainForm", "Main"), platform::SingleInstanceGuard::Outcome::Primary);
        TMainForm window;
        window.setWindowTitle(QStringLiteral("Something else"));
        QWidget plain;
        plain.setWindowTitle(QStringLiteral("Main"));
        QCOMPARE(secondCopy(dir.path(), "Main", 400),
                 int(platform::SingleInstanceGuard::Outcome::NotActivated));
    }

    // Each row prepares the three candidate places and names where lock and socket should end up.
    // run means XDG_RUNTIME_DIR itself, cache and tmp mean a kKey subfolder under XDG_CACHE_HOME
    // or TMPDIR, and none means no place qualified.
    void lockAndSocketStayInAPrivateFolder_data() {
        QTest::addColumn<QString>("runtime");  // unset, private, open, others, link
        QTest::addColumn<QString>("cache");    // fine, open, deep, others
        QTest::addColumn<QString>("temp");     // fine, others
        QTest::addColumn<QString>("expected"); // run, cache, tmp or none
        QTest::newRow("no runtime folder") << "unset"
                                           << "fine"
                                           << "fine"
                                           << "cache";
        QTest::newRow("private runtime folder") << "private"
                                                << "fine"
                                                << "fine"
                                                << "run";
        QTest::newRow("runtime folder open to others") << "open"
                                                       << "fine"
                                                       << "fine"
                                                       << "cache";
        QTest::newRow("runtime folder of another user") << "others"
                                                        << "fine"
                                                        << "fine"
                                                        << "cache";
        // run is a symbolic link to a private 0700 folder, yet the cache is expected, so a runtime
        // folder reached through a link is refused even when its target is private.
        QTest::newRow("runtime folder is a link") << "link"
                                                  << "fine"
                                                  << "fine"
                                                  << "cache";
        QTest::newRow("cache folder taken, open to others") << "unset"
                                                            << "open"
                                                            << "fine"
                                                            << "tmp";
        QTest::newRow("cache folder taken by another user") << "unset"
                                                            << "others"
                                                            << "fine"
                                                            << "tmp";
        // The cache home is nested 90 characters deeper, making the socket path inside it too long
        // for a Unix socket address, so the temp folder is expected instead.
        QTest::newRow("cache too deep for a socket name") << "unset"
                                                          << "deep"
                                                          << "fine"
                                                          << "tmp";
        // The runtime folder is open to everyone, and both the cache and the temp subfolders are
        // owned by nobody, so every place fails. The claim still has to succeed as Primary.
        QTest::newRow("nowhere safe") << "open"
                                      << "others"
                                      << "others"
                                      << "none";
    }

    void lockAndSocketStayInAPrivateFolder() {
        QFETCH(QString, runtime);
        QFETCH(QString, cache);
        QFETCH(QString, temp);
        QFETCH(QString, expected);
        const bool root = ::geteuid() == 0;
        // Rows that chown a folder to nobody need root, because chown to another user fails
        // otherwise.
        if (!root && (runtime == "others" || cache == "others" || temp == "others")) {
            QSKIP("needs root to hand a folder to another user");
        }
        QTemporaryDir dir;
        QDir top(dir.path());
        // folder makes top/name, sets its mode and can hand it to nobody. QVERIFY inside the
        // lambda returns only from the lambda, so a failure is recorded but the test body goes on.
        const auto folder = [&](const QString& name, int mode, bool others) {
            top.mkpath(name);
            const QByteArray path = QFile::encodeName(top.filePath(name));
            QVERIFY(::chmod(path.constData(), mode) == 0);
            if (others) {
                QVERIFY(::chown(path.constData(), 65534, 65534) == 0);
            }
        };
        ScopedEnv env;
        if (runtime == "unset") {
            env.set("XDG_RUNTIME_DIR", QByteArray());
        } else if (runtime == "link") {
            folder("private", 0700, false);
            QVERIFY(QFile::link(top.filePath("private"), top.filePath("run")));
            env.set("XDG_RUNTIME_DIR", QFile::encodeName(top.filePath("run")));
        } else {
            folder("run", runtime == "open" ? 0777 : 0700, runtime == "others");
            env.set("XDG_RUNTIME_DIR", QFile::encodeName(top.filePath("run")));
        }
        // Only the deep row nests the cache home. The kKey subfolder is made beforehand only for
        // the open and others rows, so the fine row leaves it for the guard to create.
        const QString cacheHome = cache == "deep" ? "cache/" + QString(90, 'c') : "cache";
        if (cache == "open" || cache == "others") {
            folder("cache/" + kKey, cache == "open" ? 0777 : 0700, cache == "others");
        }
        env.set("XDG_CACHE_HOME", QFile::encodeName(top.filePath(cacheHome)));
        if (temp == "others") {
            // A temp subfolder with mode 0700 but owned by nobody, which must be refused.
            folder("tmp/" + kKey, 0700, true);
        }
        // tmp always exists; mkpath does nothing more when the others row has already created it.
        top.mkpath("tmp");
        env.set("TMPDIR", QFile::encodeName(top.filePath("tmp")));

        // No folder argument here, so the guard picks its place from the environment set above.
        platform::SingleInstanceGuard guard(kKey);
        // No other copy runs, so every row must come out Primary within the 500 ms wait.
        QCOMPARE(guard.claim("TMainForm", "Main", 500),
                 platform::SingleInstanceGuard::Outcome::Primary);
        if (expected == "none") {
            // socketPath is read only after the claim and is empty when no place passed, e.g. in
            // the nowhere safe row.
            QVERIFY(guard.socketPath().isEmpty()); // runs, but hands nothing over
            return;
        }
        // For run the files sit directly in XDG_RUNTIME_DIR; otherwise they sit in a kKey
        // subfolder, e.g. tmp/guard-test/guard-test.socket.
        const QString place = top.filePath(expected == "run" ? expected : expected + "/" + kKey);
        QCOMPARE(guard.socketPath(), place + "/" + kKey + ".socket");
        QVERIFY(QFileInfo::exists(guard.socketPath()));
        QVERIFY(QFileInfo::exists(place + "/" + kKey + ".lock"));
        // Whichever place was chosen must end up with exactly mode 0700.
        QCOMPARE(ModeOf(place), 0700);
    }

    // The tests below act as another user from a child process that drops to nobody.
    void aSocketOfAnotherUserHearsNothing() {
        // Another user listens on this user's socket path while this user's lock is held, so claim
        // sees a running copy but must not send it anything. The child reports whether any request
        // bytes reached it.
        if (::geteuid() != 0) {
            QSKIP("needs root to act as another user");
        }
        QTemporaryDir dir;
        platform::SingleInstanceGuard guard(kKey, dir.path());
        // socketPath is already known after construction, before claim is called.
        const QString socketPath = guard.socketPath();
        // Holding the lock file under the guard's lock name makes claim treat a first copy as
        // running.
        QLockFile running(dir.filePath(kKey + ".lock"));
        QVERIFY(running.tryLock(0));
        // Someone else gets to listen where this user's copy would, and answers "found".
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0777) == 0);
        const sockaddr_un address = AddressOf(socketPath);
        // As nobody the child binds where the 0777 folder now lets it, and answers each connection
        // with found. It returns 1 if any peer sent bytes within 500 ms and 2 if binding or
        // listening failed, and it stops after 2.5 s without a new connection.
        const pid_t pid = ForkAsNobody([&address] {
            const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (::bind(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
                ::listen(server, 8) != 0) {
                return 2;
            }
            int heard = 0;
            pollfd waiting{server, POLLIN, 0};
            while (::poll(&waiting, 1, 2500) > 0) {
                const int peer = ::accept(server, nullptr, nullptr);
                (void)!::write(peer, "found\n", 6);
                pollfd reading{peer, POLLIN, 0};
                char buffer[256];
                if (::poll(&reading, 1, 500) > 0 && ::read(peer, buffer, sizeof buffer) > 0) {
                    heard = 1;
                }
                ::close(peer);
            }
            return heard;
        });
        // Claiming before the child's socket file exists would find no listener and would not test
        // the refusal, so the test waits for the file first.
        QTRY_VERIFY(ModeOf(socketPath) > 0);
        // Within its 1000 ms the claim must end NotActivated without handing the file path to the
        // foreign listener.
        QCOMPARE(guard.claim("TMainForm", "Main", 1000, "/home/u/secret.qnta"),
                 platform::SingleInstanceGuard::Outcome::NotActivated);
        QCOMPARE(WaitForChild(pid, 5000), 0); // it was never sent the request
    }

    // The reverse case: this user's guard listens, and a client running as nobody sends a complete
    // activate request. The guard must close the connection without answering and emit nothing.
    void aCopyOfAnotherUserIsNotAnswered() {
        if (::geteuid() != 0) {
            QSKIP("needs root to act as another user");
        }
        QTemporaryDir dir;
        platform::SingleInstanceGuard guard(kKey, dir.path());
        QCOMPARE(guard.claim("TMainForm", "Main"), platform::SingleInstanceGuard::Outcome::Primary);
        TMainForm window;
        window.setWindowTitle(QStringLiteral("Main"));
        window.show();
        QSignalSpy activated(&guard, &platform::SingleInstanceGuard::activated);
        // Let the other user reach the socket, as if the folder were shared.
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0777) == 0);
        // The socket file itself is opened to everyone too, so connect succeeds and the refusal
        // has to come from the guard.
        QVERIFY(::chmod(QFile::encodeName(guard.socketPath()).constData(), 0777) == 0);
        const sockaddr_un address = AddressOf(guard.socketPath());
        const pid_t pid = ForkAsNobody([&address] {
            const int client = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (::connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address) !=
                0) {
                return 2;
            }
            // Tab-separated fields ended by a newline, with the file field percent-encoded; the
            // length sent leaves out the array's closing zero.
            const char request[] = "activate\tTMainForm\tMain\t%2Fetc%2Fpasswd\n";
            if (::write(client, request, sizeof request - 1) != sizeof request - 1) {
                return 3;
            }
            pollfd reading{client, POLLIN, 0};
            char buffer[64];
            // Returns 1 if any byte comes back within 3 s, and 0 if the guard closes the
            // connection or stays silent. 2 and 3 mark a failed connect or write.
            return ::poll(&reading, 1, 3000) > 0 && ::read(client, buffer, sizeof buffer) > 0 ? 1
                                                                                              : 0;
        });
        QCOMPARE(WaitForChild(pid, 5000), 0); // closed without an answer
        QCOMPARE(activated.size(), 0);
    }

    // Sixty-four clients connect and send nothing. The guard may keep at most sixteen of them and
    // must drop the rest at once, and after the held ones time out a real second copy, given 8 s,
    // must still get through.
    void idleConnectionsDoNotEndTheHandOver() {
        QTemporaryDir dir;
        platform::SingleInstanceGuard guard(kKey, dir.path());
        QCOMPARE(guard.claim("TMainForm", "Main"), platform::SingleInstanceGuard::Outcome::Primary);
        TMainForm window;
        window.setWindowTitle(QStringLiteral("Main"));
        window.show();
        // flood owns every idle socket, so they are all deleted when the test returns.
        QObject flood;
        QList<QLocalSocket*> idle;
        for (int i = 0; i < 64; ++i) {
            idle.append(new QLocalSocket(&flood));
            idle.back()->connectToServer(guard.socketPath());
        }
        // Counts the idle sockets that are in the given state.
        const auto count = [&idle](QLocalSocket::LocalSocketState state) {
            return std::count_if(idle.cbegin(), idle.cend(),
                                 [state](QLocalSocket* s) { return s->state() == state; });
        };
        // A few are held open, the rest are closed at once (well before the idle ones time out).
        QTRY_VERIFY_WITH_TIMEOUT(count(QLocalSocket::ConnectingState) == 0 &&
                                     count(QLocalSocket::ConnectedState) > 0 &&
                                     count(QLocalSocket::ConnectedState) <= 16,
                                 2000);
        // Once the idle ones time out, a later copy gets through.
        QCOMPARE(secondCopy(dir.path(), "Main", 8000),
                 int(platform::SingleInstanceGuard::Outcome::Activated));
        // By the time the second copy has finished, the guard has closed every held idle
        // connection.
        QCOMPARE(count(QLocalSocket::ConnectedState), 0);
    }

    // Two ways the listening socket can vanish; in both the second copy must still reach the
    // first.
    void theServerListensAgain_data() {
        QTest::addColumn<bool>("closeServer");
        QTest::newRow("server closed (as when accepting fails)") << true;
        QTest::newRow("socket file deleted") << false;
    }

    void theServerListensAgain() {
        QFETCH(bool, closeServer);
        QTemporaryDir dir;
        platform::SingleInstanceGuard guard(kKey, dir.path());
        QCOMPARE(guard.claim("TMainForm", "Main"), platform::SingleInstanceGuard::Outcome::Primary);
        TMainForm window;
        window.setWindowTitle(QStringLiteral("Main"));
        window.show();
        if (closeServer) {
            // findChild reaches the guard's own QLocalServer. Closing it removes its socket file
            // on Unix, as the next check confirms.
            guard.findChild<QLocalServer*>()->close();
        } else {
            QVERIFY(QFile::remove(guard.socketPath()));
        }
        QVERIFY(!QFileInfo::exists(guard.socketPath()));
        QCOMPARE(secondCopy(dir.path(), "Main", 5000),
                 int(platform::SingleInstanceGuard::Outcome::Activated));
    }

    // first is destroyed at the end of the inner block and has to free the lock there. next then
    // has to claim Primary within 500 ms, which fails if the lock outlives the destructor.
    void theLockPassesOnWhenTheFirstCopyEnds() {
        QTemporaryDir dir;
        {
            platform::SingleInstanceGuard first(kKey, dir.path());
            QCOMPARE(first.claim("TMainForm", "Main"),
                     platform::SingleInstanceGuard::Outcome::Primary);
        }
        // Same folder and key as first, so both use the same lock file.
        platform::SingleInstanceGuard next(kKey, dir.path());
        QCOMPARE(next.claim("TMainForm", "Main", 500),
                 platform::SingleInstanceGuard::Outcome::Primary);
    }
};

int main(int argc, char** argv) {
    // Both roles need the QApplication. Five or six arguments with --second are the program, the
    // flag, folder, caption, milliseconds and an optional file, and they select the second-copy
    // role.
    QApplication app(argc, argv);
    if ((argc == 5 || argc == 6) && QByteArray(argv[1]) == "--second") {
        return RunSecondCopy(argc, argv);
    }
    SingleInstanceTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SingleInstanceTest.moc"
