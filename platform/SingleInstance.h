#pragma once
#include "platform/PlatformExport.h"

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QWidget;

namespace platform {

// Keeps a program to one running copy per user. The first copy takes a lock file and listens
// on a local socket beside it; a later copy asks it to bring its main window (found by class
// name and caption) to the front, and then ends. The request may carry a file for the running
// copy to open (a document double-clicked in the file manager).
//
// The lock and the socket live only in a folder no other user can enter, and each side checks
// that the process at the other end of the socket runs as the same user before trusting it.
class TAVIXPLATFORM_EXPORT SingleInstanceGuard : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        Primary,     // this copy runs the program
        Activated,   // the running copy brought its window to the front
        NotActivated // another copy holds the lock but did not answer in time
    };

    // `folder`: where the lock and the socket live; empty picks DefaultFolder(key). A folder
    // that is missing is created for the user alone; one that others can reach, or that is
    // too deep for a socket name, is not used: the program then runs without the hand-over.
    explicit SingleInstanceGuard(const QString& key, const QString& folder = {});
    ~SingleInstanceGuard() override;

    // `fileToOpen`: an absolute path passed on to the running copy (fileRequested), or empty.
    Outcome claim(const QString& windowClass, const QString& caption, int timeoutMs = 5000,
                  const QString& fileToOpen = {});

    // A folder only the user can enter and deep enough for the socket of `key`, created if
    // need be: $XDG_RUNTIME_DIR when it is such a folder already, else `key` in the user's
    // cache folder ($XDG_CACHE_HOME or ~/.cache), else `key` in the temporary folder. Empty
    // when none of them is safe.
    static QString DefaultFolder(const QString& key);
    // Empty when no safe folder was found.
    QString socketPath() const { return socketPath_; }

    // The window of the class with the caption among the top-level widgets, or nullptr.
    static QWidget* FindWindow(const QString& windowClass, const QString& caption);
    // Restores the window if it is minimised, raises it and gives it the focus.
    static void BringToFront(QWidget* window);

signals:
    void activated(QWidget* window);
    // After activated, when the later copy named a file.
    void fileRequested(QWidget* window, const QString& path);

private:
    void becomePrimary();
    void listen();
    void answer();
    QString askRunningCopy(const QString& windowClass, const QString& caption,
                           const QString& fileToOpen, int timeoutMs);

    QString socketPath_;
    std::unique_ptr<QLockFile> lock_; // none without a safe folder
    QLocalServer* server_ = nullptr;
    int openConnections_ = 0;
};

} // namespace platform
