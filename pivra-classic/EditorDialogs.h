#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace Velkor {

// The questions and warnings of the script-file commands. Tests replace the
// dialogs by answers of their own.
class EditorDialogs
{
public:
    // The answers are empty when the user cancelled.
    static QString askSavePath(const QString& startPath);
    static QString askOpenPath(const QString& startPath);
    static void warn(QWidget* parent, const QString& title, const QString& text);

    struct Replacement
    {
        std::function<QString(const QString& startPath)> askSavePath;
        std::function<QString(const QString& startPath)> askOpenPath;
        std::function<void(const QString& title, const QString& text)> warn;
    };
    // Without a replacement (the default) the real dialogs run.
    static void replace(Replacement replacement);
};

} // namespace Velkor
