// The chat panel's input side: the length limit, inline emoticons, the paste
// menu, mentions and the private talk-to choice.
#include "VChatList.h"

#include "VAtChatList.h"
#include "VComboBox.h"
#include "VLiveMgr.h"
#include "vRoomInfoManager.h"
#include "vUserListModel.h"

#include <QDebug>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>

namespace {
constexpr int kMentionRowHeight = 36;
constexpr int kMaxRows = 5;
// U+FFFC, the character Qt's text document keeps in the place of each inline image. Finding it in
// the plain text means finding a picture.
const QChar kObject(0xFFFC);

// Inline emoticons are images named ".../emoji/<index>@3x...".
bool isEmoticonImage(const QString& name)
{
    return name.indexOf(QLatin1String("emoji/")) + 6 < name.indexOf(QLatin1String("@3x"));
}
} // namespace

void VChatList::sltTextChanged()
{
    // Pictures are stripped before the length is read, so they do not count towards a public
    // line's limit.
    if (m_curTab == 0) {
        limitPublicText();
        checkInputLength(m_sendTextEdit.toPlainText().size());
    } else if (m_curTab == 1) {
        checkInputLength(privateTextLength());
    }
}

// Pictures do not belong in public lines: they are taken out at once.
void VChatList::limitPublicText()
{
    QString text = m_sendTextEdit.toPlainText();
    if (!text.contains(kObject))
        return;
    // The caret is remembered from the end, because the removal shortens the text. With two
    // letters, a picture and two more letters, and the caret after the picture, fromEnd is 5 - 3 =
    // 2; the new caret is 4 - 2 = 2, still between the same letters.
    const int fromEnd = text.size() - m_sendTextEdit.textCursor().position();
    text.remove(kObject);
    // setPlainText would emit textChanged and could bring control back into sltTextChanged halfway
    // through. It also resets the caret and the undo history.
    const QSignalBlocker blocker(&m_sendTextEdit);
    m_sendTextEdit.setPlainText(text);
    QTextCursor cursor = m_sendTextEdit.textCursor();
    cursor.setPosition(fromEnd < 0 || fromEnd > text.size() ? text.size() : text.size() - fromEnd);
    m_sendTextEdit.setTextCursor(cursor);
}

// Emoticons count one each, texts as simplified; stops past the limit.
int VChatList::privateTextLength() const
{
    int count = 0;
    for (QTextBlock block = m_sendTextEdit.document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat format = fragment.charFormat();
            // Equal emoticons side by side can form one fragment, so its length is added, not 1.
            // Their placeholders are removed from the text below, which keeps them from counting
            // twice.
            if (format.isImageFormat() && isEmoticonImage(format.toImageFormat().name()))
                count += fragment.length();
            // Simplifying trims the ends of the fragment and folds inner runs of white space, so
            // "hi  there" counts 8, not 9. Breaks between blocks are not counted.
            QString text = fragment.text().simplified();
            text.remove(kObject);
            count += text.size();
            // Beyond the limit the result is only known to be above 150, not the full length,
            // which is enough for checkInputLength.
            if (count > kMaxInput)
                return count;
        }
    }
    return count;
}

void VChatList::checkInputLength(int length)
{
    if (length <= kMaxInput)
        return;
    qInfo() << "聊天输入过长" << m_curTab << length;
    QTextCursor cursor = m_sendTextEdit.textCursor();
    // The counted length never exceeds the characters in the document, so position 150 exists
    // here. All from there to the end is selected and removed; at most 150 remain, so a
    // textChanged caused by the cut ends at the first test.
    cursor.setPosition(kMaxInput);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    m_sendTextEdit.setTextCursor(cursor);
    emit VLiveMgr::getInstance()->sigShowToast(QStringLiteral("不可超过150字"));
}

void VChatList::showEmotionOver(QWidget* area)
{
    // With a panel 600 high, an area of 150 and a window of 200, y is 250 and the window ends at
    // 450, where the bottom 150 pixels begin.
    m_emotionWindow.move(0, height() - area->height() - m_emotionWindow.height());
    m_emotionWindow.show();
    m_emotionWindow.raise();
}

void VChatList::on_pushButton_emoji_private_clicked()
{
    showEmotionOver(m_inputAreas[1]);
}

void VChatList::on_pushButton_emoji_friend_clicked()
{
    showEmotionOver(m_inputAreas[2]);
}

void VChatList::sltAddEmotion(int index)
{
    QTextImageFormat image;
    // isEmoticonImage recognises this name pattern; a different one would stop the picture from
    // counting as an emoticon.
    image.setName(QStringLiteral(":/emoji/%1@3x.png").arg(index));
    image.setWidth(28);
    image.setHeight(28);
    image.setProperty(QTextFormat::UserProperty, index);
    m_sendTextEdit.textCursor().insertImage(image);
    m_sendTextEdit.activateWindow();
    m_sendTextEdit.setFocus();
}

void VChatList::sltMenuTriggered(QAction* action)
{
    // The entry is recognised by its visible text, so the menu's label and this string must change
    // together.
    if (action && action->text() == QStringLiteral("粘贴"))
        m_sendTextEdit.paste();
}

// Gives a global position, because the list is placed on screen coordinates. With the stack at 40,
// a quick bar of 30, a web view of 400 and a list of 130, y is 40 + 30 + 400 - 130 - 2 = 338, just
// above the web view's lower edge.
QPoint VChatList::mentionAnchor(int listHeight) const
{
    const int y = m_stack->y() + m_quickInputPublic->height() + m_publicChatWeb->height() - listHeight - 2;
    return mapToGlobal(QPoint(3, y));
}

void VChatList::sizeMentionList()
{
    // Three users give 3 * 36 + 22 = 130 pixels; ten are held to five rows, 202 pixels. No users
    // give 0, which sltPushButtonAtPublic reads as nothing to show.
    const int rows = qBound(0, vRoomInfoManager::getInstance()->getOtherOnlineModel()->rowCount(), kMaxRows);
    const int height = rows == 0 ? 0 : rows * kMentionRowHeight + 22;
    if (height == 0) {
        m_atChatList->setFixedHeight(0);
        m_atChatList->hide();
        return;
    }
    if (height == m_atChatList->height())
        return;
    m_atChatList->setFixedHeight(height);
    m_atChatList->move(mentionAnchor(height));
}

void VChatList::sltPushButtonAtPublic(bool)
{
    // Drops a call that comes in while the lists are being moved and shown. Being static, the flag
    // is shared by all panels.
    static bool busy = false;
    if (busy)
        return;
    busy = true;
    VLiveMgr* live = VLiveMgr::getInstance();
    if (live->getCurrentRoomId().isEmpty() && live->inRoom) {
        m_atChatListAlt->move(mentionAnchor(m_atChatList->height()));
        m_atChatListAlt->show();
    } else if ((live->roomType == 1 || live->roomType == 2) && m_atChatList->height() > 0) {
        m_atChatList->move(mentionAnchor(m_atChatList->height()));
        m_atChatList->show();
        live->atListShown = true;
    }
    busy = false;
}

void VChatList::sltBeginPrivateChat(const QString& userId, bool bOnlyAddModel)
{
    if (!bOnlyAddModel)
        m_tabPrivate->setChecked(true);
    // The user must be in the model before the index is looked up; otherwise indexOf gives -1 and
    // the combo would lose its selection. The combo's rows have to follow the order of getUserIds.
    vUserListModel* model = VLiveMgr::getInstance()->getOnlineUserModel();
    if (!model->contains(userId))
        model->addUser(userId);
    if (bOnlyAddModel)
        return;
    m_talkToPrivate->setCurrentIndex(model->getUserIds().indexOf(userId));
    m_talkToPrivate->update();
    m_sendTextEdit.activateWindow();
    m_sendTextEdit.setFocus();
}

void VChatList::sltChangeTalktoPrivate(int index)
{
    // An index of -1 means nobody is chosen. Room type 0 keeps the button disabled even with a
    // choice.
    m_sendPrivate->setEnabled(VLiveMgr::getInstance()->roomType != 0 && index >= 0);
}

void VChatList::sltChangeTalktoFriend(int index)
{
    m_sendFriend->setEnabled(index >= 0);
}
