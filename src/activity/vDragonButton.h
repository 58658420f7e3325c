#pragma once

#include <QString>
#include <QWidget>

class QPushButton;

// Entry button of the dragon activity.
class vDragonButton : public QWidget
{
    Q_OBJECT
public:
    explicit vDragonButton(QWidget* parent = nullptr);
    ~vDragonButton() override;

    // Keeps the activity page (only a page below the H5 server; any other
    // address is left out) and shows the button.
    void setUrl(const QString& url);
    QString url() const { return m_url; }

    // A push-given page path resolved against the H5 server; "" when it
    // leaves the server's origin or folder.
    static QString serverPage(const QString& url);

protected slots:
    void showDragonBegin();

private:
    QPushButton* m_button = nullptr;
    QString m_url;
};
