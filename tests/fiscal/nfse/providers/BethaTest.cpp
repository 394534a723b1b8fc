// Betha on ABRASF 1.00 and 2.02 against a stand-in on 127.0.0.1.
// 1.00: each message is the SOAP body itself, with no action, in the form the
// city's "SubVersao" picks (prefixed "ns3:" roots, or the plain form with the
// query by RPS renamed); the batch signature checked by xmlsec1, the
// cancellation's too, also where it is rooted only after signing; the
// payment condition written and read back; the reply clean-up keeping a
// real "&". 2.02: the header and message escaped in the "tns:" operation,
// the action, the ids "lote"/"rps", the messages valid against the
// published 2.02 schema once in its namespace (xmllint).
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/LimpezaDoRetorno.h"
#include "fiscal/nfse/core/MembrosABRASF.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/RegistroDeProvedores.h"
#include "fiscal/nfse/core/TabelaDeCidadesNFSe.h"
#include "fiscal/nfse/providers/Betha/ProvedorBetha.h"
#include "fiscal/nfse/providers/ProvedoresProprios.h"
#include "tests/support/GoldenFolder.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestEnv.h"
#include "tests/support/nfse/AbrasfStandIn.h"
#include "tests/support/nfse/MembroDeTesteNFSe.h"

#include "tests/fiscal/nfse/MensagensDeTeste.h"
#include "tests/fiscal/nfse/providers/ComponenteComServico.h"
#include "tests/fiscal/nfse/providers/AssinaturaPorPosicao.h"
#include "tests/fiscal/nfse/providers/MembroABRASFv1DeTeste.h"
#include "tests/fiscal/nfse/providers/ServicoSoapDeTeste.h"

#include <gtest/gtest.h>

#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

using namespace vx::nfse;
using namespace Qt::StringLiterals;
using vx::nfse::test::erros;

namespace {

const QString kPasta = QStringLiteral(VX_NFSE_PROVIDERS_DATA "/Betha/");
const QString kSchema202 = QStringLiteral(VX_NFSE_SCHEMAS "/abrasf-2/2.02/nfse_v2_02.xsd");
// Takes the place of Betha's namespace in a copy of the 2.02 message, so that the published schema
// can judge it.
const QString kAbrasf2 = u"http://www.abrasf.org.br/nfse.xsd"_s;

using Chamada = vx::test::ChamadaSoap;

// The message inside the SOAP body of a call.
QString corpoSoap(const QString &envelope)
{
    // Accepts a Body with or without a prefix and with attributes, and takes everything up to the
    // last closing Body, line breaks included. An envelope that does not match yields an empty
    // string.
    static const QRegularExpression body(u"<(?:\\w+:)?Body[^>]*>(.*)</(?:\\w+:)?Body>"_s,
                                         QRegularExpression::DotMatchesEverythingOption);
    return body.match(envelope).captured(1);
}

struct NaCidade : vx::test::ComponenteComServico<vx::test::ServicoSoapDeTeste>
{
    NaCidade(const QString &versao, const QString &params)
    {
        // The providers must be registered before the city is prepared, because preparing it is
        // what gives the component its provider.
        RegistrarProvedoresProprios();
        // The system answers with its message straight in the body.
        servico.escapar = false;
        vx::test::PrepararCidadeDoSistema(nfse, ssl, u"Betha"_s, versao, params,
                                          servico.server.url(u"/e-nota-contribuinte-ws/servico"_s), u"SC"_s);
    }

    TNotaFiscal &nota(const QString &numero) { return vx::test::NotaABRASFv1DeTeste(nfse, numero); }
    // The SOAP bodies in the order of the calls, so position i belongs to the i-th operation
    // performed.
    QStringList corpos()
    {
        QStringList l;
        for (const Chamada &c : servico.chamadas)
            l << corpoSoap(c.corpo);
        return l;
    }
};

QString em(const QString &raiz, const QString &corpo)
{
    return vx::test::MensagemEm(raiz, kNameSpaceBetha, corpo);
}

// Shared by the replies to the batch, RPS and number queries. Its RPS 41 of series A is the note
// percorrer100 adds, which lets the reply fill that note, and its "&amp;" feeds the check that the
// ampersand survives.
const QString kNota = u"<CompNfse><Nfse><InfNfse><Numero>2001</Numero><CodigoVerificacao>BT77</CodigoVerificacao>"
                      u"<DataEmissao>2026-12-30T10:00:00</DataEmissao><IdentificacaoRps><Numero>41</Numero>"
                      u"<Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps><Servico><Discriminacao>Caixa &amp; "
                      u"balança</Discriminacao></Servico></InfNfse></Nfse></CompNfse>"_s;

void responder100(vx::test::ServicoSoapDeTeste &s)
{
    // Replaces the whole table of replies. The query by RPS and the cancellation are keyed
    // "RpsEnvio" and "Pedido", which are not the full root names of those requests; the other four
    // keys are the root names without their prefix.
    s.respostas = {
        {u"EnviarLoteRpsEnvio"_s, em(u"EnviarLoteRpsResposta"_s, u"<NumeroLote>7</NumeroLote><DataRecebimento>"
                                                                 u"2026-12-30T10:00:00</DataRecebimento><Protocolo>"
                                                                 u"B7</Protocolo>"_s)},
        {u"ConsultarSituacaoLoteRpsEnvio"_s,
         em(u"ConsultarSituacaoLoteRpsResposta"_s, u"<NumeroLote>7</NumeroLote><Situacao>4</Situacao>"_s)},
        {u"ConsultarLoteRpsEnvio"_s, em(u"ConsultarLoteRpsResposta"_s, u"<ListaNfse>"_s + kNota + u"</ListaNfse>"_s)},
        {u"RpsEnvio"_s, em(u"ConsultarNfseRpsResposta"_s, kNota)},
        {u"ConsultarNfseEnvio"_s, em(u"ConsultarNfseResposta"_s, u"<ListaNfse>"_s + kNota + u"</ListaNfse>"_s)},
        // The system's own misspelling of the reply element.
        {u"Pedido"_s, em(u"CancelarNfseReposta"_s, u"<Cancelamento><Confirmacao><DataHoraCancelamento>2026-12-30T11:00:00"
                                                    u"</DataHoraCancelamento></Confirmacao></Cancelamento>"_s)},
    };
}

// Every 1.00 operation; the messages as sent.
QStringList percorrer100(NaCidade &c)
{
    // Replies must be in place before the first call. The order of the operations below is also
    // fixed, as SubVersaoPicksTheMessageForm pairs the returned messages with its list of roots by
    // position. The checks are EXPECT, since ASSERT cannot be used in a function that returns a
    // value.
    responder100(c.servico);
    c.nota(u"41"_s);
    c.nfse.Emitir(u"7"_s, TmodoEnvio::meLoteAssincrono, false);
    const TNFSeEmiteResponse &e = c.nfse.WebService().Emite;
    EXPECT_TRUE(e.Erros.isEmpty()) << erros(e).toStdString();
    EXPECT_EQ(e.Protocolo, u"B7"_s);
    c.nfse.ConsultarSituacao(u"B7"_s);
    EXPECT_EQ(c.nfse.WebService().ConsultaSituacao.Situacao, u"4"_s);
    c.nfse.ConsultarLoteRps(u"B7"_s);
    // The batch query fills the note already in the component: item 0 went out as RPS 41 without
    // this number and now carries 2001.
    EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().Numero, u"2001"_s);
    // A real "&" of the city's reply stays an "&", never a line break.
    EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().Servico.Discriminacao, u"Caixa & balança"_s);
    c.nfse.ConsultarNFSeporRps(u"41"_s, u"A"_s, u"1"_s);
    EXPECT_EQ(c.nfse.WebService().ConsultaNFSeporRps.NumeroNota, u"2001"_s)
        << erros(c.nfse.WebService().ConsultaNFSeporRps).toStdString();
    c.nfse.ConsultarNFSePorNumero(u"2001"_s);
    EXPECT_TRUE(c.nfse.WebService().ConsultaNFSe.Erros.isEmpty()) << erros(c.nfse.WebService().ConsultaNFSe).toStdString();
    TInfCancelamento p;
    p.NumeroNFSe = u"2001"_s;
    p.CodCancelamento = u"1"_s;
    c.nfse.CancelarNFSe(p);
    const TNFSeCancelaNFSeResponse &k = c.nfse.WebService().CancelaNFSe;
    EXPECT_TRUE(k.Erros.isEmpty()) << erros(k).toStdString();
    // The date is taken from the confirmation inside "CancelarNfseReposta", so this also proves
    // that the misspelt reply root is accepted.
    EXPECT_EQ(k.RetCancelamento.DataHora, QDateTime(QDate(2026, 12, 30), QTime(11, 0)));
    for (const Chamada &ch : c.servico.chamadas)
        EXPECT_TRUE(ch.acao.isEmpty()) << ch.acao.toStdString();
    // One call for each of the six operations: the asynchronous send does not query the batch by
    // itself.
    EXPECT_EQ(c.servico.chamadas.size(), 6);
    // The batch comes first and the cancellation last; the caller relies on both places.
    return c.corpos();
}

QString raizDe(const QString &xml)
{
    // Returns the root's name with its prefix, as in "ns3:EnviarLoteRpsEnvio". A message opening
    // with an XML declaration yields nothing, because "?" is not in the accepted set, and so would
    // fail the comparison.
    static const QRegularExpression abre(u"^\\s*<([\\w:]+)"_s);
    return abre.match(xml).captured(1);
}

} // namespace

TEST(Betha, SubVersaoPicksTheMessageForm)
{
    // Of these values just "1" gives the plain form. A missing, empty or non-numeric SubVersao
    // falls back to the prefixed form, and so does 2.
    const struct
    {
        const char *nome;
        QString params;
        bool simples;
    } casos[] = {
        {"sem SubVersao", u""_s, false},
        {"SubVersao vazia", u"SubVersao:"_s, false},
        {"SubVersao não numérica", u"SubVersao:x"_s, false},
        {"SubVersao 1", u"SubVersao:1"_s, true},
        {"SubVersao 2", u"SubVersao:2"_s, false},
    };
    // Listed in the order in which percorrer100 makes its calls.
    const QStringList raizes = {u"EnviarLoteRpsEnvio"_s, u"ConsultarSituacaoLoteRpsEnvio"_s, u"ConsultarLoteRpsEnvio"_s,
                                u"ConsultarNfsePorRpsEnvio"_s, u"ConsultarNfseEnvio"_s, u"CancelarNfseEnvio"_s};
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        NaCidade c(u"1.00"_s, k.params);
        ASSERT_NE(dynamic_cast<TVIVoNFSeProviderBetha *>(c.nfse.Provider()), nullptr);
        const QStringList enviados = percorrer100(c);
        // Guards the indexing below: with a message missing, the positions would no longer match
        // the roots.
        ASSERT_EQ(enviados.size(), raizes.size());
        for (int i = 0; i < raizes.size(); ++i) {
            const QString &m = enviados.at(i);
            QString esperada = raizes.at(i);
            // The one root whose name differs between the forms; the other five change in prefix
            // and namespace alone.
            if (k.simples && esperada == u"ConsultarNfsePorRpsEnvio"_s)
                esperada = u"ConsultarNfseRpsEnvio"_s;
            if (k.simples) {
                EXPECT_EQ(raizDe(m), esperada);
                // The namespace is the root's default one, so its unprefixed children inherit it.
                EXPECT_TRUE(m.startsWith(u'<' + esperada + u" xmlns=\""_s + kNameSpaceBetha + u"\">"_s)) << m.left(200).toStdString();
            } else {
                EXPECT_EQ(raizDe(m), u"ns3:"_s + esperada);
                EXPECT_TRUE(m.startsWith(u"<ns3:"_s + esperada + u" xmlns:ns3=\""_s + kNameSpaceBetha + u"\">"_s));
                // The children carry no prefix and no namespace of their own.
                EXPECT_EQ(m.count(u"ns3:"_s), 2) << m.toStdString();
                EXPECT_FALSE(m.contains(u" xmlns=\""_s + kNameSpaceBetha)) << m.toStdString();
            }
        }
        // The batch's signature and the RPS's, signed where it stands in the
        // batch, hold in the message sent, in the namespace each form gives it.
        const QStringList comId{u"LoteRps"_s, u"InfRps"_s, kNameSpaceBetha + u":LoteRps"_s, kNameSpaceBetha + u":InfRps"_s};
        // Positions follow document order: the RPS's signature lies inside the batch and is number
        // 1, and the batch's own comes after it as number 2.
        EXPECT_EQ(vx::test::VerificarAssinaturaPorPosicao(enviados.first().toUtf8(), 2, comId).toStdString(), "");
        EXPECT_EQ(vx::test::VerificarAssinaturaPorPosicao(enviados.first().toUtf8(), 1, comId).toStdString(), "");
        // The cancellation's signature was made over the request before any
        // root: it holds on the signed request itself.
        static const QRegularExpression pedido(u"<Pedido>.*</Pedido>"_s, QRegularExpression::DotMatchesEverythingOption);
        // In the prefixed form the Pedido element is cut out of its root, because the ns3
        // declaration added around it is in scope for its content and was not there when it was
        // signed. The plain message is judged whole.
        const QString assinado = k.simples ? enviados.last() : pedido.match(enviados.last()).captured(0);
        ASSERT_TRUE(assinado.contains(u"SignatureValue"_s));
        EXPECT_EQ(vx::test::VerificarAssinaturaPorPosicao(assinado.toUtf8(), 1, {u"InfPedidoCancelamento"_s}).toStdString(), "");
        QString todos;
        // The six messages are joined, one per line and without signatures, into one text per
        // form. The four prefixed cases share a golden file, so they must produce identical
        // messages.
        for (const QString &m : enviados)
            todos += vx::test::SemAssinaturas(m) + u'\n';
        vx::test::compareWithGolden(kPasta + (k.simples ? u"1.00-simples/pedidos.xml"_s : u"1.00-prefixada/pedidos.xml"_s),
                                    todos.toUtf8());
        vx::test::writeArtifact(u"nfse"_s, k.simples ? u"betha-lote-simples.xml"_s : u"betha-lote-prefixado.xml"_s,
                                enviados.first().toUtf8());
    }
}

TEST(Betha, PaymentConditionAndItsParcels)
{
    // Parcels are written just for cpAPrazo with a quantity above zero. Any other case listed
    // comes out as A_VISTA with no parcels, even the credit card with three of them filled in.
    // Eleven parcels pass the maximum of ten, which raises an alert.
    const struct
    {
        const char *nome;
        TnfseCondicaoPagamento condicao;
        int quantidade, parcelas;
        QString esperado;
        bool alerta;
    } casos[] = {
        {"a prazo sem quantidade", TnfseCondicaoPagamento::cpAPrazo, 0, 0,
         u"<CondicaoPagamento><Condicao>A_VISTA</Condicao></CondicaoPagamento>"_s, false},
        {"cartão com 3 parcelas", TnfseCondicaoPagamento::cpCartaoCredito, 3, 3,
         u"<CondicaoPagamento><Condicao>A_VISTA</Condicao></CondicaoPagamento>"_s, false},
        {"a prazo em 2", TnfseCondicaoPagamento::cpAPrazo, 2, 2,
         u"<CondicaoPagamento><Condicao>A_PRAZO</Condicao><QtdParcela>2</QtdParcela><Parcelas><Parcela>1</Parcela>"
         u"<DataVencimento>05/03/2025</DataVencimento><Valor>125.00</Valor></Parcelas><Parcelas><Parcela>2</Parcela>"
         u"<DataVencimento>05/04/2025</DataVencimento><Valor>125.00</Valor></Parcelas></CondicaoPagamento>"_s,
         false},
        {"a prazo em 11", TnfseCondicaoPagamento::cpAPrazo, 11, 11, QString(), true},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        NaCidade c(u"1.00"_s, u"SubVersao:1"_s);
        TNotaFiscal &n = c.nota(u"41"_s);
        TCondicaoPagamento &cp = n.NFSe().CondicaoPagamento;
        cp.Condicao = k.condicao;
        cp.QtdParcela = k.quantidade;
        // Due dates run month by month from 5 March 2025, so two parcels fall on 05/03/2025 and
        // 05/04/2025, written day first as the expected text shows.
        for (int i = 0; i < k.parcelas; ++i) {
            TParcelasCollectionItem &p = cp.Parcelas.New();
            p.Parcela = QString::number(i + 1);
            p.DataVencimento = QDateTime(QDate(2025, 3, 5).addMonths(i), QTime(0, 0));
            p.Valor = *Decimal::parse(u"125.00"_s);
        }
        const QString xml = n.GerarXML();
        // Between the intermediary's place and the construction work: last here.
        EXPECT_TRUE(xml.contains(u"</CondicaoPagamento></InfRps>"_s)) << xml.toStdString();
        if (!k.esperado.isEmpty()) {
            EXPECT_TRUE(xml.contains(k.esperado)) << xml.toStdString();
        }
        if (k.alerta) {
            // Passing the maximum does not cut the list: all eleven parcels are written and the
            // alert is the only sign. The pattern counts opening tags alone.
            EXPECT_EQ(xml.count(u"<Parcelas>"_s), 11);
            EXPECT_TRUE(n.Alertas().contains(u"Número de ocorrências maior que o máximo permitido - Máximo 10"_s))
                << n.Alertas().toStdString();
        } else {
            EXPECT_FALSE(n.Alertas().contains(u"Número de ocorrências"_s)) << n.Alertas().toStdString();
        }
        // Read back: the RPS's payment condition as written.
        TNotaFiscal &lida = c.nfse.NotasFiscais().New();
        ASSERT_TRUE(lida.LerXML(xml));
        const TCondicaoPagamento &l = lida.NFSe().CondicaoPagamento;
        // Repeats the writing rule to know what can come back. The credit card does not survive
        // the round trip: it was written as A_VISTA, so it is read as cpAVista with no parcels.
        const bool aPrazo = k.condicao == TnfseCondicaoPagamento::cpAPrazo && k.quantidade > 0;
        EXPECT_EQ(l.Condicao, aPrazo ? TnfseCondicaoPagamento::cpAPrazo : TnfseCondicaoPagamento::cpAVista);
        EXPECT_EQ(l.Parcelas.Count(), aPrazo ? k.parcelas : 0);
        // Without parcels there is no item 0 to look at.
        if (aPrazo) {
            EXPECT_EQ(l.QtdParcela, k.quantidade);
            EXPECT_EQ(l.Parcelas.Items(0).DataVencimento.date(), QDate(2025, 3, 5));
            EXPECT_EQ(l.Parcelas.Items(0).Valor, *Decimal::parse(u"125.00"_s));
        }
    }
}

TEST(Betha, PaymentConditionCodes)
{
    NaCidade c(u"1.00"_s, QString());
    const TVIVoNFSeXProvider &p = *c.nfse.Provider();
    const struct
    {
        TnfseCondicaoPagamento valor;
        QString texto;
    } casos[] = {
        {TnfseCondicaoPagamento::cpAVista, u"A_VISTA"_s},
        {TnfseCondicaoPagamento::cpNaApresentacao, u"NA_APRESENTACAO"_s},
        {TnfseCondicaoPagamento::cpAPrazo, u"A_PRAZO"_s},
        {TnfseCondicaoPagamento::cpCartaoDebito, u"CARTAO_DEBITO"_s},
        {TnfseCondicaoPagamento::cpCartaoCredito, u"CARTAO_CREDITO"_s},
        {TnfseCondicaoPagamento::cpPIX, QString()},
    };
    // Each text is read back in lower case, so parsing must ignore case. cpPIX has no text in this
    // provider and therefore nothing to read back.
    for (const auto &k : casos) {
        EXPECT_EQ(p.CondicaoPagToStr(k.valor), k.texto);
        if (k.texto.isEmpty())
            continue;
        // Starts false, so the parser has to set it to true; below it starts true for an unknown
        // text, which must set it to false and fall back to cpAVista.
        bool ok = false;
        EXPECT_EQ(p.StrToCondicaoPag(ok, k.texto.toLower()), k.valor);
        EXPECT_TRUE(ok);
    }
    bool ok = true;
    EXPECT_EQ(p.StrToCondicaoPag(ok, u"BOLETO"_s), TnfseCondicaoPagamento::cpAVista);
    EXPECT_FALSE(ok);
}

TEST(Betha, ReplyCleanUpKeepsARealAmpersand)
{
    // The clean-up rules belong to the version's entry in the default table, so 1.00 and 2.02 are
    // looked up apart. Both pointers are asserted before the cases dereference them.
    const MembroABRASF *m100 = TabelaDeMembrosABRASF::Padrao().Procurar(u"Betha"_s, u"1.00"_s);
    const MembroABRASF *m202 = TabelaDeMembrosABRASF::Padrao().Procurar(u"Betha"_s, u"2.02"_s);
    ASSERT_NE(m100, nullptr);
    ASSERT_NE(m202, nullptr);
    const QString envelope = u"<S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body>%1</S:Body></S:Envelope>"_s;
    // The clean-up must undo exactly one level of escaping. In the escaped case "&amp;amp;"
    // becomes "&amp;", still valid XML; one level more would leave a bare "&". A message that was
    // never escaped keeps its "&amp;". A "&#13;" with its line break vanishes, and 2.02 also loses
    // the inner XML declaration and the blanks between tags.
    const struct
    {
        const char *nome;
        const MembroABRASF *membro;
        QString corpo, esperado;
    } casos[] = {
        {"1.00 direto", m100, u"<ns2:R xmlns:ns2=\"x\"><Discriminacao>Caixa &amp; balança</Discriminacao></ns2:R>"_s,
         u"Caixa &amp; balança"_s},
        {"1.00 escapado", m100, u"<return>&lt;R&gt;&lt;D&gt;Troca &amp;amp; ajuste&lt;/D&gt;&lt;/R&gt;</return>"_s,
         u"Troca &amp; ajuste"_s},
        {"1.00 quebra de linha", m100, u"<R><D>linha&#13;\nseguinte</D></R>"_s, u"<D>linhaseguinte</D>"_s},
        {"2.02 escapado", m202,
         u"<ns2:X xmlns:ns2=\"x\"><return>&lt;?xml version=\"1.0\"?&gt;&lt;R&gt; &lt;D&gt;Peças &amp;amp; serviço&lt;/D&gt; "
         u"&lt;/R&gt;</return></ns2:X>"_s,
         u"<R><D>Peças &amp; serviço</D></R>"_s},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        const QString limpo = AplicarLimpeza(k.membro->Limpeza, envelope.arg(k.corpo));
        EXPECT_TRUE(limpo.contains(k.esperado)) << limpo.toStdString();
        // The pattern is the four characters backslash, s, backslash, n, not a line break: no
        // piece of a rule may leak into the text as written.
        EXPECT_FALSE(limpo.contains(u"\\s\\n"_s)) << limpo.toStdString();
    }
}

TEST(Betha, Version202WritesItsIdsAndSendsEscapedInTns)
{
    NaCidade c(u"2.02"_s, u"Aliquota2Casas"_s);
    // Version 2.02 has a provider class of its own, not the one the 1.00 test expects.
    ASSERT_NE(dynamic_cast<TVIVoNFSeProviderBetha202 *>(c.nfse.Provider()), nullptr);
    ASSERT_EQ(c.nfse.Provider()->ConfigGeral().Identificador, u"Id"_s);
    // Unlike in 1.00, the message comes back as escaped text inside "return", under an element
    // named after the operation.
    c.servico.respostas = {
        {u"RecepcionarLoteRps"_s,
         u"<ns2:RecepcionarLoteRpsResponse xmlns:ns2=\""_s + kNameSpaceBetha + u"\"><return>"_s +
             em(u"EnviarLoteRpsResposta"_s, u"<NumeroLote>15</NumeroLote><DataRecebimento>2026-12-30T10:00:00"
                                            u"</DataRecebimento><Protocolo>P15</Protocolo>"_s)
                 .toHtmlEscaped() +
             u"</return></ns2:RecepcionarLoteRpsResponse>"_s},
    };
    // The leading zeros are deliberate input: the id must be "rps000123", the number exactly as
    // given, just as batch 15 gives "lote15".
    TNotaFiscal &n = c.nota(u"000123"_s);
    n.NFSe().Competencia = n.NFSe().DataEmissao;
    n.NFSe().Tomador.RazaoSocial = u"Tomador no exterior"_s;
    n.NFSe().Tomador.IdentificacaoTomador.CpfCnpj = u"11222333000181"_s;
    // This municipality code marks the address as abroad, which is what brings CodigoPais into the
    // message; the next test uses the same country with another city and gets none.
    n.NFSe().Tomador.Endereco.CodigoMunicipio = u"9999999"_s;
    n.NFSe().Tomador.Endereco.CodigoPais = 1058;
    c.nfse.Emitir(u"15"_s, TmodoEnvio::meLoteAssincrono, false);
    const TNFSeEmiteResponse &e = c.nfse.WebService().Emite;
    ASSERT_TRUE(e.Erros.isEmpty()) << erros(e).toStdString();
    EXPECT_EQ(e.Protocolo, u"P15"_s);
    ASSERT_EQ(c.servico.chamadas.size(), 1);
    const Chamada &ch = c.servico.chamadas.first();
    // The action is the operation's name plus "Envio", while the element in the body is the bare
    // RecepcionarLoteRps.
    EXPECT_EQ(ch.acao, u"RecepcionarLoteRpsEnvio"_s);
    EXPECT_TRUE(ch.corpo.contains(u"xmlns:tns=\""_s + kNameSpaceBetha + u'"')) << ch.corpo.left(400).toStdString();
    const QString corpo = corpoSoap(ch.corpo);
    // Anchored at both ends, so the body may hold nothing besides the operation with its header
    // and message, in that order.
    static const QRegularExpression forma(
        u"^<tns:RecepcionarLoteRps><nfseCabecMsg>(.*)</nfseCabecMsg><nfseDadosMsg>(.*)</nfseDadosMsg></tns:RecepcionarLoteRps>$"_s,
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = forma.match(corpo);
    ASSERT_TRUE(m.hasMatch()) << corpo.toStdString();
    EXPECT_TRUE(m.captured(1).startsWith(u"&lt;cabecalho"_s)) << m.captured(1).toStdString();
    EXPECT_TRUE(m.captured(1).contains(u"2.02"_s));
    // The message as the system takes it: unescaped.
    QString mensagem = m.captured(2);
    // "&amp;" has to be replaced last. Done first, a doubly escaped "&amp;lt;" would turn into
    // "&lt;" and then into "<", breaking the text it belongs to.
    mensagem.replace(u"&lt;"_s, u"<"_s).replace(u"&gt;"_s, u">"_s).replace(u"&quot;"_s, u"\""_s).replace(u"&amp;"_s, u"&"_s);
    EXPECT_TRUE(mensagem.contains(u"Id=\"lote15\""_s)) << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains(u"Id=\"rps000123\""_s)) << mensagem.toStdString();
    // Abroad: the taker's country; the service's never; ISS not withheld: no party.
    EXPECT_TRUE(mensagem.contains(u"<CodigoPais>1058</CodigoPais></Endereco>"_s)) << mensagem.toStdString();
    EXPECT_EQ(mensagem.count(u"<CodigoPais>"_s), 1);
    EXPECT_FALSE(mensagem.contains(u"ResponsavelRetencao"_s));
    // "Aliquota2Casas": the rate with two places.
    EXPECT_TRUE(mensagem.contains(u"<Aliquota>2.00</Aliquota>"_s)) << mensagem.toStdString();
    // Betha's 2.02 schema is the published one under Betha's namespace.
    QString noPadrao = mensagem;
    noPadrao.replace(kNameSpaceBetha, kAbrasf2);
    EXPECT_EQ(vx::test::ValidarComXmllint(noPadrao.toUtf8(), kSchema202).toStdString(), "");
    // Number 2 is the batch's signature, which follows the RPS's in document order.
    EXPECT_EQ(vx::test::VerificarAssinaturaPorPosicao(mensagem.toUtf8(), 2, {u"LoteRps"_s, u"InfDeclaracaoPrestacaoServico"_s}).toStdString(), "");
    vx::test::compareWithGolden(kPasta + u"2.02-lote/pedido.xml"_s, vx::test::SemAssinaturas(mensagem).toUtf8());
    vx::test::writeArtifact(u"nfse"_s, u"betha-202-lote.xml"_s, mensagem.toUtf8());
}

TEST(Betha, Version202TakerInBrazilAndWithheldIss)
{
    NaCidade c(u"2.02"_s, QString());
    TNotaFiscal &n = c.nota(u"9"_s);
    // The country is set as in the previous test, but with this municipality the taker is in
    // Brazil and CodigoPais must not appear. The withheld ISS is what brings in
    // ResponsavelRetencao.
    n.NFSe().Tomador.Endereco.CodigoMunicipio = u"4205407"_s;
    n.NFSe().Tomador.Endereco.CodigoPais = 1058;
    n.NFSe().Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
    n.NFSe().Servico.ResponsavelRetencao = TnfseResponsavelRetencao::rtTomador;
    const QString xml = n.GerarXML();
    EXPECT_FALSE(xml.contains(u"<CodigoPais>"_s)) << xml.toStdString();
    EXPECT_TRUE(xml.contains(u"<ResponsavelRetencao>"_s)) << xml.toStdString();
    // Without the "Aliquota2Casas" parameter a rate, when it is written, has four decimal places,
    // against the "2.00" of the previous test.
    EXPECT_TRUE(xml.contains(u"<Aliquota>2.0000</Aliquota>"_s) || !xml.contains(u"<Aliquota>"_s)) << xml.toStdString();
}

TEST(Betha, Version100RefusesWhatItDoesNotTakeBeforeTheWire)
{
    // Of the send modes, 1.00 is exercised with the asynchronous batch in percorrer100; these two
    // must be refused with X001.
    const struct
    {
        const char *nome;
        TmodoEnvio modo;
    } casos[] = {{"unitário", TmodoEnvio::meUnitario}, {"lote síncrono", TmodoEnvio::meLoteSincrono}};
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        NaCidade c(u"1.00"_s, QString());
        c.nota(u"41"_s);
        c.nfse.Emitir(u"7"_s, k.modo, false);
        // value(0) gives a default entry when the list is empty, so a missing error shows up as a
        // failed comparison instead of an invalid access.
        EXPECT_EQ(c.nfse.WebService().Emite.Erros.value(0).Codigo, u"X001"_s) << erros(c.nfse.WebService().Emite).toStdString();
        EXPECT_TRUE(c.servico.chamadas.isEmpty());
    }
    NaCidade c(u"1.00"_s, u"SubVersao:2"_s);
    // The note's number is set but not the cancellation code, which version 1.00 demands: X109.
    // The query without an RPS number gives X102.
    TInfCancelamento semCodigo;
    semCodigo.NumeroNFSe = u"2001"_s;
    c.nfse.CancelarNFSe(semCodigo);
    EXPECT_EQ(c.nfse.WebService().CancelaNFSe.Erros.value(0).Codigo, u"X109"_s);
    c.nfse.ConsultarNFSeporRps(QString(), u"A"_s, u"1"_s);
    EXPECT_EQ(c.nfse.WebService().ConsultaNFSeporRps.Erros.value(0).Codigo, u"X102"_s);
    // Covers both refusals above, which share this fixture.
    EXPECT_TRUE(c.servico.chamadas.isEmpty());
}

// Version 1.00 writes the note's other information when it has any, in both
// message forms, and reads it back.
TEST(Betha, Version100WritesOtherInformationWhenItHasAny)
{
    // The first text holds an "&" so that escaping is tested too: it is written as "&amp;" and
    // must be read back as a plain "&".
    const struct
    {
        const char *nome;
        QString params, texto;
    } casos[] = {
        {"forma simples com texto", u"SubVersao:1"_s, u"Entrega na loja & retirada"_s},
        {"forma prefixada com texto", QString(), u"Entrega na loja"_s},
        {"forma simples sem texto", u"SubVersao:1"_s, QString()},
        {"forma prefixada sem texto", QString(), QString()},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        NaCidade c(u"1.00"_s, k.params);
        TNotaFiscal &n = c.nota(u"41"_s);
        n.NFSe().OutrasInformacoes = k.texto;
        const QString xml = n.GerarXML();
        // With no text the element is left out entirely rather than written empty, so there is
        // nothing to read back.
        if (k.texto.isEmpty()) {
            EXPECT_FALSE(xml.contains(u"OutrasInformacoes"_s)) << xml.toStdString();
            continue;
        }
        EXPECT_TRUE(xml.contains(u"<OutrasInformacoes>"_s + k.texto.toHtmlEscaped() + u"</OutrasInformacoes>"_s))
            << xml.toStdString();
        // The XML is read into a new note, so the text compared can only have come from the XML
        // and not from the note that wrote it.
        TNotaFiscal &lida = c.nfse.NotasFiscais().New();
        ASSERT_TRUE(lida.LerXML(xml));
        EXPECT_EQ(lida.NFSe().OutrasInformacoes, k.texto);
    }
}
