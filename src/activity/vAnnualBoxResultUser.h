#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QWidget>

#include <memory>

class GIFLabel;
class QLabel;
class QVBoxLayout;
class VProtoBufMessage;

// One user's share of an annual box rain.
struct AnnualResultUser
{
    QString userId;
    QString nickname;
    QString headUrl;
    int type = 0;
    int num = 0;
    bool isWarriorCloak = false;

    // The element of a "resultList", fields read in this order; the cloak
    // flag is true when absent.
    static AnnualResultUser fromMessage(const VProtoBufMessage& element);
};
Q_DECLARE_METATYPE(AnnualResultUser)

using AnnualResultUsers = QList<std::shared_ptr<AnnualResultUser>>;

// The non-empty elements of the message's "resultList", appended in order.
void appendAnnualResultUsers(VProtoBufMessage& msg, AnnualResultUsers& users);

// A winner row of the annual box popups: rank, avatar, name, ticket count
// and ticket picture. A cloaked user shows the cloak logo and no name.
class vAnnualBoxResultUser : public QWidget
{
    Q_OBJECT
public:
    explicit vAnnualBoxResultUser(int rank, QWidget* parent = nullptr);
    ~vAnnualBoxResultUser() override;

    void setData(const AnnualResultUser& user);
    // One filled row per user, ranked from 1 in order, made with parent and
    // added to layout.
    static void addRows(const AnnualResultUsers& users, QWidget* parent, QVBoxLayout* layout);

    QString orderText() const;
    QString nameText() const;
    QString numText() const;
    // The files shown once their downloads arrived; empty before.
    QString logoPath() const { return m_logoPath; }
    QString ticketPath() const { return m_ticketPath; }

private:
    void showLogo(const QString& path);
    void showName(const QString& name);

    QLabel* label_order = nullptr;
    GIFLabel* label_logo = nullptr;
    QLabel* label_name = nullptr;
    QLabel* label_num = nullptr;
    QLabel* label_image = nullptr;
    QString m_logoPath;
    QString m_ticketPath;
};
