/*
 * Parses the command line, configures the app, gives it a platform and runs the game; an early
 * failure ends with a non-zero exit code.
 */
#include <iostream>
#include <vector>

#include "GameEntry.h"
#include "engine/platform/App.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/Platform.h"
#ifdef __ANDROID__
#include "engine/java/JavaBridge.h"
// SDL's Android glue starts the game by calling SDL_main in libmain.so.
#define main SDL_main
// The macro renames main below; this C declaration gives it the unmangled name the glue looks up.
extern "C" int SDL_main(int argc, char** argv);
#endif

int main(int argc, char** argv) {
    AppOptions options;
    ParseResult parsed = ParseCommandLine({argv + 1, argv + argc}, options);
    if (!parsed.ok) {
        std::cerr << "whiskbot: " << parsed.error << "\n" << UsageText();
        return 2;
    }
    if (options.help) {
        std::cout << UsageText();
        return 0;
    }
#ifdef __ANDROID__
    StartJavaBridgeOnAndroid();
#endif
    App app;
    // Zero means carry on; another value becomes the exit code.
    if (int code = app.Configure(options)) return code;
    std::unique_ptr<Platform> platform = CreatePlatform(app.options());
    if (!platform) return 1;
    app.SetPlatform(std::move(platform));
    return app.Run(SetUpGame(app));
}
