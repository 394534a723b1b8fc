/*
 * Imports order files into a database and checks what the import files, finds again, updates or
 * refuses. Most tests take a golden file of the order consultation, write it to a temporary
 * directory, sometimes with one field overwritten at its byte offset, and run
 * ImportarArquivoDoPedido on it. They then read the registers back by SQL. The tests of a stopped
 * import count rows before and after, since a failure on a late line must also leave nothing of
 * the earlier ones. The golden files put one record on each line, so a change in their line order
 * or field offsets breaks the indexes and offsets used here.
 */
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"
#include "stock/purchasing/ImportacaoDoPedido.h"
#include "tests/stock/purchasing/RecebimentoFixture.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include "vx_source_dir.h"

namespace vx::test {
namespace {

using stock::PedidoDeCompra;

// The name itself is data: after the 14 digits of the CNPJ come the sale number, company and
// seller, padded with zeros (2001, 1 and 3 here). A file saved under another name would not carry
// this origin.
const QString NomeDoArquivo = QStringLiteral("123456780001950000200100000001000003.txt");

// The order file the order consultation writes, as its golden folders hold it.
QByteArray arquivoDeOrigem(const char *caso)
{
    // The golden folders belong to the sales tests, so a change to what the consultation writes
    // reaches these tests with no copy to update.
    QFile f(QStringLiteral(VX_SOURCE_DIR "/tests/sales/orders/consultation/data/arquivo/%1/%2")
                .arg(QLatin1String(caso), NomeDoArquivo));
    // An EXPECT, because gtest's fatal ASSERT cannot be used in a function that returns a value.
    // If the open fails, the caller goes on with empty bytes and fails later too; this first
    // message tells the cause.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    return f.readAll();
}

// gtest builds a new object of this class for each test, so the tests share neither the directory
// nor any file written in it.
class ImportacaoDoPedidoTest : public RecebimentoTest
{
protected:
    // A NULL column reads as an empty string here, so a test that must tell the two apart looks at
    // the scalar itself with isNull().
    QString texto(const QString &sql, const QVariantList &valores = {}) { return db().scalar(sql, valores).toString(); }

    // Writes the bytes unchanged and returns the path to import. The default name is one
    // OrigemDoArquivo can read.
    QString gravar(const QByteArray &bytes, const QString &nome = NomeDoArquivo)
    {
        const QString caminho = pasta.filePath(nome);
        QFile f(caminho);
        // Truncate matters because a test may write several versions under the same name: a
        // shorter one must not keep the tail of the one before.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        // The QFile closes, and so flushes, when the function returns, which is before the caller
        // gets to import the path.
        return caminho;
    }

    qint64 linhas(const char *tabela)
    {
        // A table name cannot be bound as a parameter, so it goes into the SQL text. The names
        // passed in are literals of these tests.
        return contar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela)));
    }

    // The import of `caminho` with the sender's prices, stopped with a
    // message that begins with `inicio` and says nothing was kept.
    void importacaoParada(const QString &caminho, const char *inicio, const char *porque)
    {
        // Only Error is caught: an exception of another type leaves the helper and fails the test.
        // The checks in here are not fatal, so the caller still goes on to undo its injected fault
        // and to compare the tables.
        try {
            stock::ImportarArquivoDoPedido(db(), caminho, true, relogio);
            ADD_FAILURE() << porque;
        } catch (const Error &e) {
            // The literals hold accented Portuguese in UTF-8, so they are decoded as such; read as
            // Latin-1, "família" would never match.
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(inicio))) << e.message().toStdString();
            EXPECT_TRUE(e.message().endsWith(QStringLiteral("\nNada foi importado."))) << e.message().toStdString();
        }
    }

    // Removed with its contents when the test object is destroyed.
    QTemporaryDir pasta;
};

// A plain TEST, not a TEST_P: splitting the name needs no database.
TEST(OrigemDoArquivoDoPedido, PartesDoNomeDoArquivo)
{
    // Nothing is written at this path. Only the last part of it is read, so the directory must not
    // disturb the split.
    const stock::OrigemDoPedido o = stock::OrigemDoArquivo(QStringLiteral("/tmp/x/") + NomeDoArquivo);
    EXPECT_EQ(o.cnpj, QStringLiteral("12345678000195"));
    EXPECT_EQ(o.nrven, 2001);
    EXPECT_EQ(o.empven, 1);
    EXPECT_EQ(o.cdven, 3);
    // Two ways to be refused: a name with none of the parts, and one that starts with a full CNPJ
    // but has letters where the sale number's digits belong.
    EXPECT_THROW(stock::OrigemDoArquivo(QStringLiteral("pedido.txt")), Error);
    EXPECT_THROW(stock::OrigemDoArquivo(QStringLiteral("12345678000195ABCD0200100000001000003.txt")), Error);
}

// A path to no file: said in the user's words, nothing registered.
TEST_P(ImportacaoDoPedidoTest, ArquivoInexistenteDitoEmPortugues)
{
    // The name is a valid one and the directory is new and empty, so the missing file is the only
    // thing the import can complain about.
    const QString caminho = pasta.filePath(NomeDoArquivo);
    const qint64 fornecedores = linhas("T_FOR");
    try {
        stock::ImportarArquivoDoPedido(db(), caminho, false, relogio);
        ADD_FAILURE() << "a missing file imported";
    } catch (const Error &e) {
        // The whole message is compared, not just its start: there is no "Linha N do arquivo"
        // before it and no "Nada foi importado." after it, as there is when the import stops at a
        // line.
        EXPECT_EQ(e.message().toStdString(), QStringLiteral("O arquivo \"%1\" não existe.").arg(caminho).toStdString());
    }
    EXPECT_EQ(linhas("T_FOR"), fornecedores);
}

// Follows one full import from the registers to the order, then repeats it to show that a second
// run adds no rows. The asserts on keys are fatal because the later queries are built on those
// keys.
TEST_P(ImportacaoDoPedidoTest, ArquivoComPrecosCadastraOQueFaltaEMontaOPedido)
{
    const QString caminho = gravar(arquivoDeOrigem("pedido_com_precos"));
    const stock::PedidoImportado p = stock::ImportarArquivoDoPedido(db(), caminho, true, relogio);

    // The supplier, by its CNPJ.
    ASSERT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_FOR WHERE CNPJ_CPFFOR = '11222333000181'")), 1);
    // The key is drawn by the database, so it is looked up by CNPJ and not written here as a
    // number.
    EXPECT_EQ(p.fornecedor,
              contar(QStringLiteral("SELECT CDFOR FROM T_FOR WHERE CNPJ_CPFFOR = '11222333000181'")));
    EXPECT_EQ(texto(QStringLiteral("SELECT DEFOR FROM T_FOR WHERE CDFOR = ?"), {p.fornecedor}),
              QStringLiteral("FORNECEDOR AÇÚCAR E CIA LTDA"));
    EXPECT_EQ(texto(QStringLiteral("SELECT INSC_RGFOR FROM T_FOR WHERE CDFOR = ?"), {p.fornecedor}),
              QStringLiteral("110042490114"));
    EXPECT_EQ(texto(QStringLiteral("SELECT ATIVOFOR FROM T_FOR WHERE CDFOR = ?"), {p.fornecedor}), QStringLiteral("S"));

    // Group, sub-group under it, family under the sub-group.
    const qint64 grupo = contar(QStringLiteral("SELECT CDGRU FROM T_GRITENS WHERE DEGRU = 'MERCEARIA'"));
    ASSERT_GT(grupo, 0);
    // Each lookup uses the key found by the one before, so a row of the right name hung under the
    // wrong parent is not found.
    const qint64 sub = contar(QStringLiteral("SELECT CDSUB FROM T_SUBGR WHERE DESUB = 'GRÃOS' AND CDGRU = ?"), {grupo});
    ASSERT_GT(sub, 0) << "the sub-group attached to the group its record names";
    const qint64 familia =
        contar(QStringLiteral("SELECT CDFAMIT FROM T_FAMILIAIT WHERE DEFAMIT = 'ARROZ BRANCO' AND CDSBGRUIT = ?"), {sub});
    ASSERT_GT(familia, 0) << "the family attached to its sub-group";

    // The CST the shop had stays as it was; the NCM is new.
    EXPECT_EQ(linhas("T_CST"), 1);
    EXPECT_EQ(texto(QStringLiteral("SELECT DECST FROM T_CST WHERE CODCST = '000'")), QStringLiteral("TRIBUTADA"));
    EXPECT_EQ(texto(QStringLiteral("SELECT DECLAS FROM T_CLASFIS WHERE CODCLA = '10063021'")),
              QStringLiteral("ARROZ SEMIBRANQUEADO OU BRANQUEADO"));

    // Two products: rice (its third line found by bar code) and beans.
    ASSERT_EQ(p.itens.size(), 3);
    const int arroz = p.itens.at(0).cditem, feijao = p.itens.at(1).cditem;
    EXPECT_EQ(p.itens.at(2).cditem, arroz) << "the product the bar code found";
    EXPECT_NE(arroz, feijao);
    // The fixture's two products plus the rice and the beans.
    EXPECT_EQ(linhas("T_ITENS"), 4);
    // The sender's description is cut to 60 characters, which falls inside the last word, hence
    // "PREFERID".
    EXPECT_EQ(texto(QStringLiteral("SELECT DEITEM FROM T_ITENS WHERE CDITEM = ?"), {arroz}),
              QStringLiteral("ARROZ BRANCO TIPO 1 PACOTE DE CINCO QUILOS DA MARCA PREFERID"));
    EXPECT_EQ(contar(QStringLiteral("SELECT CDGRUIT FROM T_ITENS WHERE CDITEM = ?"), {arroz}), grupo);
    EXPECT_EQ(contar(QStringLiteral("SELECT SUBGRU FROM T_ITENS WHERE CDITEM = ?"), {arroz}), sub);
    EXPECT_EQ(contar(QStringLiteral("SELECT FAMILIAIT FROM T_ITENS WHERE CDITEM = ?"), {arroz}), familia);
    // The beans come without a family, which must be stored as NULL. The value is tested before
    // any conversion, since a null QVariant converted to a number gives 0 and would look like a
    // key.
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT FAMILIAIT FROM T_ITENS WHERE CDITEM = ?"), {feijao}).isNull());
    EXPECT_EQ(contar(QStringLiteral("SELECT CDFOR FROM T_ITENS WHERE CDITEM = ?"), {arroz}), p.fornecedor);
    EXPECT_EQ(texto(QStringLiteral("SELECT BARCODEIT FROM T_ITENS WHERE CDITEM = ?"), {arroz}),
              QStringLiteral("7891000000012"));
    EXPECT_EQ(texto(QStringLiteral("SELECT CLASFIS FROM T_ITENS WHERE CDITEM = ?"), {arroz}), QStringLiteral("10063021"));
    EXPECT_EQ(texto(QStringLiteral("SELECT MRCITEM FROM T_ITENS WHERE CDITEM = ?"), {arroz}), QStringLiteral("BOM GRÃO"));
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT QTEMBITEM FROM T_ITENS WHERE CDITEM = ?"), {arroz}), m("10"));
    // The sender's prices, on that product only.
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT VALCMP FROM T_ITENS WHERE CDITEM = ?"), {arroz}), m("4.5"));
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT CUSTO FROM T_ITENS WHERE CDITEM = ?"), {arroz}), m("5.25"));
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT PRECO FROM T_ITENS WHERE CDITEM = ?"), {arroz}), m("10"));
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT PRECOATAC FROM T_ITENS WHERE CDITEM = ?"), {arroz}), m("9"));
    // 52.5 is the cost as a percentage of the sale price, 5.25 / 10 × 100. It is not a markup over
    // cost, which would be about 90.48.
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT MARGEM FROM T_ITENS WHERE CDITEM = ?"), {arroz}), m("52.5"));
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT PRECO FROM T_ITENS WHERE CDITEM = 10")), m("25")) << "another product";
    // With a price of 0 that percentage would divide by zero, so the expected margin is 0.
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT MARGEM FROM T_ITENS WHERE CDITEM = ?"), {feijao}), m("0"))
        << "sold at 0 by the sender: no margin";
    // A zero balance in each store.
    for (int item : {arroz, feijao})
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_SALDOIT WHERE CDITEM = ? AND SALDO = 0"), {item}), 2)
            << item;

    // Onto the order as typed lines: the rice once.
    PedidoDeCompra pedido;
    // Three imported lines become two order lines: the third names a product already on the order,
    // so its key is reported in repetidas instead of being added again.
    const stock::LinhasAcrescentadas a = stock::AcrescentarAoPedido(db(), pedido, p, 1);
    EXPECT_EQ(a.acrescentadas, 2);
    EXPECT_EQ(a.repetidas, QList<int>{arroz});
    ASSERT_EQ(pedido.linhas.size(), 2);
    EXPECT_EQ(pedido.linhas[0].cditem, arroz);
    EXPECT_EQ(pedido.linhas[0].qtdeSol, m("2"));
    // The purchase price is optional. If it were absent, value_or gives zero and the comparison
    // fails with a readable message, where a plain dereference would be undefined behaviour.
    EXPECT_EQ(pedido.linhas[0].precpra.value_or(Currency()), m("10"));
    EXPECT_EQ(pedido.linhas[1].qtdeSol, m("1.5"));
    EXPECT_EQ(pedido.linhas[1].unditem, QStringLiteral("KG"));
    ASSERT_TRUE(pedido.importado.has_value());
    EXPECT_EQ(pedido.importado->nrven, 2001);

    // The same file again finds everything it needs.
    const qint64 produtos = linhas("T_ITENS"), fornecedores = linhas("T_FOR"), grupos = linhas("T_GRITENS"),
                 subgrupos = linhas("T_SUBGR"), familias = linhas("T_FAMILIAIT"), saldos = linhas("T_SALDOIT");
    const stock::PedidoImportado outra = stock::ImportarArquivoDoPedido(db(), caminho, true, relogio);
    EXPECT_EQ(outra.itens.at(0).cditem, arroz);
    EXPECT_EQ(outra.itens.at(1).cditem, feijao);
    EXPECT_EQ(linhas("T_ITENS"), produtos);
    EXPECT_EQ(linhas("T_FOR"), fornecedores);
    EXPECT_EQ(linhas("T_GRITENS"), grupos);
    EXPECT_EQ(linhas("T_SUBGR"), subgrupos);
    EXPECT_EQ(linhas("T_FAMILIAIT"), familias);
    EXPECT_EQ(linhas("T_SALDOIT"), saldos);
}

// The group and the product filed are stamped with the program's clock,
// not left to the database's default; the product the sender's prices
// changed gets a new change stamp.
TEST_P(ImportacaoDoPedidoTest, CadastrosDatadosPeloRelogio)
{
    // Black beans, while the file has FEIJÃO CARIOCA: a product the import must not touch. Its
    // 2020 stamps would show it if an update reached too many rows.
    db().command(QStringLiteral("INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, MRCITEM, UNDVEN, VALCMP, PRECO, CreatedAt, "
                                "updatedAt) VALUES (30, 1, 'FEIJÃO PRETO', '', 'KG', 7, 12, '2020-01-02 08:00:00', "
                                "'2020-01-02 08:00:00')"));
    const stock::PedidoImportado p =
        stock::ImportarArquivoDoPedido(db(), gravar(arquivoDeOrigem("pedido_com_precos")), true, relogio);
    ASSERT_EQ(p.itens.size(), 3);
    // Compares stamps as moments, not in whatever form the database driver returns them.
    const auto momento = [this](const QString &sql, const QVariantList &valores = {}) {
        return procedures::sql::dateTime(db().scalar(sql, valores));
    };
    // The clock is read after the import and compared for equality, so this relies on relogio
    // giving the same moment at each call.
    const QDateTime agora = relogio.now(), antes(QDate(2020, 1, 2), QTime(8, 0));
    // No WHERE is needed: the register of groups starts empty, so the only row is the one the file
    // brought.
    EXPECT_EQ(momento(QStringLiteral("SELECT CreatedAt FROM T_GRITENS")), agora);
    EXPECT_EQ(momento(QStringLiteral("SELECT updatedAt FROM T_GRITENS")), agora);
    const int arroz = p.itens.at(0).cditem;
    EXPECT_EQ(momento(QStringLiteral("SELECT CreatedAt FROM T_ITENS WHERE CDITEM = ?"), {arroz}), agora);
    const int feijao = p.itens.at(1).cditem;
    EXPECT_EQ(momento(QStringLiteral("SELECT CreatedAt FROM T_ITENS WHERE CDITEM = ?"), {feijao}), agora);
    EXPECT_EQ(momento(QStringLiteral("SELECT updatedAt FROM T_ITENS WHERE CDITEM = ?"), {feijao}), agora);
    // The rice's later lines update it: the table's change stamp takes over.
    ASSERT_EQ(p.itens.at(2).cditem, arroz);
    // The table's own stamp is not taken from relogio, so its exact value is unknown here; the
    // test can only ask that it be later than 2020.
    EXPECT_GT(momento(QStringLiteral("SELECT updatedAt FROM T_ITENS WHERE CDITEM = ?"), {arroz}), antes);
    EXPECT_EQ(momento(QStringLiteral("SELECT updatedAt FROM T_ITENS WHERE CDITEM = 30")), antes) << "not in the file";
}

TEST_P(ImportacaoDoPedidoTest, SemPrecosORegistroDaCompraEntraNoProdutoNovo)
{
    // The shop already has the beans under that description and brand.
    db().command(QStringLiteral("INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, MRCITEM, UNDVEN, VALCMP, PRECO) VALUES "
                                "(30, 1, 'FEIJÃO CARIOCA', '', 'KG', 7, 12)"));
    // The file without the sender's prices, imported without asking for them: the product columns
    // can then be filled only from the order record.
    const stock::PedidoImportado p =
        stock::ImportarArquivoDoPedido(db(), gravar(arquivoDeOrigem("pedido_sem_precos")), false, relogio);
    ASSERT_EQ(p.itens.size(), 3);
    EXPECT_EQ(p.itens.at(1).cditem, 30);
    const int arroz = p.itens.at(0).cditem;
    // 10 is what this order pays. With the sender's prices, the same column receives 4.5 for this
    // product.
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT VALCMP FROM T_ITENS WHERE CDITEM = ?"), {arroz}), m("10"))
        << "the record's purchase price";
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT PRECO FROM T_ITENS WHERE CDITEM = ?"), {arroz}), m("0"))
        << "no sale price without the sender's";
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT PRECO FROM T_ITENS WHERE CDITEM = 30")), m("12")) << "left alone";
}

// The sender's prices asked of a file written without them: refused, and
// the prices of the products the shop has stay as they are.
TEST_P(ImportacaoDoPedidoTest, PrecosDoRemetentePedidosAUmArquivoSemPrecos)
{
    // The five prices all differ, so the loop below would show not only a change but also one
    // column's value written into another.
    db().command(QStringLiteral("INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, MRCITEM, UNDVEN, VALCMP, CUSTO, PRECO, "
                                "PRECOMIN, PRECOATAC) VALUES (30, 1, 'FEIJÃO CARIOCA', '', 'KG', 7, 6.5, 12, 11, 10)"));
    const qint64 produtos = linhas("T_ITENS");
    importacaoParada(gravar(arquivoDeOrigem("pedido_sem_precos")),
                     "Linha 8 do arquivo: O arquivo não traz os preços do remetente",
                     "the sender's prices taken from a file without them");
    EXPECT_EQ(linhas("T_ITENS"), produtos);
    for (const auto &[coluna, valor] : {std::pair{"VALCMP", "7"}, std::pair{"CUSTO", "6.5"}, std::pair{"PRECO", "12"},
                                        std::pair{"PRECOMIN", "11"}, std::pair{"PRECOATAC", "10"}})
        EXPECT_EQ(dinheiro(QStringLiteral("SELECT %1 FROM T_ITENS WHERE CDITEM = 30").arg(QLatin1String(coluna))),
                  m(valor))
            << coluna;
    for (const char *t : {"T_GRITENS", "T_SUBGR", "T_FAMILIAIT", "T_CLASFIS"})
        EXPECT_EQ(linhas(t), 0) << t;
}

// The CNPJ selects the candidates and the state registration chooses among them. Supplier 40 has
// the lower key, so a lookup that took the first row of the CNPJ would return 40 and fail.
TEST_P(ImportacaoDoPedidoTest, FornecedorJaCadastradoPeloCnpjEPelaInscricao)
{
    // The file's supplier is registered twice under its CNPJ: first with
    // another state registration, then with the file's.
    db().command(QStringLiteral("INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, CNPJ_CPFFOR, INSC_RGFOR) VALUES "
                                "(40, 1, 'ACUCAR E CIA DEPOSITO', '11222333000181', '110099990001'), "
                                "(41, 2, 'ACUCAR E CIA', '11222333000181', '110042490114')"));
    const qint64 fornecedores = linhas("T_FOR");
    const QString caminho = gravar(arquivoDeOrigem("pedido_sem_precos"));
    const stock::PedidoImportado p = stock::ImportarArquivoDoPedido(db(), caminho, false, relogio);
    EXPECT_EQ(linhas("T_FOR"), fornecedores) << "no supplier created";
    EXPECT_EQ(p.fornecedor, 41) << "the row of the same state registration";
    ASSERT_FALSE(p.itens.isEmpty());
    EXPECT_EQ(contar(QStringLiteral("SELECT CDFOR FROM T_ITENS WHERE CDITEM = ?"), {p.itens.at(0).cditem}), 41);
    EXPECT_EQ(texto(QStringLiteral("SELECT DEFOR FROM T_FOR WHERE CDFOR = 41")), QStringLiteral("ACUCAR E CIA"))
        << "the register left as it was";

    // Only the row of the other registration: that one.
    db().command(QStringLiteral("DELETE FROM T_FOR WHERE CDFOR = 41"));
    // With 41 gone, supplier 40 is taken although its state registration differs: the registration
    // is a preference, not a condition, and no third supplier is created.
    EXPECT_EQ(stock::ImportarArquivoDoPedido(db(), caminho, false, relogio).fornecedor, 40);
    EXPECT_EQ(linhas("T_FOR"), fornecedores - 1);
}

TEST_P(ImportacaoDoPedidoTest, LinhaRuimNomeadaENadaFica)
{
    QByteArray bytes = arquivoDeOrigem("pedido_sem_precos");
    QList<QByteArray> partes = bytes.split('\n');
    // Line 9, the beans: a quantity that is no number.
    ASSERT_TRUE(partes.at(8).startsWith("008"));
    QByteArray &feijao = partes[8];
    // Twelve bytes replace twelve bytes. The line keeps its length, so the import has to fail on
    // the number and not on the size of the record. The reference points into partes and must not
    // be used after the list is assigned again below.
    feijao.replace(390, 12, QByteArray("UM E MEIO   "));
    const qint64 produtos = linhas("T_ITENS"), fornecedores = linhas("T_FOR");
    try {
        stock::ImportarArquivoDoPedido(db(), gravar(partes.join('\n')), false, relogio);
        ADD_FAILURE() << "a bad quantity was imported";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Linha 9 do arquivo:"))) << e.message().toStdString();
    }
    EXPECT_EQ(linhas("T_ITENS"), produtos);
    EXPECT_EQ(linhas("T_FOR"), fornecedores);
    for (const char *t : {"T_GRITENS", "T_SUBGR", "T_FAMILIAIT", "T_CLASFIS"})
        EXPECT_EQ(linhas(t), 0) << t;

    // A line of a length no record has.
    partes = arquivoDeOrigem("pedido_sem_precos").split('\n');
    // Only the length is wrong: the first 20 bytes keep the start of the record, and the carriage
    // return that split() leaves at the end of a line is put back.
    partes[3] = partes.at(3).left(20) + '\r';
    try {
        stock::ImportarArquivoDoPedido(db(), gravar(partes.join('\n')), false, relogio);
        ADD_FAILURE() << "a cut line was imported";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Linha 4 do arquivo:"))) << e.message().toStdString();
    }
    EXPECT_EQ(linhas("T_FOR"), fornecedores);
}

// A family is the same one only if its name, group and sub-group all match. Family 25 agrees in
// name and sub-group 15 but stands under group 8; taking it would give a product of group 7 a
// family from another group.
TEST_P(ImportacaoDoPedidoTest, FamiliaSobOGrupoEOSubgrupoDoRegistro)
{
    // The shop has the file's group and sub-group, and a family of the
    // file's name and sub-group filed under another group.
    db().command(QStringLiteral("INSERT INTO T_GRITENS (CDGRU, DEGRU, ATIVO) VALUES (7, 'MERCEARIA', 'S'), "
                                "(8, 'LIMPEZA', 'S')"));
    db().command(QStringLiteral("INSERT INTO T_SUBGR (CDSUB, CDGRU, DESUB) VALUES (15, 7, 'GRÃOS')"));
    db().command(QStringLiteral("INSERT INTO T_FAMILIAIT (CDFAMIT, DEFAMIT, CDGRUIT, CDSBGRUIT) VALUES "
                                "(25, 'ARROZ BRANCO', 8, 15)"));
    const QString caminho = gravar(arquivoDeOrigem("pedido_com_precos"));
    const stock::PedidoImportado p = stock::ImportarArquivoDoPedido(db(), caminho, true, relogio);
    EXPECT_EQ(linhas("T_GRITENS"), 2);
    EXPECT_EQ(linhas("T_SUBGR"), 1);
    ASSERT_EQ(linhas("T_FAMILIAIT"), 2) << "the family of the other group is not this one";
    // The two rows asserted above leave just one that is not 25, so this is the family the import
    // filed.
    const qint64 familia = contar(QStringLiteral("SELECT CDFAMIT FROM T_FAMILIAIT WHERE CDFAMIT <> 25"));
    EXPECT_EQ(texto(QStringLiteral("SELECT DEFAMIT FROM T_FAMILIAIT WHERE CDFAMIT = ?"), {familia}),
              QStringLiteral("ARROZ BRANCO"));
    EXPECT_EQ(contar(QStringLiteral("SELECT CDGRUIT FROM T_FAMILIAIT WHERE CDFAMIT = ?"), {familia}), 7);
    EXPECT_EQ(contar(QStringLiteral("SELECT CDSBGRUIT FROM T_FAMILIAIT WHERE CDFAMIT = ?"), {familia}), 15);
    ASSERT_FALSE(p.itens.isEmpty());
    EXPECT_EQ(contar(QStringLiteral("SELECT CDGRUIT FROM T_ITENS WHERE CDITEM = ?"), {p.itens.at(0).cditem}), 7);
    EXPECT_EQ(contar(QStringLiteral("SELECT SUBGRU FROM T_ITENS WHERE CDITEM = ?"), {p.itens.at(0).cditem}), 15);
    EXPECT_EQ(contar(QStringLiteral("SELECT FAMILIAIT FROM T_ITENS WHERE CDITEM = ?"), {p.itens.at(0).cditem}), familia);

    // The same file again finds the family it filed.
    stock::ImportarArquivoDoPedido(db(), caminho, true, relogio);
    EXPECT_EQ(linhas("T_FAMILIAIT"), 2);
}

// The shop's group, sub-group, family and product keyed in other letter
// case than the sender's file writes them: found, not filed a second time.
TEST_P(ImportacaoDoPedidoTest, RegistrosDaLojaAchadosEmOutraCaixaDeLetras)
{
    // "Grãos" against the file's "GRÃOS" makes the comparison fold accented letters too, which
    // folding only A to Z would not do.
    db().command(QStringLiteral("INSERT INTO T_GRITENS (CDGRU, DEGRU, ATIVO) VALUES (7, 'Mercearia', 'S')"));
    db().command(QStringLiteral("INSERT INTO T_SUBGR (CDSUB, CDGRU, DESUB) VALUES (15, 7, 'Grãos')"));
    db().command(QStringLiteral("INSERT INTO T_FAMILIAIT (CDFAMIT, DEFAMIT, CDGRUIT, CDSBGRUIT) VALUES "
                                "(25, 'Arroz Branco', 7, 15)"));
    // Product 31 carries the description already cut to 60 characters, so the file's text has to
    // be cut before it is compared. None of the three rows has a bar code, which matters for the
    // file's third line.
    db().command(QStringLiteral("INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, MRCITEM, UNDVEN, VALCMP, PRECO) VALUES "
                                "(30, 1, 'Feijão Carioca', '', 'KG', 7, 12), "
                                "(31, 1, 'Arroz Branco Tipo 1 Pacote de Cinco Quilos da Marca Preferid', 'Bom Grão', "
                                "'PCT', 9, 15), (32, 1, 'Arroz Branco', '', 'PCT', 8, 14)"));
    const qint64 produtos = linhas("T_ITENS");
    const stock::PedidoImportado p =
        stock::ImportarArquivoDoPedido(db(), gravar(arquivoDeOrigem("pedido_sem_precos")), false, relogio);
    EXPECT_EQ(linhas("T_GRITENS"), 1) << texto(QStringLiteral("SELECT MAX(DEGRU) FROM T_GRITENS")).toStdString();
    EXPECT_EQ(linhas("T_SUBGR"), 1);
    EXPECT_EQ(linhas("T_FAMILIAIT"), 1);
    EXPECT_EQ(linhas("T_ITENS"), produtos) << "no product filed again";
    ASSERT_EQ(p.itens.size(), 3);
    EXPECT_EQ(p.itens.at(0).cditem, 31) << "the rice by its description and brand";
    EXPECT_EQ(p.itens.at(1).cditem, 30) << "the beans by their description";
    // In a shop without the rice, this line finds the product the first line has just filed with
    // its bar code. Here the first line matched product 31 by description and brand, and 31 has no
    // bar code, so the lookup falls back to the description and reaches 32.
    EXPECT_EQ(p.itens.at(2).cditem, 32) << "the bar code no product carries: by the description";
    EXPECT_EQ(texto(QStringLiteral("SELECT DEGRU FROM T_GRITENS")), QStringLiteral("Mercearia")) << "left as keyed";
}

// A sub-group's and a family's description longer than the register keeps,
// cut where a blank falls: filed without that blank, and found by the next
// import of the file instead of filed again.
TEST_P(ImportacaoDoPedidoTest, DescricaoCortadaNumBrancoAchadaNaImportacaoSeguinte)
{
    QList<QByteArray> partes = arquivoDeOrigem("pedido_com_precos").split('\n');
    ASSERT_TRUE(partes.at(3).startsWith("004"));
    ASSERT_TRUE(partes.at(4).startsWith("005"));
    // Their 30th letters are blanks.
    partes[3].replace(15, 45, QByteArray("GRAOS INTEGRAIS DE ARROZ TIPO 1 A GRANEL").leftJustified(45, ' '));
    partes[4].replace(21, 45, QByteArray("FEIJOES DE CORDA E DE ARRANCA DA VARZEA").leftJustified(45, ' '));
    const QString caminho = gravar(partes.join('\n'));
    const stock::PedidoImportado p = stock::ImportarArquivoDoPedido(db(), caminho, true, relogio);
    ASSERT_EQ(linhas("T_SUBGR"), 1);
    ASSERT_EQ(linhas("T_FAMILIAIT"), 1);
    // Cut to 30 letters, the text ends in a blank; 29 remain once it is dropped. A lookup with the
    // uncut text, or with the blank still on it, may miss this row and file a second one.
    EXPECT_EQ(texto(QStringLiteral("SELECT DESUB FROM T_SUBGR")), QStringLiteral("GRAOS INTEGRAIS DE ARROZ TIPO"));
    EXPECT_EQ(texto(QStringLiteral("SELECT DEFAMIT FROM T_FAMILIAIT")), QStringLiteral("FEIJOES DE CORDA E DE ARRANCA"));
    const qint64 sub = contar(QStringLiteral("SELECT CDSUB FROM T_SUBGR"));
    const qint64 familia = contar(QStringLiteral("SELECT CDFAMIT FROM T_FAMILIAIT"));
    ASSERT_FALSE(p.itens.isEmpty());
    EXPECT_EQ(contar(QStringLiteral("SELECT SUBGRU FROM T_ITENS WHERE CDITEM = ?"), {p.itens.at(0).cditem}), sub);

    const stock::PedidoImportado outra = stock::ImportarArquivoDoPedido(db(), caminho, true, relogio);
    EXPECT_EQ(linhas("T_SUBGR"), 1) << "the sub-group filed by the first import";
    EXPECT_EQ(linhas("T_FAMILIAIT"), 1) << "the family filed by the first import";
    ASSERT_FALSE(outra.itens.isEmpty());
    EXPECT_EQ(outra.itens.at(0).cditem, p.itens.at(0).cditem);
    EXPECT_EQ(contar(QStringLiteral("SELECT FAMILIAIT FROM T_ITENS WHERE CDITEM = ?"), {p.itens.at(0).cditem}),
              familia);
}

// Makes one register after another refuse its row and checks that the message names the file line
// and the step. The cases follow the order of the lines, because each needs the steps before it to
// succeed.
TEST_P(ImportacaoDoPedidoTest, RegistroRecusadoNomeiaOPassoENadaFica)
{
    // The file's tax situation is new to the shop, so its row is written.
    db().command(QStringLiteral("DELETE FROM T_CST"));
    // The beans are in the register: the sender's prices update them.
    db().command(QStringLiteral("INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, MRCITEM, UNDVEN, VALCMP, PRECO) VALUES "
                                "(30, 1, 'FEIJÃO CARIOCA', '', 'KG', 7, 12)"));
    struct Caso
    {
        const char *tabela, *evento, *inicio;
    };
    const Caso casos[] = {
        {"T_FOR", "INSERT", "Linha 2 do arquivo: Fornecedor: "},
        {"T_GRITENS", "INSERT", "Linha 3 do arquivo: grupos: "},
        {"T_SUBGR", "INSERT", "Linha 4 do arquivo: sub-grupos: "},
        {"T_FAMILIAIT", "INSERT", "Linha 5 do arquivo: família do item: "},
        {"T_CST", "INSERT", "Linha 6 do arquivo: Situação Tributária: "},
        {"T_CLASFIS", "INSERT", "Linha 7 do arquivo: Classificação Fiscal: "},
        {"T_ITENS", "INSERT", "Linha 8 do arquivo: Cadastro de Produtos: "},
        {"T_ITENS", "UPDATE", "Linha 9 do arquivo: Erro no Item: FEIJÃO CARIOCA: "},
    };
    const QString caminho = gravar(arquivoDeOrigem("pedido_com_precos"));
    const qint64 produtos = linhas("T_ITENS");
    qint64 fornecedores = linhas("T_FOR");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.inicio);
        // The fault is removed before the next case. Left in place, it would stop the later
        // imports at its own earlier line and every message after it would be the wrong one.
        injectFailure(db(), QString::fromLatin1(c.tabela), QString::fromLatin1(c.evento));
        importacaoParada(caminho, c.inicio, "imported with a register refusing its row");
        removeInjectedFailure(db(), QString::fromLatin1(c.tabela));
        EXPECT_EQ(linhas("T_ITENS"), produtos);
        EXPECT_EQ(linhas("T_FOR"), fornecedores);
        for (const char *t : {"T_GRITENS", "T_SUBGR", "T_FAMILIAIT", "T_CST", "T_CLASFIS"})
            EXPECT_EQ(linhas(t), 0) << t;
        // The sender sells the beans at 0, so an update that survived the stop would show 0 here
        // instead of 12.
        EXPECT_EQ(dinheiro(QStringLiteral("SELECT PRECO FROM T_ITENS WHERE CDITEM = 30")), m("12"));
        // From the next step on the supplier is found: a key drawn by a
        // rolled-back insert is not drawn again, and the fixture's own keys
        // are ahead.
        if (QLatin1String(c.tabela) == QLatin1String("T_FOR")) {
            // Same CNPJ and state registration as the file's supplier, so the later cases find
            // this row. The expected count goes up by one for it.
            db().command(QStringLiteral("INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, CNPJ_CPFFOR, INSC_RGFOR) VALUES "
                                        "(90, 1, 'ACUCAR E CIA', '11222333000181', '110042490114')"));
            ++fornecedores;
        }
    }

    // A cost that is no number in the rice's line names the item.
    QList<QByteArray> partes = arquivoDeOrigem("pedido_com_precos").split('\n');
    ASSERT_TRUE(partes.at(7).startsWith("008"));
    // Again twelve bytes for twelve, so the line keeps its length. The message is expected to
    // quote the text without its padding.
    partes[7].replace(594, 12, QByteArray("CINCO       "));
    try {
        stock::ImportarArquivoDoPedido(db(), gravar(partes.join('\n')), true, relogio);
        ADD_FAILURE() << "a cost that is no number was imported";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Linha 8 do arquivo: Erro no Item: ARROZ BRANCO TIPO 1 ")))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("\"CINCO\""))) << e.message().toStdString();
    }
    EXPECT_EQ(linhas("T_ITENS"), produtos);
}

// A register that cannot be read stops the import under the step that
// looked it up, and nothing is kept.
TEST_P(ImportacaoDoPedidoTest, RegistroIlegivelNomeiaABuscaENadaFica)
{
    struct Caso
    {
        const char *tabela, *inicio;
    };
    const Caso casos[] = {
        {"T_FOR", "Linha 2 do arquivo: busca o código do Fornecedor cadastrado: "},
        {"T_GRITENS", "Linha 3 do arquivo: grupos: "},
        {"T_SUBGR", "Linha 4 do arquivo: sub-grupos: "},
        {"T_FAMILIAIT", "Linha 5 do arquivo: família do item: "},
        {"T_CST", "Linha 6 do arquivo: busca o código da CST cadastrada: "},
        {"T_CLASFIS", "Linha 7 do arquivo: busca o código da NCM cadastrada: "},
    };
    const QString caminho = gravar(arquivoDeOrigem("pedido_com_precos"));
    const qint64 produtos = linhas("T_ITENS"), fornecedores = linhas("T_FOR"), cst = linhas("T_CST");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tabela);
        const QString tabela = QString::fromLatin1(c.tabela);
        // Renaming the table makes any query on it fail while its rows stay intact. It must get
        // its name back before the counts below, which read the same table.
        db().command(QStringLiteral("ALTER TABLE %1 RENAME TO %1_FORA").arg(tabela));
        importacaoParada(caminho, c.inicio, "imported with a register that cannot be read");
        db().command(QStringLiteral("ALTER TABLE %1_FORA RENAME TO %1").arg(tabela));
        EXPECT_EQ(linhas("T_ITENS"), produtos);
        EXPECT_EQ(linhas("T_FOR"), fornecedores);
        EXPECT_EQ(linhas("T_CST"), cst);
        for (const char *t : {"T_GRITENS", "T_SUBGR", "T_FAMILIAIT", "T_CLASFIS"})
            EXPECT_EQ(linhas(t), 0) << t;
    }
}

// A zero balance for each imported product in every store that keeps stock
// (not a sales representative's), unless the store already holds the
// product's row; a row of the product kept under another company's
// register does not count as it.
TEST_P(ImportacaoDoPedidoTest, SaldoZeradoNasLojasQueNaoSaoRepresentantes)
{
    // Gives store 2 an explicit 'N', so that whether it counts as a store that keeps stock does
    // not depend on the fixture.
    db().command(QStringLiteral("UPDATE T_EMP SET REPRESN = 'N' WHERE CDEMP = 2"));
    db().command(QStringLiteral("INSERT INTO T_EMP (CDEMP, APELIDO, CIDEMP, ESTEMP, REPRESN) VALUES "
                                "(3, 'REPRESENTANTE', 'ITACOATIARA', 'AM', 'S'), (4, 'DEPOSITO', 'MANACAPURU', 'AM', 'N')"));
    db().command(QStringLiteral("INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, MRCITEM, UNDVEN, VALCMP, PRECO) VALUES "
                                "(30, 1, 'FEIJÃO CARIOCA', '', 'KG', 7, 12)"));
    // The rows the register gives a new product, replaced by the stock
    // this one has.
    db().command(QStringLiteral("DELETE FROM T_SALDOIT WHERE CDITEM = 30"));
    // Store 2 already holds the product under company 1, so it gets no new row. Store 4 holds it
    // only under company 2, so a zero row for company 1 is still due.
    db().command(QStringLiteral("INSERT INTO T_SALDOIT (CDEMP, CDITEM, EMPITEM, SALDO) VALUES (2, 30, 1, 7), "
                                "(4, 30, 2, 3)"));
    const stock::PedidoImportado p =
        stock::ImportarArquivoDoPedido(db(), gravar(arquivoDeOrigem("pedido_sem_precos")), false, relogio);
    ASSERT_EQ(p.itens.size(), 3);
    ASSERT_EQ(p.itens.at(1).cditem, 30) << "the beans the shop had";
    // Writes each row as store/company:balance in a fixed order, so one comparison covers missing,
    // extra and changed rows at once.
    const auto saldos = [this](int cditem) {
        QStringList l;
        QSqlQuery q = db().exec(QStringLiteral("SELECT CDEMP, EMPITEM, SALDO FROM T_SALDOIT WHERE CDITEM = ? "
                                               "ORDER BY CDEMP, EMPITEM"),
                                {cditem});
        while (q.next())
            l << QStringLiteral("%1/%2:%3")
                     .arg(q.value(0).toInt())
                     .arg(q.value(1).toInt())
                     .arg(procedures::sql::money(q.value(2)).toString());
        return l.join(u' ').toStdString();
    };
    EXPECT_EQ(saldos(30), "1/1:0,00 2/1:7,00 4/1:0,00 4/2:3,00")
        << "none in the representative's store 3, store 2's balance kept, store 4's row of company 2 left beside "
           "the new one";
}

// A product the shop keeps under the sender's bar code but its own
// description and brand: the rice lines go to it, under its register
// description and brand, with the sender's prices; no rice is filed again.
TEST_P(ImportacaoDoPedidoTest, ProdutoDoCodigoDeBarrasFicaComSuaDescricaoEMarca)
{
    // The bar code is stored with a blank on each side, so the match has to ignore them. The three
    // prices differ from the sender's, which makes the overwriting visible below.
    db().command(QStringLiteral("INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, MRCITEM, UNDVEN, BARCODEIT, VALCMP, CUSTO, "
                                "PRECO) VALUES (33, 1, 'Arroz da Casa 5kg', 'Casa Nobre', 'PCT', ' 7891000000012 ', "
                                "3.1, 3.4, 6.8)"));
    const qint64 produtos = linhas("T_ITENS");
    const stock::PedidoImportado p =
        stock::ImportarArquivoDoPedido(db(), gravar(arquivoDeOrigem("pedido_com_precos")), true, relogio);
    ASSERT_EQ(p.itens.size(), 3);
    EXPECT_EQ(p.itens.at(0).cditem, 33);
    EXPECT_EQ(p.itens.at(2).cditem, 33);
    EXPECT_EQ(linhas("T_ITENS"), produtos + 1) << "the beans only";
    // The bar code decides which product it is, and its description and brand stay the shop's own.
    // The prices and the NCM are replaced by those of the file: 3.1 becomes 4.5, 3.4 becomes 5.25
    // and 6.8 becomes 10.
    EXPECT_EQ(texto(QStringLiteral("SELECT DEITEM FROM T_ITENS WHERE CDITEM = 33")), QStringLiteral("Arroz da Casa 5kg"));
    EXPECT_EQ(texto(QStringLiteral("SELECT MRCITEM FROM T_ITENS WHERE CDITEM = 33")), QStringLiteral("Casa Nobre"));
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT VALCMP FROM T_ITENS WHERE CDITEM = 33")), m("4.5"));
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT CUSTO FROM T_ITENS WHERE CDITEM = 33")), m("5.25"));
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT PRECO FROM T_ITENS WHERE CDITEM = 33")), m("10"));
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT MARGEM FROM T_ITENS WHERE CDITEM = 33")), m("52.5"));
    EXPECT_EQ(texto(QStringLiteral("SELECT CLASFIS FROM T_ITENS WHERE CDITEM = 33")), QStringLiteral("10063021"));
}

// "SEM GTIN" and "0" are what a register keeps for a product without a
// bar code (the invoice import files them so): a line that carries one is
// found by its description and brand, never as the first product of the
// shop that has no bar code either.
TEST_P(ImportacaoDoPedidoTest, SemCodigoDeBarrasAchadoPelaDescricao)
{
    db().command(QStringLiteral("INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, MRCITEM, UNDVEN, VALCMP, PRECO) VALUES "
                                "(30, 1, 'FEIJÃO CARIOCA', '', 'KG', 7, 12)"));
    // The mixed-case "Sem Gtin" is there so that the marker is recognised whatever its letter
    // case.
    const struct
    {
        int cditem;
        const char *registrado, *noArquivo;
    } casos[] = {{34, "SEM GTIN", "SEM GTIN"}, {35, "Sem Gtin", "Sem Gtin"}, {36, "0", "0"}};
    // All three products are in the register before the first import. If the marker were looked up
    // as a bar code, one of these oils would be found and not the beans, product 30.
    for (const auto &c : casos)
        db().command(QStringLiteral("INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, MRCITEM, UNDVEN, BARCODEIT, VALCMP, "
                                    "PRECO) VALUES (?, 1, 'ÓLEO DE SOJA', '', 'UN', ?, 6, 9)"),
                     {c.cditem, QString::fromLatin1(c.registrado)});
    for (const auto &c : casos) {
        SCOPED_TRACE(c.noArquivo);
        QList<QByteArray> partes = arquivoDeOrigem("pedido_sem_precos").split('\n');
        ASSERT_TRUE(partes.at(8).startsWith("008"));
        // Padded to the 18 bytes of the field, so the record keeps its length.
        partes[8].replace(437, 18, QByteArray(c.noArquivo).leftJustified(18, ' '));
        const stock::PedidoImportado p =
            stock::ImportarArquivoDoPedido(db(), gravar(partes.join('\n')), false, relogio);
        ASSERT_EQ(p.itens.size(), 3);
        EXPECT_EQ(p.itens.at(1).cditem, 30) << "the beans by their description";
    }
    // Counted once after three imports into the same database: none of them filed the beans a
    // second time.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_ITENS WHERE DEITEM = 'FEIJÃO CARIOCA'")), 1);
}

// TEST_P only defines the cases; gtest runs them for the parameters the suite is instantiated
// with. The plain TEST above does not depend on this line.
VX_DB_TEST_SUITE(ImportacaoDoPedidoTest);

} // namespace
} // namespace vx::test
