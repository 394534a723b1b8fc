/*
 * Fills a database with the data a shop starts from: lookup rows, fiscal tables and defaults for
 * settings that are still blank. Functions that take a ContextoDoPasso send their SQL through it,
 * while those in CadastrosDaLoja take a Session and wrap it in a ContextoDireto to reach the same
 * helpers. Whole tables go through semearSeVazia, which leaves a table with rows as it is; most
 * other writes carry their own test for a blank value in the WHERE clause. The chart of accounts
 * is kept here as a list, from which the conditions that give its accounts a type are built.
 * Transactions are opened inside one another, so a change to one function's commit has to be
 * weighed against its callers.
 */
#include "core/migration/DadosIniciais.h"

#include "core/db/Session.h"
#include "core/migration/TAtualizacaoDoBanco.h"
#include "core/util/LocalidadesIbge.h"

#include <QHash>
#include <QSqlQuery>
#include <QVariantList>

#include <algorithm>

namespace vx::DadosIniciais {

namespace {

using Linha = QVariantList;

// The table name is placed in the SQL text because an identifier cannot be a bound value, so it
// must come from the code and not from input.
bool vazia(ContextoDoPasso &ctx, const QString &tabela)
{
    return ctx.consultar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toLongLong() == 0;
}

// Inserts the rows when the table is empty, all or none, several rows a
// statement: the city register alone is thousands of rows.
void semearSeVazia(ContextoDoPasso &ctx, const QString &tabela, const QStringList &colunas, const QList<Linha> &linhas)
{
    // A statement binds rows times columns values. A full batch for T_CID, with four columns,
    // binds 4 x 400 = 1600, so a wider table or a larger batch has to stay within the database's
    // limit of parameters.
    constexpr int LinhasPorComando = 400;
    Transaction tx(ctx.sessao());
    // One existing row is enough to leave the table alone. A row added later to one of the lists
    // here therefore reaches just the databases where that table is still empty.
    if (!vazia(ctx, tabela))
        return;
    QStringList marcas;
    for (int i = 0; i < colunas.size(); ++i)
        marcas << QStringLiteral("?");
    // One group of marks per row, shared by the whole batch: three columns give "(?, ?, ?)".
    const QString tupla = u'(' + marcas.join(QStringLiteral(", ")) + u')';
    // With 1000 rows the batches are 0 to 399, 400 to 799 and 800 to 999. An empty list never
    // enters the loop, so no INSERT without values is built.
    for (qsizetype inicio = 0; inicio < linhas.size(); inicio += LinhasPorComando) {
        const qsizetype fim = std::min<qsizetype>(linhas.size(), inicio + LinhasPorComando);
        QStringList tuplas;
        QVariantList valores;
        for (qsizetype i = inicio; i < fim; ++i) {
            tuplas << tupla;
            // Adds the row's values one by one to the flat list, in the order of the marks. Each
            // row must hold exactly as many values as there are columns, or the values after it
            // shift against their marks.
            valores += linhas.at(i);
        }
        ctx.executar(QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                         .arg(tabela, colunas.join(QStringLiteral(", ")), tuplas.join(QStringLiteral(", "))),
                     valores);
    }
    tx.commit();
}

// The digits reach the statement as written: dec("0.0010") binds the text 0.0010, trailing zero
// included.
QVariant dec(const char *valor)
{
    // Fixed-point values go in as text so that neither engine sees a binary
    // fraction on the way.
    return QString::fromLatin1(valor);
}

} // namespace

// Makes sure that days 1 to 31 exist in the three chart tables. The test is made for each day and
// table, so a partly filled table gets its missing days and existing totals are kept, which
// semearSeVazia could not do.
void DiasDosGraficos(ContextoDoPasso &ctx)
{
    Transaction tx(ctx.sessao());
    for (int dia = 1; dia <= 31; ++dia) {
        // The braces make a list that holds the day. Parentheses would call the size constructor
        // and give a list of that many empty values.
        const QVariantList d{dia};
        // The test looks at Dia alone, whatever the row's cdemp; a new row goes in under cdemp 1
        // with its amounts at zero.
        if (ctx.consultar(QStringLiteral("SELECT COUNT(*) FROM t_GrafFluxo WHERE Dia = ?"), d).toInt() == 0)
            ctx.executar(QStringLiteral("INSERT INTO t_GrafFluxo (cdemp, Dia, APag, ARec, OutCred, AVista, Debitos, "
                                        "Saldo, DebMes, CredMes, AvMes) VALUES (1, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0)"),
                         d);
        // These two tables have the same columns, so one pair of statements serves both.
        for (const char *t : {"t_GrafPagDia", "t_GrafRecDia"}) {
            const QString tabela = QString::fromLatin1(t);
            if (ctx.consultar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Dia = ?").arg(tabela), d).toInt() == 0)
                ctx.executar(QStringLiteral("INSERT INTO %1 (cdemp, Dia, Total) VALUES (1, ?, 0)").arg(tabela), d);
        }
    }
    tx.commit();
}

// Turns on one flag column for each group of CFOP codes. The current value is not tested, so a run
// writes 'S' whatever the flag held; codes outside the lists are not touched, and a listed code
// without a row in the table matches nothing.
void MarcasDosCFOP(ContextoDoPasso &ctx)
{
    struct Marca
    {
        // Goes into the UPDATE as a column name, so it must be a real column of t_cfop.
        const char *coluna;
        QStringList codigos;
    };
    const QList<Marca> marcas = {
        {"nao_contribuinte", {"5107", "5108", "6107", "6108"}},
        {"nota_devolucao", {"1201", "1202", "1411", "1412", "2201", "2202"}},
        {"transf", {"5151", "5152", "6151", "6152"}},
        {"simples_remessa", {"5949", "6949"}},
        {"remessa_conserto", {"5915", "6915"}},
        {"retorno_mercadoria", {"1902", "2902"}},
    };
    Transaction tx(ctx.sessao());
    for (const Marca &m : marcas) {
        // The codes are quoted straight into the text, which works because they are fixed literals
        // of digits. For transf the condition becomes cdcfop IN ('5151', '5152', '6151', '6152').
        QStringList aspas;
        for (const QString &c : m.codigos)
            aspas << u'\'' + c + u'\'';
        ctx.executar(QStringLiteral("UPDATE t_cfop SET %1 = 'S' WHERE cdcfop IN (%2)")
                         .arg(QString::fromLatin1(m.coluna), aspas.join(QStringLiteral(", "))));
    }
    tx.commit();
}

// The CASE has no ELSE, so its codes and those of the IN list must stay the same set: a code added
// to the IN list alone would have NULL written to its items. An item with CODCST '102' and no
// classification gets '000001'; one already classified is kept.
void ClassificacaoPorCST(ContextoDoPasso &ctx)
{
    // The tax classification an item gets from its ICMS situation code when
    // it has none yet; codes outside this list stay empty.
    ctx.executar(QStringLiteral(
        "UPDATE T_ITENS SET CCLASSTRIB = CASE CODCST WHEN '000' THEN '000001' WHEN '040' THEN '400001' "
        "WHEN '041' THEN '410001' WHEN '050' THEN '550001' WHEN '051' THEN '510001' WHEN '102' THEN '000001' "
        "WHEN '103' THEN '000001' WHEN '400' THEN '400001' END "
        "WHERE (CCLASSTRIB IS NULL OR CCLASSTRIB = '') "
        "AND CODCST IN ('000', '040', '041', '050', '051', '102', '103', '400')"));
}

// The five classification codes are the ones ClassificacaoPorCST writes to items, so a new code
// there calls for a row here too.
void CClassTrib(ContextoDoPasso &ctx)
{
    semearSeVazia(ctx, QStringLiteral("T_CCLASSTRIB"),
                  {QStringLiteral("CST_IBS_CBS"), QStringLiteral("CCLASSTRIB"), QStringLiteral("DESCRICAO")},
                  {{QStringLiteral("000"), QStringLiteral("000001"), QStringLiteral("Tributacao integral - padrao")},
                   {QStringLiteral("400"), QStringLiteral("400001"), QStringLiteral("Isento - padrao")},
                   {QStringLiteral("410"), QStringLiteral("410001"),
                    QStringLiteral("Imunidade / Nao incidencia - padrao")},
                   {QStringLiteral("550"), QStringLiteral("550001"), QStringLiteral("Suspensao - padrao")},
                   {QStringLiteral("510"), QStringLiteral("510001"), QStringLiteral("Diferimento - padrao")}});
}

// The percentages are in points, 10.00 being ten per cent, and run in steps of ten from 2029 to
// 2032. The year is bound as a number and the percentage as text.
void AdesaoProgressiva(ContextoDoPasso &ctx)
{
    semearSeVazia(ctx, QStringLiteral("T_AdesaoProgressiva"), {QStringLiteral("Ano"), QStringLiteral("PercIBS")},
                  {{2025, dec("0.00")}, {2026, dec("0.00")}, {2027, dec("0.00")}, {2028, dec("0.00")},
                   {2029, dec("10.00")}, {2030, dec("20.00")}, {2031, dec("30.00")}, {2032, dec("40.00")}});
}

// These are percentage points as well: 0.10 and 0.90 for 2026 are the rates that RegrasDeTransicao
// holds as the fractions 0.0010 and 0.0090. Take care with the unit when copying a figure between
// the two tables.
void FaseTeste(ContextoDoPasso &ctx)
{
    semearSeVazia(ctx, QStringLiteral("T_FaseTeste"),
                  {QStringLiteral("Ano"), QStringLiteral("PercIBS"), QStringLiteral("PercCBS")},
                  {{2025, dec("0.00"), dec("0.00")},
                   {2026, dec("0.10"), dec("0.90")},
                   {2027, dec("0.00"), dec("0.00")},
                   {2028, dec("0.00"), dec("0.00")}});
}

// Seeds five tables, each with its own emptiness test, so one that already has rows does not keep
// the others from being filled.
void TabelasDaReforma(ContextoDoPasso &ctx)
{
    // The texts have accents and are stored as UTF-8 in the source; reading them as Latin-1 would
    // turn each accented letter into two wrong characters.
    auto s = [](const char *t) { return QString::fromUtf8(t); };
    semearSeVazia(ctx, s("T_CST_IBS_CBS"), {s("CST_IBS_CBS"), s("DESCRICAO")},
                  {{s("000"), s("Tributação integral")},
                   {s("400"), s("Isenção")},
                   {s("410"), s("Imunidade / Não incidência")},
                   {s("550"), s("Suspensão")},
                   {s("510"), s("Diferimento")},
                   {s("999"), s("Outros (uso interno/testes)")}});
    semearSeVazia(ctx, s("T_TipoEnteGov"), {s("CODIGO"), s("DESCRICAO")},
                  {{s("1"), s("União")}, {s("2"), s("Estado")}, {s("3"), s("Distrito Federal")}, {s("4"), s("Município")}});
    semearSeVazia(ctx, s("T_TipoOperGov"), {s("CODIGO"), s("DESCRICAO")},
                  {{s("1"), s("Fornecimento de bens")},
                   {s("2"), s("Prestação de serviços")},
                   {s("3"), s("Obra pública / empreitada")},
                   {s("4"), s("Convênio ou parceria institucional")},
                   {s("9"), s("Outros")}});
    // ATIVO is bound as a boolean, and the internal code 000999 is the one that goes in switched
    // off.
    semearSeVazia(ctx, s("T_CodClassTrib"), {s("CCLASSTRIB"), s("DESCRICAO"), s("ATIVO")},
                  {{s("000001"), s("Tributado integral – bens"), true},
                   {s("400001"), s("Isento – alimentos da cesta básica"), true},
                   {s("410001"), s("Imunidade – operações com entes federados"), true},
                   {s("550001"), s("Suspensão – conforme convênio"), true},
                   {s("510001"), s("Diferimento – transferência interestadual"), true},
                   {s("000999"), s("Código de uso interno/testes"), false}});
    // The CST_IBS_CBS and CCLASSTRIB values of these rows are codes seeded above in T_CST_IBS_CBS
    // and T_CodClassTrib; a code changed there must be changed here as well.
    semearSeVazia(ctx, s("T_GrupoTributacao"),
                  {s("CFOP"), s("NCM"), s("UF"), s("CST_ICMS"), s("CST_IBS_CBS"), s("CCLASSTRIB"), s("OBS")},
                  {{s("5102"), s("22029900"), s("SP"), s("000"), s("000"), s("000001"), s("Venda de arroz SP com ICMS")},
                   {s("6102"), s("22029900"), s("RJ"), s("040"), s("400"), s("400001"), s("Isento no RJ")},
                   {s("5101"), s("02071200"), s("AM"), s("041"), s("410"), s("410001"), s("Imunidade - ZFM")},
                   {s("6405"), s("27101259"), s("PE"), s("050"), s("550"), s("550001"), s("Suspensão por convênio")},
                   {s("5551"), s("10063021"), s("MG"), s("102"), s("000"), s("000001"), s("SN - tributado sem crédito")}});
}

// Rates by year and classification, kept as fractions of one: 0.0880 is 8.8 per cent. The reduced
// rates are 60 per cent of the full ones in the same year, as 0.0880 x 0.6 = 0.0528 and, for 2033,
// 0.1770 x 0.6 = 0.1062, so a change to a full rate means working out its reduced one again.
void RegrasDeTransicao(ContextoDoPasso &ctx)
{
    auto s = [](const char *t) { return QString::fromUtf8(t); };
    // Descriptions used in several years are written once, so that the text is identical in each
    // of their rows.
    const QVariant integral = s("Tributado Integral");
    const QVariant reduzido = s("Regime Reduzido (Restaurantes)");
    const QVariant cesta = s("Cesta Básica Nacional");
    const QVariant projecao = s("Tributado Integral (Projeção)");
    semearSeVazia(ctx, s("Regras_Transicao_Reforma"),
                  {s("Ano"), s("cClassTrib"), s("Descricao"), s("Aliq_IBS"), s("Aliq_CBS")},
                  {{2026, s("000001"), integral, dec("0.0010"), dec("0.0090")},
                   {2026, s("550001"), reduzido, dec("0.0006"), dec("0.0054")},
                   {2026, s("400001"), cesta, dec("0.0000"), dec("0.0000")},
                   {2027, s("000001"), integral, dec("0.0010"), dec("0.0880")},
                   {2027, s("550001"), reduzido, dec("0.0006"), dec("0.0528")},
                   {2027, s("400001"), cesta, dec("0.0000"), dec("0.0000")},
                   {2029, s("000001"), projecao, dec("0.0480"), dec("0.0880")},
                   {2030, s("000001"), projecao, dec("0.0860"), dec("0.0880")},
                   {2031, s("000001"), projecao, dec("0.1250"), dec("0.0880")},
                   {2032, s("000001"), projecao, dec("0.1770"), dec("0.0880")},
                   {2033, s("000001"), s("Tributado Integral Final"), dec("0.1770"), dec("0.0880")},
                   {2033, s("550001"), reduzido, dec("0.1062"), dec("0.0528")},
                   {2033, s("400001"), cesta, dec("0.0000"), dec("0.0000")}});
}

// Puts '0' where a company has no last number yet, NULL and empty text counting alike. A number
// already stored is kept, since going back to '0' would lose the point reached.
void UltimosNSU(ContextoDoPasso &ctx)
{
    Transaction tx(ctx.sessao());
    for (const char *c : {"ULTNSUNFE", "ULTNSUCTE", "ULTNSUMDFE"})
        ctx.executar(QStringLiteral("UPDATE T_EMP SET %1 = '0' WHERE %1 IS NULL OR %1 = ''").arg(QLatin1String(c)));
    tx.commit();
}

// The two statements must run in this order, because the version is chosen from the layout that
// the first one has just filled in.
void LayoutDaNFSe(ContextoDoPasso &ctx)
{
    Transaction tx(ctx.sessao());
    // The path is compared in capitals, so a folder written PadraoNacional matches and gives 'N'.
    // A path that is NULL or without that word gives 'P', and a layout already chosen is not
    // changed.
    ctx.executar(QStringLiteral(
        "UPDATE T_EMP SET LAYOUTNFSV = CASE WHEN UPPER(COALESCE(PATHDOPROVEDOR, '')) LIKE '%PADRAONACIONAL%' "
        "THEN 'N' ELSE 'P' END WHERE COALESCE(TRIM(LAYOUTNFSV), '') = ''"));
    // A company on layout 'N' with a blank version gets '1.01'. On another layout the version
    // becomes the empty text, which still counts as blank, so such rows match again on the next
    // run with the same result.
    ctx.executar(QStringLiteral(
        "UPDATE T_EMP SET VERSAONFSV = CASE WHEN COALESCE(NULLIF(TRIM(LAYOUTNFSV), ''), 'P') = 'N' THEN '1.01' "
        "ELSE '' END WHERE COALESCE(TRIM(VERSAONFSV), '') = ''"));
    tx.commit();
}

// Takes the mode from MODONFE when that is 'P' or 'H'. Other values fall to 'P', and so does NULL,
// because NULL IN (...) is not true and the CASE goes to its ELSE. A MODONFSV already filled in is
// kept.
void AmbienteDaNFSe(ContextoDoPasso &ctx)
{
    ctx.executar(QStringLiteral("UPDATE T_CONFIG SET MODONFSV = CASE WHEN MODONFE IN ('P', 'H') THEN MODONFE "
                                "ELSE 'P' END WHERE COALESCE(TRIM(MODONFSV), '') = ''"));
}

// Gives the statement as text instead of running it, so the caller chooses the moment:
// EstadosECidades runs it once the cities are in. It touches one city, found by its IBGE code, and
// only while the flag is NULL, so a value already chosen there stays.
QString PortaisDaNFSe()
{
    return QStringLiteral("UPDATE T_CID SET FLUXONFSPORTAL = 'S' WHERE IBGE = 1302603 AND FLUXONFSPORTAL IS NULL");
}

// The test is for NULL alone; a company that already has a value in this column keeps it.
void FluxoVuveri(ContextoDoPasso &ctx)
{
    ctx.executar(QStringLiteral("UPDATE T_EMP SET USANFSAREVUVERI = 'N' WHERE USANFSAREVUVERI IS NULL"));
}

void Plataforma(ContextoDoPasso &ctx)
{
    // The broker's password is a secret of the installation: it is kept with
    // the other secrets, never in the configuration row.
    Transaction tx(ctx.sessao());
    // An unset variable and one with nothing but spaces both end up as empty text, and the
    // statement that would use it is then skipped.
    const QString rest = qEnvironmentVariable("VENDRIX_PLATAFORMA_REST").trimmed();
    const QString host = qEnvironmentVariable("VENDRIX_PLATAFORMA_MQTT_HOST").trimmed();
    // The variable counts only while the column is blank. Once an address is stored, a later
    // change of the variable does not replace it.
    if (!rest.isEmpty())
        ctx.executar(QStringLiteral("UPDATE T_CONFIG SET servrest = ? WHERE COALESCE(servrest, '') = ''"), {rest});
    if (!host.isEmpty())
        ctx.executar(QStringLiteral("UPDATE T_CONFIG SET ZEVOMQTTHOST = ? WHERE COALESCE(ZEVOMQTTHOST, '') = ''"),
                     {host});
    // Port and user get their defaults even when no host was given. The port is tested for NULL
    // only, so a stored 0 would stay, while the user is also filled in when it is empty text.
    ctx.executar(QStringLiteral("UPDATE T_CONFIG SET ZEVOMQTTPORT = 8883 WHERE ZEVOMQTTPORT IS NULL"));
    ctx.executar(QStringLiteral("UPDATE T_CONFIG SET ZEVOMQTTUSER = 'backend' WHERE COALESCE(ZEVOMQTTUSER, '') = ''"));
    tx.commit();
}

void Todos(ContextoDoPasso &ctx)
{
    DiasDosGraficos(ctx);
    MarcasDosCFOP(ctx);
    ClassificacaoPorCST(ctx);
    CClassTrib(ctx);
    AdesaoProgressiva(ctx);
    FaseTeste(ctx);
    TabelasDaReforma(ctx);
    RegrasDeTransicao(ctx);
    UltimosNSU(ctx);
    LayoutDaNFSe(ctx);
    AmbienteDaNFSe(ctx);
    FluxoVuveri(ctx);
    Plataforma(ctx);
}

// Built on the first call and kept until the program ends, so the reference stays valid.
// TiposDoPlanoInicial finds accounts by these exact names and natures: a name changed here no
// longer matches accounts stored under the old one.
const QList<GrupoDoPlanoInicial> &PlanoDeContasInicial()
{
    static const QList<GrupoDoPlanoInicial> grupos = {
        {"RECEITAS", "C", false, {"VENDAS", "RECEBIMENTO DE CLIENTES", "OUTRAS RECEITAS"}},
        {"DESPESAS", "D", false, {"FORNECEDORES", "DESPESAS ADMINISTRATIVAS", "SALÁRIOS E ENCARGOS",
                                "IMPOSTOS E TAXAS", "DESPESAS BANCÁRIAS", "OUTRAS DESPESAS"}},
        {"TRANSFERÊNCIAS", "D", true, {"TRANSFERÊNCIA ENTRE CAIXA E BANCOS"}},
    };
    return grupos;
}

namespace {

// The outer parentheses matter, because further conditions are joined to it with AND. Without them
// AND would bind first, and each account with a NULL type would match whatever its name.
const QString ContasSemTipo = QStringLiteral("(TIPO IS NULL OR TRIM(TIPO) = '')");

// Each write of the starter chart's types: the type, and which accounts
// with none get it. A starter group is a top account of its name and
// nature; an account of the same name elsewhere in the chart is the shop's
// own and is left.
struct TipoDoPlanoInicial
{
    // 'S' for a group and 'A' for an account below one. It is written into the UPDATE as a quoted
    // literal.
    const char *tipo;
    // The whole condition of the WHERE clause, shared by the count that asks whether there is work
    // and by the update that does it.
    QString onde;
    // The values for the marks in onde, in the order the marks appear.
    QVariantList valores;
};

// Turns the starter chart into one entry per group and one per account below it: 3 groups and 10
// accounts give 13. RECEITAS gives an 'S' entry bound to RECEITAS and C, then three 'A' entries
// such as VENDAS, RECEITAS, C.
QList<TipoDoPlanoInicial> TiposDoPlanoInicial()
{
    // A top account has no parent, which may be stored as NULL or as 0.
    const QString grupo = QStringLiteral("DECTA = ? AND DEBCRE = ? AND COALESCE(CTASOMA, 0) = 0");
    // The account is found through its parent, so its own nature is not tested. The subquery does
    // not look at the parent's type either, so the accounts still match after their group has
    // become 'S'. The marks run: account name, group name, group nature.
    const QString abaixo = QStringLiteral("DECTA = ? AND CTASOMA IN (SELECT CODRED FROM T_PLACON WHERE ") + grupo + u')';
    const QString semTipo = ContasSemTipo + QStringLiteral(" AND ");
    QList<TipoDoPlanoInicial> tipos;
    for (const GrupoDoPlanoInicial &g : PlanoDeContasInicial()) {
        const QString nome = QString::fromUtf8(g.nome);
        const QString natureza = QString::fromLatin1(g.natureza);
        tipos.append({"S", semTipo + grupo, {nome, natureza}});
        for (const char *conta : g.abaixo)
            tipos.append({"A", semTipo + abaixo, {QString::fromUtf8(conta), nome, natureza}});
    }
    return tipos;
}

// Must stay below ContasSemTipo: constants of one file are set up from top to bottom, and this one
// reads the other.
const QString ContarContasSemTipo = QStringLiteral("SELECT COUNT(*) FROM T_PLACON WHERE ") + ContasSemTipo;

} // namespace

// Hands out the same text the two functions below count with, so a caller's count cannot drift
// from theirs.
const QString &ContagemDasContasSemTipo()
{
    return ContarContasSemTipo;
}

// Tells whether TiposDoPlanoDeContasInicial would change anything, without writing. A chart with
// no untyped account is answered by a single count; otherwise the entries are tried until one
// matches. Untyped accounts that are all the shop's own give false, though the first count is not
// zero.
bool TiposDoPlanoDeContasAFazer(Session &session)
{
    if (session.scalar(ContarContasSemTipo).toLongLong() == 0)
        return false;
    for (const TipoDoPlanoInicial &t : TiposDoPlanoInicial())
        if (session.scalar(QStringLiteral("SELECT COUNT(*) FROM T_PLACON WHERE ") + t.onde, t.valores).toLongLong() != 0)
            return true;
    return false;
}

// Uses the same entries as the check above. An account that gets its type here no longer fits the
// condition, so a second run finds nothing more to do for it.
void TiposDoPlanoDeContasInicial(ContextoDoPasso &ctx)
{
    if (ctx.consultar(ContarContasSemTipo).toLongLong() == 0)
        return;
    Transaction tx(ctx.sessao());
    // The type is put in before the condition is joined on, so arg never scans the text of onde.
    for (const TipoDoPlanoInicial &t : TiposDoPlanoInicial())
        ctx.executar(QStringLiteral("UPDATE T_PLACON SET TIPO = '%1' WHERE ").arg(QLatin1String(t.tipo)) + t.onde, t.valores);
    tx.commit();
}

namespace CadastrosDaLoja {

namespace {
QString t(const char *texto) { return QString::fromUtf8(texto); }
} // namespace

void EstadosECidades(Session &session)
{
    // Lets the helpers written for a ContextoDoPasso work on a plain Session.
    ContextoDireto ctx(session);
    Transaction tx(session);
    // Names in capitals, as the registers keep the places the screens type.
    QList<Linha> estados;
    // The state's IBGE code is bound as text, whereas the city's below is passed on as the
    // register of places gives it.
    for (const LocalidadesIbge::Localidade &e : LocalidadesIbge::Estados())
        estados << Linha{e.uf, e.nome.toUpper(), QString::number(e.codigo)};
    semearSeVazia(ctx, t("T_UF"), {t("UF"), t("DEUF"), t("IBGE")}, estados);
    QHash<QString, int> chaveDoEstado;
    {
        // CDUF is not among the columns inserted above, so the keys have to be read back before
        // the cities can point to them. MIN settles on one key if a state appears twice. The block
        // ends the query before the city inserts begin.
        QSqlQuery q = session.exec(t("SELECT UF, MIN(CDUF) FROM T_UF GROUP BY UF"));
        while (q.next())
            chaveDoEstado.insert(q.value(0).toString().trimmed(), q.value(1).toInt());
    }
    QList<Linha> cidades;
    for (const LocalidadesIbge::Localidade &m : LocalidadesIbge::Municipios()) {
        // A state can be missing when T_UF already had rows and was therefore not seeded. The city
        // still goes in, with a typed NULL as its state key and not a 0 that would point nowhere.
        const auto chave = chaveDoEstado.constFind(m.uf);
        cidades << Linha{m.nome.toUpper(), m.uf, m.codigo,
                         chave == chaveDoEstado.cend() ? QVariant(QMetaType::fromType<int>()) : QVariant(*chave)};
    }
    semearSeVazia(ctx, t("T_CID"), {t("DECID"), t("UF"), t("IBGE"), t("CDUF")}, cidades);
    // Has to follow the seeding, or a new database would have no city row to update. It also runs
    // when the cities were there before.
    ctx.executar(PortaisDaNFSe());
    tx.commit();
}

// The descriptions are cut to fit the field: "METRO QUAD" takes exactly its ten characters. COMPSN
// starts as 'N' for each unit.
void UnidadesDeMedida(Session &session)
{
    ContextoDireto ctx(session);
    // The code is what products store and the NFC-e carries as uCom/uTrib
    // (up to 6 characters there, 3 here); the description holds 10.
    const char *const unidades[][2] = {
        {"UN", "UNIDADE"},    {"PC", "PEÇA"},       {"CX", "CAIXA"},      {"PCT", "PACOTE"},    {"DZ", "DÚZIA"},
        {"KG", "QUILOGRAMA"}, {"G", "GRAMA"},       {"TON", "TONELADA"},  {"L", "LITRO"},       {"ML", "MILILITRO"},
        {"M", "METRO"},       {"CM", "CENTÍMETRO"}, {"M2", "METRO QUAD"}, {"M3", "METRO CÚB"},  {"PAR", "PAR"},
        {"KIT", "KIT"},       {"CJ", "CONJUNTO"},   {"FD", "FARDO"},      {"SC", "SACO"},       {"LT", "LATA"},
        {"GF", "GARRAFA"},    {"FR", "FRASCO"},     {"RL", "ROLO"},       {"BD", "BALDE"},      {"BJ", "BANDEJA"},
    };
    QList<Linha> linhas;
    for (const auto &u : unidades)
        linhas << Linha{t(u[0]), t(u[1]), t("N")};
    semearSeVazia(ctx, t("T_UNDMED"), {t("CDUNDMED"), t("DEUNDMED"), t("COMPSN")}, linhas);
}

void TiposDePagamento(Session &session)
{
    ContextoDireto ctx(session);
    // One type for each form of the NFC-e's payment table a shop takes at
    // the counter, with the modality written as the payment types register
    // writes it and a description that fits its field (20 characters). The NFC-e reads the form from the fiscal modality and the
    // card's kind, from the PIX flag, and for the modality "Outros" from the
    // description, which is the table's own name for it.
    struct Tipo
    {
        // Sent to DETPG. For the forms with modality OUTROS and no PIX flag this text is what
        // tells them apart, so rewording one changes how it is recognised.
        const char *descricao;
        const char *modalidade;
        // The kind of card; "Nenhum" for the forms that are not a credit or debit card.
        const char *tipo;
        const char *pix;
        // Offered when a title is settled and booked in the cash book (the
        // forms money arrives by at the office; cards settle through their
        // operator, vouchers and loyalty at the counter).
        const char *livroCaixa;
    };
    const Tipo tipos[] = {
        {"DINHEIRO", "DINHEIRO", "Nenhum", "N", "S"},
        {"CHEQUE", "CHEQUE", "Nenhum", "N", "S"},
        {"CARTÃO DE CRÉDITO", "CARTAO", "Crédito", "N", "N"},
        {"CARTÃO DE DÉBITO", "CARTAO", "Débito", "N", "N"},
        {"CARTÃO DA LOJA", "OUTROS", "Nenhum", "N", "N"},
        {"VALE ALIMENTAÇÃO", "OUTROS", "Nenhum", "N", "N"},
        {"VALE REFEIÇÃO", "OUTROS", "Nenhum", "N", "N"},
        {"VALE PRESENTE", "OUTROS", "Nenhum", "N", "N"},
        {"VALE COMBUSTÍVEL", "OUTROS", "Nenhum", "N", "N"},
        {"BOLETO BANCÁRIO", "BOLETO", "Nenhum", "N", "S"},
        {"DEPÓSITO BANCÁRIO", "OUTROS", "Nenhum", "N", "S"},
        {"PIX", "OUTROS", "Nenhum", "S", "S"},
        {"PROGRAMA FIDELIDADE", "OUTROS", "Nenhum", "N", "N"},
        {"OUTROS", "OUTROS", "Nenhum", "N", "N"},
    };
    QList<Linha> linhas;
    // The three fixed values are ATIVOSN, QUITPG and TEF, and the order must follow the column
    // list below. The debit card becomes CARTÃO DE DÉBITO, CARTAO, Débito, N, S, N, N, N.
    for (const Tipo &tp : tipos)
        linhas << Linha{t(tp.descricao), t(tp.modalidade), t(tp.tipo), t(tp.pix), t("S"), t("N"), t("N"),
                        t(tp.livroCaixa)};
    semearSeVazia(ctx, t("T_TPGTO"),
                  {t("DETPG"), t("CODIMPFISCAL"), t("TIPO"), t("PIX"), t("ATIVOSN"), t("QUITPG"), t("TEF"), t("LANCACX")},
                  linhas);
}

// The two writes have separate tests. The bearer is added just to an empty T_BCO, while the
// setting is filled whenever it is blank and bearer 999 exists. A shop that registered other banks
// and has no 999 gets neither, so the setting never names a bearer that is missing.
void Portadores(Session &session)
{
    ContextoDireto ctx(session);
    // The shop's own portfolio: the bearer of what is paid and received
    // without a bank, so a new shop settles its titles before it has any
    // bank agreement. The configuration names it as its portfolio.
    semearSeVazia(ctx, t("T_BCO"), {t("CDBAN"), t("DEBAN"), t("ATIVO"), t("EMITEBOL")},
                  {Linha{t("999"), t("CARTEIRA"), t("S"), t("N")}});
    ctx.executar(t("UPDATE T_CONFIG SET CODCARTEIRA = 999 WHERE COALESCE(CODCARTEIRA, 0) = 0 AND "
                   "EXISTS (SELECT 1 FROM T_BCO WHERE CDBAN = '999')"));
}

// Each situation gets zero rates and a pair of sale CFOPs, worked out from its code and not
// written in the table, so the pair stays the same for codes of the same kind.
void SituacoesTributarias(Session &session)
{
    ContextoDireto ctx(session);
    // The ICMS situations with the national origin first (the code products
    // store is origin + situation), then the Simples Nacional codes, which
    // a shop of that regime gives its products as they are.
    const char *const codigos[][3] = {
        {"000", "TRIBUTADA INTEGRALMENTE", "S"},
        {"010", "TRIBUTADA E COM COBRANÇA DO ICMS POR SUBSTITUIÇÃO TRIBUTÁRIA", "S"},
        {"020", "COM REDUÇÃO DE BASE DE CÁLCULO", "S"},
        {"030", "ISENTA OU NÃO TRIBUTADA E COM COBRANÇA DO ICMS POR SUBSTITUIÇÃO TRIBUTÁRIA", "N"},
        {"040", "ISENTA", "N"},
        {"041", "NÃO TRIBUTADA", "N"},
        {"050", "SUSPENSÃO", "N"},
        {"051", "DIFERIMENTO", "N"},
        {"060", "ICMS COBRADO ANTERIORMENTE POR SUBSTITUIÇÃO TRIBUTÁRIA", "N"},
        {"070", "COM REDUÇÃO DE BASE DE CÁLCULO E COBRANÇA DO ICMS POR SUBSTITUIÇÃO TRIBUTÁRIA", "S"},
        {"090", "OUTRAS", "S"},
        {"101", "TRIBUTADA PELO SIMPLES NACIONAL COM PERMISSÃO DE CRÉDITO", "N"},
        {"102", "TRIBUTADA PELO SIMPLES NACIONAL SEM PERMISSÃO DE CRÉDITO", "N"},
        {"103", "ISENÇÃO DO ICMS NO SIMPLES NACIONAL PARA FAIXA DE RECEITA BRUTA", "N"},
        {"201", "SIMPLES NACIONAL COM PERMISSÃO DE CRÉDITO E COBRANÇA DO ICMS POR ST", "N"},
        {"202", "SIMPLES NACIONAL SEM PERMISSÃO DE CRÉDITO E COBRANÇA DO ICMS POR ST", "N"},
        {"203", "ISENÇÃO NO SIMPLES NACIONAL PARA FAIXA DE RECEITA BRUTA E COBRANÇA DO ICMS POR ST", "N"},
        {"300", "IMUNE", "N"},
        {"400", "NÃO TRIBUTADA PELO SIMPLES NACIONAL", "N"},
        {"500", "ICMS COBRADO ANTERIORMENTE POR SUBSTITUIÇÃO TRIBUTÁRIA OU POR ANTECIPAÇÃO", "N"},
        {"900", "OUTROS (SIMPLES NACIONAL)", "N"},
    };
    // The sale's CFOP of each situation, in the state and to another one:
    // goods whose ICMS was charged before by substitution go out as such
    // (5405/6404), every other one as a plain sale (5102/6102). No screen
    // edits them, and an NFC-e item without a CFOP is refused.
    const auto substituicao = [](const char *codigo) {
        // A situation with substitution added to the table above must be added here as well;
        // otherwise it silently gets the CFOPs of a plain sale.
        static const char *const st[] = {"010", "030", "060", "070", "201", "202", "203", "500"};
        // qstrcmp compares the characters. Comparing the pointers with == would not be reliable,
        // even for equal literals.
        return std::any_of(std::begin(st), std::end(st), [&](const char *c) { return qstrcmp(c, codigo) == 0; });
    };
    QList<Linha> linhas;
    for (const auto &c : codigos) {
        const bool st = substituicao(c[0]);
        // Code 060 is in the substitution list and gets 5405 and 6404; code 000 is not and gets
        // 5102 and 6102.
        linhas << Linha{t(c[0]), t(c[1]), t(c[2]), dec("0"), dec("0"), t(st ? "5405" : "5102"), t(st ? "6404" : "6102")};
    }
    semearSeVazia(ctx, t("T_CST"),
                  {t("CODCST"), t("DECST"), t("PAGIMP"), t("ICMS_L"), t("ICMS_F"), t("CFOPINT"), t("CFOPEXT")}, linhas);
}

void CFOPs(Session &session)
{
    ContextoDireto ctx(session);
    // The codes of the published CFOP table that a shop or a small
    // distributor meets from its first invoices: purchases, sales, returns,
    // transfers, shipments and their returns, within the state (1, 5),
    // between states (2, 6) and abroad (3, 7). The description is the
    // invoice's nature of operation (60 characters at the most); the first
    // regulation line keeps the table's own wording. Every row stays
    // editable and the register adds any other code.
    struct Codigo
    {
        const char *cfop;
        const char *descricao;
        // The longer wording, stored in CFOP1.
        const char *texto;
    };
    const Codigo codigos[] = {
        {"1101", "COMPRA PARA INDUSTRIALIZAÇÃO", "Compra para industrialização ou produção rural"},
        {"1102", "COMPRA PARA COMERCIALIZAÇÃO", "Compra para comercialização"},
        {"1151", "TRANSFERÊNCIA PARA INDUSTRIALIZAÇÃO", "Transferência para industrialização ou produção rural"},
        {"1152", "TRANSFERÊNCIA PARA COMERCIALIZAÇÃO", "Transferência para comercialização"},
        {"1201", "DEVOLUÇÃO DE VENDA DE PRODUÇÃO", "Devolução de venda de produção do estabelecimento"},
        {"1202", "DEVOLUÇÃO DE VENDA DE MERCADORIA",
         "Devolução de venda de mercadoria adquirida ou recebida de terceiros"},
        {"1403", "COMPRA PARA COMERCIALIZAÇÃO COM ST",
         "Compra para comercialização em operação com mercadoria sujeita ao regime de substituição tributária"},
        {"1411", "DEVOLUÇÃO DE VENDA DE MERCADORIA COM ST",
         "Devolução de venda de mercadoria adquirida ou recebida de terceiros em operação com mercadoria sujeita "
         "ao regime de substituição tributária"},
        {"1551", "COMPRA DE BEM PARA O ATIVO IMOBILIZADO", "Compra de bem para o ativo imobilizado"},
        {"1556", "COMPRA DE MATERIAL PARA USO OU CONSUMO", "Compra de material para uso ou consumo"},
        {"1910", "ENTRADA DE BONIFICAÇÃO, DOAÇÃO OU BRINDE", "Entrada de bonificação, doação ou brinde"},
        {"1915", "ENTRADA PARA CONSERTO OU REPARO", "Entrada de mercadoria ou bem recebido para conserto ou reparo"},
        {"1916", "RETORNO DE CONSERTO OU REPARO", "Retorno de mercadoria ou bem remetido para conserto ou reparo"},
        {"1949", "OUTRA ENTRADA NÃO ESPECIFICADA",
         "Outra entrada de mercadoria ou prestação de serviço não especificada"},
        {"2101", "COMPRA PARA INDUSTRIALIZAÇÃO", "Compra para industrialização ou produção rural"},
        {"2102", "COMPRA PARA COMERCIALIZAÇÃO", "Compra para comercialização"},
        {"2152", "TRANSFERÊNCIA PARA COMERCIALIZAÇÃO", "Transferência para comercialização"},
        {"2201", "DEVOLUÇÃO DE VENDA DE PRODUÇÃO", "Devolução de venda de produção do estabelecimento"},
        {"2202", "DEVOLUÇÃO DE VENDA DE MERCADORIA",
         "Devolução de venda de mercadoria adquirida ou recebida de terceiros"},
        {"2403", "COMPRA PARA COMERCIALIZAÇÃO COM ST",
         "Compra para comercialização em operação com mercadoria sujeita ao regime de substituição tributária"},
        {"2551", "COMPRA DE BEM PARA O ATIVO IMOBILIZADO", "Compra de bem para o ativo imobilizado"},
        {"2556", "COMPRA DE MATERIAL PARA USO OU CONSUMO", "Compra de material para uso ou consumo"},
        {"2910", "ENTRADA DE BONIFICAÇÃO, DOAÇÃO OU BRINDE", "Entrada de bonificação, doação ou brinde"},
        {"2949", "OUTRA ENTRADA NÃO ESPECIFICADA",
         "Outra entrada de mercadoria ou prestação de serviço não especificada"},
        {"3102", "COMPRA PARA COMERCIALIZAÇÃO", "Compra para comercialização"},
        {"5101", "VENDA DE PRODUÇÃO DO ESTABELECIMENTO", "Venda de produção do estabelecimento"},
        {"5102", "VENDA DE MERCADORIA", "Venda de mercadoria adquirida ou recebida de terceiros"},
        {"5151", "TRANSFERÊNCIA DE PRODUÇÃO", "Transferência de produção do estabelecimento"},
        {"5152", "TRANSFERÊNCIA DE MERCADORIA", "Transferência de mercadoria adquirida ou recebida de terceiros"},
        {"5201", "DEVOLUÇÃO DE COMPRA PARA INDUSTRIALIZAÇÃO",
         "Devolução de compra para industrialização ou produção rural"},
        {"5202", "DEVOLUÇÃO DE COMPRA PARA COMERCIALIZAÇÃO", "Devolução de compra para comercialização"},
        {"5403", "VENDA DE MERCADORIA COM ST - SUBSTITUTO",
         "Venda de mercadoria adquirida ou recebida de terceiros em operação com mercadoria sujeita ao regime de "
         "substituição tributária, na condição de contribuinte substituto"},
        {"5405", "VENDA DE MERCADORIA COM ST - SUBSTITUÍDO",
         "Venda de mercadoria adquirida ou recebida de terceiros em operação com mercadoria sujeita ao regime de "
         "substituição tributária, na condição de contribuinte substituído"},
        {"5411", "DEVOLUÇÃO DE COMPRA PARA COMERCIALIZAÇÃO COM ST",
         "Devolução de compra para comercialização em operação com mercadoria sujeita ao regime de substituição "
         "tributária"},
        {"5910", "REMESSA EM BONIFICAÇÃO, DOAÇÃO OU BRINDE", "Remessa em bonificação, doação ou brinde"},
        {"5915", "REMESSA PARA CONSERTO OU REPARO", "Remessa de mercadoria ou bem para conserto ou reparo"},
        {"5916", "RETORNO DE CONSERTO OU REPARO", "Retorno de mercadoria ou bem recebido para conserto ou reparo"},
        {"5929", "LANÇAMENTO DE OPERAÇÃO REGISTRADA EM ECF",
         "Lançamento efetuado em decorrência de emissão de documento fiscal relativo a operação ou prestação "
         "também registrada em equipamento Emissor de Cupom Fiscal - ECF"},
        {"5933", "PRESTAÇÃO DE SERVIÇO TRIBUTADO PELO ISSQN", "Prestação de serviço tributado pelo ISSQN"},
        {"5949", "OUTRA SAÍDA NÃO ESPECIFICADA", "Outra saída de mercadoria ou prestação de serviço não especificado"},
        {"6101", "VENDA DE PRODUÇÃO DO ESTABELECIMENTO", "Venda de produção do estabelecimento"},
        {"6102", "VENDA DE MERCADORIA", "Venda de mercadoria adquirida ou recebida de terceiros"},
        {"6107", "VENDA DE PRODUÇÃO A NÃO CONTRIBUINTE",
         "Venda de produção do estabelecimento, destinada a não contribuinte"},
        {"6108", "VENDA DE MERCADORIA A NÃO CONTRIBUINTE",
         "Venda de mercadoria adquirida ou recebida de terceiros, destinada a não contribuinte"},
        {"6152", "TRANSFERÊNCIA DE MERCADORIA", "Transferência de mercadoria adquirida ou recebida de terceiros"},
        {"6202", "DEVOLUÇÃO DE COMPRA PARA COMERCIALIZAÇÃO", "Devolução de compra para comercialização"},
        {"6403", "VENDA DE MERCADORIA COM ST - SUBSTITUTO",
         "Venda de mercadoria adquirida ou recebida de terceiros em operação com mercadoria sujeita ao regime de "
         "substituição tributária, na condição de contribuinte substituto"},
        {"6910", "REMESSA EM BONIFICAÇÃO, DOAÇÃO OU BRINDE", "Remessa em bonificação, doação ou brinde"},
        {"6915", "REMESSA PARA CONSERTO OU REPARO", "Remessa de mercadoria ou bem para conserto ou reparo"},
        {"6949", "OUTRA SAÍDA NÃO ESPECIFICADA", "Outra saída de mercadoria ou prestação de serviço não especificado"},
        {"7101", "VENDA DE PRODUÇÃO DO ESTABELECIMENTO", "Venda de produção do estabelecimento"},
        {"7102", "VENDA DE MERCADORIA", "Venda de mercadoria adquirida ou recebida de terceiros"},
    };
    // Holds the codes and their flags together, so the commit comes after both are written.
    Transaction tx(session);
    // Has to be read before the seeding, after which the table is no longer empty. It limits the
    // flags to a table filled here; in a register the shop already had, flags it has changed are
    // left alone.
    const bool semCodigos = vazia(ctx, t("T_CFOP"));
    QList<Linha> linhas;
    for (const Codigo &c : codigos) {
        // The first digit gives the direction: 1102 starts with 1 and is an entry, 'E'; 5102
        // starts with 5 and is an exit, 'S'. TRANSF starts as 'N' for each code, and MarcasDosCFOP
        // then sets it to 'S' for its own list, 5151 among them.
        const QChar grupo = QLatin1Char(c.cfop[0]);
        const bool entrada = grupo == u'1' || grupo == u'2' || grupo == u'3';
        linhas << Linha{t(c.cfop), t(c.descricao), t(c.texto), t(entrada ? "E" : "S"), t("N")};
    }
    semearSeVazia(ctx, t("T_CFOP"), {t("CDCFOP"), t("DECFOP"), t("CFOP1"), t("ENTSAI"), t("TRANSF")}, linhas);
    // The flags of the well-known codes come from their one list.
    if (semCodigos)
        MarcasDosCFOP(ctx);
    tx.commit();
}

// Seeds the steps first and then points the configuration at them, since their keys are known only
// once the rows exist.
void StatusDaOrdemDeServico(Session &session)
{
    ContextoDireto ctx(session);
    // The three steps a service-order item passes through: waiting for the
    // customer's approval (still removable, offered to the technicians),
    // in maintenance, finished. All count in the order's totals.
    const char *const status[][4] = {
        {"AGUARDANDO APROVAÇÃO", "S", "S", "S"},
        {"EM MANUTENÇÃO", "S", "N", "S"},
        {"FINALIZADO", "S", "N", "N"},
    };
    QList<Linha> linhas;
    // After the description come, in order, whether the step counts in the totals, whether the
    // item can be removed and whether the technician can be changed. An item in maintenance is S,
    // N, S: counted, not removable, technician still open.
    for (const auto &st : status)
        linhas << Linha{t(st[0]), t(st[1]), t(st[2]), t(st[3])};
    semearSeVazia(ctx, t("t_status"), {t("descStatus"), t("calcularEmOS"), t("excluirOS"), t("permitirTrocaTecnico")},
                  linhas);
    // The configuration names them where it names none.
    const struct
    {
        const char *coluna;
        // Must repeat a description from the list above letter for letter, because the key is
        // looked up by this text.
        const char *descricao;
    } ligacoes[] = {{"CDSTATUS", "AGUARDANDO APROVAÇÃO"},
                    {"CDSTATUSMANUTENCAO", "EM MANUTENÇÃO"},
                    {"CDSTATUSFINALIZADO", "FINALIZADO"}};
    // Runs even when t_status already had rows. MIN picks the oldest key if a description appears
    // twice; if the shop has no step of that name the subquery gives NULL and the setting stays
    // without a step. A step already chosen is kept by the COALESCE test.
    for (const auto &l : ligacoes)
        ctx.executar(t("UPDATE T_CONFIG SET %1 = (SELECT MIN(autocod) FROM t_status WHERE descStatus = ?) "
                       "WHERE COALESCE(%1, 0) = 0")
                         .arg(QString::fromLatin1(l.coluna)),
                     {t(l.descricao)});
}

// One transaction spans the seven registers, and several of the functions open their own inside
// it; the last commit comes after all seven have returned. The settings in T_CONFIG are filled by
// UPDATE, so its row has to exist beforehand or those links change nothing.
void Todos(Session &session)
{
    Transaction tx(session);
    EstadosECidades(session);
    UnidadesDeMedida(session);
    TiposDePagamento(session);
    Portadores(session);
    SituacoesTributarias(session);
    CFOPs(session);
    StatusDaOrdemDeServico(session);
    tx.commit();
}

} // namespace CadastrosDaLoja

} // namespace vx::DadosIniciais
