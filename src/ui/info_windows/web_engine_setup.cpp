#include "ui/info_windows/web_engine_setup.h"

#include <QCoreApplication>

#include <unistd.h>

namespace qv {

void PrepareWebEngine() {
    // The web view draws through OpenGL contexts shared with the widgets.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The web engine refuses to start its sandbox in a process running as root (as tests and CI do), and
    // would abort the program the first time the browser window opens. Only then is the sandbox switched
    // off; an ordinary user keeps it.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

} // namespace qv
