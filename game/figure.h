// The figure beside the board: where a press on it counts, in twips. Every
// bound is strict.
#pragma once

constexpr float 人物左 = 6850;
constexpr float 人物右 = 7350;
constexpr float 人物上 = 2145;
constexpr float 人物下 = 3000;

inline int 人物の上(float X, float Y) {
  return (人物左 < X && X < 人物右 && 人物上 < Y && Y < 人物下) ? 1 : 0;
}
