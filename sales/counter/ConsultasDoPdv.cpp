#include "sales/counter/ConsultasDoPdv.h"

#include "core/db/Session.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace vx::sales {

namespace {

Currency m(const QSqlQuery &q, int i)
{
    return Currency::fromVariant(q.value(i));
}

QString t(const QSqlQuery &q, int i)
{
    return q.value(i).toString().trimmed();
}

} // namespace

ConsultasDoPdv::ConsultasDoPdv(Session &session, int empresa, QDateTime agora)
    : m_session(session), m_empresa(empresa), m_agora(std::move(agora))
{
}

QString ConsultasDoPdv::ColunasDoProduto()
{
    // The tax situation and classification tables may hold a code twice:
    // the last row registered counts.
    return QStringLiteral(
        "I.CDITEM, I.CDEMP, I.DEITEM, I.UNDVEN, I.PRECO, I.PRECOATAC, I.PRECOMIN, I.CUSTO, I.QTEMBITEM, "
        "I.CODCST, I.CDGRUIT, I.ITPRODSN, I.PESOLQ, I.NOTIFICA_P, I.MRCITEM, I.PERCOM, I.PCOMPRCMIN, I.NEGATIVO, "
        "I.LOCFOTITEM, I.POSVENDATIPO, I.POSVENDADIAS, "
        "(SELECT C.ICMS_L FROM T_CST C WHERE C.CODCST = I.CODCST ORDER BY C.AUTOCST DESC LIMIT 1), "
        "(SELECT C.PAGIMP FROM T_CST C WHERE C.CODCST = I.CODCST ORDER BY C.AUTOCST DESC LIMIT 1), "
        "G.PERCCOMGRU, G.COMLINHA, "
        "(SELECT F.REST_ICMS FROM T_CLASFIS F WHERE F.CODCLA = I.CLASFIS ORDER BY F.AUTOCOD DESC LIMIT 1), "
        "(SELECT S.SALDO FROM T_SALDOIT S WHERE S.CDITEM = I.CDITEM AND S.EMPITEM = I.CDEMP AND S.CDEMP = ?), "
        "(SELECT S.CDEMP FROM T_SALDOIT S WHERE S.CDITEM = I.CDITEM AND S.EMPITEM = I.CDEMP AND S.CDEMP = ?), "
        "(SELECT MIN(P.PRECOPROMO) FROM T_ITPROMO P WHERE P.CDITEM = I.CDITEM AND P.DATA_PROMO >= ?), "
        "I.BARCODEIT, I.NAOVEMBALANCA");
}

std::optional<ItemDoPdv> ConsultasDoPdv::lerProduto(const QString &resolucao, const QVariantList &valores)
{
    const QString sql = QStringLiteral("SELECT %1 FROM (SELECT K.CD FROM (%2) K ORDER BY K.ORDEM, K.CD DESC LIMIT 1) R "
                                       "JOIN T_ITENS I ON I.CDITEM = R.CD LEFT JOIN T_GRITENS G ON G.CDGRU = I.CDGRUIT")
                            .arg(ColunasDoProduto(), resolucao);
    QSqlQuery q = m_session.exec(sql, QVariantList{m_empresa, m_empresa, m_agora} + valores);
    if (!q.next())
        return std::nullopt;
    ItemDoPdv it;
    ProdutoDaLinha &p = it.produto;
    p.cditem = q.value(0).toInt();
    p.empitem = q.value(1).toInt();
    p.deitem = t(q, 2);
    p.undven = t(q, 3);
    p.preco = m_tabela.aplicar(m(q, 4));
    it.precoatac = m(q, 5);
    p.precomin = m_tabela.aplicar(m(q, 6));
    p.custo = m(q, 7);
    it.qtembitem = m(q, 8);
    p.codcst = t(q, 9);
    p.cdgruit = q.value(10).toInt();
    p.ItProdSN = t(q, 11);
    p.pesolq = m(q, 12);
    p.notifica_p = m(q, 13);
    CusteioDoProduto &c = it.custeio;
    c.MRCITEM = t(q, 14);
    c.QTEMBITEM = it.qtembitem;
    c.PERCOM = m(q, 15);
    c.PCOMPRCMIN = m(q, 16);
    it.negativo = t(q, 17).compare(u"S", Qt::CaseInsensitive) == 0;
    it.locfotitem = t(q, 18);
    c.POSVENDATIPO = t(q, 19);
    c.POSVENDADIAS = q.value(20).toInt();
    p.icms_l = m(q, 21);
    c.PAGIMP = t(q, 22).compare(u"S", Qt::CaseInsensitive) == 0;
    c.PERCCOMGRU = m(q, 23);
    c.COMLINHA = m(q, 24);
    c.REST_ICMS = m(q, 25);
    it.saldoLocal = m(q, 26);
    c.localDeEstoque = q.value(27).toInt();
    c.precoPromocional = m(q, 28);
    p.Precopromo = c.precoPromocional;
    it.barcodeit = t(q, 29);
    it.naovembalanca = t(q, 30).compare(u"S", Qt::CaseInsensitive) == 0;
    if (p.ItProdSN.compare(u"S", Qt::CaseInsensitive) == 0)
        lerMateriasPrimas(it);
    return it;
}

void ConsultasDoPdv::lerMateriasPrimas(ItemDoPdv &it)
{
    it.custeio.materiasPrimas = MateriasPrimas(it.produto.cditem, it.produto.deitem, it.produto.empitem);
}

QList<MateriaPrimaDoItem> ConsultasDoPdv::MateriasPrimas(int cditem, const QString &deitem, int empitem)
{
    return lerFormula(QStringLiteral("F.CDITEM = ? AND F.DEITEM_IV = ? AND F.EMPITEM = ?"), {cditem, deitem, empitem});
}

QList<MateriaPrimaDoItem> ConsultasDoPdv::MateriasPrimasDoComplemento(int cdcmp)
{
    return lerFormula(QStringLiteral("F.CDITEM = ?"), {cdcmp});
}

QList<MateriaPrimaDoItem> ConsultasDoPdv::lerFormula(const QString &condicao, const QVariantList &valores)
{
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
        f.UNDVEN = t(q, 4);
        f.DEITEM = t(q, 5);
        f.UNDVENMP = t(q, 6);
        f.MRCITEM = t(q, 7);
        f.CODCST = t(q, 8);
        f.CDGRUIT = q.value(9).toInt();
        f.CDEMPMP = q.value(10).toInt();
        f.PRECOMIN = m(q, 11);
        f.PRECO = m(q, 12);
        f.PESOBR = m(q, 13);
        f.VALCMP = m(q, 14);
        f.CUSTO = m(q, 15);
        f.RESTICMS = m(q, 16);
        f.ICMS_L = m(q, 17);
        f.PAGIMP = t(q, 18).compare(u"S", Qt::CaseInsensitive) == 0;
        out << f;
    }
    return out;
}

std::optional<ItemDoPdv> ConsultasDoPdv::PorCodigo(qint64 codigo)
{
    if (codigo < 1)
        return std::nullopt;
    const auto i = lerProduto(QStringLiteral("SELECT 1 AS ORDEM, CDITEM AS CD FROM T_ITENS WHERE CDITEM = ? "
                                             "UNION ALL SELECT 2, CDITEM FROM T_ITENS WHERE OLDCOD = ? AND OLDCOD > 0"),
                              {codigo, codigo});
    if (i)
        m_itens.insert(i->produto.cditem, i);
    return i;
}

std::optional<ItemDoPdv> ConsultasDoPdv::PorBarras(const QString &barras)
{
    const auto i = lerProduto(QStringLiteral("SELECT 1 AS ORDEM, CDITEM AS CD FROM T_ITENS WHERE BARCODEIT = ?"),
                              {barras});
    if (i)
        m_itens.insert(i->produto.cditem, i);
    return i;
}

std::optional<ItemDoPdv> ConsultasDoPdv::PorEtiqueta(const QString &etiqueta, const QString &codigo)
{
    bool ok = false;
    const qint64 n = codigo.trimmed().toLongLong(&ok);
    const qint64 c = ok && n > 0 ? n : -1;
    const auto i = lerProduto(
        QStringLiteral("SELECT 1 AS ORDEM, CDITEM AS CD FROM T_ITENS WHERE BARCODEIT = ? AND NAOVEMBALANCA = 'S' "
                       "UNION ALL SELECT 2, CDITEM FROM T_ITENS WHERE CDITEM = ? "
                       "UNION ALL SELECT 3, CDITEM FROM T_ITENS WHERE OLDCOD = ? AND OLDCOD > 0 "
                       "UNION ALL SELECT 4, CDITEM FROM T_ITENS WHERE BARCODEIT = ?"),
        {etiqueta, c, c, etiqueta});
    if (i)
        m_itens.insert(i->produto.cditem, i);
    return i;
}

void ConsultasDoPdv::definirTabelaDePreco(const TabelaDePreco &tabela)
{
    m_tabela = tabela;
    m_itens.clear();
}

std::optional<ItemDoPdv> ConsultasDoPdv::Item(int cditem)
{
    const auto achado = m_itens.constFind(cditem);
    if (achado != m_itens.constEnd())
        return *achado;
    const auto i = lerProduto(QStringLiteral("SELECT 1 AS ORDEM, CDITEM AS CD FROM T_ITENS WHERE CDITEM = ?"),
                              {cditem});
    m_itens.insert(cditem, i);
    return i;
}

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
            v = Vendedor{{q.value(0).toInt(), t(q, 2), m(q, 3), t(q, 4).compare(u"S", Qt::CaseInsensitive) == 0},
                         t(q, 1)};
    }
    m_vendedores.insert(cdven, v);
    return v;
}

Currency ConsultasDoPdv::SaldoDoCliente(int cdcli, int empcli)
{
    // One balance for the customer and company: credits less debits, the
    // settled rows out.
    const QVariant s = m_session.scalar(
        QStringLiteral("SELECT COALESCE(SUM(CASE WHEN STATUS = 'C' THEN VALOR ELSE 0 END), 0) - "
                       "COALESCE(SUM(CASE WHEN STATUS = 'D' THEN VALOR ELSE 0 END), 0) "
                       "FROM T_DEBCRECLI WHERE CDCLI = ? AND EMPCLI = ? AND STATUS IN ('C', 'D')"),
        {cdcli, empcli});
    const Currency saldo = Currency::fromVariant(s);
    return saldo > Currency() ? saldo : Currency();
}

QList<TipoDePagamento> ConsultasDoPdv::TiposDePagamento()
{
    QSqlQuery q = m_session.exec(QStringLiteral(
        "SELECT CDTPG, DETPG, TIPO, PIX, TEF, PEDESENHA, QUITPG, DUP_POR_PARCCND, COMPLCHEQ, FORTAXA, TAXA_ADM, "
        "CODRED, CDCLICART, INTDIASCART FROM T_TPGTO WHERE COALESCE(ATIVOSN, '') <> 'N' ORDER BY DETPG"));
    QList<TipoDePagamento> out;
    while (q.next()) {
        TipoDePagamento p;
        p.cdtpg = q.value(0).toInt();
        p.detpg = t(q, 1);
        p.TIPO = t(q, 2);
        p.PIX = t(q, 3).toUpper();
        p.TEF = t(q, 4).toUpper();
        p.PEDESENHA = t(q, 5).toUpper();
        p.QUITPG = t(q, 6).toUpper();
        p.DUP_POR_PARCCND = t(q, 7).toUpper();
        p.COMPLCHEQ = t(q, 8).toUpper();
        p.FORTAXA = t(q, 9);
        p.TAXA_ADM = m(q, 10);
        p.CODRED = t(q, 11);
        p.CDCLICART = t(q, 12);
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

int ConsultasDoPdv::CaixaAberto(const QString &codusu)
{
    return m_session
        .scalar(QStringLiteral("SELECT MAX(CODABE) FROM T_CXABE WHERE CODEMP = ? AND CODUSU = ? AND DATFEC IS NULL"),
                {m_empresa, codusu})
        .toInt();
}

bool ConsultasDoPdv::VendaGravada(const QString &idTerminal)
{
    return m_session.scalar(QStringLiteral("SELECT COUNT(*) FROM T_VENDAS WHERE ID_VENDA_TERMINAL = ?"), {idTerminal})
               .toInt()
           > 0;
}

std::optional<ConsultasDoPdv::Cliente> ConsultasDoPdv::ObterCliente(int cdcli)
{
    QSqlQuery q = m_session.exec(
        QStringLiteral("SELECT CDCLI, CDEMP, DECLI, CNPJ_CPFCLI, TIPOCLI, CLIATAC FROM T_CLI WHERE CDCLI = ?"), {cdcli});
    if (!q.next())
        return std::nullopt;
    Cliente c{q.value(0).toInt(), q.value(1).toInt(), t(q, 2), t(q, 3), t(q, 4),
              t(q, 5).compare(u"S", Qt::CaseInsensitive) == 0};
    if (c.tipo.isEmpty())
        c.tipo = QStringLiteral("F");
    if (c.documento.size() > 11)
        c.tipo = QStringLiteral("J");
    return c;
}

} // namespace vx::sales
