#pragma once

#include <QStringList>
#include <QWidget>

class QListView;
class QTextEdit;
class QTimer;
class VAtChatDelegate;

// The @-mention popup of the room chat: the room's other online users
// (list mode) or an empty tip box (tip mode). It keeps the users mentioned
// in the edit box until clearCandidates().
class VAtChatList : public QWidget
{
    Q_OBJECT
public:
    explicit VAtChatList(QWidget* parent = nullptr, bool tipMode = false);

    bool tipMode() const { return m_tipMode; }
    void setTextEdit(QTextEdit* edit);
    // The edit text simplified and the candidates still mentioned in it ("@" + name).
    void takeAtMessage(QString& message, QString& text, QStringList& userIds, QStringList& nickNames,
                       QStringList& names) const;
    void clearCandidates();
    QListView* listView() const { return m_listView; }
    QStringList candidateIds() const { return m_userIds; }

public slots:
    void sltInsertAtChat(const QString& userId, const QString& nickName, const QString& remarkName);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void insertMention(const QString& userId, const QString& mention);

    QTextEdit* m_editBox = nullptr;
    QStringList m_userIds;
    QStringList m_nickNames;
    QStringList m_remarkNames;
    bool m_tipMode = false;
    QListView* m_listView = nullptr;
    VAtChatDelegate* m_delegate = nullptr;
    QTimer* m_repaintTimer = nullptr;
};
