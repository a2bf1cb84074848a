#include "platform/SingleInstance.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>
#include <QWidget>

#include <unistd.h>

namespace platform {
namespace {

constexpr char kRequest[] = "activate";
constexpr char kFound[] = "found\n";
constexpr char kNone[] = "none\n";
// A request line: "activate", window class, caption and the file to open (percent-encoded, as
// a path may hold tabs), separated by tabs. Longer lines are not ours.
constexpr qint64 kMaxRequest = 64 * 1024;
// A local socket's path must fit the system's limit (108 bytes on Linux).
constexpr int kMaxSocketPath = 100;

QString SocketPathFor(const QString& key, const QString& folder) {
    const QString path = QDir(folder).filePath(key + QStringLiteral(".socket"));
    if (path.toLocal8Bit().size() <= kMaxSocketPath) {
        return path;
    }
    return QDir(QDir::tempPath())
        .filePath(key + QStringLiteral("-%1.socket").arg(static_cast<qulonglong>(::getuid())));
}

} // namespace

SingleInstanceGuard::SingleInstanceGuard(const QString& key, const QString& folder)
    : socketPath_(SocketPathFor(key, folder)),
      lock_(QDir(folder).filePath(key + QStringLiteral(".lock"))) {
    QDir().mkpath(folder);
    lock_.setStaleLockTime(0); // only a lock whose process has ended is stale
}

SingleInstanceGuard::~SingleInstanceGuard() {
    if (server_) {
        server_->close();
    }
}

QString SingleInstanceGuard::DefaultFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) {
        return runtime;
    }
    return QDir::tempPath();
}

SingleInstanceGuard::Outcome SingleInstanceGuard::claim(const QString& windowClass,
                                                        const QString& caption, int timeoutMs,
                                                        const QString& fileToOpen) {
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (lock_.tryLock(0)) {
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
    QLocalServer::removeServer(socketPath_); // left behind by a copy that crashed
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_.get(), &QLocalServer::newConnection, this, &SingleInstanceGuard::answer);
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
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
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
