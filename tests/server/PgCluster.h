#pragma once
#include <libpq-fe.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "TempDir.h"
#include "support/LoopbackPort.h"

// A PostgreSQL cluster of this test program in a temporary folder, reached
// through a socket in that folder and, when given a port, over TCP on
// loopback only; stopped when it goes. Run as the unprivileged "postgres"
// user when the tests run as root.
class PgCluster {
public:
    static constexpr const char* kQuick = "-c fsync=off -c synchronous_commit=off";

    // settings: extra server settings (-c name=value ...); the default trades
    // durability for speed, as tests may. tcpPort: 0 for the socket alone,
    // else the loopback port the addresses use instead.
    explicit PgCluster(const std::string& settings = kQuick, int tcpPort = 0) : tcpPort_(tcpPort) {
        const std::string bin = BinDir();
        const std::string as = geteuid() == 0 ? "runuser -u postgres -- " : "";
        if (geteuid() == 0) {
            struct passwd* pw = getpwnam("postgres");
            if (!pw || chown(dir_.str().c_str(), pw->pw_uid, pw->pw_gid) != 0) {
                error_ = "no postgres user to run the cluster as";
                return;
            }
        }
        const std::string data = dir_ / "data", log = dir_ / "server.log";
        std::string init = as + bin + "/initdb -D " + data + " -A trust -U postgres --locale=C -E UTF8 --no-sync >" +
                           (dir_ / "initdb.log") + " 2>&1";
        std::string start = as + bin + "/pg_ctl -D " + data + " -l " + log + " -w -t 60 -o \"-k " + dir_.str() +
                            " -c listen_addresses='" + (tcpPort ? "127.0.0.1" : "") + "'" +
                            (tcpPort ? " -c port=" + std::to_string(tcpPort) : "") + " -c max_connections=300 " +
                            settings + "\"" +
                            " start >/dev/null 2>&1";
        if (std::system(init.c_str()) != 0) {
            error_ = "initdb failed, see " + (dir_ / "initdb.log");
            return;
        }
        if (std::system(start.c_str()) != 0) {
            error_ = "pg_ctl start failed";
            return;
        }
        stop_ = as + bin + "/pg_ctl -D " + data + " -m fast -w stop >/dev/null 2>&1";
    }
    ~PgCluster() {
        if (!stop_.empty()) std::system(stop_.c_str());
    }
    PgCluster(const PgCluster&) = delete;
    PgCluster& operator=(const PgCluster&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    std::string Address(const std::string& db) const {
        if (tcpPort_) return "postgresql://postgres@127.0.0.1:" + std::to_string(tcpPort_) + "/" + db;
        return "postgresql:///" + db + "?host=" + dir_.str() + "&user=postgres";
    }
    // A new empty database; its address, or "" with why.
    std::string NewDatabase(std::string& why) {
        const std::string name = "db" + std::to_string(++databases_);
        PGconn* c = PQconnectdb(Address("postgres").c_str());
        PGresult* r = PQexec(c, ("CREATE DATABASE " + name + ";").c_str());
        bool made = PQresultStatus(r) == PGRES_COMMAND_OK;
        if (!made) why = PQerrorMessage(c);
        PQclear(r);
        PQfinish(c);
        return made ? Address(name) : "";
    }

    // The cluster of this test program, started on first use.
    static PgCluster& Shared() {
        static PgCluster cluster;
        return cluster;
    }

private:
    static std::string BinDir() {
        for (const char* v : {"17", "16", "15", "14", "13"}) {
            std::string d = std::string("/usr/lib/postgresql/") + v + "/bin";
            if (std::filesystem::exists(d + "/initdb")) return d;
        }
        return "/usr/lib/postgresql/15/bin";
    }

    int tcpPort_;
    TempDir dir_;
    std::string error_, stop_;
    int databases_ = 0;
};
