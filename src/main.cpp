#include <vector>

#include "GameEntry.h"
#include "engine/platform/App.h"
#include "engine/platform/Platform.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    App app;
    if (int code = app.Configure(args)) return code;
    std::unique_ptr<Platform> platform = CreatePlatform(app.options());
    if (!platform) return 1;
    app.SetPlatform(std::move(platform));
    return app.Run(SetUpGame(app));
}
