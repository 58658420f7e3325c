#pragma once

#include "VAnchorMicListItemBase.h"

#include <QString>

class QLabel;

// The anchor row of a search result with a place: the name over a map pin
// and the place text.
class VAnchorMicListItemLocation : public VAnchorMicListItemBase
{
    Q_OBJECT
public:
    explicit VAnchorMicListItemLocation(QWidget* parent = nullptr, bool searchMode = false);

    void setAnchor(const QString& anchorId, const QString& roomId, const QString& nickName, const QString& headUrl,
                   const QString& headFrameId, const QString& unionId, const QString& location, int elideWidth,
                   bool enterDirectly);

protected:
    bool& confirmBusy() override;

private:
    QLabel* label_location = nullptr;
};
