#pragma once

#include <QSet>
#include <QString>
#include <QWidget>

#include <memory>

class QByteArray;
class QSortFilterProxyModel;
class vGfitBoxHelperPanel;
class vGiftBoxDelegate;
class vGiftBoxModel;
class vLuckyBagModel;

namespace Ui {
class vGiftBoxPanel;
}

// The strip above the gift panel with what a gift box holds (mode 0) or what
// a lucky bag may give (mode 1): one icon and name per gift, dragged sideways,
// over the box's own background picture, with a help button.
class vGiftBoxPanel : public QWidget
{
    Q_OBJECT
public:
    explicit vGiftBoxPanel(QWidget* parent = nullptr);
    ~vGiftBoxPanel() override;

    // 0 gift box, 1 lucky bag; called before every showContents.
    void setMode(int mode);
    int mode() const { return m_mode; }
    // The box's name and gift count are shown in mode 0; mode 1 ignores them.
    void showContents(const QString& id, const QString& name, int count);
    // The tab background picture of the current id is on disk.
    bool hasTabBackground() const;
    // Where the shared lucky-bag background is kept.
    QString luckyBagImagePath() const { return m_luckyBagImagePath; }

signals:
    // The tab background picture of a gift was saved.
    void sigDownloadFinished(const QString& id);
    // The strip's window lost activation.
    void sigWindowDeactive();

public slots:
    void sltHelpBtnClicked();
    void sltDownloadFinished(const QString& id);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showBoxContents(const QString& id, const QString& name, int count);
    void showLuckyBagContents(const QString& id);
    void showTabBackground(const QString& id);
    void applyBackground(const QString& id);
    void downloadTabBackground(const QString& id);
    void prepareLuckyBagImage();
    void openLuckyBagHelp();
    void showBoxHelp();
    bool dragFilter(QEvent* event);

    std::unique_ptr<Ui::vGiftBoxPanel> ui;
    vGiftBoxModel* m_giftBoxModel = nullptr;
    vLuckyBagModel* m_luckyBagModel = nullptr;
    QSortFilterProxyModel* m_proxy = nullptr;
    vGiftBoxDelegate* m_delegate = nullptr;
    vGfitBoxHelperPanel* m_helpPanel = nullptr;
    QString m_currentId;
    QSet<QString> m_downloading;
    int m_pressX = 0;
    int m_pressY = 0;
    int m_mode = 0;
    QString m_luckyBagImagePath;
};
