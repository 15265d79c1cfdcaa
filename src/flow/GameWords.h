#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

// A text the player reads, in the game's two languages: the Chinese game
// (the three Chinese system languages) shows zh, every other language en.
struct Words {
    const char* zh;
    const char* en;
    const char* In(bool chinese) const { return chinese ? zh : en; }
};

// The texts the game writes at run time, and the names the scene and the
// code must agree on. Chinese texts written here use full-width punctuation.
namespace words {

// The two kinds of item card, and what ten of each redeem for: one name each,
// on the wheel's tiles, the menu, the popup and the store.
inline constexpr Words kSkinCard{"皮肤卡", "Skin card"};
inline constexpr Words kHeroCard{"角色卡", "Hero card"};
inline constexpr Words kGetSkin{"领取新皮肤", "Get a skin!"};
inline constexpr Words kGetHero{"领取新角色", "Get a hero!"};
inline constexpr Words kRareSkin{"稀有皮肤", "Rare skin"};
inline constexpr Words kNewSkin{"新皮肤", "New skin"};
// The item popup's titles, for what was won.
inline constexpr Words kWonSkinCards{"获得皮肤卡", "SKIN CARDS!"};
inline constexpr Words kWonHeroCards{"获得角色卡", "HERO CARDS!"};
inline constexpr Words kWonSkin{"获得新皮肤", "NEW SKIN!"};
inline constexpr Words kWonHero{"获得新角色", "NEW HERO!"};

// The wheel's spin label: free spins left and spins today; spins today; the
// day's spins used up.
inline constexpr Words kWheelFree{"免费次数：{0}/3,今日已{1}次", "Free spins: {0}/3 · spun today: {1}"};
inline constexpr Words kWheelAdvert{"观看广告转动\n今日已{0}次", "Spin with an ad\nSpun today: {0}"};
inline constexpr Words kWheelTomorrow{"请明日再来", "Come back tomorrow"};

// The floating record marks: caption over the record.
inline constexpr Words kMarkToday{"今日最高\n{0}", "Today's best\n{0}"};
inline constexpr Words kMarkLast{"上局最高\n{0}", "Last run\n{0}"};
inline constexpr Words kMarkBest{"历史最高\n{0}", "All-time best\n{0}"};

inline constexpr Words kQuitTip{"再次点击退出", "Click again for quit"};
// The store's notice on a Buy short of gold: {0} the gold missing.
inline constexpr Words kGoldMissing{"金币不足，还差{0}金币。", "You need {0} more gold."};
// The results' line when a qualifying run could not pay its gold revive: {0}
// the price, {1} the gold owned.
inline constexpr Words kNoRevive{"无法复活：复活需要{0}金币，你只有{1}金币。", "No revive: it costs {0} gold and you had {1}."};

inline constexpr Words kShareTitle{"分享", "Share"};
inline constexpr Words kOk{"好的", "OK"};
// {0} the folder's name, {1} the picture's file name, each on a line of its
// own: a name is never broken across lines where it fits one.
inline constexpr Words kPictureSaved{"图片已保存到文件夹\n“{0}”\n{1}", "Picture saved in the folder\n\"{0}\" as\n{1}"};

}  // namespace words

// text with "{0}", "{1}" ... replaced by the arguments in order.
std::string FillIn(std::string_view text, std::initializer_list<std::string_view> args);
std::string FillIn(std::string_view text, std::initializer_list<int> args);

// Where a shared picture went, in words: the folder's name and the file's,
// not the whole path, on lines of their own.
std::string PictureSavedWords(bool chinese, std::string_view path);
