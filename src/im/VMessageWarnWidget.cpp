/*
 * Runs the list window of one notice category, with the differences between categories held in
 * kWarnTabs. setTabType clears the list and fills it from the start of the tab's model; scrolling
 * to the end makes sltGetMessageList fetch a further page. The finished page is announced through
 * vSignalsMgr with the number of notices known before the fetch, and the connected fill method
 * appends the rows from that index on. m_loading admits one fetch at a time and starts out true,
 * so nothing is fetched before setTabType has run.
 */
#include "VMessageWarnWidget.h"
#include "ui_VMessageWarnWidget.h"

#include "vGlobalWidgetManager.h"
#include "vH5WebConfigMgr.h"
#include "VImPort.h"
#include "VKitStyleFile.h"
#include "VLiveSession.h"
#include "VMessageItem.h"
#include "VMessageModel.h"
#include "VMessageWarnItem.h"
#include "VNoticeText.h"
#include "VPagePort.h"
#include "vServiceChatWidget.h"
#include "vSignalsMgr.h"

#include <QDebug>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
using Completion = void (vSignalsMgr::*)(int);
using Fill = void (VMessageWarnWidget::*)(int);

// Describes one category. fill takes the index of the first notice to append, and completion
// carries that same index after a page. origin is handed on to getMsgList, and pages tells whether
// scrolling may fetch more.
struct WarnTab
{
    int tab;
    const char* title;
    const char* windowTitle;
    Completion completion; // null: the shared template signal
    Fill fill;
    int origin;
    bool pages;
};

const WarnTab kWarnTabs[] = {
    { 2, "消息提醒", "消息提醒", &vSignalsMgr::sigToSetFriendWidgetValue, &VMessageWarnWidget::setFriendWidgetValue, 1,
      true },
    { 5, "公会消息", "公会消息", &vSignalsMgr::sigToSetUnionWidgetValue, &VMessageWarnWidget::setUnionWidgetValue, 0,
      true },
    { 6, "群消息", "群消息", &vSignalsMgr::sigToSetGroupWidgetValue, &VMessageWarnWidget::setGroupWidgetValue, 0,
      true },
    { 16, "系统消息", "系统消息", nullptr, &VMessageWarnWidget::setSysWidgetValue, 0, true },
    { 17, "贵族特权", "贵族特权消息", nullptr, &VMessageWarnWidget::setSysWidgetValue, 0, true },
    { 18, "订阅消息", "订阅消息", nullptr, &VMessageWarnWidget::setSysWidgetValue, 0, true },
    { 19, "直播助手", "直播助手", nullptr, &VMessageWarnWidget::setSysWidgetValue, 0, false },
    { 20, "兄弟团消息", "兄弟团消息", &vSignalsMgr::sigToSetBrogroupWidgetValue,
      &VMessageWarnWidget::setBrogroupWidgetValue, 0, true },
    // The user-safety list shows what the panel loaded and never pages.
    { 21, "安全小助手", "安全小助手", &vSignalsMgr::sigToSetUserSafeWidgetValue,
      &VMessageWarnWidget::setUserSafeWidgetValue, 0, false },
};

// Null for an unknown tab. Callers then leave the title alone, add no rows and fetch no page.
const WarnTab* warnTabOf(int tab)
{
    for (const WarnTab& entry : kWarnTabs) {
        if (entry.tab == tab)
            return &entry;
    }
    return nullptr;
}

// Tab 19 shares the fill method of these three but is not among them, so setSysWidgetValue adds no
// rows for it.
bool isTemplateTab(int tab)
{
    return tab == 16 || tab == 17 || tab == 18;
}

// The result is checked for null by refreshCopy and sltGetMessageList.
VMessageModel* warnModelOf(int tab)
{
    return VLiveSession::im().messageModel(tab);
}

// An empty address keeps the button that opens it hidden in setTabType.
QString programPreviewUrl()
{
    return vH5WebConfigMgr::getInstance()->getURLByDefine(41);
}
} // namespace

VMessageWarnWidget::VMessageWarnWidget(int type, QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::VMessageWarn>())
    , m_tabType(type)
{
    ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::StrongFocus);
    ui->pushButton_noble->hide();
    ui->label_noble->hide();
    ui->pushButton_more->hide();
    auto* shadow = new QGraphicsDropShadowEffect(ui->frame);
    shadow->setOffset(0, 0);
    shadow->setColor(Qt::black);
    shadow->setBlurRadius(5);
    ui->frame->setGraphicsEffect(shadow);
    connect(ui->pushButton_close, &QPushButton::clicked, this, &QWidget::close);
    QScrollBar* bar = ui->scrollArea->verticalScrollBar();
    VKitStyleFile::styleSingleBar(bar, QStringLiteral("whiteScrollbar.qss"));
    // Fires on every move of the bar; the slot itself picks out the end position.
    connect(bar, &QScrollBar::valueChanged, this, &VMessageWarnWidget::sltGetMessageList, Qt::UniqueConnection);
    m_listLayout = new QVBoxLayout(ui->scrollAreaWidget);
    m_listLayout->setContentsMargins(0, 0, 0, 10);
    m_listLayout->setSpacing(2);
    m_listLayout->setAlignment(Qt::AlignTop);
    connect(ui->pushButton_noble, &QMyButton::WidgetShow, ui->label_noble, &QWidget::show);
    connect(ui->pushButton_noble, &QMyButton::WidgetHide, ui->label_noble, &QWidget::hide);
    connect(ui->pushButton_noble, &QPushButton::clicked, this, &VMessageWarnWidget::openNobleButler);
    connect(ui->pushButton_more, &QPushButton::clicked, this, &VMessageWarnWidget::openProgramPreview);
    // Connected for every tab type, since the template tabs share this signal. sltSysPageDone
    // decides whether it concerns this window.
    connect(vSignalsMgr::getInstance(), &vSignalsMgr::sigToSetSysWidgetValue, this, &VMessageWarnWidget::sltSysPageDone,
            Qt::UniqueConnection);
    // Has to follow the hide calls above, because it shows the noble button again for tab 17.
    initTitle();
}

// Defined here because the unique_ptr needs the complete Ui class to delete it, and the header
// only declares that class.
VMessageWarnWidget::~VMessageWarnWidget() = default;

// Runs once, from the constructor, so title and completion signal follow the type given there.
void VMessageWarnWidget::initTitle()
{
    const WarnTab* entry = warnTabOf(m_tabType);
    if (!entry)
        return;
    ui->label->setText(QString::fromUtf8(entry->title));
    setWindowTitle(QString::fromUtf8(entry->windowTitle));
    if (entry->completion)
        connect(vSignalsMgr::getInstance(), entry->completion, this, entry->fill, Qt::UniqueConnection);
    if (m_tabType == 17)
        ui->pushButton_noble->show();
}

// Opens the category afresh. m_tabType must be set before the fill call, which reads it. Clearing
// m_loading also lifts the block left by a fetch that had no cursor.
void VMessageWarnWidget::setTabType(const int& type)
{
    clearItems();
    m_loading = false;
    ui->scrollArea->verticalScrollBar()->setSliderPosition(0);
    m_tabType = type;
    // Without this, times already seen would get no header in the rebuilt list.
    m_timeHeaders.clear();
    if (type == 17)
        ui->pushButton_noble->show();
    if (type == 18)
        ui->pushButton_more->setVisible(!programPreviewUrl().isEmpty());
    // Index 0 appends everything the model already holds.
    if (const WarnTab* entry = warnTabOf(type))
        (this->*entry->fill)(0);
}

// Takes the model's list again only if the two no longer share their data, which makes an
// unchanged list cheap. Returns false without a model, and the callers then add nothing.
bool VMessageWarnWidget::refreshCopy(VMessageModel* model)
{
    if (!model)
        return false;
    if (!m_notices.isSharedWith(model->getList()))
        m_notices = model->getList();
    return true;
}

// The layout makes the row a child of the scroll area's widget, which is why rows are created
// without a parent. m_rows is what clearItems later walks.
void VMessageWarnWidget::addRow(QWidget* row)
{
    m_listLayout->addWidget(row);
    m_rows.append(row);
}

// Appends the notices from index from to the end. With 10 shown and 10 more loaded, from is 10 and
// the loop covers 10 to 19; if nothing was added it does not run.
void VMessageWarnWidget::appendWarnRows(int tab, int from)
{
    if (!refreshCopy(warnModelOf(tab)))
        return;
    for (int i = from; i < m_notices.size(); ++i) {
        // The non-const access detaches m_notices from the model's list, so the tab type written
        // below stays in this window's copy.
        MessageInfo& notice = m_notices[i];
        const QString relative = VNoticeText::relativeTime(notice.createTime);
        // One header per distinct time text for the whole list. The texts are remembered across
        // pages, so a later page continues under an existing header.
        if (!m_timeHeaders.contains(relative)) {
            auto* header = new QLabel(QStringLiteral("  ") + relative);
            header->setFixedSize(444, 30);
            addRow(header);
            m_timeHeaders.append(relative);
        }
        // Must be set before setMessageInfo, since the item chooses its look and the call for its
        // answer by this tab type.
        notice.tabType = m_tabType;
        auto* item = new VMessageWarnItem();
        item->setMessageInfo(notice);
        addRow(item);
    }
}

// Like the fills below, called with 0 by setTabType and with the earlier count by the tab's
// completion signal.
void VMessageWarnWidget::setFriendWidgetValue(int from)
{
    appendWarnRows(2, from);
}

void VMessageWarnWidget::setUnionWidgetValue(int from)
{
    appendWarnRows(5, from);
}

void VMessageWarnWidget::setGroupWidgetValue(int from)
{
    appendWarnRows(6, from);
}

void VMessageWarnWidget::setBrogroupWidgetValue(int from)
{
    appendWarnRows(20, from);
}

void VMessageWarnWidget::setUserSafeWidgetValue(int from)
{
    appendWarnRows(21, from);
}

// Serves three tabs, so it reads m_tabType instead of naming one. These rows get no time headers.
void VMessageWarnWidget::setSysWidgetValue(int from)
{
    if (!isTemplateTab(m_tabType) || !refreshCopy(warnModelOf(m_tabType)))
        return;
    for (int i = from; i < m_notices.size(); ++i) {
        auto* item = new VMessageItem();
        item->setMessageInfo(m_notices.at(i), m_tabType);
        addRow(item);
    }
}

// Only the window whose page completed appends its rows.
void VMessageWarnWidget::sltSysPageDone(int from)
{
    if (m_ownCompletion)
        setSysWidgetValue(from);
}

// Rows leave the layout at once but are deleted from the event loop, so a row still handling an
// event can finish.
void VMessageWarnWidget::clearItems()
{
    for (QWidget* row : qAsConst(m_rows)) {
        m_listLayout->removeWidget(row);
        row->deleteLater();
    }
    m_rows.clear();
}

// Asks for the 10 notices after the last one loaded, once the bar reaches its maximum and no fetch
// is running.
void VMessageWarnWidget::sltGetMessageList(int value)
{
    if (value != ui->scrollArea->verticalScrollBar()->maximum() || m_loading)
        return;
    m_loading = true;
    const WarnTab* entry = warnTabOf(m_tabType);
    VMessageModel* model = entry && entry->pages ? warnModelOf(m_tabType) : nullptr;
    // Counted before the request, so that it is the index of the first new notice afterwards.
    const int count = model ? model->rowCount() : 0;
    const QString lastId = count > 0 ? model->getList().at(count - 1).id : QString();
    // No cursor: paging stays blocked until the category is opened again.
    if (lastId.isEmpty())
        return;
    // entry cannot be null here: without one there is no model, the count is 0 and the empty id
    // has already returned.
    const int tab = m_tabType;
    // The finally handler has no context object, unlike the then handler, so it checks for itself
    // whether the window still exists.
    QPointer<VMessageWarnWidget> self = this;
    VLiveSession::im()
        .getMsgList(lastId, 10, tab, entry->origin)
        .then(this,
              [this, tab, count] {
                  qInfo() << "正在拉消息通知列表..." << tab;
                  emitCompletion(count);
              })
        .finally([self] {
            // Runs after success and failure alike, so after a failed page reaching the end again
            // makes a new attempt.
            if (self)
                self->m_loading = false;
        });
}

// Announces a page by the tab's own signal, or by the shared one if the table has none.
void VMessageWarnWidget::emitCompletion(int count)
{
    const WarnTab* entry = warnTabOf(m_tabType);
    vSignalsMgr* hub = vSignalsMgr::getInstance();
    if (entry && entry->completion) {
        emit(hub->*(entry->completion))(count);
        return;
    }
    // The flag works because the slot runs directly inside the emit. A queued connection would
    // find it false again.
    m_ownCompletion = true;
    emit hub->sigToSetSysWidgetValue(count);
    m_ownCompletion = false;
}

void VMessageWarnWidget::openProgramPreview()
{
    VLiveSession::pages().openBrowser(programPreviewUrl(), true, false);
    close();
}

void VMessageWarnWidget::openNobleButler()
{
    // The cast gives null if there is no chat widget of this type; the window closes either way.
    if (auto* chat = qobject_cast<vServiceChatWidget*>(vGlobalWidgetManager::getInstance()->getServiceChatWidget()))
        chat->openServiceChat(false);
    close();
}

// A drag starts only in the strip from y 1 to 51. Pressing at global (130, 120) with the window at
// (100, 100) stores the offset (30, 20), and moving to (150, 150) then places the window at (120,
// 130).
void VMessageWarnWidget::mousePressEvent(QMouseEvent* event)
{
    const int y = event->pos().y();
    if (event->button() == Qt::LeftButton && y >= 1 && y <= 51) {
        m_pressed = true;
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
    }
    QWidget::mousePressEvent(event);
}

void VMessageWarnWidget::mouseMoveEvent(QMouseEvent* event)
{
    // m_pressed keeps a drag that began below the title strip from moving the window.
    if (m_pressed && (event->buttons() & Qt::LeftButton))
        move(event->globalPos() - m_dragOffset);
    QWidget::mouseMoveEvent(event);
}

void VMessageWarnWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing any button ends the drag.
    m_pressed = false;
    QWidget::mouseReleaseEvent(event);
}
