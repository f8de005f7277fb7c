// moc with its outputs kept in a cache shared by every build folder
// (ZV_MOC_CACHE, else ~/.cache/zv-moc): a new clone gets them back instead of
// running moc again, as ccache does for the compiler. An output is served only
// when the same arguments (tree paths left out) met the same contents of every
// file moc read last time, as listed in its dependency file; anything else
// runs moc. An output whose text did not change keeps its time, so nothing
// that includes it compiles again.
//
// Usage: zv_moc MOC SOURCE_ROOT BUILD_ROOT moc-arguments...
//        zv_moc --declaring FILE_LIST DECLARING_LIST
// A C++ program and not a script: the build starts it once per moc'd file,
// and an interpreter's start-up cost more than serving the output.
#include "zv_sha256.h"
#include "zv_tool.h"

#include <dirent.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

const size_t kKeptEntries = 8;

// Leaves a file that already holds the text untouched, keeping its time.
bool writeIfChanged(const std::string &path, const std::string &text)
{
    std::string old;
    return (readFile(path, old) && old == text) || writeAtomically(path, text);
}

std::vector<std::string> components(const std::string &path)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        if (end > start) {
            parts.push_back(path.substr(start, end - start));
        }
        start = end + 1;
    }
    return parts;
}

// The source root as seen from the build root: moc's outputs include their
// input by a path relative to themselves.
std::string relativePath(const std::string &from, const std::string &to)
{
    const std::vector<std::string> a = components(from);
    const std::vector<std::string> b = components(to);
    size_t common = 0;
    while (common < a.size() && common < b.size() && a[common] == b[common]) {
        ++common;
    }
    std::string path;
    for (size_t i = common; i < a.size(); ++i) {
        path += "../";
    }
    for (size_t i = common; i < b.size(); ++i) {
        path += b[i] + "/";
    }
    return path;
}

class Roots
{
public:
    Roots(std::string source, std::string build) : m_source(std::move(source)), m_build(std::move(build)) {}

    // The build folder may lie inside the source tree: it is replaced first.
    std::string toPortable(const std::string &text) const
    {
        return replaceAll(replaceAll(text, m_build, "<build>"), m_source, "<source>");
    }

    std::string toLocal(const std::string &text) const
    {
        return replaceAll(replaceAll(text, "<build>", m_build), "<source>", m_source);
    }

    std::string sourceFromBuild() const { return relativePath(m_build, m_source); }

private:
    std::string m_source;
    std::string m_build;
};

// The system's headers change only with their package: size and time stand
// for them, the tree's files are read. Empty when the file is gone.
std::string fileDigest(const std::string &path)
{
    if (path.compare(0, 5, "/usr/") == 0) {
        struct stat info;
        if (stat(path.c_str(), &info) != 0) {
            return std::string();
        }
        return std::to_string(info.st_size) + ":" + std::to_string(info.st_mtim.tv_sec) + "."
               + std::to_string(info.st_mtim.tv_nsec);
    }
    std::string text;
    return readFile(path, text) ? Sha256::of(text) : std::string();
}

// The files of a make rule "output: dep dep \ ...", the output left out.
std::vector<std::string> dependencies(const std::string &depfile)
{
    const size_t colon = depfile.find(": ");
    std::vector<std::string> found;
    if (colon == std::string::npos) {
        return found;
    }
    std::string word;
    for (size_t at = colon + 1; at <= depfile.size(); ++at) {
        const char c = at < depfile.size() ? depfile[at] : ' ';
        if (c != ' ' && c != '\n' && c != '\t' && c != '\r') {
            word += c;
            continue;
        }
        if (!word.empty() && word != "\\") {
            found.push_back(word);
        }
        word.clear();
    }
    return found;
}

// The entries kept for one key, newest first.
std::vector<std::string> entries(const std::string &folder)
{
    std::vector<std::pair<int64_t, std::string>> found;
    if (DIR *dir = opendir(folder.c_str())) {
        while (const dirent *item = readdir(dir)) {
            const std::string name = item->d_name;
            struct stat info;
            const std::string path = folder + "/" + name;
            if (name.size() > 6 && name.compare(name.size() - 6, 6, ".entry") == 0
                && stat(path.c_str(), &info) == 0) {
                found.emplace_back(int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec, path);
            }
        }
        closedir(dir);
    }
    std::sort(found.rbegin(), found.rend());
    std::vector<std::string> paths;
    for (const auto &item : found) {
        paths.push_back(item.second);
    }
    return paths;
}

// One kept output: "zv-moc 2 INPUTS DEPFILE_BYTES OUTPUT_BYTES", a line
// "digest<TAB>portable path" per input, the portable dependency file, the output.
struct Entry
{
    std::vector<std::pair<std::string, std::string>> inputs;
    std::string depfile;
    std::string output;

    std::string inputLines() const
    {
        std::string lines;
        for (const auto &input : inputs) {
            lines += input.first + "\t" + input.second + "\n";
        }
        return lines;
    }

    std::string text() const
    {
        return "zv-moc 2 " + std::to_string(inputs.size()) + " " + std::to_string(depfile.size()) + " "
               + std::to_string(output.size()) + "\n" + inputLines() + depfile + output;
    }

    bool parse(const std::string &text)
    {
        size_t count = 0, depfileSize = 0, outputSize = 0;
        if (std::sscanf(text.c_str(), "zv-moc 2 %zu %zu %zu\n", &count, &depfileSize, &outputSize) != 3) {
            return false;
        }
        size_t at = text.find('\n') + 1;
        for (size_t i = 0; i < count; ++i) {
            const size_t tab = text.find('\t', at);
            const size_t end = text.find('\n', at);
            if (tab == std::string::npos || end == std::string::npos || tab > end) {
                return false;
            }
            inputs.emplace_back(text.substr(at, tab - at), text.substr(tab + 1, end - tab - 1));
            at = end + 1;
        }
        if (text.size() != at + depfileSize + outputSize) {
            return false;
        }
        depfile = text.substr(at, depfileSize);
        output = text.substr(at + depfileSize);
        return true;
    }

    bool matches(const Roots &roots) const
    {
        return std::all_of(inputs.begin(), inputs.end(), [&roots](const auto &input) {
            return fileDigest(roots.toLocal(input.second)) == input.first;
        });
    }
};

class Call
{
public:
    Call(std::string moc, const Roots &roots, std::vector<std::string> args)
        : m_moc(std::move(moc)), m_roots(roots), m_args(std::move(args))
    {
        const auto o = std::find(m_args.begin(), m_args.end(), "-o");
        if (o != m_args.end() && o + 1 != m_args.end()) {
            m_output = *(o + 1);
        }
        if (!m_output.empty() && std::count(m_args.begin(), m_args.end(), "--output-dep-file")) {
            m_depfile = m_output + ".d";
        }
    }

    int run() const
    {
        if (m_depfile.empty()) {
            return runMoc(m_args);
        }
        const std::string folder = keyFolder();
        if (serve(folder)) {
            return 0;
        }
        const int status = runMocKeepingTimes();
        if (status == 0) {
            store(folder);
        }
        return status;
    }

private:
    // moc's identity, the relative place of the tree and the arguments with
    // the contents of their argument files; paths of the tree left out.
    std::string keyFolder() const
    {
        struct stat moc;
        stat(m_moc.c_str(), &moc);
        std::string identity = m_moc + '\0' + std::to_string(moc.st_size) + '\0'
                               + std::to_string(moc.st_mtim.tv_sec) + "." + std::to_string(moc.st_mtim.tv_nsec)
                               + '\0' + m_roots.sourceFromBuild();
        for (const std::string &arg : m_args) {
            identity += '\0' + m_roots.toPortable(arg);
            std::string contents;
            if (arg.size() > 1 && arg[0] == '@' && readFile(arg.substr(1), contents)) {
                identity += '\0' + m_roots.toPortable(contents);
            }
        }
        const std::string key = Sha256::of(identity);
        return cacheFolder("ZV_MOC_CACHE", "zv-moc") + "/" + key.substr(0, 2) + "/" + key;
    }

    bool serve(const std::string &folder) const
    {
        for (const std::string &path : entries(folder)) {
            std::string text;
            Entry entry;
            if (!readFile(path, text) || !entry.parse(text) || !entry.matches(m_roots)) {
                continue;
            }
            if (!writeIfChanged(m_output, entry.output)
                || !writeAtomically(m_depfile, withoutOutput(m_roots.toLocal(entry.depfile)))) {
                return false;
            }
            utimensat(AT_FDCWD, path.c_str(), nullptr, 0);
            return true;
        }
        return false;
    }

    void store(const std::string &folder) const
    {
        Entry entry;
        std::string depfile;
        if (!readFile(m_depfile, depfile) || !readFile(m_output, entry.output)) {
            return;
        }
        for (const std::string &path : dependencies(depfile)) {
            const std::string digest = fileDigest(path);
            if (digest.empty()) {
                return; // an output not kept is made again next time
            }
            entry.inputs.emplace_back(digest, m_roots.toPortable(path));
        }
        entry.depfile = m_roots.toPortable(depfile);
        writeAtomically(folder + "/" + Sha256::of(entry.inputLines()) + ".entry", entry.text());
        const std::vector<std::string> kept = entries(folder);
        for (size_t i = kKeptEntries; i < kept.size(); ++i) {
            unlink(kept[i].c_str());
        }
    }

    // moc writes into a temporary file that replaces the output only when
    // its text changed.
    int runMocKeepingTimes() const
    {
        const std::string temporary = m_output + "." + std::to_string(getpid()) + ".tmp";
        std::vector<std::string> args = m_args;
        *(std::find(args.begin(), args.end(), "-o") + 1) = temporary;
        args.insert(args.begin(), {"--dep-file-path", m_depfile, "--dep-file-rule-name", m_output});
        const int status = runMoc(args);
        std::string made, depfile;
        if (status == 0 && readFile(temporary, made) && writeIfChanged(m_output, made) && readFile(m_depfile, depfile)
            && writeAtomically(m_depfile, withoutOutput(depfile))) {
            unlink(temporary.c_str());
            return 0;
        }
        unlink(temporary.c_str());
        return status == 0 ? 1 : status;
    }

    // A source that includes its own .moc has moc read that file once it
    // exists, and list it: ninja would find the output depending on itself.
    std::string withoutOutput(const std::string &depfile) const
    {
        char here[4096];
        const std::string self =
            m_output[0] == '/' || !getcwd(here, sizeof here) ? m_output : std::string(here) + "/" + m_output;
        std::string rule = m_output + ":";
        for (const std::string &path : dependencies(depfile)) {
            if (path != self && path != m_output) {
                rule += " \\\n  " + path;
            }
        }
        return rule + "\n";
    }

    int runMoc(std::vector<std::string> args) const
    {
        args.insert(args.begin(), m_moc);
        return runProgram(args);
    }

    std::string m_moc;
    const Roots &m_roots;
    std::vector<std::string> m_args;
    std::string m_output;
    std::string m_depfile;
};

bool declaresForMoc(const std::string &text)
{
    return text.find("Q_OBJECT") != std::string::npos || text.find("Q_GADGET") != std::string::npos
           || text.find("Q_NAMESPACE") != std::string::npos;
}

// Writes which files of a list (one a line) declare a class for moc, sorted,
// one a line, into a file that keeps its time while the answer stays the same.
int listDeclaring(const std::string &list, const std::string &declaring)
{
    std::string files;
    if (!readFile(list, files)) {
        return 1;
    }
    std::vector<std::string> found;
    for (size_t start = 0; start < files.size();) {
        const size_t end = std::min(files.find('\n', start), files.size());
        const std::string path = files.substr(start, end - start);
        std::string text;
        if (!path.empty() && readFile(path, text) && declaresForMoc(text)) {
            found.push_back(path);
        }
        start = end + 1;
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::string lines;
    for (const std::string &path : found) {
        lines += path + "\n";
    }
    return writeIfChanged(declaring, lines) ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--declaring") == 0) {
        return listDeclaring(argv[2], argv[3]);
    }
    if (argc < 5) {
        std::fprintf(stderr, "usage: zv_moc MOC SOURCE_ROOT BUILD_ROOT moc-arguments...\n"
                             "       zv_moc --declaring FILE_LIST DECLARING_LIST\n");
        return 2;
    }
    const Roots roots(argv[2], argv[3]);
    return Call(argv[1], roots, std::vector<std::string>(argv + 4, argv + argc)).run();
}
