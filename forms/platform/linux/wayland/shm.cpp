// A client buffer integration for windows drawn in shared memory only.
//
// Qt 6.4 draws a window's title bar and frame itself on Wayland only where
// its client buffer integration says it can; the one Qt ships, wayland-egl,
// says so after starting EGL, which loads the OpenGL driver: about a third of
// a program's start-up, for a window that is never drawn with OpenGL. This
// integration says so at once and offers no OpenGL: every window of a widget
// program is drawn in shared memory, as it is with wayland-egl, and now with
// its title bar and no driver loaded. A program that asks for an OpenGL
// window or context gets none.

#include "clientbuffer.h"

namespace {

using namespace QtWaylandClient;

class ShmIntegration final : public QWaylandClientBufferIntegration {
public:
    void initialize(QWaylandDisplay*) override {}
    bool supportsWindowDecoration() const override { return true; }
    QWaylandWindow* createEglWindow(QWindow*) override { return nullptr; }
    QPlatformOpenGLContext* createPlatformOpenGLContext(const QSurfaceFormat&, QPlatformOpenGLContext*) const override
    {
        return nullptr;
    }
};

class ShmIntegrationPlugin final : public QWaylandClientBufferIntegrationPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TOLVEK_CLIENT_BUFFER_INTEGRATION_IID FILE "tolvek-shm.json")
public:
    QWaylandClientBufferIntegration* create(const QString&, const QStringList&) override { return new ShmIntegration; }
};

} // namespace

#include "shm.moc"
