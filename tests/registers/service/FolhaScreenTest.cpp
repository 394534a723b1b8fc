#include "core/db/ConnectionFile.h"
#include "core/db/ValoresSql.h"
#include "core/entities/TT_CONFIG.h"
#include "core/shell/PesquisaDaConsulta.h"
#include "registers/auxiliary/TabelasDeCodigos.h"
#include "registers/forms/CadastrosDaFolha.h"
#include "registers/forms/TF_TabelaDeCodigos.h"
#include "registers/forms/TelasDaFolha.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/registers/service/FolhaFixture.h"
#include "tests/registers/service/TelaDoServicoTest.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TeclasNaTela.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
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

    // The employee register's photo folder set, and the city, district and
    // positions an employee is typed with.
    void prepararCadastro()
    {
        contexto.config.setField(u"CAMINHOIMAGEFOTO", home.path());
        db().command(u"INSERT INTO t_cid (autocod, decid, uf) VALUES (1, 'BELO HORIZONTE', 'MG')"_s);
        db().command(u"INSERT INTO t_bai (autocod, debai, codcid) VALUES (5, 'CENTRO', 1)"_s);
        db().command(u"INSERT INTO t_cargo (autocod, descCargo) VALUES (1, 'TECNICO'), (3, ' VENDEDORA ')"_s);
    }

    // EVA LIMA, stored employee 1 of company 1: district 5, bank 9, range 2
    // as position 3 since 4 January 2021.
    void semearEva()
    {
        Session &s = db();
        s.command(u"INSERT INTO t_cli (cdcli, cdemp, decli, tipocli, endcli, dddcli, fonecli, cepcli, cnpj_cpfcli, "
                  "insc_rgcli, nasctocli) VALUES (1, 1, 'EVA LIMA', 'F', 'RUA A', '31', '3222', '30100000', "
                  "'52998224725', 'MG1', '1990-04-01 00:00:00')"_s);
        s.command(u"INSERT INTO t_funcionario (cdemp, cdcli, matricula, admisao, cdBairro, cdBanco, conta, ctps, pis) "
                  "VALUES (1, 1, 'M1', '2021-01-04 00:00:00', 5, 9, '9-9', '1', '2')"_s);
        s.command(u"INSERT INTO t_salarioFuncionario (cdemp, cdcli, cdSalario, cdCargo, dataInicio, dataFinal) VALUES "
                  "(1, 1, 2, 3, '2021-01-04 00:00:00', NULL)"_s);
    }

    // RITA typed box by box into the open register, every code typed and
    // none looked up, and range 2 chosen; `outros` gives a box another text
    // or adds a box.
    void digitarRita(registers::Tf_funcionario &f, const QList<std::pair<QLineEdit *, QString>> &outros = {})
    {
        QList<std::pair<QLineEdit *, QString>> campos{
            {f.empresa.codigo, u"1"_s}, {f.bairro.codigo, u"5"_s},     {f.banco.codigo, u"9"_s},
            {f.cargo.codigo, u"3"_s},   {f.edMatricula, u"M7"_s},      {f.edNome, u"rita"_s},
            {f.edCpf, u"52998224725"_s}, {f.edRg, u"MG7"_s},           {f.edCtps, u"7"_s},
            {f.edPis, u"8"_s},          {f.edNascimento, u"01041990"_s}, {f.edAdmissao, u"02012024"_s},
            {f.edEndereco, u"rua c"_s}, {f.edCep, u"30100000"_s},      {f.edDdd, u"31"_s},
            {f.edFone, u"3222"_s},      {f.edConta, u"12345-6"_s},     {f.edInicio, u"02012024"_s}};
        for (const auto &outro : outros) {
            auto igual = std::find_if(campos.begin(), campos.end(), [&](const auto &c) { return c.first == outro.first; });
            if (igual != campos.end())
                igual->second = outro.second;
            else
                campos << outro;
        }
        for (const auto &[caixa, texto] : campos)
            digitarNaCaixa(caixa, texto);
        f.cbFaixa->setCurrentIndex(f.cbFaixa->findData(2));
    }

    // Company 1 looked up in the open run screen: its list of ANA PAGA and
    // DORA SEM DIAS.
    void listarEmpresa1(registers::Tf_lancamentoContaPagarFuncionario &tela)
    {
        dialogos.resposta = u"1"_s;
        tela.empresa.pesquisar->click();
        ASSERT_EQ(tela.DBGrid1->rowCount(), 2);
    }

    // A double-click on `linha` of the run's list; `noDialogo` drives the
    // days and overtime dialog it opens, closed afterwards if still up.
    void abrirDiasDe(registers::Tf_lancamentoContaPagarFuncionario &tela, int linha,
                     std::function<void(registers::Tf_HoraExtraFuncionario *)> noDialogo)
    {
        modais.expect([noDialogo](QWidget *w) {
            auto *d = qobject_cast<registers::Tf_HoraExtraFuncionario *>(w);
            ASSERT_TRUE(d) << w->metaObject()->className();
            noDialogo(d);
            if (d->isVisible())
                d->reject();
        });
        tela.DBGrid1->setCurrentCell(linha, 0);
        emit tela.DBGrid1->cellDoubleClicked(linha, 0);
    }


    // Types into a cell of `grade` one key at a time, as a person does: the
    // first key opens the editor, Enter puts its text down. The keys go to
    // the focus of `janela`, a modal dialog's own when one is up.
    static void digitarNaCelula(QWidget *janela, QAbstractItemView *grade, const QModelIndex &celula, const QString &texto)
    {
        grade->setFocus();
        grade->setCurrentIndex(celula);
        for (const QChar ch : texto)
            QTest::keyClicks(janela->focusWidget(), QString(ch));
        QTest::keyClick(janela->focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    // The dependant work rows of company `cdemp` and user `usuario` as
    // "position name code employee age", in their order; a row added on the
    // screen has no employee ("-").
    QStringList linhasDeTrabalho(int cdemp, const QString &usuario = u"ANA"_s)
    {
        QSqlQuery q = db().exec(u"SELECT ordernar, nome, autocod, cdcli, idade FROM t_auxDependenteFuncionario "
                                "WHERE cdemp = ? AND cdUsu = ? ORDER BY ordernar"_s,
                                {cdemp, usuario});
        QStringList r;
        while (q.next())
            r << u"%1 %2 %3 %4 %5"_s.arg(q.value(0).toString(), q.value(1).toString().trimmed(), q.value(2).toString(),
                                        q.value(3).isNull() ? u"-"_s : q.value(3).toString(), q.value(4).toString());
        return r;
    }

    // Types into a box one key at a time, the keys going through the
    // screen's rules.
    static void digitarNaCaixa(QLineEdit *caixa, const QString &texto)
    {
        caixa->setFocus();
        caixa->selectAll();
        QTest::keyClicks(caixa, texto);
    }

    // The settings' tax account 200 with its charges PIS (201) and COFINS
    // (202).
    void contasDosImpostos()
    {
        contexto.config.setField(u"CDCONTAIMPOSTO", 200);
        db().command(u"INSERT INTO t_placon (codred, ctasoma, decta) VALUES (200, NULL, 'IMPOSTOS'), "
                     "(201, 200, 'PIS'), (202, 200, 'COFINS')"_s);
    }

    // The tax accounts, and in place of the shop's charges charge 1 of PIS
    // with the rate `aliquota` and charge 2 of COFINS with the quota `cota`,
    // `faixas` their rows of (autocod, codred, salarioDe, salarioAte,
    // incidirSalario).
    void semearDoisEncargos(const QString &faixas, const QString &aliquota, const QString &cota)
    {
        contasDosImpostos();
        for (const char16_t *tabela : {u"t_cotaAliquotaEncargo", u"t_cotaSalarioFamilia", u"t_encargoCalculo"})
            db().command(u"DELETE FROM "_s + QString::fromUtf16(tabela));
        db().command(u"INSERT INTO t_encargoCalculo (autocod, codred, salarioDe, salarioAte, incidirSalario) VALUES "_s
                     + faixas);
        db().command(u"INSERT INTO t_cotaAliquotaEncargo (autocod, valor) VALUES (1, %1)"_s.arg(aliquota));
        db().command(u"INSERT INTO t_cotaSalarioFamilia (autocod, valor) VALUES (2, %1)"_s.arg(cota));
    }

    // The stored charge's band from and up to, its rate and its quota, as
    // read (a missing rate or quota is null); empty for no such charge.
    QVariantList valoresDoEncargo(int autocod)
    {
        QSqlQuery q = db().exec(u"SELECT e.salarioDe, e.salarioAte, a.valor, s.valor FROM t_encargoCalculo e "
                                "LEFT JOIN t_cotaAliquotaEncargo a ON a.autocod = e.autocod LEFT JOIN "
                                "t_cotaSalarioFamilia s ON s.autocod = e.autocod WHERE e.autocod = ?"_s,
                                {autocod});
        if (!q.next())
            return {};
        return {q.value(0), q.value(1), q.value(2), q.value(3)};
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

    ASSERT_NO_FATAL_FAILURE(listarEmpresa1(tela));
    EXPECT_EQ(tela.empresa.nome->text(), u"REFRIGERACAO POLO LTDA"_s);
    EXPECT_EQ(tela.DBGrid1->item(0, 1)->text(), u"ANA PAGA"_s);

    // Days and hours of ANA: refused until the days are chosen.
    abrirDiasDe(tela, 0, [](registers::Tf_HoraExtraFuncionario *d) {
        EXPECT_EQ(d->cbDias->count(), 31) << "the prompt and the 30 days of June";
        EXPECT_EQ(d->cbDias->currentIndex(), 0);
        ASSERT_EQ(d->grdHoras->rowCount(), 1);
        d->btGerar->click();
        EXPECT_TRUE(d->isVisible()) << "the days not chosen";
        d->cbDias->setCurrentIndex(30);
        d->grdHoras->item(0, 1)->setText(u"10"_s);
        d->btGerar->click();
    });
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
    auto baixarPelo = [&](const QString &banco) {
        digitarNaCaixa(baixa.banco.codigo, banco);
        caixas.clear();
        baixa.btBaixa->click();
    };
    // A bank code typed that names no bank: refused, nothing settled, and
    // the list can still be settled.
    baixarPelo(u"8"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"Banco 8 não cadastrado."_s});
    EXPECT_TRUE(baixa.btBaixa->isEnabled());
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_fluxocx"_s), 0);
    baixarPelo(u"1"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"Lançamento Realizado Com Sucesso"_s});
    EXPECT_FALSE(baixa.btBaixa->isEnabled());
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_fluxocx WHERE status = 'D' AND fechamov = 'N'"_s), 4);
    caixas.clear();
    baixa.btPesquisarTitulo->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Não Existem Contas Registradas Para Essa Pesquisa"_s});
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The days worked are typed in the list's "DT" as well as chosen in the
// dialog; the registration and the name stay as read.
TEST_P(FolhaScreenTest, TheDaysWorkedAreTypedInTheList)
{
    // Another user's run of the same company, untouched by this one.
    db().command(u"INSERT INTO t_tempFuncionerio (cdcli, cdemp, cdUsu, decli, DiasTrabalhado) "
                 "VALUES (99, 1, 'OUTRO', 'OUTRA LISTA', 4)"_s);
    auto telaPtr = std::make_unique<registers::Tf_lancamentoContaPagarFuncionario>(contexto);
    registers::Tf_lancamentoContaPagarFuncionario &tela = *telaPtr;
    abrir(tela);
    ASSERT_NO_FATAL_FAILURE(listarEmpresa1(tela));
    ASSERT_EQ(tela.DBGrid1->item(1, 1)->text(), u"DORA SEM DIAS"_s);
    auto dias = [&] {
        return db().scalar(u"SELECT DiasTrabalhado FROM t_tempFuncionerio WHERE decli = 'DORA SEM DIAS'"_s).toInt();
    };
    auto *modelo = tela.DBGrid1->model();
    digitarNaCelula(&tela, tela.DBGrid1, modelo->index(1, 2), u"15"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"; "_s).toStdString();
    EXPECT_EQ(dias(), 15);
    EXPECT_EQ(tela.DBGrid1->item(1, 2)->text(), u"15"_s);
    const struct
    {
        const char *regra;
        QString digitado;
    } recusados[] = {{"more days than June has", u"31"_s}, {"not a number", u"1x"_s}, {"negative", u"-1"_s}};
    for (const auto &r : recusados) {
        caixas.clear();
        digitarNaCelula(&tela, tela.DBGrid1, modelo->index(1, 2), r.digitado);
        EXPECT_EQ(caixas.texts(), QStringList{u"Dias trabalhados: informe um número de 0 a 30."_s}) << r.regra;
        EXPECT_EQ(tela.DBGrid1->item(1, 2)->text(), u"15"_s) << r.regra;
        EXPECT_EQ(dias(), 15) << r.regra;
    }
    caixas.clear();
    digitarNaCelula(&tela, tela.DBGrid1, modelo->index(1, 0), u"X"_s);
    digitarNaCelula(&tela, tela.DBGrid1, modelo->index(1, 1), u"X"_s);
    EXPECT_EQ(tela.DBGrid1->item(1, 1)->text(), u"DORA SEM DIAS"_s) << "the name is not edited";
    EXPECT_NE(tela.DBGrid1->item(1, 0)->text(), u"X"_s) << "nor the registration";
    EXPECT_EQ(modais.unexpectedCount(), 0);
    // Closing the screen deletes this user's work rows of the company only.
    telaPtr.reset();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_tempFuncionerio WHERE cdUsu = 'ANA'"_s), 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_tempFuncionerio WHERE cdUsu = 'OUTRO' AND DiasTrabalhado = 4"_s), 1);
}

// Another company code typed over the one looked up leaves the list shown
// as it is: its days, typed in the list or in the dialog, are the days of
// the employees shown, stored in their company's rows.
TEST_P(FolhaScreenTest, TheDaysOfTheListShownGoToItsCompanyWhateverCodeIsTypedAfter)
{
    registers::Tf_lancamentoContaPagarFuncionario tela(contexto);
    abrir(tela);
    ASSERT_NO_FATAL_FAILURE(listarEmpresa1(tela));
    digitarNaCaixa(tela.empresa.codigo, u"2"_s);
    ASSERT_EQ(tela.empresa.valor(), 2);
    auto dias = [&](const char *nome) {
        return db().scalar(u"SELECT DiasTrabalhado FROM t_tempFuncionerio WHERE cdemp = 1 AND decli = '%1'"_s.arg(
                               QString::fromUtf8(nome)))
            .toInt();
    };
    digitarNaCelula(&tela, tela.DBGrid1, tela.DBGrid1->model()->index(1, 2), u"15"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"; "_s).toStdString();
    EXPECT_EQ(dias("DORA SEM DIAS"), 15);
    abrirDiasDe(tela, 0, [](registers::Tf_HoraExtraFuncionario *d) {
        d->cbDias->setCurrentIndex(30);
        d->btGerar->click();
    });
    EXPECT_EQ(dias("ANA PAGA"), 30);
    ASSERT_EQ(tela.DBGrid1->rowCount(), 2) << "the list reloaded is the one shown";
    EXPECT_EQ(tela.DBGrid1->item(0, 2)->text(), u"30"_s);
    EXPECT_EQ(tela.DBGrid1->item(1, 2)->text(), u"15"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_tempHoraExtra WHERE cdemp = 2"_s), 0);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A payment day of 31 in May 2026, whose 31st is a Sunday: the Monday is
// June's, so no due date: the days dialog does not open, the days typed in
// the list are refused and the run writes nothing, each with its message.
TEST_P(FolhaScreenTest, APaymentDayWhoseMondayIsInTheNextMonthOpensNothingAndRunsNothing)
{
    contexto.config.setField(u"DIAPAGAMENTO", 31);
    registers::Tf_lancamentoContaPagarFuncionario tela(contexto);
    abrir(tela);
    tela.ckProximoMes->setChecked(false);
    ASSERT_NO_FATAL_FAILURE(listarEmpresa1(tela));
    const QString mensagem =
        u"Vencimento inválido: 31/05/2026 é domingo e o dia seguinte já é de outro mês. Altere o dia de pagamento."_s;
    caixas.clear();
    tela.DBGrid1->setCurrentCell(0, 0);
    emit tela.DBGrid1->cellDoubleClicked(0, 0);
    EXPECT_EQ(caixas.texts(), QStringList{mensagem}) << "no dialog";
    caixas.clear();
    digitarNaCelula(&tela, tela.DBGrid1, tela.DBGrid1->model()->index(1, 2), u"15"_s);
    EXPECT_EQ(caixas.texts(), QStringList{mensagem});
    EXPECT_EQ(tela.DBGrid1->item(1, 2)->text(), u"0"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_tempFuncionerio WHERE DiasTrabalhado <> 0"_s), 0);
    dialogos.resposta = u"2"_s;
    tela.empresaPagadora.pesquisar->click();
    dialogos.resposta = u"9"_s;
    tela.banco.pesquisar->click();
    caixas.clear();
    tela.btGerar->click();
    EXPECT_EQ(caixas.texts(), QStringList{mensagem});
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_pagFunc"_s), 0);
    // The next month's box gives 30 June, a Tuesday: the dialog opens.
    tela.ckProximoMes->setChecked(true);
    int dias = 0;
    abrirDiasDe(tela, 0, [&dias](registers::Tf_HoraExtraFuncionario *d) { dias = d->cbDias->count() - 1; });
    EXPECT_EQ(dias, 30);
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
    prepararCadastro();
    registers::Tf_funcionario f(contexto);
    abrir(f);
    dialogos.resposta = u"1"_s;
    caixas.answer(u"Não"_s);
    f.empresa.pesquisar->click();
    EXPECT_EQ(f.empresa.codigo->text(), u"1"_s);
    // The company lookup cancelled: no question, nothing changed.
    const QString nomeDaEmpresa = f.empresa.nome->text();
    ASSERT_FALSE(nomeDaEmpresa.isEmpty());
    dialogos.resposta.clear();
    caixas.clear();
    f.empresa.pesquisar->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"; "_s).toStdString();
    EXPECT_EQ(f.empresa.codigo->text(), u"1"_s);
    EXPECT_EQ(f.empresa.nome->text(), nomeDaEmpresa);
    dialogos.resposta = u"1"_s;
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
    db().command(u"UPDATE t_bco SET agencia = '0123' WHERE cdban = '9'"_s);
    dialogos.resposta = u"9"_s;
    f.banco.pesquisar->click();
    ASSERT_FALSE(dialogos.pedidos.isEmpty());
    EXPECT_EQ(dialogos.pedidos.last().campos, (QStringList{u"deban"_s, u"agencia"_s}));
    EXPECT_EQ(dialogos.pedidos.last().titulos, (QStringList{u"Banco"_s, u"Agência"_s}));
    EXPECT_EQ(f.banco.nome->text(), u"BANCO DA PRACA"_s);
    EXPECT_EQ(f.edAgencia->text(), u"0123"_s);
    EXPECT_EQ(f.edConta->text(), u"77-1"_s) << "the bank record's account offered";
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
    // With no row clicked yet, "Alterar" opens the list's first row.
    QString aberto;
    modais.expect([&aberto](QWidget *w) {
        auto *d = qobject_cast<registers::Tf_dependenteFuncionario *>(w);
        ASSERT_TRUE(d);
        aberto = d->edNome->text();
        d->btFechar->click();
    });
    f.sbAlterarDependete->click();
    EXPECT_EQ(aberto, u"PEDRO"_s);
    caixas.clear();
    f.btSalvar->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"; "_s).toStdString();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_funcionario WHERE matricula = 'M9'"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_dependenteFuncionario WHERE nome = 'PEDRO'"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cli WHERE decli = 'JOANA' AND tipocli = 'F'"_s), 1);
    EXPECT_TRUE(f.edMatricula->text().isEmpty()) << "a blank screen after the save";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Every code typed, none looked up: the employee is saved with the city and
// state of the district typed.
TEST_P(FolhaScreenTest, AnEmployeeSavedWithTypedCodes)
{
    prepararCadastro();
    registers::Tf_funcionario f(contexto);
    abrir(f);
    digitarRita(f, {{f.edCpf, u"529.982.247-25"_s}, {f.edCep, u"30100-000"_s}, {f.edFone, u"98765-4321"_s},
                    {f.edCelular, u"(31) 98765-4321"_s}, {f.banco.codigo, u"8"_s}, {f.empresa.codigo, u"7"_s}});
    // A company code and a bank code of none are refused in turn with the
    // focus on each, nothing written.
    caixas.clear();
    f.edObs->setFocus();
    f.btSalvar->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Empresa 7 não cadastrada."_s});
    EXPECT_EQ(f.focusWidget(), f.empresa.codigo);
    digitarNaCaixa(f.empresa.codigo, u"1"_s);
    caixas.clear();
    f.edObs->setFocus();
    f.btSalvar->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Banco 8 não cadastrado."_s});
    EXPECT_EQ(f.focusWidget(), f.banco.codigo);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cli WHERE decli = 'RITA'"_s), 0);
    digitarNaCaixa(f.banco.codigo, u"9"_s);
    caixas.clear();
    f.btSalvar->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"; "_s).toStdString();
    QSqlQuery q = db().exec(u"SELECT c.cdemp, c.baicli, c.cidcli, c.estcli, c.cnpj_cpfcli, c.fonecli, c.celcli, "
                            "c.cepcli, f.cdBanco, f.conta, s.cdCargo, s.cdSalario FROM t_cli c "
                            "JOIN t_funcionario f ON f.cdcli = c.cdcli AND f.cdemp = c.cdemp "
                            "JOIN t_salarioFuncionario s ON s.cdcli = c.cdcli AND s.cdemp = c.cdemp WHERE c.decli = 'RITA'"_s);
    ASSERT_TRUE(q.next()) << "the employee was not saved";
    QStringList valores;
    for (int i = 0; i < 12; ++i)
        valores << q.value(i).toString().trimmed();
    EXPECT_EQ(valores, (QStringList{u"1"_s, u"CENTRO"_s, u"BELO HORIZONTE"_s, u"MG"_s, u"529.982.247-25"_s,
                                    u"98765-4321"_s, u"(31) 98765-4321"_s, u"30100-000"_s, u"9"_s, u"12345-6"_s,
                                    u"3"_s, u"2"_s}))
        << "whole as typed: eleven-digit phones, the formatted CPF and postal code";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The required fields, each left empty in turn from the last checked to the
// first: the save names the first empty one, shows the data tab and puts the
// focus on that field.
TEST_P(FolhaScreenTest, EachEmptyRequiredFieldIsSaidInOrderAndTakesTheFocus)
{
    prepararCadastro();
    registers::Tf_funcionario f(contexto);
    abrir(f);
    digitarRita(f);
    const struct
    {
        QWidget *campo;
        QString mensagem;
    } casos[] = {
        {f.edInicio, u"Campo Data Início Obrigatório"_s},       {f.cbFaixa, u"Campo Faixa Salarial Obrigatório"_s},
        {f.cargo.codigo, u"Campo Cargo Obrigatório"_s},         {f.edConta, u"Campo Conta Obrigatório"_s},
        {f.banco.codigo, u"Campo Banco Obrigatório"_s},         {f.edEndereco, u"Campo Endereço Obrigatório"_s},
        {f.bairro.codigo, u"Campo Bairro Obrigatório"_s},       {f.edAdmissao, u"Campo Admisão Obrigatório"_s},
        {f.edNascimento, u"Campo Data Nascimento Obrigatório"_s}, {f.edPis, u"Campo PIS Obrigatório"_s},
        {f.edCtps, u"Campo CTPS Obrigatório"_s},                {f.edRg, u"Campo RG Obrigatório"_s},
        {f.edCpf, u"Campo CPF Obrigatório"_s},                  {f.edNome, u"Campo Nome Obrigatório"_s},
        {f.edMatricula, u"Campo Matrícula Obrigatório"_s},      {f.empresa.codigo, u"Campo Empresa Obrigatório"_s},
    };
    for (const auto &c : casos) {
        if (auto *caixa = qobject_cast<QLineEdit *>(c.campo))
            caixa->clear();
        else
            f.cbFaixa->setCurrentIndex(-1);
        f.paginas->setCurrentIndex(1);
        f.edObs->setFocus();
        caixas.clear();
        f.btSalvar->click();
        EXPECT_EQ(caixas.texts(), QStringList{c.mensagem});
        EXPECT_EQ(f.focusWidget(), c.campo) << c.mensagem.toStdString();
        EXPECT_EQ(f.paginas->currentIndex(), 0) << c.mensagem.toStdString();
    }
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cli WHERE decli = 'RITA'"_s), 0);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A stored employee's dependants: the second of four deleted at once (gone
// even though the employee is not saved afterwards), another edited and
// saved in place.
TEST_P(FolhaScreenTest, AStoredEmployeesDependantsAreDeletedAtOnceAndEditedInPlace)
{
    prepararCadastro();
    semearEva();
    Session &s = db();
    s.command(u"INSERT INTO t_dependenteFuncionario (autocod, cdemp, cdcli, nome, dataNascimento, deficiente) VALUES "
              "(11, 1, 1, 'ANA', '2015-01-01 00:00:00', 'N'), (12, 1, 1, 'BIA', '2016-01-01 00:00:00', 'N'), "
              "(13, 1, 1, 'CAIO', '2017-01-01 00:00:00', 'N'), (14, 1, 1, 'DANI', '2021-05-04 00:00:00', 'S')"_s);
    AlinharIdentidade(s, u"t_dependenteFuncionario"_s, u"autocod"_s);
    // Another user's list of the same company, untouched throughout.
    s.command(u"INSERT INTO t_auxDependenteFuncionario (cdemp, cdUsu, ordernar, autocod, nome, dataNascimento, "
              "deficiente, idade) VALUES (1, 'BETO', 1, -1, 'ZECA', '2020-02-02 00:00:00', 'N', 6)"_s);
    auto nomes = [](QTableWidget *g) {
        QStringList r;
        for (int i = 0; i < g->rowCount(); ++i)
            r << g->item(i, 0)->text();
        return r;
    };
    dialogos.resposta = u"1"_s;
    {
        registers::Tf_funcionario f(contexto);
        abrir(f);
        caixas.answer(u"Sim"_s);
        f.empresa.pesquisar->click();
        ASSERT_EQ(nomes(f.grdDependentes), (QStringList{u"ANA"_s, u"BIA"_s, u"CAIO"_s, u"DANI"_s}));
        EXPECT_EQ(f.grdDependentes->item(3, 2)->text(), u"S"_s);
        EXPECT_EQ(f.grdDependentes->item(1, 3)->text(), u"10"_s) << "BIA, born 1 January 2016, on 4 May 2026";
        EXPECT_EQ(f.grdDependentes->item(3, 1)->text(), u"04/05/2021"_s) << "the birth date as dd/mm/yyyy";
        EXPECT_EQ(linhasDeTrabalho(1), (QStringList{u"1 ANA 11 1 11"_s, u"2 BIA 12 1 10"_s, u"3 CAIO 13 1 9"_s,
                                                    u"4 DANI 14 1 5"_s}))
            << "the list is the logged user's work rows, under his code in upper case; DANI is 5 on her "
               "fifth birthday";
        f.grdDependentes->setCurrentCell(1, 0);
        // Not confirmed: nothing goes.
        caixas.clear();
        caixas.answer(u"Não"_s);
        f.sbExcluirDependete->click();
        EXPECT_EQ(caixas.texts(), QStringList{u"Confirma Exclusão?"_s});
        EXPECT_EQ(linhasDeTrabalho(1).size(), 4);
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_dependenteFuncionario WHERE autocod = 12"_s), 1);
        caixas.answer(u"Sim"_s);
        f.sbExcluirDependete->click();
        EXPECT_EQ(nomes(f.grdDependentes), (QStringList{u"ANA"_s, u"CAIO"_s, u"DANI"_s}));
        EXPECT_EQ(linhasDeTrabalho(1), (QStringList{u"1 ANA 11 1 11"_s, u"2 CAIO 13 1 9"_s, u"3 DANI 14 1 5"_s}))
            << "the rows after the deleted one moved up";
    }
    EXPECT_TRUE(linhasDeTrabalho(1).isEmpty()) << "closing the screen empties the list";
    EXPECT_EQ(linhasDeTrabalho(1, u"BETO"_s), QStringList{u"1 ZECA -1 - 6"_s});
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_dependenteFuncionario WHERE autocod = 12"_s), 0)
        << "deleted at once, the employee never saved";

    registers::Tf_funcionario f(contexto);
    abrir(f);
    caixas.answer(u"Sim"_s);
    f.empresa.pesquisar->click();
    ASSERT_EQ(nomes(f.grdDependentes), (QStringList{u"ANA"_s, u"CAIO"_s, u"DANI"_s}));
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<registers::Tf_dependenteFuncionario *>(w);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->edNome->text(), u"CAIO"_s);
        EXPECT_EQ(d->cbDeficiente->currentText(), u"Não"_s);
        EXPECT_EQ(d->edIdade->text(), u"9"_s) << "born on 1 January 2017, shown on 4 May 2026";
        d->edNome->selectAll();
        QTest::keyClicks(d->edNome, u"caio jr"_s);
        d->cbDeficiente->setCurrentIndex(1);
        d->btSalvar->click();
        if (d->isVisible())
            d->reject();
    });
    f.grdDependentes->setCurrentCell(1, 0);
    f.sbAlterarDependete->click();
    EXPECT_EQ(linhasDeTrabalho(1), (QStringList{u"1 ANA 11 1 11"_s, u"2 CAIO JR 13 1 9"_s, u"3 DANI 14 1 5"_s}));
    EXPECT_EQ(db().scalar(u"SELECT nome FROM t_dependenteFuncionario WHERE autocod = 13"_s).toString().trimmed(), u"CAIO"_s)
        << "an edited dependant is stored by the employee's save";
    caixas.clear();
    f.btSalvar->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"; "_s).toStdString();
    EXPECT_TRUE(linhasDeTrabalho(1).isEmpty()) << "the save empties the list";
    EXPECT_EQ(linhasDeTrabalho(1, u"BETO"_s), QStringList{u"1 ZECA -1 - 6"_s});
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_dependenteFuncionario WHERE cdcli = 1"_s), 3) << "edited in place";
    EXPECT_EQ(db().scalar(u"SELECT nome FROM t_dependenteFuncionario WHERE autocod = 13"_s).toString().trimmed(), u"CAIO JR"_s);
    EXPECT_EQ(db().scalar(u"SELECT deficiente FROM t_dependenteFuncionario WHERE autocod = 13"_s).toString().trimmed(), u"S"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_salarioFuncionario WHERE cdcli = 1"_s), 1)
        << "saving a loaded employee writes no salary row";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A new employee's dependants: none is taken before the company is given;
// those listed follow the company typed over it and are stored under it;
// the city saved is the one of the district in the box, not of the one
// looked up before; closing the screen empties the list.
TEST_P(FolhaScreenTest, ANewEmployeesDependantsFollowTheCompanyTypedAndTheCityFollowsTheDistrictTyped)
{
    prepararCadastro();
    db().command(u"INSERT INTO t_cid (autocod, decid, uf) VALUES (2, 'CONTAGEM', 'SP')"_s);
    db().command(u"INSERT INTO t_bai (autocod, debai, codcid) VALUES (6, 'ELDORADO', 2)"_s);
    auto nomes = [](QTableWidget *g) {
        QStringList r;
        for (int i = 0; i < g->rowCount(); ++i)
            r << g->item(i, 0)->text();
        return r;
    };
    registers::Tf_funcionario f(contexto);
    abrir(f);
    auto novoDependente = [&](const QString &nome, const QString &nascimento, int deficiente) {
        modais.expect([=](QWidget *w) {
            auto *d = qobject_cast<registers::Tf_dependenteFuncionario *>(w);
            ASSERT_TRUE(d) << w->metaObject()->className();
            EXPECT_TRUE(d->edNome->text().isEmpty());
            QTest::keyClicks(d->edNome, nome);
            d->edNascimento->setFocus();
            QTest::keyClicks(d->edNascimento, nascimento);
            d->cbDeficiente->setCurrentIndex(deficiente);
            d->btSalvar->click();
            if (d->isVisible())
                d->reject();
        });
        f.sbNovoDependete->click();
    };

    f.paginas->setCurrentIndex(1);
    caixas.clear();
    f.sbNovoDependete->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Informe a Empresa antes de cadastrar dependentes."_s});
    EXPECT_EQ(f.paginas->currentIndex(), 0);
    EXPECT_EQ(f.focusWidget(), f.empresa.codigo);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_auxDependenteFuncionario"_s), 0);

    digitarRita(f);
    caixas.clear();
    novoDependente(u"pedro"_s, u"05052015"_s, 2);
    EXPECT_EQ(linhasDeTrabalho(1), QStringList{u"1 PEDRO -1 - 10"_s});
    digitarNaCaixa(f.empresa.codigo, u"2"_s);
    // Typed on her fifth birthday: five whole years.
    novoDependente(u"lia"_s, u"04052021"_s, 1);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"; "_s).toStdString();
    EXPECT_TRUE(linhasDeTrabalho(1).isEmpty());
    EXPECT_EQ(linhasDeTrabalho(2), (QStringList{u"1 PEDRO -1 - 10"_s, u"2 LIA -1 - 5"_s}));
    EXPECT_EQ(nomes(f.grdDependentes), (QStringList{u"PEDRO"_s, u"LIA"_s}));

    dialogos.resposta = u"5"_s;
    f.bairro.pesquisar->click();
    EXPECT_EQ(f.bairro.nome->text(), u"CENTRO"_s);
    digitarNaCaixa(f.bairro.codigo, u"6"_s);
    f.btSalvar->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"; "_s).toStdString();
    const int rita = contar(u"SELECT cdcli FROM t_cli WHERE decli = 'RITA' AND cdemp = 2"_s);
    ASSERT_GT(rita, 0) << "RITA stored under company 2";
    QSqlQuery q = db().exec(u"SELECT cdemp, nome, deficiente FROM t_dependenteFuncionario WHERE cdcli = ? "
                            "ORDER BY autocod"_s,
                            {rita});
    QStringList dependentes;
    while (q.next())
        dependentes << u"%1 %2 %3"_s.arg(q.value(0).toString(), q.value(1).toString().trimmed(), q.value(2).toString());
    EXPECT_EQ(dependentes, (QStringList{u"2 PEDRO N"_s, u"2 LIA S"_s}));
    EXPECT_EQ(db().scalar(u"SELECT baicli || '/' || cidcli || '/' || estcli FROM t_cli WHERE cdcli = ?"_s, {rita})
                  .toString(),
              u"ELDORADO/CONTAGEM/SP"_s);
    EXPECT_TRUE(linhasDeTrabalho(2).isEmpty()) << "the save empties the list";

    digitarNaCaixa(f.empresa.codigo, u"1"_s);
    novoDependente(u"rui"_s, u"01012010"_s, 2);
    EXPECT_EQ(linhasDeTrabalho(1), QStringList{u"1 RUI -1 - 16"_s});
    f.btNovo->click();
    EXPECT_TRUE(linhasDeTrabalho(1).isEmpty()) << "\"&Novo\" empties the list";
    EXPECT_EQ(f.grdDependentes->rowCount(), 0);
    digitarNaCaixa(f.empresa.codigo, u"1"_s);
    novoDependente(u"rui"_s, u"01012010"_s, 2);
    EXPECT_EQ(linhasDeTrabalho(1), QStringList{u"1 RUI -1 - 16"_s});
    f.btFechar->click();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_auxDependenteFuncionario"_s), 0) << "closing empties the list";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_dependenteFuncionario WHERE nome = 'RUI'"_s), 0);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The photo: a stored employee's is shown from its path; "Inserir Foto"
// opens the picture dialog in the photo folder, and the picture chosen is
// stored by its full path, the file left where it is.
TEST_P(FolhaScreenTest, AStoredEmployeesPhotoIsShownAndAnotherChosenIsStoredByItsPath)
{
    prepararCadastro();
    semearEva();
    const QString antiga = home.path() + u"/eva.png"_s, nova = home.path() + u"/eva-2024.png"_s;
    for (const auto &[arquivo, cor] : {std::pair{antiga, Qt::red}, std::pair{nova, Qt::blue}}) {
        QPixmap foto(12, 14);
        foto.fill(cor);
        ASSERT_TRUE(foto.save(arquivo, "PNG"));
    }
    db().command(u"UPDATE t_funcionario SET foto = ? WHERE cdcli = 1"_s, {antiga});
    registers::Tf_funcionario f(contexto);
    abrir(f);
    dialogos.resposta = u"1"_s;
    caixas.answer(u"Sim"_s);
    f.empresa.pesquisar->click();
    ASSERT_EQ(f.edNome->text(), u"EVA LIMA"_s);
    EXPECT_EQ(f.lbFoto->pixmap().toImage().pixelColor(0, 0), QColor(Qt::red)) << "the stored photo shown";
    QString pasta;
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<QFileDialog *>(w);
        ASSERT_TRUE(d) << w->metaObject()->className();
        pasta = d->directory().absolutePath();
        // The file's name typed in the dialog, and Enter.
        auto *nome = d->findChild<QLineEdit *>(u"fileNameEdit"_s);
        ASSERT_TRUE(nome);
        nome->setFocus();
        QTest::keyClicks(nome, QFileInfo(nova).fileName());
        QTest::keyClick(nome, Qt::Key_Return);
    });
    f.btInserirFoto->click();
    EXPECT_EQ(pasta, QDir(home.path()).absolutePath()) << "the dialog starts in the photo folder";
    EXPECT_EQ(f.lbFoto->pixmap().toImage().pixelColor(0, 0), QColor(Qt::blue));
    caixas.clear();
    f.btSalvar->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"; "_s).toStdString();
    EXPECT_EQ(QFileInfo(db().scalar(u"SELECT foto FROM t_funcionario WHERE cdcli = 1"_s).toString().trimmed()),
              QFileInfo(nova));
    EXPECT_TRUE(QFileInfo::exists(nova) && QFileInfo::exists(antiga)) << "the files stay where they are";
    EXPECT_TRUE(f.lbFoto->pixmap().isNull()) << "the blank screen after the save";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(FolhaScreenTest, AStoredEmployeeAndHisSalaryShowTheNamesOfTheirCodes)
{
    prepararCadastro();
    semearEva();
    Session &s = db();
    s.command(u"UPDATE t_bco SET agencia = '0456' WHERE cdban = '9'"_s);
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
        EXPECT_EQ(f.edAgencia->text(), u"0456"_s) << "the agency of the employee's bank";
        EXPECT_EQ(f.edConta->text(), u"9-9"_s) << "the employee's own account";
        EXPECT_EQ(f.cbFaixa->currentData().toInt(), 2);
    }
    s.command(u"INSERT INTO t_insulmoSalarioFuncionario (autocod, salario, codred) VALUES (3, 2750, 100)"_s);
    registers::Tf_trocaSalarioFuncionario troca(contexto);
    abrir(troca);
    caixas.clear();
    troca.sbPesquisarFuncionario->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Selecionar Funcionário..."_s});
    EXPECT_EQ(troca.edEmpresa->text(), u"1"_s) << "the code of the employee's company";
    EXPECT_EQ(troca.lbEmpresa->text(), u"REFRIGERACAO POLO LTDA"_s);
    EXPECT_EQ(troca.lbNome->text(), u"EVA LIMA"_s);
    EXPECT_EQ(troca.lbSalarioAtual->text(), u"1.500,00"_s);
    EXPECT_EQ(troca.cargo.codigo->text(), u"3"_s);
    EXPECT_EQ(troca.cargo.nome->text(), u"VENDEDORA"_s);
    EXPECT_EQ(troca.cbFaixa->currentData().toInt(), 2);
    EXPECT_EQ(troca.edInicio->text(), u"04/01/2021"_s) << "the open period's start, to type the new one over";
    // The company lookup cancelled: no message, EVA still shown.
    dialogos.resposta.clear();
    caixas.clear();
    troca.sbPesquisarFuncionario->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"; "_s).toStdString();
    EXPECT_EQ(troca.lbEmpresa->text(), u"REFRIGERACAO POLO LTDA"_s);
    EXPECT_EQ(troca.lbNome->text(), u"EVA LIMA"_s);
    EXPECT_EQ(troca.lbSalarioAtual->text(), u"1.500,00"_s);
    EXPECT_EQ(troca.cbFaixa->currentData().toInt(), 2);
    dialogos.resposta = u"1"_s;
    // Saved unchanged: the same range again is refused and the period stays open.
    caixas.clear();
    troca.btSalvar->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Faixa Salarial Já Cadastrada Para O Funcionário "_s});
    EXPECT_TRUE(db().scalar(u"SELECT dataFinal FROM t_salarioFuncionario WHERE cdcli = 1"_s).isNull());
    // A new range from the same day: the old period closes on its own start.
    troca.cbFaixa->setCurrentIndex(troca.cbFaixa->findData(1));
    caixas.clear();
    troca.btSalvar->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"; "_s).toStdString();
    EXPECT_EQ(sql::lerMomento(db().scalar(u"SELECT dataFinal FROM t_salarioFuncionario WHERE cdcli = 1 AND cdSalario = 2"_s))
                  .date(),
              QDate(2021, 1, 4));
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_salarioFuncionario WHERE cdcli = 1 AND cdSalario = 1 AND dataFinal IS NULL"_s), 1);

    // EVA shown again, then an employee without an open period chosen: the
    // screen is emptied and the save refused, EVA's period untouched.
    troca.sbPesquisarFuncionario->click();
    ASSERT_EQ(troca.lbNome->text(), u"EVA LIMA"_s);
    s.command(u"INSERT INTO t_emp (cdemp, deemp, fantemp) VALUES (40, 'FILIAL 40', 'FILIAL 40')"_s);
    s.command(u"INSERT INTO t_cli (cdcli, cdemp, decli, tipocli) VALUES (40, 40, 'LEO SEM PERIODO', 'F')"_s);
    s.command(u"INSERT INTO t_funcionario (cdemp, cdcli, matricula) VALUES (40, 40, 'M40')"_s);
    dialogos.resposta = u"40"_s;
    troca.sbPesquisarFuncionario->click();
    EXPECT_EQ(troca.lbEmpresa->text(), u"FILIAL 40"_s);
    EXPECT_TRUE(troca.edEmpresa->text().isEmpty()) << "no record, no company code";
    EXPECT_TRUE(troca.lbNome->text().isEmpty());
    EXPECT_TRUE(troca.lbSalarioAtual->text().isEmpty());
    troca.cbFaixa->setCurrentIndex(troca.cbFaixa->findData(2));
    troca.cargo.codigo->setText(u"3"_s);
    troca.edInicio->setText(u"01/02/2026"_s);
    caixas.clear();
    troca.btSalvar->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Campo Empresa Obrigatório"_s});
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_salarioFuncionario WHERE cdcli = 1 AND cdSalario = 1 AND dataFinal IS NULL"_s), 1)
        << "EVA's open period stays";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_salarioFuncionario WHERE cdcli = 1"_s), 2);

    // EVA again: a position picked by F2 and a new start typed over the old:
    // range 1 closes on that day and range 3 opens from it with the position
    // picked, not the one loaded.
    dialogos.resposta = u"1"_s;
    troca.sbPesquisarFuncionario->click();
    ASSERT_EQ(troca.lbSalarioAtual->text(), u"2.200,00"_s);
    ASSERT_EQ(troca.cargo.codigo->text(), u"3"_s);
    troca.cargo.pesquisar->click();
    EXPECT_EQ(troca.cargo.codigo->text(), u"1"_s);
    EXPECT_EQ(troca.cargo.nome->text(), u"TECNICO"_s);
    EXPECT_EQ(troca.focusWidget(), troca.cargo.codigo);
    troca.edInicio->clear();
    troca.edInicio->setFocus();
    QTest::keyClicks(troca.edInicio, u"01032026"_s);
    troca.cbFaixa->setCurrentIndex(troca.cbFaixa->findData(3));
    caixas.clear();
    troca.btSalvar->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"; "_s).toStdString();
    QSqlQuery q = db().exec(u"SELECT cdSalario, cdCargo, dataInicio, dataFinal FROM t_salarioFuncionario "
                            "WHERE cdemp = 1 AND cdcli = 1 ORDER BY cdSalario"_s);
    QStringList periodos;
    auto dia = [](const QVariant &v) {
        return v.isNull() ? u"-"_s : sql::lerMomento(v).date().toString(u"yyyy-MM-dd"_s);
    };
    while (q.next())
        periodos << u"%1 %2 %3 %4"_s.arg(q.value(0).toString(), q.value(1).toString(), dia(q.value(2)), dia(q.value(3)));
    EXPECT_EQ(periodos, (QStringList{u"1 3 2021-01-04 2026-03-01"_s, u"2 3 2021-01-04 2021-01-04"_s,
                                     u"3 1 2026-03-01 -"_s}));
    EXPECT_TRUE(troca.lbNome->text().isEmpty()) << "a blank screen after the save";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Both employee lookups list the company's customers of type "F" that have
// an employment row: not a type "F" customer without one, nor one of
// another company.
TEST_P(FolhaScreenTest, TheEmployeeLookupsListOnlyTheCompanysEmployees)
{
    Session &s = db();
    s.command(u"INSERT INTO t_emp (cdemp, deemp, fantemp) VALUES (3, 'FILIAL', 'FILIAL')"_s);
    s.command(u"INSERT INTO t_cli (cdcli, cdemp, decli, tipocli) VALUES (30, 1, 'RUI SEM CONTRATO', 'F'), "
              "(31, 3, 'LIA DA FILIAL', 'F')"_s);
    s.command(u"INSERT INTO t_funcionario (cdemp, cdcli, matricula) VALUES (3, 31, 'F31')"_s);
    contexto.config.setField(u"CAMINHOIMAGEFOTO", home.path());
    auto nomes = [this](const shell::PedidoDeConsulta &p) {
        shell::PesquisaDaConsulta pesquisa(db(), p, 1);
        pesquisa.Pesquisar(QString());
        QStringList r;
        for (int i = 0; i < pesquisa.QuantidadeDeLinhas(); ++i)
            r << pesquisa.Valor(i, u"decli"_s).toString().trimmed();
        r.sort();
        return r;
    };
    const QStringList esperados{u"ANA PAGA"_s, u"BETO DEMITIDO"_s, u"CAIO SEM PERIODO"_s, u"DORA SEM DIAS"_s};
    dialogos.resposta = u"1"_s;
    registers::Tf_trocaSalarioFuncionario troca(contexto);
    abrir(troca);
    troca.sbPesquisarFuncionario->click();
    ASSERT_EQ(dialogos.pedidos.size(), 2);
    EXPECT_EQ(dialogos.pedidos.at(1).tabela, u"t_cli"_s);
    EXPECT_EQ(nomes(dialogos.pedidos.at(1)), esperados);

    dialogos.pedidos.clear();
    registers::Tf_funcionario f(contexto);
    abrir(f);
    caixas.answer(u"Sim"_s);
    f.empresa.pesquisar->click();
    ASSERT_EQ(dialogos.pedidos.size(), 2);
    EXPECT_EQ(nomes(dialogos.pedidos.at(1)), esperados);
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

// The charge's first step run through the program's search: the accounts
// right under the settings' tax account and the four of the settings;
// with no tax account set only those four, never the chart's top
// accounts, which may hold 0 as their parent.
TEST_P(FolhaScreenTest, TheChargesFirstLookupListsNoTopAccountWhenNoTaxAccountIsSet)
{
    contexto.config.setField(u"CDCONTAFERIAS", Ferias);
    db().command(u"INSERT INTO t_placon (codred, ctasoma, decta) VALUES (200, NULL, 'IMPOSTOS'), "
                 "(201, 200, 'PIS'), (202, 200, 'COFINS'), (150, NULL, 'FERIAS'), (300, 0, 'ATIVO'), (301, 0, 'PASSIVO')"_s);
    const struct
    {
        const char *caso;
        QVariant imposto; // CDCONTAIMPOSTO
        QStringList listadas;
    } casos[] = {
        {"the tax account set", 200, {u"201"_s, u"202"_s}},
        {"no tax account set", QVariant(), {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        contexto.config.setField(u"CDCONTAIMPOSTO", c.imposto);
        registers::Tf_CadEncargoCalculo tela(contexto);
        abrir(tela);
        dialogos.pedidos.clear();
        dialogos.resposta = QString();
        tela.encargo.pesquisar->click();
        ASSERT_EQ(dialogos.pedidos.size(), 1);
        shell::PesquisaDaConsulta busca(db(), dialogos.pedidos.first(), 0);
        busca.Pesquisar(QString());
        QStringList listadas;
        for (int i = 0; i < busca.QuantidadeDeLinhas(); ++i)
            listadas << busca.Resultado(i).valor;
        std::sort(listadas.begin(), listadas.end());
        QStringList esperadas = c.listadas;
        for (const int conta : {Inss, Irrf, Ferias})
            esperadas << QString::number(conta);
        std::sort(esperadas.begin(), esperadas.end());
        EXPECT_EQ(listadas, esperadas);
        EXPECT_TRUE(tela.encargo.codigo->text().isEmpty()) << "a cancelled lookup leaves no code";
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The write-off's filters as typed: the due dates and the account narrow
// the list; after a search the start date, account, company and employee
// are cleared and the end date stays; a date typed in part is refused.
TEST_P(FolhaScreenTest, TheWriteOffFiltersNarrowTheListAndAreClearedAfterTheSearch)
{
    prepararAna();
    folha().Gerar(1, 1, Banco, c, QDate(2026, 5, 4), true);
    folha().Gerar(1, 1, Banco, c, QDate(2026, 6, 4), true);
    registers::Tf_baixaPagarFuncionario tela(contexto);
    abrir(tela);
    digitarNaCaixa(tela.ini, u"01062026"_s);
    digitarNaCaixa(tela.fin, u"30062026"_s);
    digitarNaCaixa(tela.conta.codigo, QString::number(Salario));
    digitarNaCaixa(tela.empresa.codigo, u"1"_s);
    caixas.clear();
    tela.btPesquisarTitulo->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"; "_s).toStdString();
    ASSERT_EQ(tela.grdContas->rowCount(), 1) << "June's net salary alone";
    EXPECT_EQ(tela.grdContas->item(0, 4)->text(), u"05/06/2026"_s);
    EXPECT_EQ(tela.grdResumo->rowCount(), 1);
    EXPECT_TRUE(tela.btBaixa->isEnabled());
    EXPECT_EQ(tela.ini->text(), u"//"_s) << "the start date cleared";
    EXPECT_EQ(tela.fin->text(), u"30/06/2026"_s) << "the end date stays";
    for (const registers::CampoDeCodigo *campo : {&tela.conta, &tela.empresa, &tela.funcionario})
        EXPECT_TRUE(campo->codigo->text().isEmpty() && campo->nome->text().isEmpty());

    digitarNaCaixa(tela.ini, u"0106"_s);
    caixas.clear();
    tela.btPesquisarTitulo->click();
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_TRUE(caixas.texts().first().contains(u"não é uma data válida"_s)) << caixas.texts().first().toStdString();
    EXPECT_EQ(tela.grdContas->rowCount(), 1) << "the list as it was";

    // An employee code typed: another employee's finds nothing and leaves
    // the list and "Baixar" as they were; ANA's lists her eight payables.
    tela.ini->clear();
    digitarNaCaixa(tela.funcionario.codigo, u"21"_s);
    caixas.clear();
    tela.btPesquisarTitulo->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Não Existem Contas Registradas Para Essa Pesquisa"_s});
    EXPECT_EQ(tela.grdContas->rowCount(), 1);
    EXPECT_TRUE(tela.btBaixa->isEnabled());
    tela.fin->clear();
    digitarNaCaixa(tela.funcionario.codigo, u"20"_s);
    caixas.clear();
    tela.btPesquisarTitulo->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"; "_s).toStdString();
    EXPECT_EQ(tela.grdContas->rowCount(), 8) << "two months of four payables";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Hours typed with a point, and a bank code typed over the one looked up:
// the hours keep their fraction and the charges carry the typed bank's own
// account.
TEST_P(FolhaScreenTest, TheHoursTakeAPointAsTheirCommaAndTheChargesTheTypedBanksAccount)
{
    db().command(u"INSERT INTO t_bco (cdban, deban, conta) VALUES (7, 'BANCO DO BAIRRO', '55-0')"_s);
    registers::Tf_lancamentoContaPagarFuncionario tela(contexto);
    abrir(tela);
    ASSERT_NO_FATAL_FAILURE(listarEmpresa1(tela));
    abrirDiasDe(tela, 0, [](registers::Tf_HoraExtraFuncionario *d) {
        d->cbDias->setCurrentIndex(30);
        ASSERT_EQ(d->grdHoras->rowCount(), 1);
        digitarNaCelula(d, d->grdHoras, d->grdHoras->model()->index(0, 1), u"1.5"_s);
        EXPECT_EQ(d->grdHoras->item(0, 1)->text(), u"1,5"_s);
        d->btGerar->click();
    });
    EXPECT_EQ(db().scalar(u"SELECT totalHoraTrabalhada FROM t_tempHoraExtra WHERE cdcli = 20"_s).toDouble(), 1.5);

    dialogos.resposta = u"2"_s;
    tela.empresaPagadora.pesquisar->click();
    dialogos.resposta = u"9"_s;
    tela.banco.pesquisar->click();
    digitarNaCaixa(tela.banco.codigo, u"7"_s);
    caixas.clear();
    tela.btGerar->click();
    ASSERT_EQ(caixas.texts().size(), 2) << caixas.texts().join(u"; "_s).toStdString();
    // 2.200,00 / 220 = 10,00 an hour, 1,5 hours at 50 % more: 22,50.
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT ValTit FROM t_pagFunc WHERE codred = ?"_s, {HoraExtra50})),
              R(u"22,50"));
    QSqlQuery q = db().exec(u"SELECT prioridadeOrdenacao, cdBanco, conta FROM t_pagFunc ORDER BY autocod"_s);
    QStringList contas;
    while (q.next())
        contas << u"%1 %2 %3"_s.arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toString().trimmed());
    EXPECT_EQ(contas, (QStringList{u"2 1 1234-5"_s, u"3 7 55-0"_s, u"4 7 55-0"_s, u"1 1 1234-5"_s}))
        << "the overtime and the net to the employee's account, the charges to the typed bank's";

    digitarNaCaixa(tela.banco.codigo, u"8"_s);
    caixas.clear();
    tela.btGerar->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Banco 8 não cadastrado."_s});
}

// The charge's band, rate and quota typed with a point keep their
// fractions; entering a band's amount leaves it without thousands points.
TEST_P(FolhaScreenTest, TheChargesAmountsAndRateTakeAPointAsTheirComma)
{
    // The shop's charges were seeded with keys of their own.
    AlinharIdentidade(db(), u"t_encargoCalculo"_s, u"autocod"_s);
    registers::Tf_CadEncargoCalculo tela(contexto);
    abrir(tela);
    digitarNaCaixa(tela.encargo.codigo, u"120"_s);
    digitarNaCaixa(tela.edDe, u"1.5"_s);
    digitarNaCaixa(tela.edAte, u"3000.25"_s);
    EXPECT_EQ(tela.edDe->text(), u"1,5"_s);
    EXPECT_EQ(tela.edAte->text(), u"3000,25"_s);
    tela.chValor->setChecked(true);
    digitarNaCaixa(tela.edAliquota, u"7.5"_s);
    EXPECT_EQ(tela.edAliquota->text(), u"7,5"_s);
    caixas.clear();
    tela.btSalvar->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"; "_s).toStdString();
    QSqlQuery q = db().exec(u"SELECT e.salarioDe, e.salarioAte, a.valor FROM t_encargoCalculo e "
                            "JOIN t_cotaAliquotaEncargo a ON a.autocod = e.autocod WHERE e.codred = 120 "
                            "ORDER BY e.autocod DESC"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(Currency::fromVariant(q.value(0)), R(u"1,5"));
    EXPECT_EQ(Currency::fromVariant(q.value(1)), R(u"3000,25"));
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 7.5);
    q.finish();

    digitarNaCaixa(tela.encargo.codigo, u"160"_s);
    digitarNaCaixa(tela.edDe, u"0"_s);
    digitarNaCaixa(tela.edAte, u"1819.26"_s);
    digitarNaCaixa(tela.edCota, u"62.04"_s);
    tela.btSalvar->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"; "_s).toStdString();
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT s.valor FROM t_encargoCalculo e JOIN t_cotaSalarioFamilia s "
                                                "ON s.autocod = e.autocod WHERE e.codred = 160"_s)),
              R(u"62,04"));

    tela.edDe->setFocus();
    tela.edAte->setText(u"3.000,25"_s);
    tela.edAte->setFocus();
    EXPECT_EQ(tela.edAte->text(), u"3000,25"_s) << "entering the amount drops its thousands point";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The charge's second step: "Sim" lists the charges by their bands as
// amounts, the one chosen is loaded with its kind ("Valor Em %" checked for
// a rate, unchecked for a quota, the box of the kind shown) and its
// "Incidir no Salário", under the account of the first step, which its
// save then records by its key.
TEST_P(FolhaScreenTest, TheChargeChosenInTheSecondStepIsLoadedWithItsKind)
{
    semearDoisEncargos(u"(1, 201, 0, 1412.5, 'S'), (2, 202, 1412.51, 2000, 'N')"_s, u"7.5"_s, u"62.04"_s);
    const struct
    {
        const char *conta;
        const char *nome;
        const char *encargo;
        bool porAliquota;
        const char *de, *ate, *valor;
        bool incidir;
    } casos[] = {
        {"202", "COFINS", "1", true, "0,00", "1.412,50", "7,500000", true},
        {"201", "PIS", "2", false, "1.412,51", "2.000,00", "62,04", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.encargo);
        registers::Tf_CadEncargoCalculo tela(contexto);
        abrir(tela);
        dialogos.pedidos.clear();
        dialogos.respostas = {QString::fromLatin1(c.conta), QString::fromLatin1(c.encargo)};
        caixas.clear();
        caixas.answer(u"Sim"_s);
        tela.encargo.pesquisar->click();
        EXPECT_EQ(caixas.texts(), QStringList{u"Selecionar Encargo Para Calculo?"_s});
        ASSERT_EQ(dialogos.pedidos.size(), 2);
        const shell::PedidoDeConsulta &faixas = dialogos.pedidos.at(1);
        EXPECT_EQ(faixas.tabela, u"t_encargoCalculo"_s);
        EXPECT_EQ(faixas.campos, (QStringList{u"salarioDe"_s, u"salarioAte"_s}));
        EXPECT_EQ(faixas.titulos, (QStringList{u"Salário de"_s, u"Salário até"_s}));
        EXPECT_EQ(faixas.campoRetorno, u"autocod"_s);
        shell::PesquisaDaConsulta busca(db(), faixas, 1);
        busca.Pesquisar(QString::fromLatin1(c.de));
        ASSERT_EQ(busca.QuantidadeDeLinhas(), 1) << "the band typed as it is listed";
        EXPECT_EQ(busca.Resultado(0).valor, QString::fromLatin1(c.encargo));
        EXPECT_EQ(busca.Texto(0, busca.IndiceDaColuna(faixas.campos.at(0)), faixas.formatos.value(0)), QString::fromLatin1(c.de));
        EXPECT_EQ(busca.Texto(0, busca.IndiceDaColuna(faixas.campos.at(1)), faixas.formatos.value(1)), QString::fromLatin1(c.ate));

        EXPECT_EQ(tela.encargo.codigo->text(), QString::fromLatin1(c.conta)) << "the first step's account";
        EXPECT_EQ(tela.encargo.nome->text(), QString::fromLatin1(c.nome));
        EXPECT_EQ(tela.edDe->text(), QString::fromLatin1(c.de));
        EXPECT_EQ(tela.edAte->text(), QString::fromLatin1(c.ate));
        EXPECT_EQ(tela.chValor->isChecked(), c.porAliquota);
        EXPECT_EQ(tela.edAliquota->isVisibleTo(&tela), c.porAliquota);
        EXPECT_EQ(tela.edCota->isVisibleTo(&tela), !c.porAliquota);
        EXPECT_EQ((c.porAliquota ? tela.edAliquota : tela.edCota)->text(), QString::fromLatin1(c.valor));
        EXPECT_EQ(tela.chIncidir->isChecked(), c.incidir);

        caixas.clear();
        tela.btSalvar->click();
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"; "_s).toStdString();
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_encargoCalculo"_s), 2) << "updated, not added";
        EXPECT_EQ(contar(u"SELECT codred FROM t_encargoCalculo WHERE autocod = ?"_s, {QString::fromLatin1(c.encargo).toInt()}),
                  QString::fromLatin1(c.conta).toInt());
    }
    // A charge loaded over another keeps nothing of the one before in its
    // hidden box, so checking "Valor Em %" never saves the other's value.
    registers::Tf_CadEncargoCalculo tela(contexto);
    abrir(tela);
    for (const char *chave : {"1", "2", "1"}) {
        SCOPED_TRACE(chave);
        dialogos.respostas = {u"201"_s, QString::fromLatin1(chave)};
        caixas.clear();
        caixas.answer(u"Sim"_s);
        tela.encargo.pesquisar->click();
        EXPECT_EQ((*chave == '1' ? tela.edCota : tela.edAliquota)->text(), QString()) << "the hidden box";
        EXPECT_FALSE((*chave == '1' ? tela.edAliquota : tela.edCota)->text().isEmpty()) << "the box shown";
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// "Valor Em %" shows one value box with its caption, in the place the
// other leaves: the family quota unchecked (as the screen opens), the rate
// checked, and the quota again.
TEST_P(FolhaScreenTest, TheValueBoxShownTakesThePlaceOfTheHiddenOneWithItsCaption)
{
    registers::Tf_CadEncargoCalculo tela(contexto);
    abrir(tela);
    const QStringList legendasDosValores{u"Salário Família"_s, u"Alíquota do Encargo"_s};
    auto legendasVistas = [&] {
        QStringList vistas;
        for (const QLabel *l : tela.findChildren<QLabel *>())
            if (legendasDosValores.contains(l->text()) && l->isVisibleTo(&tela))
                vistas << l->text();
        return vistas;
    };
    const struct
    {
        bool porAliquota;
        QLineEdit *mostrada, *oculta;
        QString legenda;
    } casos[] = {
        {false, tela.edCota, tela.edAliquota, u"Salário Família"_s},
        {true, tela.edAliquota, tela.edCota, u"Alíquota do Encargo"_s},
        {false, tela.edCota, tela.edAliquota, u"Salário Família"_s},
    };
    QRect lugar;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.legenda.toStdString());
        tela.chValor->setChecked(c.porAliquota);
        tela.layout()->activate();
        EXPECT_TRUE(c.mostrada->isVisibleTo(&tela));
        EXPECT_FALSE(c.oculta->isVisibleTo(&tela));
        EXPECT_EQ(legendasVistas(), QStringList{c.legenda}) << "the hidden box's caption goes with it";
        if (lugar.isNull())
            lugar = c.mostrada->geometry();
        EXPECT_EQ(c.mostrada->geometry(), lugar) << "in the place of the other";
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// "Não" to the question gives a new charge for the account of the first
// step, from a blank screen and after a stored charge was loaded (which
// stays as it was); the code typed over the account shows its own name,
// and the charge is saved under the code typed.
TEST_P(FolhaScreenTest, NoInTheQuestionGivesANewChargeAndATypedCodeShowsItsAccount)
{
    contasDosImpostos();
    AlinharIdentidade(db(), u"t_encargoCalculo"_s, u"autocod"_s);
    auto encargo = [this](int autocod) {
        QSqlQuery q = db().exec(u"SELECT e.codred, e.salarioDe, e.salarioAte, a.valor FROM t_encargoCalculo e "
                                "JOIN t_cotaAliquotaEncargo a ON a.autocod = e.autocod WHERE e.autocod = ?"_s,
                                {autocod});
        return q.next() ? u"%1 %2 %3 %4"_s.arg(q.value(0).toString(), Currency::fromVariant(q.value(1)).toString(2),
                                                Currency::fromVariant(q.value(2)).toString(2),
                                                QString::number(q.value(3).toDouble()))
                        : QString();
    };
    const QString carregado = encargo(2);
    ASSERT_EQ(carregado, u"120 0,00 3.000,00 9"_s);
    const struct
    {
        const char *caso;
        bool carregarAntes; // charge 2 loaded by the second step first
        const char *digitado; // over the account of the first step
        const char *nome;     // shown beside it
        int gravado;          // the new charge's account
        bool simSemEscolha = false; // "Sim", and the second lookup cancelled
    } casos[] = {
        {"blank screen", false, "", "COFINS", 202},
        {"after a stored charge was loaded", true, "", "COFINS", 202},
        {"an account typed over it", true, "201", "PIS", 201},
        {"a code of no account", false, "777", "", 777},
        {"Sim and no charge chosen after one was loaded", true, "", "COFINS", 202, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        registers::Tf_CadEncargoCalculo tela(contexto);
        abrir(tela);
        if (c.carregarAntes) {
            dialogos.respostas = {u"201"_s, u"2"_s};
            caixas.clear();
            caixas.answer(u"Sim"_s);
            tela.encargo.pesquisar->click();
            ASSERT_EQ(tela.edAte->text(), u"3.000,00"_s);
        }
        dialogos.respostas = {u"202"_s, QString()};
        caixas.clear();
        caixas.answer(c.simSemEscolha ? u"Sim"_s : u"Não"_s);
        tela.encargo.pesquisar->click();
        EXPECT_EQ(caixas.texts(), QStringList{u"Selecionar Encargo Para Calculo?"_s});
        if (*c.digitado)
            digitarNaCaixa(tela.encargo.codigo, QString::fromLatin1(c.digitado));
        EXPECT_EQ(tela.encargo.nome->text(), QString::fromLatin1(c.nome));
        digitarNaCaixa(tela.edDe, u"100"_s);
        digitarNaCaixa(tela.edAte, u"200"_s);
        tela.chValor->setChecked(true);
        digitarNaCaixa(tela.edAliquota, u"2.5"_s);
        const int antes = contar(u"SELECT COUNT(*) FROM t_encargoCalculo"_s);
        caixas.clear();
        tela.btSalvar->click();
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"; "_s).toStdString();
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_encargoCalculo"_s), antes + 1) << "a new charge";
        EXPECT_EQ(encargo(contar(u"SELECT MAX(autocod) FROM t_encargoCalculo"_s)),
                  u"%1 100,00 200,00 2.5"_s.arg(c.gravado));
        EXPECT_EQ(encargo(2), carregado) << "the charge loaded before stays as it was";
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A band, a rate or a quota typed or pasted past what its column holds is
// refused with the column named: nothing of the charge is written and the
// screen keeps what was typed; the same value within the column is stored.
TEST_P(FolhaScreenTest, AChargesAmountPastItsColumnIsRefusedAndTheScreenKeepsIt)
{
    AlinharIdentidade(db(), u"t_encargoCalculo"_s, u"autocod"_s);
    enum Como { Digitado, CtrlV, Colar };
    const struct
    {
        const char *caso;
        int caixa; // 0 "De", 1 "Até", 2 the rate, 3 the quota
        Como como;
        QString texto;
        const char *coluna; // refused naming it; empty: stored
        const char *guardado; // de|ate|rate|quota as read back
    } casos[] = {
        {"De of fifteen digits", 0, Digitado, u"200000000000000"_s, "SALARIODE de T_ENCARGOCALCULO", ""},
        {"Até pasted with fifteen digits", 1, CtrlV, u"100.000.000.000.000"_s, "SALARIOATE de T_ENCARGOCALCULO", ""},
        {"a rate pasted with twenty digits", 2, Colar, u"12345678901234567890"_s, "VALOR de T_COTAALIQUOTAENCARGO", ""},
        {"a rate of thirteen digits", 2, Digitado, u"1000000000000"_s, "VALOR de T_COTAALIQUOTAENCARGO", ""},
        {"a quota of fifteen digits", 3, CtrlV, u"100000000000000"_s, "VALOR de T_COTASALARIOFAMILIA", ""},
        {"the largest rate", 2, Colar, u"999999999999"_s, "", "10,00|20,00|999999999999|-"},
        {"the largest band", 1, Digitado, u"99999999999999"_s, "", "10,00|99.999.999.999.999,00|-|3"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        registers::Tf_CadEncargoCalculo tela(contexto);
        abrir(tela);
        digitarNaCaixa(tela.encargo.codigo, u"120"_s);
        digitarNaCaixa(tela.edDe, u"10"_s);
        digitarNaCaixa(tela.edAte, u"20"_s);
        tela.chValor->setChecked(c.caixa == 2);
        digitarNaCaixa(c.caixa == 2 ? tela.edAliquota : tela.edCota, u"3"_s);
        QLineEdit *alvo = QList<QLineEdit *>{tela.edDe, tela.edAte, tela.edAliquota, tela.edCota}.at(c.caixa);
        alvo->setFocus();
        alvo->selectAll();
        if (c.como == Digitado) {
            QTest::keyClicks(alvo, c.texto);
        } else {
            QApplication::clipboard()->setText(c.texto);
            if (c.como == CtrlV)
                QTest::keyClick(alvo, Qt::Key_V, Qt::ControlModifier);
            else
                ASSERT_TRUE(ColarPeloMenu(alvo));
        }
        const QString mostrado = alvo->text();
        const int antes = contar(u"SELECT COUNT(*) FROM t_encargoCalculo"_s);
        caixas.clear();
        tela.btSalvar->click();
        if (*c.coluna) {
            ASSERT_EQ(caixas.texts().size(), 1);
            EXPECT_TRUE(caixas.texts().constFirst().contains(u"não cabe na coluna %1"_s.arg(QString::fromLatin1(c.coluna))))
                << caixas.texts().constFirst().toStdString();
            EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_encargoCalculo"_s), antes) << "nothing written";
            EXPECT_EQ(alvo->text(), mostrado) << "what was typed stays";
            EXPECT_EQ(tela.encargo.codigo->text(), u"120"_s);
            continue;
        }
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"; "_s).toStdString();
        const QVariantList v = valoresDoEncargo(contar(u"SELECT MAX(autocod) FROM t_encargoCalculo"_s));
        ASSERT_EQ(v.size(), 4);
        const auto numero = [](const QVariant &n) {
            return n.isNull() ? u"-"_s : QString::number(n.toDouble(), 'f', 0);
        };
        EXPECT_EQ(u"%1|%2|%3|%4"_s.arg(Currency::fromVariant(v[0]).toString(2), Currency::fromVariant(v[1]).toString(2),
                                       numero(v[2]), numero(v[3])),
                  QString::fromLatin1(c.guardado));
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The family quota is money, read as the bands are: pasted with its points
// or its "R$" it is stored as the engine stores that amount written
// exactly.
TEST_P(FolhaScreenTest, AQuotaIsStoredExactlyAsTheAmountPasted)
{
    AlinharIdentidade(db(), u"t_encargoCalculo"_s, u"autocod"_s);
    const auto exato = [this](const Currency &valor) {
        db().command(u"INSERT INTO t_cotaSalarioFamilia (autocod, valor) VALUES (-1, ?)"_s, {valor.toVariant()});
        const Currency lido = Currency::fromVariant(db().scalar(u"SELECT valor FROM t_cotaSalarioFamilia WHERE autocod = -1"_s));
        db().command(u"DELETE FROM t_cotaSalarioFamilia WHERE autocod = -1"_s);
        return lido.toString(4, false);
    };
    const struct
    {
        QString colado;
        Currency valor;
    } casos[] = {
        {u"9.999.999.999.999,99"_s, Currency::fromRaw(99'999'999'999'999'900)},
        {u"62,04"_s, Currency::fromRaw(620400)},
        {u"R$ 62,04"_s, Currency::fromRaw(620400)},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.colado.toStdString());
        registers::Tf_CadEncargoCalculo tela(contexto);
        abrir(tela);
        digitarNaCaixa(tela.encargo.codigo, u"120"_s);
        digitarNaCaixa(tela.edDe, u"10"_s);
        digitarNaCaixa(tela.edAte, u"20"_s);
        tela.edCota->setFocus();
        tela.edCota->selectAll();
        QApplication::clipboard()->setText(c.colado);
        QTest::keyClick(tela.edCota, Qt::Key_V, Qt::ControlModifier);
        const int antes = contar(u"SELECT COUNT(*) FROM t_encargoCalculo"_s);
        caixas.clear();
        tela.btSalvar->click();
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"; "_s).toStdString();
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_encargoCalculo"_s), antes + 1);
        const QVariantList v = valoresDoEncargo(contar(u"SELECT MAX(autocod) FROM t_encargoCalculo"_s));
        ASSERT_EQ(v.size(), 4);
        EXPECT_EQ(Currency::fromVariant(v[3]).toString(4, false).toStdString(), exato(c.valor).toStdString());
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A salary typed past what its column holds is refused naming the column,
// alike on both engines: nothing is written and the row stays as typed,
// to be mended; the largest salary the column holds is then stored.
TEST_P(FolhaScreenTest, ASalaryPastItsColumnIsRefusedAndItsRowKept)
{
    AlinharIdentidade(db(), u"t_insulmoSalarioFuncionario"_s, u"autocod"_s);
    registers::TF_TabelaDeCodigos tela(contexto,
                                       *registers::TabelaDeCodigosDaClasse(u"Tf_CadInsulmoFuncionario"_s));
    abrir(tela);
    const int antes = contar(u"SELECT COUNT(*) FROM t_insulmoSalarioFuncionario"_s);
    tela.NovoClick();
    const QModelIndex celula = tela.Modelo->index(tela.Modelo->rowCount() - 1, 1);
    const struct
    {
        QString digitado;
        QString mensagem; // part of the message; empty: stored
        QString gravado;
    } casos[] = {
        {u"100000000000000"_s, u"não cabe na coluna SALARIO de T_INSULMOSALARIOFUNCIONARIO"_s, {}},
        {u"99999999999999"_s, {}, u"99.999.999.999.999,00"_s},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado.toStdString());
        digitarNaCelula(&tela, tela.DBGrid1, celula, c.digitado);
        caixas.clear();
        tela.btSalvar->click();
        if (!c.mensagem.isEmpty()) {
            ASSERT_EQ(caixas.texts().size(), 1);
            EXPECT_TRUE(caixas.texts().constFirst().contains(c.mensagem)) << caixas.texts().constFirst().toStdString();
            EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_insulmoSalarioFuncionario"_s), antes) << "nothing written";
            EXPECT_TRUE(tela.Modelo->Pendente(celula.row())) << "the row kept as typed";
            continue;
        }
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"; "_s).toStdString();
        EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT salario FROM t_insulmoSalarioFuncionario "
                                                    "WHERE autocod = (SELECT MAX(autocod) FROM t_insulmoSalarioFuncionario)"_s))
                      .toString(2),
                  c.gravado);
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A stored charge of the largest band, rate and quota its columns hold is
// shown whole in its boxes once the second step loads it, so that saving
// it again stores every digit as it was.
TEST_P(FolhaScreenTest, TheLargestChargeLoadedAndSavedAgainKeepsEveryDigit)
{
    semearDoisEncargos(u"(1, 201, 0, 99999999999999.25, 'S'), (2, 202, 99999999999999.25, 99999999999999.75, 'N')"_s,
                       u"999999999999.015625"_s, u"99999999999999.25"_s);
    const auto gravado = [this](int autocod) {
        const QVariantList v = valoresDoEncargo(autocod);
        if (v.isEmpty())
            return QString();
        return u"%1|%2|%3|%4"_s.arg(Currency::fromVariant(v[0]).toString(4, false),
                                   Currency::fromVariant(v[1]).toString(4, false),
                                   v[2].isNull() ? u"-"_s : QString::number(v[2].toDouble(), 'f', 6),
                                   v[3].isNull() ? u"-"_s : Currency::fromVariant(v[3]).toString(4, false));
    };
    const struct
    {
        const char *conta, *encargo;
        const char *guardado;
        QString de, ate, valor;
    } casos[] = {
        {"201", "1", "0,0000|99999999999999,2500|999999999999.015625|-", u"0,00"_s, u"99.999.999.999.999,25"_s,
         u"999.999.999.999,015625"_s},
        {"202", "2", "99999999999999,2500|99999999999999,7500|-|99999999999999,2500", u"99.999.999.999.999,25"_s,
         u"99.999.999.999.999,75"_s, u"99.999.999.999.999,25"_s},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.encargo);
        const int autocod = QString::fromLatin1(c.encargo).toInt();
        ASSERT_EQ(gravado(autocod), QString::fromLatin1(c.guardado));
        registers::Tf_CadEncargoCalculo tela(contexto);
        abrir(tela);
        dialogos.respostas = {QString::fromLatin1(c.conta), QString::fromLatin1(c.encargo)};
        caixas.clear();
        caixas.answer(u"Sim"_s);
        tela.encargo.pesquisar->click();
        EXPECT_EQ(tela.edDe->text(), c.de);
        EXPECT_EQ(tela.edAte->text(), c.ate);
        EXPECT_EQ((tela.chValor->isChecked() ? tela.edAliquota : tela.edCota)->text(), c.valor);
        caixas.clear();
        tela.btSalvar->click();
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"; "_s).toStdString();
        EXPECT_EQ(gravado(autocod), QString::fromLatin1(c.guardado)) << "saved again as it was";
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The charge's required boxes, each left empty in turn from the last
// checked to the first: the save names it, puts the focus on it and writes
// nothing; the rate's box is asked for only while "Valor Em %" shows it.
TEST_P(FolhaScreenTest, EachEmptyChargeFieldIsSaidInOrderAndTakesTheFocus)
{
    registers::Tf_CadEncargoCalculo tela(contexto);
    abrir(tela);
    EXPECT_EQ(tela.focusWidget(), tela.encargo.codigo);
    EXPECT_FALSE(tela.chIncidir->isChecked());
    digitarNaCaixa(tela.encargo.codigo, u"120"_s);
    digitarNaCaixa(tela.edDe, u"0"_s);
    digitarNaCaixa(tela.edAte, u"3000"_s);
    const int antes = contar(u"SELECT COUNT(*) FROM t_encargoCalculo"_s);
    const struct
    {
        QLineEdit *caixa;
        bool valorEmPorcento;
        QString mensagem;
    } casos[] = {
        {tela.edCota, false, u"Campo Salário Família Obrigatório"_s},
        {tela.edAliquota, true, u"Campo Aliquota Encargo Obrigatório"_s},
        {tela.edAte, true, u"Campo Faixa Salarial Até é Obrigatório"_s},
        {tela.edDe, true, u"Campo Faixa Salarial De é Obrigatório"_s},
        {tela.encargo.codigo, true, u"Campo Encargo Obrigatório"_s},
    };
    for (const auto &c : casos) {
        tela.chValor->setChecked(c.valorEmPorcento);
        c.caixa->clear();
        tela.chIncidir->setFocus();
        caixas.clear();
        tela.btSalvar->click();
        EXPECT_EQ(caixas.texts(), QStringList{c.mensagem});
        EXPECT_EQ(tela.focusWidget(), c.caixa) << c.mensagem.toStdString();
    }
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_encargoCalculo"_s), antes);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The salary range is booked under the settings' salary account, whose
// name the register shows, and "2.5" typed in its grid is 2,50.
TEST_P(FolhaScreenTest, ASalaryRangeIsBookedUnderTheSalaryAccount)
{
    db().command(u"INSERT INTO t_placon (codred, decta) VALUES (105, 'FOLHA DO MES')"_s);
    contexto.config.setField(u"CDENCARGOSALARIO", 105);
    // The shop's ranges were seeded with keys of their own.
    AlinharIdentidade(db(), u"t_insulmoSalarioFuncionario"_s, u"autocod"_s);
    registers::TF_TabelaDeCodigos tela(contexto,
                                       *registers::TabelaDeCodigosDaClasse(u"Tf_CadInsulmoFuncionario"_s));
    abrir(tela);
    const auto *descricao = tela.findChild<QLineEdit *>(u"edDescricao"_s);
    EXPECT_TRUE(descricao && descricao->text() == u"FOLHA DO MES"_s && descricao->isReadOnly())
        << "the salary account's name, read-only";
    ASSERT_EQ(tela.Modelo->rowCount(), 2);
    digitarNaCelula(&tela, tela.DBGrid1, tela.Modelo->index(0, 1), u"2300.5"_s);
    tela.NovoClick();
    digitarNaCelula(&tela, tela.DBGrid1, tela.Modelo->index(2, 1), u"2.5"_s);
    caixas.clear();
    tela.btSalvar->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"; "_s).toStdString();
    QSqlQuery q = db().exec(u"SELECT autocod, salario, codred FROM t_insulmoSalarioFuncionario ORDER BY autocod"_s);
    QStringList linhas;
    while (q.next())
        linhas << u"%1 %2 %3"_s.arg(q.value(0).toInt() > 2 ? u"nova"_s : q.value(0).toString(),
                                    Currency::fromVariant(q.value(1)).toString(2), q.value(2).toString());
    EXPECT_EQ(linhas, (QStringList{u"1 2.300,50 105"_s, u"2 1.500,00 100"_s, u"nova 2,50 105"_s}))
        << "the changed and the new range under the account of the settings, the untouched one as it was";

    // The range ANA holds is asked about and then kept.
    tela.DBGrid1->setCurrentIndex(tela.Modelo->index(0, 1));
    caixas.clear();
    caixas.answer(u"Sim"_s);
    tela.ExcluirClick();
    EXPECT_EQ(caixas.texts(), (QStringList{u"Confirma Exclusão?"_s,
                                           u"Este registro não pode ser removido, ele está sendo usado em outro cadastro!!!"_s}));
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_insulmoSalarioFuncionario"_s), 3);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// "Excluir" on the positions and the salary ranges: after "Confirma
// Exclusão?" a row an employee's history holds is kept with its message, a
// free one is deleted, and "Não" keeps either without a word more.
TEST_P(FolhaScreenTest, APositionOrRangeStillHeldIsKeptAndAFreeOneDeleted)
{
    prepararCadastro();
    db().command(u"INSERT INTO t_insulmoSalarioFuncionario (autocod, salario, codred) VALUES (7, 4100, 100)"_s);
    const QString emUso = u"Este registro não pode ser removido, ele está sendo usado em outro cadastro!!!"_s;
    const struct
    {
        const char *classe;
        int chave;
        const char *resposta;
        bool emUso;    // held by t_salarioFuncionario
        bool excluida; // gone from the table afterwards
    } casos[] = {
        {"Tf_cadCargo", 1, "Sim", true, false},
        {"Tf_cadCargo", 3, "Não", false, false},
        {"Tf_cadCargo", 3, "Sim", false, true},
        {"Tf_CadInsulmoFuncionario", 2, "Sim", true, false},
        {"Tf_CadInsulmoFuncionario", 7, "Não", false, false},
        {"Tf_CadInsulmoFuncionario", 7, "Sim", false, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.classe) + " " + std::to_string(c.chave) + " " + c.resposta);
        const registers::TabelaDeCodigos &tabela = *registers::TabelaDeCodigosDaClasse(QString::fromLatin1(c.classe));
        registers::TF_TabelaDeCodigos tela(contexto, tabela);
        abrir(tela);
        int linha = -1;
        for (int i = 0; i < tela.Modelo->rowCount(); ++i)
            if (tela.Modelo->Linha(i).chave == c.chave)
                linha = i;
        ASSERT_GE(linha, 0);
        const int linhas = tela.Modelo->rowCount();
        tela.DBGrid1->setCurrentIndex(tela.Modelo->index(linha, 1));
        caixas.clear();
        caixas.answer(QString::fromUtf8(c.resposta));
        tela.btExcluir->click();
        QStringList esperadas{u"Confirma Exclusão?"_s};
        if (c.emUso)
            esperadas << emUso;
        EXPECT_EQ(caixas.texts(), esperadas);
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM %1 WHERE autocod = ?"_s.arg(tabela.tabela), {c.chave}), c.excluida ? 0 : 1);
        EXPECT_EQ(tela.Modelo->rowCount(), c.excluida ? linhas - 1 : linhas);
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// F2 on the positions' and the salary ranges' grids: the table's lookup,
// run through the program's search with the text typed as the grid shows
// it, makes the chosen row the current one (read again when another
// terminal stored it after the list was read); the value typed over it
// updates that row; a cancelled lookup moves nothing.
TEST_P(FolhaScreenTest, F2GoesToTheRowChosenInTheRegistersLookup)
{
    prepararCadastro();
    const struct
    {
        const char *classe;
        const char *titulo;
        const char *coluna;
        const char *buscado;  // typed in the lookup's box
        int esperada;         // the one row it finds
        const char *digitado; // over the chosen row's value
        const char *gravado;  // read back from the table
        const char *listado;  // the lookup's cell of the row found
    } casos[] = {
        {"Tf_cadCargo", "Descrição", "descCargo", " vend", 3, "gerente", "GERENTE", "VENDEDORA"},
        {"Tf_CadInsulmoFuncionario", "Salário", "salario", "1.500,00", 2, "1750.25", "1.750,25", "1.500,00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.classe);
        const registers::TabelaDeCodigos &tabela = *registers::TabelaDeCodigosDaClasse(QString::fromLatin1(c.classe));
        registers::TF_TabelaDeCodigos tela(contexto, tabela);
        abrir(tela);
        for (QPushButton *b : {tela.btNovo, tela.btSalvar, tela.btExcluir, tela.btFechar})
            EXPECT_TRUE(b && b->text().startsWith(u'&')) << "the Alt key of " << (b ? b->text().toStdString() : "");
        const int linhas = tela.Modelo->rowCount();
        ASSERT_GE(linhas, 2);
        tela.DBGrid1->setCurrentIndex(tela.Modelo->index(0, 1));
        tela.DBGrid1->setFocus();

        dialogos.pedidos.clear();
        dialogos.resposta = QString();
        QTest::keyClick(tela.DBGrid1, Qt::Key_F2);
        ASSERT_EQ(dialogos.pedidos.size(), 1);
        EXPECT_EQ(tela.DBGrid1->currentIndex().row(), 0) << "a cancelled lookup moves nothing";

        const shell::PedidoDeConsulta pedido = dialogos.pedidos.first();
        EXPECT_EQ(pedido.tabela, tabela.tabela);
        EXPECT_EQ(pedido.campos, QStringList{QString::fromLatin1(c.coluna)});
        EXPECT_EQ(pedido.titulos, QStringList{QString::fromUtf8(c.titulo)});
        EXPECT_EQ(pedido.campoRetorno, u"autocod"_s);
        shell::PesquisaDaConsulta busca(db(), pedido, 1);
        busca.Pesquisar(QString::fromUtf8(c.buscado));
        ASSERT_EQ(busca.QuantidadeDeLinhas(), 1) << c.buscado;
        const QString escolhida = busca.Resultado(0).valor;
        EXPECT_EQ(escolhida, QString::number(c.esperada));
        EXPECT_EQ(busca.Texto(0, busca.IndiceDaColuna(pedido.campos.at(0)), pedido.formatos.value(0)).trimmed(), QString::fromUtf8(c.listado));

        dialogos.resposta = escolhida;
        QTest::keyClick(tela.DBGrid1, Qt::Key_F2);
        const QModelIndex atual = tela.DBGrid1->currentIndex();
        ASSERT_TRUE(atual.isValid());
        EXPECT_EQ(tela.Modelo->Linha(atual.row()).chave, c.esperada);
        EXPECT_EQ(atual.column(), 1);
        EXPECT_EQ(tela.focusWidget(), tela.DBGrid1);
        digitarNaCelula(&tela, tela.DBGrid1, atual, QString::fromUtf8(c.digitado));
        caixas.clear();
        tela.btSalvar->click();
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"; "_s).toStdString();
        const QVariant gravado = db().scalar(u"SELECT %1 FROM %2 WHERE autocod = ?"_s.arg(QString::fromLatin1(c.coluna),
                                                                                          tabela.tabela),
                                             {c.esperada});
        EXPECT_EQ(QString::fromLatin1(c.classe).contains(u"Cargo"_s) ? gravado.toString()
                                                                     : Currency::fromVariant(gravado).toString(2),
                  QString::fromUtf8(c.gravado));
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM %1"_s.arg(tabela.tabela)), linhas) << "updated, not added";

        // Stored elsewhere after the list was read.
        db().command(u"INSERT INTO %1 (autocod, %2) VALUES (90, ?)"_s.arg(tabela.tabela, QString::fromLatin1(c.coluna)),
                     {QString::fromLatin1(c.classe).contains(u"Cargo"_s) ? QVariant(u"MOTORISTA"_s) : QVariant(u"3100"_s)});
        dialogos.resposta = u"90"_s;
        QTest::keyClick(tela.DBGrid1, Qt::Key_F2);
        ASSERT_TRUE(tela.DBGrid1->currentIndex().isValid());
        EXPECT_EQ(tela.Modelo->Linha(tela.DBGrid1->currentIndex().row()).chave, 90);

        // "Excluir" on a new row nothing was typed in: no record, nothing
        // deleted, nothing asked.
        const int gravadas = contar(u"SELECT COUNT(*) FROM %1"_s.arg(tabela.tabela));
        tela.NovoClick();
        caixas.clear();
        tela.btExcluir->click();
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"; "_s).toStdString();
        EXPECT_EQ(tela.Modelo->rowCount(), gravadas);
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM %1"_s.arg(tabela.tabela)), gravadas);
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The four registers take the theme's background colour.
TEST_P(FolhaScreenTest, TheRegistersTakeTheThemesBackground)
{
    contexto.estilo.BackgroundColor = QColor(12, 34, 56);
    for (const char *classe : {"Tf_cadCargo", "Tf_CadInsulmoFuncionario", "TF_Pessoal"}) {
        registers::TF_TabelaDeCodigos tela(contexto, *registers::TabelaDeCodigosDaClasse(QString::fromLatin1(classe)));
        EXPECT_EQ(tela.palette().color(QPalette::Window), QColor(12, 34, 56)) << classe;
    }
    registers::Tf_CadEncargoCalculo encargos(contexto);
    EXPECT_EQ(encargos.palette().color(QPalette::Window), QColor(12, 34, 56)) << "Tf_CadEncargoCalculo";
}

// A text cell of the registers holds no more than its column keeps, typed
// or pasted: the editor stops at the column's width, and the row posted
// keeps what the editor showed.
TEST_P(FolhaScreenTest, ATextCellHoldsNoMoreThanItsColumnKeeps)
{
    AlinharIdentidade(db(), u"t_cargo"_s, u"autocod"_s);
    const struct
    {
        const char *classe;
        int coluna;  // of the grid
        int largura; // what the table's column keeps
    } casos[] = {
        {"Tf_cadCargo", 1, 70},
        {"TF_Pessoal", 1, 100},
        {"TF_Pessoal", 2, 100},
        {"TF_Pessoal", 3, 20},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.classe) + " " + std::to_string(c.coluna));
        registers::TF_TabelaDeCodigos tela(contexto, *registers::TabelaDeCodigosDaClasse(QString::fromLatin1(c.classe)));
        abrir(tela);
        tela.NovoClick();
        const QModelIndex celula = tela.Modelo->index(tela.Modelo->rowCount() - 1, c.coluna);
        tela.DBGrid1->setFocus();
        tela.DBGrid1->setCurrentIndex(celula);
        for (int i = 0; i < c.largura + 5; ++i)
            QTest::keyClick(tela.focusWidget(), Qt::Key_B);
        auto *editor = qobject_cast<QLineEdit *>(tela.focusWidget());
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->text(), QString(c.largura, u'b')) << "typed";
        editor->clear();
        const QString colado = QString(c.largura - 2, u'x') + u"ação"_s;
        QApplication::clipboard()->setText(colado);
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(editor->text(), colado.left(c.largura)) << "pasted";
        const QString mostrado = editor->text();
        // The focus leaving the editor posts its text, as a click elsewhere does.
        tela.DBGrid1->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(tela.Modelo->data(celula, Qt::DisplayRole).toString().toUpper(), mostrado.toUpper());
        if (QString::fromLatin1(c.classe) == u"Tf_cadCargo"_s) {
            caixas.clear();
            tela.btSalvar->click();
            EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"; "_s).toStdString();
            EXPECT_EQ(db().scalar(u"SELECT descCargo FROM t_cargo WHERE autocod = (SELECT MAX(autocod) FROM t_cargo)"_s)
                          .toString(),
                      mostrado.toUpper());
        }
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The technical staff: a technician typed in a new row is stored with his
// name and role in upper case and his hourly rate as typed; a stored one
// edited and another deleted go straight to the table.
TEST_P(FolhaScreenTest, TheTechnicalStaffIsTypedEditedAndDeletedInItsTable)
{
    db().command(u"INSERT INTO T_PESSOAL (CODIGO, NOME, FUNCAO, VALORHORA) VALUES (1, 'LUIS', 'ELETRICISTA', '40,00'), "
                 "(2, 'MARA', 'PINTORA', '30,00')"_s);
    AlinharIdentidade(db(), u"T_PESSOAL"_s, u"CODIGO"_s);
    registers::TF_TabelaDeCodigos tela(contexto, *registers::TabelaDeCodigosDaClasse(u"TF_Pessoal"_s));
    abrir(tela);
    EXPECT_EQ(tela.windowTitle(), u"Cadastro de Pessoal"_s);
    ASSERT_EQ(tela.Modelo->rowCount(), 2);
    QStringList titulos;
    for (int c = 0; c < tela.Modelo->columnCount(); ++c)
        titulos << tela.Modelo->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(titulos, (QStringList{u"Código:"_s, u"Técnico:"_s, u"Função:"_s, u"Valor/Hora:"_s}));
    digitarNaCelula(&tela, tela.DBGrid1, tela.Modelo->index(0, 2), u"encanador"_s);
    tela.NovoClick();
    digitarNaCelula(&tela, tela.DBGrid1, tela.Modelo->index(2, 1), u"joao"_s);
    digitarNaCelula(&tela, tela.DBGrid1, tela.Modelo->index(2, 2), u"tecnico"_s);
    digitarNaCelula(&tela, tela.DBGrid1, tela.Modelo->index(2, 3), u"35.50"_s);
    caixas.clear();
    tela.btSalvar->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"; "_s).toStdString();
    tela.DBGrid1->setCurrentIndex(tela.Modelo->index(1, 1));
    caixas.answer(u"Sim"_s);
    tela.ExcluirClick();
    QSqlQuery q = db().exec(u"SELECT CODIGO, NOME, FUNCAO, VALORHORA FROM T_PESSOAL ORDER BY CODIGO"_s);
    QStringList linhas;
    while (q.next())
        linhas << u"%1 %2 %3 %4"_s.arg(q.value(0).toInt() > 2 ? u"novo"_s : q.value(0).toString(),
                                       q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                                       q.value(3).toString().trimmed());
    EXPECT_EQ(linhas, (QStringList{u"1 LUIS ENCANADOR 40,00"_s, u"novo JOAO TECNICO 35.50"_s}));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The technical staff's "Cancelar" drops what was typed in the current row
// and not yet posted: a stored row shows and stays as stored (a cell put
// down by Enter or still open alike), a new row goes and nothing is
// inserted; so does a new row "Excluir" deletes. Closing afterwards writes
// nothing.
TEST_P(FolhaScreenTest, TheTechnicalStaffsCancelDropsWhatWasTypedInTheRow)
{
    const QStringList gravadas{u"1 LUIS ELETRICISTA 40,00"_s, u"2 MARA PINTORA 30,00"_s};
    auto linhas = [this] {
        QSqlQuery q = db().exec(u"SELECT CODIGO, NOME, FUNCAO, VALORHORA FROM T_PESSOAL ORDER BY CODIGO"_s);
        QStringList r;
        while (q.next())
            r << u"%1 %2 %3 %4"_s.arg(q.value(0).toString(), q.value(1).toString().trimmed(),
                                      q.value(2).toString().trimmed(), q.value(3).toString().trimmed());
        return r;
    };
    const struct
    {
        const char *caso;
        bool nova;       // typed in a new row, else over row 0's role
        bool enter;      // the cell put down by Enter, else left open
        bool excluir;    // "Excluir" answered "Sim", else "Cancelar"
    } casos[] = {
        {"a stored row, its cell put down", false, true, false},
        {"a stored row, its cell still open", false, false, false},
        {"a new row", true, true, false},
        {"a new row, its cell still open", true, false, false},
        {"a new row deleted", true, true, true},
        {"a new row deleted, its cell still open", true, false, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        db().command(u"DELETE FROM T_PESSOAL"_s);
        db().command(u"INSERT INTO T_PESSOAL (CODIGO, NOME, FUNCAO, VALORHORA) VALUES (1, 'LUIS', 'ELETRICISTA', "
                     "'40,00'), (2, 'MARA', 'PINTORA', '30,00')"_s);
        AlinharIdentidade(db(), u"T_PESSOAL"_s, u"CODIGO"_s);
        {
            registers::TF_TabelaDeCodigos tela(contexto, *registers::TabelaDeCodigosDaClasse(u"TF_Pessoal"_s));
            abrir(tela);
            ASSERT_TRUE(tela.btCancelar);
            EXPECT_EQ(tela.btCancelar->text(), u"Cancelar"_s);
            if (c.nova)
                tela.NovoClick();
            const int linha = c.nova ? 2 : 0;
            const QModelIndex celula = tela.Modelo->index(linha, c.nova ? 1 : 2);
            if (c.enter) {
                digitarNaCelula(&tela, tela.DBGrid1, celula, u"encanador"_s);
            } else {
                tela.DBGrid1->setFocus();
                tela.DBGrid1->setCurrentIndex(celula);
                QTest::keyClicks(tela.focusWidget(), u"encanador"_s);
                ASSERT_TRUE(qobject_cast<QLineEdit *>(tela.focusWidget())) << "the cell's editor open";
            }
            caixas.clear();
            if (c.excluir) {
                caixas.answer(u"Sim"_s);
                tela.btExcluir->click();
                EXPECT_EQ(caixas.texts(), QStringList{u"Excluir o registro?"_s});
            } else {
                tela.btCancelar->click();
                EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"; "_s).toStdString();
            }
            ASSERT_EQ(tela.Modelo->rowCount(), 2);
            EXPECT_EQ(tela.Modelo->data(tela.Modelo->index(0, 2), Qt::DisplayRole).toString(), u"ELETRICISTA"_s);
            EXPECT_FALSE(tela.Modelo->HaPendentes());
            tela.btSalvar->click();
            tela.btFechar->click();
        }
        EXPECT_EQ(linhas(), gravadas);
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

VX_DB_TEST_SUITE(FolhaScreenTest);

} // namespace
} // namespace vx::test
