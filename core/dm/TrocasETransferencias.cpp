/*
 * Writes product exchanges, order tab items, grouped sales and transfers, partly through stored
 * procedures and partly with its own SQL. Headers come before their items: the number returned for
 * an exchange or a transfer is what the caller puts into the item rows. The text helpers prepare
 * the remarks that are stored with a grouped sale or a transfer item.
 */
#include "core/dm/TrocasETransferencias.h"

#include "core/db/Session.h"
#include "core/dm/GravacaoDaVenda.h"
#include "core/entities/TCabTroca.h"
#include "core/entities/TT_COMANDAIT.h"
#include "core/procedures/OrderProcedures.h"
#include "core/procedures/SaleProcedures.h"

namespace vx {

using procedures::Parameters;

QString LimparTexto(const QString &texto, int tamanho)
{
    QString t = texto;
    // These replacements come before the filter below, which would turn the typographic signs into
    // "?". The no-break space needs its own line because its code, 160, would pass the filter
    // unchanged.
    t.replace(QChar(0x2018), u'\'').replace(QChar(0x2019), u'\'');
    t.replace(QChar(0x201C), u'"').replace(QChar(0x201D), u'"');
    t.replace(QChar(0x2013), u'-').replace(QChar(0x2014), u'-');
    t.replace(QChar(0x2022), u'*');
    t.replace(QChar(0x2026), QStringLiteral("..."));
    t.replace(QChar(0x00A0), u' ');
    QString limpo;
    limpo.reserve(t.size());
    for (const QChar c : std::as_const(t)) {
        const char16_t u = c.unicode();
        if (u == 9 || u == 10 || u == 13)
            limpo += u' ';
        else if ((u >= 32 && u <= 126) || (u >= 160 && u <= 255))
            limpo += c;
        else
            limpo += u'?';
    }
    // Trimming before the cut keeps leading blanks from using up the limit, and cutting last also
    // counts the two extra characters of each expanded ellipsis. A negative `tamanho` means no
    // limit.
    limpo = limpo.trimmed();
    if (tamanho >= 0 && limpo.size() > tamanho)
        limpo.truncate(tamanho);
    return limpo;
}

// Expects a list in which every number is followed by a two-character separator: "10, 11, " gives
// "AGRUPAMENTO DAS VENDAS: 10, 11 )". With fewer than two characters the list part is left empty.
QString ObservacaoDoAgrupamento(const QString &peds)
{
    return QStringLiteral("AGRUPAMENTO DAS VENDAS: ") + (peds.size() >= 2 ? peds.chopped(2) : QString())
           + QStringLiteral(" )");
}

int GravaCabecalhoDaTroca(Session &s, const TCabTroca &troca, qint64 empresaLogada)
{
    Parameters p = ParametrosDoRegistro(
        troca, {"comven_v", "totpro_V", "trocreq", "cdemp_v", "cdcli_v", "cdfpg_v", "cdtpg_v", "restringe_v",
                "cdven_v", "nrpedcli_v", "tpent", "cdmid", "pdesc_v", "vdesc_v", "totven_v", "tpven_v", "status_v",
                "codusu_v", "hostname", "obsven_v", "ip", "empcli"});
    p.set(QStringLiteral("empven"), empresaLogada);
    return procedures::stp_troca(s, p);
}

int GravaItemDaComanda(Session &s, const TT_COMANDAIT &item)
{
    return procedures::stp_InserirItemDaComanda(
        s, ParametrosDoRegistro(item, {"cdemp", "nrcoman", "cditem", "qtditem", "obsitem", "tipo", "preco", "cdven",
                                       "dtatend", "codcoman", "imprimiu", "cdagendait", "st", "mp", "descricao"}));
}

int GravarItemDoAgrupamento(Session &s, const Parameters &item)
{
    return procedures::StpGravaItem(s, item);
}

void GravarObservacaoDoAgrupamento(Session &s, qint64 pedido, qint64 empresa, const QString &peds)
{
    RequireTransaction(s, "stp_InsObsAgup");
    // The limit covers the finished text: the opening takes 24 characters and the closing 2, so
    // 174 remain for the list. Both statements below store this same cut text.
    const QString obs = ObservacaoDoAgrupamento(peds).left(200);
    s.command(QStringLiteral("UPDATE T_VENDAS SET OBSVEN_V = ? WHERE NRVEN_V = ? AND CDEMP_V = ?"), {obs, pedido, empresa});
    // The grouping's own row: the counter knows a grouped sale by it and
    // does not make its orders' requisitions effective a second time.
    s.command(QStringLiteral("INSERT INTO T_OBSAGUP (NRVEN, EMPVEN, OBSAGRUP) VALUES (?, ?, ?)"), {pedido, empresa, obs});
}

// The returned code is the `cdtransf` each item needs, so this runs before
// GravarItemDaTransferencia. It does not demand a transaction itself; a caller that wants header
// and items to stand together opens one first.
qint64 InserirCabecalhoDatransferencia(Session &s, const TCabecalhoDaTransferencia &c, const QString &host)
{
    // The code comes back from the insert itself: reading the highest code
    // of this host afterwards could meet another session's row.
    const QVariant codigo = s.scalar(
        QStringLiteral("INSERT INTO T_TRANSF (CDEMP, CDEMPSAIDA, CDEMPENTRADA, DATAHORATRANSF, STATUSTRANSF, OBSERVACAO, "
                       "CODUSU_TRANSF, CODUSU_REC, HOST) VALUES (?, ?, ?, ?, 'A', ?, ?, '', ?) RETURNING CODTRANSF"),
        {c.cdemp(), c.cdempsaida(), c.cdempentrada(), c.datahoratransf(), c.observacao(), c.codusu_transf(), host});
    return codigo.toLongLong();
}

qint64 GravarItemDaTransferencia(Session &s, const Parameters &item)
{
    RequireTransaction(s, "ittransf");
    auto v = [&item](const char *nome) { return item.value(QString::fromLatin1(nome)); };
    // Quantity and cost both pass through Currency, so they are bound in the same form; the codes
    // go as the caller gave them.
    auto m = [&item](const char *nome) { return Currency::fromVariant(item.value(QString::fromLatin1(nome))).toVariant(); };
    return s.scalar(QStringLiteral("INSERT INTO T_ITTRANSF (CDTRANSF, CDITEM, EMPITEM, QTDITEM, CUSTO, CDEMP, OBSIT) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING CDITEMTRANSF"),
                    {v("cdtransf"), v("cditem"), v("empitem"), m("qtditem"), m("custo"), v("cdemp"),
                     LimparTexto(v("obsit").toString(), 255)})
        .toLongLong();
}

} // namespace vx
