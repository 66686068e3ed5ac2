/*
 * Translates Qt's mouse, modifier and key values into the plain numbers that the program's events
 * carry. The mouse and modifier functions map flag by flag, while virtualKey tries a chain of
 * rules: keypad keys, then letters and digits, then function keys, then a binary search in a
 * constant table. The first rule that answers wins, so their order matters. Nothing here keeps
 * state, and a value without a code gives 0.
 */
#include "platform/core/InputCodes.h"

#include <algorithm>
#include <iterator>

namespace tavimo::InputCodes {

namespace {

// One row of the lookup table: a Qt key and the code it is reported as. Several Qt keys may share
// a code, as "!" and the digit 1 sit on one key.
struct KeyCode {
    int qtKey;
    std::int16_t code;
};

// Keys whose code is not their character. Sorted by Qt key for lookup.
constexpr KeyCode mainKeys[] = {
    {Qt::Key_Space, KeySpace},
    {Qt::Key_Exclam, Key0 + 1},
    {Qt::Key_QuoteDbl, KeyOemQuote},
    {Qt::Key_NumberSign, Key0 + 3},
    {Qt::Key_Dollar, Key0 + 4},
    {Qt::Key_Percent, Key0 + 5},
    {Qt::Key_Ampersand, Key0 + 7},
    {Qt::Key_Apostrophe, KeyOemQuote},
    {Qt::Key_ParenLeft, Key0 + 9},
    {Qt::Key_ParenRight, Key0},
    {Qt::Key_Asterisk, Key0 + 8},
    {Qt::Key_Plus, KeyOemPlus},
    {Qt::Key_Comma, KeyOemComma},
    {Qt::Key_Minus, KeyOemMinus},
    {Qt::Key_Period, KeyOemPeriod},
    {Qt::Key_Slash, KeyOemSlash},
    {Qt::Key_Colon, KeyOemSemicolon},
    {Qt::Key_Semicolon, KeyOemSemicolon},
    {Qt::Key_Less, KeyOemComma},
    {Qt::Key_Equal, KeyOemPlus},
    {Qt::Key_Greater, KeyOemPeriod},
    {Qt::Key_Question, KeyOemSlash},
    {Qt::Key_At, Key0 + 2},
    {Qt::Key_BracketLeft, KeyOemOpenBracket},
    {Qt::Key_Backslash, KeyOemBackslash},
    {Qt::Key_BracketRight, KeyOemCloseBracket},
    {Qt::Key_AsciiCircum, Key0 + 6},
    {Qt::Key_Underscore, KeyOemMinus},
    {Qt::Key_QuoteLeft, KeyOemTilde},
    {Qt::Key_BraceLeft, KeyOemOpenBracket},
    {Qt::Key_Bar, KeyOemBackslash},
    {Qt::Key_BraceRight, KeyOemCloseBracket},
    {Qt::Key_AsciiTilde, KeyOemTilde},
    {Qt::Key_Escape, KeyEscape},
    {Qt::Key_Tab, KeyTab},
    {Qt::Key_Backtab, KeyTab},
    {Qt::Key_Backspace, KeyBack},
    {Qt::Key_Return, KeyReturn},
    {Qt::Key_Enter, KeyReturn},
    {Qt::Key_Insert, KeyInsert},
    {Qt::Key_Delete, KeyDelete},
    {Qt::Key_Pause, KeyPause},
    {Qt::Key_Print, KeySnapshot},
    {Qt::Key_SysReq, KeySnapshot},
    {Qt::Key_Clear, KeyClear},
    {Qt::Key_Home, KeyHome},
    {Qt::Key_End, KeyEnd},
    {Qt::Key_Left, KeyLeft},
    {Qt::Key_Up, KeyUp},
    {Qt::Key_Right, KeyRight},
    {Qt::Key_Down, KeyDown},
    {Qt::Key_PageUp, KeyPageUp},
    {Qt::Key_PageDown, KeyPageDown},
    {Qt::Key_Shift, KeyShift},
    {Qt::Key_Control, KeyControl},
    {Qt::Key_Meta, KeyLeftWindows},
    {Qt::Key_Alt, KeyMenu},
    {Qt::Key_CapsLock, KeyCapital},
    {Qt::Key_NumLock, KeyNumLock},
    {Qt::Key_ScrollLock, KeyScroll},
    {Qt::Key_Super_L, KeyLeftWindows},
    {Qt::Key_Super_R, KeyLeftWindows + 1},
    {Qt::Key_Menu, KeyApps},
    {Qt::Key_Help, KeyHelp},
    {Qt::Key_AltGr, KeyMenu},
};

// Compares neighbours with a strict less-than, so a Qt key listed twice fails just as a misplaced
// one does.
constexpr bool sortedByKey(const KeyCode* first, const KeyCode* last)
{
    for (const KeyCode* k = first; k + 1 < last; ++k)
        if (!(k->qtKey < (k + 1)->qtKey))
            return false;
    return true;
}
// The binary search in virtualKey relies on this order; a row added in the wrong place stops the
// build instead of making some keys unfindable.
static_assert(sortedByKey(std::begin(mainKeys), std::end(mainKeys)));

// Answers -1, not 0, for a key without a keypad code of its own, so that virtualKey goes on to its
// general rules. Keypad 5 gives 96 + 5 = 101.
std::int16_t keypadKey(int qtKey)
{
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return static_cast<std::int16_t>(KeyNumpad0 + (qtKey - Qt::Key_0));
    switch (qtKey) {
    case Qt::Key_Asterisk:
        return KeyMultiply;
    case Qt::Key_Plus:
        return KeyAdd;
    case Qt::Key_Minus:
        return KeySubtract;
    // The keypad's decimal key types a period or a comma depending on the keyboard layout; both
    // are the same key.
    case Qt::Key_Period:
    case Qt::Key_Comma:
        return KeyDecimal;
    case Qt::Key_Slash:
        return KeyDivide;
    default:
        return -1; // navigation keys of the keypad keep their own codes
    }
}

} // namespace

// Matches a single button exactly; a combined value would fall to the default and give 0.
std::int16_t button(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return LeftButton;
    case Qt::RightButton:
        return RightButton;
    case Qt::MiddleButton:
        return MiddleButton;
    default:
        return 0;
    }
}

// Left and middle held together give 1 | 4 = 5; buttons without a code add nothing.
std::int16_t buttons(Qt::MouseButtons held)
{
    std::int16_t code = 0;
    if (held & Qt::LeftButton)
        code |= LeftButton;
    if (held & Qt::RightButton)
        code |= RightButton;
    if (held & Qt::MiddleButton)
        code |= MiddleButton;
    return code;
}

// Shift with Alt gives 1 | 4 = 5. Other modifiers, such as Meta or the keypad flag, leave the
// result unchanged.
std::int16_t shift(Qt::KeyboardModifiers modifiers)
{
    std::int16_t code = 0;
    if (modifiers & Qt::ShiftModifier)
        code |= ShiftMask;
    if (modifiers & Qt::ControlModifier)
        code |= CtrlMask;
    if (modifiers & Qt::AltModifier)
        code |= AltMask;
    return code;
}

std::int16_t virtualKey(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // This must come first: Qt uses the same key value for a digit on the keypad and on the main
    // row, and the modifier alone tells them apart. Key_5 gives 101 with it and 53 without.
    if (modifiers & Qt::KeypadModifier) {
        if (const std::int16_t code = keypadKey(qtKey); code >= 0)
            return code;
    }
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return static_cast<std::int16_t>(qtKey); // Qt's codes are the characters, as are these
    // The function keys are consecutive in both numberings, so F5 gives 112 + 4 = 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return static_cast<std::int16_t>(KeyF1 + (qtKey - Qt::Key_F1));
    // The search gives the first row not below the key. For an unlisted key that is a later row or
    // the end, hence the test for the end and for equality before the code is used.
    const auto* found = std::lower_bound(std::begin(mainKeys), std::end(mainKeys), qtKey,
                                         [](const KeyCode& k, int key) { return k.qtKey < key; });
    return found != std::end(mainKeys) && found->qtKey == qtKey ? found->code : 0;
}

} // namespace tavimo::InputCodes
