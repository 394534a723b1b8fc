#include "core/migration/DadosIniciais.h"

#include "core/db/Session.h"
#include "core/migration/TAtualizacaoDoBanco.h"

#include <QVariantList>

namespace vx::DadosIniciais {

namespace {

using Linha = QVariantList;

bool vazia(ContextoDoPasso &ctx, const QString &tabela)
{
    return ctx.consultar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toLongLong() == 0;
}

// Inserts the rows when the table is empty, all or none.
void semearSeVazia(ContextoDoPasso &ctx, const QString &tabela, const QStringList &colunas, const QList<Linha> &linhas)
{
    Transaction tx(ctx.sessao());
    if (!vazia(ctx, tabela))
        return;
    QStringList marcas;
    for (int i = 0; i < colunas.size(); ++i)
        marcas << QStringLiteral("?");
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(tabela, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
    for (const Linha &l : linhas)
        ctx.executar(sql, l);
    tx.commit();
}

QVariant dec(const char *valor)
{
    // Fixed-point values go in as text so that neither engine sees a binary
    // fraction on the way.
    return QString::fromLatin1(valor);
}

} // namespace

void DiasDosGraficos(ContextoDoPasso &ctx)
{
    Transaction tx(ctx.sessao());
    for (int dia = 1; dia <= 31; ++dia) {
        const QVariantList d{dia};
        if (ctx.consultar(QStringLiteral("SELECT COUNT(*) FROM t_GrafFluxo WHERE Dia = ?"), d).toInt() == 0)
            ctx.executar(QStringLiteral("INSERT INTO t_GrafFluxo (cdemp, Dia, APag, ARec, OutCred, AVista, Debitos, "
                                        "Saldo, DebMes, CredMes, AvMes) VALUES (1, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0)"),
                         d);
        for (const char *t : {"t_GrafPagDia", "t_GrafRecDia"}) {
            const QString tabela = QString::fromLatin1(t);
            if (ctx.consultar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Dia = ?").arg(tabela), d).toInt() == 0)
                ctx.executar(QStringLiteral("INSERT INTO %1 (cdemp, Dia, Total) VALUES (1, ?, 0)").arg(tabela), d);
        }
    }
    tx.commit();
}

void MarcasDosCFOP(ContextoDoPasso &ctx)
{
    struct Marca
    {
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
        QStringList aspas;
        for (const QString &c : m.codigos)
            aspas << u'\'' + c + u'\'';
        ctx.executar(QStringLiteral("UPDATE t_cfop SET %1 = 'S' WHERE cdcfop IN (%2)")
                         .arg(QString::fromLatin1(m.coluna), aspas.join(QStringLiteral(", "))));
    }
    tx.commit();
}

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

void AdesaoProgressiva(ContextoDoPasso &ctx)
{
    semearSeVazia(ctx, QStringLiteral("T_AdesaoProgressiva"), {QStringLiteral("Ano"), QStringLiteral("PercIBS")},
                  {{2025, dec("0.00")}, {2026, dec("0.00")}, {2027, dec("0.00")}, {2028, dec("0.00")},
                   {2029, dec("10.00")}, {2030, dec("20.00")}, {2031, dec("30.00")}, {2032, dec("40.00")}});
}

void FaseTeste(ContextoDoPasso &ctx)
{
    semearSeVazia(ctx, QStringLiteral("T_FaseTeste"),
                  {QStringLiteral("Ano"), QStringLiteral("PercIBS"), QStringLiteral("PercCBS")},
                  {{2025, dec("0.00"), dec("0.00")},
                   {2026, dec("0.10"), dec("0.90")},
                   {2027, dec("0.00"), dec("0.00")},
                   {2028, dec("0.00"), dec("0.00")}});
}

void TabelasDaReforma(ContextoDoPasso &ctx)
{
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
    semearSeVazia(ctx, s("T_CodClassTrib"), {s("CCLASSTRIB"), s("DESCRICAO"), s("ATIVO")},
                  {{s("000001"), s("Tributado integral – bens"), true},
                   {s("400001"), s("Isento – alimentos da cesta básica"), true},
                   {s("410001"), s("Imunidade – operações com entes federados"), true},
                   {s("550001"), s("Suspensão – conforme convênio"), true},
                   {s("510001"), s("Diferimento – transferência interestadual"), true},
                   {s("000999"), s("Código de uso interno/testes"), false}});
    semearSeVazia(ctx, s("T_GrupoTributacao"),
                  {s("CFOP"), s("NCM"), s("UF"), s("CST_ICMS"), s("CST_IBS_CBS"), s("CCLASSTRIB"), s("OBS")},
                  {{s("5102"), s("22029900"), s("SP"), s("000"), s("000"), s("000001"), s("Venda de arroz SP com ICMS")},
                   {s("6102"), s("22029900"), s("RJ"), s("040"), s("400"), s("400001"), s("Isento no RJ")},
                   {s("5101"), s("02071200"), s("AM"), s("041"), s("410"), s("410001"), s("Imunidade - ZFM")},
                   {s("6405"), s("27101259"), s("PE"), s("050"), s("550"), s("550001"), s("Suspensão por convênio")},
                   {s("5551"), s("10063021"), s("MG"), s("102"), s("000"), s("000001"), s("SN - tributado sem crédito")}});
}

void RegrasDeTransicao(ContextoDoPasso &ctx)
{
    auto s = [](const char *t) { return QString::fromUtf8(t); };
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

void UltimosNSU(ContextoDoPasso &ctx)
{
    Transaction tx(ctx.sessao());
    for (const char *c : {"ULTNSUNFE", "ULTNSUCTE", "ULTNSUMDFE"})
        ctx.executar(QStringLiteral("UPDATE T_EMP SET %1 = '0' WHERE %1 IS NULL OR %1 = ''").arg(QLatin1String(c)));
    tx.commit();
}

void LayoutDaNFSe(ContextoDoPasso &ctx)
{
    Transaction tx(ctx.sessao());
    ctx.executar(QStringLiteral(
        "UPDATE T_EMP SET LAYOUTNFSV = CASE WHEN UPPER(COALESCE(PATHDOPROVEDOR, '')) LIKE '%PADRAONACIONAL%' "
        "THEN 'N' ELSE 'P' END WHERE COALESCE(TRIM(LAYOUTNFSV), '') = ''"));
    ctx.executar(QStringLiteral(
        "UPDATE T_EMP SET VERSAONFSV = CASE WHEN COALESCE(NULLIF(TRIM(LAYOUTNFSV), ''), 'P') = 'N' THEN '1.01' "
        "ELSE '' END WHERE COALESCE(TRIM(VERSAONFSV), '') = ''"));
    tx.commit();
}

void AmbienteDaNFSe(ContextoDoPasso &ctx)
{
    ctx.executar(QStringLiteral("UPDATE T_CONFIG SET MODONFSV = CASE WHEN MODONFE IN ('P', 'H') THEN MODONFE "
                                "ELSE 'P' END WHERE COALESCE(TRIM(MODONFSV), '') = ''"));
}

void FluxoVuveri(ContextoDoPasso &ctx)
{
    ctx.executar(QStringLiteral("UPDATE T_EMP SET USANFSAREVUVERI = 'N' WHERE USANFSAREVUVERI IS NULL"));
}

void Plataforma(ContextoDoPasso &ctx)
{
    // The broker's password is a secret of the installation: it is kept with
    // the other secrets, never in the configuration row.
    Transaction tx(ctx.sessao());
    const QString rest = qEnvironmentVariable("VENDRIX_PLATAFORMA_REST").trimmed();
    const QString host = qEnvironmentVariable("VENDRIX_PLATAFORMA_MQTT_HOST").trimmed();
    if (!rest.isEmpty())
        ctx.executar(QStringLiteral("UPDATE T_CONFIG SET servrest = ? WHERE COALESCE(servrest, '') = ''"), {rest});
    if (!host.isEmpty())
        ctx.executar(QStringLiteral("UPDATE T_CONFIG SET ZEVOMQTTHOST = ? WHERE COALESCE(ZEVOMQTTHOST, '') = ''"),
                     {host});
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

} // namespace vx::DadosIniciais
