#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <chrono>
#include <memory>

class QTemporaryDir;

namespace tovra {

// Small HTML pages that send the system browser on to a web application.
// The target URL carries the robot's password, so the pages are readable by
// the user alone, lie in a folder of their own and are removed a while after
// the browser got them, and at the latest with this object.
class RedirectPages : public QObject
{
    Q_OBJECT
public:
    // Long enough for a browser that is still starting to read the page.
    static constexpr std::chrono::milliseconds kLifetime{10000};

    explicit RedirectPages(QObject* parent = nullptr);
    ~RedirectPages() override;

    // Writes a page that redirects to `target` and returns its path, or an
    // empty string when it could not be written. The page is removed after
    // kLifetime.
    QString create(const QUrl& target);

    static QByteArray pageContent(const QUrl& target);

private:
    std::unique_ptr<QTemporaryDir> m_folder;
};

} // namespace tovra
