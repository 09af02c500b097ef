// The font families the windows name (Arial, Courier New, MS Sans Serif), on metric-compatible fonts.
#pragma once

namespace qv {

// Makes every window's named family resolve to the Liberation font of the same metrics, so texts take
// the room the windows were laid out for. Called once, after the application is made.
void MapWindowsFonts();

} // namespace qv
