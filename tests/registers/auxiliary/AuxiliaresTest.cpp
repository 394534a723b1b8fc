#include "core/db/Session.h"
#include "core/dm/Referencias.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/shell/LembretesEmAtraso.h"
#include "core/shell/Senhas.h"
#include "core/util/Clock.h"
#include "core/util/ControleDeTentativas.h"
#include "core/util/Error.h"
#include "core/util/PasswordHash.h"
#include "core/util/SecretBox.h"
#include "registers/auxiliary/AcoesDoLembrete.h"
#include "registers/auxiliary/AlteracaoDeSenha.h"
#include "registers/auxiliary/CadastroDeIndicadores.h"
#include "registers/auxiliary/CadastroDeVendedores.h"
#include "registers/auxiliary/EstadosECidades.h"
#include "registers/auxiliary/ListasDeClientes.h"
#include "registers/auxiliary/RelatoriosDeCadastro.h"
#include "registers/auxiliary/TabelasDeCodigos.h"
#include "core/report/Renderer.h"
#include "core/report/Report.h"
#include "tests/support/DbFixture.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::registers;

// The moment handed to saves, reports and the fixed clock. Expected literals depend on it, such as
// the issue stamp "04/05/2026 10:30:00" in the supplier report, so changing it means changing
// those too.
const QDateTime Agora(QDate(2026, 5, 4), QTime(10, 30));

// Base for the database tests: SetUp leaves an updated schema with companies 1 and 2, and the two
// helpers read single values back. A test adds whatever other rows it needs.
class AuxiliaresTest : public DbTest
{
protected:
    void SetUp() override
    {
        // The base class must run first because it provides the database that db() returns. It may
        // also skip or fail the test, and a return there does not stop this method, hence the
        // check that follows.
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The structure has to be brought up to date before the insert, which needs t_emp and its
        // columns to exist.
        AtualizarEstruturaDoBanco(db());
        db().command(u"INSERT INTO t_emp (cdemp, fantemp, matriz) VALUES (1, 'MATRIZ', 'S'), (2, 'FILIAL', 'N')"_s);
    }
    // A NULL result converts to 0 here, so the helper serves for counts and integer columns but
    // does not tell NULL from a stored zero. Where that difference matters, the tests call
    // isNull() on the scalar.
    int contar(const QString &sql, const QVariantList &v = {}) { return db().scalar(sql, v).toInt(); }
    // Trimming makes the comparison independent of blanks that pad the stored text. A NULL reads
    // as an empty string.
    QString texto(const QString &sql, const QVariantList &v = {}) { return db().scalar(sql, v).toString().trimmed(); }

    // As a member it is built before SetUp runs and outlives the test body, so files written under
    // the home during a test can still be searched at its end.
    ScopedHome home;
};

// Salespeople.

TEST_P(AuxiliaresTest, SalespersonSaveAsATable)
{
    // Company 0 is planted by SQL, and the key is left to the table and read back by name below.
    // The row is used after the loop to show what loading does with a salesperson who has no
    // company.
    db().command(u"INSERT INTO t_vende (deven, cdemp, ativosn) VALUES ('ANTIGO', 0, 'S')"_s);
    AlinharIdentidade(db(), u"t_vende"_s, u"cdven"_s);
    const int antigo = db().scalar(u"SELECT cdven FROM t_vende WHERE deven = 'ANTIGO'"_s).toInt();
    // The fields up to the e-mail are what the user typed, with the company and the receipt as raw
    // text. The last three are what the row must hold afterwards. The sale share is what the
    // receipt leaves of 100: receipt 30 gives 70, receipt 10 gives 90.
    struct Caso
    {
        const char *regra;
        int codigo;
        QString empresa, recebimento, uservpn, email;
        int empresaGravada;
        QString percven, uservpnGravado;
    };
    const Caso casos[] = {
        {"receipt 30: 70 at the sale", 0, u"2"_s, u"30"_s, u"joao@loja.com.br"_s, u""_s, 2, u"70"_s, u"joao@loja.com.br"_s},
        {"receipt empty: 100 at the sale", 0, u"2"_s, u""_s, u"jv"_s, u""_s, 2, u"100"_s, u"jv"_s},
        {"blank VPN user takes the e-mail", 0, u"1"_s, u"10"_s, u"  "_s, u"Maria@Loja.com.br"_s, 1, u"90"_s,
         u"maria@loja.com.br"_s},
        {"company box empty: the head office", 0, u""_s, u"0"_s, u"x"_s, u""_s, 1, u"100"_s, u"x"_s},
        {"company box not a number: the head office", 0, u"abc"_s, u"0"_s, u"x"_s, u""_s, 1, u"100"_s, u"x"_s},
        {"a typed code that does not exist is a new row", 9999, u"2"_s, u"0"_s, u"x"_s, u""_s, 2, u"100"_s, u"x"_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        Vendedor v;
        v.cdven = c.codigo;
        v.deven = u"vendedor novo"_s;
        // Text that does not parse becomes zero, so the empty receipt box ends as 100 - 0 = 100 at
        // the sale.
        v.percrec = Currency::parse(c.recebimento).value_or(Currency());
        v.uservpn = c.uservpn;
        v.email = c.email;
        // The company goes in as text beside the record, because the box may be empty or hold
        // "abc". The returned key is the one the row really got, and the checks below look the row
        // up by it.
        const int chave = CadastroDeVendedores(db()).Salvar(v, c.empresa, 1, Agora);
        ASSERT_GT(chave, 0);
        EXPECT_NE(chave, 9999) << "the table gives the code";
        EXPECT_EQ(contar(u"SELECT cdemp FROM t_vende WHERE cdven = ?"_s, {chave}), c.empresaGravada);
        // Both sides are compared as Currency, so the number of decimals a database returns does
        // not matter: 70 and 70.00 are equal.
        EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT percven FROM t_vende WHERE cdven = ?"_s, {chave})),
                  Currency::parse(c.percven).value());
        EXPECT_EQ(texto(u"SELECT uservpn FROM t_vende WHERE cdven = ?"_s, {chave}), c.uservpnGravado);
        EXPECT_EQ(texto(u"SELECT deven FROM t_vende WHERE cdven = ?"_s, {chave}), u"VENDEDOR NOVO"_s);
    }
    // A loaded salesperson of company 0 shows the logged company and is saved with it.
    std::optional<Vendedor> v = CadastroDeVendedores(db()).Carregar(antigo, 2);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->cdemp, 2);
    // The loaded record still carries its key, so this save must change the existing row. The
    // company passed is the 2 that Carregar put in place of the stored 0.
    CadastroDeVendedores(db()).Salvar(*v, QString::number(v->cdemp), 1, Agora);
    EXPECT_EQ(contar(u"SELECT cdemp FROM t_vende WHERE cdven = ?"_s, {antigo}), 2);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_vende WHERE deven = 'ANTIGO'"_s), 1) << "an update, not a new row";
}

// The two passwords are stored in different ways. The login password becomes a hash that can only
// be checked against a typed one, while the VPN password is encrypted so that it can be recovered.
TEST_P(AuxiliaresTest, SalespersonPasswordsAreNeverStoredAsTyped)
{
    Vendedor v;
    v.deven = u"ANA"_s;
    v.senha = u"SEGREDO1"_s;
    v.senhaVpn = u"VPNSECRETA"_s;
    const int chave = CadastroDeVendedores(db()).Salvar(v, u"1"_s, 1, Agora);
    const QString senha = texto(u"SELECT senha FROM t_vende WHERE cdven = ?"_s, {chave});
    const QString vpn = texto(u"SELECT senhavpn FROM t_vende WHERE cdven = ?"_s, {chave});
    EXPECT_TRUE(shell::VerificarSenha(u"SEGREDO1"_s, senha)) << "the hash the login checks";
    EXPECT_FALSE(senha.contains(u"SEGREDO1"_s));
    EXPECT_TRUE(SecretBox::isEncrypted(vpn));
    EXPECT_EQ(SecretBox::decrypt(vpn), u"VPNSECRETA"_s);

    // An untouched box keeps both.
    std::optional<Vendedor> lido = CadastroDeVendedores(db()).Carregar(chave, 1);
    ASSERT_TRUE(lido);
    EXPECT_TRUE(lido->senha.isEmpty()) << "never read back";
    // Since the passwords themselves are not loaded, these two flags are how a caller learns that
    // one is stored.
    EXPECT_TRUE(lido->temSenha && lido->temSenhaVpn);
    lido->deven = u"ANA MARIA"_s;
    // The password fields are empty in this save, and empty means unchanged. The stored texts are
    // then compared character by character with the earlier ones, so clearing or replacing either
    // of them would show.
    CadastroDeVendedores(db()).Salvar(*lido, u"1"_s, 1, Agora);
    EXPECT_EQ(texto(u"SELECT senha FROM t_vende WHERE cdven = ?"_s, {chave}), senha);
    EXPECT_EQ(texto(u"SELECT senhavpn FROM t_vende WHERE cdven = ?"_s, {chave}), vpn);

    // Nothing under the home (logs included) holds either password.
    QDirIterator it(home.path(), QDir::Files, QDirIterator::Subdirectories);
    // The search comes last so that it covers files written by both saves and by the load between
    // them.
    while (it.hasNext()) {
        const QByteArray conteudo = readFile(it.next());
        EXPECT_FALSE(conteudo.contains("SEGREDO1") || conteudo.contains("VPNSECRETA")) << it.filePath().toStdString();
    }
}

// The remote-access registry step against the platform's stand-in.
TEST(RegistroDeAcessos, InsertUpdateSkipOrFail)
{
    // The server runs inside the test on a port of its own, and that port serves both as the
    // platform's address and as the REST server named in the cases.
    StandInServer server;
    TPlataformaConfig config;
    config.servidor = server.url();
    config.usuario = u"loja"_s;
    config.senha = u"senha-da-plataforma"_s;
    // The client is given the test authority's certificate file, which belongs to the test's own
    // key infrastructure and not to the system's store.
    config.caFile = TestPki::instance().caFile();
    // A guard only: the stand-in answers in milliseconds.
    config.timeoutMs = 30000;
    RegistroDeAcessosDaPlataforma registro(config, u"BASE"_s, u"12345678000195"_s);
    const QString porta = QString::number(server.port());
    // It stays in scope until the test ends, so its port number remains the refused one for the
    // unreachable case.
    const PortaRecusada fechada;
    const QString portaFechada = QString::number(fechada.porta());

    const TRegistroVendedor comArroba{u"JOAO"_s, u"joao@loja.com.br"_s, u""_s, u"92"_s, u"999990000"_s};
    // It differs from the record above in the login alone. The missing "@" is what must keep this
    // salesperson from being sent.
    const TRegistroVendedor semArroba{u"JOAO"_s, u"joao"_s, u""_s, u"92"_s, u"999990000"_s};
    // The method does double duty: it names the write that must follow the query, and when empty
    // it says that the platform must receive no request at all, not even the query.
    struct Caso
    {
        const char *regra;
        QByteArray resposta;
        TRegistroVendedor vendedor;
        QString servidor, porta;
        PassoDoAcesso esperado;
        QByteArray metodo; // the write expected, empty: none
    };
    // The text in "Result" decides between the two writes: the validated message leads to POST,
    // and the other answer tried here leads to PUT. The three skipped cases answer with an empty
    // object because that answer must not be asked for.
    const Caso casos[] = {
        {"validated: a new login is inserted", R"({"Result":"Login, validado com sucesso!"})", comArroba,
         u"127.0.0.1"_s, porta, PassoDoAcesso::Inserido, "POST"},
        {"any other answer: the login is updated", R"({"Result":"Login ja cadastrado"})", comArroba, u"127.0.0.1"_s,
         porta, PassoDoAcesso::Atualizado, "PUT"},
        {"an address in the setting counts by its host", R"({"Result":"Login ja cadastrado"})", comArroba,
         u"https://127.0.0.1/"_s, porta, PassoDoAcesso::Atualizado, "PUT"},
        {"unreachable server: skipped", R"({})", comArroba, u"127.0.0.1"_s, portaFechada, PassoDoAcesso::Ignorado, ""},
        {"no at sign: never sent", R"({})", semArroba, u"127.0.0.1"_s, porta, PassoDoAcesso::Ignorado, ""},
        {"no REST server: skipped", R"({})", comArroba, u""_s, porta, PassoDoAcesso::Ignorado, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        // The routes are set again on each pass because the answer to the query changes with the
        // case. Both writes are accepted, so a wrong choice shows up in the recorded method and
        // not as a server error.
        server.route("GET", "/login", StandInResponse::json(200, c.resposta));
        server.route("POST", "/login", StandInResponse::json(200, "{}"));
        server.route("PUT", "/login", StandInResponse::json(200, "{}"));
        // The server keeps the requests of earlier cases. Remembering the count and taking the
        // list from there on isolates those of this case.
        const int antes = server.requestCount();
        EXPECT_EQ(RegistrarAcessoDoVendedor(registro, c.servidor, c.porta, c.vendedor), c.esperado);
        const QList<StandInRequest> pedidos = server.requests().mid(antes);
        if (c.metodo.isEmpty()) {
            EXPECT_TRUE(pedidos.isEmpty());
            continue;
        }
        // A registration is two requests in a fixed order, the query by e-mail and then the write.
        // The size is asserted because the lines below index both entries.
        ASSERT_EQ(pedidos.size(), 2);
        EXPECT_EQ(pedidos.at(0).method, "GET");
        EXPECT_EQ(pedidos.at(0).queryValue(u"email"_s), u"joao@loja.com.br"_s);
        EXPECT_EQ(pedidos.at(1).method, c.metodo);
        EXPECT_TRUE(pedidos.at(1).body.contains("\"login\":\"joao@loja.com.br\""));
        // Basic authentication is the Base64 form of "user:password", here the user and password
        // set in the configuration above.
        EXPECT_EQ(pedidos.at(1).header("Authorization"), "Basic " + QByteArray("loja:senha-da-plataforma").toBase64());
    }
    // A failing registry and a port that is no number raise.
    server.route("GET", "/login", StandInResponse::json(200, R"({"Result":"Login, validado com sucesso!"})"));
    // The query still succeeds here, so the error comes from the write. This marks the line
    // between the outcomes: an unreachable REST server is skipped quietly, but a platform that
    // answers 500 raises an Error.
    server.route("POST", "/login", StandInResponse::text(500, "falha interna"));
    EXPECT_THROW(RegistrarAcessoDoVendedor(registro, u"127.0.0.1"_s, porta, comArroba), Error);
    EXPECT_THROW(RegistrarAcessoDoVendedor(registro, u"127.0.0.1"_s, u"80a"_s, comArroba), Error);
}

// Deleting a row that another register still uses.

TEST_P(AuxiliaresTest, DeletionRefusalsAsATable)
{
    db().command(u"INSERT INTO t_uf (cduf, uf, deuf) VALUES (1, 'AM', 'AMAZONAS'), (2, 'PA', 'PARA'), (3, 'RR', 'RORAIMA')"_s);
    // The states were inserted with explicit keys, which in PostgreSQL do not advance the sequence
    // behind a key column. The alignment therefore follows the insert.
    AlinharIdentidade(db(), u"t_uf"_s, u"cduf"_s);
    // BELEM carries the abbreviation "XX" but state code 2, so state 2 can be found in use only
    // through the code. RORAIMA, code 3, has no city and can be deleted.
    db().command(u"INSERT INTO t_cid (autocod, decid, uf, cduf) VALUES (10, 'MANAUS', 'AM', 1), (11, 'BELEM', 'XX', 2), "
                 "(12, 'PARINTINS', 'AM', 1), (13, 'LIVRE', 'AM', 1)"_s);
    AlinharIdentidade(db(), u"t_cid"_s, u"autocod"_s);
    db().command(u"INSERT INTO t_bai (codcid, debai) VALUES (10, 'CENTRO')"_s);
    // This one customer holds city 12, price table 7 and sale block 4 in use. City 13, price table
    // 8 and block 5 have no user and are their counterparts that must go.
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, codcidcli, precpra, codbloq) VALUES (1, 1, 'ANA', 12, 7, 4)"_s);
    db().command(u"INSERT INTO t_tabpreco (codtab, detab) VALUES (7, 'ATACADO'), (8, 'LIVRE')"_s);
    db().command(u"INSERT INTO t_bloq (cdbloq, debloq, lib_opr) VALUES (4, 'DEVEDOR', 'N'), (5, 'LIVRE', 'S')"_s);
    const QString emUso = QString::fromUtf16(MensagemRegistroEmUso);
    const QString comCidades = u"Existem cidades cadastradas para esta UF, impossível excluir!"_s;
    struct Caso
    {
        const char *regra;
        // The deletion is kept as a function so that it runs inside the loop, under its own trace
        // and try block, and not while the table of cases is being built.
        std::function<void()> excluir;
        QString mensagem; // empty: deleted
        QString restante;  // the count that tells whether the row is still there
    };
    const Caso casos[] = {
        {"a state named by a city's abbreviation", [&] { CadastroDeEstados(db()).Excluir(1); }, comCidades,
         u"SELECT COUNT(*) FROM t_uf WHERE cduf = 1"_s},
        {"a state named by a city's state code alone", [&] { CadastroDeEstados(db()).Excluir(2); }, comCidades,
         u"SELECT COUNT(*) FROM t_uf WHERE cduf = 2"_s},
        {"a state without cities", [&] { CadastroDeEstados(db()).Excluir(3); }, {},
         u"SELECT COUNT(*) FROM t_uf WHERE cduf = 3"_s},
        {"a city with a district", [&] { CadastroDeCidades(db()).Excluir(10); }, emUso,
         u"SELECT COUNT(*) FROM t_cid WHERE autocod = 10"_s},
        {"a city of a customer", [&] { CadastroDeCidades(db()).Excluir(12); }, emUso,
         u"SELECT COUNT(*) FROM t_cid WHERE autocod = 12"_s},
        {"a city no one uses", [&] { CadastroDeCidades(db()).Excluir(13); }, {},
         u"SELECT COUNT(*) FROM t_cid WHERE autocod = 13"_s},
        {"a price table of a customer",
         [&] { CadastroDeCodigos(db(), *TabelaDeCodigosDaClasse(u"TF_CadTabPreco"_s)).Excluir(7); }, emUso,
         u"SELECT COUNT(*) FROM t_tabpreco WHERE codtab = 7"_s},
        {"a price table no one uses",
         [&] { CadastroDeCodigos(db(), *TabelaDeCodigosDaClasse(u"TF_CadTabPreco"_s)).Excluir(8); }, {},
         u"SELECT COUNT(*) FROM t_tabpreco WHERE codtab = 8"_s},
        {"a sale block in use", [&] { CadastroDeCodigos(db(), *TabelaDeCodigosDaClasse(u"TF_CadBloq"_s)).Excluir(4); },
         emUso, u"SELECT COUNT(*) FROM t_bloq WHERE cdbloq = 4"_s},
        {"a sale block no one uses",
         [&] { CadastroDeCodigos(db(), *TabelaDeCodigosDaClasse(u"TF_CadBloq"_s)).Excluir(5); }, {},
         u"SELECT COUNT(*) FROM t_bloq WHERE cdbloq = 5"_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        if (c.mensagem.isEmpty()) {
            EXPECT_NO_THROW(c.excluir());
            EXPECT_EQ(contar(c.restante), 0);
            continue;
        }
        try {
            c.excluir();
            // This line is reached only if nothing was thrown. ADD_FAILURE records the failure
            // without leaving the test, so the count below is still checked.
            ADD_FAILURE() << "deleted";
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), c.mensagem);
        }
        EXPECT_EQ(contar(c.restante), 1);
    }
}

// States and cities.

TEST_P(AuxiliaresTest, CitiesKeepTheirStatesAbbreviationAndMissingIbgeCodes)
{
    db().command(u"INSERT INTO t_uf (cduf, uf, deuf) VALUES (1, 'AM', 'AMAZONAS'), (2, 'PA', 'PARA')"_s);
    Cidade c;
    c.decid = u"manaus"_s;
    c.cduf = 1;
    c.ddd = u"92"_s;
    // The caller gives the state by code alone. Salvar finds the abbreviation for it, so code 1
    // ends up as "AM" in the city's row.
    const int manaus = CadastroDeCidades(db()).Salvar(c);
    EXPECT_EQ(texto(u"SELECT uf FROM t_cid WHERE autocod = ?"_s, {manaus}), u"AM"_s);
    EXPECT_EQ(contar(u"SELECT ibge FROM t_cid WHERE autocod = ?"_s, {manaus}), 0) << "an empty box is stored as 0";
    // ASSERT is needed because the next line takes the first element, which an empty list does not
    // have.
    ASSERT_EQ(CadastroDeCidades(db()).CidadesSemIbge().size(), 1);
    EXPECT_EQ(CadastroDeCidades(db()).CidadesSemIbge().first().deuf, u"AMAZONAS"_s);

    // Another state: both its code and its abbreviation are stored.
    c.cduf = 2;
    // No key is set by the test, yet this save must land on the same row. It works because the
    // first Salvar left the new key in c, so the object now stands for an existing city.
    CadastroDeCidades(db()).Salvar(c);
    EXPECT_EQ(texto(u"SELECT uf FROM t_cid WHERE autocod = ?"_s, {manaus}), u"PA"_s);
    EXPECT_EQ(contar(u"SELECT cduf FROM t_cid WHERE autocod = ?"_s, {manaus}), 2);

    // MANAUS is the only city in the table, so giving it a code must empty the list of cities
    // without one.
    CadastroDeCidades(db()).DefinirIbge(manaus, 1302603);
    EXPECT_EQ(contar(u"SELECT ibge FROM t_cid WHERE autocod = ?"_s, {manaus}), 1302603);
    EXPECT_TRUE(CadastroDeCidades(db()).CidadesSemIbge().isEmpty());
    Cidade semNome;
    EXPECT_THROW(CadastroDeCidades(db()).Salvar(semNome), Error) << "a city needs its name";
    const struct
    {
        const char *regra;
        int cduf;
    } semEstado[] = {{"no state chosen", 0}, {"a state the register does not hold", 99}};
    // Both ways of lacking a state, 0 and the unknown code 99, must give the same message and
    // leave no row. A new Cidade is built for each, so no key is carried over from one attempt to
    // the next.
    for (const auto &caso : semEstado) {
        Cidade c2;
        c2.decid = u"SANTAREM"_s;
        c2.cduf = caso.cduf;
        try {
            CadastroDeCidades(db()).Salvar(c2);
            ADD_FAILURE() << caso.regra << ": saved";
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), u"Informe a UF da Cidade!"_s) << caso.regra;
        }
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cid WHERE decid = 'SANTAREM'"_s), 0) << caso.regra;
    }
}

TEST(PesquisaIbge, TheNameIsEncodedIntoTheQuery)
{
    // The name is trimmed and then percent-encoded as UTF-8: "ã" becomes %C3%A3 and a space %20.
    // The "&" must become %26, or it would end the nome parameter. The slash that closes the base
    // address is not doubled.
    EXPECT_EQ(EnderecoDaPesquisaIbge(u"https://ibge.exemplo/"_s, u" São João & Cia "_s),
              u"https://ibge.exemplo/home/geociencias/areaterritorial/area.php?nome=S%C3%A3o%20Jo%C3%A3o%20%26%20Cia"
              "&codigo=&submit.x=0&submit.y=0"_s);
}

// Code tables.

// The staff's positions and salary ranges, the customer service's
// procedures and the specialities name their own required field when it is
// left empty, and nothing is written.
TEST_P(AuxiliaresTest, ARequiredCodeLeftEmptySaysWhichField)
{
    // One row for each code table: the class name that selects it, the values with the required
    // one blank, the message expected and the query that counts its rows. Blanks and a null string
    // are both tried as "empty".
    const struct
    {
        const char16_t *classe;
        QVariantList valores;
        QString mensagem;
        QString contagem;
    } casos[] = {
        {u"Tf_cadCargo", {u"  "_s}, u"Campo Descrição Obrigatório"_s, u"SELECT COUNT(*) FROM t_cargo"_s},
        {u"Tf_procedimento", {u" "_s}, u"Campo Descrição Obrigatório"_s, u"SELECT COUNT(*) FROM t_proc"_s},
        {u"Tf_especialidade", {QString()}, u"Campo Descrição Obrigatório"_s,
         u"SELECT COUNT(*) FROM t_especialidade"_s},
        {u"Tf_CadInsulmoFuncionario", {QString()}, u"Campo Salário Obrigatório"_s,
         u"SELECT COUNT(*) FROM t_insulmoSalarioFuncionario"_s},
    };
    for (const auto &c : casos) {
        const QString classe = QString::fromUtf16(c.classe);
        SCOPED_TRACE(classe.toStdString());
        const TabelaDeCodigos *tabela = TabelaDeCodigosDaClasse(classe);
        // The lookup returns a pointer, which is null when no table matches the class name.
        // Stopping here keeps the dereference below from running on it.
        ASSERT_NE(tabela, nullptr);
        // The count is compared before and after instead of with zero, so rows already in the
        // table do not disturb the check.
        const int antes = contar(c.contagem);
        // Key 0 stands for a row not yet stored. The line is a named variable because Gravar
        // writes back into it.
        LinhaDeCodigo linha{0, c.valores};
        try {
            CadastroDeCodigos(db(), *tabela).Gravar(linha, u"caixa1"_s, Agora);
            ADD_FAILURE() << "saved";
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), c.mensagem);
        }
        EXPECT_EQ(contar(c.contagem), antes);
    }
}

TEST_P(AuxiliaresTest, CodeTablesShowTheirStoredKeysAtOnce)
{
    const TabelaDeCodigos &grupos = *TabelaDeCodigosDaClasse(u"TF_CadGruCli"_s);
    CadastroDeCodigos g(db(), grupos);
    // Only the name is filled in. Gravar completes the line in place: the key becomes the stored
    // one and the third value becomes the user, in upper case.
    LinhaDeCodigo a{0, {u"VAREJO"_s, {}, {}}};
    LinhaDeCodigo b{0, {u"ATACADO"_s, {}, {}}};
    g.Gravar(a, u"caixa1"_s, Agora);
    g.Gravar(b, u"caixa1"_s, Agora);
    EXPECT_GT(a.chave, 0);
    EXPECT_EQ(b.chave, a.chave + 1) << "two groups in a row, consecutive stored keys";
    EXPECT_EQ(texto(u"SELECT grc_usu FROM t_gruc WHERE grc_cod = ?"_s, {a.chave}), u"CAIXA1"_s);
    EXPECT_EQ(a.valores.at(2).toString(), u"CAIXA1"_s);
    EXPECT_THROW(g.Excluir(a.chave), Error) << "groups are kept";

    // A new price table changed before the window is reopened keeps the change.
    CadastroDeCodigos precos(db(), *TabelaDeCodigosDaClasse(u"TF_CadTabPreco"_s));
    // The rate is typed with a decimal comma and the rate type in lower case. They must be stored
    // as the number 10.5 and as "D".
    LinhaDeCodigo t{0, {u"PROMO"_s, u"10,5"_s, u"d"_s}};
    precos.Gravar(t, u"caixa1"_s, Agora);
    ASSERT_GT(t.chave, 0);
    t.valores[0] = u"PROMOCAO"_s;
    // The first save left the key in t, so this one is an update. If the key had stayed 0, the
    // table would hold two rows and the count below would be 2.
    precos.Gravar(t, u"caixa1"_s, Agora);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_tabpreco"_s), 1);
    EXPECT_EQ(texto(u"SELECT detab FROM t_tabpreco WHERE codtab = ?"_s, {t.chave}), u"PROMOCAO"_s);
    EXPECT_EQ(texto(u"SELECT tptaxa FROM t_tabpreco WHERE codtab = ?"_s, {t.chave}), u"D"_s);
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT txtab FROM t_tabpreco WHERE codtab = ?"_s, {t.chave})),
              Currency::parse(u"10,5").value());

    // Departments: company 1, upper case.
    CadastroDeCodigos dep(db(), *TabelaDeCodigosDaClasse(u"TF_CadDepar"_s));
    LinhaDeCodigo d{0, {u"limpeza"_s}};
    dep.Gravar(d, u"caixa1"_s, Agora);
    EXPECT_EQ(texto(u"SELECT desbdep FROM t_subdep WHERE cdsbdep = ?"_s, {d.chave}), u"LIMPEZA"_s);
    // The line has no field for the company, so the 1 must come from the table's own rule and not
    // from the caller.
    EXPECT_EQ(contar(u"SELECT cdemp FROM t_subdep WHERE cdsbdep = ?"_s, {d.chave}), 1);
    EXPECT_EQ(dep.Listar().first().valores.first().toString(), u"LIMPEZA"_s);

    // A sale block needs its release flag, and only S or N.
    CadastroDeCodigos bloq(db(), *TabelaDeCodigosDaClasse(u"TF_CadBloq"_s));
    // One flag is missing and the other is a letter outside S and N. Both are tried before the
    // count, so a single zero shows that neither attempt left a row.
    LinhaDeCodigo semFlag{0, {u"DEVEDOR"_s, u""_s}};
    LinhaDeCodigo flagErrada{0, {u"DEVEDOR"_s, u"x"_s}};
    EXPECT_THROW(bloq.Gravar(semFlag, u"caixa1"_s, Agora), Error);
    EXPECT_THROW(bloq.Gravar(flagErrada, u"caixa1"_s, Agora), Error);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_bloq"_s), 0);
    LinhaDeCodigo certa{0, {u"DEVEDOR"_s, u"n"_s}};
    bloq.Gravar(certa, u"caixa1"_s, Agora);
    EXPECT_EQ(texto(u"SELECT lib_opr FROM t_bloq WHERE cdbloq = ?"_s, {certa.chave}), u"N"_s);
}

// The password change.

TEST_P(AuxiliaresTest, PasswordChange)
{
    db().command(u"INSERT INTO t_users (cdusu, deusu, senha, ativo) VALUES ('CAIXA1', 'Caixa', ?, 'S')"_s,
                 {PasswordHash::hash(u"antiga1"_s)});
    // This clock stands still, so the waiting time that follows repeated failures cannot run out
    // while the test is under way.
    struct Relogio final : Clock
    {
        QDateTime now() const override { return Agora; }
    } relogio;
    // The attempts are counted in this object, outside AlteracaoDeSenha, and it must outlive the
    // object that is given it.
    ControleDeTentativas tentativas(relogio);
    AlteracaoDeSenha a(db(), tentativas);
    struct Caso
    {
        const char *regra;
        QString atual, nova, confirmacao, mensagem;
    };
    // Each case breaks one rule and meets the others, so its message is unambiguous. "nova1234"
    // against "Nova1234" shows that case counts. The two empty boxes agree with each other, which
    // leaves the length rule to refuse them.
    const Caso casos[] = {
        {"wrong current password", u"errada"_s, u"nova1234"_s, u"nova1234"_s, u"Senha atual incorreta!"_s},
        {"mismatched confirmation", u"antiga1"_s, u"nova1234"_s, u"Nova1234"_s,
         u"A confirmação da nova senha está incorreta!"_s},
        {"empty new password", u"antiga1"_s, u""_s, u""_s, u"A senha deve ter pelo menos 8 caracteres."_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        try {
            a.Conferir(u"CAIXA1"_s, c.atual, c.nova, c.confirmacao);
            ADD_FAILURE() << "accepted";
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), c.mensagem);
        }
    }
    EXPECT_NO_THROW(a.Conferir(u"CAIXA1"_s, u"antiga1"_s, u"nova1234"_s, u"nova1234"_s));
    // Gravar receives neither the current password nor the confirmation, so a caller has to pass
    // Conferir first. The value it stores is a hash, as the lines below check.
    a.Gravar(u"CAIXA1"_s, u"nova1234"_s);
    const QString guardada = texto(u"SELECT senha FROM t_users WHERE cdusu = 'CAIXA1'"_s);
    EXPECT_TRUE(PasswordHash::isHash(guardada));
    EXPECT_TRUE(shell::VerificarSenha(u"nova1234"_s, guardada)) << "the next login accepts the new one";
    EXPECT_FALSE(shell::VerificarSenha(u"antiga1"_s, guardada));
    EXPECT_FALSE(db().scalar(u"SELECT updatedat FROM t_users WHERE cdusu = 'CAIXA1'"_s).isNull());

    // Repeated failures put the brake on: even the right password waits.
    for (int i = 0; i < 3; ++i)
        EXPECT_THROW(a.Conferir(u"CAIXA1"_s, u"errada"_s, u"x"_s, u"x"_s), Error);
    try {
        // "nova1234" is the current password by now, and "outra123" has eight characters and
        // matches its confirmation. Every other rule is met, so only the brake can refuse this
        // call.
        a.Conferir(u"CAIXA1"_s, u"nova1234"_s, u"outra123"_s, u"outra123"_s);
        ADD_FAILURE() << "the brake let it through";
    } catch (const Error &e) {
        EXPECT_NE(e.message(), u"Senha atual incorreta!"_s) << "the brake's own message";
    }
}

// The overdue reminder.

class LembreteTest : public AuxiliaresTest
{
protected:
    void SetUp() override
    {
        AuxiliaresTest::SetUp();
        // The check is repeated because a return inside the parent's SetUp does not stop this one.
        // Without it the inserts would run with no database ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        db().command(u"INSERT INTO t_users (cdusu, deusu, setor) VALUES ('JOAO', 'Joao', 'VENDAS')"_s);
        db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (1, 1, 'ANA')"_s);
    }
    // Plants a call for customer 1 on the given day. The day is stored at midnight and the hour
    // goes apart as text that may be blank. The second subject holds only blanks around ";", so it
    // must add no line to the memo.
    void ligacao(int autocod, const QDate &dia, const char *hora)
    {
        db().command(u"INSERT INTO t_ligcli (autocod, cdcli, cdemp, usuario, retorno, data, hragend, st, assunto, "
                     "assunto2) VALUES (?, 1, 1, 'JOAO', ?, ?, ?, 'A', 'ligar; levar catalogo', '  ;  ')"_s,
                     {autocod, QDateTime(dia, QTime(0, 0)).toString(u"yyyy-MM-dd HH:mm:ss"_s),
                      QDateTime(dia, QTime(0, 0)).toString(u"yyyy-MM-dd HH:mm:ss"_s), QString::fromLatin1(hora)});
    }
    // The reader is an administrator who sees every call, so what a test finds missing is missing
    // because of its time and not because of the reader's scope.
    static shell::LeitorDaAgenda leitorDeTodas()
    {
        shell::LeitorDaAgenda l;
        l.administrador = true;
        l.alcance = shell::LeitorDaAgenda::Alcance::Todas;
        return l;
    }
    // Keeps the order in which Listar returns the reminders, so the tests can check the order as
    // well as the contents.
    QList<int> devidos(const QDateTime &agora)
    {
        QList<int> r;
        for (const auto &x : shell::LembretesEmAtraso::Listar(db(), leitorDeTodas(), agora))
            r << x.autocod;
        return r;
    }
};

TEST_P(LembreteTest, DueTimesPostponementsAndHandOver)
{
    const QDate hoje = Agora.date();
    ligacao(1, hoje, "14:00");
    ligacao(2, hoje, "");
    // A reminder falls due 30 minutes before its time. A blank time counts as 00:00, so call 2 is
    // due from 23:30 on the day before, and at 23:29 nothing is due yet.
    EXPECT_EQ(devidos(QDateTime(hoje.addDays(-1), QTime(23, 29))), QList<int>{});
    EXPECT_EQ(devidos(QDateTime(hoje.addDays(-1), QTime(23, 30))), QList<int>{2}) << "blank time: 23:30 the day before";
    EXPECT_EQ(devidos(QDateTime(hoje, QTime(13, 29))), QList<int>{2});
    EXPECT_EQ(devidos(QDateTime(hoje, QTime(13, 30))), (QList<int>{2, 1})) << "14:00 is due from 13:30";

    const auto lembrete = shell::LembretesEmAtraso::Listar(db(), leitorDeTodas(), Agora);
    ASSERT_FALSE(lembrete.isEmpty());
    EXPECT_EQ(AcoesDoLembrete::LinhasDoMemo(lembrete.first()), (QStringList{u"ligar"_s, u"levar catalogo"_s}))
        << "split at \";\", empty pieces dropped";

    // Postponed: 15, 10 and 5 minutes, then the fourth time due again at once.
    QDateTime t(hoje, QTime(14, 0));
    const int minutos[] = {15, 10, 5};
    // Each turn postpones at the moment the reminder is due again. From 14:00 the new times are
    // 14:15, 14:25 and 14:30. It is checked one minute before and exactly on the minute, and qt
    // counts the postponements so far.
    for (int i = 0; i < 3; ++i) {
        AcoesDoLembrete::Adiar(db(), u"A"_s, 1, 1, t);
        EXPECT_FALSE(devidos(t.addSecs(minutos[i] * 60 - 60)).contains(1)) << "postponement " << i + 1;
        EXPECT_TRUE(devidos(t.addSecs(minutos[i] * 60)).contains(1)) << "postponement " << i + 1;
        EXPECT_EQ(contar(u"SELECT qt FROM t_ligcli WHERE autocod = 1"_s), i + 1);
        t = t.addSecs(minutos[i] * 60);
    }
    // The fourth postponement starts the cycle over: the count returns to 0 and the postponed hour
    // is cleared. The original 14:00 then rules again, and since t is now 14:30 the call is due at
    // once.
    AcoesDoLembrete::Adiar(db(), u"A"_s, 1, 1, t);
    EXPECT_EQ(contar(u"SELECT qt FROM t_ligcli WHERE autocod = 1"_s), 0);
    EXPECT_TRUE(db().scalar(u"SELECT nvhora FROM t_ligcli WHERE autocod = 1"_s).isNull());
    EXPECT_TRUE(devidos(t).contains(1)) << "the fourth postponement: due at once";

    // Handed over: an hour for everyone, the count reset.
    AcoesDoLembrete::Adiar(db(), u"A"_s, 2, 1, t);
    AcoesDoLembrete::Entregar(db(), u"A"_s, 2, 1, u"TECNICO"_s, t);
    EXPECT_EQ(contar(u"SELECT qt FROM t_ligcli WHERE autocod = 2"_s), 0);
    EXPECT_EQ(texto(u"SELECT operador FROM t_ligcli WHERE autocod = 2"_s), u"TECNICO"_s);
    EXPECT_FALSE(devidos(t.addSecs(59 * 60)).contains(2));
    EXPECT_TRUE(devidos(t.addSecs(60 * 60)).contains(2));
}

TEST_P(LembreteTest, OperatorsAreTechniciansElseActiveSalespeople)
{
    // Only CARLA and BRUNO qualify. FORA is kept out by naosomafat "S", INATIVO by not being
    // active and the last row by its blank name. A NULL in naosomafat, as BRUNO has, does not
    // exclude. CARLA is inserted first to show that the order comes from the code.
    db().command(u"INSERT INTO t_vende (cdven, deven, ativosn, naosomafat) VALUES (3, 'CARLA', 'S', 'N'), "
                 "(1, 'BRUNO', 'S', NULL), (2, 'FORA', 'S', 'S'), (4, 'INATIVO', 'N', 'N'), (5, '  ', 'S', 'N')"_s);
    EXPECT_EQ(AcoesDoLembrete::Operadores(db()), (QStringList{u"BRUNO"_s, u"CARLA"_s})) << "no technician: by code";
    // As soon as a technician exists the salespeople disappear from the list, which is then sorted
    // by name.
    db().command(u"INSERT INTO t_tecnico (nome) VALUES ('ZECA'), ('ALVARO')"_s);
    EXPECT_EQ(AcoesDoLembrete::Operadores(db()), (QStringList{u"ALVARO"_s, u"ZECA"_s}));
}

// Reports.

QString textoDoPdf(const report::Document &doc, const QString &nome)
{
    // The PDF is written to the artifact folder under the name given, so callers put the database
    // kind in the name to keep one run from overwriting the other's file.
    const QString arquivo = artifactDir(u"registers"_s) + u'/' + nome;
    report::writePdf(doc, arquivo);
    QProcess p;
    // The program pdftotext must be installed where the tests run. The option -layout keeps the
    // columns of a line together, and the final "-" sends the text to standard output.
    p.start(u"pdftotext"_s, {u"-layout"_s, arquivo, u"-"_s});
    // EXPECT is used because the ASSERT macros need a function that returns void. If the program
    // does not start, the wait also returns false and the caller gets an empty text.
    EXPECT_TRUE(p.waitForFinished(30000))
        << p.program().toStdString() << " did not end: " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_P(AuxiliaresTest, SupplierReportByNameRangeAndGroup)
{
    // The dotted code gives the tree: 3.1.01 lies under 3.1, while 3.2 is a neighbour. The group
    // is chosen by codred, so choosing 10 must also bring in the suppliers of account 11 but not
    // those of 12.
    db().command(u"INSERT INTO t_placon (codred, codcta, decta) VALUES (10, '3.1', 'DESPESAS'), "
                 "(11, '3.1.01', 'ALUGUEL'), (12, '3.2', 'IMPOSTOS'), (1234, '4', 'OUTRAS')"_s);
    db().command(u"INSERT INTO t_for (cdfor, cdemp, defor, cidfor, codred, ativofor, cnpj_cpffor) VALUES "
                 "(1, 1, 'ATACADO', 'MANAUS', 11, 'S', '04252011000110'), (2, 1, 'BAZAR', 'BELEM', 12, NULL, ''), "
                 "(3, 1, 'C', 'MANAUS', 10, 'S', ''), (4, 1, 'CASA', 'MANAUS', 10, 'S', ''), "
                 "(5, 1, 'DORMENTE', 'MANAUS', 1234, 'N', '')"_s);
    RelatorioDeFornecedores r(db());
    const auto nomes = [&](const FiltroDeFornecedores &f) {
        QStringList n;
        for (const QVariantList &l : r.Fornecedores(f))
            n << l.at(1).toString();
        return n;
    };
    EXPECT_EQ(nomes({}), (QStringList{u"ATACADO"_s, u"BAZAR"_s, u"C"_s, u"CASA"_s})) << "active or empty, by name";
    FiltroDeFornecedores faixa;
    faixa.inicial = u"A"_s;
    // The bounds are compared with whole names, not first letters. "C" itself is inside the range,
    // and "CASA", which is greater than "C", is outside.
    faixa.final = u"C"_s;
    EXPECT_EQ(nomes(faixa), (QStringList{u"ATACADO"_s, u"BAZAR"_s, u"C"_s})) << "CASA sorts above C";
    FiltroDeFornecedores grupo;
    grupo.grupo = 10;
    EXPECT_EQ(nomes(grupo), (QStringList{u"ATACADO"_s, u"C"_s, u"CASA"_s})) << "the group and its sub-accounts";
    FiltroDeFornecedores inativos;
    inativos.inativos = true;
    inativos.grupo = 1234;
    EXPECT_EQ(nomes(inativos), QStringList{u"DORMENTE"_s}) << "a four-digit account chosen whole";
    FiltroDeFornecedores cidade;
    cidade.cidade = u"BELEM"_s;
    EXPECT_EQ(nomes(cidade), QStringList{u"BAZAR"_s});

    const QList<GrupoDeDespesa> grupos = r.GruposDeDespesa();
    QStringList textos;
    for (const GrupoDeDespesa &g : grupos)
        textos << g.Texto();
    // The code is padded to three digits, so 11 shows as "011", and a longer one such as 1234 is
    // shown whole. The order follows the account's name, not its code.
    EXPECT_EQ(textos, (QStringList{u"011 - ALUGUEL"_s, u"010 - DESPESAS"_s, u"012 - IMPOSTOS"_s, u"1234 - OUTRAS"_s}));
    EXPECT_EQ(r.Cidades(), (QStringList{u"BELEM"_s, u"MANAUS"_s}));

    // The printed list, read back by an independent tool.
    const QString t = textoDoPdf(ListaDeFornecedores(r.Fornecedores(faixa), Agora)->build(),
                                 u"fornecedores-%1.pdf"_s.arg(isPostgres() ? u"pg"_s : u"sqlite"_s));
    EXPECT_TRUE(t.contains(u"RELAÇÃO DE FORNECEDORES - Resumido"_s)) << t.toStdString();
    EXPECT_TRUE(t.contains(u"EMISSÃO: 04/05/2026 10:30:00"_s));
    EXPECT_TRUE(t.contains(u"ATACADO"_s) && t.contains(u"BAZAR"_s));
    EXPECT_FALSE(t.contains(u"CASA"_s)) << "left out by the name range";
    EXPECT_TRUE(t.contains(u"PÁGINA: 1"_s) && t.contains(u"Sistema Vendrix"_s));

    // The city renamed in every supplier; an empty name is refused.
    EXPECT_THROW(r.CorrigirCidade(u"MANAUS"_s, u"  "_s), Error);
    // The refused change must leave the rows as they were. The four are suppliers 1, 3, 4 and 5,
    // so the inactive one counts too, and the successful change below reports the same number.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_for WHERE cidfor = 'MANAUS'"_s), 4);
    EXPECT_EQ(r.CorrigirCidade(u"MANAUS"_s, u"manaus-am"_s), 4);
    EXPECT_EQ(r.Cidades(), (QStringList{u"BELEM"_s, u"MANAUS-AM"_s}));
}

TEST_P(AuxiliaresTest, SalespeopleAndProductGroupLists)
{
    // ALICE has the higher code and ZILDA the lower, so finding ALICE first proves the order by
    // name. The product groups below are arranged in the same way.
    db().command(u"INSERT INTO t_vende (cdven, deven, cdemp, pcomven, metamens) VALUES (7, 'ZILDA', 1, 2.5, 1500), "
                 "(8, 'ALICE', 2, 3, 2000.75)"_s);
    db().command(u"INSERT INTO t_gritens (cdgru, degru, perccomgru) VALUES (1, 'MERCEARIA', 1.5), (2, 'BEBIDAS', 2)"_s);
    const QString sufixo = isPostgres() ? u"pg"_s : u"sqlite"_s;
    const QString v = textoDoPdf(ListaDeVendedores(db(), Agora)->build(), u"vendedores-%1.pdf"_s.arg(sufixo));
    EXPECT_TRUE(v.contains(u"RELAÇÃO DE VENDEDORES"_s)) << v.toStdString();
    EXPECT_LT(v.indexOf(u"ALICE"_s), v.indexOf(u"ZILDA"_s)) << "by name";
    // Numbers are printed with a point for thousands and a comma for decimals: 2000.75 becomes
    // "2.000,75" and 2.5 becomes "2,50".
    EXPECT_TRUE(v.contains(u"2.000,75"_s) && v.contains(u"2,50"_s));
    const QString g = textoDoPdf(ListaDeGruposDeProdutos(db(), Agora)->build(), u"grupos-%1.pdf"_s.arg(sufixo));
    EXPECT_TRUE(g.contains(u"RELAÇÃO DE GRUPO DE PRODUTOS"_s)) << g.toStdString();
    EXPECT_LT(g.indexOf(u"BEBIDAS"_s), g.indexOf(u"MERCEARIA"_s));
    EXPECT_TRUE(g.contains(u"1,50"_s) && g.contains(u"Sistema Vendrix"_s));
}

// Active contracts.

TEST_P(AuxiliaresTest, ActiveContractsPeriodRules)
{
    const auto ativacao = [](int dia) { return QDateTime(QDate(2026, 5, dia), QTime(9, 0)).toString(u"yyyy-MM-dd HH:mm:ss"_s); };
    // The activations fall on 1, 10, 25 and 12 May, and customer 4 has none. Code 10 is there
    // beside code 1 so that a search by part of the code would be noticed.
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, dtultativ) VALUES (1, 1, 'ANTES', ?), (2, 1, 'DENTRO', ?), "
                 "(3, 1, 'DEPOIS', ?), (4, 1, 'NUNCA', NULL), (10, 1, 'DEZ', ?)"_s,
                 {ativacao(1), ativacao(10), ativacao(25), ativacao(12)});
    const auto listar = [&](FiltroDosContratos f) {
        QList<int> r;
        for (const ContratoAtivo &c : ListarContratosAtivos(db(), f))
            r << c.cdcli;
        return r;
    };
    FiltroDosContratos f;
    f.inicio = QDate(2026, 5, 5);
    f.fim = QDate(2026, 5, 20);
    EXPECT_EQ(listar(f), (QList<int>{2, 10})) << "activated in the period, by date";
    // The period is now applied to the expiry, 30 days after activation. 1 May gives 31 May and 12
    // May gives 11 June, exactly the two bounds. 10 May gives 9 June, and 25 May gives 24 June,
    // which is outside.
    f.peloVencimento = true;
    f.inicio = QDate(2026, 5, 31);
    f.fim = QDate(2026, 6, 11);
    EXPECT_EQ(listar(f), (QList<int>{1, 2, 10})) << "the 30 days run out in the period, bounds included";
    f.peloVencimento = false;
    f.naoLiberados = true;
    f.inicio = QDate(2026, 5, 5);
    f.fim = QDate(2026, 5, 20);
    EXPECT_EQ(listar(f), (QList<int>{1, 3})) << "outside the period; never activated left out";
    // Without an end, everything from 5 May on lies inside the period. The activation of 25 May is
    // then no longer outside, and only the one of 1 May remains.
    f.fim.reset();
    EXPECT_EQ(listar(f), QList<int>{1}) << "an open end: no upper bound";
    EXPECT_EQ(listar({}), (QList<int>{4, 1, 2, 10, 3})) << "every customer, those without a date first";
    FiltroDosContratos um;
    um.cliente = u"1"_s;
    EXPECT_EQ(listar(um), QList<int>{1}) << "the code by equality";
    const QList<ContratoAtivo> c = ListarContratosAtivos(db(), um);
    EXPECT_EQ(c.first().vencimento, QDate(2026, 5, 31));
}

// Social networks.

TEST_P(AuxiliaresTest, SocialNetworkSearch)
{
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (1, 1, 'ANA PAULA')"_s);
    const auto momento = [](int dia) { return QDateTime(QDate(2026, 5, dia), QTime(15, 0)).toString(u"yyyy-MM-dd HH:mm:ss"_s); };
    // The digits "92" stand at the start of a WhatsApp number in row 1, at the end of an Instagram
    // name in row 2 and at the start of a name in row 3. Only row 1 is linked to a customer.
    db().command(u"INSERT INTO t_redesoccli (autocod, cdcli, cdemp, nome, whatsapp, instagram, data) VALUES "
                 "(1, 1, 1, 'BEATRIZ', '92991112222', '@bia', ?), (2, NULL, 1, 'ANA', '11', '@ana92', ?), "
                 "(3, NULL, 1, '92 LOJA', '', '', ?)"_s,
                 {momento(4), momento(4), momento(2)});
    const auto buscar = [&](FiltroDasRedesSociais f) {
        QList<int> r;
        for (const QVariantList &l : ListarRedesSociais(db(), f))
            r << l.at(0).toInt();
        return r;
    };
    FiltroDasRedesSociais hoje;
    // A single day is both start and end. The registrations were made at 15:00, so the end has to
    // cover the whole day and not stop at its midnight.
    hoje.de = hoje.ate = QDate(2026, 5, 4);
    EXPECT_EQ(buscar(hoje), (QList<int>{2, 1})) << "today's, by name";
    EXPECT_EQ(buscar({}), (QList<int>{3, 2, 1})) << "no dates: every registration";
    FiltroDasRedesSociais digitos;
    digitos.texto = u"92"_s;
    EXPECT_EQ(buscar(digitos), (QList<int>{3, 1})) << "WhatsApp or name beginning with it; not in the middle";
    const QList<QVariantList> linhas = ListarRedesSociais(db(), hoje);
    // Row 2 comes first in the order by name, so index 1 is the registration of BEATRIZ, linked to
    // customer 1. The row without a customer stays in the list, with its name column empty.
    EXPECT_EQ(linhas.at(1).at(13).toString().trimmed(), u"ANA PAULA"_s) << "the customer's name";
    EXPECT_EQ(linhas.at(0).at(13).toString(), u""_s) << "no customer: an empty name";
    ExcluirRedeSocial(db(), 2);
    EXPECT_EQ(buscar({}), (QList<int>{3, 1}));
}

// Buyers and indicators.

TEST_P(AuxiliaresTest, IndicatorsRightsTaxIdAndSalesperson)
{
    db().command(u"INSERT INTO t_vende (cdven, deven, ativosn) VALUES (1234, 'VENDEDORA LONGA', 'S')"_s);
    // The two users differ only in their list of rights: one has none, the other just the right to
    // include. Neither may change an existing indicator.
    shell::DireitosDoUsuario semDireito(u"CAIXA1"_s, false, {});
    shell::DireitosDoUsuario incluir(u"CAIXA1"_s, false, {CadastroDeIndicadores::DireitoDeIncluir()});
    Indicador i;
    i.deindic = u"arquiteta"_s;
    i.apelindic = u"ARQ"_s;
    i.cnpjCpf = u"04.252.011/0001-10"_s;
    i.venind = 1234;
    EXPECT_THROW(CadastroDeIndicadores(db(), semDireito).Salvar(i, 1), Error) << "the right is checked in the rules";
    Indicador semApelido = i;
    // The nickname is blanked in a copy, so i stays complete for the successful save further down.
    semApelido.apelindic = u" "_s;
    try {
        CadastroDeIndicadores(db(), incluir).Salvar(semApelido, 1);
        ADD_FAILURE() << "saved without a nickname";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"Informe o Nome e o Apelido do indicador!"_s);
    }
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cadindic"_s), 0);
    const int codigo = CadastroDeIndicadores(db(), incluir).Salvar(i, 1);
    // The tax number is typed with its punctuation and stored as digits only. DocumentoFormatado
    // goes the other way and picks the mask by length: 14 digits for a CNPJ, 11 for a CPF.
    EXPECT_EQ(texto(u"SELECT cnpj_cpfind FROM t_cadindic WHERE cdindic = ?"_s, {codigo}), u"04252011000110"_s);
    EXPECT_EQ(contar(u"SELECT venind FROM t_cadindic WHERE cdindic = ?"_s, {codigo}), 1234) << "the code kept whole";
    EXPECT_EQ(CadastroDeIndicadores::DocumentoFormatado(u"04252011000110"_s), u"04.252.011/0001-10"_s);
    EXPECT_EQ(CadastroDeIndicadores::DocumentoFormatado(u"52998224725"_s), u"529.982.247-25"_s);
    EXPECT_EQ((VendedorDoIndicador{1234, u"X"_s}.Texto()), u"1234 - X"_s);
    EXPECT_EQ((VendedorDoIndicador{5, u"Y"_s}.Texto()), u"005 - Y"_s);
    // The second argument is a code to leave out of the search. With 0 the namesake is found, and
    // with the indicator's own code it is not, so a record being edited does not count as its own
    // duplicate.
    EXPECT_EQ(CadastroDeIndicadores(db(), incluir).CodigoComMesmoNome(u"ARQUITETA"_s, 0), codigo);
    EXPECT_EQ(CadastroDeIndicadores(db(), incluir).CodigoComMesmoNome(u"ARQUITETA"_s, codigo), 0);
    // Setting the code turns the same Salvar call from an inclusion into a change, which the right
    // to include does not cover.
    i.cdindic = codigo;
    EXPECT_THROW(CadastroDeIndicadores(db(), incluir).Salvar(i, 1), Error) << "changing needs its own right";
}

// Tests written with TEST_P run only once their suite is instantiated. LembreteTest is a suite of
// its own, although it derives from this one, so it needs its own line.
VX_DB_TEST_SUITE(AuxiliaresTest);
VX_DB_TEST_SUITE(LembreteTest);

} // namespace
} // namespace vx::test
