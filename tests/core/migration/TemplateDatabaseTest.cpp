// The embedded database's template: a first start that copies it gets the
// database the creation itself makes, with the rows of its own environment.
#include "core/db/ConnectionInfo.h"
#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/migration/ModeloDoBanco.h"
#include "core/migration/SchemaVersion.h"
#include "core/util/Error.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sys/stat.h>

namespace vx {
namespace {

// Describes an SQLite database by its path alone. Other tests open created, copied and template
// files through it, so they all go through the same Session code.
TVendrixDbConnectionInfo arquivo(const QString &caminho)
{
    return {tddSQLite, QStringLiteral("SQLite"), {}, caminho};
}

// The whole database as sqlite3 writes it out, with the moments the change
// stamps took (the seed rows are stamped when they are written) blanked.
QString conteudo(const QString &caminho)
{
    QString texto = test::programOutput(QStringLiteral("sqlite3"), {caminho, QStringLiteral(".dump")});
    // Matches a quoted date and time with a space or a T between and an optional fraction:
    // '2026-01-01 10:00:00' becomes '<momento>'. Dates without a time are left alone and still
    // have to agree.
    static const QRegularExpression momento(QStringLiteral("'\\d{4}-\\d\\d-\\d\\d[ T]\\d\\d:\\d\\d:\\d\\d(\\.\\d+)?'"));
    return texto.replace(momento, QStringLiteral("'<momento>'"));
}

// The column name is put into the statement because an identifier cannot be bound as a value. NULL
// comes back as an empty text, and the session closes on return, before the caller touches the
// file again.
QString valorDaConfiguracao(const QString &caminho, const QString &coluna)
{
    Session s(arquivo(caminho));
    s.open();
    return s.scalar(QStringLiteral("SELECT %1 FROM T_CONFIG").arg(coluna)).toString();
}

class TemplateDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_pasta.isValid());
        // The share folder does not exist yet in the fresh temporary folder, so creating the
        // template has to cope with that.
        m_modelo = m_pasta.filePath(QStringLiteral("share/modelo.db"));
        ModeloDoBanco::Criar(m_modelo);
    }

    test::ScopedHome m_home;
    QTemporaryDir m_pasta;
    QString m_modelo;
};

TEST_F(TemplateDatabaseTest, ACopyIsTheDatabaseTheCreationMakesWithTheRowsOfItsEnvironment)
{
    // Set only after SetUp has built the template, so the address can reach the copy solely
    // through the copying step. The database created for comparison is made under the same
    // setting.
    qputenv("VENDRIX_PLATAFORMA_REST", "https://127.0.0.1:8443/api");
    const QString criado = m_pasta.filePath(QStringLiteral("criado.db"));
    {
        // The inner block closes this session before sqlite3 reads the file.
        Session s(arquivo(criado));
        AtualizarEstruturaDoBanco(s);
    }
    const QString copiado = m_pasta.filePath(QStringLiteral("loja/vendrix.db"));
    QDir().mkpath(QFileInfo(copiado).absolutePath());
    const bool copiou = ModeloDoBanco::Copiar(m_modelo, copiado);
    // Cleared before the first assertion that can leave the test, or the setting would leak into
    // later tests.
    qunsetenv("VENDRIX_PLATAFORMA_REST");
    ASSERT_TRUE(copiou);
    EXPECT_EQ(valorDaConfiguracao(copiado, QStringLiteral("servrest")), QStringLiteral("https://127.0.0.1:8443/api"));
    EXPECT_TRUE(valorDaConfiguracao(m_modelo, QStringLiteral("servrest")).isEmpty())
        << "the template carries no machine's address";
    const QString esperado = conteudo(criado);
    // Two failed dumps would both be empty and compare as equal; the minimum size rules that out.
    ASSERT_GT(esperado.size(), 10000) << "sqlite3 wrote nothing";
    EXPECT_EQ(conteudo(copiado), esperado);
    EXPECT_FALSE(QFileInfo::exists(copiado + QStringLiteral(".novo")));
}

TEST_F(TemplateDatabaseTest, TheCopyGetsTheHomesFileModeNotTheTemplates)
{
    // The template is made read-only for everybody, as an installed file may be; a copy that kept
    // this mode could not be written to.
    QFile::setPermissions(m_modelo, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    // With umask 077 a new file gets no group or other rights. The old mask is put back before any
    // assertion, since it holds for the whole process.
    const mode_t antes = ::umask(077);
    const QString copiado = m_pasta.filePath(QStringLiteral("vendrix.db"));
    const bool copiou = ModeloDoBanco::Copiar(m_modelo, copiado);
    ::umask(antes);
    ASSERT_TRUE(copiou);
    // Of the three bits looked at, only the owner's write right may remain: set by the new file,
    // with the template's two read rights gone.
    EXPECT_EQ(QFileInfo(copiado).permissions() & (QFile::ReadOther | QFile::ReadGroup | QFile::WriteOwner),
              QFile::WriteOwner);
    Session s(arquivo(copiado));
    s.open();
    s.command(QStringLiteral("INSERT INTO T_EMP (CDEMP, DEEMP) VALUES (1, 'LOJA')"));
}

// One way of spoiling a good template. The lambdas in the table capture nothing, which is what
// lets them be held as plain function pointers.
struct ModeloRecusado
{
    const char *caso;
    void (*estragar)(const QString &modelo);
};

// The base fixture is a plain Test, so the parameter interface is added beside it to make
// GetParam() available while keeping its SetUp.
class TemplateRefusedTest : public TemplateDatabaseTest, public ::testing::WithParamInterface<ModeloRecusado>
{
};

TEST_P(TemplateRefusedTest, LeavesNothingWhereTheDatabaseGoes)
{
    GetParam().estragar(m_modelo);
    const QString destino = m_pasta.filePath(QStringLiteral("vendrix.db"));
    // A refusal is a false return, not an exception, and neither the destination nor its .novo
    // companion may be left behind.
    EXPECT_FALSE(ModeloDoBanco::Copiar(m_modelo, destino));
    EXPECT_FALSE(QFileInfo::exists(destino));
    EXPECT_FALSE(QFileInfo::exists(destino + QStringLiteral(".novo")));
}

// Each entry starts from the valid template made in SetUp. The 8192 bytes of x give a file of
// plausible size without an SQLite header, while the last entry is a genuine SQLite file that
// lacks the program's tables.
const ModeloRecusado Recusados[] = {
    {"missing", [](const QString &m) { QFile::remove(m); }},
    {"of another version",
     [](const QString &m) {
         Session s(arquivo(m));
         s.open();
         s.command(QStringLiteral("UPDATE T_CONFIG SET VERSAO_DB = '1.0.0.1'"));
     }},
    {"not a database", [](const QString &m) { test::writeFile(m, QByteArray(8192, 'x')); }},
    {"no database of this program",
     [](const QString &m) {
         QFile::remove(m);
         Session s(arquivo(m));
         s.open();
         s.command(QStringLiteral("CREATE TABLE OUTRA (X INTEGER)"));
     }},
};

INSTANTIATE_TEST_SUITE_P(Templates, TemplateRefusedTest, ::testing::ValuesIn(Recusados),
                         [](const auto &info) {
                             // Spaces are not allowed in test names: "of another version" becomes
                             // of_another_version.
                             QString nome = QString::fromLatin1(info.param.caso);
                             nome.replace(u' ', u'_');
                             return nome.toStdString();
                         });

TEST_F(TemplateDatabaseTest, AnEmptyFileWhereTheDatabaseGoesGivesWay)
{
    const QString destino = m_pasta.filePath(QStringLiteral("vendrix.db"));
    test::writeFile(destino, {});
    ASSERT_TRUE(ModeloDoBanco::Copiar(m_modelo, destino));
    // Reading the program's version from the destination shows that the empty file was replaced by
    // the template's content, not merely accepted.
    EXPECT_EQ(SchemaVersion::NormalizarVersaoDoBanco(valorDaConfiguracao(destino, QStringLiteral("VERSAO_DB"))),
              SchemaVersion::VersaoDoExecutavel());
}

} // namespace
} // namespace vx
