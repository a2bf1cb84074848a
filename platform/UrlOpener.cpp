#include "platform/UrlOpener.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QStandardPaths>
#include <QTimer>

#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {
namespace {

// Starts `program url` in a session of its own; its pid, or -1 when it could not be started.
pid_t StartOpener(const QString& program, const QUrl& url) {
    const QByteArray path = QFile::encodeName(program);
    const QByteArray address = url.toEncoded();
    const pid_t pid = fork();
    if (pid == 0) {
        setsid();
        execl(path.constData(), path.constData(), address.constData(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// Looks at the opener every so often until it ends (often at once; when it is the browser
// itself, only when the browser closes), then tells of a failure.
void WatchOpener(pid_t pid, std::function<void()> failed) {
    auto* timer = new QTimer(QCoreApplication::instance());
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, pid, failed, ticks] {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == 0) {
            if (++*ticks == 50) {
                timer->setInterval(2000); // still running after ten seconds: look less often
            }
            return;
        }
        timer->stop();
        timer->deleteLater();
        const bool ok = done == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!ok && failed) {
            failed();
        }
    });
    timer->start(200);
}

} // namespace

bool OpenUrlWithShell(const QUrl& url, std::function<void()> failed) {
    if (!url.isValid() || url.isEmpty()) {
        return false;
    }
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty() || !QCoreApplication::instance()) {
        return QDesktopServices::openUrl(url);
    }
    const pid_t pid = StartOpener(opener, url);
    if (pid < 0) {
        return false;
    }
    WatchOpener(pid, std::move(failed));
    return true;
}

} // namespace platform
