#include "core/db/Session.h"
#include "core/util/Error.h"
#include "core/util/SecretBox.h"
#include "core/util/TLog.h"
#include "core/util/VendrixHome.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

using namespace vx;
using namespace Qt::StringLiterals;

namespace {

// The mode bits of a file or folder, as `ls -l` shows them in octal.
int modo(const QString &caminho)
{
    struct stat st {};
    if (::stat(QFile::encodeName(caminho).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 0777);
}

void criar(const QString &caminho, int bits)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << caminho.toStdString();
    f.write("x");
    f.close();
    ::chmod(QFile::encodeName(caminho).constData(), mode_t(bits));
}

// The process's file mode mask as it was, put back when the test ends.
class MascaraDoProcesso
{
public:
    MascaraDoProcesso() : m_anterior(::umask(022)) {}
    ~MascaraDoProcesso() { ::umask(m_anterior); }

private:
    mode_t m_anterior;
};

class VariavelDeAmbiente
{
public:
    VariavelDeAmbiente(const char *nome, const QByteArray &valor) : m_nome(nome) { qputenv(nome, valor); }
    ~VariavelDeAmbiente() { qunsetenv(m_nome); }

private:
    const char *m_nome;
};

// A home not made yet ("vendrix" in a folder of the test's), named for the
// program with the shop group's setting, under a mask of the process that
// is put back at the end.
struct CasaDaLoja
{
    explicit CasaDaLoja(const char *grupoDaLoja)
        : casa(base.path() + u"/vendrix"_s), home("VENDRIX_HOME", casa.toUtf8()),
          grupo("VENDRIX_GRUPO_DA_LOJA", grupoDaLoja)
    {
    }
    MascaraDoProcesso mascara;
    test::ScopedHome base;
    const QString casa;
    VariavelDeAmbiente home;
    VariavelDeAmbiente grupo;
};

} // namespace

// A first start in a home that does not exist yet, and one over a home
// that an earlier version left readable by everyone.
TEST(FileModes, TheHomeTheDatabaseAndTheLogsAreTheOwnersAfterAFirstStart)
{
    struct Caso
    {
        const char *nome;
        const char *grupo; // VENDRIX_GRUPO_DA_LOJA
        bool antiga;       // the home and its files exist, 0755 and 0644
        int pasta;
    } casos[] = {
        {"a new home", "false", false, 0700},
        {"a new home with the shop group", "true", false, 0750},
        {"an old home readable by everyone", "false", true, 0700},
        {"an old home with the shop group", "true", true, 0750},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        CasaDaLoja loja(c.grupo);
        const QString &casa = loja.casa;
        if (c.antiga) {
            QDir().mkpath(casa);
            ::chmod(QFile::encodeName(casa).constData(), 0755);
            criar(casa + u"/vendrix.db"_s, 0644);
            criar(casa + u"/vendrix.log"_s, 0644);
            criar(casa + u"/Log/antigo.log"_s, 0644);
            criar(casa + u"/config.ini"_s, 0644);
            QDir().mkpath(casa + u"/NFC"_s);
            for (const char *pasta : {"/Log", "/NFC"})
                ::chmod(QFile::encodeName(casa + QString::fromLatin1(pasta)).constData(), 0755);
        }
        VendrixHome::ProtegerArquivos();
        EXPECT_EQ(modo(casa), c.pasta);

        // The embedded database opened as the program opens it, written so
        // that its WAL and SHM files exist.
        TVendrixDbConnectionInfo info;
        info.Driver = tddSQLite;
        info.DriverID = u"SQLite"_s;
        info.Database = VendrixHome::file(u"vendrix.db"_s);
        {
            Session s(info);
            s.open();
            s.command(u"CREATE TABLE IF NOT EXISTS T_MODO (ID INTEGER)"_s);
            s.command(u"INSERT INTO T_MODO (ID) VALUES (1)"_s);
            for (const char *arquivo : {"vendrix.db", "vendrix.db-wal", "vendrix.db-shm"}) {
                SCOPED_TRACE(arquivo);
                EXPECT_EQ(modo(casa + u'/' + QString::fromLatin1(arquivo)), 0600);
            }
        }
        TLog::Logar(u"Teste"_s, u"uma linha"_s);
        EXPECT_EQ(modo(TLog::ArquivoDoDia(QDate::currentDate())), 0600);
        if (c.antiga) {
            EXPECT_EQ(modo(casa + u"/vendrix.log"_s), 0600);
            EXPECT_EQ(modo(casa + u"/Log/antigo.log"_s), 0600);
            EXPECT_EQ(modo(casa + u"/config.ini"_s), 0600);
            EXPECT_EQ(modo(casa + u"/Log"_s), c.pasta);
            EXPECT_EQ(modo(casa + u"/NFC"_s), c.pasta);
        }
        // Whatever else the program writes there is kept from other accounts.
        QFile novo(casa + u"/novo.txt"_s);
        ASSERT_TRUE(novo.open(QIODevice::WriteOnly));
        novo.close();
        EXPECT_EQ(modo(casa + u"/novo.txt"_s) & 007, 0) << "nothing for other accounts";
    }
}

// A shop keeps a file a day of each log: the start changes only the files
// that are not yet the owner's alone, and walks the log folder only when
// some may not be (an earlier version's folder, the other setting's, the
// shop group's mask), with every log the owner's alone as the result.
TEST(FileModes, TheStartProtectsOnlyTheLogsNotYetProtected)
{
    struct Caso
    {
        const char *nome;
        const char *grupo;   // VENDRIX_GRUPO_DA_LOJA
        int pastaAntes;      // the log folder's mode before the start
        int abertos;         // logs readable by others (0644)
        int doGrupo;         // logs the group reads (0640)
        int protegidos;      // logs already the owner's alone (0600)
        bool percorre;       // the log folder is walked
        int pastaDepois;
    } casos[] = {
        {"an earlier version's folder", "false", 0755, 40, 0, 0, true, 0700},
        {"a walk cut short", "false", 0755, 20, 0, 20, true, 0700},
        {"a folder already protected", "false", 0700, 0, 0, 40, false, 0700},
        {"the shop group's logs", "true", 0750, 0, 15, 25, true, 0750},
        {"the shop group given up", "false", 0750, 0, 15, 25, true, 0700},
        {"the shop group taken up", "true", 0700, 0, 0, 40, true, 0750},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        CasaDaLoja loja(c.grupo);
        const QString &casa = loja.casa;
        QDir().mkpath(casa + u"/Log/Plataforma"_s);
        ::chmod(QFile::encodeName(casa).constData(), 0700);
        QStringList logs;
        int n = 0;
        for (const auto &[quantos, bits] : {std::pair{c.abertos, 0644}, {c.doGrupo, 0640}, {c.protegidos, 0600}})
            for (int i = 0; i < quantos; ++i, ++n) {
                // Some in a folder below, as the platform's client keeps its own.
                logs << casa + (n % 4 == 0 ? u"/Log/Plataforma/"_s : u"/Log/"_s)
                            + u"Vendrix_2026%1.log"_s.arg(n, 4, 10, QChar(u'0'));
                criar(logs.last(), bits);
            }
        ::chmod(QFile::encodeName(casa + u"/Log"_s).constData(), mode_t(c.pastaAntes));

        const VendrixHome::Protecao feito = VendrixHome::ProtegerArquivos();
        EXPECT_EQ(feito.examinados, c.percorre ? int(logs.size()) : 0);
        EXPECT_EQ(feito.protegidos, c.abertos + c.doGrupo);
        for (const QString &log : logs)
            EXPECT_EQ(modo(log), 0600) << log.toStdString();
        EXPECT_EQ(modo(casa + u"/Log"_s), c.pastaDepois);

        // The next start changes nothing.
        const VendrixHome::Protecao denovo = VendrixHome::ProtegerArquivos();
        EXPECT_EQ(denovo.protegidos, 0);
        EXPECT_EQ(denovo.examinados, std::string_view(c.grupo) == "true" ? int(logs.size()) : 0);
    }
}

TEST(FileModes, AKeyOtherAccountsCanReadIsRefused)
{
    struct Caso
    {
        const char *nome;
        int bits;
        bool aceita;
    } casos[] = {
        {"the owner's alone", 0600, true},
        {"read-only for the owner", 0400, true},
        {"readable by the group", 0640, false},
        {"readable by everyone", 0644, false},
        {"writable by everyone", 0602, false},
    };
    test::ScopedHome home;
    const QString cifrado = SecretBox::encrypt(u"senha do certificado"_s);
    const QString chave = SecretBox::keyFilePath();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ::chmod(QFile::encodeName(chave).constData(), mode_t(c.bits));
        if (c.aceita) {
            EXPECT_EQ(SecretBox::decrypt(cifrado), u"senha do certificado"_s);
            continue;
        }
        try {
            SecretBox::decrypt(cifrado);
            ADD_FAILURE() << "a key others can read was used";
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), u"A chave de criptografia %1 pode ser lida por outros usuários deste computador. "
                                   "Deixe-a só para o dono (chmod 600 \"%1\") e tente de novo."_s.arg(chave));
        }
    }
    ::chmod(QFile::encodeName(chave).constData(), 0600);
}
