#pragma once

// The game's own Java classes: its plugins and its activity.
namespace JavaPlugins {
inline constexpr const char* kSystemTool = "tovani.gameplugin.SystemTool";
inline constexpr const char* kChannelUtils = "tovani.gameplugin.ChannelUtils";
inline constexpr const char* kEngineMessage = "tovani.gameplugin.EngineMessage";
inline constexpr const char* kActivity = "tovani.whiskbot.WhiskbotActivity";
}  // namespace JavaPlugins
