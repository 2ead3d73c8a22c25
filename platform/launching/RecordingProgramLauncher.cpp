/*
 * Each call appends its request to a public list, then returns the result field the test preset.
 */
#include "RecordingProgramLauncher.h"

namespace rovix::launching {

bool RecordingProgramLauncher::startDetached(const ProgramStart& start)
{
    starts.append(start);
    return startResult;
}

bool RecordingProgramLauncher::openUrl(const QUrl& url)
{
    openedUrls.append(url);
    return openResult;
}

} // namespace rovix::launching
