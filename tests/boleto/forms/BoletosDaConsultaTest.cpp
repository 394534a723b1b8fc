// The receivables query's "Boletos" with the boleto screen the program
// registers, offscreen: several marks print each title in mark order without
// showing the issuing screen, and a refused title stops the run with those
// before it whole.
#include "boleto/forms/BoletoScreens.h"
#include "core/util/VendrixHome.h"
#include "finance/forms/FinanceScreens.h"
#include "finance/forms/Tf_ConsRelCtaRec.h"
#include "tests/boleto/issue/EmissaoFixture.h"
#include "tests/boleto/forms/TelaDaEmissaoTest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTableWidget>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using finance::forms::Tf_ConsRelCtaRec;

class BoletosDaConsultaTest : public TelaDaEmissaoTest
{
protected:
    void semear() override
    {
        SemearEmissao(db());
        db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO, EMITEBOL, CARTEIRA, CONTRATO, AGENCIA, DIGAGENCIA, CONTA, DIGCONTA, "
                     "NRBOLETO, TIPOCOB, LAYOUT, CNPJConta, VARCARTEIRA) VALUES "
                     "('001', 'BB', 'S', 'S', '17', '7654321', '1234', '5', '98765', '4', 500, 'cobBancoDoBrasil', 'CNAB 240', "
                     "'11222333000181', '19'), "
                     "('033', 'SANTANDER', 'S', 'S', '999', '', '1234', '', '1234567', '', 10, 'cobSantander', 'CNAB 400', "
                     "'11222333000181', '0')"_s);
        // 1: Bradesco, numbered already; 2: Banco do Brasil; 3: Santander; 4: no carrier.
        db().command(u"UPDATE T_REC SET NOSSONUM = '00000000009', DIGITONUM = '7' WHERE AUTOCOD = 1"_s);
        db().command(u"UPDATE T_REC SET CODPOR = 1 WHERE AUTOCOD = 2"_s);
        db().command(u"UPDATE T_REC SET CODPOR = 33 WHERE AUTOCOD = 3"_s);
        db().command(u"UPDATE T_REC SET CODPOR = 0 WHERE AUTOCOD = 4"_s);
    }
    void conectado() override
    {
        TelaDaEmissaoTest::conectado();
        contexto.direitos = shell::DireitosDoUsuario(u"ADM"_s, true, {});
        finance::setupFinanceScreens(contexto.telas);
        boleto::setupBoletoScreens(contexto.telas);
    }
    std::unique_ptr<Tf_ConsRelCtaRec> consulta()
    {
        std::unique_ptr<QWidget> w(contexto.Telas().criar(u"Tf_ConsRelCtaRec"_s, contexto, nullptr));
        auto *f = qobject_cast<Tf_ConsRelCtaRec *>(w.get());
        EXPECT_TRUE(f);
        w.release();
        std::unique_ptr<Tf_ConsRelCtaRec> tela(f);
        abrir(*tela);
        digitar(tela->ini, u"01/06/2026"_s);
        digitar(tela->fin, u"30/06/2026"_s);
        QTest::mouseClick(tela->BitBtn1, Qt::LeftButton);
        return tela;
    }
    static void marcar(Tf_ConsRelCtaRec &f, std::initializer_list<int> autocods)
    {
        f.DBGrid1->clearSelection();
        for (int a : autocods)
            for (int r = 0; r < f.linhas().size(); ++r)
                if (f.linhas()[r].autocod == a) {
                    const QRect celula = f.DBGrid1->visualItemRect(f.DBGrid1->item(r, 0));
                    QTest::mouseClick(f.DBGrid1->viewport(), Qt::LeftButton, Qt::ControlModifier, celula.center());
                }
    }
    QString nosso(int autocod) { return db().scalar(u"SELECT COALESCE(NOSSONUM, '') FROM T_REC WHERE AUTOCOD = ?"_s, {autocod}).toString().trimmed(); }
    static bool algumaTelaDeBoletos()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == u"F_Boletos"_s && w->isVisible())
                return true;
        return false;
    }
};

TEST_P(BoletosDaConsultaTest, SeveralMarksPrintInMarkOrderAndARefusalKeepsThoseBefore)
{
    auto f = consulta();
    ASSERT_EQ(f->DBGrid1->rowCount(), 5) << caixas.texts().join(u" | "_s).toStdString();
    marcar(*f, {3, 1, 2});
    ASSERT_EQ(f->marcasNaOrdem(), (QList<int>{3, 1, 2}));
    QTest::mouseClick(f->Boletos, Qt::LeftButton);
    EXPECT_FALSE(algumaTelaDeBoletos());
    // Santander's page through the engine, Bradesco's reprint, Banco do Brasil's page.
    ASSERT_EQ(dialogos.paginas, (QList<int>{1, 1, 1})) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(nosso(3), u"00000011"_s);
    EXPECT_EQ(nosso(1), u"00000000009"_s);
    EXPECT_EQ(nosso(2), u"00000501"_s);
    EXPECT_EQ(db().scalar(u"SELECT NRBOLETO FROM T_BCO WHERE CDBAN = '237'"_s).toInt(), 41);
    for (const char *arquivo : {"boleto_1000_3.pdf", "boleto_1000_1.pdf", "boleto_1000_2.pdf"})
        EXPECT_TRUE(QFileInfo(VendrixHome::file(u"Boletos/062026/"_s + QString::fromLatin1(arquivo))).isFile()) << arquivo;

    // The open parcels without a number followed each printed row; the last
    // one printed, Banco do Brasil's, holds them.
    const auto portador = [this](int autocod) {
        return db().scalar(u"SELECT CODPOR FROM T_REC WHERE AUTOCOD = ?"_s, {autocod}).toInt();
    };
    EXPECT_EQ(portador(4), 1);
    EXPECT_EQ(portador(5), 1);

    // Title 5 back under Bradesco, title 4's carrier taken off: title 5
    // prints, the run stops at title 4, title 2 after it is not reached.
    db().command(u"UPDATE T_REC SET CODPOR = 237 WHERE AUTOCOD = 5"_s);
    db().command(u"UPDATE T_REC SET CODPOR = 0 WHERE AUTOCOD = 4"_s);
    marcar(*f, {5, 4, 2});
    QTest::mouseClick(f->Boletos, Qt::LeftButton);
    EXPECT_EQ(dialogos.paginas.size(), 4);
    EXPECT_TRUE(caixas.texts().contains(u"Título 1000-4: Informar o banco!\nImpressos: 1000-5."_s)) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(nosso(5), u"00000000042"_s);
    EXPECT_EQ(nosso(4), QString());
    EXPECT_EQ(nosso(2), u"00000501"_s);
}

INSTANTIATE_TEST_SUITE_P(Engines, BoletosDaConsultaTest, ::testing::Values(Dialect::Engine::SQLite, Dialect::Engine::PostgreSQL),
                         engineName);

} // namespace
} // namespace vx::test
