#include "tests/support/VigiaDoTeste.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QString>
#include <QTemporaryFile>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <utility>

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

namespace Constants {
// The watch's limit when VENDRIX_TEST_WATCHDOG is not set: half the
// runner's (cmake/Vendrix.cmake), which leaves the report the other half to
// be written. A test over a minute is a defect, and a machine twice as slow
// still finishes one well within it.
#ifdef VX_TEST_TIMEOUT
constexpr int LimitePadrao = VX_TEST_TIMEOUT / 2;
#else
constexpr int LimitePadrao = 150;
#endif
// The report's own time: collecting the stacks, then naming their lines.
constexpr auto PrazoDaColeta = std::chrono::seconds(15);
constexpr auto PrazoPorThread = std::chrono::seconds(1);
constexpr auto PrazoDosNomes = std::chrono::seconds(60);
// Failures of the stuck test repeated in the report, and their length.
constexpr std::size_t MaxFalhas = 10;
constexpr int MaxTextoDaFalha = 600;
} // namespace Constants

std::mutex g_etapasMutex;
std::vector<std::pair<unsigned long long, std::string>> g_etapas;
unsigned long long g_proximaEtapa = 0;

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
// The thread asked now: a handler that runs late, after the watch gave up on
// its thread, writes nothing over the next thread's slot.
std::atomic<pid_t> g_alvo{0};

void coletarPilha(int)
{
    const pid_t eu = pid_t(::syscall(SYS_gettid));
    const int i = g_coletadas.load();
    if (i >= MaxThreads || eu != g_alvo.load())
        return;
    Pilha &p = g_pilhas[i];
    p.tid = eu;
    p.quadros = ::backtrace(p.enderecos, MaxQuadros);
    g_coletadas.store(i + 1);
}

QString nomeDaThread(pid_t tid)
{
    QFile f(QStringLiteral("/proc/self/task/%1/comm").arg(tid));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

// One frame: the object that holds it and the offset there (empty object:
// an address dladdr does not place).
struct Quadro
{
    QString objeto;
    QString deslocamento;
    QString linha; // as printed
};

// Every thread but the watch's, the main thread first; each stops in the
// handler for a moment, one at a time (each writes the next slot).
void coletarPilhas()
{
    const auto fim = std::chrono::steady_clock::now() + Constants::PrazoDaColeta;
    const pid_t eu = pid_t(::syscall(SYS_gettid));
    QStringList tarefas = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    const QString principal = QString::number(::getpid());
    if (tarefas.removeOne(principal))
        tarefas.prepend(principal);
    struct sigaction acao{};
    acao.sa_handler = coletarPilha;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    ::sigaction(SIGUSR2, &acao, nullptr);
    for (const QString &t : tarefas) {
        const pid_t tid = pid_t(t.toInt());
        if (tid == eu || g_coletadas.load() >= MaxThreads || std::chrono::steady_clock::now() >= fim)
            continue;
        const int antes = g_coletadas.load();
        g_alvo.store(tid);
        if (::syscall(SYS_tgkill, ::getpid(), tid, SIGUSR2) != 0)
            continue;
        const auto prazo = qMin(fim, std::chrono::steady_clock::now() + Constants::PrazoPorThread);
        while (g_coletadas.load() == antes && std::chrono::steady_clock::now() < prazo)
            ::usleep(5000);
    }
    g_alvo.store(0);
}

// "função at arquivo:linha" for each frame through addr2line, one run per
// object for the frames of every thread, within the report's time; the bare
// object and offset where that is not at hand.
QList<QList<Quadro>> descrever(int pilhas)
{
    QList<QList<Quadro>> todas;
    QMap<QString, QStringList> porObjeto; // offsets, each once
    for (int i = 0; i < pilhas; ++i) {
        const Pilha &p = g_pilhas[i];
        QList<Quadro> quadros;
        for (int q = 0; q < p.quadros; ++q) {
            Dl_info info{};
            const auto endereco = reinterpret_cast<quintptr>(p.enderecos[q]);
            if (::dladdr(p.enderecos[q], &info) == 0 || !info.dli_fname) {
                quadros << Quadro{{}, {}, QStringLiteral("0x%1").arg(endereco, 0, 16)};
                continue;
            }
            // A return address points past its call: one byte back is the call's line.
            const quintptr deslocamento = endereco - reinterpret_cast<quintptr>(info.dli_fbase) - (q > 0 ? 1 : 0);
            Quadro quadro{QString::fromLocal8Bit(info.dli_fname), QStringLiteral("0x%1").arg(deslocamento, 0, 16), {}};
            quadro.linha = quadro.objeto + u'+' + quadro.deslocamento;
            if (!porObjeto[quadro.objeto].contains(quadro.deslocamento))
                porObjeto[quadro.objeto] << quadro.deslocamento;
            quadros << quadro;
        }
        todas << quadros;
    }
    const auto fim = std::chrono::steady_clock::now() + Constants::PrazoDosNomes;
    QMap<QString, QMap<QString, QString>> nomes; // object -> offset -> line
    for (auto it = porObjeto.cbegin(); it != porObjeto.cend(); ++it) {
        const auto resta = std::chrono::duration_cast<std::chrono::seconds>(fim - std::chrono::steady_clock::now());
        if (resta.count() < 1)
            break;
        // The offsets go through a file: a command line has room for a few thousand only.
        QTemporaryFile lista;
        if (!lista.open())
            continue;
        lista.write(it.value().join(u'\n').toLatin1() + '\n');
        lista.flush();
        const QByteArray comando = "timeout -k 2 " + QByteArray::number(qint64(resta.count())) +
                                   " addr2line -C -f -p -e '" + QFile::encodeName(it.key()) + "' < '" +
                                   QFile::encodeName(lista.fileName()) + "' 2>/dev/null";
        FILE *saida = ::popen(comando.constData(), "r");
        if (!saida)
            continue;
        char buffer[4096];
        for (const QString &deslocamento : it.value()) {
            if (!std::fgets(buffer, sizeof buffer, saida))
                break;
            const QString lida = QString::fromLocal8Bit(buffer).trimmed();
            if (!lida.startsWith(u"??"))
                nomes[it.key()][deslocamento] = lida;
        }
        ::pclose(saida);
    }
    for (QList<Quadro> &quadros : todas)
        for (Quadro &q : quadros)
            if (const QString nome = nomes.value(q.objeto).value(q.deslocamento); !nome.isEmpty())
                q.linha = nome;
    return todas;
}

void imprimirAsPilhas()
{
    coletarPilhas();
    const int pilhas = g_coletadas.load();
    const QList<QList<Quadro>> todas = descrever(pilhas);
    for (int i = 0; i < pilhas; ++i) {
        const Pilha &p = g_pilhas[i];
        std::fprintf(stderr, "\n--- thread %d (%s)%s\n", int(p.tid), qPrintable(nomeDaThread(p.tid)),
                     p.tid == ::getpid() ? " [main]" : "");
        for (int q = 0; q < todas.at(i).size(); ++q)
            std::fprintf(stderr, "  #%-2d %s\n", q, qPrintable(todas.at(i).at(q).linha));
    }
}
#else
void imprimirAsPilhas() {}
#endif

std::chrono::seconds limiteConfigurado()
{
    bool ok = false;
    const int segundos = qEnvironmentVariableIntValue("VENDRIX_TEST_WATCHDOG", &ok);
    return std::chrono::seconds(ok ? segundos : Constants::LimitePadrao);
}

} // namespace

EtapaDoTeste::EtapaDoTeste(std::string descricao)
{
    const std::lock_guard trava(g_etapasMutex);
    m_id = ++g_proximaEtapa;
    g_etapas.emplace_back(m_id, std::move(descricao));
}

EtapaDoTeste::~EtapaDoTeste()
{
    const std::lock_guard trava(g_etapasMutex);
    for (auto it = g_etapas.begin(); it != g_etapas.end(); ++it)
        if (it->first == m_id) {
            g_etapas.erase(it);
            break;
        }
}

std::vector<std::string> EtapaDoTeste::atuais()
{
    const std::lock_guard trava(g_etapasMutex);
    std::vector<std::string> out;
    for (const auto &e : g_etapas)
        out.push_back(e.second);
    return out;
}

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
        m_falhas.clear();
    }
    m_mudou.notify_all();
}

void VigiaDoTeste::OnTestPartResult(const ::testing::TestPartResult &resultado)
{
    if (!resultado.failed())
        return;
    const std::lock_guard trava(m_mutex);
    if (m_falhas.size() >= Constants::MaxFalhas)
        return;
    std::string texto = std::string(resultado.file_name() ? resultado.file_name() : "?") + ':' +
                        std::to_string(resultado.line_number()) + ": " + resultado.message();
    if (texto.size() > std::size_t(Constants::MaxTextoDaFalha))
        texto = texto.substr(0, Constants::MaxTextoDaFalha) + " […]";
    // Its later lines under its first in the report.
    for (std::size_t i = texto.find('\n'); i != std::string::npos; i = texto.find('\n', i + 1))
        texto.insert(i + 1, "      ");
    m_falhas.push_back(std::move(texto));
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
        relatar();
        std::_Exit(124);
    }
}

// Under the mutex. The test's name, what it was doing and its failures come
// first and are flushed before the stacks: should the report itself be cut
// short, they are in the log.
void VigiaDoTeste::relatar()
{
    const long long segundos = static_cast<long long>(m_limite.count());
    std::fprintf(stderr, "\n[  FAILED  ] %s: still running after %lld s, stopped by the test watchdog\n",
                 m_teste.c_str(), segundos);
    const auto lista = [](const char *titulo, const char *nenhum, const std::vector<std::string> &itens) {
        std::fprintf(stderr, "*** %s\n", itens.empty() ? nenhum : titulo);
        for (const std::string &i : itens)
            std::fprintf(stderr, "    %s\n", i.c_str());
    };
    lista("what it was doing:",
          "it named no step it was in (EtapaDoTeste); its main thread's stack below says where it is",
          EtapaDoTeste::atuais());
    lista("its failures before it got stuck:", "no failure before it got stuck", m_falhas);
    std::fprintf(stderr, "*** %s still running after %lld s: the threads of the process stand at\n", m_teste.c_str(),
                 segundos);
    std::fflush(stderr);
    std::fflush(stdout);
    imprimirAsPilhas();
    std::fprintf(stderr, "\n*** %s stopped by the test watchdog (VENDRIX_TEST_WATCHDOG)\n", m_teste.c_str());
    std::fflush(stderr);
    std::fflush(stdout);
}

} // namespace vx::test
