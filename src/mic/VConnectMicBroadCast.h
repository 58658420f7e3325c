#pragma once

#include <QWidget>

// The mic connection request shown to the anchor.
class VConnectMicBroadCast : public QWidget
{
    Q_OBJECT
public:
    explicit VConnectMicBroadCast(QWidget* parent = nullptr);

    void setRequest(const QString& anchorId, int connType, const QString& name, bool invited);

public slots:
    void sltCloseAlone();
    void sltCloseByRefuse();
};
