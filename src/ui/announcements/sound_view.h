// The sound dialog's window: lap sounds with their file list, race sounds, voice choices.
#pragma once

#include "ui/common/form_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <array>

namespace qv {

class frmKv40Sound;

class SoundView : public FormDialog {
    Q_OBJECT

public:
    explicit SoundView(frmKv40Sound& form, QWidget* parent = nullptr);

protected:
    void Refresh() override;
    // Sees only events of objects that this window was installed on as a filter; returning true
    // keeps an event from its target.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Qt delivers moves without a pressed button only to widgets that have mouse tracking on.
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // Lays the race sounds out in the list box's columns.
    void ShapeRaceSoundColumns();
    // Held by reference, so the form must outlive the window.
    frmKv40Sound& sound_;
    QGroupBox* carSounds_ = nullptr;
    // These arrays, like the pointers below, start out null, so nothing may go through them until
    // the widgets have been created.
    std::array<QGroupBox*, 3> frames_{};
    std::array<QCheckBox*, 3> play_{};
    std::array<QLabel*, 3> files_{};
    std::array<QPushButton*, 3> change_{}, test_{};
    QLabel* selectSound_ = nullptr;
    QLabel* instruction_ = nullptr;
    QListWidget* fileList_ = nullptr;
    QGroupBox* raceFrame_ = nullptr;
    QListWidget* raceSounds_ = nullptr;
    QGroupBox* voiceFrame_ = nullptr;
    QRadioButton* lapTimes_ = nullptr;
    QRadioButton* bestLap_ = nullptr;
    QRadioButton* overallBest_ = nullptr;
    QCheckBox* announcer_ = nullptr;
    QPushButton* testVoice_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* help_ = nullptr;
};

} // namespace qv
