/*
 * Keeps one process-wide language flag and picks the Chinese or English wording by it. Tx returns
 * a finished string, so changing the flag later leaves strings already fetched in the old
 * language.
 */
#include "scene/SceneTexts.h"

#include "flow/SystemLanguage.h"

namespace {
// English until SetSceneLanguage runs.
bool g_chinese = false;
}  // namespace

// The flag follows the language after the rule is applied, not the raw code.
void SetSceneLanguage(const std::string& code) { g_chinese = IsChinese(ApplyLanguageRule(LanguageFromCode(code))); }

bool SceneInChinese() { return g_chinese; }

// Chosen anew on each call, so it follows the current flag.
std::string CreditsText() {
    return Tx(
        "猫须机器人制作组\n"
        "程序：猫须机器人制作组\n"
        "美术与音效：猫须机器人制作组，\n由自制的生成器（tools/assetgen）绘制与合成\n"
        "\n"
        "开源库与许可证：\n"
        "SDL2、SDL2_image、SDL2_ttf、SDL2_mixer：zlib\n"
        "Box2D：MIT\n"
        "libcurl：curl 许可证\n"
        "nlohmann-json：MIT\n"
        "SQLite：公有领域\n"
        "OpenSSL：Apache-2.0\n"
        "libqrencode：LGPL-2.1\n"
        "字体 文泉驿微米黑：Apache-2.0\n或 GPLv3（含字体例外）",
        "Made by the Whiskbot team\n"
        "Code: the Whiskbot team\n"
        "Art and sound: the Whiskbot team,\ndrawn and synthesised by its own generator (tools/assetgen)\n"
        "\n"
        "Libraries and their licences:\n"
        "SDL2, SDL2_image, SDL2_ttf, SDL2_mixer: zlib\n"
        "Box2D: MIT\n"
        "libcurl: curl licence\n"
        "nlohmann-json: MIT\n"
        "SQLite: public domain\n"
        "OpenSSL: Apache-2.0\n"
        "libqrencode: LGPL-2.1\n"
        "Font WenQuanYi Micro Hei: Apache-2.0\nor GPLv3 with font exception");
}
