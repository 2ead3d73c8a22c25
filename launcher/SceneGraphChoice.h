#pragma once

#include <QString>

namespace tovra {

// Whether an OpenGL renderer, named as GL_RENDERER names it, draws with the
// processor rather than a graphics chip (Mesa's llvmpipe, softpipe and
// swrast, SwiftShader, the system's fallback renderers).
bool isSoftwareRenderer(const QString& glRenderer);

// Chooses how the windows' Qt Quick scenes are drawn; to be called once the
// application object exists and before the first Qt Quick window. Where
// OpenGL is only a software rasterizer (a machine without a graphics chip,
// a remote session), or missing, Qt Quick's own software renderer draws
// them: it redraws only what changed, where OpenGL redraws and composes the
// whole window for every frame of an animation. A backend that the user
// asked for (QT_QUICK_BACKEND) is left alone.
void chooseSceneGraphBackend();

} // namespace tovra
