/*
 * Builds a stock count list, lets counts be set on it, and turns the differences from the balances
 * into stock movements. The search fills lines with the balance of the counted company; the list
 * keeps one line per product code and item company. Concluding reads the balances again under the
 * batch's locks, compares them with those in the lines, and writes entries or exits under one
 * number in one transaction. The report later rebuilds the counted quantities from those
 * movements, so the document kind, number and company written at conclusion are the keys it
 * searches by.
 */
#include "stock/inventory/ContagemDeEstoque.h"

#include "core/db/Counters.h"
#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "core/util/Celulas.h"
#include "stock/inventory/LoteDeEstoque.h"
#include "stock/inventory/RecusaNomeada.h"
#include "stock/inventory/TextoDoEstoque.h"

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace {

// The code, a space and the description share 60 characters: a 4-character code leaves 60 - (4 +
// 1) = 55 for the description. Without a code the description goes out whole and untrimmed.
QString descricaoDaLinha(const QString &deitem, const QString &codFab, bool comCodigo)
{
    const QString codigo = codFab.trimmed();
    if (!comCodigo || codigo.isEmpty())
        return deitem;
    return codigo + u' ' + deitem.trimmed().left(60 - (int(codigo.size()) + 1));
}

} // namespace

// Measured against the balance stored in the line, not a fresh one: a count of 12 over a balance
// of 10 gives 2. An equal or missing count gives neither an entry nor an exit.
std::optional<Currency> LinhaDaContagem::entrada() const
{
    if (contagem && *contagem > saldo)
        return *contagem - saldo;
    return std::nullopt;
}

std::optional<Currency> LinhaDaContagem::saida() const
{
    if (contagem && *contagem < saldo)
        return saldo - *contagem;
    return std::nullopt;
}

// Refuses a second line for the same product and item company, which ConcluirContagem would
// reject. The same code under another item company is a different line.
bool ListaDaContagem::acrescentar(const LinhaDaContagem &linha)
{
    if (indiceDe(linha.cditem, linha.empitem) >= 0)
        return false;
    m_linhas << linha;
    return true;
}

void ListaDaContagem::remover(int indice)
{
    if (indice >= 0 && indice < m_linhas.size())
        m_linhas.removeAt(indice);
}

// An empty count leaves the line in the list but out of the conclusion; zero is a real count and
// takes the whole balance out. An index out of range is ignored.
void ListaDaContagem::definirContagem(int indice, std::optional<Currency> contagem)
{
    if (indice >= 0 && indice < m_linhas.size())
        m_linhas[indice].contagem = contagem;
}

// Without an item company the first line with the code is returned, even if others share it; -1
// when there is none.
int ListaDaContagem::indiceDe(qint64 cditem, std::optional<qint64> empitem) const
{
    for (int i = 0; i < m_linhas.size(); ++i)
        if (m_linhas.at(i).cditem == cditem && (!empitem || m_linhas.at(i).empitem == *empitem))
            return i;
    return -1;
}

QList<LinhaDaContagem> BuscarParaContagem(Session &s, const FiltroDaContagem &f, qint64 empresaContada)
{
    const Dialect &d = s.dialect();
    QString sql = u"SELECT I.CDITEM, I.DEITEM, I.COD_DO_FAB, I.UNDVEN, I.MRCITEM, I.CUSTO, S.SALDO, I.OBSITEM, I.CDEMP "
                  "FROM T_ITENS I LEFT JOIN T_SALDOIT S ON S.CDITEM = I.CDITEM AND S.EMPITEM = I.CDEMP AND "
                  "S.CDEMP = ? WHERE 1 = 1"_s;
    // The values must follow the order of the question marks: the company in the join comes first,
    // then each filter adds its condition and its value together.
    QVariantList v{empresaContada};
    if (!f.descricao.trimmed().isEmpty()) {
        const QString t = EscaparLike(f.descricao);
        // A leading space asks for a match anywhere in the text; otherwise the text must begin the
        // description, the manufacturer's code or the barcode.
        const QString padrao = f.descricao.startsWith(u' ') ? u'%' + t + u'%' : t + u'%';
        const QString escape = u" ESCAPE '\\'"_s;
        sql += u" AND ("_s + d.ciLike(u"I.DEITEM"_s, u"?"_s) + escape + u" OR "_s +
               d.ciLike(u"I.COD_DO_FAB"_s, u"?"_s) + escape + u" OR "_s + d.ciLike(u"I.BARCODEIT"_s, u"?"_s) + escape +
               u')';
        v << padrao << padrao << padrao;
    }
    auto inteiro = [](const QString &t, const QString &campo) {
        bool ok = false;
        const qint64 n = t.trimmed().toLongLong(&ok);
        if (!ok)
            throw Error(u"Informe somente números em %1."_s.arg(campo));
        return n;
    };
    if (!f.fornecedor.trimmed().isEmpty()) {
        sql += u" AND I.CDFOR = ?"_s;
        v << inteiro(f.fornecedor, u"Fornecedor"_s);
    }
    if (!f.codigo.trimmed().isEmpty()) {
        sql += u" AND I.CDITEM = ?"_s;
        v << inteiro(f.codigo, u"Cód.Prod"_s);
    }
    if (!f.empresaDoItem.trimmed().isEmpty()) {
        const qint64 e = inteiro(f.empresaDoItem, u"Item da Empresa"_s);
        sql += u" AND (I.CDEMP = ? OR I.EMPIT = ?)"_s;
        v << e << e;
    }
    if (!f.grupo.trimmed().isEmpty()) {
        sql += u" AND I.CDGRUIT = ?"_s;
        // Only the first three characters are read as the code, so the filter may carry a name
        // after it; these must form a number or the search is refused.
        v << inteiro(f.grupo.left(3), u"Grupo"_s);
    }
    if (!f.subgrupo.trimmed().isEmpty()) {
        sql += u" AND I.SUBGRU = ?"_s;
        v << inteiro(f.subgrupo.left(3), u"Subgrupo"_s);
    }
    if (!f.fabricante.trimmed().isEmpty()) {
        sql += u" AND I.MRCITEM = ?"_s;
        v << f.fabricante;
    }
    if (f.ocultarIndisponiveis)
        sql += u" AND I.ATIVOSN = 'S'"_s;
    // A null ATIVOPROD counts as active, while the ATIVOSN condition above drops nulls.
    if (!f.mostrarDesativados)
        sql += u" AND (I.ATIVOPROD = 'S' OR I.ATIVOPROD IS NULL)"_s;
    sql += u" ORDER BY I.DEITEM, I.CDITEM"_s;
    QSqlQuery q = s.exec(sql, v);
    QList<LinhaDaContagem> r;
    while (q.next()) {
        LinhaDaContagem l;
        l.cditem = q.value(0).toLongLong();
        l.deitem = descricaoDaLinha(q.value(1).toString(), q.value(2).toString(), f.codigoDoFabricanteNaDescricao);
        l.cod_do_fab = q.value(2).toString();
        l.undven = q.value(3).toString();
        l.mrcitem = q.value(4).toString();
        l.valcmp = ValorDaCelula(q.value(5));
        l.saldo = ValorDaCelula(q.value(6));
        l.obsitem = q.value(7).toString();
        l.empitem = q.value(8).toLongLong();
        // The count starts at the balance, so an untouched line yields no movement. A negative
        // balance starts at zero instead: -3 left as it is becomes an entry of 3.
        l.contagem = l.saldo.isNegative() ? Currency() : l.saldo;
        r << l;
    }
    return r;
}

Currency SaldoNaEmpresa(Session &s, qint64 cdemp, qint64 cditem, qint64 empitem)
{
    return ValorDaCelula(s.scalar(u"SELECT COALESCE(SUM(SALDO), 0) FROM T_SALDOIT WHERE CDITEM = ? AND CDEMP = ? AND "
                         "EMPITEM = ?"_s,
                         {cditem, cdemp, empitem}));
}

// Counts already typed are replaced by the balances of the new company, since they were made
// against another stock.
void TrocarEmpresaDaContagem(Session &s, ListaDaContagem &lista, qint64 empresaContada)
{
    for (LinhaDaContagem &l : lista.linhas()) {
        l.saldo = SaldoNaEmpresa(s, empresaContada, l.cditem, l.empitem);
        l.contagem = l.saldo;
    }
}

// The base class is built before the member, so the size is read before the list is moved.
ContagemDesatualizada::ContagemDesatualizada(QList<LinhaAlterada> linhas)
    : Error(u"O estoque de %1 produto(s) mudou desde a leitura da lista. Confirme a contagem com os saldos atuais."_s
                .arg(linhas.size())),
      m_linhas(std::move(linhas))
{
}

ContagemConcluida ConcluirContagem(Session &s, const ListaDaContagem &lista, qint64 empresaContada,
                                   const ContextoDaContagem &c, bool aceitarAlterados, const Clock &clock)
{
    if (empresaContada <= 0)
        throw Error(u"Informar a Empresa!"_s);
    QList<qint64> itens;
    for (int i = 0; i < lista.tamanho(); ++i) {
        const LinhaDaContagem &l = lista.linhas().at(i);
        // Uncounted lines are checked too. Two lines of one product would each be measured against
        // a balance that the other one changes.
        for (int j = 0; j < i; ++j)
            if (lista.linhas().at(j).cditem == l.cditem && lista.linhas().at(j).empitem == l.empitem)
                throw Error(u"O produto %1 está duas vezes na lista: retire uma das linhas."_s.arg(l.cditem));
        if (l.contagem)
            itens << l.cditem;
    }
    const QDateTime agora = clock.now();
    Transaction tx(s);
    ContagemConcluida r;
    // The number is taken inside the transaction, so that two terminals
    // concluding at once get two numbers, and a rollback gives it back.
    r.numero = Counters::next(s, u"T_MOVEST.INVENTARIO.%1"_s.arg(c.empresaLogada),
                              u"SELECT MAX(NUMDOC) FROM T_MOVEST WHERE ESPECIE = 'I' AND EMPMOV = %1"_s.arg(
                                  c.empresaLogada));
    LoteDeEstoque lote(s);
    // The locks come before the balances are read, so the comparison and the differences rest on
    // the same figures.
    if (!itens.isEmpty())
        lote.travar(itens);
    QList<LinhaAlterada> alteradas;
    for (const LinhaDaContagem &l : lista.linhas()) {
        if (!l.contagem)
            continue;
        const Currency atual = lote.saldo(empresaContada, l.cditem, l.empitem);
        if (atual != l.saldo)
            alteradas << LinhaAlterada{l.cditem, l.deitem, l.saldo, atual};
    }
    if (!alteradas.isEmpty() && !aceitarAlterados)
        throw ContagemDesatualizada(alteradas);

    const QString obs = u"Contagem de Inventário "_s + c.computador + u' ' + c.ip;
    const QString horario = u"Horário: "_s + agora.toString(u"hh:mm"_s);
    QList<BatchStatement> produtos;
    QList<PassoNomeado> passos;
    for (const LinhaDaContagem &l : lista.linhas()) {
        if (!l.contagem)
            continue;
        // The difference comes from the current balance, not the listed one. Listed 10, counted
        // 12, now 9: once the change is accepted, the entry is 3, and the stock ends at the 12
        // counted.
        const Currency diferenca = *l.contagem - lote.saldo(empresaContada, l.cditem, l.empitem);
        if (diferenca.isZero())
            continue;
        procedures::StockMovement m;
        m.cdemp = empresaContada;
        m.cditem = l.cditem;
        m.empitem = l.empitem;
        // The quantity is always positive; the direction is carried by the "S" or "E" alone.
        m.qtde = diferenca.isNegative() ? -diferenca : diferenca;
        m.st = diferenca.isNegative() ? u"S"_s : u"E"_s;
        m.especie = u"I"_s;
        m.numdoc = r.numero;
        m.valor = l.valcmp.toVariant();
        m.data = agora;
        m.datadoc = agora;
        m.clifor = c.empresaLogada;
        m.numof = QString();
        m.codusu = c.usuario;
        m.obs = obs;
        m.obsit = horario;
        m.empven = c.empresaLogada;
        // The movement belongs to the logged company, which also numbers the count, while `cdemp`
        // is the company whose stock changes. ItensContados searches by the logged one.
        m.empmov = c.empresaLogada;
        m.empfor = 1;
        m.ip = c.ip;
        lote.lancar(m);
        // Stamped with the server's clock, as every terminal's changes are
        // compared on one clock, whatever the workstation's says.
        const BatchStatement produto{
            u"UPDATE T_ITENS SET UPDATEDAT = %1, DTALTERACAO = %1 WHERE CDITEM = ? AND CDEMP = ?"_s.arg(
                s.dialect().now()),
            {l.cditem, l.empitem}};
        produtos << produto;
        // Run alone only to name the product the engine refused.
        passos << PassoNomeado{[&s, m, produto, cditem = l.cditem] {
                                   // A separate batch with its own lock, for this product only.
                                   // The movement and the statement are captured by copy, because
                                   // the step may run after the loop has ended.
                                   LoteDeEstoque so(s);
                                   so.travar({cditem});
                                   so.lancar(m);
                                   so.gravar();
                                   s.runBatch({produto});
                               },
                               u"Problemas na Baixa do Item "_s + QString::number(l.cditem)};
    }
    GravarNomeandoARecusa(
        s,
        [&](Transaction &ponto) {
            // The movements and the product stamps are written together, so neither stays without
            // the other.
            r.lancamentos = lote.gravar();
            ponto.commitWith(produtos);
        },
        passos, u"Problemas na Baixa dos Itens do Inventário."_s);
    tx.commit();
    return r;
}

// Lists only the products that had a difference, as the others left no movement. The counted
// quantity is the previous balance plus an entry or minus an exit: 10 with an exit of 3 gives 7. A
// movement whose product is no longer registered still appears, without its description.
QList<ItemDoRelatorioDaContagem> ItensContados(Session &s, qint64 numero, qint64 empresaLogada)
{
    QSqlQuery q = s.exec(u"SELECT M.CDITEM, I.DEITEM, I.COD_DO_FAB, I.UNDVEN, I.MRCITEM, M.SLDANTEMP, M.QTDE, M.ST "
                         "FROM T_MOVEST M LEFT JOIN T_ITENS I ON I.CDITEM = M.CDITEM AND I.CDEMP = M.EMPITEM "
                         "WHERE M.ESPECIE = 'I' AND M.NUMDOC = ? AND M.EMPMOV = ? ORDER BY I.DEITEM, M.NRLAN"_s,
                         {numero, empresaLogada});
    QList<ItemDoRelatorioDaContagem> r;
    while (q.next()) {
        const Currency antes = ValorDaCelula(q.value(5)), qtde = ValorDaCelula(q.value(6));
        r << ItemDoRelatorioDaContagem{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                                       q.value(3).toString(),   q.value(4).toString(),
                                       q.value(7).toString() == u"E" ? antes + qtde : antes - qtde};
    }
    return r;
}

// The trade name, or the company name when that is blank; empty when the company does not exist.
QString NomeDaEmpresaContada(Session &s, qint64 cdemp)
{
    QSqlQuery q = s.exec(u"SELECT FANTEMP, DEEMP FROM T_EMP WHERE CDEMP = ?"_s, {cdemp});
    if (!q.next())
        return {};
    const QString fantasia = q.value(0).toString().trimmed();
    return fantasia.isEmpty() ? q.value(1).toString().trimmed() : fantasia;
}

} // namespace vx::stock
