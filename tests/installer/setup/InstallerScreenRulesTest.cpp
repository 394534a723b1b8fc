/*
 * Checks the rules around the installer's screen and its unattended path: input masks, the
 * validation made before execution, progress texts, the runner of the steps, and the request read
 * from a file plus a stream of secrets. Validation cases start from telaValida, break something
 * and expect both a message and the field it belongs to. The runner is tried with small lambdas
 * that record their names, so the order of the steps can be compared as a list. The last test
 * calls the real steps, but in states where they must refuse or fail to connect.
 */
#include "installer/setup/Instalacao.h"
#include "installer/setup/InstalacaoSemJanela.h"
#include "installer/setup/ValidacaoDaTela.h"

#include "core/util/Clock.h"
#include "core/util/Error.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>

using namespace vx;
using namespace vx::installer;

namespace {

struct CasoDeMascara
{
    const char *regra;
    // A plain function pointer, so one table can serve the document, CEP and phone masks.
    QString (*formatar)(const QString &);
    const char *digitado;
    const char *mostrado;
};

class Mascaras : public ::testing::TestWithParam<CasoDeMascara> {};

TEST_P(Mascaras, TextoMostrado)
{
    EXPECT_EQ(GetParam().formatar(QString::fromUtf8(GetParam().digitado)), QString::fromUtf8(GetParam().mostrado));
}

// Separators appear only once there is a digit to follow them: 5299 becomes 529.9, while 52 stays
// bare. A document keeps the CPF grouping until the fourteenth digit, when the same digits are
// grouped afresh as a CNPJ: 529.982.247-25123 becomes 52.998.224/7251-23. A fifteenth digit is
// dropped. The phone mask has a fixed group of five after the area code, so a ten-digit landline
// shows as (92) 33334-444.
INSTANTIATE_TEST_SUITE_P(Casos, Mascaras, ::testing::Values(
    CasoDeMascara{"partial_cpf", &FormatarCpfCnpj, "5299", "529.9"},
    CasoDeMascara{"full_cpf", &FormatarCpfCnpj, "52998224725", "529.982.247-25"},
    CasoDeMascara{"two_digits_stay_as_typed", &FormatarCpfCnpj, "52", "52"},
    CasoDeMascara{"twelve_digits_keep_the_cpf_separators", &FormatarCpfCnpj, "529.982.247-251", "529.982.247-251"},
    CasoDeMascara{"thirteen_digits_stay_as_typed", &FormatarCpfCnpj, "529.982.247-2512", "529.982.247-2512"},
    CasoDeMascara{"fourteenth_digit_switches_to_cnpj", &FormatarCpfCnpj, "529.982.247-25123", "52.998.224/7251-23"},
    CasoDeMascara{"full_cnpj", &FormatarCpfCnpj, "11222333000181", "11.222.333/0001-81"},
    CasoDeMascara{"digits_beyond_the_cnpj_dropped", &FormatarCpfCnpj, "112223330001819", "11.222.333/0001-81"},
    CasoDeMascara{"partial_cep", &FormatarCep, "6901", "69.01"},
    CasoDeMascara{"three_cep_digits_as_typed", &FormatarCep, "690", "690"},
    CasoDeMascara{"full_cep", &FormatarCep, "69010060", "69.010-060"},
    CasoDeMascara{"four_phone_digits", &FormatarTelefone, "9298", "(92) 98"},
    CasoDeMascara{"eleven_digit_mobile", &FormatarTelefone, "92987654321", "(92) 98765-4321"},
    CasoDeMascara{"ten_digit_landline_in_the_mobile_mask", &FormatarTelefone, "9233334444", "(92) 33334-444"}),
    [](const auto &info) { return std::string(info.param.regra); });

TEST(RegraDoEmail, Enderecos)
{
    struct Caso
    {
        const char *email;
        bool valido;
    };
    for (const Caso &c : {Caso{"a@b.c", true}, Caso{"  loja@exemplo.com.br ", true}, Caso{"a@b.c.", true},
                          Caso{"a@.bc", false}, Caso{"a@bc.", false}, Caso{"a@bc", false}, Caso{"@b.c", false},
                          Caso{"a@b@c.d", false}, Caso{"a b@c.d", false}, Caso{"", false}}) {
        SCOPED_TRACE(c.email);
        EXPECT_EQ(EmailInformadoValido(QString::fromUtf8(c.email)), c.valido);
    }
}

// Passes validation as it stands, which the refusal cases depend on. The two e-mails differ in
// case on purpose of the rule that their comparison ignores it. papel is not set here, and the
// messages expected below show that its default is webuser.
DadosDaTela telaValida()
{
    DadosDaTela d;
    d.telefone = d.confirmacaoTelefone = QStringLiteral("(92) 98765-4321");
    d.email = QStringLiteral("loja@exemplo.com.br");
    d.confirmacaoEmail = QStringLiteral("LOJA@exemplo.com.br");
    d.senha = d.confirmacaoSenha = QStringLiteral("segredo1");
    d.postgres = true;
    d.servidor = QStringLiteral("127.0.0.1");
    d.porta = QStringLiteral("5432");
    d.banco = QStringLiteral("vendrix");
    d.administrador = QStringLiteral("postgres");
    d.senhaDoPapel = d.confirmacaoDoPapel = QStringLiteral("outra-senha");
    return d;
}

struct CasoDaTela
{
    const char *regra;
    std::function<void(DadosDaTela &)> alterar;
    const char *mensagem;
    // The field the failure must name; two cases can share a message and still be told apart from
    // a case on another field.
    CampoDaTela campo;
};

class ValidacaoAntesDaExecucao : public ::testing::TestWithParam<CasoDaTela> {};

// Each case also breaks a later check, so a check run out of order fails.
TEST_P(ValidacaoAntesDaExecucao, PrimeiraFalhaNaOrdem)
{
    DadosDaTela d = telaValida();
    GetParam().alterar(d);
    const auto falha = ValidarDadosDaTela(d);
    // ASSERT and not EXPECT: reading an empty optional in the next lines would be undefined
    // behaviour.
    ASSERT_TRUE(falha.has_value());
    EXPECT_EQ(falha->mensagem, QString::fromUtf8(GetParam().mensagem));
    EXPECT_EQ(falha->campo, GetParam().campo);
}

using C = CampoDaTela;
// Blank and different are separate failures. A password of spaces counts as missing, but a
// trailing space in the confirmation is not trimmed away and makes the two differ. A phone of
// punctuation alone counts as empty, since it holds no digit. Port 70000 is above 65535, the
// highest there is. The program's login is trimmed before it is put into a message, so "
// loja_centro " is named as loja_centro, and the message follows the login typed instead of a
// fixed webuser.
INSTANTIATE_TEST_SUITE_P(Casos, ValidacaoAntesDaExecucao, ::testing::Values(
    CasoDaTela{"phone", [](auto &d) { d.telefone = QStringLiteral("( ) -"); d.confirmacaoTelefone.clear(); },
               "Informe o telefone do contato.", C::Telefone},
    CasoDaTela{"confirmation_phone", [](auto &d) { d.confirmacaoTelefone.clear(); d.email.clear(); },
               "Informe a confirmação do telefone do contato.", C::ConfirmacaoTelefone},
    CasoDaTela{"phones_differ", [](auto &d) { d.confirmacaoTelefone = QStringLiteral("92987654320"); d.email.clear(); },
               "O telefone e a confirmação do telefone são diferentes.", C::ConfirmacaoTelefone},
    CasoDaTela{"email", [](auto &d) { d.email = QStringLiteral("loja@exemplo"); d.confirmacaoEmail.clear(); },
               "Informe um e-mail válido.", C::Email},
    CasoDaTela{"confirmation_email", [](auto &d) { d.confirmacaoEmail = QStringLiteral("@x.y"); d.senha.clear(); },
               "Informe um e-mail de confirmação válido.", C::ConfirmacaoEmail},
    CasoDaTela{"emails_differ", [](auto &d) { d.confirmacaoEmail = QStringLiteral("outra@exemplo.com"); d.senha.clear(); },
               "O e-mail e a confirmação do e-mail são diferentes.", C::ConfirmacaoEmail},
    CasoDaTela{"password", [](auto &d) { d.senha = QStringLiteral("   "); d.confirmacaoSenha.clear(); },
               "Informe a senha de login.", C::Senha},
    CasoDaTela{"confirmation_password", [](auto &d) { d.confirmacaoSenha = QStringLiteral(" "); d.servidor.clear(); },
               "Informe a confirmação da senha de login.", C::ConfirmacaoSenha},
    CasoDaTela{"passwords_differ_in_spaces", [](auto &d) { d.confirmacaoSenha = QStringLiteral("segredo1 "); d.servidor.clear(); },
               "A senha e a confirmação da senha são diferentes.", C::ConfirmacaoSenha},
    CasoDaTela{"login_rule_least_length", [](auto &d) { d.senha = d.confirmacaoSenha = QStringLiteral("12345"); d.servidor.clear(); },
               "A senha deve ter pelo menos 8 caracteres.", C::Senha},
    CasoDaTela{"server", [](auto &d) { d.servidor = QStringLiteral(" "); d.porta.clear(); },
               "Informe o servidor PostgreSQL.", C::Servidor},
    CasoDaTela{"port", [](auto &d) { d.porta = QStringLiteral("70000"); d.banco.clear(); },
               "Informe uma porta válida do servidor PostgreSQL.", C::Porta},
    CasoDaTela{"database_name_with_a_quote", [](auto &d) { d.banco = QStringLiteral("ven\"drix"); d.administrador.clear(); },
               "Informe um nome de banco válido: letras, números e \"_\", começando por uma letra.", C::Banco},
    CasoDaTela{"administrator", [](auto &d) { d.administrador = QStringLiteral("post gres"); d.senhaDoPapel.clear(); },
               "Informe o usuário administrador do PostgreSQL.", C::Administrador},
    CasoDaTela{"program_login_with_a_space", [](auto &d) { d.papel = QStringLiteral("loja 2"); d.senhaDoPapel.clear(); },
               "Informe um usuário do Vendrix válido: letras, números e \"_\", começando por uma letra.", C::Papel},
    CasoDaTela{"program_login_empty", [](auto &d) { d.papel = QStringLiteral(" "); d.senhaDoPapel.clear(); },
               "Informe um usuário do Vendrix válido: letras, números e \"_\", começando por uma letra.", C::Papel},
    CasoDaTela{"login_password", [](auto &d) { d.senhaDoPapel.clear(); },
               "Informe a senha do usuário webuser ou use Gerar.", C::SenhaDoPapel},
    CasoDaTela{"login_password_of_the_shops_own_login", [](auto &d) { d.papel = QStringLiteral(" loja_centro "); d.senhaDoPapel.clear(); },
               "Informe a senha do usuário loja_centro ou use Gerar.", C::SenhaDoPapel},
    CasoDaTela{"login_passwords_differ_of_the_shops_own_login",
               [](auto &d) { d.papel = QStringLiteral("loja_centro"); d.confirmacaoDoPapel = QStringLiteral("outra"); },
               "A senha do usuário loja_centro e a confirmação são diferentes.", C::ConfirmacaoDoPapel},
    CasoDaTela{"login_passwords_differ", [](auto &d) { d.confirmacaoDoPapel = QStringLiteral("outra"); },
               "A senha do usuário webuser e a confirmação são diferentes.", C::ConfirmacaoDoPapel}),
    [](const auto &info) { return std::string(info.param.regra); });

// The first check proves that telaValida itself is accepted, so the refusals above come from what
// each case alters. With postgres off, an empty server and an empty login password no longer
// matter; with it on, either would be refused.
TEST(ValidacaoAntesDaExecucao, EmbeddedDatabaseNeedsNoServerFields)
{
    DadosDaTela d = telaValida();
    EXPECT_FALSE(ValidarDadosDaTela(d).has_value());
    d.postgres = false;
    d.servidor.clear();
    d.senhaDoPapel.clear();
    EXPECT_FALSE(ValidarDadosDaTela(d).has_value());
}

TEST(SenhaGerada, LettersAndDigitsEachTimeNew)
{
    // The same length is expected from the unattended path when the input gives no login password.
    const QString a = GerarSenhaDoPapel();
    EXPECT_EQ(a.size(), 20);
    for (const QChar c : a)
        EXPECT_TRUE(c.isLetterOrNumber()) << a.toStdString();
    EXPECT_NE(a, GerarSenhaDoPapel());
}

TEST(Progresso, Textos)
{
    EXPECT_EQ(TextoDaEtapa(2, 6, QStringLiteral("Criando.")), QStringLiteral("Etapa 2/6: Criando."));
    // With a total of 0 there is no step to count, so the label stands alone and "Etapa 0/0" is
    // not shown.
    EXPECT_EQ(TextoDaEtapa(0, 0, QStringLiteral("Criando.")), QStringLiteral("Criando."));
    EXPECT_EQ(TextoDoTempoDecorrido(0), QStringLiteral("Tempo decorrido: 00:00:00"));
    EXPECT_EQ(TextoDoTempoDecorrido(3 * 3600 + 5 * 60 + 9), QStringLiteral("Tempo decorrido: 03:05:09"));
    EXPECT_EQ(TextoDoTempoDecorrido(25 * 3600 + 60), QStringLiteral("Tempo decorrido: 25:01:00"))
        << "a day is not wrapped";
}

TEST(ExecucaoDasEtapas, StopsAtTheFirstFailureAndAtABoundaryWhenAsked)
{
    QStringList feitas;
    // Builds a step that records its name before it may throw, so a failing step still appears in
    // feitas. The steps hold a reference to feitas, which must outlive them.
    auto etapa = [&feitas](const char *nome, bool falha = false) {
        return Instalacao::Etapa{QString::fromLatin1(nome), [&feitas, nome, falha] {
                                     feitas << QString::fromLatin1(nome);
                                     if (falha)
                                         throw Error(QStringLiteral("sem disco"));
                                 }};
    };
    ExecucaoDasEtapas e;
    QStringList anunciadas;
    // Set before executar, which calls it ahead of each step it starts: the failing b is
    // announced, c is not.
    e.aoIniciarEtapa = [&](int n, int total, const QString &l) { anunciadas << TextoDaEtapa(n, total, l); };
    // An Error thrown by a step does not escape executar. It comes back in the result, with the
    // step counted from 1, so b is 2, and the text of the Error as the message.
    const auto r = e.executar({etapa("a"), etapa("b", true), etapa("c")});
    EXPECT_FALSE(r.concluida);
    EXPECT_EQ(r.etapa, 2);
    EXPECT_EQ(r.mensagem, QStringLiteral("sem disco"));
    EXPECT_EQ(feitas, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(anunciadas, (QStringList{QStringLiteral("Etapa 1/3: a"), QStringLiteral("Etapa 2/3: b")}));

    feitas.clear();
    ExecucaoDasEtapas parada;
    QList<Instalacao::Etapa> etapas{etapa("a"), etapa("b")};
    // Replaces the body of the first step with one that asks the running object to stop. The
    // request does not cut the step short; it is seen before the next one, so feitas holds a and
    // not b. The result is then interrupted and not completed, which keeps a stop distinct from a
    // failure.
    etapas[0].executar = [&] {
        feitas << QStringLiteral("a");
        parada.pedirParada(); // asked while a step runs: that step ends first
    };
    const auto r2 = parada.executar(etapas);
    EXPECT_TRUE(r2.interrompida);
    EXPECT_FALSE(r2.concluida);
    EXPECT_EQ(feitas, QStringList{QStringLiteral("a")});
}

} // namespace

namespace {

// The unattended request: the fields from the file, every secret from
// standard input, a login password generated when none is given.
TEST(PedidoSemJanela, PostgresFieldsFromTheFileAndSecretsFromTheInput)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("instalacao.ini"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Neither the administrator nor the program's login is named here, so the values expected for
    // them below are the defaults.
    f.write("[Instalacao]\nBanco=PostgreSQL\nServidor=db.loja.lan\nPorta=6543\nNomeDoBanco=loja\n"
            "CNPJ=11.222.333/0001-81\nContato=ANA\nRaizesICPBrasil=/etc/vendrix/icp-brasil.pem\n");
    // Closed before the reader opens the same path, because buffered text might not be on disk
    // yet.
    f.close();
    for (const bool gerada : {false, true}) {
        SCOPED_TRACE(gerada);
        // The secrets carry no names, so their order is the contract: the login password twice,
        // the CSC token, the PostgreSQL administrator's password, then the password of the
        // program's login. An empty fifth line asks for a generated one, recognised below by its
        // 20 characters.
        QByteArray entrada = gerada ? "senha-adm\nsenha-adm\nTOKEN\nsenha-do-postgres\n\n"
                                    : "senha-adm\nsenha-adm\nTOKEN\nsenha-do-postgres\nsenha-do-webuser\n";
        // The stream reads through a pointer to entrada, which therefore has to live as long as
        // the stream does.
        QTextStream segredos(&entrada);
        const PedidoDeInstalacao p = LerPedidoDoArquivo(arquivo, segredos);
        EXPECT_EQ(p.banco.tipo, TipoDeBanco::PostgreSQL);
        EXPECT_EQ(p.banco.postgres.servidor, QStringLiteral("db.loja.lan"));
        EXPECT_EQ(p.banco.postgres.porta, QStringLiteral("6543"));
        EXPECT_EQ(p.banco.postgres.banco, QStringLiteral("loja"));
        EXPECT_EQ(p.banco.postgres.administrador, QStringLiteral("postgres")) << "the default";
        EXPECT_EQ(p.banco.postgres.papel, QStringLiteral("webuser"));
        EXPECT_EQ(p.banco.postgres.senhaDoAdministrador, QStringLiteral("senha-do-postgres"));
        EXPECT_EQ(p.campos.senha, QStringLiteral("senha-adm"));
        EXPECT_EQ(p.campos.tokenCsc, QStringLiteral("TOKEN"));
        EXPECT_EQ(p.campos.raizesIcpBrasil, QStringLiteral("/etc/vendrix/icp-brasil.pem"));
        if (gerada)
            EXPECT_EQ(p.banco.postgres.senhaDoPapel.size(), 20);
        else
            EXPECT_EQ(p.banco.postgres.senhaDoPapel, QStringLiteral("senha-do-webuser"));
    }
}

// Each shop on a shared server names its own login; a file that names none
// keeps the one every installation had.
TEST(PedidoSemJanela, TheShopsOwnLoginFromTheFile)
{
    QTemporaryDir pasta;
    struct Caso
    {
        const char *linha;
        // The login expected from the line above it. A key holding just a space counts like a
        // missing key: both give webuser.
        const char *papel;
    } casos[] = {{"Usuario=loja_centro\n", "loja_centro"}, {"Usuario= \n", "webuser"}, {"", "webuser"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.linha);
        const QString arquivo = pasta.filePath(QStringLiteral("instalacao.ini"));
        QFile f(arquivo);
        // The rounds share one file name, so the earlier content must go; otherwise the tail of a
        // longer file could survive.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray("[Instalacao]\nBanco=PostgreSQL\nNomeDoBanco=centro\n") + c.linha);
        f.close();
        QByteArray entrada = "senha-adm\nsenha-adm\nTOKEN\nsenha-do-postgres\nsenha-da-loja\n";
        QTextStream segredos(&entrada);
        const PedidoDeInstalacao p = LerPedidoDoArquivo(arquivo, segredos);
        EXPECT_EQ(p.banco.postgres.papel, QString::fromLatin1(c.papel));
        EXPECT_EQ(p.banco.postgres.banco, QStringLiteral("centro"));
    }
}

} // namespace

namespace {

// The guards of the steps: a step after the first refuses to run before the
// data are prepared; a server that does not answer is tried again, 30 times
// 2 seconds apart unless told otherwise, then named in the failure.
TEST(GuardasDasEtapas, DataFirstAndAServerThatDoesNotAnswer)
{
    EXPECT_EQ(Tentativas{}.vezes, 30);
    EXPECT_EQ(Tentativas{}.intervaloMs, 2000);

    BancoEscolhido banco;
    banco.tipo = TipoDeBanco::PostgreSQL;
    banco.postgres.servidor = QStringLiteral("127.0.0.1");
    banco.postgres.porta = QStringLiteral("1"); // nothing listens there
    banco.postgres.senhaDoPapel = QStringLiteral("uma-senha-longa");
    // Two attempts 10 ms apart; with the default, 30 attempts at 2000 ms, the refused connection
    // below would hold the test for about a minute.
    banco.tentativas = {2, 10};
    CamposDaInstalacao campos;
    Instalacao instalacao(campos, banco, SystemClock::instance());
    // Wrapping the lambdas in std::function gives the list one element type, as each lambda has
    // its own. The steps run on the same object, and none of them prepares the data, so every one
    // must stop at the same guard.
    for (const auto &etapa : {std::function<void()>([&] { instalacao.PrepararBanco(); }),
                              std::function<void()>([&] { instalacao.AplicarEstrutura(); }),
                              std::function<void()>([&] { instalacao.CriarArquivoDeConexao(); }),
                              std::function<void()>([&] { instalacao.GravarCadastros(); })}) {
        try {
            etapa();
            // ADD_FAILURE lets the loop go on to the remaining steps, where FAIL would leave the
            // test at the first one.
            ADD_FAILURE() << "ran before the data were prepared";
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Os dados da instalação ainda não foram preparados."));
        }
    }

    try {
        PrepararPapelEBanco(banco.postgres, banco.tentativas);
        ADD_FAILURE() << "connected to nothing";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível conectar ao PostgreSQL: ")))
            << e.message().toStdString();
        // The fixed prefix checked above is 41 characters long, counting its final space, so a
        // longer message must carry a reason after it.
        EXPECT_GT(e.message().size(), 41) << "with the server's reason";
    }
}

} // namespace
