/*
 * Checks the functions that turn Qt keys, mouse buttons and keyboard modifiers into plain integer
 * codes. One test runs a table of key, modifiers and expected code through virtualKey; the other
 * checks single button and modifier flags first and then combinations of them. The functions are
 * called directly, without a fixture, so neither test relies on the other.
 */
#include "platform/core/InputCodes.h"

#include <gtest/gtest.h>

namespace codes = tavimo::InputCodes;

TEST(InputCodes, VirtualKeysOfQtKeys)
{
    struct Case {
        int key;
        // The keypad flag can change the code of the same Qt key: Key_Minus gives 189 without it
        // and 109 with it. Shift leaves Key_A at 65.
        Qt::KeyboardModifiers modifiers;
        // 0 is the answer for a key that has no code, such as Key_VolumeUp.
        int code;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
    // A shifted character gives the code of the key it is typed with: Key_Exclam gives 49, the
    // code of the 1 key, and Key_Colon the same 186 as Key_Semicolon.
    const Case cases[] = {
        {Qt::Key_A, none, 65},
        {Qt::Key_Z, none, 90},
        {Qt::Key_A, Qt::ShiftModifier, 65},
        {Qt::Key_0, none, 48},
        {Qt::Key_9, none, 57},
        {Qt::Key_F1, none, 112},
        {Qt::Key_F4, none, 115},
        {Qt::Key_F12, none, 123},
        {Qt::Key_F24, none, 135},
        {Qt::Key_Left, none, 37},
        {Qt::Key_Up, none, 38},
        {Qt::Key_Right, none, 39},
        {Qt::Key_Down, none, 40},
        {Qt::Key_Return, none, 13},
        {Qt::Key_Enter, keypad, 13},
        {Qt::Key_Escape, none, 27},
        {Qt::Key_Tab, none, 9},
        {Qt::Key_Backtab, none, 9},
        {Qt::Key_Space, none, 32},
        {Qt::Key_Delete, none, 46},
        {Qt::Key_Insert, none, 45},
        {Qt::Key_Home, none, 36},
        {Qt::Key_End, none, 35},
        {Qt::Key_PageUp, none, 33},
        {Qt::Key_PageDown, none, 34},
        {Qt::Key_Backspace, none, 8},
        {Qt::Key_Shift, none, 16},
        {Qt::Key_Control, none, 17},
        {Qt::Key_Alt, none, 18},
        {Qt::Key_CapsLock, none, 20},
        {Qt::Key_Pause, none, 19},
        {Qt::Key_NumLock, none, 144},
        {Qt::Key_Menu, none, 93},
        {Qt::Key_0, keypad, 96},
        {Qt::Key_7, keypad, 103},
        {Qt::Key_Asterisk, keypad, 106},
        {Qt::Key_Plus, keypad, 107},
        {Qt::Key_Minus, keypad, 109},
        {Qt::Key_Period, keypad, 110},
        {Qt::Key_Slash, keypad, 111},
        {Qt::Key_Home, keypad, 36},
        {Qt::Key_Semicolon, none, 186},
        {Qt::Key_Colon, none, 186},
        {Qt::Key_Equal, none, 187},
        {Qt::Key_Plus, none, 187},
        {Qt::Key_Comma, none, 188},
        {Qt::Key_Minus, none, 189},
        {Qt::Key_Period, none, 190},
        {Qt::Key_Slash, none, 191},
        {Qt::Key_QuoteLeft, none, 192},
        {Qt::Key_BracketLeft, none, 219},
        {Qt::Key_Backslash, none, 220},
        {Qt::Key_BracketRight, none, 221},
        {Qt::Key_Apostrophe, none, 222},
        {Qt::Key_Exclam, none, 49},
        {Qt::Key_ParenRight, none, 48},
        {Qt::Key_Asterisk, none, 56},
        {Qt::Key_unknown, none, 0},
        {Qt::Key_VolumeUp, none, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(codes::virtualKey(c.key, c.modifiers), c.code) << std::hex << c.key;
}

TEST(InputCodes, ButtonsAndShiftBits)
{
    EXPECT_EQ(codes::button(Qt::LeftButton), 1);
    EXPECT_EQ(codes::button(Qt::RightButton), 2);
    EXPECT_EQ(codes::button(Qt::MiddleButton), 4);
    EXPECT_EQ(codes::button(Qt::BackButton), 0);
    // Left is 1 and middle is 4, which makes 5; the back button adds nothing.
    EXPECT_EQ(codes::buttons(Qt::LeftButton | Qt::MiddleButton | Qt::BackButton), 5);
    EXPECT_EQ(codes::buttons(Qt::NoButton), 0);

    EXPECT_EQ(codes::shift(Qt::NoModifier), 0);
    EXPECT_EQ(codes::shift(Qt::ShiftModifier), 1);
    EXPECT_EQ(codes::shift(Qt::ControlModifier), 2);
    EXPECT_EQ(codes::shift(Qt::AltModifier), 4);
    // 1 + 2 + 4 makes 7; the keypad flag, which matters to virtualKey, sets no bit here.
    EXPECT_EQ(codes::shift(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::KeypadModifier),
              7);
}
