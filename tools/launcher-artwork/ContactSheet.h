#pragma once

#include <QImage>
#include <QString>

// Draws every picture named by a sheet description at 1x and at 2x on the
// background it sits on in the launcher, so that the whole set can be judged
// at a glance. Description lines (paths relative to `root`):
//   # comment
//   section <title>
//   <path> <width> <height> <#background>
// Animated pictures show their first frame and one from the middle.
// On failure returns a null image and sets `error`.
QImage drawContactSheet(const QString& description, const QString& root, QString* error);
