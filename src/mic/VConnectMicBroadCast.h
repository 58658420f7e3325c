#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// The mic connection request shown to the viewer: an anchor accepted or
// invited the viewer, who confirms or refuses.
class VConnectMicBroadCast : public QWidget
{
    Q_OBJECT
public:
    explicit VConnectMicBroadCast(QWidget* parent = nullptr);

    void setRequest(const QString& anchorId, int connType, const QString& name, bool invited);

    QString anchorId() const { return m_anchorId; }
    int connType() const { return m_connType; }
    bool invited() const { return m_invited; }
    QString text() const;

public slots:
    void sltCloseAlone();
    void sltCloseByRefuse();

private:
    QString m_anchorId;
    int m_connType = 0;
    bool m_invited = false;
    QLabel* m_label = nullptr;
};
