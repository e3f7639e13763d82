#pragma once
// The exerciser's random picks of buttons and modifiers, by a number drawn
// from its seed; the left button and no modifier come twice as often.

#include <Qt>

inline Qt::MouseButton AnyButton(int N) {
  const Qt::MouseButton Buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::RightButton,
                                     Qt::MiddleButton};
  return Buttons[N % 4];
}

inline Qt::KeyboardModifiers AnyModifiers(int N) {
  const Qt::KeyboardModifiers Mods[] = {Qt::NoModifier, Qt::NoModifier, Qt::ControlModifier,
                                        Qt::ShiftModifier};
  return Mods[N % 4];
}
