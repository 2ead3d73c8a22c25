/*
 * Picks Qt Quick's software renderer when OpenGL is missing or runs on the processor.
 * glRendererName reads GL_RENDERER through a current context, and isSoftwareRenderer matches that
 * name against known software rasterizers. chooseSceneGraphBackend acts on both, unless the
 * environment already names a backend.
 */
#include "SceneGraphChoice.h"

#include "LauncherProgramLogging.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace tovra {

namespace {

// The renderer's name, read through the context that Qt shares between
// windows; empty when there is no working OpenGL.
QString glRendererName()
{
    // The shared context is used when it exists; otherwise a context of this function's own is
    // created, and an empty name is returned if that fails.
    QOpenGLContext* shared = QOpenGLContext::globalShareContext();
    QOpenGLContext own;
    QOpenGLContext* context = shared;
    if (!context) {
        if (!own.create())
            return QString();
        context = &own;
    }
    QOffscreenSurface surface;
    surface.setFormat(context->format());
    surface.create();
    // glGetString answers only while a context is current on a surface. If there is no surface, or
    // the context cannot be made current, the empty result counts as no OpenGL.
    if (!surface.isValid() || !context->makeCurrent(&surface))
        return QString();
    const auto* name = reinterpret_cast<const char*>(context->functions()->glGetString(GL_RENDERER));
    const QString renderer = name ? QString::fromLatin1(name) : QString();
    context->doneCurrent();
    return renderer;
}

} // namespace

bool isSoftwareRenderer(const QString& glRenderer)
{
    static const char* const kSoftware[] = {
        "llvmpipe",    "softpipe",    "software rasterizer", "swrast",
        "swiftshader", "gdi generic", "basic render driver", "apple software renderer"};
    for (const char* name : kSoftware) {
        // Matching is by substring, ignoring case, so "LLVMPIPE (256 bits)" contains llvmpipe and
        // counts as software.
        if (glRenderer.contains(QLatin1String(name), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

void chooseSceneGraphBackend()
{
    // Either variable being set means the backend was chosen from outside, so nothing is changed.
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QMLSCENE_DEVICE"))
        return;
    const QString renderer = glRendererName();
    if (renderer.isEmpty() || isSoftwareRenderer(renderer)) {
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
        qCDebug(lcLauncherProgram).noquote()
            << "OpenGL renderer" << (renderer.isEmpty() ? "missing" : renderer)
            << "- Qt Quick draws in software";
    }
}

} // namespace tovra
