#pragma once

#include <QByteArray>
#include <QColor>
#include <QDomDocument>
#include <QImage>
#include <QSize>
#include <QString>

// One of our SVG drawings, ready to be rendered at any size. A drawing may
// mark one group with id="motion": the animated icons move that group (and
// only it) with a gentle float, the rest of the drawing stays still.
class SvgPicture
{
public:
    // Reads and checks the file; error() tells what went wrong.
    explicit SvgPicture(const QString& path);

    bool isValid() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    QSizeF defaultSize() const { return m_size; }
    bool hasMotionGroup() const;

    // The drawing scaled to fit `size` (aspect kept, centred) over `background`
    // (transparent when invalid). `phase` in [0, 1) picks the moment of the
    // float of the "motion" group; a negative phase draws the drawing as is.
    QImage render(QSize size, const QColor& background = QColor(), double phase = -1.0) const;

private:
    QByteArray documentAt(double phase) const;

    QString m_path;
    QDomDocument m_document;
    QSizeF m_size;
    QString m_error;
};
