#include "platform/SingleInstance.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr char kRequest[] = "activate";
constexpr char kFound[] = "found\n";
constexpr char kNone[] = "none\n";
// A request line: "activate", window class, caption and the file to open (percent-encoded, as
// a path may hold tabs), separated by tabs. Longer lines are not ours.
constexpr qint64 kMaxRequest = 64 * 1024;
// A later copy sends its request at once: a connection idle longer is dropped, and no more
// than a few are kept open at a time, so that idle connections cannot use up the file handles.
constexpr int kIdleMs = 3000;
constexpr int kMaxOpenConnections = 16;
// How often the running copy makes sure it still listens.
constexpr int kWatchMs = 1000;
// A local socket's path must fit the system's limit (108 bytes on Linux).
constexpr int kMaxSocketPath = 100;

QString SocketPathIn(const QString& folder, const QString& key) {
    return QDir(folder).filePath(key + QStringLiteral(".socket"));
}

bool SocketFits(const QString& folder, const QString& key) {
    return QFile::encodeName(SocketPathIn(folder, key)).size() <= kMaxSocketPath;
}

// A folder (not a link to one) that belongs to the user and that no one else may enter, in a
// folder others cannot rename it out of: one of the user's or root's, closed to others or
// sticky (like /tmp).
bool IsPrivateFolder(const QString& path) {
    const QByteArray name = QFile::encodeName(QDir::cleanPath(path));
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & 077) != 0) {
        return false;
    }
    const QByteArray parent = QFile::encodeName(QFileInfo(QDir::cleanPath(path)).absolutePath());
    struct stat up {};
    return ::stat(parent.constData(), &up) == 0 && (up.st_uid == ::geteuid() || up.st_uid == 0) &&
           ((up.st_mode & (S_IWGRP | S_IWOTH)) == 0 || (up.st_mode & S_ISVTX) != 0);
}

// Creates the folder for the user alone if it is missing. A folder of that name that is a
// link, someone else's or open to others is left alone and refused.
bool MakePrivateFolder(const QString& path) {
    const QString clean = QDir::cleanPath(path);
    QDir().mkpath(QFileInfo(clean).absolutePath());
    const QByteArray name = QFile::encodeName(clean);
    if (::mkdir(name.constData(), 0700) == 0) {
        ::chmod(name.constData(), 0700); // whatever the umask
    } else if (errno != EEXIST) {
        return false;
    }
    return IsPrivateFolder(clean);
}

bool IsSocket(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISSOCK(st.st_mode);
}

// Whether the process at the other end of a connected local socket runs as this user.
bool PeerIsUser(qintptr descriptor) {
    struct ucred cred {};
    socklen_t size = sizeof cred;
    return descriptor >= 0 &&
           ::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &cred, &size) == 0 &&
           size == sizeof cred && cred.uid == ::geteuid();
}

} // namespace

SingleInstanceGuard::SingleInstanceGuard(const QString& key, const QString& folder) {
    const QString place = folder.isEmpty() ? DefaultFolder(key) : folder;
    if (place.isEmpty() || !SocketFits(place, key) || !MakePrivateFolder(place)) {
        qWarning("No private folder for the lock of %s; running without the hand-over.",
                 qPrintable(key));
        return;
    }
    socketPath_ = SocketPathIn(place, key);
    lock_ = std::make_unique<QLockFile>(QDir(place).filePath(key + QStringLiteral(".lock")));
    lock_->setStaleLockTime(0); // only a lock whose process has ended is stale
}

SingleInstanceGuard::~SingleInstanceGuard() {
    delete server_; // with its connections, while their count still exists
}

QString SingleInstanceGuard::DefaultFolder(const QString& key) {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && SocketFits(runtime, key) && IsPrivateFolder(runtime)) {
        return QDir::cleanPath(runtime);
    }
    QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (!QDir::isAbsolutePath(cache)) {
        cache = QDir::homePath() + QStringLiteral("/.cache");
    }
    for (const QString& base : {cache, QDir::tempPath()}) {
        const QString folder = QDir::cleanPath(QDir(base).filePath(key));
        if (SocketFits(folder, key) && MakePrivateFolder(folder)) {
            return folder;
        }
    }
    return {};
}

SingleInstanceGuard::Outcome SingleInstanceGuard::claim(const QString& windowClass,
                                                        const QString& caption, int timeoutMs,
                                                        const QString& fileToOpen) {
    if (!lock_) {
        return Outcome::Primary;
    }
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (lock_->tryLock(0)) {
            becomePrimary();
            return Outcome::Primary;
        }
        const QString reply = askRunningCopy(windowClass, caption, fileToOpen, 1000);
        if (reply == QLatin1String(kFound)) {
            return Outcome::Activated;
        }
        if (deadline.hasExpired()) {
            return Outcome::NotActivated;
        }
        // The running copy is still starting (no socket or no window yet).
        QThread::msleep(100);
    }
}

void SingleInstanceGuard::becomePrimary() {
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstanceGuard::answer);
    listen();
    // The server closes for good, deleting its socket, when accepting a connection fails (no
    // file handle left), without a word; a cleaner of the temporary folder may delete the
    // socket too. Listen again then.
    auto* watch = new QTimer(this);
    connect(watch, &QTimer::timeout, this, [this] {
        if (!server_->isListening() || !IsSocket(socketPath_)) {
            listen();
        }
    });
    watch->start(kWatchMs);
}

void SingleInstanceGuard::listen() {
    server_->close();
    QLocalServer::removeServer(socketPath_); // left behind by a copy that crashed
    // Without the socket the program still runs; later copies then cannot reach it and end.
    server_->listen(socketPath_);
}

QString SingleInstanceGuard::askRunningCopy(const QString& windowClass, const QString& caption,
                                            const QString& fileToOpen, int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (!socket.waitForConnected(timeoutMs)) {
        return {};
    }
    if (!PeerIsUser(socket.socketDescriptor())) {
        socket.abort(); // someone else's socket: tell it nothing
        return {};
    }
    const QByteArray request = QByteArray(kRequest) + '\t' + windowClass.toUtf8() + '\t' +
                               caption.toUtf8() + '\t' + fileToOpen.toUtf8().toPercentEncoding() +
                               '\n';
    socket.write(request);
    if (!socket.waitForBytesWritten(timeoutMs)) {
        return {};
    }
    QByteArray reply;
    QDeadlineTimer deadline(timeoutMs);
    while (!reply.endsWith('\n') && !deadline.hasExpired()) {
        if (!socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
            break;
        }
        reply += socket.readAll();
    }
    return QString::fromUtf8(reply);
}

void SingleInstanceGuard::answer() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        // Too many open already, or another user's program.
        if (openConnections_ >= kMaxOpenConnections || !PeerIsUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++openConnections_;
        connect(socket, &QObject::destroyed, this, [this] { --openConnections_; });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(kIdleMs, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        const auto handle = [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > kMaxRequest) {
                    socket->abort(); // not one of ours
                }
                return;
            }
            const QList<QByteArray> parts = socket->readLine().trimmed().split('\t');
            QWidget* window = nullptr;
            QString file;
            if ((parts.size() == 3 || parts.size() == 4) && parts[0] == kRequest) {
                window = FindWindow(QString::fromUtf8(parts[1]), QString::fromUtf8(parts[2]));
                if (parts.size() == 4) {
                    file = QString::fromUtf8(QByteArray::fromPercentEncoding(parts[3]));
                }
            }
            socket->write(window ? kFound : kNone);
            socket->flush();
            socket->disconnectFromServer();
            if (window) {
                BringToFront(window);
                emit activated(window);
                if (!file.isEmpty()) {
                    emit fileRequested(window, file);
                }
            }
        };
        connect(socket, &QLocalSocket::readyRead, this, handle);
        if (socket->canReadLine()) {
            handle(); // the request arrived before the connection was picked up
        }
    }
}

QWidget* SingleInstanceGuard::FindWindow(const QString& windowClass, const QString& caption) {
    const QByteArray className = windowClass.toLatin1();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->inherits(className.constData()) && w->windowTitle() == caption) {
            return w;
        }
    }
    return nullptr;
}

void SingleInstanceGuard::BringToFront(QWidget* window) {
    if (window->isMinimized()) {
        window->showNormal();
    }
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace platform
