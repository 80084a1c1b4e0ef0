#pragma once

#include <string>

// "mm:ss" of the whole minutes and the whole seconds left over; time already run out shows "00:00".
std::string MinutesSecondsText(float seconds);
