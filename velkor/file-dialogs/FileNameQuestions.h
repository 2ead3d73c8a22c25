#pragma once

#include <QString>

class QWidget;

namespace tovra {

// QFileDialog::getOpenFileName and getSaveFileName (local files, Qt's
// options), with the dialog deleted through FileDialogDeleter so that its
// state is written whole or not at all.
class FileNameQuestions
{
public:
    // Empty when the user cancelled.
    static QString askOpenFileName(QWidget* parent, const QString& caption, const QString& startPath,
                                   const QString& filter);
    // `selectedFilter` (optional) names the filter shown first, and is
    // given the one chosen.
    static QString askSaveFileName(QWidget* parent, const QString& caption, const QString& startPath,
                                   const QString& filter, QString* selectedFilter = nullptr);
};

} // namespace tovra
