/*
 * Shows a platform level as a number on a gradient pill with a picture over its left end, both
 * chosen by the band of five levels it falls in. setPlatformLevel clamps the level first and takes
 * text, gradient and picture from the clamped value. platformBandOf clamps too, so the static
 * lookups accept any level. The hover tip is a separate object that gets its text from
 * platformTipOf.
 */
#include "VPlatformLevelIcon.h"

#include "MyLevelInfo.h"
#include "VBadgeHoverTip.h"

#include <QColor>
#include <QLabel>
#include <QPixmap>
#include <QVariant>
#include <QVBoxLayout>

namespace {

constexpr int kPlatformTop = 30;

struct PlatformBand
{
    QColor start;
    QColor end;
};

// One gradient per band, indexed by platformBandOf. The six entries match 30 / 5 bands, so a
// higher kPlatformTop needs more entries or the index runs past the end.
const PlatformBand kPlatformBands[] = { { { 57, 135, 25 }, { 153, 218, 37 } }, { { 45, 110, 209 }, { 56, 159, 242 } },
                                        { { 106, 2, 220 }, { 170, 54, 249 } }, { { 186, 11, 107 }, { 248, 20, 138 } },
                                        { { 173, 90, 2 }, { 223, 121, 30 } },  { { 174, 37, 18 }, { 219, 96, 28 } } };

int platformBandOf(int level)
{
    // Subtracting 1 keeps the fifth level in its band: 5 gives 4 / 5 = 0, 6 gives 5 / 5 = 1 and 30
    // gives 29 / 5 = 5.
    return (qBound(1, level, kPlatformTop) - 1) / 5;
}

QString platformRgba(const QColor& c)
{
    return QStringLiteral("rgba(%1, %2, %3, 255)").arg(c.red()).arg(c.green()).arg(c.blue());
}

QString platformTipOf(const MyLevelInfo& info)
{
    // Without a level name the tip is empty rather than a bare "LV".
    if (info.userLevelName.isEmpty())
        return QString();
    return VBadgeHoverTip::progressText(QStringLiteral("LV") + info.userLevelName, info.userLevelNextPoint,
                                        QStringLiteral("经验"));
}

} // namespace

VPlatformLevelIcon::VPlatformLevelIcon(QWidget* parent)
    : QWidget(parent)
    , m_tip(new VBadgeHoverTip(this, &platformTipOf))
{
    setObjectName(QStringLiteral("VPlatformLevelIcon"));
    setFixedSize(37, 22);
    // Font, text colour and corner radius come from this sheet; setPlatformLevel later replaces
    // only the background, through a sheet on the label itself.
    setStyleSheet(QStringLiteral("#label_rect { font: 75 10px \"微软雅黑\"; color: rgb(255, 255, 255); %1 "
                                 "border-radius: 7px; }\n")
                      .arg(bandStyle(1)));
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_bg = new QWidget(this);
    m_bg->setObjectName(QStringLiteral("widget_bg"));
    layout->addWidget(m_bg);
    m_rect = new QLabel(QStringLiteral("30"), m_bg);
    m_rect->setObjectName(QStringLiteral("label_rect"));
    m_rect->setGeometry(7, 4, 30, 14);
    m_rect->setFixedSize(30, 14);
    // The pill starts at x 7 and the picture reaches to x 22, so 15 pixels of the pill are covered
    // and the number has to start after them.
    m_rect->setIndent(15);
    m_pic = new QLabel(m_bg);
    m_pic->setObjectName(QStringLiteral("label_pic"));
    m_pic->setGeometry(0, 0, 22, 22);
    m_pic->setFixedSize(22, 22);
    m_pic->setScaledContents(true);
    VBadgeHoverTip::appendHoverSheet(this);
}

VPlatformLevelIcon::~VPlatformLevelIcon() = default;

QString VPlatformLevelIcon::bandStyle(int level)
{
    const PlatformBand& band = kPlatformBands[platformBandOf(level)];
    return QStringLiteral("background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 %1, "
                          "stop:1 %2);")
        .arg(platformRgba(band.start), platformRgba(band.end));
}

QString VPlatformLevelIcon::bandPicture(int level)
{
    // Bands count from 0 and files from 1: level 6 is band 1 and loads "2.png".
    return QStringLiteral("%1/levels/platformLevel/%2.png").arg(QStringLiteral("ui/")).arg(platformBandOf(level) + 1);
}

void VPlatformLevelIcon::setPlatformLevel(int level)
{
    m_level = qBound(1, level, kPlatformTop);
    m_rect->setText(QString::number(m_level));
    m_rect->setStyleSheet(bandStyle(m_level));
    m_pic->setPixmap(QPixmap(bandPicture(m_level)));
}

void VPlatformLevelIcon::setTipEnabled(bool enabled)
{
    m_tip->setEnabled(enabled);
}

QString VPlatformLevelIcon::tipText() const
{
    return m_tip->text();
}

void VPlatformLevelIcon::showIconOnly(int width, int height)
{
    // The constructor fixed the size of both the picture and the badge, so both are set anew.
    m_pic->setFixedSize(width, height);
    setFixedSize(width, height);
    m_rect->hide();
    m_bg->setAttribute(Qt::WA_TranslucentBackground);
}

void VPlatformLevelIcon::setMouseHover(bool on)
{
    m_bg->setProperty("MouseHover", on);
}
