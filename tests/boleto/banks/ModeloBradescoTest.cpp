// The banks that issue on Bradesco's model: one table of own-number digits
// over every member, and what each member does apart from the model
// (refused layouts, payment place, texts for the payer).
#include "tests/boleto/BoletoDeTeste.h"

#include "boleto/banks/BicBanco.h"
#include "boleto/engine/Remessa.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

using namespace vx;
using namespace vx::boleto;
using vx::test::MensagemDoErro;

namespace {

// Builds the standard beneficiary and then lays the fields of extra over it. Fields a test leaves
// out keep the values below, and a field outside the standard set, such as Modalidade, is simply
// added.
QJsonObject cedentePadrao(const QJsonObject &extra = {})
{
    // Expected strings further down are worked from these values. The free field of the SICOOB
    // test holds agency 1234 and account 1234567, and the sicoobbradesco rows of the digit table
    // count agreement 123, so a change here means working those strings out again.
    QJsonObject c{{QStringLiteral("Nome"), QStringLiteral("Loja")},
                  {QStringLiteral("CNPJCPF"), QStringLiteral("11222333000181")},
                  {QStringLiteral("Agencia"), QStringLiteral("1234")},
                  {QStringLiteral("AgenciaDigito"), QStringLiteral("5")},
                  {QStringLiteral("Conta"), QStringLiteral("1234567")},
                  {QStringLiteral("ContaDigito"), QStringLiteral("0")},
                  {QStringLiteral("CodigoCedente"), QStringLiteral("4567890")},
                  {QStringLiteral("Convenio"), QStringLiteral("123")}};
    // insert replaces the value of a key that is already there, so a test can also blank a field:
    // {"ContaDigito":""} leaves the account digit empty instead of "0".
    for (auto it = extra.begin(); it != extra.end(); ++it)
        c.insert(it.key(), it.value());
    return c;
}

// A run of one title of the member, with the given own number and wallet.
test::RunDeTeste umTitulo(const char *tipo, const char *carteira, const char *nossoNumero, const QString &layout = u"400"_qs,
                          const QJsonObject &cedente = {}, const QJsonObject &titulo = {})
{
    // The year of DataDocumento enters the own number of some members: the sicoobbradesco and
    // safrabradesco digits count "25" from this date. Moving it to another year changes those
    // expected digits, although the own number in the row stays the same.
    QJsonObject t{{QStringLiteral("NumeroDocumento"), QStringLiteral("NF1")},
                  {QStringLiteral("Carteira"), QString::fromLatin1(carteira)},
                  {QStringLiteral("NossoNumero"), QString::fromLatin1(nossoNumero)},
                  {QStringLiteral("DataDocumento"), QStringLiteral("2025-02-10")},
                  {QStringLiteral("Vencimento"), QStringLiteral("2025-03-10")},
                  {QStringLiteral("ValorDocumento"), QStringLiteral("10.00")},
                  {QStringLiteral("Sacado"), QJsonObject{{QStringLiteral("NomeSacado"), QStringLiteral("Ana")},
                                                         {QStringLiteral("CNPJCPF"), QStringLiteral("52998224725")},
                                                         {QStringLiteral("Pessoa"), QStringLiteral("pFisica")}}}};
    // The merge is by top-level key and does not go into nested objects. A test that gives Sacado
    // replaces the whole payer, so it must repeat the name and the document even when it changes
    // just Pessoa.
    for (auto it = titulo.begin(); it != titulo.end(); ++it)
        t.insert(it.key(), it.value());
    // The two sets of overrides take different paths: those of the title were merged above, those
    // of the beneficiary are merged by cedentePadrao here. The result goes through montarRun, the
    // same entry the golden cases use for their input.json.
    return test::montarRun(QJsonObject{{QStringLiteral("tipoCobranca"), QString::fromLatin1(tipo)},
                                       {QStringLiteral("layout"), layout},
                                       {QStringLiteral("cedente"), cedentePadrao(cedente)},
                                       {QStringLiteral("titulos"), QJsonArray{t}}});
}

// One row of the digit table. The members are plain pointers to string literals, which live as
// long as the program, so rows can be copied into the test parameters with nothing to own or free.
struct CasoDigito
{
    // Becomes the last part of the test's name, so it must be unique within its table and hold
    // just ASCII letters, digits and underscores, as GoogleTest requires.
    const char *nome;
    const char *tipo;
    const char *carteira;
    const char *nossoNumero;
    const char *digito; // printed on the boleto
    const char *banco;  // first three digits of the barcode
};
// Carries no state. TEST_P and INSTANTIATE_TEST_SUITE_P are tied together by this type, and each
// table in this program with a different row struct needs a fixture of its own.
class DigitoDoModelo : public ::testing::TestWithParam<CasoDigito>
{
};

} // namespace

// Wallet 09 and own number n: the 13 digits 09 0000000000n with weights
// 2..7 from the right give 9*7 + 2n; 1 -> 65 (remainder 10, digit 1),
// 2 -> 67 (remainder 1, "P"), 7 -> 77 (remainder 0, "0").
TEST_P(DigitoDoModelo, RestoDoModulo11ComPesos2a7)
{
    const CasoDigito &c = GetParam();
    auto r = umTitulo(c.tipo, c.carteira, c.nossoNumero);
    // A reference into the run's boleto, so r has to stay in scope as long as t is used.
    const Titulo &t = r.boleto->titulo(0);
    EXPECT_EQ(r.boleto->banco().CalcularDigitoVerificador(t), QString::fromLatin1(c.digito));
    // The digit alone could be right while the member answers under another bank's number, so the
    // barcode is built from the same title too. Its fourth position is the currency digit, 9 for
    // the real, which is why the row's three digits are compared with a 9 after them.
    const QString codigo = r.boleto->banco().MontarCodigoBarras(t);
    ASSERT_EQ(codigo.size(), 44);
    EXPECT_EQ(codigo.left(4), QString::fromLatin1(c.banco) + u'9');
}

// Worked rows off the plain model. SICOOB with number 1 sums 925123000001 to 118, remainder 8,
// digit 3; number 3 gives 122, remainder 1, "P"; number 8 gives 132, remainder 0, "0". Safra with
// number 1 sums 0925000000001 to 102, remainder 3, digit 8; number 2 gives 104, remainder 5, digit
// 6. The wallet 09 rows for numbers 1, 2 and 7 reach an ordinary digit and the two special
// remainders.
INSTANTIATE_TEST_SUITE_P(
    ModeloBradesco, DigitoDoModelo,
    ::testing::Values(
        CasoDigito{"bradesco_09_1", "cobBradesco", "09", "1", "1", "237"},
        CasoDigito{"bradesco_09_2", "cobBradesco", "09", "2", "P", "237"},
        CasoDigito{"bradesco_09_7", "cobBradesco", "09", "7", "0", "237"},
        CasoDigito{"athena_09_1", "cobBancoAthenaBradesco", "09", "1", "1", "237"},
        CasoDigito{"athena_09_2", "cobBancoAthenaBradesco", "09", "2", "P", "237"},
        CasoDigito{"athena_09_7", "cobBancoAthenaBradesco", "09", "7", "0", "237"},
        CasoDigito{"qitech_09_1", "cobBancoQITechSCD", "09", "1", "1", "329"},
        CasoDigito{"qitech_09_2", "cobBancoQITechSCD", "09", "2", "P", "329"},
        CasoDigito{"qitech_09_7", "cobBancoQITechSCD", "09", "7", "0", "329"},
        CasoDigito{"uy3_09_1", "cobBancoUY3", "09", "1", "1", "457"},
        CasoDigito{"uy3_09_2", "cobBancoUY3", "09", "2", "P", "457"},
        CasoDigito{"uy3_09_7", "cobBancoUY3", "09", "7", "0", "457"},
        CasoDigito{"bocom_09_1", "cobBancoBocomBBM", "09", "1", "1", "237"},
        CasoDigito{"bocom_09_2", "cobBancoBocomBBM", "09", "2", "P", "237"},
        CasoDigito{"bocom_09_7", "cobBancoBocomBBM", "09", "7", "0", "237"},
        CasoDigito{"uniprime_09_1", "cobUniprime", "09", "1", "1", "099"},
        CasoDigito{"uniprime_09_2", "cobUniprime", "09", "2", "P", "099"},
        CasoDigito{"uniprime_09_7", "cobUniprime", "09", "7", "0", "099"},
        CasoDigito{"sisprime_09_1", "cobBancoSisprime", "09", "1", "1", "084"},
        CasoDigito{"sisprime_09_2", "cobBancoSisprime", "09", "2", "P", "084"},
        CasoDigito{"sisprime_09_7", "cobBancoSisprime", "09", "7", "0", "084"},
        CasoDigito{"uniprime_norte_09_2", "cobUniprimeNortePR", "09", "2", "P", "084"},
        // Alfa: remainder 1 is "0"; wallet 11 counts as "00" (2 -> remainder 2, digit 9).
        CasoDigito{"alfa_09_1", "cobBancoAlfa", "09", "1", "1", "025"},
        CasoDigito{"alfa_09_2", "cobBancoAlfa", "09", "2", "0", "025"},
        CasoDigito{"alfa_09_7", "cobBancoAlfa", "09", "7", "0", "025"},
        CasoDigito{"alfa_11_1", "cobBancoAlfa", "11", "1", "9", "025"},
        CasoDigito{"rendimento_09_1", "cobBancoRendimento", "09", "1", "1", "633"},
        CasoDigito{"rendimento_09_2", "cobBancoRendimento", "09", "2", "P", "633"},
        CasoDigito{"rendimento_09_7", "cobBancoRendimento", "09", "7", "0", "633"},
        CasoDigito{"cresolscrs_09_1", "cobBancoCresolSCRS", "09", "1", "1", "237"},
        CasoDigito{"cresolscrs_09_2", "cobBancoCresolSCRS", "09", "2", "P", "237"},
        CasoDigito{"cresolscrs_09_7", "cobBancoCresolSCRS", "09", "7", "0", "237"},
        CasoDigito{"cresol_09_1", "cobBancoCresol", "09", "1", "1", "133"},
        CasoDigito{"cresol_09_2", "cobBancoCresol", "09", "2", "P", "133"},
        CasoDigito{"cresol_09_7", "cobBancoCresol", "09", "7", "0", "133"},
        // SICOOB through Bradesco: over "9" + yy 25 + agreement 123 + six digits.
        CasoDigito{"sicoobbradesco_1", "cobBradescoSICOOB", "09", "1", "3", "237"},
        CasoDigito{"sicoobbradesco_3", "cobBradescoSICOOB", "09", "3", "P", "237"},
        CasoDigito{"sicoobbradesco_8", "cobBradescoSICOOB", "09", "8", "0", "237"},
        // Safra through Bradesco: over wallet 09, yy 25 and nine digits.
        CasoDigito{"safrabradesco_1", "cobSafraBradesco", "09", "1", "8", "237"},
        CasoDigito{"safrabradesco_2", "cobSafraBradesco", "09", "2", "6", "237"},
        CasoDigito{"moneyplus_09_1", "cobMoneyPlus", "09", "1", "1", "274"},
        CasoDigito{"moneyplus_09_2", "cobMoneyPlus", "09", "2", "P", "274"},
        CasoDigito{"moneyplus_09_7", "cobMoneyPlus", "09", "7", "0", "274"}),
    [](const auto &info) { return std::string(info.param.nome); });

// One refused layout: the member, the layout as montarRun reads it, and the complete message. The
// message has accents and is read as UTF-8 in the test, while the other fields are ASCII and go
// through fromLatin1.
struct CasoRecusa
{
    const char *nome;
    const char *tipo;
    const char *layout;
    const char *mensagem;
};
class LeiauteRecusado : public ::testing::TestWithParam<CasoRecusa>
{
};

// Title and beneficiary are the standard ones, so the layout is what differs from a run the member
// accepts. The message is compared whole, and a layout that is accepted fails too, since
// MensagemDoErro then has no text to give.
TEST_P(LeiauteRecusado, AntesDeQualquerRegistro)
{
    const CasoRecusa &c = GetParam();
    // The run is built outside the lambda on purpose of scope: an error thrown while reading the
    // input ends the test as a failure and can't be taken for the refusal under test.
    auto r = umTitulo(c.tipo, "09", "1", QString::fromLatin1(c.layout));
    EXPECT_EQ(MensagemDoErro([&] { r.boleto->GerarRemessaStream(1); }), QString::fromUtf8(c.mensagem));
}

// cobUniprimeNortePR is expected to refuse under the name SISPRIME, the same text as
// cobBancoSisprime; the digit table likewise expects 084 for both. The bocom and cresolscrs rows
// have wordings of their own, so a change to the common sentence leaves those two rows as they
// are.
INSTANTIATE_TEST_SUITE_P(ModeloBradesco, LeiauteRecusado,
                         ::testing::Values(CasoRecusa{"bocom_240", "cobBancoBocomBBM", "240",
                                                      "Não permitido para o layout deste banco."},
                                           CasoRecusa{"cresolscrs_240", "cobBancoCresolSCRS", "240",
                                                      "CNAB 240 não implementado para esse Banco!"},
                                           // Members with no CNAB 240 records of their own refuse
                                           // the layout rather than write a file without titles
                                           // or one in Bradesco's segments under their number.
                                           CasoRecusa{"uniprime_240", "cobUniprime", "240",
                                                      "O banco Uniprime não recebe remessas no leiaute CNAB 240."},
                                           CasoRecusa{"sisprime_240", "cobBancoSisprime", "240",
                                                      "O banco SISPRIME não recebe remessas no leiaute CNAB 240."},
                                           CasoRecusa{"uniprime_norte_240", "cobUniprimeNortePR", "240",
                                                      "O banco SISPRIME não recebe remessas no leiaute CNAB 240."},
                                           CasoRecusa{"alfa_240", "cobBancoAlfa", "240",
                                                      "O banco BANCO ALFA S.A. não recebe remessas no leiaute CNAB 240."},
                                           CasoRecusa{"rendimento_240", "cobBancoRendimento", "240",
                                                      "O banco RENDIMENTO não recebe remessas no leiaute CNAB 240."}),
                         [](const auto &info) { return std::string(info.param.nome); });

TEST(ModeloBradesco, LocalDePagamentoEOrientacoesDeCadaMembro)
{
    // The run is a temporary that lives until the end of the full expression, so its bank still
    // exists while the text is compared. Keeping a reference to that bank past this statement
    // would leave it dangling.
    EXPECT_EQ(umTitulo("cobBancoQITechSCD", "09", "1").boleto->banco().GetLocalPagamento(),
              QStringLiteral("Pagável preferencialmente na QI SCD"));
    EXPECT_EQ(umTitulo("cobBancoUY3", "09", "1").boleto->banco().GetLocalPagamento(),
              QStringLiteral("Pagar preferencialmente nas agencias do UY3"));
    // Kept in a variable because three checks read the same bank object, and the reference banco()
    // gives is good for as long as the run lives.
    auto bocom = umTitulo("cobBancoBocomBBM", "09", "1");
    EXPECT_EQ(bocom.boleto->banco().GetLocalPagamento(), QStringLiteral("Pagar preferencialmente nas agencias do BRADESCO"));
    EXPECT_EQ(bocom.boleto->banco().OrientacoesBanco,
              QStringList{QStringLiteral("Crédito cedido ao BANCO BOCOM BBM S/A. Pagamento somente por este boleto.")});
    // The correspondent's number is held apart from the number the member is paid under: the digit
    // table expects this member's barcodes to start with 237, not 107.
    EXPECT_EQ(bocom.boleto->banco().perfil().NumeroCorrespondente, 107);
}

namespace {

// One refusal caused by data. The row states just what differs from a good title, in the
// beneficiary, the title or both; "{}" means that side stays standard.
struct CasoTituloRecusado
{
    const char *nome;
    const char *tipo;
    const char *cedente; // JSON fields over the standard beneficiary
    const char *titulo;  // JSON fields over the standard title
    // Must not be empty: the test looks for it with contains, and an empty text is contained in
    // any message, even in that of a run that was not refused.
    const char *mensagem; // a part of the message
};
class TituloRecusado : public ::testing::TestWithParam<CasoTituloRecusado>
{
};

// Text that is not valid JSON raises nothing here: fromJson gives a null document and object() an
// empty object. A slip in a row therefore shows up as a standard title that was not refused, not
// as a parse error.
QJsonObject objeto(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

} // namespace

// Refused before the file is written, with the message saying why; a
// barcode refusal comes from the barcode, a record refusal from the run.
TEST_P(TituloRecusado, ComMensagemQueNomeiaOCampo)
{
    const CasoTituloRecusado &c = GetParam();
    auto r = umTitulo(c.tipo, "09", "1", u"400"_qs, objeto(c.cedente), objeto(c.titulo));
    // Barcode and remittance share one lambda, and the first error ends it. A row refused by the
    // barcode never reaches the remittance, and a row meant for a record check needs data from
    // which the barcode can still be made.
    const QString erro = MensagemDoErro([&] {
        const Titulo &t = r.boleto->titulo(0);
        r.boleto->banco().MontarCodigoBarras(t);
        r.boleto->GerarRemessaStream(1);
    });
    // A part of the message is enough here, unlike the layout refusals, so a row can name the
    // field and its value without the rest of the sentence. The full text is printed when the
    // check fails.
    EXPECT_TRUE(erro.contains(QString::fromUtf8(c.mensagem))) << erro.toStdString();
}

// The limits are tried from outside: 3 and 56 days lie on either side of 5 to 55. DataNegativacao
// 2025-07-08 is 120 days after the standard due date 2025-03-10, so date and count agree and the
// count itself is refused. An abatement of 12.34 is 1234 in cents, four digits for three
// positions. The bicbanco rows give a Modalidade because the standard beneficiary has none and the
// bank asks for three digits.
INSTANTIATE_TEST_SUITE_P(
    ModeloBradesco, TituloRecusado,
    ::testing::Values(
        CasoTituloRecusado{"sisprime_protesto_em_3_dias", "cobBancoSisprime", "{}", R"({"DiasDeProtesto":3})",
                           "O número de dias a protestar / negativar deve ser mínimo 05 a máximo 55 dias"},
        CasoTituloRecusado{"sisprime_protesto_em_56_dias", "cobBancoSisprime", "{}", R"({"DiasDeProtesto":56})",
                           "mínimo 05 a máximo 55 dias"},
        // 120 days would read "12" in two positions and pass.
        CasoTituloRecusado{"sisprime_negativacao_em_120_dias", "cobUniprimeNortePR", "{}",
                           R"({"DiasDeNegativacao":120,"DataNegativacao":"2025-07-08"})", "mínimo 05 a máximo 55 dias"},
        CasoTituloRecusado{"uniprime_sem_digito_da_conta", "cobUniprime", R"({"ContaDigito":""})", "{}",
                           "Dígito da conta não informado"},
        CasoTituloRecusado{"sisprime_digito_da_conta_de_dois", "cobBancoSisprime", R"({"ContaDigito":"12"})", "{}",
                           "dígito da conta do beneficiário (ContaDigito)"},
        CasoTituloRecusado{"uniprime_protesto_alem_de_99_dias", "cobUniprime", "{}",
                           R"({"DiasDeProtesto":120,"Instrucao1":"06"})", "aceita até 99 dias"},
        CasoTituloRecusado{"alfa_agencia_sem_digitos", "cobBancoAlfa", R"({"Agencia":"AG-X"})", "{}",
                           "a agência (Agencia) \"AG-X\" não tem dígitos"},
        CasoTituloRecusado{"alfa_agencia_de_cinco_digitos", "cobBancoAlfa", R"({"Agencia":"91234"})", "{}",
                           "a agência (Agencia) \"91234\" não cabe em 4 dígitos"},
        CasoTituloRecusado{"rendimento_titulo_caucionado", "cobBancoRendimento", R"({"CaracTitulo":"tcCaucionada"})",
                           "{}", "a característica do título (CaracTitulo) só pode ser simples ou vinculada"},
        CasoTituloRecusado{"cresolscrs_agencia_sem_digitos", "cobBancoCresolSCRS", R"({"Agencia":"AG-X"})", "{}",
                           "a agência (Agencia) \"AG-X\" não tem dígitos"},
        CasoTituloRecusado{"safrabradesco_abatimento_de_quatro_digitos", "cobSafraBradesco", "{}",
                           R"({"ValorAbatimento":"12.34"})", "não cabe em 3 posições: \"1234\""},
        CasoTituloRecusado{"safrabradesco_especie_sem_codigo", "cobSafraBradesco", "{}", R"({"EspecieDoc":"DMI"})",
                           "a espécie do documento (EspecieDoc) \"DMI\" não tem código neste banco"},
        CasoTituloRecusado{"safrabradesco_titulo_caucionado", "cobSafraBradesco", R"({"CaracTitulo":"tcCaucionada"})",
                           "{}", "a característica do título (CaracTitulo) só pode ser simples ou vinculada"},
        CasoTituloRecusado{"bicbanco_carteira_10", "cobBicBanco", R"({"Modalidade":"123","CodigoCedente":"456"})",
                           R"({"Carteira":"10"})", "a carteira (Carteira) \"10\" não tem código neste banco"},
        CasoTituloRecusado{"bicbanco_especie_dmi", "cobBicBanco", R"({"Modalidade":"123","CodigoCedente":"456"})",
                           R"({"EspecieDoc":"DMI"})", "a espécie do documento (EspecieDoc) \"DMI\" não tem código"},
        CasoTituloRecusado{"bicbanco_modalidade_de_dois", "cobBicBanco", R"({"Modalidade":"12","CodigoCedente":"456"})",
                           "{}", "a modalidade do beneficiário (Modalidade) deve ter 3 dígitos"},
        CasoTituloRecusado{"bicbanco_codigo_de_transmissao_longo", "cobBicBanco",
                           R"({"Modalidade":"123","CodigoCedente":"456","CodigoTransmissao":"12345678901"})", "{}",
                           "não cabe em 10 posições"},
        // The free field's table names the field that does not fit.
        CasoTituloRecusado{"bradesco_carteira_de_tres", "cobBradesco", "{}", R"({"Carteira":"ABC"})",
                           "O campo \"carteira\" (posições 5 a 6 do registro bradesco-barras-campolivre)"}),
    [](const auto &info) { return std::string(info.param.nome); });

// Two halves: three kinds of interest that the member refuses in CNAB 240, then the monthly rate,
// which it writes. Both also look at the title after the run, because writing must leave the
// caller's data as it was.
TEST(ModeloBradesco, CresolPedeOTipoDeMoraSemCodigoDeMora)
{
    // The checks inside are EXPECT, so one kind that fails does not hide the others, and the kind
    // is printed with the failure.
    for (const char *tipo : {"cjTaxaDiaria", "cjValorMensal", "cjIsento"}) {
        auto r = umTitulo("cobBancoCresol", "09", "1", u"240"_qs, {},
                          QJsonObject{{QStringLiteral("ValorMoraJuros"), 0.5},
                                      {QStringLiteral("CodigoMoraJuros"), QString::fromLatin1(tipo)}});
        const QString erro = MensagemDoErro([&] { r.boleto->GerarRemessaStream(1); });
        EXPECT_TRUE(erro.contains(QStringLiteral("Informar CodigoMoraJuros (cjValordia/cjTaxaMensal) !"))) << tipo;
        // The rewrite happens on the writer's copy: the caller's title keeps no mora code.
        EXPECT_TRUE(r.boleto->titulo(0).CodigoMora().isEmpty());
    }
    // The payer is given whole since the override replaces the nested object. Name and CPF repeat
    // the standard ones; the change is Pessoa, set to a company against an eleven-digit CPF.
    auto r = umTitulo("cobBancoCresol", "09", "1", u"240"_qs, {},
                      QJsonObject{{QStringLiteral("ValorMoraJuros"), 0.5},
                                  {QStringLiteral("CodigoMoraJuros"), QStringLiteral("cjTaxaMensal")},
                                  {QStringLiteral("Sacado"), QJsonObject{{QStringLiteral("NomeSacado"), QStringLiteral("Ana")},
                                                                         {QStringLiteral("CNPJCPF"), QStringLiteral("52998224725")},
                                                                         {QStringLiteral("Pessoa"), QStringLiteral("pJuridica")}}}});
    const QByteArray arquivo = r.boleto->GerarRemessaStream(1).conteudo;
    const QList<QByteArray> linhas = arquivo.split('\n');
    // Stops the test before the indexes below, which are not valid on a shorter list. In CNAB 240
    // the file header and the batch header come first, so index 2 is the title's segment P and
    // index 3 its segment Q.
    ASSERT_GE(linhas.size(), 4);
    // mid counts from 0 while layouts count from 1: offset 117 is column 118 and offset 17, below,
    // is column 18.
    EXPECT_EQ(linhas[2].mid(117, 1), "2"); // mora code of a monthly rate
    EXPECT_EQ(linhas[3].mid(17, 1), "1");  // a CPF is a person, whatever was typed
    EXPECT_TRUE(r.boleto->titulo(0).CodigoMora().isEmpty());
    // The file said person, yet the title still says company: the type written comes from the
    // document, and the correction is not carried back to the caller.
    EXPECT_EQ(r.boleto->titulo(0).sacado.pessoa, Pessoa::pJuridica);
}

TEST(ModeloBradesco, SicoobPeloBradescoBaseDoAnoConvenioENumero)
{
    // Short fields are filled with zeros on the left: agreement 12 counts as 012 and number 345 as
    // 000345. With year 24 from the document date the base is 24 012 000345, eleven digits before
    // the check digit.
    auto r = umTitulo("cobBradescoSICOOB", "09", "345", u"400"_qs, QJsonObject{{QStringLiteral("Convenio"), QStringLiteral("12")}},
                      QJsonObject{{QStringLiteral("DataDocumento"), QStringLiteral("2024-05-02")}});
    const Titulo &t = r.boleto->titulo(0);
    // 924012000345 with weights 2..7 from the right sums 81: remainder 4, digit 7.
    EXPECT_EQ(r.boleto->banco().MontarCampoNossoNumero(t), QStringLiteral("240120003457"));
    // The free field is the last 25 of the 44 digits, after bank (3), currency (1), check digit
    // (1), due factor (4) and value (10), hence offset 19. It splits as 1234, 09, 24012000345,
    // 1234567 and 0.
    const QString codigo = r.boleto->banco().MontarCodigoBarras(t);
    // Agency, wallet, the base without its digit, account, "0".
    EXPECT_EQ(codigo.mid(19, 25), QStringLiteral("1234092401200034512345670"));
    // The base has three places for the agreement. One of four digits is refused when the barcode
    // is made, because cutting it to 123 would give the own number of another agreement.
    auto semConvenio = umTitulo("cobBradescoSICOOB", "09", "345", u"400"_qs,
                                QJsonObject{{QStringLiteral("Convenio"), QStringLiteral("1234")}});
    EXPECT_TRUE(MensagemDoErro([&] { semConvenio.boleto->banco().MontarCodigoBarras(semConvenio.boleto->titulo(0)); })
                    .contains(QStringLiteral("convênio do beneficiário (Convenio) deve ter de 1 a 3 dígitos")));
}

// Each run counts and totals only its own titles, however many runs and
// bank objects the program has made before.
TEST(ModeloBradesco, SafraPeloBradescoTotalizaCadaRemessa)
{
    auto trailer = [](const QByteArray &arquivo) {
        // The file ends in a line break, and without trimmed() the last element of the split would
        // be an empty line instead of the trailer.
        const QList<QByteArray> linhas = arquivo.trimmed().split('\n');
        return linhas.last().mid(368, 23); // count (8) and total (15)
    };
    // 100.00 is written in cents: one title, 00000001, followed by 000000000010000.
    auto cem = umTitulo("cobSafraBradesco", "09", "1", u"400"_qs, {}, QJsonObject{{QStringLiteral("ValorDocumento"), QStringLiteral("100.00")}});
    EXPECT_EQ(trailer(cem.boleto->GerarRemessaStream(1).conteudo), "00000001000000000010000");
    // Same object, second file. Totals left over from the first run would show here as two titles
    // and 20000.
    EXPECT_EQ(trailer(cem.boleto->GerarRemessaStream(2).conteudo), "00000001000000000010000");
    auto outro = umTitulo("cobSafraBradesco", "09", "2", u"400"_qs, {}, QJsonObject{{QStringLiteral("ValorDocumento"), QStringLiteral("50.50")}});
    EXPECT_EQ(trailer(outro.boleto->GerarRemessaStream(3).conteudo), "00000001000000000005050");
    // Goes back to the first object after another one has written 50.50. A total shared between
    // bank objects would add those 5050 cents here, which a test with a single object could not
    // show.
    EXPECT_EQ(trailer(cem.boleto->GerarRemessaStream(4).conteudo), "00000001000000000010000");
    // Three positions for the file number: 1234 is refused, never cut to 123.
    const QString erro = MensagemDoErro([&] { cem.boleto->GerarRemessaStream(1234); });
    // The parts are looked for one by one, since the message has to name the field, the record and
    // the refused value, whatever words join them.
    EXPECT_TRUE(erro.contains(QStringLiteral("numero_remessa")) && erro.contains(QStringLiteral("do arquivo"))
                && erro.contains(QStringLiteral("\"1234\"")))
        << erro.toStdString();
}

// The printed digit (wallet, modality 2-3, code and number; weights 2..7,
// "P") and the remittance digit (modality and number; weights 2..9, 0 -> "1",
// 1 -> "0") of the same titles, worked by hand.
TEST(ModeloBradesco, BicBancoTemDoisDigitosParaOMesmoTitulo)
{
    struct Caso
    {
        const char *nossoNumero, *impresso, *arquivo;
    };
    // Number 1: printed, 0923456000001 sums 135, remainder 3, digit 8; in the file, 123000001 sums
    // 46, remainder 2, digit 9. Number 14 reaches a special case of each rule: the printed sum is
    // 144, remainder 1, "P", and the file's is 55, remainder 0, "1".
    for (const Caso &c : {Caso{"1", "8", "9"}, Caso{"2", "6", "7"}, Caso{"7", "7", "8"}, Caso{"14", "P", "1"}}) {
        auto r = umTitulo("cobBicBanco", "09", c.nossoNumero, u"400"_qs,
                          QJsonObject{{QStringLiteral("Modalidade"), QStringLiteral("123")},
                                      {QStringLiteral("CodigoCedente"), QStringLiteral("456")}});
        const Titulo &t = r.boleto->titulo(0);
        // The run hands out the general bank type, and the file digit is asked of BicBanco itself.
        // If the type name in the run led to another class, the cast would give null and the
        // ASSERT below would stop the test before it is used.
        const auto *bic = dynamic_cast<const BicBanco *>(&r.boleto->banco());
        ASSERT_NE(bic, nullptr);
        EXPECT_EQ(bic->CalcularDigitoVerificador(t), QString::fromLatin1(c.impresso)) << c.nossoNumero;
        EXPECT_EQ(bic->CalcularDigitoVerificadorArquivo(t), QString::fromLatin1(c.arquivo)) << c.nossoNumero;
        EXPECT_TRUE(bic->MontarCampoNossoNumero(t).endsWith(u'-' + QString::fromLatin1(c.impresso)));
    }
}

// Money Plus numbers its day's files with seven digits, the others of the
// model with the default two.
TEST(ModeloBradesco, NomeDoArquivoComASequenciaDoBanco)
{
    // Removed with its contents when the test ends. Its path changes from run to run, which is why
    // just the file name is compared below.
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // Both names start with cb1002 and differ in the width of the sequence: 0000001 against 01.
    // std::pair deduces const char * for both members, so the two elements have the same type
    // although their literals differ in length.
    for (const auto &[tipo, nome] : {std::pair{"cobMoneyPlus", "cb10020000001.rem"}, std::pair{"cobBancoUY3", "cb100201.rem"}}) {
        auto r = umTitulo(tipo, "09", "1");
        r.boleto->DirArqRemessa = pasta.path();
        EXPECT_EQ(QFileInfo(r.boleto->banco().CalcularNomeArquivoRemessa()).fileName(), QString::fromLatin1(nome)) << tipo;
    }
}

// The header's date and the bank it names: the day of writing where the
// row says so, whatever file date the screen set; the correspondent's
// number and name where the row gives them.
TEST(ModeloBradesco, HeaderComADataEOBancoDaLinha)
{
    // Date and bank are compared as raw header text. The bank is 18 characters, three of number
    // and fifteen of name, and the blanks that fill the name are part of the expected value.
    struct Caso
    {
        const char *tipo, *data, *banco;
    };
    // Two rows take the date set on the screen, 010125, and the other four the day of writing,
    // 100225. The header's bank need not be that of the barcode: SICOOB writes 756 and Athena 000,
    // while the digit table expects 237 for both.
    for (const Caso &c : {Caso{"cobBradesco", "010125", "237BRADESCO       "}, Caso{"cobBancoAthenaBradesco", "100225", "000ATHENABANCO    "},
                          Caso{"cobUniprime", "100225", "099UNIPRIME       "}, Caso{"cobBradescoSICOOB", "100225", "756BANCOOB        "},
                          Caso{"cobBicBanco", "100225", "320BICBANCO       "}, Caso{"cobBancoBocomBBM", "010125", "237BRADESCO       "}}) {
        // One set of fields serves the six members: BicBanco needs the modality, and an agreement
        // of two digits is within the one to three that SICOOB takes.
        auto r = umTitulo(c.tipo, "09", "1", u"400"_qs,
                          QJsonObject{{QStringLiteral("Modalidade"), QStringLiteral("123")},
                                      {QStringLiteral("CodigoCedente"), QStringLiteral("456")},
                                      {QStringLiteral("Convenio"), QStringLiteral("12")}});
        // Has to differ from the day of writing, or both kinds of row would expect the same six
        // digits and the test could not tell them apart.
        r.boleto->DataArquivo = QDate(2025, 1, 1);
        const QByteArray header = r.boleto->GerarRemessaStream(1).conteudo.left(400);
        EXPECT_EQ(header.mid(94, 6), c.data) << c.tipo;
        EXPECT_EQ(header.mid(76, 18), c.banco) << c.tipo;
    }
}
