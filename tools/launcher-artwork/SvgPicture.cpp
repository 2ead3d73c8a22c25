/*
 * Loads an SVG drawing into a DOM, then checks that QSvgRenderer accepts it and that its viewBox
 * has a size. An empty m_error means valid. Rendering serializes the document for a given phase
 * and draws it, centred, into an image of the requested size. For a phase of 0 or more, documentAt
 * works on a deep copy whose group with id "motion" gets a float transform added in front of its
 * own. m_document itself stays unchanged.
 */
#include "SvgPicture.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <QtMath>

namespace {

// The float of an animated icon: a slow rise and fall with a slight sway,
// small enough to read as "alive" rather than as "moving away".
constexpr double riseFraction = 0.045; // of the drawing's height
constexpr double swayDegrees = 4.0;
constexpr double breathFraction = 0.03; // extra scale at the top of the rise

// A depth-first search that returns the first element with this id in document order, or a null
// element.
QDomElement findById(const QDomElement& element, const QString& id)
{
    if (element.attribute(QStringLiteral("id")) == id)
        return element;
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QDomElement found = findById(child, id);
        if (!found.isNull())
            return found;
    }
    return {};
}

} // namespace

SvgPicture::SvgPicture(const QString& path) : m_path(path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("cannot open %1: %2").arg(path, file.errorString());
        return;
    }
    QString message;
    int line = 0;
    // Namespace processing is turned on, and the parser's line number goes into the error message.
    if (!m_document.setContent(&file, true, &message, &line)) {
        m_error = QStringLiteral("%1:%2: %3").arg(path).arg(line).arg(message);
        return;
    }
    // A negative phase serializes the document unchanged, so this checks the drawing as it is
    // written.
    QSvgRenderer renderer(documentAt(-1.0));
    if (!renderer.isValid()) {
        m_error = QStringLiteral("%1: not a drawing Qt can render").arg(path);
        return;
    }
    m_size = renderer.viewBoxF().size();
    if (m_size.isEmpty())
        m_error = QStringLiteral("%1: the drawing has no size").arg(path);
}

bool SvgPicture::hasMotionGroup() const
{
    return !findById(m_document.documentElement(), QStringLiteral("motion")).isNull();
}

QByteArray SvgPicture::documentAt(double phase) const
{
    if (phase < 0.0)
        return m_document.toByteArray(-1);
    // A deep copy, so every phase starts from the unmodified document and calls do not add to each
    // other's changes.
    QDomDocument copy = m_document.cloneNode(true).toDocument();
    QDomElement motion = findById(copy.documentElement(), QStringLiteral("motion"));
    if (motion.isNull())
        return copy.toByteArray(-1);

    // Phase 0..1 is one full cycle. With a height of 100, the rise is -4.5 at phase 0.25, upward
    // because SVG's y axis points down. The sway swings between +2° and -2°, and is +2° at phase
    // 0. The scale is 1 at phases 0 and 0.5 and 1.03 at 0.25 and 0.75.
    const double angle = 2.0 * M_PI * phase;
    const double rise = -riseFraction * m_size.height() * std::sin(angle);
    const double sway = swayDegrees * std::sin(angle + M_PI / 2.0) * 0.5;
    const double scale = 1.0 + breathFraction * (0.5 - 0.5 * std::cos(2.0 * angle));
    const double cx = m_size.width() / 2.0;
    const double cy = m_size.height() / 2.0;
    const QString existing = motion.attribute(QStringLiteral("transform"));
    // The existing transform stays rightmost, so it applies first. The group is then moved so its
    // centre sits at the origin, scaled, rotated, and moved back, shifted by the rise.
    motion.setAttribute(QStringLiteral("transform"),
                        QStringLiteral("translate(%1 %2) rotate(%3) scale(%4) translate(%5 %6) %7")
                            .arg(cx)
                            .arg(cy + rise)
                            .arg(sway)
                            .arg(scale)
                            .arg(-cx)
                            .arg(-cy)
                            .arg(existing));
    return copy.toByteArray(-1);
}

QImage SvgPicture::render(QSize size, const QColor& background, double phase) const
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // An invalid background colour gives a transparent image, which is also what an invalid
    // drawing returns.
    image.fill(background.isValid() ? background : QColor(Qt::transparent));
    if (!isValid())
        return image;
    QSvgRenderer renderer(documentAt(phase));
    // The aspect ratio is kept and the result centred: a 100×50 viewBox drawn into 64×64 fills
    // 64×32 starting at y = 16.
    QSizeF fitted = m_size.scaled(QSizeF(size), Qt::KeepAspectRatio);
    const QRectF target(
        QPointF((size.width() - fitted.width()) / 2.0, (size.height() - fitted.height()) / 2.0), fitted);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    renderer.render(&painter, target);
    return image;
}
