#pragma once

#include <QString>
#include <QWidget>

// The safe-mode popup and its one-button tips.
class vSafeModePopup : public QWidget
{
    Q_OBJECT
public:
    explicit vSafeModePopup(QWidget* parent = nullptr);
    ~vSafeModePopup() override;

    // 1 the safe-mode notice, 2 the SMS verification page, 3 the next page.
    void setPage(int page);
    int page() const { return m_page; }

    // Logs the text and shows it in the modal "提示" box.
    static void showTip(const QString& text);
    static void showTipNoLog(const QString& text);

private:
    int m_page = 1;
};
