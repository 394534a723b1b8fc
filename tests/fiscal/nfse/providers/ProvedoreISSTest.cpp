// eISS: the note JSON field table both ways (keys in order, read by
// Python's json), the token and the batch with its bearer header, a send
// that first obtains its token, the checks before anything is sent, the
// reply faults and the case folders of tests/fiscal/nfse/providers/data/eiss/.
#include "fiscal/nfse/providers/eISS/ProvedoreISS.h"
#include "tests/fiscal/nfse/providers/CidadeDoSistema.h"
#include "tests/support/GoldenFolder.h"

#include <QDirIterator>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace vx::nfse;
using namespace Qt::StringLiterals;

namespace {

const QString kRaizEISS = QStringLiteral(VX_NFSE_PROVIDERS_DATA) + u"/eiss"_s;
const QString kChaveEISS = u"chave-eiss-0123456789"_s;
// Kept as bytes because it is compared with raw header values, as "Bearer " followed by the token.
const QByteArray kToken = "tok-eiss-AbC123";

Decimal dec(const char16_t *t) { return *Decimal::parse(QStringView(t)); }

struct CidadeEISS : vx::test::CidadeDoSistema
{
    CidadeEISS() : CidadeDoSistema(u"eISS"_s, 9990008, {u"Recepcionar"_s, u"GerarToken"_s}, u"/eiss"_s)
    {
        nfse.Configuracoes().Geral().Emitente.setWSChaveAcesso(kChaveEISS);
    }
    TNFSe &nota(const QString &numero)
    {
        TNFSe &n = nfse.NotasFiscais().New().NFSe();
        n.IdentificacaoRps.Numero = numero;
        // The month and the year of this date are written as separate numbers, MesPrestacao 12 and
        // AnoPrestacao 2026.
        n.DataEmissao = QDateTime(QDate(2026, 12, 30), QTime(0, 0));
        n.Servico.ItemListaServico = u"14.01"_s;
        n.Servico.Tributacao = TTributacao::ttTributavel;
        // Provider and taker share the code 3550308, which makes ForaDoMunicipio false unless a
        // test changes one of them.
        n.Prestador.Endereco.CodigoMunicipio = u"3550308"_s;
        n.Tomador.Endereco.CodigoMunicipio = u"3550308"_s;
        n.Tomador.IdentificacaoTomador.Tipo = TTipoPessoa::tpPF;
        n.Tomador.IdentificacaoTomador.CpfCnpj = u"12345678909"_s;
        // Combines accents, which the writer drops, with quotes, which JSON has to escape.
        n.Tomador.RazaoSocial = u"João & Irmãos \"Ação\""_s;
        n.Tomador.Endereco.Endereco = u"Praça da Sé"_s;
        n.Tomador.Endereco.CEP = u"01001-000"_s;
        n.Servico.Valores.ValorServicos = dec(u"150.5");
        n.Servico.Valores.Aliquota = dec(u"2");
        auto &i = n.Servico.ItemServico.New();
        i.Descricao = u"Manutenção"_s;
        i.Quantidade = dec(u"1.5");
        // Three decimals show that the unit price is not cut to cents. 1.5 x 100.333 is 150.4995,
        // which to two places matches the 150.5 set for the service.
        i.ValorUnitario = dec(u"100.333");
        return n;
    }
};

// Python over a batch request: its Base64 body decoded (Windows-1252) and
// read by json with the members' order: "notas N" and the keys of the
// first note's NotaFiscal.
QString lotePeloPython(const QByteArray &corpo)
{
    QProcess p;
    // object_pairs_hook=list turns each JSON object into a list of pairs, which keeps the order
    // and any repeated key. dict is applied only where a member is looked up, so the NotaFiscal
    // keys are printed just as they were sent.
    p.start(u"python3"_s, {u"-c"_s, u"import sys,json,base64\n"
                                    u"d=json.loads(base64.b64decode(sys.stdin.buffer.read()).decode('cp1252'),object_pairs_hook=list)\n"
                                    u"notas=dict(d)['Notas']\n"
                                    u"print('notas',len(notas))\n"
                                    u"print(','.join(k for k,v in dict(notas[0])['NotaFiscal']))\n"_s});
    p.write(corpo);
    // Python reads until the end of its input, so without closing the channel it would keep
    // waiting for more.
    p.closeWriteChannel();
    p.waitForFinished(60000);
    // Error output is added to the result, so a Python traceback appears in the golden comparison
    // instead of being lost. If Python fails or does not finish, the text differs from the golden
    // file and the test fails there.
    return QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
}

// Runs the operation named in [Caso] and returns its response object, which lives in c. The token
// stays with c as well, so a token call followed by a send on the same city uses the one already
// obtained.
const TNFSeWebserviceResponse &executar(CidadeEISS &c, const vx::IniFile &caso)
{
    auto v = [&](const char16_t *k) { return caso.value(u"Caso"_s, QString::fromUtf16(k)); };
    const QString op = v(u"Operacao");
    auto &ws = c.nfse.WebService();
    if (op == u"token"_s) {
        c.nfse.GerarToken();
        return ws.GerarToken;
    }
    if (op == u"emitir"_s) {
        // No Notas means one note; otherwise the notes are numbered from 1 up to that count.
        const int notas = v(u"Notas").isEmpty() ? 1 : v(u"Notas").toInt();
        for (int i = 0; i < notas; ++i)
            c.nota(QString::number(i + 1));
        c.nfse.Emitir(u"3"_s, TmodoEnvio::meLoteAssincrono, false);
        return ws.Emite;
    }
    ADD_FAILURE() << "operação desconhecida: " << op.toStdString();
    return ws.Emite;
}

// The parameter is the name of a case folder below kRaizEISS.
class CasosEISS : public ::testing::TestWithParam<QString>
{};

} // namespace

TEST(ProvedoreISS, TheNoteRoundTripsThroughItsFieldTableWithoutAccents)
{
    CidadeEISS c;
    TNFSe &n = c.nota(u"12"_s);
    n.Tomador.Endereco.Numero = u"10"_s;
    n.Tomador.Endereco.xPais = u"Brasil"_s;
    n.Tomador.Contato.Email = u"a@b.com"_s;
    n.OutrasInformacoes = u"Observação com ç"_s;
    n.Servico.Valores.ValorPis = dec(u"0.65");
    n.Servico.Valores.ValorIr = dec(u"1.5");
    QString json, alertas;
    ASSERT_TRUE(c.nfse.Provider()->GerarXml(n, json, alertas));
    vx::test::writeArtifact(u"nfse/eiss"_s, u"nota.json"_s, json.toUtf8());
    // Testing the start of the text, and not just that it contains the keys, fixes their order. It
    // also shows that month and year are numbers while the service code is a string.
    EXPECT_TRUE(json.startsWith(u"{\"NotaFiscal\":{\"MesPrestacao\":12,\"AnoPrestacao\":2026,\"CodigoServico\":\"14.01\""_s))
        << json.toStdString();
    // Accents are dropped, the & stays as it is because JSON gives it no meaning, and each quote
    // gets a backslash.
    EXPECT_TRUE(json.contains(u"\"Nome\":\"Joao & Irmaos \\\"Acao\\\"\""_s)) << json.toStdString();
    EXPECT_TRUE(json.contains(u"\"ForaDoMunicipio\":false"_s));
    // The CEP is written as a number, so 01001-000 loses both its dash and its leading zero.
    EXPECT_TRUE(json.contains(u"\"Cep\":1001000"_s));
    EXPECT_TRUE(json.contains(u"\"Itens\":[{\"Quantidade\":1.5,\"ValorUnitario\":100.333,\"Descricao\":\"Manutencao\"}]"_s));
    // Checks every character, so an accent left over in a field that has no expectation of its own
    // is found too.
    for (QChar ch : json)
        EXPECT_LT(ch.unicode(), 0x7f) << json.toStdString();
    TNFSe lido;
    ASSERT_TRUE(vx::test::LerRpsDeVolta(*c.nfse.Provider(), json, lido));
    EXPECT_EQ(lido.IdentificacaoRps.Numero, n.IdentificacaoRps.Numero);
    EXPECT_EQ(lido.DataEmissao.date(), n.DataEmissao.date());
    EXPECT_EQ(lido.Servico.ItemListaServico, n.Servico.ItemListaServico);
    EXPECT_EQ(lido.Servico.Tributacao, n.Servico.Tributacao);
    EXPECT_EQ(lido.Prestador.Endereco.CodigoMunicipio, n.Prestador.Endereco.CodigoMunicipio);
    EXPECT_EQ(lido.Tomador.IdentificacaoTomador.Tipo, n.Tomador.IdentificacaoTomador.Tipo);
    EXPECT_EQ(lido.Tomador.IdentificacaoTomador.CpfCnpj, n.Tomador.IdentificacaoTomador.CpfCnpj);
    // Compared with a literal and not with n: the accents were dropped on writing and cannot come
    // back.
    EXPECT_EQ(lido.Tomador.RazaoSocial, u"Joao & Irmaos \"Acao\""_s);
    // The number 1001000 has seven digits, so the reader has to pad it to eight to give back the
    // leading zero.
    EXPECT_EQ(lido.Tomador.Endereco.CEP, u"01001000"_s);
    EXPECT_EQ(lido.Tomador.Endereco.Numero, n.Tomador.Endereco.Numero);
    EXPECT_EQ(lido.Tomador.Contato.Email, n.Tomador.Contato.Email);
    EXPECT_EQ(lido.OutrasInformacoes, u"Observacao com c"_s);
    for (auto campo : {&TValores::ValorServicos, &TValores::Aliquota, &TValores::ValorPis, &TValores::ValorIr})
        EXPECT_EQ(lido.Servico.Valores.*campo, n.Servico.Valores.*campo);
    // Items(0) below needs the item to exist, so a wrong count ends the test here.
    ASSERT_EQ(lido.Servico.ItemServico.Count(), 1);
    EXPECT_EQ(lido.Servico.ItemServico.Items(0).Quantidade, dec(u"1.5"));
    EXPECT_EQ(lido.Servico.ItemServico.Items(0).ValorUnitario, dec(u"100.333"));
}

TEST(ProvedoreISS, TakerDocumentKindAndPlace)
{
    // The provider is in 3550308 in each row. The same code for the taker gives false; another
    // code, or the blank one of the taker abroad, gives true. The document stays the same 11
    // digits throughout, so Tipo has to follow the taker's kind and not the length of the number.
    const std::tuple<TTipoPessoa, QString, QString, QString> casos[] = {
        {TTipoPessoa::tpPF, u"3550308"_s, u"\"Tipo\":\"1\""_s, u"\"ForaDoMunicipio\":false"_s},
        {TTipoPessoa::tpPJforaPais, u""_s, u"\"Tipo\":\"3\""_s, u"\"ForaDoMunicipio\":true"_s},
        {TTipoPessoa::tpPFNaoIdentificada, u"3304557"_s, u"\"Tipo\":\"2\""_s, u"\"ForaDoMunicipio\":true"_s},
    };
    for (const auto &[tipo, cidade, documento, fora] : casos) {
        CidadeEISS c;
        TNFSe &n = c.nota(u"1"_s);
        n.Tomador.IdentificacaoTomador.Tipo = tipo;
        n.Tomador.Endereco.CodigoMunicipio = cidade;
        QString json, alertas;
        ASSERT_TRUE(c.nfse.Provider()->GerarXml(n, json, alertas));
        EXPECT_TRUE(json.contains(documento)) << json.toStdString();
        EXPECT_TRUE(json.contains(fora)) << json.toStdString();
    }
}

TEST(ProvedoreISS, TheTokenOfAReply)
{
    // Each row holds the reply, the expected token and whether an error text is expected. Plain
    // text is taken as it comes, quotes included. A JSON object is never a token: it gives an
    // empty one and an error, even when it has no message member.
    const std::tuple<QString, QString, bool> casos[] = {
        {u"abc.def"_s, u"abc.def"_s, false},
        {u"\"com aspas\""_s, u"\"com aspas\""_s, false},
        {u"{\"message\":\"Chave inválida\"}"_s, u""_s, true},
        {u"{\"outra\":1}"_s, u""_s, true},
    };
    for (const auto &[resposta, token, erro] : casos) {
        QString e;
        EXPECT_EQ(TVIVoNFSeProvidereISS::TokenDaResposta(resposta, &e), token) << resposta.toStdString();
        EXPECT_EQ(!e.isEmpty(), erro) << resposta.toStdString();
    }
}

TEST(ProvedoreISS, ASendWithoutATokenObtainsOneFirst)
{
    struct Caso
    {
        const char *nome;
        vx::test::StandInResponse token;
        // The number of requests expected in all: 2 when the batch follows the token, 1 when the
        // send ends at the token.
        int pedidos;
        bool sucesso;
    } casos[] = {
        {"token em texto", vx::test::StandInResponse::text(200, kToken), 2, true},
        {"token recusado", vx::test::StandInResponse::json(200, "{\"message\":\"Chave de acesso inválida\"}"), 1, false},
        {"token vazio", vx::test::StandInResponse::text(200, "   "), 1, false},
        {"token com HTTP 401", vx::test::StandInResponse::json(401, "{\"message\":\"Não autorizado\"}"), 1, false},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeEISS c;
        c.resposta = k.token;
        // Queued for the batch request. In the rows where the token fails it must stay unused,
        // although it would have reported success.
        c.seguintes.append(vx::test::StandInResponse::json(200, "{\"Sucesso\":true}"));
        const TNFSeWebserviceResponse &r = executar(c, vx::IniFile::fromText(u"[Caso]\nOperacao=emitir\n"_s));
        ASSERT_EQ(c.quantos(), k.pedidos);
        EXPECT_EQ(c.pedidos.first().path, "/eiss/Api/Integracao/Token");
        // The token request identifies itself by the access key in its body, so it carries no
        // bearer header.
        EXPECT_TRUE(c.pedidos.first().header("Authorization").isEmpty());
        EXPECT_EQ(r.Sucesso, k.sucesso) << vx::test::CodigosDe(r).join(u',').toStdString();
        if (k.pedidos == 2) {
            EXPECT_EQ(c.pedidos.at(1).path, "/eiss/Api/Importacao/NotaFiscal/Prestador");
            EXPECT_EQ(c.pedidos.at(1).header("Authorization"), "Bearer " + kToken);
        } else {
            // A failed token request is reported in the response of the send itself, so the caller
            // need not look at the GerarToken response.
            EXPECT_TRUE(vx::test::CodigosDe(r).contains(u"X999"_s));
        }
    }
    // A token obtained before is used as it is.
    CidadeEISS c;
    c.resposta = vx::test::StandInResponse::text(200, kToken);
    executar(c, vx::IniFile::fromText(u"[Caso]\nOperacao=token\n"_s));
    EXPECT_EQ(c.nfse.WebService().GerarToken.Token, QString::fromLatin1(kToken));
    // Replaces the token reply for the next request. If the send asked for a token again, it would
    // get this object, which holds none.
    c.resposta = vx::test::StandInResponse::json(200, "{}");
    executar(c, vx::IniFile::fromText(u"[Caso]\nOperacao=emitir\n"_s));
    // One token request and one batch; a third would mean that the stored token had been ignored.
    ASSERT_EQ(c.quantos(), 2);
    EXPECT_EQ(c.pedidos.at(1).header("Authorization"), "Bearer " + kToken);
}

TEST(ProvedoreISS, BadInputAndReplyFaults)
{
    {
        CidadeEISS c;
        // The constructor has set the key, so it is cleared here for both operations.
        c.nfse.Configuracoes().Geral().Emitente.setWSChaveAcesso({});
        for (const QString &op : {u"token"_s, u"emitir"_s}) {
            const TNFSeWebserviceResponse &r = executar(c, vx::IniFile::fromText(u"[Caso]\nOperacao="_s + op + u"\n"_s));
            // The joined list has to equal the code, so a second error beside X124 would fail as
            // well.
            EXPECT_EQ(vx::test::CodigosDe(r).join(u','), u"X124"_s);
        }
        EXPECT_EQ(c.quantos(), 0);
    }
    struct Caso
    {
        const char *nome;
        // The reply to the batch, not to the token. Plain text is a fault here, though the same
        // kind of text is a valid token. An object with a message is a failure too, even with HTTP
        // 200.
        vx::test::StandInResponse resposta;
    } casos[] = {
        {"texto", vx::test::StandInResponse::text(200, "Lote recebido")},
        {"página", vx::test::StandInResponse::bytes("text/html", "<html><body>manutenção</body></html>")},
        {"JSON quebrado", vx::test::StandInResponse::json(200, "{\"Notas\":")},
        {"objeto de erro", vx::test::StandInResponse::json(200, "{\"message\":\"Nota duplicada\"}")},
        {"HTTP 500", vx::test::StandInResponse::json(500, "{\"message\":\"falha\"}")},
        {"vazia", vx::test::StandInResponse::text(200, "")},
        {"derrubada", vx::test::StandInResponse{.dropConnection = true}},
        {"sem resposta a tempo", vx::test::StandInResponse{.body = "{}", .delayMs = 30000}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeEISS c;
        // Both limits are set, in the configuration and in c.ssl, from the reply of the row,
        // because one of the replies is held back for 30000 ms.
        c.nfse.Configuracoes().WebServices().setTimeOut(vx::test::TempoParaAResposta(k.resposta));
        c.ssl.setTimeOut(vx::test::TempoParaAResposta(k.resposta));
        // The token is good in each row, so the fault strikes the second request.
        c.resposta = vx::test::StandInResponse::text(200, kToken);
        c.seguintes.append(k.resposta);
        const TNFSeWebserviceResponse &r = executar(c, vx::IniFile::fromText(u"[Caso]\nOperacao=emitir\n"_s));
        // One token and one batch, also for the dropped and the late reply: the batch is not sent
        // a second time.
        EXPECT_EQ(c.quantos(), 2);
        EXPECT_FALSE(r.Sucesso);
        const QStringList l = vx::test::CodigosDe(r);
        EXPECT_TRUE(l.contains(u"X999"_s) || l.contains(u"X201"_s)) << l.join(u',').toStdString();
    }
}

TEST(ProvedoreISS, SavedFilesKeepTheKeyAndTheTokenOut)
{
    CidadeEISS c;
    c.nfse.Configuracoes().Geral().Salvar = true;
    c.resposta = vx::test::StandInResponse::text(200, kToken);
    // The token is obtained in a step of its own, so the run saves both exchanges: the one with
    // the key in its body and the one with the token in its header.
    executar(c, vx::IniFile::fromText(u"[Caso]\nOperacao=token\n"_s));
    c.resposta = vx::test::StandInResponse::json(200, "{}");
    const TNFSeWebserviceResponse &r = executar(c, vx::IniFile::fromText(u"[Caso]\nOperacao=emitir\n"_s));
    ASSERT_EQ(c.quantos(), 2);
    // Proves that the key really was sent; otherwise finding it nowhere in the saved files would
    // say nothing.
    EXPECT_TRUE(c.pedidos.first().body.contains(kChaveEISS.toUtf8()));
    EXPECT_FALSE(r.EnvelopeEnvio.contains(QString::fromLatin1(kToken)));
    // A result above 0 is needed, because with no saved file the search would have nothing to
    // find.
    EXPECT_GT(c.conferirSalvosSem({kChaveEISS.toUtf8(), kToken}), 0);
}

// Each case folder: caso.ini, resposta.txt (the token reply) and, for a
// send, resposta-2.txt (the batch reply); pedido.txt / pedido-2.txt are the
// requests on the wire (the key masked), the batch also read by Python.
TEST_P(CasosEISS, RunsAgainstTheStandIn)
{
    const QString pasta = kRaizEISS + u"/"_s + GetParam();
    const vx::IniFile caso = vx::test::CasoDaPasta(pasta);
    CidadeEISS c;
    // trimmed removes the line end of the file, so the reply holds only the token or the JSON
    // text.
    c.resposta = vx::test::StandInResponse::json(200, vx::test::readFile(pasta + u"/resposta.txt"_s).trimmed());
    // A token case has no second file and leaves the queue empty.
    if (QFileInfo::exists(pasta + u"/resposta-2.txt"_s))
        c.seguintes.append(vx::test::StandInResponse::json(200, vx::test::readFile(pasta + u"/resposta-2.txt"_s).trimmed()));
    const TNFSeWebserviceResponse &r = executar(c, caso);
    const QString esperado = u"Esperado"_s;
    vx::test::ConferirSucessoEErros(r, caso);
    if (caso.contains(esperado, u"Descricao"_s) && !r.Erros.isEmpty())
        EXPECT_EQ(r.Erros.first().Descricao, caso.value(esperado, u"Descricao"_s));
    // Caminho lists the expected paths in order, separated by commas. Splitting an empty text
    // still gives one entry, so a case has to name the path of each request it causes.
    const QStringList caminhos = caso.value(esperado, u"Caminho"_s).split(u',');
    ASSERT_EQ(c.quantos(), caminhos.size());
    for (int i = 0; i < caminhos.size(); ++i) {
        const vx::test::StandInRequest &p = c.pedidos.at(i);
        EXPECT_EQ(QString::fromUtf8(p.path), caminhos.at(i));
        EXPECT_TRUE(p.header("Content-Type").startsWith("application/json"));
        // The batch is known by the end of its path. Only it must carry the bearer header and be
        // readable by Python; for the token request the header has to be empty.
        const bool lote = p.path.endsWith("/Prestador");
        EXPECT_EQ(p.header("Authorization"), lote ? "Bearer " + kToken : QByteArray());
        if (lote)
            vx::test::compareWithGolden(pasta + u"/python.txt"_s, lotePeloPython(p.body).toUtf8());
        // The first request is compared with pedido.txt and the second with pedido-2.txt, as i + 1
        // is 2 there.
        const QString nome = i == 0 ? u"pedido.txt"_s : u"pedido-%1.txt"_s.arg(i + 1);
        vx::test::writeArtifact(u"nfse/eiss"_s, GetParam() + u"-"_s + nome, p.body);
        QByteArray mascarado = p.body;
        // The mask goes on a copy: the artifact above keeps the body as sent, while the golden
        // file holds asterisks in place of the key.
        mascarado.replace(kChaveEISS.toUtf8(), "********");
        vx::test::compareWithGolden(pasta + u"/"_s + nome, mascarado + "\n");
    }
}

// Makes one test of each folder below kRaizEISS, named by the same helper as the folder cases of
// the other provider.
INSTANTIATE_TEST_SUITE_P(EISS, CasosEISS, ::testing::ValuesIn(vx::test::PastasDosCasos(kRaizEISS)), vx::test::NomeDoTesteDoCaso());
