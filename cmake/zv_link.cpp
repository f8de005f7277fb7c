// A link as CMake gives it, its output kept in a cache shared by every build
// folder (ZV_LINK_CACHE, else ~/.cache/zv-link), as ccache keeps objects: a
// new clone whose objects came from ccache gets its programs back instead of
// linking them again.
//
// An output is served only for the same command line (relative paths, as
// ninja runs in the build folder) and the same contents of every file it
// names. The tree's files are read; the system's (under /usr or /lib) change
// only with their package, so size and time stand for them, as they do for
// the compiler and the linker. A library named by -l is looked up as the
// linker would.
//
// Usage: BUILD_FOLDER/zv_link COMMAND ARGUMENTS...
// A C++ program and not a script: the build starts it for every link, and an
// interpreter's start-up cost as much as serving the output.
#include "zv_sha256.h"
#include "zv_tool.h"

#include <sys/sendfile.h>
#include <dirent.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#ifndef ZV_LINK_TOOLS
#define ZV_LINK_TOOLS ""
#endif

namespace {

using Args = std::vector<std::string>;

const char *const kSystemFolders[] = {"/usr/lib/x86_64-linux-gnu", "/lib/x86_64-linux-gnu", "/usr/lib", "/lib"};
const char *const kSystemPrefixes[] = {"/usr/", "/lib/", "/lib64/"};
// Cleaning reads every entry's time; once in so many stores is enough.
const unsigned kCleanEvery = 40;
const long long kDefaultLimitMb = 6000;

// A file the key needs could not be read: the command then just runs.
struct Unreadable
{
};

bool startsWith(const std::string &text, const char *prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

bool endsWith(const std::string &text, const char *suffix)
{
    const size_t size = std::strlen(suffix);
    return text.size() >= size && text.compare(text.size() - size, size, suffix) == 0;
}

bool isFile(const std::string &path)
{
    struct stat info;
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// "size:modification time in ns"; throws when the file is gone.
std::string stamp(const std::string &path)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0) {
        throw Unreadable();
    }
    return std::to_string(info.st_size) + ":"
           + std::to_string(int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec);
}

std::string currentFolder()
{
    char folder[PATH_MAX];
    return getcwd(folder, sizeof folder) ? folder : "";
}

// The path made absolute and without "." or ".." parts, as the text says
// (links are not followed).
std::string absolutePath(const std::string &path)
{
    const std::string whole = path[0] == '/' ? path : currentFolder() + "/" + path;
    std::vector<std::string> parts;
    for (size_t start = 0; start < whole.size();) {
        const size_t end = std::min(whole.find('/', start), whole.size());
        const std::string part = whole.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty()) {
                parts.pop_back();
            }
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string normal;
    for (const std::string &part : parts) {
        normal += "/" + part;
    }
    return normal.empty() ? "/" : normal;
}

// Splits a response file's text as the compiler driver reads it: blanks part
// words, quotes hold them together, a backslash takes the next character as
// it is (within double quotes only a backslash or a double quote).
bool splitWords(const std::string &text, Args &words)
{
    std::string word;
    bool inWord = false;
    char quote = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        const bool escapes = c == '\\' && at + 1 < text.size()
                             && (quote == 0 || (quote == '"' && (text[at + 1] == '\\' || text[at + 1] == '"')));
        if (escapes) {
            word += text[++at];
            inWord = true;
        } else if (c == quote) {
            quote = 0;
        } else if (quote != 0) {
            word += c;
        } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            if (inWord) {
                words.push_back(word);
            }
            word.clear();
            inWord = false;
        } else if (c == '\'' || c == '"') {
            quote = c;
            inWord = true;
        } else if (c == '\\') {
            return false; // nothing left to escape
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) {
        words.push_back(word);
    }
    return quote == 0;
}

// The arguments with response files read in; throws on one it cannot read.
Args expanded(const Args &command)
{
    Args args;
    for (const std::string &arg : command) {
        std::string text;
        if (arg.size() < 2 || arg[0] != '@' || !isFile(arg.substr(1))) {
            args.push_back(arg);
        } else if (!readFile(arg.substr(1), text) || !splitWords(text, args)) {
            throw Unreadable();
        }
    }
    return args;
}

std::string digestOfContents(const std::string &path)
{
    static char buffer[1 << 20];
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        throw Unreadable();
    }
    Sha256 sha;
    ssize_t got;
    while ((got = read(fd, buffer, sizeof buffer)) > 0) {
        sha.update(buffer, size_t(got));
    }
    close(fd);
    if (got != 0) {
        throw Unreadable();
    }
    return sha.hex();
}

// A library many programs link is read once per build: its digest is kept
// beside it for as long as its size and time stay.
std::string contentDigest(const std::string &path)
{
    const std::string now = stamp(path);
    if (!endsWith(path, ".a") && !endsWith(path, ".so")) {
        return digestOfContents(path);
    }
    const std::string memo = path + ".zvdigest";
    std::string kept;
    Args words;
    if (readFile(memo, kept) && splitWords(kept, words) && words.size() == 2 && words[0] == now
        && words[1].size() == 64) {
        return words[1];
    }
    const std::string digest = digestOfContents(path);
    writeAtomically(memo, now + " " + digest);
    return digest;
}

std::string fileDigest(const std::string &path)
{
    const std::string absolute = absolutePath(path);
    for (const char *prefix : kSystemPrefixes) {
        if (startsWith(absolute, prefix)) {
            return stamp(path);
        }
    }
    return contentDigest(path);
}

std::string libraryFile(const std::string &name, Args search)
{
    search.insert(search.end(), std::begin(kSystemFolders), std::end(kSystemFolders));
    for (const std::string &folder : search) {
        for (const char *suffix : {".so", ".a"}) {
            const std::string path = folder + "/lib" + name + suffix;
            if (isFile(path)) {
                return path;
            }
        }
    }
    return std::string();
}

// The tool as the command names it, found on PATH as the shell would.
std::string toolPath(const std::string &tool)
{
    const auto runnable = [](const std::string &path) {
        struct stat info;
        return access(path.c_str(), X_OK) == 0 && stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
    };
    if (tool.find('/') != std::string::npos) {
        return tool;
    }
    const char *variable = std::getenv("PATH");
    const std::string folders = variable ? variable : ":/bin:/usr/bin";
    for (size_t start = 0; start <= folders.size();) {
        const size_t end = std::min(folders.find(':', start), folders.size());
        const std::string folder = folders.substr(start, end - start);
        const std::string path = folder.empty() ? tool : folder + "/" + tool;
        if (runnable(path)) {
            return path;
        }
        start = end + 1;
    }
    return tool;
}

class LinkKey
{
public:
    explicit LinkKey(std::string buildFolder) : m_buildFolder(std::move(buildFolder)) {}

    std::string of(const Args &args)
    {
        Args search;
        for (const std::string &arg : args) {
            if (startsWith(arg, "-L") && arg.size() > 2) {
                search.push_back(arg.substr(2));
            }
        }
        Args tools{args[0]};
        const std::string linkers = ZV_LINK_TOOLS;
        for (size_t start = 0; start < linkers.size();) {
            const size_t end = std::min(linkers.find('|', start), linkers.size());
            if (end > start) {
                tools.push_back(linkers.substr(start, end - start));
            }
            start = end + 1;
        }
        for (const std::string &tool : tools) {
            add(tool + "=" + stamp(toolPath(tool)));
        }
        bool output = false;
        for (const std::string &arg : args) {
            add(portable(arg));
            const std::string path = output ? std::string()
                                     : startsWith(arg, "-l") && arg.size() > 2 ? libraryFile(arg.substr(2), search)
                                     : arg[0] != '-' && isFile(arg)          ? arg
                                                                             : std::string();
            output = arg == "-o";
            if (!path.empty()) {
                add(fileDigest(path));
            }
        }
        return m_sha.hex();
    }

private:
    void add(const std::string &text) { m_sha.update(text.c_str(), text.size() + 1); }

    // Folders the linker only searches leave no trace in its output: the build
    // folder's own path there does not keep another clone from a kept program.
    std::string portable(const std::string &arg) const
    {
        if (startsWith(arg, "-L") || startsWith(arg, "-Wl,-rpath-link,")) {
            return replaceAll(arg, m_buildFolder, "<build>");
        }
        return arg;
    }

    std::string m_buildFolder;
    Sha256 m_sha;
};

bool copyContents(int in, int out, off_t size)
{
    for (off_t done = 0; done < size;) {
        ssize_t moved = copy_file_range(in, nullptr, out, nullptr, size_t(size - done), 0);
        if (moved <= 0) {
            moved = sendfile(out, in, nullptr, size_t(size - done)); // another file system
        }
        if (moved <= 0) {
            return false;
        }
        done += moved;
    }
    return true;
}

// A copy that keeps the mode; a reader never sees a half-written file, and
// writing into the copy later leaves the original alone.
bool copyAtomically(const std::string &source, const std::string &target)
{
    const int in = open(source.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info;
    if (in < 0 || fstat(in, &info) != 0) {
        if (in >= 0) {
            close(in);
        }
        return false;
    }
    const std::string temporary = temporaryBeside(target);
    const int out = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool copied = out >= 0 && copyContents(in, out, info.st_size) && fchmod(out, info.st_mode & 07777) == 0;
    copied = (out < 0 || close(out) == 0) && copied;
    close(in);
    if (copied && std::rename(temporary.c_str(), target.c_str()) == 0) {
        return true;
    }
    unlink(temporary.c_str());
    return false;
}

long long limitBytes()
{
    const char *configured = std::getenv("ZV_LINK_CACHE_MB");
    char *end = nullptr;
    const long long megabytes = configured ? std::strtoll(configured, &end, 10) : kDefaultLimitMb;
    return (configured && (end == configured || *end != '\0') ? kDefaultLimitMb : megabytes) * 1024 * 1024;
}

// The least recently served entries go until the cache fits its limit.
void clean(const std::string &folder)
{
    std::vector<std::tuple<int64_t, off_t, std::string>> entries;
    long long total = 0;
    if (DIR *dir = opendir(folder.c_str())) {
        while (const dirent *item = readdir(dir)) {
            const std::string path = folder + "/" + item->d_name;
            struct stat info;
            if (std::strcmp(item->d_name, ".") != 0 && std::strcmp(item->d_name, "..") != 0
                && stat(path.c_str(), &info) == 0) {
                entries.emplace_back(int64_t(info.st_atim.tv_sec) * 1000000000 + info.st_atim.tv_nsec,
                                     info.st_size, path);
                total += info.st_size;
            }
        }
        closedir(dir);
    }
    std::sort(entries.begin(), entries.end());
    const long long limit = limitBytes();
    for (const auto &entry : entries) {
        if (total <= limit) {
            break;
        }
        if (unlink(std::get<2>(entry).c_str()) == 0) {
            total -= std::get<1>(entry);
        }
    }
}

// The launcher lives in the build folder it serves, and CMake starts it by
// its full path.
std::string buildFolder(const std::string &launcher)
{
    const std::string path = absolutePath(launcher);
    return path.substr(0, path.rfind('/'));
}

[[noreturn]] void replaceBy(const Args &command)
{
    std::vector<char *> argv;
    for (const std::string &arg : command) {
        argv.push_back(const_cast<char *>(arg.c_str()));
    }
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    std::perror(argv[0]);
    _exit(127);
}

int link(const Args &command, const std::string &launcher)
{
    std::string key;
    std::string output;
    try {
        const Args args = expanded(command);
        const auto o = std::find(args.begin(), args.end(), "-o");
        if (o == args.end() || o + 1 == args.end()) {
            replaceBy(command);
        }
        output = *(o + 1);
        key = LinkKey(buildFolder(launcher)).of(args);
    } catch (const Unreadable &) {
        replaceBy(command);
    }
    const std::string folder = cacheFolder("ZV_LINK_CACHE", "zv-link");
    const std::string entry = folder + "/" + key;
    if (isFile(entry) && copyAtomically(entry, output)) {
        utimensat(AT_FDCWD, entry.c_str(), nullptr, 0);
        return 0;
    }
    const int status = runProgram(command);
    if (status == 0) {
        makeFolders(folder);
        if (copyAtomically(output, entry) && std::random_device()() % kCleanEvery == 0) {
            clean(folder);
        }
    }
    return status;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: BUILD_FOLDER/zv_link COMMAND ARGUMENTS...\n");
        return 2;
    }
    return link(Args(argv + 1, argv + argc), argv[0]);
}
