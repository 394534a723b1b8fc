// The count files against an independent reader and writer: Python builds
// the collector file by its fixed columns and reads the item list back by
// its own rules (windows-1252, CR LF, 13 fields).

#include "core/db/Session.h"
#include "core/util/Error.h"
#include "stock/inventory/ArquivosDaContagem.h"
#include "stock/inventory/ContagemDeEstoque.h"
#include "tests/stock/products/InventoryFixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using stock::ListaDaContagem;

// Runs a Python program with the arguments; its standard output.
QString python(const QString &programa, const QStringList &argumentos)
{
    // The program goes in through -c, so the first entry of argumentos is sys.argv[1] in the
    // script.
    QProcess p;
    p.start(u"python3"_s, QStringList{u"-c"_s, programa} + argumentos);
    // A timeout of 60 seconds, a failed start and a nonzero exit all end here. The failure is
    // recorded without stopping the caller, which goes on with an empty string. An assert inside a
    // script exits nonzero, so it fails the test the same way.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << "python3 failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    // Trimming drops the line end that print adds, which would otherwise stick to the last field
    // compared.
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// Works on company 2's stock, with a temporary folder for the files exchanged with Python;
// QTemporaryDir deletes that folder when the fixture is destroyed.
class StockCountFileTest : public InventoryDbTest
{
protected:
    ListaDaContagem lista()
    {
        // An empty filter brings in every product, so the list holds 10, 20 and 30 with the
        // balances of company 2.
        ListaDaContagem l;
        for (const auto &linha : stock::BuscarParaContagem(db(), {}, 2))
            l.acrescentar(linha);
        return l;
    }
    QTemporaryDir m_pasta;
};

TEST_P(StockCountFileTest, CollectorCountsReachTheirRows)
{
    const QString arquivo = m_pasta.filePath(u"coletor.txt"_s);
    // Each record is the code right-aligned in ten columns, then six whole digits, a comma and
    // three decimals: (10, 12, 500) becomes "        10000012,500". Nothing separates code from
    // count, so only the columns tell them apart.
    python(uR"(import sys
rows = [(10, 12, 500), (30, 0, 0), (777, 5, 0), (20, 3, 250)]
with open(sys.argv[1], 'wb') as f:
    for code, whole, dec in rows:
        f.write(('%10d%06d,%03d\r\n' % (code, whole, dec)).encode('ascii'))
)"_s,
           {arquivo});
    ListaDaContagem l = lista();
    const auto contagens = stock::LerArquivoDoColetor(arquivo);
    ASSERT_EQ(contagens.size(), 4);
    EXPECT_EQ(contagens.first().qtde, c("12.5"));
    // Four counts are read but 777 is not in the list, so three are applied and the unknown code
    // is passed over without an error.
    EXPECT_EQ(stock::AplicarContagensDoColetor(l, contagens), 3);
    EXPECT_EQ(l.linhas().at(l.indiceDe(10)).contagem, c("12.5"));
    // The entry is the count less the balance: 12.5 - 3 = 9.5.
    EXPECT_EQ(l.linhas().at(l.indiceDe(10)).entrada(), c("9.5"));
    EXPECT_EQ(l.linhas().at(l.indiceDe(20)).contagem, c("3.25"));
    // A collected zero is a real count: 0 against a balance of -4 asks for an entry of 4.
    EXPECT_EQ(l.linhas().at(l.indiceDe(30)).entrada(), c("4"));
}

TEST_P(StockCountFileTest, ABadCollectorLineIsReportedByNumberAndNothingApplies)
{
    const struct
    {
        const char *nome;
        QStringList linhas;
        // The line number expected in the message, counted from 1.
        int linha;
    } casos[] = {
        {"letters in the code", {u"        10000012,500"_s, u"      1A  000003,000"_s}, 2},
        {"letters in the count", {u"        10000012,500"_s, u"        20 00X03,000"_s}, 2},
        {"a line too short for a count", {u"        10"_s}, 1},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        try {
            stock::LerLinhasDoColetor(k.linhas);
            ADD_FAILURE() << "accepted";
        } catch (const Error &e) {
            EXPECT_TRUE(e.message().startsWith(u"A linha %1 "_s.arg(k.linha))) << e.message().toStdString();
        }
    }
}

TEST_P(StockCountFileTest, TheItemListIsWindows1252LinesOfThirteenFields)
{
    // Changed before the list is read. The bar in the description is also the field separator, so
    // written as it is it would give a fourteenth field; the file must carry a slash in its place.
    db().command(u"UPDATE T_ITENS SET DEITEM = 'AÇÚCAR | REFINADO', OBSITEM = 'PRATELEIRA 3' WHERE CDITEM = 20"_s);
    ListaDaContagem l = lista();
    l.definirContagem(l.indiceDe(10), c("1.5"));
    const QString nome = stock::NomeDoArquivoDaLista(u"contagem.txt"_s);
    EXPECT_EQ(nome, u"CONTAGEM.TXT"_s);
    const QString arquivo = m_pasta.filePath(nome);
    stock::GravarListaDaContagem(arquivo, l);
    // The [:-1] drops the empty piece after the last CR LF. The fields printed are code,
    // description, balance, count, entry, exit, note and the closing 1, counting from 0 in the
    // split line.
    const QString lido = python(uR"(import sys
data = open(sys.argv[1], 'rb').read()
assert data.endswith(b'\r\n')
lines = data.decode('cp1252').split('\r\n')[:-1]
assert all('\n' not in x and '\r' not in x for x in lines)
out = []
for line in lines:
    f = line.split('|')
    assert len(f) == 13, f
    out.append(';'.join([f[0], f[1], f[5], f[7], f[8], f[9], f[11], f[12]]))
print('#'.join(out))
)"_s,
                                {arquivo});
    const QStringList linhas = lido.split(u'#');
    ASSERT_EQ(linhas.size(), 3) << lido.toStdString();
    // Description order: the cake, now AÇÚCAR, comes first.
    EXPECT_EQ(linhas.at(0), u"20;AÇÚCAR / REFINADO;0;0;;;PRATELEIRA 3;1"_s);
    // A count of 1.5 against a balance of 3 is a shortage, so 1.5 goes in the exit field and the
    // entry stays blank.
    EXPECT_EQ(linhas.at(1), u"10;FARINHA;3;1.5;;1.5;;1"_s);
    // No count was set here for this product: its balance of -4 is written with a count of 0 and
    // an entry of 4.
    EXPECT_EQ(linhas.at(2), u"30;PARAFUSO SEXTAVADO 3/8 X 2 POLEGADAS ZINCADO COM PORCA;-4;0;4;;;1"_s);
}

TEST_P(StockCountFileTest, RebuildingReadsTheBalancesAgainAndSkipsUnknownCodes)
{
    const QString arquivo = m_pasta.filePath(u"LISTA.TXT"_s);
    // Only the first field of a line is used: the first line carries outdated figures, the second
    // a code that is not registered, and the third nothing but a code.
    python(uR"(import sys
lines = ['30|OLD|UN|X|1|2|2|2|||||1', '999|GONE', '10']
open(sys.argv[1], 'wb').write(('\r\n'.join(lines) + '\r\n').encode('cp1252'))
)"_s,
           {arquivo});
    const ListaDaContagem l = stock::ReconstruirListaDaContagem(db(), stock::LerCodigosDaLista(arquivo), 2);
    ASSERT_EQ(l.tamanho(), 2);
    // The rows keep the file's order, 30 before 10, and not the order of the descriptions.
    EXPECT_EQ(l.linhas().at(0).cditem, 30);
    EXPECT_EQ(l.linhas().at(0).saldo, c("-4"));
    EXPECT_EQ(l.linhas().at(0).contagem, c("-4"));
    EXPECT_EQ(l.linhas().at(1).cditem, 10);
    EXPECT_EQ(l.linhas().at(1).contagem, c("3"));
    // Saved again: the purchase value as the unit value, the balance times
    // the cost as the total.
    const QStringList salvas = stock::LinhasDaListaDaContagem(l);
    ASSERT_EQ(salvas.size(), 2);
    // The total is 3 x 5 = 15, while the unit value shown is 4, the purchase value, so the two
    // fields do not multiply into each other.
    EXPECT_EQ(salvas.at(1), u"10|FARINHA|KG||4|3|15|3|||||1"_s);
    // Fields 4 to 6 are the unit value, the balance and the total; a negative balance gives a
    // negative total.
    EXPECT_EQ(salvas.at(0).section(u'|', 4, 6), u"0.5|-4|-2.4"_s) << salvas.at(0).toStdString();

    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("10|A\r\nX1|B\r\n");
    // Closing flushes the text to disk before the reader opens the same path.
    f.close();
    try {
        stock::LerCodigosDaLista(arquivo);
        ADD_FAILURE() << "accepted";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().startsWith(u"A linha 2 "_s));
    }
}

TEST_P(StockCountFileTest, FileNamesArePlainNames)
{
    // The name is put in capitals, accents included, and gets .TXT only when it lacks it.
    // Separators, a drive, dots alone or an extension with no name before it are refused, so the
    // result names a file within the folder it is joined to.
    EXPECT_EQ(stock::NomeDoArquivoDaLista(u"loja 2"_s), u"LOJA 2.TXT"_s);
    EXPECT_EQ(stock::NomeDoArquivoDaLista(u"Inventário.TXT"_s), u"INVENTÁRIO.TXT"_s);
    for (const QString &ruim : {u"../etc/passwd"_s, u"a/b"_s, u"C:\\x"_s, u".."_s, u""_s, u".txt"_s})
        EXPECT_THROW(stock::NomeDoArquivoDaLista(ruim), Error) << ruim.toStdString();
}

VX_DB_TEST_SUITE(StockCountFileTest);

} // namespace
} // namespace vx::test
