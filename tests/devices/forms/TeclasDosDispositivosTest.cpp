// The keys of the product-label screen and of the terminal register, typed
// by real key events on the offscreen platform, a row per box: Enter moves
// to the next box past the buttons beside them, the name box adds what was
// typed and keeps the focus. Both engines.

#include "tests/devices/forms/TelasFixture.h"
#include "tests/support/TeclasNaTela.h"

#include "devices/forms/TF_EtiqItens.h"
#include "devices/forms/Tf_confpdv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::devices::forms;

// Drives two screens with key events described as rows, each naming the box that receives the
// keys, the text typed before Enter and the box that must hold the focus afterwards. Each test
// inserts its data first, because the rows look up products or a salesperson, then builds the
// screen and hands it to conferir. What the keys left behind, such as grid rows or a label, is
// checked once the rows have run.
class TeclasDosDispositivosTest : public TelasTest
{
protected:
    void conferir(QWidget &tela, const std::vector<LinhaDeTeclas> &linhas) { ConferirLinhas(&tela, caixas, linhas); }
};

TEST_P(TeclasDosDispositivosTest, EtiquetasDeProdutos)
{
    // Both descriptions begin with QUEIJO, so the one word typed in the name box brings in two
    // rows.
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, PRECO, UNDVEN, MRCITEM, BARCODEIT) VALUES "
                 "(1, 1, 'QUEIJO MINAS', 42.9, 'KG', 'TIROLEZ', '7891234567895'), "
                 "(2, 1, 'QUEIJO PRATO', 39.9, 'KG', '', '')"_s);
    TF_EtiqItens f(contexto);
    // Fields a row leaves out keep their defaults, so only the name row types anything and no
    // other row can add products to the grid.
    conferir(f, {
                    {.regra = "Enter on the product code moves to the name, past its F2 button",
                     .controle = u"ed_produto"_s, .foco = u"edtNome"_s},
                    {.regra = "Enter on the name adds what was typed and stays", .controle = u"edtNome"_s,
                     .digitado = u"QUEIJO"_s, .foco = u"edtNome"_s, .texto = u"QUEIJO"_s},
                    {.regra = "Enter on the manufacturer moves to the group", .controle = u"edFabricante"_s,
                     .foco = u"cbGrupo"_s},
                    {.regra = "Enter on the group moves to the supplier", .controle = u"cbGrupo"_s,
                     .foco = u"edFornecedor"_s},
                    {.regra = "Enter on the supplier moves to the table, past its buttons",
                     .controle = u"edFornecedor"_s, .foco = u"cbTabela"_s},
                    {.regra = "Enter on the company moves to the validity", .controle = u"cbEmpCad"_s,
                     .foco = u"edValidade"_s},
                    {.regra = "Enter on the validity moves to the extra text", .controle = u"edValidade"_s,
                     .foco = u"edExtra"_s},
                    {.regra = "Enter on the port moves to the model", .controle = u"cbPorta"_s,
                     .foco = u"cbModelo"_s},
                    {.regra = "Enter on the temperature moves to the left margin", .controle = u"edTemperatura"_s,
                     .foco = u"edMargemEsquerda"_s},
                });
    EXPECT_EQ(f.grade->rowCount(), 2) << "the name typed added what it found";
    // The box is emptied after a search that finds something, ready for the next product.
    EXPECT_TRUE(f.edtNome->text().isEmpty());
}

TEST_P(TeclasDosDispositivosTest, CadastroDeTerminais)
{
    // Code 7 must exist before the keys are sent, since the label checked at the end shows the
    // name found for it.
    db().command(u"INSERT INTO T_VENDE (CDVEN, DEVEN) VALUES (7, 'MARIA')"_s);
    Tf_confpdv f(contexto);
    // The order is the expected path of Enter: from edCodigo to edPdv and onward to edDiretorio,
    // with edVendedor followed by edObs.
    const QStringList ordem{u"edCodigo"_s, u"edPdv"_s,      u"edDataAtualizar"_s, u"edDataAtualizado"_s,
                            u"edVendedor"_s, u"edObs"_s,    u"edUltCarga"_s,      u"edUsuCarga"_s,
                            u"edDiretorio"_s};
    std::vector<LinhaDeTeclas> linhas = EnterEmOrdem(ordem);
    // This row comes last and visits edVendedor again, this time with a code typed, so the label
    // still shows its result when it is checked.
    linhas.push_back({.regra = "Enter on a salesperson code moves on and names them", .controle = u"edVendedor"_s,
                      .digitado = u"7"_s, .foco = u"edObs"_s});
    conferir(f, linhas);
    EXPECT_EQ(f.lbVendedor->text(), u"MARIA"_s);
}

VX_DB_TEST_SUITE(TeclasDosDispositivosTest);

} // namespace
} // namespace vx::test
