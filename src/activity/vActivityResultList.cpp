#include "vActivityResultList.h"

#include "RedEnvelopeRainDataModel.h"
#include "vActivityFormLabel.h"
#include "VKitStyleFile.h"
#include "VPushRules.h"
#include "vUserImageInfoManager.h"

#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

vActivityResultList::vActivityResultList(QWidget* parent, const char* formName, const QSize& size)
    : vActivityResultPopup(parent, formName, kDragBand)
{
    resize(size);
    m_label = new QLabel(m_main);
    m_label->setObjectName(QStringLiteral("label"));
    m_close = new QPushButton(m_main);
    m_close->setObjectName(QStringLiteral("pushButton_close"));
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setToolTip(QStringLiteral("关闭"));
}

vActivityResultList::~vActivityResultList() = default;

void vActivityResultList::buildResultText(const QRect& geometry, const QString& style)
{
    m_labelText = new QLabel(QStringLiteral("TextLabel"), m_main);
    m_labelText->setObjectName(QStringLiteral("label_text"));
    m_labelText->setGeometry(geometry);
    // Server texts and names are never markup.
    m_labelText->setTextFormat(Qt::PlainText);
    m_labelText->setAlignment(Qt::AlignCenter);
    m_labelText->setStyleSheet(style);
}

void vActivityResultList::buildPages(const QRect& geometry, const QString& listStyle, const QString& noticeStyle)
{
    m_pages = new QStackedWidget(m_main);
    m_pages->setObjectName(QStringLiteral("stackedWidget"));
    m_pages->setGeometry(geometry);
    m_list = new QListView;
    m_list->setObjectName(QStringLiteral("listView"));
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setStyleSheet(listStyle);
    activityFormPage(m_pages, "page_listView", m_list);
    m_default = new QLabel(QStringLiteral("暂时没有小可爱获得哦"));
    m_default->setObjectName(QStringLiteral("label_default"));
    m_default->setAlignment(Qt::AlignCenter);
    m_default->setStyleSheet(noticeStyle);
    activityFormPage(m_pages, "page_no", m_default);
    m_pages->setCurrentIndex(0);
    VKitStyleFile::styleSingleBar(m_list->verticalScrollBar(), QStringLiteral("whiteScrollbar.qss"));
}

void vActivityResultList::bindList(RedEnvelopeRainDataModel* model, QAbstractItemDelegate* delegate)
{
    m_close->setVisible(true);
    m_list->setModel(model);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setUpdatesEnabled(true);
    m_list->setItemDelegate(delegate);
    m_pages->setCurrentIndex(!model || model->rowCount() < 1 ? 1 : 0);
}

bool vActivityResultList::showsNoWinner() const
{
    return m_pages && m_pages->currentIndex() == 1;
}

QStringList vActivityResultList::shownNames() const
{
    QStringList names;
    const auto* ranking = qobject_cast<const RedEnvelopeRainDataModel*>(m_list->model());
    if (showsNoWinner() || !ranking)
        return names;
    for (int row = 0; row < ranking->rowCount(); ++row)
        names << ranking->getRecord(ranking->data(ranking->index(row)).toString()).nickName;
    return names;
}

QString vActivityResultList::resultText() const
{
    return m_labelText ? m_labelText->text() : QString();
}

void vActivityResultList::appendRankRow(RedEnvelopeRainDataModel* ranking, const QString& userId,
                                        const QString& nickName, const QString& icon)
{
    if (!ranking)
        return;
    RedEnvelopeRainData row;
    row.userId = userId;
    row.nickName = nickName;
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    const QString url = serverPictureUrl("ImageResServer", icon);
    if (!userId.isEmpty()) {
        // Without a picture of its own the row takes the logo address the
        // cache already holds for the user.
        if (!url.isEmpty())
            images->setImageUrl(userId, url, E_LoadImage_Avatar);
        const QPointer<RedEnvelopeRainDataModel> model(ranking);
        images->requestLoadImage(userId, E_LoadImage_Avatar, true)
            .then([model, userId] {
                if (model)
                    model->headLoaded(userId);
            })
            .fail([] {});
    }
    row.headPath = images->getImagePath(userId, E_LoadImage_Avatar);
    ranking->appendData(row);
}
