#pragma once

#include "MessageInfo.h"

#include <QUrl>
#include <QWidget>

class QLabel;
class QTextBrowser;
class QWidget;

// One row of the template-driven notice lists (tabs 16, 17, 18): logo,
// title, relative time and the template text, one word of which (or the
// whole row) performs the template's jump.
class VMessageItem : public QWidget
{
    Q_OBJECT

public:
    explicit VMessageItem(QWidget* parent = nullptr);
    ~VMessageItem() override;

    void setMessageInfo(const MessageInfo& info, int tabType);

    // The rich text shown for a template text, its link word and jump type
    // (the link split, the customer-service marker, the link at its place).
    static QString displayText(QString text, QString linkText, int jumpType, bool personalDataLink);

    int jumpType() const { return m_jumpType; }
    QString linkText() const { return m_linkText; }

public slots:
    void sltOpenURL(QUrl url);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildForm();
    void fitHeight();
    bool jumpsOnRow() const;
    void requestShowConfigRoom();

    int m_tabType = 0;
    int m_jumpType = 0;
    QString m_linkText;
    QString m_jumpParam;
    QString m_templateId;
    bool m_overrideCursor = false;

    QWidget* widget_top = nullptr;
    QLabel* label_logo = nullptr;
    QLabel* label_text = nullptr;
    QLabel* label_time = nullptr;
    QTextBrowser* textBrowser = nullptr;
};
