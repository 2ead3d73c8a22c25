/*
 * Builds the About dialog from its Parameters, all in the constructor. A header holds a 64-pixel
 * icon drawn from SVG, the name and the version. Below it are tabs for the description, an
 * optional usage text, the authors, the thanks and the libraries, then a close button. Credit rows
 * come from the shared tables through AboutRows and are filtered by the program's tags. Each row
 * is a rich-text label set into a list without selection, and the label opens its own links.
 */
#include "AboutBox.h"

#include "AboutCatalogues.h"
#include "AboutRows.h"
#include "Contributors.h"
#include "VelkorVersion.h"
#include "WidgetsLogging.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QVBoxLayout>

namespace Velkor {

namespace {

const QString familySite = QStringLiteral("https://www.velkor.org");
const QString familySiteHost = QStringLiteral("www.velkor.org");
const QString licenceUrl = QStringLiteral("https://www.velkor.org/licence");
const QString qtSite = QStringLiteral("https://www.qt.io");
const QString flatBuffersSite = QStringLiteral("https://flatbuffers.dev");

// The SVG is rendered scaled to the whole transparent 64×64 pixmap. A file that cannot be read
// leaves the pixmap blank but still 64 pixels square, so the header keeps its layout.
QPixmap programIcon(const QString& path)
{
    QPixmap icon(64, 64);
    icon.fill(Qt::transparent);
    QSvgRenderer renderer(path);
    if (renderer.isValid()) {
        QPainter painter(&icon);
        renderer.render(&painter);
    } else {
        qCDebug(lcEditorWidgets) << "AboutBox: no picture in" << path;
    }
    return icon;
}

// A tab page: a plain widget whose layout holds the one given widget.
QWidget* page(QWidget* content)
{
    auto* widget = new QWidget;
    auto* layout = new QHBoxLayout(widget);
    layout->addWidget(content);
    return widget;
}

// Rich text is set explicitly rather than detected, so every snippet is parsed as markup, and the
// label opens its links itself.
QLabel* linkLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::RichText);
    label->setOpenExternalLinks(true);
    return label;
}

// The row's height comes from the list's line spacing. With a 17-pixel spacing, a 4-line
// contributor row gets 68 pixels and a 3-line institution row gets 51. The label stands in for the
// item's text, which stays empty.
void addRow(QListWidget* list, const QString& text, int lines)
{
    auto* item = new QListWidgetItem(list);
    const int lineHeight = list->fontMetrics().lineSpacing();
    if (lineHeight >= 0)
        item->setSizeHint(QSize(200, lines * lineHeight));
    QLabel* label = linkLabel(text);
    label->setStyleSheet(QStringLiteral("QLabel { margin: 3px }"));
    list->setItemWidget(item, label);
}

// Entries keep the table's order. Those not listed for these tags are left out, so an empty tag
// set keeps only entries tagged "all".
QListWidget* creditsList(const std::vector<Contributor>& contributors, const std::set<std::string>& tags)
{
    auto* list = new QListWidget;
    list->setSelectionMode(QAbstractItemView::NoSelection);
    for (const Contributor& contributor : contributors) {
        if (AboutRows::isListed(contributor, tags))
            addRow(list, AboutRows::contributorRow(contributor), 4);
    }
    return list;
}

} // namespace

AboutBox::AboutBox(QWidget* parent, const Parameters& parameters) : QDialog(parent)
{
    registerAboutCatalogues();
    auto* header = new QHBoxLayout;
    auto* iconLabel = new QLabel;
    iconLabel->setPixmap(programIcon(parameters.iconPath));
    header->addWidget(iconLabel);
    header->addSpacing(16);
    header->addWidget(
        new QLabel(QStringLiteral("<p style=\"font-size: large\">%1</p><p>%2</p>")
                       .arg(parameters.name, tr("Version %1").arg(QLatin1String(VELKOR_VERSION)))));
    header->addStretch();

    auto* tabs = new QTabWidget;

    // The description goes in as markup. A non-empty help address adds a paragraph whose link text
    // has no scheme, user or final slash.
    QString about = QStringLiteral("<p>%1</p>").arg(parameters.description);
    if (!parameters.helpUrl.isEmpty()) {
        about +=
            QStringLiteral("<p>%1</p>")
                .arg(tr("You can find more information online at <a href=\"%1\">%2</a>.")
                         .arg(parameters.helpUrl.toString(), AboutRows::helpLinkText(parameters.helpUrl)));
    }
    about +=
        QStringLiteral("<p>%1</p>")
            .arg(tr("This program is part of Velkor, a set of tools which allow beginners to program robots "
                    "easily and efficiently. For more information about Velkor, visit %1.")
                     .arg(QStringLiteral("<a href=\"%1\">%2</a>").arg(familySite, familySiteHost)));
    about += QStringLiteral("<p>%1</p>")
                 .arg(tr("Velkor comes with ABSOLUTELY NO WARRANTY. It is distributed under the terms of its "
                         "<a href=\"%1\">licence</a>.")
                          .arg(licenceUrl));
    QLabel* aboutLabel = linkLabel(about);
    aboutLabel->setWordWrap(true);
    aboutLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    tabs->addTab(page(aboutLabel), tr("About"));

    // Without a usage text the tab is not added at all, so the tab count varies between programs.
    if (!parameters.usage.isEmpty())
        tabs->addTab(page(new QLabel(parameters.usage)), tr("Usage"));

    tabs->addTab(page(creditsList(authorList, parameters.tags)), tr("Authors"));

    // The Thanks tab starts with the filtered thanks table. Institutions and grants are appended
    // for every program whatever its tags, each in a three-line row.
    QListWidget* thanks = creditsList(thanksList, parameters.tags);
    for (const SupportingInstitution& institution : supportingInstitutions)
        addRow(thanks, AboutRows::institutionRow(institution), 3);
    for (const Grant& grant : grants)
        addRow(thanks, AboutRows::grantRow(grant), 3);
    tabs->addTab(page(thanks), tr("Thanks To"));

    // The multi-argument arg fills %1 with the name, %2 with the version and %3 with the link
    // target, whatever order a translation puts them in.
    const QString entry = tr("<b><a href=\"%3\">%1</a></b> version %2");
    const auto item = [](const QString& content) {
        return QStringLiteral("<li style=\"margin-top:5px; margin-bottom:5px;\">%1</li>").arg(content);
    };
    // The build's revision and the running Qt's version are text, not markup.
    QString libraries = tr("The following software are used in Velkor:") + QStringLiteral("<ul>");
    libraries += item(entry.arg(QStringLiteral("Velkor"), QLatin1String(VELKOR_VERSION), familySite) +
                      QStringLiteral("<br/>") +
                      tr("build version %1, protocol version %2")
                          .arg(QString::fromUtf8(VELKOR_REVISION).toHtmlEscaped(),
                               QString::number(VELKOR_PROTOCOL_VERSION)));
    libraries +=
        item(entry.arg(QStringLiteral("Qt"), QString::fromLatin1(qVersion()).toHtmlEscaped(), qtSite));
    // The FlatBuffers version is the one the build was compiled against, given as literal text.
    libraries += item(entry.arg(QStringLiteral("FlatBuffers"), QStringLiteral(ROVIX_FLATBUFFERS_VERSION_TEXT),
                                flatBuffersSite));
    libraries += QStringLiteral("</ul>");
    QLabel* librariesLabel = linkLabel(libraries);
    librariesLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    tabs->addTab(page(librariesLabel), tr("Libraries"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // Desktops without an icon theme still get the style's own close icon.
    const QIcon closeIcon =
        QIcon::fromTheme(QStringLiteral("window-close"), style()->standardIcon(QStyle::SP_DialogCloseButton));
    auto* closeButton = new QPushButton(closeIcon, tr("close"));
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
    buttons->addWidget(closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addSpacing(8);
    layout->addWidget(tabs);
    layout->addLayout(buttons);
    setWindowTitle(tr("About %1").arg(parameters.name));
    // Wide enough for a credit's role on one line and the About text in a
    // few lines rather than a narrow column.
    resize(sizeHint().expandedTo(QSize(600, 440)));
}

AboutBox::~AboutBox() = default;

} // namespace Velkor
