#pragma once

#include <QStringList>
#include <QWidget>

class QListWidget;

// The window with the prank chosen for a peak PK.
class vPeakPkTalentMenu : public QWidget
{
    Q_OBJECT
public:
    explicit vPeakPkTalentMenu(QWidget* parent = nullptr);
    // Asks the server for the choices; shows itself when there is one at least.
    void requestPrankInfo(const QString& userId);

    QStringList choices() const { return m_choices; }
    int requests() const { return m_requests; }

signals:
    // The server's choices arrived (also an empty list).
    void sigPrankInfoLoaded();

private:
    QListWidget* m_list = nullptr;
    QString m_userId;
    QStringList m_choices;
    int m_requests = 0;
};
