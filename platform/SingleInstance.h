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
class TAVIXPLATFORM_EXPORT SingleInstanceGuard : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        Primary,     // this copy runs the program
        Activated,   // the running copy brought its window to the front
        NotActivated // another copy holds the lock but did not answer in time
    };

    // `folder`: where the lock and the socket live; private to the user.
    explicit SingleInstanceGuard(const QString& key, const QString& folder = DefaultFolder());
    ~SingleInstanceGuard() override;

    // `fileToOpen`: an absolute path passed on to the running copy (fileRequested), or empty.
    Outcome claim(const QString& windowClass, const QString& caption, int timeoutMs = 5000,
                  const QString& fileToOpen = {});

    // $XDG_RUNTIME_DIR when it exists, else the temporary folder.
    static QString DefaultFolder();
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
    void answer();
    QString askRunningCopy(const QString& windowClass, const QString& caption,
                           const QString& fileToOpen, int timeoutMs);

    QString socketPath_;
    QLockFile lock_;
    std::unique_ptr<QLocalServer> server_;
};

} // namespace platform
