// Check digits, the due factor, the FEBRABAN barcode and the typeable line,
// and each bank's own number and free field.
#include "tests/boleto/BoletoDeTeste.h"

#include "boleto/banks/Bradesco.h"
#include "core/util/Error.h"

#include <gtest/gtest.h>

using namespace vx;
using namespace vx::boleto;
using vx::test::MensagemDoErro;
using vx::test::runVazio;

namespace {

// One modulo calculation: the text to weigh, the weight range and formula to load into CalcDigito,
// and the sum, remainder and digit expected back. Keeping the three results apart shows whether a
// failure lies in the weighting, the division or the final mapping to a digit.
struct CasoModulo
{
    // Becomes the last part of the test's name, so it must be unique within the list and hold only
    // letters, digits and underscores, as GoogleTest requires.
    const char *nome;
    const char *documento;
    // First weight, last weight and the weight to start from. The range may run downwards, as in 9
    // to 2. A starting weight outside the range, such as 0 or 9 against 2..7, makes the
    // calculation begin at the first weight.
    int inicial, final, atual;
    FormulaDigito formula;
    int soma, resto, digito;
};
class Modulo : public ::testing::TestWithParam<CasoModulo>
{
};

} // namespace

// Weights are dealt from the rightmost character and start over after the last one. In
// "1000000000" with 2..9, eight zeros use up the range, the ninth gets 2 and the leading 1 gets 3,
// so the sum is 3 and the digit 11 - 3 = 8. Going down from 9, "11" gives 9 + 8 = 17, remainder 6,
// digit 5.
TEST_P(Modulo, PesosSobemOuDescemAPartirDaDireita)
{
    const CasoModulo &c = GetParam();
    CalcDigito m;
    m.Documento = QString::fromLatin1(c.documento);
    m.MultiplicadorInicial = c.inicial;
    m.MultiplicadorFinal = c.final;
    // The modulo 10 cases depend on this: with a range of 1..2 they start at 2. "55" is then 5·2 =
    // 10, counted as 1 + 0, plus 5·1, which makes 6 and the digit 4.
    m.MultiplicadorAtual = c.atual;
    m.Formula = c.formula;
    m.Calcular();
    EXPECT_EQ(m.SomaDigitos, c.soma);
    EXPECT_EQ(m.ModuloFinal, c.resto);
    EXPECT_EQ(m.DigitoFinal, c.digito);
}

// Sums worked out by hand: "261533" with weights 2..9 from the right is
// 3·2+3·3+5·4+1·5+6·6+2·7 = 90.
INSTANTIATE_TEST_SUITE_P(
    Calculadora, Modulo,
    ::testing::Values(CasoModulo{"modulo11_pesos_2_a_9", "261533", 2, 9, 0, FormulaDigito::frModulo11, 90, 2, 9},
                      CasoModulo{"modulo11_resto_1_da_0", "6", 2, 9, 0, FormulaDigito::frModulo11, 12, 1, 0},
                      CasoModulo{"modulo11_recomeca_depois_do_ultimo_peso", "1000000000", 2, 9, 0,
                                 FormulaDigito::frModulo11, 3, 3, 8},
                      CasoModulo{"pesos_descendo_de_9_a_2", "11", 9, 2, 0, FormulaDigito::frModulo11, 17, 6, 5},
                      CasoModulo{"modulo10_produto_soma_os_algarismos", "9", 1, 2, 2, FormulaDigito::frModulo10, 9, 9, 1},
                      CasoModulo{"modulo10_alterna_2_e_1", "55", 1, 2, 2, FormulaDigito::frModulo10, 6, 6, 4},
                      CasoModulo{"peso_atual_fora_da_faixa_comeca_no_inicial", "1", 2, 7, 9, FormulaDigito::frModulo11, 2,
                                 2, 9},
                      CasoModulo{"pis_acima_de_9_da_0", "0", 2, 9, 0, FormulaDigito::frModulo10PIS, 0, 0, 0}),
    [](const auto &info) { return std::string(info.param.nome); });

namespace {
// A due date and the four-digit text that stands for it in the barcode. The factor is text because
// its leading zeros count.
struct CasoFator
{
    const char *nome;
    QDate data;
    const char *fator;
};
class Fator : public ::testing::TestWithParam<CasoFator>
{
};
} // namespace

// The factor is 1000 plus the days since 3 July 2000. 1 March 2024 is 8642 days later, hence 9642.
// After 9999 there is no fifth digit to use, so counting restarts at 1000 and one factor can stand
// for two dates.
TEST_P(Fator, DiasDesde2000ComAVoltaDe2025)
{
    EXPECT_EQ(fatorDeVencimento(GetParam().data), QString::fromLatin1(GetParam().fator));
}

// The cases sit on the edges: both sides of the restart, the day before the base date, which needs
// padding to 0999, and 7 October 1997, which is 1000 days before the base and so gives 0000, the
// same text as a missing date.
INSTANTIATE_TEST_SUITE_P(Calculadora, Fator,
                         ::testing::Values(CasoFator{"sem_data", QDate(), "0000"},
                                           CasoFator{"base", QDate(2000, 7, 3), "1000"},
                                           CasoFator{"ultimo_antes_da_volta", QDate(2025, 2, 21), "9999"},
                                           CasoFator{"volta_a_1000", QDate(2025, 2, 22), "1000"},
                                           CasoFator{"dia_seguinte_da_volta", QDate(2025, 2, 23), "1001"},
                                           CasoFator{"marco_de_2024", QDate(2024, 3, 1), "9642"},
                                           CasoFator{"vespera_da_base", QDate(2000, 7, 2), "0999"},
                                           CasoFator{"inicio_do_fator_antigo", QDate(1997, 10, 7), "0000"}),
                         [](const auto &info) { return std::string(info.param.nome); });

// The digit is 11 minus the remainder, using weights 2..9 from the right over the 43 digits that
// exclude the digit itself. For the bank 341 case the sum is 292, the remainder 6 and the digit 5.
// Remainders 0 and 1 would give 11 and 10, which do not fit one position, so they become 1.
TEST(Barras, DigitoGeralNuncaEZero)
{
    auto run = runVazio(QStringLiteral("cobNenhum"));
    const BankRules &b = run.boleto->banco();
    // The published case of bank 341: general digit 5.
    EXPECT_EQ(b.CalcularDigitoCodigoBarras(QStringLiteral("341" "9" "9642" "0000015000") + QString(25, u'0')),
              QStringLiteral("5"));
    // Remainder 0 and remainder 1 both give 1.
    EXPECT_EQ(b.CalcularDigitoCodigoBarras(QString(43, u'0')), QStringLiteral("1"));
    EXPECT_EQ(b.CalcularDigitoCodigoBarras(QString(42, u'0') + u'6'), QStringLiteral("1")) << "6·2 = 12, remainder 1 gives 1";
}

// The line reorders the barcode: bank, currency and free field go into the first three fields,
// each closed by a modulo 10 digit, followed by the general digit and then factor and value
// together. With separators the lengths are 11 + 12 + 12 + 1 + 14, plus four spaces, which is 54.
TEST(Barras, LinhaDigitavelDeCincoCamposCom54Caracteres)
{
    auto run = runVazio(QStringLiteral("cobNenhum"));
    Titulo &t = run.boleto->CriarTituloNaLista();
    const QString barras = QStringLiteral("34195964200000150000000000000000000000000000");
    const QString linha = run.boleto->banco().MontarLinhaDigitavel(barras, t);
    // The 9 that ends the first field is the check digit of 341900000: weights 2 and 1 from the
    // right give 9 + 2 + 4 + 6 = 21, and 10 - 1 = 9. The all-zero fields close with 0.
    EXPECT_EQ(linha, QStringLiteral("34190.00009 00000.000000 00000.000000 5 96420000015000"));
    EXPECT_EQ(linha.size(), 54);
}

// Date and value are filled in so that the free field is what stops the barcode. The error has to
// carry the document number, so that a user with many titles can find the one at fault.
TEST(Barras, SemCampoLivreNaoHaCodigoDeBarras)
{
    auto run = runVazio(QStringLiteral("cobNenhum"));
    Titulo &t = run.boleto->CriarTituloNaLista();
    t.setVencimento(QDate(2024, 3, 1));
    t.setValorDocumento(*Currency::parseInvariant(u"150.00"));
    t.NumeroDocumento = QStringLiteral("NF-77");
    const QString erro = MensagemDoErro([&] { run.boleto->banco().MontarCodigoBarras(t); });
    EXPECT_TRUE(erro.contains(QStringLiteral("documento NF-77"))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("campo livre"))) << erro.toStdString();
}

// The value has ten positions, counted in cents, so 99,999,999.99 is the largest that fits. One
// cent more needs eleven digits, which would shift the free field, so it must raise an error
// instead of being cut or widened.
TEST(Barras, ValorAcimaDoQueOCodigoComportaEUmErro)
{
    auto run = runVazio(QStringLiteral("cobBradesco"));
    // Agency and account feed this bank's free field. They are set so that the barcode can be
    // built and the value remains the only thing under test.
    Cedente &c = run.boleto->cedente();
    c.setAgencia(QStringLiteral("1234"));
    c.setConta(QStringLiteral("1234567"));
    Titulo &t = run.boleto->CriarTituloNaLista();
    t.setCarteira(QStringLiteral("09"));
    t.setNossoNumero(QStringLiteral("2"));
    t.setVencimento(QDate(2025, 2, 21));
    t.NumeroDocumento = QStringLiteral("900");
    t.setValorDocumento(*Currency::parseInvariant(u"99999999.99"));
    // The value starts at offset 9, after bank (3), currency (1), general digit (1) and factor
    // (4).
    EXPECT_EQ(run.boleto->banco().MontarCodigoBarras(t).mid(9, 10), QStringLiteral("9999999999"));
    t.setValorDocumento(*Currency::parseInvariant(u"100000000.00"));
    const QString erro = MensagemDoErro([&] { run.boleto->banco().MontarCodigoBarras(t); });
    EXPECT_TRUE(erro.contains(QStringLiteral("documento 900"))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("99.999.999,99"))) << erro.toStdString();
}

namespace {
// An own number with its expected check digit and printed form. The digit is text because it can
// be the letter P.
struct CasoBradesco
{
    const char *nome;
    const char *nossoNumero;
    const char *digito;
    const char *campo;
};
class DigitoBradesco : public ::testing::TestWithParam<CasoBradesco>
{
};
} // namespace

// The bank's published examples: wallet 09 with own numbers 2, 3 and 7.
TEST_P(DigitoBradesco, Modulo11Pesos2a7ComP)
{
    auto run = runVazio(QStringLiteral("cobBradesco"));
    Titulo &t = run.boleto->CriarTituloNaLista();
    // Given with one digit on purpose: the setter must pad it to 09, since the weight the 9
    // receives depends on its position.
    t.setCarteira(QStringLiteral("9"));
    t.setNossoNumero(QString::fromLatin1(GetParam().nossoNumero));
    EXPECT_EQ(t.Carteira(), QStringLiteral("09"));
    EXPECT_EQ(run.boleto->banco().CalcularDigitoVerificador(t), QString::fromLatin1(GetParam().digito));
    EXPECT_EQ(run.boleto->banco().MontarCampoNossoNumero(t), QString::fromLatin1(GetParam().campo));
}

INSTANTIATE_TEST_SUITE_P(Bradesco, DigitoBradesco,
                         ::testing::Values(CasoBradesco{"resto_1_da_P", "2", "P", "09/00000000002-P"},
                                           CasoBradesco{"resto_3_da_8", "3", "8", "09/00000000003-8"},
                                           CasoBradesco{"resto_0_da_0", "7", "0", "09/00000000007-0"}),
                         [](const auto &info) { return std::string(info.param.nome); });

// The pieces add up to the 25 positions a free field has: 4 + 2 + 11 + 7 and a closing 0. A piece
// of the wrong width would move the ones after it.
TEST(Bradesco, CampoLivreAgenciaCarteiraNossoNumeroConta)
{
    auto run = runVazio(QStringLiteral("cobBradesco"));
    Cedente &c = run.boleto->cedente();
    c.setAgencia(QStringLiteral("1234-5"));
    // An account longer than the bank's 7 digits would name another one: refused.
    const QString erro = MensagemDoErro([&] { c.setConta(QStringLiteral("98765432")); });
    EXPECT_TRUE(erro.contains(QStringLiteral("A conta 98765432"))) << erro.toStdString();
    c.setConta(QStringLiteral("9876543"));
    EXPECT_EQ(c.Conta(), QStringLiteral("9876543"));
    Titulo &t = run.boleto->CriarTituloNaLista();
    t.setCarteira(QStringLiteral("9"));
    t.setNossoNumero(QStringLiteral("2"));
    // The agency's first 4 digits, the account's last 7.
    EXPECT_EQ(run.boleto->banco().DefineCampoLivreCodigoBarras(t), QStringLiteral("1234" "09" "00000000002" "9876543" "0"));
}

namespace {
// One combination of agreement and wallet for this bank, with the length the own number is padded
// to, the printed number and, where given, the free field.
struct CasoBB
{
    const char *nome;
    const char *convenio;
    const char *carteira;
    const char *nossoNumero;
    int tamanho;
    const char *campo;
    const char *livre; // empty: not checked
};
class BancoDoBrasil : public ::testing::TestWithParam<CasoBB>
{
};
} // namespace

// The length of the agreement chooses the layout. Seven digits take a 10-digit sequence and print
// no check digit. Four take 7 digits and six normally 5, followed by a dash and the digit; five
// are first padded to six, so 12345 prints as 012345. Wallet 16 with a 17-digit number prints that
// number alone, and the agreement appears only in the free field.
TEST_P(BancoDoBrasil, TamanhoComposicaoECampoLivrePorConvenioECarteira)
{
    const CasoBB &c = GetParam();
    auto run = runVazio(QStringLiteral("cobBancoDoBrasil"));
    Cedente &ced = run.boleto->cedente();
    // Has to come before setNossoNumero, which needs both the agreement and the wallet to know how
    // far to pad the number.
    ced.Convenio = QString::fromLatin1(c.convenio);
    ced.setAgencia(QStringLiteral("1234"));
    ced.setConta(QStringLiteral("56789"));
    Titulo &t = run.boleto->CriarTituloNaLista();
    t.setCarteira(QString::fromLatin1(c.carteira));
    t.setNossoNumero(QString::fromLatin1(c.nossoNumero));
    // The stored length can exceed what is printed: wallet 11 keeps 11 digits for "77", yet its
    // composition uses only the last five, 00077.
    EXPECT_EQ(t.NossoNumero().size(), c.tamanho);
    EXPECT_EQ(run.boleto->banco().MontarCampoNossoNumero(t), QString::fromLatin1(c.campo));
    if (*c.livre)
        EXPECT_EQ(run.boleto->banco().DefineCampoLivreCodigoBarras(t), QString::fromLatin1(c.livre));
}

// Digits worked out apart: modulo 11 of the composition with weights 9 down to 2.
INSTANTIATE_TEST_SUITE_P(
    BB, BancoDoBrasil,
    ::testing::Values(
        CasoBB{"convenio_de_7_carteira_17", "1234567", "17", "1", 10, "12345670000000001",
               "000000123456700000000011" "7"},
        CasoBB{"convenio_de_7_resto_10_nao_imprime_digito", "1234567", "17", "3", 10, "12345670000000003", ""},
        CasoBB{"convenio_de_6_carteira_18", "123456", "18", "12345", 5, "12345612345-3", "12345612345123400056789" "18"},
        CasoBB{"convenio_de_6_carteira_16_livre_de_17", "123456", "16", "12345678901234567", 17, "12345678901234567",
               "123456" "12345678901234567" "21"},
        CasoBB{"convenio_de_6_outra_carteira", "123456", "11", "77", 11, "12345600077-7", ""},
        CasoBB{"convenio_de_4", "1234", "18", "99", 7, "12340000099-2", "12340000099123400056789" "18"},
        CasoBB{"convenio_de_5", "12345", "18", "1", 5, "01234500001-7", ""}),
    [](const auto &info) { return std::string(info.param.nome); });

// Here the remainder itself is the digit, not 11 minus it. Over agreement and sequence, the
// agreement 1234567 adds 148 and the last digit is weighted by 9: 3 gives 175, remainder 10,
// written X; 8 gives 220, remainder 0; 2 gives 166, remainder 1.
TEST(BB, DigitoXZeroEUm)
{
    auto run = runVazio(QStringLiteral("cobBancoDoBrasil"));
    run.boleto->cedente().Convenio = QStringLiteral("1234567");
    struct Caso
    {
        const char *numero;
        const char *digito;
    };
    for (const Caso &c : {Caso{"3", "X"}, Caso{"8", "0"}, Caso{"2", "1"}}) {
        Titulo &t = run.boleto->CriarTituloNaLista();
        t.setCarteira(QStringLiteral("17"));
        t.setNossoNumero(QString::fromLatin1(c.numero));
        EXPECT_EQ(run.boleto->banco().CalcularDigitoVerificador(t), QString::fromLatin1(c.digito)) << c.numero;
    }
}

// Each title lacks exactly one thing, so each message can be tied to its cause: the first has a
// wallet but no agreement, the second an agreement but no wallet. Pense Bank applies the agreement
// rule too, under its own name.
TEST(BB, SemConvenioOuSemCarteiraNaoHaNossoNumero)
{
    auto run = runVazio(QStringLiteral("cobBancoDoBrasil"));
    Titulo &t = run.boleto->CriarTituloNaLista();
    t.setCarteira(QStringLiteral("17"));
    EXPECT_EQ(MensagemDoErro([&] { t.setNossoNumero(QStringLiteral("1")); }),
              QStringLiteral("Banco do Brasil requer que o Convênio do Cedente seja informado."));
    run.boleto->cedente().Convenio = QStringLiteral("1234567");
    Titulo &sem = run.boleto->CriarTituloNaLista();
    EXPECT_EQ(MensagemDoErro([&] { sem.setNossoNumero(QStringLiteral("1")); }),
              QStringLiteral("Banco do Brasil requer que a carteira seja informada antes do Nosso Número."));
    auto pense = runVazio(QStringLiteral("cobPenseBankAPI"));
    Titulo &p = pense.boleto->CriarTituloNaLista();
    p.setCarteira(QStringLiteral("17"));
    EXPECT_EQ(MensagemDoErro([&] { p.setNossoNumero(QStringLiteral("1")); }),
              QStringLiteral("Pense Bank requer que o Convênio do Cedente seja informado."));
}

// Both types get the same assignor and title, so the differences come from the rules alone. Pense
// Bank leaves out the agency and account digits and the wallet variation, and widens the own
// number from 17 to 20 positions with zeros. The free field must match in both.
TEST(BB, CamposImpressosDoBancoEDoPenseBank)
{
    for (const char *tipo : {"cobBancoDoBrasil", "cobPenseBankAPI"}) {
        auto run = runVazio(QString::fromLatin1(tipo));
        Cedente &c = run.boleto->cedente();
        c.Convenio = QStringLiteral("1234567");
        c.Modalidade = QStringLiteral("19");
        c.setAgencia(QStringLiteral("0123"));
        c.AgenciaDigito = QStringLiteral("4");
        c.setConta(QStringLiteral("5678"));
        c.ContaDigito = QStringLiteral("9");
        Titulo &t = run.boleto->CriarTituloNaLista();
        t.setCarteira(QStringLiteral("17"));
        t.setNossoNumero(QStringLiteral("1"));
        const bool pense = QLatin1String(tipo) == QLatin1String("cobPenseBankAPI");
        EXPECT_EQ(run.boleto->banco().MontarCampoCodigoCedente(t), pense ? QStringLiteral("0123/5678") : QStringLiteral("0123-4/5678-9"));
        EXPECT_EQ(run.boleto->banco().MontarCampoNossoNumero(t), pense ? QStringLiteral("00012345670000000001") : QStringLiteral("12345670000000001"));
        EXPECT_EQ(run.boleto->banco().MontarCampoCarteira(t), pense ? QStringLiteral("17") : QStringLiteral("17/19"));
        EXPECT_EQ(run.boleto->banco().DefineCampoLivreCodigoBarras(t), QStringLiteral("000000123456700000000011" "7"));
        EXPECT_EQ(run.boleto->LocalPagamento(),
                  QStringLiteral("Pagar preferencialmente nas agencias do %1").arg(pense ? QStringLiteral("Pense Bank") : QStringLiteral("Banco do Brasil")));
    }
}

namespace {
// Interest and fine as typed on a title, with the daily amount and the percentage they must turn
// into. The meaning of mora depends on codigo: an amount or a rate, per day or per month.
struct CasoValores
{
    const char *nome;
    CodigoJuros codigo;
    double mora;
    const char *documento;
    double multa;
    bool fixa;
    double moraDia;
    double multaPercentual;
};
class ValoresBradesco : public ::testing::TestWithParam<CasoValores>
{
};
} // namespace

// Monthly figures are divided by 30 and rates apply to the document value: 3% of 300.00 is 9.00 a
// month, or 0.30 a day. A fixed fine is turned into a share of the document, so 10 on 200.00 is
// 5%. With a zero document there is nothing to divide by and the result is 0.
TEST_P(ValoresBradesco, MoraPorDiaEMultaEmPercentual)
{
    const CasoValores &c = GetParam();
    auto run = runVazio(QStringLiteral("cobBradesco"));
    Titulo &t = run.boleto->CriarTituloNaLista();
    t.CodigoMoraJuros = c.codigo;
    t.ValorMoraJuros = c.mora;
    t.setValorDocumento(*Currency::parseInvariant(QString::fromLatin1(c.documento)));
    t.PercentualMulta = c.multa;
    t.MultaValorFixo = c.fixa;
    // Casting to a reference throws std::bad_cast if the type name ever produces other rules, so
    // the test fails there instead of checking the wrong bank.
    const auto &b = dynamic_cast<const Bradesco &>(run.boleto->banco());
    // Compared with a tolerance because values such as 0.3 have no exact binary form.
    EXPECT_NEAR(b.ValorMoraDiaria(t), c.moraDia, 1e-9);
    EXPECT_NEAR(b.PercentualMultaRemessa(t), c.multaPercentual, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Bradesco, ValoresBradesco,
    ::testing::Values(CasoValores{"valor_por_dia", CodigoJuros::cjValorDia, 0.5, "100.00", 2, false, 0.5, 2},
                      CasoValores{"taxa_mensal_sobre_o_documento", CodigoJuros::cjTaxaMensal, 3, "300.00", 0, false, 0.3, 0},
                      CasoValores{"valor_mensal", CodigoJuros::cjValorMensal, 30, "300.00", 0, false, 1, 0},
                      CasoValores{"taxa_diaria", CodigoJuros::cjTaxaDiaria, 1, "250.00", 0, false, 2.5, 0},
                      CasoValores{"isento_ignora_o_valor", CodigoJuros::cjIsento, 9, "250.00", 0, false, 0, 0},
                      CasoValores{"multa_fixa_vira_percentual", CodigoJuros::cjValorDia, 0, "200.00", 10, true, 0, 5},
                      CasoValores{"multa_fixa_sem_documento_e_zero", CodigoJuros::cjValorDia, 0, "0.00", 10, true, 0, 0}),
    [](const auto &info) { return std::string(info.param.nome); });

namespace {
struct CasoMovimento
{
    TipoOcorrencia tipo;
    const char *c240;
    const char *c400;
};
} // namespace

// The same occurrence can have different codes in the 240 and 400 layouts: cancelling a protest
// instruction is 11 in one and 19 in the other. The layout is switched on a single boleto, so the
// rules must read it at each call and not keep the one they started with.
TEST(Bradesco, MovimentosDiferemPorLeiaute)
{
    auto run = runVazio(QStringLiteral("cobBradesco"));
    for (const CasoMovimento &c : {CasoMovimento{TipoOcorrencia::toRemessaRegistrar, "01", "01"},
                                   CasoMovimento{TipoOcorrencia::toRemessaBaixar, "02", "02"},
                                   CasoMovimento{TipoOcorrencia::toRemessaProtestoFinsFalimentares, "01", "03"},
                                   CasoMovimento{TipoOcorrencia::toRemessaConcederDesconto, "07", "01"},
                                   CasoMovimento{TipoOcorrencia::toRemessaCancelarInstrucaoProtesto, "11", "19"},
                                   CasoMovimento{TipoOcorrencia::toRemessaAlterarNomeEnderecoSacado, "31", "01"},
                                   CasoMovimento{TipoOcorrencia::toRemessaOutrasOcorrencias, "01", "31"},
                                   CasoMovimento{TipoOcorrencia::toRemessaBaixaTituloNegativadoSemProtesto, "46", "01"},
                                   CasoMovimento{TipoOcorrencia::toRemessaHibrido, "01", "01"}}) {
        run.boleto->layoutRemessa = LayoutRemessa::c240;
        EXPECT_EQ(run.boleto->banco().TipoOcorrenciaToCodRemessa(c.tipo), QString::fromLatin1(c.c240)) << nomeDaOcorrencia(c.tipo).toStdString();
        run.boleto->layoutRemessa = LayoutRemessa::c400;
        EXPECT_EQ(run.boleto->banco().TipoOcorrenciaToCodRemessa(c.tipo), QString::fromLatin1(c.c400)) << nomeDaOcorrencia(c.tipo).toStdString();
    }
}

// Storing and printing have different limits. Wallet 11 accepts 11 digits, but the printed number
// has only 5 places after a 6-digit agreement. "123456" needs six, and cutting it to 23456 would
// name another title, so composing must fail and cite the document.
TEST(BB, SequenciaQueNaoCabeNoConvenioParaANaoSerCortada)
{
    auto run = runVazio(QStringLiteral("cobBancoDoBrasil"));
    run.boleto->cedente().Convenio = QStringLiteral("123456");
    Titulo &t = run.boleto->CriarTituloNaLista();
    t.NumeroDocumento = QStringLiteral("77");
    t.setCarteira(QStringLiteral("11"));
    t.setNossoNumero(QStringLiteral("123456"));
    EXPECT_EQ(t.NossoNumero(), QStringLiteral("00000123456")) << "an agreement of 6 allows 11 digits";
    const QString erro = MensagemDoErro([&] { run.boleto->banco().MontarCampoNossoNumero(t); });
    EXPECT_TRUE(erro.contains(QStringLiteral("5 posições"))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("documento 77"))) << erro.toStdString();
}

// Species are matched without regard to case, so "dm" gives the codes of DM. One that a layout
// does not know becomes 99 in 240 and passes through as typed in 400, as XYZ shows. Knowing one
// layout does not imply the other: CPR has a code only in 240.
TEST(Especie, CodigoPorLeiauteSemDiferencaDeMaiusculas)
{
    auto run = runVazio(QStringLiteral("cobNenhum"));
    Titulo &t = run.boleto->CriarTituloNaLista();
    struct Caso
    {
        const char *especie, *c240, *c400;
    };
    for (const Caso &c : {Caso{"dm", "02", "01"}, Caso{"XYZ", "99", "XYZ"}, Caso{"NP", "12", "02"}, Caso{"CH", "01", "CH"},
                          Caso{"REC", "99", "05"}, Caso{"CPR", "25", "CPR"}}) {
        t.EspecieDoc = QString::fromLatin1(c.especie);
        run.boleto->layoutRemessa = LayoutRemessa::c240;
        EXPECT_EQ(run.boleto->banco().DefineEspecieDoc(t), QString::fromLatin1(c.c240)) << c.especie;
        run.boleto->layoutRemessa = LayoutRemessa::c400;
        EXPECT_EQ(run.boleto->banco().DefineEspecieDoc(t), QString::fromLatin1(c.c400)) << c.especie;
    }
}

// The steps build on one title, each changing a field and reading the codes again, so their order
// matters: a later expectation relies on values set earlier.
TEST(Codigos, DatasDeMultaEJurosEInstrucaoDeProtesto)
{
    auto run = runVazio(QStringLiteral("cobNenhum"));
    Titulo &t = run.boleto->CriarTituloNaLista();
    t.setVencimento(QDate(2024, 3, 1));
    const BankRules &b = run.boleto->banco();
    EXPECT_FALSE(b.DefineDataMulta(t).isValid()) << "no fine, no date";
    t.PercentualMulta = 2;
    // With no fine date of its own, the fine starts the day after the due date.
    EXPECT_EQ(b.DefineDataMulta(t), QDate(2024, 3, 2));
    EXPECT_FALSE(b.DefineDataMoraJuros(t).isValid());
    // Code 3 is the answer while the interest amount is still zero. It becomes 2 once there is an
    // amount with a monthly rate.
    EXPECT_EQ(b.DefineCodigoMoraJuros(t), QStringLiteral("3"));
    t.ValorMoraJuros = 1;
    t.CodigoMoraJuros = CodigoJuros::cjTaxaMensal;
    EXPECT_EQ(b.DefineCodigoMoraJuros(t), QStringLiteral("2"));
    EXPECT_EQ(b.DefineInstrucaoProtestoBaixa(t), QStringLiteral("0000"));
    t.setDataProtesto(QDate(2024, 3, 6));
    // Two digits of instruction and two of days: 1 to 6 March is 5 days. Without an explicit
    // instruction the code is 06; Instrucao1 then replaces it, padded to 09.
    EXPECT_EQ(b.DefineInstrucaoProtestoBaixa(t), QStringLiteral("0605"));
    t.Instrucao1 = QStringLiteral("9");
    EXPECT_EQ(b.DefineInstrucaoProtestoBaixa(t), QStringLiteral("0905"));
    // Clearing the protest date leaves the write-off as the only deadline. Its code then comes
    // from Instrucao2, and 1 to 31 March gives 30 days, hence 0730.
    t.setDataProtesto(QDate());
    t.DataBaixa = QDate(2024, 3, 31);
    t.Instrucao2 = QStringLiteral("7");
    EXPECT_EQ(b.DefineInstrucaoProtestoBaixa(t), QStringLiteral("0730"));
}
