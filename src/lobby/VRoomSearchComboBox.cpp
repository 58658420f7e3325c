/*
 * Searches the current room's users, and in a union room its channels, as the viewer types, and
 * shows the hits in a popup under the box. Edited text goes through sltTextChanged and the queued
 * sigRealTimeSearch to sltRealTimeSearch, which drops the old rows, places the popup and builds
 * new rows from vRoomInfoManager. Signals of the live manager close, clear or reset the box from
 * outside, and a chosen row uses the same signals. The popup counts as open while its width is
 * above zero, so it is closed by a resize to 0 x 0.
 */
#include "VRoomSearchComboBox.h"

#include "stRoomSearchItem.h"
#include "VKitStyleFile.h"
#include "VLiveMgr.h"
#include "vRoomInfoManager.h"
#include "VRoomSearchResult.h"
#include "VRoomSearchResultItem.h"
#include "VSearchResult.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
// Entry types in the answer of searchOnlineUser: 3 is accepted in both search modes, 9 in the
// union one.
constexpr int kSearchUserType = 3;
constexpr int kSearchChannelType = 9;
constexpr int kPopupWidth = 270;
constexpr int kPopupHeight = 203;

const char kBoxStyle[]
    = "#widget_bg { border-radius: 12px; background-color: rgb(75, 81, 94); }"
      "QPushButton#pushButton_go { border-radius: 12px; background-color: rgba(255, 255, 255, 0.33);"
      " font: 75 14px \"微软雅黑\"; color: white; }"
      "QPushButton#pushButton_go:enabled { background-color: rgb(14, 242, 209); color: rgb(75, 81, 94); }"
      "QLineEdit#lineEdit_search { background: transparent; font: 75 12px \"微软雅黑\"; color: white; border: none; }"
      "QLabel#label_search { background: transparent; }";

int currentRoomType()
{
    return VLiveMgr::getInstance()->roomType;
}

// Qt reports the second press of a fast pair as a double click; without that type the second click
// would be lost to the toggle.
bool isButtonPress(const QEvent* event)
{
    return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
}
} // namespace

VRoomSearchComboBox::VRoomSearchComboBox(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VRoomSearchComboBox"));
    // The cast gives null when there is no room panel; the popup then has no parent and is placed
    // in screen coordinates.
    m_result = new VRoomSearchResult(qobject_cast<QWidget*>(VLiveMgr::getInstance()->roomPanel.data()));
    buildForm();
    lineEdit_search->setMaxLength(20);
    lineEdit_search->installEventFilter(this);
    label_search->installEventFilter(this);
    installEventFilter(this);
    // Queued, so the search runs from the event loop after the emitting handler has returned;
    // setActive can emit in the middle of its own changes.
    connect(this, &VRoomSearchComboBox::sigRealTimeSearch, this, &VRoomSearchComboBox::sltRealTimeSearch,
            Qt::QueuedConnection);
    connect(lineEdit_search, &QLineEdit::textEdited, this, &VRoomSearchComboBox::sltTextChanged);
    connect(pushButton_go, &QPushButton::clicked, this, &VRoomSearchComboBox::sltPushButtonGo);
    connectLiveManager();
    // Needs the finished form and the connections above: it touches the line edit and the button
    // and posts an empty search.
    setActive(false);
    const QString barStyle = VKitStyleFile::read(QStringLiteral("whiteScrollbar.qss"));
    if (!barStyle.isEmpty())
        m_result->scrollArea_searchResult->verticalScrollBar()->setStyleSheet(barStyle);
}

// The popup belongs to the room window but lives as long as the box.
VRoomSearchComboBox::~VRoomSearchComboBox()
{
    // The guard is null when the room window has already destroyed the popup, and deleting null
    // does nothing.
    delete m_result.data();
}

void VRoomSearchComboBox::buildForm()
{
    setFixedSize(270, 24);
    setStyleSheet(QString::fromUtf8(kBoxStyle));
    QHBoxLayout* horizontalLayout_2 = VSearchResult::makeBackgroundRow(this, widget_bg, 0, QMargins());
    horizontalLayout = qobject_cast<QHBoxLayout*>(layout());
    VSearchResult::makeSearchBoxRow(horizontalLayout_2, 24, 4, 16, label_search, lineEdit_search, pushButton_go);
    label_search->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void VRoomSearchComboBox::connectLiveManager()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    // The popup shuts at once; the empty search posted by setActive arrives later and finds the
    // rows already gone.
    connect(live, &VLiveMgr::sigHideSearchResult, this, [this] {
        if (m_result)
            m_result->resize(0, 0);
        clearResultRows();
        setActive(false);
    });
    connect(live, &VLiveMgr::sigClearSearchText, this, [this] {
        lineEdit_search->clear();
        pushButton_go->setEnabled(false);
        emit sigRealTimeSearch(QString());
    });
    connect(live, &VLiveMgr::sigResetRoomSearch, this, [this] { setActive(false); });
}

void VRoomSearchComboBox::setActive(bool on)
{
    if (on) {
        // With no sheet of its own the background takes the #widget_bg rule of the box again; the
        // transparent sheet set below overrides that rule while idle.
        widget_bg->setStyleSheet(QString());
        m_active = true;
        lineEdit_search->setPlaceholderText(QString());
        pushButton_go->show();
        lineEdit_search->setFocus(Qt::OtherFocusReason);
        return;
    }
    lineEdit_search->clear();
    lineEdit_search->clearFocus();
    pushButton_go->setEnabled(false);
    // clear() emits no textEdited, so the empty search that closes the popup has to be posted by
    // hand.
    emit sigRealTimeSearch(QString());
    widget_bg->setStyleSheet(QStringLiteral("background-color: transparent;"));
    m_active = false;
    lineEdit_search->setPlaceholderText(QStringLiteral("搜索"));
    pushButton_go->hide();
}

// A press on the icon or the bare box toggles it and ends here. A press on the line edit is passed
// on, so the caret is still placed. With room type 0 either press puts the box back to idle.
bool VRoomSearchComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (!isButtonPress(event))
        return QWidget::eventFilter(watched, event);
    const bool roomOpen = currentRoomType() != 0;
    if (watched == label_search || watched == this) {
        setActive(roomOpen && !m_active);
        return true;
    }
    if (watched == lineEdit_search) {
        if (!roomOpen)
            setActive(false);
        else if (!m_active)
            setActive(true);
        else if (m_result && !m_result->isOpen())
            sltTextChanged(lineEdit_search->text());
    }
    return QWidget::eventFilter(watched, event);
}

void VRoomSearchComboBox::sltTextChanged(QString text)
{
    pushButton_go->setEnabled(!text.isEmpty());
    emit sigRealTimeSearch(text);
}

void VRoomSearchComboBox::sltRealTimeSearch(QString strSearch)
{
    if (!m_result)
        return;
    QWidget* contents = m_result->scrollAreaWidgetContents_searchResult;
    auto* rows = qobject_cast<QVBoxLayout*>(contents->layout());
    if (!rows)
        rows = new QVBoxLayout(contents);
    rows->setAlignment(Qt::AlignTop);
    clearResultRows();
    QWidget* room = m_result->parentWidget();
    const QPoint under = mapToGlobal(QPoint(0, height()));
    // The point under the box is global; a child popup needs it in the room window's coordinates.
    m_result->move(room ? room->mapFromGlobal(under) : under);
    if (strSearch.isEmpty()) {
        m_result->resize(0, 0);
        m_result->widget_noFind->show();
        return;
    }
    m_result->resize(kPopupWidth, kPopupHeight);
    m_result->show();
    m_result->raise();
    const int type = currentRoomType();
    if (type == 1)
        searchRoomUser(strSearch, rows);
    else if (type == 2)
        searchUnionLiveRoom(strSearch, rows);
}

void VRoomSearchComboBox::clearResultRows()
{
    if (m_result)
        m_result->widget_noFind->hide();
    // Rows leave the layout and hide now but are destroyed later, because choose() of one of these
    // rows may be what led here and still has to finish.
    for (const QPointer<VRoomSearchResultItem>& row : qAsConst(m_rows)) {
        if (!row)
            continue;
        if (QWidget* parent = row->parentWidget(); parent && parent->layout())
            parent->layout()->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    m_rows.clear();
}

// Expects m_rows to be empty on entry. Example: an entry of type 9 is logged and skipped in mode 0
// but gets a row in mode 1, provided its id is not empty.
void VRoomSearchComboBox::addRows(const QString& keyword, QVBoxLayout* layout, int mode, bool withChannels,
                                  const char* invalidText)
{
    for (const stRoomSearchItem& item : vRoomInfoManager::getInstance()->searchOnlineUser(keyword, mode)) {
        const bool typeOk = item.type == kSearchUserType || (withChannels && item.type == kSearchChannelType);
        if (!typeOk || item.id.isEmpty()) {
            qInfo() << invalidText << item.type << item.id << item.prettyNumber << item.name << item.roomId;
            continue;
        }
        auto* row = new VRoomSearchResultItem;
        row->setData(item, keyword);
        layout->addWidget(row);
        m_rows.append(row);
    }
    // Judged by the rows made, not the entries found, so an answer of nothing but invalid entries
    // also shows the notice.
    if (m_rows.isEmpty() && m_result)
        m_result->widget_noFind->show();
}

void VRoomSearchComboBox::searchRoomUser(const QString& keyword, QVBoxLayout* layout)
{
    addRows(keyword, layout, 0, false, "searchRoomUser item invalid");
}

void VRoomSearchComboBox::searchUnionLiveRoom(const QString& keyword, QVBoxLayout* layout)
{
    addRows(keyword, layout, 1, true, "searchUnionLiveRoom item invalid");
}

void VRoomSearchComboBox::sltPushButtonGo()
{
    lineEdit_search->setFocus(Qt::OtherFocusReason);
    // With the popup closed the button starts the search for the present text; with it open the
    // button picks the first row.
    if (!m_result || !m_result->isOpen()) {
        sltTextChanged(lineEdit_search->text());
        return;
    }
    const QList<VRoomSearchResultItem*> rows = resultRows();
    if (!rows.isEmpty())
        rows.first()->choose();
}

QList<VRoomSearchResultItem*> VRoomSearchComboBox::resultRows() const
{
    QList<VRoomSearchResultItem*> alive;
    for (const QPointer<VRoomSearchResultItem>& row : m_rows)
        if (row)
            alive.append(row.data());
    return alive;
}
