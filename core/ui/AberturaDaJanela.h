#pragma once

#include <QShowEvent>

namespace vx::ui {

// True when the show is the screen's opening (show(), exec(), a tab or a
// parent made visible by the program), false when the window system shows
// the window back by itself: restored from minimized, another desktop made
// current. A screen's opening step (blank record, default dates and filters,
// lists read again, first row, focus) runs on the opening only, or it wipes
// what the user was typing when the window comes back.
inline bool AberturaDaJanela(const QShowEvent *e)
{
    return !e->spontaneous();
}

} // namespace vx::ui
