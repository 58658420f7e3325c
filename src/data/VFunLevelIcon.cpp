#include "VFunLevelIcon.h"

#include "VBadgeCapsule.h"
#include "VBadgeHoverTip.h"
#include "VFunLevelMgr.h"
#include "VFunLevelStyle.h"
#include "VLiveSession.h"

#include <QDebug>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

VFunLevelIcon::VFunLevelIcon(QWidget* parent)
    : QWidget(parent)
    , m_tip(new VBadgeHoverTip(this, &VFunLevelStyle::tipOf))
{
    m_bg = VFunLevelStyle::makeForm(this, QStringLiteral("VFunLevelIcon"), true);
    m_container = VFunLevelStyle::makeBar(m_bg, &m_levelLabel, 15);
    m_pic = new QLabel(m_bg);
    m_pic->setObjectName(QStringLiteral("label_pic"));
    m_pic->setGeometry(0, 0, 20, 20);
    m_pic->setFixedSize(20, 20);
    m_pic->setScaledContents(true);
    VBadgeHoverTip::appendHoverSheet(this);
}

VFunLevelIcon::~VFunLevelIcon() = default;

void VFunLevelIcon::setFunLevel(int level)
{
    if (level < 1)
        return;
    m_level = level;
    m_levelLabel->setText(QString::number(level));
    const int capped = VFunLevelStyle::capped(level);
    m_levelName = VFunLevelMgr::getInstance()->getFunLevelNameById(capped);
    // A missing picture leaves what label_pic showed.
    const QString path = VFunLevelMgr::getInstance()->getLocalFunLevelImagePathById(capped);
    if (!path.isEmpty() && QFile::exists(path))
        m_pic->setPixmap(QPixmap(path));
    else
        qInfo() << QStringLiteral("财富等级%1图片不存在").arg(capped) << path;
    m_container->setStyleSheet(getFunLevelStyle(capped));
}

void VFunLevelIcon::setTipEnabled(bool enabled)
{
    m_tip->setEnabled(enabled);
}

QString VFunLevelIcon::tipText() const
{
    return m_tip->text();
}

void VFunLevelIcon::showIconOnly()
{
    m_container->hide();
    setFixedSize(20, 20);
    m_bg->setAttribute(Qt::WA_TranslucentBackground);
}

void VFunLevelIcon::setMouseHover(bool on)
{
    m_bg->setProperty("MouseHover", on);
}

void VFunLevelIcon::setVerticalMargin(int margin)
{
    setFixedHeight(m_container->height() + 2 * margin);
}

QString VFunLevelIcon::getFunLevelStyle(int level)
{
    if (level < 1)
        return QString();
    const int capped = VFunLevelStyle::capped(level);
    return QStringLiteral("#widget_container { background:qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, "
                          "stop:0 rgba(%1, 255), stop:1 rgba(%2, 255)); border:1px solid rgba(%3); }")
        .arg(VFunLevelStyle::startText(capped), VFunLevelStyle::endText(capped), VFunLevelStyle::borderText(capped));
}

namespace {

QFont funPainterFont()
{
    QFont font(QStringLiteral("微软雅黑"));
    font.setPointSize(7);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

} // namespace

void VFunLevelIcon::paintFunLevel(QPainter* painter, int& x, int y, int level, bool colour)
{
    if (!painter || level < 1)
        return;
    const QFont font = funPainterFont();
    painter->setFont(font);
    painter->setPen(Qt::white);
    // Every lookup takes the level capped at the table's top.
    const int capped = VFunLevelStyle::capped(level);
    const int w = QFontMetrics(font).horizontalAdvance(VFunLevelMgr::getInstance()->getLevelNameByLevel(capped, true));
    const QRect bar(x + 4, y - 2, w + 21, 14);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(VFunLevelStyle::borderColour(capped), 1));
    const int index = colour ? capped - 1 : VFunLevelStyle::kGreyIndex;
    QLinearGradient gradient(bar.topLeft(), bar.topRight());
    gradient.setColorAt(0, VFunLevelStyle::startColour(index));
    gradient.setColorAt(1, VFunLevelStyle::endColour(index));
    painter->setBrush(gradient);
    painter->drawPath(VBadgeCapsule::path(bar));
    QPixmap picture(VFunLevelMgr::getInstance()->getLocalFunLevelImagePathById(capped));
    if (!colour && !picture.isNull())
        picture = VLiveSession::toGrayPixmap(picture);
    if (!picture.isNull())
        painter->drawPixmap(x, y - 5, picture.scaled(20, 20, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    x += 20;
    painter->setFont(font);
    painter->setPen(Qt::white);
    painter->drawText(QRect(x, y - 2, w, 30), Qt::AlignHCenter | Qt::TextWordWrap, QString::number(level));
    x += w + 7;
}
