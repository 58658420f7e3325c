#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QProgressBar;
struct KxServerResponse;

// The snow-rain task strip over the top of the gift panel: how far the gift
// receiver has come ("score" of "nextLimit"). It follows the signal hub; the
// panel that creates it hands it the gift manager's receiver changes
// (setUserId), which this area cannot reach.
class vSnowProgress : public QWidget
{
    Q_OBJECT
public:
    explicit vSnowProgress(QWidget* parent = nullptr);
    ~vSnowProgress() override;

    // "HongBaoRainCmd.getUserHongbaoTaskDetail" for the stored user; shows the strip.
    void requestTaskDetail();
    void hideProgress();
    void refreshIfVisible();
    // Asks again at once while the strip is active.
    void setUserId(const QString& userId);

    QString userId() const { return m_userId; }
    bool isProgressActive() const { return m_active; }

private:
    void buildForm();
    void applyTaskReply(const KxServerResponse& reply, const QString& userId);

    QLabel* m_boardLab = nullptr;
    QLabel* m_textLab = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QLabel* m_icePicLab = nullptr;
    QString m_userId;
    bool m_active = false;
};
