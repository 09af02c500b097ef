/*
 * Gives the window system one factory for each of the three announcement forms, with the form's
 * address as the key. The factories ignore their Form argument and ask the program again, because
 * each view needs its form's own type. They hold the program by reference, so it must outlive
 * them.
 */
#include "ui/announcements/announcement_views.h"

#include "announcements/countdown_form.h"
#include "announcements/sound_form.h"
#include "announcements/start_lights_form.h"
#include "platform/qt_ui.h"
#include "program/program.h"
#include "ui/announcements/countdown_view.h"
#include "ui/announcements/sound_view.h"
#include "ui/announcements/start_lights_view.h"

namespace qv {

void RegisterAnnouncementViews(QtUi& ui, Program& program) {
    ui.RegisterView(program.SoundFormObject(),
                    [&program](Form&) -> QWidget* { return new SoundView(program.SoundFormObject()); });
    ui.RegisterView(program.CountdownObject(),
                    [&program](Form&) -> QWidget* { return new CountdownView(program.CountdownObject()); });
    ui.RegisterView(program.Formula1Object(),
                    [&program](Form&) -> QWidget* { return new StartLightsView(program.Formula1Object()); });
}

} // namespace qv
