/*
 * Builds, once per process, the ordered list of version blocks that bring an older database
 * forward. A block pairs a version gate with steps; a step either does work (a routine, a seed
 * from DadosIniciais, a timestamp trigger, one SQL statement) or is a note from nao() that sends
 * nothing and carries its reason from Porque. Building the list touches no database: the routines
 * run later, with a ContextoDoPasso that gives them the session and the dialect. Blocks and steps
 * stand in the order written in montar(), and a few lines there reach a block by its position.
 */
#include "core/migration/BlocosDaAtualizacao.h"

#include "core/migration/DadosIniciais.h"
#include "core/migration/EsquemaBase.h"
#include "core/migration/GatilhosDeCarimbo.h"
#include "core/migration/TAtualizacaoDoBanco.h"

namespace vx {

namespace {

using P = PassoDeAtualizacao;

namespace Porque {
// Also the reason gatilho() gives for a trigger name that GatilhosDeCarimbo() does not list.
const QString Base = QStringLiteral(
    "structure of the baseline: every database here starts from it, and the first block adds any part that is missing");
// Marks statements that must stay notes: made live, they would delete or rewrite rows of databases
// that have nothing to repair.
const QString Reparo = QStringLiteral(
    "repair of keys or rows of old SQL Server databases: a database that started from the baseline has nothing to "
    "repair, and the statement deletes or rewrites rows");
const QString Login = QStringLiteral(
    "server login with administrator rights and a built-in password: the database login is a setting of each site");
const QString Procedimento = QStringLiteral(
    "stored procedure: here a C++ routine that runs in its caller's transaction");
const QString Estoque = QStringLiteral(
    "stock trigger: installed with the stock balance objects");
const QString Manutencao = QStringLiteral(
    "SQL Server maintenance (key rebuild, shrinking, index rebuild, trigger enabling): not needed by these engines");
} // namespace Porque

// Goes through fromUtf8, so a note may hold accented text; the other helpers here read their texts
// as Latin-1.
P nao(const char *oQue, const QString &porque)
{
    return P::naoTransportado(QString::fromUtf8(oQue), porque);
}

// The name is looked up while the list is built, but the SQL is made when the step runs, because
// only then is the dialect known. The comparison is case-sensitive: "TR_T_VENDAS_SetUpdatedAt"
// written with another case would not match.
P gatilho(const char *nome)
{
    for (const GatilhoDeCarimbo &g : GatilhosDeCarimbo()) {
        if (g.nome == QLatin1String(nome)) {
            // Captures g by value: the step stays in the static list after this function returns,
            // so it can't lean on the loop's reference.
            return P::rotina([g](ContextoDoPasso &ctx) {
                for (const QString &sql : CriarGatilhoDeCarimbo(g, ctx.dialeto()))
                    ctx.executar(sql);
            });
        }
    }
    // An unlisted name raises no error; it becomes a note that sends nothing. After adding or
    // renaming a trigger, check that the name here equals the one in GatilhosDeCarimbo().
    return nao(nome, Porque::Base);
}

// Needs the table as well as the trigger's name, both to test that the table exists and to let
// RemoverGatilho write the statement for the dialect.
P removerGatilho(const char *nome, const char *tabela)
{
    const QString n = QString::fromLatin1(nome);
    const QString t = QString::fromLatin1(tabela);
    return P::rotina([n, t](ContextoDoPasso &ctx) {
        // A database without the table has no such trigger to remove, so the step ends without
        // sending anything.
        if (!EsquemaBase::tabelaExiste(ctx.sessao(), t))
            return;
        for (const QString &sql : RemoverGatilho(n, t, ctx.dialeto()))
            ctx.executar(sql);
    });
}

// Takes a plain function pointer, so a seed can carry no captured state; what it needs must come
// from the context.
P semear(void (*semeadura)(ContextoDoPasso &))
{
    return P::rotina(semeadura);
}

BlocoDeAtualizacao protegidoGravado(const char *portao, QList<P> passos)
{
    return {QString::fromLatin1(portao), TipoDeBloco::ProtegidoAlvoGravado, {}, std::move(passos)};
}

// The stage text is read as Latin-1, so keep it unaccented: in a UTF-8 source, "ç" is two bytes
// and would come out as "Ã§". The stage names below are written without accents accordingly.
BlocoDeAtualizacao alvoPrimeiro(const char *portao, const char *etapa, QList<P> passos)
{
    return {QString::fromLatin1(portao), TipoDeBloco::AbertoAlvoPrimeiro, QString::fromLatin1(etapa), std::move(passos)};
}

QList<BlocoDeAtualizacao> montar()
{
    QList<BlocoDeAtualizacao> b;

    // Has to stay first. Later blocks only note the tables and columns they concern, while their
    // seeds and triggers need them in place, and EsquemaBase::garantir is what adds the missing
    // ones. The positions used below also count from this block as b[0].
    b << BlocoDeAtualizacao{QStringLiteral("1.0.0.0"), TipoDeBloco::ProtegidoAlvoMantido,
                            QStringLiteral("Estrutura inicial"),
                            {P::rotina(&EsquemaBase::garantir),
                             nao("change of t_gritens.PercComGru, drop of T_ROTATECNICA", Porque::Reparo)}};

    // 1.0.0.10 to 1.0.0.60: columns and tables of the baseline, procedures and views.
    for (const char *g : {"1.0.0.10", "1.0.0.15", "1.0.0.20", "1.0.0.25", "1.0.0.30", "1.0.0.35", "1.0.0.40",
                          "1.0.0.45", "1.0.0.50", "1.0.0.55", "1.0.0.60"}) {
        // These eleven blocks send nothing; they keep their gates in the sequence, and all share
        // the same general wording.
        b << protegidoGravado(g, {nao("columns, tables, keys and views", Porque::Base),
                                  nao("receivable, sale, cancellation and cash procedures", Porque::Procedimento)});
    }
    b[1].passos << nao("rebuild of the key of t_Comanda", Porque::Reparo);
    b[7].passos << nao("rebuild of the key of T_CHLIST", Porque::Reparo);

    for (const char *g : {"1.0.0.65", "1.0.0.70", "1.0.0.75", "1.0.0.80", "1.0.0.85", "1.0.0.90", "1.0.0.95",
                          "1.0.0.100", "1.0.0.105", "1.0.0.110", "1.0.0.115", "1.0.0.120"}) {
        b << protegidoGravado(g, {nao("fiscal-document, item and configuration columns, views", Porque::Base)});
    }
    b.last().passos << nao("drop of T_EMP.IgnorarFluxCxNoFat", Porque::Reparo);
    // DiasDosGraficos is the one step here that does work; the deletion noted before it is not
    // sent, so chart rows above 31 are left as they are.
    b << protegidoGravado("1.0.0.125",
                          {nao("AutoCod of the chart tables", Porque::Base),
                           nao("deletion of chart rows above 31 and reseeding of their identities", Porque::Reparo),
                           semear(&DadosIniciais::DiasDosGraficos), nao("StpResumoCaixa", Porque::Procedimento)});
    b << protegidoGravado("1.0.0.130", {nao("datetime2 conversions of T_REC and T_CXABE, index IX_t_Rec_Ventit",
                                            Porque::Reparo),
                                        nao("fiscal columns of the entry items", Porque::Base)});
    b << protegidoGravado("1.0.0.130", {nao("fiscal columns, StpGravaItem, drop of IX_t_abecx", Porque::Base)});
    for (const char *g : {"1.0.0.140", "1.0.0.145", "1.0.0.150", "1.0.0.155"})
        b << protegidoGravado(g, {nao("columns and tables of the baseline", Porque::Base)});
    b << protegidoGravado("1.0.0.160", {nao("rest_icmsItNFs and the CFOP flag columns", Porque::Base),
                                        semear(&DadosIniciais::MarcasDosCFOP)});

    b << BlocoDeAtualizacao{QStringLiteral("1.0.3.232"), TipoDeBloco::AbertoAberturaPrimeiro,
                            QStringLiteral("Ajustes gerais de estrutura"),
                            {nao("t_auditoriaEstoque, change-tracking columns of T_CLI and their backfill",
                                 Porque::Base)}};
    auto semAbertura = [](const char *g, QList<P> passos) {
        return BlocoDeAtualizacao{QString::fromLatin1(g), TipoDeBloco::AbertoSemAbertura, {}, std::move(passos)};
    };
    b << semAbertura("1.0.3.233", {nao("columns of items, companies and order tabs", Porque::Base),
                                   nao("stp_InserirItemDaComanda, stpCabFormPed, StpGravaItem, stp_Inventario",
                                       Porque::Procedimento)});
    b << semAbertura("1.0.3.234", {nao("V_NOTAS_FISCAIS_ES and ViewSaldoEstPorEmp", Porque::Base),
                                   nao("deletion of t_formulas rows and rewrite of t_emp.TIPOEMP", Porque::Reparo),
                                   nao("stp_InvPorNotaFiscal", Porque::Procedimento)});
    // Although its neighbours are notes, the removal of trg_update_t_cli_updatedat is live and is
    // sent wherever t_cli exists.
    b << semAbertura("1.0.3.235", {nao("index of t_pgcaixa, columns of t_rec and T_EMP, change tracking of t_itens",
                                       Porque::Base),
                                   removerGatilho("trg_update_t_cli_updatedat", "t_cli"),
                                   nao("Stp_CancelaPedido", Porque::Procedimento)});
    b << semAbertura("1.0.3.236", {nao("change tracking of t_gritens, t_users, t_usere, t_usersn, t_for",
                                       Porque::Base)});
    b << semAbertura("1.0.3.237",
                     {nao("change tracking, fiscal columns, chart keys, tax-reform tables", Porque::Base),
                      nao("truncation of t_GrafMesAMes and t_GrafDiaaDia, datetime2 conversions", Porque::Reparo),
                      nao("trg_t_movest_AtualizaSaldo", Porque::Estoque),
                      semear(&DadosIniciais::ClassificacaoPorCST), semear(&DadosIniciais::CClassTrib),
                      semear(&DadosIniciais::AdesaoProgressiva), semear(&DadosIniciais::FaseTeste)});

    // Holds the list's one plain SQL step. Its WHERE makes it repeatable and spares values already
    // set: a row with valor 50 and no valorant gets 50, while one whose valorant is 30 keeps 30.
    b << protegidoGravado(
        "1.0.3.238",
        {nao("tax-reform, production, bill-of-materials, image, combo, address and online-order tables",
             Porque::Base),
         semear(&DadosIniciais::TabelasDaReforma), semear(&DadosIniciais::RegrasDeTransicao),
         nao("clearing of every item's CCLASSTRIB before 2026-01-06 and copies of old address columns",
             Porque::Reparo),
         nao("rebuild of the foreign keys of t_itpromo", Porque::Reparo),
         P::sql(QStringLiteral("UPDATE T_PGCAIXA SET valorant = valor WHERE valorant IS NULL")),
         gatilho("TRG_T_IMGITENS_UPDATE").aviso(QStringLiteral("Erro ao criar trigger TRG_T_IMGITENS_UPDATE: ")),
         gatilho("TR_T_VENDAS_SetUpdatedAt"), gatilho("TR_T_ITSVEN_SetUpdatedAt"),
         gatilho("trg_T_GRITENS_SetUpdatedAt"),
         nao("TG_INSERT_ITENS, Tg_InsReqVen, tg_insertitpdc", Porque::Estoque),
         nao("stpAjustaSaldoEst, Stp_CancelaPedido", Porque::Procedimento)});

    b << alvoPrimeiro("1.0.3.268", "Ajustes de combos e itens", {nao("stpAjustaSaldoEst", Porque::Procedimento)});
    b << alvoPrimeiro("1.0.3.270", "Ajustes de pedidos online",
                      {nao("CHK_VersaoFormat and T_EMP.imagem_capa", Porque::Base)});
    {
        // The old timestamp triggers of t_itsven, t_gritens and t_vendas go before the loop below
        // adds their SetUpdatedAt ones, so a row change isn't stamped by both.
        BlocoDeAtualizacao b271{QStringLiteral("1.0.3.271"), TipoDeBloco::ProtegidoAlvoGravado,
                                QStringLiteral("Ajustes de pedidos online"),
                                {nao("StoreHours, coordinates of T_EMP and T_ENDCLI", Porque::Base),
                                 removerGatilho("trg_dbo_t_itsven_UpdateTimestamp", "t_itsven"),
                                 removerGatilho("trg_dbo_t_gritens_UpdateTimestamp", "t_gritens"),
                                 removerGatilho("trg_dbo_t_vendas_UpdateTimestamp", "t_vendas")}};
        for (const char *g : {"TR_T_ITSVEN_SetUpdatedAt", "TR_T_VENDAS_SetUpdatedAt", "trg_T_GRITENS_SetUpdatedAt",
                              "trg_dbo_t_for_UpdateTimestamp", "trg_dbo_T_CCLASSTRIB_UpdateTimestamp",
                              "trg_dbo_t_cli_UpdateTimestamp", "trg_dbo_t_itens_UpdateTimestamp"})
            b271.passos << gatilho(g);
        // These two stay outside the loops because each carries its own message text; splitting
        // the loop around them keeps the order of the steps.
        b271.passos << gatilho("trg_dbo_t_movest_UpdateTimestamp").aviso(QStringLiteral("Erro ao gerenciar Trigger movest: "))
                    << gatilho("trg_dbo_t_placon_UpdateTimestamp").aviso(QStringLiteral("Erro na compatibilidade da Trigger: "));
        for (const char *g : {"trg_dbo_t_usere_UpdateTimestamp", "trg_dbo_t_users_UpdateTimestamp",
                              "trg_dbo_t_usersn_UpdateTimestamp", "trg_dbo_t_vende_UpdateTimestamp"})
            b271.passos << gatilho(g);
        // Appends a copy, so a step added to b271 after this line would not reach the list.
        b << b271;
    }
    b << alvoPrimeiro("1.0.3.283", "Compatibilizacao de estrutura",
                      {nao("login varizi in sysadmin, enabling of tavlogin", Porque::Login),
                       nao("Pedido, TrocoPara, TipoPagto of T_PedidosOnLine, T_EMP.Taxa_Entrega", Porque::Base),
                       nao("Tg_InsReqVen, TG_INSERT_ITENS, tg_Delitpdc, tg_insertitpdc", Porque::Estoque),
                       nao("stpAjustaSaldoEst", Porque::Procedimento)});
    b << alvoPrimeiro("1.0.3.284", "Compatibilizacao de estrutura",
                      {nao("Tg_InsReqVen, TG_INSERT_ITENS, tg_Delitpdc, tg_insertitpdc", Porque::Estoque),
                       nao("stpAjustaSaldoEst", Porque::Procedimento)});
    b << alvoPrimeiro("1.0.3.285", "Compatibilizacao de estrutura",
                      {nao("t_itpromo.id", Porque::Base), nao("disabling of tavlogin", Porque::Login),
                       nao("Tg_InsReqVen", Porque::Estoque)});
    // The widest of the noted changes: made live, it would drop every foreign key and re-create
    // the online-order tables on databases that already have the baseline's structure.
    b << alvoPrimeiro(
        "1.0.3.289", "Reestruturacao ampla do banco",
        {nao("change tracking of t_movest, columns of T_IMGITENS, T_ENDCLI, t_auditoriaEstoque, text identifiers",
             Porque::Base),
         nao("drop of every foreign key, ReestruturarChavesDasTabelas, removal of every uniqueidentifier column, "
             "drop and re-creation of the online-order tables with their rows",
             Porque::Reparo),
         nao("CompactarBancoDeDados and stp_reindexbd", Porque::Manutencao),
         nao("TG_INSERT_ITENS, trg_t_movest_AtualizaSaldo, tg_Delitpdc", Porque::Estoque)});

    b << alvoPrimeiro("1.0.3.292", "Ajustes de estrutura",
                      {nao("deletion of duplicated t_saldoit rows", Porque::Reparo)});
    b << alvoPrimeiro("1.0.3.293", "Ajustes de estrutura",
                      {nao("trg_t_movest_AtualizaSaldo", Porque::Estoque), nao("enabling of tavlogin", Porque::Login)});
    b << alvoPrimeiro("1.0.3.296", "Ajustes de estrutura", {nao("login webuser in sysadmin", Porque::Login)});
    b << alvoPrimeiro("1.0.3.297", "Ajustes de estrutura",
                      {nao("Tg_InsReqVen, tg_Delitpdc, tg_insertitpdc, drop of trg_t_movest_AtualizaSaldo",
                           Porque::Estoque),
                       nao("stpAjustaSaldoEst", Porque::Procedimento)});
    b << alvoPrimeiro("1.0.3.300", "Ajustes de estrutura",
                      {nao("Tg_InsReqVen", Porque::Estoque), nao("stpAjustaSaldoEst", Porque::Procedimento)});
    b << alvoPrimeiro("1.0.3.302", "Ajustes de estrutura", {nao("removal of t_itens.ID", Porque::Reparo)});
    b << alvoPrimeiro("1.0.3.307", "Ajustes de estrutura",
                      {nao("tg_insertitpdc", Porque::Estoque),
                       nao("recalculation of t_movest.saldoant from 2026-03-01", Porque::Reparo)});
    b << alvoPrimeiro("1.0.3.311", "Ajustes de estrutura",
                      {nao("removal of t_emp.ID", Porque::Reparo), semear(&DadosIniciais::UltimosNSU)});
    // This block and the next two consist of a single seed each, with no structural note beside
    // it.
    b << alvoPrimeiro("1.0.3.320", "Configuracoes do layout da NFS-e", {semear(&DadosIniciais::LayoutDaNFSe)});
    b << alvoPrimeiro("1.0.3.322", "Ambiente separado da NFS-e", {semear(&DadosIniciais::AmbienteDaNFSe)});
    b << alvoPrimeiro("1.0.3.325", "Indicador do fluxo NFSA-RE de Vuveri", {semear(&DadosIniciais::FluxoVuveri)});
    // The balance recalculation is only noted, so passing this gate leaves stock movements and
    // balances unchanged.
    b << alvoPrimeiro("1.0.3.426", "Ajuste de saldo de estoque",
                      {nao("v_temp2", Porque::Base),
                       nao("deletion of duplicated sale movements and recalculation of balances from 2026-04-25",
                           Porque::Reparo)});
    b << alvoPrimeiro("1.0.3.505", "Impressao da Ficha", {nao("t_vendas.ficha", Porque::Base)});

    // Blocks of this type have no stage text; where wording is wanted, the step itself gets it
    // through rotulo().
    auto simples = [](const char *g, QList<P> passos) {
        return BlocoDeAtualizacao{QString::fromLatin1(g), TipoDeBloco::Simples, {}, std::move(passos)};
    };
    b << simples("1.0.3.526", {nao("t_rec.numof widened to varchar(20)", Porque::Base)});
    b << simples("1.0.3.590", {nao("t_emp.LERBARRASMOD2DIGITOS", Porque::Base)});
    b << simples("1.0.3.620", {nao("ZEVOMQTTHOST, ZEVOMQTTPORT, ZEVOMQTTUSER, ZEVOMQTTPASS of T_CONFIG", Porque::Base),
                               semear(&DadosIniciais::Plataforma).rotulo(QStringLiteral("Atualizacao do Banco"))});
    // The label is set on each trigger step separately, since the block has none to share.
    b << simples("1.0.3.625", {nao("tgsaldoit", Porque::Estoque),
                               gatilho("TRG_T_SALDOIT_SYNC_UPDATEDAT").rotulo(QStringLiteral("Atualizacao do Banco")),
                               gatilho("TRG_T_FORMULAS_SYNC_UPDATEDAT").rotulo(QStringLiteral("Atualizacao do Banco")),
                               gatilho("TRG_T_ITPROMO_SYNC_UPDATEDAT").rotulo(QStringLiteral("Atualizacao do Banco")),
                               gatilho("TRG_T_ITENSCOMBO_SYNC_UPDATEDAT").rotulo(QStringLiteral("Atualizacao do Banco"))});
    // The label already words the failure and names the trigger, so change both together if the
    // trigger's name changes.
    b << simples("1.0.3.690", {removerGatilho("TRG_T_ITENS_SYNC_LOCFOTITEM", "t_itens")
                                   .rotulo(QStringLiteral("Erro ao remover trigger dbo.TRG_T_ITENS_SYNC_LOCFOTITEM"))});
    // New blocks go just above this line, after the highest gate, which leaves the positions used
    // earlier in the function intact.
    return b;
}

} // namespace

const QList<BlocoDeAtualizacao> &BlocosDaAtualizacao()
{
    // Built at the first call and then shared, so callers may keep the reference or pointers to
    // its blocks. The first call belongs after static initialisation, because the Porque texts are
    // themselves globals of this unit.
    static const QList<BlocoDeAtualizacao> blocos = montar();
    return blocos;
}

} // namespace vx
