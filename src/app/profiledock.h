// SPDX-License-Identifier: MIT
#pragma once

#include <QDockWidget>

#include <functional>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;

namespace qor {

class SightSession;
class ProfileView;

/// The Profile dock: the side view of the line of sight drawn last (levels, what fills
/// the hexes, hexside obstacles, the sight line green and red), its answer in words, and
/// the heights of the eye and the target and the strict rule, which the tool, the
/// profile and the viewshed all use. It follows the session: every drag step, every
/// edit under the line and every change of the heights shows at once.
class ProfileDock final : public QDockWidget {
    Q_OBJECT
public:
    /// `status` gives the line's answer in words ("0304 to 0710: clear").
    ProfileDock(SightSession& session, std::function<QString()> status, QWidget* parent = nullptr);

    /// The widget that draws the side view.
    QWidget* profileView() const;
    QDoubleSpinBox* eyeHeight() const { return eye_; }
    QDoubleSpinBox* targetHeight() const { return target_; }
    QCheckBox* strict() const { return strict_; }
    QLabel* answer() const { return answer_; }
    /// A note under the answer (a tileset without terrain data); empty for none.
    void setNote(const QString& note);

private:
    void showLine();
    void showOptions();
    void takeOptions();

    SightSession& session_;
    std::function<QString()> status_;
    ProfileView* view_ = nullptr;
    QDoubleSpinBox* eye_ = nullptr;
    QDoubleSpinBox* target_ = nullptr;
    QCheckBox* strict_ = nullptr;
    QLabel* answer_ = nullptr;
    QLabel* note_ = nullptr;
};

} // namespace qor
