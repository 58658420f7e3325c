#pragma once

#include "E_LoadImageType.h"
#include "VWishPoolItemInfo.h"

#include <QMap>
#include <QPair>
#include <QVector>
#include <QWidget>

#include <array>

class QLabel;
class vWishPoolItem;

// The anchor's wish-pool panel over the room window: up to three wishes of
// lowest index, the pictures of the first three supporters and the number
// of supporters. Closing only hides it.
class vWishPoolWidget : public QWidget
{
    Q_OBJECT
public:
    using Supporters = QVector<QPair<QString, QString>>;
    static constexpr int kItems = 3;

    explicit vWishPoolWidget(QWidget* parent = nullptr);

    // Fills the panel, centres it on the screen and shows it.
    void showWishPool(const QMap<int, VWishPoolItemInfo>& wishes, const Supporters& supporters, int supporterCount);
    // Fills the panel where and as it is.
    void refreshWishPool(const QMap<int, VWishPoolItemInfo>& wishes, const Supporters& supporters, int supporterCount);
    void addWishItem(const VWishPoolItemInfo& info);
    void setSupporterCount(int count);
    void setSupporterIcon(const QString& userId, const QString& avatar, int position);

    vWishPoolItem* item(int position) const { return m_items.at(position); }
    QLabel* avatarLabel(int position) const { return m_avatars.at(position); }
    QString supporterText() const;
    int itemCount() const { return m_itemCount; }

public slots:
    void sltUpdateUserIcon(const QString& userId, const QString& logoPath, E_LoadImageType pType);

private:
    void fill(const QMap<int, VWishPoolItemInfo>& wishes, const Supporters& supporters, int supporterCount);

    std::array<vWishPoolItem*, kItems> m_items {};
    std::array<QLabel*, kItems> m_avatars {};
    QLabel* m_labelDec = nullptr;
    Supporters m_supporters;
    int m_itemCount = 0;
};
