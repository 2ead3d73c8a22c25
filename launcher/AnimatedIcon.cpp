/*
 * Shows an animated picture as a Qt Quick item, one frame at a time, decoding frames only as they
 * are first needed. Changing the source, size, pixel ratio or window clears the decoded frames,
 * bumps a generation counter and asks for a polish. The polish decodes the current frame and
 * starts the timer, and each timer tick decodes and shows the next frame. On the render thread a
 * FrameNode keeps one texture per frame and throws them away when the generation or frame count no
 * longer matches.
 */
#include "AnimatedIcon.h"

#include <QImageReader>
#include <QQuickWindow>
#include <QSGSimpleTextureNode>
#include <QSGTexture>

#include <cmath>

namespace tovra {

namespace {

// Shown when a picture names no time for its frames.
constexpr int kDefaultFrameMs = 100;
// Frames shorter than this are shown this long, as browsers do: a picture
// must not make the window draw without pause.
constexpr int kShortestFrameMs = 20;

// One frame on screen, with the textures of all the frames met so far: they
// are made on the thread that renders, the first time each frame is drawn,
// and go with the node.
class FrameNode : public QSGSimpleTextureNode
{
public:
    FrameNode()
    {
        // The node must not delete the textures it shows, because `textures` owns them and frees
        // them in the destructor.
        setOwnsTexture(false);
        setFiltering(QSGTexture::Linear);
    }
    ~FrameNode() override { qDeleteAll(textures); }

    // Frees every cached texture and leaves `frameCount` empty slots, which updatePaintNode fills
    // the first time each frame is drawn.
    void dropTextures(int frameCount)
    {
        qDeleteAll(textures);
        textures = QVector<QSGTexture*>(frameCount, nullptr);
    }

    QVector<QSGTexture*> textures;
    // Compared with the item's generation; a mismatch means the frames were decoded again, so the
    // cached textures are stale.
    int generation = -1;
};

// The file behind a source address: compiled-in resources and local files.
QString pathOf(const QUrl& url)
{
    // For example, "qrc:/icons/a.gif" becomes ":/icons/a.gif". Any other scheme gives an empty
    // path, which openReader treats as a failure.
    if (url.scheme() == QLatin1String("qrc"))
        return QLatin1Char(':') + url.path();
    if (url.isLocalFile())
        return url.toLocalFile();
    return QString();
}

} // namespace

AnimatedIcon::AnimatedIcon(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    // Single-shot, because each frame has its own delay and scheduleNextFrame restarts the timer
    // with it.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &AnimatedIcon::advance);
}

AnimatedIcon::~AnimatedIcon() = default;

void AnimatedIcon::setSource(const QUrl& source)
{
    if (source == m_source)
        return;
    m_source = source;
    m_current = 0;
    m_frameCount = 0;
    m_sourceSize = QSize();
    reload();
    emit sourceChanged();
    emit currentFrameChanged();
    emit frameCountChanged();
    emit sourceSizeChanged();
}

void AnimatedIcon::setPlaying(bool playing)
{
    if (playing == m_playing)
        return;
    m_playing = playing;
    if (m_playing)
        scheduleNextFrame();
    else
        m_timer.stop();
    emit playingChanged();
}

void AnimatedIcon::componentComplete()
{
    QQuickItem::componentComplete();
    // updatePolish does nothing until the component is complete, so the polish is asked for again
    // here.
    polish();
}

void AnimatedIcon::geometryChanged(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChanged(newGeometry, oldGeometry);
    // Frames are decoded at the item's pixel size, so a new size needs them decoded again.
    if (newGeometry.size() != oldGeometry.size())
        reload();
}

void AnimatedIcon::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemDevicePixelRatioHasChanged || (change == ItemSceneChange && value.window))
        reload();
}

void AnimatedIcon::reload()
{
    m_frames.clear();
    m_delays.clear();
    m_reader.reset();
    // The render node compares this counter to tell that its textures come from older frames.
    ++m_generation;
    if (m_source.isEmpty()) {
        m_timer.stop();
        setStatus(Null);
        update();
        return;
    }
    setStatus(Loading);
    polish();
}

void AnimatedIcon::updatePolish()
{
    // At zero size nothing is decoded. A later geometry change reloads and polishes again.
    if (m_source.isEmpty() || width() <= 0 || height() <= 0 || !isComponentComplete())
        return;
    if (m_current < m_frames.size() || decodeUpTo(m_current)) {
        setStatus(Ready);
        update();
        if (m_playing && !m_timer.isActive())
            scheduleNextFrame();
    }
}

bool AnimatedIcon::openReader()
{
    const QString path = pathOf(m_source);
    m_reader = std::make_unique<QImageReader>(path);
    const QSize stored = m_reader->size();
    if (path.isEmpty() || !m_reader->canRead() || stored.isEmpty()) {
        qWarning().noquote() << "AnimatedIcon: cannot load" << m_source.toString();
        m_reader.reset();
        return false;
    }
    m_reader->setScaledSize(shownPixelSize(stored));
    // imageCount can be 0 for a single still picture, so at least one frame is counted.
    const int count = qMax(1, m_reader->imageCount());
    if (stored != m_sourceSize) {
        m_sourceSize = stored;
        emit sourceSizeChanged();
    }
    if (count != m_frameCount) {
        m_frameCount = count;
        emit frameCountChanged();
    }
    return true;
}

bool AnimatedIcon::decodeUpTo(int index)
{
    while (m_frames.size() <= index) {
        if (!m_reader && !openReader()) {
            setStatus(Error);
            return false;
        }
        QImage frame = m_reader->read();
        if (frame.isNull()) {
            qWarning().noquote() << "AnimatedIcon: cannot load frame" << m_frames.size() << "of"
                                 << m_source.toString();
            m_reader.reset();
            setStatus(Error);
            return false;
        }
        frame.setDevicePixelRatio(pixelRatio());
        const int delay = m_reader->nextImageDelay();
        // For example, a 10 ms delay becomes 20, 50 stays 50, and 0 or a negative delay becomes
        // 100.
        m_delays.append(delay > 0 ? qMax(delay, kShortestFrameMs) : kDefaultFrameMs);
        m_frames.append(frame.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    // Once every frame is held, the reader is released; later loops replay the cached frames.
    if (m_frames.size() >= m_frameCount)
        m_reader.reset();
    return true;
}

void AnimatedIcon::setStatus(Status status)
{
    if (status == m_status)
        return;
    m_status = status;
    emit statusChanged();
}

void AnimatedIcon::scheduleNextFrame()
{
    // A still picture never starts the timer, and neither does a current frame whose delay is not
    // decoded yet.
    if (m_frameCount < 2 || m_current >= m_delays.size())
        return;
    m_timer.start(m_delays.at(m_current));
}

void AnimatedIcon::advance()
{
    // The index wraps, so with 3 frames it goes 2 to 0. If decoding fails, m_current stays put and
    // the timer is not restarted, so playback stops.
    const int next = (m_current + 1) % m_frameCount;
    if (!decodeUpTo(next))
        return;
    m_current = next;
    emit currentFrameChanged();
    update();
    if (m_playing)
        scheduleNextFrame();
}

QSize AnimatedIcon::shownPixelSize(const QSize& stored) const
{
    // For example, a 50×40 item at ratio 2 gives a 100×80 box, and a stored 200×100 picture is
    // then decoded at 160×80.
    const QSizeF box = size() * pixelRatio();
    return stored.scaled(qMax(1, qRound(box.width())), qMax(1, qRound(box.height())), Qt::KeepAspectRatio);
}

qreal AnimatedIcon::pixelRatio() const
{
    return window() ? window()->effectiveDevicePixelRatio() : 1.0;
}

QSGNode* AnimatedIcon::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    auto* node = static_cast<FrameNode*>(old);
    // When there is no decoded frame to show, deleting the node also frees its textures.
    if (m_current >= m_frames.size()) {
        delete node;
        return nullptr;
    }
    if (!node)
        node = new FrameNode;
    if (node->generation != m_generation || node->textures.size() != m_frameCount) {
        node->dropTextures(m_frameCount);
        node->generation = m_generation;
    }
    QSGTexture*& texture = node->textures[m_current];
    if (!texture)
        texture = window()->createTextureFromImage(m_frames.at(m_current));
    node->setTexture(texture);
    const QImage& frame = m_frames.at(m_current);
    // On whole pixels, so that the frame is drawn as decoded.
    const QSizeF shown = QSizeF(frame.size()) / frame.devicePixelRatio();
    // This centres the frame: a 100-wide item showing a 75-wide frame gives 12.5, which rounds to
    // 13.
    const QPointF corner((width() - shown.width()) / 2, (height() - shown.height()) / 2);
    node->setRect(QRectF(QPointF(std::round(corner.x()), std::round(corner.y())), shown));
    return node;
}

} // namespace tovra
