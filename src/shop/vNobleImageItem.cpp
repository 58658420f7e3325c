/*
 * Draws one privilege for whichever nobility level is asked for, and opens its preview when
 * pressed. The privilege id is fixed at construction, while setNobleLevel() may be called again
 * and again, so it sets texts, colours and icon anew each time. Its result tells the caller
 * whether the level has the privilege, which also picks the coloured or the grey icon.
 */
#include "vNobleImageItem.h"

#include "vGlobalWidgetManager.h"
#include "vNobleMainWidget.h"
#include "vNoblePrivilegeMgr.h"

#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

// Both the mark's visibility and the reaction to a press depend on this set, so the two stay in
// step.
const QSet<int> previewPrivileges { 5, 6, 7, 9, 14 };

vNobleImageItem::vNobleImageItem(int id, QWidget* parent)
    : QWidget(parent)
    , privilegeId(id)
{
    buildForm();
    // The tile filters its own events, so its presses arrive in eventFilter().
    installEventFilter(this);
    label->setVisible(previewPrivileges.contains(privilegeId));
}

void vNobleImageItem::buildForm()
{
    setObjectName(QStringLiteral("vNobleImageItem"));
    resize(122, 110);
    setFixedHeight(110);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setStyleSheet(QStringLiteral("#frame { background: transparent; }"));
    layout->addWidget(frame);
    label_text = new QLabel(QStringLiteral("专属勋章\n专属身份标记"), frame);
    label_text->setObjectName(QStringLiteral("label_text"));
    label_text->setGeometry(0, 60, 122, 50);
    label_text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label_text->setWordWrap(true);
    label = new QLabel(frame);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(97, 63, 10, 10);
    label->setFixedSize(10, 10);
    label->setScaledContents(true);
    label->setStyleSheet(QStringLiteral("border-image: url(:/ico-tup.png);"));
    label_icon = new QLabel(frame);
    label_icon->setObjectName(QStringLiteral("label_icon"));
    label_icon->setGeometry(43, 10, 36, 36);
    label_icon->setFixedSize(36, 36);
    label_icon->setScaledContents(true);
}

bool vNobleImageItem::setNobleLevel(const QString& level)
{
    const VNoblePrivilegeInfo info = vNoblePrivilegeMgr::getInstance()->getNoblePrivilegeInfoById(privilegeId);
    QString name = info.privilegeName;
    QString desc = info.privilegeDesc;
    const QStringList ids = info.nobleIds.split(QLatin1Char(','));
    // The ids and values are parallel comma lists: with ids "1,2,3", values "10,20,30" and level
    // "2", the match is at index 1 and {0} becomes 20. The shorter list ends the search.
    if (!info.nobleValues.isEmpty()) {
        const QStringList values = info.nobleValues.split(QLatin1Char(','));
        for (int i = 0; i < values.size() && i < ids.size(); ++i) {
            if (ids.at(i) == level) {
                desc.replace(QStringLiteral("{0}"), values.at(i));
                break;
            }
        }
    }
    // These fixed texts come after the substitution, so they replace whatever the configuration
    // gave.
    if (level == QLatin1String("100")) {
        if (privilegeId == 8) {
            desc = QStringLiteral("不能续费也无返利");
        } else if (privilegeId == 1) {
            name = QStringLiteral("归旅者专属");
            desc = QStringLiteral("回归用户标记");
        }
    }
    // The mark's x depends on the name's length, as the centred name grows to both sides: four
    // characters give markX[3] = 92. For an empty name or one over five characters the mark stays
    // where it was.
    static const int markX[] = { 77, 82, 87, 92, 99 };
    if (name.size() >= 1 && name.size() <= 5)
        label->move(markX[name.size() - 1], 63);
    const bool god = level == QLatin1String("200");
    if (god) {
        // Both texts go in with a single arg() call, so a "%2" inside the name is not replaced by
        // the description.
        label_text->setText(
            QStringLiteral("<font color = #E3AC76 size = 3>%1</font><br><font color = #8F8473 size = 2>%2</font>")
                .arg(name, desc));
        label->setStyleSheet(QStringLiteral("border-image: url(:/Noble/noble/godPreview.png);"));
    } else {
        label_text->setText(
            QStringLiteral("<font color = #FFF4E1 size = 3>%1</font><br><font color = #9B94A7 size = 2>%2</font>")
                .arg(name, desc));
        label->setStyleSheet(QStringLiteral("border-image: url(:/ico-tup.png);"));
    }
    // Cleared first, so that a missing image file leaves the icon blank and not that of the
    // previous level.
    label_icon->clear();
    // Whole list entries are compared, so level "20" is not found in an entry "200".
    const bool owned = ids.contains(level);
    const QString path = vNoblePrivilegeMgr::getInstance()->getNobilityImagePathById(
        info.imageType, owned ? info.iconKey : info.greyIconKey);
    if (QFile::exists(path))
        label_icon->setPixmap(QPixmap(path));
    return owned;
}

bool vNobleImageItem::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::MouseButtonPress && previewPrivileges.contains(privilegeId)) {
        if (auto* centre = qobject_cast<vNobleMainWidget*>(vGlobalWidgetManager::getInstance()->getNobleMainWidget()))
            centre->openPrivilegePreview(privilegeId);
    }
    // The press is not consumed: the base filter returns false and normal handling goes on.
    return QWidget::eventFilter(watched, event);
}
