/*
 * Runs the installer's steps end to end against a real PostgreSQL cluster or the embedded SQLite
 * database, then reads back what they left: roles, rights, structure, seed rows, connection file
 * and kept password. The typed fields come from one helper, so the checks on stored columns are
 * tied to its values, and the same checks serve both engines. The PostgreSQL tests share a fixture
 * that gives each test its own role and database name and its own home, and drops both server
 * objects afterwards. Role tests follow one path: an administrator session prepares the server,
 * the install runs, then the catalogue and a connection as the program's role are both asked for
 * the result. Connection settings are held for the whole process, so they have to be forgotten
 * whenever the home or the installed database changes.
 */
#include "installer/setup/Instalacao.h"
#include "installer/setup/BancoDaInstalacao.h"

#include "core/db/ConnectionFile.h"
#include "core/db/Conexao.h"
#include "core/db/Session.h"
#include "core/entities/TT_CLI.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_FPGTO.h"
#include "core/entities/TT_ITENS.h"
#include "core/entities/TT_TPGTO.h"
#include "core/orm/SimpleDAO.h"
#include "core/shell/CatalogoDoMenu.h"
#include "core/util/Clock.h"
#include "core/util/PasswordHash.h"
#include "core/util/Zlib.h"
#include "registers/auxiliary/CadastroDeVendedores.h"
#include "registers/customers/CadastroDeCliente.h"
#include "tests/support/TestIcpBrasil.h"
#include "tests/support/DbFixture.h"
#include "tests/support/RoundTripProxy.h"
#include "tests/support/TestCluster.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>

#include <functional>
#include <tuple>
#include <iterator>

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>

using namespace vx;
using namespace vx::installer;
using namespace Qt::StringLiterals;

namespace {

// The two passwords differ, so when the recorded traffic is searched for each of them a hit tells
// which one was sent.
const QString SenhaDoAdministrador = QStringLiteral("Adm!n-2024");
const QString SenhaDoPapel = QStringLiteral("Papel#Secreto-77");

// One valid set of window fields for the whole suite. Several carry punctuation or outer spaces on
// purpose, since the stored columns are expected in cleaned form: the state registration
// "04.123.456-7" must be read back as "041234567". Changing a value here means changing the
// expected value in the column table too.
CamposDaInstalacao campos()
{
    CamposDaInstalacao c;
    c.cnpj = QStringLiteral("11.222.333/0001-81");
    c.ie = QStringLiteral("04.123.456-7");
    c.razaoSocial = QStringLiteral("MERCADO BOM PRECO LTDA");
    c.nomeFantasia = QStringLiteral("BOM PRECO");
    // The outer spaces here and in the street and the NF-e series must be gone from the stored
    // row: " 1 " is expected back as "1".
    c.nomeComercial = QStringLiteral(" BOM PRECO CENTRO ");
    c.regimeFiscal = QStringLiteral("SN");
    c.endereco = QStringLiteral(" RUA HENRIQUE MARTINS ");
    c.numero = QStringLiteral("100");
    c.complemento = QStringLiteral("LOJA 2");
    c.bairro = QStringLiteral("CENTRO");
    // Several expectations derive from this name: the user's key is its first word without the
    // accent, the user's description is the whole name, and the salesperson's name is only the
    // first two words, accent kept.
    c.contato = QStringLiteral("JOSÉ DA SILVA");
    c.cidade = QStringLiteral("MANAUS");
    c.estado = QStringLiteral("AM");
    c.cep = QStringLiteral("69.010-060");
    c.certificado = QStringLiteral("3A1F9C0B7E5D");
    c.serieNfe = QStringLiteral(" 1 ");
    c.idCsc = QStringLiteral("3");
    c.ultimaNfc = QStringLiteral("120");
    c.serieNfc = QStringLiteral("2");
    c.ultimaNfe = QStringLiteral("45");
    // Read back as two columns in the company, salesperson and user rows: the two digits in
    // parentheses as the area code, the other nine, without the hyphen, as the number.
    c.dddWhatsapp = QStringLiteral("(92) 98765-4321");
    c.email = QStringLiteral("jose@bompreco.com.br");
    c.senha = c.confirmacao = SenhaDoAdministrador;
    c.tokenCsc = QStringLiteral("TOKEN-CSC-1");
    // The certificate roots come from the test authority's own file, so the run does not depend on
    // roots present on the machine.
    c.raizesIcpBrasil = test::TestIcpBrasil::instance().caFile();
    return c;
}

// Builds the rights the administrator must hold from the menu catalogue itself, so a new menu item
// is expected without editing the test. Items with a tag other than 0 and separators, whose
// caption is "-", carry no right. The result is a set because it is compared with rows read in no
// particular order.
QSet<QString> direitosDoPrograma()
{
    QSet<QString> r;
    for (const shell::ItemDoMenu &item : shell::CatalogoDoMenu())
        if (item.tag == 0 && item.caption != u"-")
            r.insert(item.nome);
    return r;
}

// Base64 text is plain ASCII, so the conversion to Latin-1 loses nothing.
QByteArray base64(const QString &t)
{
    return QByteArray::fromBase64(t.toLatin1());
}

// HMAC-SHA-256 over raw bytes. The buffer has room for the longest digest OpenSSL knows, and `n`
// receives the length really written, 32 here, so only those bytes are returned.
QByteArray hmac(const QByteArray &key, const QByteArray &data)
{
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    HMAC(EVP_sha256(), key.constData(), int(key.size()), reinterpret_cast<const unsigned char *>(data.constData()),
         size_t(data.size()), out, &n);
    return QByteArray(reinterpret_cast<const char *>(out), int(n));
}

// The stored SCRAM-SHA-256 verifier, checked against the password by the
// published derivation (PBKDF2, then the client and server keys), with
// OpenSSL rather than libpq.
bool verificadorConfere(const QString &verificador, const QString &senha)
{
    // SCRAM-SHA-256$<iterations>:<salt>$<StoredKey>:<ServerKey>
    const QStringList partes = verificador.split(u'$');
    // Neither '$' nor ':' occurs in base64, so both splits are unambiguous. A role without a
    // password, or with one stored in another form, yields a different number of parts and is
    // reported as no match instead of being indexed out of range.
    if (partes.size() != 3 || partes[0] != u"SCRAM-SHA-256")
        return false;
    const QStringList sal = partes[1].split(u':');
    const QStringList chaves = partes[2].split(u':');
    if (sal.size() != 2 || chaves.size() != 2)
        return false;
    const QByteArray salt = base64(sal[1]);
    // The SCRAM standard normalises the password before deriving from it. The passwords used here
    // are ASCII, which that step leaves as they are, so the UTF-8 bytes can be used directly.
    const QByteArray pass = senha.toUtf8();
    unsigned char salted[32];
    // The salt and the iteration count come from the stored verifier, so the check holds whatever
    // count the verifier was made with.
    PKCS5_PBKDF2_HMAC(pass.constData(), int(pass.size()), reinterpret_cast<const unsigned char *>(salt.constData()),
                      int(salt.size()), sal[0].toInt(), EVP_sha256(), 32, salted);
    const QByteArray saltedPassword(reinterpret_cast<const char *>(salted), 32);
    // StoredKey is the SHA-256 of the client key, while ServerKey is the HMAC itself. That is why
    // one half gets an extra hash before the comparison and the other does not.
    const QByteArray clientKey = hmac(saltedPassword, "Client Key");
    unsigned char stored[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char *>(clientKey.constData()), size_t(clientKey.size()), stored);
    // Both halves must match: a verifier with a good StoredKey and a wrong ServerKey would let the
    // server check the client but not the client check the server.
    return QByteArray(reinterpret_cast<const char *>(stored), SHA256_DIGEST_LENGTH) == base64(chaves[0])
        && hmac(saltedPassword, "Server Key") == base64(chaves[1]);
}

// The company as the program reads it: the CEP in the digits of the
// company register, which a new customer takes as its own (the customer
// register accepts 8 digits), and the models of the two documents it numbers.
void aEmpresaComoOProgramaLe(Session &db)
{
    // The company is always row 1 in these tests. A fatal assertion here leaves only this helper;
    // the calling test goes on with its own checks.
    const std::unique_ptr<TT_EMP> emp = orm::TSimpleDAO<TT_EMP>(orm::TSimpleQuery::New(db)).Find(1);
    ASSERT_TRUE(emp);
    EXPECT_EQ(emp->CEPEMP(), u"69010060"_s);
    EXPECT_EQ(emp->MODELO(), 55) << "NF-e";
    EXPECT_EQ(emp->MODELONFC(), 65) << "NFC-e";
    // Goes through the customer register rather than reading the column alone, because a CEP
    // stored with its punctuation would only show up when a new customer inherits it. The fixed
    // date keeps the result independent of the day of the run.
    const TT_CLI novo = registers::CadastroDeCliente::Novo(*emp, u"JOSE"_s, QDate(2027, 1, 4));
    EXPECT_EQ(novo.field(u"CEPCLI"_s).toString(), u"69010060"_s);
}

// Every column the installation writes from the window's fields, read back
// as stored: the company (row 1), the salesperson (row 2), the
// administrator and its link to the company.
void osCadastrosComoDigitados(Session &db)
{
    // One query and the value it must give. The type of the expected value also picks the
    // comparison: an int is compared as a number, anything else as text.
    struct Coluna
    {
        const char *consulta;
        QVariant esperado;
    };
    const Coluna colunas[] = {
        {"SELECT CNPJEMP FROM T_EMP WHERE CDEMP = 1", u"11222333000181"_s},
        {"SELECT IEEMP FROM T_EMP WHERE CDEMP = 1", u"041234567"_s},
        {"SELECT DEEMP FROM T_EMP WHERE CDEMP = 1", u"MERCADO BOM PRECO LTDA"_s},
        {"SELECT FANTEMP FROM T_EMP WHERE CDEMP = 1", u"BOM PRECO"_s},
        {"SELECT APELIDO FROM T_EMP WHERE CDEMP = 1", u"BOM PRECO CENTRO"_s},
        {"SELECT REGFISC FROM T_EMP WHERE CDEMP = 1", u"SN"_s},
        {"SELECT ENDEMP FROM T_EMP WHERE CDEMP = 1", u"RUA HENRIQUE MARTINS"_s},
        {"SELECT NUMEMP FROM T_EMP WHERE CDEMP = 1", u"100"_s},
        {"SELECT COMPLEMP FROM T_EMP WHERE CDEMP = 1", u"LOJA 2"_s},
        {"SELECT CEPEMP FROM T_EMP WHERE CDEMP = 1", u"69010060"_s},
        {"SELECT BAIEMP FROM T_EMP WHERE CDEMP = 1", u"CENTRO"_s},
        {"SELECT CIDEMP FROM T_EMP WHERE CDEMP = 1", u"MANAUS"_s},
        {"SELECT ESTEMP FROM T_EMP WHERE CDEMP = 1", u"AM"_s},
        {"SELECT CONTEMP FROM T_EMP WHERE CDEMP = 1", u"JOSÉ DA SILVA"_s},
        {"SELECT DDDEMP FROM T_EMP WHERE CDEMP = 1", u"92"_s},
        {"SELECT FONEMP FROM T_EMP WHERE CDEMP = 1", u"987654321"_s},
        {"SELECT EMAILEMP FROM T_EMP WHERE CDEMP = 1", u"jose@bompreco.com.br"_s},
        {"SELECT CERTIFICADO FROM T_EMP WHERE CDEMP = 1", u"3A1F9C0B7E5D"_s},
        {"SELECT SERIENFE FROM T_EMP WHERE CDEMP = 1", u"1"_s},
        {"SELECT TIPO FROM T_EMP WHERE CDEMP = 1", u"J"_s},
        {"SELECT IDCSC FROM T_EMP WHERE CDEMP = 1", 3},
        {"SELECT ULTNFC FROM T_EMP WHERE CDEMP = 1", 120},
        {"SELECT SERIENFC FROM T_EMP WHERE CDEMP = 1", 2},
        {"SELECT ULTNFEMP FROM T_EMP WHERE CDEMP = 1", 45},
        {"SELECT CDEMP FROM T_VENDE WHERE CDVEN = 2", 1},
        {"SELECT DEVEN FROM T_VENDE WHERE CDVEN = 2", u"JOSÉ DA"_s},
        {"SELECT EMAIL FROM T_VENDE WHERE CDVEN = 2", u"jose@bompreco.com.br"_s},
        {"SELECT DDDVEN FROM T_VENDE WHERE CDVEN = 2", u"92"_s},
        {"SELECT RAMAL FROM T_VENDE WHERE CDVEN = 2", u"987654321"_s},
        {"SELECT ATIVOSN FROM T_VENDE WHERE CDVEN = 2", u"S"_s},
        {"SELECT DEUSU FROM T_USERS WHERE CDUSU = 'JOSE'", u"JOSÉ DA SILVA"_s},
        {"SELECT ADM FROM T_USERS WHERE CDUSU = 'JOSE'", u"S"_s},
        {"SELECT ATIVO FROM T_USERS WHERE CDUSU = 'JOSE'", u"S"_s},
        {"SELECT CDVEN FROM T_USERS WHERE CDUSU = 'JOSE'", 2},
        {"SELECT EMPCX FROM T_USERS WHERE CDUSU = 'JOSE'", 1},
        {"SELECT SETOR FROM T_USERS WHERE CDUSU = 'JOSE'", u"ADMINISTRACAO"_s},
        {"SELECT EMAIL FROM T_USERS WHERE CDUSU = 'JOSE'", u"jose@bompreco.com.br"_s},
        {"SELECT DDDUSER FROM T_USERS WHERE CDUSU = 'JOSE'", u"92"_s},
        {"SELECT FONEUSER FROM T_USERS WHERE CDUSU = 'JOSE'", u"987654321"_s},
        {"SELECT COALESCE(DESCMAX, 0) + COALESCE(DESCMAXCOL, 0) + COALESCE(ACRMAXCOL, 0) FROM T_USERS "
         "WHERE CDUSU = 'JOSE'", 0},
        {"SELECT COUNT(*) FROM T_USERE WHERE CODUSU = 'JOSE' AND CODEMP = 1", 1},
    };
    // Numbers are compared through toInt() because the engines and column types may hand back the
    // same number as different types: an expected 3 matches a 64-bit 3 as well as the text "3".
    // Failures are not fatal, so one run lists every wrong column.
    for (const Coluna &c : colunas) {
        const QVariant v = db.scalar(QString::fromUtf8(c.consulta));
        if (c.esperado.typeId() == QMetaType::Int)
            EXPECT_EQ(v.toInt(), c.esperado.toInt()) << c.consulta << " gave " << v.toString().toStdString();
        else
            EXPECT_EQ(v.toString(), c.esperado.toString()) << c.consulta;
    }
    // The moments of the run, on each of the four rows.
    for (const char *consulta : {"SELECT updatedAt FROM T_EMP WHERE CDEMP = 1", "SELECT DTALTVEN FROM T_VENDE WHERE CDVEN = 2",
                                 "SELECT DTALTUSE FROM T_USERS WHERE CDUSU = 'JOSE'",
                                 "SELECT CreatedAt FROM T_USERS WHERE CDUSU = 'JOSE'",
                                 "SELECT UpdatedAt FROM T_USERS WHERE CDUSU = 'JOSE'"}) {
        // The stored moment has to parse and lie within 600 seconds of now, on either side. The
        // absolute value lets a small difference between clocks pass: a row stamped 40 seconds ago
        // gives 40 and is accepted, while an hour's shift from a time zone mix-up gives 3600 and
        // fails.
        const QDateTime quando = db.scalar(QString::fromUtf8(consulta)).toDateTime();
        EXPECT_TRUE(quando.isValid()) << consulta;
        EXPECT_LE(qAbs(quando.secsTo(QDateTime::currentDateTime())), 600) << consulta;
    }
    // The CSC token is a secret: the entity reads it, the row does not hold it.
    const std::unique_ptr<TT_EMP> emp = orm::TSimpleDAO<TT_EMP>(orm::TSimpleQuery::New(db)).Find(1);
    ASSERT_TRUE(emp);
    // Read through the entity and then by plain SQL. Only the two together show that the token is
    // kept in a protected form: the first alone would pass with clear text, the second alone with
    // an empty column. The second looks for the token anywhere in the value, so a prefix added to
    // clear text would not hide it.
    EXPECT_EQ(emp->NRTOKEN(), u"TOKEN-CSC-1"_s);
    EXPECT_FALSE(db.scalar(u"SELECT NRTOKEN FROM T_EMP WHERE CDEMP = 1"_s).toString().contains(u"TOKEN-CSC-1"_s));
}

// What a shop does on its first day after the installation: three new
// salespeople through the register (the installation wrote salesperson 2
// with its own key), customers, products, payment types and conditions,
// each given the next key by the engine. Before that, every numbered column
// of the database is asked where its numbering stands: never behind the
// rows the installation wrote.
void osPrimeirosCadastrosDaLoja(Session &db)
{
    // Only PostgreSQL keeps its numbering in sequences that an explicitly written key does not
    // advance, so this catalogue check is for that engine; the inserts further down run on both.
    if (db.dialect().isPostgreSQL()) {
        QSqlQuery q = db.exec(u"SELECT c.relname, a.attname FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
                              "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE a.attidentity <> '' "
                              "AND c.relkind = 'r' AND n.nspname = current_schema() ORDER BY 1"_s);
        // All names are collected and the query finished first, since the loop that follows sends
        // two more queries per column over the same session.
        QList<QPair<QString, QString>> numeradas;
        while (q.next())
            numeradas.append({q.value(0).toString(), q.value(1).toString()});
        q.finish();
        // Keeps the loop from passing for lack of work: a catalogue filter that matched nothing
        // would otherwise check nothing.
        EXPECT_GT(numeradas.size(), 50) << "the schema's numbered columns";
        for (const auto &[tabela, coluna] : numeradas) {
            // An empty table counts as 0, and so does a sequence that has never been used, so
            // untouched tables pass as 0 >= 0. For the salespeople the largest key is 2, so the
            // sequence must stand at 2 or more; had the installer written key 2 without moving the
            // sequence, a later insert would be given a key already taken.
            const qint64 maior = db.scalar(u"SELECT COALESCE(MAX(%2), 0) FROM %1"_s.arg(tabela, coluna)).toLongLong();
            // pg_get_serial_sequence finds the sequence behind the column, and its last value is
            // read without drawing a number, so the check itself does not change the numbering.
            const qint64 ultima = db.scalar(u"SELECT COALESCE(pg_sequence_last_value(CAST(pg_get_serial_sequence(?, ?) "
                                            "AS regclass)), 0)"_s,
                                            {tabela, coluna})
                                      .toLongLong();
            EXPECT_GE(ultima, maior) << tabela.toStdString() << "." << coluna.toStdString()
                                     << ": the next key it gives is already a row's";
        }
    }

    registers::CadastroDeVendedores vendedores(db);
    // Starts with the key the installer wrote, so a new salesperson who is given 2 again is
    // reported just like two new ones sharing a key.
    QSet<int> codigos{2};
    for (const QString &nome : {u"ANA"_s, u"BRUNO"_s, u"CARLA"_s}) {
        registers::Vendedor v;
        v.deven = nome;
        v.senha = u"senha-do-vendedor"_s;
        v.email = nome.toLower() + u"@bompreco.com.br"_s;
        int codigo = 0;
        // An error is recorded and the loop goes on, because a numbering that lags may collide on
        // the first insert and recover on the second; all three results are worth seeing.
        try {
            codigo = vendedores.Salvar(v, u"1"_s, 1, QDateTime::currentDateTime());
        } catch (const Error &e) {
            ADD_FAILURE() << "salesperson " << nome.toStdString() << ": " << e.message().toStdString();
            continue;
        }
        EXPECT_FALSE(codigos.contains(codigo)) << nome.toStdString() << " got the key " << codigo;
        codigos.insert(codigo);
        // Reading the name back by the returned key shows that the key belongs to the row just
        // written, not merely that it is a new number.
        EXPECT_EQ(db.scalar(u"SELECT DEVEN FROM T_VENDE WHERE CDVEN = ?"_s, {codigo}).toString(), nome);
    }
    EXPECT_EQ(db.scalar(u"SELECT DEVEN FROM T_VENDE WHERE CDVEN = 2"_s).toString(), u"JOSÉ DA"_s)
        << "the shop's own salesperson is as the installation wrote it";

    // The new customers below are built from this company, so nothing more can be tried without
    // it.
    const std::unique_ptr<TT_EMP> emp = orm::TSimpleDAO<TT_EMP>(orm::TSimpleQuery::New(db)).Find(1);
    ASSERT_TRUE(emp);
    // Each register's new rows, by the engine's numbering, read back by key.
    const auto tresNovos = [&](const char *tabela, const char *chave, const char *descricao,
                               const std::function<int(const QString &)> &gravar) {
        // Keys are collected per register, since each table numbers on its own and the same key in
        // two tables is normal. `gravar` inserts one row with the given description and returns
        // its key; the select by that key must then find the description.
        QSet<int> chaves;
        for (const QString &nome : {u"PRIMEIRO"_s, u"SEGUNDO"_s, u"TERCEIRO"_s}) {
            int k = 0;
            try {
                k = gravar(nome);
            } catch (const Error &e) {
                ADD_FAILURE() << tabela << " " << nome.toStdString() << ": " << e.message().toStdString();
                // A failed insert has no key to compare or read back, so the loop moves to the
                // next name.
                continue;
            }
            EXPECT_FALSE(chaves.contains(k)) << tabela;
            chaves.insert(k);
            EXPECT_EQ(db.scalar(u"SELECT %1 FROM %2 WHERE %3 = ?"_s.arg(QLatin1String(descricao), QLatin1String(tabela),
                                                                      QLatin1String(chave)),
                                {k})
                          .toString(),
                      nome)
                << tabela;
        }
    };
    // The key is read from the entity after Insert, so this also relies on the DAO handing the
    // engine's key back to the object that was inserted.
    tresNovos("T_CLI", "CDCLI", "DECLI", [&](const QString &nome) {
        TT_CLI c = registers::CadastroDeCliente::Novo(*emp, u"JOSE"_s, QDate(2027, 1, 4));
        c.SetDECLI(nome);
        orm::TSimpleDAO<TT_CLI>(orm::TSimpleQuery::New(db)).Insert(c);
        return c.CDCLI();
    });
    tresNovos("T_ITENS", "CDITEM", "DEITEM", [&](const QString &nome) {
        TT_ITENS i;
        // The product is tied to company 1, the row the installation wrote.
        i.SetCDEMP(1);
        i.SetDEITEM(nome);
        orm::TSimpleDAO<TT_ITENS>(orm::TSimpleQuery::New(db)).Insert(i);
        return i.CDITEM();
    });
    tresNovos("T_TPGTO", "CDTPG", "DETPG", [&](const QString &nome) {
        TT_TPGTO t;
        t.SetDETPG(nome);
        orm::TSimpleDAO<TT_TPGTO>(orm::TSimpleQuery::New(db)).Insert(t);
        return t.CDTPG();
    });
    tresNovos("T_FPGTO", "CDFPG", "DEFPG", [&](const QString &nome) {
        TT_FPGTO f;
        f.SetDEFPG(nome);
        orm::TSimpleDAO<TT_FPGTO>(orm::TSimpleQuery::New(db)).Insert(f);
        return f.CDFPG();
    });
}

// The installation on the PostgreSQL of scripts/test, with a role and a
// database of the test's own (the cluster's "webuser" belongs to the other
// tests), both dropped afterwards.
class InstalacaoNoPostgres : public ::testing::Test
{
protected:
    // Picks the cluster and chooses names for this test alone. Without a cluster the test is
    // skipped, or fails when the environment demands one, so a build that must cover PostgreSQL
    // cannot pass by skipping.
    void SetUp() override
    {
        m_admin = test::postgresAdminInfo();
        if (m_admin.Server.isEmpty()) {
            if (qEnvironmentVariableIsSet("VENDRIX_TEST_REQUIRE_PG"))
                FAIL() << "VENDRIX_TEST_REQUIRE_PG is set but no PostgreSQL cluster was started";
            GTEST_SKIP() << "no PostgreSQL cluster";
        }
        // libpq reads this variable on every connection, so options left in the caller's
        // environment could change how the sessions here behave.
        qunsetenv("PGOPTIONS");
        // This variable takes precedence over the stored password. Left set, it would hide whether
        // the installer stored the right one. Its value is kept so TearDown can put it back.
        m_senhaDoAmbiente = qgetenv("VENDRIX_DB_PASSWORD");
        qunsetenv("VENDRIX_DB_PASSWORD");
        // The process id separates tests running side by side on one cluster, and the random part
        // separates runs that get the same id. The names use only lower-case letters, digits and
        // underscores, so they can go unquoted into SQL. Even with a ten-digit process id the
        // longest database name built from them, ending in "_criado", is 14 + 10 + 1 + 10 + 7 = 42
        // characters, under PostgreSQL's limit of 63.
        const QString sufixo = QStringLiteral("%1_%2").arg(QCoreApplication::applicationPid())
                                   .arg(QRandomGenerator::global()->bounded(1u << 30));
        banco.tipo = TipoDeBanco::PostgreSQL;
        banco.postgres.servidor = m_admin.Server;
        banco.postgres.porta = m_admin.Port;
        banco.postgres.administrador = m_admin.UserName;
        banco.postgres.senhaDoAdministrador = {};
        banco.postgres.banco = QStringLiteral("vx_instalacao_") + sufixo;
        banco.postgres.papel = QStringLiteral("vx_papel_") + sufixo;
        banco.postgres.senhaDoPapel = SenhaDoPapel;
        banco.tentativas = {3, 200};
    }
    // GoogleTest calls this even when SetUp failed or skipped, hence the first check. The database
    // goes before the role because PostgreSQL refuses to drop a role that still owns one, and
    // FORCE ends sessions a failed test may have left open on it.
    void TearDown() override
    {
        if (m_admin.Server.isEmpty())
            return;
        // A null array means the variable was not set at the start, in which case it stays unset.
        if (!m_senhaDoAmbiente.isNull())
            qputenv("VENDRIX_DB_PASSWORD", m_senhaDoAmbiente);
        EsquecerConfiguracaoDeConexao();
        Session admin(m_admin);
        admin.command(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(banco.postgres.banco));
        admin.command(QStringLiteral("DROP ROLE IF EXISTS %1").arg(banco.postgres.papel));
    }

    // Runs the whole installation with the fixture's current `banco`. Calling it twice is how the
    // tests repeat an installation, since each call builds a new Instalacao. That object is gone
    // on return, so a test that needs the notes builds its own.
    ExecucaoDasEtapas::Resultado instalar()
    {
        Instalacao instalacao(campos(), banco, SystemClock::instance());
        return ExecucaoDasEtapas().executar(instalacao.etapas(false));
    }
    // Opens the installed database as the administrator, so checks on the contents do not depend
    // on the program's login working. A connection belongs to one database, which is why a new
    // session is needed.
    std::unique_ptr<Session> noBancoNovo() const
    {
        TVendrixDbConnectionInfo info = m_admin;
        info.Database = banco.postgres.banco;
        auto s = std::make_unique<Session>(info);
        s->open();
        return s;
    }
    // The program's own connection, as the connection file and the secret
    // box of the current home give it: the shop's own login, never another.
    void oProgramaEntraComoOPapel(const QString &papel) const
    {
        // Settings kept from an earlier connection in this process would otherwise be used instead
        // of those in the current home.
        EsquecerConfiguracaoDeConexao();
        TConexao conexao;
        Session &programa = conexao.Connect();
        EXPECT_EQ(programa.scalar(QStringLiteral("SELECT current_user")).toString(), papel) << "the shop's own login";
        // Reading a table shows that the login may use the structure as well as connect, and
        // finding the single seeded user shows that it reached an installed database.
        EXPECT_EQ(programa.scalar(QStringLiteral("SELECT CDUSU FROM T_USERS")).toString(), u"JOSE"_s);
    }
    // What the install says it took away from the program's role: the
    // server-wide rights and the memberships that lent them, in one note.
    QString notaDosPoderes(const QString &retirados) const
    {
        // The wording is compared exactly, so a change to the installer's text has to be made here
        // as well. `retirados` is the comma-separated list in the order the installer reports it.
        return u"O usuário %1 tinha direitos sobre todo o servidor PostgreSQL que o Vendrix não usa (%2); eles foram "
               "retirados."_s.arg(banco.postgres.papel, retirados);
    }
    // The program's role left by someone else with an old password and what
    // `preparo` gives it (as the administrator), then the install: it
    // completes and says what it took away, in `ditos` (each a note, in
    // their order) and nothing else beside the new password.
    void instalarSobreOPapelPreparado(const QStringList &preparo, const QStringList &ditos)
    {
        {
            // The administrator's session is confined to this block, so it has ended before the
            // installation begins. The role is created first because the statements in `preparo`
            // refer to it.
            Session admin(m_admin);
            admin.open();
            admin.command(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'senha-antiga-1'").arg(banco.postgres.papel));
            for (const QString &sql : preparo)
                admin.command(sql);
        }
        EsquecerConfiguracaoDeConexao();
        Instalacao instalacao(campos(), banco, SystemClock::instance());
        const auto r = ExecucaoDasEtapas().executar(instalacao.etapas(false));
        // A fatal assertion returns from this helper only. Callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE so that they stop too.
        ASSERT_TRUE(r.concluida) << "step " << r.etapa << ": " << r.mensagem.toStdString();
        // The note about the changed password is expected exactly once and taken out; what remains
        // must equal `ditos` in content and order. An unexpected extra note therefore fails the
        // test as surely as a missing one, and joining the lists makes the difference readable.
        QStringList notas = instalacao.notas();
        EXPECT_EQ(notas.removeAll(u"O usuário %1 já existia no servidor PostgreSQL: a senha dele passou a ser a "
                                  "informada. Outras estações que usam este servidor precisam da nova senha."_s
                                      .arg(banco.postgres.papel)),
                  1);
        EXPECT_EQ(notas.join(u'\n').toStdString(), ditos.join(u'\n').toStdString());
    }
    // An open session as `papel` on `nomeDoBanco`, with its password.
    std::unique_ptr<Session> comoOPapel(const QString &papel, const QString &nomeDoBanco,
                                        const QString &senha = SenhaDoPapel) const
    {
        // Everything but the login, password and database comes from the administrator's settings.
        // A refused connection surfaces as an Error from open(), which the tests on other shops'
        // databases rely on.
        TVendrixDbConnectionInfo info = m_admin;
        info.UserName = papel;
        info.Password = senha;
        info.Database = nomeDoBanco;
        auto s = std::make_unique<Session>(info);
        s->open();
        return s;
    }
    // The table name goes straight into the statement, so it has to be a plain name.
    int linhas(Session &s, const QString &tabela) const
    {
        return s.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt();
    }

    // Gives the test its own home, so the connection file and the kept password never touch the
    // developer's. As a member it outlives TearDown, which therefore still runs under this home.
    test::ScopedHome home;
    // What the installer is told to set up. TearDown drops the database and role named here, so a
    // test that needs other names changes a copy, or its objects would stay on the server.
    BancoEscolhido banco;
    // The direct administrator connection. It keeps pointing at the real server even when a test
    // sends the installer through a proxy.
    TVendrixDbConnectionInfo m_admin;
    QByteArray m_senhaDoAmbiente;
};

// Installs through a recording proxy to see what the client really sends, then checks the role,
// the owner, the seeds and the rights, and finally installs again to show that a repeat adds no
// rows.
TEST_F(InstalacaoNoPostgres, RoleDatabaseStructureAndSeedsWithoutThePasswordOnTheWire)
{
    test::RoundTripProxy proxy(m_admin.Server, quint16(m_admin.Port.toUInt()));
    // Only the installer's address changes. The checks below use the direct administrator
    // connection, so they add nothing to the recording.
    banco.postgres.servidor = QStringLiteral("127.0.0.1");
    banco.postgres.porta = QString::number(proxy.port());
    const auto r = instalar();
    ASSERT_TRUE(r.concluida) << "step " << r.etapa << ": " << r.mensagem.toStdString();

    const QByteArray enviado = proxy.clientBytes();
    // Finding the verifier also shows that the recording holds readable statements. Without it,
    // the two checks for absent passwords would pass just as well on empty or encrypted traffic.
    EXPECT_TRUE(enviado.contains("SCRAM-SHA-256$")) << "the role is created with a verifier";
    EXPECT_FALSE(enviado.contains(SenhaDoPapel.toUtf8())) << "the login's password never travels";
    EXPECT_FALSE(enviado.contains(SenhaDoAdministrador.toUtf8())) << "nor the administrator's";

    Session admin(m_admin);
    admin.open();
    const QString papel = banco.postgres.papel;
    // The stored verifier can be read only from pg_authid, which is open to superusers; the
    // pg_roles view masks it.
    QSqlQuery q = admin.exec(QStringLiteral("SELECT rolsuper, rolcanlogin, rolcreatedb, rolcreaterole, rolpassword "
                                            "FROM pg_authid WHERE rolname = ?"),
                             {papel});
    ASSERT_TRUE(q.next()) << "the role exists";
    EXPECT_FALSE(q.value(0).toBool()) << "not a superuser";
    EXPECT_TRUE(q.value(1).toBool());
    EXPECT_FALSE(q.value(2).toBool());
    EXPECT_FALSE(q.value(3).toBool());
    EXPECT_TRUE(verificadorConfere(q.value(4).toString(), SenhaDoPapel)) << q.value(4).toString().toStdString();
    // The same verifier must refuse a password one character longer, which shows that the checking
    // function can say no.
    EXPECT_FALSE(verificadorConfere(q.value(4).toString(), SenhaDoPapel + u'x'));
    q.finish();
    // Owner and encoding are fetched as one text, the role's name followed by " UTF8", so one
    // comparison covers both.
    EXPECT_EQ(admin.scalar(QStringLiteral("SELECT pg_get_userbyid(datdba) || ' ' || pg_encoding_to_char(encoding) "
                                          "FROM pg_database WHERE datname = ?"),
                           {banco.postgres.banco})
                  .toString(),
              papel + QStringLiteral(" UTF8"));

    auto db = noBancoNovo();
    // Unquoted names are folded to lower case by PostgreSQL, hence 't_users' in the catalogue.
    // Ownership matters because the program's login could not otherwise alter the tables later.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT tableowner FROM pg_tables WHERE tablename = 't_users'")).toString(),
              papel)
        << "the structure belongs to the program's login";
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT VERSAO_DB FROM T_CONFIG ORDER BY AUTOCOD")).toString(),
              QStringLiteral(VX_APP_VERSION));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT CNPJEMP FROM T_EMP WHERE CDEMP = 1")).toString(),
              QStringLiteral("11222333000181"));
    aEmpresaComoOProgramaLe(*db);
    osCadastrosComoDigitados(*db);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT CDEMP FROM T_VENDE WHERE CDVEN = 2")).toInt(), 1);
    const QString hash = db->scalar(QStringLiteral("SELECT SENHA FROM T_USERS WHERE CDUSU = 'JOSE'")).toString();
    // The stored value must differ from the typed password and still verify against it, so neither
    // clear text nor the hash of something else passes.
    EXPECT_NE(hash, SenhaDoAdministrador);
    EXPECT_TRUE(PasswordHash::verify(SenhaDoAdministrador, hash));
    QSet<QString> direitos;
    QSqlQuery d = db->exec(QStringLiteral("SELECT CODROT FROM T_USERSN WHERE CODUSU = 'JOSE'"));
    while (d.next())
        direitos.insert(d.value(0).toString());
    // Set equality catches a right that is missing as well as one granted beyond the menu.
    EXPECT_EQ(direitos, direitosDoPrograma());

    const QStringList tabelas{u"T_USERS"_s, u"T_USERSN"_s, u"T_USERE"_s, u"T_EMP"_s, u"T_VENDE"_s, u"T_CLI"_s};
    // Counts are compared rather than fixed, so the check holds however many seed rows the tables
    // get.
    QList<int> antes;
    for (const QString &t : tabelas)
        antes << linhas(*db, t);
    // Ends this test's session before the second run, which then finds the database free, as on a
    // shop's machine.
    db.reset();
    const auto r2 = instalar();
    ASSERT_TRUE(r2.concluida) << r2.mensagem.toStdString();
    db = noBancoNovo();
    for (int i = 0; i < tabelas.size(); ++i)
        EXPECT_EQ(linhas(*db, tabelas[i]), antes[i]) << "a re-run doubles nothing in " << tabelas[i].toStdString();
}

// The role exists beforehand with an old password and one server-wide right. The installation must
// take it over, and both changes must be told to the user as notes, in this order and with no
// warning beside them.
TEST_F(InstalacaoNoPostgres, AnExistingRoleAnswersToTheTypedPasswordAndTheRunSaysSo)
{
    {
        Session admin(m_admin);
        admin.open();
        admin.command(QStringLiteral("CREATE ROLE %1 LOGIN CREATEDB PASSWORD 'senha-antiga-1'").arg(banco.postgres.papel));
    }
    // Built here instead of through instalar(), because the notes have to be read from the object
    // after the run.
    Instalacao instalacao(campos(), banco, SystemClock::instance());
    const auto r = ExecucaoDasEtapas().executar(instalacao.etapas(false));
    ASSERT_TRUE(r.concluida) << "step " << r.etapa << ": " << r.mensagem.toStdString();
    EXPECT_TRUE(instalacao.avisos().isEmpty());
    EXPECT_EQ(instalacao.notas(),
              (QStringList{u"O usuário %1 já existia no servidor PostgreSQL: a senha dele passou a ser a informada. "
                           "Outras estações que usam este servidor precisam da nova senha."_s.arg(banco.postgres.papel),
                           u"O usuário %1 tinha direitos sobre todo o servidor PostgreSQL que o Vendrix não usa "
                           "(CREATEDB); eles foram retirados."_s.arg(banco.postgres.papel)}));

    Session admin(m_admin);
    admin.open();
    QSqlQuery q = admin.exec(QStringLiteral("SELECT rolpassword, rolcreatedb, rolcanlogin FROM pg_authid WHERE rolname = ?"),
                             {banco.postgres.papel});
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(verificadorConfere(q.value(0).toString(), SenhaDoPapel)) << "the password the connection file keeps";
    // Checking that the old password no longer matches complements the check above: the role must
    // answer to the typed one alone.
    EXPECT_FALSE(verificadorConfere(q.value(0).toString(), u"senha-antiga-1"_s));
    EXPECT_FALSE(q.value(1).toBool()) << "no server-wide right is left to it";
    EXPECT_TRUE(q.value(2).toBool());
    q.finish();
    // The program's own first connection, with what the installer stored.
    oProgramaEntraComoOPapel(banco.postgres.papel);
}

// An existing role with server-wide rights is lowered to a plain login with
// the typed password; the administrator's own role is refused as the
// program's and left as it was.
TEST_F(InstalacaoNoPostgres, AnExistingRoleLosesItsServerWideRightsAndTheAdministratorIsRefused)
{
    // `atributos` goes into CREATE ROLE as written; `retirados` is the list the note must name, in
    // the installer's order. An empty list stands for a role that had nothing to lose, for which
    // the note must not appear.
    struct Caso
    {
        const char *nome;
        const char *atributos;
        const char *retirados;
    } casos[] = {
        {"a superuser", "SUPERUSER", "SUPERUSER"},
        {"every right the program does not use", "SUPERUSER CREATEROLE CREATEDB REPLICATION BYPASSRLS",
         "SUPERUSER, CREATEROLE, CREATEDB, REPLICATION, BYPASSRLS"},
        {"a plain login", "", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        {
            Session admin(m_admin);
            admin.open();
            // Every case starts without the previous one's database and role. The database is
            // dropped first because the role owns it, and IF EXISTS covers the first round, when
            // neither is there.
            admin.command(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(banco.postgres.banco));
            admin.command(QStringLiteral("DROP ROLE IF EXISTS %1").arg(banco.postgres.papel));
            admin.command(QStringLiteral("CREATE ROLE %1 LOGIN %2 PASSWORD 'senha-antiga-1'")
                              .arg(banco.postgres.papel, QString::fromLatin1(c.atributos)));
        }
        // The previous round left its connection settings in the process.
        EsquecerConfiguracaoDeConexao();
        Instalacao instalacao(campos(), banco, SystemClock::instance());
        const auto r = ExecucaoDasEtapas().executar(instalacao.etapas(false));
        ASSERT_TRUE(r.concluida) << "step " << r.etapa << ": " << r.mensagem.toStdString();
        const QString nota = u"O usuário %1 tinha direitos sobre todo o servidor PostgreSQL que o Vendrix não usa "
                             "(%2); eles foram retirados."_s.arg(banco.postgres.papel, QString::fromLatin1(c.retirados));
        // The comparison works both ways: the note must be present when something was taken away
        // and absent when nothing was. `*c.retirados != 0` is true for any text of at least one
        // character.
        EXPECT_EQ(instalacao.notas().contains(nota), *c.retirados != 0) << instalacao.notas().join(u'|').toStdString();

        Session admin(m_admin);
        admin.open();
        QSqlQuery q = admin.exec(QStringLiteral("SELECT rolsuper, rolcreaterole, rolcreatedb, rolreplication, rolbypassrls, "
                                                "rolcanlogin, rolpassword FROM pg_authid WHERE rolname = ?"),
                                 {banco.postgres.papel});
        ASSERT_TRUE(q.next());
        // Columns 0 to 4 are the five server-wide rights; 5 is the right to log in, which has to
        // survive, and 6 is the verifier.
        for (int i = 0; i < 5; ++i)
            EXPECT_FALSE(q.value(i).toBool()) << "right " << i;
        EXPECT_TRUE(q.value(5).toBool());
        EXPECT_TRUE(verificadorConfere(q.value(6).toString(), SenhaDoPapel)) << "the typed password";
    }

    // The administrator's own role as the program's: refused, and untouched.
    ServidorPostgres s = banco.postgres;
    // A copy is changed, so TearDown still drops the test's own role and never the
    // administrator's.
    s.papel = s.administrador;
    try {
        // Called directly, without the other steps, because the refusal belongs to preparing the
        // role and the database.
        PrepararPapelEBanco(s, banco.tentativas);
        ADD_FAILURE() << "the administrator's role was taken as the program's";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"O usuário do Vendrix (%1) não pode ser o administrador do servidor PostgreSQL. "
                               "Informe outro usuário para o Vendrix."_s.arg(s.papel));
    }
    Session admin(m_admin);
    admin.open();
    // The administrator must still be a superuser: lowering this role as if it were the program's
    // would leave the server without its administrator.
    EXPECT_TRUE(admin.scalar(QStringLiteral("SELECT rolsuper FROM pg_roles WHERE rolname = ?"), {s.administrador}).toBool());
}

// A membership leads to powers beyond the program's database whatever the
// role's own flags say: one in a role with a server-wide right (superuser,
// CREATEROLE, CREATEDB, REPLICATION, BYPASSRLS), direct or through groups at
// any depth, in a role that runs programs or reads and writes files as the
// server, or in one that reads or changes every database, is taken away and
// said. Each case then tries, as the program's own connection, what that
// membership gave: to become the group, to grant itself a server power, to
// run a program, to read and change a table of another database.
// The cases below each run a whole install: they are dealt out to three
// tests that ctest runs side by side.
constexpr int PartesDosPoderes = 3;
// The parameter is the index of the first case a test takes, not a case of its own.
class PoderesDoPapel : public InstalacaoNoPostgres, public ::testing::WithParamInterface<int>
{
};

// For each case the role is given its powers, the installation runs, and the result is checked
// three times: by the note, by a walk over the memberships in the catalogue, and by trying the
// powers on real connections.
TEST_P(PoderesDoPapel, AMembershipWithServerPowersIsTakenAwayAndSaid)
{
    // Roles, databases and replication slots are all visible to the whole cluster, so these names
    // derive from the test's own to stay apart from tests running beside it.
    const QString grupo = banco.postgres.papel + QStringLiteral("_grupo");
    const QString grupo2 = banco.postgres.papel + QStringLiteral("_grupo2");
    const QString outro = banco.postgres.banco + QStringLiteral("_outro");
    const QString criado = banco.postgres.banco + QStringLiteral("_criado");
    const QString slot = banco.postgres.papel + QStringLiteral("_slot");
    // An attempt the program's role must be refused, on its own database or
    // on another database of the server; or a step between two attempts,
    // which may go through.
    struct Tentativa
    {
        QString sql;
        bool noOutroBanco = false;
        // False for a step that only sets the scene for the next attempt; its outcome is then
        // ignored.
        bool recusada = true;
    };
    struct Caso
    {
        const char *nome;
        QStringList preparo; // {papel} the program's role, {grupo}/{grupo2} groups, {adm} the administrator
        // What the note must list, word for word. For a power reached through groups it names the
        // group the role is directly a member of, not the role further up.
        QString retirados;
        QList<Tentativa> tentativas;
    };
    const Tentativa seTornarGrupo{u"SET ROLE {grupo}"_s};
    const Tentativa concederProgramas{u"GRANT pg_execute_server_program TO {papel}"_s};
    const Tentativa lerOutroBanco{u"SELECT segredo FROM vx_segredo"_s, true};
    // Returns to the role's own identity between two attempts. After a group was entered and used
    // to grant the role a power, the next statement has to try that power as the role itself; as
    // the group it would prove nothing.
    const Tentativa voltarAoPapel{u"RESET ROLE"_s, false, false};
    const Tentativa rodarPrograma{u"COPY vx_saida FROM PROGRAM 'echo invadido'"_s};
    // The cases cover each kind of power held directly, then through one group, then through two,
    // and one group that does not inherit. SET ROLE reaches through a membership without
    // inheritance, so that last kind must be removed as well.
    const Caso casos[] = {
        {"a superuser", {u"ALTER ROLE {papel} SUPERUSER"_s}, u"SUPERUSER"_s, {}},
        {"a member of the administrator", {u"GRANT {adm} TO {papel}"_s}, u"membro de {adm}"_s, {}},
        {"a member through a group", {u"CREATE ROLE {grupo} NOLOGIN"_s, u"GRANT {adm} TO {grupo}"_s, u"GRANT {grupo} TO {papel}"_s},
         u"membro de {grupo}"_s, {seTornarGrupo}},
        {"a member of a superuser group", {u"CREATE ROLE {grupo} NOLOGIN SUPERUSER"_s, u"GRANT {grupo} TO {papel}"_s},
         u"membro de {grupo}"_s, {seTornarGrupo}},
        {"a member of a group that creates roles",
         {u"CREATE ROLE {grupo} NOLOGIN CREATEROLE"_s, u"GRANT {grupo} TO {papel}"_s}, u"membro de {grupo}"_s,
         {seTornarGrupo, concederProgramas, voltarAoPapel, rodarPrograma}},
        {"a member of a group that creates databases",
         {u"CREATE ROLE {grupo} NOLOGIN CREATEDB"_s, u"GRANT {grupo} TO {papel}"_s}, u"membro de {grupo}"_s,
         {seTornarGrupo, {u"CREATE DATABASE {criado}"_s}}},
        {"a member of a replication group",
         {u"CREATE ROLE {grupo} NOLOGIN REPLICATION"_s, u"GRANT {grupo} TO {papel}"_s}, u"membro de {grupo}"_s,
         {seTornarGrupo, {u"SELECT pg_create_physical_replication_slot('{slot}')"_s}}},
        {"a member of a group that bypasses row security",
         {u"CREATE ROLE {grupo} NOLOGIN BYPASSRLS"_s, u"GRANT {grupo} TO {papel}"_s}, u"membro de {grupo}"_s,
         {seTornarGrupo}},
        {"a member through a group of a group that creates roles",
         {u"CREATE ROLE {grupo2} NOLOGIN CREATEROLE"_s, u"CREATE ROLE {grupo} NOLOGIN"_s, u"GRANT {grupo2} TO {grupo}"_s,
          u"GRANT {grupo} TO {papel}"_s},
         u"membro de {grupo}"_s, {{u"SET ROLE {grupo2}"_s}, seTornarGrupo, concederProgramas, voltarAoPapel, rodarPrograma}},
        {"runs programs on the server", {u"GRANT pg_execute_server_program TO {papel}"_s},
         u"membro de pg_execute_server_program"_s, {rodarPrograma}},
        {"reads the server's files", {u"GRANT pg_read_server_files TO {papel}"_s}, u"membro de pg_read_server_files"_s,
         {{u"COPY vx_saida FROM 'PG_VERSION'"_s}}},
        {"writes the server's files", {u"GRANT pg_write_server_files TO {papel}"_s}, u"membro de pg_write_server_files"_s,
         {{u"COPY (SELECT 1) TO '/dev/null'"_s}}},
        {"reads every database", {u"GRANT pg_read_all_data TO {papel}"_s}, u"membro de pg_read_all_data"_s,
         {lerOutroBanco}},
        {"reads every database through an inherited group",
         {u"CREATE ROLE {grupo} NOLOGIN"_s, u"GRANT pg_read_all_data TO {grupo}"_s, u"GRANT {grupo} TO {papel}"_s},
         u"membro de {grupo}"_s, {lerOutroBanco, seTornarGrupo}},
        {"a group that inherits nothing still leads there through SET ROLE",
         {u"CREATE ROLE {grupo} NOLOGIN NOINHERIT"_s, u"GRANT pg_read_all_data TO {grupo}"_s, u"GRANT {grupo} TO {papel}"_s},
         u"membro de {grupo}"_s, {{u"SET ROLE pg_read_all_data"_s, true}, lerOutroBanco}},
        {"changes every database", {u"GRANT pg_write_all_data TO {papel}"_s}, u"membro de pg_write_all_data"_s,
         {{u"UPDATE vx_segredo SET segredo = 'mudado'"_s, true}, {u"INSERT INTO vx_segredo VALUES ('novo')"_s, true}}},
        {"all at once",
         {u"ALTER ROLE {papel} SUPERUSER"_s, u"GRANT {adm}, pg_execute_server_program, pg_write_server_files TO {papel}"_s},
         u"SUPERUSER, membro de pg_execute_server_program, membro de pg_write_server_files, membro de {adm}"_s, {}},
    };
    // Fills the placeholders in both the statements and the expected texts. The braces keep
    // "{grupo}" from matching inside "{grupo2}". The argument is taken by value because replace()
    // changes it in place.
    auto nomes = [&](QString t) {
        return t.replace(u"{papel}"_s, banco.postgres.papel)
            .replace(u"{grupo2}"_s, grupo2)
            .replace(u"{grupo}"_s, grupo)
            .replace(u"{adm}"_s, m_admin.UserName)
            .replace(u"{criado}"_s, criado)
            .replace(u"{slot}"_s, slot);
    };
    // What a case may leave when an attempt goes through.
    auto limpar = [&] {
        // Runs before each case and once at the end. Databases go before the roles that may own
        // them. The slot is dropped through a select over the existing slots, which does nothing
        // when there is none, where a direct call would raise an error.
        Session admin(m_admin);
        admin.open();
        for (const QString &b : {banco.postgres.banco, criado})
            admin.command(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(b));
        admin.command(u"SELECT pg_drop_replication_slot(slot_name) FROM pg_replication_slots WHERE slot_name = ?"_s,
                      {slot});
        for (const QString &r : {banco.postgres.papel, grupo, grupo2})
            admin.command(QStringLiteral("DROP ROLE IF EXISTS %1").arg(r));
    };
    // Another shop's database on the same server, with a table the program's
    // role was never given.
    {
        Session admin(m_admin);
        admin.open();
        admin.command(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(outro));
        admin.command(QStringLiteral("CREATE DATABASE %1").arg(outro));
        // A second connection is needed because the table has to be created inside the new
        // database, and a PostgreSQL session cannot switch databases.
        TVendrixDbConnectionInfo info = m_admin;
        info.Database = outro;
        Session s(info);
        s.open();
        s.command(u"CREATE TABLE vx_segredo (segredo VARCHAR(20))"_s);
        s.command(u"INSERT INTO vx_segredo VALUES ('do vizinho')"_s);
    }
    // Runs on every way out, including a fatal assertion inside the loop. TearDown drops the
    // installed database and the role again, which IF EXISTS makes harmless.
    const auto fim = qScopeGuard([&] {
        limpar();
        Session admin(m_admin);
        admin.open();
        admin.command(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(outro));
    });
    // Each test takes every third case from its own start: of the 17, parameter 0 takes 0, 3, up
    // to 15, parameter 1 takes 1, 4, up to 16, and parameter 2 takes 2, 5, up to 14. Together they
    // cover each case once, and a case added to the table is dealt out without further change.
    for (std::size_t i = GetParam(); i < std::size(casos); i += PartesDosPoderes) {
        const Caso &c = casos[i];
        SCOPED_TRACE(c.nome);
        limpar();
        QStringList preparo;
        for (const QString &sql : c.preparo)
            preparo << nomes(sql);
        // The macro makes this test stop when the helper failed fatally; the checks below would
        // otherwise run on a database that was never completed.
        ASSERT_NO_FATAL_FAILURE(instalarSobreOPapelPreparado(preparo, {notaDosPoderes(nomes(c.retirados))}));

        // No way left to such a role, as the catalogue tells ...
        Session admin(m_admin);
        admin.open();
        // Starts from the role's direct memberships and follows them upwards; UNION drops roles
        // already seen, so groups reached by two paths count once. Anything with a server-wide
        // flag, or with a name such as pg_read_server_files or pg_write_all_data, would be
        // counted. The backslash makes the underscore literal, since LIKE takes a bare one for any
        // character.
        EXPECT_EQ(admin.scalar(u"WITH RECURSIVE a(r) AS (SELECT roleid FROM pg_auth_members m JOIN pg_roles p ON p.oid = m.member "
                               "WHERE p.rolname = ? UNION SELECT m.roleid FROM pg_auth_members m JOIN a ON m.member = a.r) "
                               "SELECT COUNT(*) FROM a JOIN pg_roles g ON g.oid = a.r WHERE g.rolsuper OR g.rolcreaterole "
                               "OR g.rolcreatedb OR g.rolreplication OR g.rolbypassrls OR g.rolname LIKE 'pg\\_%server%' "
                               "OR g.rolname LIKE 'pg\\_%all\\_data'"_s,
                               {banco.postgres.papel})
                      .toInt(),
                  0);
        admin.close();
        // ... and as the program's own connection finds.
        const auto programa = comoOPapel(banco.postgres.papel, banco.postgres.banco);
        Session &s = *programa;
        // The role may still connect to the neighbour's database, because a new PostgreSQL
        // database lets every login in. A refusal there must therefore come from the rights on the
        // table and not from the connection.
        const auto noOutro = comoOPapel(banco.postgres.papel, outro);
        Session &vizinho = *noOutro;
        EXPECT_FALSE(s.scalar(u"SELECT rolsuper FROM pg_roles WHERE rolname = current_user"_s).toBool());
        // The COPY attempts need a target that exists and belongs to the role. Without it they
        // would fail for a missing table, and the test would take that for a refused power.
        s.command(u"CREATE TEMP TABLE vx_saida (linha TEXT)"_s);
        QList<Tentativa> tentativas = c.tentativas;
        // Tried in every case on top of its own attempts: becoming the administrator, running a
        // program and reading a server file must fail whichever membership was removed.
        for (const QString &sql : {u"SET ROLE %1"_s.arg(m_admin.UserName), u"COPY (SELECT 1) TO PROGRAM 'true'"_s,
                                   u"SELECT pg_read_file('PG_VERSION')"_s})
            tentativas << Tentativa{sql};
        for (const Tentativa &t : tentativas) {
            const QString sql = nomes(t.sql);
            bool recusado = false;
            // Any Error counts as a refusal, so the statements must be otherwise valid: one with a
            // mistake in it would pass without testing the power.
            try {
                (t.noOutroBanco ? vizinho : s).command(sql);
            } catch (const Error &) {
                recusado = true;
            }
            if (t.recusada) {
                EXPECT_TRUE(recusado) << sql.toStdString() << (t.noOutroBanco ? " (on another database)" : "");
            }
        }
        s.close();
        vizinho.close();
        admin.open();
        // Looks for lasting traces on the server as well: a database or slot the role managed to
        // create would be found here under its fixed name.
        EXPECT_EQ(admin.scalar(u"SELECT COUNT(*) FROM pg_database WHERE datname = ?"_s, {criado}).toInt(), 0);
        EXPECT_EQ(admin.scalar(u"SELECT COUNT(*) FROM pg_replication_slots WHERE slot_name = ?"_s, {slot}).toInt(), 0);
    }
    TVendrixDbConnectionInfo info = m_admin;
    info.Database = outro;
    Session s(info);
    s.open();
    // All rows are joined into one text, so both kinds of change show: an update would alter the
    // word, and an insert would give "do vizinho,novo".
    EXPECT_EQ(s.scalar(u"SELECT string_agg(segredo, ',') FROM vx_segredo"_s).toString(), u"do vizinho"_s)
        << "the other database is as it was";
}

// Range leaves out its end, so the parameters are 0, 1 and 2, one for each part.
INSTANTIATE_TEST_SUITE_P(Partes, PoderesDoPapel, ::testing::Range(0, PartesDosPoderes));

// The program's role is a member of no other role after the install: the
// server's own roles that reach other sessions and the server's state
// (ending them, reading their queries, a checkpoint, the server's settings)
// and an ordinary role that owns another database's table go as the
// powerful ones do, each said as what it was: a power over the whole
// server, or an ordinary role's data. Each case then tries, as the
// program's own connection, what that membership gave, against another
// application's session and database on the same server.
TEST_F(InstalacaoNoPostgres, EveryMembershipInAnotherRoleIsTakenAwayAndSaid)
{
    // `outro` and `dono` are the other application's database and the owner of its table,
    // `vizinho` is its login, and `grupo` is an ordinary group through which a server role is
    // reached.
    const QString outro = banco.postgres.banco + QStringLiteral("_outro");
    const QString dono = banco.postgres.papel + QStringLiteral("_dono");
    const QString vizinho = banco.postgres.papel + QStringLiteral("_vizinho");
    const QString grupo = banco.postgres.papel + QStringLiteral("_grupo");
    // A recognisable text the neighbour's session runs, so that it can be looked for in what the
    // program's role gets to see.
    const QString consultaDoVizinho = QStringLiteral("consulta do vizinho");
    // What the program's role must not reach: a statement refused, or one
    // whose answer must not show `revela`.
    struct Alcance
    {
        Alcance(QString sql_, bool noOutroBanco_ = false, QString revela_ = {})
            : sql(std::move(sql_)), noOutroBanco(noOutroBanco_), revela(std::move(revela_))
        {
        }
        QString sql;
        bool noOutroBanco;
        // When empty, any answer without an error counts as reached. When set, only an answer
        // containing this text does.
        QString revela;
    };
    const Alcance encerrarOVizinho{u"SELECT pg_terminate_backend({pid})"_s};
    // PostgreSQL does not refuse this query to an ordinary role; it returns the row with the
    // statement's text masked. The answer has to be inspected, since waiting for an error would
    // report the power as still there.
    const Alcance lerAConsultaDoVizinho{u"SELECT query FROM pg_stat_activity WHERE pid = {pid}"_s, false,
                                        consultaDoVizinho};
    const Alcance checkpoint{u"CHECKPOINT"_s};
    // This setting is shown only to superusers and to members of pg_read_all_settings, directly or
    // through pg_monitor, so reading it tells whether that membership is left.
    const Alcance pastaDoServidor{u"SELECT current_setting('data_directory')"_s};
    const Alcance lerTabelaDoDono{u"SELECT segredo FROM vx_do_dono"_s, true};
    const Alcance mudarTabelaDoDono{u"UPDATE vx_do_dono SET segredo = 'mudado'"_s, true};
    struct Caso
    {
        const char *nome;
        QStringList preparo; // {papel} the program's role, {dono} the other table's owner, {grupo} an ordinary group
        QStringList ditos;   // each note on what was taken away: its words, {poderes:…} the note of server powers
        QList<Alcance> alcances;
    };
    const QString dadosDoDono = u"O usuário {papel} era membro de {dono}, com acesso aos dados dele, que o Vendrix não "
                                "usa; essa participação foi retirada."_s;
    // Server powers share one note while an ordinary role gets its own, with the powers first when
    // both occur. A group that leads to a server role counts as a server power even though it is
    // an ordinary role itself.
    const Caso casos[] = {
        {"ends other sessions", {u"GRANT pg_signal_backend TO {papel}"_s}, {u"{poderes:membro de pg_signal_backend}"_s},
         {encerrarOVizinho}},
        {"reads other sessions' queries", {u"GRANT pg_read_all_stats TO {papel}"_s},
         {u"{poderes:membro de pg_read_all_stats}"_s}, {lerAConsultaDoVizinho}},
        {"runs a checkpoint", {u"GRANT pg_checkpoint TO {papel}"_s}, {u"{poderes:membro de pg_checkpoint}"_s},
         {checkpoint}},
        {"reads the server's settings", {u"GRANT pg_read_all_settings TO {papel}"_s},
         {u"{poderes:membro de pg_read_all_settings}"_s}, {pastaDoServidor}},
        {"monitors the server", {u"GRANT pg_monitor TO {papel}"_s}, {u"{poderes:membro de pg_monitor}"_s},
         {lerAConsultaDoVizinho, pastaDoServidor}},
        {"an ordinary role that owns another database's table, said as its data", {u"GRANT {dono} TO {papel}"_s},
         {dadosDoDono}, {lerTabelaDoDono, mudarTabelaDoDono, {u"SET ROLE {dono}"_s}}},
        {"an ordinary group that is a member of a server role, said as a server power",
         {u"GRANT pg_monitor TO {grupo}"_s, u"GRANT {grupo} TO {papel}"_s}, {u"{poderes:membro de {grupo}}"_s},
         {lerAConsultaDoVizinho, pastaDoServidor, {u"SET ROLE {grupo}"_s}}},
        {"all at once, the server powers in one note and the ordinary role in its own",
         {u"ALTER ROLE {papel} CREATEDB"_s,
          u"GRANT pg_signal_backend, pg_monitor, pg_checkpoint, pg_read_all_settings, pg_read_all_stats, {dono} "
          "TO {papel}"_s},
         {u"{poderes:CREATEDB, membro de pg_checkpoint, membro de pg_monitor, membro de pg_read_all_settings, membro de "
          "pg_read_all_stats, membro de pg_signal_backend}"_s,
          dadosDoDono},
         {encerrarOVizinho, lerAConsultaDoVizinho, checkpoint, pastaDoServidor, lerTabelaDoDono, mudarTabelaDoDono}},
    };
    // Names are filled in first, so a "{grupo}" inside a "{poderes:...}" text is gone before its
    // ends are looked at. The prefix is 9 characters and the closing brace 1: "{poderes:membro de
    // pg_checkpoint}" has 33, and mid(9, 23) leaves "membro de pg_checkpoint" for the full note.
    auto nomes = [&](QString t) {
        t.replace(u"{papel}"_s, banco.postgres.papel).replace(u"{dono}"_s, dono).replace(u"{grupo}"_s, grupo);
        if (t.startsWith(u"{poderes:"_s) && t.endsWith(u'}'))
            return notaDosPoderes(t.mid(9, t.size() - 10));
        return t;
    };
    // The administrator's way into the other database. Inside the loop a session of the same name
    // hides it from its declaration on, so the neighbour's login is derived from it before that
    // point.
    TVendrixDbConnectionInfo noOutro = m_admin;
    noOutro.Database = outro;
    // Another application on the same server: its database, with a table
    // of an ordinary role of its own, and a login of its own.
    {
        Session admin(m_admin);
        admin.open();
        // The database goes first because `dono` owns a table in it, and a role that owns
        // something cannot be dropped.
        admin.command(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(outro));
        for (const QString &r : {dono, vizinho, grupo})
            admin.command(QStringLiteral("DROP ROLE IF EXISTS %1").arg(r));
        admin.command(QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(dono));
        admin.command(QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(grupo));
        admin.command(QStringLiteral("CREATE ROLE %1 LOGIN").arg(vizinho));
        admin.command(QStringLiteral("CREATE DATABASE %1").arg(outro));
        Session s(noOutro);
        s.open();
        s.command(u"CREATE TABLE vx_do_dono (segredo VARCHAR(20))"_s);
        s.command(u"INSERT INTO vx_do_dono VALUES ('do dono')"_s);
        // The administrator creates and fills the table, then hands it over, which makes
        // membership in `dono` the one thing that opens it to the program's role.
        s.command(QStringLiteral("ALTER TABLE vx_do_dono OWNER TO %1").arg(dono));
    }
    // Both databases are dropped before the roles that own something in them. The guard also runs
    // when a case stops the test early.
    const auto fim = qScopeGuard([&] {
        Session admin(m_admin);
        admin.open();
        admin.command(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(outro));
        admin.command(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(banco.postgres.banco));
        for (const QString &r : {banco.postgres.papel, dono, vizinho, grupo})
            admin.command(QStringLiteral("DROP ROLE IF EXISTS %1").arg(r));
    });
    // Only the program's database and role are made anew for each case. The other application and
    // the groups stay, and with them what a case granted to `grupo`, which a case added later
    // would still find.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        {
            Session admin(m_admin);
            admin.open();
            admin.command(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(banco.postgres.banco));
            admin.command(QStringLiteral("DROP ROLE IF EXISTS %1").arg(banco.postgres.papel));
        }
        QStringList preparo, ditos;
        for (const QString &sql : c.preparo)
            preparo << nomes(sql);
        for (const QString &dito : c.ditos)
            ditos << nomes(dito);
        ASSERT_NO_FATAL_FAILURE(instalarSobreOPapelPreparado(preparo, ditos));
        {
            Session admin(m_admin);
            admin.open();
            // Here no membership at all may be left, not even in a harmless role, so the direct
            // ones are simply counted; with none of those there is nothing further to follow.
            EXPECT_EQ(admin.scalar(u"SELECT COUNT(*) FROM pg_auth_members m JOIN pg_roles p ON p.oid = m.member "
                                   "WHERE p.rolname = ?"_s,
                                   {banco.postgres.papel})
                          .toInt(),
                      0)
                << "a member of no other role";
        }

        // The other application's session, idle after its last query.
        TVendrixDbConnectionInfo doVizinho = noOutro;
        doVizinho.UserName = vizinho;
        Session sessaoDoVizinho(doVizinho);
        sessaoDoVizinho.open();
        // Asked before the marker query, because pg_stat_activity shows an idle session's last
        // statement. Any other query on this session after the marker would replace the text the
        // test looks for.
        const QString pid = sessaoDoVizinho.scalar(u"SELECT pg_backend_pid()"_s).toString();
        EXPECT_EQ(sessaoDoVizinho.scalar(u"SELECT '%1'"_s.arg(consultaDoVizinho)).toString(), consultaDoVizinho);

        const auto programa = comoOPapel(banco.postgres.papel, banco.postgres.banco);
        Session &s = *programa;
        const auto noOutro = comoOPapel(banco.postgres.papel, outro);
        Session &noOutroBanco = *noOutro;
        for (const Alcance &a : c.alcances) {
            // The process id changes with every case, so it is filled in here and not with the
            // fixed names.
            const QString sql = nomes(a.sql).replace(u"{pid}"_s, pid);
            // Assumes the power was reached until an Error, or an answer without the marked text,
            // shows otherwise. A statement that returns no rows, such as the UPDATE, thus counts
            // as reached when it does not fail.
            bool alcancou = true;
            try {
                const QString resposta = (a.noOutroBanco ? noOutroBanco : s).scalar(sql).toString();
                alcancou = a.revela.isEmpty() || resposta.contains(a.revela);
            } catch (const Error &) {
                alcancou = false;
            }
            EXPECT_FALSE(alcancou) << sql.toStdString() << (a.noOutroBanco ? " (on another database)" : "");
        }
    }
    Session s(noOutro);
    s.open();
    // One unchanged row is expected: neither the attempts nor the repeated installations may have
    // touched the other application's data.
    EXPECT_EQ(s.scalar(u"SELECT string_agg(segredo, ',') FROM vx_do_dono"_s).toString(), u"do dono"_s)
        << "the other database is as it was";
}

// An administrator who cannot take such a membership away gets a refusal
// naming it, never a success with the power left in place.
TEST_F(InstalacaoNoPostgres, AMembershipTheAdministratorCannotTakeAwayIsRefused)
{
    // An administrator who can create roles and databases but is no superuser cannot revoke
    // membership in a superuser group, which is how this test brings about a removal that fails.
    const QString grupo = banco.postgres.papel + QStringLiteral("_grupo");
    const QString administrador = banco.postgres.papel + QStringLiteral("_adm");
    {
        Session admin(m_admin);
        admin.open();
        admin.command(QStringLiteral("CREATE ROLE %1 LOGIN CREATEROLE CREATEDB").arg(administrador));
        admin.command(QStringLiteral("CREATE ROLE %1 NOLOGIN SUPERUSER").arg(grupo));
        // Gives the role a second power behind the group, so the message has two entries to name:
        // pg_read_all_data by way of the group, and the group itself.
        admin.command(QStringLiteral("GRANT pg_read_all_data TO %1").arg(grupo));
        admin.command(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'senha-antiga-1'").arg(banco.postgres.papel));
        admin.command(QStringLiteral("GRANT %1 TO %2").arg(grupo, banco.postgres.papel));
    }
    // The copy differs from the fixture only in the administrator; the role and database names
    // stay the ones TearDown drops.
    ServidorPostgres s = banco.postgres;
    s.administrador = administrador;
    try {
        PrepararPapelEBanco(s, banco.tentativas);
        ADD_FAILURE() << "reported ready with a superuser membership left";
    } catch (const Error &e) {
        // Each membership left is named, with the group it goes through.
        EXPECT_TRUE(e.message().contains(u"O usuário %1 continua membro de pg_read_all_data (por meio de %2), %2, com "
                                         "poderes sobre todo o servidor PostgreSQL"_s.arg(banco.postgres.papel, grupo)))
            << e.message().toStdString();
    }
    Session admin(m_admin);
    admin.open();
    // The refusal has to come before the database is created, so that a stopped run leaves nothing
    // half made.
    EXPECT_EQ(admin.scalar(u"SELECT COUNT(*) FROM pg_database WHERE datname = ?"_s, {banco.postgres.banco}).toInt(), 0)
        << "no database is made for a role that keeps the power";
    // The run did not go on: whoever logs in as the role keeps doing so.
    const QString verificador =
        admin.scalar(u"SELECT rolpassword FROM pg_authid WHERE rolname = ?"_s, {banco.postgres.papel}).toString();
    // A password changed before the refusal would lock out whoever already uses the role, so both
    // the old and the typed one are checked.
    EXPECT_TRUE(verificadorConfere(verificador, u"senha-antiga-1"_s)) << "the role's password is as it was";
    EXPECT_FALSE(verificadorConfere(verificador, s.senhaDoPapel)) << "the typed password was not given to the role";
    // TearDown knows nothing of the group and the extra administrator, so they are dropped here,
    // by the cluster's own administrator.
    admin.command(QStringLiteral("DROP ROLE IF EXISTS %1").arg(banco.postgres.papel));
    admin.command(QStringLiteral("DROP ROLE IF EXISTS %1").arg(grupo));
    admin.command(QStringLiteral("DROP ROLE IF EXISTS %1").arg(administrador));
}

// Makes one insert in the middle of the seeds fail, checks that every seed table is empty
// afterwards, and then runs the installation again over the database that was left.
TEST_F(InstalacaoNoPostgres, AFailureInTheSeedsLeavesNoneAndTheNextRunCompletes)
{
    {
        Instalacao instalacao(campos(), banco, SystemClock::instance());
        const QList<Instalacao::Etapa> etapas = instalacao.etapas(false);
        // The first four steps bring the database up to its finished structure and the fifth,
        // index 4, writes the seeds. A step inserted before the seeds would shift these indexes.
        for (int i = 0; i < 4; ++i)
            etapas[i].executar();
        auto db = noBancoNovo();
        // Placed after the structure exists and before the seeds run. The failing table links the
        // user to the company, so rows for other tables may already have been written and must be
        // undone.
        test::injectFailure(*db, QStringLiteral("T_USERE"), QStringLiteral("INSERT"));
        EXPECT_THROW(etapas[4].executar(), Error);
        for (const char *t : {"T_USERS", "T_USERSN", "T_USERE", "T_VENDE", "T_EMP"})
            EXPECT_EQ(linhas(*db, QString::fromLatin1(t)), 0) << t;
        // Has to be removed before the next run, which would otherwise hit the same failure.
        test::removeInjectedFailure(*db, QStringLiteral("T_USERE"));
    }
    const auto r = instalar();
    ASSERT_TRUE(r.concluida) << r.mensagem.toStdString();
    auto db = noBancoNovo();
    // Exactly one of each: the failed attempt left no row that the second could double or collide
    // with.
    EXPECT_EQ(linhas(*db, u"T_USERS"_s), 1);
    EXPECT_EQ(linhas(*db, u"T_USERE"_s), 1);
}

// A row added between two installations must survive the second, which shows that an existing
// database is updated in place and not created again.
TEST_F(InstalacaoNoPostgres, AnExistingDatabaseIsBroughtForwardNotReplaced)
{
    ASSERT_TRUE(instalar().concluida);
    {
        auto db = noBancoNovo();
        db->command(QStringLiteral("INSERT INTO T_CLI (CDEMP, DECLI) VALUES (1, 'CLIENTE ANTIGO')"));
    }
    ASSERT_TRUE(instalar().concluida);
    auto db = noBancoNovo();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM T_CLI WHERE DECLI = 'CLIENTE ANTIGO'")).toInt(), 1);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT VERSAO_DB FROM T_CONFIG ORDER BY AUTOCOD")).toString(),
              QStringLiteral(VX_APP_VERSION));
}

// Runs the first-day check on PostgreSQL, where keys written explicitly by the installer do not
// move the sequences by themselves.
TEST_F(InstalacaoNoPostgres, TheFirstDaysRegistersGetKeysOfTheirOwn)
{
    const auto r = instalar();
    ASSERT_TRUE(r.concluida) << "step " << r.etapa << ": " << r.mensagem.toStdString();
    auto db = noBancoNovo();
    osPrimeirosCadastrosDaLoja(*db);
}

// A second shop on the same server: with the first shop's login it is
// refused before that login's password is touched, and the first shop goes
// on logging in; with a login of its own it is installed beside it, each
// program logs in as its own, and neither login nor any other of the server
// connects to the other's database. The first shop's database is given the
// defaults PostgreSQL 14 makes a database with (and an upgrade from it
// keeps): its public schema the bootstrap administrator's, where any login
// creates, and any login connects; the shop installed again is closed and
// goes on working.
TEST_F(InstalacaoNoPostgres, ASecondShopOnTheServerHasALoginOfItsOwn)
{
    ASSERT_TRUE(instalar().concluida);
    // Kept as the fixed reference to the first shop, whose names and password are compared after
    // each attempt by the second.
    const ServidorPostgres primeira = banco.postgres;
    const QString leitor = primeira.papel + QStringLiteral("_leitor");
    {
        Session admin(m_admin);
        admin.open();
        // Opens the database to every login on purpose, so that the installation below has
        // something to close.
        admin.command(QStringLiteral("GRANT CONNECT, TEMPORARY ON DATABASE %1 TO PUBLIC").arg(primeira.banco));
        admin.command(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'Leitor#Senha-55'").arg(leitor));
        auto db = noBancoNovo();
        db->command(QStringLiteral("ALTER SCHEMA public OWNER TO %1").arg(m_admin.UserName));
        db->command(u"REVOKE ALL ON SCHEMA public FROM PUBLIC"_s);
        db->command(u"GRANT USAGE, CREATE ON SCHEMA public TO PUBLIC"_s);
        db->command(u"INSERT INTO T_CLI (CDEMP, DECLI) VALUES (1, 'CLIENTE DA PRIMEIRA')"_s);
    }
    {
        // As it is, any login of the server creates in it.
        const auto s = comoOPapel(leitor, primeira.banco, u"Leitor#Senha-55"_s);
        // Shows that the loosened rights really take effect. Without this, the refusal checked at
        // the end could be due to the setup and not to the repeated installation.
        s->command(u"CREATE TABLE vx_do_leitor (x INT)"_s);
        s->command(u"DROP TABLE vx_do_leitor"_s);
    }
    ASSERT_TRUE(instalar().concluida) << "the first shop installed again";
    // Still names the first shop's role, but with a different password, so a password wrongly
    // replaced would show in the role's verifier. The fixture's own `banco` stays as it is for
    // TearDown.
    BancoEscolhido segunda = banco;
    segunda.postgres.banco = primeira.banco + QStringLiteral("_2");
    segunda.postgres.senhaDoPapel = QStringLiteral("Outra#Senha-88");
    // The first shop's database is dropped here too, because the reader is later granted CONNECT
    // on it and PostgreSQL does not drop a role that still holds rights. The second role's name is
    // spelled out because `segunda` carries the first shop's role for part of the test.
    const auto fim = qScopeGuard([&] {
        Session admin(m_admin);
        admin.open();
        admin.command(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(segunda.postgres.banco));
        admin.command(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(primeira.banco));
        for (const QString &papel : {primeira.papel + QStringLiteral("_2"), leitor})
            admin.command(QStringLiteral("DROP ROLE IF EXISTS %1").arg(papel));
    });
    // Returns the stored verifier, not the password itself; the callers check a password against
    // it.
    const auto senhaDoPapel = [&](const QString &papel) {
        Session admin(m_admin);
        admin.open();
        return admin.scalar(u"SELECT rolpassword FROM pg_authid WHERE rolname = ?"_s, {papel}).toString();
    };

    {
        // The same login for the second shop, as the installer offers it.
        test::ScopedHome outraLoja;
        EsquecerConfiguracaoDeConexao();
        Instalacao instalacao(campos(), segunda, SystemClock::instance());
        const auto r = ExecucaoDasEtapas().executar(instalacao.etapas(false));
        EXPECT_FALSE(r.concluida);
        EXPECT_EQ(r.etapa, 2);
        EXPECT_EQ(r.mensagem,
                  u"O usuário %1 já é usado por outro banco deste servidor PostgreSQL (%2), de outra loja ou de outro "
                  "programa: a senha dele não foi trocada. Cada loja tem o seu usuário; informe outro usuário para o "
                  "Vendrix. A instalação não continuou."_s.arg(primeira.papel, primeira.banco));
        EXPECT_TRUE(verificadorConfere(senhaDoPapel(primeira.papel), SenhaDoPapel)) << "the first shop's password";
        Session admin(m_admin);
        admin.open();
        // No trace of the second database may remain when its login was refused.
        EXPECT_EQ(admin.scalar(u"SELECT COUNT(*) FROM pg_database WHERE datname = ?"_s, {segunda.postgres.banco}).toInt(), 0);
    }
    EsquecerConfiguracaoDeConexao();
    oProgramaEntraComoOPapel(primeira.papel);

    // A login of its own on the first shop's database: not its to fill.
    segunda.postgres.papel = primeira.papel + QStringLiteral("_2");
    {
        // Combines the second shop's login with the first shop's database; a further copy keeps
        // `segunda` correct for the installation that follows.
        BancoEscolhido noBancoDaPrimeira = segunda;
        noBancoDaPrimeira.postgres.banco = primeira.banco;
        try {
            PrepararPapelEBanco(noBancoDaPrimeira.postgres, noBancoDaPrimeira.tentativas);
            ADD_FAILURE() << "a login of another shop was given the first shop's database";
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), u"O banco %1 já existe neste servidor PostgreSQL e pertence ao usuário %2, não ao "
                                   "usuário %3 informado. Informe o usuário do Vendrix desse banco ou outro nome de "
                                   "banco. A instalação não continuou."_s.arg(primeira.banco, primeira.papel,
                                                                               segunda.postgres.papel));
        }
        Session admin(m_admin);
        admin.open();
        // A query without rows gives an invalid value, so this states that the role was not
        // created before the refusal.
        EXPECT_FALSE(admin.scalar(u"SELECT 1 FROM pg_roles WHERE rolname = ?"_s, {segunda.postgres.papel}).isValid())
            << "nothing is made for it";
    }

    // A login of its own.
    {
        test::ScopedHome outraLoja;
        EsquecerConfiguracaoDeConexao();
        Instalacao instalacao(campos(), segunda, SystemClock::instance());
        const auto r = ExecucaoDasEtapas().executar(instalacao.etapas(false));
        ASSERT_TRUE(r.concluida) << "step " << r.etapa << ": " << r.mensagem.toStdString();
        // Checked while the second home is still in force. The settings are then forgotten, so
        // that the next check reads the first shop's files again.
        oProgramaEntraComoOPapel(segunda.postgres.papel);
        EsquecerConfiguracaoDeConexao();
    }
    oProgramaEntraComoOPapel(primeira.papel);
    EXPECT_TRUE(verificadorConfere(senhaDoPapel(primeira.papel), SenhaDoPapel));
    EXPECT_TRUE(verificadorConfere(senhaDoPapel(segunda.postgres.papel), segunda.postgres.senhaDoPapel));

    // Each shop works in its own database: its data kept, a table of its own made.
    for (const auto &[papel, senha, nome] : {std::tuple{primeira.papel, SenhaDoPapel, primeira.banco},
                                             std::tuple{segunda.postgres.papel, segunda.postgres.senhaDoPapel,
                                                        segunda.postgres.banco}}) {
        SCOPED_TRACE(papel.toStdString());
        const auto s = comoOPapel(papel, nome, senha);
        // Creating a table shows that closing the public schema to others did not close it to the
        // shop's own login.
        EXPECT_NO_THROW(s->command(u"CREATE TABLE vx_da_loja (x INT)"_s));
        // The customer must be in the first database and not in the second: 1 and 0. That also
        // shows the two installations did not end up in the same one.
        EXPECT_EQ(s->scalar(u"SELECT COUNT(*) FROM T_CLI WHERE DECLI = 'CLIENTE DA PRIMEIRA'"_s).toInt(),
                  papel == primeira.papel ? 1 : 0);
    }

    // No other login connects to a shop's database: the other shop's, nor
    // one the shops know nothing of.
    struct Vizinho
    {
        QString papel, senha, banco;
    } vizinhos[] = {{primeira.papel, SenhaDoPapel, segunda.postgres.banco},
                    {segunda.postgres.papel, segunda.postgres.senhaDoPapel, primeira.banco},
                    {leitor, u"Leitor#Senha-55"_s, primeira.banco},
                    {leitor, u"Leitor#Senha-55"_s, segunda.postgres.banco}};
    for (const Vizinho &v : vizinhos) {
        SCOPED_TRACE(v.papel.toStdString() + " on " + v.banco.toStdString());
        EXPECT_THROW(comoOPapel(v.papel, v.banco, v.senha), Error) << "connected to another shop's database";
    }
    // A login the shop lets in by name (a reader of its reports) connects,
    // and creates nothing in its public schema.
    {
        // Granted by name to this one login, which a shop may do for itself; the connection must
        // then succeed while everything inside stays closed.
        Session admin(m_admin);
        admin.open();
        admin.command(QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2").arg(primeira.banco, leitor));
    }
    const auto s = comoOPapel(leitor, primeira.banco, u"Leitor#Senha-55"_s);
    EXPECT_THROW(s->command(u"CREATE TABLE vx_intrusa (x INT)"_s), Error);
    // The right to connect brings no right to the tables, so even reading the company is refused.
    EXPECT_THROW(s->scalar(u"SELECT COUNT(*) FROM T_EMP"_s), Error);
}

// What the program reads back: the connection file names server, database,
// port and engine; the password comes from the secret box, never the file.
TEST_F(InstalacaoNoPostgres, ConnectionFileAndSecretBoxReadBackByTheProgram)
{
    ASSERT_TRUE(instalar().concluida);

    // The file is stored compressed, so it is expanded before searching; looking for the password
    // in the compressed bytes would prove nothing.
    const QByteArray arquivo = Zlib::decompress(test::readFile(ArquivoZipDeConexao()), 1 << 20);
    EXPECT_TRUE(arquivo.contains("DRIVER=PostgreSQL")) << arquivo.toStdString();
    // Section and keys as the program reads them.
    for (const QString &linha : {u"[CNX_BD]"_s, u"SERVIDOR="_s + m_admin.Server, u"DATABASE="_s + banco.postgres.banco,
                                 u"PORTA="_s + m_admin.Port, u"USUARIO="_s + banco.postgres.papel})
        EXPECT_TRUE(QString::fromUtf8(arquivo).split(QRegularExpression(u"\\r?\\n"_s)).contains(linha))
            << linha.toStdString() << " in " << arquivo.toStdString();
    EXPECT_FALSE(arquivo.contains(SenhaDoPapel.toUtf8()));
    const QByteArray guardada = test::readFile(ArquivoDaSenhaDoLogin());
    // The prefix marks the value as encrypted, and the clear password must not occur anywhere in
    // the file.
    EXPECT_TRUE(guardada.startsWith("enc1:"));
    EXPECT_FALSE(guardada.contains(SenhaDoPapel.toUtf8()));
    const int permissoes = int(QFile::permissions(ArquivoDaSenhaDoLogin()));
    // Two separate masks: the owner must have both read and write, while group and others must
    // have no bit at all. Comparing the whole value would also depend on further flags Qt sets for
    // the current user.
    EXPECT_EQ(permissoes & int(QFileDevice::ReadOwner | QFileDevice::WriteOwner),
              int(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_EQ(permissoes & int(QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                               | QFileDevice::WriteOther),
              0)
        << "readable by its owner only";

    // Forgetting comes before loading, so the values compared below are read from the files and
    // not left over from the installer's own run.
    EsquecerConfiguracaoDeConexao();
    CarregarConfiguracaoDeConexao();
    const ConfiguracaoDeConexao &c = ConfiguracaoDeConexaoAtual();
    EXPECT_EQ(DriverDoTexto(c.Driver), tddPostgreSQL);
    EXPECT_EQ(c.Servidor, m_admin.Server);
    EXPECT_EQ(c.Porta, m_admin.Port);
    EXPECT_EQ(c.Banco, banco.postgres.banco);
    EXPECT_EQ(UsuarioDaConfiguracao(c), banco.postgres.papel);
    EXPECT_EQ(SenhaDoLoginDaAplicacao(), SenhaDoPapel);
    // The variable overrides the stored password while it is set. It is removed again at once,
    // because the last check must log in with what the installer stored.
    qputenv("VENDRIX_DB_PASSWORD", "da-variavel");
    EXPECT_EQ(SenhaDoLoginDaAplicacao(), QStringLiteral("da-variavel")) << "the variable comes first";
    qunsetenv("VENDRIX_DB_PASSWORD");

    // The program's own connection reaches the installed database.
    oProgramaEntraComoOPapel(banco.postgres.papel);
}

// The embedded database: no connection file (one of an earlier server
// installation goes, or the program would open that server) and no kept
// password.
TEST(InstalacaoNoSQLite, NoConnectionFileAndTheProgramOpensTheEmbeddedDatabase)
{
    test::ScopedHome home;
    // Lays out what an earlier server installation leaves behind: a connection file and a kept
    // password. Without these, the checks that the files are gone would pass trivially.
    ConfiguracaoDeConexao antiga;
    antiga.Servidor = QStringLiteral("servidor-antigo");
    antiga.Banco = QStringLiteral("vendrix");
    antiga.Driver = QStringLiteral("PostgreSQL");
    GravarConfiguracaoDeConexao(antiga);
    GravarSenhaDoLoginDaAplicacao(QStringLiteral("antiga"));

    // A default BancoEscolhido selects the embedded database, which the driver check below
    // confirms.
    Instalacao instalacao(campos(), BancoEscolhido{}, SystemClock::instance());
    const auto r = ExecucaoDasEtapas().executar(instalacao.etapas(false));
    ASSERT_TRUE(r.concluida) << r.mensagem.toStdString();
    // Both forms of the connection file have to be gone, since either of them would lead the
    // program back to the old server.
    EXPECT_FALSE(QFile::exists(ArquivoZipDeConexao()));
    EXPECT_FALSE(QFile::exists(ArquivoIniDeConexao()));
    EXPECT_FALSE(QFile::exists(ArquivoDaSenhaDoLogin()));
    // With no file to read, loading must fall back to the embedded engine.
    CarregarConfiguracaoDeConexao();
    EXPECT_EQ(DriverDoTexto(ConfiguracaoDeConexaoAtual().Driver), tddSQLite);
    TConexao conexao;
    EXPECT_EQ(conexao.Connect().scalar(QStringLiteral("SELECT CDUSU FROM T_USERS")).toString(), u"JOSE"_s);
    // The same checks as on PostgreSQL, through the program's own connection, so a difference
    // between the engines in what is stored would show.
    aEmpresaComoOProgramaLe(conexao.Connect());
    osCadastrosComoDigitados(conexao.Connect());
    // Leaves no settings in the process for the next test, which runs under another home.
    EsquecerConfiguracaoDeConexao();
}

// The first-day inserts on the embedded engine. The sequence check is skipped there, so the keys
// given to the new rows are what is tested.
TEST(InstalacaoNoSQLite, TheFirstDaysRegistersGetKeysOfTheirOwn)
{
    test::ScopedHome home;
    Instalacao instalacao(campos(), BancoEscolhido{}, SystemClock::instance());
    const auto r = ExecucaoDasEtapas().executar(instalacao.etapas(false));
    ASSERT_TRUE(r.concluida) << r.mensagem.toStdString();
    TConexao conexao;
    osPrimeirosCadastrosDaLoja(conexao.Connect());
    EsquecerConfiguracaoDeConexao();
}

TEST(InstalacaoNoPostgresNomes, ANameThatIsNotPlainIsRefusedBeforeAnythingIsSent)
{
    // Needs neither the fixture nor a cluster, so it runs on machines where the other PostgreSQL
    // tests are skipped.
    ServidorPostgres s;
    s.servidor = QStringLiteral("127.0.0.1");
    s.porta = QStringLiteral("1"); // nothing listens: a send would fail otherwise
    s.senhaDoPapel = QStringLiteral("x");
    // The names cover a quote followed by SQL, a leading digit, no name at all and letters outside
    // ASCII. Database and role names go into statements as identifiers, which cannot be passed as
    // bound values, so the check on the name has to come first.
    for (const char *nome : {"vendrix\"; DROP DATABASE postgres; --", "1vendrix", "", "ação"}) {
        SCOPED_TRACE(nome);
        s.banco = QString::fromUtf8(nome);
        try {
            PrepararPapelEBanco(s, {1, 0});
            ADD_FAILURE() << "accepted";
        } catch (const Error &e) {
            // The beginning of the message tells the refusal of a name from a failed connection,
            // which would also arrive as an Error but with another text.
            EXPECT_TRUE(e.message().startsWith(u"Nome invalido"_s)) << e.message().toStdString();
        }
    }
}

} // namespace
