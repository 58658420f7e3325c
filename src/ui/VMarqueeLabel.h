#pragma once

#include <QLabel>
#include <QTimer>

class QTextDocument;

// Rich text scrolling from right to left, one pixel per tick. The text
// enters at x = 60 and starts again once its right end has passed x = 0.
class VMarqueeLabel : public QLabel
{
    Q_OBJECT
public:
    explicit VMarqueeLabel(QWidget* parent = nullptr);
    ~VMarqueeLabel() override;

    // Sets the text (rich text allowed) and scrolls it from the start.
    void setMarqueeText(const QString& text);
    // Stops scrolling and clears the text.
    void stopMarquee();

    // Milliseconds per pixel.
    int interval() const { return m_interval; }
    // Time one pass takes: (gap + text width) x interval, in ms.
    int scrollDuration(int gap) const;
    // Width of html laid out in this label's font.
    int textWidth(const QString& html) const;
    int offset() const { return m_offset; }
    bool isScrolling() const { return m_timer.isActive() || m_resume; }

signals:
    // The text has scrolled out completely and starts again.
    void sigLoop();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    void sltTick();

private:
    static constexpr int kStartOffset = 60;
    void fillDocument(QTextDocument& document, const QString& html) const;
    void startTicking();

    QTimer m_timer;
    int m_interval = 30;
    int m_offset = kStartOffset;
    bool m_shown = false;
    bool m_resume = false; // scrolling again once shown
};
