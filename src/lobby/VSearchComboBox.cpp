/*
 * Runs the lobby search and its two popups: results for typed text, and recommendations (history
 * and hot anchors) while the text is empty. sltTextChanged queues both paths with the same text,
 * and each slot closes its popup when the text belongs to the other. Searches are answered
 * asynchronously, so an answer is compared with the line edit before it may change the popup. The
 * popups come from outside through setSearchPopups; until then both slots return at once. Each
 * path clears its old rows before adding new ones.
 */
#include "VSearchComboBox.h"

#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "VAnchorMicListItem.h"
#include "VAnchorMicListItemLocation.h"
#include "VKitStyleFile.h"
#include "VLiveMgr.h"
#include "VProtoBufMessage.h"
#include "VSearchReco.h"
#include "VSearchResult.h"
#include "VSystemConfigMgr.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSizePolicy>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const QString kSearchBoxStyle = QStringLiteral(
    "#widget_bg{border-radius:16px;background-color:rgb(75,81,94);}"
    "QPushButton#pushButton_go{border-radius:16px;background-color:rgba(255,255,255,0.33);"
    "font:75 14px \"微软雅黑\";color:white;}"
    "QPushButton#pushButton_go:enabled{background-color:rgb(14,242,209);color:rgb(29,30,49);}"
    "QPushButton#pushButton_go:enabled:hover{background-color:#4AFFD8;color:black;}"
    "QLineEdit#lineEdit_search{background:transparent;font:75 12px \"微软雅黑\";color:white;border:none;}");
// Popup height while an answer is awaited; layoutResult replaces it.
constexpr int kSearchResultHeight = 337;
// Room for three rows by the formula in layoutResult: 40 * 3 + 17 = 137.
constexpr int kSearchSectionHeight = 137;
constexpr int kSearchOneSectionPopup = 172;

// Takes ASCII digits alone, as isDigit() also accepts the digits of other scripts. Empty text
// would count as digits, but the caller has returned by then.
bool searchIsDigits(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit() && c.unicode() < 128; });
}

// The top-aligned column of a popup's content widget, made on first use.
QVBoxLayout* searchColumnOf(QWidget* contents)
{
    if (auto* column = qobject_cast<QVBoxLayout*>(contents->layout()))
        return column;
    auto* column = new QVBoxLayout(contents);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    column->setAlignment(Qt::AlignTop);
    return column;
}

// Out of its layout and deleted later; the list emptied.
template <class Row> void searchDropRows(QList<QPointer<Row>>& rows)
{
    // deleteLater keeps a row alive until control is back in the event loop, so a row whose own
    // handler leads here is not destroyed under it.
    for (const QPointer<Row>& row : rows) {
        if (!row)
            continue;
        if (QWidget* parent = row->parentWidget(); parent && parent->layout())
            parent->layout()->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    rows.clear();
}

template <class Row> QList<Row*> searchLiveRows(const QList<QPointer<Row>>& rows)
{
    QList<Row*> alive;
    for (const QPointer<Row>& row : rows)
        if (row)
            alive.append(row.data());
    return alive;
}

// The widget keeps its parent and can be added again later, which puts it at the end of the
// column. A widget that is not in the layout is merely hidden.
void searchTakeOut(QVBoxLayout* layout, QWidget* widget)
{
    widget->hide();
    layout->removeWidget(widget);
}

} // namespace

VSearchComboBox::VSearchComboBox(QWidget* lobby)
    : QWidget(lobby)
{
    setObjectName(QStringLiteral("VSearchComboBox"));
    buildForm();
    lineEdit_search->setMaxLength(20);
    installEventFilter(this);
    lineEdit_search->installEventFilter(this);
    // Sets the first placeholder; the connection below renews it whenever the system configuration
    // changes.
    sltEverybodySearch();
    // Both queued, so the slots run after the emitting handler has returned and in the order of
    // emission.
    connect(this, &VSearchComboBox::sigRealTimeSearch, this, &VSearchComboBox::sltRealTimeSearch, Qt::QueuedConnection);
    connect(this, &VSearchComboBox::sigRealTimeReco, this, &VSearchComboBox::sltRealTimeReco, Qt::QueuedConnection);
    connect(VSystemConfigMgr::getInstance(), &VSystemConfigMgr::sigChangeSystemConfigData, this,
            &VSearchComboBox::sltEverybodySearch);
    connect(lineEdit_search, &QLineEdit::textEdited, this, &VSearchComboBox::sltTextChanged);
    connect(pushButton_go, &QPushButton::clicked, this, &VSearchComboBox::sltPushButtonGo);
    connectLiveManager();
}

void VSearchComboBox::buildForm()
{
    setFixedSize(kWidth, 32);
    setStyleSheet(kSearchBoxStyle);
    horizontalLayout_2 = VSearchResult::makeBackgroundRow(this, widget_bg, 0, QMargins());
    horizontalLayout = qobject_cast<QHBoxLayout*>(layout());
    VSearchResult::makeSearchBoxRow(horizontalLayout_2, 32, 10, 32, label_search, lineEdit_search, pushButton_go);
}

void VSearchComboBox::connectLiveManager()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    connect(live, &VLiveMgr::sigHideSearchResult, this, &VSearchComboBox::hideSearch);
    // clear() emits no textEdited: no search starts.
    connect(live, &VLiveMgr::sigClearSearchText, lineEdit_search, &QLineEdit::clear);
    connect(live, &VLiveMgr::sigShowRecoHot, this, &VSearchComboBox::sltShowRecoHot);
}

// Either popup may be null: its half of the search then does nothing. The scroll bar style is
// applied once, here.
void VSearchComboBox::setSearchPopups(VSearchResult* result, VSearchReco* reco)
{
    m_result = result;
    m_reco = reco;
    const QString barStyle = VKitStyleFile::read(QStringLiteral("whiteScrollbar.qss"));
    if (barStyle.isEmpty())
        return;
    if (m_result)
        m_result->scrollArea_searchResult->verticalScrollBar()->setStyleSheet(barStyle);
    if (m_reco)
        m_reco->scrollArea_searchResult->verticalScrollBar()->setStyleSheet(barStyle);
}

// Like the three getters below, gives plain pointers to the rows that still exist; rows destroyed
// elsewhere are left out.
QList<VAnchorMicListItem*> VSearchComboBox::liveRows() const
{
    return searchLiveRows(m_liveRows);
}

QList<VAnchorMicListItemLocation*> VSearchComboBox::locationRows() const
{
    return searchLiveRows(m_locationRows);
}

QList<VAnchorMicListItem*> VSearchComboBox::historyRows() const
{
    return searchLiveRows(m_historyRows);
}

QList<VAnchorMicListItem*> VSearchComboBox::hotRows() const
{
    return searchLiveRows(m_hotRows);
}

void VSearchComboBox::sltEverybodySearch()
{
    lineEdit_search->setPlaceholderText(VSystemConfigMgr::getInstance()->getInfoById(QStringLiteral("17")).value);
}

void VSearchComboBox::sltTextChanged(QString text)
{
    pushButton_go->setEnabled(!text.isEmpty());
    // Recommendation first: for typed text its popup is closed before the result popup opens. For
    // empty text the result popup is closed last, and the recommendation stays.
    emit sigRealTimeReco(text);
    emit sigRealTimeSearch(text);
}

// A press on the box while both popups are closed starts over with the present text, so an empty
// field brings up the recommendations. A press on the bare box ends here; one on the line edit
// goes on and places the caret.
bool VSearchComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == this || watched == lineEdit_search) && event->type() == QEvent::MouseButtonPress) {
        const bool resultClosed = !m_result || !m_result->isOpen();
        const bool recoClosed = !m_reco || !m_reco->isOpen();
        if (resultClosed && recoClosed) {
            sltTextChanged(lineEdit_search->text());
            if (watched == this)
                return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void VSearchComboBox::placePopup(QWidget* popup) const
{
    const QPoint below = mapToGlobal(QPoint(0, height() + 4));
    QWidget* parent = popup->parentWidget();
    // A popup that is a window is moved in screen coordinates, a child in those of its parent.
    popup->move(popup->isWindow() || !parent ? below : parent->mapFromGlobal(below));
}

void VSearchComboBox::focusSearch()
{
    // Keyboard input goes to the focus widget of the active window, so the window is activated
    // before the line edit takes the focus.
    window()->activateWindow();
    lineEdit_search->setFocus(Qt::OtherFocusReason);
}

// ---- Search ----

void VSearchComboBox::sltRealTimeSearch(QString strSearch)
{
    if (!m_result)
        return;
    QVBoxLayout* layout = searchColumnOf(m_result->scrollAreaWidgetContents_searchResult);
    // Clearing also hides the no-result notice, so the popup is blank while the answer is on its
    // way.
    clearResultRows();
    placePopup(m_result);
    if (strSearch.isEmpty()) {
        m_result->setFixedSize(0, 0);
        m_result->widget_noFind->show();
        return;
    }
    m_result->setFixedSize(kWidth, kSearchResultHeight);
    focusSearch();
    // Text of digits alone goes straight to the search; other text has to pass the sensitive word
    // check first.
    if (searchIsDigits(strSearch))
        searchAnchor(strSearch, layout);
    else
        checkThenSearch(strSearch, layout);
}

// Requests are not cancelled; their answers are tested here instead. Example: after typing "ab"
// and then "abc", the answer for "ab" no longer matches the field and is dropped.
bool VSearchComboBox::isStale(const QString& keyword) const
{
    return keyword != lineEdit_search->text();
}

void VSearchComboBox::checkThenSearch(const QString& keyword, QVBoxLayout* layout)
{
    // Guarded, because the popup and its column may be gone when the answer arrives.
    const QPointer<QVBoxLayout> target(layout);
    VLiveMgr::getInstance()
        ->checkSensitiveWord(keyword, kSensitiveSource)
        .then(this,
              [this, keyword, target](bool sensitive) {
                  // A clean text is searched even when no longer typed: the
                  // search drops its own stale answer.
                  if (!sensitive) {
                      if (target)
                          searchAnchor(keyword, target);
                      return;
                  }
                  if (isStale(keyword))
                      return;
                  qInfo() << "主播连麦搜索敏感词" << keyword << sensitive;
                  emit VLiveMgr::getInstance()->sigPopupNotify(QStringLiteral("没找到相关内容，请重新填写"));
                  showNoResult();
              })
        .fail(this, [this, keyword] {
            // A failed check does not count as a pass: the text is not searched and the popup
            // shows the no-result notice.
            if (isStale(keyword))
                return;
            qInfo() << "主播连麦搜索敏感词失败" << keyword;
            showNoResult();
        });
}

// Asks the server for the keyword and shows the answer. Code 1 with a message is success; other
// replies are thrown as one of two types, each with its own handler below, and both end in
// showNoResult unless the text has changed since.
void VSearchComboBox::searchAnchor(const QString& keyword, QVBoxLayout* layout)
{
    const QPointer<QVBoxLayout> target(layout);
    VLiveMgr::getInstance()
        ->getAnchorMicSearch(keyword)
        .then(this,
              [this, keyword, target](const KxServerResponse& reply) {
                  // Comes before the checks of the reply, so an outdated error reply is dropped
                  // without raising a failure.
                  if (isStale(keyword))
                      return;
                  if (reply.code != 1) {
                      qInfo() << "getAnchorMicSearch fail1 error" << reply.text;
                      throw KxPromiseError(reply.text, reply.code);
                  }
                  if (!reply.pbMsg) {
                      qInfo() << "getAnchorMicSearch fail2 null";
                      throw QStringLiteral("ProtoMessage is null, state = %1").arg(reply.code);
                  }
                  if (target)
                      showSearchAnswer(*reply.pbMsg, target);
              })
        .fail(this,
              [this, keyword](const KxPromiseError& error) {
                  qWarning() << "getAnchorMicSearch fail1" << error.message() << error.code();
                  if (!isStale(keyword))
                      showNoResult();
              })
        .fail(this, [this, keyword](const QString& text) {
            qWarning() << "getAnchorMicSearch fail2" << text;
            if (!isStale(keyword))
                showNoResult();
        });
}

void VSearchComboBox::showSearchAnswer(VProtoBufMessage& message, QVBoxLayout* layout)
{
    // Two requests for the same text both pass isStale; without clearing again the second answer
    // would add its rows below those of the first.
    clearResultRows();
    const int liveCount = addLiveRows(VSearchResult::readEntries(message, QStringLiteral("dataList")), layout);
    const int locationCount = addLocationRows(VSearchResult::readEntries(message, QStringLiteral("locationList")));
    layoutResult(liveCount, locationCount);
}

// Shared by live and location rows: Row is the widget type, fill passes the entry to it. The row
// list must be empty on entry, as its size is returned as the number of rows made. Skipped entries
// are therefore not counted, and layoutResult sees 0 when each entry was invalid.
template <class Row, class Fill>
int VSearchComboBox::addSearchRows(const QList<VSearchEntry>& entries, QVBoxLayout* layout, QList<QPointer<Row>>& rows,
                                   Fill fill)
{
    qInfo() << "getAnchorMicSearch succeed size:" << entries.size();
    // Provisional: layoutResult sets the notice again once both counts are known.
    if (entries.size() < 1)
        m_result->widget_noFind->show();
    for (const VSearchEntry& entry : entries) {
        if (entry.anchorId.isEmpty() || entry.roomId.isEmpty()) {
            qInfo() << "getAnchorMicSearch item invalid" << entry.anchorId << entry.roomId << entry.nickName
                    << entry.headUrl << entry.headFrameId << entry.unionId;
            continue;
        }
        auto* row = new Row(layout->parentWidget(), true);
        row->setCursor(Qt::PointingHandCursor);
        row->setFixedSize(kWidth, kRowHeight);
        fill(row, entry);
        // The recommendation popup keeps the history, so rows of the search results report to it
        // as well.
        if (m_reco)
            connect(row, &Row::sigSaveRecoHistory, m_reco, &VSearchReco::sltSaveRecoHistory);
        layout->addWidget(row);
        rows.append(row);
    }
    return rows.size();
}

int VSearchComboBox::addLiveRows(const QList<VSearchEntry>& entries, QVBoxLayout* layout)
{
    return addSearchRows(entries, layout, m_liveRows, [](VAnchorMicListItem* row, const VSearchEntry& entry) {
        row->setAnchor(entry.anchorId, entry.roomId, entry.nickName, entry.headUrl, entry.headFrameId, entry.unionId,
                       -1, true);
    });
}

int VSearchComboBox::addLocationRows(const QList<VSearchEntry>& entries)
{
    // The location section has its own scroll area and column, unlike the live rows, whose column
    // is handed down from sltRealTimeSearch.
    QVBoxLayout* layout = searchColumnOf(m_result->scrollAreaWidgetContents_area);
    return addSearchRows(entries, layout, m_locationRows,
                         [](VAnchorMicListItemLocation* row, const VSearchEntry& entry) {
                             row->setAnchor(entry.anchorId, entry.roomId, entry.nickName, entry.headUrl,
                                            entry.headFrameId, entry.unionId, entry.location, -1, true);
                         });
}

// Shows the sections that have rows and sizes the popup. With no rows at all the live section
// stays visible, because the notice sits inside it.
void VSearchComboBox::layoutResult(int liveCount, int locationCount)
{
    VSearchResult& popup = *m_result;
    const bool live = liveCount > 0 || locationCount == 0;
    const bool location = locationCount > 0;
    popup.label->setVisible(live);
    popup.scrollArea_searchResult->setVisible(live);
    popup.label_2->setVisible(location);
    popup.scrollArea_area->setVisible(location);
    popup.widget_noFind->setVisible(liveCount == 0 && locationCount == 0);
    int height = kSearchOneSectionPopup;
    int liveArea = kSearchSectionHeight;
    int locationArea = kSearchSectionHeight;
    // Only two filled sections are sized by their rows. Example: 2 live and 1 location rows give
    // 40 * 2 + 17 = 97 and 40 + 17 = 57, so the popup is 97 + 57 + 40 = 194 high. From three rows
    // on a section stops growing and scrolls, which limits the popup to 137 + 157 + 40 = 334.
    if (liveCount > 0 && locationCount > 0) {
        liveArea = liveCount >= 3 ? kSearchSectionHeight : 40 * liveCount + 17;
        locationArea = locationCount >= 3 ? 157 : 40 * locationCount + 17;
        height = liveArea + locationArea + 40;
    }
    popup.scrollArea_searchResult->setMaximumHeight(liveArea);
    popup.scrollArea_area->setMaximumHeight(locationArea);
    popup.setFixedSize(kWidth, height);
}

void VSearchComboBox::showNoResult()
{
    if (!m_result)
        return;
    // Has to come before layoutResult, since it hides the notice that layoutResult then shows.
    clearResultRows();
    layoutResult(0, 0);
}

void VSearchComboBox::clearResultRows()
{
    searchDropRows(m_liveRows);
    searchDropRows(m_locationRows);
    if (m_result)
        m_result->widget_noFind->hide();
}

// Closes both popups and drops their rows. The typed text stays; sigClearSearchText removes it
// separately.
void VSearchComboBox::hideSearch()
{
    for (QWidget* popup : std::initializer_list<QWidget*> { m_result, m_reco })
        if (popup)
            popup->setFixedSize(0, 0);
    clearRecoRows();
    clearResultRows();
}

void VSearchComboBox::sltPushButtonGo()
{
    if (!m_result)
        return;
    // With the popup closed the button searches the present text; with it open the button enters
    // the room of the first live row, if there is one.
    if (!m_result->isOpen()) {
        sltTextChanged(lineEdit_search->text());
        return;
    }
    const QList<VAnchorMicListItem*> rows = liveRows();
    if (!rows.isEmpty())
        rows.first()->enterRoom();
}

// ---- Recommendation ----

void VSearchComboBox::sltRealTimeReco(QString strSearch)
{
    if (!m_reco)
        return;
    QVBoxLayout* layout = searchColumnOf(m_reco->scrollAreaWidgetContents_searchResult);
    clearRecoRows();
    placePopup(m_reco);
    // Typed text belongs to the result popup, so this one closes and asks for nothing.
    if (!strSearch.isEmpty()) {
        m_reco->setFixedSize(0, 0);
        return;
    }
    m_reco->loadRecoHistory();
    showRecoHistory(layout);
    requestRecoHot(layout);
    // Sizes the popup for the history without waiting for the hot list, which sltShowRecoHot adds
    // and measures when it arrives.
    resizeRecoPopup();
}

void VSearchComboBox::clearRecoRows()
{
    if (!m_reco)
        return;
    // The two titles belong to the popup and are reused, so they are taken out of the column and
    // not deleted. Before the first recommendation there may be no column yet.
    if (auto* layout = qobject_cast<QVBoxLayout*>(m_reco->scrollAreaWidgetContents_searchResult->layout())) {
        searchTakeOut(layout, m_reco->widget_title_history);
        searchTakeOut(layout, m_reco->widget_title_hot);
    }
    searchDropRows(m_historyRows);
    searchDropRows(m_hotRows);
}

// Room and union id are passed empty, as neither history nor hot entries carry them. The row
// reports to the popup's history like a search result does.
VAnchorMicListItem* VSearchComboBox::newRecoRow(QWidget* parent, const QString& anchorId, const QString& nickName,
                                                const QString& headUrl, const QString& headFrameId, bool fromHistory)
{
    auto* row = new VAnchorMicListItem(parent, true);
    row->setCursor(Qt::PointingHandCursor);
    row->setFixedSize(kWidth, kRowHeight);
    if (fromHistory)
        row->setFromHistory();
    row->setAnchor(anchorId, QString(), nickName, headUrl, headFrameId, QString(), -1, true);
    connect(row, &VAnchorMicListItem::sigSaveRecoHistory, m_reco, &VSearchReco::sltSaveRecoHistory);
    return row;
}

void VSearchComboBox::showRecoHistory(QVBoxLayout* layout)
{
    QList<stRecoHistory> kept;
    // Slots count from 1 and are read up to the first empty one; a record behind a gap would not
    // be shown.
    for (int slot = 1; slot <= VSearchReco::kSlots; ++slot) {
        const stRecoHistory rec = m_reco->recoHistory(slot);
        if (rec.isEmpty())
            break;
        kept.append(rec);
    }
    if (kept.isEmpty()) {
        searchTakeOut(layout, m_reco->widget_title_history);
        return;
    }
    layout->addWidget(m_reco->widget_title_history);
    m_reco->widget_title_history->show();
    for (const stRecoHistory& rec : kept) {
        VAnchorMicListItem* row
            = newRecoRow(layout->parentWidget(), rec.anchorId, rec.nickName, rec.headUrl, rec.headFrameId, true);
        layout->addWidget(row);
        m_historyRows.append(row);
    }
}

// Asks for the hot list and returns at once. The answer is sent out as sigShowRecoHot of the live
// manager, which brings it back to sltShowRecoHot; an empty list sends nothing. A failure is just
// logged, and the popup keeps the history alone.
void VSearchComboBox::requestRecoHot(QVBoxLayout* layout)
{
    VLiveMgr::getInstance()
        ->getHotSearch()
        .then(this,
              [](const KxServerResponse& reply) {
                  if (reply.code != 1)
                      throw KxPromiseError(reply.text, reply.code);
                  if (!reply.pbMsg)
                      throw QStringLiteral("ProtoMessage is null, state = %1").arg(reply.code);
                  QList<stRecoHot> hot;
                  for (const VProtoMsgPtr& item : reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("list"))) {
                      stRecoHot entry;
                      entry.userId = item->stringValue(QStringLiteral("userId"));
                      entry.nickName = VSearchReco::decodedNickName(item->stringValue(QStringLiteral("nickName")));
                      entry.headUrl = item->stringValue(QStringLiteral("headUrl"));
                      entry.headFrameId = item->stringValue(QStringLiteral("headFrameId"));
                      hot.append(entry);
                  }
                  qInfo() << "getHotSearch result" << hot.size();
                  if (!hot.isEmpty())
                      emit VLiveMgr::getInstance()->sigShowRecoHot(hot);
              })
        .fail(this,
              [](const KxPromiseError& error) { qInfo() << "getHotSearch fail1" << error.message() << error.code(); })
        .fail(this, [](const QString& text) { qInfo() << "getHotSearch fail2" << text; });
    // Runs before the answer is handled: the title stays out until there are hot rows to stand
    // under it.
    searchTakeOut(layout, m_reco->widget_title_hot);
}

void VSearchComboBox::sltShowRecoHot(QList<stRecoHot> listRecoHot)
{
    // The user may have typed or closed the popup since the request, and a second request may
    // already have been answered; existing hot rows therefore make a further list drop out.
    if (listRecoHot.isEmpty() || !m_reco || !m_reco->isOpen() || !m_hotRows.isEmpty())
        return;
    auto* layout = qobject_cast<QVBoxLayout*>(m_reco->scrollAreaWidgetContents_searchResult->layout());
    if (!layout)
        return;
    // Added at the end of the column, so the hot section comes below the history.
    layout->addWidget(m_reco->widget_title_hot);
    m_reco->widget_title_hot->show();
    for (const stRecoHot& hot : listRecoHot) {
        if (m_hotRows.size() >= kMaxHotRows) {
            qInfo() << "sltShowRecoHot count over 3 then ignore";
            break;
        }
        // An entry without a user id is passed over and does not use up one of the kMaxHotRows
        // places.
        if (hot.userId.isEmpty()) {
            qInfo() << "sltShowRecoHot item invalid" << hot.userId << hot.nickName << hot.headUrl << hot.headFrameId;
            continue;
        }
        VAnchorMicListItem* row
            = newRecoRow(layout->parentWidget(), hot.userId, hot.nickName, hot.headUrl, hot.headFrameId, false);
        layout->addWidget(row);
        m_hotRows.append(row);
    }
    // No entry was usable: the title added above goes out again.
    if (m_hotRows.isEmpty())
        searchTakeOut(layout, m_reco->widget_title_hot);
    resizeRecoPopup();
}

// Fits the popup to its rows. One history and two hot rows give kRowHeight + 67 for the history
// and 2 * kRowHeight + 40 for the hot part; hot rows alone start from 27, so three of them need 3
// * kRowHeight + 67. With neither the height is 0.
void VSearchComboBox::resizeRecoPopup()
{
    const int history = std::min(int(m_historyRows.size()), 3);
    const int hot = std::min(int(m_hotRows.size()), kMaxHotRows);
    int height = 0;
    if (history > 0 || hot > 0) {
        height = history > 0 ? kRowHeight * history + 67 : 27;
        if (hot > 0)
            height += kRowHeight * hot + 40;
    }
    m_reco->setFixedSize(kWidth, height);
    // Gives the focus back to the line edit, so that the viewer can go on typing with the popup
    // open.
    focusSearch();
}
