#include "core/db/ConnectionFile.h"
#include "core/entities/TT_CONFIG.h"
#include "registers/forms/CadastrosDaFolha.h"
#include "registers/forms/TelasDaFolha.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/registers/service/FolhaFixture.h"
#include "tests/registers/service/TelaDoServicoTest.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// The payroll typed into: the work list, one employee's days and hours, the
// run and the write-off.
class FolhaScreenTest : public TelaDoServicoTest<FolhaTest>
{
protected:
    void aposConectar() override
    {
        contexto.usuario.SetCDUSU(u"ana"_s);
        const QList<std::pair<const char16_t *, QVariant>> config{
            {u"DIAPAGAMENTO", 5},       {u"CDENCARGOSALARIO", Salario}, {u"CDCONTAINSS", Inss},
            {u"CDCONTAIRRF", Irrf},     {u"TETOCONTRIBUICAOINSS", 7000}, {u"DEDUCAOIRPFDEPENDENTE", u"189.59"_s},
            {u"CODDIN", 1}};
        for (const auto &[campo, valor] : config)
            contexto.config.setField(QStringView(campo), valor);
        db().command(u"INSERT INTO t_emp (cdemp, deemp, fantemp) VALUES (2, 'HOLDING', 'HOLDING')"_s);
        db().command(u"INSERT INTO t_bco (cdban, deban, conta) VALUES (9, 'BANCO DA PRACA', '77-1')"_s);
        caixas.setDefaultAnswer(u"OK"_s);
    }

    // The city, district and positions an employee is typed with.
    void semearEnderecoECargos()
    {
        db().command(u"INSERT INTO t_cid (autocod, decid, uf) VALUES (1, 'BELO HORIZONTE', 'MG')"_s);
        db().command(u"INSERT INTO t_bai (autocod, debai, codcid) VALUES (5, 'CENTRO', 1)"_s);
        db().command(u"INSERT INTO t_cargo (autocod, descCargo) VALUES (1, 'TECNICO'), (3, ' VENDEDORA ')"_s);
    }

};

TEST_P(FolhaScreenTest, ARunFromTheListToTheCashBook)
{
    registers::Tf_lancamentoContaPagarFuncionario tela(contexto);
    abrir(tela);
    EXPECT_EQ(tela.calcularVencimento(), QDate(2026, 6, 5));
    tela.btGerar->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Selecionar Empresa Funcionario"_s});
    caixas.clear();

    dialogos.resposta = u"1"_s;
    tela.empresa.pesquisar->click();
    EXPECT_EQ(tela.empresa.nome->text(), u"REFRIGERACAO POLO LTDA"_s);
    ASSERT_EQ(tela.DBGrid1->rowCount(), 2);
    EXPECT_EQ(tela.DBGrid1->item(0, 1)->text(), u"ANA PAGA"_s);

    // Days and hours of ANA: refused until the days are chosen.
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<registers::Tf_HoraExtraFuncionario *>(w);
        ASSERT_TRUE(d) << w->metaObject()->className();
        EXPECT_EQ(d->cbDias->count(), 31) << "the prompt and the 30 days of June";
        EXPECT_EQ(d->cbDias->currentIndex(), 0);
        ASSERT_EQ(d->grdHoras->rowCount(), 1);
        d->btGerar->click();
        d->cbDias->setCurrentIndex(30);
        d->grdHoras->item(0, 1)->setText(u"10"_s);
        d->btGerar->click();
    });
    tela.DBGrid1->setCurrentCell(0, 0);
    emit tela.DBGrid1->cellDoubleClicked(0, 0);
    EXPECT_EQ(caixas.texts(), QStringList{u"Selecione os Dias Trabalhados"_s});
    EXPECT_EQ(tela.DBGrid1->item(0, 2)->text(), u"30"_s);
    caixas.clear();

    dialogos.resposta = u"2"_s;
    tela.empresaPagadora.pesquisar->click();
    dialogos.resposta = u"9"_s;
    tela.banco.pesquisar->click();
    EXPECT_EQ(tela.banco.nome->text(), u"BANCO DA PRACA"_s);
    tela.btGerar->click();
    EXPECT_EQ(caixas.texts(), (QStringList{u"Colaborador DORA SEM DIAS Não Possui Horas Trabalhadas"_s,
                                           u"Contas a pagar da folha geradas: 4."_s}));
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_pagFunc WHERE cdEmpPg = 2 AND UsuSta = 'ANA'"_s), 4);
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT ValTit FROM t_pagFunc WHERE prioridadeOrdenacao = 1"_s)),
              R(u"1992,33"));
    caixas.clear();
    tela.btGerar->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"A folha de 06/2026 desta empresa já foi gerada."_s});

    registers::Tf_baixaPagarFuncionario baixa(contexto);
    abrir(baixa);
    EXPECT_FALSE(baixa.btBaixa->isEnabled());
    caixas.clear();
    baixa.btPesquisarTitulo->click();
    ASSERT_EQ(baixa.grdContas->rowCount(), 4);
    EXPECT_EQ(baixa.grdContas->item(0, 3)->text(), u"1.992,33"_s);
    EXPECT_EQ(baixa.grdResumo->item(0, 0)->text(), u"SALARIOS"_s);
    EXPECT_EQ(baixa.banco.codigo->text(), u"1"_s) << "the first employee's bank";
    ASSERT_TRUE(baixa.btBaixa->isEnabled());
    baixa.btBaixa->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Lançamento Realizado Com Sucesso"_s});
    EXPECT_FALSE(baixa.btBaixa->isEnabled());
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_fluxocx WHERE status = 'D' AND fechamov = 'N'"_s), 4);
    caixas.clear();
    baixa.btPesquisarTitulo->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Não Existem Contas Registradas Para Essa Pesquisa"_s});
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(FolhaScreenTest, AnEmployeeTypedWithADependant)
{
    {
        registers::Tf_funcionario semPasta(contexto);
        abrir(semPasta);
        EXPECT_EQ(caixas.texts(), QStringList{u"Caminho para as Fotos de Funcionário não foi configurado"_s});
        QTest::qWait(10);
        EXPECT_FALSE(semPasta.isVisible());
    }
    caixas.clear();
    contexto.config.setField(u"CAMINHOIMAGEFOTO", home.path());
    semearEnderecoECargos();
    registers::Tf_funcionario f(contexto);
    abrir(f);
    dialogos.resposta = u"1"_s;
    caixas.answer(u"Não"_s);
    f.empresa.pesquisar->click();
    EXPECT_EQ(f.empresa.codigo->text(), u"1"_s);
    const QList<std::pair<QLineEdit *, QString>> campos{
        {f.edMatricula, u"M9"_s},    {f.edNome, u"joana"_s},          {f.edCpf, u"52998224725"_s},
        {f.edRg, u"MG1"_s},          {f.edCtps, u"1"_s},              {f.edPis, u"2"_s},
        {f.edNascimento, u"01041990"_s}, {f.edAdmissao, u"02012024"_s}, {f.edEndereco, u"rua b"_s},
        {f.edCep, u"30100000"_s},    {f.edDdd, u"31"_s},              {f.edFone, u"3222"_s},
        {f.edConta, u"77"_s},        {f.edInicio, u"02012024"_s}};
    for (const auto &[caixa, texto] : campos) {
        caixa->setFocus();
        QTest::keyClicks(caixa, texto);
    }
    dialogos.resposta = u"5"_s;
    f.bairro.pesquisar->click();
    EXPECT_EQ(f.bairro.nome->text(), u"CENTRO"_s);
    dialogos.resposta = u"9"_s;
    f.banco.pesquisar->click();
    dialogos.resposta = u"1"_s;
    f.cargo.pesquisar->click();
    f.cbFaixa->setCurrentIndex(f.cbFaixa->findData(1));
    caixas.clear();
    f.sbAlterarDependete->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Funcionário não tem dependente"_s});
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<registers::Tf_dependenteFuncionario *>(w);
        ASSERT_TRUE(d);
        QTest::keyClicks(d->edNome, u"pedro"_s);
        d->edNascimento->setFocus();
        QTest::keyClicks(d->edNascimento, u"05052015"_s);
        d->cbDeficiente->setCurrentIndex(2);
        d->btSalvar->click();
    });
    f.sbNovoDependete->click();
    ASSERT_EQ(f.grdDependentes->rowCount(), 1);
    EXPECT_EQ(f.grdDependentes->item(0, 0)->text(), u"PEDRO"_s);
    caixas.clear();
    f.btSalvar->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"; "_s).toStdString();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_funcionario WHERE matricula = 'M9'"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_dependenteFuncionario WHERE nome = 'PEDRO'"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cli WHERE decli = 'JOANA' AND tipocli = 'F'"_s), 1);
    EXPECT_TRUE(f.edMatricula->text().isEmpty()) << "a blank screen after the save";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(FolhaScreenTest, AStoredEmployeeAndHisSalaryShowTheNamesOfTheirCodes)
{
    semearEnderecoECargos();
    Session &s = db();
    s.command(u"INSERT INTO t_cli (cdcli, cdemp, decli, tipocli) VALUES (1, 1, 'EVA LIMA', 'F')"_s);
    s.command(u"INSERT INTO t_funcionario (cdemp, cdcli, matricula, admisao, cdBairro, cdBanco, conta) VALUES "
              "(1, 1, 'M1', '2021-01-04 00:00:00', 5, 9, '9-9')"_s);
    s.command(u"INSERT INTO t_salarioFuncionario (cdemp, cdcli, cdSalario, cdCargo, dataInicio, dataFinal) VALUES "
              "(1, 1, 2, 3, '2021-01-04 00:00:00', NULL)"_s);
    contexto.config.setField(u"CAMINHOIMAGEFOTO", home.path());
    // The lookups all answer 1: the company, then its employee of that code.
    dialogos.resposta = u"1"_s;
    {
        registers::Tf_funcionario f(contexto);
        abrir(f);
        caixas.answer(u"Sim"_s);
        f.empresa.pesquisar->click();
        EXPECT_EQ(f.edNome->text(), u"EVA LIMA"_s);
        const QList<std::pair<QLabel *, QString>> nomes{
            {f.bairro.nome, u"CENTRO"_s}, {f.banco.nome, u"BANCO DA PRACA"_s}, {f.cargo.nome, u"VENDEDORA"_s}};
        for (const auto &[rotulo, nome] : nomes)
            EXPECT_EQ(rotulo->text(), nome) << rotulo->objectName().toStdString();
        EXPECT_EQ(f.cbFaixa->currentData().toInt(), 2);
    }
    registers::Tf_trocaSalarioFuncionario troca(contexto);
    abrir(troca);
    caixas.clear();
    troca.sbPesquisarFuncionario->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Selecionar Funcionário..."_s});
    EXPECT_EQ(troca.lbEmpresa->text(), u"REFRIGERACAO POLO LTDA"_s);
    EXPECT_EQ(troca.lbNome->text(), u"EVA LIMA"_s);
    EXPECT_EQ(troca.lbSalarioAtual->text(), u"1.500,00"_s);
    EXPECT_EQ(troca.cargo.codigo->text(), u"3"_s);
    EXPECT_EQ(troca.cargo.nome->text(), u"VENDEDORA"_s);
    EXPECT_EQ(troca.cbFaixa->currentData().toInt(), 2);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(FolhaScreenTest, AChargeIsPickedAmongTheTaxAccountsAndTheFourOfTheSettings)
{
    contexto.config.setField(u"CDCONTAIMPOSTO", 200);
    contexto.config.setField(u"CDCONTAFERIAS", Ferias);
    db().command(u"INSERT INTO t_placon (codred, ctasoma, decta) VALUES (200, NULL, 'IMPOSTOS'), "
                 "(201, 200, 'PIS'), (202, 200, 'COFINS'), (203, 201, 'PIS RETIDO')"_s);
    registers::Tf_CadEncargoCalculo tela(contexto);
    abrir(tela);
    dialogos.resposta = u"202"_s;
    caixas.answer(u"Não"_s);
    tela.encargo.pesquisar->click();
    EXPECT_EQ(tela.encargo.codigo->text(), u"202"_s);
    EXPECT_EQ(tela.encargo.nome->text(), u"COFINS"_s);
    ASSERT_FALSE(dialogos.pedidos.isEmpty());
    const shell::PedidoDeConsulta &p = dialogos.pedidos.first();
    EXPECT_EQ(p.tabela, u"t_placon"_s);
    ASSERT_EQ(p.filtros.size(), 1);
    QList<int> contas;
    for (const QVariant &v : p.filtros.first().valor.toList())
        contas << v.toInt();
    std::sort(contas.begin(), contas.end());
    EXPECT_EQ(contas, (QList<int>{0, Inss, Irrf, Ferias, 201, 202}))
        << "the accounts right under the tax account, then the four of the settings (one not set)";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

VX_DB_TEST_SUITE(FolhaScreenTest);

} // namespace
} // namespace vx::test
