/*
 * Cancels a stored service invoice in steps that the caller chains. LerNotaParaCancelar loads the
 * row and refuses it unless it can be cancelled; its result feeds both PedidoDeCancelamento, which
 * builds the city's request, and GravarCancelamento, which marks the rows. CancelarNaPrefeitura
 * sends the request and copies the answer out of the component. GravarCancelamento receives
 * nothing of that answer, so a caller that asked the city must look at cancelada() before storing.
 */
#include "fiscal/nfse/emissao/CancelamentoDaNotaDeServico.h"

#include "core/db/Session.h"
#include "core/util/Error.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"

#include <QRegularExpression>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::nfse {

namespace {

// An entry without a code is shown as its description alone, with no dangling " - ".
QString naLista(const TNFSeEventoCollectionItem &e)
{
    return e.Codigo.isEmpty() ? e.Descricao : e.Codigo + u" - "_s + e.Descricao;
}

} // namespace

NotaParaCancelar LerNotaParaCancelar(Session &session, int autocod)
{
    // The taker's document is looked up under EMPCLI when it is above zero, else under the
    // invoice's own CDEMP. MIN keeps the subquery to one value, and a customer that is not found
    // leaves the document empty instead of losing the invoice.
    QSqlQuery q = session.exec(
        u"SELECT N.AUTOCOD, N.CDEMP, N.NUMNF, N.NRVEN, N.EMPVEN, N.SERIE, N.IDNOTA, N.CODVERIF, N.EMIS, N.VLNF, "
        "N.ENV, N.ENVIOTENTADO, N.ST, (SELECT MIN(C.CNPJ_CPFCLI) FROM T_CLI C WHERE C.CDCLI = N.CDCLI "
        "AND C.CDEMP = CASE WHEN COALESCE(N.EMPCLI, 0) > 0 THEN N.EMPCLI ELSE N.CDEMP END) FROM T_NFSV N "
        "WHERE N.AUTOCOD = ?"_s,
        {autocod});
    if (!q.next())
        throw Error(u"A nota fiscal de serviços não foi encontrada."_s);
    NotaParaCancelar n;
    // The fields are read by position: a column added to the SELECT must be read at the same place
    // here, or every later field takes its neighbour's value.
    int i = 0;
    n.autocod = q.value(i++).toInt();
    n.cdemp = q.value(i++).toInt();
    n.numnf = q.value(i++).toInt();
    n.nrven = q.value(i++).toInt();
    n.empven = q.value(i++).toInt();
    n.serie = q.value(i++).toString().trimmed();
    n.idNota = q.value(i++).toString().trimmed();
    n.codigoVerificacao = q.value(i++).toString().trimmed();
    n.emissao = q.value(i++).toDateTime();
    n.valor = Currency::fromVariant(q.value(i++));
    n.enviada = q.value(i++).toString().trimmed() == u"S";
    n.tentada = !q.value(i++).isNull();
    const QString st = q.value(i++).toString().trimmed();
    n.cnpjTomador = q.value(i++).toString().trimmed();
    // The row is judged only once it is read whole, so the messages can carry its number. An
    // invoice neither sent nor tried passes all three checks.
    if (st == u"C")
        throw Error(u"A nota fiscal de serviços %1 já está cancelada."_s.arg(n.numnf));
    if (!n.enviada && n.tentada)
        throw Error(u"A nota fiscal de serviços %1 foi enviada à prefeitura sem resposta: envie-a de novo na "
                    "emissão para saber se foi emitida antes de cancelá-la."_s.arg(n.numnf));
    if (n.enviada && n.idNota.isEmpty())
        throw Error(u"A nota fiscal de serviços %1 não guarda o número que a prefeitura lhe deu: não há como pedir o "
                    "cancelamento."_s.arg(n.numnf));
    return n;
}

QString MotivoDoCancelamento(const QString &texto)
{
    // Runs of white space are collapsed before counting, so padding does not reach the minimum:
    // "Erro   na   nota" is typed with 16 characters, counts as 12 and is refused.
    const QString motivo = texto.simplified();
    if (motivo.size() < 15)
        throw Error(u"A justificativa do cancelamento deve ter no mínimo 15 caracteres."_s);
    if (motivo.size() > 255)
        throw Error(u"A justificativa do cancelamento deve ter no máximo 255 caracteres."_s);
    return motivo;
}

QStringList CodigosDeCancelamento()
{
    // The code must stay first and be followed by a blank, since PedidoDeCancelamento cuts the
    // text there.
    return {u"1 - Erro na emissão"_s, u"2 - Serviço não prestado"_s, u"4 - Duplicidade da nota"_s};
}

TInfCancelamento PedidoDeCancelamento(const NotaParaCancelar &nota, const QString &codigo, const QString &motivo)
{
    TInfCancelamento p;
    // A number the city gave goes as the number; a longer identifier is the
    // note's key (the national standard's), from which the number is read.
    static const QRegularExpression numero(u"^\\d{1,15}$"_s);
    // Only one of the two fields is filled: "1234" goes as the number, while 16 digits or more, or
    // an identifier with a letter, go as the key.
    if (numero.match(nota.idNota).hasMatch())
        p.NumeroNFSe = nota.idNota;
    else
        p.ChaveNFSe = nota.idNota;
    p.SerieNFSe = nota.serie;
    p.CodVerificacao = nota.codigoVerificacao;
    p.DataEmissaoNFSe = nota.emissao;
    p.NumeroRps = nota.numnf;
    p.NumeroLote = QString::number(nota.numnf);
    p.ValorNFSe = nota.valor.toDouble();
    p.CNPJCPFTomador = nota.cnpjTomador;
    // Takes what comes before the first blank: "2 - Serviço não prestado" gives "2", and a bare
    // "2" gives the same.
    p.CodCancelamento = codigo.section(u' ', 0, 0).trimmed();
    p.MotCancelamento = motivo;
    return p;
}

RespostaDoCancelamento CancelarNaPrefeitura(TVIVoNFSeX &nfse, TInfCancelamento pedido)
{
    nfse.CancelarNFSe(pedido);
    // The answer is read from the component after the call returns. Its messages are copied into
    // lists of our own, and alerts alone do not stop the answer from counting as cancelled.
    const TNFSeCancelaNFSeResponse &r = nfse.WebService().CancelaNFSe;
    RespostaDoCancelamento resposta;
    for (const auto &e : r.Erros)
        resposta.erros << naLista(e);
    for (const auto &a : r.Alertas)
        resposta.alertas << naLista(a);
    return resposta;
}

void GravarCancelamento(Session &session, const NotaParaCancelar &nota, const QString &motivo, const QString &usuario,
                        const QDateTime &agora)
{
    Transaction tx(session);
    // This update comes first because it is the gate: when two terminals cancel the same invoice,
    // the second finds ST already "C", changes no row and throws before any quantity is given back
    // twice. COALESCE lets a null ST pass the comparison.
    const int linhas = session.command(u"UPDATE T_NFSV SET ST = 'C', MOTIVOCANC = ?, USUCANC = ?, DTCANC = ? "
                                       "WHERE AUTOCOD = ? AND COALESCE(ST, '') <> 'C'"_s,
                                       {motivo, usuario, agora, nota.autocod});
    if (linhas != 1)
        throw Error(u"A nota fiscal de serviços %1 já foi cancelada em outro terminal."_s.arg(nota.numnf));
    session.command(u"UPDATE T_ITNFSV SET _ST = 'C' WHERE CODNF = ?"_s, {nota.autocod});
    // What the invoice served of the sale's service lines (the lines its
    // conclusion counted as served) is to be served again; never below nothing.
    if (nota.nrven > 0) {
        QSqlQuery q = session.exec(u"SELECT REGITSVEN, QTDE FROM T_ITNFSV WHERE CODNF = ? AND REGITSVEN IS NOT NULL"_s,
                                   {nota.autocod});
        // The lines are gathered and the query finished before the updates run, so no cursor is
        // open on the session while it writes.
        QList<QPair<int, QVariant>> servidas;
        while (q.next())
            servidas.append({q.value(0).toInt(), q.value(1)});
        q.finish();
        for (const auto &[registro, qtde] : servidas)
            session.command(u"UPDATE T_ITSVEN SET QTDEATE_IV = CASE WHEN COALESCE(QTDEATE_IV, 0) > ? "
                            "THEN COALESCE(QTDEATE_IV, 0) - ? ELSE 0 END WHERE REGISTRO = ? AND EMPVEN = ? "
                            "AND NRVEN_IV = ? AND EXISTS (SELECT 1 FROM T_ITENS P WHERE P.CDITEM = T_ITSVEN.CDITEM_IV "
                            "AND P.CDEMP = T_ITSVEN.EMPITEM AND COALESCE(P.SERVICOSN, '') <> '')"_s,
                            {qtde, qtde, registro, nota.empven, nota.nrven});
    }
    tx.commit();
}

} // namespace vx::nfse
