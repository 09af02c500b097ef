/*
 * Turns the race standings into speech. AnnounceLeader compares the leader's flag and lap count
 * with the two marks in program.Announcer and speaks only when one of them calls for it, so
 * repeated calls on the same lap stay quiet.
 */
#include "announcements/voice.h"

#include "announcements/sound_form.h"
#include "common/characters.h"
#include "program/program.h"

namespace qv {

std::string SpokenName(const std::string& name) {
    return LeftBytes(name, SpokenNameLength);
}

void SayRunningOrder(Program& program) {
    program.speech().Speak("the running order is");
    for (int k = 1; k <= FlagCount; ++k) {
        const int flag = program.Race.RacerAtRow[k];
        // A row without a valid flag ends the list, before the number is used as an index.
        if (flag < 1 || flag > FlagCount)
            return;
        const std::string& name = program.Racers.RacerName[flag];
        if (name.empty())
            return;
        program.speech().Speak(SpokenName(name));
    }
}

void AnnounceLeader(Program& program) {
    // The switch is read live: the operator may change it in the open sound dialog during a race.
    if (program.SoundForm().chkAnnouncer.Value == 0)
        return;
    AnnouncerState& announcer = program.Announcer;
    const int leader = program.Race.RacerAtRow[1];
    if (leader < 1 || leader > FlagCount)
        return;
    const int16_t laps = program.Race.LapCount[leader];
    // Moving the mark on by 4 makes the order spoken once per mark: at laps 2, 6, 10 and so on.
    if (laps == announcer.NextOrderLap) {
        SayRunningOrder(program);
        announcer.NextOrderLap = static_cast<int16_t>(announcer.NextOrderLap + 4);
    }
    // A new leader with fewer than 2 laps leaves LastLeader unchanged, so the change is still
    // announced if that flag leads at lap 2.
    if (leader == announcer.LastLeader || laps < 2)
        return;
    program.speech().Speak(SpokenName(program.Racers.RacerName[leader]) + "takes the leed!");
    announcer.LastLeader = static_cast<int16_t>(leader);
}

void ResetAnnouncer(Program& program) {
    program.Announcer.LastLeader = 1;
    program.Announcer.NextOrderLap = 2;
}

} // namespace qv
