#pragma once
#include "platform/PlatformExport.h"

#include <QPointer>
#include <QWidget>

namespace platform::report {

// One report call at a time in the whole process, whichever library makes it: while a
// report's preview is open, the program's other windows keep working, and a second report
// call would otherwise start on top of the first.
class TAVIXPLATFORM_EXPORT ReportCall {
public:
    // Claims the process's report call; check active() to learn whether it was free.
    ReportCall();
    ~ReportCall();
    ReportCall(const ReportCall&) = delete;
    ReportCall& operator=(const ReportCall&) = delete;

    bool active() const { return active_; }

    // The preview window of the running call, brought to the front when another call is
    // refused.
    static void setWindow(QWidget* window);
    static void raiseWindow();

private:
    bool active_;
};

} // namespace platform::report
