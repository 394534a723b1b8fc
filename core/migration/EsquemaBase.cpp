#include "core/migration/EsquemaBase.h"

#include "core/db/EstatisticasDoSQLite.h"
#include "core/db/Session.h"
#include "core/entities/Tables.h"
#include "core/migration/BuscaDeCeps.h"
#include "core/migration/BuscaDeClientes.h"
#include "core/migration/IndiceDaBuscaDeProdutos.h"
#include "core/migration/ColunasCalculadas.h"
#include "core/migration/ColunasObrigatorias.h"
#include "core/migration/DadosIniciais.h"
#include "core/migration/GatilhosDeCarimbo.h"
#include "core/migration/ObjetosDasVendas.h"
#include "core/migration/TAtualizacaoDoBanco.h"
#include "core/migration/TabelasDoEsquema.h"
#include "core/migration/TotaisDoCaixa.h"
#include "core/migration/Visoes.h"
#include "core/orm/Ddl.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <array>

namespace vx {

namespace {

bool mesmoNome(const orm::ColumnDef &a, const orm::ColumnDef &b)
{
    return a.bareColumnName().compare(b.bareColumnName(), Qt::CaseInsensitive) == 0;
}

// Defaults that differ between the engines are written as tokens in the
// definition files.
QString padraoNoMotor(const QString &padrao, const Dialect &d)
{
    if (padrao == QLatin1String("{agora}"))
        return d.isSQLite() ? QStringLiteral("(%1)").arg(d.now()) : d.now();
    if (padrao == QLatin1String("{falso}"))
        return d.isSQLite() ? QStringLiteral("0") : QStringLiteral("FALSE");
    if (padrao == QLatin1String("{uuid}"))
        return d.isSQLite() ? QStringLiteral("(lower(hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || "
                                             "substr(hex(randomblob(2)), 2) || '-' || substr('89ab', 1 + (abs(random()) "
                                             "% 4), 1) || substr(hex(randomblob(2)), 2) || '-' || hex(randomblob(6))))")
                            : QStringLiteral("(gen_random_uuid()::text)");
    return padrao;
}

struct Restricao
{
    const char *tabela;
    QString (*texto)(const Dialect &);
};

QString chkVersao(const Dialect &d)
{
    // The stored version holds digits and dots only.
    return d.isSQLite() ? QStringLiteral("CONSTRAINT CHK_VersaoFormat CHECK (VERSAO_DB NOT GLOB '*[^0-9.]*')")
                        : QStringLiteral("CONSTRAINT CHK_VersaoFormat CHECK (VERSAO_DB !~ '[^0-9.]')");
}

const QList<Restricao> &restricoesDoEsquema()
{
    static const QList<Restricao> r = {
        {"T_CONFIG", &chkVersao},
        {"T_ENDCLI",
         [](const Dialect &) {
             return QStringLiteral("CONSTRAINT CK_ENDCLI_TIPO CHECK (TIPO_ENDERECO IN ('COM', 'COB', 'ENT'))");
         }},
        {"T_PedidosOnLine",
         [](const Dialect &) {
             return QStringLiteral("CONSTRAINT CK_T_PedidosOnLine_STATUS CHECK (STATUS IN ('ABERTO', 'CONFIRMADO', "
                                   "'CANCELADO', 'EXPIRADO'))");
         }},
        {"T_PedidosOnLineItens",
         [](const Dialect &) {
             return QStringLiteral("CONSTRAINT FK_T_PedidosOnLineItens_Pedido FOREIGN KEY (ID_PEDIDO) REFERENCES "
                                   "T_PedidosOnLine (ID)");
         }},
        {"T_PedidosOnLineComboEscolhas",
         [](const Dialect &) {
             return QStringLiteral("CONSTRAINT FK_T_PedidosOnLineComboEscolhas_PedidoItem FOREIGN KEY (ID_PEDIDO_ITEM) "
                                   "REFERENCES T_PedidosOnLineItens (ID)");
         }},
        {"StoreHours",
         [](const Dialect &) { return QStringLiteral("CONSTRAINT CHK_DayOfWeek CHECK (day_of_week BETWEEN 0 AND 6)"); }},
        {"production_order_status",
         [](const Dialect &) {
             return QStringLiteral("CONSTRAINT CK_order_status_valid CHECK (status IN ('SEPARACAO', 'PRODUCAO', "
                                   "'CONCLUIDA', 'CANCELADA'))");
         }},
        {"T_AdesaoProgressiva",
         [](const Dialect &) {
             return QStringLiteral("CONSTRAINT CK_T_AdesaoProgressiva_Perc CHECK (PercIBS BETWEEN 0 AND 100)");
         }},
        {"T_FaseTeste",
         [](const Dialect &) {
             return QStringLiteral(
                 "CONSTRAINT CK_T_FaseTeste_Range CHECK (PercIBS BETWEEN 0 AND 100 AND PercCBS BETWEEN 0 AND 100)");
         }},
    };
    return r;
}

QString minusculo(const QString &s)
{
    return s.toLower();
}

} // namespace

// ---- TabelaDoEsquema ----

TabelaDoEsquema::TabelaDoEsquema(const orm::TableDef *definicao) : m_nome(definicao->tableName()), m_origem(definicao)
{
    std::vector<orm::ColumnDef> colunas(definicao->columns.begin(), definicao->columns.end());
    // The entity's type holds; the schema's default and NOT NULL complete it.
    for (const orm::ColumnDef &padrao : definicao->schemaDefaults) {
        auto it = std::find_if(colunas.begin(), colunas.end(),
                               [&](const orm::ColumnDef &c) { return mesmoNome(c, padrao); });
        if (it == colunas.end())
            throw std::logic_error(std::string("VX_SCHEMA_DEFAULT of a column the entity does not map: ")
                                   + definicao->table + "." + padrao.property);
        if (!it->defaultSql && padrao.defaultSql)
            it->defaultSql = padrao.defaultSql;
        if (padrao.has(orm::ColumnFlag::NotNull))
            it->flags |= orm::ColumnFlag::NotNull;
    }
    for (const orm::ColumnDef &extra : definicao->schemaColumns) {
        if (std::any_of(colunas.begin(), colunas.end(), [&](const orm::ColumnDef &c) { return mesmoNome(c, extra); }))
            throw std::logic_error(std::string("VX_SCHEMA of a column declared before: ") + definicao->table + "."
                                   + extra.property);
        colunas.push_back(extra);
    }
    montar(m_sqlite, colunas, Dialect::sqlite());
    montar(m_postgresql, colunas, Dialect::postgresql());
}

void TabelaDoEsquema::montar(PorMotor &alvo, const std::vector<orm::ColumnDef> &colunas, const Dialect &dialect)
{
    alvo.colunas = colunas;
    // PostgreSQL would store these and pay for them at every insert: its
    // table has none of them (ColunasCalculadas).
    if (dialect.isPostgreSQL())
        std::erase_if(alvo.colunas, [](const orm::ColumnDef &c) { return ColunasCalculadas::calculadaNaLeitura(c); });
    for (orm::ColumnDef &c : alvo.colunas) {
        if (!c.defaultSql || c.has(orm::ColumnFlag::Generated))
            continue;
        m_textos.push_back(padraoNoMotor(QString::fromLatin1(c.defaultSql), dialect).toLatin1());
        c.defaultSql = m_textos.back().constData();
    }
    alvo.definicao = orm::TableDef{m_origem->className, m_origem->scope, m_origem->table,
                                   std::span<const orm::ColumnDef>(alvo.colunas.data(), alvo.colunas.size()),
                                   m_origem->flags};
}

const orm::TableDef &TabelaDoEsquema::definicao(const Dialect &dialect) const
{
    return dialect.isSQLite() ? m_sqlite.definicao : m_postgresql.definicao;
}

QStringList TabelaDoEsquema::restricoes(const Dialect &dialect) const
{
    QStringList out;
    for (const Restricao &r : restricoesDoEsquema())
        if (m_nome.compare(QLatin1String(r.tabela), Qt::CaseInsensitive) == 0)
            out << r.texto(dialect);
    return out;
}

QString TabelaDoEsquema::criar(const Dialect &dialect) const
{
    QString sql = orm::Ddl::createTable(definicao(dialect), dialect, true);
    const QStringList r = restricoes(dialect);
    if (!r.isEmpty() && sql.endsWith(QLatin1String("\n)"))) {
        sql.chop(2);
        sql += QStringLiteral(",\n  ") + r.join(QStringLiteral(",\n  ")) + QStringLiteral("\n)");
    }
    return sql;
}

// ---- EsquemaBase ----

namespace EsquemaBase {

const std::deque<TabelaDoEsquema> &Tabelas()
{
    static const std::deque<TabelaDoEsquema> tabelas = [] {
        std::deque<TabelaDoEsquema> t;
        for (const orm::TableDef *e : entities::allTables()) {
            if (e->isView() || e->isRecord() || e->isSecondary())
                continue;
            t.emplace_back(e);
        }
        for (const orm::TableDef *s : TabelasDoEsquema::SemEntidade())
            t.emplace_back(s);
        return t;
    }();
    return tabelas;
}

const TabelaDoEsquema *Tabela(const QString &nome)
{
    for (const TabelaDoEsquema &t : Tabelas())
        if (t.nome().compare(nome, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

const QList<IndiceDoEsquema> &Indices()
{
    auto i = [](const char *nome, const char *tabela, QStringList colunas, bool unico = false) {
        return IndiceDoEsquema{QString::fromLatin1(nome), QString::fromLatin1(tabela), std::move(colunas), unico, {}};
    };
    // An index of the rows whose first column has a value: the lookups are
    // by a value or a range of them (which no null meets), and a row
    // written without it, as every new sale is, adds no entry.
    auto comValor = [&i](const char *nome, const char *tabela, QStringList colunas, bool unico = false) {
        IndiceDoEsquema indice = i(nome, tabela, std::move(colunas), unico);
        indice.onde = indice.colunas.first() + QStringLiteral(" IS NOT NULL");
        return indice;
    };
    static const QList<IndiceDoEsquema> indices = {
        // The receivables list in its due-date order: a month's first page
        // reads its rows in order and stops, instead of sorting the month.
        i("IX_T_REC_VENCIMENTO", "T_REC", {"VENTIT", "VALTIT", "AUTOCOD"}),
        // Each listed title counts its customer's later titles: one range
        // per row rather than every title of the customer.
        i("IX_T_REC_CLIENTE_VENCIMENTO", "T_REC", {"CODCLI", "EMPCLI", "VENTIT"}),
        // The payables list in its due-date order, read in order and stopped
        // at the page's end.
        i("IX_T_PAG_VENCIMENTO", "T_PAG", {"VENTIT", "AUTOCOD"}),
        // The payables list's totals: the open titles of a period grouped by
        // what their charges depend on, summed from the index alone.
        i("IX_T_PAG_TOTAIS", "T_PAG",
          {"STATIT", "VENTIT", "JURDIA", "MULVEN", "VALTIT", "PCTIT", "OUTDESP", "VLOFICIO", "VLDESC"}),
        // The cash book's day view and balances, by carrier and date or by date
        // alone; status and value ride along so the sums never read the table.
        i("IX_T_FLUXOCX_CODPOR_DATALAN", "T_FLUXOCX", {"CODPOR", "DATALAN", "STATUS", "VALOR"}),
        i("IX_T_FLUXOCX_DATALAN", "T_FLUXOCX", {"DATALAN", "STATUS", "VALOR"}),
        // The day sums' own key, which their triggers add to.
        i("UX_T_FLUXOCX_DIA", "T_FLUXOCX_DIA", {"DIA", "CDEMP", "CODUSU", "CODPOR", "CDTPG", "STATUS"}, true),
        i("IX_t_pgcaixa_nrven", "T_PGCAIXA", {"nrven"}),
        i("IX_T_ITENS_CCLASSTRIB_ID", "T_ITENS", {"CCLASSTRIB_ID"}),
        i("IX_T_ITENS_CCLASSTRIB", "T_ITENS", {"CCLASSTRIB"}),
        i("UX_T_CCLASSTRIB_COD", "T_CCLASSTRIB", {"CST_IBS_CBS", "CCLASSTRIB"}, true),
        i("UQ_production_orders_external_code", "production_orders", {"external_code"}, true),
        i("UX_order_status_hist", "production_order_status", {"order_id", "event_time"}, true),
        i("IX_order_finished_goods_order", "order_finished_goods", {"order_id"}),
        i("IX_order_raw_materials_order", "order_raw_materials", {"order_id"}),
        i("IX_order_raw_materials_component", "order_raw_materials", {"component_code"}),
        i("UX_bom_headers", "bom_headers", {"tenant_id", "product_code", "version"}, true),
        i("IX_bom_items_bom", "bom_items", {"bom_id", "line_number"}),
        // An accessory is linked to an equipment once.
        i("UX_t_acessEquip", "t_acessEquip", {"cdEquip", "cdAcess"}, true),
        // An item is in a list once.
        i("UX_t_lispres_item", "t_lispres", {"nrlista", "cdemp", "cditem", "empitem"}, true),
        i("IX_t_auditoriaEstoque_data", "t_auditoriaEstoque", {"data"}),
        i("IX_t_auditoriaEstoque_cditem", "t_auditoriaEstoque", {"cditem"}),
        i("IX_t_auditoriaEstoque_cdemp_cditem", "t_auditoriaEstoque", {"cdemp", "cditem"}),
        i("IX_t_auditoriaEstoque_usuario", "t_auditoriaEstoque", {"usuario"}),
        i("IX_t_nfs_autocod_cdemp", "T_NFS", {"autocod", "cdemp"}),
        i("IX_t_nfs_emis", "T_NFS", {"emis"}),
        // The issued-invoices list in its own order, the sort keys written
        // exactly as its query writes them (null dates, numbers and texts
        // read as their first value): the whole register's first page reads
        // its rows in order and stops, instead of sorting every invoice.
        i("IX_T_NFS_ORDEM_DA_LISTA", "T_NFS",
          {"COALESCE(emis, '1900-01-01 00:00:00')", "COALESCE(numnf, 0)", "COALESCE(modelo, '')",
           "COALESCE(serie, '') DESC", "autocod"}),
        // No two invoices of a company share a number in one model and series.
        i("UX_T_NFS_NUMERO", "T_NFS", {"CDEMP", "MODELO", "SERIE", "NUMNF"}, true),
        i("UX_T_OFS_NUMOF", "T_OFS", {"NUMOF"}, true),
        // No two service invoices of a company share a number.
        i("UX_T_NFSV_NUMERO", "T_NFSV", {"CDEMP", "NUMNF"}, true),
        i("IX_t_itnfs_codnf_cdemp", "T_ITNFS", {"codnf", "cdemp"}),
        i("IX_t_itnfs_cfop", "T_ITNFS", {"cfop"}),
        i("IX_StoreHours_StoreDay", "StoreHours", {"store_id", "day_of_week"}),
        i("UX_T_PedidosOnLine_PUBLIC_TOKEN", "T_PedidosOnLine", {"PUBLIC_TOKEN"}, true),
        i("IX_T_PedidosOnLine_STATUS_DTPEDIDO", "T_PedidosOnLine", {"STATUS", "DT_PEDIDO"}),
        i("IX_T_PedidosOnLine_CLIENTE_DTPEDIDO", "T_PedidosOnLine", {"CDCLI", "DT_PEDIDO"}),
        i("IX_T_PedidosOnLineItens_PEDIDO", "T_PedidosOnLineItens", {"ID_PEDIDO"}),
        i("IX_T_PedidosOnLineComboEscolhas_PEDIDOITEM", "T_PedidosOnLineComboEscolhas", {"ID_PEDIDO_ITEM"}),
        // The backstops of the numbers the counters hand out, and the balance
        // row of a product in a company, which the stock ledger and the
        // product trigger look up by product first.
        i("UQ_T_VENDAS_NRVEN_V", "T_VENDAS", {"NRVEN_V"}, true),
        i("UQ_T_REC_NRTIT_SEQTIT", "T_REC", {"NRTIT", "SEQTIT"}, true),
        // A card sale of the other sales system billed once per payment type.
        i("UQ_T_TRANSFREC_NRVEN_CDTPG", "T_TRANSFREC", {"NRVEN", "CDTPG"}, true),
        // A sale sent again by a terminal that lost its acknowledgement.
        comValor("UX_T_VENDAS_ID_VENDA_TERMINAL", "T_VENDAS", {"ID_VENDA_TERMINAL"}, true),
        i("UQ_T_SALDOIT_ITEM_EMP", "T_SALDOIT", {"CDITEM", "EMPITEM", "CDEMP"}, true),
        // The counter's scan (barcode, former code, open reservations), the
        // lines of a sale and of a product, and what the cancellation finds
        // by sale and opening: each stays one index lookup however long the
        // shop's history.
        // One product's history in posting order, and the movements of a
        // company or of a kind in a period: the stock consultations page by
        // them and the running-balance recomputation walks the first. The
        // history carries each movement's date, store, direction and
        // quantity, which never change once posted: the daily position finds
        // a product's last movement before a period, and sums the period's,
        // from the index alone instead of visiting every movement's row.
        i("IX_T_MOVEST_ITEM_HISTORICO", "T_MOVEST", {"CDITEM", "EMPITEM", "NRLAN", "DATA", "CDEMP", "ST", "QTDE"}),
        i("IX_T_MOVEST_EMP_DATA", "T_MOVEST", {"CDEMP", "DATA"}),
        i("IX_T_MOVEST_ESPECIE_DATA", "T_MOVEST", {"ESPECIE", "DATA"}),
        // The movements one document made: the order cancellation gives back
        // its sale's exits, the production screens sum what an order posted.
        // A document's number grows with the shop, so its entries go to the
        // end of the index, a page or two per sale.
        i("IX_T_MOVEST_DOCUMENTO", "T_MOVEST", {"NUMDOC", "ESPECIE"}),
        // Movements without the moment they were recorded (written before it
        // was kept): the login fills them and finds, through this index, that
        // none is left without reading the table.
        IndiceDoEsquema{QStringLiteral("IX_T_MOVEST_SEM_LANCAMENTO"), QStringLiteral("T_MOVEST"),
                        {QStringLiteral("NRLAN")}, false, QStringLiteral("DATALAN IS NULL")},
        i("IX_T_ITENS_BARCODEIT", "T_ITENS", {"BARCODEIT"}),
        i("IX_T_ITENS_OLDCOD", "T_ITENS", {"OLDCOD"}),
        // The product search's order and its keyset (description, then
        // code), with the other columns it searches and the active mark: the
        // search tests the next products in this order without reading their
        // rows.
        i("IX_T_ITENS_BUSCA", "T_ITENS", {"DEITEM", "CDITEM", "MRCITEM", "COD_DO_FAB", "BARCODEIT", "ATIVOSN"}),
        i("IX_T_ITENS_COD_DO_FAB", "T_ITENS", {"COD_DO_FAB"}),
        // The stock consultations' product lists (the current and the daily
        // position, the managerial inventory) in their description order,
        // the sort key written exactly as their queries write it: a first
        // page reads the register in order and stops, instead of working out
        // every product's balances and sorting them all.
        i("IX_T_ITENS_ORDEM_DO_ESTOQUE", "T_ITENS", {"COALESCE(DEITEM, '')", "CDITEM"}),
        i("IX_T_FORMULAS_ITEM", "T_FORMULAS", {"CDITEM", "EMPITEM"}),
        i("IX_T_FORMULAS_MATPRIMA", "T_FORMULAS", {"MATPRIMA", "EMPITEMMP"}),
        i("IX_T_ITSVEN_VENDA", "T_ITSVEN", {"NRVEN_IV", "EMPVEN"}),
        i("IX_T_ITSVEN_ITEM", "T_ITSVEN", {"CDITEM_IV", "EMPITEM"}),
        i("IX_T_ITSRQV_VENDA", "T_ITSRQV", {"NRVEN_V", "EMPVEN"}),
        i("IX_T_REC_VENDA", "T_REC", {"NRVEN", "EMPVEN"}),
        i("IX_T_PGCAIXA_NRCX", "T_PGCAIXA", {"NRCX"}),
        i("IX_t_itreserv_item", "t_itreserv", {"cditem", "empitem"}),
        // The lines of one requisition (its write-off, cancellation and the
        // transfer that imports it), and the open lines asked of a store.
        i("IX_T_REQVEN_REQUISICAO", "T_REQVEN", {"NRVEN", "EMPVEN"}),
        i("IX_T_REQVEN_FORNECEDORA", "T_REQVEN", {"CDEMP", "ST", "DATA"}),
        // The reservations of one transfer, settled or cancelled together.
        i("IX_t_itreserv_obs", "t_itreserv", {"obs"}),
        // The rows the product statement of the selling screens joins per
        // item: promotions still valid, the city's prices, the tax situation
        // and classification, the station's fiscal-printer code.
        i("IX_T_ITPROMO_ITEM", "T_ITPROMO", {"CDITEM", "EMPITEM", "DATA_PROMO"}),
        i("IX_T_CUSTOCID_ITEM", "T_CUSTOCID", {"CDITEM", "EMPITEM", "CODIBGE"}),
        i("IX_T_CST_CODCST", "T_CST", {"CODCST"}),
        i("IX_T_CLASFIS_CODCLA", "T_CLASFIS", {"CODCLA"}),
        // The order screen's item query reads the latest price change of the
        // item; its credit panel reads the customer's cheques.
        i("IX_T_ALTPRCIT_ITEM", "T_ALTPRCIT", {"CDITEM", "EMPITEM", "DATALT"}),
        // The products suggested with one sold.
        i("IX_T_ITAGREG_ITEM", "T_ITAGREG", {"CDITEM", "EMPITEM"}),
        // A vehicle is known by its plate: two registers of one plate would split its loads.
        i("UQ_T_FROTA_PLACA", "T_FROTA", {"PLACA"}, true),
        i("IX_T_CHEQUES_CLIENTE", "T_CHEQUES", {"CDCLI", "EMPCLI", "STATUS"}),
        i("IX_t_ecfCST_CST_PC", "t_ecfCST", {"codcst", "nomepc"}),
        // The customer list: its default sort, the customers of a responsible
        // and of a postal code, and the per-customer reads of its period
        // conditions and days columns (sales, quotes, invoices, open titles).
        i("IX_T_CLI_DECLI", "T_CLI", {"DECLI"}),
        i("IX_T_CLI_CONV", "T_CLI", {"CONV"}),
        i("IX_T_CLI_CEPCLI", "T_CLI", {"CEPCLI"}),
        i("IX_T_VENDAS_CLIENTE", "T_VENDAS", {"CDCLI_V", "EMISVEN_V"}),
        // The customer report: the whole register in its name order, the
        // sort key written as its query writes it, read in order instead of
        // sorted; and each customer's order figures summed from an index in
        // the customer's order, without a visit to the sales or a sort.
        i("IX_T_CLI_NOME_DO_RELATORIO", "T_CLI", {"COALESCE(DECLI, '')", "CDCLI"}),
        i("IX_T_VENDAS_CLIENTE_TOTAIS", "T_VENDAS",
          {"CDCLI_V", "EMPCLI", "STATUS_V", "RESTRINGE_V", "TOTVEN_V", "EMISVEN_V"}),
        // The list's totals (active, inactive, credit limits) read from an
        // index, without a visit to each customer's row.
        i("IX_T_CLI_TOTAIS", "T_CLI", {"CDCLI", "ATIVOCLI", "LMTCREDCLI"}),
        // The billing and ranking screen reads one period of sales, of every
        // company or of one (the company tested in the index, beside the
        // date), and per sale the latest live invoice and its lines; the
        // customer list's "Pedidos" view reads the customers of a period's
        // live sales from the index alone.
        i("IX_T_VENDAS_EMISSAO_CLIENTE", "T_VENDAS", {"EMISVEN_V", "CDEMP_V", "STATUS_V", "CDCLI_V"}),
        // The order consultation's other periods: by the effected date, the
        // cancellation's status date and, for recyclables, the collection
        // date; a month of a long history is read as a range, not a scan.
        // The status index stays whole: it also finds the orders of one
        // status, dated or not.
        comValor("IX_T_VENDAS_EFETIVADAS", "T_VENDAS", {"DTEFETIV", "CDEMP_V"}),
        i("IX_T_VENDAS_STATUS_DATA", "T_VENDAS", {"STATUS_V", "DTSTAT_V"}),
        comValor("IX_T_VENDAS_ENTREGAS", "T_VENDAS", {"PRZENT_V", "CDEMP_V"}),
        i("IX_T_NFS_VENDA", "T_NFS", {"NRVEN", "AUTOCOD"}),
        i("IX_T_ITNFS_ITEM_DA_VENDA", "T_ITNFS", {"REGITSVEN", "CODNF"}),
        i("IX_T_ORC_CLIENTE", "T_ORC", {"CDCLI", "DATA"}),
        i("IX_T_NFS_CLIENTE", "T_NFS", {"CDCLI", "EMIS"}),
        // The issued-invoices totals add up every invoice by customer: with
        // the amounts they read in the index, SQLite reads the whole
        // register in customer order without visiting a row of the table.
        i("IX_T_NFS_TOTAIS_POR_CLIENTE", "T_NFS", {"CDCLI", "ST", "CFOP", "VLNF", "VLPRO", "VLDES"}),
        i("IX_T_REC_CLIENTE", "T_REC", {"CODCLI", "STATIT", "VENTIT"}),
        // Two terminals opening the fiscal-printer screen at once fill in the
        // same missing codes: one row per printer and payment type, and per
        // printer and tax-situation code.
        i("UX_t_ecftpg_nomepc_cdtpg", "t_ecftpg", {"nomepc", "cdtpg"}, true),
        i("UX_t_ecfcst_nomepc_codcst", "t_ecfCST", {"nomepc", "codcst"}, true),
        // The terminal register is read and updated within a company.
        i("IX_t_pdv_cdemp", "t_pdv", {"cdemp"}),
        // A product's supplier codes, and the entry book by supplier (both
        // renamed when two suppliers are unified).
        i("IX_t_itfor_item", "t_itfor", {"cditem", "empitem"}),
        i("IX_T_LVENT_FOR", "T_LVENT", {"CDFOR", "EMPFOR"}),
        // Two terminals entering the same supplier's invoice at once: one
        // entered note per supplier, register company, number, model and
        // series.
        IndiceDoEsquema{QStringLiteral("UQ_T_PDC_NOTA"), QStringLiteral("T_PDC"),
                        {QStringLiteral("CodFor"), QStringLiteral("empfor"), QStringLiteral("nrNFC"),
                         QStringLiteral("modelo"), QStringLiteral("serie")},
                        true, QStringLiteral("StaReq = 'E'")},
        // A supplier's NF-e imported twice (two terminals, or the file and
        // the distribution's copy) is one entry note: one note per access key.
        IndiceDoEsquema{QStringLiteral("UX_T_PDC_IDNFE"), QStringLiteral("T_PDC"), {QStringLiteral("idnfe")}, true,
                        QStringLiteral("LENGTH(idnfe) = 44")},
        // Two terminals opening the same operator's register at once get one
        // register: one open row per company, user and opening day.
        IndiceDoEsquema{QStringLiteral("UX_T_CXABE_ABERTO"), QStringLiteral("T_CXABE"),
                        {QStringLiteral("CODEMP"), QStringLiteral("CODUSU"), QStringLiteral("DATABE")}, true,
                        QStringLiteral("DATFEC IS NULL")},
        // A boleto's own number is handed out once per carrier: two stations
        // numbering at once, or a title numbered twice, meet this key.
        IndiceDoEsquema{QStringLiteral("UX_T_REC_NOSSONUM"), QStringLiteral("T_REC"),
                        {QStringLiteral("CODPOR"), QStringLiteral("NOSSONUM")}, true, QStringLiteral("NOSSONUM <> ''")},
        // One register row per carrier code: the boleto screens, the
        // remittance and the counters all find the account by it.
        IndiceDoEsquema{QStringLiteral("UX_T_BCO_CDBAN"), QStringLiteral("T_BCO"), {QStringLiteral("CDBAN")}, true,
                        QStringLiteral("CDBAN <> ''")},
        // Two terminals launching items on one new tab number at once get one
        // open tab: the second insert finds the first one's row.
        IndiceDoEsquema{QStringLiteral("UX_T_COMANDA_ABERTA"), QStringLiteral("T_COMANDA"),
                        {QStringLiteral("CDEMP"), QStringLiteral("NRCOMAN")}, true, QStringLiteral("ST = 'A'")},
    };
    return indices;
}

const QStringList &IndicesSubstituidos()
{
    // The balance key in company-first order, which no lookup by product
    // could use; UQ_T_SALDOIT_ITEM_EMP holds the same columns.
    // IX_t_Rec_Ventit is the leading column of IX_T_REC_VENCIMENTO,
    // IX_T_VENDAS_EMISSAO the leading columns of IX_T_VENDAS_EMISSAO_CLIENTE
    // and IX_T_ITENS_DEITEM the leading columns of IX_T_ITENS_BUSCA.
    // IX_t_vendas_nrven_cdemp led by the sale number that UQ_T_VENDAS_NRVEN_V
    // already keeps unique: every lookup and order by number finds its row
    // there, and each sale wrote one more page for it at its commit.
    // IX_T_ITENS_CDITEM_DEITEM was the product search's description order,
    // which the search's own tables keep now; every product write kept it.
    // IX_T_VENDAS_EMP_EMISSAO (company, issue date) read a company's period:
    // IX_T_VENDAS_EMISSAO_CLIENTE reads the same period as a range of dates
    // and tests the company in the index, without a visit to the other
    // companies' rows; every sale wrote one more entry for it.
    // UQ_T_VENDAS_ID_VENDA_TERMINAL, IX_T_VENDAS_EFETIVACAO and
    // IX_T_VENDAS_ENTREGA held an entry for every sale without the terminal's
    // id, the effected date or the delivery date, which no lookup reads:
    // their UX_/IX_ namesakes above hold only the rows that have it.
    // IX_T_MOVEST_ITEM_NRLAN is the leading columns of IX_T_MOVEST_ITEM_HISTORICO.
    static const QStringList nomes{QStringLiteral("IX_T_MOVEST_ITEM_NRLAN"), QStringLiteral("UQ_T_SALDOIT_EMP_ITEM"),   QStringLiteral("IX_t_Rec_Ventit"),
                                   QStringLiteral("IX_T_VENDAS_EMISSAO"),     QStringLiteral("IX_T_ITENS_DEITEM"),
                                   QStringLiteral("IX_t_vendas_nrven_cdemp"), QStringLiteral("IX_T_ITENS_CDITEM_DEITEM"),
                                   QStringLiteral("IX_T_VENDAS_EMP_EMISSAO"), QStringLiteral("UQ_T_VENDAS_ID_VENDA_TERMINAL"),
                                   QStringLiteral("IX_T_VENDAS_EFETIVACAO"),  QStringLiteral("IX_T_VENDAS_ENTREGA")};
    return nomes;
}

namespace {

// Table names come from the schema or the catalogue; quoted all the same.
QString identificador(QString nome)
{
    nome.replace(u'"', QStringLiteral("\"\""));
    return u'"' + nome + u'"';
}

QString criarIndice(const IndiceDoEsquema &i)
{
    return QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)%5")
        .arg(i.unico ? QStringLiteral("UNIQUE ") : QString(), i.nome, i.tabela, i.colunas.join(QStringLiteral(", ")),
             i.onde.isEmpty() ? QString() : QStringLiteral(" WHERE ") + i.onde);
}

} // namespace

QString linhasRepetidasDoIndice(Session &session, const IndiceDoEsquema &i)
{
    // NULLs never collide in a unique index, on either engine.
    QStringList condicoes;
    for (const QString &c : i.colunas)
        condicoes << c + QStringLiteral(" IS NOT NULL");
    if (!i.onde.isEmpty())
        condicoes << u'(' + i.onde + u')';
    const QString colunas = i.colunas.join(QStringLiteral(", "));
    constexpr int mostrados = 10;
    QSqlQuery q = session.exec(QStringLiteral("SELECT %1, COUNT(*) FROM %2 WHERE %3 GROUP BY %1 HAVING COUNT(*) > 1 "
                                              "ORDER BY %1")
                                   .arg(colunas, i.tabela, condicoes.join(QStringLiteral(" AND "))));
    QStringList grupos;
    int total = 0;
    while (q.next()) {
        ++total;
        if (grupos.size() == mostrados)
            continue;
        QStringList valores;
        for (int c = 0; c < i.colunas.size(); ++c)
            valores << i.colunas.at(c) + QStringLiteral(" = ") + q.value(c).toString().trimmed();
        grupos << QStringLiteral("%1 (%2 linhas)").arg(valores.join(QStringLiteral(", ")))
                      .arg(q.value(i.colunas.size()).toLongLong());
    }
    q.finish();
    if (total == 0)
        return {};
    QString texto = QStringLiteral("A chave única %1 da tabela %2 não foi criada: há linhas repetidas em (%3). ")
                        .arg(i.nome, i.tabela, colunas);
    texto += QStringLiteral("Repetidas: ") + grupos.join(QStringLiteral("; "));
    if (total > mostrados)
        texto += QStringLiteral("; e mais %1 grupo(s)").arg(total - mostrados);
    texto += QStringLiteral(". Nenhuma linha foi alterada ou apagada; corrija as repetições e a chave será criada no "
                            "próximo acesso ao banco.");
    return texto;
}

namespace {

// Lower-case names of the indexes of the schema's tables.
// The names the catalogue query gives, in lower case.
QStringList nomesDoBanco(Session &session, const QString &sqlite, const QString &postgres)
{
    QSqlQuery q = session.exec(session.dialect().isSQLite() ? sqlite : postgres);
    QStringList out;
    while (q.next())
        out << q.value(0).toString().toLower();
    q.finish();
    return out;
}

QStringList indicesDoBanco(Session &session)
{
    return nomesDoBanco(session, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'"),
                        QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = current_schema()"));
}

// The sale lines are read whole by the billing screen's rankings and
// totals (the whole history: a million lines and more), and PostgreSQL
// plans no more parallel workers for a scan than the table's size gives
// (three at a million lines), whatever the statement allows. With this
// storage parameter a statement that asks for more workers has them
// (AjustesDaConsulta); the others keep the server's per-statement limit
// (max_parallel_workers_per_gather), and its max_parallel_workers bounds
// them all.
constexpr int TrabalhadoresDasLinhasDeVenda = 8;

void garantirTrabalhadoresDasLinhas(ContextoDoPasso &ctx)
{
    if (!ctx.dialeto().isPostgreSQL())
        return;
    const QString desejado = QStringLiteral("parallel_workers=%1").arg(TrabalhadoresDasLinhasDeVenda);
    const QString atuais =
        ctx.sessao()
            .scalar(QStringLiteral("SELECT array_to_string(c.reloptions, ',') FROM pg_class c JOIN pg_namespace n ON "
                                   "n.oid = c.relnamespace WHERE n.nspname = current_schema() AND c.relname = 't_itsven'"))
            .toString();
    // Sent only when missing: it locks the table against its own kind of
    // change, and this runs at every login.
    if (!atuais.split(u',').contains(desejado))
        ctx.executar(QStringLiteral("ALTER TABLE T_ITSVEN SET (parallel_workers = %1)").arg(TrabalhadoresDasLinhasDeVenda));
}

QStringList gatilhosDoBanco(Session &session)
{
    return nomesDoBanco(session, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger'"),
                        QStringLiteral("SELECT t.tgname FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid "
                                       "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = "
                                       "current_schema() AND NOT t.tgisinternal"));
}

QStringList tabelasDoBanco(Session &session)
{
    return nomesDoBanco(session, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"),
                        QStringLiteral("SELECT table_name FROM information_schema.tables WHERE "
                                       "table_schema = current_schema() AND table_type = 'BASE TABLE'"));
}

QStringList visoesDoBanco(Session &session)
{
    return nomesDoBanco(session, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view'"),
                        QStringLiteral("SELECT table_name FROM information_schema.views WHERE "
                                       "table_schema = current_schema()"));
}

// The column as ALTER TABLE can add it to a table with rows: SQLite adds a
// column only with a constant default, and NOT NULL only with a default.
orm::ColumnDef colunaAcrescentavel(const orm::ColumnDef &c, const Dialect &d)
{
    orm::ColumnDef nova = c;
    if (d.isSQLite() && nova.defaultSql && QString::fromLatin1(nova.defaultSql).startsWith(u'('))
        nova.defaultSql = nullptr;
    if (d.isSQLite() && nova.has(orm::ColumnFlag::NotNull) && !nova.defaultSql)
        nova.flags &= ~std::uint32_t(orm::ColumnFlag::NotNull);
    return nova;
}

// On SQLite a stamp column added without its default would leave every row
// inserted later without a stamp, and the synchronisation picks rows by it:
// a trigger stamps those rows as the default would have.
QStringList carimboAoInserir(const orm::TableDef &def, const orm::ColumnDef &c, const Dialect &d)
{
    if (!d.isSQLite() || !c.defaultSql || !QString::fromLatin1(c.defaultSql).startsWith(u'('))
        return {};
    const QString coluna = c.bareColumnName();
    const QString tabela = QString::fromLatin1(def.table);
    const QString nome = QStringLiteral("TRG_%1_%2_AO_INSERIR").arg(tabela.toUpper(), coluna.toUpper());
    return {QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(nome),
            QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 FOR EACH ROW WHEN NEW.%3 IS NULL BEGIN UPDATE %2 "
                           "SET %3 = %4 WHERE rowid = NEW.rowid; END")
                .arg(nome, tabela, coluna, QString::fromLatin1(c.defaultSql))};
}

// What a fill needs around it: the triggers that would change the filled
// rows (dropped; the later steps of the login put them back) and the fill.
struct Preenchimento
{
    QString (*sql)(const Dialect &) = nullptr;
    QStringList gatilhos;
};

// The columns of `colunas` that the table's definition has and the
// database's table lacks, added to it. Gives the columns it added. With a
// fill, the rows the table had are filled before the columns take their
// defaults: PostgreSQL would give every existing row the current time.
QStringList acrescentarColunas(ContextoDoPasso &ctx, const TabelaDoEsquema &t, const QStringList &colunas,
                               const Preenchimento &preenchimento = {})
{
    const QStringList existentes = colunasDoBanco(ctx.sessao(), t.nome());
    if (existentes.isEmpty())
        return {};
    const Dialect &d = ctx.dialeto();
    const orm::TableDef &def = t.definicao(d);
    QStringList acrescentadas;
    QList<const orm::ColumnDef *> aRestaurar;
    for (const QString &coluna : colunas) {
        if (existentes.contains(coluna.toLower()))
            continue;
        for (const orm::ColumnDef &c : def.columns)
            if (c.bareColumnName().compare(coluna, Qt::CaseInsensitive) == 0) {
                orm::ColumnDef nova = colunaAcrescentavel(c, d);
                if (preenchimento.sql && d.isPostgreSQL() && (nova.defaultSql || nova.has(orm::ColumnFlag::NotNull))) {
                    nova.defaultSql = nullptr;
                    nova.flags &= ~std::uint32_t(orm::ColumnFlag::NotNull);
                    aRestaurar << &c;
                }
                ctx.executar(orm::Ddl::addColumn(def, nova, d));
                for (const QString &sql : carimboAoInserir(def, c, d))
                    ctx.executar(sql);
                acrescentadas << coluna.toUpper();
            }
    }
    if (acrescentadas.isEmpty() || !preenchimento.sql)
        return acrescentadas;
    for (const QString &g : preenchimento.gatilhos)
        for (const QString &sql : RemoverGatilho(g, t.nome(), d))
            ctx.executar(sql);
    ctx.executar(preenchimento.sql(d));
    const QString tabela = QString::fromLatin1(def.table);
    for (const orm::ColumnDef *c : aRestaurar) {
        if (c->defaultSql)
            ctx.executar(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 SET DEFAULT %3")
                             .arg(tabela, c->bareColumnName(), QString::fromLatin1(c->defaultSql)));
        if (c->has(orm::ColumnFlag::NotNull))
            ctx.executar(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 SET NOT NULL").arg(tabela, c->bareColumnName()));
    }
    return acrescentadas;
}

// A column added to a table's definition after databases were made, that a
// new index covers: a database whose version needs no block gets it here.
void adicionarColunasDoIndice(ContextoDoPasso &ctx, const IndiceDoEsquema &i)
{
    const TabelaDoEsquema *t = Tabela(i.tabela);
    if (!t)
        return;
    // A table added after the database was made, whose key the index is.
    if (!tabelaExiste(ctx.sessao(), i.tabela)) {
        ctx.executar(t->criar(ctx.dialeto()));
        return;
    }
    acrescentarColunas(ctx, *t, i.colunas);
}

// Columns added to tables that databases already have, with no block of
// their own: each database gets the missing ones at its next login.
struct ColunasAcrescentadas
{
    const char *tabela;
    QStringList colunas;
    // Fills the new columns of the rows the table already had; run only
    // when one of the columns was added now, so a login does not scan the
    // table again.
    QString (*preencher)(const Dialect &) = nullptr;
    // Other triggers of the table that a fill must not fire.
    std::array<const char *, 2> outrosGatilhos = {nullptr, nullptr};
};

// Rows that predate the change times get the best time they have: the
// moment of their last change when the table keeps one, else now. All
// assignments of one UPDATE read the row as it was, so UPDATEDAT falls back
// to the CREATEDAT the row had before. The statement assigns UPDATEDAT, so
// the stamping trigger keeps what it sets.
QString preencherCarimbos(const char *tabela, const char *alteracao, const Dialect &d)
{
    const QString ultima = alteracao ? QString::fromLatin1(alteracao) + QStringLiteral(", ") : QString();
    return QStringLiteral("UPDATE %1 SET CREATEDAT = COALESCE(CREATEDAT, %2%3), UPDATEDAT = COALESCE(UPDATEDAT, "
                          "%2CREATEDAT, %3) WHERE CREATEDAT IS NULL OR UPDATEDAT IS NULL")
        .arg(QString::fromLatin1(tabela), ultima, d.now());
}

QString preencherSaldos(const Dialect &d) { return preencherCarimbos("T_SALDOIT", "DTALTSLD", d); }
QString preencherPromocoes(const Dialect &d) { return preencherCarimbos("T_ITPROMO", "DATA_PROMO", d); }
QString preencherFormulas(const Dialect &d) { return preencherCarimbos("T_FORMULAS", nullptr, d); }
QString preencherCombos(const Dialect &d) { return preencherCarimbos("T_ItensCombo", nullptr, d); }

// A product whose photo location is set gets the time and origin of that
// location: taken as a local change made when the row last changed.
QString preencherFotos(const Dialect &d)
{
    return QStringLiteral("UPDATE T_ITENS SET ZEVOLOCFOTITEMALTEM = COALESCE(ZEVOLOCFOTITEMALTEM, UPDATEDAT, "
                          "CREATEDAT, %1), ZEVOLOCFOTITEMORIGEM = CASE WHEN COALESCE(ZEVOLOCFOTITEMORIGEM, '') = '' "
                          "THEN 'LOCAL' ELSE ZEVOLOCFOTITEMORIGEM END WHERE LOCFOTITEM IS NOT NULL AND "
                          "(ZEVOLOCFOTITEMALTEM IS NULL OR COALESCE(ZEVOLOCFOTITEMORIGEM, '') = '')")
        .arg(d.now());
}

QString preencherPortaisDaNFSe(const Dialect &) { return DadosIniciais::PortaisDaNFSe(); }

const QList<ColunasAcrescentadas> &ColunasAcrescentadasDepois()
{
    static const QList<ColunasAcrescentadas> lista = {
        // The lines typed on the output invoices book.
        {"T_LVSAI",
         {QStringLiteral("NFINI"), QStringLiteral("NFFIN"), QStringLiteral("CFOP"), QStringLiteral("DTSAI"),
          QStringLiteral("VCONT"), QStringLiteral("BCALC"), QStringLiteral("ALIQ"), QStringLiteral("ICMS"),
          QStringLiteral("BCSUBS"), QStringLiteral("ICMSUBS"), QStringLiteral("ISENTAS"), QStringLiteral("OUTROS"), QStringLiteral("TPDOC"), QStringLiteral("REF"), QStringLiteral("ESTNF")}},
        // Why a requisition line between stores was cancelled.
        {"T_REQVEN", {QStringLiteral("MOTCANC")}},
        // The group of a product family (the third level under group and sub-group).
        {"T_FAMILIAIT", {QStringLiteral("CDGRUIT")}},
        // What a transfer between stores reserves at its origin.
        {"t_itreserv",
         {QStringLiteral("nrven"), QStringLiteral("cdemp"), QStringLiteral("empven"), QStringLiteral("codusu"),
          QStringLiteral("ususolic"), QStringLiteral("deitem"), QStringLiteral("undven"), QStringLiteral("sldloc"),
          QStringLiteral("obs")}},
        // The online platform: the company's credentials, activation request
        // and watermarks, the photo's change time and origin, and the
        // installation-wide credentials of older versions.
        {"T_EMP",
         {QStringLiteral("ZEVOCLIENTID"), QStringLiteral("ZEVOCLIENTSECRET"), QStringLiteral("ZEVOTENANT"),
          QStringLiteral("ZEVOULTATIVACAO"), QStringLiteral("ZEVOONBREQUESTID"), QStringLiteral("ZEVOONBPOLLTOKEN"),
          QStringLiteral("ZEVOONBSTATUS"), QStringLiteral("ZEVOONBAUTORIZADOEM"), QStringLiteral("ZEVOAUTORIZADO"),
          QStringLiteral("ZEVOULTSYNCITENS"), QStringLiteral("ZEVOULTSYNCSALDO"), QStringLiteral("ZEVOULTSYNCFORMULA"),
          QStringLiteral("ZEVOULTSYNCPROMO"), QStringLiteral("ZEVOULTSYNCCOMBO"), QStringLiteral("ZEVOULTPULLIMAGENS")}},
        {"T_ITENS", {QStringLiteral("ZEVOLOCFOTITEMALTEM"), QStringLiteral("ZEVOLOCFOTITEMORIGEM")}, &preencherFotos},
        // The change times the synchronisation picks the catalogue's
        // dependent rows by.
        {"T_SALDOIT", {QStringLiteral("CREATEDAT"), QStringLiteral("UPDATEDAT")}, &preencherSaldos,
         {"tgsaldoit", "tgsaldoit_upd"}},
        {"T_FORMULAS", {QStringLiteral("CREATEDAT"), QStringLiteral("UPDATEDAT")}, &preencherFormulas},
        {"T_ITPROMO", {QStringLiteral("CREATEDAT"), QStringLiteral("UPDATEDAT")}, &preencherPromocoes},
        {"T_ItensCombo", {QStringLiteral("CREATEDAT"), QStringLiteral("UPDATEDAT")}, &preencherCombos},
        {"T_CONFIG",
         {QStringLiteral("ZEVOCLIENTID"), QStringLiteral("ZEVOCLIENTSECRET"), QStringLiteral("ZEVOTENANT"),
          QStringLiteral("ZEVOULTATIVACAO")}},
        // When a service invoice was last sent, so a lost answer is asked for
        // before the invoice goes out again; the verification code the city
        // gave it, printed again on its DANFSe.
        {"T_NFSV", {QStringLiteral("ENVIOTENTADO"), QStringLiteral("CODVERIF")}},
        // The cities whose ISS is issued on their own portal, and its address.
        {"T_CID", {QStringLiteral("FLUXONFSPORTAL"), QStringLiteral("PORTALNFSE")}, &preencherPortaisDaNFSe},
        // When a settlement's remark was last corrected in the received bills query.
        {"T_RECB", {QStringLiteral("DTSTA")}},
        // The name printed under the signature line of a supplier receipt.
        {"T_RECIBO", {QStringLiteral("ASSINANTE")}},
        // What one save of a retail price formation wrote: the percentages
        // the next load starts from, the costs and prices, and the previous
        // sale price.
        {"T_FORMACAO",
         {QStringLiteral("CODIBGE"), QStringLiteral("DATA"), QStringLiteral("CUSTOANT"), QStringLiteral("COMPRA"),
          QStringLiteral("ICMSENT"), QStringLiteral("PISCOF"), QStringLiteral("CUSTOLIQ"), QStringLiteral("ST"),
          QStringLiteral("SUFRAMA"), QStringLiteral("FRETE"), QStringLiteral("IPI"), QStringLiteral("TOTACR"),
          QStringLiteral("CUSTOFIXO"), QStringLiteral("DIFVLIQ"), QStringLiteral("CUSTOTOTAL"), QStringLiteral("MARGEM"),
          QStringLiteral("PRECO"), QStringLiteral("MIN"), QStringLiteral("PERMIN"), QStringLiteral("PRECOANTERIOR"),
          QStringLiteral("ICMSNOTIF"), QStringLiteral("EMPITEM")}},
    };
    return lista;
}

void criarObjetos(ContextoDoPasso &ctx)
{
    const Dialect &d = ctx.dialeto();
    garantirIndicesEObjetos(ctx);
    const auto &visoes = VisoesDoEsquema();
    for (auto it = visoes.rbegin(); it != visoes.rend(); ++it)
        ctx.executar(RemoverVisao(*it, d));
    for (const DefinicaoDeVisao &v : visoes)
        ctx.executar(CriarVisao(v, d));
    const QString aninhamento = Aninhamento::criarTabela(d);
    if (!aninhamento.isEmpty())
        ctx.executar(aninhamento);
    for (const GatilhoDeCarimbo &g : GatilhosDeCarimbo())
        for (const QString &sql : CriarGatilhoDeCarimbo(g, d))
            ctx.executar(sql);
}

} // namespace

// Stock movements written before the moment of posting was kept take their
// own date, which is when their writers posted them, so the movement report
// by "Lançamento" finds them. The table's stamping trigger is taken off for
// it (the step after this one puts it back): the rows did not change.
void preencherLancamentosDoEstoque(ContextoDoPasso &ctx)
{
    const QString faltando = QStringLiteral("FROM T_MOVEST WHERE DATALAN IS NULL AND DATA IS NOT NULL");
    if (ctx.consultar(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 %1 %2) x")
                          .arg(faltando, ctx.dialeto().limit(1)))
            .toInt() == 0)
        return;
    for (const GatilhoDeCarimbo &g : GatilhosDeCarimbo())
        if (g.tabela.compare(u"T_MOVEST", Qt::CaseInsensitive) == 0)
            for (const QString &sql : RemoverGatilho(g.nome, g.tabela, ctx.dialeto()))
                ctx.executar(sql);
    ctx.executar(QStringLiteral("UPDATE T_MOVEST SET DATALAN = DATA WHERE DATALAN IS NULL AND DATA IS NOT NULL"));
}

// A text column the schema widened after databases were made (a supplier's
// code that holds a 13-digit GTIN) is widened in them too. Only PostgreSQL
// keeps a text's width.
void alargarColunasDeTexto(ContextoDoPasso &ctx)
{
    if (!ctx.dialeto().isPostgreSQL())
        return;
    QHash<QString, int> larguras;
    {
        QSqlQuery q = ctx.sessao().exec(
            QStringLiteral("SELECT lower(c.relname), lower(a.attname), a.atttypmod - 4 FROM ") + ColunasDoEsquemaNoCatalogo()
            + QStringLiteral(" AND a.atttypid IN ('pg_catalog.varchar'::pg_catalog.regtype, "
                             "'pg_catalog.bpchar'::pg_catalog.regtype) AND a.atttypmod > 4"));
        while (q.next())
            larguras.insert(q.value(0).toString() + u'.' + q.value(1).toString(), q.value(2).toInt());
    }
    for (const TabelaDoEsquema &t : Tabelas())
        for (const orm::ColumnDef &c : t.definicao(ctx.dialeto()).columns) {
            if (c.sql.kind != orm::SqlKind::Varchar && c.sql.kind != orm::SqlKind::Char)
                continue;
            const auto atual = larguras.constFind(t.nome().toLower() + u'.' + c.bareColumnName().toLower());
            if (atual != larguras.cend() && *atual < int(c.sql.length))
                trocarTipoDaColuna(ctx.sessao(), t.nome(), c.bareColumnName(),
                                   QStringLiteral("VARCHAR(%1)").arg(c.sql.length));
        }
}

// A number column the schema gave more decimals after databases were made
// (the sale line's quantity and prices, the invoice line's quantity: six) has
// them in those databases too, its rows and views kept. Only PostgreSQL keeps
// a number's scale; none is ever narrowed. A column holding a value the new
// type cannot (more digits before the point than it leaves) stays as it is,
// with a warning, and no row is changed.
void alargarColunasNumericas(ContextoDoPasso &ctx)
{
    if (!ctx.dialeto().isPostgreSQL())
        return;
    QHash<QString, QPair<int, int>> tipos;
    {
        QSqlQuery q = ctx.sessao().exec(
            QStringLiteral("SELECT lower(c.relname), lower(a.attname), ((a.atttypmod - 4) >> 16) & 65535, "
                           "(a.atttypmod - 4) & 65535 FROM ")
            + ColunasDoEsquemaNoCatalogo()
            + QStringLiteral(" AND a.atttypid = 'pg_catalog.numeric'::pg_catalog.regtype AND a.atttypmod >= 4"));
        while (q.next())
            tipos.insert(q.value(0).toString() + u'.' + q.value(1).toString(),
                         qMakePair(q.value(2).toInt(), q.value(3).toInt()));
    }
    for (const TabelaDoEsquema &t : Tabelas())
        for (const orm::ColumnDef &c : t.definicao(ctx.dialeto()).columns) {
            if (c.sql.kind != orm::SqlKind::Numeric || c.has(orm::ColumnFlag::Generated))
                continue;
            const auto atual = tipos.constFind(t.nome().toLower() + u'.' + c.bareColumnName().toLower());
            if (atual == tipos.cend())
                continue;
            const int precisao = atual->first;
            const int escala = atual->second;
            if (escala > int(c.sql.scale) || (escala == int(c.sql.scale) && precisao >= int(c.sql.length)))
                continue;
            const int inteiros = int(c.sql.length) - int(c.sql.scale);
            const QString tipo = QStringLiteral("NUMERIC(%1,%2)").arg(c.sql.length).arg(c.sql.scale);
            if (inteiros < precisao - escala
                && ctx.consultar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ABS(%2) >= 1%3")
                                     .arg(t.nome(), c.bareColumnName(), QString(inteiros, u'0')))
                           .toLongLong()
                       > 0) {
                ctx.RegistrarAviso(QStringLiteral("A coluna %1.%2 não passou a %3: há valores com mais de %4 dígitos "
                                                  "antes da vírgula. Nenhuma linha foi alterada; corrija esses valores "
                                                  "e a coluna será alargada no próximo acesso ao banco.")
                                       .arg(t.nome(), c.bareColumnName(), tipo)
                                       .arg(inteiros));
                continue;
            }
            trocarTipoDaColuna(ctx.sessao(), t.nome(), c.bareColumnName(), tipo);
        }
}

void garantirIndicesEObjetos(ContextoDoPasso &ctx)
{
    // A table the schema gained after this database was made at its
    // version: created here with its stamping triggers, so that a database
    // whose version needs no block still has every table its screens read.
    const QStringList tabelas = tabelasDoBanco(ctx.sessao());
    QStringList criadas;
    for (const TabelaDoEsquema &t : Tabelas())
        if (!tabelas.contains(t.nome().toLower())) {
            ctx.executar(t.criar(ctx.dialeto()));
            criadas << t.nome().toLower();
        }
    for (const GatilhoDeCarimbo &g : GatilhosDeCarimbo())
        if (criadas.contains(g.tabela.toLower()))
            for (const QString &sql : CriarGatilhoDeCarimbo(g, ctx.dialeto()))
                ctx.executar(sql);
    for (const ColunasAcrescentadas &a : ColunasAcrescentadasDepois()) {
        const QString tabela = QString::fromLatin1(a.tabela);
        if (const TabelaDoEsquema *t = Tabela(tabela); t && !criadas.contains(tabela.toLower())) {
            // The table's stamping trigger would mark every filled row as
            // changed now (and the platform would get them all again), and
            // the balance's own trigger would move its change time; both
            // come back in the steps below.
            Preenchimento p{a.preencher, {}};
            for (const GatilhoDeCarimbo &g : GatilhosDeCarimbo())
                if (g.tabela.compare(tabela, Qt::CaseInsensitive) == 0)
                    p.gatilhos << g.nome;
            for (const char *g : a.outrosGatilhos)
                if (g)
                    p.gatilhos << QString::fromLatin1(g);
            acrescentarColunas(ctx, *t, a.colunas, p);
        }
    }
    alargarColunasDeTexto(ctx);
    alargarColunasNumericas(ctx);
    GarantirColunasObrigatorias(ctx);
    ColunasCalculadas::garantir(ctx);
    // A view the schema gained since this database was made.
    const QStringList visoes = visoesDoBanco(ctx.sessao());
    for (const DefinicaoDeVisao &v : VisoesDoEsquema())
        if (!visoes.contains(v.nome.toLower()))
            ctx.executar(CriarVisao(v, ctx.dialeto()));
    // A stamping trigger the schema gained since, on a table the database
    // already had.
    preencherLancamentosDoEstoque(ctx);
    DadosIniciais::TiposDoPlanoDeContasInicial(ctx);
    const QStringList gatilhos = gatilhosDoBanco(ctx.sessao());
    for (const GatilhoDeCarimbo &g : GatilhosDeCarimbo())
        if (!gatilhos.contains(g.nome.toLower()) && !criadas.contains(g.tabela.toLower())
            && tabelas.contains(g.tabela.toLower()))
            for (const QString &sql : CriarGatilhoDeCarimbo(g, ctx.dialeto()))
                ctx.executar(sql);
    // Only what is missing is sent: even a CREATE INDEX IF NOT EXISTS locks
    // its table against writers on PostgreSQL, and this runs at every login.
    const QStringList existentes = indicesDoBanco(ctx.sessao());
    for (const IndiceDoEsquema &i : Indices())
        if (!existentes.contains(i.nome.toLower())) {
            adicionarColunasDoIndice(ctx, i);
            // Rows written before the key existed may already repeat it: the
            // index waits (and is tried again at the next check) until they
            // are mended by hand, and no row is touched here.
            const QString repetidas = i.unico ? linhasRepetidasDoIndice(ctx.sessao(), i) : QString();
            if (!repetidas.isEmpty()) {
                ctx.RegistrarAviso(repetidas);
                continue;
            }
            ctx.executar(criarIndice(i));
        }
    for (const QString &nome : IndicesSubstituidos())
        if (existentes.contains(nome.toLower()))
            ctx.executar(QStringLiteral("DROP INDEX %1").arg(nome));
    garantirTrabalhadoresDasLinhas(ctx);
    for (const QString &sql : CriarObjetosDasVendas(ctx.dialeto()))
        ctx.executar(sql);
    if (criadas.contains(QStringLiteral("t_fluxocx_dia")))
        ctx.executar(PreencherTotaisDoCaixa(ctx.dialeto()));
    for (const QString &sql : CriarTotaisDoCaixa(ctx.dialeto()))
        ctx.executar(sql);
    for (const QString &sql : CriarBuscaDeClientes(ctx.dialeto()))
        ctx.executar(sql);
    if (TrigramasDosProdutosARefazer(ctx.sessao()))
        for (const QString &sql : DesfazerTrigramasDosProdutos())
            ctx.executar(sql);
    for (const QString &sql : CriarBuscaDeProdutos(ctx.dialeto()))
        ctx.executar(sql);
    for (const QString &sql : CriarBuscaDeCeps(ctx.dialeto()))
        ctx.executar(sql);
}

void atualizarEstatisticas(Session &session, const QStringList &tabelas)
{
    if (session.dialect().isSQLite()) {
        if (tabelas.isEmpty())
            AnalisarSQLite(session);
        for (const QString &t : tabelas)
            session.command(QStringLiteral("ANALYZE %1").arg(identificador(t)));
        return;
    }
    // A bare ANALYZE on PostgreSQL would walk every schema of the database.
    QStringList alvo = tabelas;
    if (alvo.isEmpty()) {
        QSqlQuery q = session.exec(QStringLiteral("SELECT table_name FROM information_schema.tables WHERE "
                                                  "table_schema = current_schema() AND table_type = 'BASE TABLE'"));
        while (q.next())
            alvo << q.value(0).toString();
        q.finish();
    }
    for (const QString &t : alvo)
        session.command(QStringLiteral("ANALYZE %1").arg(identificador(t.toLower())));
}

bool tabelaExiste(Session &session, const QString &tabela)
{
    if (session.dialect().isSQLite())
        return session
            .scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)"),
                    {tabela})
            .toInt() > 0;
    return session
        .scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = current_schema() "
                               "AND table_type = 'BASE TABLE' AND table_name = lower(?)"),
                {tabela})
        .toInt() > 0;
}

QStringList colunasDoBanco(Session &session, const QString &tabela)
{
    if (session.dialect().isSQLite()) {
        // table_xinfo also lists the generated columns, which table_info hides.
        QSqlQuery q = session.exec(QStringLiteral("SELECT name FROM pragma_table_xinfo(?) WHERE hidden <> 1 ORDER BY cid"),
                                   {tabela});
        QStringList out;
        while (q.next())
            out << q.value(0).toString().toLower();
        return out;
    }
    const QSqlRecord r = session.database().record(session.dialect().isSQLite() ? tabela : minusculo(tabela));
    QStringList out;
    for (int i = 0; i < r.count(); ++i)
        out << r.fieldName(i).toLower();
    return out;
}

void trocarTipoDaColuna(Session &session, const QString &tabela, const QString &coluna, const QString &tipo)
{
    if (!session.dialect().isPostgreSQL())
        throw Error(QStringLiteral("A troca do tipo de uma coluna só se faz no PostgreSQL."));
    // The column is found first and its dependants then read by the
    // catalogue's index of what they depend on: a join from the names walks
    // the dependencies of every schema of the database, tens of seconds where
    // many schemas, or many dropped ones, share it.
    QVariantList daColuna;
    {
        QSqlQuery q = session.exec(QStringLiteral("SELECT c.oid::bigint, a.attnum FROM pg_class c JOIN pg_namespace n ON "
                                                  "n.oid = c.relnamespace JOIN pg_attribute a ON a.attrelid = c.oid "
                                                  "WHERE n.nspname = current_schema() AND c.relname = ? AND "
                                                  "a.attname = ? AND NOT a.attisdropped"),
                                   {tabela.toLower(), coluna.toLower()});
        if (q.next())
            daColuna = {q.value(0).toLongLong(), q.value(1).toInt()};
    }
    const QString dependentes = QStringLiteral("d.refclassid = 'pg_class'::regclass AND d.refobjid = ?::bigint::oid "
                                               "AND d.refobjsubid = ?");
    QStringList visoes;
    QList<QPair<QString, QString>> gatilhos;
    if (!daColuna.isEmpty()) {
        QSqlQuery v = session.exec(QStringLiteral("SELECT DISTINCT c.relname FROM pg_depend d JOIN pg_rewrite r ON "
                                                  "r.oid = d.objid JOIN pg_class c ON c.oid = r.ev_class WHERE "
                                                  "d.classid = 'pg_rewrite'::regclass AND %1 AND c.oid <> d.refobjid")
                                       .arg(dependentes),
                                   daColuna);
        while (v.next())
            visoes << v.value(0).toString();
        v.finish();
        QSqlQuery g = session.exec(QStringLiteral("SELECT DISTINCT t.tgname, pg_get_triggerdef(t.oid) FROM pg_depend d "
                                                  "JOIN pg_trigger t ON t.oid = d.objid WHERE d.classid = "
                                                  "'pg_trigger'::regclass AND %1 AND NOT t.tgisinternal")
                                       .arg(dependentes),
                                   daColuna);
        while (g.next())
            gatilhos << qMakePair(g.value(0).toString(), g.value(1).toString());
    }
    for (const QString &v : std::as_const(visoes))
        session.command(QStringLiteral("DROP VIEW IF EXISTS %1 CASCADE").arg(v));
    for (const auto &[nome, definicao] : std::as_const(gatilhos))
        session.command(QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2").arg(nome, tabela));
    session.command(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE %3").arg(tabela, coluna, tipo));
    for (const auto &[nome, definicao] : std::as_const(gatilhos))
        session.command(definicao);
}

bool bancoVazio(Session &session)
{
    if (session.dialect().isSQLite())
        return session.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name NOT LIKE 'sqlite_%'")).toInt()
               == 0;
    return session
               .scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = "
                                      "current_schema()"))
               .toInt()
           == 0;
}

void criar(Session &session, const QString &versao)
{
    if (session.dialect().isPostgreSQL()
        && !session.scalar(QStringLiteral("SELECT has_schema_privilege(current_schema(), 'CREATE')")).toBool())
        throw Error(QStringLiteral("O usuário do banco de dados não pode criar tabelas neste banco. Use um banco "
                                   "vazio de propriedade do usuário da conexão."));
    ContextoDireto ctx(session);
    Transaction tx(session);
    for (const TabelaDoEsquema &t : Tabelas())
        ctx.executar(t.criar(session.dialect()));
    criarObjetos(ctx);
    // A new shop issues every document in homologation until it chooses
    // production on the settings screen.
    ctx.executar(QStringLiteral("INSERT INTO T_CONFIG (VERSAO_DB, MODONFE, MODONFSV) VALUES (?, 'H', 'H')"), {versao});
    DadosIniciais::Todos(ctx);
    // SQLite plans from stored statistics only; the seed tables get theirs
    // now, and an empty table is left to the planner's defaults, which
    // already favour the indexes.
    if (session.dialect().isSQLite())
        atualizarEstatisticas(session);
    tx.commit();
}

void garantir(ContextoDoPasso &ctx)
{
    Session &s = ctx.sessao();
    const Dialect &d = ctx.dialeto();
    for (const TabelaDoEsquema &t : Tabelas()) {
        if (!tabelaExiste(s, t.nome())) {
            ctx.executar(t.criar(d));
            continue;
        }
        const QStringList existentes = colunasDoBanco(s, t.nome());
        const orm::TableDef &def = t.definicao(d);
        for (const orm::ColumnDef &c : def.columns) {
            if (existentes.contains(c.bareColumnName().toLower()))
                continue;
            ctx.executar(orm::Ddl::addColumn(def, colunaAcrescentavel(c, d), d));
            for (const QString &sql : carimboAoInserir(def, c, d))
                ctx.executar(sql);
        }
    }
    criarObjetos(ctx);
}

QString ColunasDoEsquemaNoCatalogo()
{
    return QStringLiteral("pg_catalog.pg_attribute a JOIN pg_catalog.pg_class c ON c.oid = a.attrelid WHERE "
                          "c.relnamespace = (SELECT n.oid FROM pg_catalog.pg_namespace n WHERE n.nspname = "
                          "current_schema()) AND c.relkind IN ('r', 'v', 'f', 'p') AND a.attnum > 0 AND "
                          "NOT a.attisdropped");
}

} // namespace EsquemaBase
} // namespace vx
