#include "tests/support/VigiaDoTeste.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QString>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#if defined(__linux__)
#include <csignal>
#include <dlfcn.h>
#include <execinfo.h>
#include <sys/syscall.h>
#include <unistd.h>
#define VX_VIGIA_PILHAS 1
#endif

namespace vx::test {

namespace {

#ifdef VX_VIGIA_PILHAS
// What each thread's handler leaves for the watch to print. A signal handler
// can only write to storage that exists before it runs, hence the fixed
// table; only the watch, once per process, ever fills it.
constexpr int MaxQuadros = 64;
constexpr int MaxThreads = 256;
struct Pilha
{
    pid_t tid = 0;
    int quadros = 0;
    void *enderecos[MaxQuadros] = {};
};
Pilha g_pilhas[MaxThreads];
std::atomic<int> g_coletadas{0};

void coletarPilha(int)
{
    const int i = g_coletadas.load();
    if (i >= MaxThreads)
        return;
    Pilha &p = g_pilhas[i];
    p.tid = pid_t(::syscall(SYS_gettid));
    p.quadros = ::backtrace(p.enderecos, MaxQuadros);
    g_coletadas.store(i + 1);
}

QString nomeDaThread(pid_t tid)
{
    QFile f(QStringLiteral("/proc/self/task/%1/comm").arg(tid));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

// "função at arquivo:linha" for each address, through addr2line over the
// object that holds it; the bare object and offset where that is not at hand.
QStringList descrever(const Pilha &p)
{
    QStringList linhas(p.quadros);
    QMap<QString, QList<int>> porObjeto;
    QMap<int, QString> deslocamentos;
    for (int q = 0; q < p.quadros; ++q) {
        Dl_info info{};
        const auto endereco = reinterpret_cast<quintptr>(p.enderecos[q]);
        if (::dladdr(p.enderecos[q], &info) == 0 || !info.dli_fname) {
            linhas[q] = QStringLiteral("0x%1").arg(endereco, 0, 16);
            continue;
        }
        // A return address points past its call: one byte back is the call's line.
        const quintptr deslocamento = endereco - reinterpret_cast<quintptr>(info.dli_fbase) - (q > 0 ? 1 : 0);
        const QString objeto = QString::fromLocal8Bit(info.dli_fname);
        deslocamentos[q] = QStringLiteral("0x%1").arg(deslocamento, 0, 16);
        linhas[q] = objeto + u'+' + deslocamentos[q];
        porObjeto[objeto] << q;
    }
    for (auto it = porObjeto.cbegin(); it != porObjeto.cend(); ++it) {
        QByteArray comando = "addr2line -C -f -p -e '" + QFile::encodeName(it.key()) + "'";
        for (int q : it.value())
            comando += ' ' + deslocamentos[q].toLatin1();
        comando += " 2>/dev/null";
        FILE *saida = ::popen(comando.constData(), "r");
        if (!saida)
            continue;
        char buffer[4096];
        for (int q : it.value()) {
            if (!std::fgets(buffer, sizeof buffer, saida))
                break;
            const QString lida = QString::fromLocal8Bit(buffer).trimmed();
            if (!lida.startsWith(u"??"))
                linhas[q] = lida;
        }
        ::pclose(saida);
    }
    return linhas;
}

void imprimirAsPilhas()
{
    const pid_t eu = pid_t(::syscall(SYS_gettid));
    const QStringList tarefas = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    struct sigaction acao{};
    acao.sa_handler = coletarPilha;
    sigemptyset(&acao.sa_mask);
    ::sigaction(SIGUSR2, &acao, nullptr);
    // One thread at a time: each handler writes the next slot.
    for (const QString &t : tarefas) {
        const pid_t tid = pid_t(t.toInt());
        if (tid == eu || g_coletadas.load() >= MaxThreads)
            continue;
        const int antes = g_coletadas.load();
        if (::syscall(SYS_tgkill, ::getpid(), tid, SIGUSR2) != 0)
            continue;
        for (int espera = 0; espera < 200 && g_coletadas.load() == antes; ++espera)
            ::usleep(10000);
    }
    for (int i = 0; i < g_coletadas.load(); ++i) {
        const Pilha &p = g_pilhas[i];
        std::fprintf(stderr, "\n--- thread %d (%s)%s\n", int(p.tid), qPrintable(nomeDaThread(p.tid)),
                     p.tid == ::getpid() ? " [main]" : "");
        const QStringList linhas = descrever(p);
        for (int q = 0; q < linhas.size(); ++q)
            std::fprintf(stderr, "  #%-2d %s\n", q, qPrintable(linhas.at(q)));
    }
}
#else
void imprimirAsPilhas() {}
#endif

std::chrono::seconds limiteConfigurado()
{
    bool ok = false;
    const int segundos = qEnvironmentVariableIntValue("VENDRIX_TEST_WATCHDOG", &ok);
    return std::chrono::seconds(ok ? segundos : 240);
}

} // namespace

VigiaDoTeste::VigiaDoTeste() : m_limite(limiteConfigurado())
{
#ifdef VX_VIGIA_PILHAS
    // The first backtrace loads the unwinder, which a signal handler must not do.
    void *primeiro[1];
    ::backtrace(primeiro, 1);
#endif
    if (m_limite.count() > 0)
        m_thread = std::thread([this] { vigiar(); });
}

VigiaDoTeste::~VigiaDoTeste()
{
    {
        const std::lock_guard trava(m_mutex);
        m_fim = true;
    }
    m_mudou.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void VigiaDoTeste::instalar()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new VigiaDoTeste);
}

void VigiaDoTeste::OnTestStart(const ::testing::TestInfo &teste)
{
    {
        const std::lock_guard trava(m_mutex);
        m_emTeste = true;
        m_inicio = std::chrono::steady_clock::now();
        m_teste = std::string(teste.test_suite_name()) + '.' + teste.name();
    }
    m_mudou.notify_all();
}

// The watch stays on after a test: what the program does between tests and
// on its way out (background work ended, the application torn down) may get
// stuck as well.
void VigiaDoTeste::OnTestEnd(const ::testing::TestInfo &teste)
{
    {
        const std::lock_guard trava(m_mutex);
        m_inicio = std::chrono::steady_clock::now();
        m_teste = std::string(teste.test_suite_name()) + '.' + teste.name() + " (after its end)";
    }
    m_mudou.notify_all();
}

void VigiaDoTeste::vigiar()
{
    std::unique_lock trava(m_mutex);
    while (!m_fim) {
        if (!m_emTeste) {
            m_mudou.wait(trava);
            continue;
        }
        const auto prazo = m_inicio + m_limite;
        const auto inicio = m_inicio;
        if (m_mudou.wait_until(trava, prazo) != std::cv_status::timeout || m_fim || !m_emTeste || m_inicio != inicio)
            continue;
        std::fprintf(stderr, "\n*** %s still running after %lld s: the threads of the process stand at\n",
                     m_teste.c_str(), static_cast<long long>(m_limite.count()));
        imprimirAsPilhas();
        std::fprintf(stderr, "\n*** %s stopped by the test watchdog (VENDRIX_TEST_WATCHDOG)\n", m_teste.c_str());
        std::fflush(stderr);
        std::fflush(stdout);
        std::_Exit(124);
    }
}

} // namespace vx::test
