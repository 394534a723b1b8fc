// The constants each bank's class of rules sets when it is made (number,
// digit, name, field sizes, accepted mora codes, layout versions, check-digit
// weights), typed here from each bank's own rules rather than read from the
// bank table, so that a row of the table that drifts from its bank shows up.
// A field the bank leaves at the inherited value is not listed (-1/nullptr).
#include "tests/boleto/BoletoDeTeste.h"

#include <gtest/gtest.h>

using namespace vx;
using namespace vx::boleto;

namespace {

// One bank's expected constants. The fields start at values that mean "not checked", so a row
// names just what its bank sets. The rows use designated initializers, which must follow the order
// of declaration here: moving a field breaks the build of rows that name it together with its
// neighbours.
struct CasoConstantes
{
    // The one field a row cannot leave out: it selects the bank, is printed on failure and names
    // the test, and none of those uses checks for null.
    const char *tipo = nullptr;
    const char *nome = nullptr;
    // Only negative values mean "not checked". A zero is a real expectation, as in digit 0 for
    // bank 104, so it must not be used to mark a field as unknown. The digit may also exceed 9:
    // the row for bank 99 expects 10.
    int numero = -1, digito = -1, nossoNumero = -1, agencia = -1, conta = -1, carteira = -1, documento = -1;
    // The accepted codes written together in the bank's order, so "125" stands for the codes 1, 2
    // and 5. The same codes in another order would not match.
    const char *mora = nullptr;
    // Zero is checked here as well: some rows expect batch version 0 next to file version 22.
    int versaoArquivo = -1, versaoLote = -1;
    // A null pointer skips the check, while "" demands that the bank's text be empty. Rows with
    // .densidade = "" therefore do test something, and removing that entry would drop the check.
    const char *densidade = nullptr;
    const char *parametroMovimento = nullptr;
    // The two ends are checked independently: a row may give only the last weight, as the one for
    // bank 208 does with 7, and leave the first one unchecked.
    int moduloInicial = -1, moduloFinal = -1;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// the struct. Without it a failing case would be shown as a dump of the struct's bytes; with it
// the message shows the billing type.
void PrintTo(const CasoConstantes &c, std::ostream *os)
{
    *os << c.tipo;
}

// Carries no state of its own. Each case builds a fresh boleto inside the test body, so nothing
// passes from one bank to the next.
class ConstantesDoBanco : public ::testing::TestWithParam<CasoConstantes>
{
};

// The numeric half of a pair of overloads; the type of the expected value picks which one runs. It
// uses EXPECT and not ASSERT, so one run reports all the constants that differ for a bank. The
// field name is added to the message because the failure points to this shared line and not to the
// call.
void confere(int esperado, int obtido, const char *campo)
{
    if (esperado >= 0) {
        EXPECT_EQ(obtido, esperado) << campo;
    }
}

// The text half. It tests the pointer and not its content, which is what keeps "not listed" apart
// from "must be empty". The comparison is exact, including case: some rows for bank 237 expect
// "Bradesco" and others "BRADESCO".
void confere(const char *esperado, const QString &obtido, const char *campo)
{
    if (esperado) {
        EXPECT_EQ(obtido, QString::fromUtf8(esperado)) << campo;
    }
}

} // namespace

// Builds an empty boleto for the billing type, takes the profile its rules expose and compares it
// field by field with the row. No title or assignor is filled in, so what is read is what the
// rules hold right after being made.
TEST_P(ConstantesDoBanco, AsDoProprioBanco)
{
    const CasoConstantes &c = GetParam();
    auto run = test::runVazio(QString::fromLatin1(c.tipo));
    // A reference reached through run, which therefore has to stay in scope until the last
    // comparison.
    const PerfilDoBanco &p = run.boleto->banco().perfil();
    // Stops the case at once if the type name led to another bank's rules. The comparisons below
    // would otherwise report a list of differences that all come from that one cause.
    ASSERT_EQ(p.tipoCobranca, QString::fromLatin1(c.tipo));
    confere(c.nome, p.Nome, "Nome");
    confere(c.numero, p.Numero, "Numero");
    confere(c.digito, p.Digito, "Digito");
    confere(c.nossoNumero, p.TamanhoMaximoNossoNum, "TamanhoMaximoNossoNum");
    confere(c.agencia, p.TamanhoAgencia, "TamanhoAgencia");
    confere(c.conta, p.TamanhoConta, "TamanhoConta");
    confere(c.carteira, p.TamanhoCarteira, "TamanhoCarteira");
    confere(c.documento, p.TamanhoNumeroDocumento, "TamanhoNumeroDocumento");
    // The profile holds a list, so it is joined without a separator to be compared with the row's
    // compact text. An empty list joins to an empty string.
    confere(c.mora, p.CodigosMoraAceitos.join(QString()), "CodigosMoraAceitos");
    confere(c.versaoArquivo, p.LayoutVersaoArquivo, "LayoutVersaoArquivo");
    confere(c.versaoLote, p.LayoutVersaoLote, "LayoutVersaoLote");
    confere(c.densidade, p.DensidadeGravacao, "DensidadeGravacao");
    confere(c.parametroMovimento, p.CodParametroMovimento, "CodParametroMovimento");
    confere(c.moduloInicial, p.ModuloMultiplicadorInicial, "ModuloMultiplicadorInicial");
    confere(c.moduloFinal, p.ModuloMultiplicadorFinal, "ModuloMultiplicadorFinal");
}

// The billing type serves as the test name, so each type may appear once. The bank number could
// not do that job: several types share 237 while differing in own-number size, 6 in some, 9 or 11
// in others. When a bank's constant changes on purpose, its row has to be changed by hand as well.
// Rows can be very short: the one for cobBancoBocomBBM checks only the number and the density, and
// cobBancoPineBradesco leaves the digit unchecked.
INSTANTIATE_TEST_SUITE_P(
    OutrosBancos, ConstantesDoBanco,
    ::testing::Values(
        CasoConstantes{.tipo = "cobBanestes", .nome = "Banestes", .numero = 21, .digito = 3, .nossoNumero = 8, .agencia = 3, .conta = 11, .carteira = 2, .mora = "01239", .versaoArquivo = 40, .versaoLote = 40},
        CasoConstantes{.tipo = "cobBancoMercantil", .nome = "Banco Mercantil", .numero = 389, .digito = 1, .nossoNumero = 6, .carteira = 2},
        CasoConstantes{.tipo = "cobBanrisul", .nome = "Banrisul", .numero = 41, .digito = 8, .nossoNumero = 8, .agencia = 4, .conta = 12, .carteira = 1, .mora = "0123", .versaoArquivo = 40, .versaoLote = 20},
        CasoConstantes{.tipo = "cobCaixaSicob", .nome = "Caixa Economica Federal", .numero = 104, .digito = 0, .nossoNumero = 0, .agencia = 5, .conta = 8},
        CasoConstantes{.tipo = "cobHSBC", .nome = "HSBC", .numero = 399, .digito = 9, .nossoNumero = 13, .agencia = 4, .conta = 5, .carteira = 3},
        CasoConstantes{.tipo = "cobBancoDoNordeste", .nome = "Banco do Nordeste", .numero = 4, .digito = 3, .nossoNumero = 7, .agencia = 4, .conta = 7, .carteira = 2},
        CasoConstantes{.tipo = "cobBRB", .nome = "BRB", .numero = 70, .digito = 1, .nossoNumero = 12, .agencia = 3, .conta = 6, .carteira = 3, .versaoArquivo = 75},
        CasoConstantes{.tipo = "cobBicBanco", .nome = "Bradesco", .numero = 237, .digito = 2, .nossoNumero = 6, .agencia = 4, .conta = 7, .carteira = 2},
        CasoConstantes{.tipo = "cobBradescoSICOOB", .nome = "Bradesco", .numero = 237, .digito = 2, .nossoNumero = 6, .agencia = 4, .conta = 7, .carteira = 2},
        CasoConstantes{.tipo = "cobSafraBradesco", .nome = "Banco Safra", .numero = 237, .digito = 2, .nossoNumero = 9, .agencia = 4, .conta = 7, .carteira = 2},
        CasoConstantes{.tipo = "cobBancoCECRED", .nome = "AILOS", .numero = 85, .digito = 0, .nossoNumero = 17, .agencia = 4, .conta = 8, .carteira = 2, .versaoArquivo = 87, .versaoLote = 45},
        CasoConstantes{.tipo = "cobBancoAilos", .nome = "AILOS", .numero = 85, .digito = 0, .nossoNumero = 17, .agencia = 4, .conta = 8, .carteira = 2, .versaoArquivo = 87, .versaoLote = 45},
        CasoConstantes{.tipo = "cobBancoDoBrasilSICOOB", .nome = "Banco do Brasil", .numero = 1, .digito = 9, .nossoNumero = 7, .agencia = 4, .conta = 8, .carteira = 2},
        CasoConstantes{.tipo = "cobUniprime", .nome = "Uniprime", .numero = 99, .digito = 10, .nossoNumero = 11, .agencia = 4, .conta = 7, .carteira = 2},
        CasoConstantes{.tipo = "cobUnicredRS", .nome = "UNICRED", .numero = 91, .digito = 4, .nossoNumero = 10, .agencia = 4, .conta = 7, .carteira = 3, .parametroMovimento = "113", .moduloInicial = 0, .moduloFinal = 7},
        CasoConstantes{.tipo = "cobBanese", .nome = "Banese", .numero = 47, .digito = 7, .nossoNumero = 9, .agencia = 2, .conta = 9, .carteira = 2},
        CasoConstantes{.tipo = "cobCrediSIS", .nome = "CrediSIS", .numero = 97, .digito = 3, .nossoNumero = 6, .agencia = 4, .conta = 12, .carteira = 2, .mora = "123"},
        CasoConstantes{.tipo = "cobUnicredES", .nome = "UNICRED DO BRASIL", .numero = 136, .digito = 8, .nossoNumero = 10, .agencia = 4, .conta = 10, .carteira = 2, .mora = "125", .versaoArquivo = 85, .versaoLote = 44, .parametroMovimento = "000", .moduloFinal = 9},
        CasoConstantes{.tipo = "cobBancoCresolSCRS", .nome = "Bradesco", .numero = 237, .digito = 2, .nossoNumero = 11, .agencia = 5, .conta = 7, .carteira = 2},
        CasoConstantes{.tipo = "cobCitiBank", .nome = "CITIBANK", .numero = 745, .digito = 5, .nossoNumero = 11, .agencia = 5, .conta = 12, .carteira = 3},
        CasoConstantes{.tipo = "cobBancoABCBrasil", .nome = "ABC Brasil", .numero = 246, .digito = 2, .nossoNumero = 10, .agencia = 4, .conta = 8, .carteira = 3},
        CasoConstantes{.tipo = "cobDaycoval", .nome = "Banco Daycoval", .numero = 707, .digito = 2, .nossoNumero = 10, .agencia = 4, .conta = 7, .carteira = 3, .documento = 10},
        CasoConstantes{.tipo = "cobUniprimeNortePR", .nome = "SISPRIME", .numero = 84, .digito = 1, .nossoNumero = 11, .agencia = 4, .conta = 7, .carteira = 2},
        CasoConstantes{.tipo = "cobBancoSisprime", .nome = "SISPRIME", .numero = 84, .digito = 1, .nossoNumero = 11, .agencia = 4, .conta = 7, .carteira = 2},
        CasoConstantes{.tipo = "cobBancoPine", .nome = "Pine", .numero = 643, .digito = 2, .nossoNumero = 10, .agencia = 4, .conta = 6, .carteira = 3},
        CasoConstantes{.tipo = "cobBancoPineBradesco", .nome = "Bradesco", .numero = 237, .nossoNumero = 11, .agencia = 4, .conta = 6, .carteira = 2},
        CasoConstantes{.tipo = "cobUnicredSC", .nome = "BRADESCO", .numero = 237, .digito = 2, .nossoNumero = 11, .agencia = 4, .conta = 7, .carteira = 3, .parametroMovimento = "MX", .moduloFinal = 7},
        CasoConstantes{.tipo = "cobBancoAlfa", .nome = "BANCO ALFA S.A.", .numero = 25, .digito = 2, .nossoNumero = 11, .agencia = 5, .conta = 7, .carteira = 2, .parametroMovimento = "32", .moduloInicial = 0, .moduloFinal = 7},
        CasoConstantes{.tipo = "cobBancoCresol", .nome = "Cresol", .numero = 133, .digito = 3, .mora = "012", .versaoArquivo = 84, .versaoLote = 42},
        CasoConstantes{.tipo = "cobMoneyPlus", .nome = "MONEYPLUS", .numero = 274, .digito = 7, .nossoNumero = 11, .agencia = 4, .conta = 7, .carteira = 2, .versaoArquivo = 84, .versaoLote = 42, .densidade = "06250", .parametroMovimento = "MX", .moduloInicial = 2, .moduloFinal = 7},
        CasoConstantes{.tipo = "cobBancoRendimento", .nome = "RENDIMENTO", .numero = 633, .digito = 2, .nossoNumero = 11, .agencia = 4, .conta = 7, .carteira = 2},
        CasoConstantes{.tipo = "cobBancoSofisaSantander", .nome = "Banco Sofisa", .numero = 33, .digito = 7, .nossoNumero = 12, .conta = 10, .carteira = 4},
        CasoConstantes{.tipo = "cobBS2", .nome = "Banco Bs2", .numero = 218, .digito = 6, .nossoNumero = 11, .agencia = 4, .conta = 8, .carteira = 2, .mora = "012", .versaoArquivo = 1},
        CasoConstantes{.tipo = "cobBTGPactual", .nome = "BTG Pactual", .numero = 208, .digito = 1, .nossoNumero = 11, .agencia = 4, .conta = 7, .carteira = 2, .documento = 20, .versaoArquivo = 103, .versaoLote = 60, .densidade = "01600", .moduloFinal = 7},
        CasoConstantes{.tipo = "cobBancoOriginal", .nome = "ORIGINAL", .numero = 212, .digito = 7, .nossoNumero = 10, .agencia = 4, .conta = 7, .carteira = 3},
        CasoConstantes{.tipo = "cobBancoVotorantim", .nome = "Banco Votorantim", .numero = 655, .digito = 6, .nossoNumero = 10, .agencia = 5, .conta = 10, .carteira = 3, .versaoArquivo = 87, .versaoLote = 45},
        CasoConstantes{.tipo = "cobBancoPefisa", .nome = "PEFISA", .numero = 174, .digito = 0, .nossoNumero = 10, .agencia = 4, .conta = 12, .carteira = 2, .versaoArquivo = 22, .versaoLote = 0, .densidade = "", .parametroMovimento = "", .moduloInicial = 2, .moduloFinal = 7},
        CasoConstantes{.tipo = "cobBancoFibra", .nome = "FIBRA", .numero = 224, .digito = 0, .nossoNumero = 10, .agencia = 4, .conta = 9, .carteira = 3, .versaoArquivo = 22, .versaoLote = 0, .densidade = "", .parametroMovimento = ""},
        CasoConstantes{.tipo = "cobBancoIndustrialBrasil", .nome = "BCO INDUSTRIAL", .numero = 604, .digito = 1, .nossoNumero = 10, .agencia = 4, .conta = 7, .carteira = 3},
        CasoConstantes{.tipo = "cobBancoBocomBBM", .numero = 237, .densidade = "01600000"},
        CasoConstantes{.tipo = "cobBancoCora", .nome = "CORA", .numero = 403, .digito = 9, .nossoNumero = 10, .carteira = 2},
        CasoConstantes{.tipo = "cobBancoSulcredi", .nome = "SULCREDI", .numero = 322, .digito = 0, .nossoNumero = 11, .agencia = 4, .conta = 5, .carteira = 2, .versaoArquivo = 103, .versaoLote = 60, .densidade = ""},
        CasoConstantes{.tipo = "cobBancoCredisan", .nome = "CREDISANCED", .numero = 89, .digito = 2, .nossoNumero = 7, .agencia = 4, .conta = 7, .carteira = 1, .mora = "2"},
        CasoConstantes{.tipo = "cobBancoSofisa", .nome = "Banco Sofisa", .numero = 637, .digito = 9, .nossoNumero = 10, .conta = 10, .carteira = 3},
        CasoConstantes{.tipo = "cobBancoVortx", .nome = "VORTX", .numero = 310, .digito = 0, .nossoNumero = 11, .agencia = 4, .conta = 9, .carteira = 3, .mora = "012"},
        CasoConstantes{.tipo = "cobBancoAsaas", .nome = "ASAAS", .numero = 461, .digito = 8, .nossoNumero = 9, .conta = 7, .carteira = 2},
        // The Bradesco correspondents keep Bradesco's sizes and weights.
        CasoConstantes{.tipo = "cobBancoAthenaBradesco", .nome = "BRADESCO", .numero = 237, .digito = 2, .nossoNumero = 11, .agencia = 4, .conta = 7, .carteira = 2, .parametroMovimento = "MX", .moduloInicial = 0, .moduloFinal = 7},
        CasoConstantes{.tipo = "cobBancoQITechSCD", .nome = "QI SCD", .numero = 329, .digito = 2, .nossoNumero = 11, .agencia = 4, .conta = 7, .carteira = 2, .parametroMovimento = "MX", .moduloInicial = 0, .moduloFinal = 7},
        CasoConstantes{.tipo = "cobBancoUY3", .nome = "UY3", .numero = 457, .digito = 2, .nossoNumero = 11, .agencia = 4, .conta = 7, .carteira = 2, .parametroMovimento = "MX", .moduloInicial = 0, .moduloFinal = 7},
        // Sofisa through Itaú keeps Itaú's sizes.
        CasoConstantes{.tipo = "cobBancoSofisaItau", .nome = "BANCO SOFISA SA", .numero = 341, .digito = 7, .nossoNumero = 8, .agencia = 4, .conta = 5, .carteira = 3, .documento = 10}),
    [](const auto &info) { return std::string(info.param.tipo); });
