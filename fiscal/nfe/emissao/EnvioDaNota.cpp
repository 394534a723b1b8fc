/*
 * Handles what is stored around an invoice that already has its key: counts its titles, bills it
 * again and saves its import declarations. The two writing functions each open a transaction and
 * commit as their last database step. ConferirTotal touches no data and only compares amounts.
 */
#include "fiscal/nfe/emissao/EnvioDaNota.h"

#include "core/db/Session.h"
#include "core/entities/TT_DI.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/Clock.h"
#include "fiscal/nfe/emissao/DadosDoItem.h"

namespace vx::nfe::EnvioDaNota {

using namespace Qt::StringLiterals;

TitulosDaNotaExistentes TitulosExistentes(Session &session, const TT_NFS &nota)
{
    TitulosDaNotaExistentes t;
    // A null status counts as open and cancelled titles are left out. Whatever is neither 'C' nor
    // 'Q' adds to abertos, hence the sums: several groups can land there.
    QSqlQuery q = session.exec(u"SELECT COALESCE(STATIT, 'A'), COUNT(*) FROM T_REC WHERE CODNF = ? AND EMPNF = ?"
                               " AND COALESCE(STATIT, 'A') <> 'C' GROUP BY COALESCE(STATIT, 'A')"_s,
                               {nota.AUTOCOD(), nota.CDEMP()});
    while (q.next()) {
        if (q.value(0).toString().trimmed() == u"Q"_s)
            t.quitados += q.value(1).toInt();
        else
            t.abertos += q.value(1).toInt();
    }
    return t;
}

int RefazerFaturamento(Session &session, const DadosDosTitulosDaNota &dados, const Clock &relogio)
{
    const TT_NFS &nota = dados.nota;
    Transaction tx(session);
    const QString motivo = u"CANCELADA NA EMISSÃO DA NOTA FISCAL '"_s + QString::number(nota.NUMNF()) + u"'"_s +
                           u"  SÉRIE: "_s + u"'"_s + nota.SERIE().trimmed() + u"'"_s;
    // Only open titles are cancelled: a settled one is money already received.
    // A note without value makes no new titles, so it keeps the ones it has.
    if (nota.VLNF() > Currency())
        session.command(u"UPDATE T_REC SET STATIT = 'C', REC_MOTC = ?, OBSTIT = ?, USUSTA = ?, DTSTA = ?"
                        " WHERE CODNF = ? AND EMPNF = ? AND COALESCE(STATIT, 'A') = 'A'"_s,
                        {motivo, motivo, dados.usuario.left(10), relogio.now(), nota.AUTOCOD(), nota.CDEMP()});
    // Called after the cancelling, which matches by invoice and open status alone and could not
    // tell an old title from a new one.
    const int parcelas = GerarTitulosDaNota(session, dados, relogio);
    session.command(u"UPDATE T_NFS SET CDFPG = ? WHERE AUTOCOD = ?"_s, {dados.forma.CDFPG(), nota.AUTOCOD()});
    tx.commit();
    return parcelas;
}

void GravarDeclaracoes(Session &session, DeclaracoesDaNota &declaracoes, const TT_NFS &nota)
{
    Transaction tx(session);
    orm::TSimpleDAO<TT_DI> dao(orm::TSimpleQuery::New(session));
    std::vector<TT_DI> gravadas = declaracoes.linhas;
    for (TT_DI &di : gravadas) {
        // A row without a number is not stored but stays in the list, since the copy replaces the
        // list whole.
        if (di.NDI().trimmed().isEmpty())
            continue;
        di.SetCODNF(nota.AUTOCOD());
        di.SetCDEMP(nota.CDEMP());
        if (di.AUTOCOD() != 0)
            dao.Update(di);
        else
            dao.Insert(di);
    }
    tx.commit();
    // The keys only once they are stored: a rollback leaves the rows to insert.
    declaracoes.linhas = std::move(gravadas);
}

QString ConferirTotal(const QString &edit1, bool conferir, Currency totalDaNota, Currency icmssu,
                      Currency totalDoPedido, Currency frete, Currency despesas)
{
    const QString pedido = edit1.trimmed();
    // A blank, "0" or "nf" text in any case names no order, so there is nothing to compare.
    if (!conferir || pedido.isEmpty() || pedido == u"0"_s || pedido.startsWith(u"nf"_s, Qt::CaseInsensitive))
        return {};
    // One currency unit of shortfall is tolerated: against 100.00 a total of 99.00 passes and
    // 98.99 is refused.
    if (totalDaNota + Currency::fromInt(1) < icmssu + totalDoPedido + frete + despesas)
        return u"Valor total não pode ser menor que o valor da Pré-Venda!!!"_s;
    return {};
}

} // namespace vx::nfe::EnvioDaNota
