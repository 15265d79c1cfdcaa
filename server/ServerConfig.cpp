/*
 * Turns the command line into a ServerConfig and prints the help text. ParseServerArgs walks the
 * flags in order, offers each flag and its value to the HTTP limits parser first and handles the
 * rest itself. ParseListen and AllOf check the shape of values before they are stored.
 */
#include "ServerConfig.h"

#include <cstdlib>

#include "http/LimitFlags.h"

namespace {
bool ParseListen(const std::string& v, std::string& host, int& portOut) {
    size_t colon = v.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    std::string port = v.substr(colon + 1);
    // Five digits at most keep atoi within int: 99999 is the largest it can see, and the next
    // check turns that away. Port 0 passes.
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return false;
    int p = std::atoi(port.c_str());
    if (p > 65535) return false;
    // The outputs are written only after all checks, so a bad value leaves host and port as they
    // were.
    host = v.substr(0, colon);
    portOut = p;
    return true;
}

// True when s has exactly n characters, all of them from chars.
bool AllOf(const std::string& s, size_t n, const char* chars) {
    return s.size() == n && s.find_first_not_of(chars) == std::string::npos;
}
}  // namespace

std::string ServerUsage() {
    // A default-constructed config supplies the defaults shown, so the text follows the
    // initialisers in the struct.
    ServerConfig d;
    return "usage: whiskbot-server [--listen HOST:PORT] [--admin-listen HOST:PORT] [--db FILE]\n"
           "                       [--versions FILE] [--app-key KEY] [--app-secret SECRET]\n"
           "                       [--header-timeout S] [--body-timeout S] [--idle-timeout S]\n"
           "                       [--max-per-address N] [--threads N] [--sync normal|full]\n"
           "                       [--art DIR] [--help]\n"
           "  --listen HOST:PORT  address to serve on (default " + d.host + ":" + std::to_string(d.port) +
           "; port 0 picks a free one)\n"
           "  --admin-listen HOST:PORT  serve /healthz and /metrics here instead (default: on --listen)\n"
           "  --db FILE|URI       SQLite database file (default " + d.dbFile + ")\n"
           "                      or PostgreSQL as postgresql://…\n"
           "  --sync normal|full  normal (default): an answered change survives a crash of this\n"
           "                      server, a crash of the OS may lose the last ones; full: every\n"
           "                      answered change is on disk first\n"
           "  --versions FILE     JSON object: ver_code, ver_name, force, title, button_desc,\n"
           "                      ver_desc, ver_link, up_type (default: no update offered)\n"
           "  --app-key KEY       the application key, 8 digits (default " + d.appKey + ")\n"
           "  --app-secret SECRET the signing secret, 32 lowercase hex (default, for development\n"
           "                      only: " + d.appSecret + ")\n" +
           http::LimitUsage() +
           "  --threads N         threads the requests are handled on (default " + std::to_string(d.threads) + ")\n"
           "  --art DIR           the game's assets folder, for the rank page's pictures\n"
           "                      (default " + d.artDir + ")\n";
}

// Stops at the first bad flag, with the values of earlier flags already stored in out. A flag
// given twice keeps its last value.
bool ParseServerArgs(int argc, char** argv, ServerConfig& out, bool& help, std::string& why) {
    help = false;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        if (flag == "--help") {
            // Flags after --help are not looked at, but a bad one before it has already failed the
            // parse.
            help = true;
            return true;
        }
        if (i + 1 >= argc) {
            why = flag + " needs a value";
            return false;
        }
        // The next argument is taken whatever it looks like: "--db --help" names a database file
        // "--help".
        std::string v = argv[++i];
        http::FlagResult limit = http::ParseLimitFlag(flag, v, out.limits, why);
        if (limit == http::FlagResult::bad) return false;
        // Any result other than bad or ok means the flag is not a limit, so it falls through to
        // the chain below.
        if (limit == http::FlagResult::ok) continue;
        if (flag == "--listen" || flag == "--admin-listen") {
            bool admin = flag == "--admin-listen";
            if (!ParseListen(v, admin ? out.adminHost : out.host, admin ? out.adminPort : out.port)) {
                why = flag + " takes HOST:PORT";
                return false;
            }
        } else if (flag == "--threads") {
            char* end = nullptr;
            long n = std::strtol(v.c_str(), &end, 10);
            // strtol leaves end at the first character it could not use, so "12x" is refused. A
            // number too large for long comes back as the limit of long and fails the range test.
            if (v.empty() || *end != '\0' || n < 1 || n > 256) {
                why = "--threads takes a whole number from 1 to 256";
                return false;
            }
            out.threads = int(n);
        } else if (flag == "--db") {
            out.dbFile = v;
        } else if (flag == "--sync") {
            if (v != "normal" && v != "full") {
                why = "--sync takes normal or full";
                return false;
            }
            out.sync = v == "full" ? store::Sync::full : store::Sync::normal;
        } else if (flag == "--art") {
            out.artDir = v;
        } else if (flag == "--versions") {
            out.versionsFile = v;
        } else if (flag == "--app-key") {
            if (!AllOf(v, 8, "0123456789")) {
                why = "--app-key takes 8 decimal digits";
                return false;
            }
            out.appKey = v;
        } else if (flag == "--app-secret") {
            if (!AllOf(v, 32, "0123456789abcdef")) {
                why = "--app-secret takes 32 lowercase hexadecimal characters";
                return false;
            }
            out.appSecret = v;
        } else {
            why = "unknown flag " + flag;
            return false;
        }
    }
    return true;
}
