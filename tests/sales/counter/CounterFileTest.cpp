/*
 * Writes the counter's item file into a temporary folder, then reads it back or restores a sale
 * from it, checking the sale and the files left on disk. ArquivoDeItens owns the folder's files,
 * VendaDoPdv is the sale in memory, and ExtrairItens fills the second from the first. It asks the
 * callbacks in FonteDaRestauracao what is still registered or already saved. Stored bytes are
 * pinned by golden folders, while the restore tests first write an interrupted sale and then
 * extract it into an empty one. The temporary folder is the only state that a writer and a later
 * reader share.
 */
#include "core/util/Error.h"
#include "tests/support/GoldenFolder.h"
#include "sales/counter/ArquivoDeItens.h"
#include "sales/counter/VendaDoPdv.h"
#include "tests/support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include "vx_source_dir.h"

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::sales;

// The macro must expand to a string literal, because the compiler joins it to the path that
// follows.
const QString Golden = QStringLiteral(VX_SOURCE_DIR "/tests/sales/data/itens_sys");

// The text must parse as an invariant number with a point, such as "4.99". The result is
// dereferenced without a check, so use this for fixed test values only.
Currency inv(const QString &t)
{
    return *Currency::parseInvariant(t);
}

LinhaDoArquivo linhaDe(const QJsonObject &o)
{
    // Amounts must be JSON strings in entrada.json: toString() on a JSON number gives an empty
    // string, which inv() cannot take. A missing numero or empitem reads as 0. The cancelled flag
    // is not filled here, since cancels are applied to the file afterwards.
    LinhaDoArquivo l;
    l.numero = o[u"numero"].toInt();
    l.cditem = o[u"cditem"].toString();
    l.deitem = o[u"deitem"].toString();
    l.quantidade = inv(o[u"quantidade"].toString());
    l.preco = inv(o[u"preco"].toString());
    l.total = inv(o[u"total"].toString());
    l.peso = inv(o[u"peso"].toString());
    l.empitem = o[u"empitem"].toInt();
    return l;
}

// Each golden folder: the lines written one by one and the cancels applied
// give the stored file byte for byte.
class CounterFileGolden : public ::testing::TestWithParam<QString>
{
};

TEST_P(CounterFileGolden, StoredFileByteForByte)
{
    const QString caso = GetParam();
    const QJsonObject entrada = QJsonDocument::fromJson(readGoldenFile(Golden + u'/' + caso + u"/entrada.json"_s)).object();
    QTemporaryDir dir;
    ArquivoDeItens arquivo(dir.path());
    // A price table goes beside the lines; the lines keep their layout.
    const int tabela = entrada[u"tabela"].toInt();
    // A folder without a "tabela" entry gives 0, which stands for no price table. The checks at
    // the end then expect 0 back and no table file.
    arquivo.DefinirTabela(tabela);
    for (const QJsonValue &l : entrada[u"linhas"].toArray())
        arquivo.GravaItens(linhaDe(l.toObject()));
    // Cancels name lines by number and run after every line has been written, so the golden file
    // also covers changing a line that is already stored.
    for (const QJsonValue &n : entrada[u"cancelar"].toArray())
        arquivo.MarcarCancelado(n.toInt());
    const QByteArray escrito = readFile(arquivo.caminho());
    // The artifact is written before the comparison, so the bytes produced can be inspected when
    // they differ from the golden file.
    writeArtifact(u"sales"_s, caso + u"-Itens.sys"_s, escrito);
    compareWithGolden(Golden + u'/' + caso + u"/Itens.sys"_s, escrito);
    EXPECT_EQ(arquivo.TabelaGravada(), tabela);
    EXPECT_EQ(QFile::exists(arquivo.caminhoDaTabela()), tabela > 0);
    EXPECT_FALSE(QDir(dir.path()).entryList(QDir::Files).join(u',').contains(u".tmp"_s))
        << "no temporary file is left behind";
}

VX_GOLDEN_CASES(CounterFileGolden, Golden, u"*"_s, u"entrada.json"_s);

// A line is formatted and parsed back without touching the disk. The quantity takes 13 characters
// from offset 87 and carries four implied decimals: 0.5 x 10000 = 5000, padded with zeros on the
// left.
TEST(CounterFileTest, LinesReadBackAndBadFieldsAreRefused)
{
    LinhaDoArquivo l;
    l.numero = 12;
    l.cditem = u"55"_s;
    l.deitem = u"LEITE"_s;
    l.quantidade = inv(u"0.5"_s);
    l.preco = inv(u"4.99"_s);
    l.total = inv(u"2.49"_s);
    l.empitem = 3;
    const QString s = ArquivoDeItens::FormatarLinha(l);
    EXPECT_EQ(s.size(), ArquivoDeItens::Largura);
    EXPECT_EQ(s.mid(87, 13), u"0000000005000"_s) << "0,5 is 5000 after nine zeros";
    const LinhaDoArquivo de = ArquivoDeItens::LerLinha(s);
    EXPECT_EQ(de.numero, 12);
    EXPECT_EQ(de.cditem, u"55"_s);
    EXPECT_EQ(de.quantidade, l.quantidade);
    EXPECT_EQ(de.preco, l.preco);
    EXPECT_EQ(de.total, l.total);
    EXPECT_EQ(de.empitem, 3);
    EXPECT_FALSE(de.cancelada);

    // Three characters inside the quantity field are swapped for three others, so the length stays
    // right and the refusal can only come from the comma. The second check cuts the line at 100
    // characters, just after the quantity, so there it is the length that is wrong.
    QString ruim = s;
    ruim.replace(90, 3, u"1,5"_s);
    EXPECT_THROW(ArquivoDeItens::LerLinha(ruim), Error);
    EXPECT_THROW(ArquivoDeItens::LerLinha(s.left(100)), Error);
}

// The code is the only thing that varies, so the tests can recognise a product by it alone.
ProdutoDaLinha produto(int codigo)
{
    ProdutoDaLinha p;
    p.cditem = codigo;
    p.empitem = 1;
    p.deitem = u"PRODUTO %1"_s.arg(codigo);
    p.undven = u"UN"_s;
    p.precomin = inv(u"1"_s);
    p.pesolq = inv(u"0.25"_s);
    return p;
}

// The file of a sale of products 10, 20, 30, 40 with line 2 cancelled.
void gravarVenda(ArquivoDeItens &arquivo)
{
    VendaDoPdv v;
    for (int c : {10, 20, 30, 40})
        v.AdicionarItem(produto(c), inv(u"2.50"_s), inv(u"2"_s), 3, 1);
    // The sale is written whole and the cancel is applied to the file afterwards. The sale object
    // itself still holds four live lines, so a restore can learn of the cancel only from the file.
    arquivo.Reescrever(v);
    arquivo.MarcarCancelado(2);
}

TEST(CounterFileTest, RestoreSkipsCancelledAndGoneProductsAndRenumbers)
{
    QTemporaryDir dir;
    ArquivoDeItens arquivo(dir.path());
    gravarVenda(arquivo);

    VendaDoPdv v;
    FonteDaRestauracao fonte;
    fonte.produto = [](int c) -> std::optional<ProdutoDaLinha> {
        if (c == 30)
            return std::nullopt; // no longer registered
        return produto(c);
    };
    fonte.vendaGravada = [](const QString &) { return false; };
    fonte.cdven = 3;
    fonte.cdemp = 1;
    ASSERT_EQ(ExtrairItens(arquivo, v, fonte), ResultadoDaRestauracao::Restaurada);
    ASSERT_EQ(v.itens().quantidade(), 2);
    EXPECT_EQ(v.itens().linha(0).cditem, 10);
    EXPECT_EQ(v.itens().linha(1).cditem, 40);
    EXPECT_EQ(v.itens().linha(1).seq, 2) << "numbered from 1 without gaps";
    EXPECT_EQ(v.subtotal(), inv(u"10"_s));
    EXPECT_EQ(v.cabecalho().TOTNF_V, inv(u"4"_s));
    const QList<LinhaDoArquivo> ls = arquivo.ler();
    ASSERT_EQ(ls.size(), 2) << "the file follows the list";
    EXPECT_EQ(ls.at(1).numero, 2);
    EXPECT_EQ(ls.at(1).cditem, u"40"_s);
}

// The stored id decides between restoring and discarding: with an id, vendaGravada tells whether
// the save went through. Bringing back a sale that is already in the database would let it be sold
// twice.
TEST(CounterFileTest, ASavedSaleIsNeverRestoredAndABadFileIsKeptAside)
{
    struct Caso
    {
        const char *nome;
        bool comId, gravada, estragar;
        ResultadoDaRestauracao esperado;
        bool ficaArquivo, ficaDefeituoso;
    } casos[] = {
        {"no id: an interrupted sale", false, false, false, ResultadoDaRestauracao::Restaurada, true, false},
        {"id not in the database: the save did not commit", true, false, false, ResultadoDaRestauracao::Restaurada,
         true, false},
        {"id in the database: saved, the files go", true, true, false, ResultadoDaRestauracao::JaGravada, false, false},
        {"unreadable line: kept as .bad", false, false, true, ResultadoDaRestauracao::Falhou, false, true},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        QTemporaryDir dir;
        ArquivoDeItens arquivo(dir.path());
        gravarVenda(arquivo);
        if (k.comId)
            arquivo.GravarIdDaVenda(u"c0ffee00-0000-4000-8000-000000000001"_s);
        if (k.estragar) {
            // The bad text follows four good lines, so one unreadable line is enough to fail the
            // whole restore. The QFile closes at the end of this block, which puts the text on
            // disk before ExtrairItens reads it.
            QFile f(arquivo.caminho());
            ASSERT_TRUE(f.open(QIODevice::Append));
            f.write("lixo\r\n");
        }
        VendaDoPdv v;
        FonteDaRestauracao fonte;
        fonte.produto = [](int c) { return std::optional<ProdutoDaLinha>(produto(c)); };
        // Records the id handed to the callback, to show that the question is asked with exactly
        // the id that was stored.
        QString perguntado;
        fonte.vendaGravada = [&](const QString &id) {
            perguntado = id;
            return k.gravada;
        };
        QString erro;
        EXPECT_EQ(ExtrairItens(arquivo, v, fonte, &erro), k.esperado);
        if (k.comId) {
            EXPECT_EQ(perguntado, u"c0ffee00-0000-4000-8000-000000000001"_s);
        }
        EXPECT_EQ(arquivo.existe(), k.ficaArquivo);
        EXPECT_EQ(QFile::exists(arquivo.caminhoDoDefeituoso()), k.ficaDefeituoso);
        // The id goes in every case, even when the sale is restored and its lines stay.
        EXPECT_FALSE(QFile::exists(arquivo.caminhoDoId()));
        EXPECT_EQ(erro.isEmpty(), !k.estragar);
        if (k.esperado == ResultadoDaRestauracao::JaGravada) {
            EXPECT_EQ(v.itens().quantidade(), 0);
        }
    }
}

// The price table of an interrupted sale comes back with its lines; one
// that is gone since leaves the sale without a table and the lines at the
// prices they had; a sale that ends takes the table's file with it.
TEST(CounterFileTest, ThePriceTableComesBackWithTheSale)
{
    struct Caso
    {
        const char *nome;
        int gravada;        // the table of the interrupted sale
        bool existe;        // the table is still registered
        int esperada;
    } casos[] = {
        {"no table", 0, true, 0},
        {"table 7", 7, true, 7},
        {"table 7 removed since", 7, false, 0},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        QTemporaryDir dir;
        ArquivoDeItens arquivo(dir.path());
        {
            VendaDoPdv antes;
            antes.definirTabelaDePreco(TabelaDePreco{k.gravada, u"ATACADO"_s, inv(u"10"_s), u"D"_s});
            antes.AdicionarItem(produto(10), inv(u"2.25"_s), inv(u"2"_s), 3, 1);
            arquivo.Reescrever(antes);
        }
        ASSERT_EQ(arquivo.ler().size(), 1) << "the lines stay readable";
        EXPECT_EQ(readFile(arquivo.caminho()).size(), ArquivoDeItens::Largura + 2);

        // A second object on the same folder stands for the program starting again: the table and
        // lines it restores come from disk, not from the object that wrote them.
        ArquivoDeItens depois(dir.path());
        VendaDoPdv v;
        FonteDaRestauracao fonte;
        fonte.produto = [](int c) { return std::optional<ProdutoDaLinha>(produto(c)); };
        fonte.vendaGravada = [](const QString &) { return false; };
        QList<int> pedidas;
        fonte.tabela = [&](int codtab) -> std::optional<TabelaDePreco> {
            pedidas << codtab;
            if (!k.existe)
                return std::nullopt;
            return TabelaDePreco{codtab, u"ATACADO"_s, inv(u"10"_s), u"D"_s};
        };
        ASSERT_EQ(ExtrairItens(depois, v, fonte), ResultadoDaRestauracao::Restaurada);
        EXPECT_EQ(v.tabelaDePreco().codtab, k.esperada);
        // The exact list shows that table 7 is looked up once, even when it is gone, and that no
        // lookup is made when the stored table is 0.
        EXPECT_EQ(pedidas, k.gravada > 0 ? QList<int>{k.gravada} : QList<int>{});
        ASSERT_EQ(v.itens().quantidade(), 1);
        EXPECT_EQ(v.itens().linha(0).Preco, inv(u"2.25"_s)) << "the line keeps the price it was sold at";
        // For the removed table this is 0: the rewrite drops the stale code, so another restore
        // would not ask for it again.
        EXPECT_EQ(depois.TabelaGravada(), k.esperada) << "the rewritten file keeps the table";
        depois.Apagar();
        EXPECT_FALSE(QFile::exists(depois.caminhoDaTabela()));
    }
}

// The complements of an interrupted sale come back with their lines under
// the lines' new numbers (a cancelled line's and a gone product's are
// dropped); a complements file that cannot be read is reported and kept
// aside, and the lines still come back.
TEST(CounterFileTest, TheComplementsComeBackWithTheirLines)
{
    // Each damaged text breaks a different rule: it must be JSON, the top level must be a list,
    // and an entry must name its product.
    struct Caso
    {
        const char *nome;
        QByteArray estragar; // written over the complements file; empty: intact
        bool voltam;
    } casos[] = {
        {"intact", {}, true},
        {"not JSON", "lixo", false},
        {"an entry without its product", R"([{"item":1,"cdcmp":301,"descricao":"BACON"}])", false},
        {"not a list", R"({"item":1})", false},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        QTemporaryDir dir;
        ArquivoDeItens arquivo(dir.path());
        // Products 10, 20, 30, 40 with one complement each; line 2 cancelled
        // and product 30 gone by the restore.
        int n = 0;
        for (int c : {10, 20, 30, 40}) {
            ++n;
            LinhaDoArquivo l;
            l.numero = n;
            l.cditem = QString::number(c);
            l.deitem = u"PRODUTO %1"_s.arg(c);
            l.quantidade = inv(u"1"_s);
            l.preco = inv(u"2.50"_s);
            l.total = inv(u"2.50"_s);
            l.empitem = 1;
            arquivo.GravaItens(l, {ComplementoDaLinha{n, c, 300 + n, u"EXTRA %1"_s.arg(n)}});
        }
        // The cancel leaves the complements file alone, so all four entries are still there. Those
        // of dropped lines are filtered out during the restore.
        arquivo.MarcarCancelado(2);
        ASSERT_EQ(arquivo.ComplementosGravados().size(), 4);
        EXPECT_EQ(readFile(arquivo.caminho()).size(), 4 * (ArquivoDeItens::Largura + 2)) << "the lines keep their layout";
        if (!k.estragar.isEmpty()) {
            QFile f(arquivo.caminhoDosComplementos());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(k.estragar);
        }

        ArquivoDeItens depois(dir.path());
        VendaDoPdv v;
        FonteDaRestauracao fonte;
        fonte.produto = [](int c) -> std::optional<ProdutoDaLinha> {
            if (c == 30)
                return std::nullopt;
            return produto(c);
        };
        fonte.vendaGravada = [](const QString &) { return false; };
        QString erro;
        ASSERT_EQ(ExtrairItens(depois, v, fonte, &erro), ResultadoDaRestauracao::Restaurada);
        ASSERT_EQ(v.itens().quantidade(), 2) << "the lines come back in every case";
        EXPECT_EQ(v.itens().linha(1).cditem, 40);
        // The result is Restaurada even when the complements are lost, so a caller has to look at
        // the error text as well as the result to notice it.
        EXPECT_EQ(erro.isEmpty(), k.voltam) << erro.toStdString();
        EXPECT_EQ(QFile::exists(depois.caminhoDosComplementos() + u".bad"_s), !k.voltam);
        if (k.voltam) {
            ASSERT_EQ(v.ComplementosDaLinha(1).size(), 1);
            EXPECT_EQ(v.ComplementosDaLinha(1).first().CDCMP, 301);
            EXPECT_EQ(v.ComplementosDaLinha(1).first().DESCRICAO, u"EXTRA 1"_s);
            ASSERT_EQ(v.ComplementosDaLinha(2).size(), 1) << "line 4 is line 2 now, with its complement";
            EXPECT_EQ(v.ComplementosDaLinha(2).first().CDCMP, 304);
            EXPECT_EQ(v.ComplementosDaLinha(2).first().CDITEM, 40);
            EXPECT_EQ(v.complementos().size(), 2);
            const QList<ComplementoDaLinha> gravados = depois.ComplementosGravados();
            ASSERT_EQ(gravados.size(), 2) << "the rewritten file follows the sale";
            EXPECT_EQ(gravados.at(1).ITEM, 2);
            EXPECT_EQ(gravados.at(1).CDCMP, 304);
        } else {
            EXPECT_TRUE(erro.contains(u"Itens.sys.complementos"_s)) << erro.toStdString();
            EXPECT_TRUE(v.complementos().isEmpty());
            EXPECT_FALSE(QFile::exists(depois.caminhoDosComplementos()));
        }
        depois.Apagar();
        EXPECT_FALSE(QFile::exists(depois.caminhoDosComplementos())) << "a sale that ends takes them with it";
    }
}

} // namespace
} // namespace vx::test
