#include <iostream>
#include <vector>

#include "GameEntry.h"
#include "engine/platform/App.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/Platform.h"
#include "services/GameServices.h"
#ifdef __ANDROID__
#include "engine/java/JavaBridge.h"
#include "services/JavaPlugins.h"
// SDL's Android glue starts the game by calling SDL_main in libmain.so.
#define main SDL_main
// The macro renames main below; this C declaration gives it the unmangled name the glue looks up.
extern "C" int SDL_main(int argc, char** argv);
#endif

int main(int argc, char** argv) {
    const AppInfo info = GameInfo();
    AppOptions options;
    ParseResult parsed = ParseCommandLine({argv + 1, argv + argc}, options, info.switches);
    if (!parsed.ok) {
        std::cerr << info.command << ": " << parsed.error << "\n" << UsageText(info.command, info.switches);
        return 2;
    }
    if (options.help) {
        std::cout << UsageText(info.command, info.switches);
        return 0;
    }
#ifdef __ANDROID__
    StartJavaBridgeOnAndroid(JavaPlugins::kEngineMessage);
#endif
    App app(info);
    if (int code = app.Configure(options)) return code;
    std::unique_ptr<Platform> platform = CreatePlatform(app.options(), info.title);
    if (!platform) return 1;
    app.SetPlatform(std::move(platform));
    // The services live from here to the end of the run and go before the app.
    GameServices services(app);
    return app.Run(SetUpGame(app, services));
}
