#pragma once

#include <Qt>

#include <cstdint>

namespace tavimo {

// Mouse, modifier and key codes as the controls' events carry them: buttons
// 1 left, 2 right, 4 middle; shift bits 1 Shift, 2 Ctrl, 4 Alt; classic
// virtual-key numbers for keys.
namespace InputCodes {

enum MouseButton : std::int16_t { LeftButton = 1, RightButton = 2, MiddleButton = 4 };
enum ShiftBit : std::int16_t { ShiftMask = 1, CtrlMask = 2, AltMask = 4 };

enum VirtualKey : std::int16_t {
    KeyBack = 8,
    KeyTab = 9,
    KeyClear = 12,
    KeyReturn = 13,
    KeyShift = 16,
    KeyControl = 17,
    KeyMenu = 18, // Alt
    KeyPause = 19,
    KeyCapital = 20,
    KeyEscape = 27,
    KeySpace = 32,
    KeyPageUp = 33,
    KeyPageDown = 34,
    KeyEnd = 35,
    KeyHome = 36,
    KeyLeft = 37,
    KeyUp = 38,
    KeyRight = 39,
    KeyDown = 40,
    KeySnapshot = 44,
    KeyInsert = 45,
    KeyDelete = 46,
    KeyHelp = 47,
    Key0 = 48, // '0'..'9' are 48..57
    KeyA = 65, // 'A'..'Z' are 65..90
    KeyLeftWindows = 91,
    KeyApps = 93,
    KeyNumpad0 = 96, // 96..105
    KeyMultiply = 106,
    KeyAdd = 107,
    KeySubtract = 109,
    KeyDecimal = 110,
    KeyDivide = 111,
    KeyF1 = 112, // F1..F24 are 112..135
    KeyNumLock = 144,
    KeyScroll = 145,
    KeyOemSemicolon = 186,    // ;:
    KeyOemPlus = 187,         // =+
    KeyOemComma = 188,        // ,<
    KeyOemMinus = 189,        // -_
    KeyOemPeriod = 190,       // .>
    KeyOemSlash = 191,        // /?
    KeyOemTilde = 192,        // `~
    KeyOemOpenBracket = 219,  // [{
    KeyOemBackslash = 220,    // \|
    KeyOemCloseBracket = 221, // ]}
    KeyOemQuote = 222,        // '"
};

// The code of the one button that changed; 0 for buttons without one.
std::int16_t button(Qt::MouseButton button);
// The OR of the codes of the buttons held.
std::int16_t buttons(Qt::MouseButtons buttons);
// The OR of the shift bits of the modifiers held.
std::int16_t shift(Qt::KeyboardModifiers modifiers);
// The virtual-key code of a Qt key (keypad keys by the keypad modifier);
// 0 for a key that has none. A shifted symbol gives the code of the key
// that carries it on a US keyboard.
std::int16_t virtualKey(int qtKey, Qt::KeyboardModifiers modifiers);

} // namespace InputCodes
} // namespace tavimo
