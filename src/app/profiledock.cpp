// SPDX-License-Identifier: MIT
#include "app/profiledock.h"

#include "edit/sightsession.h"
#include "view/sightprofilepainter.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace qor {

/// Draws the session's profile, or says how to make one.
class ProfileView final : public QWidget {
public:
    // Keeps a reference, so the session must outlive the view.
    explicit ProfileView(SightSession& session, QWidget* parent)
        : QWidget(parent), session_(session) {
        setObjectName(QStringLiteral("ProfileView"));
        setMinimumSize(240, 130);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        // The profile is fetched afresh at each paint and never stored, so a plain update() is
        // enough to show a changed line.
        const SightProfile* profile = session_.profile();
        // A line that ends in the hex where it began has no side view, so it gets the hint, just
        // as no line does.
        if (!profile || profile->observer == profile->target) {
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap,
                             QStringLiteral("Choose the Line of Sight tool (L), press on the "
                                            "observer's hex and drag to the target's."));
            return;
        }
        paint_sight_profile(painter, QRectF(rect()), *profile);
    }

private:
    SightSession& session_;
};

namespace {

// The box works in levels while the session keeps whole numbers of kHeightUnit to a level. The
// division is in double, so that a maximum that is not a whole number of levels keeps its
// fraction.
QDoubleSpinBox* height_box(QWidget* parent, const char* name, const QString& tip) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(0, kMaxSightHeight / double(kHeightUnit));
    box->setDecimals(2);
    box->setSingleStep(0.25);
    box->setSuffix(QStringLiteral(" levels"));
    box->setToolTip(tip);
    // A typed value is reported when it is finished, by Enter or by leaving the box; otherwise
    // typing "12" would first set 1.
    box->setKeyboardTracking(false);
    return box;
}

// Rounds instead of cutting off, because a product can fall just short of a whole number: with 100
// units to a level, 0.29 gives 28.999..., which a plain int() would turn into 28.
int hundredths(const QDoubleSpinBox* box) {
    return int(std::lround(box->value() * kHeightUnit));
}

} // namespace

ProfileDock::ProfileDock(SightSession& session, std::function<QString()> status, QWidget* parent)
    : QDockWidget(QStringLiteral("Profile"), parent), session_(session),
      status_(std::move(status)) {
    setObjectName(QStringLiteral("ProfileDock"));
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(6, 4, 6, 6);

    auto* heights = new QHBoxLayout;
    eye_ = height_box(body, "EyeHeight",
                      QStringLiteral("How high the observer's eye is above its hex's level"));
    target_ = height_box(body, "TargetHeight",
                         QStringLiteral("How high the target stands above its hex's level"));
    strict_ = new QCheckBox(QStringLiteral("Strict"), body);
    strict_->setObjectName(QStringLiteral("StrictRule"));
    strict_->setToolTip(QStringLiteral("Where the line runs along a hexside or through a corner, "
                                       "it is blocked when either side blocks (not only both)"));
    heights->addWidget(new QLabel(QStringLiteral("Eye"), body));
    heights->addWidget(eye_);
    heights->addSpacing(8);
    heights->addWidget(new QLabel(QStringLiteral("Target"), body));
    heights->addWidget(target_);
    heights->addSpacing(8);
    heights->addWidget(strict_);
    heights->addStretch(1);
    layout->addLayout(heights);

    view_ = new ProfileView(session, body);
    // The stretch gives the view all the spare height; the labels take only what their text needs.
    layout->addWidget(view_, 1);
    answer_ = new QLabel(body);
    answer_->setObjectName(QStringLiteral("SightAnswer"));
    answer_->setWordWrap(true);
    answer_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(answer_);
    note_ = new QLabel(body);
    note_->setObjectName(QStringLiteral("SightNote"));
    note_->setWordWrap(true);
    note_->hide();
    layout->addWidget(note_);
    setWidget(body);

    // The controls and the answer are filled from the session before the connections below, which
    // report only later changes.
    showOptions();
    showLine();
    connect(&session, &SightSession::lineChanged, this, &ProfileDock::showLine);
    connect(&session, &SightSession::optionsChanged, this, &ProfileDock::showOptions);
    connect(eye_, &QDoubleSpinBox::valueChanged, this, &ProfileDock::takeOptions);
    connect(target_, &QDoubleSpinBox::valueChanged, this, &ProfileDock::takeOptions);
    connect(strict_, &QCheckBox::toggled, this, &ProfileDock::takeOptions);
}

// Defined here because ProfileView is only declared in the header, where the compiler cannot know
// that it is a QWidget.
QWidget* ProfileDock::profileView() const {
    return view_;
}

// An empty note hides the label, so it takes no room in the layout.
void ProfileDock::setNote(const QString& note) {
    note_->setText(note);
    note_->setVisible(!note.isEmpty());
}

// Without a status function the answer is blank. update() only schedules a repaint, so quick drag
// steps can share one.
void ProfileDock::showLine() {
    answer_->setText(status_ ? status_() : QString());
    view_->update();
}

void ProfileDock::showOptions() {
    const SightOptions& o = session_.options();
    // Without the blockers the first setValue() would run takeOptions() while the other controls
    // still show old values. If the session went from eye 1, target 2 to eye 3, target 4, setting
    // the eye would write target 2 back. They hold until the end of the method.
    const QSignalBlocker block_eye(eye_);
    const QSignalBlocker block_target(target_);
    const QSignalBlocker block_strict(strict_);
    eye_->setValue(o.eye_height / double(kHeightUnit));
    target_->setValue(o.target_height / double(kHeightUnit));
    strict_->setChecked(o.strict);
}

void ProfileDock::takeOptions() {
    // Starts from the session's present options, so that anything in them without a control here
    // is kept.
    SightOptions o = session_.options();
    o.eye_height = hundredths(eye_);
    o.target_height = hundredths(target_);
    o.strict = strict_->isChecked();
    // If the session answers with optionsChanged, showOptions() sets the controls with their
    // signals blocked, so the exchange ends there.
    session_.setOptions(o);
}

} // namespace qor
