#pragma once

#include "E_LoadImageType.h"

#include <QString>
#include <QWidget>

#include <memory>

struct VFollowAnchorInfo;

namespace Ui {
class followItem;
}

// One followed anchor: avatar, room title, name and either the live badge
// with its mark or the last live time. A double click on a live video room
// enters it. Server texts are shown as plain text.
class VFollowItem : public QWidget
{
    Q_OBJECT
public:
    explicit VFollowItem(QWidget* parent = nullptr);
    ~VFollowItem() override;

    void setData(const VFollowAnchorInfo& info, int listType);

    const Ui::followItem& form() const { return *ui; }
    QString anchorId() const { return m_anchorId; }
    int listType() const { return m_listType; }

public slots:
    void sltToShowLogoImage(QString userId, QString imagePath, E_LoadImageType pType);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::unique_ptr<Ui::followItem> ui;
    QString m_anchorId;
    QString m_roomTitle;
    QString m_anchorName;
    QString m_anchorLogo;
    QString m_roomId;
    int m_roomType = 0;
    QString m_closeTime;
    QString m_id;
    int m_listType = 1;
};
