#pragma once

#include "ProgramLauncher.h"

#include <QList>

namespace rovix::launching {

// Test double: keeps every request, starts nothing and answers with the
// results the test chose.
class RecordingProgramLauncher final : public ProgramLauncher
{
public:
    bool startDetached(const ProgramStart& start) override;
    bool openUrl(const QUrl& url) override;

    QList<ProgramStart> starts;
    QList<QUrl> openedUrls;
    bool startResult = true;
    bool openResult = true;
};

} // namespace rovix::launching
