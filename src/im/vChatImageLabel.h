#pragma once

#include <QLabel>
#include <QMovie>
#include <QString>

#include <functional>

// The picture of a chat row: shows the file the chat's download wrote (a
// GIF animates, a still shows once) scaled to cover 70 x 70, "加载中" until
// then; a click while nothing shows asks for the file again, at most once per
// 2 seconds. It never downloads or writes a file itself.
class vChatImageLabel : public QLabel
{
    Q_OBJECT

public:
    static constexpr int kCoverSide = 70;

    explicit vChatImageLabel(QWidget* parent = nullptr);

    // Shows the file when it is there, otherwise asks for it.
    void setImage(const QString& localPath, const QString& url);
    // Shows the local file (again, when the download replaced it).
    void loadImage();
    // What asking for the file again does (the chat's retry of the element).
    void setRetry(std::function<void()> retry);

    QString localPath() const { return m_localPath; }
    bool isPictureShown() const { return m_shown; }
    // The size a picture is shown at: the smaller side 70, the ratio kept.
    static QSize coverSize(const QSize& picture);

signals:
    void sigMouseDoubleClick();
    // A picture is on screen (after the decode of a still).
    void sigPictureShown();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void requestFile();
    void logShown() const;
    void startMovie(const QString& path);
    void setShownSize(const QSize& size);

    QMovie m_movie;
    QString m_url;
    QString m_localPath;
    qint64 m_lastRequestSecs = 0;
    std::function<void()> m_retry;
    bool m_shown = false;
    quint64 m_loadCall = 0;
};
