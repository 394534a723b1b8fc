#include "core/dm/GravacaoDaVenda.h"

#include "core/db/Dialect.h"
#include "core/db/Session.h"
#include "core/orm/Record.h"
#include "core/procedures/ReceivableProcedures.h"
#include "core/procedures/SalePlan.h"
#include "core/procedures/SaleProcedures.h"
#include "core/procedures/SaleRequisition.h"
#include "core/procedures/SaleRows.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Numbers.h"

#include <QUuid>

#include <algorithm>
#include <chrono>
#include <thread>

namespace vx {

using procedures::Parameters;
using procedures::saleRefusal;
namespace rows = procedures::salerows;
namespace sql = procedures::sql;

namespace Constants {
// How long the server is given to end the work of a cut connection, before
// it is ended and again after.
constexpr std::chrono::milliseconds EsperaPeloProcessoCortado{5000};
} // namespace Constants

namespace {

// An amount of the inputs, read as the procedures read it ("2,000" is two).
Currency valorDe(const QVariant &v)
{
    if (const std::optional<Currency> c = procedures::amountOfInput(v))
        return *c;
    return Currency::fromVariant(v);
}

Currency valorDe(const Parameters &p, const char *nome)
{
    return valorDe(p.value(nome));
}

// A code of the inputs (a company, a product, a salesperson); none when not
// given or not a number, which the procedures' inputs refuse themselves.
std::optional<qint64> codigoDe(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    bool ok = false;
    const qint64 codigo = v.toLongLong(&ok);
    return ok ? std::optional<qint64>(codigo) : std::nullopt;
}

// The codes of an item row and of a write-off, whichever form they came in.
struct CodigosDaLinha
{
    std::optional<qint64> empresa, empresaDaVenda, produto, vendedor, empresaDoProduto;
};

CodigosDaLinha codigosDoItem(const Parameters &p)
{
    return {codigoDe(p.value("cdemp_iv")), codigoDe(p.value("empven")), codigoDe(p.value("cditem_iv")),
            codigoDe(p.value("cdven_iv")), codigoDe(p.value("empitem"))};
}

CodigosDaLinha codigosDoItem(const procedures::SaleItemInputs &e)
{
    return {e.cdemp_iv, e.empven, e.cditem_iv, e.cdven_iv, e.empitem};
}

CodigosDaLinha codigosDaBaixa(const Parameters &p)
{
    return {codigoDe(p.value("cdemp")), codigoDe(p.value("empven")), codigoDe(p.value("cditem")), std::nullopt,
            codigoDe(p.value("empitem"))};
}

CodigosDaLinha codigosDaBaixa(const procedures::RequisitionInputs &e)
{
    return {e.cdemp, e.empven, e.cditem, std::nullopt, e.empitem};
}

// A sold line's item row and its write-off (none when it moves no stock),
// its raw materials' rows and their write-offs, in their order.
struct CodigosDoItem
{
    QString descricao;
    CodigosDaLinha item;
    std::optional<CodigosDaLinha> baixa;
    QList<CodigosDaLinha> materiasPrimas, baixasDasMateriasPrimas;
};

CodigosDoItem codigosDe(const ItemDaVendaCompleta &i)
{
    CodigosDoItem c;
    if (i.entradasDoItem) {
        c.item = codigosDoItem(*i.entradasDoItem);
        c.descricao = i.entradasDoItem->deitem_iv.value_or(QString()).trimmed();
    } else {
        c.item = codigosDoItem(i.item);
        c.descricao = i.item.value("deitem_iv").toString().trimmed();
    }
    if (i.entradasDaBaixa)
        c.baixa = codigosDaBaixa(*i.entradasDaBaixa);
    else if (i.baixa)
        c.baixa = codigosDaBaixa(*i.baixa);
    for (const Parameters &mp : i.materiasPrimas)
        c.materiasPrimas << codigosDoItem(mp);
    for (const Parameters &b : i.baixasDasMateriasPrimas)
        c.baixasDasMateriasPrimas << codigosDaBaixa(b);
    return c;
}

QVariant empresaDaVenda(const Parameters &cabecalho)
{
    return cabecalho.value(QStringLiteral("cdemp_v"));
}

// The sale number in a text column: "SALDO USADO REF PED " + the number.
QVariant textoComONumero(const QString &prefixo, const QVariant &nrven)
{
    if (!sql::isExpr(nrven))
        return prefixo + nrven.toString();
    const sql::Expr e = sql::toExpr(nrven);
    return sql::expr(QStringLiteral("(CAST(? AS TEXT) || CAST(%1 AS TEXT))").arg(e.sql),
                     QVariantList{prefixo} + e.values);
}

// A cell of a statement: "?" with its value bound, or the expression's SQL
// with its own values (the sale's number taken in the same batch).
QString operando(QVariantList &valores, const QVariant &v)
{
    if (!sql::isExpr(v)) {
        valores << sql::bind(v);
        return QStringLiteral("?");
    }
    const sql::Expr e = sql::toExpr(v);
    valores << e.values;
    return e.sql;
}

// The spread of a value over the sale's open receivables of a customer, in
// one statement: the groups (title numbers) are figured from the rows as
// they stand before the update, in 1/10000 units as whole numbers, so that
// both engines cut and complete the same exact amounts.
void descontarDosTitulos(sql::Batch &batch, const DescontoNosTitulos &d, const QVariant &empresa,
                         const QVariant &nrven, const QDateTime &agora)
{
    QVariantList valores{sql::bind(agora), sql::bind(d.valor.toVariant()), d.cliente, d.empresaDoCliente};
    const QString daVenda = QStringLiteral("%1NRVEN = %2 AND %1EMPVEN = ? AND %1CODCLI = ? AND %1EMPCLI = ? AND "
                                           "%1STATIT = 'A'");
    const QString dentro = daVenda.arg(QString(), operando(valores, nrven));
    valores << empresa << d.cliente << d.empresaDoCliente;
    const QString fora = daVenda.arg(QStringLiteral("T_REC."), operando(valores, nrven));
    valores << empresa << d.cliente << d.empresaDoCliente;
    batch.add(QStringLiteral("UPDATE T_REC SET DTSTA = ?, VALTIT = (CASE WHEN T_REC.SEQTIT = g.ULTIMA "
                             "THEN g.RESTO - (g.RESTO / g.N / 100) * 100 * (g.N - 1) "
                             "ELSE (g.RESTO / g.N / 100) * 100 END) / 10000.0 "
                             "FROM (SELECT NRTIT, COUNT(*) AS N, MAX(SEQTIT) AS ULTIMA, "
                             "CAST(ROUND((SUM(VALTIT) - CAST(? AS NUMERIC(18,4))) * 10000) AS BIGINT) AS RESTO "
                             "FROM T_REC WHERE STATIT = 'A' AND CODCLI = ? AND EMPCLI = ? AND NRTIT IN "
                             "(SELECT NRTIT FROM T_REC WHERE %1) GROUP BY NRTIT) AS g "
                             "WHERE %2 AND T_REC.NRTIT = g.NRTIT")
                  .arg(dentro, fora),
              valores);
}

// The update of a row that belongs to the sale, the sale's number put in
// the columns and keys that take it.
void atualizar(sql::Batch &batch, const AtualizacaoDaVenda &a, const QVariant &nrven)
{
    QList<QPair<QString, QVariant>> colunas = a.colunas;
    for (const QString &c : a.colunasComONumero)
        colunas << qMakePair(c, nrven);
    // Column names come from the program, never from input.
    for (const auto &[coluna, valor] : a.somas)
        colunas << qMakePair(coluna, sql::expr(QStringLiteral("COALESCE(%1, 0) + CAST(? AS NUMERIC(18,4))").arg(coluna),
                                               {sql::bind(valor.toVariant())}));
    QList<QPair<QString, QVariant>> chave = a.chave;
    for (const QString &c : a.chavesComONumero)
        chave << qMakePair(c, nrven);
    rows::rowUpdate(batch, a.tabela, colunas, chave);
}

// The conditional update of a reserved row; on PostgreSQL the statement
// itself refuses when it took no row, so the COMMIT riding with the batch
// never lands. Returns the statement to check afterwards on SQLite, −1
// when the server checks.
int reservar(const Dialect &dialeto, sql::Batch &batch, const ReservaDaVenda &r, const QVariant &nrven)
{
    QStringList sets{QStringLiteral("%1 = 'S'").arg(r.marca)}, where;
    QVariantList valores;
    // Table and column names come from the program, never from input.
    for (const QString &c : r.colunasComONumero)
        sets << QStringLiteral("%1 = %2").arg(c, operando(valores, nrven));
    for (const auto &[coluna, valor] : r.chave)
        where << QStringLiteral("%1 = %2").arg(coluna, operando(valores, valor));
    where << QStringLiteral("COALESCE(%1, 'N') <> 'S'").arg(r.marca);
    const QString update = QStringLiteral("UPDATE %1 SET %2 WHERE %3 RETURNING 1")
                               .arg(r.tabela, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND ")));
    if (dialeto.engine() != Dialect::Engine::PostgreSQL)
        return batch.add(update, valores);
    valores << r.recusa;
    batch.add(QStringLiteral("WITH u AS (%1) SELECT %2")
                  .arg(update, sql::refusedWhen(QStringLiteral(
                                   "SELECT CAST(? AS TEXT) WHERE NOT EXISTS (SELECT 1 FROM u)"))),
              valores);
    return -1;
}

// The rows of the sale that are not the plan's own, in its second round trip.
class LinhasDaVenda
{
public:
    // `valoresNasLinhas`: the item rows were written with their own values
    // already; otherwise each row is given them by an update of its own.
    LinhasDaVenda(const VendaCompleta &venda, QList<int> posicoesDosItens, const QDateTime &agora, bool valoresNasLinhas)
        : m_venda(venda), m_posicoes(std::move(posicoesDosItens)), m_agora(agora), m_valoresNasLinhas(valoresNasLinhas)
    {
    }

    void adicionar(const Dialect &dialeto, sql::Batch &batch, const QVariant &nrven)
    {
        const Parameters &cab = m_venda.cabecalho;
        const qint64 empresa = empresaDaVenda(cab).toLongLong();
        // Right after the receivables the plan wrote, before what may
        // cancel them.
        if (m_venda.descontoNosTitulos)
            descontarDosTitulos(batch, *m_venda.descontoNosTitulos, empresa, nrven, m_agora);
        for (qsizetype i = 0; i < m_venda.itens.size(); ++i) {
            // The item's key is looked up only by the rows that name it.
            if (m_venda.itens.at(i).formulas.isEmpty())
                continue;
            const QVariant registro = rows::itemRegister(nrven, empresa, m_posicoes.at(i));
            for (const Parameters &f : m_venda.itens.at(i).formulas) {
                Parameters p = f;
                p.set(QStringLiteral("empven"), empresa);
                rows::orderFormula(batch, p, nrven, registro);
            }
        }
        if (m_venda.endereco) {
            Parameters p = *m_venda.endereco;
            p.set(QStringLiteral("cdemp"), empresa);
            p.set(QStringLiteral("nrven_v"), 0);
            rows::deliveryAddress(batch, p, nrven);
        }
        PagamentosDaVenda(dialeto, batch, m_venda, nrven, m_agora);
        // Each row by its own key: the item's place, its raw materials right after it.
        const auto linha = [&](int posicao, const QList<QPair<QString, QVariant>> &valores) {
            rows::rowUpdate(batch, QStringLiteral("T_ITSVEN"), valores,
                            {{QStringLiteral("REGISTRO"), rows::itemRegister(nrven, empresa, posicao)}});
        };
        for (qsizetype i = 0; i < m_venda.itens.size() && !m_valoresNasLinhas; ++i) {
            const ItemDaVendaCompleta &item = m_venda.itens.at(i);
            linha(m_posicoes.at(i), item.valoresDaLinha);
            for (qsizetype k = 0; k < item.valoresDasMateriasPrimas.size() && k < item.materiasPrimas.size(); ++k)
                linha(m_posicoes.at(i) + 1 + int(k), item.valoresDasMateriasPrimas.at(k));
        }
        for (const LinhaDaVenda &l : m_venda.linhas)
            rows::row(batch, l.tabela, l.colunas, l.colunasComONumero, nrven);
        for (const AtualizacaoDaVenda &a : m_venda.atualizacoes)
            atualizar(batch, a, nrven);
        for (const ReservaDaVenda &r : m_venda.reservas)
            m_reservas << reservar(dialeto, batch, r, nrven);
        const Conferencias conferencias = conferirCadastros(dialeto, batch);
        // The sale row was written with its last values and its ticket
        // number (rows::finalColumns, SalePlan::saleRowCounter); on
        // PostgreSQL the checks are one statement of their own.
        if (!conferencias.colunas.isEmpty())
            batch.add(QStringLiteral("SELECT ") + conferencias.colunas.join(QStringLiteral(", ")), conferencias.valores);
    }

    // On SQLite the reservations are checked here, before the commit: the
    // writer's lock held since the first statement keeps another terminal
    // from taking the row in between.
    void lido(const sql::Batch &batch)
    {
        if (m_conferencia >= 0) {
            const QVariantList achados = batch.rows(m_conferencia).value(0);
            for (qsizetype i = 0; i < m_recusas.size(); ++i)
                if (achados.value(i).toLongLong() == 0)
                    throw Error(m_recusas.at(i).texto());
        }
        for (qsizetype i = 0; i < m_reservas.size(); ++i)
            if (m_reservas.at(i) >= 0 && batch.rows(m_reservas.at(i)).isEmpty())
                throw Error(m_venda.reservas.at(i).recusa);
    }

private:
    // The checks of a PostgreSQL statement, as the columns of its one row,
    // each refusing in its turn.
    struct Conferencias
    {
        QStringList colunas;
        QVariantList valores;
    };

    // What a check looks for, in the order of the tables below.
    enum Cadastro { Empresa, Cliente, Tipo, Vendedor };

    // The refusal of a missing company, customer or salesperson of the sale
    // or of one of its lines (`doItem`: "do item 4 (CANETA)", empty for the
    // header's), or of a payment's missing type (`pagamento`: its place,
    // from 1).
    struct Recusa
    {
        Cadastro cadastro;
        QVariant codigo;
        int pagamento = -1;
        QString doItem = {};

        QString texto() const
        {
            const QString de = doItem.isEmpty() ? QStringLiteral("da venda") : doItem;
            if (cadastro == Empresa)
                return saleRefusal(QStringLiteral("A empresa %1 %2 não está cadastrada").arg(codigo.toString(), de));
            if (cadastro == Cliente)
                return saleRefusal(QStringLiteral("O cliente %1 da venda não está cadastrado").arg(codigo.toString()));
            if (cadastro == Vendedor)
                return saleRefusal(QStringLiteral("O vendedor %1 %2 não está cadastrado").arg(codigo.toString(), de));
            return saleRefusal(QStringLiteral("O tipo de pagamento %1 do pagamento %2 não está cadastrado")
                                   .arg(codigo.toLongLong())
                                   .arg(pagamento));
        }
    };

    // The sale's company, customer, salesperson and payment types must be
    // registered, and the companies and salespeople of its lines.
    // The checks ride with the rows: on PostgreSQL the statement refuses on
    // the server (the columns returned, in the order they refuse), on SQLite
    // lido() looks at what it found before the commit.
    Conferencias conferirCadastros(const Dialect &dialeto, sql::Batch &batch)
    {
        Conferencias pg;
        // On SQLite the checks are the columns of one statement too, each
        // telling whether its row stands, read in their order; a refusal is
        // worded only when its row is missing.
        QStringList existem;
        QVariantList codigos;
        // Table and column names come from the program, never from input;
        // the texts are made once.
        static const QString existe[] = {QStringLiteral("SELECT 1 FROM T_EMP WHERE CDEMP = ?"),
                                         QStringLiteral("SELECT 1 FROM T_CLI WHERE CDCLI = ?"),
                                         QStringLiteral("SELECT 1 FROM T_TPGTO WHERE CDTPG = ?"),
                                         QStringLiteral("SELECT 1 FROM T_VENDE WHERE CDVEN = ?")};
        static const QString existeNoSqlite[] = {
            QStringLiteral("EXISTS (%1)").arg(existe[Empresa]), QStringLiteral("EXISTS (%1)").arg(existe[Cliente]),
            QStringLiteral("EXISTS (%1)").arg(existe[Tipo]), QStringLiteral("EXISTS (%1)").arg(existe[Vendedor])};
        static const QString recusadoNoPg[] = {
            sql::refusedWhen(QStringLiteral("SELECT CAST(? AS TEXT) WHERE NOT EXISTS (%1)").arg(existe[Empresa])),
            sql::refusedWhen(QStringLiteral("SELECT CAST(? AS TEXT) WHERE NOT EXISTS (%1)").arg(existe[Cliente])),
            sql::refusedWhen(QStringLiteral("SELECT CAST(? AS TEXT) WHERE NOT EXISTS (%1)").arg(existe[Tipo])),
            sql::refusedWhen(QStringLiteral("SELECT CAST(? AS TEXT) WHERE NOT EXISTS (%1)").arg(existe[Vendedor]))};
        const bool postgres = dialeto.engine() == Dialect::Engine::PostgreSQL;
        const auto conferir = [&](const Recusa &recusa) {
            if (!postgres) {
                existem << existeNoSqlite[recusa.cadastro];
                codigos << sql::bind(recusa.codigo);
                m_recusas << recusa;
                return;
            }
            pg.colunas << recusadoNoPg[recusa.cadastro];
            pg.valores << recusa.texto() << sql::bind(recusa.codigo);
        };
        const QVariant empresa = empresaDaVenda(m_venda.cabecalho);
        if (empresa.isValid() && !empresa.isNull())
            conferir(Recusa{Empresa, empresa});
        const QVariant cliente = m_venda.cabecalho.value(QStringLiteral("cdcli_v"));
        if (cliente.isValid() && !cliente.isNull())
            conferir(Recusa{Cliente, cliente});
        // Salesperson 0 is none: the counter sells so when it finds neither
        // its own salesperson nor the user's ("Padrão PDV").
        const QVariant vendedor = m_venda.cabecalho.value(QStringLiteral("cdven_v"));
        const std::optional<qint64> codigoDoVendedor = codigoDe(vendedor);
        if (codigoDoVendedor.value_or(0) != 0)
            conferir(Recusa{Vendedor, vendedor});
        QList<qint64> tipos;
        for (qsizetype i = 0; i < m_venda.pagamentos.size(); ++i) {
            const qint64 tipo = m_venda.pagamentos.at(i).cdtpg;
            if (tipos.contains(tipo))
                continue;
            tipos << tipo;
            conferir(Recusa{Tipo, tipo, int(i + 1)});
        }
        // The lines' companies (of the stock they move and of the sale they
        // belong to) and salespeople, each checked once, named by the first
        // line that has it: a sale of thousands of lines has one or two.
        QList<qint64> empresas, vendedores{0};
        if (const std::optional<qint64> e = codigoDe(empresa))
            empresas << *e;
        if (codigoDoVendedor)
            vendedores << *codigoDoVendedor;
        for (qsizetype i = 0; i < m_venda.itens.size(); ++i) {
            const CodigosDoItem c = codigosDe(m_venda.itens.at(i));
            const auto doItem = [&c, i] { return QStringLiteral("do item %1 (%2)").arg(i + 1).arg(c.descricao); };
            const auto daLinha = [&](const CodigosDaLinha &l) {
                // The product's company (its stock's balance rows are kept
                // under it) is none when 0, as some screens leave it.
                const std::optional<qint64> doProduto =
                    l.empresaDoProduto.value_or(0) != 0 ? l.empresaDoProduto : std::nullopt;
                for (const std::optional<qint64> &e : {l.empresa, l.empresaDaVenda, doProduto})
                    if (e && !empresas.contains(*e)) {
                        empresas << *e;
                        conferir(Recusa{Empresa, *e, -1, doItem()});
                    }
                if (l.vendedor && !vendedores.contains(*l.vendedor)) {
                    vendedores << *l.vendedor;
                    conferir(Recusa{Vendedor, *l.vendedor, -1, doItem()});
                }
            };
            daLinha(c.item);
            if (c.baixa)
                daLinha(*c.baixa);
            for (const CodigosDaLinha &l : c.materiasPrimas + c.baixasDasMateriasPrimas)
                daLinha(l);
        }
        if (!existem.isEmpty())
            m_conferencia = batch.add(QStringLiteral("SELECT ") + existem.join(QStringLiteral(", ")), codigos);
        return pg;
    }

    const VendaCompleta &m_venda;
    QList<int> m_reservas;
    // SQLite: the statement of the checks, and the refusal of each of its columns.
    int m_conferencia = -1;
    QList<Recusa> m_recusas;
    QList<int> m_posicoes;
    QDateTime m_agora;
    bool m_valoresNasLinhas;
};

bool mesmasColunasEmTodasAsLinhas(const VendaCompleta &venda)
{
    const QList<QPair<QString, QVariant>> *primeira = nullptr;
    auto mesma = [&primeira](const QList<QPair<QString, QVariant>> &linha) {
        if (!primeira) {
            primeira = &linha;
            return true;
        }
        if (linha.size() != primeira->size())
            return false;
        for (qsizetype k = 0; k < linha.size(); ++k)
            if (linha.at(k).first.compare(primeira->at(k).first, Qt::CaseInsensitive) != 0)
                return false;
        return true;
    };
    const QList<QPair<QString, QVariant>> vazia;
    for (const ItemDaVendaCompleta &i : venda.itens) {
        if (!mesma(i.valoresDaLinha))
            return false;
        for (qsizetype k = 0; k < i.materiasPrimas.size(); ++k)
            if (!mesma(k < i.valoresDasMateriasPrimas.size() ? i.valoresDasMateriasPrimas.at(k) : vazia))
                return false;
    }
    return true;
}

// Amounts the sale writes beside the plan's own (payments, credit used,
// the sale row's last values) within what both engines keep exactly.
void recusarValoresInexatos(const VendaCompleta &venda)
{
    for (qsizetype i = 0; i < venda.pagamentos.size(); ++i)
        sql::refuseInexactAmount(venda.pagamentos.at(i).valor, QStringLiteral("O pagamento %1").arg(i + 1));
    for (qsizetype i = 0; i < venda.debitos.size(); ++i)
        sql::refuseInexactAmount(venda.debitos.at(i).valor, QStringLiteral("O crédito usado %1").arg(i + 1));
    for (const auto &[coluna, valor] : venda.atualizacaoFinal)
        if (valor.typeId() == qMetaTypeId<Currency>())
            sql::refuseInexactAmount(*static_cast<const Currency *>(valor.constData()),
                                     QStringLiteral("O valor de %1 da venda").arg(coluna));
}

// The value of one of the sale row's last values, by column (none when not given).
QVariant valorFinal(const VendaCompleta &venda, QStringView coluna)
{
    QVariant valor;
    for (const auto &[c, v] : venda.atualizacaoFinal)
        if (c.compare(coluna, Qt::CaseInsensitive) == 0)
            valor = v;
    return valor;
}

Currency distancia(Currency a, Currency b)
{
    return a < b ? b - a : a - b;
}

// What the sale's lines come to: each line's price × quantity cut to
// cents, as the sale screens show a line (a composite's raw materials are
// part of its line, not lines of their own); the same with each line
// rounded to cents, and with the lines' whole amounts, as other screens
// add them up.
struct ContaDosItens
{
    Currency bruto;
    Currency arredondado;
    Currency exato;
};

ContaDosItens contaDosItens(const VendaCompleta &venda)
{
    ContaDosItens c;
    for (const ItemDaVendaCompleta &i : venda.itens) {
        Currency preco, quantidade;
        if (i.entradasDoItem) {
            preco = i.entradasDoItem->precpra_iv.value_or(Currency());
            quantidade = i.entradasDoItem->qtdeSol_iv.value_or(Currency());
        } else {
            preco = valorDe(i.item, "precpra_iv");
            quantidade = valorDe(i.item, "qtdeSol_iv");
        }
        const Currency linha = preco * quantidade;
        c.bruto += linha.truncated(2);
        c.arredondado += linha.roundedHalfAwayFromZero(2);
        c.exato += linha;
    }
    return c;
}

// Each write-off moves the stock of its own line's product, and each raw
// material's that of the raw material.
void recusarBaixaDeOutroProduto(const VendaCompleta &venda)
{
    const auto recusar = [](const QString &linha, qint64 produto, qint64 daBaixa) {
        throw Error(saleRefusal(QStringLiteral("%1 é do produto %2 e a sua baixa de estoque, do produto %3")
                                    .arg(linha)
                                    .arg(produto)
                                    .arg(daBaixa)));
    };
    for (qsizetype i = 0; i < venda.itens.size(); ++i) {
        const CodigosDoItem c = codigosDe(venda.itens.at(i));
        const auto item = [&] { return QStringLiteral("O item %1 (%2)").arg(i + 1).arg(c.descricao); };
        if (c.baixa && c.item.produto && c.baixa->produto && *c.item.produto != *c.baixa->produto)
            recusar(item(), *c.item.produto, *c.baixa->produto);
        for (qsizetype k = 0; k < c.materiasPrimas.size() && k < c.baixasDasMateriasPrimas.size(); ++k) {
            const std::optional<qint64> &produto = c.materiasPrimas.at(k).produto;
            const std::optional<qint64> &daBaixa = c.baixasDasMateriasPrimas.at(k).produto;
            if (produto && daBaixa && *produto != *daBaixa)
                recusar(QStringLiteral("A matéria-prima %1 do item %2 (%3)").arg(k + 1).arg(i + 1).arg(c.descricao),
                        *produto, *daBaixa);
        }
    }
}

// A sale adds up before anything is sent: each write-off takes its line's
// product, its header's products total is what its lines come to, and its
// total that less its discounts (the delivery fee included or kept in a
// column of its own, as each screen keeps it); no discount, payment or
// credit is negative, and the payments never pass
// what is to pay (the change of a cash payment is not a payment). A sale
// that ends settled (status "E" among the sale row's last values, or in
// its header) is paid when it is written: by its payment lines (the credit
// used and the card payments among them) or by receivables of its payment
// terms, which the receivables writer makes for the whole total. An order
// recorded for payment later (status "A") takes neither.
void recusarVendaQueNaoFecha(const VendaCompleta &venda)
{
    const Parameters &cab = venda.cabecalho;
    recusarBaixaDeOutroProduto(venda);
    const ContaDosItens itens = contaDosItens(venda);
    // The screens cut each line to cents, or round it, or add the lines
    // whole, and cut or round the total once more: one centavo for the
    // whole sale, however many lines it has.
    const Currency centavo = Currency::fromRaw(100);
    const Currency produtos = valorDe(cab, "totpro_V");
    if (distancia(produtos, itens.bruto) > centavo && distancia(produtos, itens.arredondado) > centavo
        && distancia(produtos, itens.exato) > centavo)
        throw Error(saleRefusal(QStringLiteral("O total dos produtos da venda (%1) não confere com os seus itens (%2)")
                                    .arg(produtos.toString(2, true), itens.bruto.toString(2, true))));
    // A discount below zero would raise the total above what the lines
    // come to.
    static const std::pair<const char *, const char *> descontosDaVenda[] = {
        {"vdesc_v", "O desconto da venda"},
        {"descicms_v", "O desconto de ICMS da venda"},
        {"descpis_v", "O desconto de PIS da venda"},
        {"desccofins_v", "O desconto de COFINS da venda"},
        {"descipi_v", "O desconto de IPI da venda"}};
    Currency descontos;
    for (const auto &[coluna, nome] : descontosDaVenda) {
        const Currency desconto = valorDe(cab, coluna);
        if (desconto < Currency())
            throw Error(saleRefusal(QStringLiteral("%1 tem o valor %2: um desconto não pode ser negativo.")
                                        .arg(QString::fromUtf8(nome), desconto.toString(2, true))));
        descontos += desconto;
    }
    // Discounts past the products (beyond the sale's rounding) would leave a
    // total below zero, which the register would count as money given out.
    if (descontos - produtos > centavo)
        throw Error(saleRefusal(QStringLiteral("Os descontos da venda (%1) passam o total dos produtos (%2)")
                                    .arg(descontos.toString(2, true), produtos.toString(2, true))));
    QVariant acrescimo = valorFinal(venda, u"VLR_ACRESC");
    if (acrescimo.isNull() || !acrescimo.isValid())
        acrescimo = cab.value(QStringLiteral("vlr_acresc"));
    const Currency taxa = valorDe(acrescimo);
    // A fee below zero would take from the total as an unsaid discount.
    if (taxa < Currency())
        throw Error(saleRefusal(QStringLiteral("O acréscimo da venda (taxa de entrega) tem o valor %1: um acréscimo "
                                               "não pode ser negativo.")
                                    .arg(taxa.toString(2, true))));
    const Currency liquido = produtos - descontos;
    const Currency total = valorDe(cab, "totven_v");
    if (distancia(total, liquido) > centavo && distancia(total, liquido + taxa) > centavo)
        throw Error(saleRefusal(QStringLiteral("O total da venda (%1) não confere com os seus itens (%2 menos %3 de "
                                               "desconto)")
                                    .arg(total.toString(2, true), produtos.toString(2, true), descontos.toString(2, true))));

    Currency pago;
    for (qsizetype i = 0; i < venda.pagamentos.size(); ++i) {
        const Currency valor = venda.pagamentos.at(i).valor;
        if (valor < Currency())
            throw Error(saleRefusal(QStringLiteral("O pagamento %1 tem o valor %2: um pagamento não pode ser negativo.")
                                        .arg(i + 1)
                                        .arg(valor.toString(2, true))));
        pago += valor;
    }
    for (qsizetype i = 0; i < venda.debitos.size(); ++i)
        if (venda.debitos.at(i).valor < Currency())
            throw Error(saleRefusal(QStringLiteral("O crédito usado %1 tem o valor %2: o crédito usado não pode ser "
                                                   "negativo.")
                                        .arg(i + 1)
                                        .arg(venda.debitos.at(i).valor.toString(2, true))));
    const Currency aPagar = std::max(total, liquido + taxa);
    if (Arredonda(pago, 2) > Arredonda(aPagar, 2))
        throw Error(saleRefusal(QStringLiteral("A venda de %1 tem %2 em pagamentos: %3 além do total.")
                                    .arg(aPagar.toString(2, true), pago.toString(2, true),
                                         (pago - aPagar).toString(2, true))));

    QVariant status = cab.value(QStringLiteral("status_v"));
    if (const QVariant final = valorFinal(venda, u"STATUS_V"); final.isValid())
        status = final;
    if (status.toString().trimmed().compare(u"E", Qt::CaseInsensitive) != 0 || venda.titulos)
        return;
    // Receipts booked before (a tab's partial receipts) that become the
    // sale's are paid already; their amounts are not in this call, and the
    // screen that takes them checks what they cover.
    for (const AtualizacaoDaVenda &a : venda.atualizacoes)
        if (a.tabela.compare(u"T_PGCAIXA", Qt::CaseInsensitive) == 0 && !a.colunasComONumero.isEmpty())
            return;
    if (pago < total)
        throw Error(saleRefusal(QStringLiteral("A venda de %1 tem %2 em pagamentos: falta pagar %3.")
                                    .arg(total.toString(2, true), pago.toString(2, true),
                                         (total - pago).toString(2, true))));
}

// The connection failed under the sale (PostgreSQL's class 08, which the
// session also gives a connection it lost).
bool conexaoCaiu(const Error &e)
{
    const auto *db = dynamic_cast<const DbError *>(&e);
    return db && db->nativeCode().startsWith(QLatin1String("08"));
}

// Waits until the server process that held the cut connection is gone, so
// that its transaction is over (committed or undone) before the sale is
// looked for. It sees the cut when it next reads or writes; one that does
// not (a connection that stays half open) is ended here, which undoes what
// it had not committed. Throws when the server cannot be asked.
void esperarOFimDoProcesso(Session &s, int processo)
{
    using namespace std::chrono_literals;
    if (processo <= 0 || s.dialect().engine() != Dialect::Engine::PostgreSQL)
        return;
    const QString vivo = QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?");
    const auto esperar = [&](std::chrono::milliseconds limite) {
        const auto ate = std::chrono::steady_clock::now() + limite;
        while (s.scalar(vivo, {processo}).toLongLong() > 0) {
            if (std::chrono::steady_clock::now() >= ate)
                return false;
            std::this_thread::sleep_for(20ms);
        }
        return true;
    };
    if (esperar(Constants::EsperaPeloProcessoCortado))
        return;
    s.scalar(QStringLiteral("SELECT pg_terminate_backend(?)"), {processo});
    if (!esperar(Constants::EsperaPeloProcessoCortado))
        throw Error(QStringLiteral("O servidor ainda não terminou a gravação interrompida."));
}

std::optional<qint64> vendaJaGravada(Session &s, const QString &id)
{
    if (id.isEmpty())
        return std::nullopt;
    const QVariant nr = s.scalar(QStringLiteral("SELECT NRVEN_V FROM T_VENDAS WHERE ID_VENDA_TERMINAL = ?"), {id});
    if (!nr.isValid() || nr.isNull())
        return std::nullopt;
    return nr.toLongLong();
}

} // namespace

void PagamentosDaVenda(const Dialect &dialeto, sql::Batch &batch, const VendaCompleta &venda, const QVariant &nrven,
                       const QDateTime &agora)
{
    const Parameters &cab = venda.cabecalho;
    const qint64 empresa = empresaDaVenda(cab).toLongLong();
    const QDateTime hoje(agora.date(), QTime(0, 0));
    // The register rows of every payment in one statement (a counter sale
    // has two or three), each cell fitted to its column as it is written.
    static const QStringList colunasDoCaixa{
        QStringLiteral("CDEMP"),   QStringLiteral("CDUSU"),    QStringLiteral("CDTPG"), QStringLiteral("NRCX"),
        QStringLiteral("VALOR"),   QStringLiteral("CODPOR"),   QStringLiteral("EMPVEN"), QStringLiteral("PARCELAS"),
        QStringLiteral("CDFPG"),   QStringLiteral("TAXA_PG"),  QStringLiteral("TIPO"),  QStringLiteral("DATA"),
        QStringLiteral("NRVEN")};
    QList<QVariantList> caixa;
    caixa.reserve(venda.pagamentos.size());
    const QVariant formaDePagamento = cab.value(QStringLiteral("cdfpg_v"));
    for (const PagamentoDaVenda &pg : venda.pagamentos)
        caixa << sql::cells(empresa, pg.cdusu, pg.cdtpg, pg.nrcx, pg.valor.toVariant(), pg.codpor, empresa, pg.parcelas,
                            formaDePagamento, pg.taxa.toVariant(), QStringLiteral("V"), hoje, nrven);
    if (!caixa.isEmpty())
        batch.add(sql::insertStatements(dialeto, QStringLiteral("T_PGCAIXA"), colunasDoCaixa, caixa));
    for (const PagamentoDaVenda &pg : venda.pagamentos) {
        if (pg.cartao) {
            const CartaoDoPagamento &c = *pg.cartao;
            rows::CardPaymentTitles t;
            t.company = empresa;
            t.customer = c.cliente;
            t.salesperson = c.vendedor;
            t.account = c.codred;
            t.bearer = c.codpor;
            t.paymentType = pg.cdtpg;
            t.user = c.usuario;
            t.note = c.observacao;
            t.generatedBy = c.geradoPor;
            t.saleCompany = empresa;
            t.amount = pg.valor;
            t.instalments = rows::cardInstalments(pg.valor, pg.parcelas, c.taxaAdm, c.intervaloDias, agora.date());
            rows::cardTitles(dialeto, batch, t, nrven, agora);
        }
    }
    for (const DebitoDoCredito &d : venda.debitos)
        rows::row(batch, QStringLiteral("T_DEBCRECLI"),
                  {{QStringLiteral("CDEMP"), empresa},
                   {QStringLiteral("CDCLI"), cab.value(QStringLiteral("cdcli_v"))},
                   {QStringLiteral("EMPCLI"), cab.value(QStringLiteral("empcli"))},
                   {QStringLiteral("DATAPG"), hoje},
                   {QStringLiteral("HISTO"), textoComONumero(QStringLiteral("SALDO USADO REF PED "), nrven)},
                   {QStringLiteral("VALOR"), d.valor.toVariant()},
                   {QStringLiteral("CODUSU"), d.usuario},
                   {QStringLiteral("EMPVEN"), empresa},
                   {QStringLiteral("STATUS"), QStringLiteral("D")},
                   {QStringLiteral("GERACOM"), QStringLiteral("N")},
                   {QStringLiteral("TIPOPG"), d.tipopg},
                   {QStringLiteral("DATAALTERACAO"), agora}},
                  {QStringLiteral("NRVENDA")}, nrven);
}

Currency ComissaoDaVenda(const RegraDeComissao &r)
{
    if (r.tpgnaogeracomis.trimmed().compare(u"S", Qt::CaseInsensitive) == 0)
        return {};
    const QString tipo = r.tipocomissao.trimmed().toUpper();
    const bool conhecido = tipo == u"G" || tipo == u"L" || tipo == u"I" || tipo == u"V";
    if (!conhecido)
        return r.comven_v;
    if (r.totpro_V <= Currency()) {
        if (tipo == u"I")
            return {};
        return r.comven_v;
    }
    const Currency resto = Currency::fromInt(1) - Arredonda(r.vdesc_v, 3) / r.totpro_V;
    if (tipo == u"G")
        return resto * r.comven_g;
    if (tipo == u"L")
        return resto * r.comven_l;
    if (tipo == u"I")
        return resto * r.comven_i;
    return resto * r.comissaovendedor / 100 * r.totpro_V;
}

QString ContadorDaFicha(qint64 empresa, const QDate &dia)
{
    return QStringLiteral("T_VENDAS.FICHA.%1.%2").arg(empresa).arg(dia.toString(QStringLiteral("yyyyMMdd")));
}

Parameters ParametrosDoRegistro(const orm::Record &registro, std::initializer_list<const char *> nomes)
{
    Parameters p;
    for (const char *nome : nomes) {
        const QString n = QString::fromLatin1(nome);
        if (registro.tableDef().indexOf(n) < 0)
            throw Error(QStringLiteral("O registro %1 não tem o campo %2.").arg(registro.tableDef().classNameString(), n));
        p.set(n, registro.field(n));
    }
    return p;
}

QString NovoIdDeVenda()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

Parameters ParametrosDoCabecalho(Parameters cabecalho, const Clock &clock)
{
    cabecalho.set(QStringLiteral("dtStat_v"), QDateTime(clock.now().date(), QTime(0, 0)));
    return cabecalho;
}

Parameters ParametrosDoItem(Parameters item)
{
    // Names written in the program are looked up as they are, without a
    // text made for each: a sale's every item passes here.
    // The four names below join those given, at most: room for them at once.
    item.reserve(item.values().size() + 4);
    const QVariant atendida = item.value("QtdeAte_iv");
    item("pesobr_iv", atendida.isValid() ? atendida : QVariant(0));
    item("embitem_iv", 0);
    item("QtdeAte_iv", 0);
    // Given as the amount, which the procedure's input takes as it is: as
    // a text it was written out here and read back there, for every item.
    item("precopig", QVariant::fromValue(valorDe(item, "precpra_iv") - valorDe(item, "precven_iv")));
    return item;
}

procedures::SaleItemInputs ParametrosDoItem(procedures::SaleItemInputs item)
{
    item.pesobr_iv = item.QtdeAte_iv.value_or(Currency());
    item.embitem_iv = Currency();
    item.QtdeAte_iv = Currency();
    item.precopig = item.precpra_iv.value_or(Currency()) - item.precven_iv.value_or(Currency());
    return item;
}

VendaGravada GravarVendaCompleta(Session &s, const VendaCompleta &venda, const Clock &clock)
{
    if (venda.idTerminal.trimmed().isEmpty())
        throw Error(saleRefusal(QStringLiteral("A venda não tem o identificador do terminal")));
    if (venda.idTerminal.size() > 36)
        throw Error(saleRefusal(QStringLiteral("O identificador da venda no terminal tem mais de 36 caracteres")));
    if (venda.itens.isEmpty())
        throw Error(saleRefusal(QStringLiteral("A venda não tem itens")));
    recusarValoresInexatos(venda);
    const QDateTime agora = clock.now();

    procedures::SalePlan plano(clock);
    plano.header(ParametrosDoCabecalho(venda.cabecalho, clock));
    if (venda.ligarItensAVenda)
        plano.itemsCarrySaleRow();
    // The sale row is written with its last values and its ticket number
    // (one write of the row, not an insert and an update).
    plano.saleRowValues(rows::finalColumns(venda.atualizacaoFinal, venda.idTerminal));
    if (!venda.contadorDaFicha.isEmpty())
        plano.saleRowCounter(QStringLiteral("ficha"), venda.contadorDaFicha);
    // The rows' own values go in the statement that writes the rows when
    // every row names the same columns (as the counter's do); otherwise each
    // row gets them by an update of its own.
    const bool valoresNasLinhas = mesmasColunasEmTodasAsLinhas(venda);
    const procedures::SalePlan::RowValues nenhum;
    QList<int> posicoes;
    int linhas = 0;
    for (const ItemDaVendaCompleta &i : venda.itens) {
        posicoes << linhas;
        if (i.entradasDoItem)
            plano.item(ParametrosDoItem(*i.entradasDoItem), valoresNasLinhas ? i.valoresDaLinha : nenhum);
        else
            plano.item(ParametrosDoItem(i.item), valoresNasLinhas ? i.valoresDaLinha : nenhum);
        ++linhas;
        if (i.entradasDaBaixa)
            plano.requisition(*i.entradasDaBaixa);
        else if (i.baixa)
            plano.requisition(*i.baixa);
        for (qsizetype k = 0; k < i.materiasPrimas.size(); ++k) {
            plano.item(i.materiasPrimas.at(k), valoresNasLinhas ? i.valoresDasMateriasPrimas.value(k) : nenhum);
            ++linhas;
        }
        for (const Parameters &b : i.baixasDasMateriasPrimas)
            plano.requisition(b);
    }
    if (venda.titulos)
        plano.receivables(*venda.titulos);
    // Once each input stands on its own (the plan refuses a quantity, a
    // price or a value its column cannot hold), the sale must add up.
    recusarVendaQueNaoFecha(venda);
    LinhasDaVenda demais(venda, posicoes, agora, valoresNasLinhas);
    plano.alsoWrite([&demais](const Dialect &d, sql::Batch &b, const QVariant &nrven) { demais.adicionar(d, b, nrven); },
                    [&demais](const sql::Batch &b) { demais.lido(b); });

    RefuseOpenTransaction(s, QStringLiteral("a venda não foi gravada. Tente gravar a venda novamente."));
    // An earlier call with this id whose outcome could not be learnt may
    // have committed it: until a lookup answers, no failure of this call
    // says the sale was not written.
    const QString &id = venda.idTerminal;
    const bool enviadaAntes = s.isUnsettled(id);
    int processo = 0;
    try {
        // The COMMIT rides with the rows: two round trips from BEGIN to COMMIT.
        Transaction tx(s);
        processo = s.serverProcess();
        procedures::WrittenSale w;
        if (s.dialect().engine() == Dialect::Engine::PostgreSQL) {
            w = plano.write(s, tx);
        } else {
            // What was written is checked (reservations) before the commit.
            w = plano.write(s);
            tx.commit();
        }
        s.markSettled(id);
        return {w.nrven, false, w.items, w.nrtit, w.rowCounter};
    } catch (const Error &e) {
        // A terminal that lost the acknowledgement of its commit sends the
        // sale again; the id's unique index refused it and the transaction
        // gave everything back. A cut connection may have taken the
        // acknowledgement of a commit that landed: its server process is
        // waited for before the id is looked up. Any other failure stands.
        const bool caiu = conexaoCaiu(e);
        const QString codigo = caiu ? QStringLiteral("SQLSTATE %1").arg(static_cast<const DbError &>(e).nativeCode())
                                    : QString();
        std::optional<qint64> antes;
        try {
            if (caiu)
                esperarOFimDoProcesso(s, processo);
            antes = vendaJaGravada(s, id);
        } catch (const Error &consulta) {
            // Nothing with this id reached a server when this call's
            // transaction could not even start and no earlier call left it
            // unsettled: then, and only then, the sale is known not written.
            if (caiu && processo == 0 && !enviadaAntes) {
                s.markSettled(id);
                throw QuedaNaGravacaoDaVenda(QStringLiteral("A conexão com o servidor caiu; a venda não foi gravada. "
                                                            "Finalize a venda novamente quando a conexão voltar."),
                                             codigo + QStringLiteral("; ") + e.detail(), false);
            }
            if (caiu || enviadaAntes) {
                s.markUnsettled(id);
                throw QuedaNaGravacaoDaVenda(
                    QStringLiteral("A conexão com o servidor caiu; a venda pode ter sido gravada e não foi possível "
                                   "confirmar. Finalize a venda novamente quando a conexão voltar: uma venda já "
                                   "gravada não é gravada outra vez."),
                    (codigo.isEmpty() ? e.detail() : codigo) + QStringLiteral("; consulta: ") + consulta.message(),
                    true);
            }
        }
        // The lookup answered, or the failure was the server's own answer
        // to this call with nothing sent before: the outcome is known.
        s.markSettled(id);
        if (antes) {
            VendaGravada g;
            g.nrven = *antes;
            g.jaGravada = true;
            return g;
        }
        if (caiu)
            throw QuedaNaGravacaoDaVenda(
                QStringLiteral("A conexão com o servidor caiu; a venda não foi gravada. Finalize a venda novamente."),
                codigo, false);
        throw;
    }
}

int GravaCabecalhoDaVenda(Session &s, const Parameters &cabecalho, const Clock &clock)
{
    return procedures::stpCabVenda(s, ParametrosDoCabecalho(cabecalho, clock), clock);
}

int GravaItensDaVenda(Session &s, const Parameters &item)
{
    return procedures::StpGravaItem(s, ParametrosDoItem(item));
}

int GravaMateriaPrimaDoItem(Session &s, const Parameters &materiaPrima)
{
    return procedures::StpGravaItem(s, materiaPrima);
}

void GravarFormulaDoPedido(Session &s, const Parameters &formula)
{
    procedures::stpCabFormPed(s, formula);
}

void BaixaEstoqueDaVenda(Session &s, const Parameters &baixa, const Clock &clock)
{
    procedures::Stp_insitsrqv(s, baixa, clock);
}

void BaixaEstoqueDaMateriaPrima(Session &s, const Parameters &baixa, const Clock &clock)
{
    BaixaEstoqueDaVenda(s, baixa, clock);
}

void GravarEnderecoDoPedido(Session &s, const Parameters &endereco)
{
    procedures::Stp_endent(s, endereco);
}

void GravarEnderecoDaVenda(Session &s, const VendaCompleta &venda, qint64 nrven, qint64 empresa)
{
    if (!venda.endereco)
        return;
    Parameters e = *venda.endereco;
    e.set(QStringLiteral("nrven_v"), nrven);
    e.set(QStringLiteral("cdemp"), empresa);
    GravarEnderecoDoPedido(s, e);
}

void GravarValoresFinaisDaVenda(Session &s, const VendaCompleta &venda, qint64 nrven, qint64 empresa)
{
    AtualizarParaAVenda(s,
                        AtualizacaoDaVenda{QStringLiteral("T_VENDAS"), venda.atualizacaoFinal,
                                           {{QStringLiteral("CDEMP_V"), empresa}}, {}, {},
                                           {QStringLiteral("NRVEN_V")}},
                        nrven);
}

int GravaContasReceber(Session &s, const Parameters &titulos)
{
    return procedures::stp_insTitPorVend(s, titulos);
}

void GravarLinhaDaVenda(Session &s, const LinhaDaVenda &l, qint64 nrven)
{
    RequireTransaction(s, "GravarLinhaDaVenda");
    sql::Batch b;
    rows::row(b, l.tabela, l.colunas, l.colunasComONumero, nrven);
    b.run(s);
}

void AtualizarParaAVenda(Session &s, const AtualizacaoDaVenda &a, qint64 nrven)
{
    RequireTransaction(s, "AtualizarParaAVenda");
    sql::Batch b;
    atualizar(b, a, nrven);
    if (!b.isEmpty())
        b.run(s);
}

void ReservarParaAVenda(Session &s, const ReservaDaVenda &r, qint64 nrven)
{
    RequireTransaction(s, "ReservarParaAVenda");
    sql::Batch b;
    const int conferir = reservar(s.dialect(), b, r, nrven);
    b.run(s);
    if (conferir >= 0 && b.rows(conferir).isEmpty())
        throw Error(r.recusa);
}

void DescontarNosTitulos(Session &s, const DescontoNosTitulos &d, qint64 empresa, qint64 nrven, const QDateTime &agora)
{
    RequireTransaction(s, "DescontarNosTitulos");
    sql::Batch b;
    descontarDosTitulos(b, d, empresa, nrven, agora);
    b.run(s);
}

void GravarPagamentosDaVenda(Session &s, const VendaCompleta &venda, qint64 nrven, const QDateTime &agora)
{
    RequireTransaction(s, "GravarPagamentosDaVenda");
    sql::Batch b;
    PagamentosDaVenda(s.dialect(), b, venda, nrven, agora);
    if (!b.isEmpty())
        b.run(s);
}

QString FalhaNoPasso(const PassoDaGravacao &passo, const QString &erro)
{
    if (passo.mensagem.isEmpty())
        return QStringLiteral("%1%2 Nada foi gravado.").arg(passo.escritor, erro);
    return QStringLiteral("%1 Nada foi gravado. %2%3").arg(passo.mensagem, passo.escritor, erro);
}

std::optional<QString> PassoQueFalha(Session &s, const std::function<void(PassoAtual &passo)> &passos,
                                     PassoAtual *falhou)
{
    PassoAtual passo = nullptr;
    try {
        Transaction tentativa(s);
        passos(passo);
        // The guard rolls everything back.
    } catch (const Error &e) {
        if (falhou)
            *falhou = passo;
        if (passo)
            return FalhaNoPasso(*passo, e.message());
    } catch (...) {
    }
    return std::nullopt;
}

qint64 GravarItemPorPassos(Session &s, const ItemDaVendaCompleta &item, qint64 nrven, qint64 empresa,
                           const PassosDoItem &passos, PassoAtual &passo,
                           const std::function<void(qint64 registro)> &depoisDaLinha, const Clock &clock)
{
    const auto daLinha = [empresa](qint64 registro, const QList<QPair<QString, QVariant>> &valores) {
        return AtualizacaoDaVenda{QStringLiteral("T_ITSVEN"), valores,
                                  {{QStringLiteral("REGISTRO"), registro}, {QStringLiteral("EMPVEN"), empresa}}};
    };
    passo = &passos.item;
    Parameters linha = item.entradasDoItem ? item.entradasDoItem->named() : item.item;
    linha.set(QStringLiteral("nrven_iv"), nrven);
    const qint64 registro = GravaItensDaVenda(s, linha);
    passo = &passos.estoque;
    std::optional<Parameters> baixa = item.baixa;
    if (item.entradasDaBaixa)
        baixa = item.entradasDaBaixa->named();
    if (baixa) {
        baixa->set(QStringLiteral("nrven_V"), nrven);
        BaixaEstoqueDaVenda(s, *baixa, clock);
    }
    passo = &passos.dados;
    AtualizarParaAVenda(s, daLinha(registro, item.valoresDaLinha), nrven);
    if (depoisDaLinha)
        depoisDaLinha(registro);
    for (qsizetype m = 0; m < item.materiasPrimas.size(); ++m) {
        passo = &passos.materiaPrima;
        Parameters mp = item.materiasPrimas.at(m);
        mp.set(QStringLiteral("nrven_iv"), nrven);
        const qint64 registroDaMp = GravaMateriaPrimaDoItem(s, mp);
        passo = &passos.dadosDaMateriaPrima;
        AtualizarParaAVenda(s, daLinha(registroDaMp, item.valoresDasMateriasPrimas.value(m)), nrven);
        if (m < item.baixasDasMateriasPrimas.size()) {
            passo = &passos.estoqueDaMateriaPrima;
            Parameters b = item.baixasDasMateriasPrimas.at(m);
            b.set(QStringLiteral("nrven_V"), nrven);
            BaixaEstoqueDaMateriaPrima(s, b, clock);
        }
        if (m < item.formulas.size()) {
            passo = &passos.formulas;
            Parameters f = item.formulas.at(m);
            f.set(QStringLiteral("nrven"), nrven);
            f.set(QStringLiteral("id_itsven"), registro);
            f.set(QStringLiteral("empven"), empresa);
            GravarFormulaDoPedido(s, f);
        }
    }
    return registro;
}

} // namespace vx
