// A thread still ending its OpenSSL work while the process leaves: a fresh
// process of this program (its own main, as every program's) whose thread,
// waited for by QThread::wait() or the pool's waitForDone(), uses OpenSSL
// once more in its own exit cleanup, after the process's exit has begun.
#include "core/net/HttpClient.h"
#include "tests/support/StandIn.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <semaphore>

using namespace vx;
using namespace vx::test;

namespace {

// The child's part, named in its environment.
const char *const Variavel = "VX_SAIDA_COM_OPENSSL";

// The child's exit codes, told by its last exit handler.
enum Codigo { Funcionou = 0, OpenSslRecusou = 3, ThreadTerminouAntes = 4, TrabalhoFalhou = 5 };

// What a thread's end and the process's last exit handler share. Never
// destroyed: both use it after the statics have gone.
struct FimDaThread
{
    std::binary_semaphore saindo{0}; // the process is in its exit handlers
    std::binary_semaphore pronto{0}; // the thread has used OpenSSL there
    std::atomic<int> codigo{ThreadTerminouAntes};
    std::atomic<bool> trabalhoOk{false};

    static FimDaThread &doProcesso()
    {
        static FimDaThread &f = *new FimDaThread;
        return f;
    }
};

// A random block and its SHA-256, as a TLS handshake or a signature asks.
bool UsarOpenSsl()
{
    unsigned char bytes[32];
    unsigned char resumo[EVP_MAX_MD_SIZE];
    unsigned int tamanho = 0;
    return RAND_bytes(bytes, sizeof bytes) == 1 &&
           EVP_Digest(bytes, sizeof bytes, resumo, &tamanho, EVP_sha256(), nullptr) == 1 && tamanho == 32;
}

// Destroyed in the thread's own exit cleanup, after whoever waited for the
// thread has been told it finished: it waits for the process to be leaving,
// then uses OpenSSL. A thread that is only let go once it has truly ended
// would never get there; the wait is bounded so that the child then ends
// and tells it.
struct AoFimDaThread
{
    bool armado = false;
    ~AoFimDaThread()
    {
        if (!armado)
            return;
        FimDaThread &f = FimDaThread::doProcesso();
        if (!f.saindo.try_acquire_for(std::chrono::seconds(20)))
            return;
        f.codigo = UsarOpenSsl() ? Funcionou : OpenSslRecusou;
        f.pronto.release();
    }
};

thread_local AoFimDaThread aoFim;

// The last exit handler: registered before anything used OpenSSL, so that
// it runs after any exit handler OpenSSL would register.
void AoSairDoProcesso()
{
    FimDaThread &f = FimDaThread::doProcesso();
    f.saindo.release();
    f.pronto.try_acquire_for(std::chrono::seconds(30));
    int codigo = f.codigo.load();
    if (codigo == Funcionou && !f.trabalhoOk)
        codigo = TrabalhoFalhou;
    std::fflush(nullptr);
    _exit(codigo);
}

// The thread's work before it ends.
bool Trabalhar(const QString &parte)
{
    aoFim.armado = true;
    if (parte != u"conexaoTls")
        return UsarOpenSsl();
    StandInServer servidor;
    servidor.route("GET", "/dados", StandInResponse::text(200, "conteudo"));
    HttpRequest r;
    r.url = servidor.url(QStringLiteral("/dados"));
    r.caFile = TestPki::instance().caFile();
    const HttpResponse resposta = HttpClient::perform(r);
    return resposta.ok() && resposta.body == "conteudo";
}

struct Caso
{
    const char *nome;
    // "pool": a task of the global pool (a screen's background work), the
    // pool waited for by main; "thread": a QThread waited for before the
    // case ends (a stand-in's server).
    const char *onde;
    // "cripto": random bytes and a digest; "conexaoTls": an HTTPS request
    // to a stand-in.
    const char *trabalho;
};

void PrintTo(const Caso &c, std::ostream *os)
{
    *os << c.onde << '/' << c.trabalho;
}

class SaidaComOpenSsl : public ::testing::TestWithParam<Caso>
{
};

// Run only as the child, in a process of its own.
TEST(SaidaComOpenSslFilho, ThreadAindaTerminando)
{
    const QString parte = qEnvironmentVariable(Variavel);
    if (parte.isEmpty())
        GTEST_SKIP() << "the child's part of SaidaComOpenSsl";
    FimDaThread &f = FimDaThread::doProcesso();
    std::atexit(AoSairDoProcesso);
    const QStringList partes = parte.split(u'/');
    const QString trabalho = partes.value(1);
    if (partes.value(0) == u"pool") {
        QFuture<bool> feito = QtConcurrent::run([trabalho] { return Trabalhar(trabalho); });
        f.trabalhoOk = feito.result();
    } else {
        std::unique_ptr<QThread> thread(QThread::create([&f, trabalho] { f.trabalhoOk = Trabalhar(trabalho); }));
        thread->start();
        ASSERT_TRUE(thread->wait());
    }
    EXPECT_TRUE(f.trabalhoOk);
}

TEST_P(SaidaComOpenSsl, ThreadQueAindaTerminaAoSairUsaOOpenSsl)
{
    const Caso &c = GetParam();
    QProcess filho;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QString::fromLatin1(Variavel), QStringLiteral("%1/%2").arg(QLatin1StringView(c.onde),
                                                                             QLatin1StringView(c.trabalho)));
    filho.setProcessEnvironment(ambiente);
    filho.setProcessChannelMode(QProcess::MergedChannels);
    filho.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=SaidaComOpenSslFilho.ThreadAindaTerminando")});
    ASSERT_TRUE(filho.waitForFinished(60000)) << "the child did not end";
    const std::string saida = filho.readAll().toStdString();
    ASSERT_EQ(filho.exitStatus(), QProcess::NormalExit) << "the child crashed on leaving:\n" << saida;
    EXPECT_NE(filho.exitCode(), int(ThreadTerminouAntes))
        << "the thread was let go only once it had ended: nothing was tried on leaving\n" << saida;
    EXPECT_NE(filho.exitCode(), int(TrabalhoFalhou)) << saida;
    EXPECT_EQ(filho.exitCode(), int(Funcionou)) << "OpenSSL was gone while the thread still used it\n" << saida;
    EXPECT_NE(saida.find("[  PASSED  ] 1 test"), std::string::npos) << saida;
}

INSTANTIATE_TEST_SUITE_P(Threads, SaidaComOpenSsl,
                         ::testing::Values(Caso{"DoPool", "pool", "cripto"}, Caso{"QThread", "thread", "cripto"},
                                           Caso{"DoPoolComConexaoTls", "pool", "conexaoTls"}),
                         [](const ::testing::TestParamInfo<Caso> &i) { return std::string(i.param.nome); });

} // namespace
