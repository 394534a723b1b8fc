// The title and beneficiary setters: sizes from the chosen bank, accepted
// codes as sets, protest and negativation kept in step with the due date,
// ABNT NBR 5891 rounding, CPF/CNPJ validation.
#include "tests/boleto/BoletoDeTeste.h"

#include "core/util/Error.h"
#include "core/util/Numbers.h"

#include <gtest/gtest.h>

using namespace vx;
using namespace vx::boleto;
using vx::test::MensagemDoErro;
using vx::test::runVazio;

namespace {

// An empty erro means the setter is expected to accept the value, since the error text is compared
// with it as it stands. guardado is what the getter returns after the call, so a refused case also
// shows that nothing was stored.
struct CasoNossoNumero
{
    const char *nome;
    int tamanho;
    const char *valor;
    const char *guardado;
    const char *erro;
};

class NossoNumero : public ::testing::TestWithParam<CasoNossoNumero>
{
};

} // namespace

// The setter drops punctuation and then fills with zeros on the left: at width 10, "98.765-4"
// leaves the six digits 987654 and is stored as "0000987654".
TEST_P(NossoNumero, GuardaOsDigitosNoTamanhoDoBanco)
{
    const CasoNossoNumero &c = GetParam();
    auto run = runVazio(QStringLiteral("cobNenhum"));
    // The width is put on the profile before the setter runs, because the padding and the length
    // limit are both measured against it.
    run.boleto->banco().perfilAjustavel().TamanhoMaximoNossoNum = c.tamanho;
    Titulo &t = run.boleto->CriarTituloNaLista();
    EXPECT_EQ(MensagemDoErro([&] { t.setNossoNumero(QString::fromUtf8(c.valor)); }), QString::fromUtf8(c.erro));
    EXPECT_EQ(t.NossoNumero(), QString::fromUtf8(c.guardado));
}

// The length limit lies exactly at the field width: ten digits pass at width 10 and eleven are
// refused. Empty input is no error; at width 5 it becomes "00000".
INSTANTIATE_TEST_SUITE_P(
    Titulo, NossoNumero,
    ::testing::Values(CasoNossoNumero{"pontuacao_sai_e_zeros_completam", 10, "98.765-4", "0000987654", ""},
                      CasoNossoNumero{"cabe_exato", 10, "1234567890", "1234567890", ""},
                      CasoNossoNumero{"um_digito_a_mais_e_recusado", 10, "12345678901", "",
                                      "Tamanho Máximo do Nosso Número é: 10"},
                      CasoNossoNumero{"vazio_vira_zeros", 5, "", "00000", ""}),
    [](const auto &info) { return std::string(info.param.nome); });

namespace {
struct CasoCarteira
{
    const char *nome;
    int tamanho;
    const char *valor;
    const char *guardado;
};
class Carteira : public ::testing::TestWithParam<CasoCarteira>
{
};
} // namespace

// Only numbers are padded here. "9" at width 3 becomes "009", while "SR" has no numeric value to
// pad and is returned unchanged.
TEST_P(Carteira, NumeroCompletaComZerosETextoFicaComoVeio)
{
    const CasoCarteira &c = GetParam();
    auto run = runVazio(QStringLiteral("cobNenhum"));
    run.boleto->banco().perfilAjustavel().TamanhoCarteira = c.tamanho;
    Titulo &t = run.boleto->CriarTituloNaLista();
    t.setCarteira(QString::fromUtf8(c.valor));
    EXPECT_EQ(t.Carteira(), QString::fromUtf8(c.guardado));
}

// A wallet longer than the bank's field would name another one on the
// barcode: refused, naming the title, and the title keeps its wallet.
TEST(Titulo, CarteiraMaisLongaQueOCampoERecusada)
{
    auto run = runVazio(QStringLiteral("cobNenhum"));
    run.boleto->banco().perfilAjustavel().TamanhoCarteira = 3;
    Titulo &t = run.boleto->CriarTituloNaLista();
    // The document number is assigned before the refusal is provoked, because the message is
    // expected to identify the title by it.
    t.NumeroDocumento = QStringLiteral("NF77");
    // A first, accepted wallet makes the last check meaningful: "009" can then only be the value
    // kept from before the refused call, not a default.
    t.setCarteira(QStringLiteral("9"));
    const QString erro = MensagemDoErro([&] { t.setCarteira(QStringLiteral("1234")); });
    EXPECT_TRUE(erro.contains(QStringLiteral("título de documento NF77"))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("carteira 1234"))) << erro.toStdString();
    EXPECT_EQ(t.Carteira(), QStringLiteral("009"));
}

// Two edges differ from plain padding. A wallet of "0" stays "0" instead of becoming "000", and a
// width of zero empties "17" without raising the error that a too long wallet gives at width 3.
INSTANTIATE_TEST_SUITE_P(Titulo, Carteira,
                         ::testing::Values(CasoCarteira{"nove_vira_009", 3, "9", "009"},
                                           CasoCarteira{"letras_ficam", 3, "SR", "SR"},
                                           CasoCarteira{"zero_fica", 3, "0", "0"},
                                           CasoCarteira{"tamanho_zero_esvazia", 0, "17", ""}),
                         [](const auto &info) { return std::string(info.param.nome); });

namespace {
// tipo chooses the bank whose set of codes applies. antes is the code held before the call under
// test, and is empty when the title starts without one.
struct CasoCodigo
{
    const char *nome;
    const char *tipo;
    const char *antes;
    const char *valor;
    bool aceito;
};
class CodigoMora : public ::testing::TestWithParam<CasoCodigo>
{
};
} // namespace

TEST_P(CodigoMora, SoCodigosDoConjuntoDoBanco)
{
    const CasoCodigo &c = GetParam();
    auto run = runVazio(QString::fromLatin1(c.tipo));
    Titulo &t = run.boleto->CriarTituloNaLista();
    // With an empty antes the first assignment is skipped, not made with an empty string. The
    // setter refuses an empty code in one of the cases, and that call would be outside the error
    // capture.
    if (*c.antes)
        t.setCodigoMora(QString::fromLatin1(c.antes));
    const QString erro = MensagemDoErro([&] { t.setCodigoMora(QString::fromLatin1(c.valor)); });
    if (c.aceito) {
        EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
        EXPECT_EQ(t.CodigoMora(), QString::fromLatin1(c.valor));
    } else {
        EXPECT_EQ(erro, QStringLiteral("Código de Mora/Juros informado não é permitido para este banco!"));
        // A refusal leaves the earlier code in place. For cases without one this also fixes the
        // starting value: a new title has an empty mora code.
        EXPECT_EQ(t.CodigoMora(), QString::fromLatin1(c.antes));
    }
}

// Codes are compared whole. "1" and "2" are each accepted by cobNenhum but "12" is not, and
// cobBradesco takes "3" but not "23", so looking for the text inside a joined list of codes would
// give the wrong answer.
INSTANTIATE_TEST_SUITE_P(
    Titulo, CodigoMora,
    ::testing::Values(CasoCodigo{"padrao_aceita_1", "cobNenhum", "", "1", true},
                      CasoCodigo{"padrao_recusa_3", "cobNenhum", "", "3", false},
                      CasoCodigo{"vazio_depois_de_um_codigo_e_recusado", "cobNenhum", "1", "", false},
                      CasoCodigo{"o_mesmo_codigo_nao_faz_nada", "cobNenhum", "2", "2", true},
                      CasoCodigo{"dois_codigos_juntos_nao_sao_um_codigo", "cobNenhum", "", "12", false},
                      CasoCodigo{"banco_do_brasil_recusa_0", "cobBancoDoBrasil", "", "0", false},
                      CasoCodigo{"pensebank_aceita_0", "cobPenseBankAPI", "", "0", true},
                      CasoCodigo{"bradesco_aceita_3", "cobBradesco", "", "3", true},
                      CasoCodigo{"bradesco_recusa_23", "cobBradesco", "", "23", false}),
    [](const auto &info) { return std::string(info.param.nome); });

// A new title starts with code "2". Empty text, the letters "ABC" and the pair "45" are refused
// while the beneficiary has its initial emission setting, and the single code "7" is accepted.
TEST(Titulo, CodigoDeGeracaoSoDoConjuntoOuDeTresLetrasQuandoOBancoEmite)
{
    auto run = runVazio(QStringLiteral("cobNenhum"));
    Titulo &t = run.boleto->CriarTituloNaLista();
    EXPECT_EQ(t.CodigoGeracao(), QStringLiteral("2"));
    EXPECT_EQ(MensagemDoErro([&] { t.setCodigoGeracao(QString()); }), QStringLiteral("Código de Geração Inválido!"));
    EXPECT_EQ(MensagemDoErro([&] { t.setCodigoGeracao(QStringLiteral("ABC")); }), QStringLiteral("Código de Geração Inválido!"));
    EXPECT_EQ(MensagemDoErro([&] { t.setCodigoGeracao(QStringLiteral("45")); }), QStringLiteral("Código de Geração Inválido!"));
    t.setCodigoGeracao(QStringLiteral("7"));
    EXPECT_EQ(t.CodigoGeracao(), QStringLiteral("7"));
    // The title already exists when the beneficiary changes to bank emission, and the same "ABC"
    // refused above now passes. The setter therefore reads the beneficiary at the moment of the
    // call, not when the title is created.
    run.boleto->cedente().responEmissao = ResponEmissao::tbBancoEmite;
    t.setCodigoGeracao(QStringLiteral("ABC"));
    EXPECT_EQ(t.CodigoGeracao(), QStringLiteral("ABC"));
}

namespace {
// A case gives either a number of days or a date and expects both back. Zero days or a null date
// means that the setter in question is not called.
struct CasoProtesto
{
    const char *nome;
    TipoDiasIntrucao tipo;
    QDate vencimento;
    int dias;           // set when > 0
    QDate data;         // set when valid
    // When true, the due date is assigned only after the days, so the date cannot be worked out at
    // first and has to appear later.
    bool vencimentoDepois;
    QDate dataEsperada;
    int diasEsperados;
};
class Protesto : public ::testing::TestWithParam<CasoProtesto>
{
};
} // namespace

TEST_P(Protesto, DataEDiasAcompanhamOVencimento)
{
    const CasoProtesto &c = GetParam();
    auto run = runVazio(QStringLiteral("cobNenhum"));
    // The same table drives protest and negativation, which follow the same rules through separate
    // setters. Each pass takes a new title, so dates left by the first cannot satisfy the second.
    for (bool negativacao : {false, true}) {
        Titulo &t = run.boleto->CriarTituloNaLista();
        if (!c.vencimentoDepois)
            t.setVencimento(c.vencimento);
        if (negativacao) {
            // The kind of day goes in before the count or the date, so that both are worked out in
            // that kind, business or calendar.
            t.setTipoDiasNegativacao(c.tipo);
            if (c.dias > 0)
                t.setDiasDeNegativacao(c.dias);
            if (c.data.isValid())
                t.setDataNegativacao(c.data);
        } else {
            t.setTipoDiasProtesto(c.tipo);
            if (c.dias > 0)
                t.setDiasDeProtesto(c.dias);
            if (c.data.isValid())
                t.setDataProtesto(c.data);
        }
        // Without a due date a day count is only remembered: the date must still be invalid here,
        // and assigning the due date completes it.
        if (c.vencimentoDepois) {
            EXPECT_FALSE((negativacao ? t.DataNegativacao() : t.DataProtesto()).isValid());
            t.setVencimento(c.vencimento);
        }
        EXPECT_EQ(negativacao ? t.DataNegativacao() : t.DataProtesto(), c.dataEsperada) << negativacao;
        EXPECT_EQ(negativacao ? t.DiasDeNegativacao() : t.DiasDeProtesto(), c.diasEsperados) << negativacao;
    }
}

// 1 March 2024 is a Friday. Three business days are the 4th, 5th and 6th, while three calendar
// days end on Monday the 4th. Saturday the 9th given as a date moves to Monday the 11th, and the
// count becomes 6 (4, 5, 6, 7, 8 and 11). In calendar days the 9th stays and counts 8.
INSTANTIATE_TEST_SUITE_P(
    Titulo, Protesto,
    ::testing::Values(
        CasoProtesto{"tres_dias_uteis_de_sexta", TipoDiasIntrucao::diUteis, QDate(2024, 3, 1), 3, {}, false,
                     QDate(2024, 3, 6), 3},
        CasoProtesto{"tres_dias_corridos_de_sexta", TipoDiasIntrucao::diCorridos, QDate(2024, 3, 1), 3, {}, false,
                     QDate(2024, 3, 4), 3},
        CasoProtesto{"sabado_vai_para_segunda_e_conta_dias_uteis", TipoDiasIntrucao::diUteis, QDate(2024, 3, 1), 0,
                     QDate(2024, 3, 9), false, QDate(2024, 3, 11), 6},
        CasoProtesto{"data_em_dias_corridos", TipoDiasIntrucao::diCorridos, QDate(2024, 3, 1), 0, QDate(2024, 3, 9),
                     false, QDate(2024, 3, 9), 8},
        CasoProtesto{"dias_antes_do_vencimento_esperam_por_ele", TipoDiasIntrucao::diCorridos, QDate(2024, 3, 1), 5,
                     {}, true, QDate(2024, 3, 6), 5}),
    [](const auto &info) { return std::string(info.param.nome); });

// Days and date each derive the other, and the one assigned last is the source. Ten days move with
// the due date from the 1st to the 5th and give the 15th. Once the 20th is given as a date, moving
// the due date to the 10th keeps the 20th and recalculates the count, 20 - 10 = 10.
TEST(Titulo, NovoVencimentoRecalculaAPartirDaUltimaFonte)
{
    auto run = runVazio(QStringLiteral("cobNenhum"));
    Titulo &t = run.boleto->CriarTituloNaLista();
    t.setVencimento(QDate(2024, 3, 1));
    t.setDiasDeProtesto(10);
    t.setVencimento(QDate(2024, 3, 5));
    EXPECT_EQ(t.DataProtesto(), QDate(2024, 3, 15)) << "a day count follows the due date";
    t.setDataProtesto(QDate(2024, 3, 20));
    t.setVencimento(QDate(2024, 3, 10));
    EXPECT_EQ(t.DataProtesto(), QDate(2024, 3, 20)) << "a date given stays";
    EXPECT_EQ(t.DiasDeProtesto(), 10);
}

namespace {
struct CasoArredonda
{
    const char *nome;
    double valor;
    double esperado;
};
class ABNT : public ::testing::TestWithParam<CasoArredonda>
{
};
} // namespace

// Both overloads of ArredondaABNT must agree, the one on double and the one on Currency.
TEST_P(ABNT, ArredondaComoANorma)
{
    const CasoArredonda &c = GetParam();
    EXPECT_DOUBLE_EQ(ArredondaABNT(c.valor), c.esperado);
    // The exact amount is made from text with four decimals, so 10.015 reaches the Currency
    // overload as 10.0150 and not as the nearest binary fraction, which could fall on the wrong
    // side of the half.
    const Currency exato = *Currency::parseInvariant(QString::number(c.valor, 'f', 4));
    EXPECT_EQ(ArredondaABNT(exato), Currency::fromDouble(c.esperado));
}

// An exact half goes to the even cent: 10.005 falls to 10.00 because 0 is even, 10.015 rises to
// 10.02 because 1 is odd. Anything past the half, such as 10.0051, rises whatever the digit before
// it. Negative amounts mirror the positive ones, so -10.015 gives -10.02.
INSTANTIATE_TEST_SUITE_P(Numeros, ABNT,
                         ::testing::Values(CasoArredonda{"meio_com_par_fica", 10.005, 10.00},
                                           CasoArredonda{"meio_com_impar_sobe", 10.015, 10.02},
                                           CasoArredonda{"acima_do_meio_sobe", 10.0051, 10.01},
                                           CasoArredonda{"abaixo_do_meio_cai", 10.0049, 10.00},
                                           CasoArredonda{"negativo_pelo_valor_absoluto", -10.015, -10.02},
                                           CasoArredonda{"ja_em_centavos", 150.00, 150.00}),
                         [](const auto &info) { return std::string(info.param.nome); });

// The setter itself rounds, so the title holds whole cents from then on. Amounts are parsed from
// text to keep the fourth decimal exact; 10.0051 has to arrive as more than a half.
TEST(Titulo, ValorDoDocumentoGuardadoEmCentavosPelaNorma)
{
    auto run = runVazio(QStringLiteral("cobNenhum"));
    Titulo &t = run.boleto->CriarTituloNaLista();
    t.setValorDocumento(*Currency::parseInvariant(u"10.005"));
    EXPECT_EQ(t.ValorDocumento(), *Currency::parseInvariant(u"10.00"));
    t.setValorDocumento(*Currency::parseInvariant(u"10.015"));
    EXPECT_EQ(t.ValorDocumento(), *Currency::parseInvariant(u"10.02"));
    t.setValorDocumento(*Currency::parseInvariant(u"10.0051"));
    EXPECT_EQ(t.ValorDocumento(), *Currency::parseInvariant(u"10.01"));
}

namespace {
struct CasoCnpjCpf
{
    const char *nome;
    Pessoa tipo;
    const char *valor;
    const char *guardado;
    const char *erro;
};
class CnpjCpf : public ::testing::TestWithParam<CasoCnpjCpf>
{
};
} // namespace

TEST_P(CnpjCpf, ValidaEFormata)
{
    const CasoCnpjCpf &c = GetParam();
    auto run = runVazio(QStringLiteral("cobNenhum"));
    Cedente &ced = run.boleto->cedente();
    // The kind of person has to be set first, because the setter uses it to choose between the CPF
    // and the CNPJ rules.
    ced.TipoInscricao = c.tipo;
    EXPECT_EQ(MensagemDoErro([&] { ced.setCNPJCPF(QString::fromUtf8(c.valor)); }), QString::fromUtf8(c.erro));
    EXPECT_EQ(ced.CNPJCPF(), QString::fromUtf8(c.guardado));
}

// The kind of person does not decide alone: eleven digits under pJuridica are checked and masked
// as a CPF, but fourteen under pFisica are refused. Text without digits clears the field with no
// error. Repeated digits need a rule of their own, since 111.111.111-11 and fourteen zeros both
// satisfy the check digit arithmetic.
INSTANTIATE_TEST_SUITE_P(
    Cedente, CnpjCpf,
    ::testing::Values(CasoCnpjCpf{"cnpj_valido", Pessoa::pJuridica, "11222333000181", "11.222.333/0001-81", ""},
                      CasoCnpjCpf{"os_mesmos_digitos_como_cpf", Pessoa::pFisica, "11222333000181", "", "CPF inválido."},
                      CasoCnpjCpf{"onze_digitos_juridica_e_cpf", Pessoa::pJuridica, "529.982.247-25", "529.982.247-25", ""},
                      CasoCnpjCpf{"sem_digitos_fica_vazio", Pessoa::pJuridica, "abc", "", ""},
                      CasoCnpjCpf{"cpf_curto", Pessoa::pFisica, "123", "", "CPF deve ter 11 dígitos. (Apenas números)"},
                      CasoCnpjCpf{"cpf_repetido", Pessoa::pFisica, "111.111.111-11", "", "CPF inválido !"},
                      CasoCnpjCpf{"cnpj_curto", Pessoa::pJuridica, "1122233300018", "",
                                  "CNPJ deve ter 14 dígitos. (Apenas números)"},
                      CasoCnpjCpf{"cnpj_zeros", Pessoa::pJuridica, "00000000000000", "", "CNPJ inválido."},
                      CasoCnpjCpf{"cnpj_digito_errado", Pessoa::pJuridica, "11222333000182", "", "CNPJ inválido."}),
    [](const auto &info) { return std::string(info.param.nome); });

namespace {
// A null guardado marks a number that must be refused. It is not the same as an empty string,
// which would mean accepted and stored empty.
struct CasoConta
{
    const char *nome;
    const char *valor;
    const char *guardado;
};
class Conta : public ::testing::TestWithParam<CasoConta>
{
};
} // namespace

TEST_P(Conta, NumeroCompletaAteOTamanhoDoBanco)
{
    auto run = runVazio(QStringLiteral("cobNenhum"));
    if (!GetParam().guardado) {
        // More digits than the field: cut, it would name another account.
        const QString erro = MensagemDoErro([&] { run.boleto->cedente().setConta(QString::fromLatin1(GetParam().valor)); });
        EXPECT_TRUE(erro.startsWith(QStringLiteral("A conta %1 do beneficiário tem mais dígitos que os 10").arg(GetParam().valor)))
            << erro.toStdString();
        EXPECT_EQ(run.boleto->cedente().Conta(), QString());
        // Leaving here keeps the refused number from reaching the second setConta below, which
        // runs outside the error capture.
        return;
    }
    run.boleto->cedente().setConta(QString::fromLatin1(GetParam().valor));
    EXPECT_EQ(run.boleto->cedente().Conta(), QString::fromLatin1(GetParam().guardado));
}

// Length is judged on the significant digits: fifteen characters with ten leading zeros fit and
// become "0000012345". Blanks around a number are trimmed, 9876543210 is above the 32-bit limit of
// 4294967295 and must survive, "12345-6" is not a plain number and stays as typed, and "0" is not
// padded.
INSTANTIATE_TEST_SUITE_P(Cedente, Conta,
                         ::testing::Values(CasoConta{"numero", "12345", "0000012345"},
                                           CasoConta{"com_digito_fica", "12345-6", "12345-6"},
                                           CasoConta{"maior_que_o_campo_recusada", "123456789012", nullptr},
                                           CasoConta{"dez_digitos_acima_de_32_bits", " 9876543210 ", "9876543210"},
                                           CasoConta{"zeros_a_esquerda_nao_contam", "000000000012345", "0000012345"},
                                           CasoConta{"zero_fica", "0", "0"}),
                         [](const auto &info) { return std::string(info.param.nome); });

// The widths come from the bank chosen for the run, here 4 for the agency and 7 for the account,
// so "345" gains four zeros and not the seven it would gain at width 10.
TEST(Cedente, AgenciaEContaNoTamanhoDoBancoEscolhido)
{
    auto run = runVazio(QStringLiteral("cobBradesco"));
    run.boleto->cedente().setAgencia(QStringLiteral("12"));
    run.boleto->cedente().setConta(QStringLiteral("345"));
    EXPECT_EQ(run.boleto->cedente().Agencia(), QStringLiteral("0012"));
    EXPECT_EQ(run.boleto->cedente().Conta(), QStringLiteral("0000345"));
}

namespace {
// A printing side that draws nothing and answers layoutCarne from a flag, so the test can switch
// the instalment rule on and off on the same object.
class Carne : public vx::boleto::ImpressaoDeBoletos
{
public:
    bool carne = true;
    bool layoutCarne() const override { return carne; }
    void Imprimir(const Boleto &) override {}
    QString GerarPDF(const Boleto &) override { return QStringLiteral("boletos.pdf"); }
    QString GerarHTML(const Boleto &) override { return QStringLiteral("boletos.html"); }
    QString NomeArquivo() const override { return QStringLiteral("/tmp/boletos.pdf"); }
    int IndiceImprimirIndividual() const override { return -1; }
    QString NomeDoPdfIndividual(int) const override { return {}; }
};
} // namespace

// The order of instalment and total is enforced only while a linked printing side reports the
// carnê layout. Before the link, instalment 5 of 3 is stored; with it, both setters refuse.
TEST(Titulo, ParcelaAlemDoTotalSoERecusadaNoCarne)
{
    auto run = runVazio(QStringLiteral("cobNenhum"));
    Titulo &t = run.boleto->CriarTituloNaLista();
    t.setTotalParcelas(3);
    t.setParcela(5);
    EXPECT_EQ(t.Parcela(), 5) << "no printing side linked";
    Carne carne;
    run.boleto->impressao = &carne;
    EXPECT_EQ(MensagemDoErro([&] { t.setParcela(6); }),
              QStringLiteral("Numero da Parcela Atual deve ser menor que o Total de Parcelas do Carnê"));
    // The rule is also checked from the other side: the instalment is still 5, so lowering the
    // total to 2 is refused as well.
    EXPECT_EQ(MensagemDoErro([&] { t.setTotalParcelas(2); }),
              QStringLiteral("Numero da Parcela Atual deve ser menor ou igual o Total de Parcelas do Carnê"));
    // With the flag off and the link kept, instalment 6 of 3 is accepted, which shows that the
    // layout counts and not the mere presence of a printing side.
    carne.carne = false;
    t.setParcela(6);
    EXPECT_EQ(t.Parcela(), 6);
}

// The count and the numeric position 27 are fixed here so that an enumerator added, removed or
// moved is noticed. The names check that the text table stays aligned with the enum at its start,
// at that position and further on.
TEST(Titulo, OcorrenciasDeRemessaNaOrdemDoBanco)
{
    EXPECT_EQ(QuantidadeDeOcorrenciasDeRemessa, 91);
    EXPECT_EQ(nomeDaOcorrencia(TipoOcorrencia::toRemessaRegistrar), QStringLiteral("toRemessaRegistrar"));
    EXPECT_EQ(nomeDaOcorrencia(TipoOcorrencia::toRemessaProtestoFinsFalimentares), QStringLiteral("toRemessaProtestoFinsFalimentares"));
    EXPECT_EQ(int(TipoOcorrencia::toRemessaProtestoFinsFalimentares), 27);
    EXPECT_EQ(nomeDaOcorrencia(TipoOcorrencia::toRemessaHibrido), QStringLiteral("toRemessaHibrido"));
}
