// own_xserver PROGRAM [ARGUMENTS...]: runs a test program on an X server of
// its own, a virtual framebuffer with an access cookie of its own, and ends
// the server after it; exits as the program did. It does what xvfb-run does
// for a test, without the dozen programs xvfb-run starts around the server.
// Plain C++: it starts once per GUI test, and Qt's libraries would double
// its start.

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/random.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Without GLX the server does not load Mesa: half its start, and no test draws with OpenGL.
const std::vector<std::string> kServerOptions{"-screen", "0", "1600x1000x24", "-nolisten", "tcp", "-extension", "GLX"};
const size_t kCookieBytes = 16;

void Fail(const std::string &what)
{
    std::fprintf(stderr, "own_xserver: %s\n", what.c_str());
}

void AddCounted(std::string &entry, const std::string &text)
{
    entry += char(text.size() >> 8);
    entry += char(text.size() & 0xff);
    entry += text;
}

// An X authority file of one entry for any address: the server reads the
// cookie from it, the clients find it for the display number.
bool WriteAuthority(const std::string &path, const std::string &display, const std::string &cookie)
{
    std::string entry("\xff\xff", 2);
    AddCounted(entry, std::string());
    AddCounted(entry, display);
    AddCounted(entry, "MIT-MAGIC-COOKIE-1");
    AddCounted(entry, cookie);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, entry.data(), entry.size()) == ssize_t(entry.size());
    return ::close(fd) == 0 && written;
}

// A child that ends with this program, even when this program is killed.
pid_t Spawn(const std::vector<std::string> &arguments, int quietFd)
{
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (quietFd >= 0) {
        ::dup2(quietFd, STDOUT_FILENO);
        ::dup2(quietFd, STDERR_FILENO);
    }
    std::vector<char *> argv;
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
}

int WaitFor(pid_t pid)
{
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

// The display number the server writes once it takes connections; empty when it failed.
std::string ReadDisplay(int fd)
{
    std::string display;
    char c = 0;
    while (::read(fd, &c, 1) == 1 && c != '\n')
        display += c;
    return c == '\n' ? display : std::string();
}

class Folder
{
public:
    Folder()
    {
        const char *tmp = std::getenv("TMPDIR");
        m_path = std::string(tmp && *tmp ? tmp : "/tmp") + "/own-xserver.XXXXXX";
        if (!::mkdtemp(&m_path[0]))
            m_path.clear();
    }
    ~Folder()
    {
        if (m_path.empty())
            return;
        ::unlink(File("server").c_str());
        ::unlink(File("clients").c_str());
        ::rmdir(m_path.c_str());
    }
    bool IsValid() const { return !m_path.empty(); }
    std::string File(const char *name) const { return m_path + '/' + name; }

private:
    std::string m_path;
};

int Run(const std::vector<std::string> &program)
{
    Folder folder;
    std::string cookie(kCookieBytes, '\0');
    if (!folder.IsValid() || ::getrandom(&cookie[0], cookie.size(), 0) != ssize_t(cookie.size())
        || !WriteAuthority(folder.File("server"), std::string(), cookie)) {
        Fail("cannot write the server's cookie");
        return 1;
    }
    int ready[2];
    const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (quiet < 0 || ::pipe2(ready, O_CLOEXEC) != 0) {
        Fail("cannot set up the server's pipes");
        return 1;
    }
    // The server's end stays open across its exec: it is where the display number comes.
    const int serverEnd = ::dup(ready[1]);
    std::vector<std::string> server{"Xvfb", "-displayfd", std::to_string(serverEnd), "-auth", folder.File("server")};
    server.insert(server.end(), kServerOptions.begin(), kServerOptions.end());
    const pid_t xvfb = Spawn(server, quiet);
    ::close(serverEnd);
    ::close(ready[1]);
    const std::string display = ReadDisplay(ready[0]);
    ::close(ready[0]);
    if (display.empty() || !WriteAuthority(folder.File("clients"), display, cookie)) {
        Fail("Xvfb did not start");
        ::kill(xvfb, SIGKILL);
        WaitFor(xvfb);
        return 1;
    }
    ::setenv("DISPLAY", (':' + display).c_str(), 1);
    ::setenv("XAUTHORITY", folder.File("clients").c_str(), 1);
    // The server has no GLX, yet Qt's GL integration would still load Mesa and
    // its LLVM into every program on it, a third of a small test's start.
    ::setenv("QT_XCB_GL_INTEGRATION", "none", 1);
    const int status = WaitFor(Spawn(program, -1));
    ::kill(xvfb, SIGTERM);
    WaitFor(xvfb);
    return status;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        Fail("usage: own_xserver PROGRAM [ARGUMENTS...]");
        return 2;
    }
    return Run(std::vector<std::string>(argv + 1, argv + argc));
}
