#pragma once

#include <memory>

class QFileDialog;

namespace tovra {

// Deletes a file dialog. Qt's dialog writes its state (the folder last
// visited, the history, the sidebar, the view) to the user's
// QtProject.conf when it is destroyed, as any settings: on a full disk or
// past a file-size limit Qt would put a cut file in place and say nothing.
// Here the dialog writes a copy instead, which replaces the file only when
// whole (rovix::file_size_limit::WholeSettings); else the file stays as it
// was, with a warning. Every file dialog of the programs is deleted so.
struct FileDialogDeleter
{
    void operator()(QFileDialog* dialog) const;
};

using FileDialogPointer = std::unique_ptr<QFileDialog, FileDialogDeleter>;

} // namespace tovra
