/*
 * Shows a group's icon and name in a badge that grows with the name. The two public setters differ
 * only in where the icon comes from, a requested picture or a built-in resource, and both end in
 * setName, which sets the widths. A requested icon is filled in later, so name and width do not
 * wait for it.
 */
#include "vBroLevelIcon.h"

#include "kxUtility.h"
#include "vUserImageInfoManager.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPointer>

vBroLevelIcon::vBroLevelIcon(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vBroLevelIcon"));
    resize(94, 25);
    m_main = new QWidget(this);
    m_main->setObjectName(QStringLiteral("widget_main"));
    m_main->setGeometry(0, 3, 56, 22);
    m_main->setMinimumWidth(40);
    m_icon = new QLabel(m_main);
    m_icon->setObjectName(QStringLiteral("label_icon"));
    m_icon->setGeometry(0, 0, 22, 22);
    m_icon->setFixedSize(22, 22);
    m_pill = new QWidget(m_main);
    m_pill->setObjectName(QStringLiteral("widget_label"));
    m_pill->setAttribute(Qt::WA_StyledBackground);
    m_pill->setGeometry(8, 2, 28, 16);
    m_pill->setStyleSheet(QStringLiteral(
        "#widget_label { background: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 rgba(65, 65, 65, 1), "
        "stop:1 rgba(0, 0, 0, 1)); border: 1px solid rgba(255, 215, 107, 1); border-radius: 8px; }"));
    m_text = new QLabel(QStringLiteral("兄"), m_pill);
    m_text->setObjectName(QStringLiteral("label_Text"));
    // Group names are user text: never rich text.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setGeometry(10, -1, 16, 16);
    m_text->setMinimumWidth(12);
    m_text->setStyleSheet(QStringLiteral("color: rgba(255, 231, 148, 1); font-size: 8px; font-family: \"微软雅黑\";"));
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setMargin(0);
    m_text->setIndent(0);
    m_pill->raise();
    // The pill begins at x 8, under the 22 pixel wide icon, so the icon has to be raised after it.
    m_icon->raise();
}

vBroLevelIcon::~vBroLevelIcon() = default;

void vBroLevelIcon::setBroLevelUrl(const QString& iconUrl, const QString& name)
{
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    const QString localPath = images->getTempImagePath(iconUrl);
    // The callback runs after this method has returned, so it holds its own copy of the path and a
    // pointer that turns null if the label is gone.
    const QPointer<QLabel> icon(m_icon);
    images->requestImage(localPath, iconUrl, true).then(this, [icon, localPath] {
        if (icon)
            icon->setPixmap(kxUtility::checkImageSize(localPath, icon->size(), false));
    });
    setName(name);
}

void vBroLevelIcon::setBroLevel(int level, const QString& name)
{
    m_icon->setPixmap(kxUtility::checkImageSize(QStringLiteral(":/BroGroup/BroGroup/ic_kxz_lv%1.png").arg(level),
                                                m_icon->size(), false));
    setName(name);
}

void vBroLevelIcon::setName(const QString& name)
{
    m_text->setText(name);
    int w = QFontMetrics(m_text->font()).horizontalAdvance(name);
    // Short names are widened to 16, and widths above 47 are cut by 7, so 60 becomes 53.
    if (w < 16)
        w = 16;
    else if (w > 47)
        w = w - 7;
    // Each width is built on the one inside it, so the order from text to badge matters. A text
    // width of 30 gives a label of 33, a pill of 45, a main part of 57 and a badge of 59.
    m_text->setFixedWidth(w + 3);
    m_pill->setFixedWidth(m_text->width() + 12);
    m_main->setFixedWidth(m_pill->width() + 12);
    setFixedWidth(m_main->width() + 2);
}
