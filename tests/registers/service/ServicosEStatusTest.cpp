/*
 * Checks the rules for saving and deleting services and order statuses, straight on the register
 * classes with no screen. Each test builds a record, saves it, and compares what is read back by
 * the class or by SQL. Deletion is then tried while an order or the settings use the record and
 * again for one that nothing uses, so the order of the inserts decides which refusal is met.
 */
#include "core/util/Error.h"
#include "registers/service/CadastroDeServicos.h"
#include "tests/registers/service/ServiceFixture.h"

#include <gtest/gtest.h>

namespace vx::test {
namespace {

using namespace vx::registers;

class ServicosEStatusTest : public ServiceTest
{
protected:
    // A fresh object per call, so what one call reads comes from the database and not from an
    // object that an earlier call filled.
    CadastroDeServicos servicos() { return CadastroDeServicos(db()); }
    CadastroDeStatus status() { return CadastroDeStatus(db()); }
    int produtosDe(int servico) { return contar(u"SELECT COUNT(*) FROM t_servItens WHERE cdServ = ?"_s, {servico}); }
};

TEST_P(ServicosEStatusTest, AServiceKeepsEachProductOnce)
{
    Servico s;
    s.descServ = u"instalacao"_s;
    // Caught by hand because the message matters too; ADD_FAILURE reports a save that went
    // through.
    try {
        servicos().Salvar(s);
        ADD_FAILURE();
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"Selecionar Itens"_s);
    }
    const std::optional<ProdutoDeServico> filtro = servicos().Produto(Filtro);
    ASSERT_TRUE(filtro);
    EXPECT_FALSE(servicos().Produto(103)) << "not a service product";
    s.produtos = {*filtro, *filtro, *servicos().Produto(Gas)};
    const int codigo = servicos().Salvar(s);
    EXPECT_EQ(produtosDe(codigo), 2) << "the same product twice is stored once";
    EXPECT_EQ(servicos().Carregar(codigo)->descServ, u"INSTALACAO"_s);
    // Saving never removes links; "-" does, unless an order item uses the product.
    s.produtos = {*filtro};
    servicos().Salvar(s);
    EXPECT_EQ(produtosDe(codigo), 2);
    db().command(u"INSERT INTO t_os (autocod, cdcli, cdemp, situacao) VALUES (1, 10, 1, 'A')"_s);
    db().command(u"INSERT INTO t_osItens (cdOs, cdServ, cdItem, cdemp, cdstatus, quant) VALUES (1, ?, 100, 1, 1, 1)"_s,
                 {codigo});
    try {
        servicos().RemoverProduto(codigo, *filtro);
        ADD_FAILURE();
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), MensagemDeRegistroEmUso());
    }
    EXPECT_EQ(produtosDe(codigo), 2);
    servicos().RemoverProduto(codigo, *servicos().Produto(Gas));
    EXPECT_EQ(produtosDe(codigo), 1);
    // A service an order holds stays.
    db().command(u"INSERT INTO t_serv_os (cdOs, cdServ) VALUES (1, ?)"_s, {codigo});
    // No product line is chosen here, so the refusal has to come from the t_serv_os row.
    EXPECT_THROW(servicos().Excluir(codigo, std::nullopt), Error);
    EXPECT_TRUE(servicos().Carregar(codigo));
    // A service whose product on the selected line an order item uses stays, links and all.
    const int linksDaLimpeza = produtosDe(Limpeza);
    // The order item holding Filtro was written under the other service, so use is judged by the
    // product, not by the pair of service and product.
    try {
        servicos().Excluir(Limpeza, *filtro);
        ADD_FAILURE() << "the selected product is in an order";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), MensagemDeRegistroEmUso());
    }
    EXPECT_TRUE(servicos().Carregar(Limpeza));
    EXPECT_EQ(produtosDe(Limpeza), linksDaLimpeza);
    // Gas is in no order item, so the deletion goes on and takes the links with it.
    servicos().Excluir(Limpeza, servicos().Produto(Gas));
    EXPECT_FALSE(servicos().Carregar(Limpeza));
    EXPECT_EQ(produtosDe(Limpeza), 0);
}

TEST_P(ServicosEStatusTest, StatusFlagsAndTheirDeletion)
{
    StatusDaOS novo;
    novo.descStatus = u"orcamento"_s;
    const int codigo = status().Salvar(novo);
    const std::optional<StatusDaOS> lido = status().Carregar(codigo);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->descStatus, u"ORCAMENTO"_s);
    EXPECT_EQ(db().scalar(u"SELECT calcularEmOS || excluirOS || permitirTrocaTecnico FROM t_status WHERE autocod = ?"_s,
                          {codigo})
                  .toString(),
              u"NNN"_s)
        << "three empty boxes are stored as N";
    StatusDaOS editado = *lido;
    editado.calcularEmOS = editado.permitirTrocaTecnico = true;
    status().Salvar(editado);
    EXPECT_TRUE(status().Carregar(codigo)->calcularEmOS);
    EXPECT_FALSE(status().Carregar(codigo)->excluirOS);
    // Refused while items or the settings name it.
    db().command(u"INSERT INTO t_osItens (cdOs, cdServ, cdItem, cdemp, cdstatus, quant) VALUES (1, 1, 100, 1, ?, 1)"_s,
                 {codigo});
    // command gives the number of rows changed: 0 means t_config is empty and the row has to be
    // inserted.
    if (db().command(u"UPDATE t_config SET cdstatus = ?"_s, {Aguardando}) == 0)
        db().command(u"INSERT INTO t_config (cdstatus) VALUES (?)"_s, {Aguardando});
    // The two codes cover one reason each: codigo is in an order item, Aguardando in t_config.
    for (int usado : {codigo, Aguardando}) {
        try {
            status().Excluir(usado);
            ADD_FAILURE() << usado;
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), MensagemDeRegistroEmUso());
        }
    }
    status().Excluir(ForaDoTotal);
    EXPECT_FALSE(status().Carregar(ForaDoTotal));
}

// gtest runs a TEST_P only for a suite that is instantiated.
VX_DB_TEST_SUITE(ServicosEStatusTest);

} // namespace
} // namespace vx::test
