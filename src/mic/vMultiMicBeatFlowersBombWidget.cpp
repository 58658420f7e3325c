#include "vMultiMicBeatFlowersBombWidget.h"

#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QStringList>

#include <limits>

namespace {

const QStringList& bombPictures()
{
    static const QStringList pictures { QStringLiteral(":/pk/pk/multiAnchorConnectMic/ic_bomb_1.png"),
                                        QStringLiteral(":/pk/pk/multiAnchorConnectMic/ic_bomb_2.png"),
                                        QStringLiteral(":/pk/pk/multiAnchorConnectMic/ic_bomb_3.png") };
    return pictures;
}

// The seat video's own background colour stays out of the bomb.
const char* const kBombStyle
    = "QWidget{background-color:transparent;}"
      "#progressBar{border-image:url(:/pk/pk/multiAnchorConnectMic/bg_progressBar.png);font-size:12px;"
      "color:#FFFFFF;}"
      "#progressBar::chunk{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #F27FFF,stop:1 #5AC3FF);"
      "border-radius:6px;margin:2px;}"
      "#label_text{background-color:rgba(51,50,63,0.8);border-radius:9px;border:1px solid rgba(255,255,255,0.5);"
      "font-size:12px;color:#FFFFFF;}";

int bombBarInt(qint64 value)
{
    return int(qBound<qint64>(0, value, std::numeric_limits<int>::max()));
}

} // namespace

vMultiMicBeatFlowersBombWidget::vMultiMicBeatFlowersBombWidget(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(202, 50);
    setStyleSheet(QLatin1String(kBombStyle));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progressBar"));
    m_progress->setGeometry(42, 32, 160, 18);
    m_progress->setTextVisible(true);
    m_progress->setAlignment(Qt::AlignCenter);
    m_progress->setFormat(QStringLiteral("传递值 %v/%m"));
    m_bomb = new QWidget(this);
    m_bomb->setObjectName(QStringLiteral("widget_bomb"));
    m_bomb->setGeometry(0, 0, 37, 50);
    m_icon = new QLabel(m_bomb);
    m_icon->setObjectName(QStringLiteral("label_icon"));
    m_icon->setGeometry(0, 0, 36, 36);
    m_icon->setScaledContents(true);
    m_icon->setPixmap(QPixmap(bombPictures().first()));
    m_count = new QLabel(QStringLiteral("59s"), m_bomb);
    m_count->setObjectName(QStringLiteral("label_text"));
    m_count->setGeometry(0, 32, 37, 18);
    m_progress->setMaximum(0);
    m_progress->setValue(0);
    hide();
}

void vMultiMicBeatFlowersBombWidget::setBombLevel(int level)
{
    if (level < 0 || level >= bombPictures().size())
        return;
    m_level = level;
    m_icon->setPixmap(QPixmap(bombPictures().at(level)));
}

// A value beyond the bar's maximum fills it: QProgressBar would keep the old one.
void vMultiMicBeatFlowersBombWidget::setProgress(qint64 value, qint64 maximum)
{
    const int top = bombBarInt(maximum);
    m_progress->setMaximum(top);
    m_progress->setValue(qMin(bombBarInt(value), top));
}

void vMultiMicBeatFlowersBombWidget::setProgressVisible(bool visible)
{
    m_progress->setVisible(visible);
}

void vMultiMicBeatFlowersBombWidget::setCountText(const QString& text)
{
    m_count->setText(text);
}

QString vMultiMicBeatFlowersBombWidget::countText() const
{
    return m_count->text();
}

void vMultiMicBeatFlowersBombWidget::setUserId(const QString& userId)
{
    m_userId = userId;
}

QString vMultiMicBeatFlowersBombWidget::userId() const
{
    return m_userId;
}

void vMultiMicBeatFlowersBombWidget::setAlignRight(bool alignRight)
{
    m_alignRight = alignRight;
    const int barY = height() - m_progress->height();
    if (alignRight) {
        m_bomb->move(0, 0);
        m_progress->move(width() - m_progress->width(), barY);
    } else {
        m_progress->move(0, barY);
        m_bomb->move(width() - m_bomb->width(), 0);
    }
}

bool vMultiMicBeatFlowersBombWidget::alignRight() const
{
    return m_alignRight;
}
