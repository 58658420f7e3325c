/*
 * Shows or hides the queue of waiting boxes as a column of text lines. toggleList either hides the
 * list or requests the queue; the reply goes to applyInfoList, which drops the old content, stores
 * the entries and has buildRows make one row widget for each. m_entries, m_rows and m_rowWidgets
 * describe the same rows and must be filled and emptied together.
 */
#include "vAnnualBoxList.h"

#include "RedPacketRainCmd.h"
#include "vAnnualBoxShared.h"
#include "VProtoBufMessage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

constexpr int kQueueRowHeight = 24;
constexpr int kQueueIconWidth = 28;
// A limit in pixels, not characters, applied to the sender's name before the rest of the line is
// added.
constexpr int kQueueSenderWidth = 60;

// The right padding of 30 px holds the 28 px icon with 2 px to spare. The radius of 11 px is half
// the label height of 22 px, which makes the ends round. Change these together with the sizes in
// buildRows.
const char* const kQueueLabelStyle = "background: rgba(0, 0, 0, 70%); border-radius:11px; font: 11px Microsoft YaHei; "
                                     "color: #F0D090; padding-right:30px; padding-left:8px;";

} // namespace

vAnnualBoxList::vAnnualBoxList(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vAnnualBoxList"));
    setWindowTitle(QStringLiteral("vAnnualBoxList"));
    resize(200, 100);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    // Without the top alignment a few rows would be spread over the whole height of the list.
    verticalLayout->setAlignment(Qt::AlignTop);
}

vAnnualBoxList::~vAnnualBoxList() = default;

QList<QLabel*> vAnnualBoxList::rowLabels() const
{
    QList<QLabel*> labels;
    for (QWidget* row : m_rowWidgets) {
        // The label is found by the object name that buildRows gives it, so both places must use
        // the same string.
        if (auto* label = row->findChild<QLabel*>(QStringLiteral("label_text")))
            labels << label;
    }
    return labels;
}

// The reply is shown only while the client is still in the room it was
// asked for: a late reply of room A never fills room B's list.
void vAnnualBoxList::toggleList()
{
    // A visible list is only hidden, never refreshed. While a reply is pending the list is still
    // hidden, so another call sends another request; each reply rebuilds the rows from nothing, so
    // they do not double.
    if (isVisible()) {
        hide();
        return;
    }
    const QString roomId = annualRoomId();
    if (roomId.isEmpty())
        return;
    annualRequest(RedPacketRainCmd_getRoomRedPacketRainInfoList(roomId), this,
                  [this, roomId](const KxServerResponse& reply) {
                      if (annualRoomId() == roomId)
                          applyInfoList(reply.pbMsg);
                  });
}

void vAnnualBoxList::applyInfoList(VProtoMsgPtr pbMsg)
{
    // The old rows go before the null check, so a reply without a message leaves the list empty
    // and its visibility unchanged.
    clear();
    if (!pbMsg)
        return;
    for (const VProtoMsgPtr& element : pbMsg->getMutableRepeatedPtrField(QStringLiteral("infoList"))) {
        if (!element)
            continue;
        auto entry = std::make_shared<AnnualBoxEntry>();
        entry->rainId = element->stringValue(QStringLiteral("rainId"));
        entry->userId = element->stringValue(QStringLiteral("userId"));
        entry->nickName = element->stringValue(QStringLiteral("nickName"));
        entry->type = int(element->intValue(QStringLiteral("type")));
        m_entries << entry;
    }
    buildRows();
    // The list is shown even when the reply held no boxes; the next toggleList then hides it.
    show();
}

void vAnnualBoxList::clear()
{
    // The cleanup handler deletes the row widgets. m_rowWidgets holds the same pointers without
    // owning them, so it has to be emptied here too, or rowLabels would reach into deleted rows.
    m_rows.clear();
    m_rowWidgets.clear();
    m_entries.clear();
}

// The icon lies over the right end of the text label, which its padding keeps free.
void vAnnualBoxList::buildRows()
{
    for (const auto& entry : m_entries) {
        auto* row = new QWidget(this);
        m_rows.add(row);
        m_rowWidgets << row;
        row->setFixedSize(width(), kQueueRowHeight);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(3);
        auto* text = new QLabel(row);
        text->setObjectName(QStringLiteral("label_text"));
        text->setTextFormat(Qt::PlainText);
        QString style = QLatin1String(kQueueLabelStyle);
        if (entry->type == 2)
            style += QStringLiteral("border: 1px solid #FFB500;");
        text->setFixedHeight(22);
        text->setStyleSheet(style);
        // The style sheet's font takes effect only on polishing. Without this call the name would
        // be measured with the default font and cut at the wrong place.
        text->ensurePolished();
        rowLayout->addWidget(text);
        const QString sender = text->fontMetrics().elidedText(entry->nickName, Qt::ElideRight, kQueueSenderWidth);
        text->setText(QStringLiteral("%1送出%2").arg(sender, annualKindName(entry->type)));
        // The label needs its final width now, before the layout has run, because the icon is
        // placed from it by hand: a 150 px label puts the icon at x 122. The icon stays out of the
        // layout so that it can overlap the label.
        text->adjustSize();
        auto* icon = new QLabel(row);
        icon->setObjectName(QStringLiteral("label_icon"));
        icon->setScaledContents(true);
        icon->setFixedSize(kQueueIconWidth, kQueueRowHeight);
        icon->move(text->width() - kQueueIconWidth, 0);
        icon->setPixmap(QPixmap(QStringLiteral(":/Activity/Activity/annual_ico_%1.png").arg(entry->type)));
        // The stretch takes the spare width, so the label keeps the width the icon was placed by.
        rowLayout->addStretch();
        verticalLayout->addWidget(row);
    }
}
