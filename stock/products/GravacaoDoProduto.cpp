/*
 * Saves and deletes a product together with the rows that hang on it: balances, formula, price
 * history and city prices. Gravar checks the prices, builds one column list for insert or update,
 * and then writes everything in a single transaction, in which the product row comes first because
 * the other rows need its code. Whether the logged company is in the head office's city decides
 * where edited prices go: to the product row there, to the T_CUSTOCID row elsewhere. Excluir
 * refuses while other records use the product, then removes the dependent rows before the product
 * itself.
 */
#include "stock/products/GravacaoDoProduto.h"

#include "core/db/Session.h"
#include "core/dm/PrecosEEstoque.h"
#include "core/procedures/Parameters.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/Texts.h"

#include <QSet>
#include <QSqlQuery>

namespace vx::stock {

using namespace Qt::StringLiterals;

namespace {

// Columns of the record that the statements do not write: read for the
// city rows only.
bool apenasLido(const QString &n)
{
    // A name in this set stays out of both the insert and the update of T_ITENS;
    // gravarLinhasDaCidade still copies its value into new city rows.
    static const QSet<QString> nomes{u"ULTCMP"_s, u"SALDOULTENT"_s, u"PRVCHEG"_s, u"QTDEPRVCHE"_s, u"CUSTLQ"_s,
                                     u"CUSTLQFR"_s};
    return nomes.contains(n);
}

// Fiscal percentages an existing product keeps: the register does not edit
// them after the product is created.
bool fiscalDoProdutoExistente(const QString &n)
{
    // On an update these columns are left out altogether. On an insert they are written, but
    // valorDoCampo puts zero in all of them except PERCIPI.
    static const QSet<QString> nomes{u"PERCIPI"_s, u"ICMSENT_P"_s, u"PISCOF_P"_s, u"NOTIFICA_P"_s, u"SUBTRIB_P"_s};
    return nomes.contains(n);
}

// The prices a branch in another city keeps in its city row. The maximum
// purchase value is among them: the branch shows and saves its city's, which
// must not overwrite the head office's.
bool precoDaFilial(const QString &n)
{
    // Keep this set in step with the UPDATE of T_CUSTOCID in Gravar: a name added here alone would
    // be left out of the product row and written to no city row, so what a branch typed would be
    // lost.
    static const QSet<QString> nomes{u"VALCMP"_s,   u"CUSTO"_s,     u"MARGEM"_s, u"MARGEMATAC"_s, u"PRECO"_s,
                                     u"PRECOMIN"_s, u"PRECOATAC"_s, u"CODCST"_s, u"VALCMPMAX"_s};
    return nomes.contains(n);
}

// Moments go as the text both engines compare; none is NULL.
QVariant momento(const QVariant &v)
{
    return procedures::sql::bind(v.toDateTime());
}

// Gives the value to bind for one column. The rules by column name come first and return at once;
// only a column without such a rule is converted by its declared type.
QVariant valorDoCampo(const CampoDoProduto &c, const RegistroDoProduto &r, bool novo)
{
    const QString n = QLatin1String(c.coluna);
    if (n == u"DEITEM" || n == u"DEFAT" || n == u"MRCITEM")
        return RemoveAcentos(r.texto(n));
    // A blank NCM falls back to the record's CLASFIS text, so the column is blank only when both
    // are.
    if (n == u"CODNCM")
        return r.texto(n).trimmed().isEmpty() ? r.texto(u"CLASFIS"_s) : r.texto(n);
    if (n == u"CNAE")
        return r.texto(n).trimmed();
    // What the record holds for these percentages is ignored on a new product; they start at zero.
    if (novo && fiscalDoProdutoExistente(n) && n != u"PERCIPI")
        return Currency().toVariant();
    switch (c.tipo) {
    case TipoDoCampo::Texto: return r.texto(n);
    case TipoDoCampo::Inteiro: return r.inteiro(n);
    case TipoDoCampo::Valor: return r.dinheiro(n).toVariant();
    case TipoDoCampo::Momento: return momento(r.valor(n));
    }
    return {};
}

// A value placed in a SELECT list: PostgreSQL needs its type spelled out.
QString marca(const Dialect &d, const char *tipo)
{
    // The parameter's type cannot be inferred from a bare mark in a SELECT list as it can in
    // VALUES, hence the cast outside SQLite.
    return d.isSQLite() ? u"?"_s : u"CAST(? AS %1)"_s.arg(QLatin1String(tipo));
}

} // namespace

GravacaoDoProduto::GravacaoDoProduto(Session &session, const Clock &relogio) : m_session(session), m_relogio(relogio) {}

// Stops at the first check that fails, so the user sees one message and one field at a time. The
// minimum may equal the sale price: 10 and 10 pass, while a minimum of 10 with a price of 8 is
// refused at PRECOMIN.
std::optional<RecusaDePreco> GravacaoDoProduto::ValidarPrecos(const RegistroDoProduto &r)
{
    const Currency minimo = r.dinheiro(u"PRECOMIN"_s);
    const Currency preco = r.dinheiro(u"PRECO"_s);
    if (minimo <= Currency() || minimo > preco)
        return RecusaDePreco{u"ATENÇÃO: Por questões de vários cálculos internos o Preço Mínimo não pode ser igual a zero "
                             "e nem maior que o Preço de Venda!"_s,
                             u"PRECOMIN"_s};
    if (preco <= Currency())
        return RecusaDePreco{
            u"ATENÇÃO: Por questões de vários cálculos internos o Preço de Venda não pode ser igual a zero!"_s,
            u"PRECO"_s};
    if (r.dinheiro(u"CUSTO"_s) <= Currency())
        return RecusaDePreco{
            u"ATENÇÃO: Por questões de vários cálculos internos o Preço de Custo não pode ser igual a zero!"_s,
            u"CUSTO"_s};
    return std::nullopt;
}

QString GravacaoDoProduto::SituacaoTributaria(const QString &entrada)
{
    // Trimming after the cut lets a two-character code followed by a space match as well: "00 x"
    // is cut to "00 " and looked up as "00".
    const QString codigo = entrada.left(3).trimmed();
    if (codigo.isEmpty())
        return {};
    return m_session.scalar(u"SELECT CODCST FROM T_CST WHERE CODCST = ? ORDER BY AUTOCST"_s, {codigo})
        .toString()
        .trimmed();
}

// The description and price checks run before the transaction opens, so their messages reach the
// caller as they are, without the "não foi gravado" wrapping given to failures further down.
int GravacaoDoProduto::Gravar(const ProdutoParaGravar &p, const ContextoDaGravacao &ctx)
{
    const RegistroDoProduto &r = p.registro;
    if (r.texto(u"DEITEM"_s).trimmed().isEmpty())
        throw Error(u"Informe a descrição do produto."_s);
    if (const auto recusa = ValidarPrecos(r))
        throw Error(recusa->mensagem);
    // Code 0 means the product is not in the database yet; this flag chooses insert or update and
    // which columns take part.
    const bool novo = r.cditem == 0;
    const bool matriz = ctx.cidades.cidadeDaMatriz();
    const Dialect &d = m_session.dialect();
    // Read once, so that the registration day, the change time and the price history of one save
    // all carry the same moment.
    const QDateTime agora = m_relogio.now();

    // The two lists grow together: the value at a position belongs to the column at the same
    // position, and each later addition must extend both.
    QStringList colunas;
    QVariantList valores;
    for (const CampoDoProduto &c : CamposDoProduto()) {
        const QString n = QLatin1String(c.coluna);
        // The branch rule applies to existing products only. A product created in a branch still
        // puts its prices in the product row, and its city row takes them as well.
        if (apenasLido(n) || (!novo && fiscalDoProdutoExistente(n)) || (!novo && !matriz && precoDaFilial(n)))
            continue;
        colunas << n;
        valores << valorDoCampo(c, r, novo);
    }
    // Both columns receive the purchase value and cost now being saved, not the earlier ones,
    // which go to the price history. A branch editing an existing product skips them, as it skips
    // VALCMP and CUSTO here.
    if (novo || matriz) {
        colunas << u"OLDVALCMP"_s << u"OLDCUSTO"_s;
        valores << r.dinheiro(u"VALCMP"_s).toVariant() << r.dinheiro(u"CUSTO"_s).toVariant();
    }
    colunas << u"DATACADIT"_s << u"USUCADIT"_s << u"DTALTERACAO"_s << u"HOSTNAME"_s;
    // DATACADIT holds the day at midnight and is written on updates too; the user and computer
    // names are cut to 10 and 20 characters.
    valores << momento(QDateTime(agora.date(), QTime(0, 0))) << ctx.usuario.trimmed().left(10) << momento(agora)
            << ctx.hostname.left(20);

    // Nothing below is kept unless commit is reached: any exception leaves this scope with the
    // transaction still open, and it is undone.
    Transaction t(m_session);
    int cditem = r.cditem;
    int empitem = r.empitem;
    try {
        if (novo) {
            // A new product belongs to company 1; its key comes from the
            // database, never from the highest code of this computer.
            colunas << u"CDEMP"_s;
            valores << 1;
            empitem = 1;
            // Counted after CDEMP was added, so there is one mark per bound column. CREATEDAT and
            // UPDATEDAT have none: the dialect's own expression for the current time is placed in
            // the text.
            QStringList marcas;
            for (int i = 0; i < colunas.size(); ++i)
                marcas << u"?"_s;
            QSqlQuery q = m_session.exec(u"INSERT INTO T_ITENS (%1, CREATEDAT, UPDATEDAT) VALUES (%2, %3, %3) "
                                         "RETURNING CDITEM"_s.arg(colunas.join(u", "_s), marcas.join(u", "_s), d.now()),
                                         valores);
            if (!q.next())
                throw Error(u"O banco de dados não devolveu o código do novo produto."_s);
            cditem = q.value(0).toInt();
        } else {
            QStringList sets;
            for (const QString &c : colunas)
                sets << c + u" = ?"_s;
            // The key goes in last because its two marks stand in the WHERE clause, after all
            // those of SET.
            valores << cditem << empitem;
            if (m_session.command(u"UPDATE T_ITENS SET %1, UPDATEDAT = %2 WHERE CDITEM = ? AND CDEMP = ?"_s.arg(
                                      sets.join(u", "_s), d.now()),
                                  valores)
                == 0)
                throw Error(u"O produto %1 não existe mais nesta empresa."_s.arg(cditem));
        }

        // A zero balance in every company that has none for the product.
        m_session.command(u"INSERT INTO T_SALDOIT (CDEMP, CDITEM, SALDO, EMPITEM) SELECT e.CDEMP, %1, 0, %1 FROM T_EMP e "
                          "WHERE NOT EXISTS (SELECT 1 FROM T_SALDOIT s WHERE s.CDITEM = ? AND s.EMPITEM = ? "
                          "AND s.CDEMP = e.CDEMP)"_s.arg(marca(d, "INTEGER")),
                          {cditem, empitem, cditem, empitem});
        // Needs the final code and owning company, which a new product has only after the insert
        // above.
        gravarFormula(cditem, empitem, p);

        const PrecosCarregados &a = p.antigos;
        // The comparison is with the prices as they were loaded, not with what the database holds
        // at this moment. One difference among the five is enough.
        const bool mudou = r.dinheiro(u"VALCMP"_s) != a.valcmp || r.dinheiro(u"CUSTO"_s) != a.custo
                           || r.dinheiro(u"PRECO"_s) != a.preco || r.dinheiro(u"PRECOMIN"_s) != a.precomin
                           || r.dinheiro(u"PRECOATAC"_s) != a.precoatac;
        // A new product has no earlier prices to record and no composite product made from it yet,
        // so both steps are left out.
        if (!novo && mudou) {
            // Each price goes as an old and new pair, the old one from the load. All five pairs
            // are sent even when only one price moved.
            procedures::Parameters h;
            h("cdemp", ctx.empresaLogada)("cditem", cditem)("oldprc", a.preco.toVariant())(
                "newprc", r.dinheiro(u"PRECO"_s).toVariant())("oldprcmin", a.precomin.toVariant())(
                "newprcmin", r.dinheiro(u"PRECOMIN"_s).toVariant())("oldvalcmp", a.valcmp.toVariant())(
                "newvalcmp", r.dinheiro(u"VALCMP"_s).toVariant())("oldprecoatac", a.precoatac.toVariant())(
                "newprecoatac", r.dinheiro(u"PRECOATAC"_s).toVariant())("oldcusto", a.custo.toVariant())(
                "newcusto", r.dinheiro(u"CUSTO"_s).toVariant())("datalt", agora)("USUARIO", ctx.usuario.trimmed())(
                "cdibge", QString::number(ctx.cidades.ibgeEmpLog))("empitem", empitem);
            GravarAlteracaoDePrecos(m_session, h);
            // Receives purchase value and cost only. It also runs when just a sale price moved;
            // old and new are then equal.
            AlterarPrecoDoProdAcab(m_session, cditem, empitem, a.valcmp, a.custo, r.dinheiro(u"VALCMP"_s),
                                   r.dinheiro(u"CUSTO"_s), m_relogio);
        }
        // The city rows the product lacks are made before a branch's own row
        // is updated, so that its row, new or not, takes what was typed there.
        gravarLinhasDaCidade(cditem, empitem, r, ctx);
        // Touches the row of the logged company's city alone; other cities keep their prices. As
        // in the product row, OLDVALCMP and OLDCUSTO take the new values.
        if (!matriz)
            m_session.command(u"UPDATE T_CUSTOCID SET VALCMP = ?, OLDVALCMP = ?, VALCMPMAX = ?, CUSTO = ?, OLDCUSTO = ?, "
                              "MARGEM = ?, MARGEMATAC = ?, PRECO = ?, PRECOMIN = ?, PRECOATAC = ?, CODCST = ?, "
                              "DtAlteracao = %1 WHERE CDITEM = ? AND EMPITEM = ? AND CODIBGE = ?"_s.arg(d.now()),
                              {r.dinheiro(u"VALCMP"_s).toVariant(), r.dinheiro(u"VALCMP"_s).toVariant(),
                               r.dinheiro(u"VALCMPMAX"_s).toVariant(), r.dinheiro(u"CUSTO"_s).toVariant(),
                               r.dinheiro(u"CUSTO"_s).toVariant(), r.dinheiro(u"MARGEM"_s).toVariant(),
                               r.dinheiro(u"MARGEMATAC"_s).toVariant(), r.dinheiro(u"PRECO"_s).toVariant(),
                               r.dinheiro(u"PRECOMIN"_s).toVariant(), r.dinheiro(u"PRECOATAC"_s).toVariant(),
                               r.texto(u"CODCST"_s), cditem, empitem, ctx.cidades.ibgeEmpLog});
        t.commit();
    } catch (const Error &e) {
        // Adds the context for the user and keeps the original detail. An error from gravarFormula
        // arrives here already naming its raw material, so both texts appear.
        throw Error(u"O produto não foi gravado: %1\nNada foi alterado."_s.arg(e.message()), e.detail());
    }
    return cditem;
}

void GravacaoDoProduto::gravarFormula(int cditem, int empitem, const ProdutoParaGravar &p)
{
    // The formula is replaced as a whole, not compared row by row: an empty list leaves the
    // product without one. Gravar's transaction brings the old rows back if an insert fails.
    m_session.command(u"DELETE FROM T_FORMULAS WHERE CDITEM = ? AND EMPITEM = ?"_s, {cditem, empitem});
    // Unit and description are the composite product's, repeated on each of its formula rows; the
    // description loses its accents, as DEITEM does in the product row.
    const QString unidade = p.registro.texto(u"UNDVEN"_s);
    const QString descricao = RemoveAcentos(p.registro.texto(u"DEITEM"_s).trimmed());
    for (const LinhaDaFormula &l : p.formula) {
        try {
            m_session.command(u"INSERT INTO T_FORMULAS (CDEMP, CDITEM, EMPITEM, UNDVEN, MATPRIMA, QTDEMP, UNDMP, "
                              "EMPITEMMP, DEITEM_IV) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                              {l.cdemp, cditem, empitem, unidade, l.matprima, l.qtde.toVariant(), l.undmp, l.empitemMP,
                               descricao});
        } catch (const Error &e) {
            throw Error(u"Problemas ao inserir a Matéria Prima: %1"_s.arg(l.matprima), e.detail());
        }
    }
}

// Only adds rows: a city that already has one for the product keeps its prices untouched.
// Companies sharing a city yield a single row, through the DISTINCT.
void GravacaoDoProduto::gravarLinhasDaCidade(int cditem, int empitem, const RegistroDoProduto &r,
                                             const ContextoDaGravacao &ctx)
{
    const Dialect &d = m_session.dialect();
    // These four typed marks are placed in the statement as %1 to %4: integer, amount, moment and
    // text.
    const QString v = marca(d, "NUMERIC(18,4)");
    const QString m = d.isSQLite() ? u"?"_s : u"CAST(? AS TIMESTAMP)"_s;
    const QString i = marca(d, "INTEGER");
    const QString s = marca(d, "VARCHAR(100)");
    auto din = [&r](const char *c) { return r.dinheiro(QLatin1String(c)).toVariant(); };
    // Marks are matched by position, so a value that fills several columns is bound once for each:
    // the purchase value three times, the cost five, the price twice. Changing the column list
    // means changing the SELECT list and the bound values in the same place.
    const QVariant valcmp = din("VALCMP"), custo = din("CUSTO"), preco = din("PRECO");
    const QVariant custLq = din("CUSTLQ"), custLqFr = din("CUSTLQFR");
    // One row for each city of the companies, the head office's excepted,
    // that the product has none for; a company whose city matches no row of
    // t_cid counts as city 0.
    m_session.command(
        u"INSERT INTO T_CUSTOCID (CODIBGE, CDITEM, EMPITEM, CDEMP, VALCMP, OLDVALCMP, VALCMPMD, CUSTO, OLDCUSTO, CUSTO_T, "
        "CUSTOFIX_P, CUSTOMD, PRECO, OLDPRECO, MARGEM, MARGEMATAC, PRECOMIN, PRECOATAC, ULTCMP, CODCST, SALDOULTENT, "
        "DATAULTENT, PRVCHEG, QTDEPRVCHE, CUSLIQ_T, CUSTLQ, CUSTLQMD, CUSTLQFR, CUSTLQFRMD, PERCIPIPA_P, CUSTOPER, TRIBFED, "
        "PER_AGREGA, ACRES_T, CUSANT_V, FRETE_P, ICMSENT_P, NOTIFICA_P, PERCMINPA_P, PISCOF_P, SUBTRIB_P, VLRANT_V, "
        "VLRMINPA_V, VLRPARA_V, VLRPROMO_LOC, VLRPROMO_PAR, LUCROREAL, SUFRAMA) "
        "SELECT cid.codibge, %1, %1, %1, %2, %2, %2, %2, %2, %2, %2, %2, %2, %2, %2, %2, %2, %2, %3, %4, %2, %3, %3, %2, "
        "%2, %2, %2, %2, %2, %2, %2, %2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 "
        "FROM (SELECT DISTINCT COALESCE((SELECT MIN(c.IBGE) FROM T_CID c WHERE c.DECID = e.CIDEMP AND c.UF = e.ESTEMP), "
        "0) AS codibge FROM T_EMP e) cid WHERE cid.codibge <> ? AND NOT EXISTS (SELECT 1 FROM T_CUSTOCID x "
        "WHERE x.CDITEM = ? AND x.EMPITEM = ? AND x.CODIBGE = cid.codibge)"_s.arg(i, v, m, s),
        {cditem, empitem, ctx.empresaLogada, valcmp, valcmp, valcmp, custo, custo, custo, custo, custo, preco, preco,
         din("MARGEM"), din("MARGEMATAC"), din("PRECOMIN"), din("PRECOATAC"), momento(r.valor(u"ULTCMP"_s)),
         r.texto(u"CODCST"_s), din("SALDOULTENT"), momento(r.dataultent),
         momento(r.valor(u"PRVCHEG"_s)), din("QTDEPRVCHE"), custLq, custLq, custLq, custLqFr, custLqFr, din("PERCIPI"),
         ctx.custoOper.toVariant(), ctx.impStVen.toVariant(), ctx.cidades.ibgeMatriz, cditem, empitem});
}

// The refusals are raised outside the try block, so the user reads them without the "não foi
// excluído" wrapping.
void GravacaoDoProduto::Excluir(int cditem, int empitem)
{
    Transaction t(m_session);
    const bool vendido =
        m_session.scalar(u"SELECT COUNT(*) FROM T_ITSVEN WHERE CDITEM_IV = ? AND EMPITEM = ?"_s, {cditem, empitem})
            .toInt()
        > 0;
    const bool movimentado =
        m_session.scalar(u"SELECT COUNT(*) FROM T_MOVEST WHERE CDITEM = ? AND EMPITEM = ?"_s, {cditem, empitem}).toInt()
        > 0;
    if (vendido || movimentado)
        throw Error(u"Erro!, Existe movimento para este produto!"_s);
    // The product's own formula is left out of the count, since its rows are deleted along with
    // it; only its use in another product's formula blocks the delete.
    if (m_session
            .scalar(u"SELECT COUNT(*) FROM T_FORMULAS WHERE MATPRIMA = ? AND EMPITEMMP = ? AND NOT (CDITEM = ? AND "
                    "EMPITEM = ?)"_s,
                    {cditem, empitem, cditem, empitem})
            .toInt()
        > 0)
        throw Error(u"Este produto é matéria prima na fórmula de outro produto e não pode ser excluído."_s);
    // Dependent rows go first, so at no step does one of them refer to a product already gone.
    try {
        m_session.command(u"DELETE FROM T_FORMULAS WHERE CDITEM = ? AND EMPITEM = ?"_s, {cditem, empitem});
        m_session.command(u"DELETE FROM T_CUSTOCID WHERE CDITEM = ? AND EMPITEM = ?"_s, {cditem, empitem});
        m_session.command(u"DELETE FROM T_SALDOIT WHERE CDITEM = ? AND EMPITEM = ?"_s, {cditem, empitem});
        // No row deleted means the code does not exist for this company; the error also undoes the
        // three deletes above.
        if (m_session.command(u"DELETE FROM T_ITENS WHERE CDITEM = ? AND CDEMP = ?"_s, {cditem, empitem}) == 0)
            throw Error(u"O produto %1 não existe nesta empresa."_s.arg(cditem));
        t.commit();
    } catch (const Error &e) {
        throw Error(u"O produto não foi excluído: %1\nNada foi alterado."_s.arg(e.message()), e.detail());
    }
}

} // namespace vx::stock
