/*
 * Moves stock between stores in two steps: a transfer is opened, and the destination store later
 * accepts or rejects it. Opening posts no stock movement; it writes the header, the items and one
 * active reservation per line. Accepting posts an exit and an entry for what the origin still
 * holds and settles the reservations, while rejecting cancels them and gives the quantities back
 * to the requests. Either closing needs the status to be 'A' still, and finds the reservations
 * again through the reference text in OBS. The remaining functions read products, transfers and
 * requests, and lay out the printout.
 */
#include "stock/inventory/Transferencias.h"

#include "core/db/Counters.h"
#include "core/db/Session.h"
#include "core/dm/TrocasETransferencias.h"
#include "core/util/Celulas.h"
#include "core/util/Texts.h"
#include "stock/inventory/DatasNoBanco.h"
#include "stock/inventory/Disponibilidade.h"
#include "stock/inventory/LoteDeEstoque.h"
#include "stock/inventory/TextoDoEstoque.h"

using namespace Qt::StringLiterals;

namespace vx::stock {

using namespace texto;

namespace {

// Filled by position in cabecalhoAberto, so the member order must follow that initialiser. cdemp
// is the store that recorded the transfer, which may differ from origem, and itensDe needs it to
// find the items.
struct Cabecalho
{
    qint64 cdemp = 0, origem = 0, destino = 0;
    QString remetente;
};

// The open transfer addressed to the logged company; refused otherwise.
Cabecalho cabecalhoAberto(Session &s, qint64 codtransf, qint64 empresaLogada)
{
    QSqlQuery q = s.exec(u"SELECT CDEMP, CDEMPSAIDA, CDEMPENTRADA, CODUSU_TRANSF, STATUSTRANSF FROM T_TRANSF "
                         "WHERE CODTRANSF = ?"_s,
                         {codtransf});
    if (!q.next())
        throw Error(u"A transferência %1 não existe."_s.arg(codtransf));
    Cabecalho c{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong(),
                q.value(3).toString().trimmed()};
    const QString status = q.value(4).toString();
    q.finish();
    // These tests give the user an exact reason, but they only read. Between two terminals it is
    // the conditional update in reivindicar that decides, so both steps are needed.
    if (status != u"A")
        throw Error(u"A transferência %1 já foi recebida ou rejeitada: nada foi lançado."_s.arg(codtransf));
    if (c.destino != empresaLogada)
        throw Error(u"A transferência %1 não é destinada a esta empresa."_s.arg(codtransf));
    return c;
}

// Claims the transfer for this closing: a second terminal that read it open
// waits for the first and then finds nothing to claim.
void reivindicar(Session &s, qint64 codtransf, const QString &status, const ContextoDaTransferencia &c,
                 const QDateTime &agora)
{
    const int n = s.command(u"UPDATE T_TRANSF SET CDEMPENTRADA = ?, STATUSTRANSF = ?, CODUSU_REC = ?, DATAHORAREC = ? "
                            "WHERE CODTRANSF = ? AND STATUSTRANSF = 'A'"_s,
                            {c.empresaLogada, status, c.usuarioConfirmado, agora, codtransf});
    if (n != 1)
        throw Error(u"A transferência %1 já foi recebida ou rejeitada: nada foi lançado."_s.arg(codtransf));
}

// autocodreq tells whether an item came from a request: 0 means it did not. nrreq and empreq
// cannot tell that, because ConcluirTransferencia stores the transfer's own nrReq and empReq on
// each item.
struct ItemTransferido
{
    qint64 cditem = 0, empitem = 0;
    QString deitem, obsit;
    Currency qtde, custo;
    qint64 nrreq = 0, empreq = 0, autocodreq = 0;
};

QList<ItemTransferido> itensDe(Session &s, qint64 codtransf, qint64 cdemp)
{
    QSqlQuery q = s.exec(u"SELECT T.CDITEM, T.EMPITEM, I.DEITEM, T.OBSIT, T.QTDITEM, T.CUSTO, T.NRREQ, T.EMPREQ, "
                         "T.AUTOCODREQ FROM T_ITTRANSF T LEFT JOIN T_ITENS I ON I.CDITEM = T.CDITEM AND "
                         "I.CDEMP = T.EMPITEM WHERE T.CDTRANSF = ? AND T.CDEMP = ? ORDER BY T.CDITEMTRANSF"_s,
                         {codtransf, cdemp});
    QList<ItemTransferido> r;
    while (q.next())
        r << ItemTransferido{q.value(0).toLongLong(),
                             q.value(1).toLongLong(),
                             q.value(2).toString(),
                             q.value(3).toString(),
                             Currency::fromVariant(q.value(4)).roundedHalfAwayFromZero(4),
                             Currency::fromVariant(q.value(5)).roundedHalfAwayFromZero(4),
                             q.value(6).toLongLong(),
                             q.value(7).toLongLong(),
                             q.value(8).toLongLong()};
    return r;
}

} // namespace

QString ReferenciaDaTransferencia(qint64 codtransf)
{
    return u"REF. TRANSFERENCIA NR.: "_s + zeros(codtransf, 7);
}

QString LimparTextoTransferencia(const QString &texto, int tamanho)
{
    return LimparTexto(texto, tamanho);
}

// Checks the input, locks the products, checks the availability and only then writes, so a refusal
// leaves nothing stored. The header and the items are inserted on the way because their keys are
// needed by later statements; the other writes are collected and handed to commitWith. Returns the
// number of the transfer.
qint64 ConcluirTransferencia(Session &s, const NovaTransferencia &t, const ContextoDaTransferencia &c,
                             const Clock &clock)
{
    if (t.linhas.isEmpty())
        throw Error(u"Não há itens para iniciar transferência!"_s);
    if (t.destino <= 0 || t.destino == t.origem)
        throw Error(u"Escolha a loja de destino da transferência."_s);
    if (c.usuarioConfirmado.trimmed().isEmpty())
        throw Error(u"Confirme o usuário da transferência."_s);
    QList<qint64> itens;
    for (const LinhaDaTransferencia &l : t.linhas) {
        if (l.qtde <= Currency())
            throw Error(u"Informe a quantidade do item %1."_s.arg(l.cditem));
        itens << l.cditem;
    }
    const QDateTime agora = clock.now();
    Transaction tx(s);
    // The products' lock first: a second transfer or a sale of the same
    // products waits, so what is available below stays so until the commit.
    LoteDeEstoque lote(s);
    lote.travar(itens);
    // Adds up the lines of the same product, so that two of them cannot each pass alone. With 5
    // available, lines of 3 and 3 reach 6 on the second one and the transfer is refused.
    QHash<QPair<qint64, qint64>, Currency> pedido;
    QList<Currency> disponiveis;
    for (const LinhaDaTransferencia &l : t.linhas) {
        Currency &p = pedido[qMakePair(l.cditem, l.empitem)];
        p += l.qtde;
        const Currency disponivel = lote.saldo(t.origem, l.cditem, l.empitem) - ReservasAbertas(s, t.origem, l.cditem, l.empitem);
        // One entry per line, in line order, because the write loop reads it by the same index. It
        // is taken before this transfer's reservations exist, so repeated products record the same
        // figure in SLDLOC.
        disponiveis << disponivel;
        if (p > disponivel)
            throw Error(u"Não existe saldo para transferência do item %1 - %2: disponível %3."_s.arg(
                QString::number(l.cditem), l.deitem.trimmed(), quantidade(disponivel, 4)));
    }

    TCabecalhoDaTransferencia cab;
    // The transfer is recorded under the logged store, and the items below take the same cdemp.
    // Accepting and rejecting look the items up by number and this store, so the two must stay
    // equal.
    cab.Setcdemp(QString::number(c.empresaLogada));
    cab.Setcdempsaida(QString::number(t.origem));
    cab.Setcdempentrada(QString::number(t.destino));
    cab.Setdatahoratransf(agora);
    cab.Setobservacao(LimparTextoTransferencia(t.observacao, 100));
    cab.Setcodusu_transf(c.usuarioConfirmado);
    const qint64 numero = InserirCabecalhoDatransferencia(s, cab, c.computador);
    // One batch number for every reservation of the transfer.
    const qint64 lote_ = Counters::next(s, u"T_ITRESERV.TRANSFERENCIA"_s, u"SELECT MAX(AUTOCOD) FROM T_ITRESERV"_s);
    const QString referencia = ReferenciaDaTransferencia(numero);
    QList<BatchStatement> escritas;
    for (qsizetype n = 0; n < t.linhas.size(); ++n) {
        const LinhaDaTransferencia &l = t.linhas.at(n);
        // The reservation stands against the store that holds the goods: the request line's
        // cdempReq, or the origin when the line has none. NRVEN takes the batch number negated, so
        // batch 57 is stored as -57, and DATA keeps the day at midnight.
        escritas << BatchStatement{
            u"INSERT INTO T_ITRESERV (CDITEM, EMPITEM, QTDE, CODUSU, USUSOLIC, EMPSOLIC, EMPVEN, ST, NRVEN, DEITEM, "
            "UNDVEN, SLDLOC, DATA, OBS, CDEMP) VALUES (?, ?, ?, ?, ?, ?, ?, 'A', ?, ?, ?, ?, ?, ?, ?)"_s,
            {l.cditem, l.empitem, l.qtde.toVariant(), c.usuarioLogado, c.usuarioLogado, c.empresaLogada,
             c.empresaLogada, -lote_, LimparTextoTransferencia(l.deitem, 60), LimparTextoTransferencia(l.undven, 10),
             disponiveis.at(n).toVariant(),
             QDateTime(agora.date(), QTime(0, 0)), referencia, l.cdempReq ? l.cdempReq : t.origem}};
        // Inserted at once instead of queued, because the update that ties the item to its request
        // needs the returned key.
        const qint64 chave = GravarItemDaTransferencia(s, {{"cdtransf", numero},
                                                            {"cditem", l.cditem},
                                                            {"empitem", l.empitem},
                                                            {"qtditem", l.qtde.toVariant()},
                                                            {"custo", l.custo.toVariant()},
                                                            {"cdemp", c.empresaLogada},
                                                            {"obsit", l.obsit}});
        escritas << BatchStatement{u"UPDATE T_ITTRANSF SET NRREQ = ?, EMPREQ = ?, AUTOCODREQ = ? WHERE CDITEMTRANSF = ?"_s,
                                   {t.nrReq, t.empReq, l.registro, chave}};
        // Adds what is sent to the request line and closes it once the requested amount is
        // covered. With 10 requested and 4 already served, sending 6 gives 10 <= 4 + 6 and status
        // 'B'; a smaller sum keeps it 'A' for a later transfer.
        if (l.registro)
            escritas << BatchStatement{
                u"UPDATE T_REQVEN SET QTDE = COALESCE(QTDE, 0) + ?, ST = CASE WHEN QTDESOL <= COALESCE(QTDE, 0) + ? "
                "THEN 'B' ELSE 'A' END WHERE AUTOCOD = ? AND CDEMP = ? AND NRVEN = ? AND EMPVEN = ?"_s,
                {l.qtde.toVariant(), l.qtde.toVariant(), l.registro, l.cdempReq, l.nrvenReq, l.empvenReq}};
    }
    if (!t.motorista.trimmed().isEmpty())
        escritas << BatchStatement{u"UPDATE T_TRANSF SET MOTORISTA = ? WHERE CODTRANSF = ?"_s,
                                   {LimparTextoTransferencia(t.motorista, 60), numero}};
    tx.commitWith(escritas);
    return numero;
}

// The order matters: open header, sender, claim, items, products' lock, balances. The claim
// belongs to the same transaction as the postings, so an error further down leaves the transfer
// open. Items whose stock is gone are skipped with a warning, so an accepted transfer may end with
// itensLancados at 0.
RecebimentoConcluido AceitarTransferencia(Session &s, qint64 codtransf, const QString &observacao,
                                          const ContextoDaTransferencia &c, const Clock &clock)
{
    const QDateTime agora = clock.now();
    Transaction tx(s);
    const Cabecalho cab = cabecalhoAberto(s, codtransf, c.empresaLogada);
    // Receiving needs a second person: neither the logged user nor the confirming one may be the
    // sender on the header. A header without a sender skips the test.
    if (!cab.remetente.isEmpty() &&
        (cab.remetente == c.usuarioLogado.trimmed() || cab.remetente == c.usuarioConfirmado.trimmed()))
        throw Error(u"NÃO É PERMITIDO AO USUÁRIO QUE INICIOU ESTA TRANSFERÊNCIA CONCLUIR O RECEBIMENTO DA MESMA!"_s);
    reivindicar(s, codtransf, u"E"_s, c, agora);
    const QList<ItemTransferido> itens = itensDe(s, codtransf, cab.cdemp);
    QList<qint64> codigos;
    for (const ItemTransferido &i : itens)
        codigos << i.cditem;
    RecebimentoConcluido r;
    LoteDeEstoque lote(s);
    if (!codigos.isEmpty())
        lote.travar(codigos);
    const QString referencia = ReferenciaDaTransferencia(codtransf);
    QList<BatchStatement> escritas;
    for (const ItemTransferido &i : itens) {
        // The plain balance is used, without deducting reservations, because this transfer's own
        // reservation is still open and would count against it.
        const Currency saldo = lote.saldo(cab.origem, i.cditem, i.empitem);
        const QString nome = QString::number(i.cditem) + u'-' + i.deitem.trimmed();
        if (saldo <= Currency()) {
            r.avisos << AvisoDoRecebimento{
                u"O item : "_s + nome + u" não será movimentado pois não possui saldo em estoque!!!"_s,
                u"Caso este produto esteja em suas mãos, por favor devolva-o ao estoquista pois ele, provavelmente já "
                "esteja vendido!!!"_s};
            // Nothing will ever take it: the transfer is closed.
            escritas << BatchStatement{u"UPDATE T_ITRESERV SET ST = 'C' WHERE CDITEM = ? AND EMPITEM = ? AND OBS = ? "
                                       "AND ST = 'A'"_s,
                                       {i.cditem, i.empitem, referencia}};
            continue;
        }
        // A balance that shrank since the opening limits the movement: 10 transferred with 7 left
        // moves 7 and adds a warning. The reservation is still settled as a whole below, and the
        // item row keeps its 10.
        const Currency qtde = std::min(i.qtde, saldo);
        if (qtde < i.qtde)
            r.avisos << AvisoDoRecebimento{
                u"O item : "_s + nome + u" Foi solicitado: "_s + dinheiro(i.qtde) +
                    u", mas será movimentado apenas: "_s + dinheiro(saldo) + u" que é a quantidade disponível!!!"_s,
                u"Por favor, caso você tenha uma quantidade maior que "_s + dinheiro(saldo) +
                    u" deste produto em suas mãos, devolva-o ao estoquista pois esta quantidade provavelmente já "
                    "esteja vendida!!!"_s};
        // The entry keeps the memo and the line's note trimmed and within the
        // lengths the transfer itself holds them to.
        auto mov = [&](const QString &tipo, qint64 empresa, const QString &usuario, const QString &obs,
                       const QString &obsit) {
            // Exit and entry share quantity, cost, document number and time; they differ in type,
            // store, user and notes. The cost is the one stored on the transfer item, so a later
            // change of the product's cost does not alter the posting.
            procedures::StockMovement m;
            m.cdemp = empresa;
            m.cditem = i.cditem;
            m.empitem = i.empitem;
            m.qtde = qtde;
            m.st = tipo;
            m.especie = u"F"_s;
            m.numdoc = codtransf;
            m.valor = i.custo.toVariant();
            m.data = agora;
            m.datadoc = agora;
            m.clifor = empresa;
            m.numof = QString();
            m.codusu = usuario;
            m.obs = obs;
            m.obsit = obsit;
            m.empven = empresa;
            m.empmov = c.empresaLogada;
            m.empfor = 1;
            m.ip = c.ip;
            lote.lancar(m);
        };
        // The exit goes in the name of the user who sent the goods, the entry in that of the user
        // who confirmed the receipt.
        mov(u"S"_s, cab.origem, cab.remetente, observacao, i.obsit);
        mov(u"E"_s, cab.destino, c.usuarioConfirmado, observacao.trimmed().left(100), i.obsit.trimmed().left(255));
        ++r.itensLancados;
        escritas << BatchStatement{u"UPDATE T_ITRESERV SET ST = 'Q' WHERE CDITEM = ? AND EMPITEM = ? AND OBS = ? "
                                   "AND ST = 'A'"_s,
                                   {i.cditem, i.empitem, referencia}}
                 << BatchStatement{u"UPDATE T_ITENS SET UPDATEDAT = ?, DTALTERACAO = ? WHERE CDITEM = ? AND CDEMP = ?"_s,
                                   {agora, agora, i.cditem, i.empitem}};
    }
    // The postings are written while the transaction is open, so that movements, reservations and
    // claim are committed together or not at all.
    lote.gravar();
    tx.commitWith(escritas);
    return r;
}

// No products' lock is taken and no balance changes, since opening the transfer posted no
// movement. What has to be undone is the reservations, freed by one statement through their shared
// reference, and the requests.
void RejeitarTransferencia(Session &s, qint64 codtransf, const ContextoDaTransferencia &c, const Clock &clock)
{
    const QDateTime agora = clock.now();
    Transaction tx(s);
    const Cabecalho cab = cabecalhoAberto(s, codtransf, c.empresaLogada);
    reivindicar(s, codtransf, u"C"_s, c, agora);
    QList<BatchStatement> escritas{{u"UPDATE T_ITRESERV SET ST = 'C' WHERE OBS = ? AND ST = 'A'"_s,
                                    {ReferenciaDaTransferencia(codtransf)}}};
    // Takes back what ConcluirTransferencia added to the request: a line brought from 4 to 10 by a
    // transfer of 6 returns to 4 and to 'A', even if it had been closed as 'B'. Items without a
    // request are left out.
    for (const ItemTransferido &i : itensDe(s, codtransf, cab.cdemp))
        if (i.autocodreq)
            escritas << BatchStatement{u"UPDATE T_REQVEN SET ST = 'A', QTDE = QTDE - ? WHERE CDITEM = ? AND EMPITEM = ? "
                                       "AND NRVEN = ? AND EMPVEN = ? AND AUTOCOD = ?"_s,
                                       {i.qtde.toVariant(), i.cditem, i.empitem, i.nrreq, i.empreq, i.autocodreq}};
    tx.commitWith(escritas);
}

// The sheet has two parts: the full document with items, total and signatures, then a stub
// repeating title, stores, issue time and signatures. SO is put on each line to be expanded, while
// SI switches to condensed print for the item table and DC2 ends it before the signatures.
QStringList ImpressaoDaTransferencia(const DocumentoDaTransferencia &d)
{
    const QString emissao = d.emissao.toString(u"dd/MM/yyyy hh:mm:ss"_s);
    const QString titulo = SO + u" TRANSFERENCIA DE ESTOQUE N* "_s + QString::number(d.numero);
    const QString de = SO + u"  DE: "_s + LimparTextoTransferencia(d.origem, 60);
    const QString para = SO + u"PARA: "_s + LimparTextoTransferencia(d.destino, 60);
    const QString assinaturas1 = u"  _____________________________             _________________________"_s;
    const QString assinaturas2 = u"        ASS: REMETENTE                           ASS: DESTINATARIO   "_s;
    QStringList l{titulo, QString(), de, para, DC2, DC2 + u"EMISSAO: "_s + emissao, QString()};
    if (!d.observacao.trimmed().isEmpty())
        l << u"OBS: "_s + LimparTextoTransferencia(d.observacao, 100);
    l << SI + QString(104, u'-')
      << CompletaComEspacos(u"CODIGO  DESCRICAO"_s, 58) + TAB + u"      UND     QTDE    VALOR   "_s + TAB + u" TOTAL"_s
      << QString(108, u'-');
    Currency total;
    for (const LinhaDaTransferencia &i : d.linhas) {
        const Currency linha = i.qtde * i.preco;
        // A row normally takes 102 characters, 6 + 2 + 61 + 1 + 5 + 7 + 10 + 10, because the
        // padded fields come out one wider than the width passed. A longer code or amount is not
        // cut and pushes the rest to the right.
        l << zeros(i.cditem, 6) + u"  "_s + aDireita(LimparTextoTransferencia(i.deitem, 60), 60) + u' ' +
                 aDireita(LimparTextoTransferencia(i.undven, 4), 4) + aEsquerda(quantidade(i.qtde, 2), 6) +
                 aEsquerda(dinheiro(i.preco), 9) + aEsquerda(dinheiro(linha), 9);
        // Adds the value itself, not the printed text, so display rounding of the rows does not
        // build up in the total.
        total += linha;
    }
    l << QString(103, u'-') << QString(70, u' ') + u"TOTAL GERAL "_s + dinheiro(total) << QString();
    if (d.observacaoAposOTotal)
        l << u"OBS: "_s + d.observacao;
    l << DC2 << assinaturas1 << assinaturas2 << QString() << QString() << QString() << QString() << QString(103, u'-')
      << QString() << QString();
    l << titulo << de << para << DC2 << DC2 + u"EMISSAO: "_s + emissao << QString() << QString() << QString()
      << QString() << assinaturas1 << assinaturas2;
    return l;
}

} // namespace vx::stock

namespace vx::stock {

// Looks at the first row by empitem and answers empty when its balance is zero or negative. The
// test is on the balance, not on what is available: a product that is wholly reserved is still
// returned, with nothing in disponivel. The line's quantity is left for the caller to fill.
std::optional<ItemParaTransferir> ItemParaTransferencia(Session &s, qint64 cditem, qint64 origem)
{
    QSqlQuery q = s.exec(u"SELECT cditem, empitem, deitem, undven, mrcitem, qtembitem, SaldoLocal, custo, preco "
                         "FROM ViewSaldoEstPorEmp WHERE cditem = ? AND empsaldo = ? ORDER BY empitem"_s,
                         {cditem, origem});
    if (!q.next() || ValorDaCelula(q.value(6)) <= Currency())
        return std::nullopt;
    ItemParaTransferir i;
    i.linha.cditem = q.value(0).toLongLong();
    i.linha.empitem = q.value(1).toLongLong();
    i.linha.deitem = q.value(2).toString();
    i.linha.undven = q.value(3).toString();
    i.mrcitem = q.value(4).toString();
    i.qtembitem = ValorDaCelula(q.value(5));
    i.saldoLocal = ValorDaCelula(q.value(6));
    i.linha.custo = ValorDaCelula(q.value(7));
    i.linha.preco = ValorDaCelula(q.value(8));
    q.finish();
    i.disponivel = SaldoDisponivel(s, origem, i.linha.cditem, i.linha.empitem);
    return i;
}

// Wanting 5 of 8 gives 5, wanting 10 of 8 gives 8, and wanting 1 of 0 gives no value. A quantity
// of zero is not filtered here; ConcluirTransferencia refuses it.
std::optional<Currency> QuantidadeTransferivel(Currency pedida, Currency disponivel)
{
    if (pedida <= disponivel)
        return pedida;
    if (disponivel > Currency())
        return disponivel;
    return std::nullopt;
}

// Lists what waits at the destination store, highest number first. Both stores are inner joined,
// so a transfer appears only when T_EMP has the two of them.
QList<TransferenciaAberta> TransferenciasAbertas(Session &s, qint64 empresa)
{
    QSqlQuery q = s.exec(u"SELECT T.CODTRANSF, T.CDEMP, T.CDEMPSAIDA, T.CDEMPENTRADA, A.APELIDO, B.APELIDO, "
                         "T.CODUSU_TRANSF, T.OBSERVACAO, T.DATAHORATRANSF FROM T_TRANSF T JOIN T_EMP A ON "
                         "A.CDEMP = T.CDEMPSAIDA JOIN T_EMP B ON B.CDEMP = T.CDEMPENTRADA WHERE T.STATUSTRANSF = 'A' "
                         "AND T.CDEMPENTRADA = ? ORDER BY T.CODTRANSF DESC"_s,
                         {empresa});
    QList<TransferenciaAberta> r;
    while (q.next())
        r << TransferenciaAberta{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong(),
                                 q.value(3).toLongLong(), q.value(4).toString(),  q.value(5).toString(),
                                 q.value(6).toString(),   q.value(7).toString(),  q.value(8).toDateTime()};
    return r;
}

// The cost is the one stored with the transfer, while price, description and unit come from the
// product's present record, so a later reading can show another price. The fields that tie a line
// to a request are not filled.
QList<LinhaDaTransferencia> ItensDaTransferencia(Session &s, qint64 codtransf)
{
    QSqlQuery q = s.exec(u"SELECT T.CDITEM, T.EMPITEM, I.DEITEM, I.UNDVEN, T.QTDITEM, T.CUSTO, T.OBSIT, I.PRECO "
                         "FROM T_ITTRANSF T LEFT JOIN T_ITENS I ON I.CDITEM = T.CDITEM AND I.CDEMP = T.EMPITEM "
                         "WHERE T.CDTRANSF = ? ORDER BY T.CDITEMTRANSF"_s,
                         {codtransf});
    QList<LinhaDaTransferencia> r;
    while (q.next()) {
        LinhaDaTransferencia l;
        l.cditem = q.value(0).toLongLong();
        l.empitem = q.value(1).toLongLong();
        l.deitem = q.value(2).toString();
        l.undven = q.value(3).toString();
        l.qtde = ValorDaCelula(q.value(4));
        l.custo = ValorDaCelula(q.value(5));
        l.obsit = q.value(6).toString();
        l.preco = ValorDaCelula(q.value(7));
        r << l;
    }
    return r;
}

// Request lines are grouped into one entry per request, so user and date need an aggregate: the
// date is the earliest, and the user is the lowest code, not necessarily from the same line.
QList<RequisicaoAberta> RequisicoesAbertas(Session &s, qint64 empresaLocal, qint64 empresaQuePediu)
{
    QSqlQuery q = s.exec(u"SELECT R.NRVEN, R.CDEMP, R.EMPVEN, MIN(R.CODUSU), MIN(R.DATA), E.DEEMP FROM T_REQVEN R "
                         "JOIN T_ITENS I ON I.CDITEM = R.CDITEM AND I.CDEMP = R.EMPITEM JOIN T_EMP E ON "
                         "E.CDEMP = R.EMPVEN WHERE R.ST = 'A' AND R.CDEMP = ? AND R.EMPVEN = ? GROUP BY R.NRVEN, "
                         "R.CDEMP, R.EMPVEN, E.DEEMP ORDER BY R.NRVEN"_s,
                         {empresaLocal, empresaQuePediu});
    QList<RequisicaoAberta> r;
    while (q.next())
        r << RequisicaoAberta{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong(),
                              q.value(3).toString(), q.value(5).toString(), q.value(4).toDateTime()};
    return r;
}

// Unlike LinhasDaRequisicao, this has no age limit and keeps the lines with nothing available, so
// the whole open request can be seen.
QList<LinhaDaRequisicao> LinhasAbertasDaRequisicao(Session &s, qint64 nrven, qint64 empresaQuePediu,
                                                   qint64 empresaLocal)
{
    QSqlQuery q = s.exec(u"SELECT R.CDITEM, R.CDEMP, I.DEITEM, R.QTDESOL, R.QTDE, "_s +
                             ExpressaoDoSaldoDisponivel(u"R.CDEMP"_s, u"R.CDITEM"_s, u"R.EMPITEM"_s) +
                             u" FROM T_REQVEN R LEFT JOIN T_ITENS I ON I.CDITEM = R.CDITEM AND I.CDEMP = R.EMPITEM "
                             "WHERE R.ST = 'A' AND R.NRVEN = ? AND R.EMPVEN = ? AND R.CDEMP = ? ORDER BY R.AUTOCOD"_s,
                         {nrven, empresaQuePediu, empresaLocal});
    QList<LinhaDaRequisicao> r;
    while (q.next())
        r << LinhaDaRequisicao{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString(),
                               ValorDaCelula(q.value(3)),        ValorDaCelula(q.value(4)),        ValorDaCelula(q.value(5))};
    return r;
}

// Turns an open request into lines ready for ConcluirTransferencia, and names in semSaldo the
// products with nothing available. Requests carry negative numbers here, so an nrReq of zero or
// above finds nothing, and lines dated more than 30 days back are left out.
ImportacaoDaRequisicao LinhasDaRequisicao(Session &s, qint64 nrReq, qint64 empresaQuePediu, qint64 empresaLocal,
                                          const Clock &clock)
{
    // The first two bindings both fill the store in the availability expression, which uses that
    // argument twice; the other four follow the WHERE. If the expression came to use it a
    // different number of times, this list would have to change too.
    QSqlQuery q = s.exec(
        u"SELECT R.AUTOCOD, R.CDITEM, R.EMPITEM, I.DEITEM, I.UNDVEN, I.CUSTO, I.PRECO, R.QTDESOL - COALESCE(R.QTDE, 0), "
        "R.CDEMP, R.NRVEN, R.EMPVEN, "_s +
            ExpressaoDoSaldoDisponivel(u"?"_s, u"R.CDITEM"_s, u"R.EMPITEM"_s) +
            u" FROM T_REQVEN R JOIN T_ITENS I ON I.CDITEM = R.CDITEM AND I.CDEMP = R.EMPITEM WHERE R.ST = 'A' AND "_s +
            colunaDeData(s, u"R.DATA"_s) +
            u" >= ? AND R.NRVEN < 0 AND R.NRVEN = ? AND R.EMPVEN = ? AND R.CDEMP = ? ORDER BY R.AUTOCOD"_s,
        {empresaLocal, empresaLocal, valorDeData(s, clock.now().addDays(-30)), nrReq, empresaQuePediu, empresaLocal});
    ImportacaoDaRequisicao r;
    while (q.next()) {
        const Currency disponivel = ValorDaCelula(q.value(11));
        const QString deitem = q.value(3).toString();
        if (disponivel <= Currency()) {
            r.semSaldo << u"Item "_s + q.value(1).toString() + u" - "_s + deitem.trimmed() +
                              u", não possui saldo disponível "_s;
            continue;
        }
        LinhaDaTransferencia l;
        // registro marks the line as coming from a request. Together with cdempReq, nrvenReq and
        // empvenReq below it forms the key by which ConcluirTransferencia updates T_REQVEN.
        l.registro = q.value(0).toLongLong();
        l.cditem = q.value(1).toLongLong();
        l.empitem = q.value(2).toLongLong();
        l.deitem = deitem;
        l.undven = q.value(4).toString();
        l.custo = ValorDaCelula(q.value(5));
        l.preco = ValorDaCelula(q.value(6));
        const Currency falta = ValorDaCelula(q.value(7));
        // Takes what is still owed or what is available, whichever is less: with 10 requested and
        // 4 served, 3 available gives 3 and 8 available gives 6. Each line is measured alone;
        // repeated products are summed later in ConcluirTransferencia. A line with nothing still
        // owed is dropped without a message.
        l.qtde = std::min(falta, disponivel);
        l.cdempReq = q.value(8).toLongLong();
        l.nrvenReq = q.value(9).toLongLong();
        l.empvenReq = q.value(10).toLongLong();
        if (l.qtde > Currency())
            r.linhas << l;
    }
    return r;
}

} // namespace vx::stock
