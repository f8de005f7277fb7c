// What the build's cache tools (zv_moc, zv_link) share: whole files read and
// written atomically, the cache folder, child programs.
#pragma once

#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

inline bool readFile(const std::string &path, std::string &text)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    text.clear();
    char buffer[65536];
    ssize_t got;
    while ((got = read(fd, buffer, sizeof buffer)) > 0) {
        text.append(buffer, size_t(got));
    }
    close(fd);
    return got == 0;
}

inline void makeFolders(const std::string &folder)
{
    for (size_t at = folder.find('/', 1); at != std::string::npos; at = folder.find('/', at + 1)) {
        mkdir(folder.substr(0, at).c_str(), 0755);
    }
    mkdir(folder.c_str(), 0755);
}

// Where a file is written before it takes the place of path: beside it, so
// that the rename stays on one file system, and named for this process.
inline std::string temporaryBeside(const std::string &path)
{
    return path + "." + std::to_string(getpid()) + ".tmp";
}

inline bool writeAtomically(const std::string &path, const std::string &text)
{
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos) {
        makeFolders(path.substr(0, slash));
    }
    const std::string temporary = temporaryBeside(path);
    FILE *out = std::fopen(temporary.c_str(), "wb");
    if (!out) {
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    if (std::fclose(out) != 0 || !written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

inline std::string replaceAll(std::string text, const std::string &from, const std::string &to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// The variable's folder if it is set, else name in the user's cache folder.
inline std::string cacheFolder(const char *variable, const std::string &name)
{
    const char *configured = std::getenv(variable);
    if (configured && *configured) {
        return configured;
    }
    const char *base = std::getenv("XDG_CACHE_HOME");
    if (base && *base) {
        return std::string(base) + "/" + name;
    }
    const char *home = std::getenv("HOME");
    return std::string(home ? home : "/tmp") + "/.cache/" + name;
}

// Runs a program (found on PATH, no shell) and gives its exit status.
inline int runProgram(const std::vector<std::string> &args)
{
    std::vector<char *> argv;
    for (const std::string &arg : args) {
        argv.push_back(const_cast<char *>(arg.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) {
        return 1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
