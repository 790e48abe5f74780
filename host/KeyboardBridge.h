#pragma once

// The host's keyboard for text fields. On the desktop (KeyboardBridge.cpp) it stands in
// for the phone's on-screen keyboard: the window takes typed text only while a text
// field is attached, and the keyboard kind the field asks for (e-mail, phone, single
// line) is logged, as there is no such keyboard to show. In the browser
// (web/KeyboardBridge.cpp) it is the page's own: a tablet's on-screen keyboard.
void installKeyboardBridge();
