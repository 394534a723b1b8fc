/*
 * Answers the counter's database questions: products, formulas, salespeople, customers, payment
 * types, markup ranges and the open till. The product searches all pass through lerProduto, which
 * runs one statement and applies the current price table; what they find is kept in m_itens by
 * product code, so that Item can answer without a new query. Changing the price table empties that
 * cache, because its prices were worked out with the old one. Salespeople have a cache of their
 * own, and the other lookups go to the database on each call.
 */
#include "sales/counter/ConsultasDoPdv.h"

#include "core/db/Session.h"
#include "core/util/Celulas.h"
#include "registers/customers/ItemDeVenda.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace vx::sales {

namespace {

Currency m(const QSqlQuery &q, int i)
{
    return Currency::fromVariant(q.value(i));
}

} // namespace

ConsultasDoPdv::ConsultasDoPdv(Session &session, int empresa, QDateTime agora, LocalDoPdv local)
    : m_session(session), m_empresa(empresa), m_agora(std::move(agora)), m_local(std::move(local))
{
}

// Takes the search by value and fills in what is common to all of them: terminal, price table,
// company and the moment given at construction. Callers supply only the alternatives to search by.
// No matching row gives nullopt.
std::optional<ItemDoPdv> ConsultasDoPdv::lerProduto(registers::PesquisaDeItemVenda pesquisa)
{
    // The product statement of the customers area with the counter's own
    // columns after it, still one round trip. The seller's commission is
    // not taken from it: a row stays cached while the salesperson changes,
    // so the save reads the salesperson apart (ObterVendedor).
    pesquisa.TipoPesquisa = registers::TipoDePesquisa::PorAlternativas;
    pesquisa.ibgematriz = m_local.ibgematriz;
    pesquisa.ibgeemplog = m_local.ibgeemplog;
    pesquisa.NomePc = m_local.NomePc;
    pesquisa.cdtab = m_tabela.codtab;
    pesquisa.cdven = 0;
    pesquisa.EmpresaSaldo = m_empresa;
    pesquisa.agora = m_agora;
    // These columns are read back by position, from extra to extra + 7, so a new one goes at the
    // end and the order here must match the reads below.
    pesquisa.ColunasAdicionais = {QStringLiteral("i.pesolq"), QStringLiteral("i.pcomprcmin"),
                                  QStringLiteral("i.posvendatipo"), QStringLiteral("i.posvendadias"),
                                  QStringLiteral("sl.cdemp"), QStringLiteral("i.abrircomp"),
                                  QStringLiteral("i.grupocomp"), QStringLiteral("i.maxcomp")};
    const BatchStatement comando = registers::ComandoDoItemVenda(m_session, pesquisa);
    const QVariantList linha = m_session.firstRow(comando.sql, comando.values);
    if (linha.isEmpty())
        return std::nullopt;
    const int colunas = int(linha.size());
    const std::shared_ptr<const registers::iItens> v = registers::ItemDaLinha(linha);
    // The added columns are the last of the row, so their start is found from the end: in a row of
    // 60 columns with these 8, extra is 52 and i.maxcomp is at 59. Counting this way holds even if
    // the shared statement gains columns.
    const int extra = colunas - int(pesquisa.ColunasAdicionais.size());
    const auto dinheiro = [](double d) { return Currency::fromDouble(d); };
    const auto flag = [](const QString &t) { return t.trimmed().compare(u"S", Qt::CaseInsensitive) == 0; };

    ItemDoPdv it;
    it.vendido = v;
    // A copy, because the rate comes with each product's row; writing it to m_tabela would carry
    // one product's rate over to the next.
    TabelaDePreco tabela = m_tabela;
    tabela.taxa = dinheiro(v->txTab());
    ProdutoDaLinha &p = it.produto;
    p.cditem = v->cditem();
    p.empitem = v->cdemp();
    p.deitem = v->deitem().trimmed();
    p.undven = v->undven().trimmed();
    // The table is applied to the price and the minimum price. The wholesale price, the cost and
    // the promotional price are kept as they were read.
    p.preco = tabela.aplicar(dinheiro(v->preco()));
    it.precoatac = dinheiro(v->precoatac());
    p.precomin = tabela.aplicar(dinheiro(v->precomin()));
    p.custo = dinheiro(v->custlq());
    it.qtembitem = dinheiro(v->qtembitem());
    p.codcst = v->codcst().trimmed();
    p.cdgruit = v->cdgruit();
    p.ItProdSN = v->ItProdSN().trimmed();
    p.pesolq = Currency::fromVariant(linha.value(extra));
    p.notifica_p = dinheiro(v->notifica_p());
    p.icms_l = dinheiro(v->icms_l());
    p.Aliquota = dinheiro(v->Aliquota());
    CusteioDoProduto &c = it.custeio;
    c.MRCITEM = v->mrcitem().trimmed();
    c.QTEMBITEM = it.qtembitem;
    c.PERCOM = dinheiro(v->percom());
    c.PCOMPRCMIN = Currency::fromVariant(linha.value(extra + 1));
    c.POSVENDATIPO = linha.value(extra + 2).toString().trimmed();
    c.POSVENDADIAS = linha.value(extra + 3).toInt();
    c.localDeEstoque = linha.value(extra + 4).toInt();
    it.abrircomp = flag(linha.value(extra + 5).toString());
    it.grupocomp = linha.value(extra + 6).toInt();
    it.maxcomp = linha.value(extra + 7).toInt();
    it.negativo = flag(v->Negativo());
    it.locfotitem = v->locfotitem().trimmed();
    c.PAGIMP = flag(v->pagimp());
    c.PERCCOMGRU = dinheiro(v->perccomgru());
    c.COMLINHA = dinheiro(v->comlinha());
    c.REST_ICMS = dinheiro(v->rest_icms());
    it.saldoLocal = dinheiro(v->SaldoLocal());
    c.precoPromocional = dinheiro(v->Precopromo());
    p.Precopromo = c.precoPromocional;
    it.barcodeit = v->barcodeit().trimmed();
    it.naovembalanca = flag(v->NAOVEMBALANCA());
    // Only products marked "S" in ItProdSN have their formula read, which spares the others a
    // second query.
    if (flag(p.ItProdSN))
        lerMateriasPrimas(it);
    return it;
}

void ConsultasDoPdv::lerMateriasPrimas(ItemDoPdv &it)
{
    it.custeio.materiasPrimas = MateriasPrimas(it.produto.cditem, it.produto.deitem, it.produto.empitem);
}

// A product's formula is matched by code, description and company together, whereas a complement's
// is matched by its code, with or without the description, in any company.
QList<MateriaPrimaDoItem> ConsultasDoPdv::MateriasPrimas(int cditem, const QString &deitem, int empitem)
{
    return lerFormula(QStringLiteral("F.CDITEM = ? AND F.DEITEM_IV = ? AND F.EMPITEM = ?"), {cditem, deitem, empitem});
}

QList<MateriaPrimaDoItem> ConsultasDoPdv::MateriasPrimasDoComplemento(int cdcmp)
{
    return lerFormula(QStringLiteral("F.CDITEM = ?"), {cdcmp});
}

QList<MateriaPrimaDoItem> ConsultasDoPdv::MateriasPrimasDoComplemento(int cdcmp, const QString &descricao)
{
    return lerFormula(QStringLiteral("F.CDITEM = ? AND F.DEITEM_IV = ?"), {cdcmp, descricao});
}

// The condition is put into the SQL text, so it must be one of the fixed texts above, with its
// values bound through the placeholders in the same order. A formula line whose raw material has
// no row in T_ITENS is left out by the join.
QList<MateriaPrimaDoItem> ConsultasDoPdv::lerFormula(const QString &condicao, const QVariantList &valores)
{
    // The tax columns come from subqueries that take the newest T_CST row of the code. A plain
    // join would repeat the raw material once for each row sharing that code.
    QSqlQuery q = m_session.exec(
        QStringLiteral("SELECT F.CDEMP, F.MATPRIMA, F.EMPITEMMP, F.QTDEMP, F.UNDVEN, R.DEITEM, R.UNDVEN, R.MRCITEM, "
                       "R.CODCST, R.CDGRUIT, R.CDEMP, R.PRECOMIN, R.PRECO, R.PESOBR, R.VALCMP, R.CUSTO, R.RESTICMS, "
                       "(SELECT C.ICMS_L FROM T_CST C WHERE C.CODCST = R.CODCST ORDER BY C.AUTOCST DESC LIMIT 1), "
                       "(SELECT C.PAGIMP FROM T_CST C WHERE C.CODCST = R.CODCST ORDER BY C.AUTOCST DESC LIMIT 1) "
                       "FROM T_FORMULAS F JOIN T_ITENS R ON R.CDITEM = F.MATPRIMA "
                       "WHERE %1 ORDER BY F.MATPRIMA, F.AUTOCOD")
            .arg(condicao),
        valores);
    QList<MateriaPrimaDoItem> out;
    while (q.next()) {
        MateriaPrimaDoItem f;
        f.CDEMP = q.value(0).toInt();
        f.MATPRIMA = q.value(1).toInt();
        f.EMPITEMMP = q.value(2).toInt();
        f.QTDEMP = m(q, 3);
        f.UNDVEN = TextoDaCelula(q.value(4));
        f.DEITEM = TextoDaCelula(q.value(5));
        f.UNDVENMP = TextoDaCelula(q.value(6));
        f.MRCITEM = TextoDaCelula(q.value(7));
        f.CODCST = TextoDaCelula(q.value(8));
        f.CDGRUIT = q.value(9).toInt();
        f.CDEMPMP = q.value(10).toInt();
        f.PRECOMIN = m(q, 11);
        f.PRECO = m(q, 12);
        f.PESOBR = m(q, 13);
        f.VALCMP = m(q, 14);
        f.CUSTO = m(q, 15);
        f.RESTICMS = m(q, 16);
        f.ICMS_L = m(q, 17);
        f.PAGIMP = TextoDaCelula(q.value(18)).compare(u"S", Qt::CaseInsensitive) == 0;
        out << f;
    }
    return out;
}

namespace {

registers::PesquisaDeItemVenda alternativas(std::initializer_list<registers::AlternativaDePesquisa> lista)
{
    registers::PesquisaDeItemVenda p;
    p.Alternativas = lista;
    return p;
}

} // namespace

// Goes to the database even when the product is cached, and refreshes the cached entry with what
// it finds. The number is offered both as the current and as the old code, so the product may come
// back with a cditem other than the one typed; that is why the cache uses the code from the row. A
// miss is not stored.
std::optional<ItemDoPdv> ConsultasDoPdv::PorCodigo(qint64 codigo)
{
    using C = registers::CampoDaAlternativa;
    if (codigo < 1)
        return std::nullopt;
    const QString n = QString::number(codigo);
    const auto i = lerProduto(alternativas({{C::Codigo, n}, {C::CodigoAntigo, n}}));
    if (i)
        m_itens.insert(i->produto.cditem, i);
    return i;
}

std::optional<ItemDoPdv> ConsultasDoPdv::PorBarras(const QString &barras)
{
    const auto i = lerProduto(alternativas({{registers::CampoDaAlternativa::CodigoDeBarras, barras}}));
    if (i)
        m_itens.insert(i->produto.cditem, i);
    return i;
}

// Searches by the whole label and by the product code taken from it. The code goes through a
// number to lose blanks and leading zeros: "00123" becomes "123". If it isn't a positive number it
// is passed on empty, and the label's two barcode alternatives remain.
std::optional<ItemDoPdv> ConsultasDoPdv::PorEtiqueta(const QString &etiqueta, const QString &codigo)
{
    using C = registers::CampoDaAlternativa;
    bool ok = false;
    const qint64 n = codigo.trimmed().toLongLong(&ok);
    const QString c = ok && n > 0 ? QString::number(n) : QString();
    const auto i = lerProduto(alternativas(
        {{C::CodigoDeBarrasForaDaBalanca, etiqueta}, {C::Codigo, c}, {C::CodigoAntigo, c}, {C::CodigoDeBarras, etiqueta}}));
    if (i)
        m_itens.insert(i->produto.cditem, i);
    return i;
}

// Cached items hold prices already worked out with the previous table, so they must go. Items
// handed out earlier are copies and keep their old prices until they are looked up again.
void ConsultasDoPdv::definirTabelaDePreco(const TabelaDePreco &tabela)
{
    m_tabela = tabela;
    m_itens.clear();
}

// Unlike the searches above, it answers from the cache when it can and also stores a miss, so an
// unknown code costs one query only. The cached row includes the stock balance, which is therefore
// as old as the row.
std::optional<ItemDoPdv> ConsultasDoPdv::Item(int cditem)
{
    const auto achado = m_itens.constFind(cditem);
    if (achado != m_itens.constEnd())
        return *achado;
    const auto i = lerProduto(alternativas({{registers::CampoDaAlternativa::Codigo, QString::number(cditem)}}));
    m_itens.insert(cditem, i);
    return i;
}

// Misses are cached as well, and a code of zero or less never reaches the database. A salesperson
// changed in T_VENDE after the first lookup is still returned with the old data.
std::optional<ConsultasDoPdv::Vendedor> ConsultasDoPdv::ObterVendedor(int cdven)
{
    const auto achado = m_vendedores.constFind(cdven);
    if (achado != m_vendedores.constEnd())
        return *achado;
    std::optional<Vendedor> v;
    if (cdven > 0) {
        QSqlQuery q = m_session.exec(
            QStringLiteral("SELECT CDVEN, DEVEN, TPCOMVEN, PCOMVEN, NAOSOMAFAT FROM T_VENDE WHERE CDVEN = ?"), {cdven});
        if (q.next())
            v = Vendedor{{q.value(0).toInt(), TextoDaCelula(q.value(2)), m(q, 3), TextoDaCelula(q.value(4)).compare(u"S", Qt::CaseInsensitive) == 0},
                         TextoDaCelula(q.value(1))};
    }
    m_vendedores.insert(cdven, v);
    return v;
}

Currency ConsultasDoPdv::SaldoDoCliente(int cdcli, int empcli)
{
    // The rows not settled, by status in ascending order: a balance only
    // when the first is of credits ("C"), less the next (the debits, "D"),
    // so debits beyond the credits give a negative balance; a customer
    // with debits only has none.
    QSqlQuery q = m_session.exec(QStringLiteral("SELECT STATUS, SUM(VALOR) FROM T_DEBCRECLI WHERE CDCLI = ? AND EMPCLI = ? "
                                                "AND STATUS <> 'B' GROUP BY STATUS ORDER BY STATUS"),
                                 {cdcli, empcli});
    // Credits of 100 and debits of 30 give 70, and credits of 50 with debits of 80 give -30.
    // Debits of 40 alone return zero here, because the first row is then "D". The ordering by
    // status is what puts "C" ahead of "D".
    if (!q.next() || TextoDaCelula(q.value(0)) != u"C")
        return {};
    Currency saldo = Currency::fromVariant(q.value(1));
    if (q.next())
        saldo -= Currency::fromVariant(q.value(1));
    return saldo;
}

// A type counts as active unless ATIVOSN is "N". The COALESCE keeps those where it is null, which
// a bare comparison would drop.
QList<TipoDePagamento> ConsultasDoPdv::TiposDePagamento()
{
    QSqlQuery q = m_session.exec(QStringLiteral(
        "SELECT CDTPG, DETPG, TIPO, PIX, TEF, PEDESENHA, QUITPG, DUP_POR_PARCCND, COMPLCHEQ, FORTAXA, TAXA_ADM, "
        "CODRED, CDCLICART, INTDIASCART FROM T_TPGTO WHERE COALESCE(ATIVOSN, '') <> 'N' ORDER BY DETPG"));
    QList<TipoDePagamento> out;
    while (q.next()) {
        TipoDePagamento p;
        p.cdtpg = q.value(0).toInt();
        p.detpg = TextoDaCelula(q.value(1));
        p.TIPO = TextoDaCelula(q.value(2));
        // PIX, TEF, PEDESENHA, QUITPG, DUP_POR_PARCCND and COMPLCHEQ are raised to capitals, so
        // they can be compared with "S" directly. TIPO, FORTAXA, CODRED and CDCLICART keep the
        // case they are stored in.
        p.PIX = TextoDaCelula(q.value(3)).toUpper();
        p.TEF = TextoDaCelula(q.value(4)).toUpper();
        p.PEDESENHA = TextoDaCelula(q.value(5)).toUpper();
        p.QUITPG = TextoDaCelula(q.value(6)).toUpper();
        p.DUP_POR_PARCCND = TextoDaCelula(q.value(7)).toUpper();
        p.COMPLCHEQ = TextoDaCelula(q.value(8)).toUpper();
        p.FORTAXA = TextoDaCelula(q.value(9));
        p.TAXA_ADM = m(q, 10);
        p.CODRED = TextoDaCelula(q.value(11));
        p.CDCLICART = TextoDaCelula(q.value(12));
        // Only a null interval becomes 30 days; a stored 0 stays 0.
        p.INTDIASCART = q.value(13).isNull() ? 30 : q.value(13).toInt();
        out << p;
    }
    return out;
}

QList<FaixaDeMarkup> ConsultasDoPdv::FaixasDeMarkup()
{
    QSqlQuery q = m_session.exec(
        QStringLiteral("SELECT MAKUP, COMISSAO FROM T_COMISSAOPORMAKUP WHERE CDEMP = ? ORDER BY COMISSAO"), {m_empresa});
    QList<FaixaDeMarkup> out;
    while (q.next())
        out << FaixaDeMarkup{m(q, 0), m(q, 1)};
    return out;
}

// Gives the highest opening code the user still has without a closing date in this company. MAX
// over no rows is null, which converts to 0, so 0 means no open till.
int ConsultasDoPdv::CaixaAberto(const QString &codusu)
{
    return m_session
        .scalar(QStringLiteral("SELECT MAX(CODABE) FROM T_CXABE WHERE CODEMP = ? AND CODUSU = ? AND DATFEC IS NULL"),
                {m_empresa, codusu})
        .toInt();
}

// Looks for the sale by the identifier the terminal gave it, in whatever company, so a caller can
// tell whether it has already been stored.
bool ConsultasDoPdv::VendaGravada(const QString &idTerminal)
{
    return m_session.scalar(QStringLiteral("SELECT COUNT(*) FROM T_VENDAS WHERE ID_VENDA_TERMINAL = ?"), {idTerminal})
               .toInt()
           > 0;
}

// Searches by code alone, without this counter's company, and returns the customer's own CDEMP;
// SaldoDoCliente needs such a company beside the code.
std::optional<ConsultasDoPdv::Cliente> ConsultasDoPdv::ObterCliente(int cdcli)
{
    QSqlQuery q = m_session.exec(
        QStringLiteral("SELECT CDCLI, CDEMP, DECLI, CNPJ_CPFCLI, TIPOCLI, CLIATAC FROM T_CLI WHERE CDCLI = ?"), {cdcli});
    if (!q.next())
        return std::nullopt;
    Cliente c{q.value(0).toInt(), q.value(1).toInt(), TextoDaCelula(q.value(2)), TextoDaCelula(q.value(3)), TextoDaCelula(q.value(4)),
              TextoDaCelula(q.value(5)).compare(u"S", Qt::CaseInsensitive) == 0};
    if (c.tipo.isEmpty())
        c.tipo = QStringLiteral("F");
    // The document's length outranks the stored type: a CNPJ of 14 digits makes the customer "J"
    // even if "F" is stored. A CPF of 11 digits leaves the type alone, so a stored "J" is kept.
    if (c.documento.size() > 11)
        c.tipo = QStringLiteral("J");
    return c;
}

// An unknown customer comes back with the fields as they are by default, the same as one whose
// address is blank; there is no separate sign of a miss.
EntregaDoCliente ConsultasDoPdv::ObterEntregaDoCliente(int cdcli)
{
    QSqlQuery q = m_session.exec(QStringLiteral("SELECT ENDCLI, COMPCLI, CEPCLI, BAICLI, CIDCLI, ESTCLI, PREFCLI, ENDENT, "
                                                "COMENT, CEPENT, BAIENT, CIDENT, ESTENT, OBSCLI1, OBSCLI3 FROM T_CLI "
                                                "WHERE CDCLI = ?"),
                                 {cdcli});
    EntregaDoCliente c;
    if (!q.next())
        return c;
    // The pointers follow the order of the SELECT, 15 on each side. A column added to or moved in
    // one must be changed in the other, or the texts land in the wrong fields.
    QString *campos[] = {&c.ENDCLI, &c.COMPCLI, &c.CEPCLI, &c.BAICLI, &c.CIDCLI, &c.ESTCLI, &c.PREFCLI, &c.ENDENT,
                         &c.COMENT,  &c.CEPENT,  &c.BAIENT, &c.CIDENT, &c.ESTENT, &c.OBSCLI1, &c.OBSCLI3};
    for (int i = 0; i < int(std::size(campos)); ++i)
        *campos[i] = TextoDaCelula(q.value(i));
    return c;
}

} // namespace vx::sales
