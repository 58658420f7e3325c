#pragma once

#include "VAnchorMicListItemBase.h"

#include <QString>

class QHBoxLayout;

// One anchor on one line: avatar with head frame, name, enter-room button.
class VAnchorMicListItem : public VAnchorMicListItemBase
{
    Q_OBJECT
public:
    explicit VAnchorMicListItem(QWidget* parent = nullptr, bool searchMode = false);

    void setAnchor(const QString& anchorId, const QString& roomId, const QString& nickName, const QString& headUrl,
                   const QString& headFrameId, const QString& unionId, int elideWidth, bool enterDirectly);

protected:
    bool& confirmBusy() override;

private:
    QHBoxLayout* horizontalLayout_2 = nullptr;
};
