#pragma once

#include <QDialog>
#include <QUrl>

#include <set>
#include <string>

namespace Velkor {

// The About dialog of the family's programs: icon, name and version, a
// description with the help link, an optional usage text, the credits that
// concern the program and the libraries in use.
class AboutBox : public QDialog
{
    Q_OBJECT

public:
    struct Parameters
    {
        QString name;
        QString iconPath;           // SVG or gzipped SVG, normally a resource
        QString description;        // rich text
        QUrl helpUrl;               // empty: no help paragraph
        QString usage;              // empty: no Usage tab
        std::set<std::string> tags; // the credit tags this program lists
    };

    AboutBox(QWidget* parent, const Parameters& parameters);
    ~AboutBox() override;
};

} // namespace Velkor
