/*
 * Shows a cloak picture that can be dragged or clicked. The user manager drives it by signals: one
 * sets its visibility, another leads to a new picture when the user's own data changes. A click
 * only asks the manager to toggle; the picture is not changed here but waits for that data signal.
 * The click limit is kept in file-level state shared by all instances.
 */
#include "vCloakButton.h"

#include "VGlobalConfig.h"
#include "vUserInfoManager.h"

#include <QDateTime>
#include <QLabel>
#include <QMouseEvent>

namespace {

// Shared by every switch: the last accepted click, in whole seconds.
qint64 g_cloakLastClick = 0;
// Empty means system time; cloakNow tests it before each call.
vCloakButton::Clock g_cloakClock;

qint64 cloakNow()
{
    return g_cloakClock ? g_cloakClock() : QDateTime::currentSecsSinceEpoch();
}

} // namespace

vCloakButton::vCloakButton(QWidget* parent)
    : MoveWidget(parent)
{
    setObjectName(QStringLiteral("vCloakButton"));
    resize(87, 94);
    setCursor(Qt::PointingHandCursor);
    label_image = new QLabel(this);
    label_image->setObjectName(QStringLiteral("label_image"));
    label_image->setGeometry(0, 0, 87, 94);
    label_image->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    vUserInfoManager* users = vUserInfoManager::getInstance();
    // Connected before the request below, so an answer emitted during that call is not missed.
    connect(users, &vUserInfoManager::sigCloakVisible, this, &QWidget::setVisible);
    users->requestWarriorCloak();
    connect(users, &vUserInfoManager::sigUserInfoDataChanged, this, &vCloakButton::onUserInfoChanged);
    refreshImage();
}

vCloakButton::~vCloakButton() = default;

void vCloakButton::setClock(Clock clock)
{
    g_cloakClock = std::move(clock);
    g_cloakLastClick = 0;
}

void vCloakButton::refreshImage()
{
    const bool worn = vUserInfoManager::getInstance()->isMyWarriorCloak();
    label_image->setPixmap(QPixmap(worn ? QStringLiteral(":/Activity/Activity/annual_button_on.png")
                                        : QStringLiteral(":/Activity/Activity/annual_button_off.png")));
}

void vCloakButton::onUserInfoChanged(const QString& userId, E_DataUpdateType type)
{
    // Other users' updates and other kinds of update leave the picture as it is.
    if (userId.isEmpty() || type != E_DataUpdate_Data
        || userId != VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId")))
        return;
    refreshImage();
}

void vCloakButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pressPos = event->globalPos();
    MoveWidget::mousePressEvent(event);
}

// A release where the press was is a click; any drag cancels it.
void vCloakButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && event->globalPos() == pressPos) {
        const qint64 now = cloakNow();
        // Whole seconds are compared: after a click accepted in second 100, another in second 100
        // is ignored and one in 101 passes.
        if (now - g_cloakLastClick >= 1) {
            g_cloakLastClick = now;
            vUserInfoManager::getInstance()->toggleWarriorCloak();
        }
    }
    MoveWidget::mouseReleaseEvent(event);
}
