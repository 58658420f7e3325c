#pragma once

#include <QString>
#include <QWidget>

class QPushButton;

// Entry button of the dragon activity: its click opens the activity page in
// half size.
class vDragonButton : public QWidget
{
    Q_OBJECT
public:
    explicit vDragonButton(QWidget* parent = nullptr);
    ~vDragonButton() override;

    // Keeps the activity page as given and shows the button.
    void setUrl(const QString& url);
    // Completed in place by the first click.
    QString url() const { return m_url; }

protected slots:
    void showDragonBegin();

private:
    QPushButton* m_button = nullptr;
    QString m_url;
};
