#pragma once

#include <QStringList>
#include <QWidget>

class QTextEdit;

// The @-mention popup of the room chat.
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

public slots:
    void sltInsertAtChat(const QString& userId, const QString& nickName, const QString& remarkName);

private:
    void insertMention(const QString& mention);

    QTextEdit* m_editBox = nullptr;
    QStringList m_userIds;
    QStringList m_nickNames;
    QStringList m_remarkNames;
    bool m_tipMode = false;
};
