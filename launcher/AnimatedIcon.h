#pragma once

#include <QImage>
#include <QQuickItem>
#include <QSize>
#include <QTimer>
#include <QUrl>
#include <QVector>
#include <memory>

class QImageReader;

namespace tovra {

// An animated picture (WebP, GIF) that costs little while it plays: each
// frame is decoded once, at the size it is shown, and drawn from a texture
// of its own without mipmaps, so that a step of the animation only changes
// which texture the item draws. The first frame is decoded as soon as the
// item has a size; the others when the animation first reaches them, so a
// picture that never plays costs one frame. The picture keeps its aspect
// ratio, centred in the item.
class AnimatedIcon : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(bool playing READ isPlaying WRITE setPlaying NOTIFY playingChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    // The size of the picture as stored.
    Q_PROPERTY(QSize sourceSize READ sourceSize NOTIFY sourceSizeChanged)
    Q_PROPERTY(int frameCount READ frameCount NOTIFY frameCountChanged)
    Q_PROPERTY(int currentFrame READ currentFrame NOTIFY currentFrameChanged)

public:
    // The values of Image's status, so that views and tests read both alike.
    enum Status
    {
        Null,
        Ready,
        Loading,
        Error
    };
    Q_ENUM(Status)

    explicit AnimatedIcon(QQuickItem* parent = nullptr);
    ~AnimatedIcon() override;

    QUrl source() const { return m_source; }
    void setSource(const QUrl& source);
    bool isPlaying() const { return m_playing; }
    void setPlaying(bool playing);
    Status status() const { return m_status; }
    QSize sourceSize() const { return m_sourceSize; }
    int frameCount() const { return m_frameCount; }
    int currentFrame() const { return m_current; }

signals:
    void sourceChanged();
    void playingChanged();
    void statusChanged();
    void sourceSizeChanged();
    void frameCountChanged();
    void currentFrameChanged();

protected:
    void componentComplete() override;
    void geometryChanged(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void updatePolish() override;
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

private:
    // Forgets the decoded frames (the source, the size shown or the pixel
    // density changed); they are decoded again from the current one on.
    void reload();
    // Decodes the frames up to `index`; false (status Error) when the
    // picture cannot be read.
    bool decodeUpTo(int index);
    bool openReader();
    void setStatus(Status status);
    void advance();
    void scheduleNextFrame();
    // The size in pixels at which the frames are decoded.
    QSize shownPixelSize(const QSize& stored) const;
    qreal pixelRatio() const;

    QUrl m_source;
    bool m_playing = false;
    Status m_status = Null;
    QSize m_sourceSize;
    int m_frameCount = 0;
    int m_current = 0;
    // Decoded frames in order, with the time each one shows (ms).
    QVector<QImage> m_frames;
    QVector<int> m_delays;
    // Reads the frames not decoded yet; gone once all are.
    std::unique_ptr<QImageReader> m_reader;
    // Changes whenever the frames are decoded afresh, so that the textures
    // made from the old ones are dropped.
    int m_generation = 0;
    QTimer m_timer;
};

} // namespace tovra
