/*
 * Checks the rules that turn the installer's typed fields into the records of a new company. The
 * text helpers come first, then the refusals of PrepararDadosInstalacao, then the values it
 * returns. camposValidos supplies fields that pass, and a test alters them before the call, so an
 * expected Error comes from the alteration and not from the starting data. Messages are compared
 * whole, which makes their exact wording part of the rule.
 */
#include "installer/setup/DadosDaInstalacao.h"

#include "core/util/Error.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vx;
using namespace vx::installer;

namespace {

struct CasoDeCodigo
{
    const char *contato;
    const char *codigo;
};

class CodigoDoUsuarioTest : public ::testing::TestWithParam<CasoDeCodigo> {};

TEST_P(CodigoDoUsuarioTest, PrimeiraPalavraSemAcentos)
{
    EXPECT_EQ(CodigoDoUsuario(QString::fromUtf8(GetParam().contato)), QString::fromUtf8(GetParam().codigo));
}

// The code is the first word without accents, in upper case and cut to 10 characters: MAXIMILIANOS
// has 12 letters and becomes MAXIMILIAN. Leading tabs and spaces are skipped, and a contact with
// no word in it gives ADMIN.
INSTANTIATE_TEST_SUITE_P(Casos, CodigoDoUsuarioTest, ::testing::Values(
    CasoDeCodigo{"JOSÉ DA SILVA", "JOSE"},
    CasoDeCodigo{"", "ADMIN"},
    CasoDeCodigo{"   \t  ", "ADMIN"},
    CasoDeCodigo{"MAXIMILIANOS PEREIRA", "MAXIMILIAN"},
    CasoDeCodigo{"\tÇÃO  ÜBER", "CAO"},
    CasoDeCodigo{"ANA", "ANA"},
    CasoDeCodigo{"maria josé", "MARIA"},
    CasoDeCodigo{"João Pereira", "JOAO"}));

TEST(TextosDaInstalacao, EspacosEPalavras)
{
    EXPECT_EQ(NormalizarEspacos(QStringLiteral("  MARIA\t DE   SOUZA  ")), QStringLiteral("MARIA DE SOUZA"));
    EXPECT_EQ(PrimeirasPalavras(QStringLiteral(" MARIA\tDE  SOUZA"), 2), QStringLiteral("MARIA DE"));
    EXPECT_EQ(PrimeirasPalavras(QStringLiteral("MARIA"), 2), QStringLiteral("MARIA"));
    // Case and the hyphen are kept, and ñ passes through unchanged, so the result need not be
    // plain ASCII.
    EXPECT_EQ(RemoverAcentos(QStringLiteral("àéîõüç-ÀÉÎÕÜÇ ñ")), QStringLiteral("aeiouc-AEIOUC ñ"));
}

// Valid as it stands. The passwords have exactly 8 characters, the least accepted, and differ from
// the user code JOSE. The spaces around razaoSocial let RegistrosPreparados see that the name is
// trimmed.
CamposDaInstalacao camposValidos()
{
    CamposDaInstalacao c;
    c.cnpj = QStringLiteral("11.222.333/0001-81");
    c.razaoSocial = QStringLiteral(" MERCADO BOM PRECO LTDA ");
    c.contato = QStringLiteral("JOSÉ DA SILVA");
    c.cidade = QStringLiteral("MANAUS");
    c.estado = QStringLiteral("AM");
    c.dddWhatsapp = QStringLiteral("(92) 98765-4321");
    c.senha = QStringLiteral("segredo1");
    c.confirmacao = QStringLiteral("segredo1");
    return c;
}

struct CasoDeVerificacao
{
    const char *nome;
    std::function<void(CamposDaInstalacao &)> alterar;
    const char *mensagem;
};

class VerificacoesDoPrimeiroPasso : public ::testing::TestWithParam<CasoDeVerificacao> {};

// Where a case also spoils a field that is checked later, the expected message shows which check
// comes first: IdCsc has a bad ultimaNfc too, yet the ID CSC message must win. Reordering the
// checks can therefore fail a case though no rule was removed.
TEST_P(VerificacoesDoPrimeiroPasso, PrimeiraFalhaNaOrdem)
{
    CamposDaInstalacao c = camposValidos();
    GetParam().alterar(c);
    try {
        PrepararDadosInstalacao(c);
        FAIL() << "aceitou";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QString::fromUtf8(GetParam().mensagem));
    }
}

// A document of 12 digits lies between a CPF (11) and a CNPJ (14) and is refused like a short one.
// Numbers must be whole: 1a and 1,5 are not read as 1. In SenhaIgualAoUsuario the contact
// Administrador gives the code ADMINISTRA; the lower-case password still counts as equal, and its
// 10 characters get it past the length check first.
INSTANTIATE_TEST_SUITE_P(Casos, VerificacoesDoPrimeiroPasso, ::testing::Values(
    CasoDeVerificacao{"DocumentoCurto", [](auto &c) { c.cnpj = QStringLiteral("123.456"); c.razaoSocial.clear(); },
                      "Informe um CPF/CNPJ válido antes de instalar."},
    CasoDeVerificacao{"DocumentoDe12", [](auto &c) { c.cnpj = QStringLiteral("123456789012"); },
                      "Informe um CPF/CNPJ válido antes de instalar."},
    CasoDeVerificacao{"SemRazao", [](auto &c) { c.razaoSocial = QStringLiteral("   "); c.contato.clear(); },
                      "Informe a razão social/nome da empresa."},
    CasoDeVerificacao{"SemContato", [](auto &c) { c.contato = QStringLiteral(" \t "); c.idCsc = QStringLiteral("x"); },
                      "Informe o nome do contato principal."},
    CasoDeVerificacao{"SemCidade", [](auto &c) { c.cidade = QStringLiteral("  "); c.idCsc = QStringLiteral("x"); },
                      "Informe a cidade e o estado da empresa."},
    CasoDeVerificacao{"SemEstado", [](auto &c) { c.estado.clear(); c.idCsc = QStringLiteral("x"); },
                      "Informe a cidade e o estado da empresa."},
    CasoDeVerificacao{"IdCsc", [](auto &c) { c.idCsc = QStringLiteral("1a"); c.ultimaNfc = QStringLiteral("x"); },
                      "ID CSC inválido."},
    CasoDeVerificacao{"UltimaNfc", [](auto &c) { c.ultimaNfc = QStringLiteral("1,5"); c.serieNfc = QStringLiteral("x"); },
                      "Última NFC inválida."},
    CasoDeVerificacao{"SerieNfc", [](auto &c) { c.serieNfc = QStringLiteral("um"); c.ultimaNfe = QStringLiteral("x"); },
                      "Série NFC inválida."},
    CasoDeVerificacao{"UltimaNfe", [](auto &c) { c.ultimaNfe = QStringLiteral("9x"); c.senha = QStringLiteral("1"); },
                      "Última NF-e inválida."},
    CasoDeVerificacao{"SenhaCurta", [](auto &c) { c.senha = c.confirmacao = QStringLiteral("12345"); },
                      "A senha deve ter pelo menos 8 caracteres."},
    CasoDeVerificacao{"SenhaIgualAoUsuario",
                      [](auto &c) { c.contato = QStringLiteral("Administrador"); c.senha = c.confirmacao = QStringLiteral("administra"); },
                      "A senha não pode ser igual ao código do usuário."},
    CasoDeVerificacao{"SenhasDiferentes", [](auto &c) { c.confirmacao = QStringLiteral("segredo2"); },
                      "As duas senhas digitadas não conferem."}),
    [](const auto &info) { return std::string(info.param.nome); });

struct CasoDoCertificado
{
    const char *nome;
    const char *digitado;
    const char *numeroDeSerie;
};

class CertificadoDoPrimeiroPasso : public ::testing::TestWithParam<CasoDoCertificado> {};

// A lone yes or no, as a letter or in full, in upper or lower case, leaves CERTIFICADO empty.
// Other text is trimmed and kept. The whole answer is compared, not its first letter: N1234 begins
// like a no and is still a serial number.
TEST_P(CertificadoDoPrimeiroPasso, UmaRespostaSimOuNaoNaoViraNumeroDeSerie)
{
    CamposDaInstalacao c = camposValidos();
    c.certificado = QString::fromUtf8(GetParam().digitado);
    EXPECT_EQ(PrepararDadosInstalacao(c).empresa->CERTIFICADO(), QString::fromUtf8(GetParam().numeroDeSerie));
}

INSTANTIATE_TEST_SUITE_P(Casos, CertificadoDoPrimeiroPasso, ::testing::Values(
    CasoDoCertificado{"No", "N", ""},
    CasoDoCertificado{"Yes", " S ", ""},
    CasoDoCertificado{"NoInFull", "NÃO", ""},
    CasoDoCertificado{"YesInFull", "sim", ""},
    CasoDoCertificado{"Nothing", "", ""},
    CasoDoCertificado{"ASerialNumber", " 3A1F9C0B7E5D ", "3A1F9C0B7E5D"},
    CasoDoCertificado{"ASerialStartingWithN", "N1234", "N1234"}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(PrimeiroPasso, RegistrosPreparados)
{
    CamposDaInstalacao c = camposValidos();
    c.idCsc = QStringLiteral(" 7 ");
    // An empty number is accepted and stored as 0, while text that is not a number is refused.
    c.ultimaNfe = QStringLiteral("");
    c.cep = QStringLiteral(" 01.310-100 ");
    const shell::PrimeiroAcesso d = PrepararDadosInstalacao(c);
    ASSERT_TRUE(d.empresa.has_value());
    EXPECT_EQ(d.empresa->CNPJEMP(), QStringLiteral("11222333000181"));
    EXPECT_EQ(d.empresa->TIPO(), QStringLiteral("J"));
    EXPECT_EQ(d.empresa->DEEMP(), QStringLiteral("MERCADO BOM PRECO LTDA"));
    EXPECT_EQ(d.empresa->IDCSC(), 7);
    EXPECT_EQ(d.empresa->ULTNFEMP(), 0);
    EXPECT_EQ(d.empresa->CEPEMP(), QStringLiteral("01310100")) << "the digits, as the company register keeps them";
    EXPECT_EQ(d.empresa->MODELO(), 55) << "NF-e";
    EXPECT_EQ(d.empresa->MODELONFC(), 65) << "NFC-e";
    EXPECT_EQ(d.ddd, QStringLiteral("92"));
    EXPECT_EQ(d.fone, QStringLiteral("987654321"));
    EXPECT_EQ(d.codigoDoUsuario, QStringLiteral("JOSE"));
    EXPECT_EQ(d.nomeDoVendedor, QStringLiteral("JOSÉ DA"));
    EXPECT_EQ(d.codigoDoVendedor, 2);

    // TIPO follows the length of the document: 14 digits gave J above, and 11 give F here.
    c.cnpj = QStringLiteral("529.982.247-25");
    EXPECT_EQ(PrepararDadosInstalacao(c).empresa->TIPO(), QStringLiteral("F"));
}

} // namespace
