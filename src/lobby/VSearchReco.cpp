#include "VSearchReco.h"

#include "KxServerResponse.h"
#include "VGlobalConfig.h"
#include "VLiveMgr.h"
#include "VSearchResult.h"

#include <QDebug>
#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

namespace {
const QString kSearchRecoStyle
    = QStringLiteral("#VSearchReco > #widget_bg{background-color:rgb(75,81,94);border-radius:6px;}"
                     "QScrollArea,#scrollAreaWidgetContents_searchResult,#widget_title_history,#widget_title_hot"
                     "{background:transparent;}"
                     "QLabel#label_title_history{font:75 14px \"微软雅黑\";color:rgba(255,255,255,0.5);}"
                     "QLabel#label_title_hot{font:75 14px \"微软雅黑\";color:rgba(255,255,255,0.6);}");

QString searchRecoKey(int slot, const char* field)
{
    return QStringLiteral("recohist%1_%2").arg(slot).arg(QLatin1String(field));
}

QString searchRecoUserId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
}

QWidget* searchRecoTitle(QWidget* parent, const char* name, const char* labelName, const QString& text, QLabel*& label)
{
    auto* title = new QWidget(parent);
    title->setObjectName(QString::fromLatin1(name));
    title->setFixedHeight(40);
    title->setAttribute(Qt::WA_StyledBackground);
    label = new QLabel(text, title);
    label->setObjectName(QString::fromLatin1(labelName));
    label->setGeometry(20, 12, 56, 20);
    return title;
}
} // namespace

VSearchReco::VSearchReco(QWidget* lobby)
    : QWidget(lobby)
{
    setObjectName(QStringLiteral("VSearchReco"));
    buildForm();
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    installEventFilter(this);
    show();
    setFixedSize(0, 0);
}

void VSearchReco::buildForm()
{
    resize(238, 353);
    setStyleSheet(kSearchRecoStyle);
    QVBoxLayout* bgLayout = VSearchResult::makePopupFrame(this, widget_sanjiaoarea, label_sanjiao, widget_bg);
    scrollArea_searchResult
        = VSearchResult::makeScrollArea(widget_bg, "scrollArea_searchResult", scrollAreaWidgetContents_searchResult,
                                        "scrollAreaWidgetContents_searchResult");
    scrollArea_searchResult->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    bgLayout->addWidget(scrollArea_searchResult);

    auto* verticalLayout_3 = new QVBoxLayout(scrollAreaWidgetContents_searchResult);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setSpacing(0);
    verticalLayout_3->setContentsMargins(0, 8, 0, 12);
    verticalLayout_3->setAlignment(Qt::AlignTop);
    widget_title_history = searchRecoTitle(scrollAreaWidgetContents_searchResult, "widget_title_history",
                                           "label_title_history", QStringLiteral("历史记录"), label_title_history);
    widget_title_hot = searchRecoTitle(scrollAreaWidgetContents_searchResult, "widget_title_hot", "label_title_hot",
                                       QStringLiteral("热门搜索"), label_title_hot);
    verticalLayout_3->addWidget(widget_title_history);
    verticalLayout_3->addWidget(widget_title_hot);
}

QString VSearchReco::decodedNickName(const QString& nickName)
{
    if (!nickName.contains(QLatin1Char('%')))
        return nickName;
    return QUrl::fromPercentEncoding(nickName.toUtf8());
}

stRecoHistory VSearchReco::recoHistory(int slot) const
{
    if (slot < 1 || slot > kSlots)
        return {};
    return m_slots[slot - 1];
}

void VSearchReco::loadRecoHistory()
{
    if (m_loaded)
        return;
    m_loaded = true;
    const QString userId = searchRecoUserId();
    const IniSettings& settings = VLiveMgr::getInstance()->tempSettings;
    for (int slot = 1; slot <= kSlots; ++slot) {
        stRecoHistory& rec = m_slots[slot - 1];
        rec.anchorId = settings.getValue(userId, searchRecoKey(slot, "anchorid"), QString());
        rec.nickName = decodedNickName(settings.getValue(userId, searchRecoKey(slot, "nickname"), QString()));
        rec.headUrl = settings.getValue(userId, searchRecoKey(slot, "headurl"), QString());
        rec.headFrameId = settings.getValue(userId, searchRecoKey(slot, "headframeid"), QString());
    }
}

void VSearchReco::writeSlot(const QString& userId, int slot)
{
    const stRecoHistory& rec = m_slots[slot - 1];
    IniSettings& settings = VLiveMgr::getInstance()->tempSettings;
    settings.setValue(userId, searchRecoKey(slot, "anchorid"), rec.anchorId);
    settings.setValue(userId, searchRecoKey(slot, "nickname"),
                      QString::fromLatin1(QUrl::toPercentEncoding(rec.nickName)));
    settings.setValue(userId, searchRecoKey(slot, "headurl"), rec.headUrl);
    settings.setValue(userId, searchRecoKey(slot, "headframeid"), rec.headFrameId);
}

void VSearchReco::sltSaveRecoHistory(stRecoHistory recoHistory)
{
    if (recoHistory.isEmpty())
        return;
    // The stored history first: a save on empty slots would overwrite it.
    loadRecoHistory();
    const QString userId = searchRecoUserId();
    stRecoHistory rec = recoHistory;
    rec.fromHistory = false;
    int written = 3;
    if (rec.anchorId == m_slots[0].anchorId) {
        written = 1;
    } else if (rec.anchorId == m_slots[1].anchorId) {
        m_slots[1] = m_slots[0];
        written = 2;
    } else {
        m_slots[2] = m_slots[1];
        m_slots[1] = m_slots[0];
    }
    m_slots[0] = rec;
    for (int slot = 1; slot <= written; ++slot)
        writeSlot(userId, slot);
    if (recoHistory.fromHistory)
        refreshFromSearch(recoHistory);
}

void VSearchReco::refreshFromSearch(const stRecoHistory& rec)
{
    VLiveMgr::getInstance()
        ->getAnchorMicSearch(rec.anchorId)
        .then(this,
              [this, rec](const KxServerResponse& reply) {
                  if (reply.code == 1 && reply.pbMsg)
                      applyFreshEntry(rec, VSearchResult::readEntries(*reply.pbMsg, QStringLiteral("dataList")));
              })
        .fail(this, [] {});
}

void VSearchReco::applyFreshEntry(const stRecoHistory& rec, const QList<VSearchEntry>& entries)
{
    for (const VSearchEntry& entry : entries) {
        if (entry.anchorId != rec.anchorId)
            continue;
        if (entry.nickName == rec.nickName && entry.headUrl == rec.headUrl && entry.headFrameId == rec.headFrameId)
            return;
        for (int slot = 1; slot <= kSlots; ++slot) {
            stRecoHistory& kept = m_slots[slot - 1];
            if (kept.anchorId != entry.anchorId)
                continue;
            kept.nickName = entry.nickName;
            kept.headUrl = entry.headUrl;
            kept.headFrameId = entry.headFrameId;
            writeSlot(searchRecoUserId(), slot);
            return;
        }
        return;
    }
}

bool VSearchReco::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::MouseButtonPress)
        return true;
    return QWidget::eventFilter(watched, event);
}
