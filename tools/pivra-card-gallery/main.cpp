// Renders every card of the visual editor, in basic and in advanced mode, to PNG pictures: one
// picture per card and mode in <output>/cards/, and a contact sheet <output>/pivra-cards.png.
// The cards show a few example settings so that their controls have something to display.

#include "Block.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTextStream>
#include <memory>

using Velkor::RovixPivra::Block;

namespace {

// Settings for one card type. The name goes to Block::createBlock. Each list is applied by index
// in its mode; an empty list leaves the card's defaults.
struct Example
{
    const char* name;
    QVector<int> basicValues;
    QVector<int> advancedValues;
};

// Cards rendered in both modes, in the order they appear on the sheet.
const Example examples[] = {
    {"button", {1, 0, 0, 0, 1}, {0, 1, 0, 1}},
    {"prox", {0, 1, 1, 1, 0, 0, 2}, {0, 1, 3, 1, 0, 2, 2, 1200, 2800}},
    {"proxground", {2, 2}, {3, 1, 300, 700}},
    {"acc", {}, {1, 2}},
    {"clap", {}, {}},
    {"timeout", {}, {}},
    {"statefilter", {}, {1, 0, 2, 0}},
    {"move", {300, 300}, {400, -150}},
    {"colortop", {32, 12, 0}, {0, 20, 32}},
    {"colorbottom", {0, 32, 8}, {32, 32, 32}},
    {"sound", {}, {260, 515, 259, 514, 517, 256}},
    {"timer", {}, {2750}},
    {"setstate", {}, {0, 1, 1, 2}},
};

// Further advanced settings that change a card's whole look.
struct Variant
{
    const char* file;
    const char* caption;
    Example example;
};

const Variant variants[] = {
    {"button-remote-arrows", "button: remote arrows", {"button", {}, {0, 0, 0, 0, 0, 1, 2}}},
    {"button-remote-keypad", "button: remote keypad", {"button", {}, {0, 0, 0, 0, 0, 2, 4}}},
    {"acc-pitch", "acc: pitch", {"acc", {}, {2, -3}}},
};

// Each grid cell is a square card plus a caption strip, followed by a gap.
constexpr int cardSize = 256;
constexpr int gap = 24;
constexpr int captionHeight = 28;
constexpr int titleHeight = 44;
// Cards per row; rows fill from left to right.
constexpr int columns = 7;

struct Rendered
{
    QString caption;
    QImage image;
};

// The card is owned only for this call. exists is false when an advanced-only card is asked for in
// basic mode; its image is returned all the same.
QImage renderCard(const Example& example, bool advanced, bool* exists)
{
    std::unique_ptr<Block> card(Block::createBlock(example.name, advanced, nullptr));
    *exists = advanced || !card->isAdvancedBlock();
    const QVector<int>& values = advanced ? example.advancedValues : example.basicValues;
    // Value i sets setting i, so {300, 300} sets settings 0 and 1.
    for (int i = 0; i < values.size(); ++i)
        card->setValue(unsigned(i), values.at(i));
    return card->image(1.0);
}

int rowsFor(int count)
{
    // Ceiling division: 13 cards in 7 columns need 2 rows.
    return (count + columns - 1) / columns;
}

void drawSection(QPainter& painter, int top, const QString& title, const QList<Rendered>& cards)
{
    QFont titleFont = painter.font();
    titleFont.setPixelSize(24);
    titleFont.setBold(true);
    painter.setFont(titleFont);
    painter.setPen(Qt::black);
    // The title is drawn in a 1000-pixel-wide box at the section's top, aligned with the first
    // column.
    painter.drawText(QRect(gap, top, 1000, titleHeight), Qt::AlignLeft | Qt::AlignVCenter, title);

    QFont captionFont = painter.font();
    captionFont.setPixelSize(16);
    captionFont.setBold(false);
    painter.setFont(captionFont);
    for (int i = 0; i < cards.size(); ++i) {
        // Card i goes to column i % columns and row i / columns. With 7 columns, card 9 lands in
        // column 2, row 1.
        const int x = gap + (i % columns) * (cardSize + gap);
        const int y = top + titleHeight + (i / columns) * (cardSize + captionHeight + gap);
        painter.drawImage(x, y, cards.at(i).image);
        painter.drawText(QRect(x, y + cardSize, cardSize, captionHeight), Qt::AlignCenter,
                         cards.at(i).caption);
    }
}

int sectionHeight(int count)
{
    // Must agree with drawSection: a title strip, then one cell height per row.
    return titleHeight + rowsFor(count) * (cardSize + captionHeight + gap);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTextStream err(stderr);
    // Exit code 2 means a usage error, 1 a write failure.
    if (argc != 2) {
        err << "usage: pivra-card-gallery <output folder>\n";
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    // mkpath also creates the output folder itself when it is missing.
    if (!output.mkpath(QStringLiteral("cards"))) {
        err << "cannot create " << output.filePath(QStringLiteral("cards")) << "\n";
        return 1;
    }

    QList<Rendered> basic, advanced;
    for (const Example& example : examples) {
        // Basic mode comes first, so each card's two pictures are written one after the other.
        for (bool advancedMode : {false, true}) {
            bool exists = false;
            const QImage image = renderCard(example, advancedMode, &exists);
            if (!exists)
                continue; // advanced-only cards have no basic form
            const QString mode = advancedMode ? QStringLiteral("advanced") : QStringLiteral("basic");
            const QString file = output.filePath(QStringLiteral("cards/%1-%2.png").arg(example.name, mode));
            if (!image.save(file)) {
                err << "cannot write " << file << "\n";
                return 1;
            }
            (advancedMode ? advanced : basic).append({QString::fromLatin1(example.name), image});
        }
    }

    QList<Rendered> more;
    for (const Variant& variant : variants) {
        bool exists = false;
        // Variants are always rendered in advanced mode.
        const QImage image = renderCard(variant.example, true, &exists);
        const QString file = output.filePath(QStringLiteral("cards/%1.png").arg(variant.file));
        if (!image.save(file)) {
            err << "cannot write " << file << "\n";
            return 1;
        }
        more.append({QString::fromLatin1(variant.caption), image});
    }

    // A gap before every column and after the last: 24 + 7 × (256 + 24) = 1984 pixels.
    const int width = gap + columns * (cardSize + gap);
    // The third section starts below the basic and advanced sections; one more gap is added at the
    // bottom of the sheet.
    const int moreTop = sectionHeight(basic.size()) + sectionHeight(advanced.size());
    QImage sheet(width, moreTop + sectionHeight(more.size()) + gap, QImage::Format_ARGB32);
    // A freshly made QImage holds unset pixels, so it is filled white first.
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    drawSection(painter, 0, QStringLiteral("Basic mode"), basic);
    drawSection(painter, sectionHeight(basic.size()), QStringLiteral("Advanced mode"), advanced);
    drawSection(painter, moreTop, QStringLiteral("Advanced mode, other settings"), more);
    // Painting is ended before the image is saved.
    painter.end();
    const QString sheetFile = output.filePath(QStringLiteral("pivra-cards.png"));
    if (!sheet.save(sheetFile)) {
        err << "cannot write " << sheetFile << "\n";
        return 1;
    }
    return 0;
}
