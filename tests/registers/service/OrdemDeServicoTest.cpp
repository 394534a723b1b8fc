/*
 * Drives a service order from its work rows to its stored rows and its printout, against a real
 * database. Services and items are first gathered in a work table per terminal, customer and
 * equipment; Salvar turns those rows into order rows under a number, Carregar brings a stored
 * order back as work rows, and Descartar empties them. Results are read back mostly with plain SQL
 * or from the laid-out report, so a wrong write is not hidden by the class that made it. A service
 * cannot be added while its rows are still there, so tests that start over call Descartar first.
 */
#include "core/report/Renderer.h"
#include "core/report/Report.h"
#include "core/report/TextMetrics.h"
#include "core/util/Error.h"
#include "registers/service/CadastroDeServicos.h"
#include "registers/service/OrdemDeServico.h"
#include "tests/registers/service/ServiceFixture.h"
#include "tests/support/TerminaisAoMesmoTempo.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QImage>
#include <QMap>
#include <QSet>


namespace vx::test {
namespace {

using namespace vx::registers;

// Shared helpers for the order tests. Nothing about an order is kept in the fixture itself: the
// tests hold the header, and the services and items live in the database between calls.
class OrdemDeServicoTest : public ServiceTest
{
protected:
    // Builds a new object on each call, so whatever survives from one call to the next has to come
    // from the database and not from members of the object. The terminal stays PDV01, which is
    // what lets a later call find the rows of an earlier one.
    OrdemDeServico os() { return OrdemDeServico(db(), Terminal("PDV01")); }
    RelogioDeTeste relogio;

    // A header that carries no order number, so saving it creates an order; a header returned by
    // Carregar updates the order it came from instead.
    CabecalhoDaOS NovaOrdem(int equip = Equip)
    {
        CabecalhoDaOS c;
        c.cdcli = Cliente;
        c.cdemp = 1;
        c.cdMarca = Marca;
        c.cdModelo = Modelo;
        c.cdEquip = equip;
        return c;
    }
    // Reads the stored items, not the work rows, as one short text per row. Product 100 of service
    // 1 with quantity 3, value 10, labour 5 and status 1 becomes "1/100 x3 10,00 5,00 st1".
    QStringList ItensGravados(int numero)
    {
        QStringList out;
        // The sort by service and product makes the list comparable whatever order the rows were
        // written in.
        QSqlQuery q = db().exec(u"SELECT cdServ, cdItem, quant, valorItem, valorMaoObra, cdstatus FROM t_osItens "
                                "WHERE cdOs = ? ORDER BY cdServ, cdItem"_s,
                                {numero});
        while (q.next())
            out << u"%1/%2 x%3 %4 %5 st%6"_s.arg(q.value(0).toInt())
                       .arg(q.value(1).toInt())
                       .arg(q.value(2).toInt())
                       .arg(Currency::fromVariant(q.value(3)).toString())
                       .arg(Currency::fromVariant(q.value(4)).toString())
                       .arg(q.value(5).toInt());
        return out;
    }
    // The texts of a band of the first page, line by line (top to bottom)
    // and left to right within a line; a text wrapped in its box is one text.
    static QList<QStringList> LinhasDaBanda(const report::Document &doc, const QString &banda)
    {
        // The key is the top edge in tenths, rounded, so texts of one line that differ by a hair
        // still fall together: 12.31 and 12.34 both give 123, while 12.36 gives 124 and starts
        // another line. QMap walks its keys in ascending order, which yields the lines from top to
        // bottom.
        QMap<qint64, QList<const report::DisplayItem *>> porAltura;
        for (const report::DisplayItem *i : doc.pages.first().itemsOfBand(banda))
            if (i->kind == report::DisplayItem::Kind::Text && !i->text().trimmed().isEmpty())
                porAltura[qRound64(i->rect.top() * 10)].append(i);
        QList<QStringList> linhas;
        for (QList<const report::DisplayItem *> &l : porAltura) {
            // Items arrive in drawing order, which need not be the order of the columns, hence the
            // sort by left edge.
            std::sort(l.begin(), l.end(), [](auto *a, auto *b) { return a->rect.left() < b->rect.left(); });
            QStringList textos;
            for (const report::DisplayItem *i : l)
                textos << i->lines.join(u' ');
            linhas << textos;
        }
        return linhas;
    }
    // Returns a copy of the work row, so a change to it takes effect only after GravarItem. A
    // missing row fails the test without stopping it, and the caller goes on with an empty item.
    ItemDaOS Item(int servico, int produto)
    {
        for (const ItemDaOS &i : os().Itens(Cliente, Equip, servico))
            if (i.cdItem == produto)
                return i;
        ADD_FAILURE() << "no work row " << servico << "/" << produto;
        return {};
    }
};

// The order as a table of saves: new, reloaded with an item removed, the
// same product in two services, a service added twice.
TEST_P(OrdemDeServicoTest, SavesAsATable)
{
    // Both services contain product 100, so the work table holds four rows for three different
    // products.
    os().AdicionarServico(Cliente, Equip, Revisao, Aguardando);
    os().AdicionarServico(Cliente, Equip, Limpeza, Aguardando);
    // The inner catch checks the message and throws again, because EXPECT_THROW has to see the
    // exception itself; it also fails when nothing is thrown at all.
    EXPECT_THROW(
        {
            try {
                os().AdicionarServico(Cliente, Equip, Revisao, Aguardando);
            } catch (const Error &e) {
                EXPECT_EQ(e.message(), u"Serviço já Selecionado..."_s);
                throw;
            }
        },
        Error);
    // The quantity changes under one service only. The same product under the other one must stay
    // at 1, which shows that a work row is found by service and product together.
    ItemDaOS filtro = Item(Revisao, Filtro);
    filtro.quantidade = 3;
    os().GravarItem(Cliente, Equip, filtro);

    const int primeira = os().Salvar(NovaOrdem(), relogio.agora);
    EXPECT_EQ(primeira, 1);
    EXPECT_EQ(ItensGravados(primeira),
              (QStringList{u"1/100 x3 10,00 5,00 st1"_s, u"1/102 x1 80,00 0,00 st1"_s, u"2/100 x1 10,00 5,00 st1"_s,
                           u"2/101 x1 0,00 40,00 st1"_s}))
        << "the same product in two services is two rows";
    // Besides the items, a save links the order to its two services and writes its number on the
    // customer's equipment.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_serv_os WHERE cdOs = ?"_s, {primeira}), 2);
    EXPECT_EQ(contar(u"SELECT cdOs FROM t_equipCli WHERE cdcli = 10 AND cdEquip = 7"_s), primeira);
    EXPECT_EQ(db().scalar(u"SELECT situacao FROM t_os WHERE autocod = ?"_s, {primeira}).toString(), u"A"_s);
    // With the work table empty before the reload, the rows found after it can only have come from
    // Carregar.
    os().Descartar(Cliente, Equip);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_tempItemOs"_s), 0);

    // Reloaded: the items come back as work rows; one removed, one changed.
    const CabecalhoDaOS c = os().Carregar(QString::number(primeira));
    EXPECT_EQ(c.decli, u"MARIA DA SILVA"_s);
    EXPECT_EQ(c.descMarca, u"FRIOMAX"_s);
    EXPECT_EQ(c.descModelo, u"SPLIT 12000"_s);
    EXPECT_EQ(c.dataCadastro, relogio.agora);
    // Removal touches the work row; the stored row 1/102 disappears with the next save.
    os().RemoverItem(Cliente, Equip, Item(Revisao, Gas));
    ItemDaOS limpeza = Item(Limpeza, MaoDeObra);
    limpeza.valorMaoObra = Currency::fromInt(55);
    limpeza.cdstatus = ForaDoTotal;
    os().GravarItem(Cliente, Equip, limpeza);
    // Sets the status of the service's items in one step, here the one item left after the
    // removal. The other service keeps its own statuses.
    os().AplicarStatus(Cliente, Equip, Revisao, Manutencao);
    // The loaded header carries its number, so the save returns that number and the count of
    // orders stays at 1.
    EXPECT_EQ(os().Salvar(c, relogio.agora), primeira);
    // Row by row: 1/100 keeps quantity 3 and moves to status 2, 1/102 is gone, 2/100 is untouched,
    // and 2/101 goes from labour 40,00 to 55,00 with status 4.
    EXPECT_EQ(ItensGravados(primeira),
              (QStringList{u"1/100 x3 10,00 5,00 st2"_s, u"2/100 x1 10,00 5,00 st1"_s, u"2/101 x1 0,00 55,00 st4"_s}));
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_os"_s), 1);

    // An item in maintenance may not be removed; once its status allows it,
    // removing every item of a service keeps the service's link.
    os().Descartar(Cliente, Equip);
    const CabecalhoDaOS d = os().Carregar(QString::number(primeira));
    try {
        os().RemoverItem(Cliente, Equip, Item(Revisao, Filtro));
        ADD_FAILURE() << "removed an item in maintenance";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"Item não pode ser Excluído"_s);
    }
    // The status in the work row decides whether the item can go. Putting it back to waiting is
    // enough, with no save in between.
    os().AplicarStatus(Cliente, Equip, Revisao, Aguardando);
    os().RemoverItem(Cliente, Equip, Item(Revisao, Filtro));
    os().Salvar(d, relogio.agora);
    EXPECT_EQ(ItensGravados(primeira), (QStringList{u"2/100 x1 10,00 5,00 st1"_s, u"2/101 x1 0,00 55,00 st4"_s}));
    // Service 1 has no items left, yet both links are still counted.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_serv_os WHERE cdOs = ?"_s, {primeira}), 2);
}

// An order kept with another company than its customer's (as orders of
// older versions were) still shows its customer, on the screen and on the
// printout, and is stored again with the customer's company.
TEST_P(OrdemDeServicoTest, AnOrderLoadedTakesItsCustomersCompany)
{
    db().command(u"INSERT INTO t_emp (cdemp, fantemp, deemp, cnpjemp, matriz) VALUES "
                 "(2, 'FILIAL', 'REFRIGERACAO POLO FILIAL LTDA', '11222333000262', 'N')"_s);
    // This customer belongs to company 2, unlike the one in the common seed data that the other
    // tests save under company 1.
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (12, 2, 'ANA DA FILIAL')"_s);
    os().AdicionarServico(12, Equip, Limpeza, Aguardando);
    CabecalhoDaOS nova = NovaOrdem();
    nova.cdcli = 12;
    nova.cdemp = 2;
    const int numero = os().Salvar(nova, relogio.agora);
    os().Descartar(12, Equip);
    // Written straight to the table, since Salvar would store the customer's own company and the
    // mismatch could not arise.
    db().command(u"UPDATE t_os SET cdemp = 1 WHERE autocod = ?"_s, {numero});

    const report::Document doc = os().Impressao(numero, {{}, relogio.agora});
    ASSERT_FALSE(doc.pages.isEmpty());
    // Index 2 is the third line of the header, after the issue line and the order number. value()
    // gives an empty list when the line is missing, so a shorter band fails the comparison instead
    // of reading out of range.
    EXPECT_EQ(LinhasDaBanda(doc, u"cabecalho"_s).value(2), (QStringList{u"Cliente"_s, u"ANA DA FILIAL"_s}));
    EXPECT_EQ(LinhasDaBanda(doc, u"rodape"_s).value(1), QStringList{u"ANA DA FILIAL"_s});

    const CabecalhoDaOS c = os().Carregar(QString::number(numero));
    EXPECT_EQ(c.decli, u"ANA DA FILIAL"_s);
    // The stored row says 1 at this point; the 2 comes from the customer, and the save below
    // writes it back.
    EXPECT_EQ(c.cdemp, 2);
    EXPECT_EQ(os().Salvar(c, relogio.agora), numero);
    EXPECT_EQ(db().scalar(u"SELECT cdcli || '/' || cdemp FROM t_os WHERE autocod = ?"_s, {numero}).toString(),
              u"12/2"_s);
}

// Blanks alone count as no number at all and get their own message. Text that merely starts with
// digits is not cut down to them: "12a" is reported as unknown, not looked up as 12.
TEST_P(OrdemDeServicoTest, LoadingRefusesEmptyAndUnknownNumbers)
{
    const struct
    {
        const char *regra;
        QString numero;
        QString mensagem;
    } casos[] = {
        {"empty", u"  "_s, u"Informe um número de OS..."_s},
        {"unknown", u"99"_s, u"Número de OS não está cadastrado no sistema..."_s},
        {"not a number", u"12a"_s, u"Número de OS não está cadastrado no sistema..."_s},
    };
    for (const auto &c : casos) {
        try {
            os().Carregar(c.numero);
            ADD_FAILURE() << c.regra;
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), c.mensagem) << c.regra;
        }
    }
}

// Each row sets one of the three codes to 0 and leaves the other two valid, so the message must
// name that field.
TEST_P(OrdemDeServicoTest, AddingAServiceChecksItsFieldsInOrder)
{
    const struct
    {
        const char *regra;
        int cliente, equip, servico;
        QString mensagem;
    } casos[] = {
        {"no customer", 0, Equip, Revisao, u"Campo Cliente Obrigatório"_s},
        {"no equipment", Cliente, 0, Revisao, u"Campo Equipamento Obrigatório"_s},
        {"no service", Cliente, Equip, 0, u"Campo Serviço Obrigatório"_s},
    };
    for (const auto &c : casos) {
        try {
            os().AdicionarServico(c.cliente, c.equip, c.servico, Aguardando);
            ADD_FAILURE() << c.regra;
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), c.mensagem) << c.regra;
        }
    }
    // A refused call leaves no work row behind, and the save that follows relies on this: with
    // nothing selected, Salvar refuses the order too.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_tempItemOs"_s), 0);
    try {
        os().Salvar(NovaOrdem(), relogio.agora);
        ADD_FAILURE() << "saved without services";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"Selecionar um ou mais serviço(s)"_s);
    }
}

TEST_P(OrdemDeServicoTest, TheItemDialogAddsAProductOnce)
{
    os().AdicionarServico(Cliente, Equip, Revisao, Aguardando);
    // Adding the service already brought in the filter, so it is taken out first to make room for
    // adding it through the dialog.
    os().RemoverItem(Cliente, Equip, Item(Revisao, Filtro));
    TDados d;
    d.setCdCliente(Cliente);
    d.setCdEquip(Equip);
    d.setCdStatus(Aguardando);
    d.setCdServico(Revisao);
    d.setDescServico(u"REVISAO"_s);
    // The lower-case start "fil" finds FILTRO DE AR, so the search does not depend on case.
    const QList<ProdutoDoServico> achados = os().ProdutosDoServico(Revisao, u"fil"_s);
    ASSERT_EQ(achados.size(), 1);
    EXPECT_EQ(achados[0].deItem, u"FILTRO DE AR"_s);
    os().AdicionarItem(d, achados[0]);
    try {
        os().AdicionarItem(d, achados[0]);
        ADD_FAILURE() << "a product twice";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"Item já Cadastrado..."_s);
    }
    // The gas and the filter added back; the refused second attempt did not add a third row.
    EXPECT_EQ(os().Itens(Cliente, Equip, Revisao).size(), 2);
    // This start does match a product of the shop, as ItensParaAOS finds it in the next test, but
    // the product is not listed for this service.
    EXPECT_TRUE(os().ProdutosDoServico(Revisao, u"PARAF"_s).isEmpty()) << "not a product of the service";
}

// What a product brings into the order, by the service or by "+": a
// service product billed by a service code and without a labour value of
// its own is labour at its price (the product register keeps no labour
// value, so a new shop's labour would otherwise never reach a technician);
// one with a labour value brings both; one without a service code, and a
// part, bring their price as an item.
TEST_P(OrdemDeServicoTest, WhatEachProductBringsAsItemAndLabour)
{
    // The gas has a price of 80 and no labour, the filter a price of 10 and labour 5. With a
    // service code on both, the price of the gas moves to labour, while the filter keeps its two
    // values apart.
    db().command(u"UPDATE t_itens SET CNAE = '14.01' WHERE cditem IN (?, ?)"_s, {Gas, Filtro});
    // The code of this product is two blanks, which must count as having none; otherwise its price
    // of 60 would land in labour.
    db().command(u"INSERT INTO t_itens (cditem, cdemp, deitem, preco, valorMaoObra, servicoSN, CNAE) VALUES "
                 "(104, 1, 'REGULAGEM', 60, 0, 'S', '  ')"_s);
    os().AdicionarServico(Cliente, Equip, Revisao, Aguardando);
    TDados d;
    d.setCdCliente(Cliente);
    d.setCdEquip(Equip);
    d.setCdStatus(Aguardando);
    d.setCdServico(Revisao);
    d.setDescServico(u"REVISAO"_s);
    // ItensParaAOS also offers products outside the service, unlike ProdutosDoServico, which is
    // how a part gets onto the order.
    for (const char *inicio : {"PARAF", "REGUL"}) {
        const QList<ProdutoDoServico> achados = os().ItensParaAOS(Revisao, QString::fromLatin1(inicio));
        ASSERT_EQ(achados.size(), 1) << inicio;
        os().AdicionarItem(d, achados[0]);
    }
    const struct
    {
        const char *regra;
        int produto;
        QString valorItem, maoDeObra;
    } casos[] = {
        {"a billed service without labour of its own is labour", Gas, u"0,00"_s, u"80,00"_s},
        {"a billed service with a labour value brings both", Filtro, u"10,00"_s, u"5,00"_s},
        {"a service product without a service code is an item", 104, u"60,00"_s, u"0,00"_s},
        {"a part is an item", 103, u"1,00"_s, u"0,00"_s},
    };
    for (const auto &c : casos) {
        const ItemDaOS i = Item(Revisao, c.produto);
        EXPECT_EQ(i.valorItem.toString(), c.valorItem) << c.regra;
        EXPECT_EQ(i.valorMaoObra.toString(), c.maoDeObra) << c.regra;
    }
    // The same values through the item dialog's list of the service.
    os().RemoverItem(Cliente, Equip, Item(Revisao, Gas));
    // The list itself already holds the price as labour, so the values shown in the dialog are
    // those that AdicionarItem stores.
    const QList<ProdutoDoServico> gas = os().ProdutosDoServico(Revisao, u"CARGA"_s);
    ASSERT_EQ(gas.size(), 1);
    EXPECT_EQ(gas[0].preco.toString(), u"0,00"_s);
    EXPECT_EQ(gas[0].valorMaoObra.toString(), u"80,00"_s);
    os().AdicionarItem(d, gas[0]);
    EXPECT_EQ(Item(Revisao, Gas).valorMaoObra.toString(), u"80,00"_s);
    // Labour is 80 + 5 = 85, items are 0 + 10 + 60 + 1 = 71, with quantity 1 throughout.
    const TotaisDaOS t = os().Totais(Cliente, Equip);
    EXPECT_EQ(t.maoDeObra.toString(), u"85,00"_s);
    EXPECT_EQ(t.itens.toString(), u"71,00"_s);
}

// 3 × 10,00 + labour 5,00 = 35,00; a status outside the totals gives 0,00.
TEST_P(OrdemDeServicoTest, TotalsAsATable)
{
    // totalItem is quantity times item value and ignores both labour and status, so the last row
    // still shows 30,00 on its line while the order's totals are zero.
    const struct
    {
        const char *regra;
        int status;
        int quantidade;
        QString itens, maoDeObra, total, totalItem;
    } casos[] = {
        {"labour once per item", Aguardando, 3, u"30,00"_s, u"5,00"_s, u"35,00"_s, u"30,00"_s},
        {"quantity 1", Manutencao, 1, u"10,00"_s, u"5,00"_s, u"15,00"_s, u"10,00"_s},
        {"status outside the totals", ForaDoTotal, 3, u"0,00"_s, u"0,00"_s, u"0,00"_s, u"30,00"_s},
    };
    for (const auto &c : casos) {
        // Clears the rows of the previous pass; without it the service would be refused as already
        // selected.
        os().Descartar(Cliente, Equip);
        os().AdicionarServico(Cliente, Equip, Limpeza, Aguardando);
        // Leaves the filter as the single item, so that the 40,00 of labour in this service does
        // not enter the totals.
        os().RemoverItem(Cliente, Equip, Item(Limpeza, MaoDeObra));
        // The status is applied before the row is read. A copy taken earlier would carry the old
        // status, and GravarItem would write that back.
        os().AplicarStatus(Cliente, Equip, Limpeza, c.status);
        ItemDaOS i = Item(Limpeza, Filtro);
        i.quantidade = c.quantidade;
        os().GravarItem(Cliente, Equip, i);
        const TotaisDaOS t = os().Totais(Cliente, Equip);
        EXPECT_EQ(t.itens.toString(), c.itens) << c.regra;
        EXPECT_EQ(t.maoDeObra.toString(), c.maoDeObra) << c.regra;
        EXPECT_EQ(t.total().toString(), c.total) << c.regra;
        EXPECT_EQ(Item(Limpeza, Filtro).totalItem().toString(), c.totalItem) << c.regra;
    }
}

TEST_P(OrdemDeServicoTest, TwoSessionsKeepTheirWorkRowsApart)
{
    // Same database, customer and equipment as os(); the terminal is the one thing that tells the
    // two sets of rows apart.
    OrdemDeServico outro(db(), Terminal("PDV02"));
    os().AdicionarServico(Cliente, Equip, Revisao, Aguardando);
    outro.AdicionarServico(Cliente, Equip, Limpeza, Aguardando);
    // The other terminal has chosen this service, and that must not block it here.
    EXPECT_FALSE(os().ServicoJaSelecionado(Cliente, Equip, Limpeza));
    ASSERT_EQ(os().Servicos(Cliente, Equip).size(), 1);
    EXPECT_EQ(os().Servicos(Cliente, Equip)[0].descServico, u"REVISAO"_s);
    ASSERT_EQ(outro.Servicos(Cliente, Equip).size(), 1);
    EXPECT_EQ(outro.Servicos(Cliente, Equip)[0].descServico, u"LIMPEZA"_s);
    const int a = os().Salvar(NovaOrdem(), relogio.agora);
    const int b = outro.Salvar(NovaOrdem(), relogio.agora);
    EXPECT_NE(a, b);
    EXPECT_EQ(ItensGravados(a), (QStringList{u"1/100 x1 10,00 5,00 st1"_s, u"1/102 x1 80,00 0,00 st1"_s}));
    EXPECT_EQ(ItensGravados(b), (QStringList{u"2/100 x1 10,00 5,00 st1"_s, u"2/101 x1 0,00 40,00 st1"_s}));
    // "&Novo" on one terminal leaves the other's rows; a new start of a
    // session drops only its own stale rows.
    os().Descartar(Cliente, Equip);
    // Both sides are emptied so that each can select its service again.
    outro.Descartar(Cliente, Equip);
    os().AdicionarServico(Cliente, Equip, Revisao, Aguardando);
    outro.AdicionarServico(Cliente, Equip, Limpeza, Aguardando);
    outro.Descartar(Cliente, Equip);
    EXPECT_EQ(os().Servicos(Cliente, Equip).size(), 1);
    // LimparSessao takes no customer or equipment: it clears by terminal, as a program start does
    // before any customer is chosen.
    OrdemDeServico(db(), Terminal("PDV01")).LimparSessao();
    EXPECT_TRUE(os().Servicos(Cliente, Equip).isEmpty());
}

// A failure at any statement of a save stores nothing of the order and
// keeps the work rows, so the user can save again.
TEST_P(OrdemDeServicoTest, AFailureAtEachStatementLeavesNothing)
{
    // One row for each table a new order writes to: the counter, the order, the equipment, the
    // service links and the items.
    const struct
    {
        const char *tabela;
        const char *evento;
    } casos[] = {
        {"T_CONTADOR", "INSERT"}, {"t_os", "INSERT"},        {"t_equipCli", "UPDATE"},
        {"t_serv_os", "INSERT"},  {"t_osItens", "INSERT"},
    };
    // Added once, before the loop. The later passes save the same work rows, so they also show
    // that a failed save can simply be repeated.
    os().AdicionarServico(Cliente, Equip, Revisao, Aguardando);
    for (const auto &c : casos) {
        const QString tabela = QString::fromLatin1(c.tabela);
        injectFailure(db(), tabela, QString::fromLatin1(c.evento));
        EXPECT_THROW(os().Salvar(NovaOrdem(), relogio.agora), Error) << c.tabela;
        // The failure is lifted before the next pass, so that one statement fails at a time.
        removeInjectedFailure(db(), tabela);
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_os"_s), 0) << c.tabela;
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_serv_os"_s), 0) << c.tabela;
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_osItens"_s), 0) << c.tabela;
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_equipCli WHERE cdOs IS NOT NULL"_s), 0) << c.tabela;
        EXPECT_EQ(os().Itens(Cliente, Equip, Revisao).size(), 2) << c.tabela;
    }
    // The counter is part of the transaction: after five failed saves the first order still gets
    // number 1, with no gap.
    EXPECT_EQ(os().Salvar(NovaOrdem(), relogio.agora), 1) << "the numbers of the failed saves were given back";

    // An existing order: its update, the items' update and the removal.
    const struct
    {
        const char *tabela;
        const char *evento;
    } existentes[] = {{"t_os", "UPDATE"}, {"t_osItens", "UPDATE"}, {"t_osItens", "DELETE"}};
    os().Descartar(Cliente, Equip);
    CabecalhoDaOS c = os().Carregar(u"1"_s);
    // Three changes are prepared so that the save reaches each statement in the table: the removal
    // leads to the DELETE, the new quantity to the update of the items, and the complaint code to
    // the update of the order.
    os().RemoverItem(Cliente, Equip, Item(Revisao, Gas));
    ItemDaOS filtro = Item(Revisao, Filtro);
    filtro.quantidade = 9;
    os().GravarItem(Cliente, Equip, filtro);
    c.cdRecla = 77;
    for (const auto &e : existentes) {
        const QString tabela = QString::fromLatin1(e.tabela);
        injectFailure(db(), tabela, QString::fromLatin1(e.evento));
        EXPECT_THROW(os().Salvar(c, relogio.agora), Error) << e.tabela << e.evento;
        removeInjectedFailure(db(), tabela);
        // The stored rows still show quantity 1 and the removed gas, whichever statement failed.
        EXPECT_EQ(ItensGravados(1), (QStringList{u"1/100 x1 10,00 5,00 st1"_s, u"1/102 x1 80,00 0,00 st1"_s}))
            << e.tabela << e.evento;
        EXPECT_EQ(contar(u"SELECT cdReclaCli FROM t_os WHERE autocod = 1"_s), 0) << e.tabela << e.evento;
    }
}

TEST_P(OrdemDeServicoTest, EightConnectionsSavingAtOnceGetDistinctNumbers)
{
    if (!isPostgres())
        GTEST_SKIP() << "one writer at a time on SQLite";
    constexpr int conexoes = 8, porConexao = 3;
    // Copied out here so that each terminal can open a connection of its own instead of sharing
    // db().
    const TVendrixDbConnectionInfo settings = info();
    const QSet<int> todos = NumerosDosTerminaisAoMesmoTempo<int>(conexoes, [&](int qual) {
        Session s(settings);
        s.open();
        // The terminal names differ, because all of them work on the same customer and equipment
        // and would otherwise mix their rows.
        OrdemDeServico o(s, {u"CAIXA"_s, u"PDV%1"_s.arg(qual)});
        QList<int> numeros;
        for (int i = 0; i < porConexao; ++i) {
            o.AdicionarServico(Cliente, Equip, Revisao, Aguardando);
            CabecalhoDaOS c;
            c.cdcli = Cliente;
            c.cdemp = 1;
            c.cdEquip = Equip;
            numeros << o.Salvar(c, QDateTime(QDate(2026, 5, 4), QTime(9, 0)));
            // The next round adds the same service, which would be refused if the rows of this one
            // were still there.
            o.Descartar(Cliente, Equip);
        }
        return numeros;
    });
    // The numbers are collected in a set, so a number given twice would leave fewer than 8 × 3 =
    // 24.
    EXPECT_EQ(todos.size(), conexoes * porConexao);
    EXPECT_EQ(contar(u"SELECT COUNT(DISTINCT cdOs) FROM t_osItens"_s), conexoes * porConexao);
    // 24 distinct numbers with a maximum of 24 mean that none was skipped.
    EXPECT_EQ(contar(u"SELECT MAX(autocod) FROM t_os"_s), conexoes * porConexao);
}

TEST_P(OrdemDeServicoTest, ThePrintoutListsTheSavedOrder)
{
    os().AdicionarServico(Cliente, Equip, Revisao, Aguardando);
    os().AdicionarServico(Cliente, Equip, Limpeza, Aguardando);
    ItemDaOS filtro = Item(Revisao, Filtro);
    filtro.quantidade = 3;
    os().GravarItem(Cliente, Equip, filtro);
    const int numero = os().Salvar(NovaOrdem(), relogio.agora);
    const QString arquivo = QDir(home.path()).filePath(u"os().pdf"_s);
    // The logo path leads nowhere on purpose: the PDF must still be written.
    report::writePdf(os().Impressao(numero, {u"/nao/existe.png"_s, relogio.agora}), arquivo);
    const QString texto = TextoDoPdf(arquivo);
    for (const QString &esperado :
         {u"Número Ordem de Serviço"_s, u"MARIA DA SILVA"_s, u"Data de Cadastro"_s, u"04/05/2026"_s,
          u"Valor Mão de Obra"_s, u"CARGA DE GAS"_s, u"LIMPEZA DA SERPENTINA"_s, u"Assinatura Cliente"_s,
          u"Emissão: 04/05/2026 10:30:00"_s})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
    // The filter is in both services, and the printout must not merge the two rows.
    EXPECT_EQ(texto.count(u"FILTRO DE AR"_s), 2) << "one line per service";
    // Totals: items 30 + 80 + 10 + 0 = 120, labour 5 + 0 + 5 + 40 = 50.
    EXPECT_TRUE(texto.contains(u"120,00"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"170,00"_s)) << texto.toStdString();

    // Every line read whole: description, status, quantity, item value,
    // labour, and quantity times item value (the labour apart, as on the
    // screen: the cleaning, all labour, totals 0,00 on its line).
    const report::Document doc = os().Impressao(numero, {{}, relogio.agora});
    ASSERT_FALSE(doc.pages.isEmpty());
    const QString aguardando = u"AGUARDANDO APROVACAO"_s;
    // The cleaning service is printed before the revision although it was added after it, and
    // within each service the descriptions run alphabetically.
    EXPECT_EQ(LinhasDaBanda(doc, u"itens"_s),
              (QList<QStringList>{
                  {u"FILTRO DE AR"_s, aguardando, u"1"_s, u"10,00"_s, u"5,00"_s, u"10,00"_s},
                  {u"LIMPEZA DA SERPENTINA"_s, aguardando, u"1"_s, u"0,00"_s, u"40,00"_s, u"0,00"_s},
                  {u"CARGA DE GAS"_s, aguardando, u"1"_s, u"80,00"_s, u"0,00"_s, u"80,00"_s},
                  {u"FILTRO DE AR"_s, aguardando, u"3"_s, u"10,00"_s, u"5,00"_s, u"30,00"_s},
              }));
    // The band holds the order's totals on its first line and the column titles below: 50 of
    // labour + 120 of items = 170.
    EXPECT_EQ(LinhasDaBanda(doc, u"titulo"_s),
              (QList<QStringList>{
                  {u"Valor M-O"_s, u"50,00"_s, u"Valor Item(ns)"_s, u"120,00"_s, u"Valor Total"_s, u"170,00"_s},
                  {u"Descrição Item"_s, u"Status"_s, u"Quant"_s, u"Valor Item"_s, u"Valor Mão de Obra"_s,
                   u"Valor Total Item"_s},
              }));
    EXPECT_EQ(LinhasDaBanda(doc, u"cabecalho"_s),
              (QList<QStringList>{
                  {u"Emissão: 04/05/2026 10:30:00"_s, u"Página# 1"_s},
                  {u"Número Ordem de Serviço"_s, QString::number(numero)},
                  {u"Cliente"_s, u"MARIA DA SILVA"_s},
                  {u"Data de Cadastro"_s, u"04/05/2026"_s},
              }));
    // The company's logo is drawn only when its file is there.
    auto imagens = [](const report::Document &d) {
        int n = 0;
        // Counts the images that hold a picture; an image item without one adds nothing.
        for (const report::DisplayItem *i : d.pages.first().itemsOfBand(u"cabecalho"_s))
            n += i->kind == report::DisplayItem::Kind::Image && !i->image.isNull();
        return n;
    };
    EXPECT_EQ(imagens(doc), 0);
    const QString logo = QDir(home.path()).filePath(u"logo.png"_s);
    // A real file on disk, as the image has to be loaded from its path. The save is asserted,
    // since a missing file would look the same as a logo left out.
    QImage desenho(40, 20, QImage::Format_RGB32);
    desenho.fill(Qt::darkBlue);
    ASSERT_TRUE(desenho.save(logo));
    EXPECT_EQ(imagens(os().Impressao(numero, {logo, relogio.agora})), 1);
    EXPECT_EQ(imagens(os().Impressao(numero, {u"/nao/existe.png"_s, relogio.agora})), 0);
    EXPECT_EQ(LinhasDaBanda(doc, u"rodape"_s),
              (QList<QStringList>{{u"Assinatura Cliente"_s},
                                  {u"MARIA DA SILVA"_s},
                                  {u"Declaro ter recebido os serviços e itens acima descritos."_s}}));
}

TEST_P(OrdemDeServicoTest, ThePrintoutsColumnTitlesStayInsideTheirColumns)
{
    os().AdicionarServico(Cliente, Equip, Revisao, Aguardando);
    const int numero = os().Salvar(NovaOrdem(), relogio.agora);
    const report::Document doc = os().Impressao(numero, {{}, relogio.agora});
    ASSERT_FALSE(doc.pages.isEmpty());
    const QStringList titulos = {u"Descrição Item"_s, u"Status"_s,           u"Quant"_s,
                                 u"Valor Item"_s,     u"Valor Mão de Obra"_s, u"Valor Total Item"_s};
    QList<const report::DisplayItem *> vistos;
    for (const report::DisplayItem *i : doc.pages.first().itemsOfBand(u"titulo"_s)) {
        // The totals share this band and are skipped. The lines are joined before the comparison,
        // so a title that wraps is still recognised.
        if (i->kind != report::DisplayItem::Kind::Text || !titulos.contains(i->lines.join(u' ')))
            continue;
        SCOPED_TRACE(i->text().toStdString());
        // Measured line by line with the item's own font, because a wrapped title is as wide as
        // its longest line. The 0.01 allows for rounding.
        for (const QString &linha : i->lines)
            EXPECT_LE(report::textWidthMm(linha, i->font), i->rect.width() + 0.01) << "the title runs out of its box";
        // Comparing with the titles already seen covers each pair once.
        for (const report::DisplayItem *outro : vistos)
            EXPECT_FALSE(outro->rect.intersects(i->rect)) << "over " << outro->text().toStdString();
        vistos.append(i);
    }
    // Without this count, a title that was cut or missing would be skipped above and the checks
    // would pass.
    EXPECT_EQ(vistos.size(), titulos.size()) << "every title printed whole";
}

// A long status or description wraps inside its column and the line grows:
// the quantity beside it stays readable.
TEST_P(OrdemDeServicoTest, ThePrintoutsLinesStayInsideTheirColumns)
{
    // Both texts are made longer than their columns before the service is added, so the work rows
    // and the printout see the new wording.
    db().command(u"UPDATE t_status SET descStatus = 'AGUARDANDO APROVAÇÃO DO CLIENTE' WHERE autocod = ?"_s, {Aguardando});
    db().command(u"UPDATE t_itens SET deitem = 'FILTRO DE AR CONDICIONADO SPLIT INVERTER DE 12000 BTUS' WHERE cditem = ?"_s,
                 {Filtro});
    os().AdicionarServico(Cliente, Equip, Revisao, Aguardando);
    const int numero = os().Salvar(NovaOrdem(), relogio.agora);
    const report::Document doc = os().Impressao(numero, {{}, relogio.agora});
    ASSERT_FALSE(doc.pages.isEmpty());
    QList<const report::DisplayItem *> textos;
    for (const report::DisplayItem *i : doc.pages.first().itemsOfBand(u"itens"_s))
        if (i->kind == report::DisplayItem::Kind::Text && !i->text().trimmed().isEmpty())
            textos.append(i);
    // Two items by six columns give at least 12 texts; fewer would mean that a column was left
    // out.
    ASSERT_GE(textos.size(), 12) << "two lines of six columns";
    bool quebrou = false;
    for (const report::DisplayItem *i : textos) {
        SCOPED_TRACE(i->text().toStdString());
        quebrou = quebrou || i->lines.size() > 1;
        for (const QString &linha : i->lines)
            EXPECT_LE(report::textWidthMm(linha, i->font), i->rect.width() + 0.01) << "the text runs out of its box";
        // All texts of the band are compared, not just those of one line, so a line that grows
        // must also push the next one down.
        for (const report::DisplayItem *outro : textos)
            if (outro != i)
                EXPECT_FALSE(outro->rect.intersects(i->rect)) << "over " << outro->text().toStdString();
    }
    // Guards the test itself: if the texts fitted on one line, the checks above would prove
    // nothing about wrapping.
    EXPECT_TRUE(quebrou) << "the long texts wrapped";
}

// TEST_P only defines the cases; without an instantiation of the suite none of them would run.
VX_DB_TEST_SUITE(OrdemDeServicoTest);

} // namespace
} // namespace vx::test
