/*
 * Offers two tiles, of which at most one is chosen, and sends the matching connection type to the
 * room on confirmation. A press on a tile is turned into a click on its icon button, so both ways
 * end in the same slot and in choose(). The choice has no field of its own: the visibility of a
 * tile's check label is the state, which setTileChosen writes and sltStartConnectMic reads.
 */
#include "VConnectMicType.h"

#include "VLiveSession.h"
#include "VRoomPort.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {
// These values go to requestConnectMic; 1 also stands for voice in VConnectMicBroadCast.cpp.
constexpr int kTypeVoice = 1;
constexpr int kTypeVideo = 2;

// The rule selects by object name, so the name must be set before this is called, and the tile's
// children are not affected. A chosen tile gets a white hover, which looks like no highlight on
// the white window.
QString typeHoverStyle(const QWidget* tile, bool chosen)
{
    const QString name = tile->objectName();
    return chosen ? QStringLiteral("#%1:hover{background:#FFFFFF;}").arg(name)
                  : QStringLiteral("#%1:hover{background:#EBF8FF;border-radius:8px;}").arg(name);
}
} // namespace

VConnectMicType::VConnectMicType(QWidget* parent)
    : QWidget(parent)
{
    using namespace VConnectMicForms;
    setObjectName(QStringLiteral("VConnectMicTypeWidget"));
    setWindowTitle(QStringLiteral("连麦方式"));
    // Without a system frame there is no title bar to drag, so the mouse handlers below move the
    // window.
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#VConnectMicTypeWidget{background:#FFFFFF;}"));
    setFixedSize(300, 247);
    label(this, "label", QString(), QRect(0, 0, 300, 36), QStringLiteral("background:%1;").arg(titleGradient()));
    label(this, "label_micName", QStringLiteral("请选择连麦方式"), QRect(20, 8, 200, 20),
          QStringLiteral("color:#FFFFFF;font-size:14px;background:transparent;"));
    QPushButton* close = closeButton(this, 270, 6);
    // The tiles are 110 wide, which centres the pair in 300: 30 + 110 + 20 + 110 + 30.
    m_video = makeTile("video", 30, QStringLiteral("视频连麦"));
    m_voice = makeTile("voice", 160, QStringLiteral("语音连麦"));
    QPushButton* cancel
        = plainButton(this, "pushButton_cancel", QStringLiteral("取消"), QRect(8, 206, 139, 33), whiteButtonStyle());
    QPushButton* sure
        = plainButton(this, "pushButton_sure", QStringLiteral("确认"), QRect(153, 206, 139, 33), blueButtonStyle(12));
    // Needs both tiles to exist, as it goes through their pointers.
    reset();
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(m_video.icon, &QPushButton::clicked, this, &VConnectMicType::sltChooseVideoMic);
    connect(m_voice.icon, &QPushButton::clicked, this, &VConnectMicType::sltChooseVoiceMic);
    connect(sure, &QPushButton::clicked, this, &VConnectMicType::sltStartConnectMic);
}

VConnectMicType::Tile VConnectMicType::makeTile(const char* kind, int x, const QString& caption)
{
    using namespace VConnectMicForms;
    const QString name = QLatin1String(kind);
    Tile tile;
    tile.widget = new QWidget(this);
    tile.widget->setObjectName(QStringLiteral("widget_") + name);
    tile.widget->setAttribute(Qt::WA_StyledBackground);
    tile.widget->setGeometry(x, 62, 110, 110);
    // Presses on the tile's free area reach it directly, and those on its labels pass up to it
    // because a plain label ignores them.
    tile.widget->installEventFilter(this);
    const QString icon = name == QLatin1String("video") ? QStringLiteral("shipin") : QStringLiteral("yuyin");
    tile.icon = plainButton(
        tile.widget, "", QString(), QRect(29, 18, 52, 52),
        QStringLiteral("QPushButton{border-image:url(:/live_ic_%1.png);border:none;border-radius:26px;}").arg(icon));
    // The name is composed at run time, so the helper got an empty one and the real name follows
    // here. The labels below do the same.
    tile.icon->setObjectName(QStringLiteral("pushButton_") + name);
    QLabel* text = label(tile.widget, "", caption, QRect(0, 78, 110, 20),
                         QStringLiteral("color:#222324;font-size:14px;background:transparent;"));
    text->setObjectName(QStringLiteral("label_%1Name").arg(name));
    text->setAlignment(Qt::AlignCenter);
    // Created last, so while visible it covers the icon and the caption. A press on it lands on
    // the tile and just repeats the same choice.
    tile.check = label(tile.widget, "", QString(), QRect(0, 0, 110, 110));
    tile.check->setObjectName(QStringLiteral("label_") + name);
    tile.check->setPixmap(QPixmap(QStringLiteral(":/lianmai_xuanzhong_%1.png").arg(icon)));
    tile.check->setScaledContents(true);
    tile.check->setCursor(Qt::ArrowCursor);
    return tile;
}

void VConnectMicType::setTileChosen(const Tile& tile, bool chosen)
{
    tile.check->setVisible(chosen);
    tile.widget->setStyleSheet(typeHoverStyle(tile.widget, chosen));
    tile.widget->setCursor(chosen ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

// Closing merely hides the window, so an earlier choice survives until this is called or another
// tile is picked.
void VConnectMicType::reset()
{
    setTileChosen(m_video, false);
    setTileChosen(m_voice, false);
}

void VConnectMicType::choose(const Tile& chosen, const Tile& other)
{
    setTileChosen(chosen, true);
    setTileChosen(other, false);
}

void VConnectMicType::sltChooseVideoMic()
{
    choose(m_video, m_voice);
}

void VConnectMicType::sltChooseVoiceMic()
{
    choose(m_voice, m_video);
}

void VConnectMicType::sltStartConnectMic()
{
    // isVisibleTo ignores whether the window itself is shown, so it reads the mark's own state
    // even while the window is hidden.
    const bool video = m_video.check->isVisibleTo(this);
    const bool voice = m_voice.check->isVisibleTo(this);
    // Without a choice nothing is sent and the window stays open.
    if (!video && !voice)
        return;
    const int connType = video ? kTypeVideo : kTypeVoice;
    VLiveSession::room().requestConnectMic(connType);
    close();
}

bool VConnectMicType::eventFilter(QObject* watched, QEvent* event)
{
    // click() runs the connected slot at once. Returning true ends the press here, so it does not
    // travel on to the window's mousePressEvent. A press on the icon is taken by the button, which
    // reacts on release.
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == m_video.widget) {
            m_video.icon->click();
            return true;
        }
        if (watched == m_voice.widget) {
            m_voice.icon->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void VConnectMicType::mousePressEvent(QMouseEvent* event)
{
    // The limits 0 and 35 match the 36 pixel title strip. Presses on the close button are taken by
    // the button and start no drag.
    m_drag.press(this, event);
    QWidget::mousePressEvent(event);
}

void VConnectMicType::mouseReleaseEvent(QMouseEvent* event)
{
    // Runs for the release of any button, not just the left one.
    m_drag.release();
    QWidget::mouseReleaseEvent(event);
}

void VConnectMicType::mouseMoveEvent(QMouseEvent* event)
{
    // Mouse tracking is off by default, so moves arrive while a button is held down.
    m_drag.move(this, event);
    QWidget::mouseMoveEvent(event);
}
