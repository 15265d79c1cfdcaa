#pragma once

class GameControll;

// The first time a change to the stored settings cannot be saved (another
// program holds the file, the disk is full), the player reads so once in the
// short notice; the store keeps the changes and saves them when it can.
void TellOnceWhenProgressCannotBeSaved(GameControll& ctr);

inline constexpr const char* kSaveTroubleTipZh = "进度暂未保存，正在重试。";
inline constexpr const char* kSaveTroubleTipEn = "Progress not saved yet, retrying";
