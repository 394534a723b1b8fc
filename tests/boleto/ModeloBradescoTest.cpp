// The banks that issue on Bradesco's model: one table of own-number digits
// over every member, and what each member does apart from the model
// (refused layouts, payment place, texts for the payer).
#include "tests/boleto/BoletoDeTeste.h"

#include "boleto/engine/Remessa.h"

#include <gtest/gtest.h>

#include <QJsonArray>

using namespace vx;
using namespace vx::boleto;
using vx::test::erroDe;

namespace {

// Keys in `extra` override the defaults or add to them; with the empty default the beneficiary
// stays as written below.
QJsonObject cedentePadrao(const QJsonObject &extra = {})
{
    QJsonObject c{{QStringLiteral("Nome"), QStringLiteral("Loja")},
                  {QStringLiteral("CNPJCPF"), QStringLiteral("11222333000181")},
                  {QStringLiteral("Agencia"), QStringLiteral("1234")},
                  {QStringLiteral("AgenciaDigito"), QStringLiteral("5")},
                  {QStringLiteral("Conta"), QStringLiteral("1234567")},
                  {QStringLiteral("ContaDigito"), QStringLiteral("0")},
                  {QStringLiteral("CodigoCedente"), QStringLiteral("4567890")},
                  {QStringLiteral("Convenio"), QStringLiteral("123")}};
    // QJsonObject::insert replaces the value of a key already present, so the overrides have to go
    // in after the defaults; the other way round, the defaults would win.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        c.insert(it.key(), it.value());
    return c;
}

// A run of one title of the member, with the given own number and wallet.
test::RunDeTeste umTitulo(const char *tipo, const char *carteira, const char *nossoNumero, const QString &layout = u"400"_qs,
                          const QJsonObject &cedente = {}, const QJsonObject &titulo = {})
{
    QJsonObject t{{QStringLiteral("NumeroDocumento"), QStringLiteral("NF1")},
                  {QStringLiteral("Carteira"), QString::fromLatin1(carteira)},
                  {QStringLiteral("NossoNumero"), QString::fromLatin1(nossoNumero)},
                  {QStringLiteral("DataDocumento"), QStringLiteral("2025-02-10")},
                  {QStringLiteral("Vencimento"), QStringLiteral("2025-03-10")},
                  {QStringLiteral("ValorDocumento"), QStringLiteral("10.00")},
                  {QStringLiteral("Sacado"), QJsonObject{{QStringLiteral("NomeSacado"), QStringLiteral("Ana")},
                                                         {QStringLiteral("CNPJCPF"), QStringLiteral("52998224725")},
                                                         {QStringLiteral("Pessoa"), QStringLiteral("pFisica")}}}};
    // The overrides work on top-level keys: a `Sacado` passed in `titulo` replaces the whole payer
    // object, so it must bring the name, the document and the person kind with it.
    for (auto it = titulo.begin(); it != titulo.end(); ++it)
        t.insert(it.key(), it.value());
    // The list holds this one title, so the tests reach it as titulo(0). The run owns the Boleto
    // through a unique_ptr, so a caller has to keep the run alive while it uses the bank or the
    // title.
    return test::montarRun(QJsonObject{{QStringLiteral("tipoCobranca"), QString::fromLatin1(tipo)},
                                       {QStringLiteral("layout"), layout},
                                       {QStringLiteral("cedente"), cedentePadrao(cedente)},
                                       {QStringLiteral("titulos"), QJsonArray{t}}});
}

struct CasoDigito
{
    // Ends up as the last part of the test's name, where GoogleTest accepts letters, digits and
    // underscores and needs the names to be unique.
    const char *nome;
    const char *tipo;
    const char *carteira;
    const char *nossoNumero;
    // Text and not a number, since the rule can yield the letter P.
    const char *digito; // printed on the boleto
    const char *banco;  // first three digits of the barcode
};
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
    const Titulo &t = r.boleto->titulo(0);
    EXPECT_EQ(r.boleto->banco().CalcularDigitoVerificador(t), QString::fromLatin1(c.digito));
    const QString codigo = r.boleto->banco().MontarCodigoBarras(t);
    // A FEBRABAN barcode has 44 digits: three for the bank, then the currency code, 9 for the
    // real. A row with banco 237 therefore expects the code to open with 2379.
    ASSERT_EQ(codigo.size(), 44);
    EXPECT_EQ(codigo.left(4), QString::fromLatin1(c.banco) + u'9');
}

// Own numbers 1, 2 and 7 bring out the three outcomes of the rule: 11 minus the remainder, the
// letter P and 0. The five members repeat them, so one that departs from the shared calculation
// fails under its own name. The athena and bocom rows expect 237 at the start of the barcode, as
// bradesco does, while qitech and uy3 expect numbers of their own.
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
        CasoDigito{"bocom_09_7", "cobBancoBocomBBM", "09", "7", "0", "237"}),
    [](const auto &info) { return std::string(info.param.nome); });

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

TEST_P(LeiauteRecusado, AntesDeQualquerRegistro)
{
    const CasoRecusa &c = GetParam();
    // The run is built outside erroDe, so an error raised while the JSON is read fails the test
    // instead of being taken for the refusal.
    auto r = umTitulo(c.tipo, "09", "1", QString::fromLatin1(c.layout));
    // The message has accents, so it needs fromUtf8; fromLatin1, enough for the ASCII fields,
    // would split the "ã" of "Não" into two characters and the comparison would fail.
    EXPECT_EQ(erroDe([&] { r.boleto->GerarRemessaStream(1); }), QString::fromUtf8(c.mensagem));
}

INSTANTIATE_TEST_SUITE_P(ModeloBradesco, LeiauteRecusado,
                         ::testing::Values(CasoRecusa{"bocom_240", "cobBancoBocomBBM", "240",
                                                      "Não permitido para o layout deste banco."}),
                         [](const auto &info) { return std::string(info.param.nome); });

TEST(ModeloBradesco, LocalDePagamentoEOrientacoesDeCadaMembro)
{
    // The temporary run lives until the end of the whole EXPECT_EQ expression, long enough for the
    // comparison. A reference to the bank kept from such a call would dangle, which is why the
    // third member below, read several times, is held in a variable.
    EXPECT_EQ(umTitulo("cobBancoQITechSCD", "09", "1").boleto->banco().GetLocalPagamento(),
              QStringLiteral("Pagável preferencialmente na QI SCD"));
    EXPECT_EQ(umTitulo("cobBancoUY3", "09", "1").boleto->banco().GetLocalPagamento(),
              QStringLiteral("Pagar preferencialmente nas agencias do UY3"));
    auto bocom = umTitulo("cobBancoBocomBBM", "09", "1");
    EXPECT_EQ(bocom.boleto->banco().GetLocalPagamento(), QStringLiteral("Pagar preferencialmente nas agencias do BRADESCO"));
    EXPECT_EQ(bocom.boleto->banco().OrientacoesBanco,
              QStringList{QStringLiteral("Crédito cedido ao BANCO BOCOM BBM S/A. Pagamento somente por este boleto.")});
    // In the digit table this member's barcode opens with 237, yet its profile carries 107 here:
    // the two numbers are separate and must not be merged.
    EXPECT_EQ(bocom.boleto->banco().perfil().NumeroCorrespondente, 107);
}
