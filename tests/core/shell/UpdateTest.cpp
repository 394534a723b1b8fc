/*
 * Checks the program's self-update: the date rules, the signed package and its application to the
 * program folder, and the timed cycle that asks a server for updates, alerts, schemas and
 * pictures. Keys and signatures come from the openssl tool and packages from Python, so the code
 * is not tested against its own output. UpdatePackageTest works on files alone; UpdateCycleTest
 * adds a local HTTP server, a fixed clock and settings passed through environment variables.
 * Downloads end through Qt signals, so spies are created before the step that emits them and
 * waited on afterwards.
 */
#include "core/shell/AtualizacaoAutomatica.h"
#include "core/shell/AtualizacaoDoPrograma.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/VendrixHome.h"
#include "core/util/ZipArchive.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace vx;
using namespace vx::shell;
using namespace vx::test;
using namespace Qt::StringLiterals;

namespace {

void gravar(const QString &arquivo, const QByteArray &bytes)
{
    // Missing parent folders are created first, and WriteOnly empties an existing file, so the
    // contents are replaced and not appended to.
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    QFile f(arquivo);
    // ASSERT returns from this helper only; the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

bool executar(const QString &programa, const QStringList &argumentos, const QByteArray &entrada = {})
{
    QProcess p;
    p.start(programa, argumentos);
    p.write(entrada);
    // Closing the write channel gives the child an end of input; without it a tool that reads
    // stdin would wait until the limit. A program that cannot start, crashes, exits with another
    // code or takes over 30 seconds counts as a failure.
    p.closeWriteChannel();
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Every file below a folder with a digest of its contents: what "nothing on
// disk changed" is compared with.
QStringList retrato(const QString &pasta)
{
    QStringList r;
    QDirIterator it(pasta, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        r << QDir(pasta).relativeFilePath(f) + u' '
                 + QString::fromLatin1(QCryptographicHash::hash(readFile(f), QCryptographicHash::Sha256).toHex());
    }
    // QDirIterator promises no order, so two snapshots of the same folder compare equal only once
    // sorted.
    r.sort();
    return r;
}

namespace Constants {
// What a check or a download against the local stand-in may take before the
// test calls it hung; a fast machine needs well under a second.
constexpr int Espera = 60000;
} // namespace Constants

// The requests a stand-in saw, for a failure's message.
std::string pedidos(const StandInServer &servidor)
{
    std::string r;
    for (const StandInRequest &p : servidor.requests())
        r += " " + p.method.toStdString() + " " + p.path.toStdString();
    return r.empty() ? " none" : r;
}

// The server's date comes first and the local one second, and each case gives the local offset in
// seconds. A new version needs a lead of more than two minutes: -120 is still the same version,
// -121 is a newer one. A package counts as fetched when its date is at most one minute before the
// server's: -60 passes, -61 does not. An invalid date on the tested side means no update, or
// nothing fetched.
TEST(UpdateRules, TheTimeMargins)
{
    const QDateTime remoto(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);
    const struct
    {
        const char *regra;
        int localSegundos;
        bool novo;
    } versoes[] = {
        {"one minute newer: no download", -60, false},
        {"exactly two minutes newer: no download", -120, false},
        {"more than two minutes newer", -121, true},
        {"older on the server", 300, false},
    };
    for (const auto &c : versoes)
        EXPECT_EQ(NovaVersaoDisponivel(remoto, remoto.addSecs(c.localSegundos)), c.novo) << c.regra;
    EXPECT_FALSE(NovaVersaoDisponivel(QDateTime(), remoto)) << "no date from the server";

    const struct
    {
        const char *regra;
        int baixadoSegundos;
        bool baixado;
    } pacotes[] = {
        {"fetched 30 s before the server's date: the same", -30, true},
        {"fetched exactly a minute before", -60, true},
        {"more than a minute before: an older package", -61, false},
        {"fetched after", 600, true},
    };
    for (const auto &c : pacotes)
        EXPECT_EQ(JaBaixado(remoto, remoto.addSecs(c.baixadoSegundos)), c.baixado) << c.regra;
    EXPECT_FALSE(JaBaixado(remoto, QDateTime())) << "nothing fetched";
}

TEST(UpdateRules, HttpDatesCacheSuffixAndSafeLinks)
{
    EXPECT_EQ(DataHttp("Tue, 10 Mar 2026 12:34:56 GMT"), QDateTime(QDate(2026, 3, 10), QTime(12, 34, 56), Qt::UTC));
    // Text that is no HTTP date gives an invalid QDateTime, not an exception, and the comparison
    // above then reports no new version.
    EXPECT_FALSE(DataHttp("ontem").isValid());
    const QDateTime agora(QDate(2026, 3, 10), QTime(9, 5, 7));
    // The stamp is the given moment as yyyyMMddHHmmss. It is added with ? or, when the address
    // already has a query, with &.
    EXPECT_EQ(SemCache(u"https://a/v.zip"_s, agora), u"https://a/v.zip?nocache=20260310090507");
    EXPECT_EQ(SemCache(u"https://a/v?x=1"_s, agora), u"https://a/v?x=1&nocache=20260310090507");
    EXPECT_TRUE(LinkSeguro(u"https://www.exemplo.com.br/promo"_s));
    // Beyond other schemes and plain paths, an https address without a host is refused too.
    for (const QString &l : {u"http://www.exemplo.com.br"_s, u"file:///etc/passwd"_s, u"javascript:alert(1)"_s,
                             u"https://"_s, u"/tmp/x"_s, QString()})
        EXPECT_FALSE(LinkSeguro(l)) << l.toStdString();
}

// A program folder "Vendrix" beside which the update works, the key pair
// of the maker (made with the openssl tool) and the signed packages.
class UpdatePackageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The program sits one level below the temporary root, because the update creates and
        // renames folders beside it. The root therefore has to be writable and is what the tests
        // watch for leftovers.
        m_pasta = m_raiz.filePath(u"Vendrix"_s);
        gravar(m_pasta + u"/vendrix"_s, "versao antiga");
        gravar(m_pasta + u"/dados/leia.txt"_s, "antigo");
        // Two key pairs are made, but only the public half of chave is configured. A package
        // signed with outra is thus well formed and still has to be refused.
        for (const char *nome : {"chave", "outra"}) {
            const QString privada = m_raiz.filePath(QString::fromLatin1(nome) + u".pem"_s);
            ASSERT_TRUE(executar(u"openssl"_s, {u"genpkey"_s, u"-algorithm"_s, u"RSA"_s, u"-pkeyopt"_s,
                                                u"rsa_keygen_bits:2048"_s, u"-out"_s, privada}));
            ASSERT_TRUE(executar(u"openssl"_s, {u"pkey"_s, u"-in"_s, privada, u"-pubout"_s, u"-out"_s,
                                                m_raiz.filePath(QString::fromLatin1(nome) + u".pub"_s)}));
        }
        // The variable holds a file path here; the key is also accepted as PEM text.
        qputenv("VENDRIX_UPDATE_PUBLIC_KEY", m_raiz.filePath(u"chave.pub"_s).toUtf8());
    }
    void TearDown() override { qunsetenv("VENDRIX_UPDATE_PUBLIC_KEY"); }

    // A zip written by Python's zipfile, independently of the program;
    // entries "name" -> contents, "@name" a link to the contents.
    QString pacote(const QList<std::pair<QString, QByteArray>> &entradas)
    {
        // The same file name is used at each call and opened with 'w', so a new package overwrites
        // the previous one. Use the returned path before calling this again.
        const QString zip = m_raiz.filePath(u"pacote.zip"_s);
        QString script = u"import zipfile,sys\nz=zipfile.ZipFile(sys.argv[1],'w')\n"_s;
        for (const auto &[nome, dados] : entradas) {
            if (nome.startsWith(u'@')) {
                // The upper 16 bits of external_attr are the Unix mode, and 0o120777 marks a
                // symbolic link. The entry's data is then the link's target.
                script += u"i=zipfile.ZipInfo('%1')\ni.external_attr=(0o120777<<16)\nz.writestr(i,'%2')\n"_s.arg(
                    nome.mid(1), QString::fromUtf8(dados));
            } else {
                // Contents go as hexadecimal, so any byte fits in the script. Names and link
                // targets are pasted between single quotes and must not contain a quote or a
                // backslash.
                script += u"z.writestr('%1',%2)\n"_s.arg(nome, u"bytes.fromhex('"_s + QString::fromLatin1(dados.toHex()) + u"')"_s);
            }
        }
        script += u"z.close()\n"_s;
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns a QString.
        EXPECT_TRUE(executar(u"python3"_s, {u"-c"_s, script, zip}));
        return zip;
    }
    // Signs with the openssl tool and puts package and signature where the
    // download leaves them.
    void esperar(const QString &zip, const QString &chave = u"chave"_s)
    {
        // The signature is written straight to the place where the update looks for it,
        // overwriting one left by an earlier call.
        ASSERT_TRUE(executar(u"openssl"_s, {u"dgst"_s, u"-sha256"_s, u"-sign"_s, m_raiz.filePath(chave + u".pem"_s),
                                            u"-out"_s, AplicacaoDaAtualizacao::ArquivoDaAssinatura(), zip}));
        // QFile::copy does not overwrite, so a package left from before would make the copy fail.
        QFile::remove(AplicacaoDaAtualizacao::ArquivoDoPacote());
        ASSERT_TRUE(QFile::copy(zip, AplicacaoDaAtualizacao::ArquivoDoPacote()));
    }
    // Builds a new object at each call and reads the key at that moment, so a change to the
    // environment variable counts from the next call on.
    AplicacaoDaAtualizacao aplicacao() const
    {
        return AplicacaoDaAtualizacao(m_pasta, u"vendrix"_s, ConfiguracaoDaAtualizacao::value(ConfiguracaoDaAtualizacao::ChavePublica));
    }

    ScopedHome m_home;
    QTemporaryDir m_raiz;
    QString m_pasta;
};

TEST_F(UpdatePackageTest, APackageSignedWithTheOpensslToolApplies)
{
    esperar(pacote({{u"vendrix"_s, "versao nova"}, {u"dados/leia.txt"_s, "novo"}}));
    AplicacaoDaAtualizacao a = aplicacao();
    ASSERT_TRUE(a.PacoteEsperando());
    const QString programa = a.Aplicar();
    EXPECT_EQ(programa, m_pasta + u"/vendrix"_s);
    EXPECT_EQ(readFile(programa), "versao nova");
    // Python's writestr gives an entry added by name the mode 0600, so the execute bit has to come
    // from the update. Without it the new program could not be started.
    EXPECT_TRUE(QFileInfo(programa).isExecutable());
    EXPECT_EQ(readFile(m_pasta + u"/dados/leia.txt"_s), "novo");
    EXPECT_EQ(readFile(a.PastaVelha() + u"/vendrix"_s), "versao antiga") << "the old folder is kept";
    // After a successful update only the program folder and the kept old one remain; the working
    // folder, the package and its signature are gone. A second Aplicar would find nothing waiting.
    EXPECT_FALSE(QFileInfo::exists(a.PastaNova()));
    EXPECT_FALSE(a.PacoteEsperando());
    EXPECT_FALSE(QFileInfo::exists(AplicacaoDaAtualizacao::ArquivoDaAssinatura()));

    // The next update replaces the kept old folder.
    esperar(pacote({{u"vendrix"_s, "terceira"}}));
    aplicacao().Aplicar();
    // The old folder now holds the result of the first update, program and data file alike, which
    // shows that whole folders are exchanged and not single files.
    EXPECT_EQ(readFile(a.PastaVelha() + u"/vendrix"_s), "versao nova");
    EXPECT_EQ(readFile(a.PastaVelha() + u"/dados/leia.txt"_s), "novo") << "the first old folder is gone";
}

TEST_F(UpdatePackageTest, RefusedPackagesChangeNothingOnDisk)
{
    const struct
    {
        const char *regra;
        std::function<void()> preparar;
    } casos[] = {
        {"one byte changed after signing", [&] {
             esperar(pacote({{u"vendrix"_s, "versao nova"}}));
             QByteArray b = readFile(AplicacaoDaAtualizacao::ArquivoDoPacote());
             // Flips the lowest bit of the middle byte. The length stays the same, so only the
             // signature can tell the difference.
             b[b.size() / 2] = char(b[b.size() / 2] ^ 1);
             gravar(AplicacaoDaAtualizacao::ArquivoDoPacote(), b);
         }},
        {"signed by another key", [&] { esperar(pacote({{u"vendrix"_s, "versao nova"}}), u"outra"_s); }},
        {"no signature", [&] {
             esperar(pacote({{u"vendrix"_s, "versao nova"}}));
             QFile::remove(AplicacaoDaAtualizacao::ArquivoDaAssinatura());
         }},
        {"an entry ../x", [&] { esperar(pacote({{u"vendrix"_s, "versao nova"}, {u"../x"_s, "fora"}})); }},
        {"a link out of the folder", [&] { esperar(pacote({{u"vendrix"_s, "versao nova"}, {u"@saida"_s, "/etc"}})); }},
        {"no program in the package", [&] { esperar(pacote({{u"outro"_s, "x"}})); }},
    };
    for (const auto &c : casos) {
        // Each case prepares its own package and signature, since the refusal before it removed
        // the package. The snapshot has to come after this, because preparing writes pacote.zip
        // into the watched root.
        c.preparar();
        const QStringList antes = retrato(m_raiz.path());
        // Signature failures and bad contents under a valid signature all end in Error. The
        // snapshot covers the parent of the program folder, so an entry ../x unpacked beside it or
        // a working folder left behind would show as a difference.
        EXPECT_THROW(aplicacao().Aplicar(), Error) << c.regra;
        QStringList depois = retrato(m_raiz.path());
        EXPECT_EQ(depois, antes) << c.regra;
        EXPECT_EQ(readFile(m_pasta + u"/vendrix"_s), "versao antiga") << c.regra;
        EXPECT_FALSE(aplicacao().PacoteEsperando()) << c.regra << ": a refused package is removed";
    }
}

TEST_F(UpdatePackageTest, TheKeyAsPemTextAndAKeyThatIsNone)
{
    const QByteArray dados = "pacote";
    gravar(m_raiz.filePath(u"d"_s), dados);
    ASSERT_TRUE(executar(u"openssl"_s, {u"dgst"_s, u"-sha256"_s, u"-sign"_s, m_raiz.filePath(u"chave.pem"_s), u"-out"_s,
                                        m_raiz.filePath(u"d.sig"_s), m_raiz.filePath(u"d"_s)}));
    const QString pem = QString::fromLatin1(readFile(m_raiz.filePath(u"chave.pub"_s)));
    // The key is given as PEM text instead of a path, with the same result. Verificar returns
    // nothing on success and throws Error on a bad signature or an unusable key.
    EXPECT_NO_THROW(AssinaturaDoPacote::Verificar(dados, readFile(m_raiz.filePath(u"d.sig"_s)), pem));
    EXPECT_THROW(AssinaturaDoPacote::Verificar(dados, readFile(m_raiz.filePath(u"d.sig"_s)), u"-----BEGIN PUBLIC KEY-----\nxx"_s),
                 Error);
    EXPECT_THROW(AssinaturaDoPacote::Verificar(dados, readFile(m_raiz.filePath(u"d.sig"_s)), QString()), Error);
    // With the variable unset, value falls back to its default, which is PEM text. The signature
    // made with this run's own key must not match it.
    qunsetenv("VENDRIX_UPDATE_PUBLIC_KEY");
    EXPECT_TRUE(ConfiguracaoDaAtualizacao::value(ConfiguracaoDaAtualizacao::ChavePublica).startsWith(u"-----BEGIN PUBLIC KEY-----"_s))
        << "the build's key is the default";
    EXPECT_THROW(AssinaturaDoPacote::Verificar(dados, readFile(m_raiz.filePath(u"d.sig"_s)),
                                               ConfiguracaoDaAtualizacao::value(ConfiguracaoDaAtualizacao::ChavePublica)),
                 Error)
        << "a package signed by anyone else is refused";
}

TEST_F(UpdatePackageTest, AFolderThisUserMayNotChangeLeavesTheUpdateWaiting)
{
    // Permission bits do not stop root, so the update would succeed and the test would fail for a
    // reason unrelated to the code.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write every folder";
    esperar(pacote({{u"vendrix"_s, "versao nova"}}));
    // Takes the write right from the parent only. The program folder itself stays writable, yet
    // nothing can be created or renamed beside it, and that is what the exchange needs.
    QFile::setPermissions(m_raiz.path(), QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_THROW(aplicacao().Aplicar(), AplicacaoDaAtualizacao::SemPermissao);
    // Restored before the remaining checks, and needed by QTemporaryDir to delete its contents at
    // the end. The step above is an EXPECT, so a failure there does not skip this line.
    QFile::setPermissions(m_raiz.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Unlike a refused package, one that could not be applied for lack of rights is kept, so a
    // later attempt by another user can still use it.
    EXPECT_TRUE(aplicacao().PacoteEsperando());
    EXPECT_EQ(readFile(m_pasta + u"/vendrix"_s), "versao antiga");
}

// ---- the cycle against the distribution point's stand-in ----

class RelogioFixo final : public Clock
{
public:
    // This moment appears in the download address: 09:00:00 on 10 March 2026 gives
    // nocache=20260310090000.
    QDateTime now() const override { return QDateTime(QDate(2026, 3, 10), QTime(9, 0)); }
};

class UpdateCycleTest : public UpdatePackageTest
{
protected:
    void SetUp() override
    {
        UpdatePackageTest::SetUp();
        // The running program is from last week.
        QFile f(m_pasta + u"/vendrix"_s);
        // ReadWrite keeps the contents, where WriteOnly alone would empty the file; setFileTime
        // needs an open file.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // The program's file date stands for its version. A week back is far beyond the two-minute
        // margin, so a package dated today or an hour ago counts as newer.
        f.setFileTime(QDateTime::currentDateTimeUtc().addDays(-7), QFileDevice::FileModificationTime);
        f.close();
        qputenv("VENDRIX_UPDATE_URL", m_servidor.url(u"/vendrix.zip"_s).toUtf8());
        qputenv("VENDRIX_ALERTS_URL", m_servidor.url(u"/alertas.json"_s).toUtf8());
        qputenv("VENDRIX_SCHEMAS_URL", m_servidor.url(u"/schemas.zip"_s).toUtf8());
        qputenv("VENDRIX_LOGO_URL", "");
        // The callback reads m_internet each time it is called, so a test can cut the connection
        // after the cycle was built.
        m_ciclo = std::make_unique<TAtualizacaoAutomatica>(TAtualizacaoAutomatica::Opcoes{
            m_pasta, u"vendrix"_s, [this] { return m_internet; }, &m_relogio, TestPki::instance().caFile()});
    }
    void TearDown() override
    {
        for (const char *v : {"VENDRIX_UPDATE_URL", "VENDRIX_ALERTS_URL", "VENDRIX_SCHEMAS_URL", "VENDRIX_LOGO_URL"})
            qunsetenv(v);
        UpdatePackageTest::TearDown();
    }
    // The package at the distribution point, dated `data`.
    void publicar(const QString &zip, const QDateTime &data, const QString &chave = u"chave"_s)
    {
        // The signature lies beside the package under the same name plus .sig, and the server
        // offers it in the same way.
        const QString sig = zip + u".sig"_s;
        ASSERT_TRUE(executar(u"openssl"_s, {u"dgst"_s, u"-sha256"_s, u"-sign"_s, m_raiz.filePath(chave + u".pem"_s),
                                            u"-out"_s, sig, zip}));
        // Both files are read into memory and copied into the handler, so the answers stay the
        // same even if pacote() later overwrites the zip.
        const QByteArray corpo = readFile(zip), assinatura = readFile(sig);
        // The C locale gives English day and month names on any machine, as an HTTP date requires;
        // the time must be in UTC because GMT is written as fixed text.
        const QByteArray quando = QLocale::c().toString(data.toUTC(), u"ddd, dd MMM yyyy HH:mm:ss 'GMT'"_s).toLatin1();
        // The method is not looked at, so a HEAD request gets the same Last-Modified as a GET. The
        // cycle relies on that date to decide whether to download.
        m_servidor.setHandler([=](const StandInRequest &r) {
            if (r.path == "/vendrix.zip")
                return StandInResponse{.status = 200, .headers = {{"Last-Modified", quando}}, .body = corpo};
            if (r.path == "/vendrix.zip.sig")
                return StandInResponse::bytes("application/octet-stream", assinatura);
            return StandInResponse::text(404, "nada");
        });
    }
    // Thirty ticks: one check, waited for to its end (the limit only guards a hang).
    ::testing::AssertionResult verificar()
    {
        // The spy exists before the ticks, but wait() only reacts to a signal that comes after it
        // is called. The check ends from the event loop, once the server has answered.
        QSignalSpy fim(m_ciclo.get(), &TAtualizacaoAutomatica::VerificacaoConcluida);
        for (int i = 0; i < 30; ++i)
            m_ciclo->Timer2Timer();
        // Tag leaves 0 when a check starts, which separates a check that never began from one that
        // began and did not end.
        if (m_ciclo->Tag == 0)
            return ::testing::AssertionFailure() << "thirty ticks started no check";
        if (!fim.wait(Constants::Espera))
            return ::testing::AssertionFailure() << "the check did not end; requests the server saw: "
                                                 << pedidos(m_servidor);
        return ::testing::AssertionSuccess();
    }

    StandInServer m_servidor;
    RelogioFixo m_relogio;
    bool m_internet = true;
    // Declared last and so destroyed first: it holds a pointer to m_relogio and a callback into
    // this fixture, which must outlive it.
    std::unique_ptr<TAtualizacaoAutomatica> m_ciclo;
};

TEST_F(UpdateCycleTest, ANewerSignedPackageIsFetchedAnnouncedAndApplied)
{
    // One hour old: newer than the week-old program, yet older than the moment of the download.
    // The second check below therefore sees the package as already fetched.
    publicar(pacote({{u"vendrix"_s, "versao nova"}}), QDateTime::currentDateTimeUtc().addSecs(-3600));
    m_ciclo->Online = true;
    QSignalSpy disponivel(m_ciclo.get(), &TAtualizacaoAutomatica::AtualizacaoDisponivel);
    QSignalSpy notificacao(&m_ciclo->Download(), &TDownload::Notificar);
    ASSERT_TRUE(verificar());
    // The announcement may have arrived while the check was waited for. wait() would miss it, so
    // the count is looked at first.
    ASSERT_TRUE(disponivel.count() > 0 || disponivel.wait(Constants::Espera))
        << "no update announced; requests the server saw: " << pedidos(m_servidor);
    EXPECT_TRUE(m_ciclo->Online);
    EXPECT_FALSE(m_ciclo->F_FazendoDownload);
    ASSERT_EQ(notificacao.count(), 1);
    EXPECT_EQ(notificacao[0][0].toString(), u"Update_1");
    EXPECT_EQ(notificacao[0][1].toString(), u"Atualização Disponível");
    EXPECT_EQ(notificacao[0][2].toString(), u"Clique aqui para atualizar!");
    // The check asks for the date with HEAD, and the package itself comes with a GET that carries
    // the nocache stamp.
    bool nocache = false, cabeca = false;
    for (const StandInRequest &r : m_servidor.requests()) {
        nocache |= r.method == "GET" && r.path == "/vendrix.zip" && r.queryValue(u"nocache"_s) == u"20260310090000";
        cabeca |= r.method == "HEAD" && r.path == "/vendrix.zip";
    }
    EXPECT_TRUE(cabeca);
    EXPECT_TRUE(nocache) << "the download defeats caches";

    // Already fetched: the next check asks, but fetches nothing more.
    const int pedidos = m_servidor.requestCount();
    ASSERT_TRUE(verificar());
    int gets = 0;
    // The prefix also matches /vendrix.zip.sig, so fetching the signature again would count too.
    for (const StandInRequest &r : m_servidor.requests().mid(pedidos))
        gets += r.method == "GET" && r.path.startsWith("/vendrix.zip") ? 1 : 0;
    EXPECT_EQ(gets, 0);

    QString iniciado;
    // Replaces the start of the new program, so the test records the path instead of launching
    // anything.
    m_ciclo->Iniciar = [&](const QString &p) {
        iniciado = p;
        return true;
    };
    const auto r = m_ciclo->AplicarAtualizacao();
    EXPECT_EQ(r.resultado, TAtualizacaoAutomatica::ResultadoDaAplicacao::Aplicada) << r.mensagem.toStdString();
    EXPECT_EQ(iniciado, m_pasta + u"/vendrix"_s);
    EXPECT_EQ(readFile(m_pasta + u"/vendrix"_s), "versao nova");
    // Applying consumes the package, so a second call reports that nothing waits and leaves the
    // program alone.
    EXPECT_EQ(m_ciclo->AplicarAtualizacao().resultado, TAtualizacaoAutomatica::ResultadoDaAplicacao::NadaEsperando);
}

// A plain download that ends while a new program waits to be applied
// announces it again a second later; with nothing waiting it says nothing.
TEST_F(UpdateCycleTest, APlainDownloadAnnouncesAProgramWaitingASecondLater)
{
    m_servidor.route("GET", "/leia.txt", StandInResponse::bytes("text/plain", "leia"));
    QSignalSpy notificacao(&m_ciclo->Download(), &TDownload::Notificar);
    QSignalSpy disponivel(m_ciclo.get(), &TAtualizacaoAutomatica::AtualizacaoDisponivel);
    QSignalSpy fim(&m_ciclo->Download(), &TDownload::DownloadTerminado);
    m_ciclo->Download().DownloadFile(m_servidor.url(u"/leia.txt"_s), VendrixHome::file(u"leia.txt"_s));
    ASSERT_TRUE(fim.wait(Constants::Espera)) << "the download did not end; requests: " << pedidos(m_servidor);
    // Past the second the announcement would take: still nothing.
    EXPECT_FALSE(notificacao.wait(1500)) << "nothing waiting, nothing said";
    EXPECT_EQ(disponivel.count(), 0);

    // Having a file at the package's place is what counts as waiting here; the text is not a zip,
    // and this announcement does not open it.
    gravar(AplicacaoDaAtualizacao::ArquivoDoPacote(), "pacote conferido");
    m_ciclo->Download().DownloadFile(m_servidor.url(u"/leia.txt"_s), VendrixHome::file(u"leia.txt"_s));
    // The first download left the spy empty, so entry 0 below is the announcement that follows the
    // second one. Its title and text differ from those used when the cycle itself fetches a
    // package.
    ASSERT_TRUE(notificacao.wait(Constants::Espera))
        << "the program waiting was not announced; requests: " << pedidos(m_servidor);
    EXPECT_EQ(notificacao[0][0].toString(), u"Update_1");
    EXPECT_EQ(notificacao[0][1].toString(), u"Atualização do Vendrix disponível");
    EXPECT_EQ(notificacao[0][2].toString(), u"Clique aqui para atualizar agora.");
    EXPECT_EQ(disponivel.count(), 1) << "the main form's panel shows it too";
    EXPECT_EQ(readFile(VendrixHome::file(u"leia.txt"_s)), "leia");
}

TEST_F(UpdateCycleTest, APackageSignedByAnotherKeyIsDeletedAndNotAnnounced)
{
    // Dated now, so the cycle does take it for a newer version and downloads it. The refusal can
    // only come from the signature.
    publicar(pacote({{u"vendrix"_s, "versao falsa"}}), QDateTime::currentDateTimeUtc(), u"outra"_s);
    m_ciclo->Online = true;
    QSignalSpy conferido(&m_ciclo->Download(), &TDownload::PacoteConferido);
    QSignalSpy disponivel(m_ciclo.get(), &TAtualizacaoAutomatica::AtualizacaoDisponivel);
    ASSERT_TRUE(verificar());
    // Waits for the verdict, not for the end of the check, because the package and its signature
    // are still being fetched when the check ends. The first argument of PacoteConferido tells
    // whether the signature matched.
    ASSERT_TRUE(conferido.count() > 0 || conferido.wait(Constants::Espera))
        << "the package was never checked; requests: " << pedidos(m_servidor);
    EXPECT_FALSE(conferido[0][0].toBool());
    EXPECT_EQ(disponivel.count(), 0);
    // Both files go, so nothing is left that a later start could try to apply.
    EXPECT_FALSE(QFileInfo::exists(AplicacaoDaAtualizacao::ArquivoDoPacote()));
    EXPECT_FALSE(QFileInfo::exists(AplicacaoDaAtualizacao::ArquivoDaAssinatura()));
}

TEST_F(UpdateCycleTest, TheCycleGates)
{
    publicar(pacote({{u"vendrix"_s, "x"}}), QDateTime::currentDateTimeUtc());
    // Not on line yet (before the login): nothing is asked.
    for (int i = 0; i < 60; ++i)
        m_ciclo->Timer2Timer();
    EXPECT_EQ(m_servidor.requestCount(), 0);
    // 29 ticks are not enough.
    m_ciclo->Online = true;
    // Starts the count from zero, so the ticks made before going on line do not count towards the
    // thirty.
    m_ciclo->iIntervalo2 = 0;
    for (int i = 0; i < 29; ++i)
        m_ciclo->Timer2Timer();
    EXPECT_EQ(m_ciclo->Tag, 0);
    // No way out: the cycle rests until it is put on line again.
    m_internet = false;
    // This is the thirtieth tick. The check falls due, finds no connection and takes the cycle off
    // line without a request; later ticks do nothing until Online is set again.
    m_ciclo->Timer2Timer();
    EXPECT_FALSE(m_ciclo->Online);
    EXPECT_EQ(m_servidor.requestCount(), 0);
    // A check still running keeps the next one from starting.
    m_internet = true;
    m_ciclo->Online = true;
    // Marks a check as running without starting one. Thirty ticks that would otherwise begin a
    // check must now leave the server alone.
    m_ciclo->Tag = 1;
    for (int i = 0; i < 30; ++i)
        m_ciclo->Timer2Timer();
    EXPECT_EQ(m_servidor.requestCount(), 0);
}

TEST_F(UpdateCycleTest, AlertsAreShownOnceAndOnlySafeLinksOpen)
{
    // With 4 as the last alert seen, id 3 is old, while 5 and 7 are new. PROMO goes out as its own
    // signal and FISCAL as a notification named after its id, FISCAL_7. The ids 8 and 9 have no
    // true ativo, so they are not shown and the stored id stops at 7.
    ControleDeAlertas::GravarUltimoID(4);
    m_servidor.route("GET", "/alertas.json", StandInResponse::json(200, R"({"mensagens":[
        {"id":5,"ativo":true,"titulo":"Promoção","texto":"Tudo 10%","tipo":"PROMO","link":"https://loja.exemplo/p","path_img":"https://img.exemplo/p.jpg"},
        {"id":3,"ativo":true,"titulo":"Antigo","texto":"x","tipo":"FISCAL","link":"","path_img":""},
        {"id":7,"ativo":true,"titulo":"NT 2026.001","texto":"Novo leiaute","tipo":"FISCAL","link":"file:///etc/passwd","path_img":""},
        {"id":8,"ativo":null,"titulo":"Nulo","texto":"x","tipo":"FISCAL","link":"","path_img":""},
        {"id":9,"titulo":"Sem ativo","texto":"x","tipo":"FISCAL","link":"","path_img":""}]})"));
    QSignalSpy promo(m_ciclo.get(), &TAtualizacaoAutomatica::AlertaPromocional);
    QSignalSpy notificacao(&m_ciclo->Download(), &TDownload::Notificar);
    m_ciclo->VerificarAlertas();
    ASSERT_EQ(promo.count(), 1);
    const auto alerta = promo[0][0].value<TSYS_ALERTAS>();
    EXPECT_EQ(alerta.ID_ALERTA(), 5);
    EXPECT_EQ(alerta.MENSAGEM(), u"Tudo 10%");
    EXPECT_EQ(alerta.PATH_IMG(), u"https://img.exemplo/p.jpg");
    ASSERT_EQ(notificacao.count(), 1);
    EXPECT_EQ(notificacao[0][0].toString(), u"FISCAL_7");
    EXPECT_EQ(notificacao[0][1].toString(), u"NT 2026.001");
    EXPECT_EQ(ControleDeAlertas::UltimoID(), 7) << "null and missing ativo are skipped";
    // The server still offers the same feed; the stored id 7 is what keeps the alerts from
    // appearing again.
    m_ciclo->VerificarAlertas();
    EXPECT_EQ(promo.count(), 1) << "an alert is shown once per terminal";

    QStringList abertos;
    // Takes the place of opening a link on the desktop and records what would have been opened.
    m_ciclo->Download().AbrirLink = [&](const QString &l) {
        abertos << l;
        return true;
    };
    QSignalSpy aplicar(&m_ciclo->Download(), &TDownload::AplicarAtualizacaoPedida);
    // The link is judged when the notification is clicked, not only when the feed is read, so the
    // file address opens nothing. The identifier's prefix is compared without regard to case, as
    // fiscal_8 is accepted. Update_1 opens no link and asks for the update to be applied.
    m_ciclo->Download().NotificacaoRecebida(u"FISCAL_7"_s, u"file:///etc/passwd"_s);
    m_ciclo->Download().NotificacaoRecebida(u"fiscal_8"_s, u"https://sefaz.exemplo/nt"_s);
    m_ciclo->Download().NotificacaoRecebida(u"Update_1"_s, QString());
    EXPECT_EQ(abertos, QStringList{u"https://sefaz.exemplo/nt"_s});
    EXPECT_EQ(aplicar.count(), 1);
}

TEST_F(UpdateCycleTest, AMalformedFeedOrAMissingMemberEndsTheReadingSilently)
{
    const QDateTime agora = m_relogio.now();
    // Neither text that is not JSON nor an array in place of the object throws; both give an empty
    // list.
    EXPECT_TRUE(AlertasDoFeed("nada disso", 0, agora).isEmpty());
    EXPECT_TRUE(AlertasDoFeed(R"([1,2])", 0, agora).isEmpty());
    // The second entry has no titulo, and the reading stops there. Alert 1, already read, is kept,
    // while alert 3 is lost although it is complete.
    const auto lidos = AlertasDoFeed(R"({"mensagens":[
        {"id":1,"ativo":true,"titulo":"a","texto":"b","tipo":"FISCAL","link":"","path_img":""},
        {"id":2,"ativo":true,"texto":"sem titulo","tipo":"FISCAL","link":"","path_img":""},
        {"id":3,"ativo":true,"titulo":"c","texto":"d","tipo":"FISCAL","link":"","path_img":""}]})", 0, agora);
    ASSERT_EQ(lidos.size(), 1);
    // The time received is the moment passed in, not the system clock.
    EXPECT_EQ(lidos[0].DATA_RECEBIMENTO(), agora);
}

TEST_F(UpdateCycleTest, TheSchemasArchiveLandsInTheHomeOnce)
{
    QTemporaryDir d;
    ZipArchive::write(d.filePath(u"s.zip"_s), {ZipArchive::Entry(u"PL_010/nfe_v4.00.xsd"_s, "<xs:schema/>")});
    ASSERT_TRUE(executar(u"openssl"_s, {u"dgst"_s, u"-sha256"_s, u"-sign"_s, m_raiz.filePath(u"chave.pem"_s), u"-out"_s,
                                        d.filePath(u"s.zip.sig"_s), d.filePath(u"s.zip"_s)}));
    m_servidor.route("GET", "/schemas.zip", StandInResponse::bytes("application/zip", readFile(d.filePath(u"s.zip"_s))));
    m_servidor.route("GET", "/schemas.zip.sig",
                     StandInResponse::bytes("application/octet-stream", readFile(d.filePath(u"s.zip.sig"_s))));
    QSignalSpy fim(&m_ciclo->Download(), &TDownload::DownloadTerminado);
    // VerificarEsquemas advances one step per call: this one starts the archive's download, the
    // second the signature's, the third verifies and unpacks, and a fourth finds the .ok marker
    // and does nothing. Each download must have ended before the next call, hence the waits in
    // between.
    m_ciclo->VerificarEsquemas();
    ASSERT_TRUE(fim.wait(Constants::Espera)) << "the archive's download did not end; requests: " << pedidos(m_servidor);
    EXPECT_TRUE(QFileInfo::exists(VendrixHome::file(u"schemas.zip"_s)));
    m_ciclo->VerificarEsquemas();
    ASSERT_TRUE(fim.wait(Constants::Espera)) << "then its signature; requests: " << pedidos(m_servidor);
    EXPECT_TRUE(QFileInfo::exists(VendrixHome::file(u"schemas.zip.sig"_s)));
    m_ciclo->VerificarEsquemas();
    // Unpacking is done within the call, so there is no signal to wait for. The paths inside the
    // archive are kept below the schemas folder.
    EXPECT_EQ(readFile(VendrixHome::file(u"schemas/PL_010/nfe_v4.00.xsd"_s)), "<xs:schema/>");
    EXPECT_TRUE(QFileInfo::exists(VendrixHome::file(u"schemas.zip.ok"_s)));
    const int pedidos = m_servidor.requestCount();
    m_ciclo->VerificarEsquemas();
    EXPECT_EQ(m_servidor.requestCount(), pedidos) << "the .ok marker: never fetched again";
}

// Schemas signed by another key, or changed after signing, are never
// unpacked: both files go, to be fetched again at the next check.
TEST_F(UpdateCycleTest, SchemasWithoutTheMakersSignatureAreNotUnpacked)
{
    struct Caso
    {
        const char *nome;
        const char *chave;
        bool alterado;
    } casos[] = {
        {"signed by another key", "outra", false},
        {"one byte changed after signing", "chave", true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir d;
        ZipArchive::write(d.filePath(u"s.zip"_s), {ZipArchive::Entry(u"PL_010/nfe_v4.00.xsd"_s, "<xs:schema/>")});
        // Signed before the byte is changed, so in the second case the signature is genuine but
        // belongs to other contents.
        ASSERT_TRUE(executar(u"openssl"_s, {u"dgst"_s, u"-sha256"_s, u"-sign"_s,
                                            m_raiz.filePath(QString::fromLatin1(c.chave) + u".pem"_s), u"-out"_s,
                                            d.filePath(u"s.zip.sig"_s), d.filePath(u"s.zip"_s)}));
        QByteArray zip = readFile(d.filePath(u"s.zip"_s));
        if (c.alterado)
            zip[zip.size() / 2] = char(zip[zip.size() / 2] ^ 0x01);
        // Archive and signature are put in place by hand, so the call goes straight to
        // verification without a download.
        QFile f(VendrixHome::file(u"schemas.zip"_s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(zip);
        f.close();
        // QFile::copy does not overwrite. The second case can copy its signature only because the
        // refusal in the first removed the old one.
        QFile::copy(d.filePath(u"s.zip.sig"_s), VendrixHome::file(u"schemas.zip.sig"_s));
        EXPECT_THROW(m_ciclo->VerificarEsquemas(), Error);
        EXPECT_FALSE(QFileInfo::exists(VendrixHome::file(u"schemas/PL_010/nfe_v4.00.xsd"_s)));
        EXPECT_FALSE(QFileInfo::exists(VendrixHome::file(u"schemas.zip"_s)));
        EXPECT_FALSE(QFileInfo::exists(VendrixHome::file(u"schemas.zip.sig"_s)));
        // Without the marker the schemas still count as not installed, so a later check starts
        // again from the download.
        EXPECT_FALSE(QFileInfo::exists(VendrixHome::file(u"schemas.zip.ok"_s)));
    }
}

// A screen's theme picture that is not there is asked of the maker's picture
// address and shows from the next opening on; with no address nothing is asked.
TEST_F(UpdateCycleTest, AMissingScreenPictureIsFetchedForTheNextOpening)
{
    const QString figura = VendrixHome::file(u"imagens/LogodaTelaComanda.png"_s);
    qputenv("VENDRIX_IMAGES_URL", "");
    EXPECT_EQ(m_ciclo->Download().ImagemDaTela(figura), QString());
    EXPECT_EQ(m_servidor.requestCount(), 0);

    // The picture's address is the configured base plus the file name, so the base has to end in a
    // slash.
    m_servidor.route("GET", "/imagens/LogodaTelaComanda.png", StandInResponse::bytes("image/png", "PNG"));
    qputenv("VENDRIX_IMAGES_URL", m_servidor.url(u"/imagens/"_s).toUtf8());
    // Created before the call below, which starts the download and returns at once with an empty
    // path.
    QSignalSpy fim(&m_ciclo->Download(), &TDownload::DownloadTerminado);
    EXPECT_EQ(m_ciclo->Download().ImagemDaTela(figura), QString()) << "not there yet: the screen opens without it";
    ASSERT_TRUE(fim.wait(Constants::Espera)) << "the picture's download did not end; requests: " << pedidos(m_servidor);
    // The fixture's TearDown does not clear this variable, so the test does. With no address left,
    // the path returned next can only come from the file on disk.
    qunsetenv("VENDRIX_IMAGES_URL");
    EXPECT_EQ(m_ciclo->Download().ImagemDaTela(figura), figura);
    EXPECT_EQ(readFile(figura), "PNG");
}

} // namespace
