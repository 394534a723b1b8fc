// The banks added as rows and small classes: their own-number digits over
// worked examples, the refusals that keep a record from shifting or a
// barcode from coming out short, and the walk over the bank table and the
// class registry.
#include "tests/boleto/BoletoDeTeste.h"

#include "boleto/banks/Sicredi.h"
#include "boleto/engine/Remessa.h"
#include "core/util/Error.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QSet>
#include <QTemporaryDir>

using namespace vx;
using namespace vx::boleto;
using vx::test::MensagemDoErro;
using namespace Qt::StringLiterals;

namespace {

// A run from a compact JSON text: the same description as the golden cases.
test::RunDeTeste run(const char *json)
{
    QJsonParseError erro;
    const QJsonDocument d = QJsonDocument::fromJson(QByteArray(json), &erro);
    // A null document means that the text did not parse. Throwing keeps a typo in one of the
    // macros below from running as an empty case. In the Recusa tests this Error is caught like a
    // bank's, but its text lacks the words the row expects, so the row still fails.
    if (d.isNull())
        throw Error(QStringLiteral("JSON do caso inválido: %1").arg(erro.errorString()));
    return test::montarRun(d.object());
}

// The pointers refer to string literals, which live as long as the program, so the test framework
// may copy the rows freely.
struct CasoDigito
{
    // Becomes the name of the test case, so it takes letters, digits and underscores and must not
    // repeat within the suite.
    const char *nome;
    const char *json; // bank, beneficiary and one title
    // A text and not a number, since Amazônia writes X and C6 writes P for one of the remainders.
    const char *digito;
    // This is not always the number and its digit: C6 and Safra print the number alone, Santander
    // parts the digit with a space and Amazônia with a dot, and Inter prints the last figure of
    // the number itself behind the dash.
    const char *nossoNumeroImpresso;
};
class DigitoDoNossoNumero : public ::testing::TestWithParam<CasoDigito>
{
};

} // namespace

// A row goes through three calls on the same title: the digit alone, the printed number and the
// barcode. The first two must match the row. Of the barcode just the length is checked here; its
// exact digits are compared for some of the banks further down.
TEST_P(DigitoDoNossoNumero, ComoOBancoCalcula)
{
    const CasoDigito &c = GetParam();
    auto r = run(c.json);
    const Titulo &t = r.boleto->titulo(0);
    EXPECT_EQ(r.boleto->banco().CalcularDigitoVerificador(t), QString::fromLatin1(c.digito));
    EXPECT_EQ(r.boleto->banco().MontarCampoNossoNumero(t), QString::fromLatin1(c.nossoNumeroImpresso));
    // Every free field the bank forms makes a 44-digit barcode.
    EXPECT_EQ(r.boleto->banco().MontarCodigoBarras(t).size(), 44);
}

// The macros work by joining neighbouring string literals, so their arguments have to be literals
// too. This one sets no layout. For wallet 109 the sum 44 needs 6 to the next ten; with number 4
// the last digit adds 8 instead of 2, the sum becomes 50 and the digit 0. Wallet 112 leaves agency
// and account out, and its 23 needs 7.
#define ITAU(ag, conta, cart, nn)                                                                                       \
    "{\"tipoCobranca\":\"cobItau\",\"cedente\":{\"Nome\":\"Loja\",\"CNPJCPF\":\"11222333000181\",\"Agencia\":\"" ag     \
    "\",\"Conta\":\"" conta "\",\"ContaDigito\":\"0\"},\"titulos\":[{\"Carteira\":\"" cart "\",\"NossoNumero\":\"" nn   \
    "\",\"Vencimento\":\"2025-03-10\",\"ValorDocumento\":\"10.00\"}]}"

// extra is spliced in behind the last field of the title, so it must be empty or begin with a
// comma. With weights 2 to 9, 12345 sums 50, leaves 6 and gives 5 in both layouts. Longer numbers
// part them: 987654321098 sums 268, leaves 4 and gives 7 in CNAB 240, while CNAB 400 takes the
// last seven digits, whose 113 leaves 3 and gives 8.
#define SANTANDER(layout, nn, extra)                                                                                   \
    "{\"tipoCobranca\":\"cobSantander\",\"layout\":\"" layout "\",\"cedente\":{\"Nome\":\"Loja\",\"CNPJCPF\":"   \
    "\"11222333000181\",\"Agencia\":\"3456\",\"AgenciaDigito\":\"7\",\"Conta\":\"13000123\",\"ContaDigito\":\"4\","      \
    "\"CodigoCedente\":\"7654321\",\"Modalidade\":\"101\",\"ChavePIX\":\"loja@exemplo.com.br\"},\"titulos\":[{"         \
    "\"NumeroDocumento\":\"NF1\",\"Carteira\":\"101\",\"NossoNumero\":\"" nn "\",\"Vencimento\":\"2025-03-10\","       \
    "\"ValorDocumento\":\"10.00\"" extra "}]}"

// extra goes into the title and cedenteExtra into the beneficiary. CarteiraEnvio is already
// tceBanco here; the row that names it once more in extra relies on the later of two equal keys
// winning in the JSON parser. Its effect shows at the head of the number: 11 for RG sent by the
// bank, 24 for SR sent by the beneficiary.
#define CAIXA(layout, carteira, extra, cedenteExtra)                                                                  \
    "{\"tipoCobranca\":\"cobCaixaEconomica\",\"layout\":\"" layout "\",\"cedente\":{\"Nome\":\"Loja\",\"CNPJCPF\":" \
    "\"11222333000181\",\"Agencia\":\"1234\",\"Conta\":\"12345\",\"ContaDigito\":\"6\",\"CodigoCedente\":"         \
    "\"731580\"" cedenteExtra "},\"titulos\":[{\"NumeroDocumento\":\"NF1\",\"Carteira\":\"" carteira "\","              \
    "\"NossoNumero\":\"123\",\"CarteiraEnvio\":\"tceBanco\",\"Vencimento\":\"2025-03-10\","                          \
    "\"ValorDocumento\":\"123.45\"" extra "}]}"

// Here extra goes into the beneficiary, not into the title as with SANTANDER or C6. Digit: in
// 100000 the 1 stands eleventh of sixteen and weighs 9, and 11 less 9 is 2. In 500000 the sum 45
// leaves 1, written X. The figures of 12345 lie in the last five positions, add nothing and give
// 0.
#define AMAZONIA(layout, convenio, carteira, nn, extra)                                                               \
    "{\"tipoCobranca\":\"cobBancoDaAmazonia\",\"layout\":\"" layout "\",\"cedente\":{\"Nome\":\"Loja\","            \
    "\"CNPJCPF\":\"11222333000181\",\"Agencia\":\"123\",\"AgenciaDigito\":\"5\",\"Conta\":\"12345\","                \
    "\"ContaDigito\":\"6\",\"Convenio\":\"" convenio "\"" extra "},\"titulos\":[{\"NumeroDocumento\":\"NF1\","          \
    "\"Carteira\":\"" carteira "\",\"NossoNumero\":\"" nn "\",\"Vencimento\":\"2025-03-10\","                         \
    "\"ValorDocumento\":\"10.00\"}]}"

// Agency and code add 102 to the sum. Number 12 adds 13, so 115 leaves 5 and gives 6. Number 3
// adds 9 and leaves 1, number 14 adds 19 and leaves 0, and both are written 0. Number 6 adds 18,
// leaves 10 and gives 1. The wallet carries no weight.
#define SICOOB(layout, agencia, carteira, nn)                                                                          \
    "{\"tipoCobranca\":\"cobBancoob\",\"layout\":\"" layout "\",\"cedente\":{\"Nome\":\"Loja\",\"CNPJCPF\":"       \
    "\"11222333000181\",\"Agencia\":\"" agencia "\",\"AgenciaDigito\":\"5\",\"Conta\":\"12345\",\"ContaDigito\":"   \
    "\"6\",\"CodigoCedente\":\"870245\",\"Modalidade\":\"01\"},\"titulos\":[{\"NumeroDocumento\":\"NF1\","           \
    "\"Carteira\":\"" carteira "\",\"NossoNumero\":\"" nn "\",\"Vencimento\":\"2024-05-10\","                         \
    "\"ValorDocumento\":\"150.00\"}]}"

// The digit computed and the figure printed behind the dash are two different things here: the sum
// 48 needs 2 to the next ten, while the printed number ends in 5, the last figure of 31415926535.
#define INTER(layout, carteira, nn)                                                                                    \
    "{\"tipoCobranca\":\"cobBancoInter\",\"layout\":\"" layout "\",\"cedente\":{\"Nome\":\"Loja\",\"CNPJCPF\":"    \
    "\"11222333000181\",\"Agencia\":\"0001\",\"AgenciaDigito\":\"9\",\"Conta\":\"12345678\",\"ContaDigito\":\"9\"," \
    "\"CodigoCedente\":\"1234567\"},\"titulos\":[{\"NumeroDocumento\":\"NF1\",\"Carteira\":\"" carteira "\","         \
    "\"NossoNumero\":\"" nn "\",\"Vencimento\":\"2025-03-10\",\"ValorDocumento\":\"10.00\"}]}"

// In front of ten digits, the 2 of wallet 20 weighs 7 and adds 14. Number 1 makes that 16, which
// leaves 5 and gives 6; number 13 adds 9, and 23 leaves 1.
#define C6(layout, carteira, nn, extra)                                                                               \
    "{\"tipoCobranca\":\"cobBancoC6\",\"layout\":\"" layout "\",\"cedente\":{\"Nome\":\"Loja\",\"CNPJCPF\":"       \
    "\"11222333000181\",\"Agencia\":\"0001\",\"AgenciaDigito\":\"5\",\"Conta\":\"1234567890\",\"ContaDigito\":"     \
    "\"1\",\"CodigoCedente\":\"123456789\"},\"titulos\":[{\"NumeroDocumento\":\"NF1\",\"Carteira\":\"" carteira "\"," \
    "\"NossoNumero\":\"" nn "\",\"Vencimento\":\"2025-03-10\",\"ValorDocumento\":\"10.00\"" extra "}]}"

// The beneficiary's extra comes before the title's, the other way round from CAIXA. The 24 in the
// printed number is the year of the title's dates. What stands before the sequence adds 138:
// number 1 makes 140, leaves 8 and gives 3; number 3 makes 144 and leaves 1, number 8 makes 154
// and leaves 0, and both are written 0.
#define SICREDI(layout, nn, cedenteExtra, extra)                                                                     \
    "{\"tipoCobranca\":\"cobSicred\",\"layout\":\"" layout "\",\"cedente\":{\"Nome\":\"Loja\",\"CNPJCPF\":"        \
    "\"11222333000181\",\"Agencia\":\"0100\",\"AgenciaDigito\":\"03\",\"Conta\":\"12345\",\"ContaDigito\":\"6\","  \
    "\"CodigoCedente\":\"12345\",\"Modalidade\":\"1\"" cedenteExtra "},\"titulos\":[{\"NumeroDocumento\":\"NF1\","    \
    "\"Carteira\":\"1\",\"NossoNumero\":\"" nn "\",\"DataDocumento\":\"2024-05-02\",\"Vencimento\":\"2024-05-10\","  \
    "\"ValorDocumento\":\"150.00\"" extra "}]}"

// As in SICREDI, the beneficiary's extra comes first. Neither agency nor account enters the digit:
// 14 sums 11 and leaves 0, 6 sums 12 and leaves 1, and 1 sums 2, where 11 less 2 is 9.
#define SAFRA(layout, carteira, nn, cedenteExtra, extra)                                                            \
    "{\"tipoCobranca\":\"cobBancoSafra\",\"layout\":\"" layout "\",\"cedente\":{\"Nome\":\"Loja\",\"CNPJCPF\":"     \
    "\"11222333000181\",\"Agencia\":\"12345\",\"AgenciaDigito\":\"6\",\"Conta\":\"123456\",\"ContaDigito\":\"7\""   \
    cedenteExtra "},\"titulos\":[{\"NumeroDocumento\":\"NF1\",\"Carteira\":\"" carteira "\",\"NossoNumero\":\"" nn     \
    "\",\"Vencimento\":\"2025-03-10\",\"ValorDocumento\":\"10.00\"" extra "}]}"

// Digits worked by hand: 0057 12345 109 00000001 by modulus 10 with weights
// 2 and 1 from the right sums 44; 112 00001234 sums 23.
INSTANTIATE_TEST_SUITE_P(
    Bancos, DigitoDoNossoNumero,
    ::testing::Values(CasoDigito{"itau_com_agencia_e_conta", ITAU("0057", "12345", "109", "1"), "6", "109/00000001-6"},
                      CasoDigito{"itau_carteira_112_sem_agencia_e_conta", ITAU("0057", "12345", "112", "1234"), "7",
                                 "112/00001234-7"},
                      // 12345 sums 50 in both layouts; 987654321098 sums 268 whole, 113 over its last seven digits.
                      // 11 000000000000123 with weights 2 to 9 from the right sums 115: remainder 5, digit 6.
                      CasoDigito{"caixa_rg_banco_emite", CAIXA("240", "RG", "", ""), "6", "11000000000000123-6"},
                      // 24 000000000000123 sums 56: remainder 1 gives 0, never 10.
                      CasoDigito{"caixa_sr_cedente_emite_resto_1_da_0",
                                 CAIXA("240", "SR", ",\"CarteiraEnvio\":\"tceCedente\"", ""), "0", "24000000000000123-0"},
                      // Only the first eleven of sixteen positions weigh (7, 8, 9, 2 ... 9).
                      CasoDigito{"amazonia_decima_primeira_posicao_1", AMAZONIA("240", "4567", "011", "100000", ""), "2",
                                 "0000000000100000.2"},
                      CasoDigito{"amazonia_resto_1_da_x", AMAZONIA("240", "4567", "011", "500000", ""), "X",
                                 "0000000000500000.X"},
                      CasoDigito{"amazonia_ultimas_cinco_nao_contam", AMAZONIA("240", "4567", "011", "12345", ""), "0",
                                 "0000000000012345.0"},
                      CasoDigito{"amazonia_convenio_de_6_sem_digito_impresso", AMAZONIA("240", "123456", "011", "5", ""),
                                 "0", "0000000005"},
                      CasoDigito{"amazonia_carteira_001", AMAZONIA("240", "1234567", "1", "7654321", ""), "0",
                                 "00000000000007654321"},
                      // 4321 0000870245 0000012 with weights 3, 1, 9, 7 from the left sums 115.
                      CasoDigito{"sicoob_exemplo", SICOOB("240", "4321", "1", "12"), "6", "0000012-6"},
                      CasoDigito{"sicoob_resto_1_da_0", SICOOB("240", "4321", "1", "3"), "0", "0000003-0"},
                      CasoDigito{"sicoob_resto_0_da_0", SICOOB("240", "4321", "1", "14"), "0", "0000014-0"},
                      CasoDigito{"sicoob_resto_10_da_1", SICOOB("240", "4321", "3", "6"), "1", "0000006-1"},
                      CasoDigito{"sicoob_carteira_9", SICOOB("240", "4321", "9", "975318642"), "8", "975318642-8"},
                      // 0001 112 31415926535 by modulus 10 sums 48; the printed number ends with its 11th digit.
                      CasoDigito{"inter_carteira_112", INTER("400", "112", "31415926535"), "2", "00019/112/3141592653-5"},
                      // C6: wallet and number with weights 2 to 7; remainder 1 is "P".
                      CasoDigito{"c6_digito", C6("400", "20", "1", ""), "6", "0000000001"},
                      CasoDigito{"c6_resto_1_da_p", C6("400", "20", "13", ""), "P", "0000000013"},
                      // 0100 03 12345 24 2 00001, weights 2 to 9 from the right: remainder 8, digit 3.
                      CasoDigito{"sicredi_exemplo", SICREDI("240", "1", "", ""), "3", "24/200001-3"},
                      CasoDigito{"sicredi_resto_1_da_0", SICREDI("240", "3", "", ""), "0", "24/200003-0"},
                      CasoDigito{"sicredi_resto_0_da_0", SICREDI("240", "8", "", ""), "0", "24/200008-0"},
                      // Safra: the number alone, weights 2 to 9; remainder 0 gives 1 and remainder 1 gives 0.
                      CasoDigito{"safra_resto_0_da_1", SAFRA("240", "1", "14", "", ""), "1", "000000014"},
                      CasoDigito{"safra_resto_1_da_0", SAFRA("240", "1", "6", "", ""), "0", "000000006"},
                      CasoDigito{"safra_onze_menos_o_resto", SAFRA("240", "1", "1", "", ""), "9", "000000001"},
                      CasoDigito{"santander_240", SANTANDER("240", "12345", ""), "5", "000000012345 5"},
                      CasoDigito{"santander_400_so_os_sete_ultimos", SANTANDER("400", "12345", ""), "5", "000000012345 5"},
                      CasoDigito{"santander_240_numero_inteiro", SANTANDER("240", "987654321098", ""), "7",
                                 "987654321098 7"},
                      CasoDigito{"santander_400_numero_inteiro", SANTANDER("400", "987654321098", ""), "8",
                                 "987654321098 8"},
                      CasoDigito{"itau_resto_zero_da_zero", ITAU("0057", "12345", "109", "4"), "0", "109/00000004-0"}),
    [](const auto &info) { return std::string(info.param.nome); });

namespace {

// Which call has to refuse. The barcode and the file need different fields, so a rule may show in
// one of them and not in the other, and a row names the one it is about.
enum class Operacao { CodigoDeBarras, Remessa };

struct CasoRecusa
{
    const char *nome;
    const char *json;
    Operacao operacao;
    // It should be long enough to tell which rule spoke. Several rows take in the field and the
    // refused value, such as "SR" or "43-1", so that a refusal for another reason does not pass.
    const char *mensagem; // a part of the message
};
class Recusa : public ::testing::TestWithParam<CasoRecusa>
{
};

} // namespace

TEST_P(Recusa, ComMensagemESemArquivo)
{
    const CasoRecusa &c = GetParam();
    QString erro;
    // The refusal may come at two moments, and both are caught. Amazônia without an agreement
    // refuses in setNossoNumero, while run() is still filling the title and MensagemDoErro has not
    // been entered. An unknown wallet of Sicoob gets past that and is refused by the operation
    // itself.
    try {
        auto r = run(c.json);
        erro = MensagemDoErro([&] {
            if (c.operacao == Operacao::CodigoDeBarras)
                r.boleto->banco().MontarCodigoBarras(r.boleto->titulo(0));
            else
                r.boleto->GerarRemessaStream(1);
        });
    } catch (const Error &e) {
        erro = e.message(); // refused already while the title was filled
    }
    // An operation that goes through leaves erro empty, and an empty text contains none of the
    // expected parts, so a missing refusal fails here as well.
    EXPECT_TRUE(erro.contains(QString::fromUtf8(c.mensagem))) << "message: " << erro.toStdString();
}

// Some rules depend on the layout: Caixa has no code for a pre-issued slip in CNAB 240 and none
// for a reissued one in CNAB 400. Wallets are case-sensitive, rg being refused where RG passes.
// C6's fine has two columns, 383 to 384, and a fixed amount that does not fit is refused instead
// of pushing the rest of the record to the right. The Sicredi row with the account digit 12 names
// ContaDigito a second time, and the later value counts.
INSTANTIATE_TEST_SUITE_P(
    Bancos, Recusa,
    ::testing::Values(CasoRecusa{"itau_carteira_sr", ITAU("0057", "12345", "SR", "1"), Operacao::CodigoDeBarras,
                                 "Itaú: o campo Carteira (\"SR\") do"},
                      CasoRecusa{"itau_agencia_com_letra", ITAU("00A7", "12345", "109", "1"), Operacao::CodigoDeBarras,
                                 "o campo Agência (\"00A7\")"},
                      CasoRecusa{"itau_conta_com_letra", ITAU("0057", "1234X", "109", "1"), Operacao::CodigoDeBarras,
                                 "o campo Conta (\"1234X\")"},
                      CasoRecusa{"caixa_carteira_cr_no_codigo_de_barras", CAIXA("240", "CR", "", ""),
                                 Operacao::CodigoDeBarras, "Carteira Inválida.\r\nUtilize \"RG\" ou \"SR\""},
                      CasoRecusa{"caixa_carteira_cr_na_remessa_400", CAIXA("400", "CR", "", ""), Operacao::Remessa,
                                 "Carteira Inválida.\r\nUtilize \"RG\" ou \"SR\""},
                      CasoRecusa{"caixa_carteira_em_minusculas", CAIXA("240", "rg", "", ""), Operacao::Remessa,
                                 "Carteira Inválida."},
                      CasoRecusa{"caixa_banco_pre_emite_240", CAIXA("240", "RG", "", ",\"ResponEmissao\":\"tbBancoPreEmite\""),
                                 Operacao::Remessa, "não tem código de emissão para o boleto pré-emitido"},
                      CasoRecusa{"caixa_banco_reemite_400", CAIXA("400", "RG", "", ",\"ResponEmissao\":\"tbBancoReemite\""),
                                 Operacao::Remessa, "não tem, no CNAB 400, código de emissão"},
                      CasoRecusa{"amazonia_sem_convenio", AMAZONIA("240", "", "011", "1", ""), Operacao::CodigoDeBarras,
                                 "Banco da Amazonia requer que o número do convênio seja informado."},
                      CasoRecusa{"amazonia_em_400", AMAZONIA("400", "4567", "011", "1", ""), Operacao::Remessa,
                                 "não recebe remessas no leiaute CNAB 400"},
                      CasoRecusa{"amazonia_banco_pre_emite", AMAZONIA("240", "4567", "011", "1", ",\"ResponEmissao\":\"tbBancoPreEmite\""),
                                 Operacao::Remessa, "não tem código de emissão para o boleto pré-emitido"},
                      CasoRecusa{"sicoob_carteira_2", SICOOB("240", "4321", "2", "12"), Operacao::CodigoDeBarras,
                                 "Carteira Inválida.\r\nUtilize \"1\" ou \"3\" ou \"9\"."},
                      CasoRecusa{"sicoob_carteira_vazia_400", SICOOB("400", "4321", "", "12"), Operacao::Remessa,
                                 "Carteira Inválida.\r\n"},
                      CasoRecusa{"sicoob_agencia_com_letra", SICOOB("240", "43-1", "1", "12"), Operacao::CodigoDeBarras,
                                 "Sicoob: o campo Agência (\"43-1\") do beneficiário deve ter só dígitos"},
                      CasoRecusa{"inter_em_240", INTER("240", "112", "1"), Operacao::Remessa,
                                 "Não permitido para o layout deste banco."},
                      CasoRecusa{"inter_sem_nosso_numero", INTER("400", "112", "0"), Operacao::CodigoDeBarras,
                                 "Banco INTER Nosso Número não Informado"},
                      CasoRecusa{"inter_carteira_sem_leiaute_de_codigo_de_barras", INTER("400", "110", "1"),
                                 Operacao::CodigoDeBarras, "não forma o campo livre do código de barras"},
                      CasoRecusa{"c6_em_240", C6("240", "20", "1", ""), Operacao::Remessa,
                                 "Não permitido para o layout deste banco."},
                      CasoRecusa{"c6_multa_que_nao_cabe_em_383_384",
                                 C6("400", "20", "1", ",\"PercentualMulta\":5,\"MultaValorFixo\":true"), Operacao::Remessa,
                                 "O campo \"multa\" (posições 383 a 384"},
                      CasoRecusa{"sicredi_banco_emite_sem_nosso_numero",
                                 SICREDI("240", "", ",\"ResponEmissao\":\"tbBancoEmite\"", ""), Operacao::CodigoDeBarras,
                                 "ainda não tem o nosso número que o Sicredi dá aos boletos que emite"},
                      CasoRecusa{"sicredi_digito_da_conta_de_dois_caracteres",
                                 SICREDI("240", "1", ",\"ContaDigito\":\"12\"", ""), Operacao::Remessa,
                                 "O dígito da conta do beneficiário (\"12\") deve ter um caractere"},
                      CasoRecusa{"sicredi_codigo_de_mora_de_dois_caracteres", SICREDI("400", "1", "", ",\"CodigoMora\":\"AB\""),
                                 Operacao::Remessa, "Código de Mora/Juros informado não é permitido para este banco!"},
                      CasoRecusa{"sicredi_banco_pre_emite", SICREDI("240", "1", ",\"ResponEmissao\":\"tbBancoPreEmite\"", ""),
                                 Operacao::Remessa, "O banco Sicredi não tem código de emissão para o boleto pré-emitido"},
                      CasoRecusa{"safra_especie_nf_240", SAFRA("240", "1", "1", "", ",\"EspecieDoc\":\"NF\""),
                                 Operacao::Remessa, "Espécie de documento informada incorretamente!"},
                      CasoRecusa{"safra_caracteristica_sem_codigo", SAFRA("240", "1", "1", ",\"CaracTitulo\":\"tcVendor\"", ""),
                                 Operacao::Remessa, "O Safra só registra cobrança simples, vinculada, caucionada ou descontada"},
                      CasoRecusa{"safra_tipo_de_desconto_sem_codigo", SAFRA("240", "1", "1", "", ",\"TipoDesconto\":3"),
                                 Operacao::Remessa, "O Safra não tem código para esse tipo de desconto"},
                      CasoRecusa{"safra_pagador_sem_tipo_de_pessoa",
                                 SAFRA("240", "1", "1", "", ",\"Sacado\":{\"Pessoa\":\"pNenhum\",\"NomeSacado\":\"X\"}"),
                                 Operacao::Remessa, "O Safra não tem código para o tipo de pessoa \"nenhum\" (pagador"},
                      CasoRecusa{"safra_carteira_de_dois_caracteres_400", SAFRA("400", "AB", "1", "", ""), Operacao::Remessa,
                                 "A carteira do título de documento NF1 (\"AB\") deve ter um caractere"},
                      CasoRecusa{"santander_especie_desconhecida_240", SANTANDER("240", "1", ",\"EspecieDoc\":\"XX\""),
                                 Operacao::Remessa, "Espécie de documento informada incorretamente!"},
                      CasoRecusa{"santander_codigo_de_baixa_240", SANTANDER("240", "1", ",\"Instrucao2\":\"4\""),
                                 Operacao::Remessa, "Código de Baixa/Devolução informado incorretamente!"},
                      CasoRecusa{"santander_pix_somente_valor_minimo_400",
                                 SANTANDER("400", "1", ",\"TipoPagamento\":\"tpSomente_Valor_Minimo\""),
                                 Operacao::Remessa, "não tem código de tipo de pagamento para \"somente o valor mínimo\""}),
    [](const auto &info) { return std::string(info.param.nome); });

// Every row of the table has its class or the defaults; every record table
// of a bank adds up to its length; no collection type is claimed twice.
TEST(Bancos, TabelaERegistroDeClassesConferem)
{
    setupBoletoBanks();
    const auto &tabela = tabelaDeBancos();
    QSet<QString> tipos;
    for (const PerfilDoBanco &p : tabela) {
        // A lookup by name answers with one number, so two rows with the same type could not be
        // told apart by it.
        EXPECT_FALSE(tipos.contains(p.tipoCobranca)) << p.tipoCobranca.toStdString() << " appears twice";
        tipos.insert(p.tipoCobranca);
    }
    for (const char *tipo : {"cobNenhum", "cobBancoDoBrasil", "cobBradesco", "cobBancoDoBrasilAPI", "cobBancoDoBrasilWS",
                             "cobPenseBankAPI", "cobItau", "cobSantander", "cobCaixaEconomica", "cobBancoDaAmazonia", "cobBancoob",
                             "cobBancoSicoob", "cobBancoInter", "cobBancoC6", "cobSicred",
                             "cobBancoSafra", "cobBancoAthenaBradesco", "cobBancoQITechSCD", "cobBancoUY3",
                             "cobBancoBocomBBM"}) {
        // A negative number is how an unknown name shows. The check is an ASSERT because the lines
        // after it use n as a type.
        const int n = tipoCobrancaPorNome(QString::fromLatin1(tipo));
        ASSERT_GE(n, 0) << tipo;
        EXPECT_TRUE(classeDisponivel(n)) << tipo;
        // The round trip: the run is made from the name, and the type it reports must be the one
        // the table gives for that name.
        auto r = test::runVazio(QString::fromLatin1(tipo));
        EXPECT_EQ(r.boleto->TipoCobranca(), n) << tipo;
        const PerfilDoBanco &p = r.boleto->banco().perfil();
        // A row that names no record tables has nothing to measure here.
        if (p.registros.isEmpty())
            continue;
        int tabelas = 0;
        for (const QString &nome : Layouts::nomes()) {
            // registros lists table prefixes parted by commas, and a table's name begins with its
            // prefix, a dash and the layout. The list is split so that whole prefixes are
            // compared; a search in the plain text would also accept one that is merely the
            // beginning of another.
            if (!p.registros.split(u',').contains(nome.section(u'-', 0, 0)))
                continue;
            ++tabelas;
            const RecordLayout &t = Layouts::obter(nome);
            const QString layout = nome.section(u'-', 1, 1);
            const QList<int> barras{25}; // the barcode's free field
            // A bank may allow several record lengths in one layout, hence the lists. A layout
            // part that is neither barras nor 240 is measured against the CNAB 400 lengths.
            const QList<int> &permitidos = layout == u"barras" ? barras
                                           : layout == u"240" ? p.comprimentos240
                                                               : p.comprimentos400;
            EXPECT_TRUE(permitidos.contains(t.comprimento())) << nome.toStdString() << " has " << t.comprimento();
            // If the last field ended before the length, the tail of the record would belong to no
            // field; if it ended after it, the record would come out too long.
            EXPECT_EQ(t.campos().last().fim(), t.comprimento()) << nome.toStdString();
        }
        // The count is needed because a prefix that matches no table would skip the whole loop
        // above, and the type would pass without a single check.
        EXPECT_GT(tabelas, 0) << tipo << " declares record tables that are not there";
    }
    // Every table belongs to a row of the table or to the defaults.
    QSet<QString> prefixos{QStringLiteral("default")};
    // Now the walk goes the other way. The prefixes are gathered from the whole table and not just
    // from the types listed above, and a record table that none of them names is reported.
    // "default" is put in by hand because it stands for the fallback and not for a bank.
    for (const PerfilDoBanco &p : tabela)
        for (const QString &prefixo : p.registros.split(u','))
            prefixos.insert(prefixo);
    for (const QString &nome : Layouts::nomes())
        EXPECT_TRUE(prefixos.contains(nome.section(u'-', 0, 0))) << nome.toStdString() << " belongs to no bank";
}

// The issuing screens send the banks whose collection Santander runs to its type.
TEST(Bancos, NumerosQueOSantanderAtende)
{
    setupBoletoBanks();
    // The expected type is looked up by name, so the test does not depend on the number the type
    // happens to have.
    for (int numero : {33, 260, 364})
        EXPECT_EQ(tipoCobrancaPorNumero(numero), tipoCobrancaPorNome(QStringLiteral("cobSantander"))) << numero;
}

TEST(Santander, CampoLivreDoBeneficiarioDoNossoNumeroEDaModalidade)
{
    // The field reads 9, beneficiary code 7654321, the number in twelve digits and its digit 5,
    // then 0 and 101: 1 + 7 + 13 + 1 + 3 = 25 positions.
    auto r = run(SANTANDER("240", "12345", ""));
    EXPECT_EQ(r.boleto->banco().DefineCampoLivreCodigoBarras(r.boleto->titulo(0)),
              QStringLiteral("9765432100000001234550101"));
}

// Under the web-service version "V1" the own number is printed without its
// digit, and the free field then carries a zero and the twelve digits.
TEST(Santander, VersaoV1ImprimeONossoNumeroSemDigito)
{
    // Both layouts go through the same steps, since 12345 has the digit 5 in either of them and
    // the expected texts can be shared.
    for (const char *json : {SANTANDER("240", "12345", ""), SANTANDER("400", "12345", "")}) {
        auto r = run(json);
        const std::string layout = r.boleto->layoutRemessa == LayoutRemessa::c240 ? "240" : "400";
        const Titulo &t = r.boleto->titulo(0);
        EXPECT_EQ(r.boleto->banco().MontarCampoNossoNumero(t), QStringLiteral("000000012345 5")) << layout;
        // The version is set on the finished object and the same calls are repeated: it is read
        // when the number is printed, so the title need not be built again. The free field keeps
        // its 25 positions, 9 7654321 0 000000012345 0 101, because the leading zero makes up for
        // the digit that is gone.
        r.boleto->VersaoDF = QStringLiteral("V1");
        EXPECT_EQ(r.boleto->banco().MontarCampoNossoNumero(t), QStringLiteral("000000012345")) << layout;
        EXPECT_EQ(r.boleto->banco().DefineCampoLivreCodigoBarras(t), QStringLiteral("9765432100000000123450101")) << layout;
    }
}

// The bank's own worked example: code 731580 (digit 5), wallet RG issued by
// the bank, own number 123, due 2025-03-10, R$ 123,45.
TEST(Caixa, ExemploDoBancoCodigoDeBarrasELinha)
{
    auto r = run(CAIXA("240", "RG", "", ""));
    const Titulo &t = r.boleto->titulo(0);
    const QString codigo = r.boleto->banco().MontarCodigoBarras(t);
    // 104, 9, check digit 1, due factor 1016 and amount 0000012345, then the free field 731580 5
    // 000 1 000 1 000000123 4. The code's digit 5 comes from the sum 116, which leaves 6. The last
    // digit closes the field: the 24 before it sum 205 with weights 2 to 9, leave 7 and give 4.
    EXPECT_EQ(codigo, QStringLiteral("10491101600000123457315805000100010000001234"));
    // The line holds the same 44 digits in another order: bank, currency and the free field fill
    // the first three groups, each closed by a digit of its own, and the check digit, the factor
    // and the amount follow.
    EXPECT_EQ(r.boleto->banco().MontarLinhaDigitavel(codigo, t),
              QStringLiteral("10497.31589 05000.100015 00000.012344 1 10160000012345"));
    EXPECT_EQ(r.boleto->banco().MontarCampoCodigoCedente(t), QStringLiteral("1234/731580-5"));
    EXPECT_EQ(r.boleto->banco().GetLocalPagamento(), QStringLiteral("Preferencialmente nas Casas Lotéricas até o valor limite"));
}

// The beneficiary code takes seven digits, with no check digit of its own,
// only under the file/lot versions 107/67 or the file version 7; every other
// pair keeps six digits (a longer code cut to its leftmost six) and their digit.
TEST(Caixa, CodigoDoBeneficiarioDeSeteDigitosSoNasVersoesQueOPedem)
{
    struct Caso
    {
        int arquivo, lote;
        const char *codigo, *campoLivre;
    };
    // With seven digits the code fills the place of the digit too: 1234567 000 1 000 1 000000123
    // 0. With 107/30 the same code is cut to 123456, whose sum 77 = 7·11 leaves 0, so the field
    // begins 123456 0 and closes with 9. The first row is the ordinary pair with a code of six.
    const Caso casos[] = {
        {50, 30, "731580", "7315805000100010000001234"},
        {107, 67, "1234567", "1234567000100010000001230"},
        {7, 30, "1234567", "1234567000100010000001230"},
        {107, 30, "1234567", "1234560000100010000001239"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.arquivo << '/' << c.lote << ' ' << c.codigo);
        auto r = run(CAIXA("240", "RG", "", ""));
        // Versions and code are changed on a finished run, after the title was filled under the
        // macro's 731580. The barcode is formed from what stands there when it is asked for, so
        // these lines have to come before the call.
        r.boleto->banco().perfilAjustavel().LayoutVersaoArquivo = c.arquivo;
        r.boleto->banco().perfilAjustavel().LayoutVersaoLote = c.lote;
        r.boleto->cedente().CodigoCedente = QString::fromLatin1(c.codigo);
        const QString codigo = r.boleto->banco().MontarCodigoBarras(r.boleto->titulo(0));
        EXPECT_EQ(codigo.mid(19), QString::fromLatin1(c.campoLivre));
    }
}

TEST(Caixa, OrientacoesEmTresLinhasComTelefonesDeConfiguracao)
{
    auto r = run(CAIXA("240", "RG", "", ""));
    // The guidance is a single entry with three lines in it. What stands between the fixed texts
    // is left uncompared, since the telephone numbers may differ by configuration. Both sizes are
    // asserted before the lists are indexed.
    const QStringList &o = r.boleto->banco().OrientacoesBanco;
    ASSERT_EQ(o.size(), 1);
    const QStringList linhas = o.first().split(QStringLiteral("\r\n"));
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("SAC CAIXA: "))) << linhas[0].toStdString();
    EXPECT_TRUE(linhas[0].endsWith(QStringLiteral(" (informações, reclamações, sugestões e elogios) ")));
    EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("Para pessoas com deficiência auditiva ou de fala: ")));
    EXPECT_TRUE(linhas[2].startsWith(QStringLiteral("Ouvidoria: ")));
    EXPECT_TRUE(linhas[2].contains(QStringLiteral(" - ")));
}

TEST(Amazonia, TamanhoDoNossoNumeroPorCarteiraEConvenioEArquivoDoBanco)
{
    auto r = run(AMAZONIA("240", "4567", "011", "1", ""));
    BankRules &b = r.boleto->banco();
    // The length follows the wallet and the agreement: 16 for wallet 011 with an agreement of four
    // digits, 20 for wallet 001, and 10 for wallet 011 once the agreement has five. The agreement
    // is read at the call, so changing it on the beneficiary is enough.
    EXPECT_EQ(b.CalcularTamMaximoNossoNumero(QStringLiteral("011"), QString(), QString()), 16);
    EXPECT_EQ(b.CalcularTamMaximoNossoNumero(QStringLiteral("001"), QString(), QString()), 20);
    r.boleto->cedente().Convenio = QStringLiteral("12345");
    EXPECT_EQ(b.CalcularTamMaximoNossoNumero(QStringLiteral("011"), QString(), QString()), 10);
    // An empty agreement leaves the length undecided, and setNossoNumero refuses at once. The
    // title already has a number from the time when the agreement was there; the rule applies to
    // the new one.
    r.boleto->cedente().Convenio.clear();
    EXPECT_EQ(MensagemDoErro([&] { r.boleto->titulo(0).setNossoNumero(QStringLiteral("2")); }),
              QStringLiteral("Banco da Amazonia requer que o número do convênio seja informado."));
    // The header of a CNAB 400 run refuses, whoever asks for it.
    Remessa remessa(*r.boleto, b, LayoutRemessa::c400, QDateTime(QDate(2025, 2, 10), QTime(10, 0)));
    // The words differ from those of a whole run, which stops with "não recebe remessas no leiaute
    // CNAB 400". This call goes straight to the bank's header, past the check the run makes.
    EXPECT_EQ(MensagemDoErro([&] { b.GerarRegistroHeader400(1, remessa); }), QStringLiteral("CNAB 400 não implementado."));
    r.boleto->cedente().Convenio = QStringLiteral("4567");
    r.boleto->cedente().CodigoCedente = QStringLiteral("4567");
    // The name is made of the clock's date, 20250210, the beneficiary code in ten digits, the
    // layout and a three-digit number of the day. Just the end is compared, because the folder in
    // front of it is not what this test is about.
    EXPECT_TRUE(b.CalcularNomeArquivoRemessa().endsWith(QStringLiteral("/VAN_AMZ202502100000004567_CNAB240REM.001")))
        << b.CalcularNomeArquivoRemessa().toStdString();
}

TEST(Sicoob, CodigoDeBarrasDoExemploDoBancoEBeneficiarioImpresso)
{
    auto r = run(SICOOB("240", "4321", "1", "12"));
    const Titulo &t = r.boleto->titulo(0);
    // 756, 9, check digit 5, due factor 9712 and amount 0000015000, then the free field 1 4321 01
    // 0870245 00000126 001: wallet, agency, modality, code in seven digits, the number with its
    // digit 6, and 001.
    EXPECT_EQ(r.boleto->banco().MontarCodigoBarras(t), QStringLiteral("75695971200000150001432101087024500000126001"));
    // The code's last figure is printed as its digit: 870245 becomes 87024-5.
    EXPECT_EQ(r.boleto->banco().MontarCampoCodigoCedente(t), QStringLiteral("4321/87024-5"));
    // Both collection types of the bank run on the same rules.
    auto outro = test::runVazio(QStringLiteral("cobBancoSicoob"));
    EXPECT_EQ(outro.boleto->banco().perfil().classe, r.boleto->banco().perfil().classe);
}

// What a bank rewrites in its records stays out of the caller's titles.
TEST(Bancos, RemessaNaoMudaOsTitulosDoChamador)
{
    auto inter = run(INTER("400", "112", "31415926535"));
    // The 25 reappears in the file name, filled with zeros to seven digits.
    const auto arquivo = inter.boleto->GerarRemessaStream(25);
    EXPECT_TRUE(arquivo.nome.endsWith(QStringLiteral("/CI400_001_0000025.rem"))) << arquivo.nome.toStdString();
    EXPECT_TRUE(arquivo.conteudo.contains("00000000000")) << "wallet 112 writes zeros for the bank to number";
    // Had the zeros gone into the caller's title, its own number would be lost for the barcode and
    // for a later run.
    EXPECT_EQ(inter.boleto->titulo(0).NossoNumero(), QStringLiteral("31415926535"));

    // The first message has 40 letters, so a bank that shortened or rejoined the lines in place
    // would leave its mark on the title.
    auto c6 = run(C6("400", "20", "1", ",\"Mensagem\":[\"Primeira linha com mais de trinta letras\",\"segunda\"]"));
    c6.boleto->GerarRemessaStream(1);
    EXPECT_EQ(c6.boleto->titulo(0).Mensagem,
              (QStringList{QStringLiteral("Primeira linha com mais de trinta letras"), QStringLiteral("segunda")}));
}

TEST(Sicredi, CodigoDeBarrasDoExemploCampoDoBeneficiarioEArquivo)
{
    auto r = run(SICREDI("240", "1", "", ""));
    BankRules &b = r.boleto->banco();
    const Titulo &t = r.boleto->titulo(0);
    // 748, 9, check digit 6, due factor 9712 and amount 0000015000, then 1 1 24200001 3 0100 03
    // 12345 1 0 0. In the middle stand the number with its digit, the agency, the post and the
    // code; the last figure is a check digit over the 24 before it, whose sum 209 = 19·11 leaves 0
    // and gives 0.
    EXPECT_EQ(b.MontarCodigoBarras(t), QStringLiteral("74896971200000150001124200001301000312345100"));
    EXPECT_EQ(b.MontarCampoCodigoCedente(t), QStringLiteral("0100.03.12345"));
    EXPECT_EQ(b.GetLocalPagamento(), QStringLiteral("Pagável preferencialmente nas cooperativas de crédito do Sicredi"));
    // 10 February: month code 2, day 10.
    EXPECT_TRUE(b.CalcularNomeArquivoRemessa().endsWith(QStringLiteral("/12345210.crm"))) << b.CalcularNomeArquivoRemessa().toStdString();
    // A post with a letter counts as "00" in the digit and the barcode.
    r.boleto->cedente().AgenciaDigito = QStringLiteral("1X");
    // The cast is needed because Posto() is called on the bank's own class, and it holds because
    // cobSicred runs on Sicredi. The printed field treats the same post differently: from 1X it
    // keeps the figure and shows 01.
    EXPECT_EQ(static_cast<const Sicredi &>(b).Posto(), QStringLiteral("00"));
    EXPECT_EQ(b.MontarCampoCodigoCedente(t), QStringLiteral("0100.01.12345"));
}

TEST(Safra, CampoLivreEBeneficiarioImpresso)
{
    auto r = run(SAFRA("240", "1", "12", "", ""));
    const Titulo &t = r.boleto->titulo(0);
    // "7", agency (5), account (8) and its digit, own number (9), "2".
    EXPECT_EQ(r.boleto->banco().MontarCodigoBarras(t).mid(19), QStringLiteral("7123450012345670000000122"));
    EXPECT_EQ(r.boleto->banco().MontarCampoCodigoCedente(t), QStringLiteral("12345 / 001234567"));
}

namespace {

// The movement code each bank writes for an occurrence, read from the bank
// family's table of codes: codes of both layouts, of one layout only, two
// occurrences sharing a code, a class two collection types run, and "01"
// for what the bank does not list.
TEST(Bancos, CodigoDeMovimentoDeCadaOcorrencia)
{
    using T = TipoOcorrencia;
    // Many rows come in pairs that differ in the layout alone, so that a code taken from the wrong
    // table fails: Bradesco cancels a protest with 19 in CNAB 400 and with 11 in CNAB 240. When a
    // code is added for a bank, a row for the other layout shows whether it was meant there too.
    const struct
    {
        const char *tipo;
        LayoutRemessa layout;
        T ocorrencia;
        // "01" is also the code of a plain registration, as the toRemessaRegistrar row shows. A
        // row that expects "01" for another occurrence therefore fixes that the bank has no code
        // for it in that layout.
        const char *codigo;
    } casos[] = {
        {"cobBradesco", LayoutRemessa::c240, T::toRemessaDispensarJuros, "13"},
        {"cobBradesco", LayoutRemessa::c400, T::toRemessaCancelarInstrucaoProtesto, "19"},
        {"cobBradesco", LayoutRemessa::c240, T::toRemessaCancelarInstrucaoProtesto, "11"},
        {"cobBradesco", LayoutRemessa::c400, T::toRemessaDispensarJuros, "01"},
        {"cobItau", LayoutRemessa::c240, T::toRemessaSustarProtesto, "18"},
        {"cobItau", LayoutRemessa::c400, T::toRemessaHibrido, "71"},
        {"cobItau", LayoutRemessa::c240, T::toRemessaHibrido, "01"},
        {"cobSantander", LayoutRemessa::c240, T::toRemessaConcederDesconto, "10"},
        {"cobSantander", LayoutRemessa::c400, T::toRemessaConcederDesconto, "01"},
        {"cobSantander", LayoutRemessa::c400, T::toRemessaNaoProtestar, "98"},
        {"cobCaixaEconomica", LayoutRemessa::c400, T::toRemessaAlterarNomeEnderecoSacado, "31"},
        {"cobCaixaEconomica", LayoutRemessa::c240, T::toRemessaAlterarPrazoDevolucao, "31"},
        {"cobBancoSafra", LayoutRemessa::c400, T::toRemessaNaoProtestar, "10"},
        {"cobBancoSafra", LayoutRemessa::c240, T::toRemessaNaoProtestar, "98"},
        {"cobBancoob", LayoutRemessa::c400, T::toRemessaDispensarJuros, "11"},
        {"cobBancoSicoob", LayoutRemessa::c240, T::toRemessaDispensarJuros, "13"},
        {"cobSicred", LayoutRemessa::c400, T::toRemessaExcluirNegativacaoSerasaBaixar, "76"},
        {"cobBancoDaAmazonia", LayoutRemessa::c240, T::toRemessaDispensarJuros, "31"},
        {"cobBancoC6", LayoutRemessa::c400, T::toRemessaOutrasAlteracoes, "90"},
        {"cobBancoDoBrasil", LayoutRemessa::c400, T::toRemessaBaixar, "01"},
        {"cobBradesco", LayoutRemessa::c400, T::toRemessaRegistrar, "01"},
        // The regional banks and the Bradesco correspondents, one row per
        // layout where their codes part.
        {"cobBanestes", LayoutRemessa::c240, T::toRemessaConcederDesconto, "07"},
        {"cobBanestes", LayoutRemessa::c400, T::toRemessaConcederDesconto, "12"},
        {"cobBanestes", LayoutRemessa::c400, T::toRemessaAlterarOutrosDados, "01"},
        {"cobBanrisul", LayoutRemessa::c400, T::toRemessaSustarProtesto, "10"},
        {"cobBanrisul", LayoutRemessa::c240, T::toRemessaCancelarInstrucaoProtesto, "19"},
        {"cobCaixaSicob", LayoutRemessa::c240, T::toRemessaDispensarJuros, "31"},
        {"cobCaixaSicob", LayoutRemessa::c400, T::toRemessaDispensarJuros, "11"},
        {"cobCitiBank", LayoutRemessa::c240, T::toRemessaSustarProtesto, "11"},
        {"cobBancoAlfa", LayoutRemessa::c400, T::toRemessaSustarProtestoManterCarteira, "19"},
        {"cobBicBanco", LayoutRemessa::c400, T::toRemessaCancelarInstrucaoProtesto, "19"},
        {"cobBradescoSICOOB", LayoutRemessa::c400, T::toRemessaOutrasOcorrencias, "31"},
        {"cobSafraBradesco", LayoutRemessa::c400, T::toRemessaAlterarValorTitulo, "31"},
        // Cresol asks a write-off as "02", never as a new registration, and
        // cancels a protest with 10 and 11 in both layouts.
        {"cobBancoCresolSCRS", LayoutRemessa::c400, T::toRemessaBaixar, "02"},
        {"cobBancoCresolSCRS", LayoutRemessa::c400, T::toRemessaCancelarInstrucaoProtesto, "11"},
        {"cobBancoCresol", LayoutRemessa::c400, T::toRemessaBaixar, "02"},
        {"cobBancoCresol", LayoutRemessa::c400, T::toRemessaAlterarNumeroControle, "08"},
        {"cobBancoCresol", LayoutRemessa::c240, T::toRemessaAlterarNumeroControle, "01"},
        {"cobBancoCresol", LayoutRemessa::c240, T::toRemessaCancelarInstrucaoProtestoBaixa, "10"},
        // Bradesco's correspondents and the banks on its CNAB 400 detail take
        // Bradesco's codes: a write-off is never sent as a registration.
        {"cobMoneyPlus", LayoutRemessa::c240, T::toRemessaNegativacaoSemProtesto, "45"},
        {"cobMoneyPlus", LayoutRemessa::c400, T::toRemessaDevTransferenciaCarteira, "24"},
        {"cobBancoAthenaBradesco", LayoutRemessa::c400, T::toRemessaBaixar, "02"},
        {"cobBancoQITechSCD", LayoutRemessa::c240, T::toRemessaDispensarMulta, "15"},
        {"cobBancoUY3", LayoutRemessa::c400, T::toRemessaCancelarInstrucaoProtesto, "19"},
        {"cobUniprime", LayoutRemessa::c400, T::toRemessaProtestoFinsFalimentares, "03"},
        {"cobUniprimeNortePR", LayoutRemessa::c400, T::toRemessaBaixar, "02"},
        {"cobBancoSisprime", LayoutRemessa::c400, T::toRemessaAlterarValorTitulo, "20"},
        {"cobBancoRendimento", LayoutRemessa::c400, T::toRemessaOutrasOcorrencias, "31"},
        {"cobBancoBocomBBM", LayoutRemessa::c400, T::toRemessaAlterarControleParticipante, "07"},
        // Banks on the CNAB 400 detail alone take no CNAB 240 code from it.
        {"cobBancoSisprime", LayoutRemessa::c240, T::toRemessaBaixar, "01"},
        {"cobBancoSulcredi", LayoutRemessa::c240, T::toRemessaAlterarNumeroControle, "22"},
        {"cobBancoSulcredi", LayoutRemessa::c240, T::toRemessaHibrido, "61"},
        {"cobBancoSulcredi", LayoutRemessa::c240, T::toRemessaCancelarInstrucaoProtesto, "01"},
        {"cobBancoCredisan", LayoutRemessa::c400, T::toRemessaCancelarInstrucaoProtestoBaixa, "10"},
        {"cobBancoCredisan", LayoutRemessa::c400, T::toRemessaBaixaporPagtoDiretoCedente, "34"},
        {"cobBancoCredisan", LayoutRemessa::c400, T::toRemessaSustarProtesto, "01"},
        {"cobBTGPactual", LayoutRemessa::c240, T::toRemessaConcederDesconto, "07"},
        {"cobBTGPactual", LayoutRemessa::c240, T::toRemessaSustarProtesto, "11"},
        {"cobBTGPactual", LayoutRemessa::c240, T::toRemessaDispensarJuros, "01"},
        // CrediSIS: a code table per layout.
        {"cobCrediSIS", LayoutRemessa::c240, T::toRemessaBaixar, "50"},
        {"cobCrediSIS", LayoutRemessa::c400, T::toRemessaBaixar, "02"},
        {"cobCrediSIS", LayoutRemessa::c400, T::toRemessaAlterarModalidade, "40"},
        {"cobCrediSIS", LayoutRemessa::c240, T::toRemessaAlterarModalidade, "01"},
        // ABC Brasil: the same stop of a protest differs by layout.
        {"cobBancoABCBrasil", LayoutRemessa::c240, T::toRemessaSustarProtestoBaixarTitulo, "10"},
        {"cobBancoABCBrasil", LayoutRemessa::c400, T::toRemessaSustarProtesto, "18"},
        {"cobBancoABCBrasil", LayoutRemessa::c400, T::toRemessaNaoProtestar, "10"},
        {"cobBancoABCBrasil", LayoutRemessa::c240, T::toRemessaAlterarValorTitulo, "01"},
        {"cobBancoDoBrasilSICOOB", LayoutRemessa::c240, T::toRemessaCancelarInstrucaoProtestoBaixa, "10"},
        {"cobBancoDoBrasilSICOOB", LayoutRemessa::c240, T::toRemessaSustarProtesto, "01"},
        // Ailos: the same cancelled protest is 11 in CNAB 240 and 10 in CNAB 400.
        {"cobBancoAilos", LayoutRemessa::c240, T::toRemessaCancelarInstrucaoProtesto, "11"},
        {"cobBancoAilos", LayoutRemessa::c400, T::toRemessaCancelarInstrucaoProtesto, "10"},
        {"cobBancoCECRED", LayoutRemessa::c240, T::toRemessaNegativacaoSerasa, "93"},
        {"cobBancoCECRED", LayoutRemessa::c400, T::toRemessaNegativacaoSerasa, "01"},
        // Unicred RS keeps a table per layout: the same occurrence differs.
        {"cobUnicredRS", LayoutRemessa::c240, T::toRemessaCancelarInstrucaoProtestoBaixa, "25"},
        {"cobUnicredRS", LayoutRemessa::c400, T::toRemessaCancelarInstrucaoProtestoBaixa, "18"},
        {"cobUnicredRS", LayoutRemessa::c240, T::toRemessaAlterarDadosPagador, "23"},
        {"cobUnicredRS", LayoutRemessa::c400, T::toRemessaAlterarDadosPagador, "01"},
        {"cobUnicredRS", LayoutRemessa::c240, T::toRemessaPedidoNegativacao, "01"},
        {"cobUnicredRS", LayoutRemessa::c400, T::toRemessaPedidoNegativacao, "45"},
        {"cobUnicredRS", LayoutRemessa::c400, T::toRemessaAlterarNumeroControle, "08"},
        // Unicred ES shares the CNAB 240 table and has a CNAB 400 one of its own.
        {"cobUnicredES", LayoutRemessa::c240, T::toRemessaCancelarInstrucaoProtestoBaixa, "25"},
        {"cobUnicredES", LayoutRemessa::c400, T::toRemessaCancelarInstrucaoProtestoBaixa, "01"},
        {"cobUnicredES", LayoutRemessa::c400, T::toRemessaSustarProtestoManterCarteira, "11"},
        {"cobUnicredES", LayoutRemessa::c400, T::toRemessaAlterarStatusDesconto, "40"},
        {"cobUnicredES", LayoutRemessa::c400, T::toRemessaPedidoNegativacao, "01"},
        // Unicred SC takes both of Unicred RS's tables.
        {"cobUnicredSC", LayoutRemessa::c240, T::toRemessaAlterarDadosPagador, "23"},
        {"cobUnicredSC", LayoutRemessa::c400, T::toRemessaPedidoNegativacao, "45"},
    };
    for (const auto &c : casos) {
        auto r = test::runVazio(QString::fromLatin1(c.tipo));
        // The occurrence is the sole argument of the call; the layout is read from the run, so it
        // has to be set before asking.
        r.boleto->layoutRemessa = c.layout;
        EXPECT_EQ(r.boleto->banco().TipoOcorrenciaToCodRemessa(c.ocorrencia), QLatin1String(c.codigo))
            << c.tipo << (c.layout == LayoutRemessa::c240 ? " 240 " : " 400 ")
            << nomeDaOcorrencia(c.ocorrencia).toStdString();
    }
}

} // namespace

namespace {

// The day's remittance names: the first one the folder does not have yet,
// by each bank's pattern, and a clear refusal once the day's names are used
// up; a name the user gives is taken as it is.
TEST(Bancos, NomeDaRemessaDoDiaEOPrimeiroLivre)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const struct
    {
        const char *regra;
        const char *tipo;
        // What the folder holds before the name is asked for. The next name is worked out from
        // these files, which is why a gap is filled: with 02 present and 01 missing, 01 comes
        // next.
        QStringList existentes;
        QString esperado; // empty: refused
    } casos[] = {
        {"o primeiro do dia", "cobBancoDoBrasil", {}, u"cb100201.rem"_s},
        {"o seguinte ao último gravado", "cobBancoDoBrasil", {u"cb100201.rem"_s, u"cb100202.rem"_s}, u"cb100203.rem"_s},
        {"uma falha na sequência é aproveitada", "cobBancoDoBrasil", {u"cb100202.rem"_s}, u"cb100201.rem"_s},
        {"Amazônia: três dígitos depois do ponto", "cobBancoDaAmazonia", {u"VAN_AMZ202502100000004567_CNAB400REM.001"_s},
         u"VAN_AMZ202502100000004567_CNAB400REM.002"_s},
        {"Sicredi: o primeiro é .crm", "cobSicred", {}, u"12345210.crm"_s},
        {"Sicredi: depois .rm1", "cobSicred", {u"12345210.crm"_s}, u"12345210.rm1"_s},
        {"Sicredi: do .rm9 ao .m10", "cobSicred",
         [] {
             // Ten names, .crm and .rm1 to .rm9. The eleventh needs two figures, and since the
             // extension stays at three characters one letter gives way: .m10.
             QStringList l{u"12345210.crm"_s};
             for (int i = 1; i <= 9; ++i)
                 l << u"12345210.rm%1"_s.arg(i);
             return l;
         }(),
         u"12345210.m10"_s},
        {"cem nomes de dois dígitos usados", "cobBancoDoBrasil",
         [] {
             QStringList l;
             // cb100201 to cb100299: day, month and two figures that start at 01, so 99 files use
             // up the day. arg() fills the number to two places with zeros.
             for (int i = 1; i <= 99; ++i)
                 l << u"cb1002%1.rem"_s.arg(i, 2, 10, QChar(u'0'));
             return l;
         }(),
         {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        const QDir d(pasta.path());
        // The rows share one folder, so it is brought to the row's own files first; names left by
        // an earlier row would otherwise move the next free one.
        test::deixarSoOsArquivos(d, c.existentes);
        auto r = test::runVazio(QString::fromLatin1(c.tipo));
        r.boleto->DirArqRemessa = pasta.path();
        // The code is part of some of the names: Sicredi puts 12345 in front of month and day, and
        // Amazônia, which gets another code in the next step, writes it in ten digits.
        r.boleto->cedente().CodigoCedente = u"12345"_s;
        if (QLatin1String(c.tipo) == u"cobBancoDaAmazonia")
            r.boleto->cedente().CodigoCedente = u"4567"_s;
        const QString erro = MensagemDoErro([&] {
            const QString nome = r.boleto->banco().CalcularNomeArquivoRemessa();
            // This stands inside the lambda because it makes sense just when a name came back: a
            // refusal leaves by exception and skips it. A row that ought to be refused and gets a
            // name fails here too, as no file name equals the bare folder.
            EXPECT_EQ(nome, d.filePath(c.esperado));
        });
        if (c.esperado.isEmpty())
            EXPECT_TRUE(erro.startsWith(u"Já existem 99 arquivos de remessa de hoje"_s)) << erro.toStdString();
        else
            EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    }
    auto r = test::runVazio(u"cobBancoDoBrasil"_s);
    r.boleto->DirArqRemessa = pasta.path();
    // The folder still holds the 99 names of the last row, so a name worked out by the pattern
    // would be refused at this point. The user's name is joined to the folder and returned without
    // that search.
    r.boleto->NomeArqRemessa = u"minha.rem"_s;
    EXPECT_EQ(r.boleto->banco().CalcularNomeArquivoRemessa(), QDir(pasta.path()).filePath(u"minha.rem"_s));
}

} // namespace

// One title through the three Unicred rules: the same wallet, own number
// and fixed fine of 2,50 on 200,00, which every layout writes as 2,50.
TEST(Bancos, FamiliaUnicredMesmoTitulo)
{
    struct Caso
    {
        const char *tipo;
        // RS and ES: agency, account with its digit in ten positions, number in ten and its check
        // digit, 0101 0012345678 0000000123 7, where the two part in the last figure alone. SC:
        // agency, wallet, number in eleven, account without its digit and a 0, 0101 09 00000000123
        // 1234567 0.
        const char *campoLivre;
        const char *nossoNumero;
        // The same eleven columns are used in two ways: RS and ES write ten figures of number and
        // the check digit, SC writes eleven figures of number and no digit.
        const char *nossoNumero240; // segment P, 038-048
        int posicaoMulta400;        // 1-based start of the fine in the CNAB 400 detail; 0: none there
        // The text ends with the fine in centavos, 250, filled with zeros: ten figures behind a 1
        // for ES, four figures behind a 2 for SC.
        const char *multa400;
    };
    const Caso casos[] = {
        {"cobUnicredRS", "0101001234567800000001237", "09/0000000123-7", "00000001237", 0, ""},
        {"cobUnicredES", "0101001234567800000001236", "0000000123-6", "00000001236", 94, "10000000250"},
        {"cobUnicredSC", "0101090000000012312345670", "09/00000000123-9", "00000000123", 66, "20250"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo);
        const QString json = QStringLiteral(
            R"({"tipoCobranca":"%1","layout":"240","cedente":{"Nome":"Ferragem Serrana Ltda","CNPJCPF":"11222333000181",
            "Agencia":"0101","AgenciaDigito":"1","Conta":"1234567","ContaDigito":"8"},
            "titulos":[{"NumeroDocumento":"NF900","EspecieDoc":"DM","DataDocumento":"2025-02-10","Vencimento":"2025-02-21",
            "ValorDocumento":"200.00","Carteira":"9","NossoNumero":"123","PercentualMulta":2.5,"MultaValorFixo":true,
            "Sacado":{"Pessoa":"pFisica","NomeSacado":"Marta","CNPJCPF":"52998224725","Logradouro":"Rua A","Numero":"1",
            "Bairro":"Centro","Cidade":"Porto Alegre","UF":"RS","CEP":"90020-007"}}],"agora":"2025-02-10T10:11:12"})")
                                 .arg(QString::fromLatin1(c.tipo));
        // toUtf8() makes a temporary that lives to the end of this statement. That is long enough,
        // because run() has parsed the text before it returns.
        auto r = run(json.toUtf8().constData());
        Boleto &b = *r.boleto;
        const Titulo &t = b.titulo(0);
        EXPECT_EQ(b.banco().DefineCampoLivreCodigoBarras(t), QString::fromLatin1(c.campoLivre));
        EXPECT_EQ(b.banco().MontarCampoNossoNumero(t), QString::fromLatin1(c.nossoNumero));

        const auto arquivo240 = b.GerarRemessaStream(1);
        // Records are parted by CR LF. An empty piece behind the last one is skipped, so that the
        // size below counts records.
        const QStringList l240 = QString::fromLatin1(arquivo240.conteudo).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        const QString valor = QString::number(t.ValorDocumento().roundedHalfEven(2).raw() / 100);
        test::deixarRemessa(QStringLiteral("familia-unicred-240-") + QString::fromLatin1(c.tipo), arquivo240.conteudo, b, {valor});
        // An ASSERT, because fixed places of the list are read next: behind the file and batch
        // headers, index 2 is segment P, 3 is Q and 4 is R. The two trailers make seven.
        ASSERT_EQ(l240.size(), 7) << "headers, P, Q, R and trailers";
        // The layout counts columns from 1 and mid() from 0, so columns 38 to 48 become index 37
        // and a length of 11.
        EXPECT_EQ(l240[2].mid(37, 11), QString::fromLatin1(c.nossoNumero240));
        EXPECT_EQ(l240[4].mid(13, 1), u"R");
        // Columns 75 to 89, in centavos. Read as a percentage, 2.5 of 200,00 would come to 5,00,
        // or 500 here; with MultaValorFixo the 2.5 is the amount, hence 250.
        EXPECT_EQ(l240[4].mid(74, 15), QStringLiteral("000000000000250")) << "a fixed fine is the amount itself";

        // The same object goes on to the other layout, so codes or counts left over from the CNAB
        // 240 run would show in this file.
        b.layoutRemessa = LayoutRemessa::c400;
        const auto arquivo400 = b.GerarRemessaStream(2);
        test::deixarRemessa(QStringLiteral("familia-unicred-400-") + QString::fromLatin1(c.tipo), arquivo400.conteudo, b, {valor});
        const QStringList l400 = QString::fromLatin1(arquivo400.conteudo).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // Header, one detail and trailer; the detail is read at index 1 below.
        ASSERT_EQ(l400.size(), 3);
        EXPECT_EQ(l400[1].size(), 400);
        // RS has 0 and is left out. For the other two the 1-based column becomes an index, and the
        // expected text itself gives the length to compare.
        if (c.posicaoMulta400 > 0)
            EXPECT_EQ(l400[1].mid(c.posicaoMulta400 - 1, int(qstrlen(c.multa400))), QString::fromLatin1(c.multa400));
        // The runs write from the engine's copies: the title is as it was typed.
        EXPECT_EQ(t.NumeroDocumento, u"NF900");
        EXPECT_EQ(t.EspecieDoc, u"DM");
        EXPECT_EQ(b.cedente().ContaDigito, u"8");
    }
}
