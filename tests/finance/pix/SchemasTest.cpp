/*
 * Exercises the Pix helpers for keys, identifiers, amounts and times, and the records that carry
 * charges, refunds and problem answers. A record is filled in three ways, each with its own
 * strictness: setters check or normalise a value and may throw EVIVoPixException, setAsJSON keeps
 * field values as received, and LoadFromIni checks some keys and takes others as written. What
 * comes out is mostly judged through AsJSON, compared as exact text, so key order, omitted fields
 * and number formatting are all part of the contract. The tests share the two check digit helpers
 * but no mutable state, so they can run alone or in any order.
 */
#include "finance/pix/PixErros.h"
#include "finance/pix/PixSchemas.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace vx;
using namespace vx::pix;
using namespace Qt::StringLiterals;

namespace {

// Check digits by the published rules, computed here apart from the program's.
QString comDigitosCpf(const QString &nove)
{
    // Takes the nine base digits and returns all eleven. The second pass also weighs the digit the
    // first one appended, so the passes can't be swapped or merged.
    QString d = nove;
    // Weights run from n + 1 down to 2. For 529982247 the first sum is 295, remainder 9, digit 2;
    // with that 2 included the second sum is 347, remainder 6, digit 5, which gives 52998224725.
    for (int n = 9; n <= 10; ++n) {
        int soma = 0;
        for (int i = 0; i < n; ++i)
            soma += d[i].digitValue() * (n + 1 - i);
        const int r = soma % 11;
        // Remainders 0 and 1 must become 0, because 11 - r would be 11 or 10 and append two
        // characters instead of one digit.
        d += QString::number(r < 2 ? 0 : 11 - r);
    }
    return d;
}

// Same two-pass scheme as for the CPF, from twelve digits to fourteen, but the weights wrap after
// 9 and so come from a table instead of a formula.
QString comDigitosCnpj(const QString &doze)
{
    // Both passes share this table: the index 13 - n + i skips the leading 6 when n is 12 and uses
    // all the weights when n is 13. For 112223330001 the sums are 102 and 120, the remainders 3
    // and 10, and the digits 8 and 1.
    static const int pesos[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    QString d = doze;
    for (int n = 12; n <= 13; ++n) {
        int soma = 0;
        for (int i = 0; i < n; ++i)
            soma += d[i].digitValue() * pesos[13 - n + i];
        const int r = soma % 11;
        d += QString::number(r < 2 ? 0 : 11 - r);
    }
    return d;
}

} // namespace

// Ties the helpers to fixed, complete numbers. The key test builds its inputs with them, so an
// error in a helper shows up here first and not as a puzzling failure there.
TEST(PixRecords, IndependentCheckDigitsAgreeWithTheKnownDocuments)
{
    EXPECT_EQ(comDigitosCpf(u"529982247"_s), u"52998224725"_s);
    EXPECT_EQ(comDigitosCnpj(u"112223330001"_s), u"11222333000181"_s);
}

TEST(PixRecords, KeyKinds)
{
    const QString cpf = comDigitosCpf(u"529982247"_s);
    const QString cnpj = comDigitosCnpj(u"112223330001"_s);
    QString cpfErrado = cpf;
    // Raises the last digit by one, here 5 to 6, with the modulo turning a 9 into 0. The result
    // still has eleven digits, so only the check digit can be the reason it is refused.
    cpfErrado[10] = QChar(u'0' + (cpf[10].digitValue() + 1) % 10);
    struct Caso
    {
        QString chave;
        TVIVoPIXTipoChave tipo;
    };
    // Blanks around a key are ignored, but blanks inside a phone number are not. A random key
    // needs its hyphens and accepts either letter case. Ten digits match no kind, and an empty key
    // has no kind either.
    const Caso casos[] = {
        {cpf, TVIVoPIXTipoChave::tchCPF},
        {u"  "_s + cpf + u" "_s, TVIVoPIXTipoChave::tchCPF},
        {cpfErrado, TVIVoPIXTipoChave::tchNenhuma},
        {cnpj, TVIVoPIXTipoChave::tchCNPJ},
        {u"1234567890"_s, TVIVoPIXTipoChave::tchNenhuma},
        {u"+5511987654321"_s, TVIVoPIXTipoChave::tchCelular},
        {u"+55 11 98765 4321"_s, TVIVoPIXTipoChave::tchNenhuma},
        {u"+55abcdefghijk"_s, TVIVoPIXTipoChave::tchNenhuma},
        {u"loja@exemplo.com.br"_s, TVIVoPIXTipoChave::tchEmail},
        {u"loja@@exemplo"_s, TVIVoPIXTipoChave::tchNenhuma},
        {u"123e4567-e12b-12d1-a456-426655440000"_s, TVIVoPIXTipoChave::tchAleatoria},
        {u"123E4567-E12B-12D1-A456-426655440000"_s, TVIVoPIXTipoChave::tchAleatoria},
        {u"123e4567e12b12d1a456426655440000"_s, TVIVoPIXTipoChave::tchNenhuma},
        {u"123e4567-e12b-12d1-a456-42665544000!"_s, TVIVoPIXTipoChave::tchNenhuma},
        {QString(), TVIVoPIXTipoChave::tchNenhuma},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.chave.toStdString());
        EXPECT_EQ(DetectarTipoChavePIX(c.chave), c.tipo);
        // The two functions must agree: an empty message means the key has a recognised kind. An
        // empty key therefore yields a message, unlike an empty end-to-end identifier, which is
        // accepted below.
        EXPECT_EQ(VerificarChavePIX(c.chave).isEmpty(), c.tipo != TVIVoPIXTipoChave::tchNenhuma);
    }
    EXPECT_EQ(VerificarChavePIX(u"x"_s), u"Chave Inválida: x"_s);
    // The generated key is 32 characters without hyphens, a form the table above classifies as no
    // key at all. It has to pass through FormatarChaveAleatoria before it can be used as one.
    const QString nova = GerarChaveAleatoria();
    EXPECT_EQ(nova.size(), 32);
    EXPECT_EQ(DetectarTipoChavePIX(FormatarChaveAleatoria(nova)), TVIVoPIXTipoChave::tchAleatoria);
}

TEST(PixRecords, IdentifierRules)
{
    // The verifiers run while the table is being built, so the loop only compares strings. An
    // exception from one of them would surface before any trace name is set.
    struct Caso
    {
        const char *nome;
        QString resultado, esperado;
    };
    // Each failing input is meant to break a single rule. The dash case has 27 characters and the
    // accented one 26, both inside 26 to 35, so length can't explain the refusal; the accented
    // case also shows that not every Unicode letter counts. Likewise 28 times R satisfies both
    // letter rules of an idRec and fails on length alone.
    const Caso casos[] = {
        {"25 characters under a minimum of 26", VerificarTxId(QString(25, u'a'), 35, 26), u"Chave TxId inferior a 26 Caracteres"_s},
        {"36 characters over a maximum of 35", VerificarTxId(QString(36, u'a'), 35, 26), u"Chave TxId excede 35 Caracteres"_s},
        {"a dash within the bounds", VerificarTxId(QString(26, u'a') + u"-"_s, 35, 26), u"Caracteres inválidos no TxId"_s},
        {"26 letters and digits", VerificarTxId(u"abcdefghijklmnopqrstuvwxy1"_s, 35, 26), QString()},
        {"35 trimmed", VerificarTxId(u" "_s + QString(35, u'Z') + u" "_s, 35, 26), QString()},
        {"an accented letter", VerificarTxId(QString(25, u'a') + u"é"_s, 35, 26), u"Caracteres inválidos no TxId"_s},
        {"ISPB 99999999", VerificarCodigoISPB(99999999), QString()},
        {"ISPB 100000000", VerificarCodigoISPB(100000000), u"Código ISPB fora da Faixa, 0-99999999"_s},
        {"end-to-end of 32", VerificarEndToEndId(u"E12345678202405011020abcdefghijk"_s), QString()},
        {"empty end-to-end", VerificarEndToEndId(u"  "_s), QString()},
        {"end-to-end of 31", VerificarEndToEndId(u"E12345678202405011020abcdefghij"_s),
         u"EndToEndIdentification deve ser 32 caracteres alfanuméricos"_s},
        {"idRec of 28", VerificarIdRec(QString(28, u'R')), u"Campo idRec deve conter 29 caracteres"_s},
        {"idRec not starting with R", VerificarIdRec(u"X"_s + QString(28, u'N')), u"O primeiro caractere do idRec deve ser R"_s},
        {"idRec with a wrong second", VerificarIdRec(u"RX"_s + QString(27, u'1')), u"O segundo caractere do idRec deve ser R/N"_s},
        {"idRec RN", VerificarIdRec(u"RN"_s + QString(27, u'1')), QString()},
        {"idSolicRec SC", VerificarIdSolicRec(u"SC"_s + QString(27, u'1')), QString()},
        {"idSolicRec SX", VerificarIdSolicRec(u"SX"_s + QString(27, u'1')), u"O segundo caractere do idSolicRec deve ser C"_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.resultado, c.esperado);
    }
}

TEST(PixRecords, AmountsAndTimes)
{
    // Raw amounts count ten-thousandths, so 12345000 is 1234.50. The text always has two decimals
    // and a point.
    EXPECT_EQ(ValorPIXParaTexto(Currency::fromRaw(12345000)), u"1234.50"_s);
    EXPECT_EQ(ValorPIXParaTexto(Currency::fromInt(10)), u"10.00"_s);
    // Raw 1050 is 0.1050, exactly halfway between two cents. It must go up to 0.11; truncating or
    // rounding to the even cent would give 0.10.
    EXPECT_EQ(ValorPIXParaTexto(Currency::fromRaw(1050)), u"0.11"_s);
    // Comma and point are both read as the decimal separator. Text that is no number, like empty
    // text, gives a default Currency and no exception, so a caller can't tell the two apart from
    // the result.
    EXPECT_EQ(TextoParaValorPIX(u"10,50"_s), Currency::fromRaw(105000));
    EXPECT_EQ(TextoParaValorPIX(u"10.5"_s), Currency::fromRaw(105000));
    EXPECT_EQ(TextoParaValorPIX(u"dez"_s), Currency());
    EXPECT_EQ(TextoParaValorPIX(QString()), Currency());

    // The offset is held in minutes behind UTC, so its sign is the reverse of the one in the text:
    // 180 is written -03:00 and -60 is written +01:00. The 210 case proves that hours and minutes
    // are split, giving -03:30.
    struct Caso
    {
        const char *nome;
        int fuso;
        QString texto;
    };
    const QDateTime quando(QDate(2024, 5, 1), QTime(10, 20, 30, 123));
    const Caso casos[] = {
        {"180 minutes behind UTC", 180, u"2024-05-01T10:20:30.123-03:00"_s},
        {"an hour ahead", -60, u"2024-05-01T10:20:30.123+01:00"_s},
        {"UTC", 0, u"2024-05-01T10:20:30.123Z"_s},
        {"half an hour", 210, u"2024-05-01T10:20:30.123-03:30"_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(DataHoraParaTexto({quando, c.fuso}), c.texto);
        // Reading back must return the same clock time for every offset. The offset is kept beside
        // the time in fuso and never applied to valor, which is what makes the round trip exact.
        const TVIVoPIXDataHora lido = TextoParaDataHora(c.texto);
        EXPECT_EQ(lido.valor, quando);
        EXPECT_EQ(lido.fuso, c.fuso);
    }
    // A missing offset is marked -1, since 0 already stands for an explicit Z.
    EXPECT_EQ(TextoParaDataHora(u"2024-05-01T10:20:30"_s).fuso, -1) << "no offset";
    // The digits after the point are a decimal fraction of a second: .5 means 500 milliseconds,
    // not 5.
    EXPECT_EQ(TextoParaDataHora(u"2024-05-01T10:20:30.5Z"_s).valor.time(), QTime(10, 20, 30, 500));
    EXPECT_EQ(TextoParaData(u"2024-05-01"_s), QDate(2024, 5, 1));
    EXPECT_TRUE(TextoParaDataHora(u"ontem"_s).vazia());
}

TEST(PixRecords, TheCountersChargeAndCancellationBodies)
{
    TVIVoPIXCobSolicitada cob;
    cob.setIsBacen(true);
    // Fields that were never set leave no trace, not even an empty object for the nested parts.
    // The isBacen switch is not part of the body.
    EXPECT_EQ(cob.AsJSON(), "{}");
    // The key is set first but expected last in the body: the order of the keys belongs to the
    // record, not to the calls.
    cob.setChave(u"123e4567-e12b-12d1-a456-426655440000"_s);
    cob.calendario().setExpiracao(3600);
    // The punctuation is dropped by the setter, so the body carries the fourteen bare digits.
    cob.devedor().setCnpj(u"11.222.333/0001-81"_s);
    cob.devedor().setNome(u"Cliente Ltda"_s);
    cob.valor().setOriginal(Currency::fromRaw(105000));
    EXPECT_EQ(cob.AsJSON(), R"({"calendario":{"expiracao":3600},"devedor":{"cnpj":"11222333000181","nome":"Cliente Ltda"},)"
                            R"("valor":{"original":"10.50"},"chave":"123e4567-e12b-12d1-a456-426655440000"})");

    // A revision holding nothing but a status must produce just that key. Extra empty parts would
    // make a cancellation look like a change to the charge's other data.
    TVIVoPIXCobRevisada cancelar;
    cancelar.setStatus(TVIVoPIXStatusCobranca::stcREMOVIDA_PELO_USUARIO_RECEBEDOR);
    EXPECT_EQ(cancelar.AsJSON(), R"({"status":"REMOVIDA_PELO_USUARIO_RECEBEDOR"})");
}

TEST(PixRecords, SettersCheckWhatCallersSet)
{
    TVIVoPIXDevedor d;
    // The right ending is 25, so this number fails on its last digit. The check comes before the
    // assignment, which is why the field is still empty afterwards.
    EXPECT_THROW(d.setCpf(u"52998224724"_s), EVIVoPixException);
    EXPECT_TRUE(d.cpf().isEmpty()) << "the old value stays";
    d.setCpf(u"529.982.247-25"_s);
    EXPECT_EQ(d.cpf(), u"52998224725"_s);
    EXPECT_THROW(d.setCnpj(u"11222333000182"_s), EVIVoPixException);
    // Written as try and catch because the message is looked at too. FAIL returns from the whole
    // test, so nothing below would run if the setter stopped throwing.
    try {
        TVIVoPIXDadosDevedor dd;
        dd.setEmail(u"sem arroba"_s);
        FAIL();
    } catch (const EVIVoPixException &e) {
        EXPECT_FALSE(e.message().isEmpty());
    }
    TVIVoPIXDadosDevedor dd;
    // The hyphen is removed first; the remaining 8001000 has seven digits and is padded to eight.
    dd.setCep(u"8001-000"_s);
    EXPECT_EQ(dd.cep(), u"08001000"_s) << "seven digits get a leading zero";
    // Blanks are trimmed and the letters raised before the state is looked up. The refused XX then
    // leaves PR in place, as with the CPF above.
    dd.setUf(u" pr "_s);
    EXPECT_EQ(dd.uf(), u"PR"_s);
    EXPECT_THROW(dd.setUf(u"XX"_s), EVIVoPixException);
    EXPECT_EQ(dd.uf(), u"PR"_s);
    // An overlong name is cut to 200 characters without an exception, unlike a bad document
    // number. A caller gets no signal that text was lost.
    d.setNome(QString(250, u'n'));
    EXPECT_EQ(d.nome().size(), 200);

    TVIVoPIX pix;
    pix.setIsBacen(true);
    pix.setTxid(u"abcdefghijklmnopqrstuvwxyz"_s);
    // Three asterisks are accepted although they are neither long enough nor alphanumeric. They
    // clear the field, here replacing the 26 letters stored just before.
    pix.setTxid(u"***"_s);
    EXPECT_TRUE(pix.txid().isEmpty());
    EXPECT_THROW(pix.setTxid(u"curto"_s), EVIVoPixException);
    EXPECT_THROW(pix.setEndToEndId(u"E1"_s), EVIVoPixException);

    // The switch is off by default, so it must be turned on before the identifiers are set for the
    // length rule to apply.
    TVIVoPIXCobGerada semBacen;
    EXPECT_NO_THROW(semBacen.setTxId(u"curto"_s)) << "the checks are off outside the central bank's rules";
    TVIVoPIXCobGerada bacen;
    bacen.setIsBacen(true);
    EXPECT_THROW(bacen.setTxId(u"curto"_s), EVIVoPixException);
    // A negative revision is raised to 0 and not refused.
    bacen.setRevisao(-3);
    EXPECT_EQ(bacen.revisao(), 0);

    TVIVoPIXSaqueTroco saque(u"saque"_s, u"prestadorDoServicoDeSaque"_s);
    // One above 99999999, the largest number that fits the eight digits of the provider code.
    EXPECT_THROW(saque.setPrestadorDoServicoDeSaque(100000000), EVIVoPixException);

    // New appends an item and returns it for filling in. Fifty are allowed, so the loop fills the
    // list exactly and the next call must throw instead of growing it.
    TVIVoPIXCobSolicitada cob;
    for (int i = 0; i < 50; ++i)
        cob.infoAdicionais().New().setNome(u"Campo %1"_s.arg(i));
    try {
        cob.infoAdicionais().New();
        FAIL();
    } catch (const EVIVoPixException &e) {
        EXPECT_EQ(e.message(), u"Limite de infoAdicionais atingido (50)"_s);
    }
    // Find ignores letter case and returns a null pointer when no item has the name. The assertion
    // stops the test here because the next line dereferences the result.
    ASSERT_NE(cob.infoAdicionais().Find(u"CAMPO 7"_s), nullptr);
    EXPECT_EQ(cob.infoAdicionais().Find(u"CAMPO 7"_s)->nome(), u"Campo 7"_s);
    EXPECT_EQ(cob.infoAdicionais().Find(u"outro"_s), nullptr);
}

TEST(PixRecords, AnswersAreReadAsTheyCome)
{
    struct Caso
    {
        const char *nome;
        QByteArray json;
        TVIVoPIXStatusCobranca status;
    };
    // Status text is trimmed and compared without regard to case. An unknown status becomes
    // stcNENHUM and does not throw, so callers must handle that value when an answer brings a new
    // status.
    const Caso casos[] = {
        {"CONCLUIDA in lower case", R"({"status":"concluida"})", TVIVoPIXStatusCobranca::stcCONCLUIDA},
        {"ATIVA with blanks", R"({"status":" ATIVA "})", TVIVoPIXStatusCobranca::stcATIVA},
        {"a status not in the table", R"({"status":"PAGA"})", TVIVoPIXStatusCobranca::stcNENHUM},
        {"removed by the provider", R"({"status":"REMOVIDA_PELO_PSP"})", TVIVoPIXStatusCobranca::stcREMOVIDA_PELO_PSP},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TVIVoPIXCobCompleta cob;
        cob.setAsJSON(c.json);
        EXPECT_EQ(cob.status(), c.status);
    }

    // A complete answer: values kept as read, even where a setter would refuse them.
    TVIVoPIXCobCompleta cob;
    // Turned on deliberately: under this setting setTxId refuses "curto", so finding it stored
    // below proves that reading JSON does not go through the checking setter.
    cob.setIsBacen(true);
    cob.setAsJSON(R"({"calendario":{"criacao":"2024-05-01T10:20:30.000-03:00","expiracao":3600},"txid":"curto",
        "revisao":1,"loc":{"id":789,"location":"pix.exemplo.com/qr/1","tipoCob":"COB"},"location":"pix.exemplo.com/qr/1",
        "status":"CONCLUIDA","valor":{"original":"10.50"},"chave":"nao-valida",
        "pix":[{"endToEndId":"E12345678202405011020abcdefghijk","txid":"curto","valor":10.5,
                "componentesValor":{"original":"10.50"},"horario":"2024-05-01T10:21:00.000Z","infoPagador":"obrigado"}]})");
    EXPECT_EQ(cob.txId(), u"curto"_s);
    EXPECT_EQ(cob.chave(), u"nao-valida"_s);
    EXPECT_EQ(cob.calendario().criacao().fuso, 180);
    EXPECT_EQ(cob.loc().tipoCob(), TVIVoPIXTipoCobranca::tcoCob);
    EXPECT_EQ(cob.loc().id(), 789);
    // Must hold before the payment is indexed below, hence an assertion that ends the test.
    ASSERT_EQ(cob.pix().Count(), 1);
    EXPECT_EQ(cob.pix().GetItem(0).endToEndId(), u"E12345678202405011020abcdefghijk"_s);
    EXPECT_EQ(cob.pix()[0].valor(), Currency::fromRaw(105000)) << "an amount as a JSON number";
    EXPECT_EQ(cob.pix()[0].componentesValor().original().valor(), Currency::fromRaw(105000))
        << "original as a bare amount";
    EXPECT_EQ(cob.valor().original(), Currency::fromRaw(105000));

    // Leniency covers the values, not the structure: a top-level array and malformed text both
    // throw.
    EXPECT_THROW(cob.setAsJSON("[1,2]"), EVIVoPixException);
    EXPECT_THROW(cob.setAsJSON("{quebrado"), EVIVoPixException);
}

TEST(PixRecords, WithdrawalAndChangeParts)
{
    TVIVoPIXCobValor valor;
    EXPECT_TRUE(valor.IsEmpty());
    // Only the provider, value and agent of the change part are set here, yet modalidadeAlteracao
    // appears as 0 inside it. At the level of valor the same flag is omitted while it is false.
    valor.setOriginal(Currency::fromInt(100));
    valor.retirada().troco().setValor(Currency::fromInt(20));
    valor.retirada().troco().setModalidadeAgente(TVIVoPIXModalidadeAgente::maAGTOT);
    valor.retirada().troco().setPrestadorDoServicoDeSaque(1234);
    TVIVoPIXCobSolicitada cob;
    // Assign copies the separately built valor into the charge, nested parts included. The
    // provider 1234 is then written as the text 00001234, padded to eight digits.
    cob.valor().Assign(valor);
    EXPECT_EQ(cob.AsJSON(), R"({"valor":{"original":"100.00","retirada":{"troco":{"valor":"20.00","modalidadeAlteracao":0,)"
                            R"("modalidadeAgente":"AGTOT","prestadorDoServicoDeSaque":"00001234"}}}})");
    // Kept now because the next step hides the change part: once the withdrawal part holds
    // anything, it is the one written. The saved body is read back at the end of the test.
    const QByteArray comTroco = cob.AsJSON();
    cob.valor().retirada().saque().setModalidadeAgente(TVIVoPIXModalidadeAgente::maAGTEC);
    EXPECT_EQ(cob.AsJSON(), R"({"valor":{"original":"100.00","retirada":{"saque":{"modalidadeAlteracao":0,)"
                            R"("modalidadeAgente":"AGTEC"}}}})")
        << "withdrawal before change, never both; an amount of -1 and no provider are not written";
    cob.valor().setModalidadeAlteracao(true);
    EXPECT_TRUE(cob.AsJSON().contains(R"("original":"100.00","modalidadeAlteracao":1)"));

    // Unset must survive a round trip. The withdrawal amount was omitted from the body, so it has
    // to read as -1 and not as 0, which would be a real amount.
    TVIVoPIXCobSolicitada lida;
    lida.setAsJSON(cob.AsJSON());
    EXPECT_EQ(lida.valor().retirada().saque().valor(), Currency::fromInt(-1)) << "absent reads as not set";
    EXPECT_EQ(lida.valor().retirada().saque().prestadorDoServicoDeSaque(), -1);
    EXPECT_TRUE(lida.valor().modalidadeAlteracao());
    // Reads into a record that already holds a withdrawal. The old part must be gone afterwards;
    // if it stayed, it would suppress the change part the next time the record is written.
    lida.setAsJSON(comTroco);
    EXPECT_EQ(lida.valor().retirada().troco().prestadorDoServicoDeSaque(), 1234);
    EXPECT_EQ(lida.valor().retirada().troco().valor(), Currency::fromInt(20));
    EXPECT_TRUE(lida.valor().retirada().saque().IsEmpty());
}

TEST(PixRecords, CopiesAndClearing)
{
    TVIVoPIXCobCompleta a;
    a.setAsJSON(R"({"txid":"abcdefghijklmnopqrstuvwxyz","status":"ATIVA","infoAdicionais":[{"nome":"Pedido","valor":"42"}],
                   "pix":[{"endToEndId":"E1","valor":"1.00","horario":"2024-05-01T10:00:00.000Z","infoPagador":"",
                           "devolucoes":[{"id":"D1","valor":"0.50","status":"DEVOLVIDO",
                                          "horario":{"solicitacao":"2024-05-02T09:00:00.000Z"}}]}]})");
    TVIVoPIXCobCompleta b;
    // Copies the whole tree, down to the refunds inside the payments. The equal JSON shows
    // completeness, and clearing the source further down shows that no nested object is shared.
    b.Assign(a);
    EXPECT_EQ(b.AsJSON(), a.AsJSON());
    EXPECT_EQ(b.pix()[0].devolucoes().GetItem(0).status(), TVIVoPIXStatusDevolucao::stdDEVOLVIDO);
    EXPECT_TRUE(b.AsJSON().contains(R"("horario":{"solicitacao":"2024-05-02T09:00:00.000Z","liquidacao":""})"))
        << "both times when either is set";
    a.Clear();
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(a.AsJSON(), "{}");
    EXPECT_FALSE(b.IsEmpty()) << "a copy is its own";

    // Assign accepts its argument at compile time even when the classes differ, so the mismatch is
    // caught only at run time, by an exception.
    TVIVoPIXCobGerada outra;
    EXPECT_THROW(outra.Assign(b), EVIVoPixException) << "records of another class are not copied";
}

TEST(PixRecords, TheProblemDocument)
{
    TVIVoPIXProblema p;
    p.setAsJSON(R"({"type":"https://pix.bcb.gov.br/api/v2/error/CobOperacaoInvalida","title":"Cobrança inválida.",
                    "status":400,"detail":"A requisição não respeita o schema.","correlationId":"abc",
                    "violacoes":[{"razao":"O campo cob.valor.original não respeita o schema.","propriedade":"cob.valor.original"}]})");
    EXPECT_EQ(p.type_uri(), u"https://pix.bcb.gov.br/api/v2/error/CobOperacaoInvalida"_s);
    EXPECT_EQ(p.status(), 400);
    // Guards the index on the next lines.
    ASSERT_EQ(p.violacoes().Count(), 1);
    EXPECT_EQ(p.violacoes()[0].propriedade(), u"cob.valor.original"_s);
    // With only a title set, type and status are still written, as empty text and 0, while detail,
    // correlationId and violacoes are left out.
    TVIVoPIXProblema vazio;
    vazio.setTitle(u"Erro"_s);
    EXPECT_EQ(vazio.AsJSON(), R"({"type":"","title":"Erro","status":0})");
}

TEST(PixRecords, ChargesFromIniText)
{
    // The item sections are numbered 001, 002 and 004. Reading stops at the missing 003, so the
    // item "Perdido" never reaches the body. No expiry is given, which yields 3600, and the comma
    // in 12,34 is read as a decimal separator.
    const QString ini = u"[CobSolicitada]\nchave=loja@exemplo.com.br\nvalorOriginal=12,34\ndevedorCPF=529.982.247-25\n"
                        u"devedorNome=Maria\n[infoAdicionais001]\nnome=Pedido\nvalor=7\n[infoAdicionais002]\nnome=Mesa\n"
                        u"valor=3\n[infoAdicionais004]\nnome=Perdido\nvalor=x\n"_s;
    TVIVoPIXCobSolicitada cob;
    cob.LoadFromIni(ini);
    EXPECT_EQ(cob.AsJSON(), R"({"calendario":{"expiracao":3600},"devedor":{"cpf":"52998224725","nome":"Maria"},)"
                            R"("valor":{"original":"12.34"},"chave":"loja@exemplo.com.br",)"
                            R"("infoAdicionais":[{"nome":"Pedido","valor":"7"},{"nome":"Mesa","valor":"3"}]})")
        << "sections are read in turn while they exist";

    // LoadFromIni takes either the INI text itself, as above, or the path of a file. This half
    // covers the path, with Windows line endings in the file.
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(u"rev.ini"_s);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[CobRevisada]\r\nstatus=3\r\nexpiracao=60\r\n");
    // Closing flushes QFile's buffer; without it the loader could open a file that is still empty.
    f.close();
    TVIVoPIXCobRevisada rev;
    rev.LoadFromIni(arquivo);
    // The file gives the status as an ordinal, and 3 is the third text of the status enumeration.
    // Reordering that enumeration would change the meaning of existing files.
    EXPECT_EQ(rev.AsJSON(), R"({"calendario":{"expiracao":60},"status":"REMOVIDA_PELO_USUARIO_RECEBEDOR"})");

    // The key and the payer's request as written (the provider judges them);
    // the payer's document still goes through its check.
    const QString longo = QString(150, u'x');
    TVIVoPIXCobSolicitada comoEscrito;
    comoEscrito.LoadFromIni(u"[CobSolicitada]\nchave=nao-e-chave\nsolicitacaoPagador="_s + longo + u"\nvalorOriginal=1\n"_s);
    EXPECT_EQ(comoEscrito.chave(), u"nao-e-chave"_s);
    EXPECT_EQ(comoEscrito.solicitacaoPagador(), longo);
    // The digit check also applies to a document from a file, and its exception leaves LoadFromIni
    // uncaught.
    EXPECT_THROW(comoEscrito.LoadFromIni(u"[CobSolicitada]\ndevedorCPF=52998224724\n"_s), EVIVoPixException);
    // An expiry the file leaves empty or does not give as a number is the default.
    for (const QString &linha : {u"expiracao=\n"_s, u"expiracao=uma hora\n"_s, QString()}) {
        SCOPED_TRACE(linha.toStdString());
        // A new record in each pass, so that 3600 can't be left over from an earlier one. The last
        // line tried is empty, which covers a file without the key.
        TVIVoPIXCobSolicitada padrao;
        padrao.LoadFromIni(u"[CobSolicitada]\nvalorOriginal=1\n"_s + linha);
        EXPECT_EQ(padrao.calendario().expiracao(), 3600);
    }

    TVIVoPIXDevolucaoSolicitada dev;
    // The nature is an ordinal as well: 1 is written as ORIGINAL. The amount 5.5 gains its second
    // decimal.
    dev.LoadFromIni(u"[DevolucaoSolicitada]\ndescricao=Troca\nnaturezaDevolucao=1\nvalor=5.5\n"_s);
    EXPECT_EQ(dev.AsJSON(), R"({"descricao":"Troca","natureza":"ORIGINAL","valor":"5.50"})");
    // A refund's description is a text of the file as well: as written.
    dev.LoadFromIni(u"[DevolucaoSolicitada]\ndescricao="_s + longo + u"\nvalor=1\n"_s);
    EXPECT_EQ(dev.descricao(), longo);
}

TEST(PixRecords, EveryEnumerationTextBothWays)
{
    // The two functions work on plain ints, which hides the enumeration type and lets unrelated
    // enumerations share one table and one loop.
    struct Caso
    {
        const char *tipo;
        QStringList esperados;
        std::function<QString(int)> texto;
        std::function<int(const QString &)> ordinal;
    };
// Builds a row from an enumeration and its texts. The type is pasted into both lambdas, so they
// capture nothing, and its name also serves as the trace label. Texts must be listed in ordinal
// order starting at 1.
#define VX_CASO(E, ...)                                                                                                \
    Caso{#E, QStringList{__VA_ARGS__}, [](int i) { return EnumParaTexto(E(i)); },                                   \
         [](const QString &t) { return int(TextoParaEnum<E>(t)); }}
    const Caso casos[] = {
        VX_CASO(TVIVoPIXStatusCobranca, u"ATIVA"_s, u"CONCLUIDA"_s, u"REMOVIDA_PELO_USUARIO_RECEBEDOR"_s, u"REMOVIDA_PELO_PSP"_s),
        VX_CASO(TVIVoPIXStatusDevolucao, u"EM_PROCESSAMENTO"_s, u"DEVOLVIDO"_s, u"NAO_REALIZADO"_s),
        VX_CASO(TVIVoPIXNaturezaDevolucao, u"ORIGINAL"_s, u"RETIRADA"_s),
        VX_CASO(TVIVoPIXModalidadeAgente, u"AGTEC"_s, u"AGTOT"_s, u"AGPSS"_s),
        VX_CASO(TVIVoPIXTipoCobranca, u"cob"_s, u"cobv"_s, u"cobr"_s),
        VX_CASO(TVIVoPIXPeriodicidade, u"SEMANAL"_s, u"MENSAL"_s, u"TRIMESTRAL"_s, u"SEMESTRAL"_s, u"ANUAL"_s),
        VX_CASO(TVIVoPIXStatusRecorrencia, u"CRIADA"_s, u"APROVADA"_s, u"REJEITADA"_s, u"EXPIRADA"_s, u"CANCELADA"_s),
        VX_CASO(TVIVoPIXStatusSolicitacaoRecorrencia, u"CRIADA"_s, u"ENVIADA"_s, u"RECEBIDA"_s, u"REJEITADA"_s, u"ACEITA"_s,
                u"EXPIRADA"_s, u"CANCELADA"_s),
        VX_CASO(TVIVoPIXStatusRegistroCobranca, u"CRIADA"_s, u"ATIVA"_s, u"CONCLUIDA"_s, u"EXPIRADA"_s, u"REJEITADA"_s,
                u"CANCELADA"_s),
        VX_CASO(TVIVoPIXStatusTentativaCobranca, u"SOLICITADA"_s, u"AGENDADA"_s, u"PAGA"_s, u"CANCELADA"_s, u"REJEITADA"_s,
                u"EXPIRADA"_s),
        VX_CASO(TVIVoPIXRetentativa, u"NAO_PERMITE"_s, u"PERMITE_3R_7D"_s),
        VX_CASO(TVIVoPIXCodRejeicao, u"AP13"_s, u"AP14"_s),
        VX_CASO(TVIVoPIXCodCancelamento, u"ACCL"_s, u"CPCL"_s, u"DCSD"_s, u"ERSL"_s, u"FRUD"_s, u"PCFD"_s, u"SLCR"_s, u"SLDB"_s),
        VX_CASO(TVIVoPIXTipoTentativaCobranca, u"AGND"_s, u"NTAG"_s, u"RIFL"_s),
        VX_CASO(TVIVoPIXSolicitante, u"PSP_PAGADOR"_s, u"USUARIO_PAGADOR"_s, u"PSP_RECEBEDOR"_s, u"USUARIO_RECEBEDOR"_s),
        VX_CASO(TVIVoPIXJornada, u"JORNADA_1"_s, u"JORNADA_2"_s, u"JORNADA_3"_s, u"JORNADA_4"_s, u"AGUARDANDO_DEFINICAO"_s),
        VX_CASO(TVIVoPIXTipoConta, u"CORRENTE"_s, u"POUPANCA"_s, u"PAGAMENTO"_s),
    };
#undef VX_CASO
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo);
        // The zero ordinal is the "none" value in each of these enumerations, which is why list
        // entry i is compared with ordinal i + 1 below.
        EXPECT_TRUE(c.texto(0).isEmpty()) << "ordinal 0 has no text";
        for (int i = 0; i < c.esperados.size(); ++i) {
            EXPECT_EQ(c.texto(i + 1), c.esperados[i]);
            EXPECT_EQ(c.ordinal(u" "_s + c.esperados[i].toLower() + u" "_s), i + 1) << "read trimmed, in any case";
        }
        // One past the last listed text must be empty. An enumerator added at the end with a text
        // of its own fails here until the list above is extended.
        EXPECT_TRUE(c.texto(int(c.esperados.size()) + 1).isEmpty());
        // Unknown text maps to 0 and does not throw, the behaviour the status reading test relies
        // on.
        EXPECT_EQ(c.ordinal(u"OUTRO"_s), 0);
    }
}

TEST(PixRecords, KeysAreWrittenInTheirOrderWhateverTheOrderRead)
{
    // Each row sends entrada through ida, which reads it into a record and writes it again, and
    // expects saida.
    struct Caso
    {
        const char *nome;
        std::function<QByteArray(const QByteArray &)> ida;
        QByteArray entrada, saida;
    };
    auto completa = [](const QByteArray &j) {
        TVIVoPIXCobCompleta c;
        c.setAsJSON(j);
        return c.AsJSON();
    };
    auto problema = [](const QByteArray &j) {
        TVIVoPIXProblema p;
        p.setAsJSON(j);
        return p.AsJSON();
    };
    auto recebedor = [](const QByteArray &j) {
        TVIVoPIXCobSolicitada c;
        c.setAsJSON(j);
        return c.AsJSON();
    };
    // The inputs list their keys in a scrambled order, mostly the reverse of the expected one, so
    // a writer that merely echoed what it read would fail. Some values change as well: COBV comes
    // out as cobv, and a refund with only a settlement time gains an empty solicitacao. The
    // provider key is spelled prestadorDeServicoDeSaque inside componentesValor but
    // prestadorDoServicoDeSaque under retirada, and both spellings must be kept.
    const Caso casos[] = {
        {"a complete charge", completa,
         R"({"pix":[{"devolucoes":[{"horario":{"liquidacao":"2024-05-02T09:00:01.000Z"},"status":"DEVOLVIDO","rtrId":"R1",)"
         R"("motivo":"m","id":"D1","valor":"0.50","natureza":"ORIGINAL","descricao":"d"}],"infoPagador":"i",)"
         R"("horario":"2024-05-01T10:00:00.000-03:00","chave":"k","componentesValor":{"desconto":{"valor":"0.10"},)"
         R"("abatimento":{"valor":"0.20"},"multa":{"valor":"0.30"},"juros":{"valor":"0.40"},)"
         R"("troco":{"prestadorDeServicoDeSaque":"12345678","modalidadeAgente":"AGTOT","modalidadeAlteracao":1,"valor":"2.00"},)"
         R"("original":{"valor":"9.00"}},"valor":"9.00","txid":"T","endToEndId":"E"}],)"
         R"("status":"ATIVA","location":"l","revisao":2,"txid":"T","valor":{"original":"9.00"},)"
         R"("loc":{"idRec":"RR","location":"l","txid":"T","criacao":"2024-05-01T10:00:00.000Z","tipoCob":"COBV","id":7},)"
         R"("devedor":{"uf":"PR","cep":"80010000","cidade":"c","logradouro":"r","email":"e@x.com","nomeFantasia":"f",)"
         R"("nome":"n","cpf":"52998224725","cnpj":"11222333000181"},)"
         R"("calendario":{"expiracao":60,"dataDeVencimento":"2024-05-03","apresentacao":"2024-05-01T10:00:00.000Z",)"
         R"("criacao":"2024-05-01T10:00:00.000Z"},"pixCopiaECola":"000201","infoAdicionais":[{"valor":"v","nome":"n"}],)"
         R"("solicitacaoPagador":"s","chave":"k"})",
         R"({"chave":"k","solicitacaoPagador":"s","infoAdicionais":[{"nome":"n","valor":"v"}],"pixCopiaECola":"000201",)"
         R"("calendario":{"criacao":"2024-05-01T10:00:00.000Z","apresentacao":"2024-05-01T10:00:00.000Z",)"
         R"("dataDeVencimento":"2024-05-03","expiracao":60},)"
         R"("devedor":{"cnpj":"11222333000181","cpf":"52998224725","nome":"n","nomeFantasia":"f","email":"e@x.com",)"
         R"("logradouro":"r","cidade":"c","cep":"80010000","uf":"PR"},)"
         R"("loc":{"id":7,"tipoCob":"cobv","criacao":"2024-05-01T10:00:00.000Z","txid":"T","location":"l","idRec":"RR"},)"
         R"("valor":{"original":"9.00"},"txid":"T","revisao":2,"location":"l","status":"ATIVA",)"
         R"("pix":[{"endToEndId":"E","txid":"T","valor":"9.00","componentesValor":{"original":{"valor":"9.00"},)"
         R"("troco":{"valor":"2.00","modalidadeAlteracao":1,"modalidadeAgente":"AGTOT","prestadorDeServicoDeSaque":"12345678"},)"
         R"("juros":{"valor":"0.40"},"multa":{"valor":"0.30"},"abatimento":{"valor":"0.20"},"desconto":{"valor":"0.10"}},)"
         R"("chave":"k","horario":"2024-05-01T10:00:00.000-03:00","infoPagador":"i",)"
         R"("devolucoes":[{"descricao":"d","natureza":"ORIGINAL","valor":"0.50","id":"D1","motivo":"m","rtrId":"R1",)"
         R"("status":"DEVOLVIDO","horario":{"solicitacao":"","liquidacao":"2024-05-02T09:00:01.000Z"}}]}]})"},
        {"a problem", problema,
         R"({"violacoes":[{"valor":"x","propriedade":"p","razao":"r"}],"correlationId":"c","detail":"d","status":422,"title":"t","type":"u"})",
         R"({"type":"u","title":"t","status":422,"detail":"d","correlationId":"c","violacoes":[{"razao":"r","propriedade":"p","valor":"x"}]})"},
        {"the locations of recurrences", [](const QByteArray &j) {
             // Zero is a real value for paginaAtual and must be written, whereas the second
             // location's missing criacao and idRec stay out. The +01:00 offset is kept and not
             // converted.
             TVIVoPIXRecLocConsultadas r;
             r.setAsJSON(j);
             return r.AsJSON();
         },
         R"({"loc":[{"idRec":"RR1234567890123456789012345678","criacao":"2024-06-01T08:00:00.000-03:00","location":"l1","id":11},)"
         R"({"location":"l2","id":12}],"parametros":{"paginacao":{"quantidadeTotalDeItens":2,"quantidadeDePaginas":1,)"
         R"("itensPorPagina":10,"paginaAtual":0},"recebedor":{"uf":"SC","cep":"88000000","cidade":"Floripa","logradouro":"Rua A",)"
         R"("nomeFantasia":"Loja F","cnpj":"11222333000181"},"idRecPresente":true,"fim":"2024-06-30T23:59:59.999Z",)"
         R"("inicio":"2024-06-01T00:00:00.000+01:00"}})",
         R"({"parametros":{"inicio":"2024-06-01T00:00:00.000+01:00","fim":"2024-06-30T23:59:59.999Z","idRecPresente":true,)"
         R"("recebedor":{"cnpj":"11222333000181","nomeFantasia":"Loja F","logradouro":"Rua A","cidade":"Floripa",)"
         R"("cep":"88000000","uf":"SC"},"paginacao":{"paginaAtual":0,"itensPorPagina":10,"quantidadeDePaginas":1,)"
         R"("quantidadeTotalDeItens":2}},"loc":[{"id":11,"criacao":"2024-06-01T08:00:00.000-03:00","location":"l1",)"
         R"("idRec":"RR1234567890123456789012345678"},{"id":12,"location":"l2"}]})"},
        {"a recurrence's calendar", [](const QByteArray &j) {
             // This record reads and writes its own enclosing "calendario" key, so the wrapper is
             // part of its JSON. The lower-case periodicity is normalised to MENSAL.
             TVIVoPIXCalendarioRec r;
             r.setAsJSON(j);
             return r.AsJSON();
         },
         R"({"calendario":{"dataExpiracaoSolicitacao":"2024-07-01T12:00:00.000Z","dataFinal":"2025-06-01","dataInicial":"2024-06-01",)"
         R"("periodicidade":"mensal"}})",
         R"({"calendario":{"periodicidade":"MENSAL","dataInicial":"2024-06-01","dataFinal":"2025-06-01",)"
         R"("dataExpiracaoSolicitacao":"2024-07-01T12:00:00.000Z"}})"},
        {"a request with a withdrawal", recebedor,
         R"({"valor":{"retirada":{"saque":{"prestadorDoServicoDeSaque":"00000001","modalidadeAgente":"AGPSS","valor":"5.00"}},)"
         R"("modalidadeAlteracao":1,"original":"1.00"},"loc":{"id":3}})",
         R"({"loc":{"id":3},"valor":{"original":"1.00","modalidadeAlteracao":1,"retirada":{"saque":{"valor":"5.00",)"
         R"("modalidadeAlteracao":0,"modalidadeAgente":"AGPSS","prestadorDoServicoDeSaque":"00000001"}}}})"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Compared as std::string so that a mismatch in these long bodies is printed as readable
        // text.
        EXPECT_EQ(c.ida(c.entrada).toStdString(), c.saida.toStdString());
    }
}

TEST(PixRecords, EveryKeyOfAChargeFileThroughItsRule)
{
    // 215 characters in all, to be cut to the first 200.
    const QString nomeLongo = u"Nome "_s + QString(210, u'n');
    // Trimming has to come before the cut to 50. Cutting first would keep the two leading blanks
    // and leave only 48 letters, while the expected text has 50.
    const QString infoNome = u"  "_s + QString(60, u'i') + u"  "_s;
    const QString infoValor = QString(250, u'v');
    const QString ini = u"[CobRevisada]\nchave=+5541999998888\nsolicitacaoPagador=Pedido 12\nexpiracao=120\n"
                        u"valorOriginal=7.5\nmodalidadeAlteracao=1\ndevedorCNPJ=11.222.333/0001-81\ndevedorNome="_s +
                        nomeLongo + u"\nstatus=4\n[infoAdicionais001]\nnome="_s + infoNome + u"\nvalor="_s + infoValor + u"\n"_s;
    TVIVoPIXCobRevisada rev;
    rev.LoadFromIni(ini);
    // Assembled from raw string pieces around the shortened values, so the limits of 200, 50 and
    // 200 are visible in the left() calls and the repeat count. Status 4 gives REMOVIDA_PELO_PSP.
    const QString esperado = uR"({"calendario":{"expiracao":120},"devedor":{"cnpj":"11222333000181","nome":")"_s +
                             nomeLongo.left(200) + uR"("},"valor":{"original":"7.50","modalidadeAlteracao":1},)"_s +
                             uR"("chave":"+5541999998888","solicitacaoPagador":"Pedido 12","infoAdicionais":[{"nome":")"_s +
                             QString(50, u'i') + uR"(","valor":")"_s + infoValor.left(200) +
                             uR"("}],"status":"REMOVIDA_PELO_PSP"})"_s;
    EXPECT_EQ(QString::fromUtf8(rev.AsJSON()).toStdString(), esperado.toStdString());

    // Fifty additional items at most, also from a file.
    QString muitos = u"[CobSolicitada]\nvalorOriginal=1\n"_s;
    // The number is padded to three digits, 001 to 051, and fills both placeholders. The sections
    // have no gap, so the reader gets as far as the 51st and meets the limit.
    for (int i = 1; i <= 51; ++i)
        muitos += u"[infoAdicionais%1]\nnome=n%1\nvalor=v\n"_s.arg(i, 3, 10, QLatin1Char('0'));
    TVIVoPIXCobSolicitada cob;
    try {
        cob.LoadFromIni(muitos);
        // Records the failure but, unlike FAIL, goes on, so the refund check below still runs.
        ADD_FAILURE() << "no exception";
    } catch (const EVIVoPixException &e) {
        EXPECT_EQ(e.message(), u"Limite de infoAdicionais atingido (50)"_s);
    }

    TVIVoPIXDevolucaoSolicitada dev;
    // Nature 2 is RETIRADA, the other ordinal besides the 1 tested earlier, and 0,75 checks a
    // comma amount below one.
    dev.LoadFromIni(u"[DevolucaoSolicitada]\ndescricao=Saque devolvido\nnaturezaDevolucao=2\nvalor=0,75\n"_s);
    EXPECT_EQ(dev.AsJSON(), R"({"descricao":"Saque devolvido","natureza":"RETIRADA","valor":"0.75"})");
}
