/*
 * Checks technician routes, the service-order query with its withholdings, and equipment dates
 * against fixed expected values. Most route tests seed a database, let CompletarLinha fill
 * VisitaDaRota rows from their sales order, pass them to MontarRota, which stores them and returns
 * the route's number, and then read back the tables or the sheet FolhaDaRota builds for that
 * number. Two of them write the route tables directly and start at the sheet. In the order tests a
 * filter goes through Consultar, whose result feeds Totais, Espelho and Certificado. rota() and
 * consulta() make a new object per call over the fixture's session, so steps share only the
 * database and the values passed.
 */
#include "core/report/PlanilhaDoRelatorio.h"
#include "core/report/Renderer.h"
#include "core/report/Report.h"
#include "registers/service/DatasDoEquipamento.h"
#include "registers/service/RetencoesDoServico.h"
#include "registers/service/RotaTecnica.h"
#include "tests/registers/service/ServiceFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QMultiHash>
#include <algorithm>
#include <QSet>

#include <thread>

namespace vx::test {
namespace {

using namespace vx::registers;

// Sales orders 500 (MARIA, with the serial of her equipment) and 501 (JOSE),
// three follow-ups of MARIA and one of JOSE, two visit reasons.
class RotaTest : public ServiceTest
{
protected:
    // The base seed has to run first: the UPDATE below changes equipment 7, and on a table without
    // that row it would change nothing and raise no error, leaving order 500 without an
    // installation address.
    void semear() override
    {
        ServiceTest::semear();
        Session &s = db();
        // The blanks around this address, and around the serial ' SN-1 ' of order 500 further
        // down, are part of the test. The serial must still lead to equipment 7, and the address
        // must come out as "RUA DA OFICINA".
        s.command(u"UPDATE t_equip SET NUMERO_SERIAL = 'SN-1', ENDERECO_INST = ' RUA DA OFICINA ', "
                  "BAIRRO_INST = 'INDUSTRIAL', PONTO_REFERENCA_INST = 'PERTO DO POSTO', COMPLEMENTO_INST = 'FUNDOS' "
                  "WHERE autocod = 7"_s);
        s.command(u"INSERT INTO t_tpgto (cdtpg, detpg) VALUES (1, 'DINHEIRO'), (2, 'CARTAO')"_s);
        s.command(u"INSERT INTO t_motcham (autocod, descricao) VALUES (1, 'INSTALACAO'), (2, 'MANUTENCAO')"_s);
        s.command(u"INSERT INTO t_vendas (nrven_v, cdemp_v, cdcli_v, empcli, cdtpg_v, totven_v, nrpedcli_v) VALUES "
                  "(500, 1, 10, 1, 2, 350.5, ' SN-1 '), (501, 1, 11, 1, 1, 90, '')"_s);
        // Item 12 of order 500 is inserted before item 11, so a query without an ORDER BY on
        // registro could take 'SEGUNDO ITEM' as the visit's service.
        s.command(u"INSERT INTO t_itsven (nrven_iv, empven, registro, deitem_iv) VALUES "
                  "(500, 1, 12, 'SEGUNDO ITEM'), (500, 1, 11, 'INSTALACAO DO SPLIT'), (501, 1, 13, 'VISITA TECNICA')"_s);
        // Follow-ups 1 and 2 are for equipment 7 and follow-up 3 for equipment 8, though the
        // serial of MARIA's order names only equipment 7. Follow-up 4, JOSE's, has 0, which stands
        // for no equipment.
        s.command(u"INSERT INTO t_ligcli (autocod, cdcli, cdequip) VALUES (1, 10, 7), (2, 10, 7), (3, 10, 8), "
                  "(4, 11, 0)"_s);
        // BRUNO has the highest code but the first name among the active ones, so a list by code
        // and a list by name differ. ANTONIO's flag is NULL, neither 'S' nor 'N'.
        s.command(u"INSERT INTO t_tecnico (autocod, nome, ativo) VALUES (1, 'JOAO', 'S'), (2, 'ANTONIO', NULL), "
                  "(3, 'BRUNO', 'S')"_s);
    }
    RotaTecnica rota() { return RotaTecnica(db()); }
};

// CompletarLinha changes the row passed to it. Its result tests false when the row was completed
// and equals the message when the order was refused. Three rows are tried: one from the agenda,
// one with only an order and a period, and one whose customer is not the order's.
TEST_P(RotaTest, RowsAreCompletedFromTheirSalesOrder)
{
    VisitaDaRota daAgenda;
    daAgenda.Ordem = 500;
    daAgenda.cdcli = 10;
    daAgenda.Agenda = 1;
    EXPECT_FALSE(rota().CompletarLinha(daAgenda));
    EXPECT_EQ(daAgenda.Endereco, u"RUA DA OFICINA"_s) << "the installation address first";
    EXPECT_EQ(daAgenda.Bairro, u"INDUSTRIAL"_s);
    EXPECT_EQ(daAgenda.PontoRef, u"PERTO DO POSTO"_s);
    EXPECT_EQ(daAgenda.Complemento, u"FUNDOS"_s);
    EXPECT_EQ(daAgenda.Fone, u"3222-1111"_s) << "no mobile: the phone";
    EXPECT_EQ(daAgenda.Cliente, u"MARIA DA SILVA"_s);
    // No period and no reason were set in this row, so "M" and reason 1 are what completion puts
    // in. The typed row below already has "T" and keeps it.
    EXPECT_EQ(daAgenda.Periodo, u"M"_s);
    EXPECT_EQ(daAgenda.servico, u"INSTALACAO DO SPLIT"_s) << "the first item by its line number";
    EXPECT_EQ(daAgenda.cdmotcham, 1);
    EXPECT_EQ(daAgenda.demotcham, u"INSTALACAO"_s);
    EXPECT_EQ(daAgenda.Total.toString(), u"350,50"_s);
    EXPECT_EQ(daAgenda.detpg, u"CARTAO"_s);

    VisitaDaRota digitada; // typed into an empty grid: the order brings everything
    digitada.Ordem = 501;
    digitada.Periodo = u"T"_s;
    EXPECT_FALSE(rota().CompletarLinha(digitada));
    EXPECT_EQ(digitada.cdcli, 11);
    EXPECT_EQ(digitada.Endereco, u"AV BRASIL,500"_s) << "no equipment: the customer's address";
    EXPECT_EQ(digitada.Bairro, u"JARDIM"_s);
    EXPECT_EQ(digitada.Fone, u"99999-0000"_s);
    EXPECT_EQ(digitada.Periodo, u"T"_s);

    // Order 501 belongs to customer 11 and the row to customer 10. A refusal resets only the order
    // number to 0; the customer and the phone already in the row stay as they were.
    VisitaDaRota outroCliente;
    outroCliente.Ordem = 501;
    outroCliente.cdcli = 10;
    outroCliente.Fone = u"1234"_s;
    EXPECT_EQ(rota().CompletarLinha(outroCliente), u"O cliente deste pedido é diferente do cliente do agendamento!"_s);
    EXPECT_EQ(outroCliente.Ordem, 0);
    EXPECT_EQ(outroCliente.Fone, u"1234"_s);
    EXPECT_EQ(outroCliente.cdcli, 10);

    // Entry 0, "...", heads the list and means no technician chosen. The others follow by name,
    // BRUNO (3) before JOAO (1).
    EXPECT_EQ(rota().Tecnicos(), (QList<TecnicoDaRota>{{0, u"..."_s}, {3, u"BRUNO"_s}, {1, u"JOAO"_s}}))
        << "a null flag is inactive";
}

// The list offers only active technicians, each entry with its own code: a
// name chosen there is the active one, even when a former technician of that
// name is still registered, and two active namesakes are two technicians.
TEST_P(RotaTest, TheChosenNameIsTheActiveTechnician)
{
    // The blanks in ' CARLOS ' and 'PAULO ' must be gone from the list, since the lookups below
    // use the bare names. PAULO's codes are inserted as 11 and then 10.
    db().command(u"INSERT INTO t_tecnico (autocod, nome, ativo) VALUES (4, 'CARLOS', 'N'), (5, ' CARLOS ', 'S'), "
                 "(6, 'DIEGO', NULL), (8, 'DIEGO', 'S'), (9, 'EDU', 'N'), (11, 'PAULO', 'S'), (10, 'PAULO ', 'S')"_s);
    // A multi-hash keeps both codes of PAULO, where a plain hash would keep only the last one
    // inserted. values() gives no ascending order, so the codes found are sorted before they are
    // compared with {10, 11}.
    QMultiHash<QString, int> codigos;
    for (const TecnicoDaRota &t : rota().Tecnicos())
        codigos.insert(t.nome, t.autocod);
    const struct
    {
        QString nome;
        QList<int> tecnicos;
    } casos[] = {{u"CARLOS"_s, {5}},      {u"DIEGO"_s, {8}}, {u"JOAO"_s, {1}}, {u"EDU"_s, {}},
                 {u"PAULO"_s, {10, 11}}, {u"..."_s, {0}}};
    for (const auto &k : casos) {
        QList<int> achados = codigos.values(k.nome);
        std::sort(achados.begin(), achados.end());
        EXPECT_EQ(achados, k.tecnicos) << k.nome.toStdString();
    }
}

// An order with no serial names no piece: its visit goes to the customer's
// address, never to one of the customer's pieces that has no serial either.
TEST_P(RotaTest, AnOrderWithABlankSerialTakesTheCustomersAddress)
{
    // Two pieces of customer 11 have an empty serial and addresses of their own. If a blank serial
    // on the order were matched with a blank serial on a piece, the visit would go to "RUA DO
    // GALPAO" or "RUA DA LOJA" instead of "AV BRASIL,500".
    db().command(u"INSERT INTO t_equip (autocod, cdMarca, cdModelo, descEquip, ID_CLIENTE, NUMERO_SERIAL, "
                 "ENDERECO_INST, BAIRRO_INST, PONTO_REFERENCA_INST, COMPLEMENTO_INST) VALUES "
                 "(20, 1, 1, 'FREEZER', 11, '', 'RUA DO GALPAO', 'DISTRITO', 'AO LADO DA IGREJA', 'BLOCO B'), "
                 "(21, 1, 1, 'BALCAO', 11, '', 'RUA DA LOJA', 'VILA NOVA', 'PERTO DA PRACA', 'SALA 2')"_s);
    db().command(u"INSERT INTO t_vendas (nrven_v, cdemp_v, cdcli_v, empcli, cdtpg_v, totven_v, nrpedcli_v) VALUES "
                 "(502, 1, 11, 1, 1, 45, NULL), (503, 1, 11, 1, 1, 45, '   ')"_s);
    // The three orders cover the forms of a blank serial: '' in 501, which comes from the seed,
    // NULL in 502 and only spaces in 503.
    for (int ordem : {501, 502, 503}) {
        VisitaDaRota v;
        v.Ordem = ordem;
        v.cdcli = 11;
        EXPECT_FALSE(rota().CompletarLinha(v));
        EXPECT_EQ(v.Endereco, u"AV BRASIL,500"_s) << ordem;
        EXPECT_EQ(v.Bairro, u"JARDIM"_s) << ordem;
        EXPECT_EQ(v.PontoRef, QString()) << ordem;
        EXPECT_EQ(v.Complemento, QString()) << ordem;
        EXPECT_EQ(v.Fone, u"99999-0000"_s) << ordem;
    }
}

// Follows one route from the rows to the stored tables and on to the printed sheet. MontarRota
// must write one header, one item per visit, and the route's number into each follow-up it took.
TEST_P(RotaTest, ARouteIsStoredWholeAndPrinted)
{
    QList<VisitaDaRota> visitas;
    for (int agenda : {1, 2, 3}) {
        VisitaDaRota v;
        v.Ordem = 500;
        v.cdcli = 10;
        v.Agenda = agenda;
        v.obs = u"LIGAR ANTES"_s;
        rota().CompletarLinha(v);
        visitas << v;
    }
    // Only the code changes here; the row still holds the description "INSTALACAO" from its
    // completion. The sheet must nevertheless show "MANUTENCAO", so the description printed comes
    // from the stored code and not from the row's text.
    visitas[2].cdmotcham = 2;
    // The host name has 25 characters, and the check below expects the first 20 in HOSTNAME,
    // "OFICINA-TERMINAL-NUM". The date here is the day the route is issued, one day before the day
    // given to FolhaDaRota, so the sheet's "EMITIDA EM:" and "DATA:" cannot be swapped unnoticed.
    const AutorDaRota autor{1, u"CAIXA"_s, u"OFICINA-TERMINAL-NUMERO-1"_s, u"127.0.0.1"_s, QDate(2026, 5, 4)};
    const int numero = rota().MontarRota(1, visitas, autor);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ROTATEC"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ROTATECIT WHERE CODROTA = ? AND TECNICO = 1 AND OS = 500"_s, {numero}), 3);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_LIGCLI WHERE NRROTA = ?"_s, {numero}), 3);
    // Follow-up 3 is for equipment 8 while its order's serial leads to equipment 7. The stored
    // item takes the follow-up's.
    EXPECT_EQ(contar(u"SELECT EQUIPAMENTO FROM T_ROTATECIT WHERE AGENDA = 3"_s), 8) << "the follow-up's equipment";
    EXPECT_EQ(db().scalar(u"SELECT HOSTNAME FROM T_ROTATEC"_s).toString(), u"OFICINA-TERMINAL-NUM"_s);

    const QString arquivo = QDir(home.path()).filePath(u"rota().pdf"_s);
    report::writePdf(rota().FolhaDaRota(numero, u"CAIXA"_s, QDate(2026, 5, 5)), arquivo);
    const QString texto = TextoDoPdf(arquivo);
    // The route's number is padded with zeros to seven places, so route 1 is looked for as
    // "0000001".
    for (const QString &esperado :
         {u"TÉCNICO: JOAO"_s, u"ROTA DE ATENDIMENTO"_s, u"ROTA Nº: %1"_s.arg(numero, 7, 10, QChar(u'0')),
          u"EMITIDA EM:04/05/2026"_s, u"INSTALACAO"_s, u"MANUTENCAO"_s, u"RUA DA OFICINA,"_s, u"CARTAO"_s,
          u"LIGAR ANTES"_s, u"USUÁRIO: CAIXA"_s, u"DATA: 05/05/2026"_s})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
    // The line break in the search text keeps it off the service "INSTALACAO DO SPLIT" where that
    // runs on along its line, so what is compared is the place of the reasons.
    EXPECT_LT(texto.indexOf(u"INSTALACAO\n"_s), texto.indexOf(u"MANUTENCAO\n"_s)) << "grouped by reason";
}

// The sheet's columns hold the customer's first 28 characters and the
// street's first 40 before its number.
TEST_P(RotaTest, TheSheetCutsTheNameAndTheStreet)
{
    db().command(u"UPDATE T_CLI SET DECLI = ?, ENDCLI = ?, NUMCLI = '77' WHERE CDCLI = 10"_s,
                 {u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789WXYZ"_s, u"AVENIDA DOS TRABALHADORES DA INDUSTRIA NACIONAL"_s});
    // Clearing the installation address makes the visit fall back to the customer's long street,
    // which is the one to be cut. With the seed's "RUA DA OFICINA" in place, the limit of 40 would
    // never be reached.
    db().command(u"UPDATE T_EQUIP SET ENDERECO_INST = NULL, NUMERO_INST = NULL"_s);
    VisitaDaRota v;
    v.Ordem = 500;
    v.cdcli = 10;
    v.Agenda = 1;
    rota().CompletarLinha(v);
    const int numero =
        rota().MontarRota(1, {v}, AutorDaRota{1, u"CAIXA"_s, u"T1"_s, u"127.0.0.1"_s, QDate(2026, 5, 4)});
    const QString arquivo = QDir(home.path()).filePath(u"rota-longa.pdf"_s);
    report::writePdf(rota().FolhaDaRota(numero, u"CAIXA"_s, QDate(2026, 5, 5)), arquivo);
    // Text taken from a PDF may break inside a cell. Dropping line breaks and blanks lets a
    // wrapped name or street still be found as one run of characters.
    const QString texto = TextoDoPdf(arquivo).simplified().remove(u' ');
    // The name has 40 characters: 26 letters, ten digits and four more letters. The first 28 end
    // in "01", so that run must be there and the one ending in "012" must not. Of the street, 40
    // characters reach only the "N" of "NACIONAL".
    EXPECT_TRUE(texto.contains(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ01"_s)) << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ012"_s)) << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"NACIONAL"_s)) << texto.toStdString();
}

// Within a reason the visits go by service, then order number, then city
// (the installation's, else the customer's), then district (likewise);
// each prints its own order's payment.
TEST_P(RotaTest, WithinAReasonVisitsGoByServiceOrderCityAndDistrict)
{
    db().command(u"INSERT INTO t_equip (autocod, cdMarca, cdModelo, descEquip, ID_CLIENTE) VALUES "
                 "(9, 1, 1, 'AR CONDICIONADO COZINHA', 10)"_s);
    // The three places make city and district disagree. By city, then district, the order is
    // ARAUCARIA/ALTO, ARAUCARIA/ZONA NORTE, ZUMBI/AREIAS; by district alone, AREIAS would come
    // second. BETIM, JOSE's city, sorts before ZUMBI, yet his visit is last because order 501
    // comes after 500.
    db().command(u"UPDATE t_equip SET CIDADE_INST = 'ZUMBI', BAIRRO_INST = 'AREIAS' WHERE autocod = 7"_s);
    db().command(u"UPDATE t_equip SET CIDADE_INST = 'ARAUCARIA', BAIRRO_INST = 'ZONA NORTE' WHERE autocod = 8"_s);
    db().command(u"UPDATE t_equip SET CIDADE_INST = 'ARAUCARIA', BAIRRO_INST = 'ALTO' WHERE autocod = 9"_s);
    db().command(u"UPDATE t_cli SET cidcli = 'BETIM' WHERE cdcli = 11"_s);
    db().command(u"INSERT INTO t_ligcli (autocod, cdcli, cdequip) VALUES (5, 10, 9)"_s);
    const struct
    {
        int ordem, agenda, cliente;
        const char *servico, *obs;
    } dados[] = {{501, 4, 11, "LIMPEZA", "VISITA-JOSE"},     {500, 1, 10, "LIMPEZA", "VISITA-ZUMBI"},
                 {500, 3, 10, "LIMPEZA", "VISITA-NORTE"},    {500, 5, 10, "LIMPEZA", "VISITA-ALTO"},
                 {500, 2, 10, "AJUSTE", "VISITA-AJUSTE"}};
    QList<VisitaDaRota> visitas;
    // The rows go in with JOSE's first, so the order on the sheet cannot be that of entry. The
    // service is set before completion, which must leave it alone: with the order's own item in
    // its place, VISITA-AJUSTE would lose its claim to the first place.
    for (const auto &d : dados) {
        VisitaDaRota v;
        v.Ordem = d.ordem;
        v.cdcli = d.cliente;
        v.Agenda = d.agenda;
        v.cdmotcham = 2;
        v.servico = QString::fromLatin1(d.servico);
        v.obs = QString::fromLatin1(d.obs);
        rota().CompletarLinha(v);
        visitas << v;
    }
    const int numero =
        rota().MontarRota(1, visitas, AutorDaRota{1, u"CAIXA"_s, u"T1"_s, u"127.0.0.1"_s, QDate(2026, 5, 4)});
    const QString arquivo = QDir(home.path()).filePath(u"rota-ordem.pdf"_s);
    report::writePdf(rota().FolhaDaRota(numero, u"CAIXA"_s, QDate(2026, 5, 5)), arquivo);
    const QString texto = TextoDoPdf(arquivo);
    QList<qsizetype> posicoes;
    for (const char *obs : {"VISITA-AJUSTE", "VISITA-ALTO", "VISITA-NORTE", "VISITA-ZUMBI", "VISITA-JOSE"}) {
        // Exactly one occurrence of each note shows that no visit is missing or printed twice, and
        // that the position taken below is a real one and not the -1 of a failed search.
        EXPECT_EQ(texto.count(QString::fromLatin1(obs)), 1) << obs << "\n" << texto.toStdString();
        posicoes << texto.indexOf(QString::fromLatin1(obs));
    }
    EXPECT_TRUE(std::is_sorted(posicoes.begin(), posicoes.end())) << texto.toStdString();
    // Four of the five visits belong to order 500, paid by card, and one to order 501, paid in
    // cash.
    EXPECT_EQ(texto.count(u"CARTAO"_s), 4) << texto.toStdString();
    EXPECT_EQ(texto.count(u"DINHEIRO"_s), 1) << texto.toStdString();
}

// Every column of the sheet under its caption: the installation's values
// cut to their widths, and the customer's own where the visit has no
// equipment.
TEST_P(RotaTest, EachColumnOfTheSheetIsTheInstallationsElseTheCustomersCutToItsWidth)
{
    // The texts are longer than their columns; the district, for example, keeps 15 characters,
    // "INDUSTRIAL NORT".
    db().command(u"UPDATE t_equip SET NUMERO_INST = '45', BAIRRO_INST = 'INDUSTRIAL NORTE DA CIDADE', "
                 "PONTO_REFERENCA_INST = 'PERTO DO POSTO DE GASOLINA DA ESQUINA', "
                 "COMPLEMENTO_INST = 'FUNDOS DO TERRENO AO LADO DO RIO' WHERE autocod = 7"_s);
    db().command(u"UPDATE t_cli SET prefcli = 'PERTO DA IGREJA', compcli = 'APTO 12' WHERE cdcli = 11"_s);
    // Customer 10 gets a landmark and a complement that must not appear, because equipment 7 has
    // its own. Customer 11's do appear, since his visit has equipment 0.
    db().command(u"UPDATE t_cli SET prefcli = 'PRACA CENTRAL', compcli = 'CASA 2' WHERE cdcli = 10"_s);
    db().command(u"INSERT INTO t_rotatec (autocod, cdemp, tecnico, usuario, data) VALUES "
                 "(40, 1, 3, 'OUTRO', '2026-05-20 00:00:00')"_s);
    db().command(u"INSERT INTO t_rotatecit (autocod, codrota, cdemp, usuario, periodo, motivo, os, obs, cliente, "
                 "equipamento, servico) VALUES "
                 "(1, 40, 1, 'OUTRO', 'T', 2, 500, 'LIGAR ANTES', 10, 7, 'LIMPEZA'), "
                 "(2, 40, 1, 'OUTRO', 'M/T', 2, 501, 'PORTAO AZUL', 11, 0, 'REVISAO')"_s);
    // The sheet is read as a table of cells, not as PDF text, so each value can be tied to the
    // caption above it.
    const TabelaExportada t = report::TabelaDoRelatorio(rota().FolhaDaRota(40, u"CAIXA"_s, QDate(2026, 5, 21)));
    QStringList linhas;
    for (const QList<QVariant> &l : t.linhas) {
        QStringList c;
        for (const QVariant &v : l)
            c << v.toString();
        linhas << c.join(u'|');
    }
    const QString tudo = (QStringList{t.titulos.join(u'|')} + linhas).join(u'\n');
    const QStringList titulos{u"M"_s,      u"CLIENTE"_s,             u"ENDEREÇO"_s, u"COMPLEMENTO"_s, u"BAIRRO"_s,
                              u"PONTO DE REFERÊNCIA"_s, u"SERVIÇOS"_s, u"PGTO"_s,    u"OBSERVAÇÃO"_s};
    qsizetype cab = -1;
    QList<int> colunas;
    // Looks for the row that holds the nine captions and keeps the cell index of each, in the
    // order of titulos. The list is emptied for each row and the loop ends at the first match, so
    // colunas still describes the caption row afterwards.
    for (qsizetype i = 0; i < t.linhas.size() && cab < 0; ++i) {
        colunas.clear();
        for (const QString &titulo : titulos)
            for (int c = 0; c < t.linhas[i].size(); ++c)
                if (t.linhas[i][c].toString() == titulo)
                    colunas << c;
        if (colunas.size() == titulos.size())
            cab = i;
    }
    // The rows below are counted from cab. Without a caption row, the checks would read cells at
    // positions left over from another row.
    ASSERT_GE(cab, 0) << tudo.toStdString();
    // Reads one row under the captions found and joins the cells with "|". value() gives an empty
    // result for a row or cell that does not exist, so a short table fails the comparison instead
    // of stopping the program.
    const auto visita = [&](qsizetype i) {
        QStringList v;
        for (int c : colunas)
            v << t.linhas.value(i).value(c).toString();
        return v.join(u'|');
    };
    // The reason's description heads its group, then the visits by service.
    EXPECT_EQ(t.linhas.value(cab + 1).value(0).toString().toStdString(), "MANUTENCAO") << tudo.toStdString();
    EXPECT_EQ(visita(cab + 2).toStdString(), "T|MARIA DA SILVA|RUA DA OFICINA,45|FUNDOS DO TERRENO AO LADO DO|INDUSTRIAL NORT|"
                                             "PERTO DO POSTO DE GASOLINA DA|LIMPEZA|CARTAO|LIGAR ANTES")
        << tudo.toStdString();
    EXPECT_EQ(visita(cab + 3).toStdString(), "M/T|JOSE PEREIRA|AV BRASIL,500|APTO 12|JARDIM|PERTO DA IGREJA|REVISAO|DINHEIRO|"
                                             "PORTAO AZUL")
        << tudo.toStdString();
    for (const QString &e : {u"TÉCNICO: BRUNO"_s, u"ROTA Nº: 0000040"_s, u"EMITIDA EM:20/05/2026"_s,
                             u"DATA: 21/05/2026"_s, u"USUÁRIO: CAIXA"_s})
        EXPECT_TRUE(tudo.contains(e)) << e.toStdString() << "\n" << tudo.toStdString();
}

// A route that is not found prints its number, empty header fields and no
// visits; one stored without visits keeps its technician and date.
TEST_P(RotaTest, ARouteNotFoundOrWithoutVisitsPrintsAnEmptySheet)
{
    // Route 41 has a header and no items, and route 99 is not stored at all. The first proves that
    // the header is printed without any visit to join it to.
    db().command(u"INSERT INTO t_rotatec (autocod, cdemp, tecnico, usuario, data) VALUES "
                 "(41, 1, 3, 'OUTRO', '2026-05-20 00:00:00')"_s);
    const QString arquivo = QDir(home.path()).filePath(u"rota-vazia.pdf"_s);
    report::writePdf(rota().FolhaDaRota(99, u"CAIXA"_s, QDate(2026, 5, 21)), arquivo);
    const QString nenhuma = TextoDoPdf(arquivo);
    for (const QString &e : {u"ROTA DE ATENDIMENTO"_s, u"ROTA Nº: 0000099"_s, u"DATA: 21/05/2026"_s, u"USUÁRIO: CAIXA"_s})
        EXPECT_TRUE(nenhuma.contains(e)) << e.toStdString() << "\n" << nenhuma.toStdString();
    // The caption "EMITIDA EM:" may stand with nothing after it, so the text looked for includes
    // the first digits of a date.
    for (const QString &e : {u"BRUNO"_s, u"EMITIDA EM:20"_s, u"MANUTENCAO"_s})
        EXPECT_FALSE(nenhuma.contains(e)) << e.toStdString() << "\n" << nenhuma.toStdString();
    // Written to the same path as the sheet before, whose text has already been read into nenhuma.
    report::writePdf(rota().FolhaDaRota(41, u"CAIXA"_s, QDate(2026, 5, 21)), arquivo);
    const QString semVisitas = TextoDoPdf(arquivo);
    for (const QString &e : {u"TÉCNICO: BRUNO"_s, u"ROTA Nº: 0000041"_s, u"EMITIDA EM:20/05/2026"_s})
        EXPECT_TRUE(semVisitas.contains(e)) << e.toStdString() << "\n" << semVisitas.toStdString();
    EXPECT_FALSE(semVisitas.contains(u"MANUTENCAO"_s)) << semVisitas.toStdString();
}

// Two sessions store routes at the same time under the same user, host name, address and date.
// Only the number returned tells the routes apart, so a number read back by those fields could be
// the other terminal's.
TEST_P(RotaTest, TwoTerminalsWithOneHostNameGetDistinctRoutes)
{
    if (!isPostgres())
        GTEST_SKIP() << "one writer at a time on SQLite";
    constexpr int terminais = 2, porTerminal = 5;
    const TVendrixDbConnectionInfo settings = info();
    // Each thread writes only to its own element of these arrays, and they are read after both
    // joins, so no lock is needed.
    QList<int> numeros[terminais];
    std::string falha[terminais];
    // The session is opened inside the thread because a Qt database connection may be used only by
    // the thread that created it.
    auto terminal = [&](int k) {
        try {
            Session s(settings);
            s.open();
            RotaTecnica r(s);
            for (int i = 0; i < porTerminal; ++i) {
                VisitaDaRota v;
                v.Agenda = 4;
                v.Ordem = 501;
                numeros[k] << r.MontarRota(1, {v}, {1, u"CAIXA"_s, u"OFICINA"_s, u"10.0.0.5"_s, QDate(2026, 5, 4)});
            }
        } catch (const std::exception &e) {
            // An exception leaving a thread's function would end the whole program. It is kept as
            // text and checked after the join, where a failure names the cause.
            falha[k] = e.what();
        }
    };
    std::thread a(terminal, 0), b(terminal, 1);
    a.join();
    b.join();
    // A set drops repeated values, so it reaches 2 x 5 = 10 only if no number was given out twice.
    // The count of one item per route also shows that no visit was stored under the other
    // terminal's number.
    QSet<int> todos;
    for (int k = 0; k < terminais; ++k) {
        EXPECT_EQ(falha[k], "");
        for (int n : numeros[k]) {
            todos.insert(n);
            EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ROTATECIT WHERE CODROTA = ?"_s, {n}), 1) << n;
        }
    }
    EXPECT_EQ(todos.size(), terminais * porTerminal);
}

// Withholdings of one order's service value, each tax rounded to cents.
TEST(RetencoesDoServico, AsATable)
{
    const struct
    {
        const char *regra;
        const char *total;
        const char *iss, *irrf, *csll, *pis, *cofins, *liquido;
    } casos[] = {
        {"income tax reaches 10,00 at 666,67", "666.67", "33,33", "10,00", "6,67", "4,33", "20,00", "592,34"},
        {"600,00 gives 9,00 of income tax: none", "600", "30,00", "0,00", "6,00", "3,90", "18,00", "542,10"},
        {"1000,00", "1000", "50,00", "15,00", "10,00", "6,50", "30,00", "888,50"},
        {"each tax rounded half away from zero", "10.10", "0,51", "0,00", "0,10", "0,07", "0,30", "9,12"},
        {"nothing", "0", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"},
        {"rounded once, from the exact product", "0.0999", "0,00", "0,00", "0,00", "0,00", "0,00", "0,10"},
    };
    for (const auto &c : casos) {
        const registers::RetencoesDoServico r =
            registers::RetencoesDoServico::De(*Currency::parseInvariant(QString::fromLatin1(c.total)));
        EXPECT_EQ(r.iss.toString(), QString::fromUtf8(c.iss)) << c.regra;
        EXPECT_EQ(r.irrf.toString(), QString::fromUtf8(c.irrf)) << c.regra;
        EXPECT_EQ(r.csll.toString(), QString::fromUtf8(c.csll)) << c.regra;
        EXPECT_EQ(r.pis.toString(), QString::fromUtf8(c.pis)) << c.regra;
        EXPECT_EQ(r.cofins.toString(), QString::fromUtf8(c.cofins)) << c.regra;
        EXPECT_EQ(r.liquido().toString(), QString::fromUtf8(c.liquido)) << c.regra;
    }
}

// Three orders test which items count as services and which days a period covers. Order 601 is
// issued at 18:00 on the last day asked for, and 602 falls after the period.
class ConsultaDeOSTest : public ServiceTest
{
protected:
    void semear() override
    {
        ServiceTest::semear();
        Session &s = db();
        // The customer is made a company with a CNPJ, which the mirror and the certificate print.
        s.command(u"UPDATE t_cli SET cnpj_cpfcli = '12345678000190', tipocli = 'J' WHERE cdcli = 10"_s);
        s.command(u"INSERT INTO t_vendas (nrven_v, cdemp_v, cdcli_v, empcli, emisven_v) VALUES "
                  "(600, 1, 10, 1, '2026-03-10 09:00:00'), (601, 1, 11, 1, '2026-03-20 18:00:00'), "
                  "(602, 1, 10, 1, '2026-04-01 08:00:00')"_s);
        // 600: 1000,00 of services (a 10 % discount on 1111,1112 rounds there),
        // a part and an item taken out; 601: 600,00; 602: 50,00.
        s.command(u"INSERT INTO t_itsven (nrven_iv, empven, registro, cditem_iv, empitem, deitem_iv, qtdesol_iv, "
                  "precpra_iv, perdes_iv, st) VALUES "
                  "(600, 1, 21, 101, 1, 'LIMPEZA DA SERPENTINA', 2, 250, 0, 'S'), "
                  "(600, 1, 22, 100, 1, 'FILTRO DE AR', 1, 555.5556, 10, NULL), "
                  "(600, 1, 23, 103, 1, 'PARAFUSO', 10, 1, 0, 'S'), "
                  "(600, 1, 24, 101, 1, 'LIMPEZA CANCELADA', 1, 999, 0, 'C'), "
                  "(601, 1, 25, 101, 1, 'LIMPEZA DA SERPENTINA', 3, 200, 0, 'S'), "
                  "(602, 1, 26, 102, 1, 'CARGA DE GAS', 1, 50, 0, 'S')"_s);
    }
    ConsultaDeOrdensDeServico consulta() { return ConsultaDeOrdensDeServico(db()); }
};

TEST_P(ConsultaDeOSTest, OrdersWithServicesAndTheirWithholdings)
{
    // A field left unset puts no condition on the query; only the two dates apply here.
    FiltroDaConsultaDeOS f;
    f.inicio = QDate(2026, 3, 1);
    f.fim = QDate(2026, 3, 20);
    const QList<OrdemComServico> ordens = consulta().Consultar(f);
    ASSERT_EQ(ordens.size(), 2) << "the end date counts up to 23:59:59";
    EXPECT_EQ(ordens[0].nrven, 600);
    // Two items make up the total: 2 x 250 = 500,00, and 555,5556 less 10 %, which is 500,00004
    // and counts as 500,00. The state does not mark a service: the filter has NULL and counts,
    // while the screws have 'S' and do not. State 'C' leaves an item out.
    EXPECT_EQ(ordens[0].total.toString(), u"1.000,00"_s) << "parts, other states and other orders left out";
    EXPECT_EQ(ordens[1].total.toString(), u"600,00"_s);
    // The totals add up what was withheld from each order. Income tax is 15,00 from order 600 and
    // nothing from 601, whose 9,00 is below the limit; 1,5 % of the joint 1.600,00 would give
    // 24,00.
    const RetencoesDoServico t = ConsultaDeOrdensDeServico::Totais(ordens);
    EXPECT_EQ(t.total.toString(), u"1.600,00"_s);
    EXPECT_EQ(t.iss.toString(), u"80,00"_s);
    EXPECT_EQ(t.irrf.toString(), u"15,00"_s) << "the threshold per order";
    EXPECT_EQ(t.csll.toString(), u"16,00"_s);
    EXPECT_EQ(t.pis.toString(), u"10,40"_s);
    EXPECT_EQ(t.cofins.toString(), u"48,00"_s);
    EXPECT_EQ(t.liquido().toString(), u"1.430,60"_s);

    // Each case sets one condition on a new filter, so none carries over to the next. The numbers
    // are compared as lists, which also fixes their order. " gas " must find 'CARGA DE GAS' in
    // spite of its blanks and small letters.
    const struct
    {
        const char *regra;
        std::function<void(FiltroDaConsultaDeOS &)> filtrar;
        QList<int> ordens;
    } casos[] = {
        {"no dates: any date", [](FiltroDaConsultaDeOS &) {}, {600, 601, 602}},
        {"customer", [](FiltroDaConsultaDeOS &x) { x.cliente = 10; }, {600, 602}},
        {"order", [](FiltroDaConsultaDeOS &x) { x.ordem = 601; }, {601}},
        {"service text, any case", [](FiltroDaConsultaDeOS &x) { x.servico = u" gas "_s; }, {602}},
        {"company", [](FiltroDaConsultaDeOS &x) { x.empresa = 2; }, {}},
        {"a quote in the text is only text", [](FiltroDaConsultaDeOS &x) { x.servico = u"' OR 1=1 --"_s; }, {}},
    };
    for (const auto &c : casos) {
        FiltroDaConsultaDeOS x;
        c.filtrar(x);
        QList<int> achadas;
        for (const OrdemComServico &o : consulta().Consultar(x))
            achadas << o.nrven;
        EXPECT_EQ(achadas, c.ordens) << c.regra;
    }
}

TEST_P(ConsultaDeOSTest, TheMirrorAndTheCertificate)
{
    FiltroDaConsultaDeOS f;
    f.ordem = 600;
    const QList<OrdemComServico> ordens = consulta().Consultar(f);
    ASSERT_EQ(ordens.size(), 1);
    const QString espelho = QDir(home.path()).filePath(u"espelho.pdf"_s);
    report::writePdf(consulta().Espelho(ordens[0]), espelho);
    const QString texto = TextoDoPdf(espelho);
    // The amounts are those of order 600's 1000,00 of services: 500,00 for each of its two items,
    // the five taxes and the net 888,50. The screws, left out of the total, must be missing from
    // the mirror too.
    for (const QString &esperado : {u"ESPELHO DE NFS"_s, u"Cliente:"_s, u"MARIA DA SILVA"_s, u"CNPJ"_s,
                                    u"12345678000190"_s, u"Endereço"_s, u"RUA DAS FLORES"_s, u"Descrição"_s,
                                    u"Quantidade"_s, u"Valor"_s, u"Total"_s, u"LIMPEZA DA SERPENTINA"_s,
                                    u"FILTRO DE AR"_s, u"500,00"_s, u"IRRF:"_s, u"15,00"_s, u"ISS:"_s, u"50,00"_s,
                                    u"PIS:"_s, u"6,50"_s, u"COFINS:"_s, u"30,00"_s, u"CSLL:"_s, u"10,00"_s,
                                    u"Líquido a Receber:"_s, u"888,50"_s})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"PARAFUSO"_s));

    const QString certificado = QDir(home.path()).filePath(u"certificado.pdf"_s);
    report::writePdf(consulta().Certificado(ordens[0], 1, 3, QDir(home.path()).filePath(u"LogoCertificado.jpg"_s)),
                     certificado);
    // The certificate's sentences wrap over several lines; simplified() turns the breaks into
    // single blanks so that whole phrases can be found.
    const QString c = TextoDoPdf(certificado).simplified();
    for (const QString &esperado :
         {u"CERTIFICADO DE DESTINAÇÃO DE RESÍDUOS Nº 600"_s, u"A REFRIGERACAO POLO LTDA, CNPJ: 11222333000181"_s,
          u"no mês de Março"_s, u"da empresa MARIA DA SILVA, CNPJ: 12345678000190"_s, u"Descrição"_s,
          u"Peso (Kg)"_s, u"Classe"_s, u"Destinação"_s})
        EXPECT_TRUE(c.contains(esperado)) << esperado.toStdString() << "\n" << c.toStdString();
}

TEST(NomeDoMes, EveryMonth)
{
    const char *const nomes[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                 "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    // Day 28 exists in every month, so the twelve dates are valid. Months count from 1 and the
    // array from 0, hence m - 1.
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(registers::NomeDoMes(QDate(2026, m, 28)), QString::fromUtf8(nomes[m - 1]));
}

// Next refill and hygiene dates across month and year ends.
TEST(DatasDoEquipamento, AsATable)
{
    using registers::UnidadeDoPeriodo;
    // The digits of the period are joined before they are read, so "1 2 MESES." is 12 months. The
    // last date allowed is 31/12/9999: from 31/12/9991 it lies 2922 days away, so 2912 days give
    // 21/12/9999 and 3000 give no date. A null QDate stands for no next date, also when the period
    // is too large for an integer.
    const struct
    {
        const char *regra;
        QString periodo;
        QDate atual;
        UnidadeDoPeriodo unidade;
        QDate proxima;
    } casos[] = {
        {"6 months from 31/08 clip to February's end", u"6"_s, QDate(2024, 8, 31), UnidadeDoPeriodo::Meses,
         QDate(2025, 2, 28)},
        {"6 days", u"6"_s, QDate(2024, 8, 31), UnidadeDoPeriodo::Dias, QDate(2024, 9, 6)},
        {"days across the year's end", u"10"_s, QDate(2025, 12, 25), UnidadeDoPeriodo::Dias, QDate(2026, 1, 4)},
        {"months across the year's end", u"3"_s, QDate(2025, 11, 30), UnidadeDoPeriodo::Meses, QDate(2026, 2, 28)},
        {"leap February", u"1"_s, QDate(2024, 1, 31), UnidadeDoPeriodo::Meses, QDate(2024, 2, 29)},
        {"letters and marks dropped", u"1 2 MESES."_s, QDate(2024, 1, 15), UnidadeDoPeriodo::Meses, QDate(2025, 1, 15)},
        {"empty period is 0", u""_s, QDate(2024, 3, 1), UnidadeDoPeriodo::Dias, QDate(2024, 3, 1)},
        {"no current date, no next", u"6"_s, QDate(), UnidadeDoPeriodo::Dias, QDate()},
        {"days up to the last date shown", u"2912"_s, QDate(9991, 12, 31), UnidadeDoPeriodo::Dias,
         QDate(9999, 12, 21)},
        {"days past the year 9999: no next", u"3000"_s, QDate(9991, 12, 31), UnidadeDoPeriodo::Dias, QDate()},
        {"months up to December 9999", u"95"_s, QDate(9992, 1, 31), UnidadeDoPeriodo::Meses, QDate(9999, 12, 31)},
        {"months past the year 9999: no next", u"2000000"_s, QDate(2024, 8, 31), UnidadeDoPeriodo::Meses,
         QDate()},
        {"a period past any number: no next", u"99999999999999999999"_s, QDate(2024, 8, 31),
         UnidadeDoPeriodo::Dias, QDate()},
    };
    for (const auto &c : casos)
        EXPECT_EQ(registers::ProximaDataDoEquipamento(c.periodo, c.atual, c.unidade), c.proxima) << c.regra;
}

// TEST_P bodies run only once their fixture is instantiated as a suite, so a new fixture of that
// kind needs its own entry here. The tax, month and equipment date tests are plain TESTs and need
// none.
VX_DB_TEST_SUITE(RotaTest);
VX_DB_TEST_SUITE(ConsultaDeOSTest);

} // namespace
} // namespace vx::test
