#include "core/db/ConnectionFile.h"
#include "core/entities/TT_CONFIG.h"
#include "registers/forms/TF_CadSocios.h"
#include "registers/forms/TF_EmissaoCarteirinhas.h"
#include "core/util/VendrixHome.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QFile>
#include <QLabel>
#include "tests/core/dm/DmFixture.h"
#include "tests/registers/service/ServiceFixture.h"
#include "tests/registers/service/TelaDoServicoTest.h"
#include "core/db/ValoresSql.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// The member register typed into: a member with a quota saved and financed.
class SociosScreenTest : public TelaDoServicoTest<ServiceTest>
{
protected:
    void aposConectar() override
    {
        contexto.usuario.SetCDUSU(u"ANA"_s);
        contexto.config.setField(u"VALCADCLI", u"S"_s);
        db().command(u"INSERT INTO t_placon (codred, decta) VALUES (300, 'MENSALIDADE')"_s);
        caixas.setDefaultAnswer(u"OK"_s);
    }

};

TEST_P(SociosScreenTest, AMemberSavedAndFinanced)
{
    registers::TF_CadSocios f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    const QList<std::pair<QLineEdit *, QString>> campos{
        {f.edNome, u"carla"_s},       {f.edDocumento, u"52998224725"_s}, {f.edEndereco, u"rua c"_s},
        {f.edNumero, u"5"_s},         {f.edCep, u"30100000"_s},           {f.edDdd, u"31"_s},
        {f.edFone, u"3333"_s}};
    for (const auto &[caixa, texto] : campos)
        QTest::keyClicks(caixa, texto);
    f.cbUf->setEditText(u"MG"_s);
    f.cbCidade->setEditText(u"CONTAGEM"_s);
    f.cbBairro->setEditText(u"ELDORADO"_s);
    f.paginas->setCurrentIndex(2);
    f.edConta->setText(u"300"_s);
    emit f.edConta->editingFinished();
    EXPECT_EQ(f.edDescricao->text(), u"MENSALIDADE"_s);
    f.edValor->setText(u"100,00"_s);
    emit f.edValor->editingFinished();
    ASSERT_EQ(f.grdContas->rowCount(), 1);

    caixas.answer(u"OK"_s);  // "Sócio cadastrado com sucesso!"
    caixas.answer(u"Sim"_s); // post the receivables
    caixas.answer(u"Sim"_s); // a new financing
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<registers::TF_PrimeiroVenc *>(w);
        ASSERT_TRUE(d) << w->metaObject()->className();
        d->spParcelas->setValue(3);
        d->dtVencimento->setDate(QDate(2026, 6, 10));
        d->btConfirmar->click();
    });
    f.btSalvar->click();
    EXPECT_GT(f.codigo(), 0);
    EXPECT_TRUE(caixas.texts().contains(u"Processamento concluído com sucesso.!!!"_s)) << caixas.texts().join(u"|"_s).toStdString();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_rec WHERE codcli = ? AND codred = 300"_s, {f.codigo()}), 3);
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT SUM(valtit) FROM t_rec WHERE codcli = ?"_s, {f.codigo()})),
              Currency::fromInt(100));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(SociosScreenTest, ACardPrintedStoresItsValidity)
{
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, matricula) VALUES (50, 1, 'CARLA', '50')"_s);
    registers::TF_EmissaoCarteirinhas f(contexto);
    f.show();
    f.edMatricula->setText(u"50"_s);
    emit f.edMatricula->editingFinished();
    EXPECT_EQ(f.lbSocio->text(), u"CARLA"_s);
    EXPECT_EQ(f.edValidade->text(), u"04/05/2026"_s) << "no stored validity: today";
    EXPECT_EQ(f.rbDependentes[0]->text(), u"Dependente 1"_s);
    f.ckSocio->setChecked(true);
    f.ckBenemerito->setChecked(true);
    caixas.clear();
    f.btFrente->click();
    EXPECT_FALSE(caixas.texts().isEmpty()) << "no positions file: told, nothing previewed";
    EXPECT_TRUE(dialogos.paginas.isEmpty());
    QFile posicoes(VendrixHome::file(u"PosicaoCarteira.Txt"_s));
    ASSERT_TRUE(posicoes.open(QIODevice::WriteOnly));
    posicoes.write("SE NOME 0100 0200\r\n");
    posicoes.close();
    caixas.clear();
    f.btFrente->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"|"_s).toStdString();
    EXPECT_EQ(dialogos.paginas, QList<int>{1});
    EXPECT_FALSE(f.ckBenemerito->isChecked()) << "one card kind per press";
    EXPECT_EQ(sql::lerMomento(db().scalar(u"SELECT dtvalidade FROM t_cli WHERE cdcli = 50"_s)).date(), QDate(2026, 5, 4));
}

VX_DB_TEST_SUITE(SociosScreenTest);

} // namespace
} // namespace vx::test
