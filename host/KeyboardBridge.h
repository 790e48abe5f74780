#pragma once

// The desktop's stand-in for the phone's on-screen keyboard: the window takes typed
// text only while a text field is attached, and the keyboard kind the field asks for
// (e-mail, phone, single line) is logged, as there is no such keyboard to show.
void installKeyboardBridge();
