#pragma once

#include <QImage>
#include <QMetaType>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QTimer;
struct SpriteSheetVo;

enum MP4ViewEvent
{
    MP4ViewEventStarted = 0,
    MP4ViewEventFinished = 1,
};
Q_DECLARE_METATYPE(MP4ViewEvent)

// Plays a movie effect as the sprite sheet made from the downloaded movie:
// one frame per sheet interval, scaled and centred (or covering the view),
// a number of times or until stopped.
class MP4View : public QWidget
{
    Q_OBJECT
public:
    using SheetCallback = std::function<void(SpriteSheetVo*)>;
    // Fetches the movie of url into folder; the callback owns the sheet it gets (or null).
    using MovieFetcher = std::function<void(const QString& url, const QString& folder, SheetCallback done)>;

    explicit MP4View(QWidget* parent = nullptr);
    ~MP4View() override;

    void play(const QString& url, const QString& folder, float scale, int loops, bool fill);
    void stop();

    // The sprite-sheet loader's movie download unless set (tests hand in sheets).
    void setMovieFetcher(MovieFetcher fetcher);

    QString url() const { return m_url; }
    bool isPlaying() const;
    int frameIndex() const { return m_index; }
    int playedCount() const { return m_played; }

signals:
    void onEvent(MP4ViewEvent event);

protected:
    void paintEvent(QPaintEvent* event) override;

private slots:
    void sltIndexUpdate();

private:
    void reset();
    void fail(const char* message);
    void takeSheet(quint64 serial, SpriteSheetVo* sheet);
    const QImage& frameImage();

    QTimer* m_timer = nullptr;
    QString m_url;
    float m_scale = 0.5f;
    int m_loops = 0;
    bool m_fill = false;
    int m_played = 0;
    int m_index = 0;
    std::shared_ptr<SpriteSheetVo> m_sheet;

    // Bumped by every reset: a completion of an older play is stale.
    quint64 m_serial = 0;
    MovieFetcher m_fetcher;
    // The image of frame m_imageIndex, read once per index (null when unusable).
    int m_imageIndex = -1;
    QImage m_image;
};
