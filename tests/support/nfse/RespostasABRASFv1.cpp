/*
 * Builds the ABRASF 1.00 reply for one operation by joining strings, with values that regular
 * expressions pull out of the request text. RespostaDoLeiaute1 picks the reply by operation name,
 * and compNfse writes the notes that the three note queries return. Nothing is kept between calls:
 * the RPS list and the situation come from the caller and the dates are fixed, so the same
 * arguments give the same bytes. Values from the request or the caller pass through x() before
 * they enter the XML.
 */
#include "tests/support/nfse/RespostasABRASFv1.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace vx::test {

namespace {

const QByteArray kNs1 = "http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd";

// Gives group 1 of the first match in document order. No match gives an empty string, so a missing
// element becomes an empty value in the reply, not an error.
QString capturar(const QString &dados, const QString &padrao)
{
    return QRegularExpression(padrao).match(dados).captured(1);
}

// Escapes the double quote as well as the markup signs, so the result fits both element text and
// the quoted id attributes.
QByteArray x(const QString &t) { return t.toHtmlEscaped().toUtf8(); }

// A note of the 1.00 layout: its number, code, dates, the RPS it came from
// and the service, provider and taker the schema asks for.
QByteArray compNfse(const QString &numero, const QString &rps, const QString &serie)
{
    // The note number also makes the id and the verification code: 1001 gives N1001 and CV1001, so
    // the ids in a list differ as long as the numbers do.
    return "<CompNfse><Nfse><InfNfse id=\"N" + x(numero) + "\"><Numero>" + x(numero) + "</Numero><CodigoVerificacao>CV" +
           x(numero) + "</CodigoVerificacao><DataEmissao>2026-12-30T09:00:00</DataEmissao><IdentificacaoRps><Numero>" +
           x(rps) + "</Numero><Serie>" + x(serie) +
           "</Serie><Tipo>1</Tipo></IdentificacaoRps><DataEmissaoRps>2026-12-29</DataEmissaoRps>"
           "<NaturezaOperacao>1</NaturezaOperacao><OptanteSimplesNacional>1</OptanteSimplesNacional>"
           "<IncentivadorCultural>2</IncentivadorCultural><Competencia>2026-12-01T00:00:00</Competencia>"
           "<Servico><Valores><ValorServicos>100.00</ValorServicos><IssRetido>2</IssRetido></Valores>"
           "<ItemListaServico>1.07</ItemListaServico><Discriminacao>Servico</Discriminacao>"
           "<CodigoMunicipio>9990001</CodigoMunicipio></Servico><ValorCredito>0</ValorCredito>"
           "<PrestadorServico><IdentificacaoPrestador><Cnpj>11222333000181</Cnpj></IdentificacaoPrestador>"
           "<RazaoSocial>Prestador</RazaoSocial><Endereco/></PrestadorServico><TomadorServico/>"
           "<OrgaoGerador><CodigoMunicipio>9990001</CodigoMunicipio><Uf>SP</Uf></OrgaoGerador>"
           "</InfNfse></Nfse></CompNfse>";
}

} // namespace

bool RaizNoNamespace(const QString &xml, const QString &ns)
{
    QXmlStreamReader r(xml);
    // Stops at the first start element, so a prolog or comment before it is skipped and the rest
    // of the text is not read.
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement())
            return r.namespaceUri() == ns;
    }
    // Reached for empty text or a parser error before the first element, since atEnd() is also
    // true after an error.
    return false;
}

std::optional<QByteArray> RespostaDoLeiaute1(const QString &operacao, const QString &dados,
                                             const QList<QPair<QString, QString>> &recebidos, const QString &situacao)
{
    // Ends the root's start tag, so it must follow the root name directly.
    const QByteArray abre = " xmlns=\"" + kNs1 + "\">";
    auto lista = [&] {
        QByteArray l = "<ListaNfse>";
        // The position in the list gives the number: the first RPS becomes note 1001, the second
        // 1002. An empty list gives an empty ListaNfse.
        for (int i = 0; i < recebidos.size(); ++i)
            l += compNfse(QString::number(1001 + i), recebidos[i].first, recebidos[i].second);
        return l + "</ListaNfse>";
    };
    if (operacao == u"RecepcionarLoteRps") {
        // The pattern takes the tag with or without a prefix, but not with attributes. Batch 7
        // gives protocol PROT-7; the value is escaped here once for both places.
        const QByteArray lote = x(capturar(dados, u"<(?:\\w+:)?NumeroLote>([^<]*)<"_s));
        return "<EnviarLoteRpsResposta" + abre + "<NumeroLote>" + lote +
               "</NumeroLote><DataRecebimento>2026-12-30T10:00:00</DataRecebimento><Protocolo>PROT-" + lote +
               "</Protocolo></EnviarLoteRpsResposta>";
    }
    if (operacao == u"ConsultarLoteRps")
        return "<ConsultarLoteRpsResposta" + abre + lista() + "</ConsultarLoteRpsResposta>";
    if (operacao == u"ConsultarNfsePorRps") {
        const QString numero = capturar(dados, u"<(?:\\w+:)?Numero>([^<]*)<"_s);
        const QString serie = capturar(dados, u"<(?:\\w+:)?Serie>([^<]*)<"_s);
        // Number and series must both match. With 5/A and 6/A received, a query for 6/A finds
        // index 1 and gives note 1002; an RPS that is not in the list gives -1 and is answered as
        // note 501.
        const int i = int(recebidos.indexOf(QPair<QString, QString>{numero, serie}));
        return "<ConsultarNfseRpsResposta" + abre + compNfse(QString::number(i < 0 ? 501 : 1001 + i), numero, serie) +
               "</ConsultarNfseRpsResposta>";
    }
    if (operacao == u"ConsultarNfse") {
        QString numero = capturar(dados, u"<(?:\\w+:)?NumeroNfse>([^<]*)<"_s);
        // A query without a note number gets note 700; the RPS is 1/A in both cases.
        return "<ConsultarNfseResposta" + abre + "<ListaNfse>" +
               compNfse(numero.isEmpty() ? u"700"_s : numero, u"1"_s, u"A"_s) + "</ListaNfse></ConsultarNfseResposta>";
    }
    if (operacao == u"CancelarNfse") {
        // The first Numero of the request is taken as the note to cancel, and is echoed in the
        // confirmation's id and in its copy of the order.
        const QString numero = capturar(dados, u"<(?:\\w+:)?Numero>([^<]*)<"_s);
        return "<CancelarNfseResposta" + abre + "<Cancelamento><Confirmacao id=\"C" + x(numero) +
               "\"><Pedido><InfPedidoCancelamento><IdentificacaoNfse><Numero>" + x(numero) +
               "</Numero><Cnpj>11222333000181</Cnpj><CodigoMunicipio>9990001</CodigoMunicipio></IdentificacaoNfse>"
               "<CodigoCancelamento>1</CodigoCancelamento></InfPedidoCancelamento></Pedido>"
               "<DataHoraCancelamento>2026-12-30T10:00:00</DataHoraCancelamento></Confirmacao></Cancelamento>"
               "</CancelarNfseResposta>";
    }
    // The request is not read here: the batch number is fixed and only the caller's situation
    // varies.
    if (operacao == u"ConsultarSituacaoLoteRps")
        return "<ConsultarSituacaoLoteRpsResposta" + abre + "<NumeroLote>1</NumeroLote><Situacao>" + x(situacao) +
               "</Situacao></ConsultarSituacaoLoteRpsResposta>";
    // Tells the caller that the operation is unknown, which an empty reply could not.
    return std::nullopt;
}

} // namespace vx::test
